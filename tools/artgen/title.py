"""The title screen (TitleScreen) and its moving parts: titleSky, titleRival, titleFlags."""
from widgets import backdrop, more_button, play_button
from common import *
from lib import *


def add_to(symbols, title_tractor, rival_h):
    # The title's moving parts: the sun's rays (the sun itself is in the backdrop) turn, clouds drift, the rival drives by along
    # the field under the buttons, the flags on the title flutter (clips/MenuMotion).
    SUN = (520, 70)
    symbols.append(symbol("titleSky", [
        # Twelve slim rays, each a small picture: turning, they cost only the pixels they cover.
        sprite("rays", [sprite(None, [img("title/sun_ray", 50, -12)], rotation=30 * k + 4.5) for k in range(12)], *SUN),
    ] + [img(f"title/cloud_{size_name}", x, y, name="cloud") for (x, y, size_name) in
         [(-330, 52, "mid"), (-160, 28, "mid"), (70, 10, "big"), (310, 70, "small"), (690, 24, "big"), (610, 128, "small"), (860, 56, "mid")]],
        cls="MenuMotion"))
    # Low enough on the field to pass under the More games button.
    # A little smaller than life, so it passes under MORE GAMES without touching it.
    symbols.append(symbol("titleRival", [img("title/rival4", 298, round(511 - rival_h * 0.85, 1), name="rival",
                                             scaleX=0.85, scaleY=0.85, sized=True)], cls="MenuMotion"))
    # The logo's top-left corner is (110, 7); its poles stand at x 35 and 445 in it, the cloths from y 108.5.
    symbols.append(symbol("titleFlags", [
        img("title/flag_cloth", 110 + 445, 7 + 108.5, name="flag"),
        img("title/flag_cloth", 110 + 35, 7 + 108.5, scaleX=-1, name="flag"),
    ], cls="MenuMotion"))
    symbols.append(symbol("TitleScreen", [
        backdrop("backdrop_title"),
        inst("titleSky", "sky"),
        inst("titleRival", "rival"),
        img("title/tractor", 36, round(413 - (title_tractor[1] - 1.6), 1)),
        img("title/logo_poles", 350, 112, "center"),
        inst("titleFlags", "flags"),
        play_button("playTitle", 552, 316),
        more_button(552, 392),
    ], cls="CompositedClip"))  # one still picture; only the moving parts are drawn again each frame
