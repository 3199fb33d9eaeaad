#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the programs and their tests for another processor with Debian's cross compiler and runs
# the tests under qemu-user.
#
#   scripts/cross-build.sh arm64 [--no-gui]
#
# The arm64 libraries (GMP, MPFR, GoogleTest, Qt and what they need) are Debian's own arm64
# packages, downloaded by a private apt (its own lists, status and archive folder, for arm64 only)
# and unpacked into a sysroot; nothing of the machine's own packages changes. Downloads and
# sysroots live in ${XDG_CACHE_HOME:-~/.cache}/zenovar/arm64, each sysroot named after the exact
# package versions in it, so a second run downloads nothing and unpacks nothing.
#
# After it, build/arm64/zenovar-cli (and build/arm64/zenovar with the window program) start the
# arm64 programs under qemu with every argument passed through.
#
# --no-gui           leaves the window program out (no Qt in the sysroot)
# ZENOVAR_ARM64_REFRESH=1   reads the package lists anew even when they are less than a day old
set -euo pipefail

usage() {
  echo "usage: $0 arm64 [--no-gui]" >&2
  exit 2
}

[ $# -ge 1 ] || usage
arch=$1
shift
[ "$arch" = arm64 ] || usage
gui=ON
for option in "$@"; do
  case $option in
    --no-gui) gui=OFF ;;
    *) usage ;;
  esac
done

triplet=aarch64-linux-gnu
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zenovar/$arch
build=$root/build/$arch
say() { echo "cross-build: $*" >&2; }

# --- The machine's own tools --------------------------------------------------------------------
host_packages=(g++-$triplet qemu-user cmake ninja-build pkg-config ca-certificates)
if [ "$gui" = ON ]; then
  # moc, rcc, uic and lrelease run on this machine: the host's Qt tools, of the same Qt version.
  host_packages+=(qt6-base-dev qt6-base-dev-tools qt6-l10n-tools)
fi
missing=()
for p in "${host_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  say "installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install \
    -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# --- The sysroot --------------------------------------------------------------------------------
# The variants' Moodle XML (libxml2) and PDFs (cairo and pango, with a font to set them in); the
# spreadsheet files (libzip, expat, libxml2, libxlsxwriter).
target_packages=(libgmp-dev libmpfr-dev libgtest-dev libgmock-dev nlohmann-json3-dev
                 libxml2-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core
                 libzip-dev libexpat1-dev libxlsxwriter-dev)
if [ "$gui" = ON ]; then
  # The window program, its offscreen tests (the offscreen platform comes with libqt6gui6), the
  # X11 hints, and what the tests need at run time as scripts/setup.sh installs it natively: the
  # fonts and Qt's translations.
  target_packages+=(qt6-base-dev libxcb1-dev libx11-dev
                    fonts-urw-base35 qt6-translations-l10n)
fi

# A private apt for the target's architecture only. It keeps the host's download settings
# (Acquire::*, such as proxies) and none of its hooks.
apt_dir=$cache/apt
mkdir -p "$apt_dir"/{lists/partial,archives/partial,sources.list.d,preferences.d,apt.conf.d,log}
: >"$apt_dir/status"
sources=$apt_dir/sources.list.d
rm -f "$sources"/*
# The distribution's own sources (the host's Debian release, so the sysroot's Qt is the host
# tools' Qt), unless ZENOVAR_APT_SOURCES names a sources file.
if [ -n "${ZENOVAR_APT_SOURCES:-}" ]; then
  cp "$ZENOVAR_APT_SOURCES" "$sources/"
else
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/debian.sources; do
    if [ -s "$f" ]; then cp "$f" "$sources/"; fi
  done
fi
if [ -z "$(ls -A "$sources")" ]; then
  say "no Debian apt sources found (/etc/apt/sources.list, /etc/apt/sources.list.d/debian.sources);"
  say "name one with ZENOVAR_APT_SOURCES=FILE"
  exit 2
fi
{
  echo "Dir::State::lists \"$apt_dir/lists\";"
  echo "Dir::State::status \"$apt_dir/status\";"
  echo "Dir::Cache \"$apt_dir\";"
  echo "Dir::Cache::archives \"$apt_dir/archives\";"
  echo 'Dir::Cache::pkgcache ""; Dir::Cache::srcpkgcache "";'
  echo "Dir::Etc::SourceList \"/dev/null\";"
  echo "Dir::Etc::SourceParts \"$sources\";"
  echo "Dir::Etc::PreferencesParts \"$apt_dir/preferences.d\";"
  echo "Dir::Etc::Parts \"$apt_dir/apt.conf.d\";"
  echo "Dir::Log \"$apt_dir/log\";"
  echo "APT::Architecture \"$arch\"; APT::Architectures { \"$arch\"; };"
  echo 'APT::Install-Recommends "false"; APT::Install-Suggests "false";'
  echo 'APT::Sandbox::User "root";'
  echo 'Acquire::Languages "none";'
  apt-config dump 'Acquire' | grep '^Acquire::' | grep -v '^Acquire::Languages' || true
} >"$apt_dir/apt.conf"
apt_private() { APT_CONFIG=$apt_dir/apt.conf apt-get -q "$@"; }

if [ -n "${ZENOVAR_ARM64_REFRESH:-}" ] || [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Packages*' -mmin -1440 -print -quit)" ]; then
  say "reading Debian's $arch package lists"
  apt_private update >"$apt_dir/log/update.log" 2>&1 || { cat "$apt_dir/log/update.log" >&2; exit 1; }
fi

# Every package of the closure with its exact version, as apt would install them into an empty
# system; the sysroot is named after this list.
apt_private -s install "${target_packages[@]}" >"$apt_dir/log/plan.log" 2>&1 ||
  { cat "$apt_dir/log/plan.log" >&2; exit 1; }
plan=$(awk '/^Inst /{ v = $3; sub(/^\(/, "", v); print $2, v }' "$apt_dir/log/plan.log" | LC_ALL=C sort)
key=$(printf '%s\n' "$plan" | sha256sum | cut -c1-16)
flavour=full
[ "$gui" = ON ] || flavour=core
sysroot=$cache/sysroot-$flavour-$key

if [ ! -e "$sysroot/.complete" ]; then
  say "downloading $(printf '%s\n' "$plan" | wc -l) $arch packages"
  apt_private install --download-only -y "${target_packages[@]}" >"$apt_dir/log/download.log" 2>&1 ||
    { cat "$apt_dir/log/download.log" >&2; exit 1; }
  # Packages no longer in the lists (replaced by newer versions) leave the download folder.
  apt_private autoclean >/dev/null 2>&1 || true
  say "unpacking them into $sysroot"
  rm -rf "$sysroot" "$sysroot.partial"
  mkdir -p "$sysroot.partial"
  while read -r name version; do
    deb=$apt_dir/archives/${name}_${version/:/%3a}_$arch.deb
    [ -e "$deb" ] || deb=$apt_dir/archives/${name}_${version/:/%3a}_all.deb
    dpkg-deb -x "$deb" "$sysroot.partial"
  done <<<"$plan"
  # Links that name an absolute path would leave the sysroot: make them relative.
  find "$sysroot.partial" -type l -lname '/*' -print0 |
    while IFS= read -r -d '' link; do
      target=$(readlink "$link")
      ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot.partial$target")" "$link"
    done
  printf '%s\n' "$plan" >"$sysroot.partial/.complete"
  mv "$sysroot.partial" "$sysroot"
  # Sysroots of other package versions are not used again (the one with or without Qt stays).
  find "$cache" -maxdepth 1 -name "sysroot-$flavour-*" ! -name "sysroot-$flavour-$key" \
    -exec rm -rf {} +
fi
say "sysroot $sysroot"

# --- Build, and every test under qemu -----------------------------------------------------------
cd "$root"
export ZENOVAR_SYSROOT=$sysroot
say "configuring $build"
# A build made against another sysroot (older package versions) keeps that sysroot's paths in
# its cache: it starts afresh.
fresh=()
if [ -e "$build/CMakeCache.txt" ] &&
   grep -o "$cache/sysroot-[a-z]*-*[0-9a-f]*" "$build/CMakeCache.txt" | grep -qvxF "$sysroot"; then
  fresh=(--fresh)
fi
cmake --preset "$arch" "${fresh[@]}" -DZENOVAR_SYSROOT:PATH="$sysroot" -DZENOVAR_GUI=$gui >/dev/null
say "building"
cmake --build --preset "$arch"
say "running the tests under qemu"
ctest --preset "$arch"

# --- The launcher against the native program ---------------------------------------------------
# build/arm64/zenovar-cli must be callable exactly like the native zenovar-cli and answer the same
# bytes: the same problems and sheets through both, standard output, standard error and exit
# status compared.
native=$root/build/release/src/cli/zenovar-cli
say "building the native zenovar-cli to compare with"
cmake --preset release >/dev/null
cmake --build --preset release --target zenovar-cli
cross=$build/zenovar-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A sheet of a few thousand variants over every pair of quantities: plain, large, tiny, negative
# and malformed numbers, the same for every run.
awk 'BEGIN {
  srand(20240614)
  split("v0 angle time range height", q, " ")
  print q[1] ";" q[2]
  n = 0
  for (i = 1; i <= 5; i++) for (j = 1; j <= 5; j++) if (i != j) pair[++n] = q[i] ";" q[j]
  for (row = 0; row < 4000; row++) {
    if (row % 200 == 0) print pair[row / 200 % n + 1]   # a new header starts a new sheet part
    a = rand() * 10 ^ int(rand() * 12 - 4); b = rand() * 10 ^ int(rand() * 12 - 4)
    if (row % 7 == 0) b = int(rand() * 180) - 45
    if (row % 97 == 0) a = "x" a
    printf "%.*g;%.*g\n", 1 + int(rand() * 15), a, 1 + int(rand() * 15), b
  }
}' | tr . , >"$work/sheet.csv"
# The sheet above holds header lines inside it; the key reader treats them as rows with a message,
# which is compared too.

calls=(
  "v0=20 angle=30"
  "v0=20 time=2 --decimal-separator=, --thousand-separator= "
  "--format=json v0=20 time=2"
  "--format=json v0=2x time=2"
  "--format=csv v0=20 time=2 --solution"
  "--solution v0=9.8 time=2"
  "v0=20000 angle=45 --solution"
  "range=100 height=25"
  "time=2 height=4.9"
  "v0=0 range=0"
  "v0=1e4000 angle=1"
  "angle=90 range=0"
  "v0=20"
  "--frobnicate"
  "--help"
  "--batch docs/variants.csv"
  "--batch docs/variants.csv --format=json"
  "--batch $work/sheet.csv"
  "--batch $work/sheet.csv --format=json"
)
failures=0
compare() {  # compare NAME STDIN ARGS...
  local name=$1 input=$2
  shift 2
  local s1=0 s2=0
  "$native" "$@" <"$input" >"$work/native.out" 2>"$work/native.err" || s1=$?
  "$cross" "$@" <"$input" >"$work/cross.out" 2>"$work/cross.err" || s2=$?
  if ! cmp -s "$work/native.out" "$work/cross.out" || ! cmp -s "$work/native.err" "$work/cross.err" ||
     [ "$s1" != "$s2" ]; then
    say "DIFFERENT: zenovar-cli $name (exit status $s1 native, $s2 $arch)"
    diff <(cat "$work/native.out" "$work/native.err") <(cat "$work/cross.out" "$work/cross.err") | head -5 >&2
    failures=$((failures + 1))
  fi
}
for call in "${calls[@]}"; do
  read -r -a args <<<"$call"
  compare "$call" /dev/null "${args[@]}"
done
compare "--batch - <docs/variants.csv" docs/variants.csv --batch -
compare "--batch - <sheet" "$work/sheet.csv" --batch - --format=csv
compare "an argument with blanks" /dev/null --thousand-separator=' ' "v0=1 000" "angle=45"
# --version: the same version, and each program names its own arithmetic.
native_version=$("$native" --version) || true
cross_version=$("$cross" --version) || true
if [ "$(head -n 1 <<<"$native_version")" != "$(head -n 1 <<<"$cross_version")" ] ||
   [ "$(sed -n 2p <<<"$cross_version")" != "arithmetic: software" ]; then
  say "DIFFERENT: zenovar-cli --version: \"$native_version\" native, \"$cross_version\" $arch"
  failures=$((failures + 1))
fi
# A failed write on standard output.
s1=0 s2=0
"$native" v0=20 angle=30 >/dev/full 2>/dev/null || s1=$?
"$cross" v0=20 angle=30 >/dev/full 2>/dev/null || s2=$?
if [ "$s1" != "$s2" ]; then
  say "DIFFERENT: zenovar-cli >/dev/full (exit status $s1 native, $s2 $arch)"
  failures=$((failures + 1))
fi
checked=$((${#calls[@]} + 5))
if ((failures)); then
  say "$failures of $checked calls of $cross differ from $native"
  exit 1
fi
say "$cross answers as $native does, byte for byte, in all $checked calls"
