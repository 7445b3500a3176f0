#!/usr/bin/env bash
# The Debian packages that packing the readers and testing the Linux one in a
# minimal root file system need.
set -euo pipefail
exec "$(dirname "$0")/install-missing.sh" debootstrap zip binutils file
