# Run by cpack once the install rules have put the package's files down in
# its staging tree: the files that only the Debian package holds, which
# cmake --install leaves out.
foreach(pair IN LISTS CPACK_FLTOINT_PACKAGE_ONLY)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 file)
  list(GET pair 1 path)
  get_filename_component(directory "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${path}"
                         DIRECTORY)
  get_filename_component(name "${path}" NAME)
  file(MAKE_DIRECTORY "${directory}")
  file(COPY_FILE "${file}" "${directory}/${name}")
endforeach()
