# qemu's RISC-V virt board, RV32. No firmware: the program is loaded at the
# start of RAM and runs there, in M-mode, with the C library's own start-up
# code and linker script.
set(FLTOINT_EMULATOR qemu-system-riscv32)
set(FLTOINT_MACHINE virt)
set(FLTOINT_BOARD_QEMU_FLAGS -bios none)
# RAM from 0x80000000, of which the first MiB holds the code and the next the
# data.
set(FLTOINT_BOARD_MEMORY -Wl,--defsym=__flash=0x80000000 -Wl,--defsym=__flash_size=0x100000
    -Wl,--defsym=__ram=0x80100000 -Wl,--defsym=__ram_size=0x100000)
