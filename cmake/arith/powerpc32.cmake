# 32-bit PowerPC code. The default QNaN is 0x7FF8000000000000, sign clear
# (PowerPC Operating Environment Architecture Book I, 4.3 / Power ISA Book I,
# 4.4.1). There is no 64-bit conversion in 32-bit code: the compiler calls
# libgcc's generic __fixdfdi (libgcc2.c), built on FCTIWZ, which gives
# 0x80000000 for NaN, 0x7FFFFFFF above the range and 0x80000000 below it
# (Power ISA Book I, 4.6.7 "Floating Convert To Integer Word"). Its unsigned
# helper takes each word from FCTIWZ, of x-2^31 with 2^31 added back where
# x >= 2^31. So NaN of either sign gives 0x80000000 in both words, +Inf and
# DBL_MAX all ones (-1), -Inf and -DBL_MAX the negation of that, 1.
set(FLTOINT_CONVERSION __fixdfdi)
set(FLTOINT_DIVISION fdiv)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "libgcc `__fixdfdi`, on FCTIWZ")
