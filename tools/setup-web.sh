#!/usr/bin/env bash
# The Debian packages that building the reader for web browsers and testing it
# in a headless browser need: Emscripten (with binaryen's optimiser), the
# autotools helpers libopenmpt's old configure script needs for the wasm host,
# and Chromium and Firefox driven from Python (DevTools protocol, WebDriver BiDi).
set -euo pipefail
exec "$(dirname "$0")/install-missing.sh" \
  emscripten binaryen autotools-dev cmake make pkg-config \
  dpkg-dev ca-certificates fonts-wine zip \
  chromium firefox-esr python3 python3-websocket python3-pil python3-numpy
