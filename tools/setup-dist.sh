#!/usr/bin/env bash
# The Debian packages that packing the readers and testing the Linux one in a
# minimal root file system need, and the headers the Linux reader's own SDL
# (tools/dist/build-sdl.sh) is built with. That SDL loads the desktop's
# libraries at run time, so their headers only decide what it can talk to:
# X11 with its extensions, Wayland (libdecor for window borders), PipeWire,
# PulseAudio, ALSA, and D-Bus for the screen saver.
set -euo pipefail
exec "$(dirname "$0")/install-missing.sh" debootstrap zip binutils file \
  cmake make gcc pkg-config dpkg-dev ca-certificates \
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxfixes-dev libxss-dev libxrender-dev \
  libwayland-dev libwayland-bin libxkbcommon-dev libegl-dev libdecor-0-dev \
  libpipewire-0.3-dev libpulse-dev libasound2-dev libdbus-1-dev
