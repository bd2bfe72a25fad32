"""The menus' and result screens' pictures: level tiles, the trophy, stars, the sad wheel, confetti, the finish
flag, the spikes, insets, the loading bar and the promotion's tab and frames."""
import math
import random
from common import *
from ui import *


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

def stars_art(rel):
    w, h = 130, 44
    o = ""
    for i, (x, s) in enumerate([(24, 13), (65, 17), (106, 13)]):
        y = 26 if i != 1 else 22
        o += icon("star", x, y, s, "#ffd23a")
        o += icon("star", x - s * 0.15, y - s * 0.2, s * 0.45, "#fff6c8", "none")
    write_svg(rel, w, h, o)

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

def inset_art(rel, w, h):
    o = rr(1, 1, w - 2, h - 2, 8, "#3b2a1a", INK, 2, 'fill-opacity="0.55"')
    o += rr(4, 4, w - 8, h - 8, 6, "none", "#f6e3b0", 1.5, 'opacity="0.4"')
    write_svg(rel, w, h, o)

def dim_art():
    pass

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
