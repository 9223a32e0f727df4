# Cortex-M3 (ARMv7-M, no FPU) on qemu's MPS2 AN385 board, with picolibc
# (Debian's picolibc-arm-none-eabi 1.8). Every operation on a double is a
# libgcc routine of the run-time ABI, built for Thumb-2
# (cmake/arith/arm-eabi-soft.cmake): NaN of either sign gives 0, +Inf and
# DBL_MAX -1, -Inf and -DBL_MAX 1, as on armel.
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
set(FLTOINT_BOARD mps2-an385)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m3 -mthumb -mfloat-abi=soft --specs=picolibc.specs)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc -lsemihost -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-soft)
# clang's arm-none-eabi finds neither picolibc's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
