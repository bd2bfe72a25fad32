"""The browser build as a phone meets it: each case in a fresh headless Chromium emulating a
phone or tablet by touch, against a server that counts what it sends.

- first visit per device: the bytes sent before the title (the picture density the page
  chose), within the budget on a 2x screen; no error in the console; the title's first
  frame and the longest of the frames after it;
- second visit: the service worker answers, nothing of the game is sent again; with the
  network cut the page still reaches the title and a race starts;
- an update: the next build's worker takes over while the game plays on; the next start is
  the new build, with the progress as it was;
- started upright: no frame runs and no sound plays until the phone is turned;
- notch and home bar: every button and pedal of a race lies inside the safe area.
"""

import json
import time

import cdp
import serve

# What a phone may download on its first visit, with the 2x pictures.
FIRST_VISIT_BUDGET = 7 * 1000 * 1000
# (what, CSS width, height, device pixel ratio, density the page must choose)
DEVICES = [("phone 915x412 at 2.625", 915, 412, 2.625, "2x"), ("phone 844x390 at 3", 844, 390, 3, "2x"),
           ("tablet 1180x820 at 2", 1180, 820, 2, "2x")]
# An iPhone's landscape insets: the notch's side and the rounded corners, the home bar.
NOTCH_INSETS = {"left": 47, "right": 47, "top": 0, "bottom": 21}
GAME_FILES = ("tractor-race.", "game-common.", "game-art-")


class Failure(Exception):
    pass


class Phone:
    """A fresh browser emulating one device, and a fresh server that counts its bytes."""

    def __init__(self, chromium, page, width, height, ratio, upright=False, insets=None):
        self.sent = []
        self.server, self.address = serve.serve_in_background(page, record=self.sent)
        self.width, self.height = width, height
        self.browser = cdp.Browser(chromium, width, height)
        self.browser.call("Page.enable")
        self.browser.call("Runtime.enable")
        self.browser.call("Log.enable")
        if insets:
            self.browser.call("Emulation.setSafeAreaInsetsOverride", insets=insets)
        self.hold(upright, ratio)
        self.browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def hold(self, upright, ratio):
        w, h = (self.height, self.width) if upright else (self.width, self.height)
        self.browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=ratio,
                          mobile=True, screenWidth=w, screenHeight=h,
                          screenOrientation={"type": "portraitPrimary" if upright else "landscapePrimary",
                                             "angle": 0 if upright else 90})

    def close(self):
        try:
            self.browser.close()
        finally:
            self.server.shutdown()
            self.server.server_close()

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def screen(self):
        return self.evaluate("window.tractorRace ? tractorRace.topScreen() : ''") or ""

    def wait_for(self, name, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.screen() == name:
                return
            time.sleep(0.1)
        raise Failure("waited %d s for %s, the screen is %r" % (seconds, name, self.screen()))

    def stats(self):
        return self.evaluate("tractorRace.frameStats()") or {}

    def bytes_sent(self):
        return sum(n for _, n in self.sent)

    def console_errors(self):
        errors = []
        for e in self.browser.events:
            method, params = e.get("method"), e.get("params", {})
            if method == "Runtime.consoleAPICalled" and params.get("type") == "error":
                errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", [])))
            elif method == "Runtime.exceptionThrown":
                errors.append(params.get("exceptionDetails", {}).get("text", "an exception"))
            elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
                errors.append(params["entry"].get("text", ""))
        return errors

    def reload(self):
        """Loads the page again and waits for the new document (the old one's title would
        answer wait_for otherwise)."""
        self.evaluate("window.tractorOldPage = true")
        self.browser.call("Page.reload")
        deadline = time.time() + 30
        while self.evaluate("window.tractorOldPage === true") is not False and time.time() < deadline:
            time.sleep(0.05)

    def tap(self, x, y):
        self.browser.touch("touchStart", [(1, x, y)])
        time.sleep(0.15)
        self.browser.touch("touchEnd", [])

    def button(self, name):
        for b in self.evaluate("tractorRace.buttons()") or []:
            if b["name"] == name:
                return b
        raise Failure("no %s shown on %s" % (name, self.screen()))

    def press(self, name):
        b = self.button(name)
        self.tap(b["x"] + b["width"] / 2, b["y"] + b["height"] / 2)

    def into_race(self):
        """Title to level 1's race, by the buttons the game shows."""
        for screen, button in [("TitleScreen", "playTitle"), ("Instructions", "playInstr"), ("Select", "playSelect"),
                               ("SelectLevel", "playSelectLvl")]:
            self.wait_for(screen, 15)
            self.press(button)
        deadline = time.time() + 10
        while self.screen() in ("SelectLevel", "") and time.time() < deadline:
            time.sleep(0.1)
        if self.screen() in ("SelectLevel", ""):
            raise Failure("level 1 did not start")


def first_visit(phone, what, density):
    start = time.time()
    phone.browser.call("Page.navigate", url=phone.address)
    phone.wait_for("TitleScreen", 60)
    at_title = time.time() - start
    sent = phone.bytes_sent()
    chosen = phone.evaluate("tractorRace.density()")
    if chosen != density:
        raise Failure("%s: the page chose the %s pictures, not %s" % (what, chosen, density))
    if any(name.startswith("game-art-") and ("-%s." % density) not in name for name, _ in phone.sent):
        raise Failure("%s: pictures of another density were downloaded" % what)
    stats = phone.stats()
    print("first visit, %s: %.2f MB transferred before the title (%d requests, %s pictures), title at %.1f s; "
          "the title's first frame %.0f ms"
          % (what, sent / 1e6, len(phone.sent), density, at_title, stats.get("firstFrames", {}).get("TitleScreen", -1)))
    if density == "2x" and sent > FIRST_VISIT_BUDGET:
        raise Failure("%s: the first visit sent %d bytes, over the %d budget" % (what, sent, FIRST_VISIT_BUDGET))
    deadline = time.time() + 30
    while not phone.evaluate("tractorRace.offlineReady()") and time.time() < deadline:
        time.sleep(0.2)
    if not phone.evaluate("tractorRace.offlineReady()"):
        raise Failure("%s: the service worker did not keep the game's files" % what)
    later = phone.bytes_sent() - sent
    print("  kept for offline play; keeping it sent %d bytes more; the longest of the title's next %d frames %.0f ms"
          % (later, 30, phone.stats().get("nextFrames", {}).get("TitleScreen", -1)))
    errors = phone.console_errors()
    if errors:
        raise Failure("%s: the console shows errors on a normal load: %s" % (what, "; ".join(errors)[:400]))


def second_visits(phone, what):
    # Online: the service worker answers for the game's files, the server sends none.
    phone.sent.clear()
    start = time.time()
    phone.reload()
    phone.wait_for("TitleScreen", 60)
    game = [(n, b) for n, b in phone.sent if n.startswith(GAME_FILES) and b > 0]
    print("second visit, %s: title at %.1f s, %d bytes sent (%s)" % (
        what, time.time() - start, phone.bytes_sent(), ", ".join("%s %d" % r for r in phone.sent) or "no request"))
    if game:
        raise Failure("the second visit downloaded the game's files again: %s" % game)
    # The network cut: the server answers nothing at all.
    phone.server.cut = True
    start = time.time()
    phone.reload()
    phone.wait_for("TitleScreen", 60)
    print("with the network cut, %s: title at %.1f s" % (what, time.time() - start))
    phone.into_race()
    time.sleep(2)
    before = phone.stats().get("frames", 0)
    time.sleep(1)
    if phone.stats().get("frames", 0) <= before:
        raise Failure("offline, the race does not run")
    print("  offline, level 1 starts and runs (%s)" % phone.screen())
    phone.server.cut = False


def next_build(page, into):
    """A copy of the page as the next build would serve it: another document (a marker in
    it) and so another service worker; every content-named file the same."""
    import os
    import re
    import shutil
    if os.path.isdir(into):
        shutil.rmtree(into)
    os.makedirs(into)
    files = serve.page_files(page)
    for name in files:
        try:
            os.link(os.path.join(page, name), os.path.join(into, name))
        except OSError:
            shutil.copyfile(os.path.join(page, name), os.path.join(into, name))
    for name in ("index.html", "sw.js"):
        os.remove(os.path.join(into, name))
        for suffix in (".br", ".gz"):
            if name + suffix in files:
                os.remove(os.path.join(into, name + suffix))
                del files[name + suffix]
        text = open(os.path.join(page, name), encoding="utf-8").read()
        if name == "index.html":
            text = text.replace("<title>Tractor Race</title>",
                                '<title>Tractor Race</title>\n<meta name="tractor-build" content="next">')
        else:
            text = re.sub(r"var VERSION = '([0-9a-f]+)';", r"var VERSION = '\1next';", text)
        with open(os.path.join(into, name), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(into, serve.SERVED_LIST), "w", encoding="utf-8") as f:
        json.dump(files, f)
    version = re.search(r"var VERSION = '([0-9a-fnext]+)';", open(os.path.join(into, "sw.js")).read()).group(1)
    return version


def data_files(phone):
    """The saved files in the browser's database, by name, with their bytes."""
    return phone.evaluate("JSON.stringify(FS.readdir('/data/tractor-race').filter(n => n[0] !== '.').sort()"
                          ".map(n => [n, Array.from(FS.readFile('/data/tractor-race/' + n)).join(',')]))")


def update_arrives(phone, page, what):
    """A new build on the server: fetched in the background while the game plays on, shown
    on the next start, with the progress as it was."""
    import os
    phone.reload()
    phone.wait_for("TitleScreen", 60)
    phone.press("ghostBtn")
    deadline = time.time() + 10
    time.sleep(0.5)
    while phone.evaluate("tractorRace.saving()") and time.time() < deadline:
        time.sleep(0.1)
    saved = data_files(phone)
    if not saved or saved == "[]":
        raise Failure("%s: nothing saved to update across" % what)
    port = phone.server.server_address[1]
    # The old build's server answers no more, on the connections the browser keeps open too.
    phone.server.cut = True
    phone.server.shutdown()
    phone.server.server_close()
    # Beside the page, so its files can be linked rather than copied.
    copy = os.path.join(page, "next-build-check")
    version = next_build(page, copy)
    try:
        phone.server, _ = serve.serve_in_background(copy, record=phone.sent, port=port)
        phone.evaluate("window.tractorUpdated = null; navigator.serviceWorker.getRegistration()"
                       ".then(function (r) { return r.update(); }).then(function () {}, function () {}); 1")
        deadline = time.time() + 60
        check = ("caches.has('tractor-race-%s').then(function (h) { window.tractorUpdated = h && "
                 "!!navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated'; }); 1"
                 % version)
        while time.time() < deadline:
            phone.evaluate(check)
            time.sleep(0.3)
            if phone.evaluate("window.tractorUpdated"):
                break
        if not phone.evaluate("window.tractorUpdated"):
            raise Failure("%s: the next build's service worker did not take over" % what)
        before = phone.stats().get("frames", 0)
        time.sleep(1)
        if phone.stats().get("frames", 0) <= before or phone.screen() != "TitleScreen":
            raise Failure("%s: the running game stopped when the update came" % what)
        phone.reload()
        phone.wait_for("TitleScreen", 60)
        if not phone.evaluate("!!document.querySelector('meta[name=tractor-build]')"):
            raise Failure("%s: the next start is still the old build" % what)
        if data_files(phone) != saved:
            raise Failure("%s: the progress changed across the update: %s, then %s" % (what, saved, data_files(phone)))
        print("update, %s: the next build came in the background while the game ran on; the next start "
              "shows it, the saved files byte for byte as they were (%s)"
              % (what, ", ".join(name for name, _ in json.loads(saved))))
    finally:
        import shutil
        shutil.rmtree(copy, ignore_errors=True)


def started_upright(chromium, page):
    phone = Phone(chromium, page, 915, 412, 2.625, upright=True)
    try:
        phone.browser.call("Page.navigate", url=phone.address)
        deadline = time.time() + 60
        while not phone.evaluate("!!(window.Module && Module.calledRun)") and time.time() < deadline:
            time.sleep(0.2)
        if not phone.evaluate("!!(window.Module && Module.calledRun)"):
            raise Failure("upright, the game never started")
        time.sleep(3)
        stats, sounds = phone.stats(), phone.evaluate("tractorRace.soundsPlaying()")
        if stats.get("frames") or stats.get("drawn") or sounds:
            raise Failure("started upright, the game ran: %s frames, %s drawn, %s sounds"
                          % (stats.get("frames"), stats.get("drawn"), sounds))
        print("started upright: 3 s after the start no frame has run, none drawn, no sound playing")
        phone.hold(False, 2.625)
        phone.wait_for("TitleScreen", 60)
        time.sleep(0.5)
        sounds = phone.evaluate("tractorRace.soundsPlaying()")
        if not sounds:
            raise Failure("turned sideways, the title's music does not play")
        print("  turned sideways: the title comes (%d frames) and its music plays" % phone.stats()["frames"])
    finally:
        phone.close()


def buttons_inside(phone, what, insets):
    phone.into_race()
    time.sleep(4.5)
    left, top = insets["left"], insets["top"]
    right, bottom = phone.width - insets["right"], phone.height - insets["bottom"]
    shown = phone.evaluate("tractorRace.buttons()") or []
    outside = [b for b in shown if b["x"] < left - 0.5 or b["y"] < top - 0.5 or b["x"] + b["width"] > right + 0.5
               or b["y"] + b["height"] > bottom + 0.5]
    if len(shown) < 8:
        raise Failure("%s: only %d buttons shown in the race: %s" % (what, len(shown), json.dumps(shown)))
    if outside:
        raise Failure("%s: buttons in the unsafe edges %s: %s" % (what, insets, json.dumps(outside)))
    edge = min(b["x"] for b in shown)
    print("insets %s on the %s: all %d buttons and pedals of the race inside (leftmost at x %.0f)"
          % (insets, what, len(shown), edge))
    shot = phone.browser.call("Page.captureScreenshot", format="png")
    return shot["data"]


def run(chromium, page, shots_dir=None):
    """Every phone case; pictures of the race with insets into shots_dir when given."""
    import base64
    import os
    for i, (what, width, height, ratio, density) in enumerate(DEVICES):
        insets = NOTCH_INSETS if i == 1 else None
        phone = Phone(chromium, page, width, height, ratio, insets=insets)
        try:
            first_visit(phone, what, density)
            if i == 0:
                second_visits(phone, what)
                update_arrives(phone, page, what)
            if insets:
                picture = buttons_inside(phone, what, insets)
                if shots_dir:
                    with open(os.path.join(shots_dir, "race-with-insets.png"), "wb") as f:
                        f.write(base64.b64decode(picture))
        finally:
            phone.close()
    started_upright(chromium, page)
