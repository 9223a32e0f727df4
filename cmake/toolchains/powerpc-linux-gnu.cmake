# 32-bit PowerPC, big-endian. The default QNaN is 0x7FF8000000000000, sign
# clear (PowerPC Operating Environment Architecture Book I, 4.3 / Power ISA
# Book I, 4.4.1). There is no 64-bit conversion in 32-bit code: the compiler
# calls libgcc's generic __fixdfdi (libgcc2.c), built on FCTIWZ, which gives
# 0x80000000 for NaN, 0x7FFFFFFF above the range and 0x80000000 below it
# (Power ISA Book I, 4.6.7 "Floating Convert To Integer Word"). Its unsigned
# helper takes each word from FCTIWZ, of x-2^31 with 2^31 added back where
# x >= 2^31. So NaN of either sign gives 0x80000000 in both words, +Inf and
# DBL_MAX all ones (-1), -Inf and -DBL_MAX the negation of that, 1.
set(FLTOINT_DEBIAN_ARCH powerpc)
set(FLTOINT_EMULATOR qemu-ppc)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER printf=GLIBC_2.4 __cxa_finalize=GLIBC_2.1.3)
set(FLTOINT_ARITHMETIC powerpc32)
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
