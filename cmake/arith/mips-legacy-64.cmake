# MIPS with 64-bit FPRs and the legacy NaN encoding that Debian's MIPS64 ports
# use (FCSR.NAN2008 = 0), where a set top fraction bit means signalling. The
# default NaN is therefore 0x7FF7FFFFFFFFFFFF, sign clear (MIPS64
# Architecture vol. I-A, 6.5.2 "Default NaN values"). TRUNC.L.D gives 2^63-1
# for NaN, both infinities and every value out of range, with the invalid
# exception masked (MIPS64 vol. II-A, TRUNC.L.fmt, pre-Release 6 "default
# result"); the Linux FPU emulator agrees (arch/mips/math-emu,
# ieee754di_indef()). Its pointers' width changes none of it (n32, n64).
set(FLTOINT_CONVERSION trunc.l.d)
set(FLTOINT_DIVISION div.d)
set(FLTOINT_DEFAULT_NAN 0x7FF7FFFFFFFFFFFF)
set(FLTOINT_DONE_BY "TRUNC.L.D, legacy NaN encoding")
