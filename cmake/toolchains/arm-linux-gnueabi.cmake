# 32-bit Arm, soft-float (armel): no FPU, so every operation on a double is a
# libgcc routine of the run-time ABI (ieee754-df.S). 0/0 is __aeabi_ddiv,
# which ORs 0x7FF80000 into the numerator's high word and keeps its low word:
# the default NaN is 0x7FF8000000000000, sign clear, as with the FPU. The
# 64-bit conversion is __aeabi_d2lz, libgcc2.c's generic __fixdfdi: a
# negative value is negated and converted unsigned, then negated back; the
# unsigned conversion (__fixunsdfdi) takes the high word from x*2^-32 and the
# low word from what remains, each through __aeabi_d2uiz, which gives 0 for
# NaN and negative values and 0xFFFFFFFF for infinity and values too large,
# just as VCVT.U32.F64 does on hard-float. So the same report.
set(FLTOINT_VARIANT_OF arm-linux-gnueabihf)
set(FLTOINT_BASELINE_FLAGS -march=armv5te)
set(FLTOINT_BEYOND_BASELINE "rev r0, r1")
set(FLTOINT_BEYOND_BASELINE_FLAGS -march=armv6)
set(FLTOINT_VARIANT "soft-float")
set(FLTOINT_ARITHMETIC arm-eabi-soft)
set(FLTOINT_DEBIAN_ARCH armel)
set(FLTOINT_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
