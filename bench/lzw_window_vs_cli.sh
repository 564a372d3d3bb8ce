#!/usr/bin/env bash
# What the LZW window costs over `kav lzw` on a 50 MB mixed file (text, a bitmap, random bytes),
# compressing and restoring with the default sizes. The window runs offscreen with both display
# options off, then with both on; best CPU time (user + system) of three runs each, in
# milliseconds: the machine may be shared, and every side pays the same file I/O.
#   window     the window's start button clicked, until the run's results are shown
#              (lzw_window_timing)
#   coders     CompressFile / DecompressFile with no window, in the same process
#   kav lzw    the whole command, process start included
# Usage: bench/lzw_window_vs_cli.sh [BUILD]   (needs a build with the GUI)
set -euo pipefail
build=${1:-build}
kav="$build/src/kav"
generator="$build/bench/lzw_bench"
timing="$build/tests/gui_lzw/lzw_window_timing"
[ -x "$timing" ] || { echo "lzw_window_vs_cli: no $timing (GUI off or not built)"; exit 0; }
[ -x "$kav" ] && [ -x "$generator" ] || { echo "lzw_window_vs_cli: build kav and lzw_bench first" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mixed="$dir/mixed.bin"
"$generator" --write-mixed "$mixed" 50

best_ms() {
  local best="" run
  for _ in 1 2 3; do
    run=$( { TIMEFORMAT='%3U %3S'; time sh -c "$1"; } 2>&1 | awk '{ printf "%d", ($1 + $2) * 1000 }')
    if [ -z "$best" ] || [ "$run" -lt "$best" ]; then best=$run; fi
  done
  echo "$best"
}

cli_pack=$(best_ms "'$kav' lzw compress '$mixed' '$dir/k.wkav' > /dev/null")
cli_unpack=$(best_ms "'$kav' lzw decompress '$dir/k.wkav' '$dir/k.out' > /dev/null")
cmp -s "$mixed" "$dir/k.out" || { echo "lzw_window_vs_cli: kav lzw did not restore the input" >&2; exit 1; }

echo "input: $(stat -c %s "$mixed") bytes; best CPU time of 3 runs, ms"
printf '%-26s %10s %10s\n' "" compress restore
printf '%-26s %10d %10d\n' "kav lzw" "$cli_pack" "$cli_unpack"
for options in "" "messages progress"; do
  read -r _ _ _ wp _ _ _ cp _ _ _ wu _ _ _ cu < <(QT_QPA_PLATFORM=offscreen "$timing" "$mixed" \
      "$dir/w.wkav" "$dir/w.out" $options 2>/dev/null)
  cmp -s "$mixed" "$dir/w.out" || { echo "lzw_window_vs_cli: the window did not restore the input" >&2; exit 1; }
  label=${options:-"options off"}
  printf '%-26s %10d %10d\n' "coders ($label)" "$cp" "$cu"
  printf '%-26s %10d %10d   window / kav lzw: %s, %s\n' "window ($label)" "$wp" "$wu" \
      "$(awk -v a="$wp" -v b="$cli_pack" 'BEGIN { printf "%.3f", a / b }')" \
      "$(awk -v a="$wu" -v b="$cli_unpack" 'BEGIN { printf "%.3f", a / b }')"
done
