# Shared part of the cross toolchains: Debian's cross compilers and their
# sysroots under /usr/<triple>, with qemu-user running what they build, so the
# whole test suite runs on the emulated processor.
#
# A processor's own file sets FLTOINT_CROSS_TRIPLE, and FLTOINT_SANITIZERS_gcc
# or FLTOINT_SANITIZERS_clang where a sanitizer runtime exists for it, then
# includes this one. Pass -DCMAKE_CXX_COMPILER=clang++ to build with clang.

string(REGEX MATCH "^[^-]+" fltoint_processor "${FLTOINT_CROSS_TRIPLE}")
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${fltoint_processor})

if(NOT DEFINED CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${FLTOINT_CROSS_TRIPLE}-g++)
endif()
# Read by clang only.
set(CMAKE_CXX_COMPILER_TARGET ${FLTOINT_CROSS_TRIPLE})

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${fltoint_processor} -L /usr/${FLTOINT_CROSS_TRIPLE})

set(CMAKE_FIND_ROOT_PATH /usr/${FLTOINT_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
