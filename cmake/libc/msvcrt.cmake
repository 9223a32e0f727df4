# msvcrt.dll, the system's C runtime on Windows, whose own printf writes the
# report where <stdio.h> is included with __USE_MINGW_ANSI_STDIO at 0
# (x86_64-w64-mingw32-msvcrt.cmake says how). The program imports it and
# KERNEL32.dll, the start-up code's; no Debian package holds either.
#
# Its spellings are Microsoft's C runtime before Visual Studio 2015 (the
# documentation's "Infinity and NaN formatting"): 1.#INF, 1.#IND for the
# indefinite NaN, which is x86's default NaN, 0xFFF8000000000000, sign set,
# and 1.#QNAN for another quiet NaN, each after a "-" where the sign bit is
# set; in the layout that the UCRT's tests of its legacy msvcrt mode show on
# Windows (wine's ucrtbase tests, test_printf_fp): %a writes the word where
# the 13 fraction digits go, zero-filled to their width, with the exponent
# p+0 (-0x1.#IND000000000p+0, 0x1.#QNAN00000000p+0, 0x1.#INF000000000p+0);
# %.17g writes them bare. %a of a number always shows 13 digits
# (0x0.0000000000000p+0). It versions no symbols.
set(FLTOINT_LIBC msvcrt.dll)
set(FLTOINT_LIBC_PACKAGE "")
set(FLTOINT_GLIBC "")
set(FLTOINT_GLIBC_LATER "")
set(FLTOINT_LIBC_DLLS msvcrt.dll)
set(FLTOINT_PE_IMPORTS KERNEL32.dll msvcrt.dll)
set(FLTOINT_PRINTF_NAN_SIGN ON)
set(FLTOINT_PRINTF_NAN "0x1.#QNAN00000000p+0 = 1.#QNAN" "-0x1.#IND000000000p+0 = -1.#IND")
set(FLTOINT_PRINTF_INF "0x1.#INF000000000p+0 = 1.#INF" "-0x1.#INF000000000p+0 = -1.#INF")
set(FLTOINT_PRINTF_ZERO "0x0.0000000000000p+0 = 0" "-0x0.0000000000000p+0 = -0")
set(FLTOINT_PRINTF_WHOSE "msvcrt.dll's")
set(FLTOINT_SPECIAL_WORDS "1.#INF, 1.#QNAN and for the default NaN 1.#IND, each after a - where the sign bit is set \
(in %a 0x1.#INF000000000p+0 and so on)")
set(FLTOINT_NUMBER_WORDS "all 13 fraction digits for %a (0x0.0000000000000p+0)")
