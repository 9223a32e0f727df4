# The one reader of the processor files in cmake/toolchains/. The build
# includes this file; every other tool runs it as a script and reads the JSON
# it prints:
#
#   cmake [-DPROCESSOR=NAME] [-DFACT=KEY] [-DRELEASE=CODENAME] -P cmake/facts.cmake
#
# NAME is a processor's Debian triple, a compiler's -dumpmachine triple
# (vendor and all, LLVM's and rustc's spellings too), Debian's name of an
# architecture, a CPU alone as uname -m prints it (fltoint_name), or "host": the target of the C++ compiler that a build
# here uses ($CXX, else c++), the userland's and never the kernel's. Without
# FACT it prints that processor's facts as one JSON object, or, without
# PROCESSOR, every processor's as {"processors": [...]}. With FACT it prints
# that one value (a list's items separated by spaces), or for every processor
# a line "NAME VALUE". NAME "others" stands for every processor but the host
# whose cross toolchain this machine's Debian release has (FLTOINT_RELEASES),
# as every processor does; the rest it names on standard error. The release
# is this machine's, or CODENAME.
#
# A processor's file is named after its Debian triple, a board's after its
# processor and its C library (cortex-m3-newlib), the one name it goes by
# here: its expected report is tests/expected/<name>.txt, its tests and its
# package carry it. It sets its facts and then includes processor.cmake. A
# fact left unset takes the default given here. The facts, with their JSON
# keys in lower case:
#
#   FLTOINT_DEBIAN_ARCH       Debian's name for its architecture (the package's)
#   FLTOINT_EMULATOR          the qemu-user program that runs its executables
#   FLTOINT_LIBC              file name of its C library (libc.so.6); for
#                             WebAssembly, the module of the functions that
#                             the C library imports
#   FLTOINT_LIBC_PACKAGE      the Debian package of that library (libc6)
#   FLTOINT_GLIBC             glibc's oldest symbol version there, where the
#                             probe's calls bind; empty where the C library's
#                             part says it versions no symbols, and then no
#                             target of it may set one
#   FLTOINT_GLIBC_LATER       name=version for calls that glibc gives a later
#                             one: printf where glibc 2.4 widened long double
#                             (printf reads long doubles, puts does not), and
#                             __cxa_finalize, which the start-up code
#                             (crtbeginS.o) calls and glibc added in 2.1.3,
#                             or at a port's first version after that where
#                             the port has none of 2.1.x (MIPS: GLIBC_2.2),
#                             and printf's own name for an IEEE binary128
#                             long double on POWER (__printfieee128)
#   FLTOINT_CONVERSION        what GCC's own (long long)x reaches there: the
#                             instruction as objdump spells it, or the runtime
#                             routine's name
#   FLTOINT_CONVERSION_FORM   a regular expression that the operands of that
#                             instruction, as objdump prints them with no
#                             space after a comma (GNU objdump puts one on
#                             some processors, llvm-objdump on all), match in
#                             its 64-bit form, where the mnemonic alone does
#                             not say the width (empty: it does, or it is a
#                             routine)
#   FLTOINT_DIVISION          the division of doubles: the instructions as
#                             objdump spells them, or the runtime routine
#   FLTOINT_DEFAULT_NAN       the bits of its default NaN, what 0/0 gives, as
#                             0x and 16 hexadecimal digits
#   FLTOINT_NAN_SIGN_FROM     what gives the default NaN its sign, where that
#                             is not the processor's own arithmetic, as the
#                             check says it (empty)
#   FLTOINT_DONE_BY           the conversion, as its manual names it, in
#                             parts joined by ", ": the first ends with the
#                             instruction or the routine (a routine in
#                             backticks), a part "on NAME" names what that
#                             routine converts with, the rest qualify it
#   FLTOINT_BASELINE_FLAGS    GCC flags that hold its code and its assembler
#                             to the instructions of Debian's baseline for it,
#                             whatever processor CMAKE_CXX_FLAGS names
#   FLTOINT_BEYOND_BASELINE   an instruction that baseline lacks, as asm text,
#                             which the build must refuse
#   FLTOINT_BEYOND_BASELINE_FLAGS  GCC flags that name a later processor,
#                             which has that instruction
#   FLTOINT_NATIVE_FLAG_<gcc|clang>  the flag that builds for the very CPU
#                             it runs on (-march=native or -mcpu=native; empty
#                             where the compiler has none), for a native
#                             build's tests
#   FLTOINT_CLANG             whether clang builds it (ON)
#   FLTOINT_CLANG_GCC_ROOT    ON where clang must be shown its cross GCC
#                             alone (OFF): a root of the build's own that
#                             holds only that GCC, given as --gcc-toolchain
#   FLTOINT_CLANG_LTO_FLAGS   link options that clang's link-time
#                             optimisation needs there
#   FLTOINT_SANITIZERS_<gcc|clang>  sanitizers with a runtime that works
#                             there (none)
#   FLTOINT_ABI_FLAGS         the compiler flags that select its ABI
#   FLTOINT_PE_IMPORTS        on Windows, the DLLs that the probe may import,
#                             as file name patterns (the C runtime's and
#                             KERNEL32.dll, its start-up code's)
#   FLTOINT_LIBC_DLLS         on Windows, the C runtime's DLLs among those,
#                             as file name patterns
#   FLTOINT_PRINTF_NAN_SIGN   whether its C library's printf shows a NaN's
#                             sign (ON): mingw-w64's prints every NaN as nan;
#                             not what gives the NaN its sign (NAN_SIGN_FROM)
#   FLTOINT_PRINTF_NAN        the report's two columns, "%a = %.17g", as its
#   FLTOINT_PRINTF_INF        printf writes a NaN, an infinity and a zero:
#   FLTOINT_PRINTF_ZERO       sign clear, then sign set (a NaN as x86's
#                             default NaN, the indefinite, where the library
#                             spells that one apart)
#   FLTOINT_PRINTF_LINKED     where the C library's printf is linked into the
#                             program, a symbol that only its code defines
#                             (empty: printf is imported)
#   FLTOINT_NUMERIC_LOCALE    whether its printf's radix point is the
#                             locale's, read from locale files (ON)
#   FLTOINT_WRITE_CALLS       the system calls its stdio writes a full buffer
#                             with, on Linux
#   FLTOINT_DEBIAN_OWN        ON for the C library of Debian's own build of
#                             each architecture, so that Debian's name of one
#                             (arm64) stands for its processor with this
#                             library (OFF)
#   FLTOINT_LINK_C_ALONE      ON where Debian has no C++ runtime for the C
#                             library, so that every program of the build,
#                             CMake's own checks too, links the C library
#                             and libgcc alone (OFF)
#
# Parts. Facts that many targets share are written once, in a part of their
# kind, which a target names; the reader takes in each part's facts where the
# target sets none of its own, in this order:
#
#   FLTOINT_ARITHMETIC        cmake/arith/NAME.cmake, an arithmetic family:
#                             CONVERSION, CONVERSION_FORM, DIVISION,
#                             DEFAULT_NAN, NAN_SIGN_FROM and DONE_BY, each
#                             with the manual or the routine's source it is
#                             read from
#   FLTOINT_BOARD             cmake/boards/NAME.cmake, a board: EMULATOR,
#                             MACHINE, CPU, BOARD_QEMU_FLAGS, BOARD_START and
#                             BOARD_MEMORY
#   FLTOINT_C_LIBRARY         cmake/libc/NAME.cmake, a C library, which
#                             every target names: LIBC, LIBC_PACKAGE, GLIBC
#                             and GLIBC_LATER (empty, where it versions no
#                             symbols), PE_IMPORTS, LIBC_DLLS, PRINTF_NAN_SIGN, the
#                             PRINTF_ facts, NUMERIC_LOCALE, WRITE_CALLS,
#                             DEBIAN_OWN and LINK_C_ALONE, each with the library's source or
#                             manual it is read from, and the words of the
#                             check's rules, which only the check's data
#                             reads (cmake/check-data.cmake):
#     FLTOINT_PRINTF_WHOSE    its printf's owner, as the rules name it
#                             ("glibc's", "the UCRT's")
#     FLTOINT_SPECIAL_WORDS   how its printf writes nan and inf
#     FLTOINT_NUMBER_WORDS    how its %a or %.17g of a number departs from
#                             glibc's (empty: does not)
#     FLTOINT_INTEGER_WORDS   how its %016llx or %lld departs (empty)
#   FLTOINT_BOARD_MEMORY      the board's memory, as --defsym of __flash,
#                             __flash_size, __ram and __ram_size for
#                             board/*.ld; BOARD_LINK then holds the rest, and
#                             the reader puts the memory after its leading
#                             driver options
#   FLTOINT_OVERRIDES         the facts that the target sets although a part
#                             it names gives them, each with the reason beside
#                             it in the target's file; any other fact set by
#                             both stops the reader
#
# A variant is another byte order or ABI of a processor whose report is the
# same. It names its base, says how it differs, and takes every fact above
# from the base unless it sets it; a variant may have variants. Except the
# facts of its arithmetic, which users read as the variant's own (the tables
# of the README and the manual page, fltoint-check): ARITHMETIC, CONVERSION,
# CONVERSION_FORM, DIVISION, DEFAULT_NAN and DONE_BY. A variant takes those
# from its base only where it says that it divides and converts with the very
# instructions or routines of its base (FLTOINT_SAME_ARITHMETIC ON), and then
# sets none of them; any other variant sets each of them itself, since its
# code differs (soft-float), and one it leaves out stops the reader. The facts
# below belong to the name itself: a variant never takes them from its base,
# so that one it forgets gets its own default, never its base's processor.
#
#   FLTOINT_VARIANT_OF        the base's name (none)
#   FLTOINT_VARIANT           how it differs from the base, in a few words
#   FLTOINT_SAME_ARITHMETIC   ON where its division and conversion are its
#                             base's instructions or routines (OFF)
#   FLTOINT_DEBIAN_ARCH, FLTOINT_EMULATOR  as above, and always its own
#   FLTOINT_C_LIBRARY         the C library that the probe links and whose
#                             printf writes the report, its part's name
#                             (above): glibc, musl, picolibc, newlib,
#                             newlib-nano, wasi-libc, or on Windows mingw-w64
#                             (its own printf), msvcrt (the system's
#                             msvcrt.dll) or ucrt
#   FLTOINT_RUNTIME           the runtime library whose routines the probe
#                             links: libgcc, or compiler-rt, LLVM's builtins
#                             archive (the one clang's --rtlib=compiler-rt
#                             links), which only clang builds with (libgcc)
#   FLTOINT_COMPILER_TRIPLE   the cross compiler's triple (its name)
#   FLTOINT_CROSS_PACKAGES    Debian packages of its cross toolchain
#                             (g++-<name>, with _ written as -)
#   FLTOINT_EMULATED_PACKAGES packages of its own Debian architecture that its
#                             suite needs under the emulator, where a cross
#                             one fails there (none); tools/deps cross adds
#                             the architecture to dpkg for them
#   FLTOINT_EMULATOR_LIB      where its loader and C library are, when that is
#                             not lib/ of /usr/<compiler triple>: the emulator
#                             then gets a root of the build's own whose lib/
#                             is that directory
#   FLTOINT_LINTIAN_ARCH_UNKNOWN  ON where lintian cannot tell that an ELF
#                             file is of its Debian architecture (OFF)
#   FLTOINT_RELEASES          the Debian releases whose archive has its cross
#                             toolchain (bookworm trixie forky)
#   FLTOINT_SYSTEM            linux, or none for a bare-metal board, whose
#                             program is one static ELF file run by
#                             qemu-system with semihosting, wasi for
#                             WebAssembly, whose program is one module run
#                             by Node.js's WASI, or windows for a PE
#                             executable run by wine (linux); its part,
#                             cmake/systems/NAME.cmake, gives the facts it
#                             requires, its share of the toolchain (with its
#                             runner) and of the executable's build
#
# A board's own facts besides (empty for Linux):
#
#   FLTOINT_MACHINE           qemu-system's machine (-M)
#   FLTOINT_CPU               qemu-system's -cpu (empty: the machine's own)
#   FLTOINT_BOARD_QEMU_FLAGS  qemu-system's other options for it (-bios none)
#   FLTOINT_BOARD_START       NAME of its start-up code and memory map in
#                             board/: NAME-start.cpp and NAME.ld (empty:
#                             the C library's, which BOARD_LINK names)
#   FLTOINT_BOARD_LINK        the link's options: the C library's libraries
#                             and semihosting layer, and the memory of the
#                             board, as --defsym of __flash, __flash_size,
#                             __ram and __ram_size for board/*.ld
#   FLTOINT_BOARD_CXX_HEADERS ON where its C++ headers are Debian's
#                             headers-only libstdc++ package, which its g++
#                             does not search by itself (OFF)
#
# Derived here alone: processor (the name), report (the expected report's
# name: the base's at the end of a variant's chain, or a variant's own where
# tests/expected/ holds one of its name, its arithmetic giving another), expected and deviations
# (the expected report's path, and that of the emulator's recorded
# deviations, or empty), and emulator_root (what the emulator's -L names).

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
set(FLTOINT_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
get_filename_component(FLTOINT_SOURCE_DIR ${FLTOINT_SOURCE_DIR} ABSOLUTE)

set(_fltoint_shared_facts ARITHMETIC CONVERSION CONVERSION_FORM DIVISION DEFAULT_NAN NAN_SIGN_FROM DONE_BY LIBC LIBC_PACKAGE GLIBC GLIBC_LATER
    BASELINE_FLAGS BEYOND_BASELINE BEYOND_BASELINE_FLAGS NATIVE_FLAG_gcc NATIVE_FLAG_clang CLANG CLANG_GCC_ROOT CLANG_LTO_FLAGS SANITIZERS_gcc
    SANITIZERS_clang ABI_FLAGS PE_IMPORTS PRINTF_NAN_SIGN PRINTF_NAN PRINTF_INF PRINTF_ZERO PRINTF_LINKED NUMERIC_LOCALE WRITE_CALLS
    LIBC_DLLS DEBIAN_OWN LINK_C_ALONE)
set(_fltoint_own_facts VARIANT_OF VARIANT SAME_ARITHMETIC DEBIAN_ARCH EMULATOR COMPILER_TRIPLE CROSS_PACKAGES
    EMULATED_PACKAGES EMULATOR_LIB LINTIAN_ARCH_UNKNOWN RELEASES C_LIBRARY RUNTIME SYSTEM BOARD MACHINE CPU BOARD_QEMU_FLAGS BOARD_START
    BOARD_MEMORY BOARD_LINK BOARD_CXX_HEADERS OVERRIDES)
set(_fltoint_list_facts DIVISION GLIBC_LATER BASELINE_FLAGS BEYOND_BASELINE_FLAGS CLANG_LTO_FLAGS ABI_FLAGS CROSS_PACKAGES
    EMULATED_PACKAGES RELEASES BOARD_QEMU_FLAGS BOARD_MEMORY BOARD_LINK PE_IMPORTS OVERRIDES PRINTF_NAN PRINTF_INF PRINTF_ZERO
    WRITE_CALLS LIBC_DLLS)
set(_fltoint_bool_facts CLANG CLANG_GCC_ROOT LINTIAN_ARCH_UNKNOWN SAME_ARITHMETIC BOARD_CXX_HEADERS PRINTF_NAN_SIGN NUMERIC_LOCALE
    DEBIAN_OWN LINK_C_ALONE)
set(_fltoint_required_facts EMULATOR CONVERSION DIVISION DEFAULT_NAN DONE_BY GLIBC PRINTF_NAN PRINTF_INF PRINTF_ZERO)
# What a user reads of a processor's arithmetic: a variant's own, unless it
# says that its arithmetic is its base's.
set(_fltoint_arithmetic_facts ARITHMETIC CONVERSION CONVERSION_FORM DIVISION DEFAULT_NAN DONE_BY)
# The parts a target names, in the order they are read, each by the fact that
# names it, the directory of its files and the facts such a part may set; a
# C library's part has besides the words the check's rules say of it, which
# are no processor's facts, and every target names one.
set(_fltoint_part_kinds ARITHMETIC BOARD C_LIBRARY)
set(_fltoint_part_dir_ARITHMETIC arith)
set(_fltoint_part_facts_ARITHMETIC CONVERSION CONVERSION_FORM DIVISION DEFAULT_NAN NAN_SIGN_FROM DONE_BY)
set(_fltoint_part_dir_BOARD boards)
set(_fltoint_part_facts_BOARD EMULATOR MACHINE CPU BOARD_QEMU_FLAGS BOARD_START BOARD_MEMORY)
set(_fltoint_part_dir_C_LIBRARY libc)
set(_fltoint_part_facts_C_LIBRARY LIBC LIBC_PACKAGE GLIBC GLIBC_LATER PE_IMPORTS LIBC_DLLS PRINTF_NAN_SIGN PRINTF_NAN PRINTF_INF
    PRINTF_ZERO PRINTF_LINKED NUMERIC_LOCALE WRITE_CALLS DEBIAN_OWN LINK_C_ALONE)
set(_fltoint_part_words_C_LIBRARY PRINTF_WHOSE SPECIAL_WORDS NUMBER_WORDS INTEGER_WORDS)
set(_fltoint_parts_required C_LIBRARY)
set(_fltoint_default_LIBC libc.so.6)
set(_fltoint_default_LIBC_PACKAGE libc6)
set(_fltoint_default_CLANG ON)
set(_fltoint_default_NAN_SIGN ON)
set(_fltoint_default_NUMERIC_LOCALE ON)
set(_fltoint_default_DEBIAN_OWN OFF)
set(_fltoint_default_LINK_C_ALONE OFF)
set(_fltoint_default_CLANG_GCC_ROOT OFF)
set(_fltoint_default_LINTIAN_ARCH_UNKNOWN OFF)
set(_fltoint_default_SAME_ARITHMETIC OFF)
set(_fltoint_default_RELEASES bookworm trixie forky)
# The C libraries, each with its part in cmake/libc/, in the order in which
# the check's rules name them.
set(_fltoint_c_libraries glibc musl wasi-libc picolibc newlib newlib-nano mingw-w64 msvcrt ucrt)
set(_fltoint_default_RUNTIME libgcc)
set(_fltoint_runtimes libgcc compiler-rt)
set(_fltoint_default_SYSTEM linux)
set(_fltoint_default_BOARD_CXX_HEADERS OFF)

# The Debian triple for a compiler's target triple, read as config.sub reads
# it: a four-part triple's second part is its vendor (x86_64-pc-linux-gnu,
# x86_64-alpine-linux-musl), and so is a three-part one's where it is no
# system (x86_64-redhat-linux, but not arm-linux-gnueabihf); Debian's triples
# have none. A system named without its C library is GNU's (x86_64-linux is
# x86_64-linux-gnu). What follows the CPU may be spelt as LLVM or rustc spell
# it (x86_64-w64-windows-gnu, x86_64-pc-windows-gnu, wasm32-wasip1), the CPU
# as the kernel's uname -m, LLVM or rustc spell it (ppc64le, riscv64gc):
# each is read as GNU's. A processor's own name is taken as it is: a board's
# (cortex-m4f-newlib-nano) is no triple. The rule's data, so that
# fltoint-check (through check-data.cmake) reads a name as the build does:
# each system that may stand second, with the C library it has unnamed;
# each other spelling of what follows the CPU (and a vendor), with GNU's and
# what reading it so assumes, where anything; each other spelling of a CPU,
# with Debian's.
set(FLTOINT_SYSTEMS linux=gnu)
set(FLTOINT_SPELLINGS "windows-gnu=w64-mingw32" "wasip1=wasi"
    "windows-msvc=w64-mingw32ucrt=the UCRT's report, MSVC's compiler assumed to convert as GCC's does there")
set(FLTOINT_CPUS ppc64le=powerpc64le ppc64=powerpc64 ppc=powerpc parisc=hppa parisc64=hppa i386=i686 i486=i686
    i586=i686 armv5tel=arm armv6l=arm armv7l=arm armv8l=arm armv7=arm armv7a=arm riscv64gc=riscv64)
function(fltoint_name triple out)
  set(assumed "")
  if(NOT EXISTS ${FLTOINT_SOURCE_DIR}/cmake/toolchains/${triple}.cmake)
    set(systems "")
    foreach(pair IN LISTS FLTOINT_SYSTEMS)
      string(REGEX REPLACE "=.*" "" system "${pair}")
      list(APPEND systems ${system})
    endforeach()
    string(REPLACE "-" ";" parts "${triple}")
    list(LENGTH parts n)
    set(spelt OFF)
    foreach(entry IN LISTS FLTOINT_SPELLINGS)
      string(REPLACE "=" ";" entry "${entry}")
      list(GET entry 0 theirs)
      list(GET entry 1 gnu)
      string(REPLACE "-" ";" their_parts "${theirs}")
      list(LENGTH their_parts k)
      math(EXPR with_vendor "${k} + 2")
      math(EXPR without "${k} + 1")
      if((n EQUAL with_vendor OR n EQUAL without) AND triple MATCHES "-${theirs}$")
        list(GET parts 0 cpu)
        string(REPLACE "-" ";" parts "${cpu}-${gnu}")
        set(spelt ON)
        list(LENGTH entry fields)
        if(fields GREATER 2)
          list(GET entry 2 assumed)
        endif()
        break()
      endif()
    endforeach()
    if(NOT spelt)
      if(n EQUAL 4)
        list(REMOVE_AT parts 1)
      elseif(n EQUAL 3)
        list(GET parts 1 second)
        if(NOT second IN_LIST systems)
          list(REMOVE_AT parts 1)
        endif()
      endif()
      list(LENGTH parts n)
      if(n EQUAL 2)
        list(GET parts 1 system)
        foreach(pair IN LISTS FLTOINT_SYSTEMS)
          string(REGEX REPLACE "=.*" "" named "${pair}")
          if(named STREQUAL system)
            string(REGEX REPLACE "^[^=]*=" "" library "${pair}")
            list(APPEND parts ${library})
          endif()
        endforeach()
      endif()
    endif()
    list(GET parts 0 cpu)
    foreach(pair IN LISTS FLTOINT_CPUS)
      string(REGEX REPLACE "=.*" "" theirs "${pair}")
      if(theirs STREQUAL cpu)
        string(REGEX REPLACE "^[^=]*=" "" debian "${pair}")
        list(REMOVE_AT parts 0)
        list(INSERT parts 0 ${debian})
      endif()
    endforeach()
    list(JOIN parts "-" name)
    if(EXISTS ${FLTOINT_SOURCE_DIR}/cmake/toolchains/${name}.cmake)
      if(assumed)
        message(NOTICE "${triple} is taken as ${name}: ${assumed}")
      endif()
      set(triple ${name})
    elseif(NOT name MATCHES "-")
      _fltoint_one_of(${triple} ${name} triple)
    endif()
  endif()
  set(${out} ${triple} PARENT_SCOPE)
endfunction()

# The rank by which a name of several processors stands for one: Debian's
# own build, glibc's and no variant of another's.
function(_fltoint_rank out)
  set(rank 0)
  if(FLTOINT_C_LIBRARY STREQUAL "glibc")
    math(EXPR rank "${rank} + 2")
  endif()
  if(NOT FLTOINT_VARIANT_OF)
    math(EXPR rank "${rank} + 1")
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# A name of several processors, as fltoint-check reads it: Debian's name of
# an architecture (arm64) stands for its processor of the highest rank, and
# so does a CPU alone, as uname -m names the machine (aarch64, armv7l: the
# kernel's one name for both 32-bit Arm ports), where the reports of its
# Linux processors are all alike; where they are not, the user names one.
# The others are said, as the user named it (NAME: that name read as GNU's).
# NAME is left as it is where it names none.
function(_fltoint_one_of typed name out)
  fltoint_processors(every)
  set(arch "")
  set(machine "")
  foreach(each IN LISTS every)
    fltoint_read(${each})
    if(FLTOINT_DEBIAN_ARCH STREQUAL name)
      list(APPEND arch ${each})
    elseif(FLTOINT_SYSTEM STREQUAL "linux")
      string(FIND "${each}" "${name}-" own)
      string(FIND "${FLTOINT_COMPILER_TRIPLE}" "${name}-" compiler)
      if(own EQUAL 0 OR compiler EQUAL 0)
        list(APPEND machine ${each})
      endif()
    endif()
  endforeach()
  if(arch)
    set(named ${arch})
    set(what "Debian's architecture")
  else()
    set(named ${machine})
    set(what "the kernel's name (uname -m)")
  endif()
  set(taken "")
  set(best -1)
  set(reports "")
  foreach(each IN LISTS named)
    fltoint_read(${each})
    _fltoint_rank(rank)
    if(rank GREATER best)
      set(best ${rank})
      set(taken ${each})
    endif()
    list(APPEND reports ${FLTOINT_REPORT})
  endforeach()
  list(REMOVE_DUPLICATES reports)
  list(LENGTH reports alike)
  string(REPLACE ";" ", " all "${named}")
  if(NOT arch AND alike GREATER 1)
    list(LENGTH named count)
    message(FATAL_ERROR "${typed}: ${what} of ${count} processors, whose reports are not all alike: name one of "
                        "them: ${all}")
  endif()
  if(NOT taken)
    set(taken ${name})
  endif()
  set(others ${named})
  list(REMOVE_ITEM others ${taken})
  if(others)
    list(LENGTH others count)
    string(REPLACE ";" ", " others "${others}")
    if(count EQUAL 1)
      message(NOTICE "${typed} is ${what} of ${taken}, which is taken, and of ${others} (name that to take it)")
    else()
      message(NOTICE "${typed} is ${what} of ${taken}, which is taken, and of ${others} "
                     "(name one of those to take one)")
    endif()
  endif()
  set(${out} ${taken} PARENT_SCOPE)
endfunction()

# This machine's Debian release, its codename (RELEASE where given), or
# empty on another system.
function(fltoint_release out)
  set(release "")
  if(RELEASE)
    set(release ${RELEASE})
  elseif(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release lines REGEX "^(ID|VERSION_CODENAME)=")
    if("ID=debian" IN_LIST lines)
      list(FILTER lines INCLUDE REGEX "^VERSION_CODENAME=")
      string(REGEX REPLACE "^VERSION_CODENAME=\"?([^\"]*)\"?$" "\\1" release "${lines}")
    endif()
  endif()
  set(${out} "${release}" PARENT_SCOPE)
endfunction()

# How a processor read last by fltoint_read gets its toolchain here, as the
# end of a message that names what is missing: tools/deps cross, where this
# Debian release's archive has it (FLTOINT_RELEASES); where it has not, the
# releases that have. *_built says which.
function(fltoint_how_to_get out)
  fltoint_release(release)
  if(release AND NOT release IN_LIST FLTOINT_RELEASES)
    string(REPLACE ";" ", " releases "${FLTOINT_RELEASES}")
    string(CONCAT how "${FLTOINT_PROCESSOR} is not built on Debian ${release}, whose archive has no cross toolchain "
           "or C library for it (only: ${releases}), so tools/deps cross does not install it there")
    set(${out} "${how}" PARENT_SCOPE)
    set(${out}_built OFF PARENT_SCOPE)
  else()
    set(${out} "tools/deps cross installs it" PARENT_SCOPE)
    set(${out}_built ON PARENT_SCOPE)
  endif()
endfunction()

# The processor that a compiler builds for.
function(fltoint_target compiler out)
  execute_process(COMMAND ${compiler} -dumpmachine OUTPUT_VARIABLE triple RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT triple)
    message(FATAL_ERROR "cannot ask the compiler ${compiler} for its target (-dumpmachine)")
  endif()
  fltoint_name(${triple} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

function(fltoint_processors out)
  file(GLOB files RELATIVE ${FLTOINT_SOURCE_DIR}/cmake/toolchains ${FLTOINT_SOURCE_DIR}/cmake/toolchains/*.cmake)
  list(SORT files)
  list(TRANSFORM files REPLACE "\\.cmake$" "")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# What one file sets itself, as own_<FACT>, and the facts it sets in own_set.
function(_fltoint_own name)
  set(file ${FLTOINT_SOURCE_DIR}/cmake/toolchains/${name}.cmake)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "no processor file cmake/toolchains/${name}.cmake")
  endif()
  # Nothing of the caller's may pass for the file's own.
  foreach(fact IN LISTS _fltoint_shared_facts _fltoint_own_facts)
    unset(FLTOINT_${fact})
  endforeach()
  set(FLTOINT_READING ON)
  get_cmake_property(before VARIABLES)
  include(${file})
  get_cmake_property(after VARIABLES)
  list(REMOVE_ITEM after ${before} before FLTOINT_INCLUDES_PROCESSOR CMAKE_PARENT_LIST_FILE)
  foreach(variable IN LISTS after)
    string(REGEX REPLACE "^FLTOINT_" "" fact "${variable}")
    if(NOT fact IN_LIST _fltoint_shared_facts AND NOT fact IN_LIST _fltoint_own_facts)
      message(FATAL_ERROR "cmake/toolchains/${name}.cmake sets ${variable}, which is no fact of a processor; "
                          "the facts are listed in cmake/facts.cmake")
    endif()
  endforeach()
  if(NOT FLTOINT_INCLUDES_PROCESSOR)
    message(FATAL_ERROR "cmake/toolchains/${name}.cmake does not end by including ../processor.cmake, "
                        "so it cannot serve as a toolchain file")
  endif()
  set(own_set "")
  foreach(fact IN LISTS _fltoint_shared_facts _fltoint_own_facts)
    if(DEFINED FLTOINT_${fact})
      list(APPEND own_set ${fact})
      set(t_${fact} "${FLTOINT_${fact}}")
    endif()
  endforeach()
  # Each part it names gives the facts that the target leaves unset; a fact
  # that both set is the target's only where it says so (FLTOINT_OVERRIDES,
  # its file saying why beside it).
  set(c_library_unversioned OFF)
  foreach(kind IN LISTS _fltoint_part_kinds)
    if(NOT DEFINED t_${kind} AND kind IN_LIST _fltoint_parts_required)
      message(FATAL_ERROR "cmake/toolchains/${name}.cmake names no FLTOINT_${kind}, whose part "
                          "cmake/${_fltoint_part_dir_${kind}}/ gives its facts")
    elseif(NOT DEFINED t_${kind})
      continue()
    endif()
    if(kind STREQUAL "C_LIBRARY" AND NOT t_C_LIBRARY IN_LIST _fltoint_c_libraries)
      message(FATAL_ERROR "cmake/toolchains/${name}.cmake: FLTOINT_C_LIBRARY ${t_C_LIBRARY} is none of "
                          "${_fltoint_c_libraries}")
    endif()
    _fltoint_part(${kind} "${t_${kind}}" ${name})
    # A C library that versions no symbols says so in its part, with an
    # empty FLTOINT_GLIBC; one that versions them leaves each processor its own.
    if(kind STREQUAL "C_LIBRARY" AND "GLIBC" IN_LIST part_set AND "${p_GLIBC}" STREQUAL "")
      set(c_library_unversioned ON)
    endif()
    foreach(fact IN LISTS part_set)
      if(NOT fact IN_LIST _fltoint_part_facts_${kind})
        # The words of the check's rules, which the check's data reads from the part itself.
        continue()
      elseif(fact IN_LIST own_set)
        if(NOT fact IN_LIST t_OVERRIDES)
          message(FATAL_ERROR "cmake/toolchains/${name}.cmake sets FLTOINT_${fact}, which its part "
                              "cmake/${_fltoint_part_dir_${kind}}/${t_${kind}}.cmake gives: leave it to the part, "
                              "or name it in FLTOINT_OVERRIDES and say there why the target's own stands")
        endif()
      else()
        list(APPEND own_set ${fact})
        set(t_${fact} "${p_${fact}}")
      endif()
    endforeach()
  endforeach()
  foreach(fact IN LISTS t_OVERRIDES)
    if(NOT fact IN_LIST own_set)
      message(FATAL_ERROR "cmake/toolchains/${name}.cmake overrides FLTOINT_${fact} (FLTOINT_OVERRIDES) but sets none")
    endif()
  endforeach()
  foreach(fact IN LISTS own_set)
    set(own_${fact} "${t_${fact}}" PARENT_SCOPE)
  endforeach()
  set(own_set ${own_set} PARENT_SCOPE)
  set(c_library_unversioned ${c_library_unversioned} PARENT_SCOPE)
endfunction()

# The facts that one part sets, as p_<FACT>, and their names in part_set;
# TARGET is the processor that names it, for a message, or empty.
function(_fltoint_part kind part target)
  set(dir ${_fltoint_part_dir_${kind}})
  set(file ${FLTOINT_SOURCE_DIR}/cmake/${dir}/${part}.cmake)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "cmake/toolchains/${target}.cmake: FLTOINT_${kind} ${part} has no file cmake/${dir}/${part}.cmake")
  endif()
  foreach(fact IN LISTS _fltoint_shared_facts _fltoint_own_facts _fltoint_part_words_${kind})
    unset(FLTOINT_${fact})
  endforeach()
  get_cmake_property(before VARIABLES)
  include(${file})
  get_cmake_property(after VARIABLES)
  list(REMOVE_ITEM after ${before} before CMAKE_PARENT_LIST_FILE)
  set(part_set "")
  foreach(variable IN LISTS after)
    string(REGEX REPLACE "^FLTOINT_" "" fact "${variable}")
    if(NOT fact IN_LIST _fltoint_part_facts_${kind} AND NOT fact IN_LIST _fltoint_part_words_${kind})
      string(REPLACE ";" ", " allowed "${_fltoint_part_facts_${kind}};${_fltoint_part_words_${kind}}")
      message(FATAL_ERROR "cmake/${dir}/${part}.cmake sets ${variable}, which is no fact of its kind of part "
                          "(${allowed})")
    endif()
    list(APPEND part_set ${fact})
    set(p_${fact} "${FLTOINT_${fact}}" PARENT_SCOPE)
  endforeach()
  set(part_set ${part_set} PARENT_SCOPE)
endfunction()

# Every fact of a processor, its base's and the defaults taken in, as r_<FACT>.
function(_fltoint_resolve name seen)
  if(name IN_LIST seen)
    string(REPLACE ";" " -> " chain "${seen};${name}")
    message(FATAL_ERROR "processor files: the variants go round in a circle: ${chain}")
  endif()
  foreach(fact IN LISTS _fltoint_shared_facts _fltoint_own_facts)
    unset(own_${fact})
  endforeach()
  _fltoint_own(${name})
  set(where "cmake/toolchains/${name}.cmake")
  if("VARIANT_OF" IN_LIST own_set AND own_VARIANT_OF)
    if(NOT EXISTS ${FLTOINT_SOURCE_DIR}/cmake/toolchains/${own_VARIANT_OF}.cmake)
      message(FATAL_ERROR "${where}: its base ${own_VARIANT_OF} has no file in cmake/toolchains/")
    endif()
    if(NOT own_VARIANT)
      message(FATAL_ERROR "${where}: a variant of ${own_VARIANT_OF} must say how it differs (FLTOINT_VARIANT)")
    endif()
    _fltoint_resolve(${own_VARIANT_OF} "${seen};${name}")
    set(base_report ${r_REPORT})
    if(EXISTS ${FLTOINT_SOURCE_DIR}/tests/expected/${name}.txt)
      set(base_report ${name})
    endif()
    # Another runtime links other routines, whatever the compiler's flags.
    set(base_compiler "${r_COMPILER_TRIPLE} ${r_ABI_FLAGS} ${r_RUNTIME}")
    set(shared r_)
    set(arithmetic r_)
    if(NOT own_SAME_ARITHMETIC)
      # Its code differs from its base's: nothing of the base's arithmetic is its.
      set(arithmetic _fltoint_default_)
    endif()
    foreach(fact IN LISTS _fltoint_arithmetic_facts)
      if(own_SAME_ARITHMETIC AND fact IN_LIST own_set)
        message(FATAL_ERROR "${where}: says that it divides and converts as its base ${own_VARIANT_OF} does "
                            "(FLTOINT_SAME_ARITHMETIC), yet sets its own FLTOINT_${fact}")
      elseif(NOT own_SAME_ARITHMETIC AND NOT fact IN_LIST own_set AND NOT "${r_${fact}}" STREQUAL "")
        message(FATAL_ERROR "${where}: a variant whose arithmetic is not its base's must set its own "
                            "FLTOINT_${fact}, which a user reads as true of it; or, where its division and "
                            "conversion are those of ${own_VARIANT_OF}, say FLTOINT_SAME_ARITHMETIC ON")
      endif()
    endforeach()
  else()
    if(own_VARIANT OR own_SAME_ARITHMETIC)
      message(FATAL_ERROR "${where}: says how it differs from a base (FLTOINT_VARIANT, FLTOINT_SAME_ARITHMETIC) "
                          "but names none (FLTOINT_VARIANT_OF)")
    endif()
    set(base_report ${name})
    set(base_compiler "")
    set(shared _fltoint_default_)
    set(arithmetic _fltoint_default_)
  endif()
  # The shared facts come from the base, or else from the defaults.
  foreach(fact IN LISTS _fltoint_shared_facts)
    if(fact IN_LIST _fltoint_arithmetic_facts)
      set(v_${fact} "${${arithmetic}${fact}}")
    else()
      set(v_${fact} "${${shared}${fact}}")
    endif()
  endforeach()
  foreach(fact IN LISTS _fltoint_own_facts)
    set(v_${fact} "${_fltoint_default_${fact}}")
  endforeach()
  set(v_COMPILER_TRIPLE ${name})
  string(REPLACE "_" "-" v_CROSS_PACKAGES "g++-${name}")
  foreach(fact IN LISTS own_set)
    set(v_${fact} "${own_${fact}}")
  endforeach()
  # The link of a board's program: the C library's driver options (its
  # start-up code's), the board's memory, then the libraries.
  if(v_BOARD_MEMORY)
    set(link "")
    set(memory ${v_BOARD_MEMORY})
    foreach(option IN LISTS v_BOARD_LINK)
      if(memory AND option MATCHES "^-Wl,")
        list(APPEND link ${memory})
        set(memory "")
      endif()
      list(APPEND link "${option}")
    endforeach()
    set(v_BOARD_LINK ${link} ${memory})
  endif()

  if(NOT v_RUNTIME IN_LIST _fltoint_runtimes)
    message(FATAL_ERROR "${where}: FLTOINT_RUNTIME ${v_RUNTIME} is none of ${_fltoint_runtimes}")
  endif()
  if(c_library_unversioned AND (NOT v_GLIBC STREQUAL "" OR NOT v_GLIBC_LATER STREQUAL ""))
    message(FATAL_ERROR "${where}: links ${v_C_LIBRARY}, which versions no symbols, yet sets "
                        "FLTOINT_GLIBC or FLTOINT_GLIBC_LATER")
  endif()
  set(required ${_fltoint_required_facts})
  if(c_library_unversioned)
    list(REMOVE_ITEM required GLIBC)
  endif()
  # And those the system requires: its part's share of the facts.
  if(NOT EXISTS ${FLTOINT_SOURCE_DIR}/cmake/systems/${v_SYSTEM}.cmake)
    message(FATAL_ERROR "${where}: FLTOINT_SYSTEM ${v_SYSTEM} has no file cmake/systems/${v_SYSTEM}.cmake")
  endif()
  set(FLTOINT_SYSTEM_STEP facts)
  include(${FLTOINT_SOURCE_DIR}/cmake/systems/${v_SYSTEM}.cmake)
  unset(FLTOINT_SYSTEM_STEP)
  list(APPEND required ${fltoint_system_required})
  foreach(fact IN LISTS required)
    if(v_${fact} STREQUAL "")
      message(FATAL_ERROR "${where}: sets no FLTOINT_${fact}")
    endif()
  endforeach()
  foreach(fact IN LISTS _fltoint_bool_facts)
    if(v_${fact})
      set(v_${fact} ON)
    else()
      set(v_${fact} OFF)
    endif()
  endforeach()
  string(REPEAT "[0-9A-Fa-f]" 16 digits)
  if(NOT v_DEFAULT_NAN MATCHES "^0x${digits}$")
    message(FATAL_ERROR "${where}: FLTOINT_DEFAULT_NAN ${v_DEFAULT_NAN} is not 0x and 16 hexadecimal digits")
  endif()
  if(base_compiler AND base_compiler STREQUAL "${v_COMPILER_TRIPLE} ${v_ABI_FLAGS} ${v_RUNTIME}")
    # The same compiler with the same flags builds the base's processor.
    message(FATAL_ERROR "${where}: builds with ${v_COMPILER_TRIPLE}-g++ ${v_ABI_FLAGS} exactly as its base "
                        "${own_VARIANT_OF} does, so it would be built for that processor; "
                        "set its own FLTOINT_COMPILER_TRIPLE or FLTOINT_ABI_FLAGS")
  endif()

  foreach(fact IN LISTS _fltoint_shared_facts _fltoint_own_facts)
    set(r_${fact} "${v_${fact}}" PARENT_SCOPE)
  endforeach()
  set(r_REPORT ${base_report} PARENT_SCOPE)
endfunction()

# Sets FLTOINT_<FACT> for every fact of the processor, and FLTOINT_PROCESSOR,
# FLTOINT_REPORT, FLTOINT_EXPECTED and FLTOINT_DEVIATIONS, in the caller's scope.
macro(fltoint_read name)
  _fltoint_resolve(${name} "")
  foreach(fltoint_fact IN LISTS _fltoint_shared_facts _fltoint_own_facts)
    set(FLTOINT_${fltoint_fact} "${r_${fltoint_fact}}")
  endforeach()
  set(FLTOINT_PROCESSOR ${name})
  set(FLTOINT_REPORT ${r_REPORT})
  set(FLTOINT_EXPECTED ${FLTOINT_SOURCE_DIR}/tests/expected/${r_REPORT}.txt)
  set(FLTOINT_DEVIATIONS "")
  if(EXISTS ${FLTOINT_SOURCE_DIR}/tests/expected/${r_REPORT}.qemu.json)
    set(FLTOINT_DEVIATIONS ${FLTOINT_SOURCE_DIR}/tests/expected/${r_REPORT}.qemu.json)
  endif()
endmacro()

# What the emulator's -L names: the sysroot, or a root of the build's own.
function(fltoint_emulator_root build_dir out)
  if(FLTOINT_EMULATOR_LIB)
    set(${out} ${build_dir}/emulator-root PARENT_SCOPE)
  else()
    set(${out} /usr/${FLTOINT_COMPILER_TRIPLE} PARENT_SCOPE)
  endif()
endfunction()

# A quoted string of any text, in the escapes that JSON and C++ share; each
# newline becomes NEWLINE, so that a C++ literal can break its line there.
function(fltoint_quote value newline out)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  string(REPLACE "\n" "${newline}" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

function(_fltoint_json_string value out)
  fltoint_quote("${value}" "\\n" value)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(fltoint_json_list out)
  set(items "")
  foreach(item IN LISTS ARGN)
    _fltoint_json_string("${item}" item)
    list(APPEND items "${item}")
  endforeach()
  list(JOIN items ", " items)
  set(${out} "[${items}]" PARENT_SCOPE)
endfunction()

# "key": "value" pairs for fltoint_json, from KEY VALUE ... (a value may be empty).
function(fltoint_json_pairs out)
  set(pairs "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 1 ${last} 2)
    math(EXPR j "${i} + 1")
    _fltoint_json_string("${ARGV${j}}" value)
    list(APPEND pairs "\"${ARGV${i}}\": ${value}")
  endforeach()
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

# The facts of the processor read last by fltoint_read, as one JSON object;
# the build adds its own keys as "key": json pairs.
function(fltoint_json build_dir out)
  fltoint_emulator_root(${build_dir} root)
  fltoint_json_pairs(pairs processor "${FLTOINT_PROCESSOR}" report "${FLTOINT_REPORT}" expected "${FLTOINT_EXPECTED}"
                     deviations "${FLTOINT_DEVIATIONS}" emulator_root "${root}")
  foreach(fact IN LISTS _fltoint_own_facts _fltoint_shared_facts)
    if(fact IN_LIST _fltoint_list_facts)
      fltoint_json_list(value ${FLTOINT_${fact}})
    elseif(fact IN_LIST _fltoint_bool_facts)
      if(FLTOINT_${fact})
        set(value true)
      else()
        set(value false)
      endif()
    else()
      _fltoint_json_string("${FLTOINT_${fact}}" value)
    endif()
    string(TOLOWER ${fact} key)
    list(APPEND pairs "\"${key}\": ${value}")
  endforeach()
  list(APPEND pairs ${ARGN})
  list(JOIN pairs ",\n  " pairs)
  set(${out} "{\n  ${pairs}\n}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # The compiler a build here uses.
  set(compiler c++)
  if(DEFINED ENV{CXX} AND NOT "$ENV{CXX}" STREQUAL "")
    set(compiler $ENV{CXX})
  endif()
  if(PROCESSOR STREQUAL "host")
    fltoint_target(${compiler} PROCESSOR)
  elseif(PROCESSOR AND NOT PROCESSOR STREQUAL "others")
    fltoint_name(${PROCESSOR} PROCESSOR)
  endif()
  if(PROCESSOR STREQUAL "others")
    fltoint_target(${compiler} host)
    if(RELEASE)
      set(release ${RELEASE})
    else()
      file(STRINGS /etc/os-release release REGEX "^VERSION_CODENAME=")
      string(REGEX REPLACE "^VERSION_CODENAME=\"?([^\"]*)\"?$" "\\1" release "${release}")
    endif()
    fltoint_processors(every)
    set(names "")
    foreach(name IN LISTS every)
      fltoint_read(${name})
      if(name STREQUAL host)
        continue()
      elseif(release IN_LIST FLTOINT_RELEASES)
        list(APPEND names ${name})
      else()
        string(REPLACE ";" ", " releases "${FLTOINT_RELEASES}")
        message(NOTICE "${name}: not built on Debian ${release}, whose archive has no cross toolchain or C library for it "
                       "(only: ${releases})")
      endif()
    endforeach()
    set(PROCESSOR "")
  elseif(PROCESSOR)
    set(names ${PROCESSOR})
  else()
    fltoint_processors(names)
  endif()
  set(text "")
  set(objects "")
  foreach(name IN LISTS names)
    fltoint_read(${name})
    if(FACT)
      set(value "")
      set(found OFF)
      foreach(fact IN LISTS _fltoint_shared_facts _fltoint_own_facts ITEMS PROCESSOR REPORT EXPECTED DEVIATIONS)
        string(TOLOWER ${fact} key)
        if(key STREQUAL FACT)
          string(REPLACE ";" " " value "${FLTOINT_${fact}}")
          set(found ON)
        endif()
      endforeach()
      if(FACT STREQUAL "emulator_root")
        fltoint_emulator_root(build-${name} value)
      elseif(NOT found)
        message(FATAL_ERROR "facts: no fact ${FACT}; the facts are listed in cmake/facts.cmake")
      endif()
      if(PROCESSOR)
        string(APPEND text "${value}\n")
      else()
        string(APPEND text "${name} ${value}\n")
      endif()
    else()
      fltoint_json(build-${name} object)
      list(APPEND objects "${object}")
    endif()
  endforeach()
  if(NOT FACT)
    if(PROCESSOR)
      set(text "${objects}\n")
    else()
      list(JOIN objects ",\n" objects)
      set(text "{\"processors\": [\n${objects}\n]}\n")
    endif()
  endif()
  # Through the inherited standard output: opening /dev/stdout anew would
  # write past what others write to the same file.
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${text}" COMMAND_ERROR_IS_FATAL ANY)
endif()
