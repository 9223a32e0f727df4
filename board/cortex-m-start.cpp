// Start-up code of a Cortex-M board for the probe: the vector table and the
// reset handler, which readies memory and the floating-point unit, runs the
// C library's constructors and main, and leaves through exit, so that the
// C library flushes stdout and semihosting carries the status to the host.
// No interrupt is ever enabled; a fault stops the processor where it is.

#include <cstdlib> // exit; picolibc's own header defines __PICOLIBC__

extern "C" {
// From the linker script, board/cortex-m.ld.
extern char __stack_top[], __data_start[], __data_end[], __data_load[], __bss_start[], __bss_end[];
extern char __tls_base[];
void __libc_init_array(void);
int main(void);
#ifdef __PICOLIBC__
// errno is thread-local in picolibc: the one thread's block is set here.
void _set_tls(void *);
#else
// newlib's semihosting layer (librdimon) opens the console's handles here.
void initialise_monitor_handles(void);
// newlib's __libc_init_array and __libc_fini_array call these too, from the
// compiler's crti.o, which a board without the C library's crt0 leaves out.
void _init(void) {}
void _fini(void) {}
#endif
[[noreturn]] void fltoint_reset(void);
}

[[noreturn]] static void fltoint_fault(void)
{
    for (;;) {
    }
}

// Word 0 is the initial stack pointer, word 1 the reset handler; then NMI,
// HardFault and, on ARMv7-M and later, MemManage, BusFault and UsageFault.
__attribute__((section(".vectors"), used)) static void (*const vectors[])(void) = {
    reinterpret_cast<void (*)(void)>(__stack_top), fltoint_reset, fltoint_fault, fltoint_fault,
    fltoint_fault, fltoint_fault, fltoint_fault,
};

// Nothing before the CPACR write may use the FPU.
[[noreturn]] void fltoint_reset(void)
{
#if defined(__ARM_FP)
    // Full access to CP10 and CP11 (the FPU) before the first FP instruction,
    // which would otherwise take a UsageFault (NOCP).
    volatile unsigned *const cpacr = reinterpret_cast<volatile unsigned *>(0xE000ED88);
    *cpacr = *cpacr | 0xFu << 20;
    __asm__ volatile("dsb\n\tisb" ::: "memory");
#endif
    for (char *from = __data_load, *to = __data_start; to < __data_end;)
        *to++ = *from++;
    for (char *to = __bss_start; to < __bss_end;)
        *to++ = 0;
#ifdef __PICOLIBC__
    _set_tls(__tls_base);
#else
    initialise_monitor_handles();
#endif
    __libc_init_array();
    std::exit(main());
}
