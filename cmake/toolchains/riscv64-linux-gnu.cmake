set(FLTOINT_CROSS_TRIPLE riscv64-linux-gnu)
# No sanitizer build: Debian's GCC has no UBSan runtime for RV64, and its
# AddressSanitizer does not run under qemu-user.
set(FLTOINT_SANITIZERS_gcc "")
# clang 14's link-time code generation for RV64 forgets the hard-float ABI;
# the linker's plugin must be told it once the compiler is known.
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/riscv64-clang-lto.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
