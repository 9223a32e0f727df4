# SPARC V9, 64-bit (cmake/arith/sparc-v9.cmake: FdTOx).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH sparc64)
set(FLTOINT_EMULATOR qemu-sparc64)
set(FLTOINT_GLIBC GLIBC_2.2)
set(FLTOINT_ARITHMETIC sparc-v9)
set(FLTOINT_NATIVE_FLAG_gcc -mcpu=native)
set(FLTOINT_NATIVE_FLAG_clang -mcpu=native)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
