# RV32IMAFDC (ilp32d) on qemu's virt board, with picolibc. 0/0 is FDIV.D,
# whose invalid result is the canonical NaN, 0x7FF8000000000000, sign clear
# (unprivileged ISA, 11.3 "NaN Generation and Propagation"). RV32 has no
# FCVT.L.D, so the compiler calls __fixdfdi, and with D the multilib's
# libgcc (rv32imafdc/ilp32d) has libgcc2.c's generic one, _fixdfdi.o,
# soft-fp conversions only for the 128-bit long double (fixtfdi.o): a value
# below zero (FLT.D) is negated and converted unsigned, then negated back;
# __fixunsdfdi takes the high word as FCVT.WU.D of x*2^-32 and the low word
# as FCVT.WU.D of x - hi*2^32 (an FNMSUB.D). FCVT.WU.D rounds toward zero
# and gives 2^32-1 for NaN, +Inf and values too large, 0 for -Inf and values
# below zero (unprivileged ISA, 12.7, table "Domains of float-to-integer
# conversions"). A NaN of either sign fails FLT.D and is converted as it is,
# so both give 0xFFFFFFFF in both halves, -1; +Inf and DBL_MAX give -1, -Inf
# and -DBL_MAX 1 (their negation's -1, negated); -0.0 is not below zero and
# gives 0.
#
# The report's text is picolibc's tinystdio printf (Debian's picolibc 1.8):
# its default vfprintf is the double variant (__d_vfprintf, vfprintf.c with
# __IO_VARIANT_DOUBLE), which always has long long and the C99 formats, %a
# among them; NaN and infinity as nan and inf after a '-' taken from the
# sign bit. picolibc's semihosting layer writes each character with
# SYS_WRITEC, which returns nothing: a failed write cannot be told.
# Debian 13's picolibc 1.8.10 is configured so too (picolibc.h:
# __IO_DEFAULT 'd', __IO_C99_FORMATS, __IO_FLOAT_EXACT).
set(FLTOINT_C_LIBRARY picolibc)
set(FLTOINT_SYSTEM none)
set(FLTOINT_COMPILER_TRIPLE riscv64-unknown-elf)
# Debian 12 has no C++ headers for riscv64-unknown-elf. Debian 13 has them
# alone (17 MB), beside a libstdc++ for picolibc that the probe never links
# (3.7 GB); g++ searches only the latter's, so the build names the former's.
set(FLTOINT_RELEASES trixie)
set(FLTOINT_BOARD_CXX_HEADERS ON)
set(FLTOINT_CROSS_PACKAGES gcc-riscv64-unknown-elf libstdc++-riscv64-unknown-elf-dev picolibc-riscv64-unknown-elf
    qemu-system-misc)
set(FLTOINT_BOARD riscv32-virt)
set(FLTOINT_ABI_FLAGS -march=rv32imafdc -mabi=ilp32d -mcmodel=medany --specs=picolibc.specs)
# picolibc's own start-up code for semihosting, and its linker script
# (picolibc.ld), given the board's memory.
set(FLTOINT_BOARD_LINK --crt0=semihost -Wl,--start-group -lc -lsemihost -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC riscv32-d)
# clang's riscv32-unknown-elf finds neither picolibc's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
