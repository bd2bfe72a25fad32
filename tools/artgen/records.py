"""Art and catalogue nodes of the player's records: medal stars on the Win screen and the
level tiles, the best time, the ghost switch on the title and the garage's greeting of a
newly unlocked tractor. add_to(symbols, ...) places them into the screens gen.py built."""
from common import *
import ui
from lib import *

GOLD, GOLD_HI, DIM, DIM_HI = "#ffd23a", "#fff6c8", "#8a6a3e", "#a98a5c"


def star_art(rel, s, lit):
    w = s * 2 + 6
    o = ui.icon("star", w / 2, w / 2 + 1, s, GOLD if lit else DIM)
    o += ui.icon("star", w / 2 - s * 0.15, w / 2 + 1 - s * 0.2, s * 0.45, GOLD_HI if lit else DIM_HI, "none")
    write_svg(rel, w, w, o)
    return w


def sparkle_art(rel):
    """A four-pointed glint, 40 x 40."""
    pts = []
    for k in range(8):
        r = 19 if k % 2 == 0 else 5
        a = math.pi / 4 * k
        pts.append((20 + r * math.sin(a), 20 - r * math.cos(a)))
    write_svg(rel, 40, 40, poly(pts, "#fff6c8", "#e0a21a", 1.5))


def ghost_icon_art(rel, on):
    """The switch's face: a tractor outline, solid when on, faint and crossed when off."""
    w, h = 172, 60
    defs, o = ui.btn_shape(w, h, "blue" if on else "grey")
    body = rr(20, 18, 30, 14, 3, "#ffffff", "#ffffff", 1) + rr(38, 10, 12, 12, 2, "#ffffff", "#ffffff", 1)
    body += circle(27, 35, 7, "none", "#ffffff", 3) + circle(47, 37, 5, "none", "#ffffff", 3)
    o += g(body, extra=f'opacity="{0.95 if on else 0.45}"')
    if not on:
        o += path("M18,42 L56,10", "none", "#ffffff", 3.5)
    write_svg(rel, w, h, o, defs=defs)


def world_icon_art(rel, on):
    """The world records switch's face: a globe, solid when on, faint and crossed when off."""
    w, h = 172, 60
    defs, o = ui.btn_shape(w, h, "green" if on else "grey")
    globe = circle(36, 30, 16, "none", "#ffffff", 3)
    globe += path("M20,30 L52,30 M36,14 L36,46", "none", "#ffffff", 2.5)
    globe += path("M36,14 C26,20 26,40 36,46 C46,40 46,20 36,14", "none", "#ffffff", 2.5)
    o += g(globe, extra=f'opacity="{0.95 if on else 0.45}"')
    if not on:
        o += path("M18,46 L56,12", "none", "#ffffff", 3.5)
    write_svg(rel, w, h, o, defs=defs)


def stars_clip(name, x, y, art_on, art_off, gap, empty_first):
    """Clip `name` of three stars: frame k shows k lit (k = 1..3); with empty_first an empty
    first frame comes before them, for a level not won yet."""
    fr = []
    first = 2 if empty_first else 1
    if empty_first:
        fr.append(frame(1, []))
    for k in range(1, 4):
        kids = [img(art_on if i < k else art_off, (i - 1) * gap, 0, "center") for i in range(3)]
        fr.append(frame(first + k - 1, kids))
    return clip(name, fr, x, y, frames=first + 2, stop=True)


def find(symbols, name):
    for s in symbols:
        if s.attrs.get("name") == name:
            return s
    raise KeyError(name)


def kid(node, name):
    for k in node.kids:
        if k.attrs.get("name") == name:
            return k
    raise KeyError(name)


def add_to(symbols, label_button, body_outline):
    star_art("ui/star_on", 15, True)
    star_art("ui/star_off", 15, False)
    star_art("ui/star_small_on", 9, True)
    star_art("ui/star_small_off", 9, False)
    sparkle_art("ui/sparkle")
    ghost_icon_art("buttons/ghost_on", True)
    ghost_icon_art("buttons/ghost_off", False)
    world_icon_art("buttons/world_on", True)
    world_icon_art("buttons/world_off", False)

    # Win: the run's stars in place of the fixed three, its medal, the best time and the
    # record badge. The fixed picture of three stars goes.
    win = find(symbols, "Win")
    win.kids = [k for k in win.kids if k.attrs.get("art") != "ui/stars"]
    win.kids += [
        stars_clip("stars", 200, 298, "ui/star_on", "ui/star_off", 40, False),
        text(110, 314, 180, 32, 22, "Gold medal!", name="medal", color="#ffe27a", outline=body_outline),
        text(285, 304, 260, 32, 22, "Best: 00:00:00", name="bestTime", color="#fff7e0", outline=body_outline),
        # A stamp on the board's lower right, under the best time, clear of the time and its box.
        text(420, 336, 150, 32, 24, "", name="record", color="#ffd23a", outline="#7a2a0a", rotation=-6),
        # The run's place on the world board, once the records server has raced it: under the
        # medal, clear of the stamp on the right.
        text(110, 342, 300, 30, 22, "", name="worldRank", color="#c8f0ff", outline=body_outline),
    ]

    # Level select: a won level's tile shows its stars on the grass and its best time under it.
    sel = find(symbols, "SelectLevel")
    container = kid(sel, "container")
    for tile in container.kids:
        tile.kids.append(frame(1, [
            stars_clip("stars", 0, 26, "ui/star_small_on", "ui/star_small_off", 21, True),
            text(-54, 42, 108, 28, 22, "", name="bestTime", color="#fff7e0", outline="#3b2a1a"),
        ], to=10))

    # Title: the ghost switch.
    title = find(symbols, "TitleScreen")
    title.kids.append(clip("ghostBtn", [
        frame(1, [img("buttons/ghost_on", 0, 0, "center"),
                  text(-26, -29, 110, 52, 22, "GHOST ON", outline="#154a7a")]),
        frame(2, [img("buttons/ghost_off", 0, 0, "center"),
                  text(-26, -29, 110, 52, 22, "GHOST OFF", outline="#55524e")]),
        # The world record's run instead of the player's own.
        frame(3, [img("buttons/ghost_on", 0, 0, "center"),
                  text(-26, -29, 110, 52, 22, "WORLD GHOST", outline="#154a7a")]),
    ], 100, 466, frames=3, stop=True, hand=True))
    # Title: the world records switch, off until the player turns it on.
    title.kids.append(clip("worldBtn", [
        frame(1, [img("buttons/world_on", 0, 0, "center"),
                  text(-26, -29, 110, 52, 22, "WORLD ON", outline="#1f5512")]),
        frame(2, [img("buttons/world_off", 0, 0, "center"),
                  text(-26, -29, 110, 52, 22, "WORLD OFF", outline="#55524e")]),
    ], 100, 404, frames=2, stop=True, hand=True))

    # Garage: the greeting of a tractor the last win unlocked; hidden until then.
    sparkles = []
    spots = [(-150, -60), (140, -70), (-110, 40), (160, 30), (0, -95), (-40, 60), (90, -20)]
    for n in range(1, 31):
        kids = []
        for i, (sx, sy) in enumerate(spots):
            phase = (n + i * 4) % 12
            sc = round(0.3 + 0.7 * (1 - abs(phase - 6) / 6), 3)
            kids.append(img("ui/sparkle", sx, sy, "center", scaleX=sc, scaleY=sc, alpha=round(0.4 + 0.6 * sc, 3)))
        sparkles.append(frame(n, kids))
    garage = find(symbols, "Select")
    garage.kids.append(clip("newTractor", [
        clip("sparkles", sparkles, 0, 0, frames=30),
        img("ui/ribbon_green", 0, 0, "center"),
        text(-150, -33, 300, 46, 30, "New tractor!", name="title", outline="#1f5512"),
    ], 258, 148, visible=False))
