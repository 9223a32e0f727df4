# newlib, Debian's libnewlib-<triple> packages (3.3.0 on Debian 12, 4.5.0 on
# 13), linked statically into a board's program with its semihosting layer
# librdimon. Its package and file name are the board's toolchain's, so
# neither is set here.
#
# Its printf is vfprintf.c, configured as Debian builds it (the installed
# newlib.h, the same in both releases): _WANT_IO_LONG_LONG, so %llx and
# %lld are right, but not _WANT_IO_C99_FORMATS, so vfprintf.c has no case
# for 'a' and takes %a as an unknown conversion, which "prints ?" (the
# default case): the letter a, reading no argument, so %.17g gets the same
# double. %.17g writes NaN as nan with a "-" taken from the sign bit
# (signbit), infinity as inf after the sign, and -0.0 as -0 (cvt tests the
# sign bit). _vfprintf_r is its printf's symbol, which the program holds.
set(FLTOINT_GLIBC "")
set(FLTOINT_GLIBC_LATER "")
set(FLTOINT_PRINTF_NAN_SIGN ON)
set(FLTOINT_PRINTF_NAN "a = nan" "a = -nan")
set(FLTOINT_PRINTF_INF "a = inf" "a = -inf")
set(FLTOINT_PRINTF_ZERO "a = 0" "a = -0")
set(FLTOINT_PRINTF_LINKED _vfprintf_r)
set(FLTOINT_PRINTF_WHOSE "newlib's")
set(FLTOINT_SPECIAL_WORDS "nan, -nan, inf and -inf, by the sign bit, in the %.17g column, and the letter a in the %a \
column, built without C99 formats")
set(FLTOINT_NUMBER_WORDS "the letter a for %a, built without C99 formats")
