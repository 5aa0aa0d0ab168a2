"""Cubic pieces through whole knots where a chart states one, for the speed
designer (a vocabulary with `cubic_knots`, such as `{"most": 4}`).

The vocabulary's cubic step rises or falls by 2 kt over its span in one
shape (+1, 0, +1 kt a grid step). Where a chart states a cubic piece of a
free row over three grid steps (`piece_span` of degree 3, no element of its
own), which its stated values may need to rise or fall by more or in
another shape, the piece is an element through whole knots: the program
chooses among the patterns of at most `most` kt a grid step, all of one
sign, whose polynomial through those knots (c1 and c3 to the cubic's
decimals, c2 and c0 to the chart's, the rounding split between the two
ends) is a cubic. The step's own pattern is among them, so a row it fits
may keep it."""
import itertools
from fractions import Fraction as F

from . import verify


def patterns(designer, lo, hi, most):
    """The relative knots of every monotone cubic pattern over [lo, hi],
    fewest knot changes first."""
    from .speed_design import _centred, _poly_through
    n = (hi - lo) / designer.step
    if n != 3:
        return []
    cub = designer.voc["cubic"]
    out = []
    for d in itertools.product(range(-most, most + 1), repeat=3):
        if min(d) < 0 < max(d):
            continue
        knots = [sum(d[:j]) for j in range(4)]
        p = _centred(_poly_through(lo, knots, designer.step, cub["c1_decimals"], cub["c3_decimals"]), lo, hi,
                     knots[-1], designer.desc.data["precision"])
        if verify.degree(p) == 3:
            out.append((sum(abs(x) for x in d), knots))
    out.sort(key=lambda o: o[0])
    return [k for _, k in out]


def install(designer, st, rows, union, xs):
    """Each stated cubic of a free row over three grid steps, as an element
    of the patterns above (nothing without `cubic_knots` in the vocabulary)."""
    most = designer.voc.get("cubic_knots", {}).get("most")
    if not most:
        return
    for s in st("piece_span"):
        row = rows.get(s["curve"])
        if s.get("degree") != 3 or "element" in s or row is None or row.given is not None:
            continue
        lo, hi = F(s["lo"]), F(s["hi"])
        if lo not in xs or hi not in xs or lo not in union or hi not in union:
            continue
        if any(a < hi and lo < b for a, b, *_ in row.shifted) or \
                any(row.fixed_at(x) for x in (lo, (lo + hi) / 2, hi - F(1, 100))):
            continue
        pats = patterns(designer, lo, hi, int(most))
        if pats:
            row.shifted.append((lo, hi, pats, [None] * len(pats), True))
