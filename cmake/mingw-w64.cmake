# Cross build for 64-bit Windows with Debian's mingw-w64, using its POSIX-thread compilers
# (g++-mingw-w64-x86-64-posix): the cross-built Qt and the programs share their runtime DLLs
# (libstdc++-6, libgcc_s_seh-1, libwinpthread-1), which are shipped beside the programs.
#
# Extra prefixes to search, such as the cross-built libraries, go in CMAKE_PREFIX_PATH: they are
# added to the root path here, so that find_package looks only there and in mingw's own tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Windows headers and runtime libraries: with LESSON_MINGW_ROOT naming the unpacked Debian 13
# packages mingw-w64-common and mingw-w64-x86-64-dev (scripts/windows/cross-libs.sh keeps them
# beside the cross libraries), those take the place of the build machine's own, so a Debian 12
# machine (mingw-w64 10, whose UI Automation headers Qt 6.8 does not compile with) builds with the
# same headers and runtime as a Debian 13 one. The compiler's own search path is kept in its order,
# the mingw-w64 folder in it replaced; the linker looks for the runtime's start-up objects and
# libraries there first.
if(LESSON_MINGW_ROOT)
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LESSON_MINGW_ROOT)
  set(LESSON_MINGW_INCLUDE ${LESSON_MINGW_ROOT}/usr/share/mingw-w64/include)
  set(LESSON_MINGW_LIB ${LESSON_MINGW_ROOT}/usr/${mingw_prefix}/lib)
  if(NOT EXISTS ${LESSON_MINGW_INCLUDE}/windows.h OR NOT EXISTS ${LESSON_MINGW_LIB}/crt2.o)
    message(FATAL_ERROR "LESSON_MINGW_ROOT=${LESSON_MINGW_ROOT} holds no mingw-w64 headers and runtime")
  endif()
  foreach(lang C CXX)
    if(lang STREQUAL C)
      set(compiler ${CMAKE_C_COMPILER})
      set(language c)
    else()
      set(compiler ${CMAKE_CXX_COMPILER})
      set(language c++)
    endif()
    execute_process(COMMAND ${compiler} -x ${language} -E -v -o /dev/null /dev/null
                    ERROR_VARIABLE said RESULT_VARIABLE status)
    string(REGEX MATCH "#include <...> search starts here:\n(.*)\nEnd of search list" found "${said}")
    if(NOT status EQUAL 0 OR NOT found)
      message(FATAL_ERROR "${compiler} does not say where it looks for headers: ${said}")
    endif()
    string(REPLACE "\n" ";" dirs "${CMAKE_MATCH_1}")
    set(flags -nostdinc)
    set(replaced FALSE)
    foreach(dir IN LISTS dirs)
      string(STRIP "${dir}" dir)
      get_filename_component(real "${dir}" REALPATH)
      if(EXISTS "${real}/windows.h")
        set(dir ${LESSON_MINGW_INCLUDE})
        set(replaced TRUE)
      endif()
      string(APPEND flags " -isystem ${dir}")
    endforeach()
    if(NOT replaced)
      message(FATAL_ERROR "${compiler} searches no mingw-w64 headers: ${dirs}")
    endif()
    set(CMAKE_${lang}_FLAGS_INIT "${flags}")
  endforeach()
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-B${LESSON_MINGW_LIB}/ -L${LESSON_MINGW_LIB}")
  endforeach()
endif()
