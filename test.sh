#!/usr/bin/env bash
# Builds everything and runs the tests.
#   ./test.sh [release|asan|tsan] [ctest options]      for example: ./test.sh asan -R Sequence
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

preset=release
case ${1:-} in release | asan | tsan) preset=$1 && shift ;; esac

install_packages sample tests
unpack_nginx build/nginx
build "$preset"
# CTEST_PARALLEL_LEVEL limits how many tests run at once. The tests that run a ctest of their own see none.
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
unset CTEST_PARALLEL_LEVEL
ctest --preset "$preset" --parallel "$jobs" "$@"
