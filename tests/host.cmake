# What needs this machine's own processor: valgrind, a preload library that
# traps the run's exceptions, -march=native, the probe beside the check (which
# qemu-user does not run as a foreign child by itself), and a tree of its own.
# Included before the suite, whose builds also record the exceptions here.

probe_test(memcheck memcheck ${probe})
set(events)
if(processor STREQUAL "x86_64-linux-gnu")
  # Each floating-point exception of the run, trapped where it happens.
  add_library(fpe_events MODULE fixtures/fpe_events.cpp)
  target_compile_options(fpe_events PRIVATE -Wall -Wextra -fno-exceptions -fno-rtti)
  set(events --events $<TARGET_FILE:fpe_events>)
  probe_test(events events ${probe} ${events})
endif()

# A write that fails with errno left at zero, as newlib's can: the probe must
# give a true reason, not strerror(0).
add_library(fflush_no_reason MODULE fixtures/fflush_no_reason.cpp)
target_compile_options(fflush_no_reason PRIVATE -Wall -Wextra -fno-exceptions -fno-rtti)
probe_test(output.no-reason output-no-reason ${probe} --preload $<TARGET_FILE:fflush_no_reason>)
probe_test(check.write-error-no-reason check-output-no-reason --check-program $<TARGET_FILE:fltoint-check>
           --preload $<TARGET_FILE:fflush_no_reason>)
# The same, after printing that left errno at ENOMEM: a leftover is no reason.
add_library(output_leaves_enomem MODULE fixtures/output_leaves_enomem.cpp)
target_compile_options(output_leaves_enomem PRIVATE -Wall -Wextra -fno-exceptions -fno-rtti)
probe_test(check.write-error-leftover-errno check-output-no-reason --check-program $<TARGET_FILE:fltoint-check>
           --preload $<TARGET_FILE:output_leaves_enomem>)

# A tree configured with a site directory of its own, which the manual page
# and the search paths must name in place of the default.
probe_test(site site ${installed} --work ${CMAKE_CURRENT_BINARY_DIR}/builds/site)

# What the site directory's search costs where it is absent, against the
# loader's own account of the directories it tries.
probe_test(site-search site-search ${probe})

# The rest of the build matrix, cheap here: every level, LTO at each of the
# higher ones, and this machine's own processor.
set(host_levels O1 O3)
set(host_lto_levels O3 Os)

# The probe beside the check, and stand-ins for it; the preload, for a
# child that hangs between fork and exec.
add_library(dup2_hangs MODULE fixtures/dup2_hangs.cpp)
target_compile_options(dup2_hangs PRIVATE -Wall -Wextra -fno-exceptions -fno-rtti)
set(check --check-program $<TARGET_FILE:fltoint-check>)
driver_cases(cases cases check-beside)
foreach(case IN LISTS cases)
  probe_test(check-beside.${case} check-beside ${case} ${check} ${probe} --preload $<TARGET_FILE:dup2_hangs>)
endforeach()
set(host_native_flag_gcc "${FLTOINT_NATIVE_FLAG_gcc}")
set(host_native_flag_clang "${FLTOINT_NATIVE_FLAG_clang}")
