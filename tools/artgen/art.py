import math
import random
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


def tile_art(rel, size=86):
    o = ""
    defs = ""
    o += rr(1.5, 5.5, size - 3, size - 7, 14, "#7a4a22", INK, 2.5)
    gid = uid("tl")
    defs += lin(gid, [(0, "#e8b277"), (1, "#c4854a")])
    o += rr(1.5, 1.5, size - 3, size - 7, 14, f"url(#{gid})", INK, 2.5)
    # grass strip with wheat
    cid = uid("tc")
    defs += f'<clipPath id="{cid}"><rect x="3" y="3" width="{size - 6}" height="{size - 10}" rx="12"/></clipPath>'
    gr = path(f"M0,{size - 22} Q{size * 0.25},{size - 28} {size / 2},{size - 22} T{size},{size - 22} V{size} H0 Z", "#6cb845", "#3d7a22", 1.6)
    for x in range(8, size - 4, 9):
        gr += ellipse(x, size - 26 + (x % 3), 2, 4.5, "#f6d977", "#b88328", 0.8)
    o += g(gr, extra=f'clip-path="url(#{cid})"')
    o += rr(8, 6, size - 16, 12, 6, "#ffffff", None, extra='opacity="0.35"')
    o += rr(1.5, 1.5, size - 3, size - 7, 14, "none", INK, 2.5)
    for nx, ny in [(11, 11), (size - 11, 11)]:
        o += circle(nx, ny, 2.4, "#8d8a85", INK, 1.1)
    write_svg(rel, size, size, o, defs=defs)


def tile_lock_art(rel, size=86):
    o = rr(1.5, 1.5, size - 3, size - 7, 14, "#2e2218", None, extra='opacity="0.5"')
    write_svg(rel, size, size, o)


def ring_art(rel, size=98):
    o = rr(3, 3, size - 6, size - 6, 18, "none", "#fff36a", 5)
    o += rr(3, 3, size - 6, size - 6, 18, "none", INK, 1.5)
    o += rr(8, 8, size - 16, size - 16, 14, "none", "#ffffff", 1.5, 'opacity="0.7"')
    write_svg(rel, size, size, o)


def trophy_art(rel):
    w, h = 120, 130
    o = ""
    gid = uid("tr")
    defs = lin(gid, [(0, "#fff1a0"), (0.5, "#ffc93a"), (1, "#d9901a")], 0, 0, 1, 0)
    o += path("M30,22 C5,22 8,60 40,62", "none", INK, 9) + path("M30,22 C5,22 8,60 40,62", "none", "#ffc93a", 5)
    o += path("M90,22 C115,22 112,60 80,62", "none", INK, 9) + path("M90,22 C115,22 112,60 80,62", "none", "#ffc93a", 5)
    o += path("M26,12 H94 V30 C94,60 78,74 60,74 C42,74 26,60 26,30 Z", f"url(#{gid})", INK, 3)
    o += rr(52, 72, 16, 20, 3, "#e0a52a", INK, 2.5)
    o += rr(36, 90, 48, 12, 3, "#c98a4b", INK, 2.5)
    o += rr(28, 100, 64, 20, 4, "#9a6232", INK, 2.5)
    o += rr(44, 105, 32, 10, 2, "#f6e3b0", INK, 1.5)
    o += icon("star", 60, 40, 14, "#fff7d0")
    o += path("M34,18 C34,40 38,52 46,60", "none", "#ffffff", 3, 'opacity="0.6"')
    write_svg(rel, w, h, o, defs=defs)


def sad_wheel_art(rel):
    """A bent tyre with a bandage: the lost screen's picture."""
    w, h = 110, 100
    from tractors import wheel_group
    o = g(wheel_group(40, "#f7c531"), "translate(55,52) rotate(12)")
    o += g(rr(-28, -6, 56, 12, 3, "#f6f0e0", INK, 2) + rr(-6, -6, 12, 12, 0, "#f3c89c", None, 'opacity="0.8"'), "translate(55,52) rotate(-35)")
    write_svg(rel, w, h, o)


def confetti_art(rel):
    random.seed(5)
    X0, Y0, W, H = SCREEN_X0, SCREEN_Y0, SCREEN_W, SCREEN_H
    o = ""
    for _ in range(140):
        x, y = random.uniform(X0, X0 + W), random.uniform(Y0, 300)
        c = random.choice(["#e0402c", "#f7c531", "#5cb83a", "#3a8fd8", "#ff8fa3", "#ffffff"])
        a = random.uniform(0, 180)
        o += f'<rect x="{f(x)}" y="{f(y)}" width="7" height="4" fill="{c}" stroke="{INK}" stroke-width="0.8" transform="rotate({f(a)} {f(x)} {f(y)})"/>'
    write_svg(rel, W, H, o, (X0, Y0, W, H))


def flag_art(rel):
    w, h = 40, 44
    o = path("M6,42 L6,4", "none", INK, 5) + path("M6,42 L6,4", "none", "#c9c2b4", 2.5)
    sq = 7
    for i in range(4):
        for j in range(3):
            c = "#ffffff" if (i + j) % 2 == 0 else "#2e2a26"
            o += f'<rect x="{6 + i * sq}" y="{4 + j * sq + i}" width="{sq}" height="{sq}" fill="{c}"/>'
    o += f'<path d="M6,4 L34,8 L34,29 L6,25 Z" fill="none" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
    write_svg(rel, w, h, o)


def spike_art(rel):
    """Steel points on a red rail, as the courses draw their spikes."""
    w, h = 44, 30
    o = ""
    for i in range(5):
        x = 2 + i * 8
        o += poly([(x, 24), (x + 4, 3), (x + 8, 24)], "#dfe3e8", INK, 2)
        o += path(f"M{x + 4},6 L{x + 2.6},20", "none", "#ffffff", 1.2, 'opacity="0.8"')
    o += rr(1, 22, 42, 7, 2, "#e0402c", INK, 2)
    write_svg(rel, w, h, o)


def keycap_art(rel, name):
    s = 34
    o = rr(1.5, 3.5, s - 3, s - 5, 6, "#8d8780", INK, 2)
    o += rr(1.5, 1.5, s - 3, s - 6, 6, "#f4f1ea", INK, 2)
    ic = {"up": "right", "down": "left", "left": "left", "right": "right"}[name]
    rot = {"up": -90, "down": 90, "left": 180, "right": 0}[name]
    tri = poly([(-5, -6), (6, 0), (-5, 6)], INK, None)
    o += g(tri, f"translate({s / 2},{s / 2 - 1.5}) rotate({rot})")
    write_svg(rel, s, s, o)


def bar_art():
    w, h = 300, 30
    o = rr(1.5, 1.5, w - 3, h - 3, h / 2 - 1.5, "#5a3412", INK, 3)
    o += rr(5, 5, w - 10, h - 10, (h - 10) / 2, "#3b2a1a", None)
    write_svg("preloader/bar_track", w, h, o)
    gid = uid("bar")
    defs = lin(gid, [(0, "#b6f08a"), (0.5, "#5dbb3c"), (1, "#3d8a22")])
    o = rr(0, 0, 290, 20, 4, f"url(#{gid})", None)
    o += rr(0, 3, 290, 5, 2, "#ffffff", None, extra='opacity="0.4"')
    write_svg("preloader/bar_fill", 290, 20, o, defs=defs)


def tab_art(rel, pressed=False):
    w, h = 56, 130
    o = rr(-14, 1.5, w + 12.5, h - 3, 14, "#855126", INK, 3)
    gid = uid("tab")
    defs = lin(gid, [(0, "#ebb57c"), (1, "#c98a4b")], 0, 0, 1, 0)
    o += rr(-14, 1.5, w + 9, h - 8, 14, f"url(#{gid})", INK, 3)
    o += icon("star", 27, 36, 12, "#ffe35a")
    o += icon("right", 26, 88, 11, "#ffffff")
    o += rr(6, 56, 40, 4, 2, "#855126", None, extra='opacity="0.6"')
    write_svg(rel, w, h, o, defs=defs)


def ad_frame_art(rel, w, h, t=8):
    o = rr(t / 2, t / 2, w - t, h - t, 8, "none", "#5a3412", t)
    o += rr(1, 1, w - 2, h - 2, 10, "none", INK, 2)
    o += rr(t, t, w - 2 * t, h - 2 * t, 4, "none", INK, 2)
    o += rr(t / 2, t / 2, w - t, h - t, 8, "none", "#c98a4b", 2, 'opacity="0.8"')
    write_svg(rel, w, h, o)


def inset_art(rel, w, h):
    o = rr(1, 1, w - 2, h - 2, 8, "#3b2a1a", INK, 2, 'fill-opacity="0.55"')
    o += rr(4, 4, w - 8, h - 8, 6, "none", "#f6e3b0", 1.5, 'opacity="0.4"')
    write_svg(rel, w, h, o)


def dim_art():
    pass


def stars_art(rel):
    w, h = 130, 44
    o = ""
    for i, (x, s) in enumerate([(24, 13), (65, 17), (106, 13)]):
        y = 26 if i != 1 else 22
        o += icon("star", x, y, s, "#ffd23a")
        o += icon("star", x - s * 0.15, y - s * 0.2, s * 0.45, "#fff6c8", "none")
    write_svg(rel, w, h, o)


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
    o += text(w / 2, h / 2 + 22, "GO!", 76, "#ffffff", INK, 11)
    write_svg(rel, w, h, o, (0, 0, w, h), defs)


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


def finish_banner_art(rel):
    """The finish banner: a wide checkered board the place is written on."""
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
    write_svg(rel, w, h, o)


def sun_ray_art(rel):
    """One of the title's sun rays: a pale wedge 100 long, 8 wide at its inner end and 24 at
    its outer one, along the middle of a 100 x 24 picture. Twelve turn around the sun."""
    o = (f'<path d="M0,8 L100,0.2 L100,23.8 L0,16 Z" fill="#fff6c8" fill-opacity="0.275"/>')
    write_svg(rel, 100, 24, o)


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
