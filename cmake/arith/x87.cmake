# The x87 FPU, as i686 code uses it. 0/0 gives the real indefinite, a quiet
# NaN with the sign set, 0xFFF8000000000000 once stored as a double (Intel
# SDM vol. 1, 4.8.3.7 and 8.5.1.1). FISTP to a 64-bit integer with the
# rounding control set to chop gives the integer indefinite
# 0x8000000000000000 for NaN, both infinities and every value out of range
# (SDM vol. 2A, FIST/FISTP; vol. 1, 8.5.1.2): x86-64's results.
set(FLTOINT_CONVERSION fistpll)
set(FLTOINT_DIVISION fdiv fdivp fdivr fdivrp fdivl fdivrl)
set(FLTOINT_DEFAULT_NAN 0xFFF8000000000000)
set(FLTOINT_DONE_BY "x87 FISTP, rounding control set to chop")
