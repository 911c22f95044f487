# Run by cpack after the package is made (CPACK_POST_BUILD_SCRIPTS).
cmake_policy(VERSION 3.20)

foreach(package ${CPACK_PACKAGE_FILES})
  # A package whose dependencies were not read from its programs is removed,
  # so that no one installs a program without the libraries it needs.
  execute_process(COMMAND dpkg-deb -f ${package} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT depends MATCHES "libc6")
    file(REMOVE ${package})
    message(FATAL_ERROR "${package} depends only on \"${depends}\": the libraries the programs use were not "
      "read. Install file and dpkg-dev (scripts/setup.sh package) and make the package again.")
  endif()

  # cpack gives the three members of the .deb the modes the builder's umask
  # left on them; packed again in ar's deterministic form, each has mode
  # 644, owner 0 and time 0, whoever builds.
  set(members debian-binary control.tar.gz data.tar.xz)
  set(unpacked ${package}.members)
  file(REMOVE_RECURSE ${unpacked})
  file(MAKE_DIRECTORY ${unpacked})
  execute_process(COMMAND ar x ${package} WORKING_DIRECTORY ${unpacked} RESULT_VARIABLE status)
  if(status EQUAL 0)
    file(REMOVE ${package})
    execute_process(COMMAND ar rcD ${package} ${members} WORKING_DIRECTORY ${unpacked} RESULT_VARIABLE status)
  endif()
  file(REMOVE_RECURSE ${unpacked})
  if(NOT status EQUAL 0)
    file(REMOVE ${package})
    message(FATAL_ERROR "ar cannot pack ${package} again")
  endif()
endforeach()
