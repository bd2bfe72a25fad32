"""The crate's pieces (boxTopL, boxTile1...) and the mine's explosion expMina."""
import crateart
from common import *
from lib import *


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


def add_to(symbols):
    crateart.crate_art("crate/plank", 78, 8, "plank")
    crateart.crate_art("crate/block_small", 18, 20, "block")
    crateart.crate_art("crate/block", 18, 38, "block")
    crateart.crate_art("crate/block_tall", 18, 58, "block")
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
        crateart.blast_art(f"fx/blast_{k}", k)
    symbols.append(symbol("expMina", [clip("anim", blast_frames(), frames=39)], comment="the 39th frame of anim removes the explosion"))
