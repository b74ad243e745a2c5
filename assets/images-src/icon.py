"""The program icon: a pine before a snow-capped peak at dusk, in a round badge."""

import numpy as np
from PIL import Image

from canvas import Canvas, paint_pine


def badge(size):
    """One size of the icon as an RGBA image. Small sizes leave out the finer detail."""
    c = Canvas(size, size, seed=7)
    u = size / 48.0  # the design is laid out on a 48-unit square
    small = size <= 16

    def P(pts):
        return [(x * u, y * u) for x, y in pts]

    disc = c.ellipse_mask((1 * u, 1 * u, 47 * u, 47 * u))
    c.paint(np.ones((c.H, c.W)), c.vgrad([(0, "#23557a"), (0.55, "#6f9fb4"), (1, "#f3b35c")], 4 * u, 34 * u))
    c.paint(c.ellipse_mask((33 * u, 7 * u, 41 * u, 15 * u)), "#ffe7a8", 0.95)
    # The peak with its snow.
    c.paint(c.poly_mask(P([(4, 36), (22, 12), (28, 19), (32, 15), (46, 36)])), c.lgrad(20 * u, 0, 40 * u, 0, [(0, "#7f92b8"), (1, "#4d5d80")]))
    c.paint(c.poly_mask(P([(17.5, 18), (22, 12), (28, 19), (32, 15), (35.3, 20), (33, 19.5), (31, 22), (28, 23), (25, 20.5), (22, 21.5), (20, 19)])), "#f4f6fb")
    # Ground and the pine.
    c.paint(c.poly_mask(P([(0, 34), (48, 31), (48, 48), (0, 48)])), c.vgrad([(0, "#3f6b2f"), (1, "#1d3a1a")], 31 * u, 46 * u))
    paint_pine(c, 17 * u, 42 * u, 36 * u, (27 if small else 22) * u, "#10301c", "#3f7a43", trunk_col="#4a2c14",
               tiers=3 if small else 5)
    if not small:
        paint_pine(c, 35 * u, 38 * u, 16 * u, 10 * u, "#163a22", "#4a8550", trunk_col="#4a2c14", tiers=3)
    # The rim: dark wood with a pale inner line.
    rim_w = 1.0 if small else 2.6 * u
    inner = c.ellipse_mask((1 * u + rim_w, 1 * u + rim_w, 47 * u - rim_w, 47 * u - rim_w))
    c.paint(np.clip(disc - inner, 0, 1), "#4a2c14")
    if not small:
        line = np.clip(inner - c.ellipse_mask((1 * u + rim_w + 0.8 * u, 1 * u + rim_w + 0.8 * u,
                                               47 * u - rim_w - 0.8 * u, 47 * u - rim_w - 0.8 * u)), 0, 1)
        c.paint(line, "#e6c48c", 0.9)

    rgb_img = c.image()
    alpha = Image.fromarray((disc * 255).astype(np.uint8), "L").resize((size, size), Image.LANCZOS)
    rgb_img.putalpha(alpha)
    return rgb_img


def save_icon(path, png_path=None, large_png_path=None):
    images = {s: badge(s) for s in (16, 32, 48)}
    images[48].save(path, format="ICO", sizes=[(16, 16), (32, 32), (48, 48)], append_images=[images[16], images[32]])
    if png_path:
        images[48].save(png_path, "PNG", optimize=True)
    if large_png_path:
        badge(256).save(large_png_path, "PNG", optimize=True)
    return images
