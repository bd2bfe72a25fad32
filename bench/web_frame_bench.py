#!/usr/bin/env python3
"""What a race frame of the browser build costs, by Chromium's own counts.

Serves build-web/ on 127.0.0.1, opens it in headless Chromium emulating a phone and then a
tablet (touch, landscape, their pixel densities), taps through to level 1 and holds the
accelerate pedal for `seconds` of the race. It then prints one line per device:

  device=phone css=844x390 dpr=3 frames=… page_cpu_ms=… renderer_cpu_ms=… gpu_cpu_ms=…
  browser_cpu_ms=… gpu_share=… work_mean_ms=… interval_mean_ms=…

page_cpu_ms is the page's main thread busy time a frame (Performance.getMetrics'
TaskDuration); renderer_cpu_ms, gpu_cpu_ms and browser_cpu_ms are the processor time a
frame of the page's process, of the GPU process (which draws WebGL, here with SwiftShader
on the CPU as on a machine without a GPU) and of the browser process
(SystemInfo.getProcessInfo); gpu_share is the GPU process's part of the three. work_mean_ms
and interval_mean_ms are the game's own frame figures (tractorRace.frameStats()).

Usage: web_frame_bench.py [REPO_DIR [PAGE_DIR]] [--seconds S]
"""

import json
import os
import sys
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "web"))

import browser_test  # noqa: E402
import cdp  # noqa: E402
import serve  # noqa: E402

# CSS pixels in landscape and pixel densities of a common phone and tablet.
DEVICES = [("phone", 844, 390, 3), ("tablet", 1180, 820, 2)]


class BrowserLevel(cdp.Tab):
    """The browser's own DevTools target, for what no page may ask (its processes)."""

    def __init__(self, browser):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/version" % browser.port, timeout=10) as answer:
            url = json.load(answer)["webSocketDebuggerUrl"]
        cdp.Tab.__init__(self, cdp.WebSocket(url))

    def cpu_by_type(self):
        """Seconds of processor time so far, summed by process type (browser, renderer, GPU...)."""
        out = {}
        for p in self.call("SystemInfo.getProcessInfo")["processInfo"]:
            out[p["type"]] = out.get(p["type"], 0.0) + p["cpuTime"]
        return out


def metrics(browser):
    return {m["name"]: m["value"] for m in browser.call("Performance.getMetrics")["metrics"]}


def measure(repo, address, device, width, height, dpr, seconds):
    chromium = cdp.find_chromium()
    browser = cdp.Browser(chromium, width, height)
    try:
        top = BrowserLevel(browser)
        browser.call("Page.enable")
        browser.call("Performance.enable")
        browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=dpr,
                     mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        layout = browser_test.Layout(repo, width, height)
        game = browser_test.Game(browser, layout)
        browser.call("Page.navigate", url=address)
        game.wait_for("TitleScreen", 60)
        game.tap_through(browser_test.MENUS + [("SelectLevel", "playSelectLvl", None)])
        deadline = time.time() + 10
        while game.screen() in ("SelectLevel", "") and time.time() < deadline:
            time.sleep(0.1)
        browser.touch("touchStart", [(1, *layout.pedal("accPedal"))])
        # Past the race's first seconds, whose frames make the course ready.
        time.sleep(2)
        stats0, m0, cpu0 = browser.evaluate("tractorRace.frameStats()"), metrics(browser), top.cpu_by_type()
        time.sleep(seconds)
        stats1, m1, cpu1 = browser.evaluate("tractorRace.frameStats()"), metrics(browser), top.cpu_by_type()
        browser.touch("touchEnd", [])
        frames = max(1, stats1["frames"] - stats0["frames"])

        def per_frame(before, after, key):
            return 1000.0 * (after.get(key, 0.0) - before.get(key, 0.0)) / frames

        renderer, gpu, main = (per_frame(cpu0, cpu1, k) for k in ("renderer", "GPU", "browser"))
        print("device=%s css=%dx%d dpr=%g frames=%d page_cpu_ms=%.2f renderer_cpu_ms=%.2f gpu_cpu_ms=%.2f "
              "browser_cpu_ms=%.2f gpu_share=%.2f work_mean_ms=%.2f interval_mean_ms=%.1f screen=%s"
              % (device, width, height, dpr, frames, per_frame(m0, m1, "TaskDuration"), renderer, gpu, main,
                 gpu / max(1e-9, renderer + gpu + main), stats1.get("workMeanMs", 0),
                 stats1.get("intervalMeanMs", 0), game.screen()))
        sys.stdout.flush()
    finally:
        browser.close()


def main():
    args = [a for a in sys.argv[1:]]
    seconds = 10.0
    if "--seconds" in args:
        i = args.index("--seconds")
        seconds = float(args[i + 1])
        del args[i:i + 2]
    repo = os.path.abspath(args[0] if args else os.path.join(HERE, ".."))
    page = os.path.abspath(args[1] if len(args) > 1 else os.path.join(repo, "build-web"))
    if not cdp.find_chromium():
        print("web_frame_bench: no Chromium on PATH (scripts/setup --web installs it)")
        return 1
    if not all(os.path.isfile(os.path.join(page, f)) for f in browser_test.PAGE_FILES):
        print("web_frame_bench: no browser build in %s (scripts/web builds it)" % page)
        return 1
    server, address = serve.serve_in_background(page)
    try:
        for device, w, h, dpr in DEVICES:
            measure(repo, address, device, w, h, dpr, seconds)
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
