# glibc, the GNU C library: Debian's libc6, libc.so.6, on every Linux
# processor here but Alpha, whose ABI gives its soname and package a minor
# number (alpha-linux-gnu.cmake says so where it sets its own).
#
# Its printf writes a NaN as nan and infinity as inf, each after a "-"
# wherever the sign bit is set, a NaN's too, for %.17g (stdio-common/
# printf_fp.c, __printf_fp_l: the sign from signbit, "nan"/"inf" in the
# case of the conversion) and for %a (printf_fphex.c, the same words); %a of
# zero is 0x0p+0, one digit and no fraction (printf_fphex.c drops the
# fraction's trailing zeros), and %.17g of -0.0 is -0. So it shows a NaN's
# sign. Its symbols are versioned: each processor's file gives its oldest
# version (FLTOINT_GLIBC), which differs from port to port. Its stdio hands a
# full buffer to write (libio/fileops.c, new_do_write), and its radix point
# is the locale's, read from the locale files (LC_NUMERIC). It is the C
# library of Debian's own build of every Linux architecture here.
set(FLTOINT_LIBC libc.so.6)
set(FLTOINT_LIBC_PACKAGE libc6)
set(FLTOINT_PRINTF_NAN_SIGN ON)
set(FLTOINT_PRINTF_NAN "nan = nan" "-nan = -nan")
set(FLTOINT_PRINTF_INF "inf = inf" "-inf = -inf")
set(FLTOINT_PRINTF_ZERO "0x0p+0 = 0" "-0x0p+0 = -0")
set(FLTOINT_NUMERIC_LOCALE ON)
set(FLTOINT_WRITE_CALLS write)
set(FLTOINT_DEBIAN_OWN ON)
set(FLTOINT_PRINTF_WHOSE "glibc's")
set(FLTOINT_SPECIAL_WORDS "nan, -nan, inf and -inf, by the sign bit, in both columns")
