# RV32IMAC, no FPU (ilp32), on qemu's virt board, with picolibc. Every
# operation on a double is libgcc's soft-fp (cmake/arith/riscv-soft.cmake):
# NaN, +Inf and DBL_MAX give 0x7FFFFFFFFFFFFFFF, the reversed NaN, -Inf and
# -DBL_MAX 0x8000000000000000.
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
set(FLTOINT_ABI_FLAGS -march=rv32imac -mabi=ilp32 -mcmodel=medany --specs=picolibc.specs)
# picolibc's own start-up code for semihosting, and its linker script
# (picolibc.ld), given the board's memory.
set(FLTOINT_BOARD_LINK --crt0=semihost -Wl,--start-group -lc -lsemihost -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC riscv-soft)
# clang's riscv32-unknown-elf finds neither picolibc's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
