#!/usr/bin/env bash
# Installs every dependency, builds the program and strukton (tests and benchmarks are left to
# scripts/test.sh), and starts the program.
#
# A start on a tree this script built before goes straight to the program when the stamps say that
# nothing changed: the packages' stamp (scripts/install-deps.sh) is newer than the package database,
# the program is the one the last build here left, and no file under the tree (sources, CMake files,
# scripts) is newer than that build. Anything else takes the whole way again.
set -euo pipefail
# A start that finds everything in place runs as few other programs as it can: each costs its start.
script="${BASH_SOURCE[0]}"
[[ "$script" == */* ]] || script="./$script"
here="$(cd "${script%/*}/.." && pwd)"
build="${VENDRO_BUILD_DIR:-$here/build}"
program="$build/src/vendro"
packages_stamp="$here/third_party/installed.stamp"
built_stamp="$build/.run-built.stamp"
program_stamp="$build/.run-program.stamp"

# A file added, removed or changed anywhere but in git's folder, the build folders and the packages'
# stamp (which scripts/test.sh rewrites without changing anything the program is built from).
tree_changed_since() {
  [ -n "$(find "$here" \( -path "$here/.git" -o -path "$here/build*" -o -path "$build" -o -path "$packages_stamp" \) \
    -prune -o -newer "$1" -print -quit)" ]
}

# The program's file as the build left it (its stamp has its time): any other build into the same
# folder changes it.
program_as_built() {
  [ -x "$program" ] && [ -f "$program_stamp" ] && ! [ "$program" -nt "$program_stamp" ] &&
    ! [ "$program" -ot "$program_stamp" ]
}

up_to_date() {
  [ -f "$packages_stamp" ] && [ "$packages_stamp" -nt /var/lib/dpkg/status ] &&
    program_as_built && [ -f "$built_stamp" ] && ! tree_changed_since "$built_stamp"
}

# The build's stamp takes the time the build began, so that a file changed while it ran is newer.
install_and_build() {
  "$here/scripts/install-deps.sh"
  mkdir -p "$build"
  rm -f "$built_stamp" "$program_stamp"
  local began="$build/.run-began.stamp"
  touch "$began"
  VENDRO_TARGETS="vendro strukton" "$here/scripts/build.sh" -DVENDRO_SANITIZE=OFF
  touch -r "$program" "$program_stamp"
  mv "$began" "$built_stamp"
}

up_to_date || install_and_build
exec "$program" "$@"
