# Where each test runs, as tests/where.json says it: tests/CMakeLists.txt
# includes this for the build's suite, and the where.* tests include it in a
# script of their own (CMake's -P), with probe_test standing in, to show what
# it registers and what it stops on.

# Where each test runs is tests/where.json's. This build's suite is its
# system's (none: a board's, wasi, windows), or linux-emulated for a foreign
# Linux processor. Where the table lists the suite's tests, suite_test
# registers only those, and leaves out one that the table leaves out on one
# of this target's parts, saying why; every suite's table says why each test
# that is not there does not apply.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS where.json)
endif()
file(READ ${CMAKE_CURRENT_LIST_DIR}/where.json where_json)
set(suite ${FLTOINT_SYSTEM})
if(suite STREQUAL "linux" AND CMAKE_CROSSCOMPILING)
  set(suite linux-emulated)
endif()
set(suite_listed OFF)
set(suite_runs "")
string(JSON suite_json ERROR_VARIABLE no_suite GET "${where_json}" suites ${suite})
if(NOT no_suite)
  string(JSON suite_file ERROR_VARIABLE no_file GET "${suite_json}" file)
  string(JSON count ERROR_VARIABLE no_runs LENGTH "${suite_json}" runs)
  if(NOT no_runs)
    set(suite_listed ON)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON name GET "${suite_json}" runs ${i} name)
      list(APPEND suite_runs ${name})
      # Left out where one of the target's parts is one the entry names.
      string(JSON kinds ERROR_VARIABLE no_kinds LENGTH "${suite_json}" runs ${i} not_with)
      if(NOT no_kinds AND kinds GREATER 0)
        math(EXPR last_kind "${kinds} - 1")
        foreach(k RANGE ${last_kind})
          string(JSON kind MEMBER "${suite_json}" runs ${i} not_with ${k})
          string(TOUPPER ${kind} fact)
          string(JSON why ERROR_VARIABLE not_this GET "${suite_json}" runs ${i} not_with ${kind} "${FLTOINT_${fact}}")
          if(NOT not_this)
            set(suite_left_out_${name} "${why}")
          endif()
        endforeach()
      endif()
    endforeach()
  endif()
  foreach(list IN ITEMS notes not_here)
    string(JSON count ERROR_VARIABLE none LENGTH "${suite_json}" ${list})
    if(none OR count EQUAL 0)
      continue()
    endif()
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      if(list STREQUAL "notes")
        string(JSON note GET "${suite_json}" notes ${i})
        string(REPLACE "{processor}" "${FLTOINT_PROCESSOR}" note "${note}")
        message(STATUS "${note}")
      else()
        string(JSON name GET "${suite_json}" not_here ${i} name)
        string(JSON why GET "${suite_json}" not_here ${i} why)
        message(STATUS "${name}: ${why}")
      endif()
    endforeach()
  endforeach()
endif()

# A test of this suite, where its table lists it, unless the table leaves it
# out on one of this target's parts.
function(suite_test name)
  if(suite_listed)
    if(NOT name IN_LIST suite_runs)
      message(FATAL_ERROR "tests/${suite_file} registers ${name}, which tests/where.json does not name for the "
                          "${suite} suite")
    endif()
    set_property(GLOBAL APPEND PROPERTY fltoint_suite_tests_seen ${name})
    if(DEFINED suite_left_out_${name})
      message(STATUS "${name}: ${suite_left_out_${name}}")
      return()
    endif()
  endif()
  probe_test(${name} ${ARGN})
endfunction()

# Every test the table lists for the suite was registered.
function(suite_tests_done)
  get_property(seen GLOBAL PROPERTY fltoint_suite_tests_seen)
  foreach(name IN LISTS suite_runs)
    if(NOT name IN_LIST seen)
      message(FATAL_ERROR "tests/where.json names ${name} for the ${suite} suite, which tests/${suite_file} does "
                          "not register")
    endif()
  endforeach()
endfunction()
