#!/usr/bin/env python3
"""Serves the browser build's page (the files scripts/web writes into build-web/).

Only the page's own files are served, never the build folders beside them. The default
address is 127.0.0.1, this machine alone; --bind gives another (for a phone on the same
network), with a warning, since anyone who reaches that address can load the page.
"""

import argparse
import functools
import http.server
import os
import sys
import threading

# The page's files and their types; nothing else is handed out.
PAGE_FILES = {
    "index.html": "text/html; charset=utf-8",
    "tractor-race.js": "text/javascript",
    "tractor-race.wasm": "application/wasm",
    "tractor-race.data": "application/octet-stream",
    "manifest.webmanifest": "application/manifest+json",
    "rotate.svg": "image/svg+xml",
    "icon-192.png": "image/png",
    "icon-512.png": "image/png",
}


# The browser test's network check (web/checks), served from its own folder.
CHECK_FILES = {
    "http-check.html": "text/html; charset=utf-8",
    "http-check.js": "text/javascript",
    "http-check.wasm": "application/wasm",
}


class PageHandler(http.server.BaseHTTPRequestHandler):
    def __init__(self, *args, directory, quiet, files, **kwargs):
        self.directory = directory
        self.quiet = quiet
        self.files = files
        super().__init__(*args, **kwargs)

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        kind = self.files.get(name)
        path = os.path.join(self.directory, name)
        if kind is None or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        # A new build must reach the phone on its next load.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)


def make_server(directory, host="127.0.0.1", port=8080, quiet=False, files=None):
    handler = functools.partial(PageHandler, directory=directory, quiet=quiet, files=files or PAGE_FILES)
    return http.server.ThreadingHTTPServer((host, port), handler)


def serve_in_background(directory, files=None):
    """A quiet server on 127.0.0.1 at a free port, for tests: (server, base address)."""
    server = make_server(directory, port=0, quiet=True, files=files)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build of Tractor Race.")
    parser.add_argument("directory", help="the folder scripts/web wrote the page into")
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (default 127.0.0.1, this machine only)")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.directory, "index.html")):
        sys.exit("serve: %s holds no page; run scripts/web first" % args.directory)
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
