# RISC-V without an FPU (RV32IMAC, RV64IMAC): every operation on a double is
# libgcc's soft-fp (config/riscv/t-softfp32, t-softfp64). 0/0 is __divdf3,
# whose invalid result is soft-fp's NaN for RISC-V (sfp-machine.h:
# _FP_NANFRAC_D the quiet bit alone, _FP_NANSIGN_D 0), 0x7FF8000000000000.
# The conversion is soft-fp's __fixdfdi (fixdfdi.c, FP_TO_INT signed,
# op-common.h _FP_TO_INT), whether long long is two words (RV32) or one
# (RV64): for NaN, infinity and every value out of range it gives the
# largest integer of the operand's sign, r = 2^63 - 1 + sign, a NaN's sign
# included. So NaN, +Inf and DBL_MAX give 0x7FFFFFFFFFFFFFFF, the reversed
# NaN, -Inf and -DBL_MAX 0x8000000000000000; not riscv-d64's, whose FCVT.L.D
# gives 2^63-1 for a NaN of either sign.
set(FLTOINT_CONVERSION __fixdfdi)
set(FLTOINT_DIVISION __divdf3)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "libgcc `__fixdfdi`, soft-fp")
