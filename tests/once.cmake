# What no target changes, run once, natively: the check's rules over every
# processor's expected reports and recorded deviations, its answers to bad and
# lenient input and to real captures, fuzzing it under the sanitizers; the
# tools' own decisions; the documents against the data they describe.

# What the tools decide does not depend on the compiler of the tree that
# runs them: a second tree of this processor (CI's of clang's) leaves them
# out by their label, tools.
function(tool_test name)
  probe_test(${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS tools)
endfunction()
tool_test(run-tests run-tests)
tool_test(driver driver)
tool_test(personality personality)
# Each C library's spellings, from its part, against every expected report.
tool_test(libc-facts libc-facts)
# A native configure whose compiler names another vendor in its triple, and
# configures given -DPROCESSOR.
foreach(tool IN ITEMS configure facts)
  driver_cases(cases cases ${tool})
  foreach(case IN LISTS cases)
    tool_test(${tool}.${case} ${tool} ${case})
  endforeach()
endforeach()
# The tools' own decisions: the processors of a release, the packages named
# for each step, the suites run, the skips accepted in a Debian root.
foreach(tool IN ITEMS others deps judge-skips where check-data)
  driver_cases(cases cases ${tool})
  foreach(case IN LISTS cases)
    tool_test(${tool}.${case} ${tool} ${case})
  endforeach()
endforeach()
tool_test(cross-suites cross-suites)
add_test(NAME docs COMMAND ${python} ${PROJECT_SOURCE_DIR}/tools/processors --check --check-program $<TARGET_FILE:fltoint-check>)

# The check's judgement of every processor's data, by the check as built here
# and by one built with char unsigned, the trait of the Arm, POWER and s390x
# C++ ABIs, so that a byte above 0x7f is read alike there.
set(unsigned_check_sources ${FLTOINT_CHECK_SOURCES})
list(TRANSFORM unsigned_check_sources PREPEND ${PROJECT_SOURCE_DIR}/)
fltoint_executable(fltoint-check-unsigned-char ${unsigned_check_sources})
target_include_directories(fltoint-check-unsigned-char PRIVATE ${PROJECT_BINARY_DIR})
target_compile_options(fltoint-check-unsigned-char PRIVATE -funsigned-char)
add_dependencies(fltoint-check-unsigned-char fltoint-check-data)
# The one with char unsigned runs the target's cases too, here on every
# processor's report where they take one.
driver_cases(unsigned_cases cases check)
set(cases ${unsigned_cases})
list(REMOVE_ITEM cases ${check_target_cases})
foreach(case IN LISTS cases)
  probe_test(check.${case} check ${case} ${check} ${probe})
endforeach()
foreach(case IN LISTS unsigned_cases)
  probe_test(check-unsigned-char.${case} check ${case} --check-program $<TARGET_FILE:fltoint-check-unsigned-char>
             ${probe})
endforeach()
# Every cut of a real report and hundreds of random inputs, also under the
# sanitizers where they work.
probe_test(check-fuzz.every-cut check-fuzz ${check})
probe_test(check-fuzz.unsigned-char check-fuzz --check-program $<TARGET_FILE:fltoint-check-unsigned-char>)
# The trait is the ABI's, not the compiler's: a second tree of this processor
# leaves these out by their label, unsigned-char.
list(TRANSFORM unsigned_cases PREPEND check-unsigned-char. OUTPUT_VARIABLE unsigned_tests)
set_tests_properties(${unsigned_tests} check-fuzz.unsigned-char PROPERTIES LABELS unsigned-char)
foreach(family IN LISTS families)
  if(FLTOINT_SANITIZERS_${family})
    probe_test(check-fuzz.${family}-sanitize check-fuzz ${check} --compiler ${compiler_${family}}
               --sanitize=${FLTOINT_SANITIZERS_${family}} --work ${CMAKE_CURRENT_BINARY_DIR}/builds/check-${family}-sanitize)
  endif()
endforeach()
