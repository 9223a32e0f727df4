# PA-RISC 1.1 (cmake/arith/hppa.cmake: FCNVFXT,DBL,DBL, the default NaN
# 0x7FF4000000000000).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH hppa)
set(FLTOINT_EMULATOR qemu-hppa)
set(FLTOINT_GLIBC GLIBC_2.2)
set(FLTOINT_ARITHMETIC hppa)
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
