# 32-bit SPARC V8+ (V9 instructions in 32-bit code), as Debian's sparc64 cross
# compiler builds it with -m32: the same FdTOx, so the same report. V8+ is
# -mcpu=ultrasparc, GCC's default here (Debian's --with-cpu-32) and what
# clang must be told, whose -m32 alone means V8, without FdTOx. Its loader,
# /lib/ld-linux.so.2, is in the sysroot's lib32/, so the emulator gets a root
# of its own whose lib/ is that directory.
set(FLTOINT_VARIANT_OF sparc64-linux-gnu)
set(FLTOINT_VARIANT "32-bit V8+ code")
set(FLTOINT_SAME_ARITHMETIC ON)
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_DEBIAN_ARCH sparc)
set(FLTOINT_COMPILER_TRIPLE sparc64-linux-gnu)
set(FLTOINT_ABI_FLAGS -m32 -mcpu=ultrasparc)
set(FLTOINT_EMULATOR qemu-sparc32plus)
set(FLTOINT_EMULATOR_LIB /usr/sparc64-linux-gnu/lib32)
set(FLTOINT_GLIBC GLIBC_2.0)
set(FLTOINT_GLIBC_LATER printf=GLIBC_2.4 __cxa_finalize=GLIBC_2.1.3)
set(FLTOINT_CROSS_PACKAGES g++-multilib-sparc64-linux-gnu)
# clang 14 builds and runs it, but with a long double of 64 bits where GCC and
# Debian's glibc have 128 (clang has no -mlong-double-128 there): glibc's
# headers then turn printf into __nldbl_printf, the entry for that other ABI.
set(FLTOINT_CLANG OFF)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
