# embed_program_icons(<target> <name>)
#
# Compiles the program's icon into <target>: pictures/icons/<name>-<size>.argb, the pixels of the
# PNG icons in the window icon's five sizes (16 to 128; the installed icons go up to 256), in the
# form the toolkit gives the window system, so that the window icon needs no decoding or
# conversion at start; the header <name>_icons.h declares <name>_icons::<name>_<size>_argb().
function(embed_program_icons target name)
  set(files)
  foreach(size 16 32 48 64 128)
    list(APPEND files pictures/icons/${name}-${size}.argb)
  endforeach()
  embed_files(${target} ${name}_icons.h ${name}_icons FILES ${files})
endfunction()

# The version information both programs carry on Windows (the installer and the MSI show the same
# names): windows/version_info.rc in the build tree, which each program's resource script includes.
set(LESSON_PRODUCT_NAME "Урок астрономии")
set(LESSON_PUBLISHER "The astronomy lesson developers")
string(SUBSTRING ${LESSON_RELEASE_DATE} 0 4 LESSON_RELEASE_YEAR)
set(LESSON_COPYRIGHT
    "© ${LESSON_RELEASE_YEAR} ${LESSON_PUBLISHER}. GNU GPL, version 3 or later (GPL-3.0-or-later)")
set(LESSON_VERSION_INFO_DIR ${PROJECT_BINARY_DIR}/windows)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version_info.rc.in ${LESSON_VERSION_INFO_DIR}/version_info.rc
               @ONLY)

# add_lesson_program(<name> <window-library>)
#
# The program <name> from its main.cpp, on the library that holds its window. On Windows it is a
# windowed program carrying the resource script windows/<name>.rc: the icon MAINICON, the
# manifest that asks for the themed common controls and the version information. The linker is kept from adding another.
function(add_lesson_program name window_library)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${window_library})
  if(WIN32)
    target_sources(${name} PRIVATE windows/${name}.rc)
    target_include_directories(${name} PRIVATE
                               $<$<COMPILE_LANGUAGE:RC>:${LESSON_VERSION_INFO_DIR}>)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    if(MSVC)
      target_link_options(${name} PRIVATE /MANIFEST:NO)
    endif()
  endif()
endfunction()
