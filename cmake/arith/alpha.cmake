# Alpha. An operation that must make a NaN from non-NaN operands gives "the
# canonical quiet NaN", sign set: 0xFFF8000000000000 (Alpha Architecture
# Handbook, 4.7.10.3 "Generating NaN Values"). CVTTQ/SVC with a quiet NaN
# gives 0 (Handbook, table B-2, as the Linux kernel's completion code reads
# it); for infinities and values out of range it gives the low 64 bits of the
# exact integer, which is 0 for both infinities and for +-DBL_MAX (Handbook,
# 4.10 CVTTQ and 4.7.7 integer overflow; arch/alpha/math-emu/math.c,
# FOP_FNC_CVTxQ with FP_TO_INT_ROUND_D(..., 2)).
set(FLTOINT_CONVERSION cvttq/svc)
set(FLTOINT_DIVISION divt/su)
set(FLTOINT_DEFAULT_NAN 0xFFF8000000000000)
set(FLTOINT_DONE_BY "CVTTQ/SVC")
