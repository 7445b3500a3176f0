#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs, but only those that are
# missing, so that a second run costs nothing:
#
#   tools/setup.sh            building, running and testing the reader (make build, run, test)
#   tools/setup.sh fuzz       and clang with libFuzzer (make fuzz)
#   tools/setup.sh windows    cross-compiling for Windows and testing under Wine (make windows)
#   tools/setup.sh web        building for web browsers and testing there (make web)
#   tools/setup.sh dist       packing the readers, testing the Linux one in a clean root (make dist)
#   tools/setup.sh all        all of them in one go, as continuous integration does
#
# Several purposes may be named at once.
set -euo pipefail

declare -A packages

packages[reader]="
  cmake g++ make pkg-config
  libopenmpt-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev libzip-dev
  # The SDL the reader runs on is built from Debian 13's source
  # (tools/linux/build-libs.sh). It loads the desktop's libraries at run
  # time, so their headers only decide what it can talk to: X11 with its
  # extensions, Wayland (libdecor for window borders), PipeWire, PulseAudio,
  # ALSA, and D-Bus for the screen saver.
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
"

packages[fuzz]="
  # libFuzzer's runtime comes with clang's runtime libraries.
  clang libclang-rt-14-dev
"

packages[windows]="
  # mingw-w64 with posix threads: libopenmpt needs std::mutex and std::thread.
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev mingw-w64-tools
  # What the libraries' own builds need (tools/windows/build-libs.sh).
  nasm autoconf automake libtool pkg-config cmake make
  dpkg-dev ca-certificates
  # The reader and its checker run under Wine, on Xvfb.
  wine64 fonts-wine
  xvfb xauth xdotool imagemagick x11-utils
  python3 python3-pil python3-numpy
"

packages[web]="
  # Emscripten with binaryen's optimiser, and the autotools helpers
  # libopenmpt's old configure script needs for the wasm host
  # (tools/web/build-libs.sh).
  emscripten binaryen autotools-dev cmake make pkg-config
  dpkg-dev ca-certificates fonts-wine zip
  # The browsers the web reader is tested in, driven from Python: Chromium
  # over its DevTools protocol, Firefox over WebDriver BiDi.
  chromium firefox-esr python3-websocket
  python3 python3-pil python3-numpy
"

packages[dist]="
  # Packing the readers, laying out the Linux one's libraries and search
  # path, and the minimal root file system it is tested in.
  debootstrap zip binutils file patchelf
"

purposes=("$@")
[ ${#purposes[@]} -eq 0 ] && purposes=(reader)
[ "${purposes[*]}" = all ] && purposes=(reader fuzz windows web dist)

wanted=()
for purpose in "${purposes[@]}"; do
  [ -n "${packages[$purpose]:-}" ] || { echo "tools/setup.sh: no purpose '$purpose' (reader, fuzz, windows, web, dist, all)" >&2; exit 2; }
  wanted+=($(sed 's/#.*//' <<<"${packages[$purpose]}"))
done

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Others may be installing at the same time: wait for dpkg's lock. The package
# lists are fetched first unless another purpose did so within the hour; an
# install that fails on lists that old fetches them and tries again.
apt=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600)
install() { "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"; }
if [ -n "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -60 2>/dev/null | head -1)" ] && install; then
  exit 0
fi
"${apt[@]}" update -qq || true
install
