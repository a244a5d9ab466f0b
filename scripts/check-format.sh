#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says, and names each file that
# is not with the first place it differs.
#   --fix  rewrites those files in place instead.
# Another clang-format major version than Debian 12's (14) lays some lines out differently.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fix=0
for argument in "$@"; do
  case "$argument" in
    --fix) fix=1 ;;
    *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
  esac
done
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
cd "$here"

# The tracked files and the new ones not yet added, never what .gitignore leaves out (build
# folders, the fetched SQLite source); a tracked file deleted but not yet committed is passed over.
cpp_files() {
  git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc' |
    while IFS= read -r -d '' file; do
      [ -f "$file" ] && printf '%s\0' "$file"
    done
}

if [ "$fix" = 1 ]; then
  cpp_files | xargs -0 -r -n 50 -P "$(nproc)" clang-format -i --style=file
  exit 0
fi
# Each batch of files reports into a file of its own, so that batches running side by side do not
# mix their lines.
reports="$(mktemp -d)"
trap 'rm -rf "$reports"' EXIT
cpp_files | xargs -0 -r -n 50 -P "$(nproc)" sh -c '
  report="$(mktemp "$0/batch.XXXXXX")"
  clang-format --dry-run -Werror --ferror-limit=1 --style=file "$@" 2>"$report" ||
    [ -s "$report" ] || echo "check-format: clang-format failed on $*" >"$report"' "$reports"
if [ -n "$(find "$reports" -type f -size +0)" ]; then
  cat "$reports"/* >&2
  echo "check-format: the files above are not formatted ($(clang-format --version));" \
    "scripts/check-format.sh --fix formats them" >&2
  exit 1
fi
