# Sourced by the whole-file scripts of bench/.

# best_ms COMMAND...: the shortest wall time of $BEST_OF runs (3 unless set), in milliseconds;
# the command's standard output is thrown away.
best_ms() {
  local best=0 start end ms
  for _ in $(seq "${BEST_OF:-3}"); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    if [ "$best" -eq 0 ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
