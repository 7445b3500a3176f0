# quorvel_prefix_library(<target> FILES <lib>... [INCLUDE <dir>...] [LINK <lib>...])
# An imported library from the static archives a build script put under
# `prefix` (set by the includer), under the target name the Linux build gets
# from pkg-config, so that the folders' build files are the same for every
# build. `prefix_script` names the script that fills the prefix; a missing
# archive stops the configure with it.
function(quorvel_prefix_library name)
  cmake_parse_arguments(arg "" "" "FILES;INCLUDE;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(file ${arg_FILES})
    if(NOT EXISTS ${prefix}/lib/${file})
      message(FATAL_ERROR "${prefix}/lib/${file} is missing: run ${prefix_script}")
    endif()
    list(APPEND files ${prefix}/lib/${file})
  endforeach()
  set(includes ${prefix}/include ${arg_INCLUDE})
  list(APPEND files ${arg_LINK})
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${files}")
endfunction()
