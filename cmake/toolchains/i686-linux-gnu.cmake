# i686, x87 arithmetic. 0/0 gives the real indefinite, a quiet NaN with the
# sign set, 0xFFF8000000000000 once stored as a double (Intel SDM vol. 1,
# 4.8.3.7 and 8.5.1.1). FISTP to a 64-bit integer with the rounding control
# set to chop gives the integer indefinite 0x8000000000000000 for NaN, both
# infinities and every value out of range (SDM vol. 2A, FIST/FISTP; vol. 1,
# 8.5.1.2). The report is therefore the same as on x86-64.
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
