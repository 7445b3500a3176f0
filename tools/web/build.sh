#!/usr/bin/env bash
# Builds the reader for web browsers with Debian's Emscripten: the static
# libraries first (build-libs.sh, once), then the "web" preset of
# CMakePresets.json. build-web/ then holds the four files a web host serves:
# index.html, quorvel.js, quorvel.wasm and magazine.zip.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/build-libs.sh
cmake --preset web >/dev/null
nice cmake --build --preset web
ls -l build-web/index.html build-web/quorvel.js build-web/quorvel.wasm build-web/magazine.zip
