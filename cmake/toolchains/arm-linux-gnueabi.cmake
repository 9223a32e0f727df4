# 32-bit Arm, soft-float (armel): no FPU, so every operation on a double is a
# libgcc routine of the run-time ABI (cmake/arith/arm-eabi-soft.cmake), which
# gives what VCVT.U32.F64 gives on hard-float: the same report.
set(FLTOINT_VARIANT_OF arm-linux-gnueabihf)
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_BASELINE_FLAGS -march=armv5te)
set(FLTOINT_BEYOND_BASELINE "rev r0, r1")
set(FLTOINT_BEYOND_BASELINE_FLAGS -march=armv6)
set(FLTOINT_VARIANT "soft-float")
set(FLTOINT_ARITHMETIC arm-eabi-soft)
set(FLTOINT_DEBIAN_ARCH armel)
set(FLTOINT_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
