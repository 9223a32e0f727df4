# Shared part of the processor files in cmake/toolchains/. A processor's file
# is named after its Debian triple, the one name it goes by here: its expected
# report is tests/golden/<name>.txt, its tests and its package carry it. The
# file holds every fact about the processor that the build and the tests need,
# then includes this file:
#
#   FLTOINT_DEBIAN_ARCH       Debian's name for its architecture (the package's)
#   FLTOINT_EMULATOR          the qemu-user program that runs its executables
#   FLTOINT_LIBC              file name of its C library
#   FLTOINT_LIBC_PACKAGE      the Debian package of that library
#   FLTOINT_GLIBC             glibc's oldest symbol version there, where the
#                             probe's calls bind
#   FLTOINT_GLIBC_LATER       name=version for calls that glibc gives a later
#                             one: printf where glibc 2.4 widened long double
#                             (printf reads long doubles, puts does not), and
#                             __cxa_finalize, which the start-up code
#                             (crtbeginS.o) calls and glibc added in 2.1.3,
#                             or at a port's first version after that where
#                             the port has none of 2.1.x (MIPS: GLIBC_2.2)
#   FLTOINT_CONVERSION        what GCC's own (long long)x reaches there: the
#                             instruction as objdump spells it, or the runtime
#                             routine's name
#   FLTOINT_DEFAULT_NAN       the bits of its default NaN, what 0/0 gives
#   FLTOINT_DONE_BY           the conversion, as its manual names it
#   FLTOINT_BASELINE_FLAGS    GCC flags that hold its assembler to the
#                             instructions of Debian's baseline for it
#   FLTOINT_NATIVE_FLAG_<gcc|clang>  the flag that builds for the very CPU
#                             it runs on (-march=native or -mcpu=native; empty
#                             where the compiler has none), for a native
#                             build's tests
#   FLTOINT_CLANG             whether clang 14 builds it
#   FLTOINT_SANITIZERS_<gcc|clang>  sanitizers with a runtime that works there
#   FLTOINT_LINTIAN_ARCH_UNKNOWN  ON where lintian cannot tell that an ELF
#                             file is of its Debian architecture
#   FLTOINT_CROSS_PACKAGES    Debian packages of its cross toolchain
#                             (default g++-<name>)
#
# A variant is another byte order or ABI of a processor whose report is the
# same. Its file sets FLTOINT_BASE, includes the base's file for the facts
# they share, then sets only what differs, and may add:
#
#   FLTOINT_VARIANT           how it differs from the base, in a few words
#   FLTOINT_COMPILER_TRIPLE   the cross compiler's triple (default: its name)
#   FLTOINT_ABI_FLAGS         the compiler flag that selects its ABI
#   FLTOINT_EMULATOR_LIB      where its loader and C library are, when that is
#                             not lib/ of /usr/<compiler triple>: the emulator
#                             then gets a root of the build's own whose lib/
#                             is that directory
#
# This file sets FLTOINT_PROCESSOR (the name), FLTOINT_VARIANT_OF (the base's
# name, or empty) and FLTOINT_REPORT (the name of the expected report: the
# base's, for a variant).
#
# Used as a toolchain file, a processor's file sets up Debian's cross compiler
# (or clang++ with -DCMAKE_CXX_COMPILER=clang++), its sysroot and the
# emulator, so that the whole test suite runs on the emulated processor. A
# native build reads the facts alone, with FLTOINT_FACTS_ONLY set.

get_filename_component(fltoint_name "${CMAKE_PARENT_LIST_FILE}" NAME_WLE)
if(FLTOINT_BASE)
  # The base's facts, read for a variant, which goes on from here.
  set(FLTOINT_BASE OFF)
  set(FLTOINT_VARIANT_OF ${fltoint_name})
  return()
endif()
set(FLTOINT_PROCESSOR ${fltoint_name})
if(FLTOINT_VARIANT_OF)
  set(FLTOINT_REPORT ${FLTOINT_VARIANT_OF})
else()
  set(FLTOINT_VARIANT_OF "")
  set(FLTOINT_REPORT ${FLTOINT_PROCESSOR})
endif()
if(NOT FLTOINT_COMPILER_TRIPLE)
  set(FLTOINT_COMPILER_TRIPLE ${FLTOINT_PROCESSOR})
endif()

if(FLTOINT_FACTS_ONLY)
  return()
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${FLTOINT_PROCESSOR})

if(NOT DEFINED CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${FLTOINT_COMPILER_TRIPLE}-g++)
endif()
if(FLTOINT_ABI_FLAGS)
  # Part of the compiler, so that no CMAKE_CXX_FLAGS given on the command line
  # can lose it.
  set(CMAKE_CXX_COMPILER_ARG1 ${FLTOINT_ABI_FLAGS})
endif()
# Read by clang only.
set(CMAKE_CXX_COMPILER_TARGET ${FLTOINT_PROCESSOR})

set(fltoint_emulator_root /usr/${FLTOINT_COMPILER_TRIPLE})
if(FLTOINT_EMULATOR_LIB)
  set(fltoint_emulator_root ${CMAKE_BINARY_DIR}/emulator-root)
  file(MAKE_DIRECTORY ${fltoint_emulator_root})
  file(CREATE_LINK ${FLTOINT_EMULATOR_LIB} ${fltoint_emulator_root}/lib SYMBOLIC)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${FLTOINT_EMULATOR} -L ${fltoint_emulator_root})

set(CMAKE_FIND_ROOT_PATH /usr/${FLTOINT_COMPILER_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
