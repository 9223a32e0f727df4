# WebAssembly's suite: the module runs under Node.js's WASI (tools/wasi-run.mjs),
# which hands it its arguments, environment and standard files. What the
# target has no part in is not tested: tests/where.json says why, and so does
# the configure step.
suite_test(report report ${probe})
suite_test(exit-status exit-status --probe $<TARGET_FILE:fltoint-exit-status>)
suite_test(truncation truncation ${truncate})
suite_test(default-nan default-nan --probe $<TARGET_FILE:fltoint-default-nan>)
# wasi-libc's locale is musl's: setlocale takes the German locale's name,
# and printf's radix point stays "." (the locale test shows it).
set(locale_dir --locale-dir ${CMAKE_CURRENT_BINARY_DIR}/locale)
suite_test(locale locale ${locale_dir} --decimal-comma $<TARGET_FILE:fltoint-decimal-comma>)
set_tests_properties(locale PROPERTIES FIXTURES_SETUP decimal-comma-locale)
driver_cases(locale_cases locale-cases)
foreach(case IN ITEMS args-help args-many env-empty env-lc-all env-lang env-lc-numeric stdin-closed stdin-data
                      stdin-silent-pipe)
  suite_test(run.${case} run ${case} ${probe} ${locale_dir})
endforeach()
set_tests_properties(${locale_cases} PROPERTIES FIXTURES_REQUIRED decimal-comma-locale)
# Node.js ignores SIGPIPE for itself, so a write to a pipe whose reader is
# gone fails with EPIPE whatever the signal's action (output.reader-gone).
foreach(case IN ITEMS dev-full reader-gone reader-gone-sigpipe-ignored)
  suite_test(output.${case} output ${case} ${probe})
endforeach()
suite_test(linkage.build linkage build ${probe})

suite_test(conversion conversion)
set(built --object $<TARGET_OBJECTS:fltoint> ${probe})
suite_test(run-time run-time ${built})
suite_test(done-by done-by ${built})

set(compiler ${CMAKE_CXX_COMPILER})
foreach(level IN ITEMS O0 O2 Os)
  build_cell(clang ${level} ${compiler} -${level} REGISTER suite_test)
endforeach()
build_cell(clang O2-lto ${compiler} -O2 LTO REGISTER suite_test)
build_cell(clang trap ${compiler} "-O2 ${trap_clang}" TRAP CANARY canary.clang-trap REGISTER suite_test)
foreach(mode fast-math finite-math-only)
  suite_test(refuse.clang-${mode} refuse --compiler ${compiler} --flags=-f${mode})
endforeach()

# The host's check, built here natively (in the tree that
# FLTOINT_HOST_CHECK_TREE names), judges the module's report.
suite_test(check.host check-board ${probe} --work ${FLTOINT_HOST_CHECK_TREE})
