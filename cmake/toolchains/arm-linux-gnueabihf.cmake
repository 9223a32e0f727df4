# 32-bit Arm, hard-float. The default NaN is 0x7FF8000000000000, sign clear
# (Arm ARM for A-profile, A2.7.3 / FPDefaultNaN). There is no 64-bit
# conversion: the compiler calls the run-time ABI's __aeabi_d2lz, libgcc's
# generic __fixdfdi (libgcc2.c): a negative value is negated and converted
# unsigned, then negated back; the unsigned conversion takes the high word as
# VCVT.U32.F64 of x*2^-32 and the low word as VCVT.U32.F64 of what remains.
# VCVT.U32.F64 gives 0 for NaN and saturates to 0 or 0xFFFFFFFF (Arm ARM,
# FPToFixed). So NaN of either sign gives 0, +Inf and DBL_MAX
# 0xFFFFFFFFFFFFFFFF (-1), -Inf and -DBL_MAX its negation, 1.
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
