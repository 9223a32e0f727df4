# musl, Debian's musl and musl-dev packages, in place of glibc on Linux: its
# C library and loader are one file, libc.so (the loader,
# /lib/ld-musl-<arch>.so.1, is a link to it).
#
# Its printf spells every value of the report as glibc's does (musl,
# src/stdio/vfprintf.c): fmt_fp writes "nan" or "inf" after a "-" wherever
# the sign bit is set, a NaN's too, for %a and %.17g alike; %a gives "0x",
# one hexadecimal digit, a "." only where digits follow, and "p", the
# exponent's sign and its decimal digits (0x0p+0); %.17g writes -0.0 as -0.
# Its radix point is a literal "." in every locale: it reads no locale files
# for numbers, and setlocale takes any name. musl versions no symbols, so
# there are no GLIBC versions. Its stdio writes a buffer with one writev,
# the buffer and what is still to come (src/stdio/__stdio_write.c); a
# buffer it need not join goes out with write. Debian has no libstdc++ for
# musl: the C++ runtime that g++ links by default is glibc's.
set(FLTOINT_LIBC libc.so)
set(FLTOINT_LIBC_PACKAGE musl)
set(FLTOINT_GLIBC "")
set(FLTOINT_GLIBC_LATER "")
set(FLTOINT_PRINTF_NAN_SIGN ON)
set(FLTOINT_PRINTF_NAN "nan = nan" "-nan = -nan")
set(FLTOINT_PRINTF_INF "inf = inf" "-inf = -inf")
set(FLTOINT_PRINTF_ZERO "0x0p+0 = 0" "-0x0p+0 = -0")
set(FLTOINT_NUMERIC_LOCALE OFF)
set(FLTOINT_WRITE_CALLS write writev)
set(FLTOINT_LINK_C_ALONE ON)
set(FLTOINT_PRINTF_WHOSE "musl's")
set(FLTOINT_SPECIAL_WORDS "nan, -nan, inf and -inf, by the sign bit, in both columns")
