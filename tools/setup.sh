#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the reader need,
# but only those that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libopenmpt-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libxcb1-dev libfreetype-dev libfontconfig-dev fonts-wine fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pil python3-numpy
  xvfb xauth xdotool imagemagick x11-utils x11-xserver-utils openbox wmctrl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
