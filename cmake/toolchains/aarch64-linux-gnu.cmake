# AArch64 (cmake/arith/aarch64.cmake: FCVTZS, the default NaN sign clear).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH arm64)
set(FLTOINT_EMULATOR qemu-aarch64)
set(FLTOINT_GLIBC GLIBC_2.17)
set(FLTOINT_ARITHMETIC aarch64)
set(FLTOINT_BASELINE_FLAGS -march=armv8-a)
set(FLTOINT_BEYOND_BASELINE "ldadd w0, w1, [x2]")
set(FLTOINT_BEYOND_BASELINE_FLAGS -march=armv8.1-a)
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
# LeakSanitizer is turned off under emulation, where it cannot stop the world.
set(FLTOINT_SANITIZERS_gcc address,undefined,float-cast-overflow)
# Under qemu-user that runtime is Debian's own for arm64: Debian 13's cross
# one (libasan8-arm64-cross 14.2.0-19cross1) has a variable that it writes
# at start-up, __interception::real_strcat, in .text, and dies there under
# every emulator.
set(FLTOINT_EMULATED_PACKAGES libasan8)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
