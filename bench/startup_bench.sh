#!/usr/bin/env bash
# Start-up time: the program started with the sample experiment, shown and
# painted, a screenshot written and the program ended (`motilab --screenshot`,
# offscreen), in Czech (no translation loaded) and in English (the built-in
# English translation loaded, the English sample). Runs alternate; the median
# and the quartiles of RUNS runs are printed per case.
# Usage: bench/startup_bench.sh BUILD_DIR [REFERENCE_MOTILAB] [RUNS]
#   REFERENCE_MOTILAB: another build's program (an older version, say), timed
#   the same way in Czech on the same sample.
set -euo pipefail
build=${1:?build directory}
reference=${2:-}
runs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

once() {  # once PROGRAM LANG SAMPLE -> milliseconds
  local start end
  start=$(date +%s%N)
  MOTILAB_LANG=$2 "$1" "$3" --screenshot "$work/shot.png" 2>/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

declare -A times
cases=("cs" "en")
[ -n "$reference" ] && cases+=("reference")
"$build/app/motilab" "$build/sample/hod.mlb" --screenshot "$work/shot.png" 2>/dev/null  # warm the caches
for ((i = 0; i < runs; i++)); do
  times[cs]+="$(once "$build/app/motilab" cs "$build/sample/hod.mlb") "
  times[en]+="$(once "$build/app/motilab" en "$build/sample/hod_en.mlb") "
  [ -n "$reference" ] && times[reference]+="$(once "$reference" cs "$build/sample/hod.mlb") "
done
for c in "${cases[@]}"; do
  echo "${times[$c]}" | tr ' ' '\n' | grep . | sort -n |
    awk -v name="$c" '{ v[NR] = $1 } END {
      printf "start-up %-9s median %d ms, quartiles %d..%d ms (%d runs)\n",
             name, v[int((NR + 1) / 2)], v[int((NR + 3) / 4)], v[int((3 * NR + 1) / 4)], NR }'
done
