# The static WebAssembly libraries that tools/web/build-libs.sh put under
# QUORVEL_WEB_PREFIX.
set(prefix ${QUORVEL_WEB_PREFIX})

# libopenmpt throws inside itself, and the toolkit turns a handler's error
# into the error box: exceptions stay on, which Emscripten turns off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page draws and plays through the browser itself: Emscripten's own old
# SDL stays off the include path and out of the link.
add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)

set(prefix_script tools/web/build-libs.sh)
include(${CMAKE_CURRENT_LIST_DIR}/PrefixLibrary.cmake)

# zlib after those that inflate with it.
quorvel_prefix_library(PkgConfig::OPENMPT FILES libopenmpt.a libz.a)
quorvel_prefix_library(PkgConfig::FREETYPE FILES libfreetype.a libz.a INCLUDE ${prefix}/include/freetype2)
quorvel_prefix_library(PNG::PNG FILES libpng16.a libz.a)
quorvel_prefix_library(JPEG::JPEG FILES libjpeg.a)
quorvel_prefix_library(PkgConfig::LIBZIP FILES libzip.a libz.a)
