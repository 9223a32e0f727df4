# x86-64's SSE2 arithmetic. The default NaN (0/0) is the "QNaN floating-point
# indefinite", 0xFFF8000000000000, sign set (Intel SDM vol. 1, 4.8.3.7).
# CVTTSD2SI with a 64-bit destination gives the integer indefinite
# 0x8000000000000000 for NaN of either sign, both infinities and every value
# out of range (SDM vol. 2A, CVTTSD2SI; vol. 1, 4.8.3.7 and 11.5.2.1).
set(FLTOINT_CONVERSION cvttsd2si)
set(FLTOINT_CONVERSION_FORM ",%r([abcd]x|[sd]i|[sb]p|8|9|1[0-5])$")
set(FLTOINT_DIVISION divsd)
set(FLTOINT_DEFAULT_NAN 0xFFF8000000000000)
set(FLTOINT_DONE_BY "CVTTSD2SI")
