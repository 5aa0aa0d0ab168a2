"""Rows of a distance lattice laid again together: where the rows laid one at
a time (`lattice.Lattice.run`) leave a stated order, a turn of a
reversed pair or a combination between them unmet, those rows and, where
they alone cannot, their neighbours are laid once more by one small integer
program.

Each row of the group is its laid row plus a change on the row's own lattice:
at every breakpoint the value from below and from above moves by whole knot
units (one move where the pieces meet, so the row keeps its steps), the
squared term of each quadratic by whole units of its decimals, the slopes of
the end lines by whole units of theirs, and integers more hold every
coefficient on its decimals. A given piece does not move; a repeat
(`same_polynomial`) keeps one polynomial; a line of a stated slope keeps it.
Values are linear in these numbers, so the stated values and their ranges,
whole values at stated temperatures, combinations, the turns of reversed
pairs, stated orders (sampled every quarter degree and on each breakpoint's
two sides, against the rows outside the group as they are) and stated
directions (`monotone`, sampled slopes) are linear constraints; the rows stay
as near their fitted targets as they can (absolute differences at every
degree, and the slope changes at the knots). The orders are then checked
exactly and a place found out of order is added to the program, which is
solved again.

Switched on by `on_lattice(design, result, relay=True)` (and
`designed_on_lattice(charts, relay=True, ...)`)."""
from fractions import Fraction as F
from math import floor, lcm

from ...core.fit import eval_coefs

GROW = 8  # most rows laid together
QUARTER = F(1, 4)


def relay(lat):
    """Lays again the rows of every relation the lattice left unmet; the rows
    that still miss one stay as they were, named in `lat.misses`."""
    failed = set()
    while True:  # each pass meets a relation (none touching the group is moved) or gives one up
        bad = [r for r in _relations(lat) if r not in failed and not _holds(lat, r, lat.done)]
        if not bad:
            break
        rel = bad[0]
        comp = _component(lat, rel, bad)
        rows = _free(lat, comp)
        done = False
        for group in _groups(lat, rows):
            new = _solve(lat, group)
            if new is not None:
                lat.done.update(new)
                lat.misses = [m for m in lat.misses if m.split(":")[0] not in new]
                lat.relaid = sorted(set(getattr(lat, "relaid", [])) | set(new))
                done = True
                break
        if not done:  # the other unmet relations of these rows would try the same groups
            failed |= {r for r in bad if _rows_of(lat, r) <= comp}
    for rel in failed:
        lat.misses.append("%s: not met by the rows laid again together (%s)" % (
            ", ".join(sorted(_rows_of(lat, rel))), rel[0]))


# -- the relations -----------------------------------------------------------
def _relations(lat):
    """Every relation between rows the lattice holds: ("order", i), ("turn", i), ("combo", i)."""
    return [("order", i) for i in range(len(lat.orders))] + [("turn", i) for i in range(len(lat.turns))] + \
        [("combo", i) for i in range(len(lat.combos))]


def _rows_of(lat, rel):
    kind, i = rel
    if kind == "order":
        return set(lat.orders[i][:2])
    if kind == "turn":
        return set(lat.turns[i][:2])
    return {t["curve"] for t in lat.combos[i]["terms"]}


def _free(lat, rows):
    return {c for c in rows if c in lat.d.shapes and c in lat.done and len(_given(lat, c)) < len(lat.d.bp[c]) + 1}


def _given(lat, c):
    if hasattr(lat, "_given"):
        return lat._given(c)
    return {i: {k: F(v) for k, v in co.items()} for i, co in lat.d.given.get(c, {}).items()}


def _component(lat, rel, bad):
    """The rows of rel and of every unmet relation that shares a row with them, in turn."""
    rows = set(_rows_of(lat, rel))
    grew = True
    while grew and len(rows) < GROW:
        grew = False
        for r in bad:
            names = _rows_of(lat, r)
            if names & rows and not names <= rows:
                rows |= names
                grew = True
    return rows


def _neighbours(lat, rows):
    """Rows tied to any of rows by an order, a turn or a combination, most ties first."""
    count = {}
    for kind, i in _relations(lat):
        names = _rows_of(lat, (kind, i))
        if names & rows:
            for c in _free(lat, names - rows):
                count[c] = count.get(c, 0) + 1
    return sorted(count, key=lambda c: (-count[c], c))


def _groups(lat, rows):
    """The rows of the relation, then with their neighbours added a few at a time."""
    if not rows:
        return
    group = set(rows)
    yield sorted(group)
    while len(group) < GROW:
        more = [c for c in _neighbours(lat, group) if c not in group]
        if not more:
            return
        group |= set(more[:2])
        yield sorted(group)


def _value(lat, rows, c, x, side="up"):
    bp = lat.d.bp[c]
    k = sum(1 for b in bp if b <= x) if side == "up" else sum(1 for b in bp if b < x)
    return eval_coefs(rows[c][k], x)


def _table(rows, lat):
    from ...core.table import Table
    return Table.of({c: (lat.d.bp[c], [[F(p.get(k, 0)) for k in ("c0", "c1", "c2", "c3")] for p in pcs])
                     for c, pcs in rows.items()})


def _spans(lo, hi, free):
    """[lo, hi] less the free stretches (their ends kept)."""
    out, cur = [], lo
    for a, b in sorted(free):
        if a > cur:
            out.append((cur, min(a, hi)))
        cur = max(cur, b)
    if cur < hi:
        out.append((cur, hi))
    return [(a, b) for a, b in out if a <= b]


def _holds(lat, rel, rows, worst=None):
    """The relation holds on rows (exact); worst, a list, gets the place of an order broken."""
    from ...statements.shared import least_diff
    kind, i = rel
    if any(c not in rows for c in _rows_of(lat, rel)):
        return True
    if kind == "order":
        up, low, lo, hi, margin, free = lat.orders[i]
        tab = _table({up: rows[up], low: rows[low]}, lat)
        for a, b in _spans(lo, hi, free):
            d = least_diff(tab, up, low, a, b)
            if d is not None and d < margin:
                if worst is not None:
                    worst.append((i, _worst_place(tab, up, low, a, b)))
                return False
        return True
    if kind == "turn":
        up, low, x1, x2 = lat.turns[i]
        return _value(lat, rows, low, x1) <= _value(lat, rows, up, x1) and \
            _value(lat, rows, low, x2) > _value(lat, rows, up, x2)
    s = lat.combos[i]
    v = sum(F(t["weight"]) * _value(lat, rows, t["curve"], F(t["x"])) for t in s["terms"])
    return abs(v - F(s["value"])) <= F(s["tol"])


def _worst_place(tab, up, low, a, b):
    """Where upper − lower is least on [a, b] (ends, breakpoints and vertices)."""
    cuts = sorted({a, b} | {x for x in tab.curves[up][0] + tab.curves[low][0] if a < x < b})
    best = None
    for x0, x1 in zip(cuts, cuts[1:]):
        m = (x0 + x1) / 2
        d = [p - q for p, q in zip(tab.piece(up, m), tab.piece(low, m))]
        xs = [x0, x1]
        if d[2] != 0:
            v = -d[1] / (2 * d[2])
            if x0 < v < x1:
                xs.append(v)
        for x in xs:
            val = sum(d[k] * x ** k for k in range(len(d)))
            if best is None or val < best[0]:
                best = (val, x)
    for x in (a, b):  # an end on a breakpoint takes the piece the evaluator takes there
        val = tab(up, x) - tab(low, x)
        if val < best[0]:
            best = (val, x)
    return best[1]


# -- the program ---------------------------------------------------------------
class _Row:
    """One row's change as linear expressions {var: coefficient} over the program's integers."""

    def __init__(self, lat, m, c):
        self.c, self.bp = c, lat.d.bp[c]
        bp, n = self.bp, len(self.bp)
        self.cur = lat.done[c]
        dec = lat.dec[c]
        wide = max([bp[k + 1] - bp[k] for k in range(n - 1)] or [F(1)])
        kd = min(dec["c0"], dec["c1"] - len(str(int(wide))) + 1)
        self.u0, self.u1, self.u2 = F(1, 10 ** kd), F(1, 10 ** dec["c1"]), F(1, 10 ** dec["c2"])
        self.uc0 = F(1, 10 ** dec["c0"])
        given = set(_given(lat, c))
        self.fixed = given
        big = 10 ** 5
        # values at each breakpoint from below (lo) and above (hi)
        self.lo, self.hi = [], []
        for j in range(n):
            # a knot moves only between two pieces laid here (a given piece keeps its step)
            v = m.var("%s.k%d" % (c, j), -big, big) if j not in given and j + 1 not in given else None
            self.lo.append(v)
            self.hi.append(v)
        self.sq = [None] * (n + 1)
        for i in range(1, n):
            c2 = F(self.cur[i].get("c2", 0))
            if i not in given and c2 != 0:
                # the squared term moves, never to nought (the piece stays a quadratic)
                q = self.sq[i] = m.var("%s.q%d" % (c, i), -big, big)
                neg = m.binary("%s.neg%d" % (c, i))
                k, M = c2 / self.u2, 4 * big
                m.add({q: 1, neg: M}, 1 - k, float("inf"))  # c2 >= one unit, or
                m.add({q: 1, neg: M}, -float("inf"), M - 1 - k)  # c2 <= minus one unit
        self.sl = {}
        for i in (0, n):
            if i not in given:
                # a last line on its stated slope keeps it
                keep = i == n and getattr(lat, "end_slope", {}).get(c) == F(self.cur[n].get("c1", 0))
                self.sl[i] = m.var("%s.s%d" % (c, i), 0 if keep else -big, 0 if keep else big)

    def piece_of(self, x, side="up"):
        return sum(1 for b in self.bp if b <= x) if side == "up" else sum(1 for b in self.bp if b < x)

    def delta(self, i, x):
        """The change of piece i at x: {var: coefficient}."""
        bp, n, out = self.bp, len(self.bp), {}
        if i in self.fixed:
            return out
        if i == 0:
            _put(out, self.lo[0], self.u0)
            _put(out, self.sl[0], self.u1 * (x - bp[0]))
        elif i == n:
            _put(out, self.hi[n - 1], self.u0)
            _put(out, self.sl[n], self.u1 * (x - bp[n - 1]))
        else:
            a, b = bp[i - 1], bp[i]
            _put(out, self.hi[i - 1], self.u0 * (b - x) / (b - a))
            _put(out, self.lo[i], self.u0 * (x - a) / (b - a))
            _put(out, self.sq[i], self.u2 * (x - a) * (x - b))
        return out

    def slope(self, i, x):
        bp, n, out = self.bp, len(self.bp), {}
        if i in self.fixed:
            return out
        if i in (0, n):
            _put(out, self.sl[i], self.u1)
            return out
        a, b = bp[i - 1], bp[i]
        _put(out, self.hi[i - 1], -self.u0 / (b - a))
        _put(out, self.lo[i], self.u0 / (b - a))
        _put(out, self.sq[i], self.u2 * (2 * x - a - b))
        return out

    def coefs(self, i):
        """The change of piece i's c0, c1, c2."""
        bp, n = self.bp, len(self.bp)
        if i in self.fixed:
            return {}, {}, {}
        if i in (0, n):
            x0 = bp[0] if i == 0 else bp[n - 1]
            v = self.lo[0] if i == 0 else self.hi[n - 1]
            c0 = {}
            _put(c0, v, self.u0)
            _put(c0, self.sl[i], -self.u1 * x0)
            c1 = {}
            _put(c1, self.sl[i], self.u1)
            return c0, c1, {}
        a, b = bp[i - 1], bp[i]
        c2, c1, c0 = {}, {}, {}
        _put(c2, self.sq[i], self.u2)
        _put(c1, self.hi[i - 1], -self.u0 / (b - a))
        _put(c1, self.lo[i], self.u0 / (b - a))
        _put(c1, self.sq[i], -self.u2 * (a + b))
        _put(c0, self.hi[i - 1], self.u0 * b / (b - a))
        _put(c0, self.lo[i], -self.u0 * a / (b - a))
        _put(c0, self.sq[i], self.u2 * a * b)
        return c0, c1, c2

    def rows(self, x):
        """New pieces from the solution x."""
        out = []
        for i, p in enumerate(self.cur):
            c0, c1, c2 = self.coefs(i)
            q = dict(p)
            for k, d in (("c0", c0), ("c1", c1), ("c2", c2)):
                q[k] = F(p.get(k, 0)) + sum(a * x[v] for v, a in d.items())
            out.append(q)
        return out


def _put(out, v, a):
    if v is not None and a != 0:
        out[v] = out.get(v, F(0)) + F(a)


def _exact(m, coefs, lo=None, hi=None):
    """A constraint with rational coefficients scaled to whole ones."""
    den = 1
    for a in coefs.values():
        den = lcm(den, F(a).denominator)
    for b in (lo, hi):
        if b is not None:
            den = lcm(den, F(b).denominator)
    sc = {v: F(a) * den for v, a in coefs.items()}
    m.add(sc, -float("inf") if lo is None else F(lo) * den, float("inf") if hi is None else F(hi) * den)


def _on_unit(m, name, coefs, unit):
    """sum(coefs) a whole multiple of unit (an integer more)."""
    if not coefs:
        return
    w = m.var(name, -10 ** 9, 10 ** 9)
    e = dict(coefs)
    e[w] = -unit
    _exact(m, e, 0, 0)


def _solve(lat, group, rounds=12):
    """{curve: pieces} of the group laid again together, or None."""
    from ...core.milp import Model
    m = Model()
    R = {c: _Row(lat, m, c) for c in group}
    pts = {}  # order index: extra places found out of order
    for _ in range(rounds):
        x = _program(lat, m, R, group, pts)
        if x is None:
            return None
        new = dict(lat.done)
        for c in group:
            new[c] = R[c].rows(x)
        if not all(_meets(lat, R[c], new[c]) for c in group):
            return None
        worst = []
        ok = True
        for rel in _relations(lat):
            if _rows_of(lat, rel) & set(group) and not _holds(lat, rel, new, worst):
                ok = False
        if ok:
            return {c: new[c] for c in group}
        if not worst:
            return None
        for i, place in worst:
            pts.setdefault(i, set()).add(place)
        m = Model()
        R = {c: _Row(lat, m, c) for c in group}
    return None


def _program(lat, m, R, group, extra):
    """The program laying the group's rows again together: each row held to what it states, the
    stated orders, turns and combinations across the rows, and the cost of moving them off their
    fitted rows; solved."""
    for c, r in R.items():
        _hold_row(lat, m, c, r)
    _hold_orders(lat, m, R, group, extra)
    _hold_turns(lat, m, R, group)
    _hold_combinations(lat, m, R, group)
    m.minimize(_cost_off_fitted_rows(lat, m, R))
    return m.solve(time_limit=60, gap=0.01)


def _hold_row(lat, m, c, r):
    """Row c's own statements as constraints: every coefficient on its decimals, tied pieces one
    polynomial, stated lines, its end slope range, stated and whole values, monotone spans."""
    d = lat.d
    n = len(r.bp)
    for i in range(n + 1):  # every coefficient on its decimals
        if i in r.fixed:
            continue
        c0, c1, _ = r.coefs(i)
        _on_unit(m, "%s.w0.%d" % (c, i), c0, r.uc0)
        if 0 < i < n:
            _on_unit(m, "%s.w1.%d" % (c, i), c1, r.u1)
    for j in range(n):
        if (c, r.bp[j]) in d.ties and j not in r.fixed and j + 1 not in r.fixed:
            for a, b in zip(r.coefs(j), r.coefs(j + 1)):
                e = dict(a)
                for v, k in b.items():
                    e[v] = e.get(v, F(0)) - k
                if e:
                    _exact(m, e, 0, 0)
    for (cc, i), slope in getattr(d, "lines", {}).items():
        if cc == c and i not in r.fixed:
            p = r.cur[i]
            _, c1, c2 = r.coefs(i)
            _exact(m, c1, slope - F(p["c1"]), slope - F(p["c1"]))
            if c2:
                _exact(m, c2, 0, 0)
    ends = getattr(lat, "end_range", {})
    if c in ends and n not in r.fixed:  # an end line inside its stated slope range stays there
        lo_s, hi_s = ends[c]
        cur = F(r.cur[n].get("c1", 0))
        if lo_s <= cur <= hi_s:
            _exact(m, r.slope(n, r.bp[-1]), lo_s - cur, hi_s - cur)
    for x, side, lo, hi in lat.stated(c):
        i = r.piece_of(x, side)
        cur = eval_coefs(r.cur[i], x)
        _exact(m, r.delta(i, x), None if lo is None else lo - cur, None if hi is None else hi - cur)
    for x, unit, tol in lat.whole.get(c, []):
        i = r.piece_of(x)
        cur = eval_coefs(r.cur[i], x)
        k = m.var("%s.whole.%s" % (c, x), -10 ** 7, 10 ** 7)
        e = dict(r.delta(i, x))
        e[k] = -unit
        _exact(m, e, -tol - cur, tol - cur)
    for s in d._st("monotone"):
        if s["curve"] != c:
            continue
        sign = -1 if s["direction"] == "falling" else 1
        for x in _samples(F(s["lo"]), F(s["hi"]), r.bp):
            for side in ("up", "below"):
                i = r.piece_of(x, side)
                if (i == 0 and x > r.bp[0]) or (i == n and x < r.bp[-1]):
                    continue
                cur = _slope_of(r.cur[i], x)
                e = {v: sign * a for v, a in r.slope(i, x).items()}
                _exact(m, e, -sign * cur, None)


def _row_value(lat, R, c, x, side="up"):
    """(expression, constant) of row c at x."""
    if c in R:
        i = R[c].piece_of(x, side)
        return R[c].delta(i, x), eval_coefs(R[c].cur[i], x)
    return {}, _value(lat, lat.done, c, x, side)


def _row_difference(lat, R, up, low, x, side="up"):
    """(expression, constant) of row up less row low at x."""
    eu, ku = _row_value(lat, R, up, x, side)
    el, kl = _row_value(lat, R, low, x, side)
    e = dict(eu)
    for v, a in el.items():
        e[v] = e.get(v, F(0)) - a
    return e, ku - kl


def _hold_orders(lat, m, R, group, extra):
    """Each stated order of two rows done, one of them in the group: the margin at every sample."""
    for idx, (up, low, lo, hi, margin, free) in enumerate(lat.orders):
        if not ({up, low} & set(group)) or up not in lat.done or low not in lat.done:
            continue
        bps = [b for b in lat.d.bp[up] + lat.d.bp[low] if lo <= b <= hi]
        for a, b in _spans(lo, hi, free):
            for x in sorted(set(_samples(a, b, bps)) | {p for p in extra.get(idx, ()) if a <= p <= b}):
                for side in ("up", "below"):
                    if (side == "below" and x == a) or (side == "up" and x == b and b < hi):
                        continue
                    e, k = _row_difference(lat, R, up, low, x, side)
                    if e:
                        _exact(m, e, margin - k, None)


def _hold_turns(lat, m, R, group):
    """Each reversed pair turning where stated: in order before it, reversed after."""
    for up, low, x1, x2 in lat.turns:
        if {up, low} & set(group) and up in lat.done and low in lat.done:
            e, k = _row_difference(lat, R, up, low, x1)
            if e:
                _exact(m, e, -k, None)
            e, k = _row_difference(lat, R, low, up, x2)
            if e:
                _exact(m, e, F(1, 10 ** 6) - k, None)


def _hold_combinations(lat, m, R, group):
    """Each stated combination of rows done, one of them in the group, within its tolerance."""
    for s in lat.combos:
        names = {t["curve"] for t in s["terms"]}
        if not names & set(group) or not names <= set(lat.done):
            continue
        e, k = {}, F(0)
        for t in s["terms"]:
            ee, kk = _row_value(lat, R, t["curve"], F(t["x"]))
            for v, a in ee.items():
                e[v] = e.get(v, F(0)) + F(t["weight"]) * a
            k += F(t["weight"]) * kk
        if e:
            _exact(m, e, F(s["value"]) - F(s["tol"]) - k, F(s["value"]) + F(s["tol"]) - k)


def _cost_off_fitted_rows(lat, m, R):
    """The cost of the rows' moves: |row - target| at every degree, and the slope changes at the knots."""
    cost = {}
    for c, r in R.items():
        tf = lat.target[c]
        lo, hi = int(floor(r.bp[0])) - 5, int(floor(r.bp[-1])) + 5
        for xi in range(lo, hi + 1):
            x = F(xi)
            i = r.piece_of(x)
            e = r.delta(i, x)
            gap = float(eval_coefs(r.cur[i], x)) - tf(float(x))
            _abs(m, cost, e, gap, 1.0)
        for j, b in enumerate(r.bp):
            e = dict(r.slope(j + 1, b))
            for v, a in r.slope(j, b).items():
                e[v] = e.get(v, F(0)) - a
            jump = _slope_of(r.cur[j + 1], b) - _slope_of(r.cur[j], b)
            _abs(m, cost, e, float(jump), 5.0)
    return cost


def _abs(m, cost, e, k, w):
    """cost += w·|e + k| through a variable t ≥ ±(e + k)."""
    t = m.var("t%d" % len(m.lb), 0, float("inf"), integer=False)
    pos = {v: float(a) for v, a in e.items()}
    pos[t] = -1.0
    m.add(pos, -float("inf"), -k)
    neg = {v: -float(a) for v, a in e.items()}
    neg[t] = -1.0
    m.add(neg, -float("inf"), k)
    cost[t] = cost.get(t, 0) + w


def _slope_of(p, x):
    return F(p.get("c1", 0)) + 2 * F(p.get("c2", 0)) * x + 3 * F(p.get("c3", 0)) * x * x


def _samples(a, b, bps):
    """Every quarter degree on [a, b], its ends and the breakpoints inside."""
    out = {a, b} | {x for x in bps if a <= x <= b}
    k = -(-a // QUARTER)
    while k * QUARTER <= b:
        out.add(k * QUARTER)
        k += 1
    return sorted(out)


def _meets(lat, r, pcs):
    """The new row on its decimals, its stated values and whole values met (exact)."""
    from ..decimals import on_decimals
    dec = lat.dec[r.c]
    for i, p in enumerate(pcs):
        if i in r.fixed:
            continue
        if not all(on_decimals(F(p[k]), dec[k]) for k in ("c0", "c1", "c2")):
            return False
    for x, side, lo, hi in lat.stated(r.c):
        v = eval_coefs(pcs[r.piece_of(x, side)], x)
        if (lo is not None and v < lo) or (hi is not None and v > hi):
            return False
    for x, unit, tol in lat.whole.get(r.c, []):
        v = eval_coefs(pcs[r.piece_of(x)], x)
        if abs(v - round(v / unit) * unit) > tol:
            return False
    return True
