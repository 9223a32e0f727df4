# Alpha (cmake/arith/alpha.cmake: CVTTQ/SVC, the canonical NaN sign set).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH alpha)
set(FLTOINT_EMULATOR qemu-alpha)
# The Alpha ABI gave the C library's soname, and so its package, a minor
# number: glibc's part names libc.so.6 and libc6.
set(FLTOINT_LIBC libc.so.6.1)
set(FLTOINT_LIBC_PACKAGE libc6.1)
set(FLTOINT_OVERRIDES LIBC LIBC_PACKAGE)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER printf=GLIBC_2.4 __cxa_finalize=GLIBC_2.1.3)
set(FLTOINT_ARITHMETIC alpha)
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
