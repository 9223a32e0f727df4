# Cortex-M7 with FPv5-D16 on qemu's MPS2 AN500 board, with newlib-nano: the
# report of cortex-m3-newlib-nano, since nano's printf shows none of the
# values or integers that the arithmetic gives (that file says why). The
# arithmetic is cortex-m7-newlib's (cmake/arith/arm-eabi-vfp.cmake): VDIV.F64,
# and __aeabi_d2lz on VCVT.U32.F64.
set(FLTOINT_VARIANT_OF cortex-m3-newlib-nano)
set(FLTOINT_VARIANT "Cortex-M7, FPv5-D16")
set(FLTOINT_C_LIBRARY newlib-nano)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE arm-none-eabi)
set(FLTOINT_CROSS_PACKAGES gcc-arm-none-eabi libstdc++-arm-none-eabi-dev libnewlib-arm-none-eabi qemu-system-arm)
set(FLTOINT_BOARD mps2-an500)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m7 -mthumb -mfloat-abi=hard -mfpu=fpv5-d16 --specs=nano.specs)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc_nano -lrdimon_nano -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-vfp)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
