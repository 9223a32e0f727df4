# Linux: an ELF executable of the processor's, run by its qemu-user program
# on another processor, its loader and C library from the cross sysroot (or a
# root of the tree's own, FLTOINT_EMULATOR_LIB), and packaged for Debian.
# Included with FLTOINT_SYSTEM_STEP facts (by cmake/facts.cmake), toolchain
# (by cmake/processor.cmake) or build (by CMakeLists.txt).

if(FLTOINT_SYSTEM_STEP STREQUAL "facts")
  # A Debian architecture, whose package is made.
  set(fltoint_system_required DEBIAN_ARCH)
  return()
endif()

if(FLTOINT_SYSTEM_STEP STREQUAL "toolchain")
  fltoint_toolchain(CMAKE_SYSTEM_NAME Linux)
  fltoint_emulator_root(${CMAKE_BINARY_DIR} fltoint_emulator_root)
  if(FLTOINT_EMULATOR_LIB)
    file(MAKE_DIRECTORY ${fltoint_emulator_root})
    file(CREATE_LINK ${FLTOINT_EMULATOR_LIB} ${fltoint_emulator_root}/lib SYMBOLIC)
  endif()
  fltoint_toolchain(CMAKE_CROSSCOMPILING_EMULATOR ${FLTOINT_EMULATOR} -L ${fltoint_emulator_root})
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH /usr/${FLTOINT_COMPILER_TRIPLE})
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  if(FLTOINT_CLANG_GCC_ROOT)
    # Read by clang only: a root of the build's own that holds this triple's
    # cross GCC alone, so that clang can choose no other (the processor's
    # file says which it would take instead).
    set(fltoint_gcc_root ${CMAKE_BINARY_DIR}/gcc-root)
    file(MAKE_DIRECTORY ${fltoint_gcc_root}/lib/gcc-cross)
    file(CREATE_LINK /usr/lib/gcc-cross/${FLTOINT_COMPILER_TRIPLE}
         ${fltoint_gcc_root}/lib/gcc-cross/${FLTOINT_COMPILER_TRIPLE} SYMBOLIC)
    file(CREATE_LINK /usr/${FLTOINT_COMPILER_TRIPLE} ${fltoint_gcc_root}/${FLTOINT_COMPILER_TRIPLE} SYMBOLIC)
    fltoint_toolchain(CMAKE_CXX_COMPILER_EXTERNAL_TOOLCHAIN ${fltoint_gcc_root})
  endif()
  return()
endif()

# The executable: position-independent, relocations read-only once the
# loader has done them, the same search path in the build tree and once
# installed, as RUNPATH, which LD_LIBRARY_PATH can still override.
function(fltoint_system_executable name)
  set_target_properties(${name} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${FLTOINT_SITE_LIBDIR}"
    POSITION_INDEPENDENT_CODE ON)
  target_link_options(${name} PRIVATE -Wl,--enable-new-dtags -Wl,-z,relro)
  if(FLTOINT_SANITIZE)
    set(sanitize_flags -fsanitize=${FLTOINT_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(${name} PRIVATE ${sanitize_flags})
    target_link_options(${name} PRIVATE ${sanitize_flags})
  else()
    # The probe needs nothing of the C++ runtime, and copysign must come from
    # libc rather than from libm, which the C++ driver would put first. libgcc
    # is the static archive: where the conversion is its routine, the probe
    # still needs only the C library at run time. So are compiler-rt's
    # builtins, which take its place where the processor links them; with
    # exceptions off nothing needs the unwinder, libgcc_s, that Debian's
    # clang adds to its --rtlib=compiler-rt links.
    target_link_options(${name} PRIVATE -nodefaultlibs)
    if(FLTOINT_RUNTIME_ARCHIVE)
      target_link_libraries(${name} PRIVATE c ${FLTOINT_RUNTIME_ARCHIVE})
    else()
      target_link_libraries(${name} PRIVATE c gcc)
    endif()
  endif()
endfunction()
