#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page's site into build/web/: the core compiled to WebAssembly with Debian's
# emscripten (GMP and MPFR for it from scripts/wasm-libs.sh, built once a machine), and the page
# (web/) around it. Installs emscripten when it is missing.
#
#   scripts/web.sh                 build/web: a folder of static files for any web host
#   scripts/web.sh --core-only     only the core: build/wasm/src/web/zenovar-core{.js,.wasm,-single.js}
#   scripts/web.sh --serve [PORT]  builds, then serves build/web on http://127.0.0.1:PORT/
#                                  (8080 by default) until interrupted
set -euo pipefail
cd "$(dirname "$0")/.."

core_only=0
serve=0
port=8080
while (($#)); do
  case "$1" in
    --core-only) core_only=1 ;;
    --serve)
      serve=1
      if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port=$2; shift; fi
      ;;
    *) echo "usage: $0 [--core-only] [--serve [PORT]]" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh
missing=()
for p in emscripten nodejs dpkg-dev xz-utils; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' ||
    missing+=("$p")
done
if ((${#missing[@]})); then
  echo "web: installing ${missing[*]}" >&2
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install \
    -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

bignum=$(scripts/wasm-libs.sh)
spreadsheet=()
# The whole site has the answer keys' module too (src/web/keys), for the spreadsheet files.
((core_only)) || spreadsheet=(-DZENOVAR_WASM_SPREADSHEET="$(scripts/wasm-keys-libs.sh)")
cmake --preset wasm -DZENOVAR_WASM_BIGNUM="$bignum" "${spreadsheet[@]}" >/dev/null
nice -n 10 cmake --build --preset wasm
core=build/wasm/src/web
(cd "$core" && stat -c 'web: %n %s B' zenovar-core.js zenovar-core.wasm zenovar-core-single.js) >&2
((core_only)) && exit 0

if [ -x scripts/web-site.sh ]; then
  scripts/web-site.sh build/web "$core"
else
  # No page yet: the core alone, for trying its calls from a browser's console.
  rm -rf build/web
  mkdir -p build/web
  cp "$core"/zenovar-core.js "$core"/zenovar-core.wasm "$core"/zenovar-core-single.js build/web/
  if [ -d web ]; then cp -R web/. build/web/; fi
fi

if ((serve)); then
  echo "web: serving build/web on http://127.0.0.1:$port/ (Ctrl+C ends)" >&2
  if [ -f scripts/serve-web.mjs ]; then
    exec node scripts/serve-web.mjs build/web "$port"
  fi
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
