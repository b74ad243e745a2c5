"""A small Windows metafile (.wmf) writer and the main window's background picture.

The writer puts out a placeable header, the standard header and one record per call. Objects
(pens, brushes, fonts) take the lowest free slot of the object table, as the reader expects.
"""

import math
import random
import struct

PLACEABLE_KEY = 0x9AC6CDD7

# Record functions.
EOF_ = 0x0000
SETBKCOLOR = 0x0201
SETBKMODE = 0x0102
SETMAPMODE = 0x0103
SETPOLYFILLMODE = 0x0106
SETTEXTALIGN = 0x012E
SETTEXTCOLOR = 0x0209
SETWINDOWORG = 0x020B
SETWINDOWEXT = 0x020C
SAVEDC = 0x001E
RESTOREDC = 0x0127
SELECTOBJECT = 0x012D
DELETEOBJECT = 0x01F0
CREATEPENINDIRECT = 0x02FA
CREATEBRUSHINDIRECT = 0x02FC
CREATEFONTINDIRECT = 0x02FB
MOVETO = 0x0214
LINETO = 0x0213
RECTANGLE = 0x041B
ROUNDRECT = 0x061C
ELLIPSE = 0x0418
POLYGON = 0x0324
POLYLINE = 0x0325
POLYPOLYGON = 0x0538
ARC = 0x0817
PIE = 0x081A
CHORD = 0x0830
TEXTOUT = 0x0521
EXTTEXTOUT = 0x0A32

PS_SOLID, PS_DASH, PS_NULL = 0, 1, 5
BS_SOLID, BS_NULL, BS_HATCHED = 0, 1, 2
MM_ANISOTROPIC = 8
TRANSPARENT, OPAQUE = 1, 2
ALTERNATE, WINDING = 1, 2
TA_BASELINE, TA_CENTER = 24, 6
ETO_OPAQUE = 2


def colorref(c):
    r, g, b = c
    return r | (g << 8) | (b << 16)


class WmfWriter:
    def __init__(self, width, height, units_per_inch=96):
        self.width, self.height, self.inch = width, height, units_per_inch
        self.records = []
        self.slots = []  # True where an object lives

    # ---- records -----------------------------------------------------------------------------
    def record(self, function, fmt="", *values, raw=b""):
        params = struct.pack("<" + fmt, *values) + raw
        if len(params) % 2:
            params += b"\0"
        size_words = 3 + len(params) // 2
        self.records.append(struct.pack("<IH", size_words, function) + params)

    def _new_object(self):
        for i, used in enumerate(self.slots):
            if not used:
                self.slots[i] = True
                return i
        self.slots.append(True)
        return len(self.slots) - 1

    def pen(self, colour, width=0, style=PS_SOLID):
        self.record(CREATEPENINDIRECT, "HhhI", style, width, 0, colorref(colour))
        return self._new_object()

    def brush(self, colour, style=BS_SOLID, hatch=0):
        self.record(CREATEBRUSHINDIRECT, "HIH", style, colorref(colour), hatch)
        return self._new_object()

    def font(self, face, height, weight=400, italic=False, escapement=0):
        name = face.encode("latin-1")[:31] + b"\0"
        self.record(CREATEFONTINDIRECT, "hhhhhBBBBBBBB", height, 0, escapement, escapement, weight,
                    1 if italic else 0, 0, 0, 0, 0, 0, 2, 0x12, raw=name)
        return self._new_object()

    def select(self, index):
        self.record(SELECTOBJECT, "H", index)

    def delete(self, index):
        self.record(DELETEOBJECT, "H", index)
        self.slots[index] = False

    def window(self, x, y, w, h):
        self.record(SETWINDOWORG, "hh", y, x)
        self.record(SETWINDOWEXT, "hh", h, w)

    def map_mode(self, mode):
        self.record(SETMAPMODE, "H", mode)

    def bk_mode(self, mode):
        self.record(SETBKMODE, "H", mode)

    def bk_colour(self, colour):
        self.record(SETBKCOLOR, "I", colorref(colour))

    def text_colour(self, colour):
        self.record(SETTEXTCOLOR, "I", colorref(colour))

    def text_align(self, align):
        self.record(SETTEXTALIGN, "H", align)

    def fill_mode(self, mode):
        self.record(SETPOLYFILLMODE, "H", mode)

    def save_dc(self):
        self.record(SAVEDC)

    def restore_dc(self, n=-1):
        self.record(RESTOREDC, "h", n)

    def move_to(self, x, y):
        self.record(MOVETO, "hh", round(y), round(x))

    def line_to(self, x, y):
        self.record(LINETO, "hh", round(y), round(x))

    def rectangle(self, l, t, r, b):
        self.record(RECTANGLE, "hhhh", round(b), round(r), round(t), round(l))

    def round_rect(self, l, t, r, b, rw, rh):
        self.record(ROUNDRECT, "hhhhhh", round(rh), round(rw), round(b), round(r), round(t), round(l))

    def ellipse(self, l, t, r, b):
        self.record(ELLIPSE, "hhhh", round(b), round(r), round(t), round(l))

    def _arc_like(self, function, box, start, end):
        l, t, r, b = box
        self.record(function, "hhhhhhhh", round(end[1]), round(end[0]), round(start[1]), round(start[0]),
                    round(b), round(r), round(t), round(l))

    def arc(self, box, start, end):
        self._arc_like(ARC, box, start, end)

    def pie(self, box, start, end):
        self._arc_like(PIE, box, start, end)

    def chord(self, box, start, end):
        self._arc_like(CHORD, box, start, end)

    @staticmethod
    def _points(pts):
        return b"".join(struct.pack("<hh", round(x), round(y)) for x, y in pts)

    def polygon(self, pts):
        self.record(POLYGON, "h", len(pts), raw=self._points(pts))

    def polyline(self, pts):
        self.record(POLYLINE, "h", len(pts), raw=self._points(pts))

    def poly_polygon(self, polys):
        counts = b"".join(struct.pack("<H", len(p)) for p in polys)
        self.record(POLYPOLYGON, "H", len(polys), raw=counts + b"".join(self._points(p) for p in polys))

    def text_out(self, x, y, text):
        data = text.encode("latin-1")
        padded = data + (b"\0" if len(data) % 2 else b"")
        self.record(TEXTOUT, "h", len(data), raw=padded + struct.pack("<hh", round(y), round(x)))

    def ext_text_out(self, x, y, text, opaque_rect=None):
        data = text.encode("latin-1")
        padded = data + (b"\0" if len(data) % 2 else b"")
        rect = b""
        options = 0
        if opaque_rect:
            options = ETO_OPAQUE
            rect = struct.pack("<hhhh", *[round(v) for v in opaque_rect])
        self.record(EXTTEXTOUT, "hhhH", round(y), round(x), len(data), options, raw=rect + padded)

    # ---- file --------------------------------------------------------------------------------
    def data(self):
        self.record(EOF_)
        body = b"".join(self.records)
        header_words = 9
        total_words = header_words + len(body) // 2
        max_record = max(len(r) for r in self.records) // 2
        header = struct.pack("<HHHIHIH", 1, header_words, 0x0300, total_words, max(1, len(self.slots)),
                             max_record, 0)
        placeable = struct.pack("<IHhhhhHI", PLACEABLE_KEY, 0, 0, 0, self.width, self.height, self.inch, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", placeable):
            checksum ^= word
        return placeable + struct.pack("<H", checksum) + header + body


# ---- bn-02.wmf: the main window's background -------------------------------------------------

def lerp(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def hex_(h):
    return tuple(int(h.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))


def _fill(w, colour, draw, *args):
    """Draws one shape filled with `colour` and no outline."""
    b = w.brush(colour)
    w.select(b)
    draw(*args)
    w.delete(b)


def _pine(w, x, ground, h, dark, light, trunk):
    """A pine as one jagged outline with its sunlit half laid over it, and a trunk."""
    half = h * 0.27
    tiers = 5
    right = []  # from the bottom tier up
    for i in range(tiers):
        t0, t1 = i / tiers, (i + 1) / tiers
        y_low = ground - h * 0.12 - (h * 0.84) * t0
        y_high = ground - h * 0.12 - (h * 0.84) * t1
        hw = half * (1 - t0 * 0.8)
        right.append((x + hw, y_low))
        right.append((x + hw * 0.35, y_high + (y_low - y_high) * 0.25))
    top = (x, ground - h)
    down_right = right[::-1]
    up_left = [(2 * x - px, py) for px, py in right]
    _fill(w, trunk, w.rectangle, x - h * 0.025, ground - h * 0.16, x + h * 0.025 + 1, ground)
    _fill(w, dark, w.polygon, [top] + down_right + up_left)
    _fill(w, light, w.polygon, [top] + down_right + [(x, ground - h * 0.12)])


def background(width=640, height=400, seed=11):
    rng = random.Random(seed)
    w = WmfWriter(width, height)
    w.map_mode(MM_ANISOTROPIC)
    w.window(0, 0, width, height)
    w.bk_mode(TRANSPARENT)
    w.fill_mode(WINDING)
    no_pen = w.pen((0, 0, 0), 0, PS_NULL)
    w.select(no_pen)

    # Sky in bands, deep blue overhead to a warm haze at the horizon.
    horizon = 250
    stops = [(0.0, hex_("#2c5d8f")), (0.55, hex_("#8db9d8")), (0.85, hex_("#f2dcae")), (1.0, hex_("#f7c98a"))]
    bands = 50
    for i in range(bands):
        t = (i + 0.5) / bands
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                colour = lerp(c0, c1, (t - p0) / (p1 - p0))
        y0 = horizon * i / bands
        _fill(w, colour, w.rectangle, -1, y0 - 1, width + 1, horizon * (i + 1) / bands + 2)

    # The sun with two rings of glow.
    sx, sy = 452, 150
    for r, colour in [(46, "#f8dcaa"), (32, "#fbe8c0"), (19, "#fff8e4")]:
        _fill(w, hex_(colour), w.ellipse, sx - r, sy - r, sx + r, sy + r)

    # A few birds: two arcs each.
    bird_pen = w.pen(hex_("#3a3a48"), 2)
    w.select(bird_pen)
    for bx, by, s in [(150, 70, 10), (172, 84, 7), (196, 64, 8), (520, 60, 6)]:
        w.arc((bx - s, by - s * 0.5, bx, by + s * 0.7), (bx, by), (bx - s, by))
        w.arc((bx, by - s * 0.5, bx + s, by + s * 0.7), (bx + s, by), (bx, by))
    w.select(no_pen)
    w.delete(bird_pen)

    # Far mountains with snowfields (one poly-polygon for all the snow).
    far = [(-10, 260), (40, 196), (78, 214), (130, 150), (168, 188), (206, 170), (262, 236), (300, 222),
           (352, 168), (390, 196), (420, 176), (470, 228), (520, 186), (566, 140), (612, 196), (650, 178), (650, 260)]
    _fill(w, hex_("#8c9cc0"), w.polygon, far)
    snow = [
        [(130, 150), (148, 170), (138, 168), (128, 176), (118, 166)],
        [(352, 168), (366, 180), (356, 182), (346, 188), (340, 178)],
        [(566, 140), (586, 164), (574, 160), (564, 172), (554, 162), (548, 158)],
    ]
    _fill(w, hex_("#f4f4fa"), w.poly_polygon, snow)
    # Haze over their feet.
    _fill(w, hex_("#c9cfdc"), w.rectangle, -1, 236, width + 1, 300)

    # Rolling hills, blue-green far, deep green near.
    def hill(base, amp, phase, freq, colour):
        pts = [(-10, height + 5)]
        for i in range(0, 33):
            x = -10 + i * (width + 20) / 32
            pts.append((x, base - amp * (0.6 * math.sin(x / freq + phase) + 0.4 * math.sin(x / (freq * 0.43) + 2 * phase))))
        pts.append((width + 10, height + 5))
        _fill(w, hex_(colour), w.polygon, pts)

    hill(250, 18, 0.4, 90, "#6f9a86")
    for i in range(40):
        x = rng.uniform(0, width)
        _pine(w, x, 262 + rng.uniform(-4, 6), rng.uniform(18, 30), hex_("#3e6b5c"), hex_("#5e8a76"), hex_("#3e6b5c"))
    hill(272, 14, 2.1, 70, "#4f8a48")
    hill(336, 10, 1.3, 60, "#447c3c")
    hill(376, 6, 0.2, 50, "#3b6e34")

    # A trapper's cabin on the far bank, smoke rising from its chimney.
    for r, (cx, cy) in zip((5, 7, 9, 11), ((214, 238), (218, 226), (224, 212), (232, 196))):
        _fill(w, hex_("#d3d8e2"), w.ellipse, cx - r * 1.2, cy - r * 0.9, cx + r * 1.2, cy + r * 0.9)
    _fill(w, hex_("#6b625c"), w.rectangle, 208, 242, 216, 262)
    _fill(w, hex_("#7a4e2c"), w.rectangle, 182, 262, 224, 288)
    log = w.pen(hex_("#4e3018"), 1)
    w.select(log)
    for y in range(266, 288, 4):
        w.move_to(182, y)
        w.line_to(223, y)
    w.select(no_pen)
    w.delete(log)
    _fill(w, hex_("#3a2a26"), w.polygon, [(174, 265), (203, 244), (232, 265)])
    shingles = w.brush(hex_("#5b4842"), BS_HATCHED, 0)
    w.select(shingles)
    w.polygon([(176, 264), (203, 245), (230, 264)])
    w.delete(shingles)
    _fill(w, hex_("#f6d66a"), w.rectangle, 188, 270, 198, 278)
    _fill(w, hex_("#3b2412"), w.rectangle, 206, 270, 215, 288)

    # The river, winding from the hills to the bottom edge.
    left, right = [], []
    for i in range(21):
        t = i / 20
        y = 268 + (height + 4 - 268) * t
        cx = 300 + 70 * math.sin(t * 3.4 + 0.3) - 40 * t
        half = 6 + 80 * t ** 1.6
        left.append((cx - half, y))
        right.append((cx + half, y))
    _fill(w, hex_("#35592d"), w.polygon, [(x - 4, y + 2) for x, y in left] + [(x + 4, y + 2) for x, y in right[::-1]])
    _fill(w, hex_("#5d93bd"), w.polygon, left + right[::-1])
    _fill(w, hex_("#7fb0d4"), w.polygon, [(x + (r[0] - x) * 0.3, y) for (x, y), r in zip(left, right)] +
          [(x - (x - l[0]) * 0.35, y) for (x, y), l in list(zip(right, left))[::-1]])
    ripple = w.pen(hex_("#cfe4f2"), 2)
    w.select(ripple)
    for i in range(14):
        t = rng.uniform(0.1, 0.95)
        y = 268 + (height - 268) * t
        cx = 300 + 70 * math.sin(t * 3.4 + 0.3) - 40 * t
        half = (6 + 80 * t ** 1.6) * 0.6
        x0 = cx + rng.uniform(-half, half * 0.4)
        w.polyline([(x0, y), (x0 + 8 + 20 * t, y), (x0 + 14 + 30 * t, y + 1)])
    w.select(no_pen)
    w.delete(ripple)

    # Boulders by the water (chords: flat along the bottom).
    for bx, by, r in [(214, 356, 22), (402, 336, 15), (470, 384, 26)]:
        _fill(w, hex_("#6d6a64"), w.chord, (bx - r, by - r, bx + r, by + r), (bx + r, by + 2), (bx - r, by + 2))
        _fill(w, hex_("#a19c92"), w.chord, (bx - r * 0.85, by - r * 0.85, bx + r * 0.6, by + r * 0.4), (bx + r * 0.2, by - r), (bx - r, by - r * 0.1))

    # Pines standing along the near banks.
    for x, g, h in [(40, 330, 120), (86, 318, 92), (130, 312, 64), (560, 322, 110), (604, 338, 140), (520, 300, 60)]:
        _pine(w, x, g, h, hex_("#1f4a2c"), hex_("#3f7446"), hex_("#4a3020"))

    # Reeds at the water's edge, drawn with line records.
    reed = w.pen(hex_("#2d5a24"), 2)
    w.select(reed)
    for i in range(40):
        t = rng.uniform(0.35, 1.0)
        y = 268 + (height + 4 - 268) * t
        cx = 300 + 70 * math.sin(t * 3.4 + 0.3) - 40 * t
        half = 6 + 80 * t ** 1.6
        x = cx + (half + rng.uniform(0, 10)) * (1 if i % 2 else -1)
        w.move_to(x, y)
        w.line_to(x + rng.uniform(-5, 5), y - rng.uniform(8, 22) * t)
    w.select(no_pen)
    w.delete(reed)

    # A trail sign on the near bank: a rounded board on a post, lettered.
    w.save_dc()
    frame = w.pen(hex_("#3b2412"), 2)
    w.select(frame)
    _fill(w, hex_("#5a3a1e"), w.rectangle, 580, 344, 588, 400)
    _fill(w, hex_("#c79a5c"), w.round_rect, 532, 318, 636, 350, 10, 10)
    w.select(no_pen)
    w.delete(frame)
    font = w.font("Liberation Serif", -15, 700)
    w.select(font)
    w.text_colour(hex_("#3b2412"))
    w.text_align(TA_BASELINE | TA_CENTER)
    w.ext_text_out(584, 339, "TRAP LINE")
    w.restore_dc()
    w.delete(font)

    # The maker's mark, small, in the bottom left corner.
    mark = w.font("Liberation Sans", -12, 400, italic=True)
    w.select(mark)
    w.text_colour(hex_("#e9f1e0"))
    w.text_out(8, 380, "Velmoor")
    w.delete(mark)
    w.delete(no_pen)
    return w.data()


def save_background(path):
    with open(path, "wb") as f:
        f.write(background())
