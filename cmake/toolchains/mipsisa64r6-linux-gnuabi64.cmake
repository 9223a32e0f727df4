# Big-endian MIPS64 Release 6: byte order changes nothing in the report.
set(FLTOINT_VARIANT_OF mipsisa64r6el-linux-gnuabi64)
set(FLTOINT_VARIANT "big-endian")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH mips64r6)
set(FLTOINT_EMULATOR qemu-mips64)
set(FLTOINT_LINTIAN_ARCH_UNKNOWN ON)
# Debian 14 (forky) has no cross toolchain for any MIPS.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
