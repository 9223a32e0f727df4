# WASI: one WebAssembly module, run by Node.js's WASI through the project's
# runner, tools/wasi-run.mjs, which hands it the arguments, the environment
# and the standard files and hands back its status. Included with
# FLTOINT_SYSTEM_STEP facts (by cmake/facts.cmake), toolchain (by
# cmake/processor.cmake) or build (by CMakeLists.txt).

if(FLTOINT_SYSTEM_STEP STREQUAL "facts")
  # WebAssembly is no Debian architecture.
  set(fltoint_system_required "")
  return()
endif()

if(FLTOINT_SYSTEM_STEP STREQUAL "toolchain")
  # CMake knows no WASI platform: a generic one, whose programs are modules.
  fltoint_toolchain(CMAKE_SYSTEM_NAME Generic)
  # Node 18 has WASI only behind a flag, and every version notes on standard
  # error that it is experimental.
  find_program(FLTOINT_NODE node)
  if(NOT FLTOINT_NODE)
    message(FATAL_ERROR "node, which runs ${FLTOINT_PROCESSOR}'s programs, is not installed: ${fltoint_how} "
                        "(Debian: nodejs)")
  endif()
  execute_process(COMMAND ${FLTOINT_NODE} --version OUTPUT_VARIABLE node_version
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(command ${FLTOINT_NODE} --no-warnings)
  if(node_version MATCHES "^v1[0-9]\\.")
    list(APPEND command --experimental-wasi-unstable-preview1)
  endif()
  get_filename_component(runner ${CMAKE_CURRENT_LIST_DIR}/../../tools/wasi-run.mjs ABSOLUTE)
  fltoint_toolchain(CMAKE_CROSSCOMPILING_EMULATOR ${command} ${runner})
  # GNU objdump reads no WebAssembly.
  find_program(CMAKE_OBJDUMP llvm-objdump)
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  return()
endif()

# The executable: one module, linked whole by wasm-ld: no loader, search path
# or position independence. wasi-libc and compiler-rt's builtins, nothing of
# the C++ runtime.
function(fltoint_system_executable name)
  target_link_options(${name} PRIVATE -nostdlib++)
endfunction()
