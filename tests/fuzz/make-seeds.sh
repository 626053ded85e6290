#!/usr/bin/env bash
# Makes each fuzz target's seeds, corpus/<Target>/seed-*, from the engine's own files and what the project's tools
# build. What a fuzzer found and keeps has another name, and stays.
#   tests/fuzz/make-seeds.sh [TARGET...]      every target when none is named
set -euo pipefail
cd "$(dirname "$0")"
root=../..

# seeds TARGET FILE...: the files become the target's seeds, named for themselves.
seeds() {
    local target=$1 file
    shift
    mkdir -p "corpus/$target"
    rm -f "corpus/$target"/seed-*
    for file in "$@"; do cp "$file" "corpus/$target/seed-$(basename "$file")"; done
}

Shader() { seeds Shader "$root"/src/engine/shaders/*.shader; }

all=(Shader)

targets=("$@")
((${#targets[@]} > 0)) || targets=("${all[@]}")
for target in "${targets[@]}"; do "$target"; done
