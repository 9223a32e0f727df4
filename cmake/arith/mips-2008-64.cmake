# MIPS Release 6 with 64-bit FPRs (MIPS64, and MIPS32 in FP64 mode, whose o32
# code then converts with TRUNC.L.D inline too). Release 6 has only the
# IEEE 754-2008 NaN encoding (FCSR.NAN2008 = 1), where a set top fraction bit
# means quiet, and its default NaN is 0x7FF8000000000000, sign clear (MIPS64
# Architecture vol. I-A, Release 6, 6.5.2 "Default NaN values"). TRUNC.L.D
# gives, with the invalid exception masked, 0 for NaN of either sign, 2^63-1
# for +Inf and values too large and -2^63 for -Inf and values too small
# (MIPS64 vol. II-A, Release 6, TRUNC.L.fmt and 6.5.5 "Invalid Operation";
# MIPS32 vol. II-A, Release 6, TRUNC.L.fmt; the Linux FPU emulator agrees:
# arch/mips/math-emu/ieee754.h, ieee754di_indef() and ieee754di_overflow()
# when ieee754_csr.nan2008 is set).
set(FLTOINT_CONVERSION trunc.l.d)
set(FLTOINT_DIVISION div.d)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "TRUNC.L.D, 2008 NaN encoding")
