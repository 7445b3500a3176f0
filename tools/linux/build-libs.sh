#!/usr/bin/env bash
# Builds the SDL the Linux reader runs on, a shared library from Debian 13's
# source package, once, into CACHE_DIR/prefix (by default
# ~/.cache/quorvel-sdl/prefix):  build-libs.sh [CACHE_DIR]
#
# The developer build links it, so that its tests run on the SDL the shipped
# readers carry, and the self-contained reader carries it in its bundle. Every
# desktop library SDL talks to (X11, Wayland, libdecor, PipeWire, PulseAudio,
# ALSA, D-Bus) is loaded when SDL starts, not linked: the library needs only
# the C library, and uses whatever the desktop has. The reader's other
# libraries are Debian 12's own packages (tools/setup.sh).
set -euo pipefail
source "$(dirname "$0")/../debian-source.sh"

cache=$(realpath -m "${1:-$cache_root/quorvel-sdl}")
prefix=$cache/prefix
jobs=${JOBS:-2}
order=(libsdl2)

build_one() {
  local build=$cache/build/libsdl2
  rm -rf "$build" "$prefix/lib/libSDL2"* "$prefix/include/SDL2" && mkdir -p "$build"
  # Only what the reader uses: video, audio and timers (the joystick, haptic,
  # sensor and HID code would only lengthen the build), the X11 and Wayland
  # video drivers with SDL's dummy and offscreen ones, the desktop's sound
  # servers with SDL's disk and dummy drivers. No rpath of its own.
  nice cmake -S "$cache/src/libsdl2-${debian_version[libsdl2]}" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_RPATH=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_LIBUDEV=OFF \
    -DSDL_X11=ON -DSDL_X11_SHARED=ON -DSDL_X11_XRANDR=ON \
    -DSDL_WAYLAND=ON -DSDL_WAYLAND_SHARED=ON -DSDL_WAYLAND_LIBDECOR=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON \
    -DSDL_WAYLAND_QT_TOUCH=OFF -DSDL_KMSDRM=OFF -DSDL_RPI=OFF -DSDL_VIVANTE=OFF -DSDL_VULKAN=OFF \
    -DSDL_PIPEWIRE=ON -DSDL_PIPEWIRE_SHARED=ON -DSDL_PULSEAUDIO=ON -DSDL_PULSEAUDIO_SHARED=ON \
    -DSDL_ALSA=ON -DSDL_ALSA_SHARED=ON -DSDL_JACK=OFF -DSDL_ESD=OFF -DSDL_ARTS=OFF -DSDL_NAS=OFF \
    -DSDL_SNDIO=OFF -DSDL_OSS=OFF -DSDL_LIBSAMPLERATE=OFF -DSDL_DBUS=ON -DSDL_IBUS=OFF \
    >"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
  # Each driver the reader relies on must really be in: a missing header would
  # silently leave it out.
  local driver
  for driver in X11 WAYLAND PIPEWIRE PULSEAUDIO ALSA; do
    grep -q "^#define SDL_.*${driver}.*_DYNAMIC \"" "$build"/include-config-release/SDL2/SDL_config.h ||
      { echo "SDL was configured without $driver loaded at run time (see $build.log)" >&2; return 1; }
  done
  nice cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1
}

build_libraries "$cache" Linux
