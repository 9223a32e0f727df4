set(FLTOINT_CROSS_TRIPLE riscv64-linux-gnu)
# Debian's GCC ships no UBSan runtime for RV64.
set(FLTOINT_SANITIZERS_gcc address)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
