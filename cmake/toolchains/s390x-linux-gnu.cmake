# z/Architecture. The default NaN is 0x7FF8000000000000, sign clear
# (Principles of Operation, chapter 19, "Default QNaN"). CONVERT TO FIXED
# (CGDBR) with modifier 5, toward zero, saturates and gives the maximum
# negative number for NaN of either sign (Principles of Operation, chapter
# 19, CONVERT TO FIXED, figure "Results: CONVERT TO FIXED").
set(FLTOINT_DEBIAN_ARCH s390x)
set(FLTOINT_EMULATOR qemu-s390x)
set(FLTOINT_GLIBC GLIBC_2.2)
set(FLTOINT_GLIBC_LATER printf=GLIBC_2.4)
set(FLTOINT_ARITHMETIC s390x)
set(FLTOINT_BASELINE_FLAGS -march=z196)
set(FLTOINT_BEYOND_BASELINE "vl %v0, 0(%r15)")
set(FLTOINT_BEYOND_BASELINE_FLAGS -march=z13)
set(FLTOINT_NATIVE_FLAG_gcc -march=native)
set(FLTOINT_NATIVE_FLAG_clang -march=native)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
