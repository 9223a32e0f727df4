# PA-RISC 1.1, whose FPU converts to 64-bit integers. The NaN encoding marks
# signalling NaNs with a set top fraction bit, and the default quiet NaN is
# 0x7FF4000000000000, sign clear (PA-RISC 1.1 Architecture and Instruction Set
# Reference Manual, chapter 8 "Floating-Point Coprocessor", NaN formats and
# invalid operation). FCNV,DBL,DW with truncation (FCNVFXT) gives, with the
# invalid trap disabled, 2^63-1 when the operand's sign is clear and -2^63
# when it is set, for NaN, infinities and values out of range alike (the
# manual's invalid-conversion rule, as the Linux kernel's completion code
# implements it: arch/parisc/math-emu/dfcnvfxt.c, dbl_to_dbl_fcnvfxt).
set(FLTOINT_CONVERSION fcnvfxt,dbl,dbl)
set(FLTOINT_DIVISION fdiv,dbl)
set(FLTOINT_DEFAULT_NAN 0x7FF4000000000000)
set(FLTOINT_DONE_BY "FCNVFXT,DBL,DBL")
