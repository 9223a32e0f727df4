# 32-bit MIPS (o32 ABI), little-endian, legacy NaN encoding: the default NaN
# is 0x7FF7FFFFFFFFFFFF, sign clear (MIPS32 Architecture vol. I-A, 6.5.2).
# There is no 64-bit conversion in o32 code: the compiler calls libgcc's
# generic __fixdfdi (libgcc2.c), built on TRUNC.W.D, which gives 2^31-1 for
# NaN, infinities and values out of range (MIPS32 vol. II-A, TRUNC.W.fmt,
# pre-Release 6 default result). Its unsigned helper takes each word from
# TRUNC.W.D, of x-2^31 with the top bit then set where x >= 2^31. So NaN of
# either sign gives 0x7FFFFFFF in both words, +Inf and DBL_MAX all ones (-1),
# -Inf and -DBL_MAX the negation of that, 1.
set(FLTOINT_DEBIAN_ARCH mipsel)
set(FLTOINT_EMULATOR qemu-mipsel)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER __cxa_finalize=GLIBC_2.2)
set(FLTOINT_ARITHMETIC mips-legacy-o32)
set(FLTOINT_BASELINE_FLAGS -Wa,-march=mips32r2)
set(FLTOINT_BEYOND_BASELINE "seleqz $2, $3, $4")
set(FLTOINT_BEYOND_BASELINE_FLAGS -march=mips32r6 -mfp64 -mnan=2008)
set(FLTOINT_NATIVE_FLAG_gcc -march=native)
# Debian 14 (forky) has no cross toolchain for any MIPS.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
