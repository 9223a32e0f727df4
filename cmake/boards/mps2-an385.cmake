# qemu's MPS2 AN385 board, a Cortex-M3 (hw/arm/mps2.c). The program
# starts from board/cortex-m's vector table and memory map.
set(FLTOINT_EMULATOR qemu-system-arm)
set(FLTOINT_MACHINE mps2-an385)
set(FLTOINT_CPU cortex-m3)
set(FLTOINT_BOARD_START cortex-m)
# qemu's AN385: 4 MiB of SSRAM at 0 and 4 MiB at 0x20000000 (hw/arm/mps2.c).
set(FLTOINT_BOARD_MEMORY -Wl,--defsym=__flash=0 -Wl,--defsym=__flash_size=0x400000 -Wl,--defsym=__ram=0x20000000
    -Wl,--defsym=__ram_size=0x400000)
