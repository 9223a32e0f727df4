# MIPS32 Release 6 (o32 ABI), little-endian. Release 6 o32 has 64-bit FPRs
# (FP64), so GCC converts with TRUNC.L.D inline, as on MIPS64 Release 6, with
# the same NaN encoding and so the same report (MIPS32 vol. II-A, Release 6,
# TRUNC.L.fmt).
set(FLTOINT_VARIANT_OF mipsisa64r6el-linux-gnuabi64)
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_BASELINE_FLAGS -Wa,-march=mips32r6 -mno-crc)
set(FLTOINT_VARIANT "MIPS32 Release 6, o32 ABI with 64-bit FPRs")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_DEBIAN_ARCH mipsr6el)
set(FLTOINT_EMULATOR qemu-mipsel)
set(FLTOINT_LINTIAN_ARCH_UNKNOWN ON)
# Debian 14 (forky) has no cross toolchain for any MIPS.
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
