# ARMv6-M (the Cortex-M0), no FPU. ARMv6-M has no Thumb-2, so libgcc's
# assembler routines (ieee754-df.S) are not built for it: its doubles are
# soft-fp's (config/arm/t-elf, t-softfp: soft-fp only for ARMv6-M), under
# the run-time ABI's names (sfp-machine.h). 0/0 is soft-fp's __aeabi_ddiv,
# whose invalid result is the NaN of sfp-machine.h: the quiet bit alone
# (_FP_NANFRAC_D), sign clear (_FP_NANSIGN_D 0), 0x7FF8000000000000.
# t-softfp-excl leaves the 64-bit and the unsigned conversions to libgcc2.c
# (softfp_exclude_libgcc2): __aeabi_d2lz is the generic __fixdfdi, which
# negates a value below zero and converts it with __fixunsdfdi; that takes
# the high word as __fixunsdfsi of x*2^-32, subtracts it and adds
# __fixunsdfsi of the rest. __fixunsdfsi converts a value of 2^31 or more as
# (int)(x - 2^31) + 2^31, anything else, a NaN too, as (int)x, soft-fp's
# __aeabi_d2iz, which gives the largest int of the operand's sign for NaN,
# infinity and out-of-range values (_FP_TO_INT). NaN is not below zero, so
# it is never negated, and NaN arithmetic keeps the NaN operand, sign and
# all: NaN gives 0x7FFFFFFF in both halves, 0x7FFFFFFF7FFFFFFF, the
# reversed NaN 0x80000000 in both, 0x8000000080000000. +Inf and DBL_MAX give
# 0xFFFFFFFF in both halves, -1, and their negatives 1.
set(FLTOINT_CONVERSION __aeabi_d2lz)
set(FLTOINT_DIVISION __aeabi_ddiv)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "libgcc `__aeabi_d2lz`, on `__aeabi_d2iz`, soft-fp")
