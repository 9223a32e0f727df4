# x86-64. The default NaN (0/0) is the "QNaN floating-point indefinite",
# 0xFFF8000000000000, sign set (Intel SDM vol. 1, 4.8.3.7). CVTTSD2SI with a
# 64-bit destination gives the integer indefinite 0x8000000000000000 for NaN
# of either sign, both infinities and every value out of range (SDM vol. 2A,
# CVTTSD2SI; vol. 1, 4.8.3.7 and 11.5.2.1).
set(FLTOINT_DEBIAN_ARCH amd64)
set(FLTOINT_EMULATOR qemu-x86_64)
set(FLTOINT_GLIBC GLIBC_2.2.5)
set(FLTOINT_ARITHMETIC x86-64-sse)
set(FLTOINT_NATIVE_FLAG_gcc -march=native)
set(FLTOINT_NATIVE_FLAG_clang -march=native)
set(FLTOINT_SANITIZERS_gcc address,undefined,float-cast-overflow)
set(FLTOINT_SANITIZERS_clang address,undefined,float-cast-overflow)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
