# A Windows target's suite: the probe is a PE executable run by wine, with
# standard output in text mode. Which of its tests a Windows target runs, and
# why the others do not apply, is windows-tests.json's, which the README and
# tests/README.md are checked against; this file says only how each runs.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS windows-tests.json)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/windows-tests.json windows_tests_json)
string(JSON windows_test_count LENGTH "${windows_tests_json}" tests)
math(EXPR windows_test_last "${windows_test_count} - 1")
set(windows_tests "")
foreach(i RANGE ${windows_test_last})
  string(JSON name GET "${windows_tests_json}" tests ${i} name)
  list(APPEND windows_tests ${name})
endforeach()
string(JSON windows_not_count LENGTH "${windows_tests_json}" not_here)
math(EXPR windows_not_last "${windows_not_count} - 1")
foreach(i RANGE ${windows_not_last})
  string(JSON name GET "${windows_tests_json}" not_here ${i} name)
  string(JSON why GET "${windows_tests_json}" not_here ${i} why)
  message(STATUS "${name}: ${why}")
endforeach()

# wine's prefix, made once before any test runs a program in it.
add_test(NAME wine-prefix COMMAND ${CMAKE_BINARY_DIR}/wine-run --prefix)
set_tests_properties(wine-prefix PROPERTIES FIXTURES_SETUP wine-prefix TIMEOUT 900)

function(windows_test name)
  if(NOT name IN_LIST windows_tests)
    message(FATAL_ERROR "tests/windows.cmake registers ${name}, which tests/windows-tests.json does not name")
  endif()
  set_property(GLOBAL APPEND PROPERTY fltoint_windows_tests_seen ${name})
  probe_test(${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine-prefix)
endfunction()

windows_test(report report ${probe})
windows_test(exit-status exit-status --probe $<TARGET_FILE:fltoint-exit-status>)
windows_test(truncation truncation ${truncate})
windows_test(default-nan default-nan --probe $<TARGET_FILE:fltoint-default-nan>)
windows_test(conversion conversion)
set(built --object $<TARGET_OBJECTS:fltoint> ${probe})
windows_test(run-time run-time ${built})
windows_test(done-by done-by ${built})
windows_test(linkage.build linkage build ${probe})
windows_test(output.dev-full output dev-full ${probe})
foreach(level IN ITEMS O0 O2 Os)
  build_cell(gcc ${level} ${FLTOINT_GCC} -${level} REGISTER windows_test)
endforeach()
# Undefined behaviour trapped in place needs no runtime; its canary shows
# that the build catches a plain cast of NaN.
set(trap "-fsanitize=undefined,float-cast-overflow -fsanitize-undefined-trap-on-error")
build_cell(gcc trap ${FLTOINT_GCC} "-O2 ${trap}" TRAP CANARY canary.gcc-trap REGISTER windows_test)
foreach(mode fast-math finite-math-only)
  windows_test(refuse.gcc-${mode} refuse --compiler ${FLTOINT_GCC} --flags=-f${mode})
endforeach()
message(STATUS "clang: clang does not build for ${processor} (FLTOINT_CLANG)")
# The host's check, built here natively, judges the report as wine passes it on.
windows_test(check.host check-board ${probe} --work ${FLTOINT_HOST_CHECK_TREE})

get_property(seen GLOBAL PROPERTY fltoint_windows_tests_seen)
foreach(name IN LISTS windows_tests)
  if(NOT name IN_LIST seen)
    message(FATAL_ERROR "tests/windows-tests.json names ${name}, which tests/windows.cmake does not register")
  endif()
endforeach()
