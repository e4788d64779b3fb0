#!/usr/bin/env bash
# Makes the illustrated help in OUT: the pages of both languages (cz, en) and
# their pictures, taken by the program itself from the sample experiment, so
# they always show the program as it is.
# Usage: make_help.sh MOTILAB MLBTOOL SAMPLE_DIR SOURCE_HELP_DIR OUT
set -uo pipefail
motilab=$1 mlbtool=$2 sample=$3 src=$4 out=$5
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's own defaults, not those of whoever builds it.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Motilab" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p "$out"
cp "$src"/Help_cz.html "$src"/Help_en.html "$out"/
for lang in cz en; do
  mkdir -p "$out/$lang/img"
  cp "$src/$lang"/*.html "$out/$lang/"
  [ -f "$sample/hod.mlb" ] || continue
  if [ $lang = cz ]; then code=cs; mlb=$sample/hod.mlb; else code=en; mlb=$sample/hod_en.mlb; fi
  shot() {  # NAME ARGS...: a picture of the window the arguments show
    local name=$1
    shift
    MOTILAB_LANG=$code timeout 60 "$motilab" "$@" --screenshot "$out/$lang/img/$name.png" \
      >/dev/null 2>&1 || true
  }
  shot main "$mlb"
  shot table "$mlb" --results table
  shot time "$mlb" --results time
  shot trajectory "$mlb" --results trajectory
  shot vectors "$mlb" --results vectors
  shot formulas "$mlb" --window formulas
  shot calculator "$mlb" --window calculator
  shot settings "$mlb" --window settings
  shot record "$mlb" --window record-montage
  shot calibration "$mlb" --window calibration
  shot tracking "$mlb" --window tracking
  shot editing "$mlb" --window editing
  MOTILAB_TEST_CAMERA=1 shot capture --window capture
  # The parabola fitted to y(t): the sample with the model kept as a
  # student leaves it in the results window.
  params=$(MOTILAB_LANG=cs "$mlbtool" fit parabola "$mlb" --quantity y 2>/dev/null |
           sed -n 's/^[rbc] = \([-0-9.e]*\) .*/\1/p' | paste -sd';')
  cp "$mlb" "$work/model.mlb"
  printf '[Resultats]\nView=3\nQuantity_Grid=2\nModelView=0\nModelType=4\nModelParams=%s\n' \
    "$params" >> "$work/model.mlb"
  shot model "$work/model.mlb" --results time
done
touch "$out/stamp"
