# i686, x87 arithmetic (cmake/arith/x87.cmake): FISTP's integer indefinite
# and the real indefinite, so the report is the same as on x86-64.
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH i386)
set(FLTOINT_EMULATOR qemu-i386)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER __cxa_finalize=GLIBC_2.1.3)
set(FLTOINT_ARITHMETIC x87)
set(FLTOINT_BASELINE_FLAGS -Wa,-march=i686)
set(FLTOINT_BEYOND_BASELINE "fisttpll (%esp)")
set(FLTOINT_BEYOND_BASELINE_FLAGS -msse3)
set(FLTOINT_NATIVE_FLAG_gcc -march=native)
set(FLTOINT_NATIVE_FLAG_clang -march=native)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
