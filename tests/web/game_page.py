"""The game's page as the browser tests drive it: where the catalogue puts the buttons and
pedals at one page size, taps, the screen shown, and the page's frame counts."""

import os
import time
import xml.etree.ElementTree as ET

import phone_checks

WIDTH, HEIGHT = 1280, 720
STAGE_W, STAGE_H = 700, 525

Failure = phone_checks.Failure

MENUS = [("TitleScreen", "playTitle", "Instructions"), ("Instructions", "playInstr", "Select"),
         ("Select", "playSelect", "SelectLevel")]


class Layout:
    """Where the catalogue puts the buttons and pedals, in page pixels for one page size."""

    def __init__(self, repo, width, height):
        self.library = ET.parse(os.path.join(repo, "assets", "library.xml")).getroot()
        self.art = os.path.join(repo, "assets", "art")
        self.scale = min(width / STAGE_W, height / STAGE_H)
        self.left = (width - STAGE_W * self.scale) / 2
        self.top = (height - STAGE_H * self.scale) / 2
        # The game's widening of the stage: the visible area's left edge in design units,
        # cut toward zero as the game cuts it.
        width_scale = int(STAGE_H * (max(width, height) / min(width, height)))
        self.offset = int(-((width_scale - STAGE_W) / 2))

    def to_page(self, x, y):
        return self.left + x * self.scale, self.top + y * self.scale

    def node(self, symbol, name):
        sym = self.library.find("symbol[@name='%s']" % symbol)
        found = sym.find(".//*[@name='%s']" % name) if sym is not None else None
        if found is None:
            raise Failure("the catalogue has no %s in %s" % (name, symbol))
        return found

    def button(self, symbol, name):
        """A button or tile whose picture is centred on its position."""
        n = self.node(symbol, name)
        return self.to_page(float(n.get("x")), float(n.get("y")))

    def pedal(self, name):
        n = self.node("ScreenControl", name)
        art = ET.parse(os.path.join(self.art, n.find(".//image").get("art") + ".svg")).getroot()
        w, h = float(art.get("width")), float(art.get("height"))
        shift = -self.offset if name in ("accPedal", "backPedal") else self.offset
        # The overlay sits at the stage's bottom edge.
        return self.to_page(float(n.get("x")) + shift + w / 2, STAGE_H + float(n.get("y")) + h / 2)


def flat(pixels):
    _, _, rows = pixels
    colours = {p for row in rows for p in row}
    return len(colours) < 8


class Game:
    def __init__(self, browser, layout):
        self.browser = browser
        self.layout = layout

    def screen(self):
        return self.browser.evaluate("window.tractorRace ? tractorRace.topScreen() : ''") or ""

    def wait_for(self, name, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            now = self.screen()
            if now == name:
                return
            time.sleep(0.1)
        raise Failure("waited %d s for %s, the screen is %r" % (seconds, name, self.screen()))

    def tap(self, point, touch_id=1):
        self.browser.touch("touchStart", [(touch_id, point[0], point[1])])
        time.sleep(0.15)
        self.browser.touch("touchEnd", [])

    def tap_through(self, steps):
        for symbol, button, next_screen in steps:
            self.wait_for(symbol, 10)
            self.tap(self.layout.button(symbol, button))
            if next_screen:
                self.wait_for(next_screen, 10)

    def reload_once_saved(self, deadline):
        """Lets the save reach the browser's storage (until deadline), reloads the page and taps
        through the menus again."""
        while self.browser.evaluate("tractorRace.saving()") and time.time() < deadline:
            time.sleep(0.1)
        self.browser.call("Page.reload", ignoreCache=True)
        time.sleep(0.5)
        self.wait_for("TitleScreen", 30)
        self.tap_through(MENUS)


def frames(browser):
    return browser.evaluate("tractorRace.frameStats().frames")


def drawn(browser):
    return browser.evaluate("tractorRace.frameStats().drawn")
