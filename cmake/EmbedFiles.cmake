# embed_files(<target> <header-name> <namespace> FILES <file>...)
#
# Compiles each file into <target> as a constant byte array, so that a program carries its pictures
# inside itself. For a file "pictures/slide0.jpg" the generated header <header-name> declares
#   std::span<const std::uint8_t> <namespace>::slide0_jpg();
# The arrays are generated at build time and follow every change of the files.
set(_embed_script ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(embed_files target header namespace)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded/${target})
  set(header_text "// Generated at build time from the embedded files; do not edit.\n#pragma once\n#include <cstdint>\n#include <span>\n\nnamespace ${namespace} {\n")
  set(sources)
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
  endforeach()
  string(APPEND header_text "}  // namespace ${namespace}\n")
  file(CONFIGURE OUTPUT ${out_dir}/${header} CONTENT "${header_text}" @ONLY)
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
