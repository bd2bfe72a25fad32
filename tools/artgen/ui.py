import math
from common import *

BTN_COLORS = {
    # face, dark edge, highlight, text outline
    "green": ("#5dbb3c", "#2f7a1c", "#9be36e", "#245e14"),
    "red": ("#e4472f", "#9a2414", "#ff8a6a", "#7a1a0e"),
    "yellow": ("#f8c52e", "#b9820f", "#ffe487", "#7a520a"),
    "blue": ("#3d98de", "#1c5f9c", "#8fd0ff", "#154a7a"),
    "wood": ("#c98a4b", "#855126", "#ebb57c", "#5a3412"),
    "grey": ("#a9a59f", "#6d6a65", "#d2cfca", "#55524e"),
    "teal": ("#2fb3a8", "#1a7a72", "#7fe3d9", "#135c56"),
    "orange": ("#f5902e", "#b85a10", "#ffc27f", "#8a420a"),
}


def btn_shape(w, h, color, r=None, edge=5):
    """Chunky rounded button in a w x h box (includes its darker bottom edge)."""
    face, dark, hi, _ = BTN_COLORS[color]
    if r is None:
        r = min(h * 0.32, 16)
    fh = h - edge - 2
    o = rr(1.5, 1.5 + edge, w - 3, fh, r, dark, INK, 2.5)
    gid = uid("bf")
    defs = lin(gid, [(0, shade(face, 0.12)), (1, shade(face, -0.08))])
    o += rr(1.5, 1.5, w - 3, fh, r, f"url(#{gid})", INK, 2.5)
    o += rr(6, 4.5, w - 12, fh * 0.42, min(r, fh * 0.21), hi, None, extra='opacity="0.55"')
    o += circle(10 + r * 0.2, 9, 2.2, "#ffffff", None, extra='opacity="0.8"')
    return defs, o


def round_shape(d, color, edge=4):
    face, dark, hi, _ = BTN_COLORS[color]
    r = (d - 3 - edge) / 2
    cx = d / 2
    cy = 1.5 + r
    o = circle(cx, cy + edge, r, dark, INK, 2.5)
    gid = uid("rf")
    defs = lin(gid, [(0, shade(face, 0.12)), (1, shade(face, -0.1))])
    o += circle(cx, cy, r, f"url(#{gid})", INK, 2.5)
    o += ellipse(cx, cy - r * 0.45, r * 0.62, r * 0.36, hi, None, extra='opacity="0.55"')
    return defs, o, cx, cy, r


# ---- icons (drawn centred on 0,0 at unit size ~ 1 = 10 px) ----

def icon(name, cx, cy, s, fill="#ffffff", ink=INK):
    """s: icon half-size in px."""
    sw = max(1.8, s * 0.16)
    t = f"translate({f(cx)},{f(cy)}) scale({f(s / 10)})"
    w = f(sw * 10 / s)
    if name == "play":
        c = poly([(-6, -9), (9, 0), (-6, 9)], fill, ink, w)
    elif name == "pause":
        c = rr(-8, -9, 6, 18, 1.5, fill, ink, w) + rr(2, -9, 6, 18, 1.5, fill, ink, w)
    elif name == "restart":
        c = (
            f'<path d="M7,-5 A8.5,8.5 0 1 0 8,4" fill="none" stroke="{ink}" stroke-width="{f(float(w) + 3.2)}" stroke-linecap="round"/>'
            f'<path d="M7,-5 A8.5,8.5 0 1 0 8,4" fill="none" stroke="{fill}" stroke-width="3.2" stroke-linecap="round"/>'
            + poly([(2.5, -8.5), (10.5, -10), (9, -1.5)], fill, ink, w)
        )
    elif name in ("sound_on", "sound_off"):
        c = poly([(-10, -4), (-5, -4), (1, -10), (1, 10), (-5, 4), (-10, 4)], fill, ink, w)
        if name == "sound_on":
            c += f'<path d="M5,-5 Q8.5,0 5,5 M8,-9 Q14,0 8,9" fill="none" stroke="{ink}" stroke-width="{f(float(w) + 2.8)}" stroke-linecap="round"/>'
            c += f'<path d="M5,-5 Q8.5,0 5,5 M8,-9 Q14,0 8,9" fill="none" stroke="{fill}" stroke-width="2.8" stroke-linecap="round"/>'
        else:
            c += f'<path d="M5,-5 L12,5 M12,-5 L5,5" fill="none" stroke="{ink}" stroke-width="{f(float(w) + 3)}" stroke-linecap="round"/>'
            c += f'<path d="M5,-5 L12,5 M12,-5 L5,5" fill="none" stroke="#ff5a3c" stroke-width="3" stroke-linecap="round"/>'
    elif name == "menu":
        c = "".join(rr(-9, y - 2, 18, 4.4, 2, fill, ink, w) for y in (-6, 0, 6))
    elif name == "home":
        c = poly([(-10, 0), (0, -9), (10, 0), (7, 0), (7, 9), (-7, 9), (-7, 0)], fill, ink, w) + rr(-2.5, 3, 5, 6, 1, ink, None)
    elif name == "left":
        c = poly([(4, -10), (-7, 0), (4, 10), (4, 4), (9, 4), (9, -4), (4, -4)], fill, ink, w)
    elif name == "right":
        c = poly([(-4, -10), (7, 0), (-4, 10), (-4, 4), (-9, 4), (-9, -4), (-4, -4)], fill, ink, w)
    elif name == "check":
        c = poly([(-10, 0), (-6, -4), (-2, 1), (7, -9), (11, -5), (-2, 8)], fill, ink, w)
    elif name == "cross":
        c = poly([(-9, -6), (-6, -9), (0, -3), (6, -9), (9, -6), (3, 0), (9, 6), (6, 9), (0, 3), (-6, 9), (-9, 6), (-3, 0)], fill, ink, w)
    elif name == "grid":
        c = "".join(rr(x, y, 8, 8, 2, fill, ink, w) for x in (-9, 1) for y in (-9, 1))
    elif name == "community":
        # three friendly figures
        c = ""
        for (x, y, k) in [(-7, 1, 0.8), (7, 1, 0.8), (0, -1, 1.0)]:
            c += circle(x, y - 6 * k, 3.6 * k, fill, ink, w)
            c += path(f"M{f(x - 6 * k)},{f(y + 8 * k)} Q{f(x - 6 * k)},{f(y - 1.5 * k)} {f(x)},{f(y - 1.5 * k)} Q{f(x + 6 * k)},{f(y - 1.5 * k)} {f(x + 6 * k)},{f(y + 8 * k)} Z", fill, ink, w)
    elif name == "star":
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr_ = 10 if i % 2 == 0 else 4.5
            pts.append((rr_ * math.cos(a), rr_ * math.sin(a)))
        c = poly(pts, fill, ink, w)
    else:
        raise ValueError(name)
    return g(c, t)


def button_art(rel, w, h, color, icon_name=None, icon_x=None, icon_s=None, edge=5):
    defs, o = btn_shape(w, h, color, edge=edge)
    if icon_name:
        fh = h - edge - 2
        cy = 1.5 + fh / 2
        ix = icon_x if icon_x is not None else w / 2
        o += icon(icon_name, ix, cy, icon_s or fh * 0.3)
    write_svg(rel, w, h, o, defs=defs)
    return rel


def round_button_art(rel, d, color, icon_name, icon_s=None, icon_fill="#ffffff"):
    defs, o, cx, cy, r = round_shape(d, color)
    o += icon(icon_name, cx, cy, icon_s or r * 0.52, icon_fill)
    write_svg(rel, d, d, o, defs=defs)
    return rel


def board_art(rel, w, h, planks=None, nails=True, color=WOOD, shadow=True):
    """Wooden sign board of w x h (a soft drop shadow lies inside the box)."""
    pad = 6 if shadow else 0
    bw, bh = w - pad, h - pad
    defs = ""
    o = ""
    if shadow:
        o += rr(pad, pad, bw, bh, 16, "#000000", None, extra='opacity="0.22"')
    cid = uid("clip")
    defs += f'<clipPath id="{cid}"><rect x="2" y="2" width="{f(bw - 4)}" height="{f(bh - 4)}" rx="14"/></clipPath>'
    o += rr(1.5, 1.5, bw - 3, bh - 3, 15, shade(color, -0.35), INK, 3)
    n = planks or max(2, round(bh / 70))
    inner = ""
    ph = (bh - 16) / n
    import random
    random.seed(w * 7 + h)
    for i in range(n):
        y = 8 + i * ph
        c = shade(color, random.uniform(-0.06, 0.06))
        inner += rr(8, y + 1, bw - 16, ph - 2, 6, c, shade(color, -0.45), 1.6)
        inner += rr(12, y + 3, bw - 24, ph * 0.22, 3, shade(color, 0.35), None, extra='opacity="0.5"')
        for k in range(3):
            gy = y + ph * (0.45 + 0.17 * k)
            x0 = random.uniform(20, bw * 0.3)
            x1 = random.uniform(bw * 0.55, bw - 30)
            inner += f'<path d="M{f(x0)},{f(gy)} q{f((x1 - x0) / 2)},{f(random.uniform(-3, 3))} {f(x1 - x0)},0" fill="none" stroke="{shade(color, -0.25)}" stroke-width="1.4" stroke-linecap="round" opacity="0.8"/>'
        if random.random() < 0.6:
            kx = random.uniform(bw * 0.2, bw * 0.8)
            inner += ellipse(kx, y + ph * 0.6, 6, 3, "none", shade(color, -0.3), 1.4)
    o += g(inner, extra=f'clip-path="url(#{cid})"')
    if nails:
        for nx, ny in [(18, 18), (bw - 18, 18), (18, bh - 18), (bw - 18, bh - 18)]:
            o += circle(nx, ny, 3.6, "#8d8a85", INK, 1.6) + circle(nx - 1, ny - 1, 1.2, "#e6e3de", None)
    write_svg(rel, w, h, o, defs=defs)
    return rel


def ribbon_art(rel, w, h, color="#d9372a", scale=1.0, gid=None):
    """A title ribbon with folded tails, w x h, drawn at `scale`; `gid` names its gradient
    (a ribbon added late keeps the other pictures' gradient names as they were)."""
    tail = h * 0.55
    dark = shade(color, -0.35)
    o = ""
    o += poly([(0, h * 0.3), (tail + 8, h * 0.3), (tail + 8, h), (0, h), (tail * 0.45, h * 0.65)], shade(color, -0.15), INK, 2.5)
    o += poly([(w, h * 0.3), (w - tail - 8, h * 0.3), (w - tail - 8, h), (w, h), (w - tail * 0.45, h * 0.65)], shade(color, -0.15), INK, 2.5)
    o += poly([(tail, h * 0.72), (tail + 10, h * 0.86), (tail + 10, h * 0.72)], dark, INK, 2)
    o += poly([(w - tail, h * 0.72), (w - tail - 10, h * 0.86), (w - tail - 10, h * 0.72)], dark, INK, 2)
    gid = gid or uid("rib")
    defs = lin(gid, [(0, shade(color, 0.15)), (1, shade(color, -0.1))])
    o += rr(tail, 1.5, w - 2 * tail, h * 0.72, 6, f"url(#{gid})", INK, 2.5)
    o += rr(tail + 6, 5, w - 2 * tail - 12, h * 0.18, 3, "#ffffff", None, extra='opacity="0.3"')
    o += f'<path d="M{f(tail + 8)},{f(h * 0.62)} H{f(w - tail - 8)}" stroke="{dark}" stroke-width="1.5" stroke-dasharray="5 4"/>'
    o += f'<path d="M{f(tail + 8)},{f(h * 0.1)} H{f(w - tail - 8)}" stroke="#ffffff" stroke-width="1.2" stroke-dasharray="5 4" opacity="0.6"/>'
    write_svg(rel, w * scale, h * scale, o, vb=(0, 0, w, h), defs=defs)


def plaque_art(rel, w, h):
    o = rr(1.5, 3.5, w - 3, h - 5, h * 0.35, "#000000", None, extra='opacity="0.25"')
    gid = uid("pl")
    defs = lin(gid, [(0, WOOD_L), (1, WOOD_D)])
    o += rr(1.5, 1.5, w - 3, h - 5, h * 0.35, f"url(#{gid})", INK, 2.5)
    o += rr(6, 4, w - 12, (h - 5) * 0.3, 4, "#ffffff", None, extra='opacity="0.25"')
    o += circle(9, h / 2 - 1, 2.2, "#8d8a85", INK, 1) + circle(w - 9, h / 2 - 1, 2.2, "#8d8a85", INK, 1)
    write_svg(rel, w, h, o, defs=defs)


def pip_art(rel, on):
    """One pip of a garage stat: a green gem when it counts, an empty socket when not."""
    s = 18
    if on:
        gid = uid("pip")
        defs = lin(gid, [(0, "#9be05a"), (1, "#3f9a24")])
        o = rr(1.5, 1.5, s - 3, s - 3, 4, f"url(#{gid})", INK, 2)
        o += rr(4, 3.5, s - 8, 4, 2, "#ffffff", None, extra='opacity="0.45"')
        write_svg(rel, s, s, o, defs=defs)
    else:
        write_svg(rel, s, s, rr(1.5, 1.5, s - 3, s - 3, 4, "#5a3a1e", INK, 2, 'opacity="0.75"'))


def padlock_art(rel, s=1.0):
    w, h = 44 * s, 56 * s
    o = ""
    o += path(f"M{f(10 * s)},{f(26 * s)} V{f(17 * s)} A{f(12 * s)},{f(12 * s)} 0 0 1 {f(34 * s)},{f(17 * s)} V{f(26 * s)}", "none", INK, 10 * s)
    o += path(f"M{f(10 * s)},{f(26 * s)} V{f(17 * s)} A{f(12 * s)},{f(12 * s)} 0 0 1 {f(34 * s)},{f(17 * s)} V{f(26 * s)}", "none", "#b9bcc2", 5.5 * s)
    gid = uid("lock")
    defs = lin(gid, [(0, "#ffd95a"), (1, "#d99a1c")])
    o += rr(2 * s, 24 * s, 40 * s, 30 * s, 7 * s, f"url(#{gid})", INK, 2.5)
    o += rr(6 * s, 27 * s, 32 * s, 7 * s, 3 * s, "#fff1b0", None, extra='opacity="0.6"')
    o += circle(22 * s, 37 * s, 4.5 * s, INK, None)
    o += poly([(20 * s, 38 * s), (24 * s, 38 * s), (25 * s, 47 * s), (19 * s, 47 * s)], INK, None)
    write_svg(rel, w, h, o, defs=defs)


def board_shade_art(rel, w, h, alpha=0.5):
    """The darkening laid over a board_art of the same size: its outline, shadow and all."""
    pad = 6
    o = rr(1.5, 1.5, w - pad - 3, h - pad - 3, 15, "#1e150d", None, extra=f'opacity="{alpha}"')
    write_svg(rel, w, h, o)
