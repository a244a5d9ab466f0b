#!/usr/bin/env bash
# Installs every dependency, builds, and starts the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
exec "${VENDRO_BUILD_DIR:-$here/build}/src/vendro" "$@"
