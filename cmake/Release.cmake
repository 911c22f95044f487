# The version and the date of the release have one home: the latest entry of
# packaging/changelog. The programs, the package, the metainfo and the
# manual pages all take them from here, so that they agree, and a build
# never takes the day it was made: two builds of one commit give the same
# files. SOURCE_DATE_EPOCH, when set, overrides the date, as Debian's build
# tools expect.
#
# Sets NUMBRIO_RELEASE_VERSION, NUMBRIO_RELEASE_EPOCH (seconds since 1970)
# and NUMBRIO_RELEASE_DATE (YYYY-MM-DD, UTC).

set(numbrio_changelog ${CMAKE_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${numbrio_changelog})
file(STRINGS ${numbrio_changelog} numbrio_heading LIMIT_COUNT 1)
if(NOT numbrio_heading MATCHES "^numbrio \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "${numbrio_changelog}: the first line is not \"numbrio (X.Y.Z) ...\"")
endif()
set(NUMBRIO_RELEASE_VERSION ${CMAKE_MATCH_1})

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(NUMBRIO_RELEASE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  # The trailer line of the latest entry: " -- NAME <MAIL>  DATE".
  file(STRINGS ${numbrio_changelog} numbrio_trailer REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT numbrio_trailer MATCHES ">  (.+)$")
    message(FATAL_ERROR "${numbrio_changelog}: the latest entry has no \" -- NAME <MAIL>  DATE\" line")
  endif()
  execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s
    OUTPUT_VARIABLE NUMBRIO_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE numbrio_date_status)
  if(NOT numbrio_date_status EQUAL 0)
    message(FATAL_ERROR "${numbrio_changelog}: date cannot read \"${CMAKE_MATCH_1}\"")
  endif()
endif()
if(NOT NUMBRIO_RELEASE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "The release time \"${NUMBRIO_RELEASE_EPOCH}\" is not a number of seconds")
endif()
execute_process(COMMAND date -u -d @${NUMBRIO_RELEASE_EPOCH} +%Y-%m-%d
  OUTPUT_VARIABLE NUMBRIO_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
