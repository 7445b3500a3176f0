#!/usr/bin/env bash
# Builds the Windows reader and its magazine checker: the static libraries
# first (build-libs.sh, once), then the "windows" preset of CMakePresets.json.
# build-windows/ then holds quorvel.exe and quorvel-check.exe.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/windows/build-libs.sh
cmake --preset windows >/dev/null
nice cmake --build --preset windows
cp build-windows/magazine/quorvel.exe build-windows/quorvel.exe
cp build-windows/tools/check/quorvel-check.exe build-windows/quorvel-check.exe
ls -l build-windows/quorvel.exe build-windows/quorvel-check.exe
