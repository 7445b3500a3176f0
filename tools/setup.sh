#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the reader need,
# but only those that are missing, so a second run costs nothing.
#
#   tools/setup.sh          what building, running and testing need
#   tools/setup.sh --fuzz   that and clang with libFuzzer, for `make fuzz`
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libopenmpt-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev libzip-dev
  # The SDL the reader runs on is built from Debian 13's source
  # (tools/build-sdl.sh). It loads the desktop's libraries at run time, so
  # their headers only decide what it can talk to: X11 with its extensions,
  # Wayland (libdecor for window borders), PipeWire, PulseAudio, ALSA, and
  # D-Bus for the screen saver.
  dpkg-dev ca-certificates
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxfixes-dev libxss-dev libxrender-dev
  libwayland-dev libwayland-bin libxkbcommon-dev libegl-dev libdecor-0-dev
  libpipewire-0.3-dev libpulse-dev libasound2-dev libdbus-1-dev
  libxcb1-dev libfreetype-dev libfontconfig-dev fonts-wine fonts-dejavu-core
  # The desktop's player controls (MPRIS on the session bus) through sd-bus.
  libsystemd-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pil python3-numpy
  xvfb xauth xdotool imagemagick x11-utils x11-xserver-utils openbox wmctrl
  # The desktops the end-to-end tests run the reader on besides Xvfb: a
  # Wayland compositor with its X server for X clients, and a sound server
  # with the tools that load its devices and record what it plays.
  weston xwayland pulseaudio pulseaudio-utils
  # A session bus of the test's own and a desktop's player control, which
  # command the jukebox as a desktop's panel does.
  dbus-daemon playerctl
  # libopenmpt's own command-line player: what playing a module costs
  # without the reader, the baseline of the benchmark on a sound server.
  openmpt123
)
if [ "${1:-}" = "--fuzz" ]; then
  # libFuzzer's runtime comes with clang's runtime libraries.
  packages+=(clang libclang-rt-14-dev)
fi

# The same installer as the other setup scripts: it waits for dpkg's lock
# when others are installing at the same time.
exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
