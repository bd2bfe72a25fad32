"""The crate's planks and blocks, and the three layers of the mine's blast."""
import math
import random
from common import *
from ui import *


def crate_art(rel, w, h, kind):
    """kind: plank | block. Drawn with heavy lines and a warm, dark wood: the game shrinks
    them ~2.5x, and a crate must stand out from hay, stubble and snow alike."""
    o = ""
    base = "#b0602a" if kind == "plank" else "#d0803c"
    o += rr(2, 2, w - 4, h - 4, 2, base, INK, 4)
    if kind == "plank":
        o += rr(5, 3.2, w - 10, h * 0.22, 1, "#f0b070", None, extra='opacity="0.8"')
        for x in (10, w - 10):
            o += circle(x, h / 2, 2, INK, None)
    else:
        o += rr(4.5, 4.5, w * 0.3, h - 9, 1, "#f4b878", None, extra='opacity="0.75"')
        o += f'<path d="M{f(w * 0.64)},{f(h * 0.14)} V{f(h * 0.86)}" stroke="#7a3e18" stroke-width="2.6"/>'
        o += circle(w / 2, 5.5, 2, INK, None) + circle(w / 2, h - 5.5, 2, INK, None)
    write_svg(rel, w, h, o)

def blast_art(rel, kind):
    s = 100
    c = s / 2
    o = ""
    defs = ""
    random.seed({"flash": 11, "fire": 23, "smoke": 37}[kind])
    if kind == "flash":
        pts = []
        for i in range(24):
            a = math.radians(i * 15)
            rr_ = 46 if i % 2 == 0 else 20
            rr_ *= random.uniform(0.8, 1.05)
            pts.append((c + rr_ * math.cos(a), c + rr_ * math.sin(a)))
        o += poly(pts, "#fff4a0", "#f59a1a", 3)
        o += circle(c, c, 18, "#ffffff", None)
    elif kind == "fire":
        gid = uid("bf")
        defs += rad(gid, [(0, "#fff6b0"), (0.45, "#ffb02e"), (1, "#e2421c")])
        for i in range(9):
            a = math.radians(i * 40 + random.uniform(-10, 10))
            d = random.uniform(18, 26)
            o += circle(c + d * math.cos(a), c + d * math.sin(a), random.uniform(16, 22), f"url(#{gid})", "#9a2414", 2.5)
        o += circle(c, c, 28, f"url(#{gid})", None)
    else:
        for i in range(10):
            a = math.radians(i * 36 + random.uniform(-10, 10))
            d = random.uniform(16, 28)
            col = random.choice(["#8d8780", "#a8a39c", "#77716b"])
            o += circle(c + d * math.cos(a), c + d * math.sin(a), random.uniform(13, 19), col, INK, 2)
        o += circle(c, c, 22, "#9a958e", None)
        o += circle(c - 8, c - 8, 8, "#c9c4bd", None, extra='opacity="0.7"')
    write_svg(rel, s, s, o, defs=defs)
