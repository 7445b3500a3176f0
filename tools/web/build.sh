#!/usr/bin/env bash
# Builds the reader for web browsers with Debian's Emscripten against the
# libraries in PREFIX (tools/web/build-libs.sh):  build.sh BUILD_DIR PREFIX
# BUILD_DIR then holds the four files a web host serves: index.html,
# quorvel.js, quorvel.wasm and magazine.zip.
set -euo pipefail
here=$(dirname "$0")
source "$here/emscripten-env.sh"
build=$1
prefix=$(realpath "$2")
jobs=${JOBS:-2}

emcmake cmake -S "$here/../.." -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_WEB_PREFIX="$prefix" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" >/dev/null
# The reader, and the page of one module its speed figures are measured against.
nice cmake --build "$build" -j "$jobs" --target quorvel_web play_module
ls -l "$build"/index.html "$build"/quorvel.js "$build"/quorvel.wasm "$build"/magazine.zip
