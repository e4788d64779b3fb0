#!/usr/bin/env bash
# Installs what the project needs, builds it in Release and starts the program
# with the bundled sample experiment open (a thrown ball measured on 19 frames).
# Arguments replace the sample: bash tools/run.sh FILE.avi|FILE.mlb
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMOTILAB_BUILD_TESTS=OFF -DMOTILAB_BUILD_BENCH=OFF
cmake --build build --parallel "$(nproc)"
if [ $# -eq 0 ]; then
  # The sample with its names in the interface's language.
  sample=build/sample/hod.mlb
  lang=${MOTILAB_LANG:-$(locale 2>/dev/null | sed -n 's/^LC_MESSAGES="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p')}
  case "$lang" in
    cs*|C|C.*|POSIX|"") ;;
    *) sample=build/sample/hod_en.mlb ;;
  esac
  set -- "$sample"
fi
exec build/app/motilab "$@"
