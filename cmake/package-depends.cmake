# Read by cpack: the package's dependency on the C library, with the lowest
# version that has every glibc symbol version the probe imports. glibc's own
# symbols files give each GLIBC_x.y symbol the package version x.y, so this is
# what dpkg-shlibdeps gives natively; it also works for a foreign processor.
# A C library whose part says it versions no symbols (an empty FLTOINT_GLIBC:
# musl) gives no version to need: the dependency is the package.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_FLTOINT_LIBC_PACKAGE AND NOT CPACK_FLTOINT_GLIBC)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_FLTOINT_LIBC_PACKAGE}")
elseif(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_FLTOINT_LIBC_PACKAGE)
  execute_process(COMMAND ${CPACK_FLTOINT_READELF} -W --dyn-syms ${CPACK_FLTOINT_PROBE}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  string(REGEX MATCHALL "@GLIBC_[0-9.]+" versions "${symbols}")
  if(NOT status EQUAL 0 OR NOT versions)
    message(FATAL_ERROR "cannot read the glibc versions that ${CPACK_FLTOINT_PROBE} needs")
  endif()
  set(newest 0)
  foreach(version IN LISTS versions)
    string(REPLACE "@GLIBC_" "" version ${version})
    if(version VERSION_GREATER newest)
      set(newest ${version})
    endif()
  endforeach()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_FLTOINT_LIBC_PACKAGE} (>= ${newest})")
endif()
