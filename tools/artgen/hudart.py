"""The race display's pictures: the countdown's numbers and GO!, the pedals and the arrow keys shown with them,
the particle atlas, the course strip and its pins, the life bar and the finish banner."""
import math
from common import *
from ui import *


def counter_art(rel, label, color):
    w = 200 if label == "GO!" else 150
    h = 150
    defs = ""
    o = ""
    gid = uid("cg")
    face = {"red": "#ff5a3c", "yellow": "#ffc93a", "green": "#6bd046"}[color]
    defs += rad(gid, [(0, shade(face, 0.45)), (1, face)], 0.45, 0.35, 0.7)
    for i in range(12):
        a = math.radians(i * 30 + 8)
        o += poly([(w / 2 + 40 * math.cos(a + 0.1), h / 2 + 40 * math.sin(a + 0.1)), (w / 2 + 73 * math.cos(a), h / 2 + 73 * math.sin(a)), (w / 2 + 73 * math.cos(a + 0.2), h / 2 + 73 * math.sin(a + 0.2))], "#fff6c8", INK, 2)
    if label == "GO!":
        o += rr(8, 14, w - 16, h - 28, 60, f"url(#{gid})", INK, 5)
        o += text(w / 2, h / 2 + 32, "GO!", 88, "#ffffff", INK, 12)
    else:
        o += circle(w / 2, h / 2, 62, f"url(#{gid})", INK, 5)
        o += circle(w / 2, h / 2, 52, "none", "#ffffff", 3, 'opacity="0.5"')
        o += text(w / 2, h / 2 + 36, label, 104, "#ffffff", INK, 12)
    write_svg(rel, w, h, o, (0, 0, w, h), defs)

def go_badge_art(rel):
    """The countdown's last badge: a sign of its own, not one of the numbered cogs, in a
    warm orange that stands out from the green of the trees behind it."""
    w, h = 220, 120
    defs = ""
    gid = uid("go")
    defs += lin(gid, [(0, "#ffd24a"), (0.55, "#ff9a1f"), (1, "#e0531a")])
    o = rr(10, 16, w - 20, h - 26, 44, "#000000", None, extra='opacity="0.28"')
    o += rr(8, 8, w - 16, h - 24, 44, f"url(#{gid})", INK, 5)
    o += rr(20, 16, w - 40, 20, 10, "#ffffff", None, extra='opacity="0.35"')
    o += rr(16, 16, w - 32, h - 40, 36, "none", "#fff4d6", 3, 'opacity="0.8"')
    # Its word is a text of the countdown over the sign, so that it is said in the player's language.
    write_svg(rel, w, h, o, (0, 0, w, h), defs)

def pedal_art(rel, kind, pressed):
    """kind: acc | brake | tilt_back | tilt_fwd. 100 x 110 box."""
    w, h = 100, 110
    o = ""
    defs = ""
    dy = 5 if pressed else 0
    if kind in ("acc", "brake"):
        face = "#5dbb3c" if kind == "acc" else "#e4472f"
        if pressed:
            face = shade(face, -0.18)
        dark = shade(face, -0.45)
        pw = 78 if kind == "acc" else 90
        ph = 100 if kind == "acc" else 84
        x0 = (w - pw) / 2
        y0 = h - ph - 6
        if not pressed:
            o += rr(x0, y0 + 6, pw, ph, 18, dark, INK, 3)
        gid = uid("pd")
        defs += lin(gid, [(0, shade(face, 0.2)), (1, face)])
        o += rr(x0, y0 + dy, pw, ph, 18, f"url(#{gid})", INK, 3)
        # rubber ridges
        for k in range(5):
            yy = y0 + dy + 14 + k * (ph - 28) / 4
            o += rr(x0 + 12, yy - 2.5, pw - 24, 5, 2.5, shade(face, -0.25), None, extra='opacity="0.6"')
        ic = "right" if kind == "acc" else "left"
        # double chevrons
        cx, cy = w / 2, y0 + dy + ph / 2
        sgn = 1 if kind == "acc" else -1
        for k in (-1, 1):
            ox = cx + k * 11 * sgn - 4 * sgn
            o += path(f"M{f(ox - 9 * sgn)},{f(cy - 16)} L{f(ox + 7 * sgn)},{f(cy)} L{f(ox - 9 * sgn)},{f(cy + 16)}", "none", INK, 12)
            o += path(f"M{f(ox - 9 * sgn)},{f(cy - 16)} L{f(ox + 7 * sgn)},{f(cy)} L{f(ox - 9 * sgn)},{f(cy + 16)}", "none", "#ffffff", 6)
        o += rr(x0 + 8, y0 + dy + 5, pw - 16, 12, 6, "#ffffff", None, extra='opacity="0.35"')
    else:
        face = "#f8c52e" if kind == "tilt_back" else "#3d98de"
        if pressed:
            face = shade(face, -0.18)
        dark = shade(face, -0.45)
        r = 46
        cx, cy = w / 2, h - r - 8
        if not pressed:
            o += circle(cx, cy + 6, r, dark, INK, 3)
        gid = uid("pt")
        defs += lin(gid, [(0, shade(face, 0.25)), (1, face)])
        o += circle(cx, cy + dy, r, f"url(#{gid})", INK, 3)
        o += ellipse(cx, cy + dy - r * 0.5, r * 0.6, r * 0.3, "#ffffff", None, extra='opacity="0.35"')
        # a little tractor silhouette tilted, and a curved arrow
        ccw = kind == "tilt_back"
        ang = -22 if ccw else 22
        tr = ""
        tr += rr(-16, -8, 30, 9, 3, "#ffffff", INK, 2.2)
        tr += rr(-16, -20, 13, 14, 2, "#ffffff", INK, 2.2)
        tr += circle(-10, 4, 8, INK, None) + circle(-10, 4, 3.5, "#ffffff", None)
        tr += circle(11, 6, 5.5, INK, None) + circle(11, 6, 2.2, "#ffffff", None)
        o += g(tr, f"translate({f(cx)},{f(cy + dy + 8)}) rotate({ang})")
        # arrow arc above
        a0, a1 = (-20, -160) if ccw else (-160, -20)
        pts = arc_pts(cx, cy + dy + 6, 30, a0, a1, 20)
        d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)
        o += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
        o += f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
        ex, ey = pts[-1]
        px, py = pts[-3]
        ang2 = math.atan2(ey - py, ex - px)
        hx, hy = ex + 6 * math.cos(ang2), ey + 6 * math.sin(ang2)
        tip = [(hx + 6 * math.cos(ang2), hy + 6 * math.sin(ang2)), (hx + 9 * math.cos(ang2 + 2.2), hy + 9 * math.sin(ang2 + 2.2)), (hx + 9 * math.cos(ang2 - 2.2), hy + 9 * math.sin(ang2 - 2.2))]
        o += poly(tip, "#ffffff", INK, 2.5)
    write_svg(rel, w, h, o, defs=defs)

def keycap_art(rel, name):
    s = 34
    o = rr(1.5, 3.5, s - 3, s - 5, 6, "#8d8780", INK, 2)
    o += rr(1.5, 1.5, s - 3, s - 6, 6, "#f4f1ea", INK, 2)
    ic = {"up": "right", "down": "left", "left": "left", "right": "right"}[name]
    rot = {"up": -90, "down": 90, "left": 180, "right": 0}[name]
    tri = poly([(-5, -6), (6, 0), (-5, 6)], INK, None)
    o += g(tri, f"translate({s / 2},{s / 2 - 1.5}) rotate({rot})")
    write_svg(rel, s, s, o)

def particle_atlas_art(rel):
    """The one picture every particle is drawn from: a soft white puff on the left, a
    white chip on the right. Particles tint it by their own colour."""
    w, h = 64, 32
    gid = uid("pf")
    defs = rad(gid, [(0, "#ffffff", 1), (0.45, "#ffffff", 0.85), (1, "#ffffff", 0)])
    o = circle(16, 16, 15.5, f"url(#{gid})", None)
    o += rr(34, 2, 28, 28, 5, "#ffffff", None)
    write_svg(rel, w, h, o, (0, 0, w, h), defs)

def progress_strip_art(rel, w):
    """The course from start to finish, thin, under the top plaques."""
    h = 14
    o = rr(1, 3, w - 2, h - 5, 5, "#000000", None, extra='opacity="0.25"')
    o += rr(1, 1, w - 2, h - 5, 5, "#f3e6c4", INK, 2)
    sq = 3
    for i in range(4):
        for j in range(2):
            c = "#ffffff" if (i + j) % 2 == 0 else "#2e2a26"
            o += f'<rect x="{f(w - 15 + i * sq)}" y="{f(3 + j * sq)}" width="{sq}" height="{sq}" fill="{c}"/>'
    write_svg(rel, w, h, o)

def strip_marker_art(rel, color, big=False):
    """A tractor's dot on the progress strip: a round pin in its colour."""
    s = 18 if big else 14
    o = circle(s / 2, s / 2, s / 2 - 1.5, color, INK, 2)
    o += circle(s / 2 - 1.5, s / 2 - 2, s / 6, "#ffffff", None, extra='opacity="0.55"')
    write_svg(rel, s, s, o)

def life_bar_art(rel, part, w=104, h=8):
    """The life bar under the life plaque: its track, its fill and a white flash."""
    if part == "track":
        o = rr(0.5, 0.5, w - 1, h - 1, h / 2 - 0.5, "#3b2a1a", INK, 1)
    elif part == "fill":
        gid = uid("lf")
        defs = lin(gid, [(0, "#9be05a"), (1, "#3f9a24")])
        write_svg(rel, w, h, rr(1.5, 1.5, w - 3, h - 3, h / 2 - 1.5, f"url(#{gid})", None), defs=defs)
        return
    else:
        o = rr(0, 0, w, h, h / 2, "#ffffff", None)
    write_svg(rel, w, h, o)

def finish_banner_art(rel, scale=1.0):
    """The finish banner: a wide checkered board the place is written on, drawn at `scale`
    (the size it settles at on screen, so that it is copied there pixel for pixel)."""
    w, h = 360, 130
    o = rr(6, 10, w - 12, h - 14, 18, "#000000", None, extra='opacity="0.3"')
    o += rr(4, 4, w - 8, h - 14, 18, "#2e2a26", INK, 4)
    sq = 12
    cells = ""
    for i in range(int((w - 24) / sq)):
        for j in (0, 1):
            c = "#ffffff" if (i + j) % 2 == 0 else "#2e2a26"
            cells += f'<rect x="{f(12 + i * sq)}" y="{f(10 + j * sq)}" width="{sq}" height="{sq}" fill="{c}"/>'
            cells += f'<rect x="{f(12 + i * sq)}" y="{f(h - 18 - sq * 2 + j * sq)}" width="{sq}" height="{sq}" fill="{c}"/>'
    o += cells
    o += rr(12, 36, w - 24, h - 72 - 6, 6, "#d9372a", INK, 2.5)
    write_svg(rel, w * scale, h * scale, o, vb=(0, 0, w, h))

def player_marker_art(rel, color):
    """The player's pin on the progress strip: a pointed map pin in the tractor's colour with a
    white ring, larger than the rivals' round dots and standing on the strip above them."""
    w, h = 18, 24
    r = 7.6
    cx, cy = w / 2, r + 1.6
    d = (f"M{f(cx)},{f(h - 1.2)} L{f(cx - r * 0.78)},{f(cy + r * 0.62)} "
         f"A{f(r)},{f(r)} 0 1 1 {f(cx + r * 0.78)},{f(cy + r * 0.62)} Z")
    o = path(d, color, INK, 2.2)
    o += circle(cx, cy, r * 0.5, "#ffffff", INK, 1.4)
    o += circle(cx, cy, r * 0.22, color, None)
    write_svg(rel, w, h, o)
