#!/usr/bin/env bash
# Installs every dependency, builds the program and strukton (tests and benchmarks are left to
# scripts/test.sh), and starts the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
VENDRO_TARGETS="vendro strukton" "$here/scripts/build.sh" -DVENDRO_SANITIZE=OFF
exec "${VENDRO_BUILD_DIR:-$here/build}/src/vendro" "$@"
