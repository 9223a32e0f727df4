# wasi-libc, Debian's wasi-libc package: the C library of WebAssembly under
# WASI, linked into the module, whose functions it imports from WASI's
# module, wasi_snapshot_preview1 (FLTOINT_LIBC names that module).
#
# Its printf and locale are musl's (src/stdio/vfprintf.c, musl.cmake): nan
# and inf after a "-" wherever the sign bit is set, in both columns, %a of
# zero 0x0p+0, a radix point that is "." in every locale. It versions no
# symbols. Its stdio writes through WASI's fd_write.
set(FLTOINT_LIBC wasi_snapshot_preview1)
set(FLTOINT_LIBC_PACKAGE wasi-libc)
set(FLTOINT_GLIBC "")
set(FLTOINT_GLIBC_LATER "")
set(FLTOINT_PRINTF_NAN_SIGN ON)
set(FLTOINT_PRINTF_NAN "nan = nan" "-nan = -nan")
set(FLTOINT_PRINTF_INF "inf = inf" "-inf = -inf")
set(FLTOINT_PRINTF_ZERO "0x0p+0 = 0" "-0x0p+0 = -0")
set(FLTOINT_NUMERIC_LOCALE OFF)
set(FLTOINT_PRINTF_WHOSE "wasi-libc's")
set(FLTOINT_SPECIAL_WORDS "nan, -nan, inf and -inf, by the sign bit, in both columns")
