# Cortex-M4F (ARMv7E-M with FPv4-SP-D16, a single-precision FPU) on qemu's
# MPS2 AN386 board, with newlib (Debian's libnewlib-arm-none-eabi 3.3.0), in
# the hard-float calling convention. The FPU has no double-precision
# operation, so every operation on a double is a libgcc routine of the
# run-time ABI, as on the Cortex-M3 (cmake/arith/arm-eabi-soft.cmake);
# __aeabi_d2lz takes its argument in core registers even here.
#
# The report's text is newlib's printf (its part, cmake/libc/newlib.cmake,
# says how it spells each value): the letter a for %a, which reads no
# argument, so %.17g gets the same double. A failed write comes back:
# librdimon's _write returns what the host's SYS_WRITE did not write, so
# stdio sees the error; it sets no errno.
set(FLTOINT_C_LIBRARY newlib)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE arm-none-eabi)
set(FLTOINT_CROSS_PACKAGES gcc-arm-none-eabi libstdc++-arm-none-eabi-dev libnewlib-arm-none-eabi qemu-system-arm)
set(FLTOINT_BOARD mps2-an386)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc -lrdimon -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-soft)
# clang's arm-none-eabi finds neither newlib's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
