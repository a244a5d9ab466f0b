#!/usr/bin/env bash
# Configures and builds into build/ (or $VENDRO_BUILD_DIR). Arguments go to the configuration;
# VENDRO_TARGETS (blank-separated) builds only those targets, everything when unset.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VENDRO_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
targets=()
for target in ${VENDRO_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
