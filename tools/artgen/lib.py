from xml.sax.saxutils import quoteattr
from common import f as num

ORDER = ["name", "symbol", "art", "class", "x", "y", "width", "height", "anchor", "frames", "stop", "hand",
         "rotation", "scaleX", "scaleY", "alpha", "visible", "size", "color", "align", "font", "outline", "wrap", "text", "n", "to"]


def _attrs(d):
    keys = sorted(d.keys(), key=lambda k: ORDER.index(k) if k in ORDER else 99)
    out = []
    for k in keys:
        v = d[k]
        if v is None:
            continue
        if isinstance(v, bool):
            v = "true" if v else "false"
        elif isinstance(v, (int, float)):
            v = num(float(v)) if isinstance(v, float) else str(v)
        out.append(f"{k}={quoteattr(str(v))}")
    return (" " + " ".join(out)) if out else ""


class N:
    def __init__(self, tag, attrs=None, kids=None, comment=None):
        self.tag = tag
        self.attrs = {k: v for k, v in (attrs or {}).items() if v is not None}
        self.kids = kids or []
        self.comment = comment

    def xml(self, ind=1):
        pad = "  " * ind
        s = ""
        if self.comment:
            s += f"{pad}<!-- {self.comment} -->\n"
        if not self.kids:
            return s + f"{pad}<{self.tag}{_attrs(self.attrs)}/>\n"
        s += f"{pad}<{self.tag}{_attrs(self.attrs)}>\n"
        for k in self.kids:
            s += k.xml(ind + 1)
        s += f"{pad}</{self.tag}>\n"
        return s


def img(art, x=None, y=None, anchor=None, **kw):
    return N("image", dict(art=art, x=x, y=y, anchor=anchor, **kw))


def button(name, x, y, kids, **kw):
    return N("button", dict(name=name, x=x, y=y, **kw), kids)


def text(x, y, w, h, size, txt, name=None, color="#ffffff", align="center", font="display", outline="#3b2a1a", **kw):
    return N("text", dict(name=name, x=x, y=y, width=w, height=h, size=size, color=color, align=align, font=font,
                          outline=outline, text=txt, **kw))


def clip(name, kids, x=None, y=None, frames=None, stop=None, hand=None, **kw):
    return N("clip", dict(name=name, x=x, y=y, frames=frames, stop=stop, hand=hand, **kw), kids)


def sprite(name, kids, x=None, y=None, **kw):
    return N("sprite", dict(name=name, x=x, y=y, **kw), kids)


def frame(n, kids, to=None):
    return N("frame", dict(n=n, to=to), kids)


def marker(name, x, y):
    return N("marker", dict(name=name, x=x, y=y))


def inst(symbol, name, x=None, y=None, **kw):
    return N("instance", dict(symbol=symbol, name=name, x=x, y=y, **kw))


def rect(x, y, w, h, color, alpha=None, name=None):
    return N("rect", dict(name=name, x=x, y=y, width=w, height=h, color=color, alpha=alpha))


def symbol(name, kids, comment=None, **kw):
    attrs = dict(name=name)
    attrs.update(kw)
    if "cls" in attrs:
        attrs["class"] = attrs.pop("cls")
    return N("symbol", attrs, kids, comment)


def write_library(path, symbols, header):
    s = '<?xml version="1.0" encoding="UTF-8"?>\n'
    s += f"<!-- {header} -->\n<library>\n"
    for sym in symbols:
        s += sym.xml(1)
    s += "</library>\n"
    with open(path, "w") as fh:
        fh.write(s)
