# 32-bit Arm, hard-float (cmake/arith/arm-eabi-vfp.cmake: libgcc's
# __aeabi_d2lz on VCVT.U32.F64).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH armhf)
set(FLTOINT_EMULATOR qemu-arm)
set(FLTOINT_GLIBC GLIBC_2.4)
set(FLTOINT_ARITHMETIC arm-eabi-vfp)
set(FLTOINT_BASELINE_FLAGS -march=armv7-a -mfpu=vfpv3-d16)
set(FLTOINT_BEYOND_BASELINE "vfma.f64 d0, d1, d2")
set(FLTOINT_BEYOND_BASELINE_FLAGS -mfpu=vfpv4)
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
# clang's LTO objects for this target make GNU ld 2.40 (Debian 12) crash in
# bfd_elf32_swap_symbol_out, and Debian 13's binutils has no gold: lld links
# them on both.
set(FLTOINT_CLANG_LTO_FLAGS -fuse-ld=lld)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
