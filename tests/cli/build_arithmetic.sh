#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The programs compute with the arithmetic the test preset expects (CMakePresets.json states it
# in ZENOVAR_EXPECTED_ARITHMETIC): a preset that lost its choice of the software arithmetic would
# otherwise test the x87 unit a second time without anyone noticing.
#   build_arithmetic.sh X86_PROCESSOR PROGRAM...
# X86_PROCESSOR is 1 when the build is for an x86 processor; "x87" is then what the plain presets
# expect, and on any other processor the software arithmetic is the only one.
# Exit 77 (skipped) when the tests were not started through a test preset.
set -euo pipefail
x86=$1
shift
expected=${ZENOVAR_EXPECTED_ARITHMETIC:-}
if [ -z "$expected" ]; then
  echo "ZENOVAR_EXPECTED_ARITHMETIC is not set: run the tests with ctest --preset NAME"
  exit 77
fi
case $expected in
  x87 | software) ;;
  *) echo "ZENOVAR_EXPECTED_ARITHMETIC=$expected: expected x87 or software"; exit 1 ;;
esac
if [ "$expected" = x87 ] && [ "$x86" != 1 ]; then
  echo "the preset expects the x87 unit, which this processor does not have: software then"
  expected=software
fi
status=0
for program in "$@"; do
  if ! version=$("$program" --version); then
    echo "$program --version failed"
    status=1
    continue
  fi
  mapfile -t lines <<<"$version"
  if [ "${#lines[@]}" -ne 2 ] || [ "${lines[1]}" != "arithmetic: $expected" ]; then
    echo "$program --version says:"
    printf '  %s\n' "${lines[@]}"
    echo "the preset expects: arithmetic: $expected"
    status=1
  else
    echo "$(basename "$program"): ${lines[0]}, ${lines[1]}"
  fi
done
exit $status
