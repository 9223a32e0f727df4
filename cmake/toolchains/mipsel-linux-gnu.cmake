# 32-bit MIPS (o32 ABI), little-endian, legacy NaN encoding
# (cmake/arith/mips-legacy-o32.cmake: libgcc's __fixdfdi on TRUNC.W.D).
set(FLTOINT_C_LIBRARY glibc)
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
