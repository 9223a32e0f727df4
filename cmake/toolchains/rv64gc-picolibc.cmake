# RV64GC (lp64d) on qemu's virt board, with picolibc: riscv64-linux-gnu's
# arithmetic (cmake/arith/riscv-d64.cmake), without an operating system.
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
set(FLTOINT_BOARD riscv64-virt)
# rv64gc spelt out: Debian 13's GCC maps -march=rv64gc to a multilib
# directory, rv64imafdc/lp64d, that its picolibc keeps at the top instead.
set(FLTOINT_ABI_FLAGS -march=rv64imafdc_zicsr_zifencei -mabi=lp64d -mcmodel=medany --specs=picolibc.specs)
# picolibc's own start-up code for semihosting, and its linker script
# (picolibc.ld), given the board's memory.
set(FLTOINT_BOARD_LINK --crt0=semihost -Wl,--start-group -lc -lsemihost -lgcc -Wl,--end-group)
set(FLTOINT_ARITHMETIC riscv-d64)
# clang's riscv64-unknown-elf finds neither picolibc's specs nor GCC's multilibs.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
