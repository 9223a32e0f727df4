# arm-linux-gnueabihf built by clang with LLVM's runtime, compiler-rt's
# builtins archive (Debian's libclang-rt-14-dev:armhf, 19 on Debian 13), in
# place of libgcc. The archive is built for hard-float, where __SOFTFP__ is
# not defined, so its fixdfdi.c is the hard-float form: __aeabi_d2lz moves
# its base-ABI argument from r0:r1 into d0 and, below zero (VCMP, then BPL,
# which NaN's unordered flags also take), negates and calls __fixunsdfdi and
# negates its result back, or else tail-calls it. fixunsdfdi.c gives 0 at
# or below zero (BXLS: not for NaN), else takes the high word as the
# compiler's unsigned 32-bit conversion of x*2^-32, VCVT.U32.F64, and the low
# word as VCVT.U32.F64 of x - high*2^32 (VMLA with -2^32). VCVT.U32.F64 gives
# 0 for NaN and saturates to 0 or 0xFFFFFFFF (Arm ARM, FPToFixed): NaN of
# either sign gives 0, +Inf and DBL_MAX all ones (-1), -Inf and -DBL_MAX 1:
# libgcc's report.
set(FLTOINT_VARIANT_OF arm-linux-gnueabihf)
set(FLTOINT_VARIANT "clang, compiler-rt in place of libgcc")
set(FLTOINT_RUNTIME compiler-rt)
set(FLTOINT_DEBIAN_ARCH armhf)
set(FLTOINT_EMULATOR qemu-arm)
set(FLTOINT_COMPILER_TRIPLE arm-linux-gnueabihf)
set(FLTOINT_CROSS_PACKAGES g++-arm-linux-gnueabihf clang)
set(FLTOINT_ARITHMETIC arm-eabi-vfp-compiler-rt)
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
