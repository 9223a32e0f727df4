set(FLTOINT_CROSS_TRIPLE aarch64-linux-gnu)
set(FLTOINT_SANITIZERS_gcc address,undefined,float-cast-overflow)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
