import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "assets", "art")
LIBRARY = os.path.join(ROOT, "assets", "library.xml")
INK = "#3b2a1a"
# Every screen's backdrop and dim: wide enough for the edges of a 21:9 screen (the visible
# area is then 1225 design units, from x -262 to 962) and a little past 4:3's top and bottom.
SCREEN_X0, SCREEN_Y0, SCREEN_W, SCREEN_H = -280, -40, 1260, 605
FONT = "Cabin, 'DejaVu Sans', sans-serif"

_uid = [0]


def uid(prefix="g"):
    _uid[0] += 1
    return f"{prefix}{_uid[0]}"


def f(v):
    """Compact number."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def write_svg(rel, w, h, body, vb=None, defs=""):
    """Writes art/<rel>.svg of w x h design units; vb = (x, y, w, h) viewBox."""
    if vb is None:
        vb = (0, 0, w, h)
    # whole design units, so that the 1x picture is exactly the declared size
    W, H = math.ceil(w - 1e-6), math.ceil(h - 1e-6)
    if W != w or H != h:
        vb = (vb[0], vb[1], vb[2] * W / w, vb[3] * H / h)
        w, h = W, H
    path = os.path.join(ART, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    txt = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
        f'viewBox="{" ".join(f(v) for v in vb)}">\n'
    )
    if defs:
        txt += f"<defs>{defs}</defs>\n"
    txt += body + "\n</svg>\n"
    with open(path, "w") as fh:
        fh.write(txt)
    return rel


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
        for (o, c, *rest) in stops
        for a in [rest[0] if rest else None]
    )
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
        for (o, c, *rest) in stops
        for a in [rest[0] if rest else None]
    )
    extra = ""
    if fx is not None:
        extra = f' fx="{fx}" fy="{fy}"'
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{extra}>{s}</radialGradient>'


def rr(x, y, w, h, r, fill, stroke=INK, sw=2, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return (
        f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" '
        f'fill="{fill}"{st} {extra}/>'
    )


def circle(cx, cy, r, fill, stroke=INK, sw=2, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{st} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=2, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{st} {extra}/>'


def path(d, fill, stroke=INK, sw=2, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st} {extra}/>'


def poly(pts, fill, stroke=INK, sw=2, extra=""):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"
    return path(d, fill, stroke, sw, extra)


def text(x, y, s, size, fill="#ffffff", stroke=INK, sw=4, anchor="middle", weight="bold", extra=""):
    st = (
        f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" paint-order="stroke"'
        if stroke
        else ""
    )
    return (
        f'<text x="{f(x)}" y="{f(y)}" font-family="{FONT}" font-weight="{weight}" '
        f'font-size="{f(size)}" text-anchor="{anchor}" fill="{fill}"{st} {extra}>{s}</text>'
    )


def g(content, tf=None, extra=""):
    t = f' transform="{tf}"' if tf else ""
    return f"<g{t} {extra}>{content}</g>"


def shade(hexc, k):
    """k < 0 darkens, k > 0 lightens (fraction)."""
    hexc = hexc.lstrip("#")
    r, gg, b = (int(hexc[i : i + 2], 16) for i in (0, 2, 4))
    if k < 0:
        r, gg, b = (int(c * (1 + k)) for c in (r, gg, b))
    else:
        r, gg, b = (int(c + (255 - c) * k) for c in (r, gg, b))
    return f"#{r:02x}{gg:02x}{b:02x}"


def arc_pts(cx, cy, r, a0, a1, n=24):
    return [
        (cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
        for i in range(n + 1)
    ]


# palette
WOOD = "#c98a4b"
WOOD_D = "#9a6232"
WOOD_L = "#e4ad72"
RED = "#e0402c"
GREEN = "#5cb83a"
YELLOW = "#f7c531"
BLUE = "#3a8fd8"
GREY = "#9a958e"
