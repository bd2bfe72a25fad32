"""The race display: the countdown (counter), the plaques, buttons and pause panel (Interfata), and the
touch pedals (ScreenControl)."""
import hudart
import ui
from widgets import dim, label_button, ribbon
from common import *
from lib import *
from tractors import TRACTORS


BANNER = 0.9


def banner(*values):
    """Design units of the finish banner's board at the size it settles at."""
    return tuple(round(v * BANNER, 3) for v in values)


def add_to(symbols):
    for lbl, c in (("3", "red"), ("2", "yellow"), ("1", "yellow")):
        hudart.counter_art(f"counter/{lbl}", lbl, c)
    hudart.go_badge_art("counter/go")
    hudart.particle_atlas_art("fx/particles")
    hudart.progress_strip_art("hud/progress", 240)
    # Each pin in its tractor's body colour: the player's one of the four, the rivals' their own.
    for k, t in enumerate(TRACTORS):
        if k < 4:
            hudart.player_marker_art(f"hud/marker_player{k}", t["body"])
        else:
            hudart.strip_marker_art(f"hud/marker_bot{k}", t["body"])
    for part in ("track", "fill", "flash"):
        hudart.life_bar_art(f"hud/life_{part}", part)
    # The finish banner pops in and settles at nine tenths of its board's size: its pictures
    # and texts are made at that size, so once settled they are copied, not scaled, each frame.
    hudart.finish_banner_art("hud/finish_banner", BANNER)
    ui.ribbon_art("hud/finish_ribbon", 320, 64, scale=BANNER, gid="ribFinish")
    ui.plaque_art("hud/plaque_tiny", 66, 34)
    cf = []
    for seg, name in enumerate(("3", "2", "1", "go")):
        s0 = seg * 30 + 1
        pops = [(0, 1.5, 0.4), (1, 1.3, 0.7), (2, 1.15, 0.9), (3, 1.05, 1.0)]
        # Each pop-in frame's number is drawn from a picture made at its size: copied, not scaled.
        def face(**kw):
            # GO! is a word: a text over its sign, scaled with it. The sign's own scale stays
            # on its picture, so the pop-in draws it from one made at that size.
            kids = [img(f"counter/{name}", 0, 0, "center", **kw)]
            if name == "go":
                kw.pop("sized", None)
                kids.append(sprite(None, [text(-92, -50, 184, 80, 62, "GO!", outline=INK)], **kw))
            return kids
        for i, sc, a in pops:
            cf.append(frame(s0 + i, face(scaleX=sc, scaleY=sc, alpha=a, sized=True)))
        cf.append(frame(s0 + 4, face(), to=s0 + 23))
        for i in range(6):
            a = round(1.0 - (i + 1) / 7, 3)
            sc = round(1.0 - 0.03 * (i + 1), 3)
            cf.append(frame(s0 + 24 + i, face(scaleX=sc, scaleY=sc, alpha=a)))
    # The course's name on a plaque over the count, until GO!; the race sets its text.
    ui.plaque_art("hud/plaque_title", 420, 50)
    cf.insert(0, frame(1, [sprite("levelPlate", [img("hud/plaque_title", -210, -25),
                                                 text(-200, -25, 400, 45, 26, "Level 1", name="levelName", outline="#3b2a1a")], 0, -92)], to=96))
    symbols.append(symbol("counter", cf, cls="counter", frames=121, comment="3, 2, 1, GO! over 120 frames; frame 121 starts the race"))

    HUD_OUT = "#3b2a1a"
    # Laid out here for a 4:3 screen; the race lays the top bar out afresh for every shape of
    # screen (RaceLayout), by these names. Restart in the far left corner and pause in the far
    # right: a missed pause never restarts the race. The store button sits after the plaques,
    # with the sound button and a gap between it and pause, so no missed pause leaves the game.
    row2 = 56
    symbols.append(symbol("Interfata", [
        button("resetb", 43, 43, [img("hud/restart", 0, 0, "center")]),
        img("hud/plaque_level", 88, 8, name="levelPlaque"), text(88, 8, 118, 35, 22, "Level: 1", name="level", outline=HUD_OUT),
        img("hud/plaque_time", 212, 8, name="timePlaque"), text(212, 8, 186, 35, 22, "Time: 00:00:00", name="time", outline=HUD_OUT),
        img("hud/plaque_life", 588, 88, name="lifePlaque"), text(588, 88, 106, 35, 22, "Life: 50", name="life", outline=HUD_OUT),
        # Under the life plaque: the bar empties with a flash when the tractor is wrecked.
        sprite("lifeBar", [img("hud/life_track", 0, 0), sprite("lifeFill", [img("hud/life_fill", 0, 0)]),
                           sprite("lifeFlash", [img("hud/life_flash", 0, 0)], alpha=0)], 589, 129),
        # Second row: the place among the three, and the course from start to finish with a pin
        # for each tractor in its own colour; the player's, a larger pointed pin, over the rivals'.
        img("hud/plaque_tiny", 88, row2, name="positionPlaque"), text(88, row2, 66, 30, 22, "1st", name="position", outline=HUD_OUT),
        sprite("progress", [img("hud/progress", 0, 0),
                            sprite("rival1", [img("hud/marker_bot4", 0, 0, "center")], 9, 2),
                            sprite("rival2", [img("hud/marker_bot5", 0, 0, "center")], 9, 10),
                            clip("player", [frame(k + 1, [img(f"hud/marker_player{k}", 0, 0, "center")]) for k in range(4)],
                                 9, -6, frames=4, stop=True)], 160, row2 + 14),
        button("moreg", 447, 43, [img("hud/more", 0, 0, "center")]),
        clip("soundBtn", [frame(1, [img("hud/sound_on", 0, 0, "center")]), frame(2, [img("hud/sound_off", 0, 0, "center")])], 571, 43, frames=2, stop=True, hand=True),
        inst("counter", "counter", 350, 215),
        # Its pictures are drawn at each size it pops in at from pictures made at that size.
        sprite("finishBanner", [
            img("hud/finish_banner", 0, 0, "center", sized=True),
            text(*banner(-170, -36, 340, 46, 40), "FINISH", outline="#5c140a"),
            img("hud/finish_ribbon", *banner(-160, 48), sized=True),
            text(*banner(-120, 58, 240, 40, 26), "1st place", name="place", outline="#5c140a"),
        # Its texts are rasterised while it waits hidden, not in the frame the race ends.
        ], 350, 138, visible=False, **{"class": "MadeAheadClip"}),
        clip("chenarPauza", [
            dim(0.45),
            img("ui/board_pause", 185, 140),
            ribbon(350, 146, "PAUSED", "ui/ribbon", 320, 30),
            label_button("resumeBtn", 347, 245, "buttons/resume", 190, 60, "RESUME", "green", 26, 18),
            label_button("menuBtn", 347, 320, "buttons/menu", 190, 60, "GARAGE", "wood", 26, 18),
        ], visible=False),
        # Above the pause panel's dim: a second press of it resumes.
        button("pauseBtn", 657, 43, [img("hud/pause", 0, 0, "center")]),
    # Its still plaques, texts and buttons are drawn over the course from one layer.
    ], cls="LayeredClip"))
    symbols.append(symbol("ScreenControl", [
        clip("downPedal", [frame(1, [img("pedals/tilt_back", 0, 0, alpha=0.88)]), frame(2, [img("pedals/tilt_back_down", 0, 0, alpha=0.95)])], 12, -122, frames=2, stop=True),
        clip("upPedal", [frame(1, [img("pedals/tilt_fwd", 0, 0, alpha=0.88)]), frame(2, [img("pedals/tilt_fwd_down", 0, 0, alpha=0.95)])], 120, -122, frames=2, stop=True),
        clip("backPedal", [frame(1, [img("pedals/brake", 0, 0, alpha=0.88)]), frame(2, [img("pedals/brake_down", 0, 0, alpha=0.95)])], 478, -122, frames=2, stop=True),
        clip("accPedal", [frame(1, [img("pedals/acc", 0, 0, alpha=0.88)]), frame(2, [img("pedals/acc_down", 0, 0, alpha=0.95)])], 588, -122, frames=2, stop=True),
    ], cls="ScreenControl", comment="placed at y = 525: the pedals sit above its origin"))
