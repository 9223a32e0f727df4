# x86_64-w64-mingw32 with the system's msvcrt.dll writing the report in place
# of mingw-w64's printf: the same compiler and arithmetic
# (cmake/arith/x86-64-sse.cmake). A plain -D__USE_MINGW_ANSI_STDIO=0 does not
# reach it from C++, since libstdc++'s os_defines.h defines the macro to 1
# again; but <stdio.h> included ahead of every C++ header, with the macro at
# 0, declares msvcrt.dll's printf, and <cstdio> finds it already included. The
# linkage test shows that printf is then an import of msvcrt.dll and that
# mingw-w64's __pformat is not linked in.
#
# Its spellings are Microsoft's C runtime before Visual Studio 2015: 1.#INF,
# 1.#IND, 1.#QNAN (its part, cmake/libc/msvcrt.cmake, says where each comes
# from). msvcrt.dll knows "ll" since Windows Vista (wine's msvcrt printf
# tests); %.17g's exponent has at least three digits (e+308 either way).
#
# Under wine, msvcrt.dll is wine's own (dlls/msvcrt/printf.h,
# pf_output_special_fp and pf_output_hex_fp with legacy_msvcrt_compat), an
# emulator of the C library: where it departs from this report, the
# departure is recorded beside it. Read from that source, and run under wine
# 8.0 (Debian 12) and 10.0 (Debian 13), it departs in none of the lines.
set(FLTOINT_SYSTEM windows)
set(FLTOINT_C_LIBRARY msvcrt)
set(FLTOINT_EMULATOR wine)
set(FLTOINT_COMPILER_TRIPLE x86_64-w64-mingw32)
set(FLTOINT_ABI_FLAGS -D__USE_MINGW_ANSI_STDIO=0 -include stdio.h)
set(FLTOINT_ARITHMETIC x86-64-sse)
set(FLTOINT_CLANG OFF)
set(FLTOINT_CROSS_PACKAGES g++-mingw-w64-x86-64-win32 wine wine64)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
