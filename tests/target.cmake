# What the target can change, run in every Linux processor's suite (under its
# emulator where it is foreign): the report and its runs, the ELF and the
# package, the built code, the build matrix, and the porter's check as built
# for the target, on its own C library and its own C++ (char signedness,
# size_t, byte order).

probe_test(report report ${probe})
probe_test(truncation truncation ${truncate})
probe_test(default-nan default-nan --probe $<TARGET_FILE:fltoint-default-nan>)

# The table-driven checks: arguments, environment, standard input, output
# failures, writes, linkage.
driver_cases(cases cases)
# The locale with a decimal comma, made once for the tree in the target's byte
# order and shown to load in the target's C library, for the runs that name it.
set(locale_dir --locale-dir ${CMAKE_CURRENT_BINARY_DIR}/locale)
probe_test(locale locale ${locale_dir} --decimal-comma $<TARGET_FILE:fltoint-decimal-comma>)
set_tests_properties(locale PROPERTIES FIXTURES_SETUP decimal-comma-locale)
driver_cases(locale_cases locale-cases)
foreach(name IN LISTS cases)
  string(REPLACE "." ";" check_and_case ${name})
  probe_test(${name} ${check_and_case} ${probe} --config $<CONFIG> ${locale_dir})
endforeach()
set_tests_properties(${locale_cases} PROPERTIES FIXTURES_REQUIRED decimal-comma-locale)

probe_test(package package ${probe} --config $<CONFIG> ${installed})

# The probe's conversion reaches what GCC's own cast reaches there.
probe_test(conversion conversion)
# The built probe divides four times and converts eight times at run time,
# with the processor's instructions or routines, the conversion in its 64-bit
# form; and what the facts say it is done by is what it calls and executes.
set(built --object $<TARGET_OBJECTS:fltoint> ${probe})
probe_test(run-time run-time ${built})
probe_test(done-by done-by ${built})
# And the build holds it to the processor's Debian baseline.
if(FLTOINT_RUNTIME STREQUAL "compiler-rt")
  # The baseline holds GCC and GNU as, which the base's suite shows.
  message(STATUS "baseline: ${processor} is built by clang, whose integrated assembler takes no baseline flags")
elseif(FLTOINT_BEYOND_BASELINE)
  probe_test(baseline baseline --compiler ${FLTOINT_GCC} --work ${CMAKE_CURRENT_BINARY_DIR}/builds/baseline)
else()
  message(STATUS "baseline: no instruction beyond ${processor}'s Debian baseline that its assembler can be told to refuse")
endif()

# The same report from each compiler at the extremes of optimisation and with
# link-time optimisation, and with undefined behaviour trapped; under the
# sanitizers where their runtimes work. A variant's base builds the same
# source for the same instruction with every level, so there one build with
# each compiler shows that its ABI and byte order give the same report.
if(FLTOINT_VARIANT_OF)
  set(levels O2)
  set(lto_levels)
else()
  set(levels O0 O2 Os)
  set(lto_levels O2)
endif()
# The host adds the rest of the matrix (host.cmake).
list(APPEND levels ${host_levels})
list(APPEND lto_levels ${host_lto_levels})


# Wherever the facts say clang builds it, this processor's own suite shows it,
# a variant's too: its triple and ABI flags are its own.
set(families gcc)
if(FLTOINT_RUNTIME STREQUAL "compiler-rt")
  # g++ has no --rtlib: a build of its links libgcc's routines, its base's.
  set(families)
  message(STATUS "gcc: ${processor} links compiler-rt's builtins, which only clang builds with")
endif()
if(FLTOINT_CLANG)
  list(APPEND families clang)
else()
  message(STATUS "clang: clang does not build for ${processor} (FLTOINT_CLANG)")
endif()
foreach(family IN LISTS families)
  set(compiler ${compiler_${family}})
  foreach(level IN LISTS levels)
    build_cell(${family} ${level} ${compiler} -${level} EXTRA ${events})
  endforeach()
  foreach(level IN LISTS lto_levels)
    build_cell(${family} ${level}-lto ${compiler} -${level} LTO EXTRA ${events})
  endforeach()
  if(host_native_flag_${family})
    build_cell(${family} O3-native ${compiler} "-O3 ${host_native_flag_${family}}" NATIVE EXTRA ${events})
  endif()
  # Undefined behaviour trapped in place: needs no runtime, so every processor has it.
  # Each canary is built in its build's cell, with the same options.
  build_cell(${family} trap ${compiler} "-O2 ${trap_${family}}" TRAP CANARY canary.${family}-trap EXTRA ${events})
  # Math modes that assume NaN and infinity away must not build at all.
  foreach(mode fast-math finite-math-only)
    probe_test(refuse.${family}-${mode} refuse --compiler ${compiler} --flags=-f${mode})
  endforeach()
  set(sanitizers "${FLTOINT_SANITIZERS_${family}}")
  if(sanitizers)
    build_cell(${family} sanitize ${compiler} -O2 SANITIZE ${sanitizers} CANARY canary.${family} EXTRA ${events})
  else()
    message(STATUS "${family}: no sanitizer runtime for ${processor}; undefined behaviour is trapped instead")
  endif()
endforeach()

# The porter's check as built for the target and run there: its own expected
# report, as a file and on standard input; the probe's report through it;
# what it lists and its help; a compiler's triple for the processor; the bad
# inputs that go through the target's C library; a console's input that
# stays open, whose wait is the target's poll; and a short fuzz run, for
# what the target's C++ can change. Its rules judge the same data on every
# target: once.cmake runs them over every processor's reports.
set(check --check-program $<TARGET_FILE:fltoint-check>)
set(check_target_cases own-file own-stdin capture-stdin probe list help triples
                       bad-directory bad-missing bad-endless-stdin bad-endless-file bad-high-byte
                       live-whole live-half)
foreach(case IN LISTS check_target_cases)
  probe_test(check.${case} check ${case} ${check} ${probe} --sample)
endforeach()
probe_test(check-fuzz check-fuzz ${check} --sample)
