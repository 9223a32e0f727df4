# RV32 with the D extension (RV32IMAFDC, ilp32d). 0/0 is FDIV.D, whose
# invalid result is the canonical NaN, 0x7FF8000000000000, sign clear
# (unprivileged ISA, 11.3 "NaN Generation and Propagation"). RV32 has no
# FCVT.L.D, so the compiler calls __fixdfdi, and with D the multilib's
# libgcc (rv32imafdc/ilp32d) has libgcc2.c's generic one, _fixdfdi.o,
# soft-fp conversions only for the 128-bit long double (fixtfdi.o): a value
# below zero (FLT.D) is negated and converted unsigned, then negated back;
# __fixunsdfdi takes the high word as FCVT.WU.D of x*2^-32 and the low word
# as FCVT.WU.D of x - hi*2^32 (an FNMSUB.D). FCVT.WU.D rounds toward zero
# and gives 2^32-1 for NaN, +Inf and values too large, 0 for -Inf and values
# below zero (unprivileged ISA, 12.7, table "Domains of float-to-integer
# conversions"). A NaN of either sign fails FLT.D and is converted as it is,
# so both give 0xFFFFFFFF in both halves, -1; +Inf and DBL_MAX give -1, -Inf
# and -DBL_MAX 1 (their negation's -1, negated); -0.0 is not below zero and
# gives 0.
set(FLTOINT_CONVERSION __fixdfdi)
set(FLTOINT_DIVISION fdiv.d)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "libgcc `__fixdfdi`, on FCVT.WU.D")
