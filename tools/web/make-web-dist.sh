#!/usr/bin/env bash
# Packs the reader for web hosts:  make-web-dist.sh WEB_BUILD DIST_DIR VERSION
#   DIST_DIR/quorvel-VERSION-web.zip: the four files a static host serves
#   (index.html, quorvel.js, quorvel.wasm, the demo magazine as magazine.zip),
#   the licences of what is inside quorvel.wasm, and a note for editors.
set -euo pipefail
web_build=$1
dist=$2
version=$3
here=$(dirname "$0")
source "$here/../debian-source.sh"

mkdir -p "$dist"
dist=$(realpath "$dist")
folder=$dist/quorvel-$version-web
rm -rf "$folder"
mkdir -p "$folder/licences"
for file in index.html quorvel.js quorvel.wasm magazine.zip; do
  cp "$web_build/$file" "$folder/"
done
# quorvel.wasm holds the libraries built from these Debian source packages,
# Emscripten's C and C++ runtimes, and the Wine project's Tahoma.
gather_licences "$cache_root/quorvel-web/prefix" "$folder/licences"
cp /usr/share/doc/emscripten/copyright "$folder/licences/emscripten.copyright"
cp /usr/share/doc/fonts-wine/copyright "$folder/licences/tahoma-fonts-wine.copyright"
sed "s/@VERSION@/$version/" "$here/README-web.txt" > "$folder/README.txt"
rm -f "$dist/quorvel-$version-web.zip"
(cd "$dist" && zip -qr9 "quorvel-$version-web.zip" "quorvel-$version-web")
rm -rf "$folder"
ls -l "$dist/quorvel-$version-web.zip"
