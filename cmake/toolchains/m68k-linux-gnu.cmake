# 68k with a 68881/68882-style FPU (cmake/arith/m68k.cmake: libgcc's __fixdfdi
# on FMOVE.L).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH m68k)
set(FLTOINT_EMULATOR qemu-m68k)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER __cxa_finalize=GLIBC_2.1.3)
set(FLTOINT_ARITHMETIC m68k)
# clang 14's M68k backend is experimental and does not finish compiling the probe.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
