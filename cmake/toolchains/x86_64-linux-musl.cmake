# x86-64 with musl, the C library of Debian's musl and musl-dev packages, in
# place of glibc: the same processor, so the same conversion and division,
# and the same 25 lines, since musl's printf spells every value of the report
# as glibc's does (its part, cmake/libc/musl.cmake, says how): besides,
# %.17g rounds exactly, keeps no trailing zeros and writes 0 as "0"; %016llx
# pads with zeros and %lld negates LLONG_MIN in unsigned arithmetic.
#
# The build is Debian's g++ with musl's own specs file (musl-dev), which puts
# musl's headers, start files and libc.so in place of glibc's, and LLVM's
# libc++ headers, set for musl with the macro that libc++ keeps for it: the
# probe needs only header parts of <bit>, <cfloat>, <cmath>, <cstdio> and
# <limits>, and links no C++ runtime. Debian has no libstdc++ for musl, and
# its libstdc++ headers are glibc's configuration. libc++ 14 (Debian 12)
# supports GCC 12, libc++ 19 (Debian 13) GCC 14: each release's g++ and
# libc++-dev go together.
#
# clang is not used: for a -linux-musl target, clang 14 takes the start
# files and headers of the GCC installation it finds, glibc's. Given a
# sysroot laid out as musl's, it builds for x86-64, but for every other
# processor it still puts the cross compiler's include directory, glibc's
# headers in /usr/<triple>/include, ahead of the sysroot's.
#
# musl's loader reads DT_RUNPATH, searched before /etc/ld-musl-<arch>.path,
# but takes a needed libc.so for itself and never looks for it there
# (ldso/dynlink.c, load_library): the site directory stays in the probe's
# RUNPATH, and a site's own musl runs the probe as its loader.
set(FLTOINT_VARIANT_OF x86_64-linux-gnu)
set(FLTOINT_VARIANT "musl in place of glibc")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY musl)
set(FLTOINT_DEBIAN_ARCH amd64)
set(FLTOINT_EMULATOR qemu-x86_64)
set(FLTOINT_COMPILER_TRIPLE x86_64-linux-gnu)
set(FLTOINT_ABI_FLAGS -specs=/usr/lib/x86_64-linux-musl/musl-gcc.specs -isystem /usr/include/c++/v1
    -D_LIBCPP_HAS_MUSL_LIBC)
set(FLTOINT_CLANG OFF)
set(FLTOINT_SANITIZERS_gcc "")
set(FLTOINT_SANITIZERS_clang "")
# Built on x86-64 by the machine's own g++ (x86_64-linux-gnu-g++).
set(FLTOINT_CROSS_PACKAGES g++ libc++-dev)
set(FLTOINT_EMULATED_PACKAGES musl-dev)
# The loader, /lib/ld-musl-x86_64.so.1, is in the machine's own /lib.
set(FLTOINT_EMULATOR_LIB /lib)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
