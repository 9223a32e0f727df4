# Cortex-M0 (ARMv6-M) on qemu's micro:bit, with newlib-nano: the report of
# cortex-m3-newlib-nano, since nano's printf shows none of the values or
# integers that the arithmetic gives (that file says why). The arithmetic
# is cortex-m0-newlib's: soft-fp's routines under libgcc2's __fixdfdi.
set(FLTOINT_VARIANT_OF cortex-m3-newlib-nano)
set(FLTOINT_VARIANT "Cortex-M0 (ARMv6-M), soft-fp")
set(FLTOINT_C_LIBRARY newlib-nano)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE arm-none-eabi)
set(FLTOINT_CROSS_PACKAGES gcc-arm-none-eabi libstdc++-arm-none-eabi-dev libnewlib-arm-none-eabi qemu-system-arm)
set(FLTOINT_EMULATOR qemu-system-arm)
set(FLTOINT_MACHINE microbit)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m0 -mthumb -mfloat-abi=soft --specs=nano.specs)
set(FLTOINT_BOARD_START cortex-m)
# The nRF51's 256 KiB of flash at 0 and 16 KiB of RAM at 0x20000000.
set(FLTOINT_BOARD_LINK -Wl,--defsym=__flash=0 -Wl,--defsym=__flash_size=0x40000 -Wl,--defsym=__ram=0x20000000
    -Wl,--defsym=__ram_size=0x4000 -Wl,--start-group -lc_nano -lrdimon_nano -lgcc -Wl,--end-group)
set(FLTOINT_CONVERSION __aeabi_d2lz)
set(FLTOINT_DIVISION __aeabi_ddiv)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "libgcc `__aeabi_d2lz`, on `__aeabi_d2iz`, soft-fp")
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
