# Cortex-M4F (ARMv7E-M with FPv4-SP-D16, a single-precision FPU) on qemu's
# MPS2 AN386 board, with picolibc (Debian's picolibc-arm-none-eabi 1.8), in
# the hard-float calling convention. The FPU has no double-precision
# operation, so every operation on a double is a libgcc routine of the
# run-time ABI, as on the Cortex-M3 (cmake/arith/arm-eabi-soft.cmake);
# __aeabi_d2lz takes its argument in core registers even here.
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
set(FLTOINT_BOARD mps2-an386)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16 --specs=picolibc.specs)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc -lsemihost -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-soft)
# clang's arm-none-eabi finds neither picolibc's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
