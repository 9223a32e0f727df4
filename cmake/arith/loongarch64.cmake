# LoongArch64 with 64-bit floating-point registers. The default QNaN is
# 0x7FF8000000000000, sign clear (LoongArch Reference Manual vol. 1, 3.1.1.3
# "Non-numerical Result of Instructions"). FTINTRZ.L.D is IEEE 754-2008
# convertToIntegerTowardZero (vol. 1, 3.2.3.3), and with the invalid
# exception disabled gives a default result (3.1.4) that the manual leaves
# unstated. Loongson's own run tests in GCC
# (gcc.target/loongarch/vector/lasx/lasx-xvftint-1.c and lsx/lsx-vftint-1.c,
# the vector forms of the same conversion) expect 0 for NaN of either sign,
# the largest integer above the range and the smallest below it.
set(FLTOINT_CONVERSION ftintrz.l.d)
set(FLTOINT_DIVISION fdiv.d)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "FTINTRZ.L.D")
