#!/usr/bin/env bash
# Builds one fuzz target with the fuzz preset and fuzzes it, into a scratch corpus seeded from corpus/<Target>. Crashes
# land in the scratch folder too. libFuzzer's own flags pass through, and override these.
#   tests/fuzz/fuzz.sh TARGET [-flag=value...]      for example: tests/fuzz/fuzz.sh Shader -max_total_time=600
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/common.sh

if (($# == 0)) || [[ $1 == -* ]]; then
    echo "Usage: $0 TARGET [-flag=value...]; the targets are those of tests/fuzz/corpus/" >&2
    exit 2
fi
target=$1
shift
[[ -d tests/fuzz/corpus/$target ]] || { echo "There is no fuzz target $target in tests/fuzz/corpus/" >&2 && exit 2; }

install_packages
build fuzz "Fuzz$target"
scratch=${TMPDIR:-/tmp}/fuzz-$target
mkdir -p "$scratch/corpus"
exec "build/fuzz/tests/fuzz/Fuzz$target" -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$scratch/" "$@" \
    "$scratch/corpus" "tests/fuzz/corpus/$target"
