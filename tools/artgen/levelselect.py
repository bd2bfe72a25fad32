"""The level select (SelectLevel): the ten level tiles with their locks and the current level's ring."""
from widgets import backdrop, more_button, play_button, ribbon
from common import *
from lib import *


def add_to(symbols):
    tiles = []
    for n in range(1, 11):
        col, row = (n - 1) % 5, (n - 1) // 5
        # Rows far enough apart for a won tile's stars and best time under it.
        x, y = 130 + col * 110, 210 + row * 128
        tiles.append(clip(f"level{n}", [
            frame(k, [img("levels/tile", 0, 0, "center"), text(-40, -44, 80, 58, 44, str(k), outline="#5a3412")]) for k in range(1, 11)
        ] + [frame(1, [
            clip("lacat", [frame(k, [img("levels/tile_shade", 0, 0, "center"), img("ui/padlock_small", 22, 16, "center")]) for k in range(1, 11)], frames=10, stop=True),
            clip("current", [img("levels/current", 0, -2, "center")]),
        ], to=10)], x, y, frames=10, stop=True, hand=True))
    symbols.append(symbol("SelectLevel", [
        backdrop("backdrop_menu"),
        img("ui/board_levels", 50, 135),
        clip("container", tiles),
        ribbon(350, 70, "CHOOSE A LEVEL"),
        more_button(130, 460),
        inst("socialButton", "facebook_btn", 274, 458),
        play_button("playSelectLvl", 570, 456),
    ], cls="SelectLevel"))
