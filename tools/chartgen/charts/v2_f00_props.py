"""Checks (verifier side) of the V2 chart's own properties: crossings above
45 degC, the range of a band's rows, the change between neighbouring bands
and the breakpoints of a row. Exact, through the verifier's order checks."""
from fractions import Fraction as F

from chartgen import verify
from charts import speed_f00 as sp

AFTER = F(1, 100000)  # a lighter row is above a heavier one from onset + AFTER
STRICT = F(1, 1000000)


def _order(ev, upper, lower, lo, hi, margin):
    if lo == hi:
        d = ev(upper, lo) - ev(lower, lo)
        return d >= margin, "difference %.5f at %s" % (d, lo)
    s = {"kind": "order", "upper": upper, "lower": lower, "lo": str(lo), "hi": str(hi), "margin": str(margin)}
    return verify.check(s, ev, None)


def crossings_above(ev, s):
    """Neighbouring rows keep their order above lo except the listed pairs,
    whose lighter row rises above the heavier one from the onset on."""
    band, lo, hi = int(s["band"]), F(s["lo"]), F(s["hi"])
    listed = {(p["heavier"], p["lighter"]): F(p["above"]) for p in s["pairs"]}
    for slot in sp.SLOTS[:-1]:
        h, l = sp.cid(band, slot), sp.cid(band, slot + 1)
        x = listed.get((h, l))
        ok, why = _order(ev, h, l, lo, hi if x is None else x, 0)
        if not ok:
            return False, "row %d above row %d (%s)" % (slot + 1, slot, why)
        if x is not None:
            ok, why = _order(ev, l, h, x + AFTER, hi, STRICT)
            if not ok:
                return False, "row %d not above row %d after %s (%s)" % (slot + 1, slot, x, why)
    return True, ""


def band_step(ev, s):
    lo, hi, most = F(s["lo"]), F(s["hi"]), F(s["max"])
    for slot in sp.SLOTS:
        a, b = sp.cid(int(s["band"]), slot), sp.cid(int(s["other"]), slot)
        for u, w in ((a, b), (b, a)):
            ok, why = _order(ev, u, w, lo, hi, -most)
            if not ok:
                return False, "row %d (%s)" % (slot, why)
    return True, ""


def bp_count(ev, s):
    n = len(ev.curves[s["curve"]][0])
    return n == s["count"], "%d breakpoints" % n


def piece_rules(ev, s):
    """Every piece of the chart against the stated piece rules."""
    tol, largest = F(s["bound_tol"]), F(s["largest"])
    at = {(c, F(x)) for c, x in s["largest_at"]}
    common = {F(v) for v in s["common_slopes"]}
    n_common = 0
    for cid, (bp, pcs) in sorted(ev.curves.items()):
        slot = int(cid[8:])
        moving = 0
        for i, p in enumerate(pcs):
            d = verify.degree(p)
            moving += d > 0
            if d == 0 and (p[0].denominator != 1 or not F(s["plateau_min"]) <= p[0] <= F(s["plateau_max"])):
                return False, "%s: plateau %s" % (cid, float(p[0]))
            for x in ([bp[i - 1]] if i else []) + ([bp[i]] if i < len(bp) else []):
                v = verify.peval(p, x)
                if abs(v - round(v)) > tol:
                    return False, "%s: %s kt at %s" % (cid, float(v), float(x))
            if i:
                step = abs(verify.peval(p, bp[i - 1]) - verify.peval(pcs[i - 1], bp[i - 1]))
                if step > largest or (step == largest) != ((cid, bp[i - 1]) in at):
                    return False, "%s: mismatch %s at %s" % (cid, float(step), float(bp[i - 1]))
            if d == 1:
                n_common += p[1] in common
            if d != 1 or i == 0 or i == len(pcs) - 1:
                continue
            span = bp[i] - bp[i - 1]
            if p[1] > 0 and cid not in s["rise_except"] and (p[1] != F(s["rise"]) or span != F(s["rise_span"])):
                return False, "%s: rise of slope %s over %s degC" % (cid, float(p[1]), float(span))
            if p[1] < 0 and cid not in s["fall_except"] and (
                    p[1] != F(s["fall"]) or span % F(s["fall_step"]) or span > F(s["fall_max"])):
                return False, "%s: fall of slope %s over %s degC" % (cid, float(p[1]), float(span))
        if slot in s["one_feature_slots"] and cid not in s["one_feature_except"] and moving > 1:
            return False, "%s: %d pieces that are not level" % (cid, moving)
    return n_common == s["common_count"], "%d linear pieces of the common slopes" % n_common


def _between(ev, s, want):
    """One piece from lo to hi with exactly these coefficients."""
    bp, pcs = ev.curves[s["curve"]]
    lo, hi = F(s["lo"]), F(s["hi"])
    if lo not in bp or hi not in bp or bp.index(hi) != bp.index(lo) + 1:
        return False, "no piece from %s to %s" % (lo, hi)
    got = pcs[bp.index(lo) + 1]
    return got == want, "piece %s" % [float(x) for x in got]


def quad_piece(ev, s):
    """v + a*(T - lo)*(T - hi) expanded."""
    lo, hi, v, a = F(s["lo"]), F(s["hi"]), F(s["v"]), F(s["a"])
    return _between(ev, s, [v + a * lo * hi, -a * (lo + hi), a, F(0), F(0)])


def checks(ev):
    return {name: (lambda s, f=f: f(ev, s)) for name, f in
            (("crossings_above", crossings_above), ("band_step", band_step),
             ("bp_count", bp_count), ("piece_rules", piece_rules),
             ("quad_piece", quad_piece))}
