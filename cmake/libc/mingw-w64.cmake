# mingw-w64's own printf (mingw_pformat.c in libmingwex, linked into the
# program), which C++ gets on Windows: libstdc++'s os_defines.h defines
# __USE_MINGW_ANSI_STDIO to 1 whatever the command line says. Its stdio
# beneath is msvcrt.dll's, so the program imports that DLL, and KERNEL32.dll
# for the start-up code; no Debian package holds either.
#
# It prints a NaN without its sign, for %a (__pformat_xdouble: "NaN",
# emitted unsigned) and for %.17g (__pformat_cvt: "always treating NaN as
# unsigned"), in the case of the conversion: nan. Infinity is inf after the
# sign; %a normalises a double's leading digit to 1 and drops trailing zeros
# (0x0p+0 and -0x0p+0 for the zeros); %.17g gives -0. Debian 12's mingw-w64
# 10.0.0 and Debian 13's 12.0.0 have that code. __mingw_pformat is its
# printf's symbol, which the program holds. It versions no symbols.
set(FLTOINT_LIBC msvcrt.dll)
set(FLTOINT_LIBC_PACKAGE "")
set(FLTOINT_GLIBC "")
set(FLTOINT_GLIBC_LATER "")
set(FLTOINT_LIBC_DLLS msvcrt.dll)
set(FLTOINT_PE_IMPORTS KERNEL32.dll msvcrt.dll)
set(FLTOINT_PRINTF_NAN_SIGN OFF)
set(FLTOINT_PRINTF_NAN "nan = nan" "nan = nan")
set(FLTOINT_PRINTF_INF "inf = inf" "-inf = -inf")
set(FLTOINT_PRINTF_ZERO "0x0p+0 = 0" "-0x0p+0 = -0")
set(FLTOINT_PRINTF_LINKED __mingw_pformat)
set(FLTOINT_PRINTF_WHOSE "mingw-w64's own")
set(FLTOINT_SPECIAL_WORDS "every NaN as nan, whatever its sign, and inf and -inf by the sign bit")
