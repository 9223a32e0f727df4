# RV64 with the D extension (RV64GC). The canonical NaN is
# 0x7FF8000000000000, sign clear (unprivileged ISA, 11.3 "NaN Generation and
# Propagation"). FCVT.L.D saturates, and NaN of either sign gives 2^63-1
# (unprivileged ISA, 12.7, table "Domains of float-to-integer conversions").
set(FLTOINT_CONVERSION fcvt.l.d)
set(FLTOINT_CONVERSION_FORM ",rtz$")
set(FLTOINT_DIVISION fdiv.d)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "FCVT.L.D, rtz")
