"""The level select's tally of the stars won over both seasons, between the board and its buttons."""
from lib import *
from widgets import BODY
from records import find


def add_to(symbols):
    select = find(symbols, "SelectLevel")
    select.kids.append(sprite("starTally", [
        img("ui/star_small_on", -84, 8, "center"),
        text(-70, -8, 190, 32, 22, "", name="count", color="#fff7e0", align="left", outline=BODY),
    ], 350, 400))
