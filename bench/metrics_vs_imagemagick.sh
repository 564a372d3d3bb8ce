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

. "$(dirname "$0")/timing.sh"

ours() { "$kav" compare --metrics "$1" "$2" | sed -n 's/^PSNR = \(.*\) dB$/\1/p'; }
# ImageMagick's PSNR of two files (it prints it on standard error, status 1 when they differ).
theirs() { compare -metric PSNR "$1" "$2" null: 2>&1 || true; }
im_compare() { compare -metric PSNR "$1" "$2" null: 2>/dev/null || true; }

printf '4000x3000: kav compare --metrics %6d ms   compare -metric PSNR %6d ms\n' \
  "$(best_ms "$kav" compare --metrics "$dir/original.bmp" "$dir/changed.bmp")" \
  "$(best_ms im_compare "$dir/original.bmp" "$dir/changed.bmp")"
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
