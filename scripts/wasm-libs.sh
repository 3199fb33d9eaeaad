#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# GMP (with its C++ classes) and MPFR for WebAssembly: built with Debian's emscripten from
# Debian's source packages of the same versions as this machine's native libgmp-dev and
# libmpfr-dev, and kept outside the checkout, so that only a new machine (or a new version of
# GMP, MPFR or emscripten) builds them.
#
# Usage: scripts/wasm-libs.sh [--mini-gmp]
#   Prints the folder that holds include/ and lib/ (libgmp.a, libgmpxx.a, libmpfr.a) on standard
#   output; everything else goes to standard error.
#   --mini-gmp  MPFR on GMP's own mini-gmp instead of GMP (no libgmpxx.a): kept for comparing
#               the two; the program's build uses GMP.
#
# The cache: ${XDG_CACHE_HOME:-$HOME/.cache}/zenovar/wasm/<key>/ with <key> made of the GMP, MPFR
# and emscripten versions and this recipe's number. The sources come through `apt-get source`
# with a private apt configuration in ${XDG_CACHE_HOME:-$HOME/.cache}/zenovar/wasm/apt/ (its own
# deb-src list, state and cache), so the system's apt sources stay as they are.
# ZENOVAR_WASM_CACHE overrides the cache folder; ZENOVAR_DEBIAN_MIRROR the Debian mirror (by
# default the one the system's apt sources use).
set -euo pipefail

variant=gmp
case "${1:-}" in
  "") ;;
  --mini-gmp) variant=mini-gmp ;;
  *) echo "usage: $0 [--mini-gmp]" >&2; exit 2 ;;
esac

# Bump when the way the libraries are configured or built changes: a new key builds anew.
recipe=1
cache=${ZENOVAR_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zenovar/wasm}
jobs=${ZENOVAR_JOBS:-2}
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1

say() { echo "wasm-libs: $*" >&2; }

for tool in emconfigure emmake dpkg-source; do
  if ! command -v "$tool" >/dev/null; then
    say "$tool is missing (Debian packages emscripten and dpkg-dev)"
    exit 1
  fi
done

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
read -r gmp_package gmp_version < <(source_of libgmp-dev)
read -r mpfr_package mpfr_version < <(source_of libmpfr-dev)
emscripten_version=$(emcc -dumpversion 2>/dev/null | tail -n 1)
key="gmp${gmp_version#*:}-mpfr${mpfr_version#*:}-emscripten${emscripten_version}-r${recipe}"
[ "$variant" = gmp ] || key+="-$variant"
dir=$cache/$key
prefix=$dir/prefix

if [ -f "$dir/done" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# One build at a time on this machine; a second caller waits and then finds it done.
exec 9>"$cache/lock"
flock 9
if [ -f "$dir/done" ]; then
  echo "$prefix"
  exit 0
fi

say "building $key in $dir"
started=$SECONDS
rm -rf "$dir"
mkdir -p "$dir"/{src,build/gmp,build/mpfr,logs}

# A private apt configuration that only knows Debian's source packages.
apt=$cache/apt
mirror=${ZENOVAR_DEBIAN_MIRROR:-}
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
               /etc/apt/sources.list.d/*.sources 2>/dev/null |
           grep -oE '(https?|file)://[^ ]*/debian/?( |$)' | grep -v security | head -n 1 |
           tr -d ' ') || true
  mirror=${mirror:-http://deb.debian.org/debian}
fi
mirror=${mirror%/}
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
mkdir -p "$apt"/{sources.list.d,preferences.d,state/lists/partial,cache/archives/partial}
: >"$apt/state/status"
{
  echo "deb-src [signed-by=$keyring] $mirror $codename main"
  echo "deb-src [signed-by=$keyring] $mirror $codename-updates main"
  echo "deb-src [signed-by=$keyring] ${mirror%/debian}/debian-security $codename-security main"
} >"$apt/sources.list"
cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::Etc::PreferencesParts "$apt/preferences.d";
Dir::State "$apt/state";
Dir::State::status "$apt/state/status";
Dir::Cache "$apt/cache";
APT::Sandbox::User "$(id -un)";
EOF
export APT_CONFIG=$apt/apt.conf
say "apt-get source $gmp_package=$gmp_version $mpfr_package=$mpfr_version"
apt-get -q update >"$dir/logs/apt-update.log" 2>&1 ||
  { tail -n 20 "$dir/logs/apt-update.log" >&2; exit 1; }
(cd "$dir/src" && apt-get -q source "$gmp_package=$gmp_version" "$mpfr_package=$mpfr_version") \
  >"$dir/logs/apt-source.log" 2>&1 || { tail -n 20 "$dir/logs/apt-source.log" >&2; exit 1; }
gmp_src=$(find "$dir/src" -mindepth 1 -maxdepth 1 -type d -name 'gmp-*')
mpfr_src=$(find "$dir/src" -mindepth 1 -maxdepth 1 -type d -name 'mpfr*')

# Debian's GMP source leaves out the manual; its makefiles still name the manual's folder.
if [ ! -f "$gmp_src/doc/Makefile.in" ]; then
  mkdir -p "$gmp_src/doc"
  printf '.DEFAULT:\n\t@:\n' >"$gmp_src/doc/Makefile.in"
fi

run() {  # run LOG COMMAND...: the command's output into the log, its tail on failure
  local log=$dir/logs/$1
  shift
  if ! nice -n 10 "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    say "failed: $*"
    exit 1
  fi
}

build_type=$(gcc -dumpmachine)
common=(--build="$build_type" --host=none --prefix="$prefix" --disable-shared --enable-static)

if [ "$variant" = gmp ]; then
  # Generic C: no assembly, 32-bit limbs; the tables generators run on this machine.
  say "GMP $gmp_version"
  (cd "$dir/build/gmp" &&
   run gmp-configure.log emconfigure "$gmp_src/configure" "${common[@]}" --disable-assembly \
     --enable-cxx CC_FOR_BUILD=gcc &&
   run gmp-make.log emmake make -j"$jobs" &&
   run gmp-install.log emmake make install)
  mpfr_gmp=(--with-gmp="$prefix")
else
  mpfr_gmp=(--with-mini-gmp="$gmp_src/mini-gmp")
fi

say "MPFR $mpfr_version ($variant)"
(cd "$dir/build/mpfr" &&
 run mpfr-configure.log emconfigure "$mpfr_src/configure" "${common[@]}" "${mpfr_gmp[@]}" \
   --disable-thread-safe --disable-decimal-float --disable-float128 &&
 run mpfr-make.log emmake make -j"$jobs" -C src &&
 run mpfr-install.log emmake make -C src install)

if [ "$variant" = mini-gmp ]; then
  # MPFR's own headers name mini-gmp's: install them beside mpfr.h.
  cp "$gmp_src/mini-gmp/mini-gmp.h" "$prefix/include/"
fi

rm -rf "$dir/build" "$dir/src"/*/  # keep the logs, the downloaded sources and the result
echo "$key built in $((SECONDS - started)) s" >"$dir/done"
say "$(cat "$dir/done")"
echo "$prefix"
