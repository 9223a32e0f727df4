# LoongArch64, LP64D ABI (cmake/arith/loongarch64.cmake: FTINTRZ.L.D).
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH loong64)
set(FLTOINT_EMULATOR qemu-loongarch64)
set(FLTOINT_GLIBC GLIBC_2.36)
set(FLTOINT_ARITHMETIC loongarch64)
# No baseline flags: GNU as for LoongArch has none that refuses instructions.
set(FLTOINT_NATIVE_FLAG_gcc -march=native)
set(FLTOINT_NATIVE_FLAG_clang -march=native)
set(FLTOINT_SANITIZERS_gcc address,undefined,float-cast-overflow)
# None for clang: Debian has no clang runtime libraries for loong64.
set(FLTOINT_RELEASES trixie forky)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
