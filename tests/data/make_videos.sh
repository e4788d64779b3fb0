#!/usr/bin/env bash
# Makes the small test videos of the frame sources in OUTDIR. Every frame
# shows its own index as 10 black/white blocks across the picture (bit k of
# the index in block k, least significant on the left), so a test can read the
# number back from the decoded picture. Also writes OUTDIR/manifest.tsv:
# file, frame count (ffprobe -count_frames), width, height.
set -euo pipefail
out=${1:?output folder}
mkdir -p "$out"
cd "$out"
[ -f manifest.tsv ] && [ -f timing_ntsc.mp4 ] && exit 0

W=320 H=240
pattern="geq=lum='255*mod(floor(N/pow(2,floor(X*10/W))),2)':cb=128:cr=128"
src() {  # frames rate
  echo "color=c=gray:s=${W}x${H}:r=$2:d=$(awk "BEGIN{print $1/$2}"),format=yuv444p,$pattern"
}
ff() { ffmpeg -nostdin -loglevel error -y "$@"; }

ff -f lavfi -i "$(src 30 25)" -c:v rawvideo -pix_fmt bgr24 avi_rgb24.avi
ff -f lavfi -i "$(src 30 25)" -c:v rawvideo -pix_fmt bgra avi_rgb32.avi
ff -f lavfi -i "$(src 30 25)" -c:v rawvideo -pix_fmt pal8 avi_pal8.avi
ff -f lavfi -i "$(src 60 25)" -c:v mjpeg -q:v 3 -pix_fmt yuvj420p avi_mjpeg.avi
ff -f lavfi -i "$(src 60 25)" -c:v mpeg4 -bf 2 -g 12 -q:v 3 avi_mpeg4.avi
ff -f lavfi -i "$(src 150 25)" -c:v libx264 -preset veryfast -bf 2 -g 50 -keyint_min 50 -pix_fmt yuv420p mp4_h264.mp4
ff -f lavfi -i "$(src 40 30)" -c:v mjpeg -q:v 3 -pix_fmt yuvj420p mov_mjpeg.mov
ff -f lavfi -i "$(src 50 25)" -c:v mpeg2video -bf 2 -g 12 -q:v 3 -f mpeg mpg_mpeg2.mpg
ff -f lavfi -i "$(src 40 25)" -c:v wmv2 -q:v 3 -f asf wmv_wmv2.wmv
# Variable frame rate: frames 10 to 14 dropped, the others keep their times.
ff -f lavfi -i "$(src 40 25)" -vf "select='not(between(n,10,14))'" -fps_mode vfr -c:v libx264 -preset veryfast -bf 0 mp4_vfr.mp4
# One frame missing (25) on an otherwise constant grid, as cameras drop one.
ff -f lavfi -i "$(src 40 25)" -vf "select='not(eq(n,25))'" -fps_mode passthrough -c:v libx264 -preset veryfast -bf 0 mp4_gap.mp4
# Cut without decoding: an edit list hides the first 12 stored frames.
ff -ss 0.5 -i mp4_h264.mp4 -c copy mp4_editlist.mp4
# Time stamps that start 1.25 frames late (0.05 s at 25 frames/s).
ff -f lavfi -i "$(src 40 25)" -c:v libx264 -preset veryfast -bf 0 -pix_fmt yuv420p -output_ts_offset 0.05 mkv_offset.mkv
# This program's own MPEG-4 writer marks its files with a comment.
ff -f lavfi -i "$(src 20 25)" -c:v mpeg4 -q:v 3 -metadata comment="Motilab video FFMpeg MPEG4 codec" comment_mpeg4.avi
# A phone video held upright: stored 320 x 240, shown turned by 90 degrees.
ff -f lavfi -i "$(src 20 25)" -c:v libx264 -preset veryfast -bf 0 -pix_fmt yuv420p upright.mp4
ff -i upright.mp4 -c copy -metadata:s:v:0 rotate=90 mp4_rotated.mp4
rm -f upright.mp4
# Frame timing. Repeated pictures: frames 12 and 40 show the picture of the
# frame before them, on their own time slots (a camera's stand-in for a lost
# picture).
repeat="geq=lum='255*mod(floor((N-eq(N,12)-eq(N,40))/pow(2,floor(X*10/W))),2)':cb=128:cr=128"
ff -f lavfi -i "color=c=gray:s=${W}x${H}:r=25:d=2,format=yuv444p,$repeat" -c:v libx264 -preset veryfast -bf 0 -pix_fmt yuv420p timing_repeats.mp4
# A still scene with sensor noise: nothing repeats, however alike.
ff -f lavfi -i "color=c=0x808070:s=${W}x${H}:r=25:d=1.2,noise=alls=12:allf=t" -c:v libx264 -preset veryfast -bf 0 -pix_fmt yuv420p timing_still.mp4
# Slow motion: captured at 120 frames/s, stored for playback at 30, the
# capture rate in the metadata keys as phones write it.
ff -f lavfi -i "$(src 20 30)" -c:v libx264 -preset veryfast -bf 0 -pix_fmt yuv420p -movflags use_metadata_tags -metadata com.android.capture.fps=120.000000 timing_slowmo.mp4
# Time stamps jittering by up to 0.3 of a period around a 25 frames/s grid.
ff -f lavfi -i "$(src 40 25)" -vf "settb=1/25000,setpts='(N+0.3*sin(N*2.1))/25/TB'" -fps_mode passthrough -enc_time_base:v 1/25000 -video_track_timescale 25000 -c:v libx264 -preset veryfast -bf 0 -pix_fmt yuv420p timing_jitter.mp4

# The television rate 30000/1001 (29.97 frames/s): a frame lasts 33.367 ms.
ff -f lavfi -i "color=c=gray:s=${W}x${H}:r=30000/1001:d=2.002,format=yuv444p,$pattern" -c:v libx264 -preset veryfast -bf 0 -pix_fmt yuv420p timing_ntsc.mp4
# HDR as phones record it: 10-bit HEVC with the HLG and PQ transfers and
# BT.2020 primaries, made from a known SDR picture (colour bars; its white at
# the usual 100 cd/m²), which a proper conversion gives back.
ff -f lavfi -i "smptehdbars=s=${W}x${H}" -frames:v 1 hdr_scene.png
for k in hlg:arib-std-b67 pq:smpte2084; do
  ff -loop 1 -i hdr_scene.png -t 0.2 -r 25 \
     -vf "format=gbrpf32le,zscale=tin=iec61966-2-1:pin=bt709:min=gbr:rin=full:t=${k#*:}:p=bt2020:m=bt2020nc:r=tv:npl=100,format=yuv420p10le" \
     -c:v libx265 -x265-params log-level=error -color_primaries bt2020 -color_trc "${k#*:}" \
     -colorspace bt2020nc "hdr_${k%%:*}.mp4"
done

# Broken: half of an MJPEG AVI, and a text that is not a video at all.
head -c $(( $(stat -c %s avi_mjpeg.avi) / 2 )) avi_mjpeg.avi > broken_truncated.avi
printf 'This is not a video.\n' > broken_text.avi

: > manifest.tsv
for f in avi_rgb24.avi avi_rgb32.avi avi_pal8.avi avi_mjpeg.avi avi_mpeg4.avi mp4_h264.mp4 \
         mov_mjpeg.mov mpg_mpeg2.mpg wmv_wmv2.wmv mp4_vfr.mp4 comment_mpeg4.avi mp4_gap.mp4 \
         mp4_editlist.mp4 mkv_offset.mkv; do
  info=$(ffprobe -v error -count_frames -select_streams v:0 \
           -show_entries stream=nb_read_frames,width,height -of csv=p=0 "$f")
  IFS=, read -r w h n <<< "$info"
  printf '%s\t%s\t%s\t%s\n' "$f" "$n" "$w" "$h" >> manifest.tsv
done
