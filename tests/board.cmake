# A board's suite: the probe runs under qemu-system, its report on the
# semihosting console. What it has no part in (a loader, arguments, an
# environment, a locale, system calls to trace, a package) is not tested.
message(STATUS "${processor} is a board: no loader, package, locale, arguments, strace, valgrind or "
               "sanitizer runtime there; its linkage is static")
message(STATUS "truncation: the fixture takes its values as arguments, and the board's start-up code passes "
               "main none")

# Which of its tests a board runs is board-tests.json's, which the README and
# tests/README.md are checked against; this file says only how each runs.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS board-tests.json)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/board-tests.json board_tests_json)
string(JSON board_test_count LENGTH "${board_tests_json}" tests)
math(EXPR board_test_last "${board_test_count} - 1")
set(board_tests "")
foreach(i RANGE ${board_test_last})
  string(JSON name GET "${board_tests_json}" tests ${i} name)
  list(APPEND board_tests ${name})
  string(JSON why ERROR_VARIABLE not_left_out GET "${board_tests_json}" tests ${i} not_with ${FLTOINT_C_LIBRARY})
  if(NOT not_left_out)
    set(board_test_left_out_${name} "${why}")
  endif()
endforeach()

# A test of the table, unless the table leaves it out for this C library.
function(board_test name)
  if(NOT name IN_LIST board_tests)
    message(FATAL_ERROR "tests/board.cmake registers ${name}, which tests/board-tests.json does not name")
  endif()
  set_property(GLOBAL APPEND PROPERTY fltoint_board_tests_seen ${name})
  if(DEFINED board_test_left_out_${name})
    message(STATUS "${name}: ${board_test_left_out_${name}}")
  else()
    probe_test(${name} ${ARGN})
  endif()
endfunction()

board_test(report report ${probe})
board_test(exit-status exit-status --probe $<TARGET_FILE:fltoint-exit-status>)
board_test(default-nan default-nan --probe $<TARGET_FILE:fltoint-default-nan>)
board_test(conversion conversion)
set(built --object $<TARGET_OBJECTS:fltoint> ${probe})
board_test(run-time run-time ${built})
board_test(done-by done-by ${built})
board_test(linkage.build linkage build ${probe})
# newlib's semihosting write returns how much it wrote, so stdio sees a failure.
board_test(output.dev-full output dev-full ${probe})
foreach(level IN ITEMS O0 O2 Os)
  build_cell(gcc ${level} ${FLTOINT_GCC} -${level} REGISTER board_test)
endforeach()
message(STATUS "clang: clang does not build for ${processor} (FLTOINT_CLANG)")
# The porter's check is a Linux program: the host's, built here natively,
# judges the board's report, given on standard input as from its console.
board_test(check.board check-board ${probe} --work ${FLTOINT_HOST_CHECK_TREE})

get_property(seen GLOBAL PROPERTY fltoint_board_tests_seen)
foreach(name IN LISTS board_tests)
  if(NOT name IN_LIST seen)
    message(FATAL_ERROR "tests/board-tests.json names ${name}, which tests/board.cmake does not register")
  endif()
endforeach()
