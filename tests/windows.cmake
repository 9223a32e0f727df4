# A Windows target's suite: the probe is a PE executable run by wine, with
# standard output in text mode. Which of its tests a Windows target runs, and
# why the others do not apply, is tests/where.json's, which the README and
# tests/README.md are checked against; this file says only how each runs.
# wine's prefix, made before any test runs a program in it, and its server,
# started for good before them and ended after them (wine-run says why).
add_test(NAME wine-start COMMAND ${CMAKE_BINARY_DIR}/wine-run --start)
set_tests_properties(wine-start PROPERTIES FIXTURES_SETUP wine TIMEOUT 900)
add_test(NAME wine-stop COMMAND ${CMAKE_BINARY_DIR}/wine-run --stop)
set_tests_properties(wine-stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)

function(windows_test name)
  suite_test(${name} ${ARGN})
  if(TEST ${name})
    set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED wine)
  endif()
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
# With g++, and with clang where the processor's file says it builds it
# (tests/where.json leaves those out elsewhere). Undefined behaviour trapped
# in place needs no runtime; its canary shows that the build catches a plain
# cast of NaN.
foreach(family IN ITEMS gcc clang)
  set(compiler ${compiler_${family}})
  foreach(level IN ITEMS O0 O2 Os)
    build_cell(${family} ${level} ${compiler} -${level} REGISTER windows_test)
  endforeach()
  build_cell(${family} trap ${compiler} "-O2 ${trap_${family}}" TRAP CANARY canary.${family}-trap REGISTER windows_test)
  foreach(mode fast-math finite-math-only)
    windows_test(refuse.${family}-${mode} refuse --compiler ${compiler} --flags=-f${mode})
  endforeach()
endforeach()
# The host's check, built here natively, judges the report as wine passes it on.
windows_test(check.host check-board ${probe} --work ${FLTOINT_HOST_CHECK_TREE})
