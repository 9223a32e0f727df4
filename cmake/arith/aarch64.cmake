# AArch64. The default NaN is 0x7FF8000000000000, sign clear (Arm ARM,
# FPDefaultNaN). FCVTZS saturates: +Inf and values too large give the largest
# integer, -Inf and values too small the smallest, and NaN gives 0 (Arm ARM,
# FPToFixed).
set(FLTOINT_CONVERSION fcvtzs)
set(FLTOINT_CONVERSION_FORM "^x[0-9]+,d[0-9]+$")
set(FLTOINT_DIVISION fdiv)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "FCVTZS")
