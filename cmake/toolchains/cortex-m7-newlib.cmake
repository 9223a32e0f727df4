# Cortex-M7 with FPv5-D16 (ARMv7E-M, a double-precision FPU) on qemu's MPS2
# AN500 board, with newlib (Debian's libnewlib-arm-none-eabi 3.3.0), in the
# hard-float calling convention: VDIV.F64, and libgcc's __aeabi_d2lz on
# VCVT.U32.F64 (cmake/arith/arm-eabi-vfp.cmake), whose unsigned halves are
# taken with a VFMS. NaN of either sign gives 0, +Inf and DBL_MAX -1, -Inf and
# -DBL_MAX 1: the Cortex-M3's results, by instructions.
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
set(FLTOINT_BOARD mps2-an500)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m7 -mthumb -mfloat-abi=hard -mfpu=fpv5-d16)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc -lrdimon -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-vfp)
# clang's arm-none-eabi finds neither newlib's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
