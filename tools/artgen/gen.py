"""Writes every SVG under assets/art, the symbol catalogue assets/library.xml and the desktop
icon assets/icon/tractor-race.svg.

Run: python3 tools/artgen/gen.py   (then tools/artgen/check.py; preview.py renders a symbol to PNG)

The pictures are drawn in a fixed order (their gradients are numbered as they are made), and each screen's
symbols come from a module of its name: title.py, garage.py, levelselect.py, results.py, racehud.py...
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import *
import common
import ui
import titleart
import menuart
import hudart
import scenery
import levelprops
import harvestprops
import hazards
import icon
import records
import offers
import seasons
import custom
import bots
import crate
import promo
import preloader
import title
import instructions
import garage
import levelselect
import falls
import results
import racehud
import settings
import tally
from widgets import BODY, label_button
from lib import *

os.makedirs(ART, exist_ok=True)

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
# Race buttons of 74 design units, their faces 67: 9 mm on a 6.5-inch phone (48 CSS px at 390 px height).
HUD_BUTTON = 74
ui.round_button_art("hud/pause", HUD_BUTTON, "yellow", "pause", 15)
ui.round_button_art("hud/restart", HUD_BUTTON, "orange", "restart", 15)
ui.round_button_art("hud/sound_on", HUD_BUTTON, "blue", "sound_on", 15)
ui.round_button_art("hud/sound_off", HUD_BUTTON, "grey", "sound_off", 15)
ui.round_button_art("hud/more", HUD_BUTTON, "green", "grid", 14)
ui.plaque_art("hud/plaque_small", 118, 36)
ui.plaque_art("hud/plaque_wide", 178, 36)
ui.plaque_art("hud/plaque_level", 118, 40)
ui.plaque_art("hud/plaque_time", 186, 40)
ui.plaque_art("hud/plaque_life", 106, 40)
ui.padlock_art("ui/padlock")
ui.plaque_art("ui/plaque_result", 264, 40)
ui.pip_art("ui/pip_on", True)
ui.pip_art("ui/pip_off", False)
ui.plaque_art("ui/stats_plate", 396, 76)
ui.padlock_art("ui/padlock_small", 0.62)
ui.ribbon_art("ui/ribbon_wide", 420, 70)
ui.ribbon_art("ui/ribbon", 320, 64)
ui.ribbon_art("ui/ribbon_green", 360, 66, "#4aa838")
ui.board_art("ui/board_instructions", 640, 356)
ui.board_art("ui/board_garage", 396, 276)
ui.board_shade_art("ui/board_garage_shade", 396, 276)
ui.board_art("ui/board_levels", 600, 280)
ui.board_art("ui/board_result", 470, 262)
ui.board_art("ui/board_lost", 620, 262)
ui.board_art("ui/board_dialog", 400, 220)
ui.board_art("ui/board_pause", 330, 250)
ui.board_art("promo/board", 500, 400, shadow=False)
levelprops.write_all()
harvestprops.write_all()
titleart.logo_art("title/logo")
titleart.logo_art("title/logo_poles", flags=False)
titleart.flag_cloth_art("title/flag_cloth", 1)
titleart.sun_ray_art("title/sun_ray")
# Drifting clouds are drawn at their own size (no scaling), the cheap way to draw a picture.
CLOUD_SIZES = {"small": 0.6, "mid": 0.85, "big": 1.1}
for size_name, scale in CLOUD_SIZES.items():
    scenery.cloud_art(f"title/cloud_{size_name}", scale)

menuart.trophy_art("ui/trophy")
menuart.stars_art("ui/stars")
menuart.sad_wheel_art("ui/sad_wheel")
menuart.confetti_art("screens/confetti")
menuart.flag_art("ui/finish_flag")
menuart.spike_art("ui/spikes")
for k in ("up", "down", "left", "right"):
    hudart.keycap_art(f"ui/key_{k}", k)
menuart.tile_art("levels/tile")
menuart.tile_lock_art("levels/tile_shade")
menuart.ring_art("levels/current")
menuart.inset_art("ui/inset_wide", 560, 70)
menuart.inset_art("ui/inset_time", 220, 60)

scenery.backdrop("screens/backdrop_title", "day", barn_x=372, tractor_hill=(150, 230, 70), seed=1, clouds=False)
# The barn stands clear of a 4:3 screen, which would show only a sliver of it.
scenery.backdrop("screens/backdrop_menu", "day", barn_x=776, seed=2)
scenery.backdrop("screens/backdrop_sunset", "sunset", barn_x=-60, seed=3)
scenery.backdrop("screens/backdrop_dusk", "dusk", barn_x=760, seed=4)

symbols = []
geo, title_tractor, rival_h = bots.add_to(symbols)
hazards.add_to(symbols)
crate.add_to(symbols)
promo.add_to(symbols)
preloader.add_to(symbols)
title.add_to(symbols, title_tractor, rival_h)
instructions.add_to(symbols)
garage.add_to(symbols)
levelselect.add_to(symbols)
falls.add_to(symbols)
results.add_to(symbols, title_tractor)
racehud.add_to(symbols)

icon.write_icon()
records.add_to(symbols, label_button, BODY)
seasons.add_to(symbols, label_button, BODY)
# Last, so that the pictures before keep their gradient names.
settings.art()
settings.add_to(symbols)
tally.add_to(symbols)
offers.add_to(symbols)
custom.add_to(symbols)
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
