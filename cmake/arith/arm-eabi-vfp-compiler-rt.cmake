# 32-bit Arm hard-float, with LLVM's runtime, compiler-rt's builtins, in
# place of libgcc. The default NaN is VDIV.F64's, as with libgcc
# (arm-eabi-vfp.cmake). The archive is built for hard-float, where __SOFTFP__
# is not defined, so its fixdfdi.c is the hard-float form: __aeabi_d2lz
# moves its base-ABI argument from r0:r1 into d0 and, below zero (VCMP, then
# BPL, which NaN's unordered flags also take), negates and calls
# __fixunsdfdi and negates its result back, or else tail-calls it.
# fixunsdfdi.c gives 0 at or below zero (BXLS: not for NaN), else takes the
# high word as the compiler's unsigned 32-bit conversion of x*2^-32,
# VCVT.U32.F64, and the low word as VCVT.U32.F64 of x - high*2^32 (VMLA with
# -2^32). VCVT.U32.F64 gives 0 for NaN and saturates to 0 or 0xFFFFFFFF (Arm
# ARM, FPToFixed): NaN of either sign gives 0, +Inf and DBL_MAX all ones
# (-1), -Inf and -DBL_MAX 1: libgcc's results.
set(FLTOINT_CONVERSION __aeabi_d2lz)
set(FLTOINT_DIVISION vdiv.f64)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "compiler-rt `__aeabi_d2lz`, on VCVT.U32.F64")
