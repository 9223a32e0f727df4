# 32-bit Arm, soft-float (armel). The arithmetic is libgcc's (ieee754-df.S):
# 0/0 in __aeabi_ddiv ORs 0x7FF80000 into the numerator's high word, so the
# default NaN is 0x7FF8000000000000, sign clear, as with the FPU. The 64-bit
# conversion is the same __aeabi_d2lz (libgcc2.c's __fixdfdi), whose 32-bit
# pieces are __aeabi_d2uiz: 0 for NaN and negative values, 0xFFFFFFFF for
# infinity and values too large, just as VCVT.U32.F64. So the same report.
set(FLTOINT_VARIANT_OF arm-linux-gnueabihf)
set(FLTOINT_BASELINE_FLAGS -march=armv5te)
set(FLTOINT_BEYOND_BASELINE "rev r0, r1")
set(FLTOINT_BEYOND_BASELINE_FLAGS -march=armv6)
set(FLTOINT_VARIANT "soft-float")
set(FLTOINT_DEBIAN_ARCH armel)
set(FLTOINT_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
