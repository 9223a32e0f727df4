# The n32 ABI of MIPS64, big-endian: as mips64el-linux-gnuabin32.
set(FLTOINT_VARIANT_OF mips64el-linux-gnuabin32)
set(FLTOINT_VARIANT "big-endian")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH mipsn32)
set(FLTOINT_EMULATOR qemu-mipsn32)
set(FLTOINT_COMPILER_TRIPLE mips64-linux-gnuabi64)
set(FLTOINT_LINTIAN_ARCH_UNKNOWN ON)
set(FLTOINT_CROSS_PACKAGES g++-multilib-mips64-linux-gnuabi64)
# Debian 14 (forky) has no cross toolchain for any MIPS.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
