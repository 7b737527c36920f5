# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread).
# Every program is linked statically, so that it imports only Windows' own DLLs.
# The environment variable IZPIT_WINDOWS_DEPS names the prefix of the libraries built for Windows
# by scripts/build-windows.sh; it is searched before the MinGW root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_izpit_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_izpit_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_izpit_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_izpit_mingw}-windres)
set(CMAKE_AR ${_izpit_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_izpit_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${_izpit_mingw})
if(DEFINED ENV{IZPIT_WINDOWS_DEPS})
  list(PREPEND CMAKE_FIND_ROOT_PATH $ENV{IZPIT_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
