#!/usr/bin/env bash
# Configures and builds into build/ (or $VENDRO_BUILD_DIR). Arguments go to the configuration;
# VENDRO_TARGETS (blank-separated) builds only those targets, everything when unset.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VENDRO_BUILD_DIR:-$here/build}"
# CMake runs again only for a new build folder or other arguments: the build itself notices changed
# build files and new sources, so an unchanged tree costs one quick check.
configuration="-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $*"
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$build/.configured-with" 2>/dev/null)" != "$configuration" ]; then
  echo "build: configuring $build"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  printf '%s' "$configuration" > "$build/.configured-with"
fi
targets=()
for target in ${VENDRO_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
