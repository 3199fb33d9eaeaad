# SPDX-License-Identifier: MIT
# Shared by the scripts that build libraries for WebAssembly (wasm-libs.sh, wasm-keys-libs.sh):
# the cache and its lock, Debian's source packages through a private apt configuration, and a
# build step's log. Sourced, not run; the caller sets `cache` (the cache folder), `key`, `dir`
# (its build's folder, with logs/) and `prefix` (where the libraries are installed).

say() { echo "$(basename "$0" .sh): $*" >&2; }

# The source package and version behind an installed binary package: "gmp 2:6.2.1+dfsg1-1.1".
source_of() {
  local line
  if ! line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$1" 2>/dev/null) ||
     [ -z "$line" ]; then
    say "$1 is not installed (scripts/setup.sh installs it)"
    exit 1
  fi
  echo "$line"
}

# A private apt configuration in $cache/apt that only knows Debian's source packages, its lists
# brought up to date; APT_CONFIG names it from then on. ZENOVAR_DEBIAN_MIRROR overrides the
# mirror (by default the one the system's apt sources use).
private_apt() {
  local apt=$cache/apt mirror=${ZENOVAR_DEBIAN_MIRROR:-} codename
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  if [ -z "$mirror" ]; then
    mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
                 /etc/apt/sources.list.d/*.sources 2>/dev/null |
             grep -oE '(https?|file)://[^ ]*/debian/?( |$)' | grep -v security | head -n 1 |
             tr -d ' ') || true
    mirror=${mirror:-http://deb.debian.org/debian}
  fi
  mirror=${mirror%/}
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  mkdir -p "$apt"/{sources.list.d,preferences.d,state/lists/partial,cache/archives/partial}
  : >"$apt/state/status"
  {
    echo "deb-src [signed-by=$keyring] $mirror $codename main"
    echo "deb-src [signed-by=$keyring] $mirror $codename-updates main"
    echo "deb-src [signed-by=$keyring] ${mirror%/debian}/debian-security $codename-security main"
  } >"$apt/sources.list"
  cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::Etc::PreferencesParts "$apt/preferences.d";
Dir::State "$apt/state";
Dir::State::status "$apt/state/status";
Dir::Cache "$apt/cache";
APT::Sandbox::User "$(id -un)";
CONF
  export APT_CONFIG=$apt/apt.conf
  apt-get -q update >"$dir/logs/apt-update.log" 2>&1 ||
    { tail -n 20 "$dir/logs/apt-update.log" >&2; exit 1; }
}

# fetch_source PACKAGE VERSION: unpacks the source package into $dir/src, the version given or,
# when the mirror no longer has it (a security update replaced it), the newest it serves.
fetch_source() {
  local package=$1 version=$2 log=$dir/logs/apt-source-$1.log candidate
  if (cd "$dir/src" && apt-get -q source "$package=$version") >"$log" 2>&1; then return; fi
  for candidate in $(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' |
                     sort -rV); do
    if (cd "$dir/src" && apt-get -q source "$package=$candidate") >>"$log" 2>&1; then
      say "$package $version is no longer served: built $candidate"
      return
    fi
  done
  tail -n 20 "$log" >&2
  exit 1
}

run() {  # run LOG COMMAND...: the command's output into the log, its tail on failure
  local log=$dir/logs/$1
  shift
  if ! nice -n 10 "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    say "failed: $*"
    exit 1
  fi
}

# The build in $dir, when done, ends the script printing $prefix. Else this takes the machine's
# lock (one build at a time; a second caller waits and then finds it done) and starts afresh.
begin_build() {
  if [ -f "$dir/done" ]; then
    echo "$prefix"
    exit 0
  fi
  mkdir -p "$cache"
  exec 9>"$cache/lock"
  flock 9
  if [ -f "$dir/done" ]; then
    echo "$prefix"
    exit 0
  fi
  say "building $key in $dir"
  started=$SECONDS
  rm -rf "$dir"
}

# Keeps the logs, the downloaded sources and the result; marks the build done; prints $prefix.
finish_build() {
  rm -rf "$dir/build" "$dir/src"/*/
  echo "$key built in $((SECONDS - started)) s" >"$dir/done"
  say "$(cat "$dir/done")"
  echo "$prefix"
}
