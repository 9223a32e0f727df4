# MIPS32 Release 6 (o32 ABI, FP64), big-endian: as mipsisa32r6el-linux-gnu.
set(FLTOINT_BASE ON)
include(${CMAKE_CURRENT_LIST_DIR}/mipsisa64r6el-linux-gnuabi64.cmake)
set(FLTOINT_BASELINE_FLAGS -Wa,-march=mips32r6)
set(FLTOINT_VARIANT "big-endian MIPS32 Release 6, o32 ABI with 64-bit FPRs")
set(FLTOINT_DEBIAN_ARCH mipsr6)
set(FLTOINT_EMULATOR qemu-mips)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
