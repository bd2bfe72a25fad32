#!/usr/bin/env python3
"""Serves the browser build's page (the files scripts/web writes into build-web/).

Only the page's own files are served, never the build folders beside them. The default
address is 127.0.0.1, this machine alone; --bind gives another (for a phone on the same
network), with a warning, since anyone who reaches that address can load the page.
"""

import argparse
import functools
import hashlib
import http.server
import json
import os
import re
import sys
import threading

# The page's files and their types are listed by the build in served.json (web/publish.py);
# nothing else is handed out.
SERVED_LIST = "served.json"
# A name with its content's hash in it (tractor-race.0123456789ab.wasm) never changes.
CONTENT_NAMED = re.compile(r"^[a-z0-9-]+\.[0-9a-f]{12}\.[a-z]+$")


# The browser test's network check (web/checks), served from its own folder.
CHECK_FILES = {
    "http-check.html": "text/html; charset=utf-8",
    "http-check.js": "text/javascript",
    "http-check.wasm": "application/wasm",
}


def page_files(directory):
    """The page's files and their types, as the build listed them; empty when unbuilt."""
    try:
        with open(os.path.join(directory, SERVED_LIST), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def accepted(header):
    """The content codings an Accept-Encoding header accepts (q=0 refuses one)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0
        if name and q > 0:
            codings.add(name.strip().lower())
    return codings


class PageHandler(http.server.BaseHTTPRequestHandler):
    # Keep-alive, as browsers expect of a server of many files.
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, directory, quiet, files, record, **kwargs):
        self.directory = directory
        self.quiet = quiet
        self.files = files
        self.record = record
        super().__init__(*args, **kwargs)

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def do_POST(self):
        # The network check's echo: what a POST carried comes back, so the check sees that
        # the browser sent the body and the headers it was given. The game's page has none.
        if self.files is not CHECK_FILES or self.path != "/echo":
            self.send_error(404)
            return
        length = min(int(self.headers.get("Content-Length") or 0), 4096)
        body = b"POST " + self.rfile.read(length) + b" " + self.headers.get("Authorization", "").encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def answer(self, with_body):
        # The network cut (tests): the connection closes with no answer at all.
        if getattr(self.server, "cut", False):
            self.close_connection = True
            return
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        files = self.files if self.files is not None else page_files(self.directory)
        kind = files.get(name) if not name.endswith((".br", ".gz")) else None
        path = os.path.join(self.directory, name)
        if kind is None or not os.path.isfile(path):
            self.send_error(404)
            self.note(name, 0)
            return
        # The compressed copy the build made, where the browser takes it.
        coding = None
        for candidate, suffix in (("br", ".br"), ("gzip", ".gz")):
            if candidate in accepted(self.headers.get("Accept-Encoding")) and name + suffix in files:
                coding, path = candidate, path + suffix
                break
        with open(path, "rb") as f:
            body = f.read()
        tag = '"%s"' % hashlib.sha256(body).hexdigest()[:16]
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.cache_headers(name)
            self.send_header("Content-Length", "0")
            self.end_headers()
            self.note(name, 0)
            return
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.cache_headers(name)
        self.end_headers()
        if with_body:
            self.wfile.write(body)
        self.note(name, len(body) if with_body else 0)

    def cache_headers(self, name):
        if CONTENT_NAMED.match(name):
            # Its name changes with its content: kept for a year, never asked for again.
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            # The document, the manifest and the service worker: asked for anew each time,
            # answered "unchanged" (304) while they are.
            self.send_header("Cache-Control", "no-cache")

    def note(self, name, sent):
        if self.record is not None:
            self.record.append((name, sent))

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)


def make_server(directory, host="127.0.0.1", port=8080, quiet=False, files=None, record=None):
    """files: a fixed listing (name to type) instead of the page's served.json; record: a
    list that gets (name, body bytes sent) for every request."""
    handler = functools.partial(PageHandler, directory=directory, quiet=quiet, files=files, record=record)
    return http.server.ThreadingHTTPServer((host, port), handler)


def serve_in_background(directory, files=None, record=None, port=0):
    """A quiet server on 127.0.0.1 at a free port (or this one), for tests: (server, base address)."""
    server = make_server(directory, port=port, quiet=True, files=files, record=record)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def first_visit_sizes(directory):
    """What a first visit downloads, by picture density: {density: bytes}, each file as
    its brotli copy where there is one (the page's own pictures and the manifest
    included; the store pictures are not, the game never asks for them)."""
    files = page_files(directory)
    sizes = {}
    for density in ("1x", "2x"):
        wanted = ["index.html", "manifest.webmanifest"]
        for name in files:
            if not CONTENT_NAMED.match(name) or name.startswith("shot-"):
                continue
            if name.startswith("game-art-") and not name.startswith("game-art-%s." % density):
                continue
            wanted.append(name)
        sizes[density] = sum(os.path.getsize(os.path.join(directory, n + (".br" if n + ".br" in files else "")))
                             for n in wanted)
    return sizes


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build of Tractor Race.")
    parser.add_argument("directory", help="the folder scripts/web wrote the page into")
    parser.add_argument("--sizes", action="store_true",
                        help="print what a first visit downloads for each picture density, and serve nothing")
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (default 127.0.0.1, this machine only)")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.directory, "index.html")) or not page_files(args.directory):
        sys.exit("serve: %s holds no page; run scripts/web first" % args.directory)
    if args.sizes:
        for density, size in first_visit_sizes(args.directory).items():
            print("first visit with the %s pictures: %.2f MB (brotli where it helps)" % (density, size / 1e6))
        return
    if args.bind not in ("127.0.0.1", "localhost", "::1"):
        print("warning: serving on %s: every device that can reach this address can load the game."
              % args.bind, file=sys.stderr)
        print("warning: a phone's browser allows full screen, orientation lock and saved progress only on",
              file=sys.stderr)
        print("warning: https or localhost pages; over plain http some of them may be refused.", file=sys.stderr)
    server = make_server(args.directory, args.bind, args.port)
    host, port = server.server_address[:2]
    print("Serving Tractor Race on http://%s:%d/ (Ctrl-C stops)" % (host if ":" not in host else "[%s]" % host, port))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
