/* Memory of a Cortex-M board for the probe (its start-up code is
   cortex-m-start.cpp): code and read-only data in "flash" from address 0, where the processor fetches its vector table at
   reset; data, bss, heap and stack in "ram". The command line gives the four
   figures with --defsym (the board's facts): __flash, __flash_size, __ram,
   __ram_size. .data is loaded into flash and copied to ram by the start-up
   code, as on a real board whose flash keeps it across resets. */
MEMORY
{
    flash (rx!w) : ORIGIN = __flash, LENGTH = __flash_size
    ram   (w!rx) : ORIGIN = __ram,   LENGTH = __ram_size
}

ENTRY(fltoint_reset)

SECTIONS
{
    .text : {
        KEEP(*(.vectors))           /* initial stack pointer, reset, faults */
        *(.text .text.* .gnu.linkonce.t.*)
        *(.rodata .rodata.* .gnu.linkonce.r.*)
        . = ALIGN(4);
        PROVIDE_HIDDEN(__preinit_array_start = .);
        KEEP(*(.preinit_array))
        PROVIDE_HIDDEN(__preinit_array_end = .);
        PROVIDE_HIDDEN(__init_array_start = .);
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array))
        PROVIDE_HIDDEN(__init_array_end = .);
        PROVIDE_HIDDEN(__fini_array_start = .);
        KEEP(*(SORT(.fini_array.*)))
        KEEP(*(.fini_array))
        PROVIDE_HIDDEN(__fini_array_end = .);
    } >flash

    /* Unwinding tables: the probe never throws, but libgcc's objects carry them. */
    .ARM.extab : { *(.ARM.extab* .gnu.linkonce.armextab.*) } >flash
    .ARM.exidx : {
        PROVIDE_HIDDEN(__exidx_start = .);
        *(.ARM.exidx* .gnu.linkonce.armexidx.*)
        PROVIDE_HIDDEN(__exidx_end = .);
    } >flash

    .data : ALIGN(8) {
        __data_start = .;
        *(.data .data.* .gnu.linkonce.d.*)
    } >ram AT>flash
    __data_load = LOADADDR(.data);

    /* Thread-local data (picolibc keeps errno there): one thread, whose
       block is the template itself, set up by the start-up code. */
    .tdata : ALIGN(8) {
        __tls_base = .;
        *(.tdata .tdata.* .gnu.linkonce.td.*)
    } >ram AT>flash
    __data_end = .;
    .tbss (NOLOAD) : {
        __bss_start = .;
        __bss_start__ = .;
        *(.tbss .tbss.* .gnu.linkonce.tb.*)
    } >ram
    /* The linker gives .tbss no room of its own: make it. */
    . = ADDR(.tbss) + SIZEOF(.tbss);
    /* Where the thread pointer sits below the block: ARM's TLS ABI puts an
       8-byte control block first (picolibc's _set_tls reads this). */
    __arm32_tls_tcb_offset = MAX(8, MAX(ALIGNOF(.tdata), ALIGNOF(.tbss)));

    .bss (NOLOAD) : ALIGN(8) {
        *(.bss .bss.* .gnu.linkonce.b.*)
        *(COMMON)
        . = ALIGN(8);
        __bss_end = .;
        __bss_end__ = .;
    } >ram

    /* The heap (newlib's _sbrk takes it from "end" upwards) and then the stack,
       which grows down from the top of ram. */
    end = .;
    PROVIDE(__heap_start = .);
    __stack_top = ORIGIN(ram) + LENGTH(ram);
    PROVIDE(__heap_end = __stack_top - 0x1000);
}
