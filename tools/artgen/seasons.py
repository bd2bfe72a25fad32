"""Art and catalogue nodes of the second season, the Harvest: the level select's two boards
with their tabs ("Spring" and "Harvest"), the Harvest's own tiles, the Harvest's
congratulations and the instructions' word on where spikes and bonuses are met.
add_to(symbols, ...) places them into the screens gen.py built."""
import random

from common import *
import ui
from lib import *
from records import find, kid, stars_clip

TAB_W, TAB_H = 168, 56
# Where the tabs stand: on the board's top edge (y 135), under the title ribbon; tall
# enough to tap on a phone.
TAB_Y = 108
SPRING_X, HARVEST_X = 190, 350
AUTUMN = ["#e0702c", "#c8452a", "#f2b134", "#a8642a", "#e8953a", "#8f3b1f"]


def flower_icon(cx, cy, s):
    """A daisy: five white petals round a yellow heart."""
    o = ""
    for k in range(5):
        a = math.radians(-90 + k * 72)
        o += ellipse(cx + s * 0.55 * math.cos(a), cy + s * 0.55 * math.sin(a), s * 0.42, s * 0.42, "#ffffff", INK, 1.4)
    return o + circle(cx, cy, s * 0.38, "#f7c531", INK, 1.4)


def sheaf_icon(cx, cy, s):
    """A wheat sheaf tied with a red band."""
    o = ""
    for k in range(-2, 3):
        top = (cx + k * s * 0.32, cy - s * 0.75)
        o += path(f"M{f(cx + k * s * 0.12)},{f(cy + s * 0.9)} L{f(top[0])},{f(top[1])}", "none", "#8a5a1c", 2.2)
        o += ellipse(top[0], top[1] - s * 0.12, s * 0.16, s * 0.3, "#f2c14a", INK, 1.2)
    return o + rr(cx - s * 0.42, cy + s * 0.12, s * 0.84, s * 0.24, 2, "#d9372a", INK, 1.2)


def tab_art(rel, icon_fn, selected):
    """A board's tab, TAB_W x TAB_H: rounded at the top, flat where it meets the board.
    The chosen one is the board's own wood; the other lies darker behind it."""
    w, h = TAB_W, TAB_H
    face = WOOD if selected else shade(WOOD, -0.42)
    d = f"M2,{h} V14 Q2,2 14,2 H{w - 14} Q{w - 2},2 {w - 2},14 V{h} Z"
    gid = uid("tab")
    defs = lin(gid, [(0, shade(face, 0.18)), (1, face)])
    o = path(d, f"url(#{gid})", INK, 2.5)
    o += rr(10, 6, w - 20, 9, 4, "#ffffff", None, extra=f'opacity="{0.35 if selected else 0.15}"')
    o += icon_fn(24, h / 2 + 1, 12)
    write_svg(rel, w, h, o, defs=defs)


def tile_harvest_art(rel, size=86):
    """The Harvest's tile: an amber face over a strip of stubble, an apple by the number."""
    o = ""
    defs = ""
    o += rr(1.5, 5.5, size - 3, size - 7, 14, "#7a3a18", INK, 2.5)
    gid = uid("th")
    defs += lin(gid, [(0, "#f4b866"), (1, "#d0782e")])
    o += rr(1.5, 1.5, size - 3, size - 7, 14, f"url(#{gid})", INK, 2.5)
    cid = uid("thc")
    defs += f'<clipPath id="{cid}"><rect x="3" y="3" width="{size - 6}" height="{size - 10}" rx="12"/></clipPath>'
    gr = path(f"M0,{size - 22} Q{size * 0.25},{size - 27} {size / 2},{size - 22} T{size},{size - 22} V{size} H0 Z", "#c9a045", "#7a5a1c", 1.6)
    for x in range(7, size - 4, 7):
        gr += path(f"M{x},{size - 16} L{x + 1.5},{size - 26 + (x % 3)}", "none", "#8a6424", 1.6)
    o += g(gr, extra=f'clip-path="url(#{cid})"')
    # The apple sits by the number, clear of the stars a won course shows on the stubble.
    o += circle(size - 12, 33, 4.8, "#d9372a", INK, 1.3) + path(f"M{size - 12},{33 - 4.5} l1.5,-3.5", "none", "#5a3412", 1.5)
    o += rr(8, 6, size - 16, 12, 6, "#ffffff", None, extra='opacity="0.35"')
    o += rr(1.5, 1.5, size - 3, size - 7, 14, "none", INK, 2.5)
    for nx, ny in [(11, 11), (size - 11, 11)]:
        o += circle(nx, ny, 2.4, "#8d8a85", INK, 1.1)
    write_svg(rel, size, size, o, defs=defs)


def sheaf_art(rel):
    """The Harvest's prize: a big sheaf with a ribbon and a pumpkin at its foot, 120 x 130."""
    w, h = 120, 130
    o = ""
    for k in range(-4, 5):
        x0, y0 = 60 + k * 3, 104
        x1, y1 = 60 + k * 10, 26 + abs(k) * 4
        o += path(f"M{x0},{y0} Q{60 + k * 5},60 {x1},{y1}", "none", INK, 4.5)
        o += path(f"M{x0},{y0} Q{60 + k * 5},60 {x1},{y1}", "none", "#d9a441", 2.5)
        o += ellipse(x1, y1 - 8, 5, 11, "#f2c14a", INK, 1.8, extra=f'transform="rotate({k * 8} {x1} {y1 - 8})"')
    o += rr(38, 66, 44, 12, 4, "#d9372a", INK, 2.2)
    o += poly([(60, 72), (44, 90), (52, 92), (60, 78), (68, 92), (76, 90)], "#d9372a", INK, 2)
    o += ellipse(92, 112, 20, 15, "#f08a2a", INK, 2.4) + path("M84,100 Q80,112 84,124 M100,100 Q104,112 100,124", "none", "#b85a10", 1.8)
    o += rr(89, 92, 6, 9, 2, "#5a7a22", INK, 1.6)
    write_svg(rel, w, h, o)


def board_tab(name, x, icon_rel_on, icon_rel_off, label, locked=False):
    """Tab clip: frame 1 chosen, 2 not chosen, 3 (the Harvest's alone) locked."""
    def face(art_, dim_):
        return [img(art_, -TAB_W / 2, 0),
                text(-TAB_W / 2 + 36, 6, TAB_W - 44, 44, 24, label, color="#fff7e0" if not dim_ else "#e8d8bc", outline="#4a2c12")]
    fr = [frame(1, face(icon_rel_on, False)), frame(2, face(icon_rel_off, True))]
    if locked:
        fr.append(frame(3, face(icon_rel_off, True) + [img("ui/padlock_small", TAB_W / 2 - 10, 12, "center")]))
    return clip(name, fr, x, TAB_Y, frames=len(fr), stop=True, hand=True)


def add_to(symbols, label_button, body_outline):
    tab_art("levels/tab_spring_on", flower_icon, True)
    tab_art("levels/tab_spring_off", flower_icon, False)
    tab_art("levels/tab_harvest_on", sheaf_icon, True)
    tab_art("levels/tab_harvest_off", sheaf_icon, False)
    tile_harvest_art("levels/tile_harvest")
    sheaf_art("ui/sheaf")
    ui.ribbon_art("ui/ribbon_news", 250, 52, "#4aa838")

    # Level select: the first season's tiles stay in `container`; the Harvest's tiles,
    # levels 11 to 20, lie on the same spots in `harvest`, shown when its tab is chosen.
    sel = find(symbols, "SelectLevel")
    container = kid(sel, "container")
    harvest = []
    for n in range(11, 21):
        spring_tile = kid(container, f"level{n - 10}")
        tile = clip(f"level{n}", [
            frame(k, [img("levels/tile_harvest", 0, 0, "center"), text(-40, -44, 80, 58, 44, str(k + 10), outline="#6a2e10")]) for k in range(1, 11)
        ] + [frame(1, [
            clip("lacat", [frame(k, [img("levels/tile_shade", 0, 0, "center"), img("ui/padlock_small", 22, 16, "center")]) for k in range(1, 11)], frames=10, stop=True),
            clip("current", [img("levels/current", 0, -2, "center")]),
        ], to=10), frame(1, [
            stars_clip("stars", 0, 26, "ui/star_small_on", "ui/star_small_off", 21, True),
            text(-54, 42, 108, 28, 22, "", name="bestTime", color="#fff7e0", outline="#3b2a1a"),
        ], to=10)], spring_tile.attrs["x"], spring_tile.attrs["y"], frames=10, stop=True, hand=True)
        harvest.append(tile)
    at = sel.kids.index(container) + 1
    sel.kids[at:at] = [
        clip("harvest", harvest, visible=False),
        board_tab("springTab", SPRING_X, "levels/tab_spring_on", "levels/tab_spring_off", "Spring"),
        board_tab("harvestTab", HARVEST_X, "levels/tab_harvest_on", "levels/tab_harvest_off", "Harvest", locked=True),
    ]
    # Drawn after the board, so the tabs lie over its top rim.

    # The first season's congratulations say the second has opened.
    congra = find(symbols, "Congratulations")
    # A sash over the board's lower left corner, clear of the tractor and the mini ad.
    congra.kids.insert(len(congra.kids) - 3, sprite("harvestOpen", [
        img("ui/ribbon_news", 0, 0, "center"),
        text(-100, -27, 200, 36, 22, "The Harvest is open!", name="title", outline="#1f5512"),
    ], 252, 336, rotation=-4))

    # The Harvest's own congratulations, after the win of its last course.
    random.seed(17)
    symbols.append(symbol("harvestLeaves", [
        rect(round(random.uniform(SCREEN_X0, SCREEN_X0 + SCREEN_W), 1), round(random.uniform(-60, 560), 1), 9, 6,
             random.choice(AUTUMN), name="confetti")
        for _ in range(90)
    ], cls="MenuMotion"))
    base = find(symbols, "Congratulations")
    backdrop_, more_, ad_, again_ = (k for k in base.kids if k.attrs.get("art") == "screens/backdrop_sunset" or
                                     k.attrs.get("name") in ("moreg", "miniAd", "playAgain"))
    # The champion's tractor stands on the board's bottom edge, as on the first season's screen.
    tractor = next(k for k in base.kids if k.attrs.get("name") == "champion")
    tractor_ = N("clip", dict(tractor.attrs, x=236), tractor.kids)
    symbols.append(symbol("HarvestCongratulations", [
        backdrop_,
        inst("harvestLeaves", "confetti"),
        img("ui/board_result", 115, 110),
        img("ui/sheaf", 140, 146),
        text(265, 160, 300, 40, 26, "You won the Harvest!", color="#fff7e0", outline=body_outline),
        text(265, 203, 300, 34, 22, "Twenty races, twenty wins:", color="#ffe27a", outline=body_outline),
        text(265, 231, 300, 34, 22, "the champion of the county!", color="#ffe27a", outline=body_outline),
        tractor_,
        img("ui/trophy", 400, 262, scaleX=0.72, scaleY=0.72),
        ribbon_node("HARVEST CHAMPION!"),
        more_,
        ad_,
        again_,
    ], cls="CompositedClip"))

    # Instructions: spikes, mines and bonuses are met on the Harvest's courses.
    ins = find(symbols, "Instructions")
    for k in ins.kids:
        if k.tag != "text":
            continue
        if k.attrs.get("text") == "Avoid the spikes!":
            k.attrs.update(text="Avoid the spikes and mines of the Harvest!", height=58, y=244, wrap=True)
        elif k.attrs.get("text") == "Grab the bonuses!":
            k.attrs.update(text="Grab the bonuses on the Harvest courses!", height=58, y=308, wrap=True)
    at = next(i for i, k in enumerate(ins.kids) if k.attrs.get("art") == "ui/spikes")
    ins.kids[at].attrs.update(x=356, y=262, scaleX=0.8, scaleY=0.8)
    ins.kids.insert(at + 1, img("pickups/mina", 390, 258, scaleX=0.7, scaleY=0.7))


def ribbon_node(label):
    return sprite(None, [img("ui/ribbon_wide", 0, 0, "center"),
                         text(-170, -33, 340, 46, 28, label, outline="#5c140a")], 350, 100)
