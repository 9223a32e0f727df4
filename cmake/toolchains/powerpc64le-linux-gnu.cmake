# POWER, 64-bit little-endian (cmake/arith/powerpc64.cmake: FCTIDZ).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH ppc64el)
set(FLTOINT_EMULATOR qemu-ppc64le)
set(FLTOINT_GLIBC GLIBC_2.17)
set(FLTOINT_ARITHMETIC powerpc64)
# Where long double is IEEE binary128 (GCC's and clang's default from Debian 14
# on; IBM's double-double before), glibc's headers call printf by the name
# glibc 2.32 gave it for that format.
set(FLTOINT_GLIBC_LATER __printfieee128=GLIBC_2.32)
# GCC asks GNU as for every POWER instruction (-many), which no flag after it
# can take back, so its assembler cannot be held to POWER8 here.
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
