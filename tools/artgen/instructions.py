"""The how-to-play screen (Instructions) and the pedals' pictures it shows."""
import hudart
from widgets import BODY, backdrop, more_button, play_button, ribbon
from common import *
from lib import *


def add_to(symbols):
    for kind, rel in (("acc", "acc"), ("brake", "brake"), ("tilt_back", "tilt_back"), ("tilt_fwd", "tilt_fwd")):
        hudart.pedal_art(f"pedals/{rel}", kind, False)
        hudart.pedal_art(f"pedals/{rel}_down", kind, True)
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
