"""The promotion: the big ad's board with its tab and close button, the mini ad's frame, the social button."""
import menuart
import ui
from common import *
from lib import *


def add_to(symbols):
    menuart.tab_art("promo/open_tab")
    ui.round_button_art("promo/close", 58, "red", "cross", 12)
    ui.round_button_art("promo/close_down", 58, "orange", "cross", 12)
    menuart.ad_frame_art("promo/ad_frame", 466, 366)
    menuart.ad_frame_art("promo/mini_frame", 270, 210)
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
