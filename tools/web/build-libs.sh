#!/usr/bin/env bash
# Builds the static WebAssembly libraries the browser reader links (zlib,
# libpng, libjpeg-turbo, FreeType, libopenmpt, libzip) with Debian's
# Emscripten, from Debian's own source packages, into a cache that later
# builds reuse (by default ~/.cache/quorvel-web):  build-libs.sh [CACHE_DIR]
#
# Their versions and sources come from tools/debian-source.sh, as the other
# builders' do; a library is rebuilt only when its stamp for the pinned
# version is missing.
set -euo pipefail
here=$(dirname "$0")
source "$here/../debian-source.sh"
source "$here/emscripten-env.sh"

cache=$(realpath -m "${1:-$cache_root/quorvel-web}")
prefix=$cache/prefix
jobs=${JOBS:-2}
order=(zlib libpng1.6 libjpeg-turbo freetype libzip libopenmpt)

log_tail() { tail -30 "$1" >&2; return 1; }

cmake_build() {  # name, options...
  local name=$1; shift
  local build=$cache/build/$name
  rm -rf "$build"
  # emcmake runs CMake's test programs under Node; Node 20 needs its fetch
  # turned off for them, or CMake records nonsense sizes (sizeof(size_t) = 9).
  nice emcmake cmake -S "$cache/src/$name-${debian_version[$name]}" -B "$build" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" \
    "$@" >"$build.log" 2>&1 || log_tail "$build.log"
  nice cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || log_tail "$build.log"
  cmake --install "$build" >>"$build.log" 2>&1 || log_tail "$build.log"
}

build_one() {
  local src=$cache/src/$1-${debian_version[$1]} build=$cache/build/$1
  case $1 in
    zlib)
      # Its CMake wants a file Debian's tarball lacks; its own configure does.
      rm -rf "$build" && cp -a "$src" "$build"
      (cd "$build" && nice emconfigure ./configure --static --prefix="$prefix" &&
        nice emmake make -j "$jobs" libz.a && emmake make install) >"$build.log" 2>&1 || log_tail "$build.log" ;;
    libpng1.6)
      cmake_build "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_ROOT="$prefix" ;;
    libjpeg-turbo)
      cmake_build "$1" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF ;;
    freetype)
      cmake_build "$1" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" ;;
    libzip)
      # Reading plain zip archives is all the reader asks: stored and deflated
      # members (zlib), no encryption, no other methods.
      cmake_build "$1" -DBUILD_SHARED_LIBS=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
        -DBUILD_DOC=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF \
        -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
        -DZLIB_ROOT="$prefix" ;;
    libopenmpt)
      # Its configure script predates the wasm host: autotools-dev's helpers know it.
      cp /usr/share/misc/config.sub /usr/share/misc/config.guess "$src/build-aux/"
      rm -rf "$build" && mkdir -p "$build"
      (cd "$build" && nice emconfigure "$src/configure" --host=wasm32-unknown-emscripten --prefix="$prefix" \
        CFLAGS="-O2 -fexceptions" CXXFLAGS="-O2 -fexceptions" LDFLAGS=-fexceptions \
        PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" \
        --disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests \
        --disable-doxygen-doc --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile \
        --without-portaudio --without-portaudiocpp --without-pulseaudio --without-sdl2 \
        --without-sndfile --without-flac &&
        nice emmake make -j "$jobs" && emmake make install) >"$build.log" 2>&1 || log_tail "$build.log" ;;
  esac
}

build_libraries "$cache" web
