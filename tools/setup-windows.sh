#!/usr/bin/env bash
# The Debian packages that cross-compiling the reader for Windows and testing
# it under Wine need.
set -euo pipefail
exec "$(dirname "$0")/install-missing.sh" \
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  libz-mingw-w64-dev mingw-w64-tools \
  nasm autoconf automake libtool pkg-config cmake make \
  dpkg-dev ca-certificates \
  wine64 fonts-wine \
  xvfb xauth xdotool imagemagick x11-utils \
  python3 python3-pil python3-numpy
