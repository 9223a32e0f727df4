# 32-bit Arm without double-precision hardware (armel, the Cortex-M3, and the
# Cortex-M4F, whose FPU is single precision), in Thumb-2 or Arm code: every
# operation on a double is a libgcc routine of the run-time ABI
# (ieee754-df.S). 0/0 is __aeabi_ddiv, which ORs 0x7FF80000 into the
# numerator's high word and keeps its low word: the default NaN is
# 0x7FF8000000000000, sign clear, as with the FPU. The 64-bit conversion is
# __aeabi_d2lz, libgcc2.c's generic __fixdfdi, which takes its argument in
# core registers under either calling convention: a negative value is
# negated and converted unsigned, then negated back; the unsigned conversion
# (__fixunsdfdi) takes the high word from x*2^-32 and the low word from what
# remains, each through __aeabi_d2uiz, which gives 0 for NaN and negative
# values and 0xFFFFFFFF for infinity and values too large, just as
# VCVT.U32.F64 does on hard-float. So NaN of either sign gives 0, +Inf and
# DBL_MAX -1, -Inf and -DBL_MAX 1: arm-eabi-vfp's results.
set(FLTOINT_CONVERSION __aeabi_d2lz)
set(FLTOINT_DIVISION __aeabi_ddiv)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "libgcc `__aeabi_d2lz`, on `__aeabi_d2uiz`")
