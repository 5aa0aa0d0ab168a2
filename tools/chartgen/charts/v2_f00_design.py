"""Exact design of the V2 chart, flaps 0: the integer program over whole
knots on the 5 degC grid and the kind of every cell between them, for any
set of neighbouring bands (scipy.optimize.milp). Run with /usr/bin/python3
(numpy, scipy); v2_f00_solve.py drives it."""
from fractions import Fraction as F

from chartgen.verify import degree
from charts import speed_f00 as sp
from chartgen.milp import Model
from charts.v2_f00_rows import GRID, HOT, N, Element, cell_span, diff_min, element_at

KNOT_LO, KNOT_HI = 128, 169


def targets(cat):
    """Per band: census targets; per curve: breakpoint limits and counts;
    the crossings above 45 degC; the band ranges; the largest change between
    neighbouring bands [(lo, hi, kt)]."""
    per_band, per_curve = {}, {}
    cross, ranges, steps = {}, {}, set()
    for s in cat["statements"]:
        if s.get("conflict"):
            continue
        if s["kind"] == "census":
            bands = {int(c[1:6]) for c in s["curves"]}
            if len(bands) == 1 and len(s["curves"]) == 17:
                t = per_band.setdefault(bands.pop(), {})
                t.setdefault("degrees", {}).update(s.get("degrees", {}))
                t.update({k: s[k] for k in ("bp_union", "pieces", "constant") if k in s})
            if "max_bp" in s:
                for c in s["curves"]:
                    per_curve.setdefault(c, {})["max_bp"] = min(s["max_bp"], per_curve.get(c, {}).get("max_bp", 99))
            for c, n in s.get("bp_count", {}).items():
                per_curve.setdefault(c, {})["bp_count"] = n
        elif s["kind"] == "pair_order" and s["id"].startswith("v2.cross."):
            cross[int(s["pairs"][0][0][1:6])] = [{"heavier": e["pair"][0], "lighter": e["pair"][1], "above": e["from"]}
                                                 for e in s["exceptions"]]
        elif s["kind"] == "breakpoint_count":
            for c in s["curves"]:
                per_curve.setdefault(c, {})["bp_count"] = s["count"]
        elif s["kind"] == "pair_within":
            steps.add((F(s["lo"]), F(s["hi"]), F(s["max"])))
        elif s["kind"] == "value_extent":
            ranges[int(s["curves"][0][1:6])] = (F(s["min"]), F(s["max"]))
    return per_band, per_curve, cross, ranges, sorted(steps)


class RowVars:
    """The variables of one row in a band model."""

    def __init__(self, m, cid, r, limits):
        self.cid, self.r = cid, r
        self.elem = [element_at(r, c) for c in range(N + 1)]
        self.k = [m.var("%s.k%d" % (cid, i), 100, 200) for i in range(N)]
        self.C, self.U, self.D = {}, {}, {}
        for c in range(N + 1):
            if self.elem[c] is not None:
                continue
            self.C[c] = m.binary("%s.C%d" % (cid, c))
            if 0 < c < N:
                self.U[c] = m.binary("%s.U%d" % (cid, c))
                self.D[c] = m.binary("%s.D%d" % (cid, c))
            m.eq({self.C[c]: 1, **({self.U[c]: 1, self.D[c]: 1} if c in self.U else {})}, 1)
        self.limits = limits

    def true_knot(self, i):
        """Knot i is a real boundary value (not inside an element)."""
        g = GRID[i]
        for e in self.r["elements"]:
            if (e.lo is None or e.lo < g) and (e.hi is None or g < e.hi):
                return False
        return True


def add_row(m, rv):
    """Cell kinds, knots, breakpoints and piece counts of one row; returns
    {"bp": {grid point: expr}, "const": expr, "lin": expr, "quad": n, "cubic": n,
    "internal": [bp]} (expr: {var: coef, None: constant})."""
    r, k = rv.r, rv.k
    elems = r["elements"]
    for i in range(N):
        if rv.true_knot(i):
            m.add({k[i]: 1}, KNOT_LO, KNOT_HI)
    for e in elems:  # whole knots at the element's bounds
        for x in (e.lo, e.hi):
            if x is not None and x in GRID:
                v = e.value(x)
                m.fix(k[GRID.index(x)], int(sp.rnd(v, 0)))
    for c in range(1, N):
        if c in rv.U:
            m.eq({k[c]: 1, k[c - 1]: -1, rv.U[c]: -1, rv.D[c]: 1}, 0)
            if c + 1 in rv.U:  # two rises in a row would be one piece over 10 degC
                m.add({rv.U[c]: 1, rv.U[c + 1]: 1}, hi=1)
    out = {"bp": {}, "const": {None: 0}, "lin": {None: 0}, "quad": 0, "cubic": 0, "internal": []}
    seen = []
    for e in elems:
        if any(e is x for x in seen):
            continue
        seen.append(e)
        for d in e.degrees():
            key = {0: "const", 1: "lin", 2: "quad", 3: "cubic"}[d]
            if key in ("quad", "cubic"):
                out[key] += 1
            else:
                out[key][None] += 1
        out["internal"] += e.internal_bps()
    _boundaries(m, rv, out)
    # the first cell always starts a piece
    if rv.elem[0] is None:
        _add(out["const"], {rv.C[0]: 1})
    return out


def _boundaries(m, rv, out):
    """Breakpoint expressions at every knot and the pieces that start there:
    boundary b (0..N-1) at GRID[b] lies between cell b and cell b + 1."""
    for b in range(N):
        g = GRID[b]
        left, right = rv.elem[b], rv.elem[b + 1]
        if left is not None and left is right:
            out["bp"][g] = {None: 0}
            continue
        if right is not None or (left is not None and not left.right_c):
            out["bp"][g] = {None: 1}
            _no_same_line(m, rv, b, left, right)
            if right is None:
                _count_start(out, rv, b + 1, None)
            continue
        # right is a free cell; left is free or a plateau-ended element
        cl = rv.C.get(b) if left is None else None
        cr = rv.C[b + 1]
        p = m.binary("%s.p%d" % (rv.cid, b))
        if left is None:
            m.add({p: 1, cl: -1}, hi=0)
            m.add({p: 1, cr: -1}, hi=0)
            m.add({p: 1, cl: -1, cr: -1}, lo=-1)
        else:
            m.eq({p: 1, cr: -1}, 0)
        q = None
        if left is None and b in rv.D and b + 1 in rv.D:
            q = m.binary("%s.q%d" % (rv.cid, b))
            m.add({q: 1, rv.D[b]: -1}, hi=0)
            m.add({q: 1, rv.D[b + 1]: -1}, hi=0)
            m.add({q: 1, rv.D[b]: -1, rv.D[b + 1]: -1}, lo=-1)
        out["bp"][g] = {None: 1, p: -1, **({q: -1} if q is not None else {})}
        _count_start(out, rv, b + 1, (p, q))


def _count_start(out, rv, c, pq):
    """Pieces that start at free cell c: a plateau unless merged (p), a
    rise always, a fall unless merged (q)."""
    if c not in rv.C:
        return
    p, q = pq if pq else (None, None)
    _add(out["const"], {rv.C[c]: 1, **({p: -1} if p is not None else {})})
    if c in rv.U:
        _add(out["lin"], {rv.U[c]: 1, rv.D[c]: 1, **({q: -1} if q is not None else {})})


def _no_same_line(m, rv, b, left, right):
    """A free cell next to an element does not continue the element's line
    (the two would be one piece)."""
    if right is not None and left is None and b in rv.U:
        c = right.pieces[0][2]
        if degree(c) == 1 and c[1] == F(1, 5):
            m.fix(rv.U[b], 0)
        if degree(c) == 1 and c[1] == F(-1, 5):
            m.fix(rv.D[b], 0)
    if left is not None and right is None and b + 1 in rv.U:
        c = left.pieces[-1][2]
        if degree(c) == 1 and c[1] == F(1, 5):
            m.fix(rv.U[b + 1], 0)
        if degree(c) == 1 and c[1] == F(-1, 5):
            m.fix(rv.D[b + 1], 0)


def _add(acc, expr):
    for v, a in expr.items():
        acc[v] = acc.get(v, 0) + a


def _sum(exprs):
    acc = {None: 0}
    for e in exprs:
        _add(acc, e)
    return acc


# --- the band model -----------------------------------------------------------

def _options(ok, window, flat, a, b):
    """Knot pairs (kl, kr) of a free cell from a to b (kl = kr on the
    unbounded last cell, flat) for which ok(the row over the cell) holds."""
    lo, hi = window
    out = []
    for kl in range(lo, hi + 1):
        for kr in ([kl] if flat else (kl - 1, kl, kl + 1)):
            s = F(kr - kl) / (F(b) - F(a)) if kr != kl else F(0)
            if ok(Element(None, None, [(None, None, [kl - s * a, s])])):
                out.append((kl, kr))
    return out


def _pick(m, rv, c, opts, name):
    """The free cell c of row rv takes one of the knot pairs opts."""
    if not opts:
        raise ValueError("%s: no knots fit cell %d" % (name, c))
    z = [m.binary("%s.z%d" % (name, j)) for j in range(len(opts))]
    m.eq({v: 1 for v in z}, 1)
    left = rv.k[c - 1] if c <= N - 1 else rv.k[N - 1]
    m.eq({left: 1, **{v: -o[0] for v, o in zip(z, opts)}}, 0)
    if c <= N - 1:
        m.eq({rv.k[c]: 1, **{v: -o[1] for v, o in zip(z, opts)}}, 0)


def _span(c, hot):
    a, b = cell_span(c)
    return (a, hot) if b is None else (a, b)


def _window(fn, a, b):
    vals = [fn.value(F(x)) for x in (a, (a + b) / 2, b)]
    return int(min(vals)) - 4, int(max(vals)) + 5


def order_pair(m, hv, lv, band, onset):
    """Row hv (heavier) not below row lv (lighter) from -50 to 45 degC and,
    above 45, up to the listed onset or the hot end."""
    for i in range(N):
        if hv.true_knot(i) and lv.true_knot(i):
            m.add({hv.k[i]: 1, lv.k[i]: -1}, lo=0)
    for c in range(1, N + 1):
        eh, el = hv.elem[c], lv.elem[c]
        if eh is None and el is None:
            continue
        a, b = _span(c, onset if onset is not None else HOT)
        name = "%s.%s.o%d" % (hv.cid, lv.cid, c)
        if eh is not None and el is not None:
            if diff_min(eh, el, F(a), F(b)) < 0:
                print("  warning: %s above %s on cell %d" % (lv.cid, hv.cid, c))
            continue
        if eh is not None:
            opts = _options(lambda ln: diff_min(eh, ln, F(a), F(b)) >= 0, _window(eh, F(a), F(b)), c == N, a, b)
            _pick(m, lv, c, opts, name)
        else:
            opts = _options(lambda ln: diff_min(ln, el, F(a), F(b)) >= 0, _window(el, F(a), F(b)), c == N, a, b)
            _pick(m, hv, c, opts, name)


def _step_limit(steps, x):
    """The largest change between neighbouring bands allowed at x."""
    return min([kt for lo, hi, kt in steps if lo <= x <= hi] or [F(10 ** 6)])


def _within(f, g, a, b, steps):
    """f and g within the stated change of each other on every part of
    [a, b] that a stated range covers."""
    for lo, hi, kt in steps:
        x, y = max(F(a), lo), min(F(b), hi)
        if x <= y and (diff_min(f, g, x, y) < -kt or diff_min(g, f, x, y) < -kt):
            return False
    return True


def band_link(m, rv, pv, cost, steps):
    """Row rv within the stated change of the same row pv of the band below:
    whole knots within the limit, exact checks where either row has an
    element."""
    for i in range(N):
        lim = _step_limit(steps, GRID[i])
        if rv.true_knot(i) and pv.true_knot(i):
            d = m.var("%s.dk%d" % (rv.cid, i), 0, int(lim))
            m.add({rv.k[i]: 1, pv.k[i]: -1, d: -1}, hi=0)
            m.add({rv.k[i]: 1, pv.k[i]: -1, d: 1}, lo=0)
            cost[d] = cost.get(d, 0) + 1
    hot = max([hi for lo, hi, kt in steps] or [F(50)])
    for c in range(1, N + 1):
        a, b = _span(c, hot)
        e, pe = rv.elem[c], pv.elem[c]
        if e is None and pe is None:
            continue  # knots do it
        name = "%s.%s.l%d" % (rv.cid, pv.cid, c)
        if e is not None and pe is not None:
            if not _within(e, pe, a, b, steps):
                print("  warning: %s moves too far from %s on cell %d" % (rv.cid, pv.cid, c))
            continue
        fixed, free = (e, pv) if e is not None else (pe, rv)
        ok = lambda f: _within(f, fixed, a, b, steps)
        _pick(m, free, c, _options(ok, _window(fixed, F(a), F(b)), c == N, a, b), name)


def fix_values(m, rv):
    for x, v, tol in rv.r["values"]:
        if x < GRID[0]:
            c = 0
        elif x >= GRID[-1]:
            c = N
        else:
            c = 1 + max(i for i, g in enumerate(GRID) if g <= x)
        e = rv.elem[c]
        if e is not None:
            if abs(e.value(x) - v) > tol:
                print("  warning: %s at %s: element gives %s, stated %s" % (rv.cid, x, float(e.value(x)), v))
            continue
        a, _ = cell_span(c)
        whole = sp.rnd(v, 0)
        if c in (0, N) or x == a:
            i = 0 if c == 0 else (N - 1 if c == N else c - 1)
            if abs(whole - v) > tol:
                raise ValueError("%s at %s: %s is no whole knot" % (rv.cid, x, v))
            m.fix(rv.k[i], int(whole))
            continue
        if abs(whole - v) <= tol:
            m.fix(rv.C[c], 1)
            m.fix(rv.k[c - 1], int(whole))
            continue
        opts = []
        for kind, kl in (("U", v - (x - a) / 5), ("D", v + (x - a) / 5)):
            if abs(kl - sp.rnd(kl, 0)) <= tol:
                opts.append((kind, int(sp.rnd(kl, 0))))
        if not opts:
            raise ValueError("%s at %s: %s fits no ramp" % (rv.cid, x, v))
        m.fix(rv.C[c], 0)
        if len(opts) == 1:
            kind, kl = opts[0]
            m.fix((rv.U if kind == "U" else rv.D)[c], 1)
            m.fix(rv.k[c - 1], kl)
        else:
            m.eq({rv.k[c - 1]: 1, rv.U[c]: -opts[0][1], rv.D[c]: -opts[1][1]}, 0)


def fix_shape(m, rv, bits):
    """A row whose breakpoints and piece degrees are stated."""
    bps, degs = rv.r["shape"]
    for g, expr in bits["bp"].items():
        m.eq(expr, 1 if g in bps else 0)
    for c in range(N + 1):
        if c not in rv.C:
            continue
        a, b = cell_span(c)
        x = b - 1 if a is None else a
        idx = sum(1 for p in bps if p <= x)
        if degs is not None:
            if degs[idx] == 0:
                m.fix(rv.C[c], 1)
            else:
                m.fix(rv.C[c], 0)


def add_band(m, cost, band, rows, tg, per_curve, cross, rng, skip=()):
    """The rows of one band and its statements; returns {slot: RowVars}.
    skip: groups of statements left out (to find which ones clash)."""
    tg = {k: v for k, v in tg.items() if k not in skip}
    if "degrees" in skip:
        tg.pop("pieces", None)
    rvs, bits = {}, {}
    for s in sp.SLOTS:
        cid = sp.cid(band, s)
        rvs[s] = RowVars(m, cid, rows.get(cid, {"elements": [], "values": [], "shape": None}),
                         per_curve.get(cid, {}))
        bits[s] = _row_statements(m, cost, rvs[s], per_curve.get(cid, {}), skip)
    _band_census(m, band, tg, rvs, bits)
    if rng:
        _band_range(m, rvs, rng)
    _band_order(m, band, rvs, cross, skip)
    return rvs


def _row_statements(m, cost, rv, lim, skip):
    """A row's values, stated shape, breakpoint limits and fall lengths."""
    bits = add_row(m, rv)
    if "values" not in skip:
        fix_values(m, rv)
    if rv.r["shape"] is not None:
        fix_shape(m, rv, bits)
    nbp = _sum(list(bits["bp"].values()))
    nbp[None] += len(bits["internal"])
    if "max_bp" in lim and "max_bp" not in skip:
        m.add(nbp, hi=lim["max_bp"])
    if "bp_count" in lim:
        m.eq(nbp, lim["bp_count"])
    for c in list(rv.D):  # a fall spans at most 35 degC
        run = [rv.D[x] for x in range(c, c + 8) if x in rv.D]
        if len(run) == 8:
            m.add({v: 1 for v in run}, hi=7)
    for v in list(rv.U.values()) + list(rv.D.values()):
        cost[v] = cost.get(v, 0) + 2
    return bits


def _band_census(m, band, tg, rvs, bits):
    """Constant rows, the breakpoint union, the pieces by degree."""
    const = {e["curve"]: int(F(e["value"])) for e in tg.get("constant", [])}
    for rv in rvs.values():
        if rv.cid in const:
            for v in rv.C.values():
                m.fix(v, 1)
            m.fix(rv.k[0], const[rv.cid])
        elif "constant" in tg:
            m.add({v: 1 for v in list(rv.U.values()) + list(rv.D.values())}, lo=1 - len(rv.r["elements"]))
    if "bp_union" in tg:
        union = [F(x) for x in tg["bp_union"]]
        for g in GRID:
            e = _sum([bits[s]["bp"][g] for s in sp.SLOTS])
            e[None] += sum(1 for s in sp.SLOTS if g in bits[s]["internal"])
            if g in union:
                m.add(e, lo=1)
            else:
                m.eq(e, 0)
        extra = {x for s in sp.SLOTS for x in bits[s]["internal"]}
        if not extra <= set(union):
            print("  warning: band %d: element breakpoints %s outside the union" % (band, extra - set(union)))
    if "pieces" in tg:
        e = _sum([bits[s]["bp"][g] for s in sp.SLOTS for g in GRID])
        e[None] += sum(len(bits[s]["internal"]) + 1 for s in sp.SLOTS)
        m.eq(e, tg["pieces"])
    for d, key in (("0", "const"), ("1", "lin")):
        if d in tg.get("degrees", {}):
            m.eq(_sum([bits[s][key] for s in sp.SLOTS]), tg["degrees"][d])


def _band_range(m, rvs, rng):
    """Every knot within the band's range; the lightest row reaches the
    least value at the hot end unless an element already does."""
    for rv in rvs.values():
        for i in range(N):
            if rv.true_knot(i):
                m.add({rv.k[i]: 1}, lo=int(-(-rng[0] // 1)), hi=int(rng[1]))
    reached = any(e.value(F(x)) == rng[0] for rv in rvs.values() for e in rv.r["elements"]
                  for x in range(-50, 51))
    last = rvs[sp.SLOTS[-1]]
    if not reached and last.elem[N] is None:
        m.fix(last.k[N - 1], int(rng[0]))


def _band_order(m, band, rvs, cross, skip):
    """Heavier rows not below lighter ones; at a listed crossing the row that
    stays level meets the sloped one at the onset."""
    onsets = {(p["heavier"], p["lighter"]): F(p["above"]) for p in cross or []}
    for s in sp.SLOTS[:-1]:
        h, l = rvs[s], rvs[s + 1]
        onset = onsets.get((h.cid, l.cid))
        if "order" not in skip:
            order_pair(m, h, l, band, onset)
        if onset is not None:
            for rv, other in ((h, l), (l, h)):
                if rv.elem[N] is None:
                    m.fix(rv.k[N - 1], int(sp.rnd(other.elem[N].value(onset), 0)))


def extract(rv, x):
    """(breakpoints, pieces) of a solved row, equal neighbours merged."""
    k = [F(x[v]) for v in rv.k]
    cells = []  # (lo, hi, pieces[(a, b, poly)])
    done = []
    for c in range(N + 1):
        e = rv.elem[c]
        a, b = cell_span(c)
        if e is not None:
            if not any(e is d for d in done):
                done.append(e)
                cells.append(list(e.pieces))
            continue
        if x[rv.C[c]] == 1:
            v = k[0] if c == 0 else k[c - 1]
            cells.append([(a, b, [v])])
        else:
            s = F(1, 5) if x[rv.U[c]] == 1 else F(-1, 5)
            cells.append([(a, b, [k[c - 1] - s * a, s])])
    bps, pcs = [], []
    for group in cells:
        for a, b, p in group:
            p = list(p)
            if pcs and _same(pcs[-1], p):
                continue
            if pcs:
                bps.append(F(a))
            pcs.append(p)
    return bps, pcs


def _same(p, q):
    n = max(len(p), len(q))
    return list(p) + [F(0)] * (n - len(p)) == list(q) + [F(0)] * (n - len(q))


def _model(bands, inputs, fixed, skip, with_cost):
    rows, per_band, per_curve, cross, ranges, steps = inputs
    m, cost, rvs = Model(), {}, {}
    for band in bands:
        rvs[band] = add_band(m, cost, band, rows, per_band.get(band, {}), per_curve, cross.get(band),
                             ranges.get(band), skip)
    for band in bands:
        if band - 1000 in rvs:
            for s in sp.SLOTS:
                band_link(m, rvs[band][s], rvs[band - 1000][s], cost, steps)
    for i, name in enumerate(m.names):
        if name in fixed:
            m.fix(i, fixed[name])
    if with_cost:
        m.minimize(cost)
    return m, rvs
