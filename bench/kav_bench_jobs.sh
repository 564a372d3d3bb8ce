#!/usr/bin/env bash
# `kav bench` on one worker thread and on two, run in turn (interleaved, so that the load of the
# machine weighs on both alike), best of $BEST_OF runs each, and the speed-up, on two sets:
#   samples  the samples, each $COPIES times (2 unless set): six pictures of like sizes;
#   mixed    a 2560x1600 photograph and ten 400x250 pictures (Debian's
#            plasma-workspace-wallpapers: scripts/bootstrap bench), at one quality, where the
#            photograph's techniques are most of the work.
# The load average is printed with the figures. KAV=path/to/kav measures another build's kav.
set -euo pipefail
build=${1:-build}
kav=${KAV:-"$build/src/kav"}
here=$(cd "$(dirname "$0")/.." && pwd)
# The techniques' files in memory, so that the disk's flushes do not blur the scaling.
if [ -z "${XDG_RUNTIME_DIR:-}" ] && [ -d /dev/shm ]; then
  XDG_RUNTIME_DIR=$(mktemp -d -p /dev/shm)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

# speed_up NAME ARGS...: kav bench ARGS with --jobs 1 and --jobs 2, in turn.
speed_up() {
  local name=$1 one=0 two=0 ms start
  shift
  for _ in $(seq "${BEST_OF:-3}"); do
    for jobs in 1 2; do
      start=$(date +%s%N)
      "$kav" bench "$@" --format json --jobs "$jobs" >/dev/null
      ms=$((($(date +%s%N) - start) / 1000000))
      if [ "$jobs" = 1 ] && { [ "$one" -eq 0 ] || [ "$ms" -lt "$one" ]; }; then one=$ms; fi
      if [ "$jobs" = 2 ] && { [ "$two" -eq 0 ] || [ "$ms" -lt "$two" ]; }; then two=$ms; fi
    done
  done
  printf 'kav bench, %-8s --jobs 1 %7d ms   --jobs 2 %7d ms   speed-up %.2fx   (load %s)\n' \
    "$name" "$one" "$two" "$(awk -v a="$one" -v b="$two" 'BEGIN { print (b > 0 ? a / b : 0) }')" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
}

samples=()
for _ in $(seq "${COPIES:-2}"); do samples+=("$here"/samples/*.bmp); done
speed_up samples "${samples[@]}"

wallpapers=/usr/share/wallpapers
photo=$wallpapers/Path/contents/images/2560x1600.jpg
if [ ! -f "$photo" ]; then
  echo "kav_bench_jobs: no $photo (scripts/bootstrap bench): no mixed set"
  exit 0
fi
mapfile -t small < <(find "$wallpapers" -name screenshot.jpg | sort | head -n 10)
speed_up mixed "$photo" "${small[@]}" --quality 50
