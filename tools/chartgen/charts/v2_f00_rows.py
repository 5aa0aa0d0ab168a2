"""Rows of the V2 chart, flaps 0, as whole knots on the 5 degC grid and
cells between them. A cell is free (a plateau C, a rise U of 1 kt or a fall
D of 1 kt over 5 degC) or belongs to a fixed element: a cubic step, a
quadratic dip or bump, one of the listed ramps or unbounded end pieces."""
import math
import re
from fractions import Fraction as F

from chartgen.verify import degree, peval
from charts import speed_f00 as sp

GRID = list(range(-50, 50, 5))  # knots -50 .. 45
N = len(GRID)
HOT = F(100)  # the hot end of the order checks above 45 degC


class Element:
    """Fixed pieces over [lo, hi] (None: unbounded); right_c: the last piece
    is a plateau that may run on into a plateau cell."""

    def __init__(self, lo, hi, pieces, right_c=False):
        self.lo, self.hi, self.pieces, self.right_c = lo, hi, pieces, right_c

    def value(self, x):
        for a, b, c in self.pieces:
            if (a is None or x >= a) and (b is None or x < b):
                return peval(c, x)
        return peval(self.pieces[-1][2], x)

    def internal_bps(self):
        return [b for a, b, c in self.pieces[:-1]]

    def degrees(self):
        return [degree(c) for a, b, c in self.pieces]

    def covers(self, a, b):
        """The cell [a, b] (None: unbounded) lies inside the element."""
        lo_ok = self.lo is None or (a is not None and a >= self.lo)
        hi_ok = self.hi is None or (b is not None and b <= self.hi)
        return lo_ok and hi_ok


def cell_span(c):
    """Cell c: 0 = below -50, N = from 45 up, else [GRID[c-1], GRID[c]]."""
    if c == 0:
        return None, GRID[0]
    if c == N:
        return GRID[-1], None
    return GRID[c - 1], GRID[c]


def parse_row_inputs(cat):
    """{curve: {"elements": [...], "values": [...], "shape": (bp, degs)}}."""
    rows = {}

    def row(cid):
        return rows.setdefault(cid, {"elements": [], "values": [], "shape": None})

    quads, ramps, given = {}, {}, {}
    for s in cat["statements"]:
        if s.get("conflict"):
            continue
        if s["kind"] == "value":
            row(s["curve"])["values"].append((F(s["x"]), F(s["value"]), F(s["tol"])))
            if s["id"].startswith("v2.quad."):
                quads.setdefault(s["curve"], []).append((F(s["x"]), F(s["value"])))
            if s["id"].startswith("v2.ramp."):
                ramps.setdefault(s["curve"], []).append((F(s["x"]), F(s["value"])))
        elif s["kind"] == "piece_between" and "cubic_step" in s.get("element", {}):
            lo, hi, v = F(s["lo"]), F(s["hi"]), F(s["element"]["cubic_step"])
            c = sp.cubic_step((lo + hi) / 2, v, -1)
            row(s["curve"])["elements"].append(Element(lo, hi, [(lo, hi, c)]))
        elif s["kind"] == "end_piece":
            c = sp.to_list(s["coefs"])
            m = re.fullmatch(r"T(<|>=|≥)(-?\d+)", s["applies"])
            x = F(m.group(2))
            e = Element(None, x, [(None, x, c)]) if m.group(1) == "<" else Element(x, None, [(x, None, c)])
            row(s["curve"])["elements"].append(e)
        elif s["kind"] == "shape" and not s.get("origin"):
            row(s["curve"])["shape"] = ([F(b) for b in s["bp"]], s.get("degrees"))
            if s.get("given"):
                given[s["curve"]] = True
        elif s["kind"] == "piece":
            row(s["curve"]).setdefault("pieces", {})[s["index"]] = sp.to_list(s["coefs"])
    for cid, pts in quads.items():
        (lo, w), (mid, vm), (hi, _) = sorted(pts)
        row(cid)["elements"].append(Element(lo, hi, [(lo, hi, sp.quad_dip(lo, hi, w, w - vm))]))
    for cid, pts in ramps.items():
        (a, va), (b, vb) = sorted(pts)
        slope = (vb - va) / (b - a)
        line = [va - slope * a, slope]
        if b in GRID:
            row(cid)["elements"].append(Element(a, b, [(a, b, line)]))
        else:  # a ramp to a breakpoint off the grid, level from there to the next knot
            nxt = a + 5
            row(cid)["elements"].append(Element(a, nxt, [(a, b, line), (b, nxt, [vb])], right_c=True))
    for cid in given:
        _given_elements(rows[cid])
    return rows


def _given_elements(r):
    """A row given in full: its cubic and sloped end pieces are elements (as
    listed), its other pieces fix the cell kinds through the shape."""
    bps, _ = r["shape"]
    pcs = [r["pieces"][i] for i in sorted(r["pieces"])]
    r["given_pieces"] = (bps, pcs)


def element_at(r, c):
    a, b = cell_span(c)
    for e in r["elements"]:
        if e.covers(a, b):
            return e
    return None


# --- exact checks on one cell -------------------------------------------------

def poly_sub(p, q):
    n = max(len(p), len(q))
    p = list(p) + [F(0)] * (n - len(p))
    q = list(q) + [F(0)] * (n - len(q))
    return [x - y for x, y in zip(p, q)]


def poly_min(c, a, b):
    """Least value of polynomial c (degree <= 3) on [a, b]."""
    pts = [a, b]
    d = degree(c)
    c = list(c) + [F(0)] * 4
    if d == 2:
        pts.append(-c[1] / (2 * c[2]))
    elif d == 3:  # roots of 3 c3 x^2 + 2 c2 x + c1, then rational points around them
        A, B, C = 3 * c[3], 2 * c[2], c[1]
        disc = B * B - 4 * A * C
        if disc >= 0:
            for sgn in (1, -1):
                x = (-float(B) + sgn * math.sqrt(float(disc))) / (2 * float(A))
                for dx in (-1e-6, 0, 1e-6):
                    pts.append(F(x + dx).limit_denominator(10 ** 9))
    return min(peval(c, x) for x in pts if a <= x <= b)


def pieces_on(fn, a, b):
    """[(a', b', poly)] of an Element on [a, b] (a < b)."""
    out = []
    for pa, pb, c in fn.pieces:
        lo = a if pa is None else max(a, pa)
        hi = b if pb is None else min(b, pb)
        if lo < hi:
            out.append((lo, hi, c))
    return out


def diff_min(f, g, a, b):
    """min of f - g on [a, b]."""
    if a == b:
        return f.value(a) - g.value(a)
    pf, pg = pieces_on(f, a, b), pieces_on(g, a, b)
    cuts = sorted({x for pa, pb, _ in pf + pg for x in (pa, pb)})
    worst = None
    for lo, hi in zip(cuts, cuts[1:]):
        m = (lo + hi) / 2
        cf = [c for pa, pb, c in pf if pa <= m <= pb][0]
        cg = [c for pa, pb, c in pg if pa <= m <= pb][0]
        v = poly_min(poly_sub(cf, cg), lo, hi)
        worst = v if worst is None else min(worst, v)
    return worst
