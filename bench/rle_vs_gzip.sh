#!/usr/bin/env bash
# Whole files: `kav convert` from the 4000x3000 bitmap of rle_bench to RKAV (rows, columns)
# and back, beside `gzip -1` and `gzip -d` on the same bitmap. Best of three runs each; rates
# in megabytes of the bitmap per second.
set -euo pipefail
build=${1:-build}
kav="$build/src/kav"
maker="$build/bench/rle_bench"
command -v gzip >/dev/null || { echo "rle_vs_gzip: gzip missing (scripts/bootstrap bench)"; exit 0; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$maker" --write-picture "$dir/p.bmp"
size=$(stat -c %s "$dir/p.bmp")

. "$(dirname "$0")/timing.sh"

row() {  # name output-file command...
  local name=$1 out=$2
  shift 2
  local ms
  ms=$(best_ms "$@")
  printf '%-28s %7d ms %9.1f MB/s %12s bytes\n' "$name" "$ms" \
    "$(awk -v b="$size" -v t="$ms" 'BEGIN { print (t > 0 ? b / 1e6 / (t / 1e3) : 0) }')" \
    "$(stat -c %s "$out")"
}

gz() { gzip -1 -c "$dir/p.bmp" >"$dir/p.bmp.gz"; }
gunz() { gzip -d -c "$dir/p.bmp.gz" >"$dir/back-gz.bmp"; }

echo "bitmap: $size bytes"
row "kav bmp -> rkav horizontal" "$dir/h.rkav" "$kav" convert "$dir/p.bmp" "$dir/h.rkav"
row "kav bmp -> rkav vertical" "$dir/v.rkav" "$kav" convert "$dir/p.bmp" "$dir/v.rkav" --direction vertical
row "gzip -1" "$dir/p.bmp.gz" gz
row "kav rkav horizontal -> bmp" "$dir/back-h.bmp" "$kav" convert "$dir/h.rkav" "$dir/back-h.bmp"
row "kav rkav vertical -> bmp" "$dir/back-v.bmp" "$kav" convert "$dir/v.rkav" "$dir/back-v.bmp"
row "gzip -d" "$dir/back-gz.bmp" gunz
cmp -s "$dir/back-h.bmp" "$dir/p.bmp" && cmp -s "$dir/back-v.bmp" "$dir/p.bmp" ||
  echo "rle_vs_gzip: a decoded bitmap differs from the source"
