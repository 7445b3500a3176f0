# The static Windows libraries that tools/windows/build-libs.sh put under
# QUORVEL_WINDOWS_PREFIX, under the target names the Linux build gets from
# pkg-config, so that the folders' build files are the same for both.
set(prefix ${QUORVEL_WINDOWS_PREFIX})
set(mingw_lib /usr/x86_64-w64-mingw32/lib)

function(quorvel_static_library name)
  cmake_parse_arguments(arg "" "" "FILES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(file ${arg_FILES})
    if(NOT EXISTS ${prefix}/lib/${file})
      message(FATAL_ERROR "${prefix}/lib/${file} is missing: run tools/windows/build-libs.sh")
    endif()
    list(APPEND files ${prefix}/lib/${file})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include"
    INTERFACE_LINK_LIBRARIES "${files};${arg_LINK}")
endfunction()

set(zlib ${mingw_lib}/libz.a)

# The Windows libraries a static SDL2 needs beyond the default ones.
quorvel_static_library(PkgConfig::SDL2 FILES libSDL2.a
  LINK gdi32 winmm imm32 ole32 oleaut32 version setupapi)
target_include_directories(PkgConfig::SDL2 INTERFACE ${prefix}/include/SDL2)
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)

# zlib after libopenmpt, which inflates compressed modules with it.
quorvel_static_library(PkgConfig::OPENMPT FILES libopenmpt.a LINK ${zlib})
target_compile_definitions(PkgConfig::OPENMPT INTERFACE LIBOPENMPT_USE_STATIC)

quorvel_static_library(PkgConfig::FREETYPE FILES libfreetype.a LINK ${zlib})
target_include_directories(PkgConfig::FREETYPE INTERFACE ${prefix}/include/freetype2)

quorvel_static_library(PNG::PNG FILES libpng16.a LINK ${zlib})
quorvel_static_library(JPEG::JPEG FILES libjpeg.a)

# Static: its header would otherwise declare every function as imported from a DLL.
quorvel_static_library(PkgConfig::LIBZIP FILES libzip.a LINK ${zlib})
target_compile_definitions(PkgConfig::LIBZIP INTERFACE ZIP_STATIC)
