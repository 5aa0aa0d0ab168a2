"""Rows that fall and rise again: a report, not a check.

A designer can lay a row that dips between two stated places where the data
sheet states no dip (a fitted quadratic whose vertex sinks between its
knots), and no statement of the catalogue need catch it. `report` lists, for
each row of a chart, its deepest dip from -50 to 50 degC (how far it falls
from a value before it and rises again after), where it is deeper than a
threshold, with the statements of the falling kinds that name the row, so
that a dip the sheet states can be told from one the design made."""
import json
import os
from fractions import Fraction as F

from . import catalogue, descriptor
from .kinds import falls
from .verify import Table

FALLING = {"fall", "largest_fall", "extreme_at", "behaviour_counts", "falling_pieces", "falling_rows", "monotone"}


def deepest(tab, cid, lo=F(-50), hi=F(50), step=F(1, 4)):
    """(depth, low T, from T, to T): the deepest fall of the row that it
    climbs out of again, each side read on a grid of `step` and at the
    ends and vertices the falls are made of."""
    xs = sorted({lo + k * step for k in range(int((hi - lo) / step) + 1)} |
                {x for r in falls(tab, cid, lo, hi, True, True) for x in (r[0], r[2])})
    vs = [tab(cid, x) for x in xs]
    best = (F(0), None, None, None)
    top_i = 0
    after = [0] * len(vs)
    for i in range(len(vs) - 1, -1, -1):
        after[i] = i if i == len(vs) - 1 or vs[i] >= vs[after[i + 1]] else after[i + 1]
    for i, v in enumerate(vs):
        if vs[i] > vs[top_i]:
            top_i = i
        depth = min(vs[top_i] - v, vs[after[i]] - v)
        if depth > best[0]:
            best = (depth, xs[i], xs[top_i], xs[after[i]])
    return best


def report(chart, over=F(60)):
    """Lines of the rows of `chart` that dip by more than `over`."""
    cat = catalogue.load(chart)
    out = descriptor.load(chart).output if descriptor.exists(chart) else cat["output"]
    tab = Table(os.path.join(catalogue.REPO, out))
    own = [s["curve"] for s in cat["statements"] if s["kind"] == "shape"] or list(tab.curves)
    named = {}
    for s in cat["statements"]:
        if s["kind"] in FALLING:
            text = json.dumps({k: v for k, v in s.items() if k not in ("source", "interpretation")})
            for cid in own:
                if '"%s"' % cid in text:
                    named.setdefault(cid, []).append(s["id"])
    lines = []
    for cid in own:
        depth, at, a, b = deepest(tab, cid)
        if depth > over:
            lines.append("%s %s: dips %.1f ft at %.2f degC (falling from %.2f, rising to %.2f)%s" % (
                chart, cid, float(depth), float(at), float(a), float(b),
                "; named by " + ", ".join(named[cid]) if cid in named else "; no falling statement names it"))
    return lines
