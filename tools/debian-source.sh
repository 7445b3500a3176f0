# The libraries the shipped readers carry, built from Debian's source
# packages: their pinned versions, fetching their sources, the stamps that
# say a library is built, and their licences. Sourced by the three library
# builders side by side, tools/linux/build-libs.sh, tools/windows/build-libs.sh
# and tools/web/build-libs.sh, and by the packing scripts for the licences.
#
# The sources come through a private apt configuration in the cache (its own
# deb-src list and state folders), so the machine's apt sources stay
# untouched. The list names Debian 12 (bookworm), whose libraries the readers
# are built against, and Debian 13 (trixie), whose SDL they carry: its fixes
# for X11, Wayland and sound servers reach the readers' users.

# The SDL every shipped reader carries (Debian 13's libsdl2).
shipped_sdl_version=2.32.4+dfsg

# The upstream version of each source package: Debian 12's, as the desktop
# reader is built against, but for SDL.
declare -A debian_version=(
  [libsdl2]=$shipped_sdl_version
  [zlib]=1.2.13.dfsg
  [libpng1.6]=1.6.39
  [libjpeg-turbo]=2.1.5
  [freetype]=2.12.1+dfsg
  [libopenmpt]=0.6.9
  [libzip]=1.7.3
)

# The caches the builders fill and the builds read (CMakePresets.json names
# the same prefixes).
cache_root=$HOME/.cache

# fetch_debian_source CACHE_DIR NAME
# Unpacks the newest Debian revision of NAME whose upstream part is its pinned
# version ("1:2.1.5-2" for 2.1.5: security updates replace older revisions on
# the mirror) into CACHE_DIR/src/NAME-VERSION, unless it is there already,
# and drops other versions of NAME unpacked there before.
fetch_debian_source() {
  local cache=$1 name=$2
  local upstream=${debian_version[$name]}
  local dir=$cache/src/$name-$upstream
  [ -d "$dir" ] && return 0
  # One set of source lists serves the three builders.
  local apt_dir=$cache_root/quorvel-debian-sources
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
  # Once per run of the calling script, unless another builder fetched the
  # lists within the hour: they are then current.
  if [ -z "${debian_source_updated:-}" ] &&
     [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*_Sources*' -mmin -60 | head -1)" ]; then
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
# version.
stamp() { echo "$prefix/.built-$1-${debian_version[$1]}"; }

# licence NAME: where the copyright file of NAME's Debian source package lies
# under $prefix, for the packing scripts (gather_licences).
licence() { echo "$prefix/share/licences/$1.copyright"; }

# libraries_to_build: the libraries of the array `order`, in that order, whose
# stamp is missing, into the array `todo`.
libraries_to_build() {
  todo=()
  local name
  for name in "${order[@]}"; do
    [ -e "$(stamp "$name")" ] || todo+=("$name")
  done
}

# build_libraries CACHE_DIR PLATFORM: builds each library of `order` whose
# stamp is missing with the caller's build_one NAME, from its source fetched
# into CACHE_DIR, and keeps each one's licence beside it under $prefix.
#
# Most of SDL's build is its configure checks, one compile at a time: it is
# built beside the other libraries, which keep the second core busy. (No
# other library needs SDL, nor SDL another.)
build_libraries() {
  local cache=$1 platform=$2 name total=$SECONDS
  libraries_to_build
  for name in "${order[@]}"; do
    # A prefix built before the licences were kept there gets them now.
    [ -e "$(licence "$name")" ] || [[ " ${todo[*]} " == *" $name "* ]] || keep_licence "$cache" "$name"
  done
  [ ${#todo[@]} -eq 0 ] && return 0
  mkdir -p "$prefix/lib" "$prefix/include" "$cache/src" "$cache/build"
  for name in "${todo[@]}"; do
    fetch_debian_source "$cache" "$name"
  done
  local sdl=() others=() lanes=() status=0 lane
  for name in "${todo[@]}"; do
    if [ "$name" = libsdl2 ]; then sdl=(libsdl2); else others+=("$name"); fi
  done
  [ ${#sdl[@]} -eq 0 ] || { build_in_turn "$cache" "$platform" "${sdl[@]}" & lanes+=($!); }
  [ ${#others[@]} -eq 0 ] || { build_in_turn "$cache" "$platform" "${others[@]}" & lanes+=($!); }
  for lane in "${lanes[@]}"; do
    wait "$lane" || status=1
  done
  [ $status -eq 0 ] || { echo "$platform libraries: not all built" >&2; return 1; }
  echo "$platform libraries: $((SECONDS - total)) s"
}

# build_in_turn CACHE_DIR PLATFORM NAME...: those libraries, one after the
# other; the lane stops at the first that fails (errexit).
build_in_turn() {
  local cache=$1 platform=$2 name start
  shift 2
  for name in "$@"; do
    start=$SECONDS
    echo "Building $name ${debian_version[$name]} for $platform"
    # Another version's stamp goes first: its files are being replaced.
    rm -f "$prefix/.built-$name-"*
    build_one "$name"
    rm -rf "$cache/build/$name"
    keep_licence "$cache" "$name"
    touch "$(stamp "$name")"
    echo "  $name: $((SECONDS - start)) s"
  done
}

# keep_licence CACHE_DIR NAME: NAME's copyright file, from its source package,
# under $prefix.
keep_licence() {
  fetch_debian_source "$1" "$2"
  install -D -m 644 "$1/src/$2-${debian_version[$2]}/debian/copyright" "$(licence "$2")"
}

# gather_licences PREFIX DIR: the copyright files of the libraries built under
# PREFIX, as DIR/NAME.copyright.
gather_licences() {
  mkdir -p "$2"
  cp "$1"/share/licences/*.copyright "$2/"
}
