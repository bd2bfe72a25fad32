"""The tractors' pictures and their catalogue symbols Bot0..Bot5 (markers, body with the boost flame, wheels).
add_to gives back the geometry of each tractor and the sizes the title and results need."""
import tractors as T
from common import *
from lib import *


def add_to(symbols):
    geo = []
    for n in range(6):
        d = T.build_tractor(n)
        geo.append(d)
        if n < 4:
            T.garage_art(f"tractors/garage{n}", T.TRACTORS[n], 340, 190)
    for k in range(3):
        T.flame_art(f"fx/boost_flame{k + 1}", k)
    title_tractor = T.small_tractor_art("title/tractor", T.TRACTORS[0], 3.2)
    T.small_tractor_art("preloader/tractor", T.TRACTORS[0], 0.9)
    for n in (4, 5):
        rival_h = T.small_tractor_art(f"title/rival{n}", T.TRACTORS[n], 1.6)[1] - 0.8

    for n, d in enumerate(geo):
        mk = d["markers"]
        symbols.append(symbol(f"Bot{n}", [marker(k, *mk[k]) for k in ("p1", "p2", "p3", "p4", "p5", "wheel1", "wheel2", "backJoint", "frontJoint")],
                              comment=f"tractor {n} ({T.TRACTORS[n]['name']}): rear wheel r={d['R'] / 30:.3f} m, front r={d['r'] / 30:.3f} m; origin = chassis centroid"))
        kids = [img(f"tractors/bot{n}_body", d["body"][0], d["body"][1])]
        ex, ey = d["exhaust"]
        # The top of the stack, where the race's exhaust puffs leave.
        kids.append(marker("exhaust", ex, ey))
        if n < 4:
            kids.insert(0, clip("effectboost", [frame(k + 1, [img(f"fx/boost_flame{k + 1}", -20, -22, scaleX=1.0 + 0.08 * k, scaleY=1.0 + 0.1 * k)]) for k in range(3)],
                                x=ex, y=ey, frames=3))
        symbols.append(symbol(f"Bot{n}Corp", kids))
        symbols.append(symbol(f"Bot{n}WheelFront", [img(f"tractors/bot{n}_wheel_front", 0, 0, "center")]))
        symbols.append(symbol(f"Bot{n}WheelBack", [img(f"tractors/bot{n}_wheel_back", 0, 0, "center")]))
    return geo, title_tractor, rival_h
