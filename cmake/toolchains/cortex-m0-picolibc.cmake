# Cortex-M0 (ARMv6-M, no FPU) on qemu's micro:bit (an nRF51, whose Cortex-M0
# is fixed: qemu's MPS2 boards take no cortex-m0), with picolibc (Debian's
# picolibc-arm-none-eabi 1.8). ARMv6-M has no Thumb-2, so libgcc's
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
# The report's text is picolibc's tinystdio printf: picolibc.specs links
# its default vfprintf, the double variant (__d_vfprintf, tinystdio
# vfprintf.c with __IO_VARIANT_DOUBLE), which always has long long and the
# C99 formats, %a among them (Debian's build defines _WANT_IO_C99_FORMATS,
# picolibc.h). It writes NaN and infinity as nan and inf after a '-' taken
# from the sign bit, %a of a normal number as 0x1.<13 hex digits>p<exp>,
# zero as 0x0p+0, and %.17g exactly (_IO_FLOAT_EXACT): the same 25 lines as
# arm-linux-gnueabihf's glibc. picolibc's semihosting layer writes each
# character with SYS_WRITEC, which returns nothing: a failed write cannot
# be told.
# Debian 13's picolibc 1.8.10 is configured so too (picolibc.h:
# __IO_DEFAULT 'd', __IO_C99_FORMATS, __IO_FLOAT_EXACT).
set(FLTOINT_C_LIBRARY picolibc)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE arm-none-eabi)
set(FLTOINT_CROSS_PACKAGES gcc-arm-none-eabi libstdc++-arm-none-eabi-dev picolibc-arm-none-eabi qemu-system-arm)
set(FLTOINT_BOARD microbit)
set(FLTOINT_ABI_FLAGS -mcpu=cortex-m0 -mthumb -mfloat-abi=soft --specs=picolibc.specs)
set(FLTOINT_BOARD_LINK -Wl,--start-group -lc -lsemihost -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC arm-eabi-soft-fp)
# clang's arm-none-eabi finds neither picolibc's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
