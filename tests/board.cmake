# A board's suite: the probe runs under qemu-system, its report on the
# semihosting console. What it has no part in (a loader, arguments, an
# environment, a locale, system calls to trace, a package) is not tested.
# Which of its tests a board runs, and why the others do not apply there, is
# tests/where.json's; this file says only how each runs.
suite_test(report report ${probe})
suite_test(exit-status exit-status --probe $<TARGET_FILE:fltoint-exit-status>)
suite_test(default-nan default-nan --probe $<TARGET_FILE:fltoint-default-nan>)
suite_test(conversion conversion)
set(built --object $<TARGET_OBJECTS:fltoint> ${probe})
suite_test(run-time run-time ${built})
suite_test(done-by done-by ${built})
suite_test(linkage.build linkage build ${probe})
# newlib's semihosting write returns how much it wrote, so stdio sees a failure.
suite_test(output.dev-full output dev-full ${probe})
foreach(level IN ITEMS O0 O2 Os)
  build_cell(gcc ${level} ${FLTOINT_GCC} -${level} REGISTER suite_test)
endforeach()
message(STATUS "clang: clang does not build for ${processor} (FLTOINT_CLANG)")
# The porter's check is a Linux program: the host's, built here natively,
# judges the board's report, given on standard input as from its console.
suite_test(check.board check-board ${probe} --work ${FLTOINT_HOST_CHECK_TREE})
