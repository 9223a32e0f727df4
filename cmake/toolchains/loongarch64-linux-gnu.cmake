# LoongArch64 (LA64, LP64D ABI). The default QNaN is 0x7FF8000000000000, sign
# clear (LoongArch Reference Manual vol. 1, 3.1.1.3 "Non-numerical Result of
# Instructions"). FTINTRZ.L.D is IEEE 754-2008 convertToIntegerTowardZero
# (vol. 1, 3.2.3.3), and with the invalid exception disabled gives a default
# result (3.1.4) that the manual leaves unstated. Loongson's own run tests in
# GCC (gcc.target/loongarch/vector/lasx/lasx-xvftint-1.c and
# lsx/lsx-vftint-1.c, the vector forms of the same conversion) expect 0 for
# NaN of either sign, the largest integer above the range and the smallest
# below it.
set(FLTOINT_DEBIAN_ARCH loong64)
set(FLTOINT_EMULATOR qemu-loongarch64)
set(FLTOINT_GLIBC GLIBC_2.36)
set(FLTOINT_ARITHMETIC loongarch64)
# No baseline flags: GNU as for LoongArch has none that refuses instructions.
set(FLTOINT_NATIVE_FLAG_gcc -march=native)
set(FLTOINT_NATIVE_FLAG_clang -march=native)
set(FLTOINT_SANITIZERS_gcc address,undefined,float-cast-overflow)
# None for clang: Debian has no clang runtime libraries for loong64.
set(FLTOINT_RELEASES trixie forky)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
