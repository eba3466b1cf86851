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
