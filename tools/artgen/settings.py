"""The settings panel over the title (SettingsPanel): the language and the switches that make the game
easier to see, to bear and to press, and the title's gear button that opens it."""
import math
from common import *
from lib import *
import ui
from widgets import BODY, OUT, dim, label_button, ribbon
from records import find, kid

ROWS = 5
ROW0, ROW_STEP = 146, 56
SWITCH_X = 520


def gear_button_art(rel, d=62):
    defs, o, cx, cy, r = ui.round_shape(d, "wood")
    teeth = []
    for i in range(16):
        a = i * math.pi / 8
        rad_ = r * 0.56 if i % 2 == 0 else r * 0.42
        for da in (-0.16, 0.16):
            teeth.append((cx + rad_ * math.cos(a + da), cy + rad_ * math.sin(a + da)))
    o += poly(teeth, "#ffffff", INK, 2.4)
    o += circle(cx, cy, r * 0.17, shade(WOOD, -0.2), INK, 2)
    write_svg(rel, d, d, o, defs=defs)


def switch_art(rel, on):
    w, h = 96, 44
    gid = uid("sw")
    face = "#6bd046" if on else "#a9a49c"
    defs = lin(gid, [(0, shade(face, 0.2)), (1, shade(face, -0.15))])
    o = rr(2, 4, w - 4, h - 6, (h - 6) / 2, "#000000", None, extra='opacity="0.25"')
    o += rr(2, 2, w - 4, h - 6, (h - 6) / 2, f"url(#{gid})", INK, 3)
    knob_x = w - 2 - (h - 6) / 2 if on else 2 + (h - 6) / 2
    o += circle(knob_x, 2 + (h - 6) / 2, (h - 6) / 2 - 4, "#fff7e0", INK, 2.5)
    write_svg(rel, w, h, o, defs=defs)


def shape_marker_art(rel, color, shape):
    """A rival's pin told apart by its shape as well as its colour: a triangle or a square."""
    s = 16
    if shape == "triangle":
        o = poly([(s / 2, 1.5), (s - 1.5, s - 2), (1.5, s - 2)], color, INK, 2)
    else:
        o = rr(2, 2, s - 4, s - 4, 2, color, INK, 2)
    write_svg(rel, s, s, o)


def art():
    from tractors import TRACTORS
    shape_marker_art("hud/marker_bot4_shape", TRACTORS[4]["body"], "triangle")
    shape_marker_art("hud/marker_bot5_shape", TRACTORS[5]["body"], "square")
    gear_button_art("buttons/settings")
    switch_art("ui/switch_on", True)
    switch_art("ui/switch_off", False)
    ui.board_art("ui/board_settings", 500, 390)
    ui.button_art("buttons/done", 160, 58, "green", "check", icon_x=30, icon_s=11)


def switch(name, y):
    # The state's word sits on the knob's free side, so it reads even without its colour.
    return clip(name, [
        frame(1, [img("ui/switch_on", 0, 0, "center"), text(-44, -20, 52, 36, 18, "ON", outline=OUT["green"])]),
        frame(2, [img("ui/switch_off", 0, 0, "center"), text(-4, -20, 52, 36, 18, "OFF", outline=OUT["grey"])]),
    ], SWITCH_X, y, frames=2, stop=True, hand=True)


def add_to(symbols):
    rows = [("Colour-blind markers", "clearMarkersBtn"), ("Less motion", "reducedMotionBtn"),
            ("Bigger buttons", "largeButtonsBtn"), ("Vibration", "vibrationBtn")]
    kids = [
        dim(0.6),
        img("ui/board_settings", 100, 68),
        ribbon(350, 80, "SETTINGS", "ui/ribbon", 320, 28),
        text(136, ROW0 - 20, 180, 40, 22, "Language", color="#fff7e0", align="left", outline=BODY),
        button("langPrev", 350, ROW0, [img("buttons/prev_arrow", 0, 0, "center", scaleX=0.7, scaleY=0.7)]),
        text(376, ROW0 - 20, 148, 40, 22, "", name="languageName", color="#ffe27a", outline=BODY),
        button("langNext", 550, ROW0, [img("buttons/next_arrow", 0, 0, "center", scaleX=0.7, scaleY=0.7)]),
    ]
    for i, (label, name) in enumerate(rows):
        y = ROW0 + ROW_STEP * (i + 1)
        kids.append(text(136, y - 20, 320, 40, 22, label, color="#fff7e0", align="left", outline=BODY))
        kids.append(switch(name, y))
    kids.append(label_button("closeSettings", 350, 430, "buttons/done", 160, 58, "DONE", "green", 26, 16))
    symbols.append(symbol("SettingsPanel", kids, cls="SettingsPanel",
                          comment="the language and the accessibility switches, over the title"))
    # Colour-blind markers: each rival's pin has a shape of its own beside its round one.
    progress = kid(find(symbols, "Interfata"), "progress")
    for rival, k in (("rival1", 4), ("rival2", 5)):
        kid(progress, rival).kids.append(img(f"hud/marker_bot{k}_shape", 0, 0, "center", name="shape", visible="false"))
    title = find(symbols, "TitleScreen")
    title.kids.append(button("settingsBtn", 648, 40, [img("buttons/settings", 0, 0, "center")]))
