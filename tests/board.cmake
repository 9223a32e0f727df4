# A board's suite: the probe runs under qemu-system, its report on the
# semihosting console. What it has no part in (a loader, arguments, an
# environment, a locale, system calls to trace, a package) is not tested.
message(STATUS "${processor} is a board: no loader, package, locale, arguments, strace, valgrind or "
               "sanitizer runtime there; its linkage is static")
message(STATUS "truncation: the fixture takes its values as arguments, and the board's start-up code passes "
               "main none")
probe_test(report report ${probe})
probe_test(exit-status exit-status --probe $<TARGET_FILE:fltoint-exit-status>)
if(FLTOINT_C_LIBRARY STREQUAL "newlib-nano")
  message(STATUS "default-nan: newlib-nano's printf writes no long long, so the fixture cannot show the bits")
else()
  probe_test(default-nan default-nan --probe $<TARGET_FILE:fltoint-default-nan>)
endif()
probe_test(conversion conversion)
set(built --object $<TARGET_OBJECTS:fltoint> ${probe})
probe_test(run-time run-time ${built})
probe_test(done-by done-by ${built})
probe_test(linkage.build linkage build ${probe})
if(FLTOINT_C_LIBRARY MATCHES "^newlib")
  # newlib's semihosting write returns how much it wrote, so stdio sees a failure.
  probe_test(output.dev-full output dev-full ${probe})
else()
  message(STATUS "output: ${FLTOINT_C_LIBRARY} writes each character with semihosting's SYS_WRITEC, which "
                 "returns nothing, so no failed write can be seen")
endif()
foreach(level IN ITEMS O0 O2 Os)
  probe_test(build.gcc-${level} build --compiler ${FLTOINT_GCC} --flags=-${level}
             --work ${CMAKE_CURRENT_BINARY_DIR}/builds/gcc-${level})
endforeach()
message(STATUS "clang: clang does not build for ${processor} (FLTOINT_CLANG)")
# The porter's check is a Linux program: the host's, built here natively,
# judges the board's report, given on standard input as from its console.
probe_test(check.board check-board ${probe} --work ${CMAKE_CURRENT_BINARY_DIR}/builds/host-check)
