# The Universal C Runtime (Debian 13's g++-mingw-w64-ucrt64 links it), whose
# own printf writes the report, reached from C++ as msvcrt.dll's is
# (x86_64-w64-mingw32-msvcrt.cmake). The program imports it through its API
# sets (api-ms-win-crt-*.dll) or ucrtbase.dll, and KERNEL32.dll, the
# start-up code's; no Debian package holds them.
#
# Its spellings are Microsoft's "Infinity and NaN formatting": inf, nan, and
# nan(ind) for the indefinite NaN (x86's default NaN, 0xFFF8000000000000,
# sign set), each after a "-" where the sign bit is set, in both columns:
# -nan(ind) for the default NaN, nan for its reversal, as the UCRT's own
# tests show on Windows (wine's ucrtbase tests, test_printf_fp). %a of a
# number shows all 13 fraction digits (0x0.0000000000000p+0). It versions no
# symbols.
set(FLTOINT_LIBC ucrtbase.dll)
set(FLTOINT_LIBC_PACKAGE "")
set(FLTOINT_GLIBC "")
set(FLTOINT_GLIBC_LATER "")
set(FLTOINT_LIBC_DLLS ucrtbase.dll api-ms-win-crt-*.dll)
set(FLTOINT_PE_IMPORTS KERNEL32.dll ucrtbase.dll api-ms-win-crt-*.dll)
set(FLTOINT_PRINTF_NAN_SIGN ON)
set(FLTOINT_PRINTF_NAN "nan = nan" "-nan(ind) = -nan(ind)")
set(FLTOINT_PRINTF_INF "inf = inf" "-inf = -inf")
set(FLTOINT_PRINTF_ZERO "0x0.0000000000000p+0 = 0" "-0x0.0000000000000p+0 = -0")
set(FLTOINT_PRINTF_WHOSE "the UCRT's")
set(FLTOINT_SPECIAL_WORDS "inf, nan and nan(ind), each after a - where the sign bit is set")
set(FLTOINT_NUMBER_WORDS "all 13 fraction digits for %a (0x0.0000000000000p+0)")
