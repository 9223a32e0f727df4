# Big-endian 32-bit MIPS (o32 ABI): byte order changes nothing in the report.
set(FLTOINT_VARIANT_OF mipsel-linux-gnu)
set(FLTOINT_VARIANT "big-endian")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH mips)
set(FLTOINT_EMULATOR qemu-mips)
# Debian 14 (forky) has no cross toolchain for any MIPS.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
