# MIPS64 Release 6 (n64 ABI), little-endian. Release 6 has only the
# IEEE 754-2008 NaN encoding (FCSR.NAN2008 = 1), where a set top fraction bit
# means quiet, and its default NaN is 0x7FF8000000000000, sign clear (MIPS64
# Architecture vol. I-A, Release 6, 6.5.2 "Default NaN values"). TRUNC.L.D
# gives, with the invalid exception masked, 0 for NaN of either sign, 2^63-1
# for +Inf and values too large and -2^63 for -Inf and values too small (MIPS64
# vol. II-A, Release 6, TRUNC.L.fmt and 6.5.5 "Invalid Operation"; the Linux
# FPU emulator agrees: arch/mips/math-emu/ieee754.h, ieee754di_indef() and
# ieee754di_overflow() when ieee754_csr.nan2008 is set).
set(FLTOINT_DEBIAN_ARCH mips64r6el)
set(FLTOINT_EMULATOR qemu-mips64el)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER __cxa_finalize=GLIBC_2.2)
set(FLTOINT_ARITHMETIC mips-2008-64)
set(FLTOINT_BASELINE_FLAGS -Wa,-march=mips64r6 -mno-crc)
set(FLTOINT_BEYOND_BASELINE "crc32b $2, $3, $2")
set(FLTOINT_BEYOND_BASELINE_FLAGS -mcrc)
set(FLTOINT_NATIVE_FLAG_gcc -march=native)
# clang 14 takes the pre-Release 6 GCC installation for this triple, and the
# linker refuses to mix its start-up files with Release 6 code.
set(FLTOINT_CLANG OFF)
set(FLTOINT_LINTIAN_ARCH_UNKNOWN ON)
# Debian 14 (forky) has no cross toolchain for any MIPS.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
