# 32-bit Arm with a double-precision VFP (A-profile hard-float, or the
# Cortex-M7's FPv5-D16), libgcc's routines. 0/0 is VDIV.F64, whose invalid
# result is the default NaN, 0x7FF8000000000000, sign clear (Arm ARM for
# A-profile, A2.7.3, and Armv7-M ARM: the pseudocode's FPDefaultNaN). There
# is no 64-bit conversion: the compiler calls the run-time ABI's
# __aeabi_d2lz, libgcc's generic __fixdfdi (libgcc2.c) built for the FPU: a
# negative value is negated and converted unsigned, then negated back; the
# unsigned conversion takes the high word as VCVT.U32.F64 of x*2^-32 and the
# low word as VCVT.U32.F64 of what remains. VCVT.U32.F64 gives 0 for NaN and
# saturates to 0 or 0xFFFFFFFF (Arm ARM, FPToFixed). So NaN of either sign
# gives 0, +Inf and DBL_MAX 0xFFFFFFFFFFFFFFFF (-1), -Inf and -DBL_MAX its
# negation, 1.
set(FLTOINT_CONVERSION __aeabi_d2lz)
set(FLTOINT_DIVISION vdiv.f64)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "libgcc `__aeabi_d2lz`, on VCVT.U32.F64")
