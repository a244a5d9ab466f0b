#!/usr/bin/env bash
# Installs every dependency, builds, and runs every test (with a private print queue running, see
# scripts/test-printer.sh).
#   --sanitize  builds into build-sanitize/ (or $VENDRO_SANITIZE_BUILD_DIR) with AddressSanitizer and
#               UndefinedBehaviorSanitizer and runs the whole suite there; the first report aborts
#               the test that made it, so it fails (but for the system libraries' reports that
#               scripts/asan-suppressions.txt names, with the reasons).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitize=0
for argument in "$@"; do
  case "$argument" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
  esac
done
"$here/scripts/install-deps.sh"
"$here/scripts/check-format.sh"
if [ "$sanitize" = 1 ]; then
  export VENDRO_BUILD_DIR="${VENDRO_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
  # The suppressions pass over the reports of named system libraries that our code does not cause
  # (each explained in the file), by the interceptor their call goes through: a report in our own
  # code still stops its test.
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1:suppressions='$here/scripts/asan-suppressions.txt'"
  export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
  "$here/scripts/build.sh" -DVENDRO_SANITIZE=ON
else
  "$here/scripts/build.sh" -DVENDRO_SANITIZE=OFF
fi
build="${VENDRO_BUILD_DIR:-$here/build}"
# The tests print on a private PDF queue of their own, stopped again however the run ends.
"$here/scripts/test-printer.sh" start "$build/test-printer"
trap '"$here/scripts/test-printer.sh" stop "$build/test-printer"' EXIT
# shellcheck source=/dev/null
source "$build/test-printer/env"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
