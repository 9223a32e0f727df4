# picolibc, Debian's picolibc-<triple> packages (1.8 on Debian 12, 1.8.10 on
# 13), linked statically into a
# board's program. Its package and file name are the board's toolchain's,
# so neither is set here.
#
# Its printf is tinystdio's: picolibc.specs links its default vfprintf, the
# double variant (__d_vfprintf, tinystdio vfprintf.c with
# __IO_VARIANT_DOUBLE), which always has long long and the C99 formats, %a
# among them (Debian's build defines _WANT_IO_C99_FORMATS, picolibc.h; Debian
# 13's 1.8.10 likewise: __IO_DEFAULT 'd', __IO_C99_FORMATS). It writes NaN
# and infinity as nan and inf after a "-" taken from the sign bit, %a of zero
# as 0x0p+0, and %.17g exactly (_IO_FLOAT_EXACT). __d_vfprintf is its own
# printf's symbol, which the program holds.
set(FLTOINT_GLIBC "")
set(FLTOINT_GLIBC_LATER "")
set(FLTOINT_PRINTF_NAN_SIGN ON)
set(FLTOINT_PRINTF_NAN "nan = nan" "-nan = -nan")
set(FLTOINT_PRINTF_INF "inf = inf" "-inf = -inf")
set(FLTOINT_PRINTF_ZERO "0x0p+0 = 0" "-0x0p+0 = -0")
set(FLTOINT_PRINTF_LINKED __d_vfprintf)
set(FLTOINT_PRINTF_WHOSE "picolibc's")
set(FLTOINT_SPECIAL_WORDS "nan, -nan, inf and -inf, by the sign bit, in both columns")
