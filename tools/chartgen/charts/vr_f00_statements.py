"""The catalogue's statements on the VR rows as constraints of the integer
program (vr_f00_milp.py): values, sums, orders and ranges, VR against V1,
rows apart or equal, and the censuses."""
from fractions import Fraction as F

from charts import speed_f00 as sp
from charts import vr_f00_census as cen
from charts.vr_f00_milp import BIG, EPS, Fixed, point, relate
from charts.vr_f00_rows import GRID, N

ROWS_LB = [35650, 35450, 35000] + list(range(34000, 20000, -1000))


def _const(v):
    return Fixed([], [[F(v)]])


def _sum(terms):
    out = {}
    for w, e in terms:
        for v, a in e.items():
            out[v] = out.get(v, 0) + w * a
    return out


def slot_weights(w):
    """InterpWeight as weights on the 17 slots."""
    from charts.vr_f00_props import interp_weight
    return [interp_weight([F(int(s == k)) for s in range(17)], F(w)) for k in range(17)]


def entry_terms(rvs, inp):
    h, t, w = F(inp["PressAltFt"]), F(inp["OATDegC"]), F(inp["GrossWeightLb"])
    lo = (h // 1000) * 1000
    f = ((h - (lo + 1000)) + 1000) / 1000
    ws = slot_weights(w)
    terms = []
    for band, bw in ((int(lo), 1 - f), (int(lo) + 1000, f)):
        if band not in sp.BANDS or bw == 0:
            continue
        for s in sp.SLOTS:
            if ws[s]:
                terms.append((bw * ws[s], point(None, rvs[sp.cid(band, s)], t)))
    return terms


class Orders:
    """Which row is above which on a cell, from the order statements."""

    def __init__(self, cat):
        self.spans = []
        for s in cat["statements"]:
            if s["kind"] == "order" and F(s["margin"]) >= F("-0.0002") and not s.get("conflict"):
                self.spans.append((s["upper"], s["lower"], F(s["lo"]), F(s["hi"])))

    def sign(self, a, b, x0, x1):
        for u, lo_, lo, hi in self.spans:
            if lo <= x0 and x1 <= hi and {u, lo_} == {a, b}:
                return 1 if u == a else -1
        return 0


def _cells(lo, hi):
    """(cell, a, b) for the free cells of the grid inside [lo, hi] (the hot
    cell up to 50)."""
    out = []
    for c in range(1, N + 1):
        a = GRID[c - 1]
        b = GRID[c] if c < N else F(50)
        if lo <= a and b <= hi:
            out.append((c, a, b))
    return out


def _ends(rv, c, a, b):
    return rv.expr(c, a), rv.expr(c, b)


def apart(m, ra, rb, lo, hi, orders, force_equal=None):
    """Rows never the same over a stretch (force_equal: {cell: binary} of
    cells that must be the same instead)."""
    for c, a, b in _cells(lo, hi):
        if not (ra.free(c) and rb.free(c)):
            _apart_fixed(m, ra, rb, c, a, b, orders)
            continue
        ea, eb = _ends(ra, c, a, b), _ends(rb, c, a, b)
        d = _sum([(1, ea[0]), (-1, eb[0]), (1, ea[1]), (-1, eb[1])])
        sg = orders.sign(ra.cid, rb.cid, a, b)
        e = force_equal.get(c) if force_equal else None
        if sg == 0:
            z = m.binary("%s.%s.ap%d" % (ra.cid, rb.cid, c))
            _ge(m, d, 1, [(z, BIG)] + ([(e, BIG)] if e is not None else []))
            _le(m, d, -1, [(z, BIG), (None, -BIG)] + ([(e, -BIG)] if e is not None else []))
        elif sg > 0:
            _ge(m, d, 1, [(e, BIG)] if e is not None else [])
        else:
            _le(m, d, -1, [(e, -BIG)] if e is not None else [])


def _plateaus(rv, c, a, b):
    """[(lo, hi, value, shift var)] of the constant pieces of rv's element on
    cell c, or of its plateau kind (value None: the knot)."""
    if rv.row.fixed:
        return []
    if rv.free(c):
        return [(a, b, None, None)]
    e = rv.row.elem[c]
    from chartgen.verify import degree
    out = []
    for pa, pb, p in e.pieces:
        lo_, hi_ = max(a, pa if pa is not None else a), min(b, pb if pb is not None else b)
        if lo_ < hi_ and degree(p) == 0:
            out.append((lo_, hi_, p[0], rv.shift_of(c)))
    return out


def _apart_fixed(m, ra, rb, c, a, b, orders):
    """Where an element's plateau meets the other row's plateau (an element's
    or a plateau cell), the two stay apart in the stated order."""
    sg = orders.sign(ra.cid, rb.cid, a, b)
    if sg == 0:
        return
    for la, ha, va, sa in _plateaus(ra, c, a, b):
        for lb, hb, vb, sb in _plateaus(rb, c, a, b):
            if max(la, lb) >= min(ha, hb) or (va is None and vb is None):
                continue
            d = {}
            for val, sv, rv, w in ((va, sa, ra, 1), (vb, sb, rb, -1)):
                if val is None:
                    d[rv.start_knot(c)] = d.get(rv.start_knot(c), 0) + w
                else:
                    d[None] = d.get(None, 0) + w * val
                    if sv is not None:
                        d[sv] = d.get(sv, 0) + w
            relax = []
            for val, rv in ((va, ra), (vb, rb)):
                if val is None:
                    relax.append((rv.K[c]["C"], -BIG))
                    relax.append((None, BIG))
            if sg > 0:
                _ge(m, d, 1, relax)
            else:
                _le(m, d, -1, [(v, -M) for v, M in relax])


def _ge(m, d, v, relax):
    """d >= v - sum(M * var) over relax [(var, M)] (None: a constant M)."""
    e = dict(d)
    for var, M in relax:
        e[var] = e.get(var, 0) + M
    m.add(e, lo=v)


def _le(m, d, v, relax):
    e = dict(d)
    for var, M in relax:
        e[var] = e.get(var, 0) + M
    m.add(e, hi=v)


def equal_share(m, ra, rb, lo, hi, share, orders):
    """The two rows the same polynomial on exactly share % of [lo, hi]."""
    cells = _cells(lo, hi)
    es = {}
    for c, a, b in cells:
        if ra.free(c) and rb.free(c):
            es[c] = m.binary("%s.eq%d" % (ra.cid, c))
            ea, eb = _ends(ra, c, a, b), _ends(rb, c, a, b)
            for x, y in zip(ea, eb):
                d = _sum([(1, x), (-1, y)])
                _le(m, d, 0, [(es[c], BIG), (None, -BIG)])
                _ge(m, d, 0, [(es[c], -BIG), (None, BIG)])
            for t in ra.K[c]:
                other = rb.K[c].get(t)
                _le(m, {ra.K[c][t]: 1, **({other: -1} if other is not None else {})}, 0, [(es[c], 1), (None, -1)])
    width = (hi - lo) * F(share) / 100
    m.eq({v: 5 for v in es.values()}, float(width))
    apart(m, ra, rb, lo, hi, orders, force_equal=es)


def somewhere_below(m, band, rvs, v1rows, lo, hi, cost):
    """At every sample above lo up to hi some row of the band below V1: one
    chosen row per stretch of the grid."""
    cuts = sorted({F(lo), F(hi)} | {g for g in GRID if F(lo) < g < F(hi)})
    for x0, x1 in zip(cuts, cuts[1:]):
        a = x0 + F(1, 4) if x0 == F(lo) else x0
        if a > x1:
            continue
        ys = {}
        for s in sp.SLOTS:
            cid = sp.cid(band, s)
            y = m.binary("%s.below%s" % (cid, str(float(x0))))
            if relate(m, v1rows[cid], rvs[cid], a, x1, EPS, guard=y):
                m.fix(y, 0)
            ys[y] = 1
        at_least_one(m, ys, "b%05d.below%s" % (band, float(x0)))


def shortfall(m, rvs, v1rows, lo, hi, value, x):
    """V1 - VR at most `value` everywhere, short of it below x, reached at x."""
    ys = {}
    for cid, rv in rvs.items():
        relate(m, rv, v1rows[cid], lo, x - F(1, 4), -(F(value) - F("0.01")))
        e = point(None, rv, x)
        v1x = F(v1rows[cid](float(x))).limit_denominator(10 ** 9)
        # V1 - VR(x) <= value, and >= value - 0.004 in the chosen row
        d = _sum([(-1, e)])
        d[None] = d.get(None, 0) + v1x
        _le(m, d, float(value) + 0.004, [])
        y = m.binary("%s.short" % cid)
        _ge(m, d, float(value) - 0.004, [(y, -BIG), (None, BIG)])
        ys[y] = 1
    at_least_one(m, ys, "shortfall")


def value_range(m, band, rvs, st, lo, hi, vmin, vmax, tol):
    """Every value of the band within [vmin, vmax], both reached."""
    reach = {"min": {}, "max": {}}
    lo_ok = hi_ok = False
    for s, rv in rvs.items():
        relate(m, rv, _const(vmin - tol), lo, hi, 0)
        relate(m, _const(vmax + tol), rv, lo, hi, 0)
        row = rv.row
        xs = [F(lo) + (F(hi) - F(lo)) * j / 400 for j in range(401)]
        if row.fixed:  # a row held as it stands reaches what it reaches
            f = Fixed(row.bp, row.pcs)
            vals = [F(f(float(x))).limit_denominator(10 ** 6) for x in xs]
        else:  # and so do the pinned elements of a free row
            vals = [e.value(x) for e in row.elements() if e.pinned for x in xs if _in_elem(e, x)]
        lo_ok |= any(abs(v - vmin) <= tol for v in vals)
        hi_ok |= any(abs(v - vmax) <= tol for v in vals)
        if row.fixed:
            continue
        pts = [(i, {rv.k[i]: 1}) for i in rv.k] + ([("end", rv.expr(N, F(50)))] if rv.free(N) else [])
        for i, e in pts:
            for key, v, sign in (("min", vmin, 1), ("max", vmax, -1)):
                if v.denominator != 1:
                    continue
                y = m.binary("%s.%s%s" % (rv.cid, key, i))
                if sign > 0:
                    _le(m, e, float(v), [(y, BIG), (None, -BIG)])
                else:
                    _ge(m, e, float(v), [(y, -BIG), (None, BIG)])
                reach[key][y] = 1
    if not lo_ok:
        at_least_one(m, reach["min"], "b%05d.min" % band)
    if not hi_ok:
        at_least_one(m, reach["max"], "b%05d.max" % band)


def _in_elem(e, x):
    a, b = e.pieces[0][0], e.pieces[-1][1]
    return (a is None or x >= a) and (b is None or x <= b)


SOFT = {"on": False}


def at_least_one(m, ys, name):
    """One of the binaries ys is set (in a partial solve: at a price)."""
    if SOFT["on"]:
        miss = m.binary(name + ".miss")
        ys = dict(ys)
        ys[miss] = 1
        m.minimize({miss: 100})
    m.add(ys, lo=1)


def _count(m, e, n, soft, name):
    """e == n, or (soft) as near as a large price on the difference allows."""
    if not soft:
        m.eq(e, n)
        return
    pos, neg = m.var(name + ".over", 0, 500, integer=False), m.var(name + ".under", 0, 500, integer=False)
    m.eq({**e, pos: -1, neg: 1}, n)
    m.minimize({pos: 200, neg: 200})


def chart_census(m, st, want_deg, want_hot, soft=False):
    """Pieces by degree and last pieces by slope over the whole chart."""
    from chartgen.verify import degree
    for d, key in ((0, "const"), (1, "lin")):
        if str(d) in want_deg:
            e = {None: 0}
            for b in st.values():
                cen._acc(e, b[key])
            _count(m, e, want_deg[str(d)], soft, "deg%d" % d)
    for d, key in ((2, "quad"), (3, "cubic")):
        if str(d) in want_deg:
            e = {None: sum(b["deg"].get(d, 0) for b in st.values())}
            for b in st.values():
                cen._acc(e, b[key])
            _count(m, e, want_deg[str(d)], soft, "deg%d" % d)
    for d in (4,):
        got = sum(b["deg"].get(d, 0) for b in st.values())
        if str(d) in want_deg and got != want_deg[str(d)]:
            print("  cannot hold: %d pieces of degree %d in the elements, %d stated" % (got, d, want_deg[str(d)]))
    if not want_hot:
        return
    free = {"0": {}, "1/5": {}}
    fixed = {}
    for b in st.values():
        kind, h = b["hot"]
        if kind == "free":
            free["0"][h["C"]] = 1
            free["1/5"][h["U"]] = 1
        else:
            p = list(h) + [F(0)] * 5
            key = "curved" if degree(p) > 1 else str(F(p[1]))
            fixed[key] = fixed.get(key, 0) + 1
    for k, n in want_hot.items():
        key = str(F(k))
        if key in free:
            _count(m, free[key], n - fixed.get(key, 0), soft, "hot%s" % key.replace("/", "_"))
        elif fixed.get(key, 0) != n:
            print("  cannot hold: %d last pieces of slope %s, %d stated" % (fixed.get(key, 0), k, n))
