#!/usr/bin/env bash
# Builds the static Windows libraries the reader links (SDL2, libopenmpt,
# libpng, libjpeg-turbo, FreeType, libzip) from Debian's own source packages,
# into a cache that later builds reuse (by default ~/.cache/quorvel-windows):
#   build-libs.sh [CACHE_DIR]
#
# Their versions and sources come from tools/debian-source.sh, as the other
# builders' do. A library is rebuilt only when its stamp for the pinned
# version is missing, so a cache made for another version rebuilds just that
# library.
set -euo pipefail
here=$(dirname "$0")
source "$here/../debian-source.sh"

cache=$(realpath -m "${1:-$cache_root/quorvel-windows}")
toolchain=$(realpath "$here/../../cmake/mingw-w64-x86_64.cmake")
prefix=$cache/prefix
jobs=${JOBS:-2}
triple=x86_64-w64-mingw32
# zlib is mingw-w64's own package (libz-mingw-w64-dev).
order=(libpng1.6 libjpeg-turbo freetype libsdl2 libopenmpt libzip)


cmake_build() {  # name, options...
  local name=$1; shift
  local build=$cache/build/$name
  rm -rf "$build"
  nice cmake -S "$cache/src/$name-${debian_version[$name]}" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQUORVEL_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
  nice cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1
}

build_one() {
  case $1 in
    libpng1.6)
      cmake_build "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF ;;
    libjpeg-turbo)
      cmake_build "$1" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=ON -DWITH_TURBOJPEG=OFF ;;
    freetype)
      cmake_build "$1" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON ;;
    libsdl2)
      # Video, audio and timers are all the reader initialises: the joystick,
      # haptic, sensor and HID code would only lengthen the build and the program.
      cmake_build "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF ;;
    libzip)
      # Reading and writing plain zip archives is all the programs ask:
      # stored and deflated members (zlib), no encryption, no other methods.
      cmake_build "$1" -DBUILD_SHARED_LIBS=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
        -DBUILD_DOC=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF \
        -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF ;;
    libopenmpt)
      local build=$cache/build/$1
      rm -rf "$build" && mkdir -p "$build"
      (cd "$build" && nice "$cache/src/$1-${debian_version[$1]}/configure" --host=$triple --prefix="$prefix" \
        CC=$triple-gcc-posix CXX=$triple-g++-posix CFLAGS=-O2 CXXFLAGS=-O2 \
        PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:/usr/$triple/lib/pkgconfig" \
        --disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests \
        --disable-doxygen-doc --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile \
        --without-portaudio --without-portaudiocpp --without-pulseaudio --without-sdl2 \
        --without-sndfile --without-flac >"$build.log" 2>&1 &&
        nice make -j "$jobs" >>"$build.log" 2>&1 && make install >>"$build.log" 2>&1) ||
        { tail -30 "$build.log"; return 1; } ;;
  esac
}

build_libraries "$cache" Windows
