"""Exact design of the VR chart, flaps 0: an integer program over the whole
knots of every row on the 5 degC grid and the kind of every free cell
(vr_f00_rows.py), with every statement of the catalogue as linear
constraints (scipy.optimize.milp, HiGHS). Run with /usr/bin/python3.

A row's value on a free cell is linear in its two knots, so values, sums
and every relation between two free rows are linear in the knots at the
ends of each stretch; against a fixed curve (an element, a V1 row) the
knot at the cell's start is bounded per cell kind."""
from fractions import Fraction as F

from chartgen import speed_cells
from chartgen.milp import Model
from charts.speed_f00 import LAYOUT
from charts.vr_f00_rows import GRID, N

EPS = 1e-6  # strictly below
CUBIC_MISS = 0.00013  # the cubic table's stored coefficients miss the whole knots by up to this
BIG = 60

# Cell kinds, from the chart's vocabulary (chartgen/speed_cells.py): the
# value over the cell is the knot at its start plus PHI(t), t = T - start,
# and the knot at its end that plus DELTA. The Q and R kinds are the cells of
# a dip over 10 degC (two cells) or 15 degC (three cells), the S kinds the
# three cells of a cubic step, v - 1 to v + 1 over 15 degC.
_KINDS = speed_cells.cell_kinds(LAYOUT.data.get("vocabulary"))
PHI = {k: phi for k, (phi, _) in _KINDS.items()}
DELTA = {k: delta for k, (_, delta) in _KINDS.items()}
_SEQUENCES = [[k for k in sorted(_KINDS) if k[0] == letter and len(k) == 2] for letter in {k[0] for k in _KINDS}]
DIP_NEXT = {a: b for seq in _SEQUENCES for a, b in zip(seq, seq[1:])}  # the cell after must be
DIP_PREV = {b: a for a, b in DIP_NEXT.items()}
CUBIC_STARTS = [F(x) for x in range(-30, 35, 5)]  # the cubic table's middles less 7.5


class VrModel(Model):
    """A model that keeps no constraint without a variable: one that holds
    is dropped, one that fails is counted in `broken` (rows left as they
    stand that nothing can change)."""

    def __init__(self):
        super().__init__()
        self.broken = 0

    def add(self, coefs, lo=-float("inf"), hi=float("inf")):
        if not any(v is not None and a != 0 for v, a in coefs.items()):
            k = float(coefs.get(None, 0))
            if not (float(lo) - 1e-9 <= k <= float(hi) + 1e-9):
                self.broken += 1
            return
        super().add(coefs, lo, hi)


def _kinds(row, c):
    """Kinds open to free cell c: a dip only on free cells between -50 and 45."""
    if c == 0:
        return ["C"]
    if c == N:
        return ["C", "U"]
    out = ["C", "U", "D"]
    free = lambda j: 1 <= j <= N - 1 and row.elem[j] is None
    if free(c + 1) and row.dips:
        out += ["Qa"]
    if free(c - 1) and row.dips:
        out += ["Qb", "Rc"]
    if free(c + 1) and free(c + 2) and row.dips:
        out += ["Ra"]
    if free(c - 1) and free(c + 1) and row.dips:
        out += ["Rb"]
    if row.dips and free(c + 1) and free(c + 2) and GRID[c - 1] in CUBIC_STARTS:
        out += ["Sa"]
    if row.dips and free(c - 1) and free(c + 1) and GRID[c - 2] in CUBIC_STARTS:
        out += ["Sb"]
    if row.dips and free(c - 1) and free(c - 2) and c >= 3 and GRID[c - 3] in CUBIC_STARTS:
        out += ["Sc"]
    if RESTRICT["on"]:  # curved kinds only where the reference has them
        out = [t for t in out if t in ("C", "U", "D") or row.kind0.get(c) == t]
    return out


RESTRICT = {"on": False}


class RowVars:
    """Knots, cell kinds and the shift of every element (a whole number of
    knots; 0 for an element pinned by its literals)."""

    def __init__(self, m, row):
        self.row, self.cid = row, row.cid
        self.k, self.K, self.shift = {}, {}, {}
        if row.fixed:
            return
        for j, e in enumerate(row.elements()):
            if not e.pinned:
                self.shift[id(e)] = m.var("%s.sh%d" % (row.cid, j), -12, 12)
        for i in range(N):
            if row.true_knot(i):
                self.k[i] = m.var("%s.k%d" % (row.cid, i), 90, 190)
                for e, v in row.knot_links(i):
                    sv = self.shift.get(id(e))
                    m.eq({self.k[i]: 1, **({sv: -1} if sv is not None else {})}, v)
        for c in range(N + 1):
            if row.elem[c] is not None:
                continue
            self.K[c] = {t: m.binary("%s.%s%d" % (row.cid, t, c)) for t in _kinds(row, c)}
            m.eq({v: 1 for v in self.K[c].values()}, 1)
            if 0 < c < N:
                m.eq({self.k[c]: 1, self.k[c - 1]: -1, **{v: -DELTA[t] for t, v in self.K[c].items()}}, 0)
        for c, ks in self.K.items():  # the cells of a dip follow each other
            for t, nxt in DIP_NEXT.items():
                if t in ks:
                    other = self.K.get(c + 1, {}).get(nxt)
                    m.eq({ks[t]: 1, **({other: -1} if other is not None else {})}, 0)
            for t, prev in DIP_PREV.items():
                if t in ks:
                    other = self.K.get(c - 1, {}).get(prev)
                    m.eq({ks[t]: 1, **({other: -1} if other is not None else {})}, 0)

    def shift_of(self, c):
        e = self.row.elem[c]
        return None if e is None else self.shift.get(id(e))

    def free(self, c):
        return c in self.K

    def kind(self, c, t):
        return self.K[c].get(t)

    def expr(self, c, x):
        """The row's value at x on free cell c, {var: coef, None: const}."""
        if c == 0:
            return {self.k[0]: 1}
        a = GRID[c - 1]
        e = {self.k[c - 1]: 1}
        for t, v in self.K[c].items():
            if t != "C":
                e[v] = phi_at(t, a, F(x))
        return e

    def start_knot(self, c):
        return self.k[0] if c == 0 else self.k[c - 1]


def _lin(*exprs, scale=None):
    out = {}
    for i, e in enumerate(exprs):
        w = 1 if scale is None else scale[i]
        for v, a in e.items():
            out[v] = out.get(v, 0) + w * a
    return out


def cell_of(x, side=1):
    """The cell holding x (a grid point: the cell above when side > 0)."""
    c = 0
    while c < N and (x > GRID[c] or (side > 0 and x == GRID[c])):
        c += 1
    return c


# --- fixed curves ---------------------------------------------------------------

class Fixed:
    """A fixed curve (bp, pieces) evaluated in floats for the thresholds."""

    def __init__(self, bp, pcs):
        self.bp = [float(b) for b in bp]
        self.pcs = [[float(v) for v in p] for p in pcs]

    def __call__(self, x):
        k = 0
        while k < len(self.bp) and not (x < self.bp[k]):
            k += 1
        return sum(cf * x ** j for j, cf in enumerate(self.pcs[k]))


def row_value(rv, x):
    """('fix', value, shift var or None) or ('lin', expr, None) of row rv at x."""
    row = rv.row
    if row.fixed:
        return "fix", _eval_row(row, F(x)), None
    c = cell_of(F(x))
    if rv.free(c):
        return "lin", rv.expr(c, F(x)), None
    return "fix", row.elem[c].value(F(x)), rv.shift_of(c)


def _eval_row(row, x):
    from charts.vr_f00_rows import piece_at
    from chartgen.verify import peval
    return peval(piece_at(row.bp, row.pcs, x), x)


def _samples(x0, x1, n=60):
    x0, x1 = float(x0), float(x1)
    return [x0 + (x1 - x0) * j / n for j in range(n + 1)]


def _cuts(lo, hi, extra=()):
    cuts = {F(lo), F(hi)} | {g for g in GRID if F(lo) < g < F(hi)}
    cuts |= {F(x) for x in extra if F(lo) < F(x) < F(hi)}
    cuts = sorted(cuts)
    return list(zip(cuts, cuts[1:])) or [(F(lo), F(hi))]


def _fn(rv_or_fixed):
    """(free row vars or None, fixed evaluator or None, extra cuts)."""
    if isinstance(rv_or_fixed, RowVars):
        row = rv_or_fixed.row
        if row.fixed:
            return None, Fixed(row.bp, row.pcs), row.bp
        bps = [b for e in row.elements() for b in e.internal_bps()]
        return rv_or_fixed, None, bps
    return None, rv_or_fixed, [F(b).limit_denominator(1000) for b in rv_or_fixed.bp]


def relate(m, A, B, lo, hi, margin, guard=None, name=""):
    """A - B >= margin on [lo, hi]; guard: a binary that switches it on.
    Returns the number of fixed stretches that fail (nothing to decide)."""
    ra, fa, ca = _fn(A)
    rb, fb, cb = _fn(B)
    bad = 0
    for x0, x1 in _cuts(lo, hi, list(ca) + list(cb)):
        mid = (x0 + x1) / 2
        c = cell_of(mid)
        ka, ga, sa = _side(ra, fa, mid)
        kb, gb, sb = _side(rb, fb, mid)
        if ka == "lin" and kb == "lin":
            for x in (x0, x1):
                _add_ge(m, _lin(ra.expr(c, x), rb.expr(c, x), scale=[1, -1]), margin, guard)
            if 0 < c < N:
                _dip_guard(m, ra, rb, c, margin, guard)
        elif ka == "lin":
            _bound_free(m, ra, c, x0, x1, lambda x: gb(x) + float(margin), True, guard, sb)
        elif kb == "lin":
            _bound_free(m, rb, c, x0, x1, lambda x: ga(x) - float(margin), False, guard, sa)
        else:
            worst = min(ga(x) - gb(x) for x in _samples(x0, x1))
            if sa is None and sb is None:
                bad += worst < float(margin) - 1e-9
                continue
            # sa - sb >= margin - worst
            e = {}
            if sa is not None:
                e[sa] = 1
            if sb is not None:
                e[sb] = e.get(sb, 0) - 1
            _add_ge(m, e, float(margin) - worst - 1e-9, guard)
    return bad


def _side(rv, fx, mid):
    """('lin', None, None) on a free cell, else ('fn', evaluator, shift)."""
    if rv is None:
        return "fn", fx, None
    c = cell_of(mid)
    if rv.free(c):
        return "lin", None, None
    e = rv.row.elem[c]
    return "fn", _float_fn(e), rv.shift_of(c)


def _float_fn(e):
    pcs = [(None if a is None else float(a), None if b is None else float(b), [float(v) for v in p])
           for a, b, p in e.pieces]

    def f(x):
        for a, b, p in pcs:
            if (a is None or x >= a) and (b is None or x < b):
                break
        return sum(cf * x ** j for j, cf in enumerate(p))
    return f


PHI_F = {k: phi for k, (phi, _) in speed_cells.cell_kinds(LAYOUT.data.get("vocabulary"), exact=False).items()}


# The cubic kinds as stored (vr_f00_solve.extract writes speed_f00.cubic_step):
# the cubic's middle less the cell's start, and the cell's start knot less v - 1.
CUBIC_MID = {"Sa": F(15, 2), "Sb": F(5, 2), "Sc": -F(5, 2)}
CUBIC_BASE = {"Sa": 1, "Sb": 0, "Sc": 0}


def _stored_cubic(t, a):
    from charts.speed_f00 import cubic_step
    return cubic_step(F(a) + CUBIC_MID[t], CUBIC_BASE[t], 1)


def phi_at(t, a, x):
    """Kind t's value at x over the cell from a, less the knot at a."""
    if t not in CUBIC_MID:
        return PHI[t](x - a)
    return sum(c * x ** j for j, c in enumerate(_stored_cubic(t, a)))


_CUBIC_F = {}


def _phi_float(t, a):
    """phi_at in floats, as a function of x."""
    if t not in CUBIC_MID:
        return lambda x: PHI_F[t](x - a)
    if (t, a) not in _CUBIC_F:
        _CUBIC_F[(t, a)] = [float(c) for c in _stored_cubic(t, a)]
    p = _CUBIC_F[(t, a)]
    return lambda x: p[0] + p[1] * x + p[2] * x * x + p[3] * x ** 3


def _dip_guard(m, ra, rb, c, margin, guard):
    """A curved cell off its chord: for each pair of kinds the two rows can
    take on the cell, the least of their difference inside it, where it is
    below both ends (the ends are bounded already)."""
    ts = [j * 5 / 40 for j in range(41)]
    for ta, va in ra.K[c].items():
        for tb, vb in rb.K[c].items():
            if ta in ("C", "U", "D") and tb in ("C", "U", "D"):
                continue
            fa, fb = PHI_F[ta], PHI_F[tb]
            diff = [fa(t) - fb(t) for t in ts]
            least = min(diff)
            if least >= min(diff[0], diff[-1]) - 1e-9:
                continue
            d = {ra.start_knot(c): 1, rb.start_knot(c): -1}
            d[va] = d.get(va, 0) - BIG
            d[vb] = d.get(vb, 0) - BIG
            _add_ge(m, d, float(margin) - least - 2 * BIG, guard)


def _add_ge(m, e, margin, guard):
    e = dict(e)
    const = float(e.pop(None, 0))
    if guard is not None:
        e[guard] = e.get(guard, 0) - BIG
        m.add({v: float(a) for v, a in e.items()}, lo=float(margin) - const - BIG)
    else:
        m.add({v: float(a) for v, a in e.items()}, lo=float(margin) - const)


def _bound_free(m, rv, c, x0, x1, g, above, guard, shift=None):
    """Free row rv on cell c over [x0, x1]: rv >= g + shift (above) or
    rv <= g + shift."""
    a = GRID[0] if c == 0 else GRID[c - 1]
    coefs = {rv.start_knot(c): 1.0}
    if shift is not None:
        coefs[shift] = -1.0
    xs = _samples(x0, x1)
    for t, v in rv.K[c].items():
        ph = _phi_float(t, float(a))
        if above:
            thr = max(g(x) - ph(x) for x in xs) - 1e-9
        else:
            thr = min(g(x) - ph(x) for x in xs) + 1e-9
        coefs[v] = coefs.get(v, 0) - thr
    if guard is not None:
        coefs[guard] = coefs.get(guard, 0) + (-BIG if above else BIG)
        if above:
            m.add(coefs, lo=-BIG)
        else:
            m.add(coefs, hi=BIG)
    elif above:
        m.add(coefs, lo=0)
    else:
        m.add(coefs, hi=0)


def point(m, rv, x):
    """Expression of row rv at x, constant or linear."""
    kind, v, sv = row_value(rv, x)
    if kind == "lin":
        return v
    return {None: v, **({sv: 1} if sv is not None else {})}


def near(m, expr, value, tol):
    e = dict(expr)
    const = float(e.pop(None, 0))
    if not e:
        return abs(const - float(value)) <= float(tol) + 1e-12
    m.add({v: float(a) for v, a in e.items()}, lo=float(value - tol) - const, hi=float(value + tol) - const)
    return True
