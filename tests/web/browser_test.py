#!/usr/bin/env python3
"""The browser build played in a real browser: headless Chromium, driven by touch.

Serves build-web/ on 127.0.0.1, opens it, waits for the game to draw and for the title,
taps Play through to the level select, holds the accelerate pedal (with a second finger
on a tilt pedal for a moment, and a pause on the way during which nothing is drawn) until
level 1 is won, then reloads the page and taps the level 2 tile, which starts a race only if
the saved progress came back. Then a small page of its own (web/checks) runs the browser's
network service against its server, and phone_checks.py plays the page as phones and a
tablet meet it (first and second visits, offline, started upright, a notch).

Usage: browser_test.py REPO_DIR [PAGE_DIR]. Exits 77 (skipped) when the page was not
built or no Chromium is installed, saying why.
"""

import os
import tempfile
import shutil
import sys
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))

import cdp  # noqa: E402
import phone_checks  # noqa: E402
import serve  # noqa: E402

SKIP = 77
WIDTH, HEIGHT = 1280, 720
PAGE_FILES = ("index.html", "sw.js", "manifest.webmanifest", serve.SERVED_LIST)
STAGE_W, STAGE_H = 700, 525


Failure = phone_checks.Failure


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


def expect_paused_then_running(browser, what, hide, show):
    """hide() must stop the game's frames (a focus loss) and its drawing, show() must bring
    them back."""
    hide()
    time.sleep(0.5)
    before, pictures = frames(browser), drawn(browser)
    time.sleep(1.0)
    if frames(browser) != before:
        raise Failure("the game went on running while %s" % what)
    if drawn(browser) != pictures:
        raise Failure("the game went on drawing while %s" % what)
    show()
    time.sleep(1.0)
    if frames(browser) <= before:
        raise Failure("the game did not come back after %s" % what)
    print("pauses while %s (no frame run or drawn), and comes back" % what)


def check_pauses(browser):
    # The browser hides a page when its tab goes to the back; the page hears it as here.
    def set_hidden(hidden):
        browser.evaluate("Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s});"
                         "document.dispatchEvent(new Event('visibilitychange')); 1" % ("true" if hidden else "false"))

    expect_paused_then_running(browser, "the tab is hidden", lambda: set_hidden(True), lambda: set_hidden(False))
    browser.evaluate("delete document.hidden; 1")

    def held(portrait):
        w, h = (HEIGHT, WIDTH) if portrait else (WIDTH, HEIGHT)
        browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=1, mobile=False,
                     screenOrientation={"type": "portraitPrimary" if portrait else "landscapePrimary",
                                        "angle": 0 if portrait else 90})

    rotate_shown = "getComputedStyle(document.getElementById('rotate')).display !== 'none'"

    def upright():
        held(True)
        time.sleep(0.3)
        if not browser.evaluate(rotate_shown):
            raise Failure("an upright phone does not see the turn-your-phone picture")

    def sideways():
        held(False)
        time.sleep(0.3)
        if browser.evaluate(rotate_shown):
            raise Failure("the turn-your-phone picture stays over the game held sideways")

    expect_paused_then_running(browser, "the phone is held upright", upright, sideways)


def check_network(browser, page):
    """The browser's fetch behind the game's Http interface, against the page's server."""
    checks = os.path.join(page, "checks")
    if not os.path.isfile(os.path.join(checks, "http-check.js")):
        raise Failure("no network check in %s (scripts/web builds it)" % checks)
    server, address = serve.serve_in_background(checks, serve.CHECK_FILES)
    try:
        browser.call("Page.navigate", url=address + "http-check.html")
        deadline = time.time() + 30
        result = None
        while result is None and time.time() < deadline:
            time.sleep(0.2)
            result = browser.evaluate("window.httpCheck")
        if result is None:
            raise Failure("the network check gave no result")
        if not result.startswith("all passed"):
            raise Failure("the network check: " + result.replace("\n", "; "))
        print("network (browser fetch): " + ", ".join(line for line in result.splitlines()[1:]))
    finally:
        server.shutdown()


HIDE_WEB_LOCKS = "Object.defineProperty(Navigator.prototype, 'locks', {get: function () { return undefined; }});"


def wait_for_game(tab):
    deadline = time.time() + 30
    while time.time() < deadline and tab.evaluate("window.tractorRace && tractorRace.topScreen()") in (None, ""):
        time.sleep(0.2)


def check_second_tab(browser, address, without_web_locks=False):
    """A second tab on the same site plays from the same progress without saving, as a
    second copy does on the desktop, while the first goes on saving; also on a page
    without Web Locks (plain http away from 127.0.0.1), where the tabs ask each other."""
    how = " (without Web Locks)" if without_web_locks else ""
    if not browser.evaluate("tractorRace.savesProgress()"):
        raise Failure("the only tab of the game does not save" + how)
    second = browser.open_tab("about:blank")
    try:
        second.call("Page.enable")
        if without_web_locks:
            second.call("Page.addScriptToEvaluateOnNewDocument", source=HIDE_WEB_LOCKS)
        second.call("Page.navigate", url=address)
        wait_for_game(second)
        if second.evaluate("tractorRace.savesProgress()") is not False:
            raise Failure("a second tab of the game saves too: the last one to save would win" + how)
        if not browser.evaluate("tractorRace.savesProgress()"):
            raise Failure("the first tab stopped saving when a second one opened" + how)
        print("a second tab plays without saving; the first still saves%s; lasting storage granted: %s"
              % (how, browser.evaluate("tractorRace.storagePersists()")))
    finally:
        browser.close_tab(second)


def check_paused_race(browser, race_start, accelerate):
    """Paused by its button (the pedal let go for the tap, as a player would), the race
    draws nothing until resumed; the pedal is held again after."""
    while time.time() - race_start < 5.5:
        time.sleep(0.1)
    pause = next((b for b in browser.evaluate("tractorRace.buttons()") or [] if b["name"] == "pauseBtn"), None)
    if not pause:
        raise Failure("the race shows no pause button")
    at = (pause["x"] + pause["width"] / 2, pause["y"] + pause["height"] / 2)

    def tap_pause():
        browser.touch("touchStart", [(1, *at)])
        time.sleep(0.15)
        browser.touch("touchEnd", [])

    browser.touch("touchEnd", [])
    time.sleep(0.1)
    tap_pause()
    time.sleep(0.6)
    before = drawn(browser)
    time.sleep(1.5)
    if drawn(browser) != before:
        raise Failure("paused, the race drew %d frames in 1.5 s" % (drawn(browser) - before))
    tap_pause()
    time.sleep(0.5)
    if drawn(browser) <= before:
        raise Failure("resumed, the race draws nothing")
    browser.touch("touchStart", [(1, *accelerate)])
    print("paused by its button the race draws no frame; resumed, it draws again")


MENUS = [("TitleScreen", "playTitle", "Instructions"), ("Instructions", "playInstr", "Select"),
         ("Select", "playSelect", "SelectLevel")]


def check_course_file(browser, game, layout, repo):
    """A course file of the device, opened through the Custom board's picker, is listed
    there and still is after a reload (kept in the browser's storage)."""
    game.tap(layout.button("SelectLevel", "customTab"))
    with open(os.path.join(repo, "assets", "courses", "level1.xml")) as f:
        text = f.read().replace('name="Morning Meadow" season="spring"', 'name="Browser Meadow" season="custom"')
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "browser meadow.xml")
    with open(path, "w") as f:
        f.write(text)
    root = browser.call("DOM.getDocument")["root"]["nodeId"]
    node = browser.call("DOM.querySelector", nodeId=root, selector="#courseFile")["nodeId"]
    if not node:
        raise Failure("the page has no course file picker")
    browser.call("DOM.setFileInputFiles", files=[path], nodeId=node)
    deadline = time.time() + 10
    while "Browser Meadow" not in (browser.evaluate("tractorRace.customCourses()") or []) and time.time() < deadline:
        time.sleep(0.1)
    if "Browser Meadow" not in (browser.evaluate("tractorRace.customCourses()") or []):
        raise Failure("a course file picked on the Custom board is not listed: %r"
                      % browser.evaluate("tractorRace.customCourses()"))
    game.reload_once_saved(deadline)
    if "Browser Meadow" not in (browser.evaluate("tractorRace.customCourses()") or []):
        raise Failure("a picked course file was not kept over a reload: %r"
                      % browser.evaluate("tractorRace.customCourses()"))
    print("a course file picked in the browser is listed on the Custom board and kept over a reload")
    shutil.rmtree(folder, ignore_errors=True)


def run(repo, page):
    chromium = cdp.find_chromium()
    if not chromium:
        print("SKIPPED: no Chromium on PATH (scripts/setup installs Debian's chromium)")
        return SKIP
    if not all(os.path.isfile(os.path.join(page, f)) for f in PAGE_FILES):
        print("SKIPPED: no browser build in %s (scripts/web builds it)" % page)
        return SKIP

    server, address = serve.serve_in_background(page)
    browser = cdp.Browser(chromium, WIDTH, HEIGHT)
    try:
        browser.call("Page.enable")
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                     mobile=False, screenOrientation={"type": "landscapePrimary", "angle": 90})
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        layout = Layout(repo, WIDTH, HEIGHT)
        game = Game(browser, layout)

        start = time.time()
        browser.call("Page.navigate", url=address)
        drawn = None
        while time.time() - start < 30:
            if game.screen() and not flat(browser.screenshot_pixels()):
                drawn = time.time() - start
                break
            time.sleep(0.2)
        if drawn is None:
            raise Failure("the game drew nothing within 30 s of loading")
        print("game drawn (loading screen): %.1f s after loading" % drawn)
        game.wait_for("TitleScreen", 30)
        print("title screen: %.1f s after loading" % (time.time() - start))
        check_pauses(browser)

        game.tap_through(MENUS[:1])
        # What the first tap asked the browser for; headless Chromium may refuse some of it.
        print("after the first tap: full screen %s, sound %s" % (
            browser.evaluate("!!document.fullscreenElement"),
            browser.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")))
        game.tap_through(MENUS[1:] + [("SelectLevel", "playSelectLvl", None)])
        deadline = time.time() + 10
        while game.screen() == "SelectLevel" and time.time() < deadline:
            time.sleep(0.1)
        if game.screen() in ("SelectLevel", ""):
            raise Failure("level 1 did not start")
        race_start = time.time()
        accelerate = layout.pedal("accPedal")
        tilt = layout.pedal("upPedal")
        browser.touch("touchStart", [(1, *accelerate)])
        # A second finger on a tilt pedal comes and goes while the countdown runs (so it
        # tilts nothing); the first finger's pedal must stay held through it.
        time.sleep(1)
        browser.touch("touchStart", [(1, *accelerate), (2, *tilt)])
        time.sleep(0.5)
        # Chromium ends the touches a touchEnd lists.
        browser.touch("touchEnd", [(2, *tilt)])
        check_paused_race(browser, race_start, accelerate)
        before = browser.evaluate("tractorRace.frameStats()")
        seen = set()
        while time.time() - race_start < 180:
            now = game.screen()
            seen.add(now)
            if now in ("Win", "Lost", "Congratulations"):
                break
            time.sleep(0.25)
        stats = browser.evaluate("tractorRace.frameStats()")
        browser.touch("touchEnd", [])
        if game.screen() != "Win":
            raise Failure("holding accelerate did not win level 1: the screen is %r (seen %s)"
                          % (game.screen(), sorted(seen)))
        frames = stats["frames"] - before["frames"]
        seconds = time.time() - race_start
        print("level 1 won by touch in %.1f s" % seconds)
        print("race frames in the browser: %d frames; frame interval mean %.1f ms, p95 %.1f ms, max %.1f ms; "
              "work per frame mean %.1f ms, p95 %.1f ms, max %.1f ms"
              % (frames, stats["intervalMeanMs"], stats["intervalP95Ms"], stats["intervalMaxMs"],
                 stats["workMeanMs"], stats["workP95Ms"], stats["workMaxMs"]))
        game.reload_once_saved(time.time() + 10)
        check_course_file(browser, game, layout, repo)
        game.tap(layout.button("SelectLevel", "springTab"))
        game.tap(layout.button("SelectLevel", "level2"))
        deadline = time.time() + 10
        while game.screen() == "SelectLevel" and time.time() < deadline:
            time.sleep(0.1)
        if game.screen() == "SelectLevel":
            raise Failure("after the reload level 2 is still locked: the progress was not kept")
        print("after a reload level 2 is unlocked and starts")
        check_second_tab(browser, address)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=HIDE_WEB_LOCKS)
        browser.call("Page.reload", ignoreCache=True)
        time.sleep(0.5)
        # The page before the reload was racing: the title is the new page's.
        game.wait_for("TitleScreen", 30)
        check_second_tab(browser, address, without_web_locks=True)
        check_network(browser, page)
    finally:
        browser.close()
        server.shutdown()
    shots = os.path.join(page, "test-shots")
    os.makedirs(shots, exist_ok=True)
    phone_checks.run(chromium, page, shots)
    return 0


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    page = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(repo, "build-web"))
    try:
        code = run(repo, page)
    except (Failure, RuntimeError, ConnectionError, OSError) as e:
        print("FAILED: %s" % e)
        return 1
    if code == 0:
        print("PASSED: the browser build plays through level 1 by touch and keeps its progress, and meets "
              "phones as they are")
    return code


if __name__ == "__main__":
    sys.exit(main())
