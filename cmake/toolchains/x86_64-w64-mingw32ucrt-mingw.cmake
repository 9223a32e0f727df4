# x86_64-w64-mingw32ucrt as its g++ builds C++ by default (Debian 13's
# g++-mingw-w64-ucrt64): with mingw-w64's own printf, since libstdc++'s
# os_defines.h defines __USE_MINGW_ANSI_STDIO to 1 whatever the command line
# says, writing through the Universal C Runtime's stdio in text mode. So the
# text is x86_64-w64-mingw32's (cmake/libc/mingw-w64.cmake: every NaN as nan,
# lines ending CR LF) and the arithmetic x86_64-linux-gnu's
# (cmake/arith/x86-64-sse.cmake): x86_64-w64-mingw32's 25 lines. Its DLLs are
# the UCRT's, which mingw-w64's part, written for its printf over msvcrt.dll,
# does not name: the probe imports ucrtbase.dll or its API sets and
# KERNEL32.dll.
set(FLTOINT_SYSTEM windows)
set(FLTOINT_C_LIBRARY mingw-w64)
set(FLTOINT_EMULATOR wine)
set(FLTOINT_COMPILER_TRIPLE x86_64-w64-mingw32ucrt)
set(FLTOINT_ARITHMETIC x86-64-sse)
set(FLTOINT_LIBC ucrtbase.dll)
set(FLTOINT_LIBC_DLLS ucrtbase.dll api-ms-win-crt-*.dll)
set(FLTOINT_PE_IMPORTS KERNEL32.dll ucrtbase.dll api-ms-win-crt-*.dll)
set(FLTOINT_OVERRIDES LIBC LIBC_DLLS PE_IMPORTS)
set(FLTOINT_CLANG OFF)
set(FLTOINT_CROSS_PACKAGES g++-mingw-w64-ucrt64 wine wine64)
set(FLTOINT_RELEASES trixie forky)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
