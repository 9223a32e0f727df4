# Alpha. An operation that must make a NaN from non-NaN operands gives "the
# canonical quiet NaN", sign set: 0xFFF8000000000000 (Alpha Architecture
# Handbook, 4.7.10.3 "Generating NaN Values"). CVTTQ/SVC with a quiet NaN
# gives 0 (Handbook, table B-2, as the Linux kernel's completion code reads
# it); for infinities and values out of range it gives the low 64 bits of the
# exact integer, which is 0 for both infinities and for +-DBL_MAX (Handbook,
# 4.10 CVTTQ and 4.7.7 integer overflow; arch/alpha/math-emu/math.c,
# FOP_FNC_CVTxQ with FP_TO_INT_ROUND_D(..., 2)).
set(FLTOINT_PROCESSOR alpha)
set(FLTOINT_CROSS_TRIPLE alpha-linux-gnu)
set(FLTOINT_EMULATOR qemu-alpha)
# The Alpha ABI gave the C library's soname a minor number.
set(FLTOINT_LIBC libc.so.6.1)
set(FLTOINT_GLIBC GLIBC_2.0)
# glibc 2.4 made long double 128 bits wide here; printf, which reads long
# doubles, got a new version then and puts did not.
# The start-up code (crtbeginS.o) calls __cxa_finalize, which glibc added in 2.1.3.
set(FLTOINT_GLIBC_LATER printf=GLIBC_2.4 __cxa_finalize=GLIBC_2.1.3)
set(FLTOINT_CLANG OFF)
set(FLTOINT_SANITIZERS_gcc "")
set(FLTOINT_SANITIZERS_clang "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
