#!/usr/bin/env bash
# Packs what an editor ships:  make-dist.sh LINUX_BUILD WINDOWS_BUILD DIST_DIR VERSION
#   DIST_DIR/quorvel-linux-x86_64/            the self-contained Linux reader, and quorvel-check
#   DIST_DIR/quorvel-VERSION-linux-x86_64.tar.gz
#   DIST_DIR/quorvel-VERSION-demo-magazine.zip  the demo magazine with both readers
set -euo pipefail

linux_build=$1
windows_build=$2
dist=$3
version=$4
here=$(dirname "$0")
source "$here/../debian-source.sh"

mkdir -p "$dist"
dist=$(realpath "$dist")
linux=$dist/quorvel-linux-x86_64
"$here/linux-bundle.sh" "$linux_build/magazine/quorvel" "$linux" "$linux_build/tools/check/quorvel-check" "$cache_root/quorvel-sdl/prefix"
tar -C "$dist" -czf "$dist/quorvel-$version-linux-x86_64.tar.gz" quorvel-linux-x86_64

# The Windows reader's libraries were built from these Debian source packages;
# their copyright files, and those of the mingw-w64 runtime linked into it.
windows_licences=$(mktemp -d)
trap 'rm -rf "$windows_licences"' EXIT
gather_licences "$cache_root/quorvel-windows/prefix" "$windows_licences"
for package in mingw-w64-common gcc-mingw-w64-base libz-mingw-w64; do
  cp "/usr/share/doc/$package/copyright" "$windows_licences/$package.copyright"
done

# What goes beside every magazine: both readers, their libraries, font,
# licences and README. The magazine's readers get the readers; the checker is
# for its editors.
readers=$(mktemp -d)
trap 'rm -rf "$windows_licences" "$readers"' EXIT
cp -r "$linux/." "$readers/"
rm -f "$readers/quorvel-check"
cp "$windows_build/quorvel.exe" "$readers/quorvel.exe"
mkdir -p "$readers/licences/linux" "$readers/licences/windows"
mv "$readers/licences/"*.copyright "$readers/licences/linux/"
cp "$windows_licences"/* "$readers/licences/windows/"
sed "s/@VERSION@/$version/" "$here/README.txt" > "$readers/README.txt"

# The demo magazine as its readers get it, packed by the checker as an
# editor packs one: checked first, and not packed when a reader would meet
# an error in it.
rm -f "$dist/quorvel-$version-demo-magazine.zip"
"$linux_build/tools/check/quorvel-check" --pack "$dist/quorvel-$version-demo-magazine.zip" --readers "$readers" \
  "$linux_build/magazine"

ls -l "$linux/quorvel" "$windows_build/quorvel.exe" "$dist"/*.tar.gz "$dist"/*.zip
du -sh "$linux"
