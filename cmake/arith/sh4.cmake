# SH-4's double-precision FPU. Its qNaN is 0x7FF7FFFFFFFFFFFF, sign clear: a
# set top fraction bit marks a signalling NaN (SH7750 Series Hardware
# Manual, 6.2.2 "Non-Numbers (NaN)"). There is no 64-bit conversion: the
# compiler calls libgcc's generic __fixdfdi (libgcc2.c), built on FTRC,
# which with the invalid exception disabled gives 0x7FFFFFFF for a positive
# value out of range or +Inf and 0x80000000 for a negative one, -Inf and
# every NaN (SH-4 Software Manual, 9, FTRC: ftrc_type_of and ftrc_invalid).
# __fixdfdi negates a value below zero, which no NaN is; its unsigned helper
# takes each word from FTRC, of x-2^31 with 2^31 added back where x >= 2^31.
# So NaN of either sign gives 0x80000000 in both words, +Inf and DBL_MAX all
# ones (-1), -Inf and -DBL_MAX the negation of that, 1.
set(FLTOINT_CONVERSION __fixdfdi)
set(FLTOINT_DIVISION fdiv)
set(FLTOINT_DEFAULT_NAN 0x7FF7FFFFFFFFFFFF)
set(FLTOINT_DONE_BY "libgcc `__fixdfdi`, on FTRC")
