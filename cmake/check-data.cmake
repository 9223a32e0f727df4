# The porter's check's data, written into a header by a build step from the
# project's own: every processor's facts (through fltoint_read, the one
# reader), its expected report and the emulator's deviations recorded for it,
# the rule by which fltoint_name reads a triple, and the report's layout
# (cmake/report-layout.json, which the tests and tools/processors read too).
# The check keeps no copy of its own. A build step, not configure, since
# reading every processor takes most of a configure's time, and a tree that
# builds no check (each build test's) need not pay for it.
#
# The data goes into one of the check's files only, so that it is built in
# once; the others see it through src/check.h's declarations, which give the
# definitions here their external linkage, and need its sizes at compile time
# (an array of the report's lines, one of the processors): those go into a
# second header beside the first, fltoint-check-sizes.h, which holds no object.
#
#   fltoint_check_data_target(TARGET HEADER BUILT_FOR)
#       TARGET: the custom target that writes HEADER, whenever one of the
#               files it is made from changes
#       BUILT_FOR: the processor the check is built for (may be empty)
#   cmake -DHEADER=FILE -DBUILT_FOR=NAME -P cmake/check-data.cmake
#       the build step itself: writes FILE and fltoint-check-sizes.h beside it

# A C++ string literal of any text, broken into one literal a line.
function(_fltoint_c_string value out)
  fltoint_quote("${value}" "\\n\"\n    \"" value)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# One field of a struct's designated initializer: a text, or code as it stands.
function(_fltoint_field initializer field value)
  _fltoint_c_string("${value}" value)
  set(${initializer} "${${initializer}}\n   .${field} = ${value}," PARENT_SCOPE)
endfunction()

function(_fltoint_code initializer field code)
  set(${initializer} "${${initializer}}\n   .${field} = ${code}," PARENT_SCOPE)
endfunction()

# A function's scope, so that reading every processor leaves the build's own
# FLTOINT_ variables as they were.
function(fltoint_check_data header built_for)
  fltoint_processors(names)
  # Every C library, from its part, in the reader's order, with the words
  # the check's rules say of it.
  set(libraries "")
  foreach(library IN LISTS _fltoint_c_libraries)
    _fltoint_part(C_LIBRARY ${library} "")
    foreach(fact IN LISTS _fltoint_part_words_C_LIBRARY)
      list(FIND part_set ${fact} at)
      if(at EQUAL -1)
        set(p_${fact} "")
      endif()
    endforeach()
    # Every C library spells nan and inf somehow; it may write a number and
    # an integer as glibc does.
    foreach(fact IN ITEMS PRINTF_WHOSE SPECIAL_WORDS)
      if(p_${fact} STREQUAL "")
        message(FATAL_ERROR "cmake/libc/${library}.cmake: sets no FLTOINT_${fact}, the check's words for it")
      endif()
    endforeach()
    set(entry "")
    _fltoint_field(entry name "${library}")
    _fltoint_field(entry whose "${p_PRINTF_WHOSE}")
    _fltoint_field(entry special_words "${p_SPECIAL_WORDS}")
    _fltoint_field(entry number_words "${p_NUMBER_WORDS}")
    _fltoint_field(entry integer_words "${p_INTEGER_WORDS}")
    string(APPEND libraries "  {${entry}\n  },\n")
  endforeach()
  set(tables "const CLibrary c_libraries[] = {\n${libraries}};\n")
  set(rows "")
  foreach(name IN LISTS names)
    fltoint_read(${name})
    if(NOT EXISTS ${FLTOINT_EXPECTED})
      message(FATAL_ERROR "fltoint-check: no expected report for ${name}: ${FLTOINT_EXPECTED}")
    endif()
    file(READ ${FLTOINT_EXPECTED} expected)
    # file(READ) drops the CR of a CR LF line end, which a Windows target's
    # report holds: it is put back.
    file(READ ${FLTOINT_EXPECTED} expected_hex HEX)
    if(expected_hex MATCHES "0d0a")
      string(REPLACE "\n" "\r\n" expected "${expected}")
    endif()
    string(MAKE_C_IDENTIFIER "${name}" id)
    set(deviations nullptr)
    set(count 0)
    set(record "")
    set(emulator "")
    set(versions "")
    if(FLTOINT_DEVIATIONS)
      file(READ ${FLTOINT_DEVIATIONS} json)
      string(JSON emulator GET "${json}" emulator)
      string(JSON n LENGTH "${json}" versions)
      math(EXPR last "${n} - 1")
      set(each "")
      foreach(i RANGE ${last})
        string(JSON version GET "${json}" versions ${i})
        list(APPEND each "${version}")
      endforeach()
      # "7.2, 10.0 and 11.1"
      list(POP_BACK each newest)
      list(JOIN each ", " versions)
      if(versions)
        string(APPEND versions " and ")
      endif()
      string(APPEND versions "${newest}")
      string(JSON count LENGTH "${json}" lines)
      math(EXPR last "${count} - 1")
      set(entries "")
      foreach(i RANGE ${last})
        set(entry "")
        foreach(key IN ITEMS manual emulated why)
          string(JSON value GET "${json}" lines ${i} ${key})
          _fltoint_c_string("${value}" value)
          string(APPEND entry ", ${value}")
        endforeach()
        string(JSON line GET "${json}" lines ${i} line)
        string(APPEND entries "  {${line}${entry}},\n")
      endforeach()
      string(APPEND tables "static const Deviation deviations_${id}[] = {\n${entries}};\n")
      set(deviations deviations_${id})
      file(RELATIVE_PATH record ${FLTOINT_SOURCE_DIR} ${FLTOINT_DEVIATIONS})
    endif()
    # The facts write code names in Markdown's backquotes; a terminal shows them bare.
    string(REPLACE "`" "" done_by "${FLTOINT_DONE_BY}")
    set(routine false)
    if(FLTOINT_CONVERSION MATCHES "^__")
      set(routine true)
    endif()
    list(FIND _fltoint_c_libraries ${FLTOINT_C_LIBRARY} library)
    set(nan_sign false)
    if(FLTOINT_PRINTF_NAN_SIGN)
      set(nan_sign true)
    endif()
    set(debian_own false)
    if(FLTOINT_DEBIAN_OWN)
      set(debian_own true)
    endif()
    # Each field by its name (designated initializers), so that no two of
    # one type can trade places unseen.
    set(row "")
    _fltoint_field(row name "${name}")
    _fltoint_field(row report "${FLTOINT_REPORT}")
    _fltoint_field(row variant_of "${FLTOINT_VARIANT_OF}")
    _fltoint_field(row variant "${FLTOINT_VARIANT}")
    _fltoint_field(row done_by "${done_by}")
    _fltoint_field(row conversion "${FLTOINT_CONVERSION}")
    _fltoint_field(row default_nan "${FLTOINT_DEFAULT_NAN}")
    _fltoint_field(row nan_sign_from "${FLTOINT_NAN_SIGN_FROM}")
    _fltoint_code(row routine ${routine})
    _fltoint_field(row expected "${expected}")
    _fltoint_field(row record "${record}")
    _fltoint_field(row recorded_emulator "${emulator}")
    _fltoint_field(row recorded_versions "${versions}")
    _fltoint_field(row emulator "${FLTOINT_EMULATOR}")
    _fltoint_field(row debian_arch "${FLTOINT_DEBIAN_ARCH}")
    _fltoint_field(row c_library "${FLTOINT_C_LIBRARY}")
    _fltoint_code(row library "&c_libraries[${library}]")
    _fltoint_code(row printf_nan_sign ${nan_sign})
    _fltoint_code(row debian_own ${debian_own})
    _fltoint_field(row system "${FLTOINT_SYSTEM}")
    _fltoint_field(row compiler_triple "${FLTOINT_COMPILER_TRIPLE}")
    _fltoint_code(row deviations ${deviations})
    _fltoint_code(row deviation_count ${count})
    string(APPEND rows "  {${row}\n  },\n")
  endforeach()
  _fltoint_c_string("${built_for}" built)
  string(CONCAT text "// Written by cmake/check-data.cmake from cmake/report-layout.json, cmake/facts.cmake, cmake/toolchains/ and "
           "tests/expected/; do not edit.\n")
  string(APPEND text "${tables}const Processor processors[] = {\n${rows}};\n")
  string(APPEND text "static const char built_for[] = ${built};\n")
  # fltoint_name's rule: the systems that may stand second in a triple, each
  # with the C library it has where the triple names none.
  set(systems "")
  foreach(pair IN LISTS FLTOINT_SYSTEMS)
    string(REGEX REPLACE "=.*" "" system "${pair}")
    string(REGEX REPLACE "^[^=]*=" "" library "${pair}")
    _fltoint_c_string("${system}" system)
    _fltoint_c_string("${library}" library)
    string(APPEND systems "  {${system}, ${library}},\n")
  endforeach()
  string(APPEND text "static const System systems[] = {\n${systems}};\n")
  # fltoint_name's other spellings: of what follows the CPU, with GNU's and
  # what reading it so assumes; of a CPU, with Debian's.
  foreach(table IN ITEMS spellings cpus)
    string(TOUPPER ${table} list)
    set(entries "")
    foreach(entry IN LISTS FLTOINT_${list})
      string(REGEX MATCH "^([^=]*)=([^=]*)=?(.*)$" entry "${entry}")
      set(row "")
      foreach(i RANGE 1 3)
        _fltoint_c_string("${CMAKE_MATCH_${i}}" value)
        list(APPEND row "${value}")
      endforeach()
      list(JOIN row ", " row)
      string(APPEND entries "  {${row}},\n")
    endforeach()
    string(APPEND text "static const Spelling ${table}[] = {\n${entries}};\n")
  endforeach()
  # The report's layout: which line holds what.
  set(layout_file ${FLTOINT_SOURCE_DIR}/cmake/report-layout.json)
  file(READ ${layout_file} layout)
  list(LENGTH names processor_count)
  string(CONCAT sizes "// Written by cmake/check-data.cmake from cmake/report-layout.json and cmake/toolchains/; do not edit.\n"
            "// The sizes of what fltoint-check-data.h holds, for every file of the check.\n"
            "constexpr int processor_count = ${processor_count};\n")
  list(LENGTH _fltoint_c_libraries c_library_count)
  string(APPEND sizes "constexpr int c_library_count = ${c_library_count};\n")
  foreach(key IN ITEMS title conversion_prefix)
    string(JSON value GET "${layout}" ${key})
    _fltoint_c_string("${value}" value)
    string(APPEND text "const char ${key}[] = ${value};\n")
    string(APPEND sizes "constexpr std::size_t ${key}_size = sizeof ${value};\n")
  endforeach()
  string(JSON width GET "${layout}" label_width)
  string(JSON lines GET "${layout}" lines)
  string(APPEND sizes "constexpr int label_width = ${width};\nconstexpr int lines_in_report = ${lines};\n")
  string(JSON count LENGTH "${layout}" cases)
  math(EXPR last "${count} - 1")
  set(cases "")
  foreach(i RANGE ${last})
    string(JSON label GET "${layout}" cases ${i} label)
    string(JSON value GET "${layout}" cases ${i} value)
    string(JSON negative GET "${layout}" cases ${i} negative)
    string(JSON value_line GET "${layout}" cases ${i} value_line)
    string(JSON conversion_line GET "${layout}" cases ${i} conversion_line)
    # CMake's JSON reader gives a boolean as ON or OFF.
    if(negative)
      set(negative true)
    else()
      set(negative false)
    endif()
    _fltoint_c_string("${label}" label)
    string(APPEND cases "  {${label}, Value::${value}, ${negative}, ${value_line}, ${conversion_line}},\n")
  endforeach()
  string(APPEND text "const Case cases[] = {\n${cases}};\n")
  string(APPEND sizes "constexpr int case_count = ${count};\n")
  file(WRITE ${header} "${text}")
  get_filename_component(dir ${header} DIRECTORY)
  file(WRITE ${dir}/fltoint-check-sizes.h "${sizes}")
endfunction()

function(fltoint_check_data_target target header built_for)
  # What fltoint_check_data reads: every processor's file, every part,
  # every expected report, the records, the reader and the layout; and the
  # list of those files itself, written anew only when it changes, so that a
  # file renamed or removed, whose time says nothing, still remakes the data.
  file(GLOB inputs CONFIGURE_DEPENDS ${FLTOINT_SOURCE_DIR}/cmake/toolchains/*.cmake
       ${FLTOINT_SOURCE_DIR}/cmake/arith/*.cmake ${FLTOINT_SOURCE_DIR}/cmake/libc/*.cmake
       ${FLTOINT_SOURCE_DIR}/cmake/systems/*.cmake ${FLTOINT_SOURCE_DIR}/cmake/boards/*.cmake
       ${FLTOINT_SOURCE_DIR}/tests/expected/*.txt ${FLTOINT_SOURCE_DIR}/tests/expected/*.json)
  get_filename_component(dir ${header} DIRECTORY)
  list(JOIN inputs "\n" listed)
  file(CONFIGURE OUTPUT ${dir}/fltoint-check-inputs.txt CONTENT "${listed}\n")
  add_custom_command(OUTPUT ${header} ${dir}/fltoint-check-sizes.h
                     COMMAND ${CMAKE_COMMAND} -DHEADER=${header} -DBUILT_FOR=${built_for}
                             -P ${FLTOINT_SOURCE_DIR}/cmake/check-data.cmake
                     DEPENDS ${inputs} ${dir}/fltoint-check-inputs.txt ${FLTOINT_SOURCE_DIR}/cmake/check-data.cmake
                             ${FLTOINT_SOURCE_DIR}/cmake/facts.cmake ${FLTOINT_SOURCE_DIR}/cmake/report-layout.json
                     COMMENT "Writing the check's data of every processor"
                     VERBATIM)
  add_custom_target(${target} DEPENDS ${header} ${dir}/fltoint-check-sizes.h)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
  include(${CMAKE_CURRENT_LIST_DIR}/facts.cmake)
  fltoint_check_data("${HEADER}" "${BUILT_FOR}")
endif()
