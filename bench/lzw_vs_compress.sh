#!/usr/bin/env bash
# Whole-file LZW speed: `kav lzw` against `compress` (ncompress, LZW) and `gzip -6` on a 20 MB
# mixed file (text, a bitmap, random bytes), compressing and restoring, best of three runs each.
# Usage: bench/lzw_vs_compress.sh [BUILD]   (peers from `scripts/bootstrap bench`)
set -euo pipefail
build=${1:-build}
kav="$build/src/kav"
generator="$build/bench/lzw_bench"
for tool in compress uncompress gzip; do
  command -v "$tool" >/dev/null || { echo "lzw_vs_compress: $tool missing (scripts/bootstrap bench)"; exit 0; }
done
[ -x "$kav" ] && [ -x "$generator" ] || { echo "lzw_vs_compress: build kav and lzw_bench first" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mixed="$dir/mixed.bin"
"$generator" --write-mixed "$mixed" 20
size=$(stat -c %s "$mixed")

# Best CPU time (user + system), in milliseconds, of three runs of a shell command line. CPU
# time rather than wall time: the machine may be shared, and both sides pay the same file I/O.
best_ms() {
  local best="" run
  for _ in 1 2 3; do
    run=$( { TIMEFORMAT='%3U %3S'; time sh -c "$1"; } 2>&1 | awk '{ printf "%d", ($1 + $2) * 1000 }')
    if [ -z "$best" ] || [ "$run" -lt "$best" ]; then best=$run; fi
  done
  echo "$best"
}

declare -A pack unpack coded
run() {  # name, compress command, decompress command, compressed file
  local name=$1
  pack[$name]=$(best_ms "$2")
  unpack[$name]=$(best_ms "$3")
  coded[$name]=$(stat -c %s "$4")
  cmp -s "$mixed" "$dir/$name.out" || { echo "lzw_vs_compress: $name did not restore the input" >&2; exit 1; }
}

run compress "compress -c '$mixed' > '$dir/c.Z'" "uncompress -c '$dir/c.Z' > '$dir/compress.out'" "$dir/c.Z"
run gzip "gzip -6 -c '$mixed' > '$dir/g.gz'" "gzip -d -c '$dir/g.gz' > '$dir/gzip.out'" "$dir/g.gz"
for d in 4096 8192; do
  run "kav-$d" "'$kav' lzw compress '$mixed' '$dir/k$d.wkav' --dictionary $d --packet 8192 > /dev/null" \
      "'$kav' lzw decompress '$dir/k$d.wkav' '$dir/kav-$d.out' --packet 8192 > /dev/null" "$dir/k$d.wkav"
done

echo "input: $size bytes (text, a bitmap, random bytes); best CPU time of 3 runs"
printf '%-10s %12s %8s %12s %8s %10s  %s\n' tool "compress ms" MB/s "restore ms" MB/s size "time / compress's (c, d)"
for name in compress gzip kav-4096 kav-8192; do
  awk -v n="$name" -v s="$size" -v p="${pack[$name]}" -v u="${unpack[$name]}" -v z="${coded[$name]}" \
      -v cp="${pack[compress]}" -v cu="${unpack[compress]}" 'BEGIN {
    mb = s / 1048576; p = p < 1 ? 1 : p; u = u < 1 ? 1 : u
    printf "%-10s %12d %8.1f %12d %8.1f %10d  %.2f, %.2f\n", n, p, mb / (p / 1000), u, mb / (u / 1000), z, p / cp, u / cu }'
done
