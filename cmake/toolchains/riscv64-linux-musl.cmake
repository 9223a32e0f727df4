# riscv64-linux-gnu with musl in place of glibc: the same processor and the same report.
# Why musl's printf gives the report's lines as glibc's does, how the probe is
# built for musl and why not with clang: x86_64-linux-musl.cmake.
set(FLTOINT_VARIANT_OF riscv64-linux-gnu)
set(FLTOINT_VARIANT "musl in place of glibc")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY musl)
set(FLTOINT_DEBIAN_ARCH riscv64)
set(FLTOINT_EMULATOR qemu-riscv64)
set(FLTOINT_COMPILER_TRIPLE riscv64-linux-gnu)
set(FLTOINT_ABI_FLAGS -specs=/usr/lib/riscv64-linux-musl/musl-gcc.specs -isystem /usr/include/c++/v1
    -D_LIBCPP_HAS_MUSL_LIBC)
set(FLTOINT_CLANG OFF)
set(FLTOINT_SANITIZERS_gcc "")
set(FLTOINT_SANITIZERS_clang "")
set(FLTOINT_CROSS_PACKAGES g++-riscv64-linux-gnu libc++-dev)
# musl-dev of the architecture itself (Debian builds no cross musl), and with
# it musl, whose loader /lib/ld-musl-riscv64.so.1 the emulator finds in /lib.
set(FLTOINT_EMULATED_PACKAGES musl-dev)
set(FLTOINT_EMULATOR_LIB /lib)
# Debian 12 builds no musl for riscv64, which it does not release.
set(FLTOINT_RELEASES trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
