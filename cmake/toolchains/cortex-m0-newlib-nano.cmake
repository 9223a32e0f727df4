# Cortex-M0 (ARMv6-M) on qemu's micro:bit, with newlib-nano: the report of
# cortex-m3-newlib-nano, since nano's printf shows none of the values or
# integers that the arithmetic gives (that file says why). The arithmetic
# is cortex-m0-newlib's (cmake/arith/arm-eabi-soft-fp.cmake).
set(FLTOINT_VARIANT_OF cortex-m3-newlib-nano)
set(FLTOINT_VARIANT "Cortex-M0 (ARMv6-M), soft-fp")
set(FLTOINT_C_LIBRARY newlib-nano)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE arm-none-eabi)
set(FLTOINT_CROSS_PACKAGES gcc-arm-none-eabi libstdc++-arm-none-eabi-dev libnewlib-arm-none-eabi qemu-system-arm)
set(FLTOINT_BOARD microbit)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m0 -mthumb -mfloat-abi=soft --specs=nano.specs)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc_nano -lrdimon_nano -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-soft-fp)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
