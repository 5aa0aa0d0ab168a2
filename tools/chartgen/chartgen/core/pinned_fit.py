"""The standard generation pass: the catalogue's binding points become pins
of a joint least-squares fit around a physically shaped base curve."""
from fractions import Fraction as F

from . import catalogue, descriptor
from .fit import CurveShape, Fitter, Pin, pchip


def curve_shapes(cat, end_width=15.0):
    """Every curve of the catalogue as the fitter sees it: breakpoints, degrees,
    summation order and the pieces given literally."""
    fixed = {}
    for s in cat["statements"]:
        if s["kind"] == "piece":
            fixed.setdefault(s["curve"], {})[s["index"]] = s["coefs"]
    out = []
    for cid, sh in catalogue.shapes(cat).items():
        w = end_width(cid) if callable(end_width) else end_width
        out.append(CurveShape(cid, sh["bp"], sh["degrees"], sh["order"], fixed.get(cid), w))
    return out


def pins_of(cat, only=None):
    pins = []
    for s in cat["statements"]:
        if s.get("conflict"):
            continue
        k = s["kind"]
        if k == "value":
            pins.append(Pin([(s["curve"], s["x"], 1)], s["value"], float(s["tol"]), s["id"]))
        elif k == "combo":
            pins.append(Pin([(t["curve"], t["x"], t["weight"]) for t in s["terms"]],
                            s["value"], float(s["tol"]), s["id"]))
        elif k == "meet":
            pins.append(Pin([(s["a"], s["x"], 1), (s["b"], s["x"], -1)], 0,
                            float(s["tol"]), s["id"]))
    if only is not None:
        pins = [p for p in pins if all(t[0] in only for t in p.terms)]
    return pins


def anchors(cat, cid):
    return [(float(s["x"]), float(s["value"])) for s in cat["statements"]
            if s["kind"] == "value" and s["curve"] == cid and not s.get("conflict")]


def default_base(cat, cid, left_slope=None, right_slope=None):
    pts = anchors(cat, cid)
    if not pts:
        return lambda x: 0.0
    return pchip(pts, left_slope, right_slope)


def continuity_tols(cat):
    tol = {}
    for s in cat["statements"]:
        if s["kind"] == "continuity":
            for c in s["curves"]:
                tol[c] = float(s["tol"]) / 4
    return tol


def fit(cat, base, extra_pins=(), only=None, end_width=15.0, cont_tol=None, **kw):
    """Fit the curves `only` (default all) and return {curve: pieces}."""
    curves = [c for c in curve_shapes(cat, end_width) if only is None or c.id in only]
    ids = {c.id for c in curves}
    pins = pins_of(cat, ids) + [p for p in extra_pins if all(t[0] in ids for t in p.terms)]
    tols = continuity_tols(cat)
    tols.update(cont_tol or {})
    b = {}
    for c in curves:
        if len(c.fixed) == len(c.degrees):
            b[c.id] = lambda x: 0.0  # given in full
        else:
            b[c.id] = base(c.id) if callable(base) else base[c.id]
    if descriptor.exists(cat["chart"]):
        kw.setdefault("decimals", descriptor.load(cat["chart"]).precision or None)
    f = Fitter(curves, b, pins, tols, **kw)
    failed = f.run()
    for p in failed:
        print("  pin missed after re-weighting: %s" % p.name)
    return f.result, f


def stated_pieces(cat):
    """{curve: {index: coefs}} of the pieces the catalogue states by where they
    apply: a `piece_between` two neighbouring breakpoints of the curve, an
    `end_piece` below its first breakpoint ("T<x") or from its last ("T>=x").
    A known conflict or a pending statement binds nothing; a piece whose
    place is none of the curve's is an error."""
    shapes = catalogue.shapes(cat)
    out = {}
    for s in cat["statements"]:
        if s["kind"] not in ("piece_between", "end_piece") or s.get("conflict") or s.get("pending"):
            continue
        bp = [F(b) for b in shapes[s["curve"]]["bp"]]
        if s["kind"] == "piece_between":
            i = next((k for k in range(1, len(bp)) if bp[k - 1] == F(s["lo"]) and bp[k] == F(s["hi"])), None)
        else:
            below = s["applies"].startswith("T<")
            x = F(s["applies"].lstrip("T<>=≥"))
            i = (0 if below else len(bp)) if bp and x == (bp[0] if below else bp[-1]) else None
        if i is None:
            raise ValueError("%s: no piece of %s lies there" % (s["id"], s["curve"]))
        out.setdefault(s["curve"], {})[i] = dict(s["coefs"])
    return out


def laid_over(cat, result):
    """The fitted pieces with every piece the catalogue states by where it
    applies (`stated_pieces`) laid over the one fitted there, after the fit:
    the rest of each row stays as the fit made it without them."""
    out = dict(result)
    for cid, pcs in stated_pieces(cat).items():
        out[cid] = [pcs.get(i, p) for i, p in enumerate(result[cid])]
    return out


def given(cat):
    """Tables given in full: every piece from the catalogue's piece statements."""
    out = {}
    for cid, sh in catalogue.shapes(cat).items():
        pcs = {s["index"]: s["coefs"] for s in cat["statements"] if s["kind"] == "piece" and s["curve"] == cid}
        if sorted(pcs) != list(range(len(sh["degrees"]))):
            raise ValueError("curve %s is not given in full" % cid)
        out[cid] = [pcs[i] for i in range(len(sh["degrees"]))]
    return out
