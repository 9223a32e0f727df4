# arm-linux-gnueabihf built by clang with LLVM's runtime, compiler-rt's
# builtins archive (Debian's libclang-rt-14-dev:armhf, 19 on Debian 13), in
# place of libgcc: its routines (cmake/arith/arm-eabi-vfp-compiler-rt.cmake)
# give libgcc's report.
set(FLTOINT_VARIANT_OF arm-linux-gnueabihf)
set(FLTOINT_VARIANT "clang, compiler-rt in place of libgcc")
set(FLTOINT_C_LIBRARY glibc)
set(FLTOINT_RUNTIME compiler-rt)
set(FLTOINT_DEBIAN_ARCH armhf)
set(FLTOINT_EMULATOR qemu-arm)
set(FLTOINT_COMPILER_TRIPLE arm-linux-gnueabihf)
set(FLTOINT_CROSS_PACKAGES g++-arm-linux-gnueabihf clang)
set(FLTOINT_ARITHMETIC arm-eabi-vfp-compiler-rt)
set(FLTOINT_RELEASES bookworm trixie)
include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)
