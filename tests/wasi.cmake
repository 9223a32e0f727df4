# WebAssembly's suite: the module runs under Node.js's WASI (tools/wasi-run.mjs),
# which hands it its arguments, environment and standard files. What the
# target has no part in is not tested, and the configure step says why.
message(STATUS "events: WebAssembly has no floating-point exception flags or traps, and wasi-libc's fenv.h "
               "has no exception to enable, so no exception can be recorded")
message(STATUS "package, linkage.install, site: a WebAssembly module is no Debian architecture's, and has no "
               "loader, search path or symbol versions; linkage.build reads its imports")
message(STATUS "writes.*, memcheck: strace and valgrind would watch Node.js, not the module")
message(STATUS "output.stdout-closed: Node.js opens /dev/null in place of a closed standard output at its "
               "start, so the module never sees it closed")
message(STATUS "baseline, the sanitizer runtimes, -march=native, g++: clang alone builds for WebAssembly, "
               "which has no Debian baseline and no sanitizer runtime in Debian")
message(STATUS "check.* of the target: the porter's check starts the probe beside it, which WASI cannot; "
               "the host's check judges the module's report (check.host)")

probe_test(report report ${probe})
probe_test(exit-status exit-status --probe $<TARGET_FILE:fltoint-exit-status>)
probe_test(truncation truncation ${truncate})
probe_test(default-nan default-nan --probe $<TARGET_FILE:fltoint-default-nan>)
# wasi-libc's locale is musl's: setlocale takes the German locale's name,
# and printf's radix point stays "." (the locale test shows it).
set(locale_dir --locale-dir ${CMAKE_CURRENT_BINARY_DIR}/locale)
probe_test(locale locale ${locale_dir} --decimal-comma $<TARGET_FILE:fltoint-decimal-comma>)
set_tests_properties(locale PROPERTIES FIXTURES_SETUP decimal-comma-locale)
driver_cases(locale_cases locale-cases)
foreach(case IN ITEMS args-help args-many env-empty env-lc-all env-lang env-lc-numeric stdin-closed stdin-data
                      stdin-silent-pipe)
  probe_test(run.${case} run ${case} ${probe} ${locale_dir})
endforeach()
set_tests_properties(${locale_cases} PROPERTIES FIXTURES_REQUIRED decimal-comma-locale)
# Node.js ignores SIGPIPE for itself, so a write to a pipe whose reader is
# gone fails with EPIPE whatever the signal's action (output.reader-gone).
foreach(case IN ITEMS dev-full reader-gone reader-gone-sigpipe-ignored)
  probe_test(output.${case} output ${case} ${probe})
endforeach()
probe_test(linkage.build linkage build ${probe})

probe_test(conversion conversion)
set(built --object $<TARGET_OBJECTS:fltoint> ${probe})
probe_test(run-time run-time ${built})
probe_test(done-by done-by ${built})

set(compiler ${CMAKE_CXX_COMPILER})
set(trap "-fsanitize=undefined,float-cast-overflow -fno-sanitize=function -fsanitize-trap=all")
foreach(level IN ITEMS O0 O2 Os)
  build_cell(clang ${level} ${compiler} -${level})
endforeach()
build_cell(clang O2-lto ${compiler} -O2 LTO)
build_cell(clang trap ${compiler} "-O2 ${trap}" TRAP CANARY canary.clang-trap)
foreach(mode fast-math finite-math-only)
  probe_test(refuse.clang-${mode} refuse --compiler ${compiler} --flags=-f${mode})
endforeach()

# The host's check, built here natively (in the tree that
# FLTOINT_HOST_CHECK_TREE names), judges the module's report.
probe_test(check.host check-board ${probe} --work ${FLTOINT_HOST_CHECK_TREE})
