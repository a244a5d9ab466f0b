#!/usr/bin/env bash
# Builds the benchmarks and runs them, each program in turn, and prints every figure and limit a
# line each ("program: what: figure (at most limit) ok" or "... (a figure)"), then how many limits
# held. Fails when a limit is exceeded, a limit's figure was not taken, or a program fails.
#   scripts/bench.sh                 every benchmark program
#   scripts/bench.sh reads startup   only those (vendro_bench_reads, vendro_bench_startup)
# Sizes and the like go to the programs through their own variables (VENDRO_BENCH_DOCUMENTS,
# VENDRO_BENCH_ENCRYPTED, VENDRO_BENCH_DIR...; each program's head says which it reads). A program's
# whole output is kept in build/bench-logs/<program>.log.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh" || exit 1
"$here/scripts/build.sh" -DVENDRO_SANITIZE=OFF || exit 1
build="${VENDRO_BUILD_DIR:-$here/build}"
logs="$build/bench-logs"
mkdir -p "$logs"

programs=()
if [ "$#" -gt 0 ]; then
  for name in "$@"; do programs+=("$build/bench/vendro_bench_$name"); done
else
  # The programs the build makes now (a folder built before may hold others no longer made).
  for program in $(sed -n 's/^build \(bench\/vendro_bench[a-z_]*\): .*/\1/p' "$build/build.ninja" | grep -v autogen | sort -u); do
    [ -f "$build/$program" ] && [ -x "$build/$program" ] && programs+=("$build/$program")
  done
fi

failed=0
limits=0
exceeded=0
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  log="$logs/$name.log"
  echo "== $name" >&2
  if [ "$name" = vendro_bench_accessibility ]; then
    # Accessibility is only active on a desktop session with its accessibility bus.
    "$here/bench/screen-reader-session.sh" "$program" >"$log" 2>&1
  else
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$program" >"$log" 2>&1
  fi
  status=$?
  # The lines that tell a figure or a limit; the escape sequences of the console reporter dropped.
  sed -e 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '\(at most [0-9.]+\)|\(a figure\)|EXCEEDED|NOT TAKEN' | sed "s/^/$name: /"
  held=$(sed -e 's/\x1b\[[0-9;]*m//g' "$log" | grep -cE '\(at most [0-9.]+\).* ok$')
  # A limit whose figure was not taken fails as one exceeded would.
  over=$(sed -e 's/\x1b\[[0-9;]*m//g' "$log" | grep -cE 'EXCEEDED|NOT TAKEN')
  limits=$((limits + held + over))
  exceeded=$((exceeded + over))
  if [ "$status" -ne 0 ] && [ "$over" -eq 0 ]; then
    echo "$name: failed (exit status $status), see $log"
    failed=1
  fi
done
echo "limits: $limits, exceeded: $exceeded"
[ "$exceeded" -eq 0 ] && [ "$failed" -eq 0 ]
