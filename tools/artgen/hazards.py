"""What a driver must see coming on the course: the pickups (boost, slow-down, repair key),
the mine with its blinking light, and the warning signs that stand before spikes and mines.
Drawn bold, with a light ring round the dark shapes, so each reads at phone size against
a bright sky, a snowy field or the night."""
from common import *
from lib import clip, frame, img, symbol

# The tokens are 44 across; the pickup's box in the course is 30 (1 m), so the picture
# reaches a little past it, never short of it.
TOKEN = 44


def token_art(rel, kind):
    s = TOKEN
    c = s / 2
    col = {"Key": "#4fb534", "Boost": "#f58a1e", "Slow": "#8a55c8"}[kind]
    defs = rad("body", [(0, shade(col, 0.5)), (1, col)], 0.4, 0.35, 0.75)
    o = circle(c, c, c - 1.5, "#fffaf0", INK, 2.6)
    o += circle(c, c, c - 6, "url(#body)", INK, 2.2)
    o += ellipse(c - 2, c - 9, 9, 4.2, "#ffffff", None, extra='opacity="0.4"')
    if kind == "Key":
        wr = path("M-3,-6 L-3,10 A3,3 0 0 0 3,10 L3,-6 A7,7 0 0 0 3.5,-17 L3.5,-11 L0,-9.5 L-3.5,-11 L-3.5,-17 A7,7 0 0 0 -3,-6 Z", "#ffd64a", INK, 2)
        o += g(wr, f"translate({f(c)},{f(c + 1)}) rotate(40)")
    elif kind == "Boost":
        o += poly([(c + 4, c - 14), (c - 8, c + 2), (c - 0.5, c + 2), (c - 4, c + 14), (c + 8, c - 2), (c + 0.5, c - 2)], "#fff36a", INK, 2)
    else:
        # a snail: slow going
        o += path(f"M{f(c - 13)},{f(c + 8)} L{f(c + 10)},{f(c + 8)} Q{f(c + 14)},{f(c + 8)} {f(c + 13)},{f(c + 2)} L{f(c + 11)},{f(c - 3)}", "#f3e2b3", INK, 1.8)
        o += path(f"M{f(c + 11)},{f(c - 3)} L{f(c + 10)},{f(c - 10)} M{f(c + 13)},{f(c - 2)} L{f(c + 15)},{f(c - 9)}", "none", INK, 1.6)
        o += circle(c - 2, c, 9, "#f29a3a", INK, 1.8)
        o += path(f"M{f(c - 2)},{f(c)} m0,-1 a1.5,1.5 0 1 1 0,2.5 a4,4 0 1 1 3.5,-4.5", "none", INK, 1.4)
    write_svg(rel, s, s, o, defs=defs)


def halo_art(rel="pickups/halo"):
    defs = rad("halo", [(0, "#fffbe0", 0.75), (0.55, "#fff2b0", 0.35), (1, "#fff2b0", 0)])
    write_svg(rel, 64, 64, circle(32, 32, 32, "url(#halo)", None), defs=defs)


def mine_art(rel="pickups/mina"):
    """A mine sitting on the ground: a dark dome on a striped rim, prongs on top and a
    red lamp in the middle; 48 x 40, its rim's bottom at y 36 (the box's centre at 20)."""
    w, h = 48, 40
    c = w / 2
    defs = rad("dome", [(0, "#8a8580"), (1, "#34302c")], 0.4, 0.3, 0.8)
    o = ""
    # a pale rim round the whole shape keeps the dark mine apart from dark ground
    o += path(f"M{f(c - 22)},37 L{f(c - 22)},29 A22,19 0 0 1 {f(c + 22)},29 L{f(c + 22)},37 Z", "#fff4d8", None, extra='opacity="0.85"')
    for i in range(5):
        a = math.radians(200 + i * 35)
        x, y = c + 12 * math.cos(a), 28 + 11 * math.sin(a)
        x2, y2 = c + 18 * math.cos(a), 28 + 17 * math.sin(a)
        o += path(f"M{f(x)},{f(y)} L{f(x2)},{f(y2)}", "none", INK, 5)
        o += path(f"M{f(x)},{f(y)} L{f(x2)},{f(y2)}", "none", "#d8dade", 2.4)
    o += path(f"M{f(c - 16)},29 A16,14 0 0 1 {f(c + 16)},29 Z", "url(#dome)", INK, 2.4)
    # yellow and black stripes on the rim: the colours of danger on any farm machine
    o += f'<clipPath id="rim"><rect x="{f(c - 20)}" y="28" width="40" height="8" rx="3"/></clipPath>'
    stripes = "".join(poly([(c - 24 + k * 8, 37), (c - 20 + k * 8, 27), (c - 16 + k * 8, 27), (c - 20 + k * 8, 37)], "#2a2018", None) for k in range(6))
    o += rr(c - 20, 28, 40, 8, 3, "#f7c531", None)
    o += g(stripes, extra='clip-path="url(#rim)"')
    o += rr(c - 20, 28, 40, 8, 3, "none", INK, 2.2)
    o += circle(c, 17, 4.2, "#a82a1e", INK, 1.6)
    o += path(f"M{f(c - 9)},22 Q{f(c - 7)},17 {f(c - 3)},15", "none", "#ffffff", 1.6, 'opacity="0.5"')
    write_svg(rel, w, h, o, defs=defs)
    # the lamp lit, with its glow, shown every other half second
    defs = rad("lamp", [(0, "#ffe0d0", 0.95), (0.35, "#ff5a3a", 0.6), (1, "#ff3b2a", 0)])
    o = circle(12, 12, 12, "url(#lamp)", None)
    o += circle(12, 12, 4.2, "#ff3b2a", INK, 1.6) + circle(11, 11, 1.5, "#ffe0d8", None)
    write_svg("pickups/mina_lamp", 24, 24, o, defs=defs)


def sign_art(rel, picture):
    """A yellow warning sign on a wooden post, 40 x 64, the post's foot at the bottom."""
    w, h = 40, 64
    o = rr(17, 30, 6, 34, 1.5, "#9a6232", INK, 2)
    o += poly([(20, 1.5), (38.5, 20), (20, 38.5), (1.5, 20)], "#f7c531", INK, 2.6)
    o += poly([(20, 5.5), (34.5, 20), (20, 34.5), (5.5, 20)], "none", "#2a2018", 1.4)
    if picture == "spikes":
        for k in range(3):
            x = 12 + k * 6
            o += poly([(x, 26), (x + 3, 14), (x + 6, 26)], "#2a2018", None)
        o += rr(11, 25, 18, 3, 1, "#2a2018", None)
    else:
        o += path("M12,26 A8,7 0 0 1 28,26 Z", "#2a2018", None)
        o += rr(10.5, 25, 19, 3, 1.2, "#2a2018", None)
        o += circle(20, 17.5, 2.2, "#2a2018", None)
        o += path("M14,14 L16,16 M26,14 L24,16 M20,11 L20,13.5", "none", "#2a2018", 1.6)
    write_svg(rel, w, h, o)


def bob(art):
    """The picture floating gently up and down, in 48 frames (1.6 s)."""
    frames, k = [], 1
    while k <= 48:
        dy = round(2 * 2.5 * math.sin(2 * math.pi * (k - 1) / 48)) / 2
        to = k
        while to + 1 <= 48 and round(2 * 2.5 * math.sin(2 * math.pi * to / 48)) / 2 == dy:
            to += 1
        frames.append(frame(k, [img(art, 0, dy, "center")], to=to if to > k else None))
        k = to + 1
    return clip("float", frames, frames=48)


def add_to(symbols):
    # The tokens used to take four numbered gradient names; taking them still leaves every
    # later picture's names (and so its file) as it was.
    for _ in range(4):
        uid()
    halo_art()
    for kind in ("Key", "Boost", "Slow"):
        token_art(f"pickups/{kind.lower()}", kind)
        kids = [img("pickups/halo", 0, 0, "center")] if kind != "Slow" else []
        symbols.append(symbol(kind, kids + [bob(f"pickups/{kind.lower()}")]))
    mine_art()
    symbols.append(symbol("Mina", [img("pickups/mina", 0, 0, "center"),
                                   clip("lamp", [frame(1, [img("pickups/mina_lamp", 0, -3, "center")], to=12)], frames=24)]))
    sign_art("level/sign_spikes", "spikes")
    sign_art("level/sign_mine", "mine")
