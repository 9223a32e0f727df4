# RV32IMAFDC (ilp32d) on qemu's virt board, with picolibc. RV32 has no
# FCVT.L.D: libgcc's generic __fixdfdi on FCVT.WU.D
# (cmake/arith/riscv32-d.cmake) gives -1 for NaN of either sign, +Inf and
# DBL_MAX, and 1 for -Inf and -DBL_MAX.
#
# The report's text is picolibc's printf (its part,
# cmake/libc/picolibc.cmake, says how it spells each value). picolibc's
# semihosting layer writes each character with SYS_WRITEC, which returns
# nothing: a failed write cannot be told.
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
