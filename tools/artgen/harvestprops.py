"""The second season's scenery (assets/art/level/...): autumn trees and bare ones, with frost
or snow on their branches, stubble fields, apple crates, pumpkins, corn shocks, a
scarecrow and a snowman. Each file keeps its own gradient names, so adding one changes no
other picture."""
from common import *

G = f'stroke="{INK}" stroke-width="2.4" stroke-linejoin="round" stroke-linecap="round"'

CROWN = "M50,6 C70,4 84,18 82,34 C96,40 98,62 86,72 C84,88 66,94 54,88 C44,96 22,92 18,78 C4,72 2,52 14,44 C10,26 30,8 50,6 Z"


def autumn_tree(rel, leaf, light, spots):
    """A round tree in autumn colours, 100 x 124, a few leaves already on the ground."""
    w, h = 100, 124
    o = f'<g {G}>'
    o += '<path d="M42,122 L44,76 L56,76 L58,122 Z" fill="#8a5a2e"/>'
    o += f'<path d="{CROWN}" fill="{leaf}"/>'
    o += f'<path d="M28,34 C34,24 46,20 56,22" fill="none" stroke="{light}" stroke-width="4.5"/>'
    o += "</g>"
    for (x, y, r) in [(30, 54, 9), (62, 40, 8), (72, 64, 7), (46, 70, 8)]:
        o += circle(x, y, r, spots, None, extra='opacity="0.8"')
    for (x, c) in [(30, spots), (66, leaf), (76, light)]:
        o += ellipse(x, 121, 5, 2.2, c, INK, 1.2)
    write_svg(rel, w, h, o)


def autumn_poplar(rel="level/poplar_autumn"):
    w, h = 48, 134
    o = f'<g {G}>'
    o += '<rect x="20" y="100" width="8" height="32" fill="#8a5a2e"/>'
    o += '<path d="M24,4 C38,20 44,50 42,78 C40,98 32,108 24,108 C16,108 8,98 6,78 C4,50 10,20 24,4 Z" fill="#e8a62a"/>'
    o += '<path d="M20,24 C16,40 15,60 17,80" fill="none" stroke="#f8d465" stroke-width="3.5"/>'
    o += "</g>"
    write_svg(rel, w, h, o)


def branches():
    """The limbs of a bare tree (100 x 124), as (from, to, width) strokes."""
    return [
        ((50, 122), (50, 70), 9), ((50, 76), (28, 46), 6), ((50, 72), (74, 40), 6), ((50, 70), (52, 24), 5),
        ((28, 46), (16, 30), 3.5), ((28, 46), (34, 22), 3.5), ((74, 40), (88, 28), 3.5), ((74, 40), (68, 16), 3.5),
        ((52, 24), (44, 8), 3), ((52, 24), (62, 10), 3), ((38, 60), (20, 56), 3), ((62, 56), (84, 56), 3),
    ]


def bare_tree(rel, cover=None):
    """A tree without leaves, 100 x 124; `cover` frost or snow along the tops of its limbs."""
    w, h = 100, 124
    limbs = branches()
    o = ""
    for (a, b, wd) in limbs:
        o += f'<path d="M{a[0]},{a[1]} L{b[0]},{b[1]}" stroke="{INK}" stroke-width="{f(wd + 3.2)}" stroke-linecap="round"/>'
    for (a, b, wd) in limbs:
        o += f'<path d="M{a[0]},{a[1]} L{b[0]},{b[1]}" stroke="#8a6244" stroke-width="{f(wd)}" stroke-linecap="round"/>'
    if cover == "frost":
        for (a, b, wd) in limbs[1:]:
            o += f'<path d="M{a[0]},{a[1] - wd * 0.35} L{b[0]},{b[1] - wd * 0.35}" stroke="#f2f8ff" stroke-width="{f(wd * 0.45)}" stroke-linecap="round"/>'
        for (x, y) in [(16, 30), (34, 22), (88, 28), (68, 16), (44, 8), (62, 10), (20, 56), (84, 56)]:
            o += circle(x, y, 2.2, "#ffffff", None)
    elif cover == "snow":
        for (a, b, wd) in limbs[1:]:
            o += f'<path d="M{a[0]},{a[1] - wd * 0.5} L{b[0]},{b[1] - wd * 0.5}" stroke="#ffffff" stroke-width="{f(wd * 0.8)}" stroke-linecap="round"/>'
        o += ellipse(50, 121, 26, 4, "#ffffff", INK, 1.5)
    write_svg(rel, w, h, o)


def stubble(rel="level/stubble"):
    """A harvested field seen from afar, 160 x 34: rows of cut stalks on the hill, with no
    outline, so it never reads as a plank of the track."""
    w, h = 160, 34
    o = path("M0,34 Q4,22 20,19 Q80,12 140,17 Q156,20 160,34 Z", "#e8cc78", None, extra='opacity="0.6"')
    for k, y0 in enumerate((19, 25, 31)):
        for x in range(3 + k * 3, 158, 6 - k):
            top = y0 - 4 - k - (x * 7 % 3) * 0.6
            o += f'<path d="M{x},{y0} L{f(x + 0.8)},{f(top)}" stroke="#b08428" stroke-width="{f(1.3 + k * 0.2)}" stroke-linecap="round"/>'
    write_svg(rel, w, h, o)


def apple_crates(rel="level/apple_crates"):
    """Three wooden crates of red apples, stacked two and one, 84 x 62."""
    w, h = 84, 62
    o = ""

    def crate(x, y, cw, ch):
        s = ""
        for k in range(4):
            s += circle(x + 8 + k * (cw - 16) / 3, y + 2, 5.4, "#e0402c", INK, 1.6)
            s += circle(x + 6.5 + k * (cw - 16) / 3, y + 0.5, 1.5, "#ffb0a0", None)
        s += rr(x, y + 2, cw, ch - 2, 2, "#d8a060", INK, 2.2)
        s += f'<path d="M{x + 3},{f(y + 2 + (ch - 2) / 2)} H{x + cw - 3}" stroke="#9a6232" stroke-width="2"/>'
        s += rr(x + cw / 2 - 6, y + 7, 12, 4, 2, "#7a4a22", None)
        return s

    o += crate(4, 32, 36, 28) + crate(44, 32, 36, 28) + crate(24, 6, 36, 26)
    write_svg(rel, w, h, o)


def pumpkins(rel="level/pumpkins"):
    """A patch of three pumpkins on their vine, 96 x 44."""
    w, h = 96, 44
    o = path("M4,40 Q30,32 50,38 Q70,44 92,36", "none", "#4f8a2e", 3)
    for (x, y, r, c) in [(22, 28, 13, "#ef8a22"), (60, 26, 15, "#f59a2c"), (84, 34, 8, "#e07a1a")]:
        o += f'<path d="M{x},{y - r + 2} q2,-6 6,-7" fill="none" stroke="#5a7a2a" stroke-width="3" stroke-linecap="round"/>'
        o += ellipse(x - r * 0.45, y + 1, r * 0.6, r * 0.95, shade(c, -0.12), INK, 1.8)
        o += ellipse(x + r * 0.45, y + 1, r * 0.6, r * 0.95, shade(c, -0.12), INK, 1.8)
        o += ellipse(x, y + 1, r * 0.55, r, c, INK, 1.8)
        o += ellipse(x - r * 0.15, y - r * 0.4, r * 0.18, r * 0.32, "#ffd08a", None, extra='opacity="0.7"')
    o += ellipse(40, 38, 7, 3.5, "#5f9e3a", INK, 1.4)
    o += ellipse(74, 40, 6, 3, "#5f9e3a", INK, 1.4)
    write_svg(rel, w, h, o)


def corn_shock(rel="level/corn_shock"):
    """Corn stalks tied in a standing bundle, 44 x 76."""
    w, h = 44, 76
    o = poly([(4, 74), (18, 10), (22, 2), (26, 10), (40, 74)], "#d9b45a", INK, 2.2)
    for x in (10, 16, 22, 28, 34):
        o += f'<path d="M{x},72 L22,12" stroke="#b8892c" stroke-width="1.5"/>'
    o += '<path d="M22,12 Q10,8 6,16 M22,10 Q34,4 38,14" fill="none" stroke="#b8892c" stroke-width="2.5" stroke-linecap="round"/>'
    o += rr(12, 34, 20, 5, 2, "#a8322a", INK, 1.5)
    write_svg(rel, w, h, o)


def scarecrow(rel="level/scarecrow"):
    """A friendly scarecrow on its post, 64 x 100."""
    w, h = 64, 100
    o = f'<g {G}>'
    o += '<path d="M32,98 L32,30" fill="none" stroke-width="5"/>'
    o += '<path d="M6,40 L58,40" fill="none" stroke-width="4"/>'
    o += '<path d="M18,38 L46,38 L48,72 L16,72 Z" fill="#4a78b8"/>'
    o += '<path d="M22,50 L42,50 M22,60 L42,60" fill="none" stroke="#34588a" stroke-width="2"/>'
    o += '<path d="M8,38 L18,38 L18,46 L8,46 Z M46,38 L56,38 L56,46 L46,46 Z" fill="#c8352a"/>'
    o += '<path d="M2,44 L8,40 L6,48 Z M62,44 L56,40 L58,48 Z" fill="#e8c25a"/>'
    o += '<circle cx="32" cy="24" r="11" fill="#f0d8a0"/>'
    o += '<path d="M14,16 L50,16 L44,12 L40,2 L24,2 L20,12 Z" fill="#9a6232"/>'
    o += "</g>"
    o += circle(28, 23, 1.6, INK, None) + circle(36, 23, 1.6, INK, None)
    o += path("M27,28 Q32,32 37,28", "none", INK, 1.6)
    write_svg(rel, w, h, o)


def snowman(rel="level/snowman"):
    """A snowman with a scarf and a carrot nose, 54 x 80."""
    w, h = 54, 80
    o = circle(27, 58, 20, "#ffffff", INK, 2.2)
    o += circle(27, 28, 14, "#ffffff", INK, 2.2)
    o += ellipse(21, 50, 6, 8, "#e4eef8", None)
    o += rr(13, 38, 28, 6, 3, "#d8442f", INK, 1.6) + rr(31, 40, 6, 14, 2, "#d8442f", INK, 1.6)
    o += rr(17, 8, 20, 12, 2, "#3b3a44", INK, 1.6) + rr(12, 18, 30, 4, 2, "#3b3a44", INK, 1.6)
    o += circle(22, 26, 1.8, INK, None) + circle(32, 26, 1.8, INK, None)
    o += poly([(27, 29), (38, 31), (27, 32)], "#f08a22", INK, 1.2)
    for y in (54, 62, 70):
        o += circle(27, y, 1.8, INK, None)
    o += '<path d="M9,50 L-0.5,40 M45,50 L54,42" stroke="#7a4d26" stroke-width="2.5" stroke-linecap="round"/>'
    write_svg(rel, w, h, o)


def write_all():
    autumn_tree("level/tree_autumn", "#e8862a", "#f8c060", "#d0601e")
    autumn_tree("level/tree_autumn_red", "#c8442a", "#f08a50", "#a8321f")
    autumn_poplar()
    bare_tree("level/tree_bare")
    bare_tree("level/tree_bare_frost", "frost")
    bare_tree("level/tree_bare_snow", "snow")
    stubble()
    apple_crates()
    pumpkins()
    corn_shock()
    scarecrow()
    snowman()
