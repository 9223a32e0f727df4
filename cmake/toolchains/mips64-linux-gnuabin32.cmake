# The n32 ABI of MIPS64, big-endian: as mips64el-linux-gnuabin32.
set(FLTOINT_BASE ON)
include(${CMAKE_CURRENT_LIST_DIR}/mips64el-linux-gnuabi64.cmake)
set(FLTOINT_DEBIAN_ARCH mipsn32)
set(FLTOINT_COMPILER_TRIPLE mips64-linux-gnuabi64)
set(FLTOINT_ABI_FLAGS -mabi=n32)
set(FLTOINT_EMULATOR qemu-mipsn32)
set(FLTOINT_CROSS_PACKAGES g++-multilib-mips64-linux-gnuabi64)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
