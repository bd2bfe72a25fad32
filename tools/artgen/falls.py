"""Pieces falling over the whole screen (clips/MenuMotion): confettiFall, and the race's weather rainFall and snowFall."""
import random
from common import *
from lib import *


def add_to(symbols):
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
