"""The pieces the screens share: backdrops, the dim under a popup, the mini ad, labelled buttons and ribbons."""
from common import *
from lib import *

OUT = {"green": "#245e14", "red": "#7a1a0e", "yellow": "#7a520a", "blue": "#154a7a", "wood": "#5a3412", "grey": "#55524e", "teal": "#135c56", "orange": "#8a420a"}
# The outline of the text on the screens' boards.
BODY = "#4a2c12"


def backdrop(name):
    # Backdrops cover their whole picture, so they are copied without blending.
    return img(f"screens/{name}", SCREEN_X0, SCREEN_Y0, opaque="true")


def dim(alpha):
    """Darkens the whole screen at any aspect, under a popup."""
    return rect(SCREEN_X0, SCREEN_Y0, SCREEN_W, SCREEN_H, "#1a1008", alpha)


def mini_ad(x, y, scale=0.5):
    """The rotating mini ad, shown at `scale` of its 254 x 194 picture with its top-left at (x, y)."""
    return inst("mobileSmallAd", "miniAd", x + 8 * scale, y + 8 * scale, scaleX=scale, scaleY=scale)


def label_button(name, x, y, art_, w, h, label, color, size=28, dx=14, **kw):
    kids = [img(art_, 0, 0, "center")]
    if label:
        # The label is centred dx off the middle, away from the icon, and kept off the icon's
        # side: a longer word in another language shrinks before it reaches the icon.
        kids.append(text(-w / 2 + 10 + dx + abs(dx), -h / 2 - 1, w - 20 - 2 * abs(dx), h - 6, size, label, outline=OUT[color]))
    return button(name, x, y, kids, **kw)


def play_button(name, x, y, label="PLAY", art_="buttons/play", color="green", **kw):
    return label_button(name, x, y, art_, 184, 68, label, color, 30, 16, **kw)


def more_button(x, y):
    return label_button("moreg", x, y, "buttons/more", 204, 58, "MORE GAMES", "yellow", 22, 22)


def ribbon(x, y, label, art_="ui/ribbon_wide", w=420, size=30):
    ol = "#1f5512" if "green" in art_ else "#5c140a"
    return sprite(None, [img(art_, 0, 0, "center"), text(-w / 2 + 40, -35 + 2, w - 80, 46, size, label, outline=ol)], x, y)
