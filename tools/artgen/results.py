"""The result screens Win, Lost and Congratulations, and the quit dialog ExitPopup."""
from widgets import BODY, backdrop, dim, label_button, mini_ad, more_button, ribbon
from common import *
from lib import *


def add_to(symbols, title_tractor):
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
        img("ui/sad_wheel", 350, 176, "center", scaleX=0.95, scaleY=0.95),
        img("ui/inset_wide", 70, 220),
        text(70, 220, 560, 70, 22, "You have to finish on first place. Your current position was 2.", name="mesaj", color="#ffffff", outline="#3b2a1a", wrap=True),
        # What the race came to: the clock when it ended, and the best win of the course.
        img("ui/plaque_result", 80, 302), text(80, 302, 264, 36, 22, "Time: 00:00:00", name="reached", outline="#3b2a1a"),
        img("ui/plaque_result", 356, 302), text(356, 302, 264, 36, 22, "Best: 00:00:00", name="best", outline="#3b2a1a"),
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
        # The tractor the player won with (frame k + 1 for tractor k), standing on the board's edge.
        clip("champion", [frame(k + 1, [img(f"tractors/garage{k}", 0, 0, scaleX=0.52, scaleY=0.52)]) for k in range(4)],
             360, 262, frames=4, stop=True),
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
