"""Writes every SVG under assets/art, the symbol catalogue assets/library.xml and the desktop
icon assets/icon/tractor-race.svg.

Run: python3 tools/artgen/gen.py   (then tools/artgen/check.py; preview.py renders a symbol to PNG)
"""
import math
import os
import random
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *
import common
import ui
import art
import scenery
import tractors as T
import levelprops
import harvestprops
import hazards
import icon
import records
import seasons
from lib import *

os.makedirs(ART, exist_ok=True)

OUT = {"green": "#245e14", "red": "#7a1a0e", "yellow": "#7a520a", "blue": "#154a7a", "wood": "#5a3412", "grey": "#55524e", "teal": "#135c56", "orange": "#8a420a"}

# ---------------------------------------------------------------- common art
ui.button_art("buttons/play", 184, 68, "green", "play", icon_x=34, icon_s=13)
ui.button_art("buttons/play_disabled", 184, 68, "grey", "play", icon_x=34, icon_s=13)
ui.button_art("buttons/next", 184, 68, "green", "right", icon_x=160, icon_s=12)
ui.button_art("buttons/retry", 184, 68, "orange", "restart", icon_x=34, icon_s=13)
ui.button_art("buttons/more", 204, 58, "yellow", "grid", icon_x=28, icon_s=10)
ui.button_art("buttons/yes", 130, 58, "green", "check", icon_x=28, icon_s=11)
ui.button_art("buttons/no", 130, 58, "red", "cross", icon_x=28, icon_s=10)
ui.button_art("buttons/resume", 190, 60, "green", "play", icon_x=32, icon_s=12)
ui.button_art("buttons/menu", 190, 60, "wood", "home", icon_x=32, icon_s=12)
ui.round_button_art("buttons/prev_arrow", 62, "yellow", "left", 14)
ui.round_button_art("buttons/next_arrow", 62, "yellow", "right", 14)
ui.round_button_art("buttons/social", 58, "teal", "community", 16)
# Race buttons of 58 design units: 9 mm on a 6-inch phone (about 120 px at 1080 px height).
HUD_BUTTON = 58
ui.round_button_art("hud/pause", HUD_BUTTON, "yellow", "pause", 12)
ui.round_button_art("hud/restart", HUD_BUTTON, "orange", "restart", 12)
ui.round_button_art("hud/sound_on", HUD_BUTTON, "blue", "sound_on", 12)
ui.round_button_art("hud/sound_off", HUD_BUTTON, "grey", "sound_off", 12)
ui.round_button_art("hud/more", HUD_BUTTON, "green", "grid", 11)
ui.plaque_art("hud/plaque_small", 118, 36)
ui.plaque_art("hud/plaque_wide", 178, 36)
ui.plaque_art("hud/plaque_level", 118, 40)
ui.plaque_art("hud/plaque_time", 186, 40)
ui.plaque_art("hud/plaque_life", 106, 40)
ui.padlock_art("ui/padlock")
ui.padlock_art("ui/padlock_small", 0.62)
ui.ribbon_art("ui/ribbon_wide", 420, 70)
ui.ribbon_art("ui/ribbon", 320, 64)
ui.ribbon_art("ui/ribbon_green", 360, 66, "#4aa838")
ui.board_art("ui/board_instructions", 640, 356)
ui.board_art("ui/board_garage", 396, 276)
ui.board_shade_art("ui/board_garage_shade", 396, 276)
ui.board_art("ui/board_levels", 600, 262)
ui.board_art("ui/board_result", 470, 262)
ui.board_art("ui/board_lost", 620, 262)
ui.board_art("ui/board_dialog", 400, 220)
ui.board_art("ui/board_pause", 330, 250)
ui.board_art("promo/board", 500, 400, shadow=False)
levelprops.write_all()
harvestprops.write_all()
art.logo_art("title/logo")
art.logo_art("title/logo_poles", flags=False)
art.flag_cloth_art("title/flag_cloth", 1)
art.sun_ray_art("title/sun_ray")
# Drifting clouds are drawn at their own size (no scaling), the cheap way to draw a picture.
CLOUD_SIZES = {"small": 0.6, "mid": 0.85, "big": 1.1}
for size_name, scale in CLOUD_SIZES.items():
    scenery.cloud_art(f"title/cloud_{size_name}", scale)

art.trophy_art("ui/trophy")
art.stars_art("ui/stars")
art.sad_wheel_art("ui/sad_wheel")
art.confetti_art("screens/confetti")
art.flag_art("ui/finish_flag")
art.spike_art("ui/spikes")
for k in ("up", "down", "left", "right"):
    art.keycap_art(f"ui/key_{k}", k)
art.tile_art("levels/tile")
art.tile_lock_art("levels/tile_shade")
art.ring_art("levels/current")
art.inset_art("ui/inset_wide", 560, 70)
art.inset_art("ui/inset_time", 220, 60)

scenery.backdrop("screens/backdrop_title", "day", barn_x=372, tractor_hill=(150, 230, 70), seed=1, clouds=False)
scenery.backdrop("screens/backdrop_menu", "day", barn_x=760, seed=2)
scenery.backdrop("screens/backdrop_sunset", "sunset", barn_x=-60, seed=3)
scenery.backdrop("screens/backdrop_dusk", "dusk", barn_x=760, seed=4)

symbols = []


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
        kids.append(text(-w / 2 + 10 + dx, -h / 2 - 1, w - 20, h - 6, size, label, outline=OUT[color]))
    return button(name, x, y, kids, **kw)


def play_button(name, x, y, label="PLAY", art_="buttons/play", color="green", **kw):
    return label_button(name, x, y, art_, 184, 68, label, color, 30, 16, **kw)


def more_button(x, y):
    return label_button("moreg", x, y, "buttons/more", 204, 58, "MORE GAMES", "yellow", 22, 22)


def ribbon(x, y, label, art_="ui/ribbon_wide", w=420, size=30):
    ol = "#1f5512" if "green" in art_ else "#5c140a"
    return sprite(None, [img(art_, 0, 0, "center"), text(-w / 2 + 40, -35 + 2, w - 80, 46, size, label, outline=ol)], x, y)


# ---------------------------------------------------------------- tractors
geo = []
for n in range(6):
    d = T.build_tractor(n)
    geo.append(d)
    if n < 4:
        T.garage_art(f"tractors/garage{n}", T.TRACTORS[n], 340, 190)
for k in range(3):
    T.flame_art(f"fx/boost_flame{k + 1}", k)
TITLE_TR = T.small_tractor_art("title/tractor", T.TRACTORS[0], 3.2)
T.small_tractor_art("preloader/tractor", T.TRACTORS[0], 0.9)
for n in (4, 5):
    RIVAL_H = T.small_tractor_art(f"title/rival{n}", T.TRACTORS[n], 1.6)[1] - 0.8

for n, d in enumerate(geo):
    mk = d["markers"]
    symbols.append(symbol(f"Bot{n}", [marker(k, *mk[k]) for k in ("p1", "p2", "p3", "p4", "p5", "wheel1", "wheel2", "backJoint", "frontJoint")],
                          comment=f"tractor {n} ({T.TRACTORS[n]['name']}): rear wheel r={d['R'] / 30:.3f} m, front r={d['r'] / 30:.3f} m; origin = chassis centroid"))
    kids = [img(f"tractors/bot{n}_body", d["body"][0], d["body"][1])]
    ex, ey = d["exhaust"]
    # The top of the stack, where the race's exhaust puffs leave.
    kids.append(marker("exhaust", ex, ey))
    if n < 4:
        kids.insert(0, clip("effectboost", [frame(k + 1, [img(f"fx/boost_flame{k + 1}", -20, -22, scaleX=1.0 + 0.08 * k, scaleY=1.0 + 0.1 * k)]) for k in range(3)],
                            x=ex, y=ey, frames=3))
    symbols.append(symbol(f"Bot{n}Corp", kids))
    symbols.append(symbol(f"Bot{n}WheelFront", [img(f"tractors/bot{n}_wheel_front", 0, 0, "center")]))
    symbols.append(symbol(f"Bot{n}WheelBack", [img(f"tractors/bot{n}_wheel_back", 0, 0, "center")]))

# ---------------------------------------------------------------- pickups, crate, explosion
hazards.add_to(symbols)

art.crate_art("crate/plank", 78, 8, "plank")
art.crate_art("crate/block_small", 18, 20, "block")
art.crate_art("crate/block", 18, 38, "block")
art.crate_art("crate/block_tall", 18, 58, "block")
# each piece is shrunk by 2.6 x 2.4 in the game, so these sizes land on the fixtures
CRATE = {
    "boxTopL": ("crate/plank", 78, 7.2),
    "boxTopLSmall": ("crate/block_small", 17.55, 19.2),
    "boxTile1": ("crate/block", 17.55, 38.4),
    "boxTile2": ("crate/block_tall", 17.55, 57.6),
    "boxTile3": ("crate/block_tall", 17.55, 57.6),
    "boxDownL": ("crate/plank", 78, 7.2),
    "boxDownLSmall": ("crate/block_small", 17.55, 19.2),
    "boxTile4": ("crate/block", 17.55, 38.4),
}
for sname, (a, w, h) in CRATE.items():
    symbols.append(symbol(sname, [img(a, 0, 0, width=w, height=h)]))

for k in ("flash", "fire", "smoke"):
    art.blast_art(f"fx/blast_{k}", k)


def blast_frames():
    fr = []
    seq = []
    for i in range(1, 40):
        if i <= 3:
            seq.append((i, [("flash", 0.35 + 0.2 * i, 1.0)]))
        elif i <= 8:
            seq.append((i, [("fire", 0.5 + 0.1 * (i - 3), 1.0), ("flash", 0.9 - 0.1 * (i - 3), 0.8)]))
        elif i <= 16:
            seq.append((i, [("smoke", 0.8 + 0.03 * (i - 8), 0.6), ("fire", 1.05 + 0.02 * (i - 8), 1.0 - 0.08 * (i - 8))]))
        else:
            seq.append((i, [("smoke", 1.05 + 0.018 * (i - 16), max(0.05, 0.85 - 0.036 * (i - 16)))]))
    for i, layers in seq:
        fr.append(frame(i, [img(f"fx/blast_{k}", 0, 0, "center", scaleX=round(s, 3), scaleY=round(s, 3), alpha=round(a, 3)) for k, s, a in layers]))
    return fr


symbols.append(symbol("expMina", [clip("anim", blast_frames(), frames=39)], comment="the 39th frame of anim removes the explosion"))

# ---------------------------------------------------------------- promotion
art.tab_art("promo/open_tab")
ui.round_button_art("promo/close", 58, "red", "cross", 12)
ui.round_button_art("promo/close_down", 58, "orange", "cross", 12)
art.ad_frame_art("promo/ad_frame", 466, 366)
art.ad_frame_art("promo/mini_frame", 270, 210)
symbols.append(symbol("BigAdContainerHolder", [
    clip("bg", [img("promo/board", 0, 0), img("promo/ad_frame", 17, 17)], 100, 62),
    clip("container", [clip("ad", [])], 125, 87),
    # At 4:3 the parked tab stands at the screen's left edge, from y 118 to 248: clear of
    # the garage's browse button and the race's restart button.
    clip("openBtn", [img("promo/open_tab", 0, 0)], 702, 118, hand=True),
    clip("closeBtn", [frame(1, [img("promo/close", 0, 0, "center")]), frame(2, [img("promo/close_down", 0, 0, "center")])], 592, 70, frames=2, stop=True, hand=True),
], cls="BigAdContainerHolder_6", comment="parked off-screen until its pictures are ready; the tab sits just right of the 700-unit stage"))
symbols.append(symbol("mobileBigAd", [inst("BigAdContainerHolder", "container", -2000, 0)]))
symbols.append(symbol("mobileSmallAd", [
    clip("adHolder", [], 0, 0),
    clip("frame", [img("promo/mini_frame", -8, -8)], 0, 0),
], cls="_mobileSmallAd_30"))
symbols.append(symbol("socialButton", [img("buttons/social", 0, 0, "center")], cls="facebook_29"))

# ---------------------------------------------------------------- preloader and root
art.bar_art()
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
    clip("preloaderBar", bar_frames, 200, 362, frames=100, stop=True),
], cls="preloaderScreen_1"))
symbols.append(symbol("Main", [frame(1, [inst("preloaderScreen", "preloaderScreen")])], cls="Main", frames=3, stop=True))

# ---------------------------------------------------------------- title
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
symbols.append(symbol("titleRival", [img("title/rival4", 298, round(511 - RIVAL_H, 1), name="rival")], cls="MenuMotion"))
# The logo's top-left corner is (110, 7); its poles stand at x 35 and 445 in it, the cloths from y 108.5.
symbols.append(symbol("titleFlags", [
    img("title/flag_cloth", 110 + 445, 7 + 108.5, name="flag"),
    img("title/flag_cloth", 110 + 35, 7 + 108.5, scaleX=-1, name="flag"),
], cls="MenuMotion"))
symbols.append(symbol("TitleScreen", [
    backdrop("backdrop_title"),
    inst("titleSky", "sky"),
    inst("titleRival", "rival"),
    img("title/tractor", 36, round(413 - (TITLE_TR[1] - 1.6), 1)),
    img("title/logo_poles", 350, 112, "center"),
    inst("titleFlags", "flags"),
    play_button("playTitle", 552, 322),
    more_button(552, 402),
], cls="CompositedClip"))  # one still picture; only the moving parts are drawn again each frame

# ---------------------------------------------------------------- instructions
for kind, rel in (("acc", "acc"), ("brake", "brake"), ("tilt_back", "tilt_back"), ("tilt_fwd", "tilt_fwd")):
    art.pedal_art(f"pedals/{rel}", kind, False)
    art.pedal_art(f"pedals/{rel}_down", kind, True)
BODY = "#4a2c12"
rows = [
    ("pedals/acc", "ui/key_up", "Accelerate"),
    ("pedals/brake", "ui/key_down", "Brake / reverse"),
    ("pedals/tilt_back", "ui/key_left", "Lift the front"),
    ("pedals/tilt_fwd", "ui/key_right", "Tip forward"),
]
ins = [backdrop("backdrop_menu"), img("ui/board_instructions", 30, 78)]
for i, (ped, key, label) in enumerate(rows):
    y = 116 + i * 66
    ins += [img(ped, 54, y, scaleX=0.5, scaleY=0.5), img(key, 110, y + 12),
            text(152, y + 8, 200, 40, 22, label, color="#fff7e0", align="left", outline=BODY)]
# Each picture keeps clear of its text: the texts start at x 436, the pictures end by 424.
ins += [
    img("ui/finish_flag", 380, 118), text(436, 110, 224, 58, 22, "Beat both rivals to the flag!", color="#fff7e0", align="left", outline=BODY, wrap=True),
    img("title/rival5", 362, 206, scaleX=0.42, scaleY=0.42, rotation=-14), text(436, 176, 224, 58, 22, "Keep the cab off the ground!", color="#fff7e0", align="left", outline=BODY, wrap=True),
    img("ui/spikes", 382, 266), text(436, 252, 224, 40, 22, "Avoid the spikes!", color="#fff7e0", align="left", outline=BODY),
    img("pickups/key", 360, 320, scaleX=0.72, scaleY=0.72), img("pickups/boost", 392, 320, scaleX=0.72, scaleY=0.72),
    text(436, 316, 224, 40, 22, "Grab the bonuses!", color="#fff7e0", align="left", outline=BODY),
    text(50, 380, 600, 36, 22, "On a touch screen, use the pedals in the corners.", color="#ffe27a", outline=BODY),
    ribbon(350, 70, "HOW TO PLAY"),
    more_button(150, 475),
    play_button("playInstr", 550, 470),
]
symbols.append(symbol("Instructions", ins, cls="CompositedClip"))

# ---------------------------------------------------------------- garage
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
    play_button("playSelect", 594, 270),
    label_button("playDisabled", 594, 270, "buttons/play_disabled", 184, 68, "PLAY", "grey", 30, 16),
    more_button(594, 350),
    inst("socialButton", "facebook_btn", 594, 428),
], cls="Select"))

# ---------------------------------------------------------------- level select
tiles = []
for n in range(1, 11):
    col, row = (n - 1) % 5, (n - 1) // 5
    x, y = 130 + col * 110, 210 + row * 112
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

# ---------------------------------------------------------------- results
# Confetti pieces over the whole width of a 21:9 screen, falling (clips/MenuMotion).
random.seed(11)
symbols.append(symbol("confettiFall", [
    rect(round(random.uniform(SCREEN_X0, SCREEN_X0 + SCREEN_W), 1), round(random.uniform(-60, 560), 1), 7, 4,
         random.choice(["#e0402c", "#f7c531", "#5cb83a", "#3a8fd8", "#ff8fa3", "#ffffff"]), name="confetti")
    for _ in range(110)
], cls="MenuMotion"))

# The race's weather, over the course and under the race display (clips/MenuMotion).
random.seed(12)
symbols.append(symbol("rainFall", [
    N("rect", dict(name="rain", x=round(random.uniform(SCREEN_X0, SCREEN_X0 + SCREEN_W), 1), y=round(random.uniform(-60, 560), 1),
                   width=1.6, height=14, color="#dce8f4", alpha=0.55, rotation=15))
    for _ in range(90)
], cls="MenuMotion"))
symbols.append(symbol("snowFall", [
    N("rect", dict(name="snow", x=round(random.uniform(SCREEN_X0, SCREEN_X0 + SCREEN_W), 1), y=round(random.uniform(-60, 560), 1),
                   width=3.2, height=3.2, color="#ffffff", alpha=0.9, rotation=45))
    for _ in range(70)
], cls="MenuMotion"))

# The result screens' two buttons stand apart, with the mini ad between them under the board.
RESULT_LEFT, RESULT_RIGHT = 128, 576
MINI_AD_AT = (286, 390)
symbols.append(symbol("Win", [
    backdrop("backdrop_sunset"),
    img("ui/board_result", 115, 110),
    img("ui/trophy", 140, 150),
    text(270, 160, 290, 40, 26, "You came first!", color="#fff7e0", outline=BODY),
    text(270, 210, 290, 34, 22, "Your time", color="#ffe27a", outline=BODY),
    img("ui/inset_time", 305, 246),
    img("ui/stars", 135, 296),
    text(305, 248, 220, 56, 36, "00:00:00", name="time", color="#ffffff", outline="#3b2a1a"),
    ribbon(350, 100, "LEVEL COMPLETE!", "ui/ribbon_green", 360, 28),
    more_button(RESULT_LEFT, 455),
    mini_ad(*MINI_AD_AT),
    label_button("nextLevel", RESULT_RIGHT, 452, "buttons/next", 184, 68, "NEXT", "green", 30, -14),
], cls="CompositedClip"))  # still but for a pressed button or a new mini ad
symbols.append(symbol("Lost", [
    backdrop("backdrop_dusk"),
    img("ui/board_lost", 40, 110),
    img("ui/sad_wheel", 350, 198, "center", scaleX=1.15, scaleY=1.15),
    img("ui/inset_wide", 70, 262),
    text(70, 262, 560, 70, 22, "You have to finish on first place. Your current position was 2.", name="mesaj", color="#ffffff", outline="#3b2a1a", wrap=True),
    ribbon(350, 100, "RACE LOST", "ui/ribbon", 320, 30),
    more_button(RESULT_LEFT, 455),
    mini_ad(*MINI_AD_AT),
    label_button("restart", RESULT_RIGHT, 452, "buttons/retry", 184, 68, "RETRY", "orange", 30, 16),
], cls="CompositedClip"))
symbols.append(symbol("Congratulations", [
    backdrop("backdrop_sunset"),
    inst("confettiFall", "confetti"),
    img("ui/board_result", 115, 110),
    img("ui/trophy", 140, 150),
    text(265, 160, 300, 40, 26, "You won all ten races!", color="#fff7e0", outline=BODY),
    text(265, 203, 300, 34, 22, "The county's fastest", color="#ffe27a", outline=BODY),
    text(265, 231, 300, 34, 22, "tractor driver is you!", color="#ffe27a", outline=BODY),
    # Wheels and all on the board, whose bottom edge is at y 366.
    img("title/tractor", 318, round(356 - TITLE_TR[1] * 0.34, 1), scaleX=0.34, scaleY=0.34),
    ribbon(350, 100, "CONGRATULATIONS!", "ui/ribbon_wide", 420, 28),
    more_button(RESULT_LEFT, 455),
    mini_ad(*MINI_AD_AT),
    label_button("playAgain", RESULT_RIGHT, 452, "buttons/play", 184, 68, "AGAIN", "green", 30, 16),
], cls="CompositedClip"))  # the confetti alone is drawn again each frame
symbols.append(symbol("ExitPopup", [
    dim(0.6),
    img("ui/board_dialog", 150, 150),
    text(160, 185, 370, 50, 28, "Do you want to quit?", color="#fff7e0", outline=BODY),
    label_button("yesBtn", 262, 300, "buttons/yes", 130, 58, "YES", "green", 26, 14),
    label_button("noBtn", 432, 300, "buttons/no", 130, 58, "NO", "red", 26, 14),
]))

# ---------------------------------------------------------------- race HUD, countdown, pedals
for lbl, c in (("3", "red"), ("2", "yellow"), ("1", "yellow")):
    art.counter_art(f"counter/{lbl}", lbl, c)
art.go_badge_art("counter/go")
art.particle_atlas_art("fx/particles")
art.progress_strip_art("hud/progress", 290)
art.strip_marker_art("hud/marker_player", "#ffcf2e", big=True)
art.strip_marker_art("hud/marker_rival1", "#e0402c")
art.strip_marker_art("hud/marker_rival2", "#3a8fd8")
for part in ("track", "fill", "flash"):
    art.life_bar_art(f"hud/life_{part}", part)
art.finish_banner_art("hud/finish_banner")
ui.plaque_art("hud/plaque_tiny", 66, 34)
cf = []
for seg, name in enumerate(("3", "2", "1", "go")):
    s0 = seg * 30 + 1
    pops = [(0, 1.5, 0.4), (1, 1.3, 0.7), (2, 1.15, 0.9), (3, 1.05, 1.0)]
    for i, sc, a in pops:
        cf.append(frame(s0 + i, [img(f"counter/{name}", 0, 0, "center", scaleX=sc, scaleY=sc, alpha=a)]))
    cf.append(frame(s0 + 4, [img(f"counter/{name}", 0, 0, "center")], to=s0 + 23))
    for i in range(6):
        a = round(1.0 - (i + 1) / 7, 3)
        sc = round(1.0 - 0.03 * (i + 1), 3)
        cf.append(frame(s0 + 24 + i, [img(f"counter/{name}", 0, 0, "center", scaleX=sc, scaleY=sc, alpha=a)]))
# The course's name on a plaque over the count, until GO!; the race sets its text.
ui.plaque_art("hud/plaque_title", 420, 50)
cf.insert(0, frame(1, [sprite("levelPlate", [img("hud/plaque_title", -210, -25),
                                             text(-200, -25, 400, 45, 26, "Level 1", name="levelName", outline="#3b2a1a")], 0, -92)], to=96))
symbols.append(symbol("counter", cf, cls="counter", frames=121, comment="3, 2, 1, GO! over 120 frames; frame 121 starts the race"))

HUD_OUT = "#3b2a1a"
symbols.append(symbol("Interfata", [
    # Restart on the far left, pause on the far right: a missed pause never restarts the race.
    button("resetb", 36, 36, [img("hud/restart", 0, 0, "center")]),
    img("hud/plaque_level", 72, 8), text(72, 8, 118, 35, 22, "Level: 1", name="level", outline=HUD_OUT),
    img("hud/plaque_time", 194, 8), text(194, 8, 186, 35, 22, "Time: 00:00:00", name="time", outline=HUD_OUT),
    img("hud/plaque_life", 384, 8), text(384, 8, 106, 35, 22, "Life: 50", name="life", outline=HUD_OUT),
    # Under the life plaque: the bar empties with a flash when the tractor is wrecked.
    sprite("lifeBar", [img("hud/life_track", 0, 0), sprite("lifeFill", [img("hud/life_fill", 0, 0)]),
                       sprite("lifeFlash", [img("hud/life_flash", 0, 0)], alpha=0)], 385, 47),
    # Second row: the place among the three, and the course from start to finish with a pin
    # for each tractor (the rivals' smaller, above and below the player's, so none hides one).
    img("hud/plaque_tiny", 72, 52), text(72, 52, 66, 30, 22, "1st", name="position", outline=HUD_OUT),
    sprite("progress", [img("hud/progress", 0, 0),
                        sprite("player", [img("hud/marker_player", 0, 0, "center")], 9, 5),
                        sprite("rival1", [img("hud/marker_rival1", 0, 0, "center")], 9, 0),
                        sprite("rival2", [img("hud/marker_rival2", 0, 0, "center")], 9, 10)], 146, 60),
    button("moreg", 533, 36, [img("hud/more", 0, 0, "center")]),
    clip("soundBtn", [frame(1, [img("hud/sound_on", 0, 0, "center")]), frame(2, [img("hud/sound_off", 0, 0, "center")])], 598, 36, frames=2, stop=True, hand=True),
    inst("counter", "counter", 350, 215),
    sprite("finishBanner", [
        img("hud/finish_banner", 0, 0, "center"),
        text(-170, -36, 340, 46, 40, "FINISH", outline="#5c140a"),
        img("ui/ribbon", 0, 80, "center"),
        text(-120, 58, 240, 40, 26, "1st place", name="place", outline="#5c140a"),
    ], 350, 138, visible=False),
    clip("chenarPauza", [
        dim(0.45),
        img("ui/board_pause", 185, 140),
        ribbon(350, 146, "PAUSED", "ui/ribbon", 320, 30),
        label_button("resumeBtn", 347, 245, "buttons/resume", 190, 60, "RESUME", "green", 26, 18),
        label_button("menuBtn", 347, 320, "buttons/menu", 190, 60, "GARAGE", "wood", 26, 18),
    ], visible=False),
    # Above the pause panel's dim: a second press of it resumes.
    button("pauseBtn", 663, 36, [img("hud/pause", 0, 0, "center")]),
]))
symbols.append(symbol("ScreenControl", [
    clip("downPedal", [frame(1, [img("pedals/tilt_back", 0, 0, alpha=0.88)]), frame(2, [img("pedals/tilt_back_down", 0, 0, alpha=0.95)])], 12, -122, frames=2, stop=True),
    clip("upPedal", [frame(1, [img("pedals/tilt_fwd", 0, 0, alpha=0.88)]), frame(2, [img("pedals/tilt_fwd_down", 0, 0, alpha=0.95)])], 120, -122, frames=2, stop=True),
    clip("backPedal", [frame(1, [img("pedals/brake", 0, 0, alpha=0.88)]), frame(2, [img("pedals/brake_down", 0, 0, alpha=0.95)])], 478, -122, frames=2, stop=True),
    clip("accPedal", [frame(1, [img("pedals/acc", 0, 0, alpha=0.88)]), frame(2, [img("pedals/acc_down", 0, 0, alpha=0.95)])], 588, -122, frames=2, stop=True),
], cls="ScreenControl", comment="placed at y = 525: the pedals sit above its origin"))

icon.write_icon()
records.add_to(symbols, label_button, BODY)
seasons.add_to(symbols, label_button, BODY)
write_library(common.LIBRARY, symbols, "Symbol catalogue of Tractor Race (format: README.md). Art: art/<path>.svg.")

# sanity: every art file referenced exists
import re
lib = open(common.LIBRARY).read()
missing = sorted({a for a in re.findall(r'art="([^"]+)"', lib) if not os.path.exists(f"{ART}/{a}.svg")})
if missing:
    print("MISSING", missing)
for d in geo:
    print(d)

import xml.etree.ElementTree as _ET
for root, _, files in os.walk(ART):
    for fn in files:
        try:
            _ET.parse(os.path.join(root, fn))
        except Exception as e:
            print("BAD SVG", fn, e)
