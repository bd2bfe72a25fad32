"""The desktop icon: the player's first tractor on a green hill under a blue sky.

Written to assets/icon/tractor-race.svg, outside the game's art, because only the
installer and the desktop menu use it (the build renders it at the hicolor sizes)."""
import os

from common import ROOT, INK, f, g, lin, uid
import tractors as T

ICON = os.path.join(ROOT, "assets", "icon", "tractor-race.svg")
SIZE = 256


def tractor_group(t, width):
    """The whole tractor scaled to `width` units, its wheels' bottoms at y = 0, centred on x = 0."""
    G = T.geometry(t)
    R, r, WB = G["R"], G["r"], G["WB"]
    minx = -R - 5
    maxx = G["bx1"] + 6
    scale = width / (maxx - minx)
    defs, body = T.body_svg(t)
    inner = body + g(T.wheel_group(r, t["rim"]), f"translate({f(WB)},{f(G['fy'])})") + T.wheel_group(R, t["rim"])
    tf = f"scale({f(scale)}) translate({f(-(minx + maxx) / 2)},{f(-R)})"
    return defs, g(inner, tf)


def write_icon():
    sky, hill = uid("sky"), uid("hill")
    defs = lin(sky, [(0, "#7cc8f2"), (1, "#d6f0fb")]) + lin(hill, [(0, "#8ccf4d"), (1, "#4f9a2a")])
    tdefs, tractor = tractor_group(T.TRACTORS[0], 200)
    body = (
        f'<rect x="8" y="8" width="240" height="240" rx="44" fill="url(#{sky})" stroke="{INK}" stroke-width="6"/>'
        f'<circle cx="196" cy="62" r="22" fill="#ffd54a"/>'
        f'<path d="M11,196 Q96,150 245,178 L245,204 Q245,245 204,245 L52,245 Q11,245 11,204 Z" '
        f'fill="url(#{hill})"/>'
        + g(tractor, "translate(128,206)")
    )
    os.makedirs(os.path.dirname(ICON), exist_ok=True)
    with open(ICON, "w") as fh:
        fh.write(
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
            f"<defs>{defs}{tdefs}</defs>\n{body}\n</svg>\n"
        )


if __name__ == "__main__":
    write_icon()
