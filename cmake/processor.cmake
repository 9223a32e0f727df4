# The toolchain part of the processor files in cmake/toolchains/: each file
# sets its facts (cmake/facts.cmake lists them) and then includes this one.
# Used as a toolchain file, a processor's file sets up Debian's cross compiler
# (or clang++ with -DCMAKE_CXX_COMPILER=clang++), its sysroot and the
# emulator, so that the whole test suite runs on the emulated processor.

if(FLTOINT_READING)
  # facts.cmake reads the file for its facts alone.
  set(FLTOINT_INCLUDES_PROCESSOR ON)
  return()
endif()

get_filename_component(fltoint_name "${CMAKE_PARENT_LIST_FILE}" NAME_WLE)
include(${CMAKE_CURRENT_LIST_DIR}/facts.cmake)
fltoint_read(${fltoint_name})
fltoint_how_to_get(fltoint_how)

if(FLTOINT_SYSTEM STREQUAL "none")
  # A bare-metal board: one static ELF file, which qemu-system loads and runs,
  # its console and its exit status carried to the host by semihosting.
  set(CMAKE_SYSTEM_NAME Generic)
elseif(FLTOINT_SYSTEM STREQUAL "wasi")
  # CMake knows no WASI platform: a generic one, whose programs are modules.
  set(CMAKE_SYSTEM_NAME Generic)
elseif(FLTOINT_SYSTEM STREQUAL "windows")
  set(CMAKE_SYSTEM_NAME Windows)
else()
  set(CMAKE_SYSTEM_NAME Linux)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${FLTOINT_PROCESSOR})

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
if(FLTOINT_ABI_FLAGS)
  # Part of the compiler, so that no CMAKE_CXX_FLAGS given on the command line
  # can lose them; the command line takes it as it stands, so they stand
  # apart by spaces.
  list(JOIN FLTOINT_ABI_FLAGS " " CMAKE_CXX_COMPILER_ARG1)
endif()
if(FLTOINT_C_LIBRARY STREQUAL "musl")
  # The C++ runtime that g++ links by default is glibc's libstdc++: Debian has
  # none for musl. Every program here, CMake's own checks included, links as
  # the probe does: the C library and libgcc alone.
  set(CMAKE_EXE_LINKER_FLAGS_INIT -nodefaultlibs)
  set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-lc -lgcc")
endif()
# Read by clang only: the cross compiler's own triple, with the ABI flags
# above, so that clang finds the same binutils, GCC installation and
# multilib sysroot as g++ (a variant's name is no triple of any toolchain).
set(CMAKE_CXX_COMPILER_TARGET ${FLTOINT_COMPILER_TRIPLE})

if(FLTOINT_SYSTEM STREQUAL "wasi")
  # Node.js's WASI runs the module, through the project's runner, which
  # hands it the arguments, the environment and the standard files and
  # hands back its status. Node 18 has WASI only behind a flag, and every
  # version notes on standard error that it is experimental.
  find_program(FLTOINT_NODE node)
  if(NOT FLTOINT_NODE)
    message(FATAL_ERROR "node, which runs ${FLTOINT_PROCESSOR}'s programs, is not installed: ${fltoint_how} "
                        "(Debian: nodejs)")
  endif()
  execute_process(COMMAND ${FLTOINT_NODE} --version OUTPUT_VARIABLE fltoint_node_version
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FLTOINT_NODE} --no-warnings)
  if(fltoint_node_version MATCHES "^v1[0-9]\\.")
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --experimental-wasi-unstable-preview1)
  endif()
  get_filename_component(fltoint_runner ${CMAKE_CURRENT_LIST_DIR}/../tools/wasi-run.mjs ABSOLUTE)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR ${fltoint_runner})
  # GNU objdump reads no WebAssembly.
  find_program(CMAKE_OBJDUMP llvm-objdump)
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  return()
endif()
if(FLTOINT_SYSTEM STREQUAL "none")
  # The semihosting console is qemu's standard output; nothing else of the
  # machine's (display, monitor, serial port) may write there.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FLTOINT_EMULATOR} -M ${FLTOINT_MACHINE})
  if(FLTOINT_CPU)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${FLTOINT_CPU})
  endif()
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR ${FLTOINT_BOARD_QEMU_FLAGS})
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -display none -monitor none -serial none -chardev stdio,id=console
       -semihosting-config enable=on,target=native,chardev=console -kernel)
  if(FLTOINT_BOARD_CXX_HEADERS)
    # Debian's headers-only libstdc++ puts them below /usr/include/newlib/c++
    # and the GCC version, each multilib's configuration below the triple and
    # the multilib's directory, where g++ does not look by itself.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion OUTPUT_VARIABLE fltoint_gcc_version
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${FLTOINT_ABI_FLAGS} -print-multi-directory
                    OUTPUT_VARIABLE fltoint_multilib OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(fltoint_headers /usr/include/newlib/c++/${fltoint_gcc_version})
    set(fltoint_config ${fltoint_headers}/${FLTOINT_COMPILER_TRIPLE})
    if(NOT fltoint_multilib STREQUAL ".")
      string(APPEND fltoint_config /${fltoint_multilib})
    endif()
    set(FLTOINT_CXX_HEADER_FLAGS -nostdinc++ -isystem ${fltoint_headers} -isystem ${fltoint_config})
    list(JOIN FLTOINT_CXX_HEADER_FLAGS " " fltoint_header_flags)
    string(APPEND CMAKE_CXX_COMPILER_ARG1 " ${fltoint_header_flags}")
  endif()
  # The compiler's test programs link no start-up code and no memory map.
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(CMAKE_FIND_ROOT_PATH /usr/${FLTOINT_COMPILER_TRIPLE})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  return()
endif()
if(FLTOINT_SYSTEM STREQUAL "windows")
  # wine, quiet and without the prompts for its Gecko and Mono, in one prefix
  # for the tree, made once by the first run; the build tests' trees share
  # their suite's. A wineserver that lingers half a minute keeps each run
  # from starting one anew.
  set(FLTOINT_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "The prefix in which wine runs this tree's programs")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-run @ONLY CONTENT [[#!/bin/sh
# Runs a program of this tree under wine (cmake/processor.cmake writes this).
# No Gecko, no Mono, no Wayland driver (wine 10), whose library writes to
# the program's standard error where XDG_RUNTIME_DIR is unset, and no
# debugger, which would write a crashed program's dump on its standard output.
export WINEPREFIX="@FLTOINT_WINEPREFIX@" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winewayland.drv,winedbg.exe="
if [ ! -f "$WINEPREFIX/fltoint-ready" ]; then
  mkdir -p "$WINEPREFIX" || exit 125
  # wine's own messages while it makes the prefix are not the program's.
  flock "$WINEPREFIX/fltoint-lock" sh -c '[ -f "$WINEPREFIX/fltoint-ready" ] || {
    wineboot -i >/dev/null 2>&1 && : > "$WINEPREFIX/fltoint-ready"; }' || exit 125
fi
# --prefix: the prefix made, nothing run.
[ "$*" != --prefix ] || exit 0
# wine's own processes (services.exe and the rest) outlive a program for as
# long as the server lingers, holding its standard output open: where this
# prefix's server is not running, they start here, on /dev/null.
server=$(stat -c '%d %i' "$WINEPREFIX" | { read -r dev ino; printf 'server-%x-%x' "$dev" "$ino"; })
for socket in /tmp/.wine-"$(id -u)"/"$server"/socket /tmp/wine-*/"$server"/socket; do
  [ -S "$socket" ] && exec wine "$@"
done
wineserver -p30 >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
exec wine "$@"
]])
  file(CHMOD ${CMAKE_BINARY_DIR}/wine-run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  set(CMAKE_FIND_ROOT_PATH /usr/${FLTOINT_COMPILER_TRIPLE})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  return()
endif()
fltoint_emulator_root(${CMAKE_BINARY_DIR} fltoint_emulator_root)
if(FLTOINT_EMULATOR_LIB)
  file(MAKE_DIRECTORY ${fltoint_emulator_root})
  file(CREATE_LINK ${FLTOINT_EMULATOR_LIB} ${fltoint_emulator_root}/lib SYMBOLIC)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${FLTOINT_EMULATOR} -L ${fltoint_emulator_root})

set(CMAKE_FIND_ROOT_PATH /usr/${FLTOINT_COMPILER_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

if(FLTOINT_CLANG_GCC_ROOT)
  # Read by clang only: a root of the build's own that holds this triple's
  # cross GCC alone, so that clang can choose no other (the processor's
  # file says which it would take instead).
  set(fltoint_gcc_root ${CMAKE_BINARY_DIR}/gcc-root)
  file(MAKE_DIRECTORY ${fltoint_gcc_root}/lib/gcc-cross)
  file(CREATE_LINK /usr/lib/gcc-cross/${FLTOINT_COMPILER_TRIPLE} ${fltoint_gcc_root}/lib/gcc-cross/${FLTOINT_COMPILER_TRIPLE}
       SYMBOLIC)
  file(CREATE_LINK /usr/${FLTOINT_COMPILER_TRIPLE} ${fltoint_gcc_root}/${FLTOINT_COMPILER_TRIPLE} SYMBOLIC)
  set(CMAKE_CXX_COMPILER_EXTERNAL_TOOLCHAIN ${fltoint_gcc_root})
endif()
