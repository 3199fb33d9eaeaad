#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# GMP (with its C++ classes) and MPFR for WebAssembly: built with Debian's emscripten from
# Debian's source packages of the same versions as this machine's native libgmp-dev and
# libmpfr-dev, and kept outside the checkout, so that only a new machine (or a new version of
# GMP, MPFR or emscripten) builds them.
#
# Usage: scripts/wasm-libs.sh
#   Prints the folder that holds include/ and lib/ (libgmp.a, libgmpxx.a, libmpfr.a) on standard
#   output; everything else goes to standard error.
#
# Full GMP, not GMP's mini-gmp under MPFR: the reader needs mpfr_set_q and the number code GMP's
# C++ classes, which mini-gmp lacks. Measured here, mini-gmp would have saved about 60 KB of
# the compressed WebAssembly and GMP's build (two thirds of the processor time of this script,
# once per machine), at the same speed for the core's 64-bit work.
#
# The cache: ${XDG_CACHE_HOME:-$HOME/.cache}/zenovar/wasm/<key>/ with <key> made of the GMP, MPFR
# and emscripten versions and this recipe's number. The sources come through `apt-get source`
# with a private apt configuration in ${XDG_CACHE_HOME:-$HOME/.cache}/zenovar/wasm/apt/ (its own
# deb-src list, state and cache), so the system's apt sources stay as they are.
# ZENOVAR_WASM_CACHE overrides the cache folder; ZENOVAR_DEBIAN_MIRROR the Debian mirror (by
# default the one the system's apt sources use).
set -euo pipefail

if (($#)); then
  echo "usage: $0" >&2
  exit 2
fi

# Bump when the way the libraries are configured or built changes: a new key builds anew.
recipe=1
cache=${ZENOVAR_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zenovar/wasm}
jobs=${ZENOVAR_JOBS:-2}
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1

# say, source_of, private_apt, fetch_source, run
. "$(dirname "$0")/wasm-source.sh"

for tool in emconfigure emmake dpkg-source; do
  if ! command -v "$tool" >/dev/null; then
    say "$tool is missing (Debian packages emscripten and dpkg-dev)"
    exit 1
  fi
done

read -r gmp_package gmp_version < <(source_of libgmp-dev)
read -r mpfr_package mpfr_version < <(source_of libmpfr-dev)
emscripten_version=$(emcc -dumpversion 2>/dev/null | tail -n 1)
key="gmp${gmp_version#*:}-mpfr${mpfr_version#*:}-emscripten${emscripten_version}-r${recipe}"
dir=$cache/$key
prefix=$dir/prefix

# Ends the script with $prefix when built already; else waits for the machine's build lock.
begin_build
mkdir -p "$dir"/{src,build/gmp,build/mpfr,logs}

private_apt
say "apt-get source $gmp_package=$gmp_version $mpfr_package=$mpfr_version"
fetch_source "$gmp_package" "$gmp_version"
fetch_source "$mpfr_package" "$mpfr_version"
gmp_src=$(find "$dir/src" -mindepth 1 -maxdepth 1 -type d -name 'gmp-*')
mpfr_src=$(find "$dir/src" -mindepth 1 -maxdepth 1 -type d -name 'mpfr*')

# Debian's GMP source leaves out the manual; its makefiles still name the manual's folder.
if [ ! -f "$gmp_src/doc/Makefile.in" ]; then
  mkdir -p "$gmp_src/doc"
  printf '.DEFAULT:\n\t@:\n' >"$gmp_src/doc/Makefile.in"
fi

build_type=$(gcc -dumpmachine)
common=(--build="$build_type" --host=none --prefix="$prefix" --disable-shared --enable-static)

# Generic C: no assembly, 32-bit limbs; the tables' generators run on this machine.
say "GMP $gmp_version"
(cd "$dir/build/gmp" &&
 run gmp-configure.log emconfigure "$gmp_src/configure" "${common[@]}" --disable-assembly \
   --enable-cxx CC_FOR_BUILD=gcc &&
 run gmp-make.log emmake make -j"$jobs" &&
 run gmp-install.log emmake make install)

say "MPFR $mpfr_version"
(cd "$dir/build/mpfr" &&
 run mpfr-configure.log emconfigure "$mpfr_src/configure" "${common[@]}" --with-gmp="$prefix" \
   --disable-thread-safe --disable-decimal-float --disable-float128 &&
 run mpfr-make.log emmake make -j"$jobs" -C src &&
 run mpfr-install.log emmake make -C src install)

finish_build
