#!/usr/bin/env bash
# Runs clang-tidy over the project's sources, or over those whose paths match the patterns given, and lists each
# finding once.
#   scripts/tidy.sh [PATTERN...]      for example: scripts/tidy.sh src/core/ tools/
# It reads build/release/compile_commands.json, so build the release preset first. It fails when there is a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v run-clang-tidy >/dev/null || { echo "tidy.sh needs clang-tidy: apt-get install clang-tidy" >&2; exit 2; }
(($# > 0)) || set -- "^$PWD/(src|tools|tests|bench)/"
# clang does not know two of g++'s warning switches, which the build passes to g++ 12, nor where g++ keeps its own
# headers, such as the one for stack traces.
findings=$(run-clang-tidy -quiet -p build/release -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
    -extra-arg=-idirafter"$(g++ -print-file-name=include)" "$@" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g' | grep -E '^/.*: (error|warning): ' | sed "s|^$PWD/||" | sort -u || true)
[[ -z $findings ]] || { echo "$findings"; exit 1; }
