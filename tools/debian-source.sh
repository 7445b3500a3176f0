# Fetching Debian's source packages for the libraries the shipped readers are
# built from, and their build stamps. Sourced by tools/windows/build-libs.sh,
# tools/web/build-libs.sh and tools/build-sdl.sh.
#
# The sources come through a private apt configuration under the cache (its
# own deb-src list and state folders), so the machine's apt sources stay
# untouched. The list names Debian 12 (bookworm), whose libraries the readers
# are built against, and Debian 13 (trixie), whose SDL they carry: its fixes
# for X11, Wayland and sound servers reach the readers' users.

# The SDL both shipped readers carry (Debian 13's libsdl2).
shipped_sdl_version=2.32.4+dfsg

# fetch_debian_source CACHE_DIR NAME UPSTREAM_VERSION
# Unpacks the newest Debian revision of NAME whose upstream part is
# UPSTREAM_VERSION ("1:2.1.5-2" for 2.1.5: security updates replace older
# revisions on the mirror) into CACHE_DIR/src/NAME-UPSTREAM_VERSION, unless it
# is there already, and drops other versions of NAME unpacked there before.
fetch_debian_source() {
  local cache=$1 name=$2 upstream=$3
  local dir=$cache/src/$name-$upstream
  [ -d "$dir" ] && return 0
  local apt_dir=$cache/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
  cat > "$apt_dir/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
deb-src http://deb.debian.org/debian trixie main
deb-src http://deb.debian.org/debian trixie-updates main
deb-src http://deb.debian.org/debian-security trixie-security main
LIST
  [ -e "$apt_dir/status" ] || : > "$apt_dir/status"
  cat > "$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::State::status "$apt_dir/status";
Dir::Cache "$apt_dir";
Dir::Cache::Archives "$apt_dir/archives";
APT::Sandbox::User "root";
CONF
  # Once per run of the calling script: the lists are then current.
  if [ -z "${debian_source_updated:-}" ]; then
    APT_CONFIG=$apt_dir/apt.conf apt-get update -qq
    debian_source_updated=1
  fi
  # A mirror's index can name a revision its pool lacks yet: take the newest
  # that can be fetched.
  local candidates full got= work=$cache/src/$name
  candidates=$(APT_CONFIG=$apt_dir/apt.conf apt-cache showsrc "$name" | sed -n 's/^Version: //p' |
    while read -r v; do u=${v#*:}; if [ "${u%-*}" = "$upstream" ]; then echo "$v"; fi; done | sort -Vur)
  rm -rf "$work" && mkdir -p "$work"
  for full in $candidates; do
    if (cd "$work" && APT_CONFIG=$apt_dir/apt.conf apt-get source -qq --download-only "$name=$full" 2>/dev/null); then
      got=$full; break
    fi
  done
  [ -n "$got" ] || { echo "No source of $name $upstream could be fetched" >&2; return 1; }
  echo "Source: $name $got"
  # A replaced version's tree goes, so that only what is built is licensed.
  rm -rf "$cache/src/$name-"*
  (cd "$work" && dpkg-source --no-check -x "${name}_${got#*:}.dsc" "$dir" >/dev/null)
  rm -rf "$work"
}

# stamp NAME: the file that says NAME was built under $prefix at its pinned
# upstream version ${version[NAME]}.
stamp() { echo "$prefix/.built-$1-${version[$1]}"; }

# libraries_to_build: the libraries of the array `order`, in that order, whose
# stamp is missing, into the array `todo`.
libraries_to_build() {
  todo=()
  local name
  for name in "${order[@]}"; do
    [ -e "$(stamp "$name")" ] || todo+=("$name")
  done
}
