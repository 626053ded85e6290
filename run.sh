#!/usr/bin/env bash
# Builds the sample venue, serves it on loopback and opens it in a window.
# Without a display it plays a short walk and writes a screenshot.
#   ./run.sh [options of vintora]      for example: ./run.sh --size 1920x1080
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

if [[ ${1:-} == --help ]]; then
    sed -n '2,4s/^# //p' run.sh
    exit
fi

install_packages sample
build release vintora sample
bin=build/release/bin
sample=build/release/sample

exec {server_output}< <(exec "$bin/vintora-content" serve "$sample/server")
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
read -r -u "$server_output" address
sed "s|{objectStorage}|$address|g" sample/host/answers.json >"$sample/answers.json"

vintora=("$bin/vintora" --app "$sample/app" --data "$sample/data" --answers "$sample/answers.json"
    --set "objectStorage=$address")

if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    echo "Drag the stick to walk, and anywhere else to look around. The log is $sample/log.txt" >&2
else
    echo "There is no display: playing a short walk." >&2
    screenshot=$sample/screenshot.png
    vintora+=(--headless --step 0.02 --seed 1 --count-from u2n_vessaInitFinish --frames 200
        --input sample/host/walk.jsonl --screenshot "$screenshot")
fi

if ! "${vintora[@]}" "$@" 2>"$sample/log.txt"; then
    tail -n 20 "$sample/log.txt" >&2
    exit 1
fi
[[ -z ${screenshot:-} || " $* " == *" --screenshot "* ]] || echo "The screenshot is $PWD/$screenshot, and the log is beside it." >&2
