# SH-4, little-endian, double-precision FPU (cmake/arith/sh4.cmake: libgcc's
# __fixdfdi on FTRC).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH sh4)
set(FLTOINT_EMULATOR qemu-sh4)
set(FLTOINT_GLIBC GLIBC_2.2)
set(FLTOINT_ARITHMETIC sh4)
set(FLTOINT_BASELINE_FLAGS -Wa,-isa=sh4)
# clang has no SuperH backend.
set(FLTOINT_CLANG OFF)
# No sanitizers: GCC has no sanitizer runtime for SuperH.
set(FLTOINT_RELEASES trixie forky)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
