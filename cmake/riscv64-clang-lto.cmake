# Read after project() by the RV64 toolchain. clang 14's link-time code
# generation for RV64 forgets the hard-float ABI (GNU ld then refuses to link
# soft-float with double-float modules), so the linker's plugin is told it;
# clang 19 keeps it, and takes the option as well. lld 14 is no way out: it
# cannot link RV64 at all (R_RISCV_ALIGN needs relaxation it does not have).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND CMAKE_CXX_LINK_OPTIONS_IPO "-Wl,-plugin-opt=-target-abi=lp64d")
endif()
