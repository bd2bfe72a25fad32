"""The loading screen (preloaderScreen: the breathing logo and the bar) and the root symbol Main."""
import math
import menuart
from widgets import backdrop
from common import *
from lib import *


def add_to(symbols):
    menuart.bar_art()
    bar_frames = [frame(1, [img("preloader/bar_track", 0, 0)], to=100)]
    for k in range(1, 101):
        w = 290 * k / 100
        bar_frames.append(frame(k, [img("preloader/bar_fill", 5, 5, width=round(w, 1), height=20),
                                    img("preloader/tractor", round(5 + w - 30, 1), -24)]))
    symbols.append(symbol("preloaderScreen", [
        backdrop("backdrop_menu"),
        # The logo breathes while the game loads: two seconds in, two out.
        clip("loadingLogo", [
            frame(k + 1, [img("title/logo", 350, 175, "center", scaleX=round(1 + 0.03 * math.sin(k * math.pi / 30), 4),
                              scaleY=round(1 + 0.03 * math.sin(k * math.pi / 30), 4))]) for k in range(60)
        ], frames=60),
        text(200, 296, 300, 40, 30, "Loading...", color="#ffffff", outline="#3b2a1a"),
        # The game steps preloaderBar, which stays hidden; loadingBar shows where it stands: the
        # bar fills and the little tractor drives along it.
        clip("preloaderBar", bar_frames, 200, 362, frames=100, stop=True),
        clip("loadingBar", bar_frames, 200, 362, frames=100, stop=True),
    ], cls="preloaderScreen_1"))
    symbols.append(symbol("Main", [frame(1, [inst("preloaderScreen", "preloaderScreen")])], cls="Main", frames=3, stop=True))
