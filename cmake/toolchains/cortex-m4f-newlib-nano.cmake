# Cortex-M4F on qemu's MPS2 AN386 board, with newlib-nano: the report of
# cortex-m3-newlib-nano, since nano's printf shows none of the values or
# integers that the arithmetic gives (that file says why). The arithmetic
# is cortex-m4f-newlib's (cmake/arith/arm-eabi-soft.cmake): the FPU is single
# precision, so doubles are libgcc's, in the hard-float ABI.
set(FLTOINT_VARIANT_OF cortex-m3-newlib-nano)
set(FLTOINT_VARIANT "Cortex-M4F, hard-float ABI")
set(FLTOINT_C_LIBRARY newlib-nano)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE arm-none-eabi)
set(FLTOINT_CROSS_PACKAGES gcc-arm-none-eabi libstdc++-arm-none-eabi-dev libnewlib-arm-none-eabi qemu-system-arm)
set(FLTOINT_BOARD mps2-an386)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16 --specs=nano.specs)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc_nano -lrdimon_nano -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-soft)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
