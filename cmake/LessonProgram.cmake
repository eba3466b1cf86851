# embed_program_icons(<target> <name>)
#
# Compiles the program's icon into <target>: pictures/icons/<name>-<size>.argb, the pixels of the
# PNG icons in the six sizes the generator draws, in the form the toolkit gives the window system,
# so that the window icon needs no decoding or conversion at start; the header <name>_icons.h
# declares <name>_icons::<name>_<size>_argb().
function(embed_program_icons target name)
  set(files)
  foreach(size 16 32 48 64 128 256)
    list(APPEND files pictures/icons/${name}-${size}.argb)
  endforeach()
  embed_files(${target} ${name}_icons.h ${name}_icons FILES ${files})
endfunction()

# add_lesson_program(<name> <window-library>)
#
# The program <name> from its main.cpp, on the library that holds its window. On Windows it is a
# windowed program carrying the resource script windows/<name>.rc: the icon MAINICON and the
# manifest that asks for the themed common controls. The linker is kept from adding another.
function(add_lesson_program name window_library)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${window_library})
  if(WIN32)
    target_sources(${name} PRIVATE windows/${name}.rc)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    if(MSVC)
      target_link_options(${name} PRIVATE /MANIFEST:NO)
    endif()
  endif()
endfunction()
