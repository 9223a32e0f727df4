# POWER, 64-bit little-endian. The default QNaN is 0x7FF8000000000000, sign
# clear (Power ISA 3.0 Book I, 4.3.2 "Value Representation"/4.4.1 invalid
# operation default result). FCTIDZ saturates: +Inf and values too large give
# 0x7FFFFFFFFFFFFFFF, -Inf and values too small 0x8000000000000000, and NaN of
# either sign 0x8000000000000000 (Power ISA Book I, 4.6.7 "Floating Convert To
# Integer Doubleword", and its pseudocode in 4.6.7.1).
set(FLTOINT_DEBIAN_ARCH ppc64el)
set(FLTOINT_EMULATOR qemu-ppc64le)
set(FLTOINT_GLIBC GLIBC_2.17)
set(FLTOINT_ARITHMETIC powerpc64)
# GCC divides with FDIV; clang with XSDIVDP, "VSX Scalar Divide
# Double-Precision", which POWER8, the baseline, has (Power ISA 2.07 Book I,
# chapter 7).
# Where long double is IEEE binary128 (GCC's and clang's default from Debian 14
# on; IBM's double-double before), glibc's headers call printf by the name
# glibc 2.32 gave it for that format.
set(FLTOINT_GLIBC_LATER __printfieee128=GLIBC_2.32)
# GCC asks GNU as for every POWER instruction (-many), which no flag after it
# can take back, so its assembler cannot be held to POWER8 here.
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
