"""What browser_test.py checks of the page beside the race: pausing when the tab is hidden
or the phone held upright, a paused race, the network service, a second tab, and a course
file picked on the device."""

import os
import shutil
import tempfile
import time

import serve
from game_page import HEIGHT, WIDTH, Failure, drawn, frames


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
