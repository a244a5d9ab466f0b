#!/usr/bin/env bash
# Installs every dependency, builds the program and strukton (tests and benchmarks are left to
# scripts/test.sh), and starts the program.
#
# A start on a tree this script built before goes straight to the program when the stamps say that
# nothing changed: the packages' stamp (scripts/install-deps.sh) is newer than the package database,
# the program is the one the last build here left, and no file under the tree (sources, CMake files,
# scripts) is newer than that build. Anything else takes the whole way again.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VENDRO_BUILD_DIR:-$here/build}"
program="$build/src/vendro"
packages_stamp="$here/third_party/installed.stamp"
built_stamp="$build/.run-built.stamp"

# A file added, removed or changed anywhere but in git's folder, the build folders and the packages'
# stamp (which scripts/test.sh rewrites without changing anything the program is built from).
tree_changed_since() {
  [ -n "$(find "$here" \( -path "$here/.git" -o -path "$here/build*" -o -path "$build" -o -path "$packages_stamp" \) \
    -prune -o -newer "$1" -print -quit)" ]
}

# The program's file as the build left it: changed by any other build into the same folder.
program_identity() {
  stat -c '%y %s %i' "$program"
}

up_to_date() {
  [ -f "$packages_stamp" ] && [ "$packages_stamp" -nt /var/lib/dpkg/status ] &&
    [ -x "$program" ] && [ -f "$built_stamp" ] &&
    [ "$(program_identity)" = "$(cat "$built_stamp")" ] &&
    ! tree_changed_since "$built_stamp"
}

# The build's stamp takes the time the build began, so that a file changed while it ran is newer.
install_and_build() {
  "$here/scripts/install-deps.sh"
  mkdir -p "$build"
  local began="$build/.run-began.stamp"
  rm -f "$built_stamp"
  touch "$began"
  VENDRO_TARGETS="vendro strukton" "$here/scripts/build.sh" -DVENDRO_SANITIZE=OFF
  program_identity > "$built_stamp"
  touch -r "$began" "$built_stamp"
  rm -f "$began"
}

up_to_date || install_and_build
exec "$program" "$@"
