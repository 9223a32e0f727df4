# 68k with a 68881/68882-style FPU. An invalid operation gives the default
# NaN, sign clear and every mantissa bit set: 0x7FFFFFFFFFFFFFFF once stored
# as a double (MC68881/MC68882 User's Manual, 6.1.3 "Operand Error"). There is
# no 64-bit conversion: the compiler calls libgcc's generic __fixdfdi
# (libgcc2.c), built on FINTRZ and FMOVE.L. FMOVE.L of a NaN writes the 32
# most significant bits of its mantissa, all ones here, and of an infinity or
# a value out of range the largest integer of its sign (MC68881/MC68882
# User's Manual, 6.1.3; M68040 User's Manual, 9.7.3.2). So NaN of either sign
# gives all ones (-1), +Inf and DBL_MAX -1, -Inf and -DBL_MAX 1.
set(FLTOINT_DEBIAN_ARCH m68k)
set(FLTOINT_EMULATOR qemu-m68k)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER __cxa_finalize=GLIBC_2.1.3)
set(FLTOINT_ARITHMETIC m68k)
# clang 14's M68k backend is experimental and does not finish compiling the probe.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
