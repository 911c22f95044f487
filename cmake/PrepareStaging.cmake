# Run by cpack once the files are installed into its staging folder and
# before the package is made of them (CPACK_PRE_BUILD_SCRIPTS).
#
# The package's dependencies are read from the programs by dpkg-shlibdeps,
# and cpack finds the programs with file; without either it would make a
# package that depends on nothing but the font, so it stops here instead.
cmake_policy(VERSION 3.20)
foreach(tool file dpkg-shlibdeps)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "The package's dependencies cannot be read: ${tool} is not installed. "
      "Install file and dpkg-dev first (apt-get install file dpkg-dev, or scripts/setup.sh package).")
  endif()
endforeach()

set(staging ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
if(NOT IS_DIRECTORY "${staging}")
  message(FATAL_ERROR "cpack's staging folder \"${staging}\" is not there")
endif()

# Stripped as Debian strips: the symbols no relocation needs, and the
# compiler's notes, which a program never reads.
foreach(program ${CPACK_NUMBRIO_PROGRAMS})
  set(program ${staging}${program})
  if(NOT EXISTS ${program})
    message(FATAL_ERROR "${program} was not installed")
  endif()
  execute_process(COMMAND ${CPACK_NUMBRIO_STRIP} --strip-unneeded --remove-section=.comment
    --remove-section=.note ${program} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()

# Every file and folder carries the release's time, not the build's, and the
# modes do not follow the umask of whoever builds.
execute_process(COMMAND chmod -R u=rwX,go=rX ${staging})
execute_process(COMMAND find ${staging} -exec touch -h -d @${CPACK_NUMBRIO_RELEASE_EPOCH} {} +)
