# 64-bit POWER, either byte order. The default QNaN is 0x7FF8000000000000,
# sign clear (Power ISA 3.0 Book I, 4.3.2 "Value Representation"/4.4.1
# invalid operation default result). FCTIDZ saturates: +Inf and values too
# large give 0x7FFFFFFFFFFFFFFF, -Inf and values too small
# 0x8000000000000000, and NaN of either sign 0x8000000000000000 (Power ISA
# Book I, 4.6.7 "Floating Convert To Integer Doubleword", and its pseudocode
# in 4.6.7.1).
set(FLTOINT_CONVERSION fctidz)
# GCC divides with FDIV; clang with XSDIVDP, "VSX Scalar Divide
# Double-Precision", which POWER8, the baseline, has (Power ISA 2.07 Book I,
# chapter 7).
set(FLTOINT_DIVISION fdiv xsdivdp)
set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)
set(FLTOINT_DONE_BY "FCTIDZ")
