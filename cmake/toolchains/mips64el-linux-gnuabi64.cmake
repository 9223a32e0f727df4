# MIPS64 (n64 ABI), little-endian, with the legacy NaN encoding that Debian
# uses (cmake/arith/mips-legacy-64.cmake: TRUNC.L.D).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH mips64el)
set(FLTOINT_EMULATOR qemu-mips64el)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER __cxa_finalize=GLIBC_2.2)
set(FLTOINT_ARITHMETIC mips-legacy-64)
set(FLTOINT_BASELINE_FLAGS -Wa,-march=mips64r2)
set(FLTOINT_BEYOND_BASELINE "seleqz $2, $3, $4")
set(FLTOINT_BEYOND_BASELINE_FLAGS -march=mips64r6 -mnan=2008)
set(FLTOINT_NATIVE_FLAG_gcc -march=native)
# Debian 14 (forky) has no cross toolchain for any MIPS.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
