# Shared part of the processor files beside it. Each of those holds every fact
# of one processor that the build and the tests need, then includes this file:
#
#   FLTOINT_PROCESSOR         name of its expected report, tests/golden/<name>.txt
#   FLTOINT_CROSS_TRIPLE      Debian's GNU triple (cross compiler g++-<triple>,
#                             sysroot /usr/<triple>)
#   FLTOINT_EMULATOR          the qemu-user program that runs its executables
#   FLTOINT_LIBC              file name of its C library
#   FLTOINT_GLIBC             glibc's oldest symbol version there, where the
#                             probe's calls bind
#   FLTOINT_GLIBC_LATER       name=version for calls that glibc gives a later one
#   FLTOINT_CLANG             whether clang 14 has a backend that builds it
#   FLTOINT_SANITIZERS_<gcc|clang>  sanitizers with a runtime that works there
#
# Used as a toolchain file it sets up Debian's cross compiler (or clang++ with
# -DCMAKE_CXX_COMPILER=clang++), its sysroot and the emulator, so that the
# whole test suite runs on the emulated processor. The native build reads the
# facts alone, with FLTOINT_FACTS_ONLY set.

if(FLTOINT_FACTS_ONLY)
  return()
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${FLTOINT_PROCESSOR})

if(NOT DEFINED CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${FLTOINT_CROSS_TRIPLE}-g++)
endif()
# Read by clang only.
set(CMAKE_CXX_COMPILER_TARGET ${FLTOINT_CROSS_TRIPLE})

set(CMAKE_CROSSCOMPILING_EMULATOR ${FLTOINT_EMULATOR} -L /usr/${FLTOINT_CROSS_TRIPLE})

set(CMAKE_FIND_ROOT_PATH /usr/${FLTOINT_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
