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
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))

import cdp  # noqa: E402
import phone_checks  # noqa: E402
import serve  # noqa: E402
from game_page import HEIGHT, MENUS, WIDTH, Failure, Game, Layout, flat  # noqa: E402
from page_checks import (HIDE_WEB_LOCKS, check_course_file, check_network, check_pauses,  # noqa: E402
                         check_paused_race, check_second_tab)

SKIP = 77
PAGE_FILES = ("index.html", "sw.js", "manifest.webmanifest", serve.SERVED_LIST)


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
