# Cross-building the Windows programs on Debian with MinGW-w64 (the posix thread model, for
# std::thread), and running what the build runs (test discovery, the tests) under Wine:
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kirafu_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kirafu_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kirafu_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kirafu_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${kirafu_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: the compiler's own libraries (libgcc, libstdc++, winpthread) are
# linked in, so an .exe runs on a Windows without MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The build runs Windows programs under Wine: 64-bit programs with `wine` (Wine 8 and later).
find_program(KIRAFU_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KIRAFU_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KIRAFU_WINE})
endif()
