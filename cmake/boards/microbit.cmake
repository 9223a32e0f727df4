# qemu's BBC micro:bit: an nRF51, whose Cortex-M0 is fixed (qemu's MPS2
# boards take no cortex-m0). The program starts from board/cortex-m's vector
# table and memory map.
set(FLTOINT_EMULATOR qemu-system-arm)
set(FLTOINT_MACHINE microbit)
set(FLTOINT_BOARD_START cortex-m)
# The nRF51's 256 KiB of flash at 0 and 16 KiB of RAM at 0x20000000.
set(FLTOINT_BOARD_MEMORY -Wl,--defsym=__flash=0 -Wl,--defsym=__flash_size=0x40000 -Wl,--defsym=__ram=0x20000000
    -Wl,--defsym=__ram_size=0x4000)
