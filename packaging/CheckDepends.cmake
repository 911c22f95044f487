# Run by cpack after the package is made (CPACK_POST_BUILD_SCRIPTS): a
# package whose dependencies were not read from its programs is removed, so
# that no one installs a program without the libraries it needs.
foreach(package ${CPACK_PACKAGE_FILES})
  execute_process(COMMAND dpkg-deb -f ${package} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT depends MATCHES "libc6")
    file(REMOVE ${package})
    message(FATAL_ERROR "${package} depends only on \"${depends}\": the libraries the programs use were not "
      "read. Install file and dpkg-dev (scripts/setup.sh package) and make the package again.")
  endif()
endforeach()
