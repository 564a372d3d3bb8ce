#!/usr/bin/env bash
# Whole files: `kav compare --metrics` (EQM, real EQM, PSNR, SSIM, counts) beside ImageMagick's
# `compare -metric PSNR` on the 4000x3000 pair of metrics_bench, best of three runs each, and
# the two PSNR values side by side, there and on the samples' JKAV round trips.
set -euo pipefail
build=${1:-build}
kav="$build/src/kav"
here=$(cd "$(dirname "$0")/.." && pwd)
command -v compare >/dev/null || { echo "metrics_vs_imagemagick: ImageMagick missing (scripts/bootstrap bench)"; exit 0; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/metrics_bench" --write-pair "$dir"

# best_ms COMMAND...: the shortest wall time of three runs, in milliseconds.
best_ms() {
  local best=0 start end ms
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    if [ "$best" -eq 0 ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

ours() { "$kav" compare --metrics "$1" "$2" | sed -n 's/^PSNR = \(.*\) dB$/\1/p'; }
theirs() { compare -metric PSNR "$1" "$2" null: 2>&1 || true; }

printf '4000x3000: kav compare --metrics %6d ms   compare -metric PSNR %6d ms\n' \
  "$(best_ms "$kav" compare --metrics "$dir/original.bmp" "$dir/changed.bmp")" \
  "$(best_ms compare -metric PSNR "$dir/original.bmp" "$dir/changed.bmp" null:)"
printf '%-24s %12s %12s\n' picture kav ImageMagick
printf '%-24s %12s %12s\n' "4000x3000 pair" "$(ours "$dir/original.bmp" "$dir/changed.bmp")" \
  "$(theirs "$dir/original.bmp" "$dir/changed.bmp")"
for picture in "$here"/samples/*.bmp; do
  for quality in 10 50 90; do
    "$kav" convert "$picture" "$dir/q.jkav" --quality "$quality"
    "$kav" convert "$dir/q.jkav" "$dir/q.bmp"
    printf '%-24s %12s %12s\n' "$(basename "$picture") q$quality" "$(ours "$picture" "$dir/q.bmp")" \
      "$(theirs "$picture" "$dir/q.bmp")"
  done
done
