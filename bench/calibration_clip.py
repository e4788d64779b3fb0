#!/usr/bin/env python3
"""Plane calibration measured on rendered H.264 clips with exact truth.

A red disc thrown in a plane (x right, y up, metres) is filmed by a camera
tilted about its horizontal axis, optionally through a barrel lens (a
polynomial lens, p_d = c + (p_u - c)(1 + k r^2) with r in half diagonals,
not the program's own division model). The picture also shows the
rectangle 2.6 m x 1.4 m the student clicks and a straight rod above it.
The clip is encoded with libx264, tracked with `mlbtool track`, calibrated
with `mlbtool calibrate` (corners and rod points as a careful click gives
them: to a tenth of a pixel) and measured with `mlbtool table`.

Reported per case: the worst position error as a fraction of the field (the
plane's width seen along the picture's middle row), g from a least-squares
parabola, and the same with the plain scale (the rectangle's bottom edge as
the scale bar) and, with a lens, the calibration without its lens step.

With the action-camera clip (gopro_ruler-tape_119.88fps.mp4) given, two
edges that are straight in reality (the ruler's printed top line and the
plate's top edge) are located on its first frame, five points each, on the
intensity profile (a dark line's minimum, an edge's steepest rise, to a
tenth of a pixel), and `mlbtool calibrate` reports how far they are from
straight lines before and after its lens step.

usage: calibration_clip.py MLBTOOL [WORKDIR [ACTION_CAMERA_CLIP]]
       (needs python3 and ffmpeg)
"""
import math
import os
import random
import subprocess
import sys

W, H = 1280, 720
F = 1000.0          # focal length, pixels
D = 3.2             # camera distance to the plane's centre line, metres
CENTRE = (1.5, 0.9)  # plane point on the optical axis
RECT = [(0.2, 0.2), (2.8, 0.2), (2.8, 1.6), (0.2, 1.6)]
ROD = ((0.1, 1.8), (2.9, 1.8))
RADIUS = 0.05       # disc radius, metres
FPS = 30
G = 9.81


def throw(t):
    return (0.4 + 1.8 * t, 0.3 + 3.2 * t - 0.5 * G * t * t)


class Camera:
    def __init__(self, tilt_deg, k):
        self.a = math.radians(tilt_deg)
        self.k = k
        self.cx, self.cy = W / 2 - 0.5, H / 2 - 0.5
        self.half_diag = math.hypot(W, H) / 2

    def pinhole(self, p):
        X, Y = p[0] - CENTRE[0], p[1] - CENTRE[1]
        yc, zc = Y * math.cos(self.a), D + Y * math.sin(self.a)
        return (self.cx + F * X / zc, self.cy - F * yc / zc)

    def unpinhole(self, q):
        u, v = (q[0] - self.cx) / F, -(q[1] - self.cy) / F
        # v = Y cos a / (D + Y sin a)  ->  Y = v D / (cos a - v sin a)
        Y = v * D / (math.cos(self.a) - v * math.sin(self.a))
        zc = D + Y * math.sin(self.a)
        return (u * zc + CENTRE[0], Y + CENTRE[1])

    def distort(self, q):
        dx, dy = q[0] - self.cx, q[1] - self.cy
        r2 = (dx * dx + dy * dy) / self.half_diag ** 2
        s = 1 + self.k * r2
        return (self.cx + dx * s, self.cy + dy * s)

    def undistort(self, q):
        dx, dy = q[0] - self.cx, q[1] - self.cy
        ux, uy = dx, dy
        for _ in range(30):
            r2 = (ux * ux + uy * uy) / self.half_diag ** 2
            s = 1 + self.k * r2
            ux, uy = dx / s, dy / s
        return (self.cx + ux, self.cy + uy)

    def picture(self, p):
        return self.distort(self.pinhole(p))

    def plane(self, q):
        return self.unpinhole(self.undistort(q))


def render(cam, frames, path):
    rnd = random.Random(7)
    # A grey wall with a fixed grain and faint stripes.
    base = bytearray(W * H * 3)
    for y in range(H):
        row = y * W * 3
        for x in range(W):
            g = 150 + ((x // 9 + y // 13) % 2) * 12 + rnd.randrange(-6, 7)
            base[row + 3 * x:row + 3 * x + 3] = bytes((g, g, g - 8))

    def dot(img, x, y, colour, size=1):
        xi, yi = int(round(x)), int(round(y))
        for yy in range(yi - size, yi + size + 1):
            for xx in range(xi - size, xi + size + 1):
                if 0 <= xx < W and 0 <= yy < H:
                    i = (yy * W + xx) * 3
                    img[i:i + 3] = colour

    def segment(img, a, b, colour):
        n = 4000
        for i in range(n + 1):
            t = i / n
            p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            q = cam.picture(p)
            dot(img, q[0], q[1], colour)

    scene = bytearray(base)
    for i in range(4):
        segment(scene, RECT[i], RECT[(i + 1) % 4], bytes((30, 30, 30)))
    segment(scene, ROD[0], ROD[1], bytes((40, 40, 90)))

    enc = subprocess.Popen(
        ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
         "-s", f"{W}x{H}", "-r", str(FPS), "-i", "-", "-c:v", "libx264", "-preset", "veryfast",
         "-crf", "18", "-pix_fmt", "yuv420p", path], stdin=subprocess.PIPE)
    for f in range(frames):
        img = bytearray(scene)
        c = throw(f / FPS)
        # The disc's picture: every pixel taken back to the plane (4 x 4
        # samples), so its outline is exactly what the lens makes of it.
        ring = [cam.picture((c[0] + RADIUS * 1.3 * math.cos(t), c[1] + RADIUS * 1.3 * math.sin(t)))
                for t in [i * math.pi / 8 for i in range(16)]]
        x0, x1 = int(min(p[0] for p in ring)), int(max(p[0] for p in ring)) + 1
        y0, y1 = int(min(p[1] for p in ring)), int(max(p[1] for p in ring)) + 1
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                inside = 0
                for sy in range(4):
                    for sx in range(4):
                        p = cam.plane((x - 0.375 + sx * 0.25, y - 0.375 + sy * 0.25))
                        inside += (p[0] - c[0]) ** 2 + (p[1] - c[1]) ** 2 <= RADIUS * RADIUS
                if inside and 0 <= x < W and 0 <= y < H:
                    a = inside / 16
                    i = (y * W + x) * 3
                    old = img[i:i + 3]
                    img[i:i + 3] = bytes(int(round(o * (1 - a) + n * a)) for o, n in zip(old, (200, 20, 25)))
        enc.stdin.write(bytes(img))
    enc.stdin.close()
    if enc.wait() != 0:
        raise SystemExit("ffmpeg failed")


def run(args):
    r = subprocess.run(args, capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit(f"{' '.join(args)}\n{r.stderr}")
    return r.stdout


def table_positions(text):
    """(t, x, y) rows of `mlbtool table` output."""
    rows, header = [], None
    for line in text.splitlines():
        cells = line.split("\t")
        if header is None:
            if "t" in [c.split(" ")[0] for c in cells]:
                header = [c.split(" ")[0] for c in cells]
            continue
        try:
            values = [float(c.replace(",", ".")) for c in cells[:len(header)]]
        except ValueError:
            continue
        d = dict(zip(header, values))
        rows.append((d["t"], d["x"], d["y"]))
    return rows


def parabola_g(ts, ys):
    # Least squares y = a + b t + c t^2 by the normal equations.
    S = [[sum(t ** (i + j) for t in ts) for j in range(3)] for i in range(3)]
    b = [sum(y * t ** i for t, y in zip(ts, ys)) for i in range(3)]
    for c in range(3):
        p = max(range(c, 3), key=lambda r: abs(S[r][c]))
        S[c], S[p], b[c], b[p] = S[p], S[c], b[p], b[c]
        for r in range(3):
            if r != c:
                m = S[r][c] / S[c][c]
                S[r] = [u - m * v for u, v in zip(S[r], S[c])]
                b[r] -= m * b[c]
    return -2 * b[2] / S[2][2]


def measure(rows, frames):
    """Worst displacement error (from frame 0) and g of tracked positions."""
    t0 = throw(0)
    worst = 0
    for t, x, y in rows:
        truth = throw(t)
        x0, y0 = rows[0][1], rows[0][2]
        worst = max(worst, abs((x - x0) - (truth[0] - t0[0])), abs((y - y0) - (truth[1] - t0[1])))
    return worst, parabola_g([r[0] for r in rows], [r[2] for r in rows])


def case(mlbtool, work, name, tilt, k):
    cam = Camera(tilt, k)
    frames = 20
    clip = os.path.join(work, name + ".mp4")
    render(cam, frames, clip)
    start = cam.picture(throw(0))
    tracked = os.path.join(work, name + ".mlb")
    run([mlbtool, "track", clip, "--frame", "0", "--circle",
         f"{start[0]:.1f},{start[1]:.1f},14", "--to", str(frames - 1), "--project", tracked])
    corners = [cam.picture(p) for p in RECT]
    rect = ",".join(f"{c:.1f}" for p in corners for c in p)
    rod = [cam.picture((ROD[0][0] + (ROD[1][0] - ROD[0][0]) * i / 4, ROD[0][1])) for i in range(5)]
    top = [cam.picture((RECT[3][0] + (RECT[2][0] - RECT[3][0]) * i / 4, RECT[3][1])) for i in range(5)]
    lines = []
    if k != 0:
        for pts in (rod, top):
            lines += ["--line", ",".join(f"{c:.1f}" for p in pts for c in p)]
    # The field: the plane's width seen along the picture's middle row.
    field = cam.plane((W - 1, H / 2))[0] - cam.plane((0, H / 2))[0]
    results = {}
    for label, extra in (("calibration", lines), ("without the lens step", ["--k1", "0"] if k else None)):
        if extra is None:
            continue
        out = os.path.join(work, f"{name}_{len(results)}.mlb")
        run([mlbtool, "calibrate", tracked, "--rect", rect, "--rect-size", "2.6,1.4", *extra, "--out", out])
        rows = table_positions(run([mlbtool, "table", out]))
        results[label] = measure(rows, frames)
    # The plain scale: the rectangle's bottom edge as the scale bar, axes
    # along the picture.
    size = None
    pix = []
    for line in run([mlbtool, "track", clip, "--frame", "0", "--circle",
                     f"{start[0]:.1f},{start[1]:.1f},14", "--to", str(frames - 1)]).splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[0].isdigit() and parts[1] != "-":
            pix.append((int(parts[0]) / FPS, float(parts[1]), float(parts[2])))
    scale = 2.6 / math.dist(corners[0], corners[1])
    rows = [(t, x * scale, -y * scale) for t, x, y in pix]
    results["plain scale"] = measure(rows, frames)
    print(f"{name}: tilt {tilt}°, lens k {k}, field {field:.3f} m, {len(pix)} frames tracked")
    for label, (worst, g) in results.items():
        print(f"  {label:24s} worst position {100 * worst / field:6.3f} % of the field, "
              f"g = {g:7.4f} m/s² ({100 * (g - G) / G:+.2f} %)")


def action_camera(mlbtool, work, clip):
    frame = os.path.join(work, "action0.pgm")
    run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", clip, "-frames:v", "1",
         "-pix_fmt", "gray", frame])
    data = open(frame, "rb").read()
    header = data.split(b"\n", 3)
    w = int(header[1].split()[0])
    img = header[3]

    def v(x, y, hw=4):  # a row's mean over 9 columns
        return sum(img[y * w + x + d] for d in range(-hw, hw + 1)) / (2 * hw + 1)

    def dark(x, guess):  # a thin dark line: the minimum, parabola-refined
        y = min(range(guess - 3, guess + 4), key=lambda yy: v(x, yy))
        a, b, c = v(x, y - 1), v(x, y), v(x, y + 1)
        return y + 0.5 * (a - c) / (a - 2 * b + c)

    def rise(x, y0, y1):  # an edge dark above, light below: steepest rise
        col = [v(x, y) for y in range(y0 - 1, y1 + 2)]
        g = [(col[i + 1] - col[i - 1]) / 2 for i in range(1, len(col) - 1)]
        i = max(range(1, len(g) - 1), key=lambda k: g[k])
        a, b, c = g[i - 1], g[i], g[i + 1]
        return y0 + i + 0.5 * (a - c) / (a - 2 * b + c)

    ruler = [(x, dark(x, g)) for x, g in ((85, 429), (270, 443), (460, 450), (650, 453), (835, 446))]
    plate = [(x, rise(x, 265, 315)) for x in (45, 250, 450, 650, 875)]
    project = os.path.join(work, "action.mlb")
    run([mlbtool, "track", clip, "--frame", "0", "--circle", "700,245,15", "--to", "2", "--project", project])
    out = run([mlbtool, "calibrate", project, "--rect", "15,310,905,290,900,650,30,600",
               "--rect-size", "0.6,0.3",
               "--line", ",".join(f"{x},{y:.2f}" for x, y in ruler),
               "--line", ",".join(f"{x},{y:.2f}" for x, y in plate),
               "--out", os.path.join(work, "action_cal.mlb")])
    print("action camera: the ruler's top line and the plate's top edge, five points each")
    for line in out.splitlines():
        print("  " + line)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    mlbtool = sys.argv[1]
    work = sys.argv[2] if len(sys.argv) > 2 else "/tmp/calibration_clip"
    os.makedirs(work, exist_ok=True)
    case(mlbtool, work, "tilt35", 35, 0.0)
    case(mlbtool, work, "tilt20_barrel", 20, -0.15)
    if len(sys.argv) > 3:
        action_camera(mlbtool, work, sys.argv[3])


if __name__ == "__main__":
    main()
