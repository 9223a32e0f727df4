# MIPS32 Release 6 (o32 ABI, FP64), big-endian: as mipsisa32r6el-linux-gnu.
set(FLTOINT_VARIANT_OF mipsisa32r6el-linux-gnu)
set(FLTOINT_VARIANT "big-endian")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH mipsr6)
set(FLTOINT_EMULATOR qemu-mips)
set(FLTOINT_LINTIAN_ARCH_UNKNOWN ON)
# Debian 14 (forky) has no cross toolchain for any MIPS.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
