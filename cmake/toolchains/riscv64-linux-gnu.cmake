# RV64GC (cmake/arith/riscv-d64.cmake: FCVT.L.D).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH riscv64)
set(FLTOINT_EMULATOR qemu-riscv64)
set(FLTOINT_GLIBC GLIBC_2.27)
set(FLTOINT_ARITHMETIC riscv-d64)
set(FLTOINT_BASELINE_FLAGS -march=rv64gc)
set(FLTOINT_BEYOND_BASELINE "sh1add a0, a1, a2")
set(FLTOINT_BEYOND_BASELINE_FLAGS -march=rv64gc_zba)
# No sanitizers: Debian's GCC has no UBSan runtime for RV64, and its
# AddressSanitizer does not run under qemu-user.
# clang 14's link-time code generation for RV64 forgets the hard-float ABI
# (GNU ld: "can't link soft-float modules with double-float modules"), so the
# linker's plugin is told it; clang 19 keeps it and takes the option too. lld
# 14 cannot link RV64 at all (R_RISCV_ALIGN needs relaxation it lacks).
set(FLTOINT_CLANG_LTO_FLAGS -Wl,-plugin-opt=-target-abi=lp64d)
# clang 14 takes the GCC installation of the highest version among every
# triple it counts as riscv64's, the bare-metal riscv64-unknown-elf among
# them, whose 12.2.0 sorts above the cross compiler's 12: once that is
# installed it would link with a GCC that has no Linux start files.
set(FLTOINT_CLANG_GCC_ROOT ON)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
