"""End lines of several rows laid again together, after the mends, where a
stated crossing of two rows or a band's stated greatest or least value is
still unmet and mending one row alone breaks what ties it to the next (a
stated excess at 45 degC, the next band's crossing, an onset, the weight
order).

A knees chart asks for it in its descriptor (`"knees": {..., "chains":
true}`); `mend_knee_rows.mend` calls `mend_chains(m, own)` last. The unmet
statements' rows and the rows tied to them by two-row combinations and
crossings (the chart's own rows only, none whose end line or the piece
before it is given, up to `MOST`) form one group. Each row of the group
changes by a line on its end line (its constant and slope by whole units of
their decimals) and the piece before it is turned about its far knot by the
change at the knot (a whole number of the units that keep that piece on its
decimals), the two left apart at the knot by at most half the stated join.
Where the pair of an unmet crossing has crossed already, before its stated
place, inside the piece before a row's end line (a quadratic knee that dips
under the other row), that piece may also be bent: its squared term moved by
whole units that keep it on its decimals, its knots kept, never to nought.
Every value of a changed row is then linear in those integers, so one
integer program holds, at samples every quarter degree and on both sides of
each breakpoint, every statement on the group's rows that holds now (values,
combinations, the entry's rows, crossings, orders and reversed pairs,
extents, end slopes in ranges, listed slopes kept) and meets the unmet ones
where it can, a miss costing `MISS` per ft; the cost besides is the change
at the knots, at 45 degC and in the middle of a bent piece, and, smaller, the
step left at each knot and the turn of the piece before (`KNOT`, `TURN`), so
that the least solution is one and the same every run. Places the solution
leaves out of order, or on the wrong side of a stated crossing, between the
samples join the program, which is solved again (`ROUNDS`). The rows are
kept as `Mend.attempt` keeps a mend: only where every statement on the
changed rows that held still holds."""
from fractions import Fraction as F

import numpy as np

from ...core import table
from ...verify import verifier

MOST = 160     # rows in one group
STEP = F(1, 4)  # degC between samples
EPS = 0.02     # ft: strict sides held by this much
LIMIT = 600    # s: the integer program's time
MISS = {"value_extent": 1e6}  # cost per ft of a miss (a stated value weighs most; 1000 else)
ROUNDS = 6     # programs, each with the places the one before left out of order
KNOT = 0.1     # cost per ft of the step an end line leaves at its knot
TURN = 0.01    # cost per ft of the turn of the piece before it at the knot
NV = 4         # integers a row: constant, slope, knot, bend


def _val(p, x):
    return p["c0"] + p["c1"] * x + p["c2"] * x * x + p["c3"] * x * x * x


class _Row:
    """A row's change as a linear function of its four integers (constant
    units, slope units, knot units, bend units)."""

    def __init__(self, m, c, bend=False):
        from ..decimals import on_decimals
        self.c, self.bp, self.row = c, m.d.bp[c], m.rows[c]
        self.u0, self.u1 = (F(1, 10 ** m._dec(c, k)) for k in ("c0", "c1"))
        self.b = self.bp[-1]
        n = len(self.bp)
        self.far = self.bp[-2] if n >= 2 else None
        decs = {k: m._dec(c, k) for k in ("c0", "c1", "c2")}
        joins = [F(s["limit"]) for s in m.d._st("steps_below") if c in s.get("curves", [])
                 and not any(k.get("curve") == c for k in s.get("skip", []))]
        self.step = min(joins) / 2 if joins else F(0)  # the step the end line may leave at its knot
        self.q = None
        for k in range(1, 41):  # the least knot change that keeps the piece before on its decimals
            dk = k * self.u0 / 2
            if self.far is None:
                ok = on_decimals(dk, decs["c0"])
            else:
                sl = dk / (self.b - self.far)
                ok = on_decimals(sl, decs["c1"]) and on_decimals(-sl * self.far, decs["c0"])
            if ok:
                self.q = dk
                break
        # where asked, the piece before bent, its knots kept: its squared term by whole units that keep the
        # piece on its decimals, never to nought or across it (a quadratic stays one of its sign); no line
        self.bend, self.bends = None, (0, 0)
        c2 = self.row[-2]["c2"] if n >= 2 else 0
        if bend and self.far is not None and c2 and n - 1 not in m.d.given.get(c, {}):
            u2 = F(1, 10 ** decs["c2"])
            for k in range(1, 41):
                w = k * u2
                if on_decimals(-w * (self.far + self.b), decs["c1"]) and on_decimals(w * self.far * self.b, decs["c0"]):
                    self.bend = w
                    break
            if self.bend is not None:
                lo, hi = (u2 - c2) / self.bend, (-u2 - c2) / self.bend
                self.bends = (-(-lo.numerator // lo.denominator), 20000) if c2 > 0 else \
                    (-20000, hi.numerator // hi.denominator)

    def coef(self, x):
        """The change at x as {var index: weight} over (a, b, z, w)."""
        if x >= self.b:
            return {0: self.u0, 1: self.u1 * x}
        if self.far is None:
            return {2: self.q}
        if x >= self.far:
            out = {2: self.q * (x - self.far) / (self.b - self.far)}
            if self.bend is not None:
                out[3] = self.bend * (x - self.far) * (x - self.b)
            return out
        return {}

    def lowest(self):
        return self.far if self.far is not None else F(-10 ** 6)

    def value(self, x):
        return _val(self.row[sum(1 for v in self.bp if x >= v)], x)

    def changed(self, a, b, z, w=0):
        row = [dict(p) for p in self.row]
        row[-1] = dict(row[-1], c0=row[-1]["c0"] + a * self.u0, c1=row[-1]["c1"] + b * self.u1)
        dk = z * self.q
        if self.far is None:
            row[0] = dict(row[0], c0=row[0]["c0"] + dk)
        else:
            sl = dk / (self.b - self.far)
            row[-2] = dict(row[-2], c0=row[-2]["c0"] - sl * self.far, c1=row[-2]["c1"] + sl)
            if w:
                e = w * self.bend
                row[-2] = dict(row[-2], c0=row[-2]["c0"] + e * self.far * self.b,
                               c1=row[-2]["c1"] - e * (self.far + self.b), c2=row[-2]["c2"] + e)
        return row

    def middle(self):
        """How far one bend unit moves the piece before in its middle, in ft."""
        return self.bend * (self.b - self.far) ** 2 / 4 if self.bend is not None else F(0)


def end_line_free(m, c, own):
    bp = m.d.bp.get(c)
    given = m.d.given.get(c, {})
    return c in own and c in m.rows and bp and len(bp) not in given and len(bp) - 1 not in given


def _ties(m):
    """Rows tied to a row through two-row combinations and crossings."""
    ties = {}
    for s, _ in m.sts:
        names = []
        if s["kind"] == "combo":
            names = sorted({t["curve"] for t in s["terms"]})
        elif s["kind"] == "level_crossing":
            names = [c for p in s["curves"] if isinstance(p, list) for c in p]
        for a in names:
            for b in names:
                if a != b:
                    ties.setdefault(a, set()).add(b)
    return ties


def _group(m, seeds, own, ties):
    group = [c for c in seeds if end_line_free(m, c, own)]
    k = 0
    while k < len(group) and len(group) < MOST:
        for c in sorted(ties.get(group[k], ())):
            if c not in group and end_line_free(m, c, own) and len(group) < MOST:
                group.append(c)
        k += 1
    return group


class EndLineProgram:
    step = STEP  # degC between samples

    def __init__(self, m, group, bent=()):
        self.m, self.rows = m, {c: _Row(m, c, c in bent) for c in group}
        self.rows = {c: r for c, r in self.rows.items() if r.q is not None}
        self.index = {c: NV * k for k, c in enumerate(self.rows)}
        self.lhs, self.lo, self.hi, self.tags = [], [], [], []
        self.tag = None
        self.extra = {}  # {pair: places}: where an earlier solution left the pair out of order
        self.other = None  # the table of another chart a statement compares with, while it is read

    def value(self, c, x):
        """(constant, {var: weight}) of curve c at x."""
        r = self.rows.get(c)
        if r is None and c not in self.m.rows and self.other is not None:
            return self.other(c, x), {}  # a curve of the other chart a statement compares with: fixed
        if r is None:
            row, bp = self.m.rows[c], self.m.d.bp.get(c, [])  # a row given in full holds no breakpoint
            return _val(row[sum(1 for v in bp if x >= v)], x), {}
        return r.value(x), {self.index[c] + k: w for k, w in r.coef(x).items()}

    def add(self, terms, lo=None, hi=None):
        """lo <= sum(weight * (curve at x)) <= hi, terms [(curve, x, weight)]."""
        const, coef = F(0), {}
        for c, x, w in terms:
            v, cf = self.value(c, F(x))
            const += w * v
            for k, u in cf.items():
                coef[k] = coef.get(k, 0) + w * u
        if not coef:
            return
        self.lhs.append(coef)
        self.tags.append(self.tag)
        self.lo.append(-np.inf if lo is None else float(F(lo) - const))
        self.hi.append(np.inf if hi is None else float(F(hi) - const))

    def touched(self, cs, x):
        return any(c in self.rows and x >= self.rows[c].lowest() for c in cs)

    def samples(self, cs, lo, hi):
        lo, hi = F(lo), F(hi)
        start = min((self.rows[c].lowest() for c in cs if c in self.rows), default=hi)
        xs = set()
        x = max(lo, start - 1)
        while x <= hi:
            xs.add(x)
            x += self.step
        for c in cs:
            for b in self.m.d.bp.get(c, []):
                if lo <= b <= hi:
                    xs.update({b, b - F(1, 10 ** 6)})  # both sides: the checks read the piece below at its end
        xs.update({lo, hi})
        xs.update(self.extra.get(frozenset(cs), ()))
        return sorted(x for x in xs if lo <= x <= hi and self.touched(cs, x))

    def solve(self, soft=None):
        from scipy.optimize import Bounds, LinearConstraint, milp
        from scipy.sparse import lil_matrix
        n = NV * len(self.rows)
        eq = []  # the end line meets the turned piece: a*u0 + b*u1*bp = z*q, within half the stated join
        for c, r in self.rows.items():
            k = self.index[c]
            eq.append({k: r.u0, k + 1: r.u1 * r.b, k + 2: -r.q})
        steps = [float(r.step) for r in self.rows.values()]
        # cost, by aux vars: |change at the knot| + |change at 45| + |bend in the middle of the piece before|
        # per row, and at the knot KNOT per ft of the step left between the end line and the piece before and
        # TURN per ft of that piece's turn, so that one solution is the least (the knot is otherwise free
        # within the join)
        nr = len(self.rows)
        na = 5 * nr
        rows = self.lhs + eq
        lo = self.lo + [-v for v in steps]
        hi = self.hi + steps
        extra = []
        for j, (c, r) in enumerate(self.rows.items()):
            k = self.index[c]
            parts = [{k + kk: w for kk, w in _Row.coef(r, at).items()} for at in (r.b, F(45))]
            parts += [eq[j], {k + 2: r.q}, {k + 3: r.middle()}]
            for t, cf in enumerate(parts):
                aux = n + 2 * j + t if t < 2 else n + 2 * nr + 2 * j + t - 2 if t < 4 else n + 4 * nr + j
                extra.append(({**cf, aux: -1}, -np.inf, 0.0))
                extra.append(({**{kk: -w for kk, w in cf.items()}, aux: -1}, -np.inf, 0.0))
        for coef, a, b in extra:
            rows.append(coef)
            lo.append(a)
            hi.append(b)
        self.soft = []
        weights = []
        if soft:  # constraints given slack at a high cost ({tag: cost per ft}), the statements not met yet
            for i, tag in enumerate(self.tags):
                if soft(tag):
                    weights += [soft(tag)] * 2
                    v = n + na + 2 * len(self.soft)
                    rows[i] = {**rows[i], v: 1, v + 1: -1}
                    self.soft.append(i)
            na += 2 * len(self.soft)
        if not n + na:  # nothing to move (every row of the group given in full)
            self.status = (None, "nothing to move")
            return None
        a = lil_matrix((len(rows), n + na))
        for i, coef in enumerate(rows):
            for k, w in coef.items():
                a[i, k] = float(w)
        cost = np.zeros(n + na)
        cost[n:] = 1.0
        cost[n + 2 * nr:n + 4 * nr:2] = KNOT
        cost[n + 2 * nr + 1:n + 4 * nr:2] = TURN
        if weights:
            cost[n + na - len(weights):] = weights
        integrality = np.array([1] * n + [0] * na)
        lb, ub = [-20000.0] * n, [20000.0] * n
        for c, r in self.rows.items():
            lb[self.index[c] + 3], ub[self.index[c] + 3] = r.bends
        bounds = Bounds(np.array(lb + [0.0] * na), np.array(ub + [np.inf] * na))
        res = milp(cost, constraints=LinearConstraint(a.tocsr(), np.array(lo), np.array(hi)),
                   integrality=integrality, bounds=bounds, options={"time_limit": LIMIT})
        self.status = (res.status, res.message)
        if res.x is None:
            return None
        out = {}
        for c, r in self.rows.items():
            k = self.index[c]
            a_, b_, z_, w_ = (int(round(res.x[k + t])) for t in range(NV))
            if a_ or b_ or z_ or w_:
                out[c] = r.changed(a_, b_, z_, w_)
        return out


def statements_as_constraints(p, m):
    """Every statement on the group's rows as constraints of the program."""
    group = set(p.rows)
    listed = {F(v) for s in m.d._st("coef_examples") if s.get("coef") == "c1" for v in s["values"]}
    for c, r in p.rows.items():  # a listed slope on an end line stays
        if r.row[-1]["c1"] in listed:
            p.lhs.append({p.index[c] + 1: 1})
            p.tags.append("listed")
            p.lo.append(0.0)
            p.hi.append(0.0)
    for s, _ in m.sts:
        if statement(p, m, s, group):
            continue
        if s["kind"] == "end_slope_rule" and isinstance(s.get("slope"), list) and s.get("end") == "last":
            for c in sorted(group & set(s["curves"])):
                k, r = p.index[c], p.rows[c]
                lo, hi = (None if v is None else F(v) for v in s["slope"])
                p.lhs.append({k + 1: r.u1})
                p.tags.append(s["id"])
                p.lo.append(-np.inf if lo is None else float(lo - r.row[-1]["c1"]))
                p.hi.append(np.inf if hi is None else float(hi - r.row[-1]["c1"]))


def statement(p, m, s, group):
    """A statement of a kind every program over rows reads (values, combinations, crossings, orders, extents) as
    constraints on the group's rows; True if of such a kind."""
    kind = s["kind"]
    p.tag = s["id"]
    if kind == "value":
        if s["curve"] in group:
            x, v, tol = F(s["x"]), F(s["value"]), F(s.get("tol", "0"))
            p.add([(s["curve"], x, 1)], v - tol, v + tol)
    elif kind == "combo":
        if group & {t["curve"] for t in s["terms"]}:
            v, tol = F(s["value"]), F(s.get("tol", "0"))
            p.add([(t["curve"], F(t["x"]), F(t["weight"])) for t in s["terms"]], v - tol, v + tol)
    elif kind == "level_crossing":
        p.other = _other(s["chart"]) if s.get("chart") else None  # a crossing with another chart's rows
        for pair in s["curves"]:
            if isinstance(pair, list) and group & set(pair):
                _crossing(p, s, *pair)
        p.other = None
    elif kind == "pair_order":
        _order(p, s, group)
    elif kind == "value_extent":
        _extent(p, m, s, group)
    else:
        return False
    return True


_OTHERS = {}


def _other(chart):
    """Another chart's table, read once."""
    if chart not in _OTHERS:
        _OTHERS[chart] = table.other_table(chart)
    return _OTHERS[chart]


def _crossing(p, s, a, b):
    t, tol = F(s["at"]), F(s["tol"])
    sign = 1 if s.get("direction", "down") == "down" else -1
    lo, hi = F(s.get("lo", "-50")), F(s.get("hi", "45"))
    for x in p.samples([a, b], lo, hi):
        if x <= t - tol * F(4, 5):
            p.add([(a, x, sign), (b, x, -sign)], EPS)
        elif x >= t + tol * F(4, 5) and s.get("stays"):
            p.add([(a, x, sign), (b, x, -sign)], None, -EPS)
    p.add([(a, t - tol * F(4, 5), sign), (b, t - tol * F(4, 5), -sign)], EPS)
    p.add([(a, t + tol * F(4, 5), sign), (b, t + tol * F(4, 5), -sign)], None, -EPS)


def _order(p, s, group):
    lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
    exc = {tuple(e["pair"]): e for e in s.get("exceptions", [])}
    for up, low in (tuple(x) for x in s["pairs"]):
        if not group & {up, low}:
            continue
        e = exc.get((up, low))
        spans = [(lo, hi)]
        if e:
            a = F(e["from"])
            spans = [(lo, a - tol)] + ([(F(e["to"]) + tol, hi)] if "to" in e and F(e["to"]) + tol < hi else [])
            if e.get("reversed"):
                for x in p.samples([up, low], a + F(e.get("gap", tol)), hi):
                    p.add([(low, x, 1), (up, x, -1)], F(e["margin"]) if "margin" in e else EPS)
        for x0, x1 in spans:
            if x0 < x1:
                for x in p.samples([up, low], x0, x1):
                    p.add([(up, x, 1), (low, x, -1)], 0)


def _extent(p, m, s, group):
    rows = [c for c in s["curves"] if c in m.rows]
    if not group & set(rows):
        return
    tol = F(s.get("tol", "0"))
    lo, hi = F(s["lo"]), F(s["hi"])
    for which, sign in (("min", 1), ("max", -1)):
        if which not in s:
            continue
        v, c, _, x = m._extreme(s, which)
        want = F(s[which])
        for r in sorted(group & set(rows)):
            for y in p.samples([r], lo, hi):  # every row inside the extent
                if sign > 0:
                    p.add([(r, y, 1)], want - tol)
                else:
                    p.add([(r, y, 1)], None, want + tol)
        if c in group:
            p.add([(c, x, 1)], want - tol, want + tol)


def holds_unless_given(s, mod, tab):
    try:
        return verifier.check(s, tab, mod)[0]
    except KeyError:  # a statement on a row given in full, which the program leaves alone
        return True


def mend_chains(m, own):
    """The unmet crossings and extents, by one program over the rows tied to
    them: what holds is held, what does not is met where the program can
    (its misses at a high cost)."""
    from ..fit.knees import own_crossings
    tab = m.table()
    todo = [(s, [a, b]) for s, a, b in own_crossings(m.d, own) if not m._holds(s)(tab)]
    todo += [(s, [m._extreme(s, w)[1] for w in ("min", "max") if w in s]) for s in m.d._st("value_extent")
             if not m._holds(s)(tab)]
    if not todo:
        return
    seeds = [c for _, cs in todo for c in cs]
    group = _group(m, list(dict.fromkeys(seeds)), own, _ties(m))
    bent = _early(m, todo, tab)
    for _ in range(ROUNDS):
        p = EndLineProgram(m, group, bent)
        p.extra = getattr(m, "_chain_places", {})
        statements_as_constraints(p, m)
        tags = set(p.tags)
        unmet = {s["id"]: MISS.get(s["kind"], 1000.0) for s, mod in m.sts if s["id"] in tags and
                 not holds_unless_given(s, mod, tab)}
        changes = p.solve(soft=lambda tag: unmet.get(tag))
        if not changes or not places_out_of_order(m, p, changes):
            break
    wanted = [s for s, _ in todo]
    broken = broken_statements(m, changes) if changes else []
    if changes and m.attempt(changes):
        met = [s["id"] for s in wanted if m._holds(s)(m.table())]
        m.notes.append("%d rows laid again together (%s): %s met" % (len(changes), ", ".join(sorted(changes)),
                                                                    ", ".join(met) or "nothing"))
    else:
        m.notes.append("the rows of %s not laid again together (%s)" % (
            ", ".join(s["id"] for s in wanted), "no program solution" if not changes else "it breaks " + ", ".join(broken)))


def places_out_of_order(m, p, changes):
    """Places where the changed rows leave a stated order, or a side of a
    stated crossing, between the program's samples, added to its samples;
    True if any."""
    keep = {c: m.rows[c] for c in changes}
    m.rows.update(changes)
    tab = m.table()
    found = False
    places = m.__dict__.setdefault("_chain_places", {})

    def add(a, b, x):
        at = places.setdefault(frozenset((a, b)), set())
        new = x not in at
        at.update({x, x - F(1, 20), x + F(1, 20)})
        return new

    for s, mod in m.sts:
        if s["kind"] == "level_crossing" and not holds_unless_given(s, mod, tab):
            for pair in s["curves"]:
                if isinstance(pair, list) and set(changes) & set(pair):
                    for x in places_on_wrong_side(tab, s, *pair):
                        found = add(*pair, x) or found  # a place sampled already: a miss the program chose
        if s["kind"] != "pair_order" or not set(changes) & {c for pr in s["pairs"] for c in pr} or \
                holds_unless_given(s, mod, tab):
            continue
        for up, low in (tuple(x) for x in s["pairs"]):
            if not set(changes) & {up, low}:
                continue
            x = F(s["lo"])
            while x <= F(s["hi"]):
                if tab(up, x) < tab(low, x) or tab(up, x) - tab(low, x) < EPS and any(
                        x - F(1, 20) < b <= x for c in (up, low) for b in m.d.bp.get(c, [])):
                    add(up, low, x)
                    found = True
                x += F(1, 20)
    m.rows.update(keep)
    return found


def places_on_wrong_side(tab, s, a, b):
    """The places, every 1/20 degC of the statement's span, where the pair
    of a stated crossing has crossed already, before its place (and with
    `stays`, where it has crossed back beyond it)."""
    t, tol = F(s["at"]), F(s["tol"])
    sign = 1 if s.get("direction", "down") == "down" else -1
    x, hi = F(s.get("lo", "-50")), F(s.get("hi", "45"))
    out = []
    while x <= hi:
        d = sign * (tab(a, x) - tab(b, x))
        if (x <= t - tol and d < EPS) or (s.get("stays") and x >= t + tol and d > -EPS):
            out.append(x)
        x += F(1, 20)
    return out


def _early(m, todo, tab):
    """The rows whose piece before the end line holds a place where the
    pair of an unmet stated crossing has crossed before its place: there the
    program may bend that piece too."""
    out = set()
    for s, pair in todo:
        if s["kind"] != "level_crossing":
            continue
        t, tol = F(s["at"]), F(s["tol"])
        for x in places_on_wrong_side(tab, s, *pair):
            for c in pair:
                bp = m.d.bp.get(c) or []
                if x < t - tol and len(bp) >= 2 and bp[-2] <= x < bp[-1]:
                    out.add(c)
    return out


def broken_statements(m, changes):
    """The statements on the changed rows that hold now and would not."""
    before = m.held(changes)
    keep = {c: m.rows[c] for c in changes}
    m.rows.update(changes)
    after = m.held(changes)
    tab = m.table()
    out = ["%s (%s)" % (m.sts[k][0]["id"], verifier.check(m.sts[k][0], tab, m.sts[k][1])[1])
           for k, ok in before.items() if ok and not after.get(k)]
    m.rows.update(keep)
    return out
