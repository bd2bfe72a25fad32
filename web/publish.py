#!/usr/bin/env python3
"""Makes the page from what the browser build wrote (RAW_DIR) in PAGE_DIR.

Each file the page loads is named by its content (tractor-race.<hash>.wasm), so a browser
may keep it for good and a new build never meets an old copy; the document, its manifest
and the service worker keep their names and are asked for anew each time. The page, the
manifest and the service worker learn the names from here. Beside each file that shrinks
well lie its brotli (.br) and gzip (.gz) copies, which web/serve.py hands to browsers that
accept them. PAGE_DIR/served.json lists what may be served; other files at the top of
PAGE_DIR (an earlier build's) are removed.

Usage: publish.py RAW_DIR PAGE_DIR [--shots DIR]   (DIR: the store pictures, *.png)
"""

import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# Loaded by the game at start, by name: the page maps each to its content-named copy.
GAME_FILES = ["tractor-race.js", "tractor-race.wasm", "game-common.js", "game-common.data"]
DENSITIES = ["1x", "2x"]
PAGE_PICTURES = ["rotate.svg", "icon-192.png", "icon-512.png", "icon-maskable-192.png", "icon-maskable-512.png"]
# Asked for by their own names, never kept by the browser without asking again.
FIXED = ["index.html", "manifest.webmanifest", "sw.js"]
TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
    ".png": "image/png", ".json": "application/json",
}
# What is worth compressing; the pictures are compressed already.
SQUEEZABLE = (".html", ".js", ".wasm", ".data", ".webmanifest", ".svg")


def content_name(path):
    digest = hashlib.sha256(open(path, "rb").read()).hexdigest()[:12]
    base, ext = os.path.splitext(os.path.basename(path))
    return "%s.%s%s" % (base, digest, ext)


def compressed_copies(path):
    """PATH.br and PATH.gz, where they save a tenth or more; the names made."""
    size = os.path.getsize(path)
    made = []
    gz = path + ".gz"
    if not os.path.exists(gz):
        with open(path, "rb") as f, open(gz + ".part", "wb") as out:
            out.write(gzip.compress(f.read(), 9, mtime=0))
        os.replace(gz + ".part", gz)
    br = path + ".br"
    if not os.path.exists(br):
        subprocess.run(["brotli", "-q", "11", "-f", "-o", br + ".part", path], check=True)
        os.replace(br + ".part", br)
    for copy in (br, gz):
        if os.path.getsize(copy) <= size * 0.9:
            made.append(os.path.basename(copy))
        else:
            os.remove(copy)
    return made


def fill(text, values):
    for key, value in values.items():
        text = text.replace("@%s@" % key, value)
    left = re.findall(r"@[A-Za-z0-9_.-]+@", text)
    if left:
        raise SystemExit("publish: nothing to put in for %s" % ", ".join(sorted(set(left))))
    return text


def main():
    args = sys.argv[1:]
    shots_dir = None
    if "--shots" in args:
        at = args.index("--shots")
        shots_dir = args[at + 1]
        del args[at:at + 2]
    if len(args) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    raw, page = args
    os.makedirs(page, exist_ok=True)

    names = {}
    art = {d: [] for d in DENSITIES}
    loaded = list(GAME_FILES) + PAGE_PICTURES
    for d in DENSITIES:
        loaded += ["game-art-%s.js" % d, "game-art-%s.data" % d]
    shots = sorted(f for f in os.listdir(shots_dir) if f.endswith(".png")) if shots_dir else []
    served = set()
    for name in loaded + shots:
        source = os.path.join(shots_dir if name in shots else raw, name)
        named = content_name(source)
        target = os.path.join(page, named)
        if not os.path.exists(target):
            shutil.copyfile(source, target + ".part")
            os.replace(target + ".part", target)
        names[name] = named
        served.add(named)
        if named.endswith(SQUEEZABLE):
            served.update(compressed_copies(target))
    for d in DENSITIES:
        art[d] = [names["game-art-%s.js" % d], names["game-art-%s.data" % d]]

    core = ["index.html", "manifest.webmanifest"] + [names[n] for n in GAME_FILES + PAGE_PICTURES]
    version = hashlib.sha256(" ".join(sorted(names.values())).encode()).hexdigest()[:12]
    screenshots = [{"src": names[s], "sizes": "1280x720", "type": "image/png", "form_factor": "wide",
                    "label": label} for s, label in zip(shots, ["The title", "A race on the first course"])]
    values = dict({n: v for n, v in names.items()}, VERSION=version, FILES=json.dumps(names, sort_keys=True),
                  CORE=json.dumps(core), ART=json.dumps(art, sort_keys=True),
                  SCREENSHOTS=json.dumps(screenshots, indent=4))
    for name in FIXED:
        with open(os.path.join(raw, name), encoding="utf-8") as f:
            text = fill(f.read(), values)
        target = os.path.join(page, name)
        for stale in (target + ".br", target + ".gz"):
            if os.path.exists(stale):
                os.remove(stale)
        with open(target + ".part", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(target + ".part", target)
        served.add(name)
        if name.endswith(SQUEEZABLE):
            served.update(compressed_copies(target))

    listing = {n: TYPES[os.path.splitext(n[:-3] if n.endswith((".br", ".gz")) else n)[1]] for n in sorted(served)}
    with open(os.path.join(page, "served.json"), "w", encoding="utf-8") as f:
        json.dump(listing, f, indent=1, sort_keys=True)
    # An earlier build's files go; the build's own folders beside them stay.
    for entry in os.listdir(page):
        path = os.path.join(page, entry)
        if os.path.isfile(path) and entry not in served and entry != "served.json":
            os.remove(path)
    print("publish: the page (version %s) in %s" % (version, page))
    return 0


if __name__ == "__main__":
    sys.exit(main())
