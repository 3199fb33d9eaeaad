#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the build tree with cpack and checks it with lintian at its
# most demanding level: error and warning tags fail, info, pedantic and experimental tags are
# printed. Also checks that the package holds what a distribution expects of it.
#   debian_package.sh CPACK BUILD_DIR WORK_DIR
# Exit 77 (skipped) where lintian or dpkg-shlibdeps is not installed.
set -euo pipefail
cpack=$1 build=$2 work=$3
command -v lintian >/dev/null || { echo "lintian not installed"; exit 77; }
command -v dpkg-shlibdeps >/dev/null || { echo "dpkg-shlibdeps not installed (dpkg-dev)"; exit 77; }

rm -rf "$work"
mkdir -p "$work"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
package=$(find "$work" -maxdepth 1 -name '*.deb' -print -quit)
[ -n "$package" ] || { echo "cpack made no .deb"; cat "$work/cpack.log"; exit 1; }
echo "package: $package"
dpkg-deb --field "$package" Package Version Depends

status=0
contents=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
for path in ./usr/bin/zenovar-cli ./usr/share/man/man1/zenovar-cli.1.gz \
            ./usr/share/doc/zenovar/copyright ./usr/share/doc/zenovar/changelog.gz; do
  grep -qxF "$path" <<<"$contents" || { echo "missing from the package: $path"; status=1; }
done

lintian_status=0
report=$(lintian --pedantic --display-info --display-experimental --fail-on error,warning \
         "$package" 2>&1) || lintian_status=$?
grep -v '^running with root privileges' <<<"$report" || true
if [ "$lintian_status" -ne 0 ]; then
  echo "lintian: error or warning tags (exit status $lintian_status)"
  status=1
fi
exit $status
