# Windows: a PE executable, built by Debian's mingw-w64 and run by wine
# through the tree's runner, wine-run (written from windows-run.in beside
# this file, once for the tree). Included with FLTOINT_SYSTEM_STEP facts (by
# cmake/facts.cmake), toolchain (by cmake/processor.cmake) or build (by
# CMakeLists.txt).

if(FLTOINT_SYSTEM_STEP STREQUAL "facts")
  # No Debian package is made of a Windows program; the DLLs it may import.
  set(fltoint_system_required PE_IMPORTS)
  return()
endif()

if(FLTOINT_SYSTEM_STEP STREQUAL "toolchain")
  fltoint_toolchain(CMAKE_SYSTEM_NAME Windows)
  # wine, quiet and without the prompts for its Gecko and Mono, in one prefix
  # for the tree; the build tests' trees share their suite's. The suite's
  # first test starts the prefix's server for good and its last ends it.
  set(FLTOINT_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "The prefix in which wine runs this tree's programs")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                 WORLD_EXECUTE)
  fltoint_toolchain(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  # clang for mingw-w64 (--target, CMAKE_CXX_COMPILER_TARGET) takes
  # Debian's mingw-w64 headers by itself, but neither the C++ headers nor
  # the libraries of its GCC (libstdc++, libgcc), whose directory the cross
  # g++ names; it links with lld, since GNU ld for mingw-w64 is not its
  # default.
  execute_process(COMMAND ${FLTOINT_COMPILER_TRIPLE}-g++-win32 -print-libgcc-file-name
                  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND libgcc)
    get_filename_component(gcc_dir ${libgcc} DIRECTORY)
    fltoint_toolchain(FLTOINT_CLANG_HEADER_FLAGS -isystem ${gcc_dir}/include/c++
                      -isystem ${gcc_dir}/include/c++/${FLTOINT_COMPILER_TRIPLE})
    if(CMAKE_CXX_COMPILER MATCHES "clang")
      list(JOIN FLTOINT_CLANG_HEADER_FLAGS " " header_flags)
      fltoint_toolchain(CMAKE_CXX_COMPILER_ARG1 "${CMAKE_CXX_COMPILER_ARG1} ${header_flags}")
      fltoint_toolchain(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L${gcc_dir}")
    endif()
  endif()
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH /usr/${FLTOINT_COMPILER_TRIPLE})
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  return()
endif()

# The executable: a PE executable has no loader search path. It imports its
# C runtime's DLL and KERNEL32.dll alone: libgcc and what the probe might
# take of libstdc++ are linked in, never their DLLs.
function(fltoint_system_executable name)
  target_link_options(${name} PRIVATE -static-libgcc -static-libstdc++)
endfunction()
