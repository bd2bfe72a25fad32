"""The scenery pictures that only some courses' looks use (assets/art/level/...): orchard
trees, vine rows, snowy pines, lamps and their glow, the moon, a village on the skyline,
a headlight beam, and the barn wall that dresses each course's left end."""
from common import *

G = f'stroke="{INK}" stroke-width="2.4" stroke-linejoin="round" stroke-linecap="round"'


def apple_tree(rel="level/tree_apple"):
    w, h = 100, 120
    o = f'<g {G}>'
    o += '<path d="M43,118 L45,78 L56,78 L58,118 Z" fill="#8a5a2e"/>'
    o += '<path d="M50,8 C70,6 86,20 84,36 C96,44 96,64 84,72 C80,86 62,90 52,84 C40,92 20,88 16,74 C4,66 4,48 16,40 C14,22 32,8 50,8 Z" fill="#6cb43c"/>'
    o += '<path d="M30,34 C36,26 46,22 56,24" fill="none" stroke="#9ad468" stroke-width="4"/>'
    o += "</g>"
    for (x, y) in [(32, 40), (58, 32), (72, 52), (44, 62), (24, 60), (64, 72), (50, 46), (80, 38)]:
        o += circle(x, y, 4.6, "#e0402c", INK, 1.6) + circle(x - 1.4, y - 1.6, 1.3, "#ffb0a0", None)
    write_svg(rel, w, h, o)


def vine_row(rel="level/vines"):
    """A row of vines on wires between two posts, 160 wide."""
    w, h = 160, 64
    o = f'<g {G}>'
    o += '<path d="M8,62 L8,14 M152,62 L152,14" fill="none" stroke-width="5"/>'
    o += '<path d="M8,18 Q80,26 152,18 M8,34 Q80,42 152,34" fill="none" stroke-width="1.6"/>'
    o += "</g>"
    for i in range(7):
        x = 18 + i * 21
        o += ellipse(x, 28, 13, 11, "#5f9e3a", INK, 2)
        o += ellipse(x - 3, 24, 5, 3, "#8cc460", None)
        gx, gy = x + 4, 40
        for dx, dy in [(0, 0), (-3, 4), (3, 4), (0, 8)]:
            o += circle(gx + dx, gy + dy, 2.6, "#7a3f8e", INK, 1)
    write_svg(rel, w, h, o)


def pine(rel="level/pine_snow"):
    w, h = 60, 130
    o = f'<g {G}>'
    o += '<path d="M26,128 L27,104 L33,104 L34,128 Z" fill="#7a4d26"/>'
    for (y0, half, hgt) in [(70, 28, 40), (44, 22, 36), (20, 15, 30)]:
        o += f'<path d="M30,{y0 - hgt} L{30 + half},{y0 + 34} L{30 - half},{y0 + 34} Z" fill="#2f7a4a"/>'
        o += f'<path d="M30,{y0 - hgt} L{30 + half * 0.55},{y0 - hgt * 0.1} Q30,{y0 + 2} {30 - half * 0.55},{y0 - hgt * 0.1} Z" fill="#f4f8fc"/>'
    o += "</g>"
    write_svg(rel, w, h, o)


def lamp(rel="level/lamp"):
    w, h = 30, 110
    o = f'<g {G}>'
    o += '<path d="M15,108 L15,26" fill="none" stroke-width="5"/>'
    o += '<path d="M13,108 L17,108" fill="none" stroke-width="7"/>'
    o += rr(6, 10, 18, 20, 3, "#ffe9a0")
    o += '<path d="M4,11 L26,11 L20,3 L10,3 Z" fill="#4a4a52"/>'
    o += "</g>"
    o += rr(9, 14, 12, 12, 2, "#fffbe0", None)
    write_svg(rel, w, h, o)


def glow(rel="level/glow"):
    gid = uid("glow")
    defs = rad(gid, [(0, "#fff1b0", 0.85), (0.3, "#ffd447", 0.38), (1, "#ffb347", 0)])
    write_svg(rel, 120, 120, circle(60, 60, 60, f"url(#{gid})", None), defs=defs)


def moon(rel="level/moon"):
    gid = uid("moonglow")
    defs = rad(gid, [(0, "#fffbe8", 0.6), (0.4, "#cfd8ff", 0.18), (1, "#cfd8ff", 0)])
    o = circle(80, 80, 80, f"url(#{gid})", None)
    o += circle(80, 80, 30, "#fff6d8", "#d9c99a", 3)
    for (x, y, r) in [(70, 72, 6), (90, 88, 4.5), (86, 66, 3)]:
        o += circle(x, y, r, "#eadfb8", None)
    write_svg(rel, 160, 160, o, defs=defs)


def village(rel="level/village"):
    """A church and two houses, drawn small for the skyline."""
    w, h = 150, 90
    o = f'<g {G}>'
    o += '<path d="M70,88 L70,40 L82,24 L94,40 L94,88 Z" fill="#e8dcc8"/>'
    o += '<path d="M82,4 L88,24 L76,24 Z" fill="#9b3b2c"/>'
    o += rr(78, 46, 8, 12, 4, "#5a7ab0")
    o += '<path d="M8,88 L8,60 L28,46 L48,60 L48,88 Z" fill="#f0e4cc"/>'
    o += '<path d="M4,62 L28,44 L52,62" fill="none" stroke="#b3472f" stroke-width="5"/>'
    o += '<path d="M104,88 L104,64 L124,52 L144,64 L144,88 Z" fill="#e6d8bc"/>'
    o += '<path d="M100,66 L124,50 L148,66" fill="none" stroke="#8a5a2e" stroke-width="5"/>'
    o += "</g>"
    for (x, y) in [(18, 66), (34, 66), (114, 70), (130, 70)]:
        o += rr(x, y, 7, 8, 1, "#ffe9a0", INK, 1.4)
    write_svg(rel, w, h, o)


def headlight(rel="fx/headlight"):
    """A beam reaching forward from its left end's middle: 140 x 60."""
    gid = uid("beam")
    defs = lin(gid, [(0, "#fff6c8", 0.75), (0.5, "#ffe9a0", 0.3), (1, "#ffe9a0", 0)], 0, 0, 1, 0)
    o = f'<path d="M0,27 L140,0 L140,60 L0,33 Z" fill="url(#{gid})"/>'
    write_svg(rel, 140, 60, o, defs=defs)


def barn_wall(rel="level/barn_wall"):
    """The side of a barn whose right edge is a course's left wall: 140 x 260, the wall's
    face at x 140, the ground at the bottom."""
    w, h = 140, 260
    o = f'<g {G}>'
    o += '<path d="M0,40 L70,0 L140,40 L140,260 L0,260 Z" fill="#d8442f"/>'
    o += "</g>"
    for x in range(14, 140, 18):
        o += f'<path d="M{x},{max(8, 40 - (x if x < 70 else 140 - x) * 40 / 70 + 4)} L{x},258" stroke="#a8321f" stroke-width="2"/>'
    o += f'<path d="M2,42 L70,3 L138,42" fill="none" stroke="#fff4e0" stroke-width="7" stroke-linejoin="round"/>'
    o += f'<path d="M2,42 L70,3 L138,42" fill="none" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
    o += rr(28, 150, 84, 108, 2, "#b8361f", "#fff4e0", 6)
    o += f'<path d="M31,153 L109,255 M109,153 L31,255" stroke="#fff4e0" stroke-width="6"/>'
    o += rr(52, 66, 36, 32, 2, "#ffe9a0", "#fff4e0", 5)
    o += f'<path d="M70,66 L70,98 M52,82 L88,82" stroke="#fff4e0" stroke-width="4"/>'
    o += rr(128, 40, 12, 220, 0, "#fff4e0", INK, 2)
    o += rr(0, 40, 10, 220, 0, "#fff4e0", INK, 2)
    write_svg(rel, w, h, o)


def write_all():
    apple_tree()
    vine_row()
    pine()
    lamp()
    glow()
    moon()
    village()
    headlight()
    barn_wall()
