#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, ASan, UBSan) and runs one.
# Usage: tests/fuzz/run.sh [SECONDS] [parser|project|avi|container]   (default 60 parser)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-60}
target=${2:-parser}
CXX=${CXX_FUZZ:-$(command -v clang++ || command -v clang++-14 || true)}
if [ -z "$CXX" ]; then
  echo "clang++ is needed for the fuzzer (apt-get install clang)"; exit 2
fi
out=${FUZZ_BUILD_DIR:-/tmp/motilab-fuzz}
mkdir -p "$out/corpus" "$out/corpus-project"
cp "$root"/tests/data/*.mlb "$out/corpus-project/"
# Seeds: formulas of the language.
for f in '0,5*m*v^2' '(x[i+1]-x[i-1])/(t[i+1]-t[i-1])' 'ARCTAN(1;0)' '-3^2' 'SIN((pi))' \
         'x[i' '1,5E-3*2' 'SQRT(ABS(-9))'; do
  printf '\x00%s' "$f" > "$out/corpus/$(printf '%s' "$f" | md5sum | cut -c1-12)"
done
"$CXX" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -I"$root" $(pkg-config --cflags Qt6Core) \
  "$here/fuzz_parser.cpp" "$root/kinematics/UnitParser.cpp" \
  "$root/common/UnitNumberFormat.cpp" "$root/common/UnitText.cpp" \
  $(pkg-config --libs Qt6Core) -o "$out/fuzz_parser"
srcs=()
for f in common/UnitNumberFormat.cpp common/UnitText.cpp common/UnitIniFile.cpp common/UnitPalette.cpp \
         common/UnitMessageBox.cpp measurement/UnitHistorique.cpp measurement/UnitRepere.cpp \
         measurement/UnitMarques.cpp measurement/UnitData.cpp measurement/UnitMlb.cpp; do
  srcs+=("$root/$f")
done
"$CXX" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -I"$root" $(pkg-config --cflags Qt6Core) \
  "$here/fuzz_project.cpp" "${srcs[@]}" $(pkg-config --libs Qt6Core) -o "$out/fuzz_project"
# The AVI reader, with tiny AVIs of each kind it reads as seeds (ffmpeg's
# files carry both the 'idx1' and the OpenDML indexes).
mkdir -p "$out/corpus-avi"
if command -v ffmpeg > /dev/null; then
  for spec in "rawvideo bgr24" "rawvideo pal8" "rawvideo bgra" "rawvideo rgb555le" "mjpeg yuvj420p"; do
    set -- $spec
    ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=s=16x12:r=5:d=0.6 \
      -c:v "$1" -pix_fmt "$2" "$out/corpus-avi/$1-$2.avi"
  done
fi
"$CXX" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -I"$root" $(pkg-config --cflags Qt6Gui libjpeg) \
  "$here/fuzz_avi.cpp" "$root/backends/vfw/UnitVfwPlay.cpp" "$root/video/UnitFrameSource.cpp" \
  "$root/common/UnitText.cpp" $(pkg-config --libs Qt6Gui libjpeg) -o "$out/fuzz_avi"
# The structural check before GStreamer, with AVI, ASF, MP4 and MKV seeds.
mkdir -p "$out/corpus-container"
if command -v ffmpeg > /dev/null; then
  for spec in "mjpeg avi" "mpeg4 avi" "wmv2 asf" "mpeg4 mp4" "mpeg4 matroska"; do
    set -- $spec
    ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=s=16x12:r=5:d=0.6 \
      -c:v "$1" -f "$2" "$out/corpus-container/$1.$2"
  done
fi
"$CXX" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -I"$root" $(pkg-config --cflags Qt6Gui) \
  "$here/fuzz_container.cpp" "$root/backends/UnitContainerCheck.cpp" \
  $(pkg-config --libs Qt6Gui) -o "$out/fuzz_container"
if [ "$target" = container ]; then
  "$out/fuzz_container" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "$out/corpus-container"
elif [ "$target" = avi ]; then
  "$out/fuzz_avi" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=3072 -timeout=10 \
    -print_final_stats=1 "$out/corpus-avi"
elif [ "$target" = project ]; then
  "$out/fuzz_project" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$out/corpus-project"
else
  "$out/fuzz_parser" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 "$out/corpus"
fi
