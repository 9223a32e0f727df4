# The n32 ABI of MIPS64, little-endian: 32-bit pointers, but the same 64-bit
# FPRs and TRUNC.L.D, so the same report. Debian's n64 cross compiler builds
# it with -mabi=n32 and its multilib sysroot (lib32/).
set(FLTOINT_VARIANT_OF mips64el-linux-gnuabi64)
set(FLTOINT_VARIANT "n32 ABI")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH mipsn32el)
set(FLTOINT_COMPILER_TRIPLE mips64el-linux-gnuabi64)
set(FLTOINT_ABI_FLAGS -mabi=n32)
set(FLTOINT_EMULATOR qemu-mipsn32el)
set(FLTOINT_LINTIAN_ARCH_UNKNOWN ON)
set(FLTOINT_CROSS_PACKAGES g++-multilib-mips64el-linux-gnuabi64)
# Debian 14 (forky) has no cross toolchain for any MIPS.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
