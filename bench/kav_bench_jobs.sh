#!/usr/bin/env bash
# `kav bench` over the samples, each $COPIES times (2 unless set: six pictures), on one worker
# thread and on two: best of five runs each, and the speed-up. Two cores scale well when the
# machine is quiet; the load average is printed with the figures.
set -euo pipefail
build=${1:-build}
kav="$build/src/kav"
here=$(cd "$(dirname "$0")/.." && pwd)
# The techniques' files in memory, so that the disk's flushes do not blur the scaling.
if [ -z "${XDG_RUNTIME_DIR:-}" ] && [ -d /dev/shm ]; then
  XDG_RUNTIME_DIR=$(mktemp -d -p /dev/shm)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
pictures=()
for _ in $(seq "${COPIES:-2}"); do pictures+=("$here"/samples/*.bmp); done

. "$(dirname "$0")/timing.sh"
BEST_OF=5

one=$(best_ms "$kav" bench "${pictures[@]}" --format json --jobs 1)
two=$(best_ms "$kav" bench "${pictures[@]}" --format json --jobs 2)
printf 'kav bench, %d pictures: --jobs 1 %6d ms   --jobs 2 %6d ms   speed-up %.2fx   (load %s)\n' \
  "${#pictures[@]}" "$one" "$two" "$(awk -v a="$one" -v b="$two" 'BEGIN { print (b > 0 ? a / b : 0) }')" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
