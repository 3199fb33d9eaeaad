#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The spreadsheet files' libraries for WebAssembly: zlib, libzip, expat, libxml2 and
# libxlsxwriter, built with Debian's emscripten from Debian's source packages of the same versions
# as this machine's -dev packages (zlib too: emscripten's own zlib port downloads its source), and
# kept outside the checkout as wasm-libs.sh keeps GMP and MPFR. Only the answer keys' module
# links them, so the compute core a page loads first does not grow.
#
# Usage: scripts/wasm-keys-libs.sh
#   Prints the folder that holds include/ and lib/ (libz.a, libzip.a, libexpat.a, libxml2.a,
#   libxlsxwriter.a) on standard output; everything else goes to standard error.
#
# Built small: libzip without its tools, encryption and other compressions (a protected file is
# refused anyway); expat without DTDs; libxml2 with its writer and output only (no parser
# extras, HTTP, iconv or threads: OpenDocument is UTF-8); libxlsxwriter with the minizip it
# bundles.
#
# The cache: ${XDG_CACHE_HOME:-$HOME/.cache}/zenovar/wasm/<key>/ with <key> made of the five
# libraries' versions, emscripten's and this recipe's number; ZENOVAR_WASM_CACHE overrides the
# folder. The sources come as for wasm-libs.sh (wasm-source.sh).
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

for tool in emconfigure emcmake emmake cmake dpkg-source; do
  if ! command -v "$tool" >/dev/null; then
    say "$tool is missing (Debian packages emscripten, cmake and dpkg-dev)"
    exit 1
  fi
done

declare -A package version
for lib in zlib:zlib1g-dev libzip:libzip-dev expat:libexpat1-dev libxml2:libxml2-dev \
           libxlsxwriter:libxlsxwriter-dev; do
  read -r "package[${lib%%:*}]" "version[${lib%%:*}]" < <(source_of "${lib#*:}")
done
emscripten_version=$(emcc -dumpversion 2>/dev/null | tail -n 1)
key="keys-zlib${version[zlib]#*:}-libzip${version[libzip]}-expat${version[expat]}"
key+="-libxml2${version[libxml2]}-libxlsxwriter${version[libxlsxwriter]}"
key+="-emscripten${emscripten_version}-r${recipe}"
key=${key//'~'/_}
dir=$cache/$key
prefix=$dir/prefix

# Ends the script with $prefix when built already; else waits for the machine's build lock.
begin_build
mkdir -p "$dir"/{src,build,logs}

private_apt
for lib in zlib libzip expat libxml2 libxlsxwriter; do
  say "apt-get source ${package[$lib]}=${version[$lib]}"
  fetch_source "${package[$lib]}" "${version[$lib]}"
done
source_dir() { find "$dir/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1; }

# cmake_build NAME SOURCE OPTIONS...: configure with emscripten's toolchain, build, install.
cmake_build() {
  local name=$1 source=$2
  shift 2
  run "$name-configure.log" emcmake cmake -S "$source" -B "$dir/build/$name" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
  run "$name-make.log" cmake --build "$dir/build/$name" -j "$jobs"
  run "$name-install.log" cmake --install "$dir/build/$name"
}

say "zlib ${version[zlib]}"
# zlib's own configure: its CMake build would make the static library twice under one name.
zlib_src=$(source_dir zlib)
(cd "$zlib_src" &&
 run zlib-configure.log emconfigure ./configure --static --prefix="$prefix" &&
 run zlib-make.log emmake make -j"$jobs" libz.a &&
 run zlib-install.log emmake make install)
zlib=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")

say "libzip ${version[libzip]}"
# CMake's type-size checks read their answer out of the object file, which emscripten's are not
# laid out for: the two sizes libzip's code uses are given (off_t is 64-bit, size_t 32-bit).
cmake_build libzip "$(source_dir libzip)" "${zlib[@]}" \
  -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 \
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF

say "expat ${version[expat]}"
# Without DTD support: nothing read has a document type (the reader refuses one), and Debian's
# security patches test XML_DTD as autotools defines it, not as expat's CMake build does.
cmake_build expat "$(source_dir expat)/expat" -DEXPAT_DTD=OFF \
  -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF \
  -DEXPAT_BUILD_PKGCONFIG=OFF

say "libxml2 ${version[libxml2]}"
libxml2_off=()
for feature in C14N CATALOG DEBUG DOCB FTP HTML HTTP ICONV ICU ISO8859X LEGACY LZMA MODULES \
               PATTERN PROGRAMS PYTHON READER REGEXPS SCHEMAS SCHEMATRON TESTS THREADS \
               THREAD_ALLOC VALID XINCLUDE XPATH XPTR ZLIB; do
  libxml2_off+=(-DLIBXML2_WITH_"$feature"=OFF)
done
# The writer needs the push parser (for its document mode) and the tree. Without threads, the
# pthread code must not see pthread.h either (libxml2 2.9's CMake build would compile it).
cmake_build libxml2 "$(source_dir libxml2)" "${libxml2_off[@]}" -DHAVE_PTHREAD_H=0 \
  -DLIBXML2_WITH_OUTPUT=ON -DLIBXML2_WITH_WRITER=ON -DLIBXML2_WITH_TREE=ON \
  -DLIBXML2_WITH_SAX1=ON -DLIBXML2_WITH_PUSH=ON

say "libxlsxwriter ${version[libxlsxwriter]}"
cmake_build libxlsxwriter "$(source_dir libxlsxwriter)" "${zlib[@]}" \
  -DUSE_SYSTEM_MINIZIP=OFF -DUSE_STANDARD_TMPFILE=ON -DUSE_NO_MD5=ON -DBUILD_TESTS=OFF \
  -DBUILD_EXAMPLES=OFF

for lib in z zip expat xml2 xlsxwriter; do
  [ -f "$prefix/lib/lib$lib.a" ] || { say "lib$lib.a was not built"; exit 1; }
done
finish_build
