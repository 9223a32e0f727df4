# 32-bit MIPS code (o32), legacy NaN encoding (the default NaN as in
# mips-legacy-o32.cmake), with LLVM's runtime, compiler-rt's builtins, in
# place of libgcc. MIPS defines no __SOFTFP__, so the archive's fixdfdi.c is
# the hard-float form: below zero (C.OLT.D, false for NaN) it negates, calls
# __fixunsdfdi and negates the result back; otherwise it calls
# __fixunsdfdi. That gives 0 at or below zero (C.OLE.D: not for NaN), else
# takes the high word as the compiler's unsigned 32-bit conversion of
# x*2^-32 and the low word as that of x - high*2^32. LLVM expands that
# conversion, which MIPS lacks, as TRUNC.W.D of x where x < 2^31 (C.OLT.D,
# then MOVT), and otherwise as TRUNC.W.D of x - 2^31 with the top bit flipped:
# NaN fails the ordered compare and takes the second arm. TRUNC.W.D gives
# 2^31-1 for NaN, infinities and values out of range (MIPS32 vol. II-A,
# TRUNC.W.fmt, pre-Release 6 default result), flipped to 0xFFFFFFFF. So NaN
# of either sign gives all ones in both words (-1), where libgcc's __fixunsdfsi
# (GCC's expansion, C.LE.D against 2^31) keeps 0x7FFFFFFF; +Inf and DBL_MAX
# give -1 and -Inf and -DBL_MAX 1, as libgcc's do.
set(FLTOINT_CONVERSION __fixdfdi)
set(FLTOINT_DIVISION div.d)
set(FLTOINT_DEFAULT_NAN 0x7FF7FFFFFFFFFFFF)
set(FLTOINT_DONE_BY "compiler-rt `__fixdfdi`, on TRUNC.W.D")
