# 32-bit PowerPC, big-endian (cmake/arith/powerpc32.cmake: libgcc's __fixdfdi
# on FCTIWZ).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH powerpc)
set(FLTOINT_EMULATOR qemu-ppc)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER printf=GLIBC_2.4 __cxa_finalize=GLIBC_2.1.3)
set(FLTOINT_ARITHMETIC powerpc32)
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
