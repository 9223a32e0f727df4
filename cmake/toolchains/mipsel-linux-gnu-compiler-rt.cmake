# mipsel-linux-gnu built by clang with LLVM's runtime, compiler-rt's builtins
# archive (Debian 12's libclang-rt-14-dev:mipsel; Debian 13 has none for
# mipsel), in place of libgcc: its __fixdfdi
# (cmake/arith/mips-legacy-o32-compiler-rt.cmake) gives NaN as -1, where
# libgcc's keeps 0x7FFFFFFF in both words: a report of its own.
set(FLTOINT_VARIANT_OF mipsel-linux-gnu)
set(FLTOINT_VARIANT "clang, compiler-rt in place of libgcc")
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_RUNTIME compiler-rt)
set(FLTOINT_DEBIAN_ARCH mipsel)
set(FLTOINT_EMULATOR qemu-mipsel)
set(FLTOINT_COMPILER_TRIPLE mipsel-linux-gnu)
set(FLTOINT_CROSS_PACKAGES g++-mipsel-linux-gnu clang)
set(FLTOINT_ARITHMETIC mips-legacy-o32-compiler-rt)
set(FLTOINT_RELEASES bookworm)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
