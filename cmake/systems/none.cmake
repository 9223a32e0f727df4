# A bare-metal board: one static ELF file, which qemu-system loads and runs,
# its console and its exit status carried to the host by semihosting.
# Included with FLTOINT_SYSTEM_STEP facts (by cmake/facts.cmake), toolchain
# (by cmake/processor.cmake) or build (by CMakeLists.txt).

if(FLTOINT_SYSTEM_STEP STREQUAL "facts")
  # No Debian architecture, but a machine and the link of its program.
  set(fltoint_system_required MACHINE BOARD_LINK)
  return()
endif()

if(FLTOINT_SYSTEM_STEP STREQUAL "toolchain")
  fltoint_toolchain(CMAKE_SYSTEM_NAME Generic)
  # The semihosting console is qemu's standard output; nothing else of the
  # machine's (display, monitor, serial port) may write there.
  set(command ${FLTOINT_EMULATOR} -M ${FLTOINT_MACHINE})
  if(FLTOINT_CPU)
    list(APPEND command -cpu ${FLTOINT_CPU})
  endif()
  list(APPEND command ${FLTOINT_BOARD_QEMU_FLAGS} -display none -monitor none -serial none -chardev stdio,id=console
       -semihosting-config enable=on,target=native,chardev=console -kernel)
  fltoint_toolchain(CMAKE_CROSSCOMPILING_EMULATOR ${command})
  if(FLTOINT_BOARD_CXX_HEADERS)
    # Debian's headers-only libstdc++ puts them below /usr/include/newlib/c++
    # and the GCC version, each multilib's configuration below the triple and
    # the multilib's directory, where g++ does not look by itself.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion OUTPUT_VARIABLE gcc_version
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${FLTOINT_ABI_FLAGS} -print-multi-directory
                    OUTPUT_VARIABLE multilib OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(headers /usr/include/newlib/c++/${gcc_version})
    set(config ${headers}/${FLTOINT_COMPILER_TRIPLE})
    if(NOT multilib STREQUAL ".")
      string(APPEND config /${multilib})
    endif()
    fltoint_toolchain(FLTOINT_CXX_HEADER_FLAGS -nostdinc++ -isystem ${headers} -isystem ${config})
    list(JOIN FLTOINT_CXX_HEADER_FLAGS " " header_flags)
    fltoint_toolchain(CMAKE_CXX_COMPILER_ARG1 "${CMAKE_CXX_COMPILER_ARG1} ${header_flags}")
  endif()
  # The compiler's test programs link no start-up code and no memory map.
  fltoint_toolchain(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH /usr/${FLTOINT_COMPILER_TRIPLE})
  fltoint_toolchain(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  return()
endif()

# The executable: the board's own start-up code and memory map, the C library
# and its semihosting layer as the facts name them, nothing of the C++
# runtime; static, so no search path and no loader.
function(fltoint_system_executable name)
  if(FLTOINT_BOARD_START)
    # One for the tree, or for each cell of the build matrix, built as it is.
    set(start fltoint-board-start${fltoint_cell_suffix})
    if(NOT TARGET ${start})
      # A library of its own, so that the probe's objects are the probe's alone.
      add_library(${start} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/board/${FLTOINT_BOARD_START}-start.cpp)
      fltoint_compile_options(${start})
      # The reset handler calls main, which ISO C++ forbids a program to do.
      target_compile_options(${start} PRIVATE -Wno-pedantic)
      fltoint_cell_options(${start})
    endif()
    target_link_libraries(${name} PRIVATE ${start})
    target_link_options(${name} PRIVATE -nostartfiles -T ${PROJECT_SOURCE_DIR}/board/${FLTOINT_BOARD_START}.ld)
  endif()
  # After the objects, where the linker looks for what they need.
  target_link_options(${name} PRIVATE -nodefaultlibs)
  target_link_libraries(${name} PRIVATE ${FLTOINT_BOARD_LINK})
endfunction()
