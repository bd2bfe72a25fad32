"""The title's "Offers from the internet" switch, beside GHOST: a globe, solid when the
player lets the game fetch its offers, faint and crossed when not. add_to(symbols) places
it on the title screen gen.py built."""
from common import *
import ui
from lib import *
from records import find

W, H = 222, 60


def offers_icon_art(rel, on):
    defs, o = ui.btn_shape(W, H, "blue" if on else "grey")
    cx, cy, r = 34, 27, 13
    globe = circle(cx, cy, r, "none", "#ffffff", 3)
    globe += path(f"M{cx - r},{cy} L{cx + r},{cy}", "none", "#ffffff", 2.2)
    globe += path(f"M{cx},{cy - r} Q{cx - 11},{cy} {cx},{cy + r} Q{cx + 11},{cy} {cx},{cy - r}", "none", "#ffffff", 2.2)
    o += g(globe, extra=f'opacity="{0.95 if on else 0.45}"')
    if not on:
        o += path(f"M{cx - 17},{cy + 15} L{cx + 17},{cy - 15}", "none", "#ffffff", 3.5)
    write_svg(rel, W, H, o, defs=defs)


def add_to(symbols):
    offers_icon_art("buttons/offers_on", True)
    offers_icon_art("buttons/offers_off", False)
    title = find(symbols, "TitleScreen")
    label = "Offers from the internet"
    title.kids.append(clip("offersBtn", [
        frame(1, [img("buttons/offers_on", 0, 0, "center"),
                  text(-60, -30, 164, 54, 22, label, outline="#154a7a", wrap="true")]),
        frame(2, [img("buttons/offers_off", 0, 0, "center"),
                  text(-60, -30, 164, 54, 22, label, outline="#55524e", wrap="true")]),
    ], 312, 466, frames=2, stop=True, hand=True))
