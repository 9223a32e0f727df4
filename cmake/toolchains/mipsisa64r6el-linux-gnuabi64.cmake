# MIPS64 Release 6 (n64 ABI), little-endian, with the IEEE 754-2008 NaN
# encoding (cmake/arith/mips-2008-64.cmake: TRUNC.L.D).
set(FLTOINT_C_LIBRARY glibc)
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
