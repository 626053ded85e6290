#!/usr/bin/env bash
# Builds one fuzz target with the fuzz preset and fuzzes it, into a corpus of the build, build/fuzz/runs/<Target>/corpus,
# seeded from corpus/<Target>. A crash input is written beside that corpus, as crash-<hash>. libFuzzer's own flags pass
# through, and override these.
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

install_packages sample tests fuzz
build fuzz "Fuzz$target"
run=build/fuzz/runs/$target
mkdir -p "$run/corpus"
# The target's processes make their scratch folders in one of this script, in memory where the system has a folder for
# that, which goes when the script ends, however the target ended.
memory=/dev/shm
[[ -d $memory ]] || memory=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$memory/vintora-fuzz-$target.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
exit_on_signals
echo "Fuzzing $target into $run/corpus; a crash input is written to $run/" >&2
status=0
# -close_fd_mask=2 keeps what the target's libraries write to stderr (the sound decoder's notes on a damaged file, one
# for nearly every input) out of libFuzzer's output, which it writes, with the sanitizers' reports, on a copy of stderr.
TMPDIR=$scratch "build/fuzz/tests/fuzz/Fuzz$target" -rss_limit_mb=2048 -timeout=10 -close_fd_mask=2 \
    -artifact_prefix="$run/" "$@" \
    "$run/corpus" "tests/fuzz/corpus/$target" || status=$?
exit $status
