#!/usr/bin/python3
"""Makes Brackwen's pictures in assets/images.

    /usr/bin/python3 assets/images-src/make_pictures.py [name ...]

Needs python3-pil and python3-numpy. Without names every picture is made again; the output is
the same on every run (fixed random seeds), so a regenerated file only changes when this script
does.
"""

import math
import os
import sys

sys.dont_write_bytecode = True

import numpy as np  # noqa: E402

from canvas import Canvas, mix, paint_pine, ridge
import icon
import metafile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "images"))


# ---- bn-03.jpg: the splash picture, a creek through the forest at first light ---------------

def splash(path):
    c = Canvas(140, 200, seed=3)
    horizon = 96
    c.paint(np.ones((c.H, c.W)), c.vgrad([(0.0, "#3d6f9e"), (0.45, "#8fb6cf"), (0.8, "#f1d9a8"),
                                          (1.0, "#f7e3b5")], 0, horizon))
    # The sun just above the far ridge, with its glow.
    c.paint(np.ones((c.H, c.W)), "#fff3cf", 0.0)
    glow = np.clip(1.0 - np.hypot(c.xx - 91, c.yy - 62) / 60.0, 0, 1) ** 2
    c.paint(glow, "#fff1c8", 0.8)
    c.paint(c.ellipse_mask((84, 55, 98, 69)), "#fffbe9")

    rng = c.rng
    c.paint(c.poly_mask(ridge(rng, -20, 100, 90, 60, rough=0.25)), "#7d93b4", 0.95)
    c.paint(c.poly_mask(ridge(rng, 40, 170, 92, 66, rough=0.3)), "#6e86aa", 0.95)
    # Morning mist over the valley floor.
    mist = np.clip(1.0 - np.abs(c.yy - 90) / 10.0, 0, 1)
    c.paint(mist, "#e8e2d0", 0.55)
    c.paint(c.poly_mask(ridge(rng, -10, 150, 100, 78, steps=40, rough=0.6)), "#4d6f6a", 0.9)

    # Distant treeline: small pines.
    for i in range(34):
        x = -4 + i * 4.4 + rng.uniform(-1.5, 1.5)
        h = rng.uniform(10, 20)
        paint_pine(c, x, 102, h, h * 0.42, "#2f4f47", "#6d8c72", trunk_col="#2f4f47")
    c.paint(np.clip(1.0 - np.abs(c.yy - 100) / 7.0, 0, 1), "#dcd8c4", 0.35)

    # Meadow banks.
    c.paint(c.poly_mask([(-5, 98), (145, 98), (145, 205), (-5, 205)]),
            c.vgrad([(0, "#7d8f4e"), (0.4, "#5c7a37"), (1, "#30451f")], 98, 200) + c.noise(3, 9))

    # The creek: wide at the bottom, winding back to the treeline.
    left, right = [], []
    for i in range(41):
        t = i / 40
        y = 101 + (200 - 101) * t ** 1.35
        cx = 70 + 22 * math.sin(t * 5.2 + 0.6) * t + 8 * t
        half = 2 + 38 * t ** 1.5
        left.append((cx - half, y))
        right.append((cx + half, y))
    creek = left + right[::-1]
    c.paint(c.poly_mask([(x, y + 1.5) for x, y in creek]), "#3e4b2a", 0.8)  # damp bank edge
    water = c.vgrad([(0, "#f4e4bb"), (0.25, "#a9c7d6"), (1, "#3c6f93")], 100, 200)
    c.paint(c.poly_mask(creek), water + c.noise(2, 4))
    # Ripples catching the light.
    for i in range(26):
        t = rng.uniform(0.15, 1.0)
        y = 101 + 99 * t ** 1.35
        cx = 70 + 22 * math.sin(t * 5.2 + 0.6) * t + 8 * t + rng.uniform(-20, 20) * t
        ln = rng.uniform(3, 12) * t
        c.paint(c.line_mask([(cx - ln, y), (cx + ln, y)], 0.5 + t * 0.6), "#f8f1de", 0.55)
    # Stones in the water.
    for (x, y, r) in [(52, 176, 7), (95, 168, 5), (64, 150, 3.5), (108, 190, 8), (83, 134, 2.5)]:
        c.paint(c.ellipse_mask((x - r, y - r * 0.6, x + r, y + r * 0.5)), "#4a443b")
        c.paint(c.ellipse_mask((x - r * 0.75, y - r * 0.55, x + r * 0.35, y - r * 0.05)), "#8d8474", 0.8)
        c.paint(c.line_mask([(x - r * 1.3, y + r * 0.6), (x + r * 1.3, y + r * 0.6)], 0.6), "#eef0e8", 0.6)

    # Grass tufts along the banks.
    def in_creek(x, y):
        t = ((y - 101) / 99) ** (1 / 1.35) if y > 101 else 0
        cx = 70 + 22 * math.sin(t * 5.2 + 0.6) * t + 8 * t
        return abs(x - cx) < 2 + 38 * t ** 1.5 + 1

    for i in range(220):
        x = rng.uniform(-2, 142)
        y = rng.uniform(104, 202)
        if in_creek(x, y):
            continue
        t = (y - 100) / 100
        h = 2 + 8 * t
        col = mix("#9aa55a", "#2d421c", rng.random() * 0.7)
        c.paint(c.line_mask([(x, y), (x + rng.uniform(-2, 2) * t, y - h)], 0.35 + 0.5 * t), col, 0.8)

    # Tall pines framing the creek.
    for x, h, w in [(-4, 190, 46), (16, 150, 34), (130, 196, 48), (146, 160, 40), (112, 118, 28)]:
        paint_pine(c, x, 205 if h > 150 else 190, h, w, "#14291f", "#3f6a45", trunk_col="#24170f", light_side=1)

    c.vignette(0.3)
    c.grain(2.0)
    c.save_jpeg(path, 90)


# ---- trap_01.jpg: a trap line in the snow at dusk ----------------------------------------------

def paint_trap(c, x, y, size, angle=0.0):
    """A steel foothold trap lying open, seen from a low angle: jaws, pan and two springs."""
    steel, dark, shine = "#4b4f57", "#23262b", "#b9c0cc"
    # Springs reaching out to either side: long flat loops of steel.
    for side in (-1, 1):
        sx = x + side * size * 1.15
        outer_s = (sx - size * 0.62, y - size * 0.16, sx + size * 0.62, y + size * 0.16)
        inner_s = (sx - size * 0.5, y - size * 0.07, sx + size * 0.5, y + size * 0.07)
        c.paint(c.ellipse_mask((outer_s[0], outer_s[1] + size * 0.12, outer_s[2], outer_s[3] + size * 0.12), blur=0.5),
                "#8090bb", 0.5)
        c.paint(np.clip(c.ellipse_mask(outer_s) - c.ellipse_mask(inner_s), 0, 1), steel)
        c.paint(c.line_mask([(sx - size * 0.4, y - size * 0.13), (sx + size * 0.4, y - size * 0.13)],
                            size * 0.04), shine, 0.7)
    # The open jaws: a ring seen from above at a slant.
    outer = (x - size * 0.72, y - size * 0.45, x + size * 0.72, y + size * 0.45)
    inner = (x - size * 0.58, y - size * 0.33, x + size * 0.58, y + size * 0.33)
    c.paint(c.ellipse_mask((outer[0], outer[1] + size * 0.15, outer[2], outer[3] + size * 0.15), blur=0.6), "#8090bb", 0.5)
    c.paint(np.clip(c.ellipse_mask(outer) - c.ellipse_mask(inner), 0, 1), steel)
    c.paint(np.clip(c.ellipse_mask(outer) - c.ellipse_mask((outer[0], outer[1] + size * 0.06, outer[2],
                                                                  outer[3] + size * 0.06)), 0, 1), shine, 0.8)
    # Pan in the middle and its dog.
    c.paint(c.ellipse_mask((x - size * 0.22, y - size * 0.14, x + size * 0.22, y + size * 0.14)), "#6b7078")
    c.paint(c.line_mask([(x - size * 0.5, y), (x - size * 0.15, y - size * 0.03)], size * 0.05), dark)


def trap_line(path):
    c = Canvas(300, 120, seed=1)
    rng = c.rng
    horizon = 62
    c.paint(np.ones((c.H, c.W)), c.vgrad([(0, "#1e2f57"), (0.5, "#5b6d9c"), (0.82, "#d9a3a0"),
                                          (1, "#f3c69b")], 0, horizon))
    # Far hills under snow.
    c.paint(c.poly_mask(ridge(rng, -30, 190, 64, 38, steps=30, rough=0.2)), c.vgrad([(0, "#c9d0e6"), (1, "#8f9cc2")], 38, 64))
    c.paint(c.poly_mask(ridge(rng, 140, 340, 64, 44, steps=30, rough=0.2)), c.vgrad([(0, "#b9c2df"), (1, "#7f8db7")], 44, 64))
    # The forest edge: dark pines carrying snow.
    for i in range(60):
        x = -5 + i * 5.3 + rng.uniform(-2, 2)
        h = rng.uniform(14, 30)
        paint_pine(c, x, 72 + rng.uniform(-2, 2), h, h * 0.45, "#1c2b33", "#3f5563", trunk_col="#1c2b33",
                   snow="#e4e9f5", light_side=-1)
    # Snow field, lit from the west, blue in the hollows.
    snow = c.vgrad([(0, "#e9e2ea"), (0.35, "#f3f1f5"), (1, "#c9d3ea")], 68, 120) + c.noise(6, 5)
    field = [(-5, 70)] + [(x, 70 + 1.5 * math.sin(x / 23.0)) for x in range(0, 306, 6)] + [(305, 125), (-5, 125)]
    c.paint(c.poly_mask(field), snow)
    for (x0, y0, x1, y1) in [(-10, 88, 120, 104), (150, 80, 320, 96), (60, 104, 230, 126)]:
        c.paint(c.ellipse_mask((x0, y0, x1, y1), blur=4), "#9fb0d6", 0.35)

    # A snowshoe trail winding in from the bottom left towards the trees.
    trail = []
    for i in range(28):
        t = i / 27
        trail.append((10 + 250 * t, 118 - 44 * t + 7 * math.sin(t * 6.0)))
    for i, (x, y) in enumerate(trail[:-1]):
        t = i / 27
        side = 1 if i % 2 else -1
        w, h = 7 * (1 - t * 0.75), 2.6 * (1 - t * 0.7)
        px, py = x + 2 * side * (1 - t), y + side * 1.2 * (1 - t)
        c.paint(c.ellipse_mask((px - w, py - h, px + w, py + h), blur=0.4), "#9aa8cc", 0.7)
        c.paint(c.ellipse_mask((px - w * 0.9, py - h * 0.9, px + w * 0.9, py + h * 0.3)), "#7e8fbd", 0.4)

    # Stakes with orange flagging along the line, and a trap set by the near one.
    for (x, y, h) in [(246, 74, 9), (190, 86, 14), (118, 96, 19)]:
        c.paint(c.line_mask([(x + 1.5, y), (x + 6, y + 1.5)], h * 0.25, blur=0.6), "#7d8cc0", 0.5)
        c.paint(c.line_mask([(x, y), (x + 0.3, y - h)], max(1.0, h * 0.09)), "#4a3223")
        c.paint(c.line_mask([(x - h * 0.03, y), (x - h * 0.03, y - h)], max(0.4, h * 0.03)), "#8a6a4c", 0.8)
        fx, fy = x + 0.3, y - h * 0.85
        c.paint(c.poly_mask([(fx, fy), (fx + h * 0.45, fy + h * 0.08), (fx + h * 0.38, fy + h * 0.22),
                             (fx, fy + h * 0.17)]), "#f06a1c")
    # The near set: a stake, a chain and an open trap in a trampled bed of snow.
    sx, sy = 62, 110
    c.paint(c.ellipse_mask((sx - 4, sy - 9, sx + 44, sy + 6), blur=1.0), "#aab6d8", 0.6)
    c.paint(c.line_mask([(sx + 2, sy + 1), (sx + 11, sy + 3)], 4, blur=0.8), "#7d8cc0", 0.5)
    c.paint(c.line_mask([(sx, sy), (sx + 0.5, sy - 24)], 2.4), "#4a3223")
    c.paint(c.line_mask([(sx - 0.6, sy), (sx - 0.6, sy - 24)], 0.7), "#8f6f50", 0.8)
    c.paint(c.poly_mask([(sx + 0.6, sy - 21), (sx + 10, sy - 19.5), (sx + 8.6, sy - 16.5), (sx + 0.6, sy - 17.5)]), "#f06a1c")
    chain = [(sx + 1 + i * 2.2, sy - 2 + 3.0 * math.sin(i / 8 * math.pi)) for i in range(9)]
    for i, (ax, ay) in enumerate(chain):
        if i % 2:
            c.paint(c.ellipse_mask((ax - 1.3, ay - 0.5, ax + 1.3, ay + 0.5)), "#30343a")
        else:
            c.paint(np.clip(c.ellipse_mask((ax - 1.2, ay - 0.9, ax + 1.2, ay + 0.9)) -
                            c.ellipse_mask((ax - 0.5, ay - 0.35, ax + 0.5, ay + 0.35)), 0, 1), "#30343a")
    paint_trap(c, sx + 30, sy - 3, 11)

    # Spruce in the near corner on the right, laden with snow.
    paint_pine(c, 288, 124, 100, 40, "#13221f", "#2f4a45", trunk_col="#1f140d", snow="#eef1f8", light_side=-1)
    paint_pine(c, 262, 118, 64, 26, "#172824", "#35504a", trunk_col="#1f140d", snow="#eef1f8", light_side=-1)

    # A few falling flakes.
    for i in range(70):
        x, y, r = rng.uniform(0, 300), rng.uniform(0, 118), rng.uniform(0.25, 0.7)
        c.paint(c.ellipse_mask((x - r, y - r, x + r, y + r)), "#ffffff", 0.6)
    c.vignette(0.22)
    c.grain(2.0)
    c.save_jpeg(path, 88)


# ---- trap_02.jpg: pelts drying on stretchers against the fur shed wall ------------------------

def log_wall(c, top, bottom, log_h, tone="#7a5533"):
    y = top
    i = 0
    while y < bottom:
        shade = c.vgrad([(0, mix(tone, "#e0b98a", 0.35)), (0.35, tone), (1, mix(tone, "#1a0f07", 0.6))], y, y + log_h)
        grain_ = c.noise(8, 7) + c.noise(1.5, 4)
        c.paint(c.poly_mask([(-2, y), (c.w + 2, y), (c.w + 2, y + log_h), (-2, y + log_h)]), shade + grain_)
        # Pale chinking between the logs.
        c.paint(c.line_mask([(-2, y + log_h - 0.3), (c.w + 2, y + log_h - 0.3)], 1.3), "#8d7e66", 0.9)
        # Knots and checks in the wood.
        for k in range(3):
            kx = c.rng.uniform(0, c.w)
            c.paint(c.ellipse_mask((kx - 2.5, y + log_h * 0.35, kx + 2.5, y + log_h * 0.65)), "#3b2616", 0.6)
            cx = c.rng.uniform(0, c.w)
            c.paint(c.line_mask([(cx, y + log_h * 0.45), (cx + c.rng.uniform(15, 40), y + log_h * 0.5)], 0.4),
                    "#3b2616", 0.5)
        y += log_h
        i += 1


def board_pelt(c, x, top, length, width, fur, belly, tail_len, tail_tip=None, board="#c9a26a"):
    """A pelt pulled fur side out over a tapered drying board, nose up, tail hanging."""
    # The board itself sticks out below the pelt.
    bw = width * 0.42
    c.paint(c.poly_mask([(x - bw, top + length * 0.8), (x + bw, top + length * 0.8), (x + bw * 1.05, top + length + 12),
                         (x - bw * 1.05, top + length + 12)]), c.lgrad(x - bw, 0, x + bw, 0, [(0, board), (1, mix(board, "#4a3018", 0.5))]))
    # Shadow on the wall.
    body = [(x, top), (x + width * 0.22, top + length * 0.12), (x + width * 0.45, top + length * 0.35),
            (x + width * 0.5, top + length * 0.92), (x + width * 0.3, top + length), (x - width * 0.3, top + length),
            (x - width * 0.5, top + length * 0.92), (x - width * 0.45, top + length * 0.35), (x - width * 0.22, top + length * 0.12)]
    c.paint(c.poly_mask([(px + 3, py + 2.5) for px, py in body], blur=1.5), "#1b0f06", 0.55)
    shade = c.lgrad(x - width / 2, 0, x + width / 2, 0, [(0, mix(fur, "#000000", 0.35)), (0.35, fur),
                                                          (0.6, mix(fur, "#ffffff", 0.18)), (1, mix(fur, "#000000", 0.45))])
    c.paint(c.poly_mask(body), shade + c.noise(0.7, 10) + c.noise(3, 6))
    # Pale belly strip and a darker back line, and leg flaps.
    c.paint(c.poly_mask([(x, top + length * 0.08), (x + width * 0.1, top + length * 0.4), (x + width * 0.08, top + length * 0.95),
                         (x - width * 0.08, top + length * 0.95), (x - width * 0.1, top + length * 0.4)], blur=0.8), belly, 0.55)
    for side in (-1, 1):
        c.paint(c.poly_mask([(x + side * width * 0.4, top + length * 0.3), (x + side * width * 0.72, top + length * 0.42),
                             (x + side * width * 0.44, top + length * 0.45)]), mix(fur, "#000000", 0.4))
        c.paint(c.poly_mask([(x + side * width * 0.48, top + length * 0.82), (x + side * width * 0.75, top + length * 0.97),
                             (x + side * width * 0.42, top + length * 0.95)]), mix(fur, "#000000", 0.4))
    # Ears near the nose, the eye holes, and the tail.
    for side in (-1, 1):
        c.paint(c.poly_mask([(x + side * width * 0.1, top + length * 0.1), (x + side * width * 0.3, top + length * 0.07),
                             (x + side * width * 0.22, top + length * 0.18)]), mix(fur, "#000000", 0.5))
        c.paint(c.ellipse_mask((x + side * width * 0.1 - 0.8, top + length * 0.06 - 0.5, x + side * width * 0.1 + 0.8,
                                top + length * 0.06 + 0.5)), "#20140b")
    if tail_len:
        tail = [(x - width * 0.14, top + length * 0.97), (x + width * 0.14, top + length * 0.97),
                (x + width * 0.2, top + length + tail_len * 0.5), (x + width * 0.05, top + length + tail_len),
                (x - width * 0.05, top + length + tail_len), (x - width * 0.2, top + length + tail_len * 0.5)]
        c.paint(c.poly_mask([(px + 3, py + 2) for px, py in tail], blur=1.5), "#1b0f06", 0.5)
        c.paint(c.poly_mask(tail), shade + c.noise(0.7, 10))
        if tail_tip:
            c.paint(c.ellipse_mask((x - width * 0.09, top + length + tail_len * 0.82, x + width * 0.09,
                                    top + length + tail_len * 1.02)), tail_tip)
    paint_nail(c, x, top + 1.5)


def paint_nail(c, x, y):
    c.paint(c.line_mask([(x, y - 6), (x, y + 1)], 0.6), "#c8b79a", 0.9)  # twine
    c.paint(c.ellipse_mask((x - 1.3, y - 7.6, x + 1.3, y - 5.2)), "#2a2a2a")
    c.paint(c.ellipse_mask((x - 0.6, y - 7.2, x + 0.2, y - 6.4)), "#9a9a9a")


def hoop_pelt(c, x, y, r):
    """A beaver skin laced leather side out into a round willow hoop."""
    c.paint(c.ellipse_mask((x - r + 3, y - r + 3, x + r + 3, y + r + 3), blur=2), "#1b0f06", 0.55)
    c.paint(np.clip(c.ellipse_mask((x - r, y - r, x + r, y + r)) - c.ellipse_mask((x - r + 2.2, y - r + 2.2, x + r - 2.2, y + r - 2.2)), 0, 1),
            c.rgrad(x - r * 0.3, y - r * 0.3, r * 1.4, [(0, "#b99460"), (1, "#5b3f22")]))
    skin = c.rgrad(x - r * 0.25, y - r * 0.3, r * 1.1, [(0, "#f0d9b0"), (0.6, "#d6b183"), (1, "#9c7347")])
    rs = r - 5
    # Dark fur curling round the edge of the skin.
    c.paint(c.ellipse_mask((x - rs - 1.8, y - rs * 1.05 - 1.8, x + rs + 1.8, y + rs * 0.95 + 1.8)),
            c.rgrad(x, y, rs + 2, [(0.8, "#5a3417"), (1, "#2e1a0b")]) + c.noise(0.6, 14))
    c.paint(c.ellipse_mask((x - rs, y - rs * 1.05, x + rs, y + rs * 0.95)), skin + c.noise(2, 5))
    # Lacing from the skin to the hoop.
    for i in range(22):
        a = i / 22 * math.tau
        c.paint(c.line_mask([(x + math.cos(a) * (rs - 0.5), y + math.sin(a) * (rs - 0.5)),
                             (x + math.cos(a + 0.08) * (r - 1.5), y + math.sin(a + 0.08) * (r - 1.5))], 0.45), "#e9dcc0", 0.9)
    # Fat lines and the fur showing at the edge.
    c.paint(c.ellipse_mask((x - rs * 0.5, y - rs * 0.35, x + rs * 0.5, y + rs * 0.45), blur=1.5), "#c49a67", 0.35)
    paint_nail(c, x, y - r + 1)


def pelt_shed(path):
    c = Canvas(300, 120, seed=2)
    log_wall(c, -4, 124, 15.5)
    # Warm low sun across the wall from the left.
    c.paint(np.ones((c.H, c.W)), c.lgrad(0, 0, 300, 60, [(0, "#ffd9a0"), (1, "#3a2412")]), 0.22)

    # A window frame's edge on the far right.
    c.paint(c.poly_mask([(276, -2), (302, -2), (302, 122), (276, 122)]), "#3b2a1b")
    c.paint(c.poly_mask([(280, -2), (302, -2), (302, 122), (280, 122)]),
            c.vgrad([(0, "#a8c4d8"), (0.6, "#d6e0d4"), (1, "#6f7f56")], 0, 120))
    c.paint(c.line_mask([(280, 60), (302, 60)], 2), "#3b2a1b")

    hoop_pelt(c, 42, 56, 34)
    board_pelt(c, 104, 14, 66, 26, "#c8642a", "#f2e2c8", 30, tail_tip="#f5f1e8")  # red fox
    board_pelt(c, 148, 18, 50, 14, "#4a2a17", "#7a5234", 20)  # mink
    board_pelt(c, 186, 12, 70, 28, "#8a8780", "#ede8df", 32, tail_tip="#1e1e1e")  # grey fox
    board_pelt(c, 226, 20, 46, 18, "#6b4a2c", "#b08960", 12)  # marten
    board_pelt(c, 258, 16, 58, 20, "#b87a3e", "#f0dcc0", 24, tail_tip="#2a1c10")  # another fox

    c.vignette(0.3)
    c.grain(2.5)
    c.save_jpeg(path, 88)


# ---- Trap_05.jpg: the trapper's cabin on an autumn evening ------------------------------------

def cabin(path):
    c = Canvas(300, 120, seed=5)
    rng = c.rng
    c.paint(np.ones((c.H, c.W)), c.vgrad([(0, "#2b2b5e"), (0.45, "#8e5a7a"), (0.8, "#f0a25a"), (1, "#f8cf7e")], 0, 78))
    c.paint(np.clip(1.0 - np.hypot(c.xx - 212, (c.yy - 74) * 1.8) / 90.0, 0, 1) ** 2, "#ffe2a0", 0.7)
    c.paint(c.poly_mask(ridge(rng, -40, 170, 80, 48, steps=30, rough=0.25)), "#4f4266", 0.9)
    c.paint(c.poly_mask(ridge(rng, 120, 350, 80, 56, steps=30, rough=0.25)), "#5e4d6c", 0.9)
    # A lake at the foot of the hills, holding the sky.
    c.paint(c.poly_mask([(-5, 78), (305, 78), (305, 92), (-5, 92)]),
            c.vgrad([(0, "#f3b46a"), (1, "#7b5f7e")], 78, 92))
    for i in range(30):
        x, y = rng.uniform(0, 300), rng.uniform(79, 90)
        c.paint(c.line_mask([(x, y), (x + rng.uniform(4, 14), y)], 0.4), "#ffe1a8", 0.6)
    # Far shore of dark spruce.
    for i in range(50):
        x = -4 + i * 6.3 + rng.uniform(-2, 2)
        h = rng.uniform(10, 22)
        paint_pine(c, x, 80, h, h * 0.42, "#262238", "#3a3550", trunk_col="#262238", light_side=1)

    # Clearing of dry autumn grass.
    c.paint(c.poly_mask([(-5, 88)] + [(x, 88 + 2 * math.sin(x / 30.0)) for x in range(0, 306, 6)] + [(305, 125), (-5, 125)]),
            c.vgrad([(0, "#a27a3c"), (0.5, "#7a5a2a"), (1, "#3e2c14")], 86, 120) + c.noise(2, 8))

    # The cabin.
    L, R, eave, ground = 96, 190, 70, 106
    ridge_y, gable_x = 44, 128
    # Logs of the front wall with their rounded ends sticking out at the corners.
    y = eave
    while y < ground:
        c.paint(c.poly_mask([(L, y), (R, y), (R, y + 4.2), (L, y + 4.2)]),
                c.vgrad([(0, "#9a6a3c"), (0.4, "#7b5029"), (1, "#3d2512")], y, y + 4.2) + c.noise(4, 5))
        for ex in (L - 2.5, R + 2.5):
            c.paint(c.ellipse_mask((ex - 2.6, y + 0.2, ex + 2.6, y + 4.1)), "#c39a63")
            c.paint(np.clip(c.ellipse_mask((ex - 1.4, y + 1.0, ex + 1.4, y + 3.2)) -
                            c.ellipse_mask((ex - 0.8, y + 1.5, ex + 0.8, y + 2.7)), 0, 1), "#8a6236", 0.8)
        y += 4.2
    # Gable end on the left, in shadow, and the roof.
    c.paint(c.poly_mask([(L, eave), (gable_x - 2, ridge_y + 4), (gable_x + 30, ridge_y + 4), (R, eave)]), "#4a2f19")
    roof = [(L - 10, eave + 2), (gable_x - 6, ridge_y), (R + 4, ridge_y), (R + 12, eave + 2)]
    c.paint(c.poly_mask(roof), c.vgrad([(0, "#5a4a48"), (1, "#2e2322")], ridge_y, eave) + c.noise(1.5, 6))
    for k in range(1, 5):
        t = k / 5
        ly = ridge_y + (eave + 2 - ridge_y) * t
        lx0 = (L - 10) + (gable_x - 6 - (L - 10)) * (1 - t)
        lx1 = (R + 12) + (R + 4 - (R + 12)) * (1 - t)
        c.paint(c.line_mask([(lx0, ly), (lx1, ly)], 0.5), "#1d1615", 0.7)
    c.paint(c.line_mask([(gable_x - 6, ridge_y), (R + 4, ridge_y)], 1.2), "#7d6a62")
    # Stone chimney with smoke.
    c.paint(c.poly_mask([(168, 36), (177, 36), (177, 52), (168, 52)]), c.vgrad([(0, "#8a8680"), (1, "#4f4c49")], 36, 52) + c.noise(1.2, 10))
    c.paint(c.line_mask([(167, 36), (178, 36)], 1.4), "#3c3a38")
    for i in range(9):
        t = i / 8
        sx = 172 - 14 * t + 4 * math.sin(t * 5)
        sy = 32 - 28 * t
        r = 3 + 6 * t
        c.paint(c.ellipse_mask((sx - r, sy - r * 0.7, sx + r, sy + r * 0.7), blur=1.5 + 2 * t), "#d8cfd6", 0.45 * (1 - t * 0.6))
    # A lit window, the door and the step.
    c.paint(c.poly_mask([(113, 79), (131, 79), (131, 93), (113, 93)]), "#2b1a0d")
    c.paint(c.poly_mask([(114.5, 80.5), (129.5, 80.5), (129.5, 91.5), (114.5, 91.5)]),
            c.rgrad(120, 84, 14, [(0, "#fff2b8"), (1, "#f0a030")]))
    c.paint(c.line_mask([(122, 80.5), (122, 91.5)], 0.8), "#2b1a0d")
    c.paint(c.line_mask([(114.5, 86), (129.5, 86)], 0.8), "#2b1a0d")
    c.paint(c.ellipse_mask((104, 92, 142, 112), blur=4), "#ffcc66", 0.18)
    c.paint(c.poly_mask([(150, 76), (166, 76), (166, 106), (150, 106)]), c.vgrad([(0, "#5a3a20"), (1, "#3a2412")], 76, 106) + c.noise(1, 6))
    for bx in (154, 158, 162):
        c.paint(c.line_mask([(bx, 77), (bx, 105)], 0.4), "#2a190b", 0.7)
    c.paint(c.ellipse_mask((162.5, 90, 164.3, 91.8)), "#d8b35a")
    c.paint(c.poly_mask([(146, 105), (170, 105), (172, 109), (144, 109)]), "#6f5435")

    # Woodpile beside the cabin and a stretching board leaning on the wall.
    for row in range(4):
        for k in range(7 - row):
            wx = 198 + k * 5.2 + row * 2.6
            wy = 104 - row * 4.4
            c.paint(c.ellipse_mask((wx - 2.5, wy - 2.3, wx + 2.5, wy + 2.3)), "#5a3c20")
            c.paint(c.ellipse_mask((wx - 1.9, wy - 1.7, wx + 1.9, wy + 1.7)), "#d9b07a")
            c.paint(c.ellipse_mask((wx - 0.6, wy - 0.5, wx + 0.6, wy + 0.5)), "#9e7646", 0.8)

    # Spruce and golden aspens around the clearing.
    for x, g, h, w in [(18, 112, 84, 34), (48, 106, 62, 26), (70, 104, 44, 18), (238, 106, 58, 24),
                       (262, 112, 92, 36), (292, 116, 104, 40)]:
        paint_pine(c, x, g, h, w, "#1b2418", "#3b4a2c", trunk_col="#20140c", light_side=1)
    for x, g, h in [(34, 104, 40), (228, 102, 34), (86, 100, 26)]:
        c.paint(c.line_mask([(x, g), (x + 0.5, g - h)], 1.4), "#e8e2d2")
        for k in range(16):
            bx = x + rng.uniform(-h * 0.22, h * 0.22)
            by = g - h * rng.uniform(0.45, 1.0)
            r = rng.uniform(2.5, 5)
            c.paint(c.ellipse_mask((bx - r, by - r * 0.8, bx + r, by + r * 0.8)), mix("#f2b632", "#c9731d", rng.random()), 0.85)

    # Tall grass in front.
    for i in range(260):
        x, y = rng.uniform(-2, 302), rng.uniform(100, 122)
        h = rng.uniform(2, 7)
        c.paint(c.line_mask([(x, y), (x + rng.uniform(-1.5, 1.5), y - h)], 0.4), mix("#d9b066", "#6e4e20", rng.random()), 0.8)

    c.vignette(0.25)
    c.grain(2.0)
    c.save_jpeg(path, 88)


PICTURES = {
    "bn-02.wmf": metafile.save_background,
    "velmoor.ico": lambda path: icon.save_icon(path, os.path.join(HERE, "brackwen-48.png"),
                                                 os.path.join(HERE, "brackwen-256.png")),
    "bn-03.jpg": splash,
    "trap_01.jpg": trap_line,
    "trap_02.jpg": pelt_shed,
    "Trap_05.jpg": cabin,
}


def main(argv):
    os.makedirs(OUT, exist_ok=True)
    names = argv[1:] or list(PICTURES)
    for name in names:
        PICTURES[name](os.path.join(OUT, name))
        print(name, os.path.getsize(os.path.join(OUT, name)), "bytes")


if __name__ == "__main__":
    main(sys.argv)
