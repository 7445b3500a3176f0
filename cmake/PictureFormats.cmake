# The picture formats, read from their one list, platform/codecs/picture_formats.txt:
#   QUORVEL_PICTURE_FORMATS               the formats' names, in the list's order
#   QUORVEL_PICTURE_EXTENSIONS_<name>     each format's extensions, its main one first
# Editing the list configures the build again.
set(QUORVEL_PICTURE_FORMATS_FILE ${CMAKE_SOURCE_DIR}/platform/codecs/picture_formats.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVEL_PICTURE_FORMATS_FILE})

set(QUORVEL_PICTURE_FORMATS "")
file(STRINGS ${QUORVEL_PICTURE_FORMATS_FILE} picture_format_lines REGEX "^[^#]")
foreach(line ${picture_format_lines})
  string(REGEX MATCHALL "[^ \t]+" fields "${line}")
  list(LENGTH fields field_count)
  if(NOT field_count EQUAL 2)
    message(FATAL_ERROR "${QUORVEL_PICTURE_FORMATS_FILE}: a line needs a name and its extensions: ${line}")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 extensions)
  string(REPLACE "," ";" extensions "${extensions}")
  list(APPEND QUORVEL_PICTURE_FORMATS ${name})
  set(QUORVEL_PICTURE_EXTENSIONS_${name} ${extensions})
endforeach()
