# Read after project() by the RV64 toolchain.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND CMAKE_CXX_LINK_OPTIONS_IPO "-Wl,-plugin-opt=-target-abi=lp64d")
endif()
