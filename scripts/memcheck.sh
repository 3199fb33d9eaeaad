#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the window tests and a short GUI stress run under valgrind's memcheck, one executable at
# a time, and fails when any of them reports an invalid read or write, a use of uninitialised
# memory or a definitely lost block. Slow: several minutes on two cores.
#
#   scripts/memcheck.sh            every window test and 100 stress steps
#   ZENOVAR_STRESS_STEPS=300 scripts/memcheck.sh
#
# The logs are left in build/release/memcheck/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j 2

build=build/release
logs=$build/memcheck
mkdir -p "$logs"
# The window tests' screen, as ctest gives it them (tests/CMakeLists.txt).
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/ui/offscreen_screen.json"
export ZENOVAR_STRESS_STEPS=${ZENOVAR_STRESS_STEPS:-100}

valgrind_options=(
  --tool=memcheck
  --error-exitcode=1
  --leak-check=full
  --show-leak-kinds=definite
  --errors-for-leak-kinds=definite
  --track-origins=yes
  --suppressions=tests/stress/valgrind.supp
)

mapfile -t executables < <(find "$build/tests/ui" "$build/tests/app" -type f -executable -name '*_test' -not -path '*/launchers/*' | sort)
executables+=("$build/tests/stress/gui_stress_test")

status=0
for executable in "${executables[@]}"; do
  name=$(basename "$executable")
  if valgrind "${valgrind_options[@]}" --log-file="$logs/$name.log" "$executable" >"$logs/$name.out" 2>&1; then
    result=clean
  else
    result=FAILED
    status=1
  fi
  summary=$(grep -E 'ERROR SUMMARY' "$logs/$name.log" | tail -1 | sed 's/^==[0-9]*== //')
  lost=$(grep -E 'definitely lost:' "$logs/$name.log" | tail -1 | sed 's/^==[0-9]*== *//')
  printf '%-28s %-7s %s; %s\n' "$name" "$result" "$summary" "${lost:-no leak summary}"
done
exit $status
