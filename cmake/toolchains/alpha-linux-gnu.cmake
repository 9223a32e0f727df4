# Alpha. An operation that must make a NaN from non-NaN operands gives "the
# canonical quiet NaN", sign set: 0xFFF8000000000000 (Alpha Architecture
# Handbook, 4.7.10.3 "Generating NaN Values"). CVTTQ/SVC with a quiet NaN
# gives 0 (Handbook, table B-2, as the Linux kernel's completion code reads
# it); for infinities and values out of range it gives the low 64 bits of the
# exact integer, which is 0 for both infinities and for +-DBL_MAX (Handbook,
# 4.10 CVTTQ and 4.7.7 integer overflow; arch/alpha/math-emu/math.c,
# FOP_FNC_CVTxQ with FP_TO_INT_ROUND_D(..., 2)).
set(FLTOINT_DEBIAN_ARCH alpha)
set(FLTOINT_EMULATOR qemu-alpha)
# The Alpha ABI gave the C library's soname, and so its package, a minor number.
set(FLTOINT_LIBC libc.so.6.1)
set(FLTOINT_LIBC_PACKAGE libc6.1)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER printf=GLIBC_2.4 __cxa_finalize=GLIBC_2.1.3)
set(FLTOINT_ARITHMETIC alpha)
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
