"""A small painting surface for the shipped pictures.

Everything is drawn at several times the final size on a floating-point RGB array and scaled
down at the end, which gives smooth edges. Coordinates are given in final pixels.
"""

import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SUPERSAMPLE = 4


def rgb(hex_or_tuple):
    if isinstance(hex_or_tuple, str):
        h = hex_or_tuple.lstrip("#")
        return np.array([int(h[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float32)
    return np.array(hex_or_tuple, dtype=np.float32)


def mix(a, b, t):
    return rgb(a) * (1.0 - t) + rgb(b) * t


class Canvas:
    def __init__(self, width, height, seed=1):
        self.w, self.h = width, height
        self.s = SUPERSAMPLE
        self.W, self.H = width * self.s, height * self.s
        self.px = np.zeros((self.H, self.W, 3), dtype=np.float32)
        self.rng = random.Random(seed)
        self.nrng = np.random.default_rng(seed)
        yy, xx = np.mgrid[0:self.H, 0:self.W].astype(np.float32)
        self.yy = (yy + 0.5) / self.s
        self.xx = (xx + 0.5) / self.s

    # ---- masks -------------------------------------------------------------------------------
    def _mask(self, draw_fn, blur=0.0):
        img = Image.new("L", (self.W, self.H), 0)
        draw_fn(ImageDraw.Draw(img), self.s)
        if blur > 0:
            img = img.filter(ImageFilter.GaussianBlur(blur * self.s))
        return np.asarray(img, dtype=np.float32) / 255.0

    def poly_mask(self, pts, blur=0.0):
        return self._mask(lambda d, s: d.polygon([(x * s, y * s) for x, y in pts], fill=255), blur)

    def ellipse_mask(self, box, blur=0.0):
        x0, y0, x1, y1 = box
        return self._mask(lambda d, s: d.ellipse([x0 * s, y0 * s, x1 * s, y1 * s], fill=255), blur)

    def line_mask(self, pts, width, blur=0.0):
        def draw(d, s):
            scaled = [(x * s, y * s) for x, y in pts]
            d.line(scaled, fill=255, width=max(1, int(round(width * s))), joint="curve")
            r = width * s / 2
            for x, y in (scaled[0], scaled[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return self._mask(draw, blur)

    # ---- painting ----------------------------------------------------------------------------
    def paint(self, mask, colour, alpha=1.0):
        """colour: one colour or an (H, W, 3) array."""
        m = (mask * alpha)[..., None]
        c = colour if isinstance(colour, np.ndarray) and colour.ndim == 3 else rgb(colour)
        self.px = self.px * (1.0 - m) + c * m

    def fill(self, colour):
        self.px[:] = rgb(colour)

    def vgrad(self, stops, y0=0.0, y1=None):
        """An (H, W, 3) array graded top to bottom through (position 0..1, colour) stops."""
        y1 = self.h if y1 is None else y1
        t = np.clip((self.yy - y0) / max(1e-6, (y1 - y0)), 0.0, 1.0)
        return self._grade(t, stops)

    def rgrad(self, cx, cy, radius, stops, sy=1.0):
        t = np.clip(np.hypot(self.xx - cx, (self.yy - cy) / sy) / radius, 0.0, 1.0)
        return self._grade(t, stops)

    def lgrad(self, x0, y0, x1, y1, stops):
        dx, dy = x1 - x0, y1 - y0
        t = np.clip(((self.xx - x0) * dx + (self.yy - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0)
        return self._grade(t, stops)

    @staticmethod
    def _grade(t, stops):
        out = np.zeros(t.shape + (3,), dtype=np.float32)
        pos = [p for p, _ in stops]
        cols = [rgb(c) for _, c in stops]
        for ch in range(3):
            out[..., ch] = np.interp(t, pos, [c[ch] for c in cols])
        return out

    def noise(self, scale=1.0, amount=6.0, seed_shift=0):
        """Soft value noise, one value per final pixel cell of `scale`, as an (H, W, 1) array."""
        gw, gh = int(self.w / scale) + 2, int(self.h / scale) + 2
        g = self.nrng.normal(0.0, 1.0, (gh, gw)).astype(np.float32)
        img = Image.fromarray(((g * 40) + 128).clip(0, 255).astype(np.uint8))
        img = img.resize((int(gw * scale * self.s), int(gh * scale * self.s)), Image.BICUBIC)
        a = (np.asarray(img, dtype=np.float32)[:self.H, :self.W] - 128.0) / 40.0
        return (a * amount)[..., None]

    def grain(self, amount=3.0):
        self.px += self.nrng.normal(0.0, amount, (self.H, self.W, 1)).astype(np.float32)

    def vignette(self, strength=0.25):
        cx, cy = self.w / 2, self.h / 2
        d = np.hypot((self.xx - cx) / cx, (self.yy - cy) / cy) / math.sqrt(2)
        self.px *= (1.0 - strength * d ** 2)[..., None]

    def image(self):
        arr = np.clip(self.px, 0, 255).astype(np.uint8)
        img = Image.fromarray(arr, "RGB")
        return img.resize((self.w, self.h), Image.LANCZOS)

    def save_jpeg(self, path, quality=90):
        self.image().save(path, "JPEG", quality=quality, optimize=True, progressive=False)


# ---- shapes shared by several pictures -------------------------------------------------------

def ridge(rng, x0, x1, base_y, peak_y, steps=24, rough=0.35, bottom=None):
    """A mountain or hill outline from x0 to x1 as a closed polygon down to `bottom`."""
    pts = []
    for i in range(steps + 1):
        t = i / steps
        x = x0 + (x1 - x0) * t
        shape = math.sin(t * math.pi) ** 0.8
        jitter = (rng.random() - 0.5) * rough * (base_y - peak_y)
        pts.append((x, base_y - (base_y - peak_y) * shape + jitter * shape))
    b = bottom if bottom is not None else base_y + 400
    return pts + [(x1, b), (x0, b)]


def pine_tiers(x, ground, height, width, tiers=5, droop=0.18):
    """A pine as a list of tier triangles (bottom tier first) and its trunk rectangle."""
    trunk_h = height * 0.12
    crown_top = ground - height
    crown_bottom = ground - trunk_h
    shapes = []
    for i in range(tiers):
        t0 = i / tiers
        bottom = crown_bottom - (crown_bottom - crown_top) * t0 * 0.92
        top = crown_top if i == tiers - 1 else crown_bottom - (crown_bottom - crown_top) * (t0 + 1.6 / tiers)
        top = max(top, crown_top)
        half = width / 2 * (1.0 - t0 * 0.78)
        d = (bottom - top) * droop
        shapes.append([(x, top), (x + half * 0.55, bottom - d * 1.4), (x + half, bottom + d * 0.2),
                       (x + half * 0.2, bottom - d * 0.6), (x - half * 0.2, bottom - d * 0.6),
                       (x - half, bottom + d * 0.2), (x - half * 0.55, bottom - d * 1.4)])
    tw = max(0.6, width * 0.07)
    trunk = [(x - tw, crown_bottom - trunk_h * 0.5), (x + tw, crown_bottom - trunk_h * 0.5),
             (x + tw, ground), (x - tw, ground)]
    return shapes, trunk


def paint_pine(c, x, ground, height, width, dark, light, trunk_col="#3b2a1c", snow=None, light_side=1, tiers=None):
    tiers = tiers or max(4, min(9, int(height / 16)))
    tiers, trunk = pine_tiers(x, ground, height, width, tiers)
    c.paint(c.poly_mask(trunk), trunk_col)
    for tier in tiers:
        c.paint(c.poly_mask(tier), dark)
        # The lit half of each tier.
        mid = (x, tier[3][1])
        half = tier[0:4] + [mid] if light_side > 0 else [tier[0], mid] + tier[4:7]
        c.paint(c.poly_mask(half), light, 0.55)
        if snow is not None:
            top = tier[0][1]
            bottom = tier[2][1]
            h = bottom - top
            half = abs(tier[2][0] - x)
            cap = [(x, top), (x + half * 0.62, top + h * 0.72), (x + half * 0.25, top + h * 0.6),
                   (x, top + h * 0.68), (x - half * 0.3, top + h * 0.58), (x - half * 0.6, top + h * 0.7)]
            c.paint(c.poly_mask(cap), snow, 0.92)
