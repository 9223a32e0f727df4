# Read after project() by the 32-bit Arm toolchain: GNU ld 2.40 (Debian 12)
# aborts with an internal error (bfd_elf32_swap_symbol_out) on clang 14 LTO
# objects for this target, and Debian 13's binutils has no gold; lld links
# them on both.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND CMAKE_CXX_LINK_OPTIONS_IPO "-fuse-ld=lld")
endif()
