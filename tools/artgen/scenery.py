import math
import random
from common import *

X0, Y0, W, H = SCREEN_X0, SCREEN_Y0, SCREEN_W, SCREEN_H
X1, Y1 = X0 + W, Y0 + H


def wave_path(y_base, amp, wl, phase, y_bottom=Y1 + 5, x0=X0 - 5, x1=X1 + 5, step=10, extra_bumps=()):
    pts = []
    x = x0
    while x <= x1 + step:
        y = y_base + amp * math.sin((x + phase) / wl * 2 * math.pi)
        for (bx, bw, bh) in extra_bumps:
            y -= bh * math.exp(-(((x - bx) / bw) ** 2))
        pts.append((x, y))
        x += step
    d = f"M{f(x0)},{f(y_bottom)} " + " ".join(f"L{f(px)},{f(py)}" for px, py in pts) + f" L{f(x1)},{f(y_bottom)} Z"
    return d, pts


def cloud(cx, cy, s, col="#ffffff", alpha=0.95):
    parts = [(-30, 4, 22), (-8, -8, 28), (20, -2, 24), (40, 8, 16), (-46, 12, 14)]
    body = ""
    sh = ""
    for dx, dy, r in parts:
        sh += circle(cx + dx * s, cy + dy * s + 5 * s, r * s, "#d9c8b0", None)
        body += circle(cx + dx * s, cy + dy * s, r * s, col, None)
    base = rr(cx - 56 * s, cy + 2 * s, 112 * s, 22 * s, 11 * s, col, None)
    shb = rr(cx - 56 * s, cy + 7 * s, 112 * s, 22 * s, 11 * s, "#d9c8b0", None)
    return g(sh + shb, extra='opacity="0.45"') + g(body + base, extra=f'opacity="{alpha}"')


def tree(x, y, s, leaf="#4f9e35"):
    t = rr(x - 4 * s, y - 22 * s, 8 * s, 24 * s, 2 * s, "#8a5a2e", INK, 1.5)
    crown = (
        circle(x - 12 * s, y - 30 * s, 14 * s, shade(leaf, -0.1), INK, 1.5)
        + circle(x + 12 * s, y - 32 * s, 15 * s, shade(leaf, -0.1), INK, 1.5)
        + circle(x, y - 44 * s, 18 * s, leaf, INK, 1.5)
        + circle(x - 5 * s, y - 50 * s, 7 * s, shade(leaf, 0.3), None)
    )
    return t + crown


def barn(x, y, s=1.0):
    """Red barn, bottom-centre at (x, y)."""
    w, h = 120 * s, 78 * s
    l = x - w / 2
    o = ""
    # body
    o += poly([(l, y), (l, y - h), (x, y - h - 48 * s), (l + w, y - h), (l + w, y)], "#c8352a", INK, 2.5)
    # planks
    for i in range(1, 8):
        px = l + w * i / 8
        top = y - h - 48 * s * (1 - abs(px - x) / (w / 2))
        o += f'<line x1="{f(px)}" y1="{f(top + 3)}" x2="{f(px)}" y2="{f(y - 2)}" stroke="#9e2a20" stroke-width="1.5"/>'
    # roof
    o += poly(
        [(l - 10 * s, y - h + 4 * s), (x, y - h - 56 * s), (l + w + 10 * s, y - h + 4 * s), (l + w + 2 * s, y - h + 10 * s), (x, y - h - 44 * s), (l - 2 * s, y - h + 10 * s)],
        "#6e4a38",
        INK,
        2.5,
    )
    # loft window
    o += rr(x - 13 * s, y - h - 26 * s, 26 * s, 22 * s, 3 * s, "#f6e3b0", INK, 2)
    o += f'<path d="M{f(x - 13 * s)},{f(y - h - 15 * s)} H{f(x + 13 * s)} M{f(x)},{f(y - h - 26 * s)} V{f(y - h - 4 * s)}" stroke="{INK}" stroke-width="1.6"/>'
    # doors with white X trim
    dw, dh = 64 * s, 54 * s
    dl = x - dw / 2
    o += rr(dl, y - dh, dw, dh, 2, "#b02c22", INK, 2)
    o += rr(dl + 3 * s, y - dh + 3 * s, dw - 6 * s, dh - 3 * s, 1, "none", "#fff4e0", 3 * s)
    o += f'<path d="M{f(dl + 4 * s)},{f(y - dh + 4 * s)} L{f(x)},{f(y - 2)} M{f(x)},{f(y - dh + 4 * s)} L{f(dl + 4 * s)},{f(y - 2)} M{f(x)},{f(y - dh + 4 * s)} L{f(dl + dw - 4 * s)},{f(y - 2)} M{f(dl + dw - 4 * s)},{f(y - dh + 4 * s)} L{f(x)},{f(y - 2)}" stroke="#fff4e0" stroke-width="{f(3 * s)}"/>'
    o += f'<line x1="{f(x)}" y1="{f(y - dh)}" x2="{f(x)}" y2="{f(y)}" stroke="{INK}" stroke-width="2"/>'
    # white trim on edges
    o += f'<path d="M{f(l + 2)},{f(y)} V{f(y - h + 6)} M{f(l + w - 2)},{f(y)} V{f(y - h + 6)}" stroke="#fff4e0" stroke-width="{f(3 * s)}"/>'
    return o


def silo(x, y, s=1.0):
    w, h = 38 * s, 110 * s
    l = x - w / 2
    o = rr(l, y - h, w, h, 4, "#c9c2b4", INK, 2.5)
    for i in range(1, 6):
        yy = y - h + h * i / 6
        o += f'<line x1="{f(l + 2)}" y1="{f(yy)}" x2="{f(l + w - 2)}" y2="{f(yy)}" stroke="#a39c8f" stroke-width="1.5"/>'
    o += rr(l + 4 * s, y - h, 6 * s, h, 2, "#e2ddd2", None)
    o += path(f"M{f(l - 3)},{f(y - h + 2)} Q{f(x)},{f(y - h - 30 * s)} {f(l + w + 3)},{f(y - h + 2)} Z", "#8b99a6", INK, 2.5)
    return o


def fence(x0, x1, yfun, s=1.0):
    o = ""
    n = int((x1 - x0) / (34 * s))
    if n < 1:
        return ""
    posts = [(x0 + (x1 - x0) * i / n) for i in range(n + 1)]
    # rails
    for k, off in enumerate((12 * s, 24 * s)):
        pts = [(px, yfun(px) - off) for px in posts]
        d = "M" + " L".join(f"{f(a)},{f(b)}" for a, b in pts)
        o += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{f(7 * s)}" stroke-linecap="round"/>'
        o += f'<path d="{d}" fill="none" stroke="#e9d2a6" stroke-width="{f(4 * s)}" stroke-linecap="round"/>'
    for px in posts:
        py = yfun(px)
        o += rr(px - 3.5 * s, py - 33 * s, 7 * s, 35 * s, 2, "#f4e2bd", INK, 1.8)
    return o


def hay_bale(x, y, s=1.0):
    """Round bale lying on its side, bottom at y."""
    r = 22 * s
    o = rr(x - 30 * s, y - 2 * r, 44 * s, 2 * r, r, "#e8b848", INK, 2.2)
    o += ellipse(x + 14 * s, y - r, r * 0.75, r, "#f2cf6c", INK, 2.2)
    o += path(
        f"M{f(x + 14 * s)},{f(y - r)} m-3,0 a3,4 0 1 1 6,0 a7,9 0 1 1 -12,0 a11,14 0 1 1 20,0",
        "none",
        "#c4902c",
        1.6,
    )
    for i in range(3):
        yy = y - 2 * r + 9 * s + i * 12 * s
        o += f'<path d="M{f(x - 24 * s)},{f(yy)} q12,{f(-3 * s)} 26,0" fill="none" stroke="#c4902c" stroke-width="1.4"/>'
    return o


def sunflower(x, y, h, s=1.0):
    o = f'<path d="M{f(x)},{f(y)} q{f(-6 * s)},{f(-h / 2)} 0,{f(-h)}" fill="none" stroke="{INK}" stroke-width="{f(6 * s)}" stroke-linecap="round"/>'
    o += f'<path d="M{f(x)},{f(y)} q{f(-6 * s)},{f(-h / 2)} 0,{f(-h)}" fill="none" stroke="#4f9a2e" stroke-width="{f(3.5 * s)}" stroke-linecap="round"/>'
    o += path(f"M{f(x - 2 * s)},{f(y - h * 0.45)} q{f(-16 * s)},{f(-10 * s)} {f(-22 * s)},{f(2 * s)} q{f(12 * s)},{f(8 * s)} {f(22 * s)},{f(-2 * s)} Z", "#5fae36", INK, 1.6)
    o += path(f"M{f(x - 1 * s)},{f(y - h * 0.3)} q{f(16 * s)},{f(-10 * s)} {f(22 * s)},{f(2 * s)} q{f(-12 * s)},{f(8 * s)} {f(-22 * s)},{f(-2 * s)} Z", "#5fae36", INK, 1.6)
    cx, cy = x, y - h
    for i in range(14):
        a = i * 360 / 14
        o += ellipse(cx, cy - 14 * s, 5 * s, 10 * s, "#fbc62e", INK, 1.4, f'transform="rotate({f(a)} {f(cx)} {f(cy)})"')
    o += circle(cx, cy, 10 * s, "#7a4a22", INK, 1.8)
    o += circle(cx - 3 * s, cy - 3 * s, 3 * s, "#9c6634", None)
    return o


def grass_tufts(y, seed, col="#4f9a2e", n=40, x0=X0, x1=X1):
    random.seed(seed)
    o = ""
    for _ in range(n):
        x = random.uniform(x0, x1)
        yy = y + random.uniform(-6, 14)
        s = random.uniform(0.7, 1.2)
        o += f'<path d="M{f(x - 6 * s)},{f(yy)} q2,-10 {f(-2 * s)},{f(-14 * s)} q6,6 {f(5 * s)},{f(12 * s)} q1,-10 {f(4 * s)},{f(-16 * s)} q3,10 {f(1 * s)},{f(16 * s)} q3,-8 {f(8 * s)},{f(-10 * s)} q-2,6 {f(-3 * s)},{f(12 * s)} Z" fill="{col}"/>'
    return o


def wheat_field(y0, y1, seed):
    random.seed(seed)
    gid = uid("wheat")
    defs = lin(gid, [(0, "#f3cf63"), (1, "#d9a23a")])
    d, pts = wave_path(y0, 4, 500, 40, y_bottom=y1)
    o = path(d, f"url(#{gid})", INK, 2.5)
    # rows
    for k in range(1, 5):
        yy = y0 + (y1 - y0) * k / 5.5
        d2 = "M" + " L".join(f"{f(px)},{f(py + (y1 - y0) * k / 5.5 + 2)}" for px, py in pts)
        o += f'<path d="{d2}" fill="none" stroke="#c78f2c" stroke-width="1.6" opacity="0.7"/>'
    # ears along the top
    for px, py in pts[::1]:
        for j in range(2):
            x = px + j * 5 + random.uniform(-1, 1)
            o += ellipse(x, py - 3, 2.2, 5, "#f6d977", "#b88328", 1, f'transform="rotate({f(random.uniform(-15, 15))} {f(x)} {f(py)})"')
    return defs, o


def backdrop(rel, variant="day", barn_x=640, barn_y=None, tractor_hill=None, field=True, flowers=True, seed=1, clouds=True):
    """A full-screen farm backdrop. variant: day | sunset | dusk. Without clouds, for a
    screen that lets its own drift."""
    defs = ""
    sky = uid("sky")
    if variant == "day":
        stops = [(0, "#5db8ec"), (0.55, "#a9dcf2"), (1, "#ffe9b8")]
        sun = (520, 70, "#fff3a6", "#ffd447")
    elif variant == "sunset":
        stops = [(0, "#6a9bd8"), (0.45, "#f4b27a"), (1, "#ffd98a")]
        # Low in the sky right of the result boards, not half hidden behind them.
        sun = (642, 84, "#fff1b0", "#ffb347")
    else:
        stops = [(0, "#3f4f86"), (0.5, "#8b78a8"), (1, "#e7a98a")]
        sun = (110, 250, "#ffe0a0", "#f08a5a")
    defs += lin(sky, stops, 0, 0, 0, 1)
    o = f'<rect x="{X0}" y="{Y0}" width="{W}" height="{H}" fill="url(#{sky})"/>'
    glow = uid("glow")
    defs += rad(glow, [(0, sun[2], 0.9), (0.35, sun[3], 0.45), (1, sun[3], 0)])
    o += circle(sun[0], sun[1], 150, f"url(#{glow})", None)
    o += circle(sun[0], sun[1], 42, sun[2], "#f0a830", 3)
    o += circle(sun[0], sun[1], 30, "#fffbe0", None, extra='opacity="0.6"')
    if variant == "dusk":
        random.seed(seed + 7)
        for _ in range(40):
            o += circle(random.uniform(X0, X1), random.uniform(Y0, 140), random.uniform(0.8, 1.8), "#fff7d6", None, extra='opacity="0.8"')
    # clouds
    cl = "#ffffff" if variant == "day" else ("#ffe6cc" if variant == "sunset" else "#d9c5dd")
    for (cx, cy, s) in ([(-210, 90, 0.8), (-90, 60, 0.9), (130, 40, 1.1), (360, 95, 0.7), (760, 55, 1.0), (640, 150, 0.55), (900, 85, 0.85)] if clouds else []):
        o += cloud(cx, cy, s, cl)
    # far hills
    far = {"day": "#a9d58c", "sunset": "#c9c87e", "dusk": "#7f8a7a"}[variant]
    mid = {"day": "#84c45a", "sunset": "#9cb552", "dusk": "#5d7a4d"}[variant]
    near = {"day": "#6cb845", "sunset": "#7fa544", "dusk": "#4b6b3c"}[variant]
    d, _ = wave_path(300, 14, 420, 0, extra_bumps=((-60, 90, 30), (420, 120, 25)))
    o += path(d, far, shade(far, -0.25), 2)
    # trees on far hills
    for (tx, ty, s) in [(-240, 296, 0.55), (-120, 292, 0.6), (40, 300, 0.55), (250, 302, 0.5), (470, 276, 0.6), (820, 300, 0.6), (930, 296, 0.55)]:
        o += tree(tx, ty, s, shade(far, -0.25))
    d, mpts = wave_path(348, 12, 520, 120, extra_bumps=((barn_x, 140, 18),))

    def mid_y(x):
        best = min(mpts, key=lambda p: abs(p[0] - x))
        return best[1]

    o += path(d, mid, shade(mid, -0.3), 2.5)
    by = barn_y if barn_y is not None else mid_y(barn_x) + 6
    o += silo(barn_x + 82, by, 1.0)
    o += barn(barn_x, by, 1.0)
    o += tree(barn_x - 100, mid_y(barn_x - 100) + 6, 0.9, shade(mid, -0.15))
    o += fence(X0, barn_x - 130, lambda x: mid_y(x) + 22, 0.8)
    o += fence(barn_x + 120, X1, lambda x: mid_y(x) + 22, 0.8)
    # hay bales on the mid hill
    o += hay_bale(barn_x - 160, mid_y(barn_x - 160) + 34, 0.8)
    o += hay_bale(barn_x + 170, mid_y(barn_x + 170) + 40, 0.9)
    if field:
        d2, o2 = wheat_field(410, Y1 + 5, seed)
        defs += d2
        o += o2
    # near hill (with an optional crest for a tractor)
    bumps = ()
    if tractor_hill:
        bumps = ((tractor_hill[0], tractor_hill[1], tractor_hill[2]),)
    d, npts = wave_path(488, 8, 600, 300, extra_bumps=bumps)
    ng = uid("near")
    defs += lin(ng, [(0, shade(near, 0.15)), (1, shade(near, -0.2))])
    o += path(d, f"url(#{ng})", shade(near, -0.45), 2.5)
    o += grass_tufts(500, seed, shade(near, -0.25), 60)
    if flowers:
        random.seed(seed + 3)
        for x in range(int(X0) + 5, int(X1) + 5, 23):
            yy = 520 + random.uniform(0, 40)
            c = random.choice(["#ffffff", "#ffe35a", "#ff8fa3"])
            o += circle(x + random.uniform(-8, 8), yy, 2.6, c, shade(near, -0.4), 0.8)
        for (sx, sy, h) in [(-250, 565, 105), (-150, 565, 120), (-115, 565, 95), (-70, 565, 110), (785, 565, 115), (825, 565, 92), (860, 565, 125), (950, 565, 100)]:
            o += sunflower(sx, sy, h, 1.0)
    write_svg(rel, W, H, o, (X0, Y0, W, H), defs)
    return npts


def cloud_art(rel, s=1.0):
    """One menu cloud on its own, for screens whose clouds drift."""
    write_svg(rel, 130 * s, 66 * s, cloud(65 * s, 34 * s, s), (0, 0, 130 * s, 66 * s))

