# SPARC V9's FPU, in 64-bit code or 32-bit V8+ code. An invalid operation
# without NaN operands gives the quiet NaN with sign clear and every fraction
# bit set, 0x7FFFFFFFFFFFFFFF (SPARC Architecture Manual V9, B.2.1 "Untrapped
# Result"). FdTOx gives, with the invalid trap masked, 2^63-1 when the
# operand's sign bit is clear and -2^63 when it is set, a NaN's sign included
# (V9 manual, B.5 "Integer Overflow Definition"); the Linux kernel's
# completion of the instruction does the same (arch/sparc/math-emu,
# FP_TO_INT_D of include/math-emu).
set(FLTOINT_CONVERSION fdtox)
set(FLTOINT_DIVISION fdivd)
set(FLTOINT_DEFAULT_NAN 0x7FFFFFFFFFFFFFFF)
set(FLTOINT_DONE_BY "FdTOx")
