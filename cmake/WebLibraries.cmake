# The static WebAssembly libraries that tools/web/build-libs.sh put under
# QUORVEL_WEB_PREFIX, under the target names the Linux build gets from
# pkg-config, so that the folders' build files are the same for every build.
set(prefix ${QUORVEL_WEB_PREFIX})

# libopenmpt throws inside itself, and the toolkit turns a handler's error
# into the error box: exceptions stay on, which Emscripten turns off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Emscripten puts its own old SDL's headers on the include path unless told
# not to; the reader's SDL is the one built from Debian's source.
add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)

function(quorvel_web_library name)
  cmake_parse_arguments(arg "" "" "FILES;INCLUDE" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(file ${arg_FILES})
    if(NOT EXISTS ${prefix}/lib/${file})
      message(FATAL_ERROR "${prefix}/lib/${file} is missing: run tools/web/build-libs.sh")
    endif()
    list(APPEND files ${prefix}/lib/${file})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include;${arg_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

quorvel_web_library(PkgConfig::SDL2 FILES libSDL2.a INCLUDE ${prefix}/include/SDL2)
# zlib after those that inflate with it.
quorvel_web_library(PkgConfig::OPENMPT FILES libopenmpt.a libz.a)
quorvel_web_library(PkgConfig::FREETYPE FILES libfreetype.a libz.a INCLUDE ${prefix}/include/freetype2)
quorvel_web_library(PNG::PNG FILES libpng16.a libz.a)
quorvel_web_library(JPEG::JPEG FILES libjpeg.a)
quorvel_web_library(PkgConfig::LIBZIP FILES libzip.a libz.a)
