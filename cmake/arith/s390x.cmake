# z/Architecture. The default NaN is 0x7FF8000000000000, sign clear
# (Principles of Operation, chapter 19, "Default QNaN"). CONVERT TO FIXED
# (CGDBR) with modifier 5, toward zero, saturates and gives the maximum
# negative number for NaN of either sign (Principles of Operation, chapter
# 19, CONVERT TO FIXED, figure "Results: CONVERT TO FIXED").
set(FLTOINT_CONVERSION cgdbr)
set(FLTOINT_CONVERSION_FORM "^%r[0-9]+,5,%f[0-9]+$")
set(FLTOINT_DIVISION ddbr ddb)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "CGDBR, modifier 5")
