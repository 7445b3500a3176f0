# The static Windows libraries that tools/windows/build-libs.sh put under
# QUORVEL_WINDOWS_PREFIX.
set(prefix ${QUORVEL_WINDOWS_PREFIX})
set(mingw_lib /usr/x86_64-w64-mingw32/lib)

set(prefix_script tools/windows/build-libs.sh)
include(${CMAKE_CURRENT_LIST_DIR}/PrefixLibrary.cmake)

set(zlib ${mingw_lib}/libz.a)

# The Windows libraries a static SDL2 needs beyond the default ones.
quorvel_prefix_library(PkgConfig::SDL2 FILES libSDL2.a
  LINK gdi32 winmm imm32 ole32 oleaut32 version setupapi)
target_include_directories(PkgConfig::SDL2 INTERFACE ${prefix}/include/SDL2)
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)

# zlib after libopenmpt, which inflates compressed modules with it.
quorvel_prefix_library(PkgConfig::OPENMPT FILES libopenmpt.a LINK ${zlib})
target_compile_definitions(PkgConfig::OPENMPT INTERFACE LIBOPENMPT_USE_STATIC)

quorvel_prefix_library(PkgConfig::FREETYPE FILES libfreetype.a LINK ${zlib})
target_include_directories(PkgConfig::FREETYPE INTERFACE ${prefix}/include/freetype2)

quorvel_prefix_library(PNG::PNG FILES libpng16.a LINK ${zlib})
quorvel_prefix_library(JPEG::JPEG FILES libjpeg.a)

# Static: its header would otherwise declare every function as imported from a DLL.
quorvel_prefix_library(PkgConfig::LIBZIP FILES libzip.a LINK ${zlib})
target_compile_definitions(PkgConfig::LIBZIP INTERFACE ZIP_STATIC)
