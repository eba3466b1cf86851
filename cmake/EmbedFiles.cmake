# embed_files(<target> <header-name> <namespace> FILES <file>...)
#
# Compiles each file into <target> as a constant byte array, so that a program carries its pictures
# inside itself. For a file "pictures/slide0.jpg" the generated header <header-name> declares
#   std::span<const std::uint8_t> <namespace>::slide0_jpg();
# and for all of them
#   std::span<const std::uint8_t> <namespace>::File(std::string_view name);
# which gives the file named `name` ("slide0.jpg"), or nothing when none is embedded by that name.
# The arrays are generated at build time and follow every change of the files.
set(_embed_script ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(embed_files target header namespace)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded/${target})
  set(header_text "// Generated at build time from the embedded files; do not edit.\n#pragma once\n#include <cstdint>\n#include <span>\n#include <string_view>\n\nnamespace ${namespace} {\n")
  set(sources)
  set(index_rows "")
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(abs ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME)
    string(MAKE_C_IDENTIFIER ${name} id)
    set(cpp ${out_dir}/${id}.cpp)
    add_custom_command(
      OUTPUT ${cpp}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${abs} -DOUTPUT=${cpp} -DNAMESPACE=${namespace} -DID=${id}
              -P ${_embed_script}
      DEPENDS ${abs} ${_embed_script}
      COMMENT "Embedding ${name}"
      VERBATIM)
    list(APPEND sources ${cpp})
    string(APPEND header_text "std::span<const std::uint8_t> ${id}();\n")
    string(APPEND index_rows "    {\"${name}\", ${id}},\n")
  endforeach()
  string(APPEND header_text "std::span<const std::uint8_t> File(std::string_view name);\n")
  string(APPEND header_text "}  // namespace ${namespace}\n")
  file(CONFIGURE OUTPUT ${out_dir}/${header} CONTENT "${header_text}" @ONLY)
  set(index_text "// Generated at build time from the embedded files; do not edit.\n#include \"${header}\"\n\nnamespace ${namespace} {\n\nstd::span<const std::uint8_t> File(std::string_view name) {\n  struct Entry {\n    std::string_view name;\n    std::span<const std::uint8_t> (*bytes)();\n  };\n  static constexpr Entry kFiles[] = {\n${index_rows}  };\n  for (const Entry& file : kFiles)\n    if (file.name == name) return file.bytes();\n  return {};\n}\n\n}  // namespace ${namespace}\n")
  file(CONFIGURE OUTPUT ${out_dir}/file_index.cpp CONTENT "${index_text}" @ONLY)
  list(APPEND sources ${out_dir}/file_index.cpp)
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
