# Cortex-M0 (ARMv6-M, no FPU) on qemu's micro:bit, with picolibc (Debian's
# picolibc-arm-none-eabi 1.8). Its doubles are soft-fp's, under the run-time
# ABI's names (cmake/arith/arm-eabi-soft-fp.cmake): NaN gives
# 0x7FFFFFFF7FFFFFFF, the reversed NaN 0x8000000080000000, +Inf and DBL_MAX
# -1, their negatives 1.
#
# The report's text is picolibc's printf (its part,
# cmake/libc/picolibc.cmake, says how it spells each value): the same 25
# lines as arm-linux-gnueabihf's glibc. picolibc's semihosting layer writes
# each character with SYS_WRITEC, which returns nothing: a failed write
# cannot be told.
set(FLTOINT_C_LIBRARY picolibc)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE arm-none-eabi)
set(FLTOINT_CROSS_PACKAGES gcc-arm-none-eabi libstdc++-arm-none-eabi-dev picolibc-arm-none-eabi qemu-system-arm)
set(FLTOINT_BOARD microbit)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m0 -mthumb -mfloat-abi=soft --specs=picolibc.specs)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc -lsemihost -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-soft-fp)
# clang's arm-none-eabi finds neither picolibc's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
