"""Renders a catalogue symbol to PNG: python3 preview.py Symbol out.png [WxH] [path=frame ...]"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

import os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ART, LIBRARY
lib = ET.parse(LIBRARY).getroot()
SYMS = {s.get("name"): s for s in lib.findall("symbol")}
_cache = {}
HIDE = set()


def art_svg(a, x, y, w=None, h=None):
    if a not in _cache:
        s = open(f"{ART}/{a}.svg").read()
        head, body = s.split("\n", 1)
        body = body.rsplit("</svg>", 1)[0]
        W = float(re.search(r'width="([\d.]+)"', head).group(1))
        H = float(re.search(r'height="([\d.]+)"', head).group(1))
        vb = re.search(r'viewBox="([^"]+)"', head).group(1)
        _cache[a] = (W, H, vb, body)
    W, H, vb, body = _cache[a]
    if w is None:
        return W, H, None
    return W, H, f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{vb}" preserveAspectRatio="none" overflow="visible">{body}</svg>'


def tf(n):
    x = float(n.get("x", 0))
    y = float(n.get("y", 0))
    r = float(n.get("rotation", 0))
    sx = float(n.get("scaleX", 1))
    sy = float(n.get("scaleY", 1))
    a = n.get("alpha")
    t = f'transform="translate({x},{y}) rotate({r}) scale({sx},{sy})"'
    if a is not None:
        t += f' opacity="{a}"'
    return t


def render(node, path, frames, showall):
    out = ""
    for c in node:
        tag = c.tag
        nm = c.get("name")
        p = f"{path}/{nm}" if nm else path
        if (c.get("visible") == "false" and p not in showall) or p in HIDE or (nm and nm in HIDE):
            continue
        if tag == "frame":
            continue
        if tag == "image":
            W, H, _ = art_svg(c.get("art"), 0, 0)
            w = float(c.get("width", W))
            h = float(c.get("height", H))
            ox, oy = (-w / 2, -h / 2) if c.get("anchor") == "center" else (0, 0)
            _, _, s = art_svg(c.get("art"), ox, oy, w, h)
            out += f"<g {tf(c)}>{s}</g>"
        elif tag == "text":
            w, h, size = float(c.get("width")), float(c.get("height")), float(c.get("size"))
            al = c.get("align", "left")
            anchor = {"left": "start", "center": "middle", "right": "end"}[al]
            tx = {"left": 0, "center": w / 2, "right": w}[al]
            ol = c.get("outline")
            st = f' stroke="{ol}" stroke-width="{size * 0.22}" stroke-linejoin="round" paint-order="stroke"' if ol else ""
            t = (c.get("text") or "").replace("&", "&amp;").replace("<", "&lt;")
            out += f'<g {tf(c)}><text x="{tx}" y="{h / 2 + size * 0.35}" font-family="Cabin" font-weight="bold" font-size="{size}" text-anchor="{anchor}" fill="{c.get("color", "#000")}"{st}>{t}</text></g>'
            if "--boxes" in sys.argv:
                out += f'<g {tf(c)}><rect width="{w}" height="{h}" fill="none" stroke="magenta" stroke-width="0.5"/></g>'
        elif tag == "rect":
            out += f'<g {tf(c)}><rect width="{c.get("width")}" height="{c.get("height")}" fill="{c.get("color")}" opacity="{c.get("alpha", 1)}"/></g>'
            out = out.replace(f' opacity="{c.get("alpha")}"><rect', "><rect") if False else out
        elif tag == "marker":
            if "--markers" in sys.argv:
                out += f'<circle cx="{c.get("x")}" cy="{c.get("y")}" r="1" fill="magenta"/>'
        elif tag == "instance":
            out += f"<g {tf(c)}>{render_clip(SYMS[c.get('symbol')], p, frames, showall)}</g>"
        elif tag in ("clip", "sprite", "button"):
            out += f"<g {tf(c)}>{render_clip(c, p, frames, showall)}</g>"
    return out


def render_clip(node, path, frames, showall):
    fr = frames.get(path, 1)
    out = render(node, path, frames, showall)
    for c in node.findall("frame"):
        n = int(c.get("n"))
        to = int(c.get("to", n))
        if n <= fr <= to:
            out += render(c, path, frames, showall)
    return out


def main():
    name, outp = sys.argv[1], sys.argv[2]
    size = "1920x1080"
    frames = {}
    showall = set()
    vb = None
    for a in sys.argv[3:]:
        if re.match(r"^\d+x\d+$", a):
            size = a
        elif a.startswith("vb="):
            vb = a[3:].replace(",", " ")
        elif a.startswith("hide="):
            HIDE.add(a[5:])
        elif a.startswith("show="):
            showall.add(a[5:])
        elif "=" in a:
            k, v = a.split("=")
            frames[k] = int(v)
    W, H = (int(v) for v in size.split("x"))
    if vb is None:
        # show-all fit of the 700 x 525 stage, widened to the screen shape
        sc = H / 525
        if W / H < 700 / 525:
            sc = W / 700
        vw, vh = W / sc, H / sc
        vb = f"{350 - vw / 2} {262.5 - vh / 2} {vw} {vh}"
    body = ""
    for part in name.split("+"):
        nm, _, pos = part.partition("@")
        nm, _, fr = nm.partition("#")
        px, py = (float(v) for v in pos.split(",")) if pos else (0, 0)
        fr2 = dict(frames)
        if fr:
            fr2[""] = int(fr)
            fr2["/anim"] = int(fr)
        body += f'<g transform="translate({px},{py})">' + render_clip(SYMS[nm], "", fr2, showall) + "</g>"
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="{vb}"><rect x="-2000" y="-2000" width="5000" height="5000" fill="#202020"/>{body}</svg>'
    tmp = outp + ".svg"
    open(tmp, "w").write(svg)
    subprocess.run(["rsvg-convert", tmp, "-o", outp], check=True)


main()
