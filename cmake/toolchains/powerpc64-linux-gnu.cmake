# POWER, 64-bit big-endian (ELFv1 ABI): the same FCTIDZ, so the same report;
# its glibc port is older than the little-endian one.
set(FLTOINT_VARIANT_OF powerpc64le-linux-gnu)
set(FLTOINT_VARIANT "big-endian, ELFv1 ABI")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH ppc64)
set(FLTOINT_EMULATOR qemu-ppc64)
set(FLTOINT_GLIBC GLIBC_2.3)
set(FLTOINT_GLIBC_LATER printf=GLIBC_2.4)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
