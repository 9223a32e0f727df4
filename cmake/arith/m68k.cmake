# 68k with a 68881/68882-style FPU. An invalid operation gives the default
# NaN, sign clear and every mantissa bit set: 0x7FFFFFFFFFFFFFFF once stored
# as a double (MC68881/MC68882 User's Manual, 6.1.3 "Operand Error"). There is
# no 64-bit conversion: the compiler calls libgcc's generic __fixdfdi
# (libgcc2.c), built on FINTRZ and FMOVE.L. FMOVE.L of a NaN writes the 32
# most significant bits of its mantissa, all ones here, and of an infinity or
# a value out of range the largest integer of its sign (MC68881/MC68882
# User's Manual, 6.1.3; M68040 User's Manual, 9.7.3.2). So NaN of either sign
# gives all ones (-1), +Inf and DBL_MAX -1, -Inf and -DBL_MAX 1.
set(FLTOINT_CONVERSION __fixdfdi)
set(FLTOINT_DIVISION fdivx fdivd)
set(FLTOINT_DEFAULT_NAN 0x7FFFFFFFFFFFFFFF)
set(FLTOINT_DONE_BY "libgcc `__fixdfdi`, on FMOVE.L")
