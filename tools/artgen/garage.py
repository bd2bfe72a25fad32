"""The garage (Select): the four tractors, each with its lock, and the browse buttons."""
import tractors as T
from widgets import backdrop, label_button, more_button, play_button, ribbon
from common import *
from lib import *
import ui


def add_to(symbols):
    LOCK_TEXT = ["", "Win level 2", "Win level 5", "Win level 8"]
    trucks = []
    for k in range(4):
        fr = []
        for j in range(4):
            fr.append(frame(j + 1, [
                img(f"tractors/garage{j}", 0, 0),
                img("hud/plaque_wide", 81, 190),
                text(81, 190, 178, 32, 22, T.TRACTORS[j]["name"], outline="#5a3412"),
            ]))
        # The lock's origin is the picture's centre, (258, 267) on the screen; the board's
        # top-left corner is (60, 150).
        lock = clip("lacat", [frame(j + 1, [img("ui/board_garage_shade", -198, -117), img("ui/padlock", 0, -22, "center", scaleX=1.4, scaleY=1.4),
                                             text(-110, 56, 220, 36, 24, LOCK_TEXT[j] or "Locked", outline="#3b2a1a")]) for j in range(4)],
                    170, 90, frames=4, stop=True)
        fr.append(frame(1, [lock], to=4))
        trucks.append(clip(f"truck{k}", fr, 88, 177, frames=4, stop=True, visible=(k == 0)))
    symbols.append(symbol("Select", [
        backdrop("backdrop_menu"),
        img("ui/board_garage", 60, 150),
        *trucks,
        ribbon(350, 70, "CHOOSE YOUR TRACTOR", size=26),
        button("prevBtn", 56, 282, [img("buttons/prev_arrow", 0, 0, "center")]),
        button("nextBtn", 460, 282, [img("buttons/next_arrow", 0, 0, "center")]),
        play_button("playSelect", 590, 270),
        label_button("playDisabled", 590, 270, "buttons/play_disabled", 184, 68, "PLAY", "grey", 30, 16),
        # Clear of the screen's edge on a 4:3 screen too.
        more_button(584, 350),
        # Under the board: how the tractor on view compares with the others, a row of pips
        # for each stat (the game shows as many as the race's tuning gives it).
        sprite("stats", [img("ui/stats_plate", 0, 0)] + [
            sprite(name, [text(6, 4, 120, 30, 22, label, outline="#5a3412")]
                   + [img("ui/pip_off", 13 + 22 * i, 38) for i in range(5)]
                   + [sprite(f"on{i + 1}", [img("ui/pip_on", 13 + 22 * i, 38)]) for i in range(5)], 132 * k, 0)
            for k, (name, label) in enumerate((("speed", "SPEED"), ("grip", "GRIP"), ("weight", "WEIGHT")))], 60, 430),
        inst("socialButton", "facebook_btn", 594, 428),
    ], cls="Select"))
