# 32-bit MIPS code (o32) with 32-bit or mode-neutral FPRs and the legacy NaN
# encoding, libgcc's routines. The default NaN is 0x7FF7FFFFFFFFFFFF, sign
# clear (MIPS32 Architecture vol. I-A, 6.5.2). There is no 64-bit conversion
# in o32 code: the compiler calls libgcc's generic __fixdfdi (libgcc2.c),
# built on TRUNC.W.D, which gives 2^31-1 for NaN, infinities and values out
# of range (MIPS32 vol. II-A, TRUNC.W.fmt, pre-Release 6 default result). Its
# unsigned helper takes each word from TRUNC.W.D, of x-2^31 with the top bit
# then set where x >= 2^31. So NaN of either sign gives 0x7FFFFFFF in both
# words, +Inf and DBL_MAX all ones (-1), -Inf and -DBL_MAX the negation of
# that, 1.
set(FLTOINT_CONVERSION __fixdfdi)
set(FLTOINT_DIVISION div.d)
set(FLTOINT_DEFAULT_NAN 0x7FF7FFFFFFFFFFFF)
set(FLTOINT_DONE_BY "libgcc `__fixdfdi`, on TRUNC.W.D")
