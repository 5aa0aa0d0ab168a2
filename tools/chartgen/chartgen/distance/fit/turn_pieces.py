"""Listed turns as given pieces: where a descriptor says `"turn_pieces":
true`, a quadratic piece an `extrema` statement lists with the place and
value of its turn becomes a given piece before the fit, so the lattice lays
it as it is and only its neighbours are laid to meet it.

The piece is c0 + c1*T + c2*T^2 on the chart's decimals (`precision`): its
squared term from the values stated on the piece, its ends included (a
row's knots are continuous, so a value stated at an end is the piece's
there too), each within its tolerance of the turn's value plus c2 (T - t)^2;
its linear term any that keeps the turn within the list's `t_tol` of the
stated place; its constant rounded so that the value at the turn is within
the list's `tol`. Of the pieces that hold every stated value, the one
nearest the middle of each value's window is kept. A turn no piece of those
decimals meets is left to the fit and named in the design's `missed`."""
from fractions import Fraction as F
from math import ceil, floor

from ..decimals import row_decimals as _decimals


def _piece(row, stated, tol, t_tol, dec):
    """[c0, c1, c2] of the turning quadratic, or None."""
    _, _, _, kind, t, v = row[:6]
    t, v = F(t), F(v)
    lo, hi = None, None
    for x, w, e in stated:
        if x == t:
            continue
        d = (x - t) ** 2
        a, b = (w - e - v) / d, (w + e - v) / d
        lo, hi = (a if lo is None else max(lo, a)), (b if hi is None else min(hi, b))
    if lo is None or lo > hi:
        return None
    u2, u1, u0 = (F(1, 10 ** dec.get(k, 9)) for k in ("c2", "c1", "c0"))
    best = None
    for k2 in range(ceil(lo / u2), floor(hi / u2) + 1):
        c2 = k2 * u2
        if c2 == 0 or (c2 > 0) != (kind == "minimum"):
            continue
        a1, b1 = sorted((-2 * c2 * (t - t_tol), -2 * c2 * (t + t_tol)))
        for k1 in range(ceil(a1 / u1), floor(b1 / u1) + 1):
            c1 = k1 * u1
            top = c1 * c1 / (4 * c2)
            c0 = round((v + top) / u0) * u0
            if abs(c0 - top - v) > tol:
                continue
            val = lambda x: c0 + c1 * x + c2 * x * x
            if any(abs(val(x) - w) > e for x, w, e in stated):
                continue
            miss = sum(((val(x) - w) / e) ** 2 for x, w, e in stated) + (c0 - top - v) ** 2 / tol ** 2
            if best is None or miss < best[0]:
                best = (miss, [c0, c1, c2])
    return best and best[1]


def turn_pieces(design):
    """{curve: {piece index: coefs}} of the listed turns laid as given pieces,
    and the names of those no piece of the chart's decimals meets."""
    if not any(dsc.data.get("turn_pieces") for dsc in design.descs):
        return {}, []
    out, missed = {}, []
    for s in design._st("extrema"):
        tol, t_tol = F(s.get("tol", "0")), F(s.get("t_tol", "0"))
        for row in s.get("listed", []):
            c, a, z = row[0], F(row[1]), F(row[2])
            bp = design.bp.get(c)
            if bp is None or a not in bp:
                continue
            i = bp.index(a) + 1
            if i in design.given.get(c, {}) or (i < len(bp) and bp[i] != z):
                continue
            stated = [(F(x["x"]), F(x["value"]), F(x.get("tol", "0"))) for x in design._st("value")
                      if x["curve"] == c and a <= F(x["x"]) <= z]
            p = _piece(row, stated, tol, t_tol, _decimals(design, c))
            if p is None:
                missed.append("turn of %s on [%s, %s)" % (c, row[1], row[2]))
                continue
            dec = _decimals(design, c)
            out.setdefault(c, {})[i] = {"c%d" % k: "%.*f" % (dec.get("c%d" % k, 9), x) for k, x in enumerate(p) if x}
    return out, missed
