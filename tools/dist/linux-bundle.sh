#!/usr/bin/env bash
# Lays out the self-contained Linux reader:  linux-bundle.sh PROGRAM OUT_DIR CHECKER SDL_PREFIX
#
# CHECKER, the magazine checker, goes beside the reader and shares its
# libraries. SDL_PREFIX holds the SDL the reader was built with
# (tools/linux/build-libs.sh), which the bundle carries instead of the system's.
#
# PROGRAM and CHECKER are the developer build's, the same files its tests ran;
# their copies here look for libraries in "quorvel-lib" beside them, and only
# there (DT_RPATH, which also serves the libraries' own dependencies). Every
# library they load goes there, except those every Linux desktop has: the C
# library, the C++ runtime, the X11 and Wayland client libraries, the sound
# clients (ALSA, PulseAudio) with what they load themselves, and the graphics
# driver's libraries, which must match the machine's own. The skin's font, the
# Wine project's Tahoma, goes in "fonts" with its licence.
set -euo pipefail

program=$1
out=$2
checker=$3
sdl=$(realpath "$4")

rm -rf "$out"
mkdir -p "$out/quorvel-lib" "$out/fonts" "$out/licences"
for copy in "$program:quorvel" "$checker:quorvel-check"; do
  install -m 755 "${copy%%:*}" "$out/${copy#*:}"
  strip "$out/${copy#*:}"
  patchelf --force-rpath --set-rpath '$ORIGIN/quorvel-lib' "$out/${copy#*:}"
done
programs=("$program" "$checker")

provided_by_the_desktop() {
  case $1 in
    ld-linux*|libc.so*|libm.so*|libpthread.so*|libdl.so*|librt.so*|libgcc_s.so*|libstdc++.so*) return 0 ;;
    libX*|libxcb*|libxkbcommon*|libwayland-*|libdrm.so*|libgbm.so*|libGL*|libEGL*) return 0 ;;
    libasound.so*|libpulse*|libdbus-1.so*|libsystemd.so*|libsndfile.so*|libFLAC.so*|libopus.so*) return 0 ;;
    libvorbisenc.so*|libmp3lame.so*|libasyncns.so*) return 0 ;;
    libgcrypt.so*|libgpg-error.so*|libcap.so*|liblzma.so*|libzstd.so*|liblz4.so*|libbsd.so*|libmd.so*) return 0 ;;
    libffi.so*|libexpat.so*|libz.so*) return 0 ;;
  esac
  return 1
}

declare -A packages=()
while read -r name path; do
  provided_by_the_desktop "$name" && continue
  case $name in
    libSDL2*)
      [[ $(realpath "$path") == "$sdl"/* ]] || { echo "the reader loads $path, not the SDL of $sdl" >&2; exit 1; }
      cp "$sdl/share/licences/libsdl2.copyright" "$out/licences/libsdl2.copyright" ;;
  esac
  cp -L "$path" "$out/quorvel-lib/$name"
  strip --strip-unneeded "$out/quorvel-lib/$name"
  package=$(dpkg -S "$(realpath "$path")" 2>/dev/null | head -1 | cut -d: -f1) || true
  [ -n "$package" ] && packages[$package]=1
# The SDL prefix is searched as the bundle's folder will be.
done < <(for p in "${programs[@]}"; do LD_LIBRARY_PATH=$sdl/lib ldd "$p"; done |
  awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}' | sort -u)

# Each bundled library's copyright file, by its Debian package.
for package in "${!packages[@]}"; do
  cp "/usr/share/doc/$package/copyright" "$out/licences/$package.copyright"
done

cp /usr/share/wine/fonts/tahoma.ttf "$out/fonts/tahoma.ttf"
cp /usr/share/doc/fonts-wine/copyright "$out/fonts/LICENCE-tahoma.txt"
