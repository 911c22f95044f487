# Every library has an include root of its own in the build tree: a folder
# that holds, under their own names, links to its headers in src/ and to
# nothing else. Its sources and the targets that link it include
# "platform/gfx/Font.h" as ever, but a header of a library not linked is
# not found, so that each link line, not only tests/rooms_check.sh, holds
# the rooms to their direction.
#
#   numbrio_headers(<target> <folder or header under src/>...)

function(numbrio_headers target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  # Links only: the removal follows none of them into src/.
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${path})
      message(FATAL_ERROR "numbrio_headers(${target}): there is no src/${path}")
    endif()
    get_filename_component(folder ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
