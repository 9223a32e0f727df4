# s390x-linux-gnu with musl in place of glibc: the same processor and the same report.
# Why musl's printf gives the report's lines as glibc's does, how the probe is
# built for musl and why not with clang: x86_64-linux-musl.cmake.
set(FLTOINT_VARIANT_OF s390x-linux-gnu)
set(FLTOINT_VARIANT "musl in place of glibc")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY musl)
set(FLTOINT_DEBIAN_ARCH s390x)
set(FLTOINT_EMULATOR qemu-s390x)
set(FLTOINT_COMPILER_TRIPLE s390x-linux-gnu)
set(FLTOINT_ABI_FLAGS -specs=/usr/lib/s390x-linux-musl/musl-gcc.specs -isystem /usr/include/c++/v1
    -D_LIBCPP_HAS_MUSL_LIBC)
set(FLTOINT_CLANG OFF)
set(FLTOINT_SANITIZERS_gcc "")
set(FLTOINT_SANITIZERS_clang "")
set(FLTOINT_CROSS_PACKAGES g++-s390x-linux-gnu libc++-dev)
# musl-dev of the architecture itself (Debian builds no cross musl), and with
# it musl, whose loader /lib/ld-musl-s390x.so.1 the emulator finds in /lib.
set(FLTOINT_EMULATED_PACKAGES musl-dev)
set(FLTOINT_EMULATOR_LIB /lib)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
