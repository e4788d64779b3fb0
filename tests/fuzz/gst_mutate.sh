#!/usr/bin/env bash
# Runs the GStreamer frame source itself over mutated video files, each in a
# child process with an address-space limit (as managed desktops impose),
# and counts as findings: an abort or any other signal, a run over 10 s, a
# resident size over 1.5 GB. Seeds are small AVI (raw, Motion-JPEG, MPEG-4,
# OpenDML), ASF, MP4 and MKV files made by ffmpeg; mutations flip bytes and
# blow up 32-bit fields (counts and sizes) near chunk names.
# Usage: tests/fuzz/gst_mutate.sh MLBTOOL [MINUTES] [OUT_DIR]
set -uo pipefail
mlbtool=${1:?usage: gst_mutate.sh MLBTOOL [MINUTES] [OUT_DIR]}
minutes=${2:-30}
out=${3:-/tmp/motilab-gst-mutate}
mkdir -p "$out/seeds" "$out/findings"
ff() { ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=s=32x24:r=10:d=0.5 "$@"; }
[ -s "$out/seeds/raw.avi" ] || {
  ff -c:v rawvideo -pix_fmt bgr24 "$out/seeds/raw.avi"
  ff -c:v mjpeg "$out/seeds/mjpeg.avi"
  ff -c:v mpeg4 "$out/seeds/mpeg4.avi"
  ff -c:v mpeg4 -write_index 1 -f avi -fflags +bitexact "$out/seeds/odml.avi"
  ff -c:v wmv2 -f asf "$out/seeds/wmv2.wmv"
  ff -c:v mpeg4 "$out/seeds/mpeg4.mp4"
  ff -c:v mpeg4 "$out/seeds/mpeg4.mkv"
}
seeds=("$out"/seeds/*)
end=$(( $(date +%s) + 60 * minutes ))
tried=0 found=0 opened=0
while [ "$(date +%s)" -lt "$end" ]; do
  seed=${seeds[$((RANDOM % ${#seeds[@]}))]}
  ext=${seed##*.}
  file="$out/case.$ext"
  python3 - "$seed" "$file" "$RANDOM$RANDOM" <<'PY'
import random, struct, sys
seed, out, r = sys.argv[1], sys.argv[2], int(sys.argv[3])
rng = random.Random(r)
b = bytearray(open(seed, 'rb').read())
names = [b'indx', b'ix00', b'idx1', b'strh', b'strf', b'avih', b'LIST', b'RIFF', b'vprp',
         b'dmlh', b'moov', b'trak', b'stsz', b'stco', b'stts', b'stsc', b'\x90\x08\x00\x33']
for _ in range(rng.randint(1, 6)):
    kind = rng.random()
    if kind < 0.5:
        # A 32-bit field after a chunk name: a huge count or size.
        name = rng.choice(names)
        spots = [i for i in range(len(b) - 4) if b[i:i + len(name)] == name]
        if not spots:
            continue
        at = rng.choice(spots) + len(name) + 4 * rng.randint(0, 14)
        if at + 4 <= len(b):
            b[at:at + 4] = struct.pack('<I', rng.choice(
                [0xFFFFFFFF, 0x7FFFFFFF, 0x7FFFFFF0, 0x10000000, 0x01000000, 0, 1,
                 rng.getrandbits(32)]))
    elif kind < 0.85:
        for _ in range(rng.randint(1, 16)):
            if b:
                b[rng.randrange(len(b))] = rng.getrandbits(8)
    else:
        cut = rng.randrange(len(b)) if b else 0
        b = b[:cut]
open(out, 'wb').write(bytes(b))
PY
  tried=$((tried + 1))
  /usr/bin/time -f '%M' -o "$out/rss" timeout -s KILL 10 \
    bash -c 'ulimit -v 6000000; exec "$0" probe "$1" --framework ds' "$mlbtool" "$file" \
    > "$out/log" 2>&1
  rc=$?
  rss=$(tail -1 "$out/rss" 2>/dev/null | tr -dc 0-9)
  [ "$rc" -eq 0 ] && opened=$((opened + 1))
  # 0: opened, 1: refused; anything else (a signal, a kill) is a finding.
  if [ "$rc" -gt 1 ] || [ "${rss:-0}" -gt 1572864 ]; then
    found=$((found + 1))
    cp "$file" "$out/findings/$tried.$ext"
    { echo "exit $rc, rss ${rss:-?} KB"; cat "$out/log"; } > "$out/findings/$tried.txt"
  fi
  [ $((tried % 100)) -eq 0 ] && echo "tried $tried, opened $opened, findings $found"
done
echo "done: tried $tried, opened $opened, findings $found (in $out/findings)"
