"""Row frames and level crossings, for the speed designer.

A `curve_frames` entry with a number of pieces: that row of the band has
exactly that many (its first and last breakpoints, where stated, are left to
the band's breakpoint union).

A `level_crossing` of differences of two rows (`curves` of pairs [a, b], the
level 0, not of slopes): where the band holds one or both rows, the
difference keeps its side of the level at every sample from lo to the stated
first place (less tol) and reaches the level there; a row of another band is
read on the seed, as the rounds hold it."""
from fractions import Fraction as F

from . import verify

MARGIN = 0.001  # kt: strictly on its side before the crossing


def hold(designer, st):
    m, rv = designer.m, designer.rv
    for s in st("curve_frames"):
        for c, first, last, n in s["frames"]:
            if n is not None and rv.get(c) is not None:
                m.add(rv[c]["nbp"], n - 1, n - 1)
    for s in designer.cat["statements"]:
        if s["kind"] != "level_crossing" or s.get("pending") or s.get("conflict") or s.get("of") \
                or F(s.get("level", "0")) != 0 or "chart" in s:
            continue
        sign = 1 if s.get("direction", "up") == "up" else -1
        lo, at, tol = F(s["lo"]), F(s["at"]), F(s["tol"])
        for pair in s["curves"]:
            if not isinstance(pair, list) or not any(c in rv for c in pair):
                continue
            if any(c not in rv and c not in designer.seed for c in pair):
                continue
            q = lambda x: _diff(designer, pair, x)
            for x in designer.samples(lo, at - tol):  # on its side before
                m.add({k: -sign * a for k, a in q(x).items()}, MARGIN)
            m.add({k: sign * a for k, a in q(at).items()}, 0)  # the level reached at the stated place


def _diff(designer, pair, x):
    """a less b at x as an expression; a row of another band from the seed."""
    out = {}
    for c, w in zip(pair, (1, -1)):
        if c in designer.rv:
            e = designer.expr(c, x)
        else:
            e = {None: float(verify.Table.of({c: designer.seed[c]})(c, x))}
        for k, a in e.items():
            out[k] = out.get(k, 0) + w * a
    return out
