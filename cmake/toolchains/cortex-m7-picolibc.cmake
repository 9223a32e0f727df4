# Cortex-M7 with FPv5-D16 (ARMv7E-M, a double-precision FPU) on qemu's MPS2
# AN500 board, with picolibc (Debian's picolibc-arm-none-eabi 1.8), in the
# hard-float calling convention: VDIV.F64, and libgcc's __aeabi_d2lz on
# VCVT.U32.F64 (cmake/arith/arm-eabi-vfp.cmake), whose unsigned halves are
# taken with a VFMS. NaN of either sign gives 0, +Inf and DBL_MAX -1, -Inf and
# -DBL_MAX 1: the Cortex-M3's results, by instructions.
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
set(FLTOINT_BOARD mps2-an500)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m7 -mthumb -mfloat-abi=hard -mfpu=fpv5-d16 --specs=picolibc.specs)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc -lsemihost -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-vfp)
# clang's arm-none-eabi finds neither picolibc's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
