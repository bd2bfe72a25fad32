"""The title's pictures: the logo (with or without its flags' cloths), a flag's cloth and a sun ray."""
import math
from common import *
from ui import *


def logo_art(rel, w=480, h=210, flags=True):
    """The title. Without flags only the flagpoles are drawn: the cloths come apart
    (flag_cloth_art) so the title can let them flutter."""
    defs = ""
    gy = uid("lg")
    defs += lin(gy, [(0, "#fff3a0"), (0.5, "#ffd23a"), (1, "#f49a1a")])
    o = ""
    # sun rays behind
    cx, cy = w / 2, 92
    for i in range(16):
        a = math.radians(i * 360 / 16)
        a2 = math.radians(i * 360 / 16 + 9)
        o += poly([(cx, cy), (cx + 250 * math.cos(a), cy + 110 * math.sin(a)), (cx + 250 * math.cos(a2), cy + 110 * math.sin(a2))], "#fff6c8", None, extra='opacity="0.35"')
    # "TRACTOR"
    tx = w / 2
    o += text(tx, 112, "TRACTOR", 92, "#6b2f0e", INK, 16, extra='letter-spacing="1"')
    o += text(tx, 106, "TRACTOR", 92, f"url(#{gy})", INK, 9, extra='letter-spacing="1"')
    o += text(tx, 106, "TRACTOR", 92, "none", "#ffffff", 1.6, extra='letter-spacing="1" opacity="0.5" transform="translate(-1.5,-2)"')
    # ribbon with "RACE"
    rw, rh = 250, 70
    rx, ry = (w - rw) / 2, 122
    tail = 34
    dark = "#9a2414"
    o += poly([(rx - tail, ry + 18), (rx + 14, ry + 18), (rx + 14, ry + rh + 8), (rx - tail, ry + rh + 8), (rx - tail + 16, ry + 18 + (rh - 10) / 2)], "#c6331f", INK, 3)
    o += poly([(rx + rw + tail, ry + 18), (rx + rw - 14, ry + 18), (rx + rw - 14, ry + rh + 8), (rx + rw + tail, ry + rh + 8), (rx + rw + tail - 16, ry + 18 + (rh - 10) / 2)], "#c6331f", INK, 3)
    gr = uid("lr")
    defs += lin(gr, [(0, "#ff6a50"), (1, "#d8341f")])
    o += rr(rx, ry, rw, rh, 12, f"url(#{gr})", INK, 3.5)
    o += rr(rx + 8, ry + 5, rw - 16, 14, 6, "#ffffff", None, extra='opacity="0.3"')
    o += f'<path d="M{f(rx + 10)},{f(ry + rh - 8)} H{f(rx + rw - 10)}" stroke="{dark}" stroke-width="2" stroke-dasharray="7 5"/>'
    o += text(w / 2, ry + 57, "RACE", 60, "#ffffff", INK, 8, extra='letter-spacing="6"')
    # checkered flags on both sides
    for side in (-1, 1):
        fx = w / 2 + side * 205
        fy = 150
        o += path(f"M{f(fx)},{f(fy + 50)} L{f(fx)},{f(fy - 40)}", "none", INK, 5)
        o += path(f"M{f(fx)},{f(fy + 50)} L{f(fx)},{f(fy - 40)}", "none", "#c9c2b4", 2.5)
        if not flags:
            continue
        fl = ""
        sq = 9
        for i in range(4):
            for j in range(3):
                c = "#ffffff" if (i + j) % 2 == 0 else "#2e2a26"
                x = fx + side * i * sq if side > 0 else fx - (i + 1) * sq
                fl += f'<rect x="{f(x)}" y="{f(fy - 40 + j * sq + (i * 1.5))}" width="{sq}" height="{sq}" fill="{c}"/>'
        o += fl
        x0 = fx if side > 0 else fx - 4 * sq
        o += f'<path d="M{f(fx)},{f(fy - 40)} L{f(fx + side * 4 * sq)},{f(fy - 40 + 6)} L{f(fx + side * 4 * sq)},{f(fy - 40 + 6 + 3 * sq)} L{f(fx)},{f(fy - 40 + 3 * sq)} Z" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
    write_svg(rel, w, h, o, defs=defs)

def flag_cloth_art(rel, side):
    """The logo's chequered flag cloth on its own: 36 x 33, the pole along the picture's
    left edge (side 1) or right edge (side -1)."""
    sq = 9
    o = ""
    for i in range(4):
        for j in range(3):
            c = "#ffffff" if (i + j) % 2 == 0 else "#2e2a26"
            x = i * sq if side > 0 else 4 * sq - (i + 1) * sq
            o += f'<rect x="{f(x)}" y="{f(1.5 + j * sq + (i * 1.5))}" width="{sq}" height="{sq}" fill="{c}"/>'
    x0, x1 = (0, 4 * sq) if side > 0 else (4 * sq, 0)
    o += f'<path d="M{f(x0)},{f(1.5)} L{f(x1)},{f(7.5)} L{f(x1)},{f(7.5 + 3 * sq)} L{f(x0)},{f(1.5 + 3 * sq)} Z" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
    write_svg(rel, 4 * sq, 3 * sq + 9, o)

def sun_ray_art(rel):
    """One of the title's sun rays: a pale wedge 100 long, 8 wide at its inner end and 24 at
    its outer one, along the middle of a 100 x 24 picture. Twelve turn around the sun."""
    o = (f'<path d="M0,8 L100,0.2 L100,23.8 L0,16 Z" fill="#fff6c8" fill-opacity="0.275"/>')
    write_svg(rel, 100, 24, o)
