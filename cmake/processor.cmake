# The toolchain part of the processor files in cmake/toolchains/: each file
# sets its facts (cmake/facts.cmake lists them) and then includes this one.
# Used as a toolchain file, a processor's file sets up Debian's cross compiler
# (or clang++ with -DCMAKE_CXX_COMPILER=clang++), its sysroot and the
# emulator, so that the whole test suite runs on the emulated processor.
#
# The facts are read, and the toolchain worked out, once per configure: what
# CMake needs of it is written to fltoint-toolchain.cmake in the build tree,
# with the system's runner (cmake/systems/), and every compiler check that
# reads the toolchain file again (each try_compile) reads that file alone.

if(FLTOINT_READING)
  # facts.cmake reads the file for its facts alone.
  set(FLTOINT_INCLUDES_PROCESSOR ON)
  return()
endif()
if(FLTOINT_TOOLCHAIN AND EXISTS "${FLTOINT_TOOLCHAIN}")
  include(${FLTOINT_TOOLCHAIN})
  if(DEFINED FLTOINT_PROCESSOR)
    # The tree's own configure reads the file again: the facts as the reader
    # composes them, not as the file just set its own.
    fltoint_read(${FLTOINT_PROCESSOR})
  endif()
  return()
endif()

get_filename_component(fltoint_name "${CMAKE_PARENT_LIST_FILE}" NAME_WLE)
include(${CMAKE_CURRENT_LIST_DIR}/facts.cmake)
fltoint_read(${fltoint_name})
fltoint_how_to_get(fltoint_how)

# Sets a variable of the toolchain and writes it down for the tree's file.
set(fltoint_toolchain_text "# What CMake takes of ${fltoint_name}'s toolchain (cmake/processor.cmake writes this).\n")
macro(fltoint_toolchain variable)
  set(${variable} ${ARGN})
  string(APPEND fltoint_toolchain_text "set(${variable} [==[${${variable}}]==])\n")
endmacro()

fltoint_toolchain(CMAKE_SYSTEM_PROCESSOR ${FLTOINT_PROCESSOR})
if(NOT DEFINED CMAKE_CXX_COMPILER AND (FLTOINT_RUNTIME STREQUAL "compiler-rt" OR FLTOINT_SYSTEM STREQUAL "wasi"))
  # compiler-rt's builtins are clang's runtime; g++ links libgcc's. Only
  # clang builds for WebAssembly; it finds wasi-libc in Debian's
  # /usr/include/wasm32-wasi and /usr/lib/wasm32-wasi by itself.
  find_program(FLTOINT_CROSS_COMPILER clang++)
  if(NOT FLTOINT_CROSS_COMPILER)
    message(FATAL_ERROR "clang++, which ${FLTOINT_PROCESSOR} is built with, is not installed: ${fltoint_how}")
  endif()
  set(CMAKE_CXX_COMPILER ${FLTOINT_CROSS_COMPILER})
endif()
if(NOT DEFINED CMAKE_CXX_COMPILER)
  # mingw-w64's win32 thread model needs no winpthread DLL; the posix one,
  # which the machine's alternatives may name, does.
  find_program(FLTOINT_CROSS_COMPILER NAMES ${FLTOINT_COMPILER_TRIPLE}-g++-win32 ${FLTOINT_COMPILER_TRIPLE}-g++)
  if(NOT FLTOINT_CROSS_COMPILER)
    string(REPLACE ";" " " fltoint_packages "${FLTOINT_CROSS_PACKAGES}")
    message(FATAL_ERROR "${FLTOINT_COMPILER_TRIPLE}-g++, the cross compiler for ${FLTOINT_PROCESSOR}, is not "
                        "installed: ${fltoint_how} (Debian: ${fltoint_packages})")
  endif()
  set(CMAKE_CXX_COMPILER ${FLTOINT_CROSS_COMPILER})
endif()
fltoint_toolchain(CMAKE_CXX_COMPILER ${CMAKE_CXX_COMPILER})
if(FLTOINT_ABI_FLAGS)
  # Part of the compiler, so that no CMAKE_CXX_FLAGS given on the command line
  # can lose them; the command line takes it as it stands, so they stand
  # apart by spaces.
  list(JOIN FLTOINT_ABI_FLAGS " " fltoint_abi_flags)
  fltoint_toolchain(CMAKE_CXX_COMPILER_ARG1 "${fltoint_abi_flags}")
endif()
if(FLTOINT_LINK_C_ALONE)
  # The C++ runtime that g++ links by default is another C library's (glibc's
  # libstdc++; Debian has none for musl). Every program here, CMake's own
  # checks included, links as the probe does: the C library and libgcc alone.
  fltoint_toolchain(CMAKE_EXE_LINKER_FLAGS_INIT -nodefaultlibs)
  fltoint_toolchain(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-lc -lgcc")
endif()
# Read by clang only: the cross compiler's own triple, with the ABI flags
# above, so that clang finds the same binutils, GCC installation and
# multilib sysroot as g++ (a variant's name is no triple of any toolchain).
fltoint_toolchain(CMAKE_CXX_COMPILER_TARGET ${FLTOINT_COMPILER_TRIPLE})

# The system's share: CMake's name of it, the emulator's command and its
# runner, the sysroot.
set(FLTOINT_SYSTEM_STEP toolchain)
include(${CMAKE_CURRENT_LIST_DIR}/systems/${FLTOINT_SYSTEM}.cmake)
unset(FLTOINT_SYSTEM_STEP)

set(FLTOINT_TOOLCHAIN ${CMAKE_BINARY_DIR}/fltoint-toolchain.cmake)
if(EXISTS ${FLTOINT_TOOLCHAIN})
  file(READ ${FLTOINT_TOOLCHAIN} fltoint_toolchain_old)
endif()
if(NOT fltoint_toolchain_old STREQUAL fltoint_toolchain_text)
  file(WRITE ${FLTOINT_TOOLCHAIN} "${fltoint_toolchain_text}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FLTOINT_TOOLCHAIN)
