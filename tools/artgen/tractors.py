import math
from common import *

SKIN = "#f3c89c"
SUSPENSION_TRAVEL_PX = 6

# R, r: rear / front wheel radius in px (30 px per metre). WB: wheelbase px.
# Both wheels of a tractor are spun at the same angular speed, so the rear radius sets
# its pace: the rivals share one size, and the player's tractors are sized so that the
# early ones clearly outrun the early rivals while the last one only just outruns the
# fast rivals of the last levels.
TRACTORS = [
    dict(name="Red Rooster", body="#e0402c", rim="#f7c531", R=18, r=12, WB=46, cab="canopy", bonnet_h=12, cab_h=25, stripe="#ffffff", weight=False, hat="#f2cf6c", shirt="#3f7fd0"),
    dict(name="Green Meadow", body="#4aa838", rim="#f7c531", R=17.2, r=11.5, WB=51, cab="closed", bonnet_h=14, cab_h=28, stripe="#f7c531", weight=False, hat="#f2cf6c", shirt="#d8483a"),
    dict(name="Blue Thunder", body="#3a8fd8", rim="#e9edf2", R=14.6, r=9, WB=54, cab="closed", bonnet_h=14, cab_h=28, stripe="#ffffff", weight=True, hat="#f2cf6c", shirt="#f0a030"),
    dict(name="Big Sunny", body="#f5c02a", rim="#e0402c", R=16.4, r=11.1, WB=60, cab="closed", bonnet_h=17, cab_h=30, stripe="#3b2a1a", weight=True, hat="#e0402c", shirt="#4aa838"),
    dict(name="Orange Rival", body="#f28a24", rim="#e9edf2", R=15, r=10, WB=51, cab="rollbar", bonnet_h=14, cab_h=27, stripe="#ffffff", weight=False, hat="#3b2a1a", shirt="#7a4fc0"),
    dict(name="Purple Rival", body="#8a55c8", rim="#f7c531", R=15, r=10, WB=52, cab="canopy", bonnet_h=14, cab_h=28, stripe="#f7c531", weight=True, hat="#f2cf6c", shirt="#e0402c"),
]


def geometry(t):
    """Key points in the axle frame (rear wheel centre at 0,0)."""
    R, r, WB = t["R"], t["r"], t["WB"]
    fy = R - r  # front wheel centre y (bottoms level)
    yb = fy - r + 4  # bonnet bottom
    yt = yb - t["bonnet_h"]  # bonnet top
    bx0 = R * 0.45
    bx1 = WB + r + 3
    cx0 = -R * 0.8
    cx1 = R * 0.75
    wy1 = min(yt - 2, -R - 3)  # window bottom clears the rear tyre
    roof = wy1 - t["cab_h"] + 4
    # The suspension sits on its stop under the chassis' weight, so what the wheels leave
    # below the outline is all the ground clearance there is: the floor stays 2r - 6 px
    # above the tyres' bottoms (over a 0.3 m log even on the small tractor), and the nose
    # corner is lifted and pulled back so climbs and log faces meet the front tyre first.
    floor = yb + 2
    # The outline's nose stops above the front tyre: the bonnet's tip, drawn further on,
    # would otherwise touch the ground first whenever the tractor pitches into a dip.
    nose = WB + r * 0.6
    poly5 = [(cx0 - 1, roof - 1.5), (cx1 + 2, roof - 1.5), (nose, yt), (nose, yb - 1), (cx0 - 1, floor)]
    return dict(R=R, r=r, WB=WB, fy=fy, yb=yb, yt=yt, bx0=bx0, bx1=bx1, cx0=cx0, cx1=cx1, roof=roof, floor=floor, poly=poly5, wy1=wy1)


def centroid(pts):
    a = cx = cy = 0.0
    n = len(pts)
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        c = x0 * y1 - x1 * y0
        a += c
        cx += (x0 + x1) * c
        cy += (y0 + y1) * c
    a *= 0.5
    return cx / (6 * a), cy / (6 * a)


def driver(x, y, t, sw):
    """Seated farmer; (x, y) = seat point."""
    o = ""
    o += rr(x - 4, y - 11, 8, 12, 3, t["shirt"], INK, sw)  # torso
    o += path(f"M{f(x + 2)},{f(y - 8)} L{f(x + 8)},{f(y - 5)}", "none", INK, sw + 2.2)
    o += path(f"M{f(x + 2)},{f(y - 8)} L{f(x + 8)},{f(y - 5)}", "none", t["shirt"], 2.2)
    o += circle(x, y - 15, 4, SKIN, INK, sw)  # head
    o += circle(x + 2.2, y - 15.5, 0.7, INK, None)
    o += path(f"M{f(x + 1)},{f(y - 13)} q1.5,1 3,0", "none", INK, 0.7)
    o += ellipse(x, y - 18, 7, 1.7, t["hat"], INK, sw)  # brim
    o += path(f"M{f(x - 3.8)},{f(y - 18.5)} Q{f(x - 3.5)},{f(y - 24)} {f(x)},{f(y - 23.5)} Q{f(x + 3.5)},{f(y - 24)} {f(x + 3.8)},{f(y - 18.5)} Z", t["hat"], INK, sw)
    o += f'<path d="M{f(x - 3.6)},{f(y - 19.8)} H{f(x + 3.6)}" stroke="{shade(t["hat"], -0.35)}" stroke-width="1.2"/>'
    return o


def body_svg(t, s=1.0, exhaust_out=None):
    """The chassis picture in the axle frame (unscaled coords, caller scales)."""
    G = geometry(t)
    R, r, WB = G["R"], G["r"], G["WB"]
    yb, yt, bx0, bx1, cx0, cx1, roof = G["yb"], G["yt"], G["bx0"], G["bx1"], G["cx0"], G["cx1"], G["roof"]
    body = t["body"]
    dark = shade(body, -0.35)
    light = shade(body, 0.35)
    sw = 1.1
    o = ""
    # frame rail and front axle bracket (behind everything)
    o += rr(-2, yb - 2, WB + 6, 6, 2, "#4d4843", INK, sw)
    o += poly([(WB - 3, yb + 2), (WB + 3, yb + 2), (WB + 1.5, G["fy"]), (WB - 1.5, G["fy"])], "#4d4843", INK, sw)
    # rear transmission block
    o += rr(-R * 0.55, -R * 0.5, R * 1.3, R * 0.85, 3, "#5a544e", INK, sw)
    # exhaust stack
    ex = bx0 + (bx1 - bx0) * 0.38
    eh = 13 if t["cab"] != "closed" else 12
    o += rr(ex - 1.6, yt - eh, 3.2, eh + 2, 1, "#6b6660", INK, sw)
    o += rr(ex - 2.6, yt - eh - 2, 5.2, 2.6, 1, "#3f3a36", INK, sw * 0.8)
    if exhaust_out is not None:
        exhaust_out.append((ex, yt - eh - 2))
    # air intake bowl for some
    if t["cab"] in ("canopy", "rollbar"):
        ax = bx0 + (bx1 - bx0) * 0.15
        o += rr(ax - 1, yt - 6, 2, 6, 0.8, "#6b6660", INK, sw * 0.8)
        o += rr(ax - 2.6, yt - 9.5, 5.2, 4.5, 2, "#d9d4cc", INK, sw * 0.8)
    # front weights
    if t["weight"]:
        o += rr(bx1 - 3, yb - 6, 8, 10, 1.5, "#57524c", INK, sw)
        for k in range(3):
            o += f'<line x1="{f(bx1 - 2)}" y1="{f(yb - 4 + k * 3)}" x2="{f(bx1 + 4)}" y2="{f(yb - 4 + k * 3)}" stroke="#2e2a26" stroke-width="0.8"/>'
    # bonnet
    gid = uid("bon")
    defs = lin(gid, [(0, light), (0.45, body), (1, shade(body, -0.12))])
    bd = (
        f"M{f(bx0)},{f(yb)} L{f(bx0)},{f(yt)} L{f(bx1 - 5)},{f(yt)} "
        f"Q{f(bx1)},{f(yt)} {f(bx1)},{f(yt + 5)} L{f(bx1)},{f(yb)} Z"
    )
    o += path(bd, f"url(#{gid})", INK, sw * 1.2)
    # grille
    o += rr(bx1 - 4.5, yt + 3, 3.6, yb - yt - 4, 1, "#3f3a36", INK, sw * 0.7)
    for k in range(1, 4):
        yy = yt + 3 + (yb - yt - 4) * k / 4
        o += f'<line x1="{f(bx1 - 4)}" y1="{f(yy)}" x2="{f(bx1 - 1.4)}" y2="{f(yy)}" stroke="#8d8780" stroke-width="0.6"/>'
    # headlight
    o += circle(bx1 - 7, yt + 3.2, 2.2, "#fff6b8", INK, sw * 0.8)
    # vents
    for k in range(3):
        vx = bx0 + (bx1 - bx0) * 0.5 + k * 3.6
        o += rr(vx, yt + (yb - yt) * 0.45, 1.8, (yb - yt) * 0.35, 0.8, dark, None)
    # stripe decal
    o += rr(bx0 + 2, yt + 2.2, (bx1 - bx0) * 0.42, 2, 1, t["stripe"], None, extra='opacity="0.9"')
    # rear fender
    fr = R + 2.5
    a0, a1 = 188, 352
    outer = arc_pts(0, 0, fr + 3.2, a0, a1)
    inner = arc_pts(0, 0, fr, a1, a0)
    o += poly(outer + inner, body, INK, sw)
    o += poly(arc_pts(0, 0, fr + 2.4, a0 + 10, a1 - 30) + arc_pts(0, 0, fr + 1.2, a1 - 30, a0 + 10), light, None, 0, 'opacity="0.7"')
    # cab
    floor = -R * 0.55
    seat_x = -R * 0.15
    if t["cab"] == "closed":
        ggl = uid("glass")
        defs += lin(ggl, [(0, "#d8f1ff"), (1, "#8fc9ea")], 0, 0, 1, 1)
        o += path(
            f"M{f(cx0)},{f(floor)} L{f(cx0)},{f(roof + 2)} L{f(cx1 + 1)},{f(roof + 2)} L{f(cx1 + 1)},{f(yt + 1)} L{f(bx0 + 1)},{f(yt + 1)} L{f(bx0 + 1)},{f(floor)} Z",
            body,
            INK,
            sw * 1.2,
        )
        # windows
        wx0, wx1 = cx0 + 2.5, cx1 - 1.5
        wy0, wy1 = roof + 4.5, min(yt - 2, -R - 3)
        o += rr(wx0, wy0, wx1 - wx0, wy1 - wy0, 2, f"url(#{ggl})", INK, sw)
        o += g(driver(seat_x, wy1 + 2, t, sw * 0.8), extra=f'clip-path="url(#{ggl}c)"')
        defs += f'<clipPath id="{ggl}c"><rect x="{f(wx0)}" y="{f(wy0)}" width="{f(wx1 - wx0)}" height="{f(wy1 - wy0)}" rx="2"/></clipPath>'
        o += path(f"M{f(wx0 + 3)},{f(wy1 - 1)} L{f(wx0 + 8)},{f(wy0 + 1)} L{f(wx0 + 11)},{f(wy0 + 1)} L{f(wx0 + 6)},{f(wy1 - 1)} Z", "#ffffff", None, 0, 'opacity="0.35"')
        o += rr(wx0, wy0, wx1 - wx0, wy1 - wy0, 2, "none", INK, sw)
        # roof
        o += rr(cx0 - 2.5, roof - 1.5, cx1 - cx0 + 6, 4, 1.5, shade(body, -0.2), INK, sw * 1.1)
        o += rr(cx0 + 3, roof - 3.5, 5, 2.2, 1, "#ffb12a", INK, sw * 0.7)  # beacon
    else:
        # seat and steering
        o += rr(seat_x - 6, floor - 9, 3, 10, 1.2, "#3f3a36", INK, sw * 0.8)
        o += rr(seat_x - 5, floor - 2, 9, 3, 1.2, "#3f3a36", INK, sw * 0.8)
        o += path(f"M{f(bx0 + 1)},{f(yt + 1)} L{f(seat_x + 9)},{f(floor - 8)}", "none", INK, 2.4)
        o += path(f"M{f(bx0 + 1)},{f(yt + 1)} L{f(seat_x + 9)},{f(floor - 8)}", "none", "#6b6660", 1.2)
        o += driver(seat_x, floor - 1, t, sw * 0.8)
        o += ellipse(seat_x + 9, floor - 8.5, 1.2, 3.6, "#2e2a26", INK, 0.7, f'transform="rotate(-25 {f(seat_x + 9)} {f(floor - 8.5)})"')
        if t["cab"] == "canopy":
            o += rr(cx0 + 0.2, roof + 1, 2.4, floor - roof + 2, 1, shade(body, -0.25), INK, sw)
            o += rr(cx1 - 1.4, roof + 1, 2.4, yt - roof + 1, 1, shade(body, -0.25), INK, sw)
            o += path(f"M{f(cx0 - 3)},{f(roof + 2.5)} Q{f((cx0 + cx1) / 2)},{f(roof - 3.5)} {f(cx1 + 4)},{f(roof + 2.5)} Z", body, INK, sw * 1.1)
            o += path(f"M{f(cx0 + 1)},{f(roof + 1)} Q{f((cx0 + cx1) / 2)},{f(roof - 1.8)} {f(cx1)},{f(roof + 1)}", "none", light, 1.0)
        else:
            o += path(f"M{f(cx0 + 1)},{f(floor)} L{f(cx0 + 1)},{f(roof + 5)} Q{f(cx0 + 1)},{f(roof + 1)} {f(cx0 + 5)},{f(roof + 1)} L{f(cx0 + 8)},{f(roof + 1)}", "none", INK, 4)
            o += path(f"M{f(cx0 + 1)},{f(floor)} L{f(cx0 + 1)},{f(roof + 5)} Q{f(cx0 + 1)},{f(roof + 1)} {f(cx0 + 5)},{f(roof + 1)} L{f(cx0 + 8)},{f(roof + 1)}", "none", "#57524c", 2)
        # footstep and cowl
        o += path(f"M{f(cx0 - 1)},{f(floor + 0.5)} L{f(bx0 + 2)},{f(floor + 0.5)}", "none", INK, 3)
        o += path(f"M{f(cx0 - 1)},{f(floor + 0.5)} L{f(bx0 + 2)},{f(floor + 0.5)}", "none", dark, 1.4)
    # rear hitch
    o += rr(-R - 4, R * 0.05, 6, 2.4, 1, "#4d4843", INK, sw * 0.8)
    return defs, o


def wheel_group(r, rim, spokes=5):
    """Tyre with tread, centred at 0,0, never exceeding radius r."""
    sw = max(0.7, r * 0.065)
    o = circle(0, 0, r - sw / 2, "#3a3531", INK, sw)
    n = max(10, int(r * 1.1))
    lug = ""
    for i in range(n):
        a = 360 * i / n
        lug += f'<path d="M{f(-r * 0.12)},{f(-(r - sw * 1.2))} L{f(r * 0.08)},{f(-(r * 0.8))} L{f(r * 0.2)},{f(-(r * 0.8))} L{f(0)},{f(-(r - sw * 1.2))} Z" fill="#57504a" transform="rotate({f(a)})"/>'
    o += lug
    o += circle(0, 0, r * 0.74, "none", "#2a2622", r * 0.05)
    o += circle(0, 0, r * 0.6, rim, INK, sw)
    o += circle(0, 0, r * 0.46, shade(rim, -0.18), None)
    for i in range(spokes):
        a = math.radians(360 * i / spokes - 90)
        o += circle(r * 0.33 * math.cos(a), r * 0.33 * math.sin(a), r * 0.06, "#f4f1ea", INK, sw * 0.5)
    o += circle(0, 0, r * 0.2, "#8d8780", INK, sw * 0.8)
    o += circle(0, 0, r * 0.08, INK, None)
    o += path(f"M{f(-r * 0.42)},{f(-r * 0.18)} A{f(r * 0.46)},{f(r * 0.46)} 0 0 1 {f(-r * 0.1)},{f(-r * 0.45)}", "none", "#ffffff", r * 0.07, 'opacity="0.6"')
    return o


def wheel_svg(rel, r, rim):
    write_svg(rel, 2 * r, 2 * r, wheel_group(r, rim), (-r, -r, 2 * r, 2 * r))


def flame_art(rel, k):
    """Boost flame; base at (0,0), trailing up and back (left)."""
    import random
    random.seed(k * 11 + 3)
    j = lambda v: v + random.uniform(-1.2, 1.2)
    outer = f"M3,0 C{f(j(4))},{f(j(-8))} {f(j(-4))},{f(j(-12))} {f(j(-16))},{f(j(-20))} C{f(j(-10))},{f(j(-12))} {f(j(-14))},{f(j(-10))} {f(j(-18))},{f(j(-9))} C{f(j(-10))},{f(j(-6))} -6,-1 -3,0 Z"
    inner = f"M1.5,-1 C{f(j(2))},{f(j(-6))} {f(j(-4))},{f(j(-9))} {f(j(-11))},{f(j(-14))} C{f(j(-8))},{f(j(-8))} -6,-3 -2,-1 Z"
    gid = uid("fl")
    defs = lin(gid, [(0, "#ffe35a"), (1, "#ff6a1c")], 1, 1, 0, 0)
    o = path(outer, f"url(#{gid})", "#c2410c", 0.9)
    o += path(inner, "#fff7c2", None)
    write_svg(rel, 24, 24, o, (-20, -22, 24, 24), defs)


def garage_art(rel, t, W=340, H=200):
    """Full tractor portrait for the garage, w x h picture."""
    G = geometry(t)
    R, r, WB = G["R"], G["r"], G["WB"]
    minx = -R - 5
    maxx = G["bx1"] + 6
    miny = G["roof"] - 6
    maxy = R + 1
    s = min((W - 40) / (maxx - minx), (H - 48) / (maxy - miny))
    ox = W / 2 - s * (minx + maxx) / 2
    oy = H - 40 - s * maxy
    defs, body = body_svg(t)
    o = ellipse(W / 2, H - 40, (maxx - minx) * s * 0.55, 9, "#000000", None, extra='opacity="0.25"')
    inner = body
    inner += g(wheel_group(r, t["rim"]), f"translate({f(WB)},{f(G['fy'])})")
    inner += g(wheel_group(R, t["rim"]), "translate(0,0)")
    o += g(inner, f"translate({f(ox)},{f(oy)}) scale({f(s)})")
    write_svg(rel, W, H, o, defs=defs)


def small_tractor_art(rel, t, scale):
    """Whole tractor (body + wheels) in one picture, bottom-left at origin area."""
    G = geometry(t)
    R, r, WB = G["R"], G["r"], G["WB"]
    minx = -R - 5
    maxx = G["bx1"] + 6
    miny = G["roof"] - 18
    maxy = R + 0.5
    w = (maxx - minx) * scale
    h = (maxy - miny) * scale
    defs, body = body_svg(t)
    inner = body + g(wheel_group(r, t["rim"]), f"translate({f(WB)},{f(G['fy'])})") + wheel_group(R, t["rim"])
    o = g(inner, f"scale({f(scale)}) translate({f(-minx)},{f(-miny)})")
    write_svg(rel, w, h, o, defs=defs)
    return w, h


def build_tractor(n):
    """Writes the art of tractor n; returns catalogue data."""
    t = TRACTORS[n]
    G = geometry(t)
    cxc, cyc = centroid(G["poly"])
    ex = []
    defs, body = body_svg(t, exhaust_out=ex)
    # bounding box of the picture in the axle frame
    R = G["R"]
    minx = min(-R - 6, G["cx0"] - 4)
    maxx = G["bx1"] + (6 if t["weight"] else 2)
    miny = min(G["roof"] - 5, ex[0][1] - 1, G["roof"] - 4)
    maxy = max(G["yb"] + 6, R * 0.35 + 3)
    vx0 = math.floor(minx - cxc)
    vy0 = math.floor(miny - cyc)
    vx1 = math.ceil(maxx - cxc)
    vy1 = math.ceil(maxy - cyc)
    o = g(body, f"translate({f(-cxc)},{f(-cyc)})")
    write_svg(f"tractors/bot{n}_body", vx1 - vx0, vy1 - vy0, o, (vx0, vy0, vx1 - vx0, vy1 - vy0), defs)
    wheel_svg(f"tractors/bot{n}_wheel_back", G["R"], t["rim"])
    wheel_svg(f"tractors/bot{n}_wheel_front", G["r"], t["rim"])
    rnd = lambda p: (round(p[0] - cxc, 1), round(p[1] - cyc, 1))
    mk = {}
    for i, p in enumerate(G["poly"]):
        mk[f"p{i + 1}"] = rnd(p)
    # Wheels hang one suspension travel (0.2 m) below where the picture draws them: the
    # arms are pushed in to their stop as soon as the tractor stands, which brings the
    # wheels up to the drawn spot.
    mk["wheel1"] = rnd((0, SUSPENSION_TRAVEL_PX))
    mk["wheel2"] = rnd((G["WB"], G["fy"] + SUSPENSION_TRAVEL_PX))
    mk["backJoint"] = rnd((1.5, -R * 0.95))
    mk["frontJoint"] = rnd((G["WB"] - 1.5, G["fy"] - G["r"] * 1.4))
    return dict(
        n=n,
        body=(vx0, vy0),
        markers=mk,
        exhaust=rnd(ex[0]),
        R=G["R"],
        r=G["r"],
    )
