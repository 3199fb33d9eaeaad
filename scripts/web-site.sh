#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the site together: the page (web/) and the core's files into one folder of static files,
# the stylesheet set into the page, and writes the service worker's list of them and the site's
# version (a hash of every file).
#
# Usage: scripts/web-site.sh OUT CORE_DIR
#   CORE_DIR holds zenovar-core.js and zenovar-core.wasm (served over http) and
#   zenovar-core-single.js (the same core with the WebAssembly embedded, for file://), and
#   keys/zenovar-keys{.js,.wasm} where the answer keys' module for .ods and .xlsx was built.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 OUT CORE_DIR" >&2
    exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
core="$2"

for file in zenovar-core.js zenovar-core-single.js; do
    if [[ ! -f "$core/$file" ]]; then
        echo "$0: $core/$file is missing" >&2
        exit 1
    fi
done

rm -rf "$out"
mkdir -p "$out"
cp -R "$root/web/." "$out/"
for file in zenovar-core.js zenovar-core.wasm zenovar-core-single.js \
    keys/zenovar-keys.js keys/zenovar-keys.wasm; do
    if [[ -f "$core/$file" ]]; then cp "$core/$file" "$out/"; fi
done

cd "$out"
# The stylesheet goes into the page itself: the first paint then waits for no second file, which
# on a slow link (2 s round trips) comes seconds earlier.
perl -0pi -e 'BEGIN { local $/; open my $f, "<", "style.css" or die; $css = <$f> }
    s{<link rel="stylesheet" href="style.css">\n}{<style>\n$css</style>\n} or die "no stylesheet link\n"' index.html
rm style.css
# So does the icon beside the title (icons/icon.svg stays for the tab, the home screen and the
# manifest): drawn in the page, it costs no request and no picture document of its own. Its ids
# are made the page's own.
perl -0pi -e 'BEGIN { local $/; open my $f, "<", "icons/icon.svg" or die; $svg = <$f>;
        $svg =~ s{<!--.*?-->\n}{}gs; $svg =~ s{\bid="(\w+)"}{id="logo-$1"}g; $svg =~ s{url\(#(\w+)\)}{url(#logo-$1)}g;
        $svg =~ s{<svg [^>]*viewBox="([^"]*)"[^>]*>}{<svg class="logo" viewBox="$1" width="32" height="32" aria-hidden="true">}; chomp $svg }
    s{<img class="logo" src="icons/icon.svg"[^>]*>}{$svg} or die "no logo\n"' index.html

# Every file but the service worker itself, the file:// core (a visit over http never loads it)
# and the answer keys' module for .ods and .xlsx (the keys worker asks for it the first time such a
# sheet is chosen, and the service worker keeps it then), with "./" for the page's own address.
# The version is of every file the service worker serves, the module's included.
mapfile -t files < <(find . -type f ! -name sw.js ! -name zenovar-core-single.js \
    ! -name 'zenovar-keys.*' -printf '%P\n' | LC_ALL=C sort)
mapfile -t kept_later < <(find . -type f -name 'zenovar-keys.*' -printf '%P\n' | LC_ALL=C sort)
version="$(cat "${files[@]}" "${kept_later[@]}" | sha256sum | cut -c1-16)"
list='"./"'
for file in "${files[@]}"; do list+=", \"$file\""; done
sed -i "s|^const SITE = .*|const SITE = {\"version\": \"$version\", \"files\": [$list]};|" sw.js
grep -q "\"version\": \"$version\"" sw.js
echo "site $version: $out (${#files[@]} files)"
