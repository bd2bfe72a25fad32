"""The level select's third board, "Custom": the player's own courses and course packs,
ten tiles a page with the course's name, its stars and best time, a cover for a course
that cannot be raced, the page arrows and a line for an empty folder.
add_to(symbols) places them into the level select seasons.py laid out."""
from common import *
from lib import *
from records import find, kid, stars_clip
import seasons

CUSTOM_X = 516


def pencil_icon(cx, cy, s):
    """A yellow pencil lying across the tab, its tip down to the left."""
    d = (f"M{f(cx - s * 0.9)},{f(cy + s * 0.9)} L{f(cx - s * 0.55)},{f(cy + s * 0.1)} L{f(cx + s * 0.6)},{f(cy - s * 1.05)} "
         f"L{f(cx + s * 1.05)},{f(cy - s * 0.6)} L{f(cx - s * 0.1)},{f(cy + s * 0.55)} Z")
    o = path(d, "#f7c531", INK, 1.6)
    o += path(f"M{f(cx - s * 0.9)},{f(cy + s * 0.9)} L{f(cx - s * 0.55)},{f(cy + s * 0.1)} L{f(cx - s * 0.1)},{f(cy + s * 0.55)} Z",
              "#f2d8a8", INK, 1.4)
    return o + path(f"M{f(cx + s * 0.6)},{f(cy - s * 1.05)} L{f(cx + s * 1.05)},{f(cy - s * 0.6)}", "none", "#d9372a", 3)


def tile_custom_art(rel, size=86):
    """A custom course's tile: a sky-blue face over a strip of drawn hills."""
    o = rr(1.5, 5.5, size - 3, size - 7, 14, "#1f4f7a", INK, 2.5)
    gid = uid("tc")
    defs = lin(gid, [(0, "#8fd0f4"), (1, "#3f8fc8")])
    o += rr(1.5, 1.5, size - 3, size - 7, 14, f"url(#{gid})", INK, 2.5)
    o += path(f"M4,{size - 20} Q{size * 0.3},{size - 34} {size / 2},{size - 22} T{size - 4},{size - 26}", "none", "#ffffff", 2.4,
              extra='stroke-dasharray="5 4" opacity="0.8"')
    o += rr(8, 6, size - 16, 12, 6, "#ffffff", None, extra='opacity="0.35"')
    o += rr(1.5, 1.5, size - 3, size - 7, 14, "none", INK, 2.5)
    write_svg(rel, size, size, o, defs=defs)


def arrow_art(rel, left):
    """A round wooden page button with an arrow."""
    w = 56
    o = circle(w / 2, w / 2, w / 2 - 2, WOOD, INK, 2.5)
    pts = [(35, 15), (18, 28), (35, 41)] if left else [(21, 15), (38, 28), (21, 41)]
    o += poly(pts, "#fff7e0", INK, 2)
    write_svg(rel, w, w, o)


def tile_open_art(rel, size=86):
    """The browser's tile that opens a course file of the device: a big plus on blue."""
    o = rr(1.5, 5.5, size - 3, size - 7, 14, "#1f4f7a", INK, 2.5)
    gid = uid("to")
    defs = lin(gid, [(0, "#6fb8e8"), (1, "#2f7ab8")])
    o += rr(1.5, 1.5, size - 3, size - 7, 14, f"url(#{gid})", INK, 2.5)
    o += rr(size / 2 - 6, 12, 12, 34, 5, "#fff7e0", INK, 2)
    o += rr(size / 2 - 17, 23, 34, 12, 5, "#fff7e0", INK, 2)
    o += rr(size / 2 - 4.5, 13.5, 9, 31, 4, "#fff7e0", None)
    write_svg(rel, size, size, o, defs=defs)


def add_to(symbols):
    seasons.tab_art("levels/tab_custom_on", pencil_icon, True)
    seasons.tab_art("levels/tab_custom_off", pencil_icon, False)
    tile_custom_art("levels/tile_custom")
    tile_open_art("levels/tile_open")
    arrow_art("ui/page_prev", True)
    arrow_art("ui/page_next", False)

    sel = find(symbols, "SelectLevel")
    container = kid(sel, "container")
    tiles = []
    for k in range(1, 11):
        spot = kid(container, f"level{k}")
        tiles.append(clip(f"custom{k}", [
            img("levels/tile_custom", 0, 0, "center"),
            text(-46, -42, 92, 56, 22, "", name="title", outline="#12324f", wrap=True),
            clip("lacat", [img("levels/tile_shade", 0, 0, "center"),
                           text(-46, -16, 92, 30, 22, "unavailable", color="#ffe0d0", outline="#5c140a")]),
            stars_clip("stars", 0, 26, "ui/star_small_on", "ui/star_small_off", 21, True),
            text(-54, 42, 108, 28, 22, "", name="bestTime", color="#fff7e0", outline="#3b2a1a"),
            clip("openFace", [img("levels/tile_open", 0, 0, "center"),
                              text(-46, 10, 92, 56, 22, "Open a file", outline="#12324f", wrap=True)], visible=False),
        ], spot.attrs["x"], spot.attrs["y"], hand=True))
    board = clip("custom", tiles + [
        text(110, 240, 480, 80, 22, "No courses yet: put course files in the courses folder of the game's data folder.",
             name="empty", color="#fff7e0", outline="#3b2a1a", wrap=True),
        text(240, 230, 360, 80, 22, "Open a course file of this device with the tile.",
             name="emptyBrowser", color="#fff7e0", outline="#3b2a1a", wrap=True, visible=False),
        clip("customPrev", [img("ui/page_prev", -28, -28)], 78, 300, hand=True),
        clip("customNext", [img("ui/page_next", -28, -28)], 622, 300, hand=True),
        text(250, 408, 200, 30, 22, "", name="page", color="#fff7e0", outline="#3b2a1a"),
    ], visible=False)
    at = sel.kids.index(kid(sel, "harvest")) + 1
    sel.kids[at:at] = [board]
    at = sel.kids.index(kid(sel, "harvestTab")) + 1
    sel.kids[at:at] = [seasons.board_tab("customTab", CUSTOM_X, "levels/tab_custom_on", "levels/tab_custom_off", "Custom")]
