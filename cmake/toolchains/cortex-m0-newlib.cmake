# Cortex-M0 (ARMv6-M, no FPU) on qemu's micro:bit (an nRF51, whose Cortex-M0
# is fixed: qemu's MPS2 boards take no cortex-m0), with newlib (Debian's
# libnewlib-arm-none-eabi 3.3.0). ARMv6-M has no Thumb-2, so libgcc's
# assembler routines (ieee754-df.S) are not built for it: its doubles are
# soft-fp's (config/arm/t-elf, t-softfp: soft-fp only for ARMv6-M), under
# the run-time ABI's names (sfp-machine.h). 0/0 is soft-fp's __aeabi_ddiv,
# whose invalid result is the NaN of sfp-machine.h: the quiet bit alone
# (_FP_NANFRAC_D), sign clear (_FP_NANSIGN_D 0), 0x7FF8000000000000.
# t-softfp-excl leaves the 64-bit and the unsigned conversions to libgcc2.c
# (softfp_exclude_libgcc2): __aeabi_d2lz is the generic __fixdfdi, which
# negates a value below zero and converts it with __fixunsdfdi; that takes
# the high word as __fixunsdfsi of x*2^-32, subtracts it and adds
# __fixunsdfsi of the rest. __fixunsdfsi converts a value of 2^31 or more as
# (int)(x - 2^31) + 2^31, anything else, a NaN too, as (int)x, soft-fp's
# __aeabi_d2iz, which gives the largest int of the operand's sign for NaN,
# infinity and out-of-range values (_FP_TO_INT). NaN is not below zero, so
# it is never negated, and NaN arithmetic keeps the NaN operand, sign and
# all: NaN gives 0x7FFFFFFF in both halves, 0x7FFFFFFF7FFFFFFF, the
# reversed NaN 0x80000000 in both, 0x8000000080000000. +Inf and DBL_MAX give
# 0xFFFFFFFF in both halves, -1, and their negatives 1.
#
# The report's text is newlib's printf (vfprintf.c), configured as Debian
# builds it (the installed newlib.h): _WANT_IO_LONG_LONG, so %llx and %lld
# are right, but not _WANT_IO_C99_FORMATS, so vfprintf.c has no case for
# 'a' and takes %a as an unknown conversion, which "prints ?" (the
# default case): the letter a, reading no argument, so %.17g gets the same
# double. %.17g writes NaN as nan with a '-' taken from the sign bit
# (signbit), infinity as inf after the sign, and -0.0 as -0 (cvt tests the
# sign bit). A failed write comes back: librdimon's _write returns what the
# host's SYS_WRITE did not write, so stdio sees the error; it sets no errno.
# Debian 13's newlib 4.5.0 has the same vfprintf.c code and the same
# configuration (its newlib.h).
set(FLTOINT_C_LIBRARY newlib)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE arm-none-eabi)
set(FLTOINT_CROSS_PACKAGES gcc-arm-none-eabi libstdc++-arm-none-eabi-dev libnewlib-arm-none-eabi qemu-system-arm)
set(FLTOINT_BOARD microbit)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m0 -mthumb -mfloat-abi=soft)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc -lrdimon -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-soft-fp)
# clang's arm-none-eabi finds neither newlib's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
