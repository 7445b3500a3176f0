#!/usr/bin/env bash
# Makes (once) a minimal Debian root file system that holds the base system
# and a desktop's client libraries (X11, Wayland, ALSA, PulseAudio) but none of
# the reader's own dependencies, and prints its path:  clean-root.sh CACHE_DIR
set -euo pipefail

cache=$(realpath -m "$1")
root=$cache/bookworm-desktop-libs
client_libraries=libx11-6,libxext6,libxcursor1,libxi6,libxfixes3,libxrandr2,libxss1,libxrender1,libxkbcommon0,libwayland-client0,libwayland-cursor0,libwayland-egl1,libdrm2,libgbm1,libasound2,libpulse0

# debootstrap needs root.
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if [ ! -e "$root/.complete" ]; then
  "${sudo_cmd[@]}" rm -rf "$root"
  mkdir -p "$cache"
  "${sudo_cmd[@]}" nice debootstrap --variant=minbase --include="$client_libraries" bookworm "$root" http://deb.debian.org/debian >"$cache/debootstrap.log" 2>&1 ||
    { tail -20 "$cache/debootstrap.log" >&2; exit 1; }
  "${sudo_cmd[@]}" sh -c 'rm -f "$0"/var/cache/apt/archives/*.deb && touch "$0/.complete"' "$root"
fi
echo "$root"
