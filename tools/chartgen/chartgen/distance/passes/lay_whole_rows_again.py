"""Whole rows of a distance chart laid again together by one integer program.

The moves of `distance.passes`, `distance.passes.remove_dips` and the chains' program each
change a row at one place (a knot, a quadratic, an end line and the piece
before), one row or a small group at a time. Where a band's rows are tied
together by stated values, crossings with their onsets, margins between the
rows and the order of the bands, no such single move keeps every statement,
though the rows laid again together would. Here every piece of every row of
a group (but the given pieces) moves at once, by whole numbers of units:

- the change of the row's value at its first breakpoint, of each inner
  piece's chord slope and squared term, and of the two end lines' slopes,
  each unit the least multiple of its term's decimals that keeps every
  coefficient on its decimals (`_Whole.scale`);
- so the change at each breakpoint is the same on both sides and every step
  and join stays as it is; a squared term and an inner line's slope keep
  their sign and are never nought, a line stays a line and a constant a
  constant, so each piece keeps its degree; two neighbouring pieces of one
  polynomial stay one, and two neighbouring lines are held apart at their
  least slope;
- a piece with a coefficient off its decimals (a listed third), a listed
  coefficient (`coef_examples`) or a cubic term stays as it is;
- a whole value at a stated temperature (`whole_grid`) stays whole.

Every value is then linear in those integers. The program holds what holds
now of values, both sides of stated breakpoints, combinations, crossings,
orders, margins, extents and bounds by another chart (at samples every
`STEP` degC and on both sides of each breakpoint), each row rising between
its samples at least as it rises now and each pair in the bands' order
staying inside its allowance; it seeks what is missed of the bands' order,
the stated orders, the rows' rise and the bound by the dry chart (`MISS` per
ft), no pair out of order lying lower than it does. The cost besides is the
change of each piece at its ends and in its middle, a fall counted `LOWER`
times a rise, so that a distance is raised rather than the one beneath
lowered where both would do. The relaxed program is solved first, its
inequalities a `CUSHION` inside where they have room; then the integers of
each set of rows tied by its equalities (and by what the relaxed solution
lies close to) are sought near that solution, each set one small program
(all integers at once, HiGHS finds no solution in minutes). Places the
solution leaves out of an order between the samples join it and it is solved
again; a statement the program does not read and the solution breaks has
the rows it names held as they are in the next solve. The rows are kept only
where every statement that held on them still holds and what is missed comes
closer in all. `ZARN_DEBUG=1` prints what a solution breaks."""
import math
import os
from fractions import Fraction as F

import numpy as np

from . import lay_end_lines_together as C
from . import lay_rows_back_into_band_order as S
from ...verify import verifier
from ..decimals import on_decimals, literal_on_decimals
from ...statements.shared import outside_at

STEP = F(1, 2)   # degC between samples
MISS = 1000.0    # cost per ft of a sense statement missed at a sample
LOWER = 3.0      # cost per ft of a row laid shorter, against 1 for a row laid longer
SMOOTH = 5.0     # cost per ft of the bend of a row's change between neighbouring places
INNER = 10.0     # the cost of a change up to a row's top breakpoint, against one on its end line beyond
REACH = F(1500)  # ft a row may move anywhere from the rows a run started from, unless the descriptor says
ROUNDS = 6       # solves, each with the places or rows the one before left wrong
PASSES = 4       # over what is still out of the sense
WORSE = 1.0      # ft more in all missed that the move of a listed slope to another row may leave
MOVES = 8        # lines tried for a listed slope that a row off its end slopes carries
NAMED = F(10)    # degC each side of the place a least gap is named where its pair may bend to come to it
KNEE_AIM = F(1, 2)  # ft inside a knee's bound that a step out of it is sought
GAP_AIM = F(1, 5)  # ft past a least gap's bound that a pair closer than it is sought apart at the samples
SLACK = F(10)    # ft a pair out of the bands' order may go further out where an end line is sought inside its slopes
APART = 0.2      # ft: a pair sought in order is sought this far apart at the samples
WIDTH = 3        # units an integer may lie from the relaxed program's solution
DEBUG = bool(os.environ.get("ZARN_DEBUG"))
TIGHT = 0.05     # ft: a constraint with no more room than this is an equality
ACTIVE = 2.0     # ft: a constraint the relaxed solution lies this close to is held in the rounding
EPS_DRY = F(1, 10)  # ft: a row sought above its bound is sought this far inside it
CUSHION = 0.5    # ft: the relaxed program keeps its inequalities this far inside, where they have room
LIMIT = 120      # s: the integer program's time
TERMS = ("c0", "c1", "c2")
READ = ("pair_order", "level_crossing")  # kinds whose places between the samples join the program


def _val(p, x):
    return p["c0"] + p["c1"] * x + p["c2"] * x * x + p["c3"] * x * x * x


class _Whole:
    """A row's change as a linear function of its integers: the change of its value at its first breakpoint (in
    units of the constant term), of each inner piece's chord slope and squared term and of the two end lines'
    slopes (in units of theirs). The change at each breakpoint is then the same on both sides, so each step
    stays, and a piece's coefficients stay on their decimals where the breakpoints are whole."""

    def __init__(self, m, c, listed, ends_only=False, inner_only=False):
        self.c, self.bp, self.row = c, m.d.bp[c], m.rows[c]
        self.u0, self.u1, self.u2 = (F(1, 10 ** m._dec(c, k)) for k in TERMS)
        decs = [m._dec(c, k) for k in TERMS]
        n = len(self.bp)
        fixed = set(m.d.given.get(c, {})) | (set(range(n)) if ends_only else set())  # or all but the end line
        if inner_only:  # or the end line beyond the top breakpoint stays, and the value there
            fixed.add(n)
        for s, _ in m.sts:  # a piece stated between two breakpoints stays
            if s["kind"] == "piece_between" and s["curve"] == c and F(s["lo"]) in self.bp:
                i = self.bp.index(F(s["lo"])) + 1
                if i < n and self.bp[i] == F(s["hi"]):
                    fixed.add(i)
        for i, p in enumerate(self.row):  # a coefficient off its decimals (a listed third) or listed stays
            if any(not on_decimals(p[k], d) or p[k] in listed.get(k, ()) for k, d in zip(TERMS, decs)) or p["c3"]:
                fixed.add(i)
        self.ties = [i for i in range(n) if self.row[i] == self.row[i + 1]]
        for i in self.ties:  # one polynomial over two pieces: both stay where one does
            if i in fixed or i + 1 in fixed:
                fixed |= {i, i + 1}
        self.fixed = fixed
        self.vars = []  # (name, piece)
        if n and not (0 in fixed and 1 in fixed):
            self.vars.append(("k", 0))
        if 0 not in fixed:
            self.vars.append(("f", 0))
        for i in range(1, n):
            p = self.row[i]
            if i in fixed:
                continue
            if p["c1"] or p["c2"]:  # a constant stays a constant
                self.vars.append(("s", i))
            if p["c2"]:  # a line stays a line
                self.vars.append(("q", i))
        if n and n not in fixed:
            self.vars.append(("l", n))
        self.at = {v: j for j, v in enumerate(self.vars)}
        self.scale = [1] * len(self.vars)
        for j in range(len(self.vars)):  # the least multiple of each integer's unit that keeps every decimal
            unit = [0] * len(self.vars)
            for k in range(1, 1001):
                unit[j] = k
                if self._deltas(unit) is not None:
                    self.scale[j] = k
                    break
            else:
                self.scale[j] = 0  # none: the integer stays nought

    def piece(self, x):
        return sum(1 for v in self.bp if x >= v)

    def _knot(self, i):
        """The change at breakpoint i as {integer: weight}."""
        out = {}
        if ("k", 0) in self.at:
            out[self.at[("k", 0)]] = self.u0
        for m in range(1, i + 1):
            j = self.at.get(("s", m))
            if j is not None:
                out[j] = self.u1 * (self.bp[m] - self.bp[m - 1])
        return out

    def coef(self, x, i=None):
        return {j: w * self.scale[j] for j, w in self._coef(x, i).items() if self.scale[j]}

    def _coef(self, x, i=None):
        i = self.piece(x) if i is None else i
        bp, n = self.bp, len(self.bp)
        if i == 0:
            out = self._knot(0)
            if ("f", 0) in self.at:
                out[self.at[("f", 0)]] = self.u1 * (x - bp[0])
            return out
        out = self._knot(i - 1)
        if i == n:
            if ("l", n) in self.at:
                out[self.at[("l", n)]] = self.u1 * (x - bp[-1])
            return out
        a, b = bp[i - 1], bp[i]
        j = self.at.get(("s", i))
        if j is not None:
            out[j] = out.get(j, 0) + self.u1 * (x - a)
        j = self.at.get(("q", i))
        if j is not None:
            out[j] = self.u2 * (x - a) * (x - b)
        return out

    def value(self, x):
        return _val(self.row[self.piece(x)], x)

    def lowest(self):
        return F(-10 ** 6)

    def bounds(self):
        """Each integer's range: a squared term keeps its sign and is never nought, and so does the slope of an
        inner line (a line never turns constant)."""
        out = []
        for (name, i), k in zip(self.vars, self.scale):
            lo, hi = -10 ** 7, 10 ** 7
            if name == "q":
                v, u = self.row[i]["c2"], self.u2 * max(k, 1)
            elif name == "s" and not self.row[i]["c2"]:
                v, u = self.row[i]["c1"], self.u1 * max(k, 1)
            else:
                v = 0
            least = 1 + (i % 2 if name == "s" else 0)  # neighbouring lines held off one another's least slope
            if v > 0:  # v + d u > 0, and the row as it is stays a solution
                lo = min(math.floor(-v / u) + least, 0)
            elif v < 0:  # v + d u < 0
                hi = max(math.ceil(-v / u) - least, 0)
            out.append((lo, hi))
        return out

    def held(self):
        """{integer: weight} sums that stay nought: a fixed piece does not move, two pieces of one polynomial
        move as one."""
        out = []
        for i in sorted(self.fixed):
            for x in self._places(i):
                out.append(self.coef(x, i))
        for i in self.ties:
            for x in self._places(i) + self._places(i + 1):
                d = dict(self.coef(x, i))
                for j, w in self.coef(x, i + 1).items():
                    d[j] = d.get(j, 0) - w
                out.append(d)
        return [d for d in out if any(d.values())]

    def _places(self, i):
        bp, n = self.bp, len(self.bp)
        a = bp[i - 1] if i > 0 else bp[0] - 10
        b = bp[i] if i < n else max(bp[-1] + 10, F(50))  # an end line as far as the warmest end of a chart
        return [a, (a + b) / 2, b]

    def changed(self, ds):
        """The row with its integers ds applied; None where a coefficient would leave its decimals."""
        d = self._deltas([v * k for v, k in zip(ds, self.scale)])
        if d is None:
            return None
        return [dict(p, c0=p["c0"] + a, c1=p["c1"] + b, c2=p["c2"] + e) for p, (a, b, e) in zip(self.row, d)]

    def _deltas(self, ds):
        """[(c0, c1, c2) change] of each piece for raw integers ds; None where one leaves its decimals."""
        out = []
        for i in range(len(self.row)):
            at = lambda x: sum(w * ds[j] for j, w in self._coef(F(x), i).items())
            d0 = F(at(0))
            d2 = (at(1) + at(-1)) / F(2) - d0
            d1 = at(1) - d0 - d2
            for v, u in zip((d0, d1, d2), (self.u0, self.u1, self.u2)):
                if (v / u).denominator != 1:
                    return None
            out.append((d0, d1, d2))
        return out


class _Program(C.EndLineProgram):
    step = STEP

    def __init__(self, m, group, listed, still=(), ends_only=False, inner_only=False):
        self.m = m
        self.rows = {c: _Whole(m, c, listed, ends_only, inner_only) for c in group if c not in still}
        self.rows = {c: r for c, r in self.rows.items() if r.vars}
        self.index, k = {}, 0
        for c, r in self.rows.items():
            self.index[c] = k
            k += len(r.vars)
        self.n = k
        self.lhs, self.lo, self.hi, self.tags = [], [], [], []
        self.ints = []  # extra integer variables: a whole value stays whole
        self.room = None  # (curve, x, up to its top breakpoint) -> the least and greatest change there
        self.tag = None
        self.keep = set()  # tags sought that the rounding holds where the relaxed solution meets them
        self.extra = {}
        self.other = None

    def joins(self):
        """What each row's integers leave fixed: its given pieces, and one polynomial over two pieces."""
        for c, r in self.rows.items():
            base = self.index[c]
            for d in r.held():
                self._fix({base + j: w for j, w in d.items()}, "held")

    def pin(self, c, i, v):
        """Piece i of row c, a line, takes the slope v; False where its integers cannot give it that."""
        r = self.rows.get(c)
        if r is None or r.row[i]["c2"] or r.row[i]["c3"]:
            return False
        n = len(r.bp)
        j = r.at.get(("f", 0) if i == 0 else ("l", n) if i == n else ("s", i))
        if j is None or not r.scale[j]:
            return False
        steps = (v - r.row[i]["c1"]) / (r.u1 * r.scale[j])
        if steps.denominator != 1:
            return False
        self.lhs.append({self.index[c] + j: 1})
        self.tags.append("pin")
        self.lo.append(float(steps))
        self.hi.append(float(steps))
        return True

    def _fix(self, coef, tag):
        self.lhs.append(coef)
        self.tags.append(tag)
        self.lo.append(0.0)
        self.hi.append(0.0)

    def whole(self, x):
        """Each row whole at x now stays whole there."""
        for c, r in self.rows.items():
            if r.value(x).denominator == 1:
                coef = {self.index[c] + j: w for j, w in r.coef(x).items()}
                if coef:
                    coef[("int", len(self.ints))] = -1
                    self.ints.append((c, x))
                    self._fix(coef, "whole")

    def solve(self, soft=None):
        """{curve: pieces} of the changed rows, or None. The relaxed program first, each inequality held a
        cushion inside its bound where it has room; then the integers of each set of rows tied by equalities
        (a stated value, a whole value, a fixed piece) as near its solution as those equalities let them lie:
        with every integer free at once the program finds no solution in minutes."""
        from scipy.optimize import Bounds, milp
        n, ni = self.n, len(self.ints)
        nv = n + ni
        col = lambda k: n + k[1] if isinstance(k, tuple) else k
        rows, lo, hi, tight = self._cushioned(col)
        cost, places = [], []  # the change of each piece at its two ends and in its middle, a fall LOWER times a rise
        for c, r in self.rows.items():
            self._place_costs(c, r, rows, lo, hi, cost, places, nv)
            self._bend_costs(c, r, rows, lo, hi, cost, nv)
        slack, slack_of = self._sought_at_a_cost(soft, rows, cost, nv)
        total = nv + len(cost)
        bnd = [b for r in self.rows.values() for b in r.bounds()] + [(-1e7, 1e7)] * ni
        res = milp(np.concatenate([np.zeros(nv), cost]), constraints=_cons(rows, lo, hi, total),
                   bounds=Bounds(np.array([b[0] for b in bnd] + [0.0] * len(cost), float),
                                 np.array([b[1] for b in bnd] + [np.inf] * len(cost), float)))
        self.status = (res.status, res.message)
        if res.x is None:
            return None
        self.missed = {}
        for v, tag in slack.items():
            if res.x[v] > 1e-6:
                self.missed[tag] = self.missed.get(tag, 0.0) + res.x[v]
        sol = res.x
        hard = self._held_in_rounding(sol, tight, soft, slack_of, col)
        x = self._rounded(sol[:nv], [self.lhs[i] for i in hard], [self.lo[i] for i in hard],
                          [self.hi[i] for i in hard], places, bnd, col)
        if x is None:
            self.status = (2, "no whole solution near the relaxed one")
            return None
        return self._changed_rows(x)

    def _cushioned(self, col):
        """(rows, lo, hi, tight) of the constraints as the relaxed program holds them: each inequality a cushion
        inside its bound where it has room, never past no change; `tight`: those with no room, equalities."""
        rows = [{col(k): float(w) for k, w in r.items()} for r in self.lhs]
        lo, hi = list(self.lo), list(self.hi)
        tight = [np.isfinite(a) and np.isfinite(b) and b - a <= TIGHT for a, b in zip(lo, hi)]
        for i, t in enumerate(tight):  # the cushion, never past no change
            if not t:
                lo[i] = min(lo[i] + CUSHION, max(lo[i], 0.0)) if np.isfinite(lo[i]) else lo[i]
                hi[i] = max(hi[i] - CUSHION, min(hi[i], 0.0)) if np.isfinite(hi[i]) else hi[i]
        return rows, lo, hi, tight

    def _place_costs(self, c, r, rows, lo, hi, cost, places, nv):
        """The change of each piece of the row at its two ends and in its middle, a fall LOWER times a rise (more
        up to the top breakpoint), and no further than the room the run lets it: rows and costs added."""
        top = r.bp[-1] if r.bp else None
        for i in range(len(r.row)):
            for x in r._places(i):
                cf = {self.index[c] + j: float(w) for j, w in r.coef(x, i).items()}
                if cf:
                    places.append(cf)
                    up = nv + len(cost)
                    inner = top is not None and x <= top  # up to the top breakpoint: where the data are
                    rows.append({**cf, up: -1.0, up + 1: 1.0})
                    lo.append(0.0)
                    hi.append(0.0)
                    cost += [INNER if inner else 1.0, (INNER if inner else 1.0) * LOWER]
                    if self.room:  # no row moves further than the cap up to its top breakpoint, the reach beyond
                        a, b = self.room(c, x, inner)
                        rows.append(dict(cf))
                        lo.append(float(a))
                        hi.append(float(b))

    def _bend_costs(self, c, r, rows, lo, hi, cost, nv):
        """The bend of the row's change between neighbouring places, so that a row moves as a whole or bends
        gently rather than dipping at one knot: rows and costs added."""
        xs = sorted({x for i in range(len(r.row)) for x in r._places(i)})
        for a, b, e in zip(xs, xs[1:], xs[2:]):
            bend = {}
            for x, w in ((a, (e - b) / (e - a)), (b, F(-1)), (e, (b - a) / (e - a))):
                for j, u in r.coef(x).items():
                    bend[self.index[c] + j] = bend.get(self.index[c] + j, 0.0) + float(w * u)
            if any(abs(v) > 1e-12 for v in bend.values()):
                up = nv + len(cost)
                rows.append({**bend, up: -1.0, up + 1: 1.0})
                lo.append(0.0)
                hi.append(0.0)
                cost += [SMOOTH, SMOOTH]

    def _sought_at_a_cost(self, soft, rows, cost, nv):
        """({column: tag}, {constraint: column}) of the slack each statement sought takes, at a cost per ft
        missed (`soft(tag)`), its column added to its constraints."""
        slack, slack_of = {}, {}
        if soft:  # the statements sought, at a cost per ft missed
            for i, tag in enumerate(self.tags):
                w = soft(tag)
                if w:
                    slack[nv + len(cost)] = tag
                    slack_of[i] = nv + len(cost)
                    rows[i] = {**rows[i], nv + len(cost): 1.0}
                    cost.append(w)
        return slack, slack_of

    def _held_in_rounding(self, sol, tight, soft, slack_of, col):
        """The constraints held in the rounding besides the equalities: what the relaxed solution lies close to (a
        crossing's two sides, an order at its margin), so that the whole solution keeps it too."""
        return [i for i, t in enumerate(tight) if t or (not (soft and soft(self.tags[i])) and _near(
            sum(w * sol[col(k)] for k, w in self.lhs[i].items()), self.lo[i], self.hi[i])) or
                (self.tags[i] in self.keep and i in slack_of and sol[slack_of[i]] < 1e-6)]

    def _changed_rows(self, x):
        """{curve: pieces} of the rows the whole integers x change (a row leaving its decimals left as it is)."""
        out = {}
        for c_, r in self.rows.items():
            k = self.index[c_]
            ds = [int(x[k + j]) for j in range(len(r.vars))]
            if any(ds):
                row = r.changed(ds)
                if row is None:
                    print("  %s: a coefficient off its decimals, left as it is" % c_, flush=True)
                    continue
                out[c_] = row
        return out

    def _rounded(self, near, eqs, lo, hi, places, bnd, col):
        """Whole integers near the relaxed solution `near`, each set of rows tied by the equalities `eqs` solved
        as one small program: the least change at the places from where the relaxed solution has them."""
        from scipy.optimize import Bounds, milp
        nv = len(near)
        owner = list(range(nv))  # the rows' integers in sets tied by the equalities (union-find)

        def root(v):
            while owner[v] != v:
                owner[v] = owner[owner[v]]
                v = owner[v]
            return v

        for c, r in self.rows.items():  # a row's integers are one set, its whole-value integers with them
            k = self.index[c]
            for j in range(1, len(r.vars)):
                owner[root(k + j)] = root(k)
        for e in eqs:
            vs = [col(k) for k in e]
            for v in vs[1:]:
                owner[root(v)] = root(vs[0])
        sets = {}
        for v in range(nv):
            sets.setdefault(root(v), []).append(v)
        x = np.zeros(nv, dtype=int)
        for vs in sets.values():
            pos = {v: j for j, v in enumerate(vs)}
            mine = [(e, a, b) for e, a, b in zip(eqs, lo, hi) if col(next(iter(e))) in pos]
            here = [pl for pl in places if next(iter(pl)) in pos]
            m, nc = len(vs), 2 * len(here)
            rows, rlo, rhi = [], [], []
            for e, a, b in mine:
                rows.append({pos[col(k)]: float(w) for k, w in e.items()})
                rlo.append(a)
                rhi.append(b)
            for t, pl in enumerate(here):  # |change at the place - the relaxed change there|
                want = sum(w * near[v] for v, w in pl.items())
                rows.append({**{pos[v]: w for v, w in pl.items()}, m + 2 * t: -1.0, m + 2 * t + 1: 1.0})
                rlo.append(want)
                rhi.append(want)
            lb = [min(0, np.floor(near[v]) - WIDTH) for v in vs]
            ub = [max(0, np.ceil(near[v]) + WIDTH) for v in vs]
            lb = [max(a, bnd[v][0]) for a, v in zip(lb, vs)]
            ub = [min(b, bnd[v][1]) for b, v in zip(ub, vs)]
            res = milp(np.concatenate([np.zeros(m), np.ones(nc)]), constraints=_cons(rows, rlo, rhi, m + nc),
                       integrality=np.array([1] * m + [0] * nc),
                       bounds=Bounds(np.array(lb + [0.0] * nc, float), np.array(ub + [np.inf] * nc, float)),
                       options={"time_limit": LIMIT, "presolve": False})
            if res.x is None:
                if DEBUG:
                    print("    rounding: %s (%d integers, %d equalities)" % (res.message, m, len(mine)), flush=True)
                return None
            for v, j in pos.items():
                x[v] = int(round(res.x[j]))
        return x


def _near(v, lo, hi):
    return v - lo < ACTIVE or hi - v < ACTIVE


def _cons(rows, lo, hi, total):
    from scipy.optimize import LinearConstraint
    from scipy.sparse import csr_matrix
    data, ri, ci = [], [], []
    for i, coef in enumerate(rows):
        for k, w in coef.items():
            data.append(float(w))
            ri.append(i)
            ci.append(k)
    a = csr_matrix((data, (ri, ci)), shape=(len(rows), total))
    return LinearConstraint(a, np.array(lo, float), np.array(hi, float))


def _statements(p, m):
    """The statements on the group's rows the program reads, as its constraints."""
    group = set(p.rows)
    for s, _ in m.sts:
        if C.statement(p, m, s, group):
            continue
        kind = s["kind"]
        if kind == "breakpoint" and s["curve"] in group:
            _sides(p, m, s)
        elif kind == "whole_grid" and "step" not in s and not s.get("breakpoints"):
            for x in s.get("at", []):
                p.whole(F(x))
        elif kind == "cross_between" and "max" in s and "min" not in s and not s["id"].endswith(".sense.dry"):
            _above(p, s, group, sought=False)
        elif kind == "end_slope_rule" and isinstance(s.get("slope"), list):
            _ends(p, s, tab=m.table(), sought=False)
        elif kind == "least_gap":
            _gaps(p, s, m.table(), group, sought=False)
        elif kind == "knee":
            _knee(p, s, m.table(), group, sought=False)
        elif kind == "fall" and group & set(s["curves"]):
            _fall_kept(p, s, m.table(), group)
        elif kind == "order" and group & {s["upper"], s["lower"]}:
            up, low, margin = s["upper"], s["lower"], F(s.get("margin", "0"))
            tab = m.table()
            for x in p.samples([up, low], F(s["lo"]), F(s["hi"])):
                p.add([(up, x, 1), (low, x, -1)], min(margin, tab(up, x) - tab(low, x)))


def _fall_kept(p, s, tab, group):
    """A stated fall on a row of the group (that holds now) kept as it lies: the row's largest fall inside the
    statement's window keeps its values from its top to its bottom, no value before it rises over its top nor
    one after it sinks under its bottom, so where it starts and ends and how far it falls stay."""
    from ...statements.shared import spans_falls
    lo, hi = (F(x) for x in s["window"])
    p.tag = s["id"]
    for c in sorted(group & set(s["curves"])):
        runs = spans_falls(tab, c, lo, hi, True, True, F(s.get("step_tol", "0")))
        if not runs:
            continue
        t0, v0, t1, v1 = max(runs, key=lambda r: r[1] - r[3])
        for x in set(p.samples([c], lo, hi)) | {t0, t1}:
            if t0 <= x <= t1:
                p.add([(c, x, 1)], tab(c, x), tab(c, x))
            elif x < t0:
                p.add([(c, x, 1)], None, v0)
            else:
                p.add([(c, x, 1)], v1, None)


def _places(m, changes):
    """Places where the changed rows leave a pair of a stated order that held out of it between the program's
    samples (beyond its allowance), or a stated crossing on its wrong side, added to the samples; True if any."""
    old = m.table()
    keep = {c: m.rows[c] for c in changes}
    m.rows.update(changes)
    tab = m.table()
    places = m.__dict__.setdefault("_chain_places", {})
    found = False
    for s, mod in m.sts:
        if s["kind"] == "level_crossing" and not C.holds_unless_given(s, mod, tab):
            for pair in s["curves"]:
                if isinstance(pair, list) and set(changes) & set(pair):
                    for x in C.places_on_wrong_side(tab, s, *pair):
                        at = places.setdefault(frozenset(pair), set())
                        found = found or x not in at
                        at.update({x, x - F(1, 20), x + F(1, 20)})
        if s["kind"] != "pair_order":
            continue
        allow = F(s.get("allow", "0"))
        for pair in s["pairs"]:
            if not set(changes) & set(pair):
                continue
            one = S.narrowed_to_pair(s, pair)
            if not C.holds_unless_given(one, mod, old) or C.holds_unless_given(one, mod, tab):
                continue
            for x in _out_of_order(tab, one, pair, allow):
                at = places.setdefault(frozenset(pair), set())
                found = found or x not in at
                at.update({x, x - F(1, 20), x + F(1, 20)})
    m.rows.update(keep)
    return found


def _out_of_order(tab, s, pair, allow):
    """The temperatures, every 1/20 degC over the order's spans, where the pair lies out of it beyond `allow`."""
    up, low = pair
    for a, b in S.ordered_spans(s, [up, low]):
        x = a
        while x <= b:
            if tab(up, x) - tab(low, x) < -allow:
                yield x
            x += F(1, 20)


def _sides(p, m, s):
    """A stated value on either side of a breakpoint: the change there is the same on both sides."""
    c, x, tol = s["curve"], F(s["x"]), F(s["tol"])
    r = p.rows.get(c)
    if r is None:
        return
    i = r.piece(x)
    now = {"above": r.value(x), "below": _val(r.row[i - 1], x)}
    for side in ("above", "below"):
        if side in s:  # lo <= now + change <= hi on that side, the change read on the piece above
            v = F(s[side])
            p.add([(c, x, 1)], r.value(x) - now[side] + v - tol, r.value(x) - now[side] + v + tol)


def _above(p, s, group, sought):
    """Each row at or above the other chart's same row (`cross_between` with a `max` short allowed), at the
    statement's temperatures: held where it is so now, no lower than now where it is not; with `sought`, those
    below sought at or above their bound."""
    from .. import against_other_chart
    from .row_moves import OtherCharts
    other = OtherCharts.of(s["chart"])
    free = outside_at(s)
    allow = F(s["max"]) + F(s.get("tol", "0"))
    p.tag = s["id"] if sought else s["id"] + ".held"
    tab = p.m.table()
    for a, b in against_other_chart.compared(s):
        if a in group and a in p.rows and not free(a):
            for x in [x for x in against_other_chart.bound_temperatures(s) if not free(a, x)]:
                bound = other(b, x) - allow
                now = tab(a, x)
                if sought and now < bound:
                    p.add([(a, x, 1)], bound + EPS_DRY)
                elif not sought:
                    p.add([(a, x, 1)], bound)


def _bounds(rng):
    """(least, greatest) of a range [lo, hi] whose ends may be None."""
    return tuple(None if v is None else F(v) for v in rng)


def _end_at(bp, end):
    """A degree beyond the row's first or last breakpoint: where its end line's slope is read."""
    return bp[0] - 1 if end == "first" else bp[-1] + 1


def _end_slope(tab, s, c):
    """The slope of the row's end line the rule names."""
    x = _end_at(tab.curves[c][0] or [F(0)], s["end"])
    return tab(c, x + F(1, 2)) - tab(c, x - F(1, 2))


def _end_short(tab, s, c):
    """By how much (ft per degC) the row's end line lies outside the rule's slopes; nought inside."""
    lo, hi = _bounds(s["slope"])
    k = _end_slope(tab, s, c)
    return max(F(0), lo - k if lo is not None else F(0), k - hi if hi is not None else F(0))


def _gap_pairs(s, tab):
    """[(upper, lower, from, to)] of a `least_gap` statement's pairs, each on its span."""
    lo = F(s["lo"])
    return [(up, low, lo, tab.curves[up][0][-1] if s.get("to_top") else F(s["hi"])) for up, low in s["pairs"]]


def _gaps_off(s, tab):
    """The pairs of a `least_gap` statement closer than it lets them, and the pair it names where that pair does
    not come as close as it says near its place."""
    from ...statements.shared import least_diff
    least, tol = F(s["least"]), F(s["tol"])
    out = [(up, low) for up, low, a, b in _gap_pairs(s, tab) if a < b and least_diff(tab, up, low, a, b) < least - tol]
    if "pair" in s:
        (up, low), at, near = s["pair"], F(s["at"]), F(s["at_tol"])
        if least_diff(tab, up, low, at - near, at + near) > least + tol:
            out.append((up, low))
    return out


def _gaps(p, s, tab, group, sought):
    """A `least_gap` statement on the group's pairs: each held no closer than now or than the least gap it lets;
    with `sought`, the pair `seek` (every pair, without it), where closer, sought that far apart, and where it is
    the pair the statement names and lies further apart near its place, sought there that close."""
    least, tol, hair = F(s["least"]), F(s["tol"]), F(1, 20)
    floor = least - tol + hair
    aim = least + tol + GAP_AIM  # sought this far apart at the samples, the curves closer between them
    seek = [tuple(s["seek"])] if "seek" in s else None
    for up, low, a, b in _gap_pairs(s, tab):
        if not ({up, low} & set(group)) or a >= b:
            continue
        mine = sought and (seek is None or (up, low) in seek)
        p.tag = s["id"] if mine else s["id"] + ".held"
        for x in p.samples([up, low], a, b):
            now = tab(up, x) - tab(low, x)
            if mine and now < aim:
                p.add([(up, x, 1), (low, x, -1)], aim)
            elif not mine:
                p.add([(up, x, 1), (low, x, -1)], min(now, floor))
    if "pair" not in s:
        return
    (up, low), at = s["pair"], F(s["at"])
    p.tag = s["id"]
    if sought and (seek is None or (up, low) in seek) and {up, low} & set(group) and (up, low) in _gaps_off(s, tab):
        p.add([(up, at, 1), (low, at, -1)], floor)  # each side missed at a cost
        p.add([(up, at, -1), (low, at, 1)], -(least + tol - hair))


def _within(k, rng):
    lo, hi = _bounds(rng)
    return (lo is None or k >= lo) and (hi is None or k <= hi)


def _ends(p, s, tab, sought):
    """The slope of each row's end line the rule names inside its range: held where it lies inside now, no
    further outside than now where it does not; with `sought`, those outside sought inside (at a cost per ft
    per degC missed)."""
    lo, hi = _bounds(s["slope"])
    for c in sorted(set(p.rows) & set(s["curves"]) - set(s.get("except", []))):
        bp = p.rows[c].bp
        if not bp:
            continue
        x = _end_at(bp, s["end"])
        terms = [(c, x + F(1, 2), 1), (c, x - F(1, 2), -1)]  # the line's slope: its rise over one degC
        k = _end_slope(tab, s, c)
        p.tag = s["id"] if sought else s["id"] + ".held"
        if sought:
            p.add(terms, lo, hi)
        else:
            p.add(terms, None if lo is None else min(lo, k), None if hi is None else max(hi, k))


def _pairs_no_lower(p, s, tab, give):
    """Each pair of an order statement lies no lower than now, or than `give` ft below its order."""
    p.tag = s["id"]
    for up, low in (list(x) for x in s["pairs"]):
        for a, b in S.ordered_spans(s, [up, low]):
            for x in p.samples([up, low], a, b):
                p.add([(up, x, 1), (low, x, -1)], min(-give, tab(up, x) - tab(low, x)))


def _pairs_out_no_further_below(p, s, tab, slack):
    """Each pair out of order lies no lower than its order where it is in it, and no more than `slack` ft
    further below it than now where it is not."""
    p.tag = s["id"]
    for up, low in (list(x) for x in s["pairs"]):
        for a, b in S.ordered_spans(s, [up, low]):
            for x in p.samples([up, low], a, b):
                gap = tab(up, x) - tab(low, x)
                p.add([(up, x, 1), (low, x, -1)], min(F(0), gap) - (slack if gap < 0 else F(0)))


def _knee(p, s, tab, group, sought):
    """A `knee` statement's steps at its temperature on the group's rows: each step down to the knee row at least,
    and each below it at most, what the statement lets; held where it is so now, no further out than now where
    it is not; with `sought`, those out sought inside."""
    x, rows, w = F(s["x"]), s["rows"], [F(v) for v in s["weights"]]
    k, end = rows.index(s["knee"]), len(rows) - 1 - (1 if s.get("skip_last") else 0)
    p.tag = s["id"] if sought else s["id"] + ".held"
    for i in range(len(rows) - 1):
        up, low, dw = rows[i], rows[i + 1], (w[i] - w[i + 1]) / 1000
        if not {up, low} & set(group) or (k <= i and not k + 1 <= i < end):
            continue
        now = tab(up, x) - tab(low, x)
        if i < k:  # steep: the step at least above_min per 1000 lb
            bound = F(s["above_min"]) * dw + (KNEE_AIM if sought else 0)
            if not sought or now < bound:
                p.add([(up, x, 1), (low, x, -1)], bound if sought else min(now, bound))
        else:  # slight: the step at most below_max per 1000 lb
            bound = F(s["below_max"]) * dw - (KNEE_AIM if sought else 0)
            if not sought or now > bound:
                p.add([(up, x, -1), (low, x, 1)], -bound if sought else -max(now, bound))


def _rising(p, m, tab, rises, sought, free=None):
    """Each row rises between its samples at least as it rises now (but inside the spans `free` gives a row:
    {row: [(from, to)]}); outside its free spans, where it falls now by more than its statement lets it, it is
    sought rising (at a cost per ft missed)."""
    from ...statements.shared import falls_outside
    free = free or {}
    for c in sorted(p.rows):
        p.tag = "rises"
        xs = p.samples([c], F(-50), F(50))
        if not sought:
            for a, b in zip(xs, xs[1:]):
                if not any(lo <= a and b <= hi for lo, hi in free.get(c, ())):
                    p.add([(c, b, 1), (c, a, -1)], min(F(0), tab(c, b) - tab(c, a)))
            continue
        s = rises.get(c)
        if s is None:
            continue
        p.tag = s["id"]
        for r in falls_outside(tab, dict(s, curves=[c])).get(c, []):
            top, bottom = r[0], r[2]  # the fall's place: from its top down to its bottom
            ys = [x for x in xs if top <= x <= bottom]
            for a, b in zip(ys, ys[1:]):
                p.add([(c, b, 1), (c, a, -1)], 0)


def _entries(charts):
    """The `sense.whole` entries of the charts' descriptors that have one."""
    from ...core import descriptor
    return [e for e in (descriptor.load(c).data.get("sense", {}).get("whole") for c in charts if descriptor.exists(c))
            if e is not None]


def wanted(charts):
    return bool(_entries(charts))


def _sought(s):
    """Whether the program seeks the statement: a sense statement, an order of pairs, a least gap, a knee, or a
    range of end-line slopes."""
    return ".sense." in s["id"] or s["kind"] in ("pair_order", "least_gap", "knee") or _slopes(s)


def _slopes(s):
    return s["kind"] == "end_slope_rule" and isinstance(s.get("slope"), list)


def failing(charts):
    """The ids of the charts' sense statements and orders of pairs, pending ones too, that their committed tables
    miss."""
    import importlib
    from ...statements import catalogue
    from ...verify.verifier import holds
    from ..like_tables import shipped_table
    out = []
    for chart in charts:
        tab, mod = shipped_table(chart), importlib.import_module("charts." + chart)
        for s in catalogue.load(chart)["statements"]:
            if not s.get("conflict") and _sought(s) and not holds(s, tab, mod):
                out.append(s["id"])
    return out


def seeks(charts, missed):
    """Whether the program seeks every statement missed (ids): the sense statements, and orders of pairs."""
    from ...statements import catalogue
    sought = {s["id"] for c in charts for s in catalogue.load(c)["statements"] if _sought(s)}
    return all(".sense." in sid or sid in sought for sid in missed)


def laid(charts, rows, missed, near=True, pairs=(), ends_only=False, only=None, inner_only=False, bands=None):
    """The rows ({curve: [{c0..: literal}]}) with the charts' own rows laid again where their sense statements
    (the ids `missed`) miss: first each pair out of the bands' order and each row falling outside its free spans
    with the rows next to it, one program each, in passes while something comes closer; then each window the
    descriptor's `sense.whole.windows` names (bands and slots, from and to), every row of it in one program, again
    while it comes closer. With `pairs` ([(upper, lower)]), only those pairs, each once with the rows next to it,
    after the steps for the sheet's own rules. With `ends_only`, only the end lines beyond the rows' top
    breakpoints move (each from where it starts, so every value up to there stays), in the passes over each pair
    out of the bands' order and each row falling with the rows next to it, none of the steps for the sheet's rules
    first: the bands' order at the warm end mended where it needs no other change. With `only` (row names), only
    those rows move, and only what is out of order or falls on them is sought (a pair named laid with all of them
    in one program); with `bands`, only the rows of those bands move (the rows of a band another chart shares
    held as they are, say); with `inner_only`, each row's end line beyond its top breakpoint stays as it is (and
    its value there)."""
    from .row_moves import DesignRows
    from .mend_unmet import Mend
    d = DesignRows(charts)
    sought = tuple(k for k in ("bands", "rises", "dry") if any(sid.endswith(".sense." + k) for sid in missed))
    ends = {s["id"] for s in d._st("end_slope_rule", pending=True) if s["id"] in missed and _slopes(s)}
    gaps = {s["id"] for kind in ("least_gap", "knee") for s in d._st(kind, pending=True) if s["id"] in missed}
    orders = [sid for sid in missed if ".sense." not in sid and sid not in ends | gaps]
    if orders and "bands" not in sought:
        sought += ("bands",)
    w = _Work(d, Mend(d, rows), charts, sought, orders, ends, gaps, ends_only)
    if only is not None:
        w.own &= set(only)
    if bands is not None:
        w.own = {c for c in w.own if int(c.split(".")[0][1:]) in bands}
    w.inner_only = inner_only
    windows = [win for e in _entries(charts) for win in e.get("windows", [])]
    if ends_only:
        windows = []
    else:
        w.ends_laid()  # each end line outside its slopes, before the rest
        w.listed_moved()
        w.gaps_laid()
        w.knees_laid()
    for up, low in pairs:
        w.add_places_out_of_order(up, low)
        group = sorted(w.own) if only is not None else w.near([up, low])  # rows named: all of them together
        print("  %s over %s: %s" % (up, low, w.lay(group, "%s over %s" % (up, low))), flush=True)
    if pairs:
        near, windows = False, []
    for _ in range(PASSES if near else 0):  # each pair with the rows next to it, unless only the windows
        todo = w.todo()
        if not todo:
            break
        before = w.deficit()
        for name, group in todo:
            if any(name == n for n, _ in w.todo()):  # not brought into order by an earlier program
                print("  %s: %s" % (name, w.lay(group, name)), flush=True)
        if w.deficit() >= before - 1:
            break
    for win in windows:
        (b0, b1), (s0, s1) = win["bands"], win["slots"]
        group = [c for c in ("b%05d.s%02d" % (b, k) for b in range(b0, b1 + 1, 1000) for k in range(s0, s1 + 1))
                 if c in w.own]
        for _ in range(PASSES * 2):
            if not w.todo():
                break
            before = w.deficit()
            print("  bands %d to %d, slots %d to %d: %s" % (b0, b1, s0, s1, w.lay(group, None)), flush=True)
            if w.deficit() >= before - 1:
                break
    for name, _ in w.todo():
        print("  still out of its sense: %s" % name, flush=True)
    for c in sorted(w.off_ends(w.m.table())):
        print("  still off its end slopes: %s" % c, flush=True)
    return {c: [{k: literal_on_decimals(p[k]) for k in ("c0", "c1", "c2", "c3")} for p in pcs] for c, pcs in w.m.rows.items()}


class _Work:
    def __init__(self, d, m, charts, sought, orders=(), ends=(), gaps=(), ends_only=False):
        self.d, self.m, self.sought, self.ends_only = d, m, sought, ends_only
        self.inner_only = False
        self.own = {c for chart in charts for c in S.own_rows(d, chart) if c in m.rows and d.bp.get(c)}
        self.bands = [s for s in d._st("pair_order", pending=True) if s["id"].endswith(".sense.bands") or
                      s["id"] in orders]  # the bands' order, and the stated orders missed
        self.rises = {c: s for s in d._st("rises", pending=True) for c in s["curves"]}
        self.dry = [s for s in d._st("cross_between", pending=True) if s["id"].endswith(".sense.dry")]
        self.ends = [s for s in d._st("end_slope_rule", pending=True) if s["id"] in ends]  # the end slopes missed
        self.gap_sts = [s for s in d._st("least_gap", pending=True) if s["id"] in gaps]  # the least gaps missed
        self.knee_sts = [s for s in d._st("knee", pending=True) if s["id"] in gaps]  # and the knees
        self.start = m.table()  # the rows as they came: with a `cap`, no row moves further than it from them
        entries = _entries(charts)
        self.cap = min((F(e["cap"]) for e in entries if "cap" in e), default=None)
        self.reach = min((F(e["reach"]) for e in entries if "reach" in e), default=REACH)

    def shorts(self, tab):
        return [S.split_by_allowance(s, tab) for s in self.bands]

    def falls(self, tab):
        from ...statements.shared import falls_outside
        out = {}
        for c, s in self.rises.items():
            if c in self.own:
                out.update(falls_outside(tab, dict(s, curves=[c])))
        return out

    def todo(self):
        """[(name, group)]: each pair out of the bands' order and each row falling outside its free spans, with the
        rows next to it."""
        tab = self.m.table()
        out = []
        if "bands" in self.sought:
            for _, short in self.shorts(tab):
                for pair in short["pairs"]:
                    if set(pair) & self.own:
                        out.append((" over ".join(pair), self.near(pair)))
        if "rises" in self.sought:
            for c in sorted(self.falls(tab)):
                out.append((c + " falls", self.near([c])))
        if "dry" in self.sought:
            for c in sorted(self.below(tab)):
                out.append((c + " below the dry row", self.near([c])))
        return out

    def below(self, tab):
        """{row: ft} of the rows below the dry chart's same rows by more than the statement allows."""
        from .. import against_other_chart
        from .row_moves import OtherCharts
        out = {}
        for s in self.dry:
            other, free = OtherCharts.of(s["chart"]), outside_at(s)
            allow = F(s["max"]) + F(s.get("tol", "0"))
            for a, b in against_other_chart.compared(s):
                if a in self.own and not free(a):
                    short = max([other(b, x) - allow - tab(a, x) for x in against_other_chart.bound_temperatures(s) if not free(a, x)] or [0])
                    if short > 0:
                        out[a] = max(out.get(a, 0.0), float(short))
        return out

    def add_places_out_of_order(self, up, low):
        """The places, every 1/20 degC, where the pair lies out of a stated order or the bands' order now, among
        the program's samples: a pair out of order only between them is not seen otherwise."""
        tab, pair = self.m.table(), [up, low]
        places = self.m.__dict__.setdefault("_chain_places", {})
        for s in self.bands:
            if pair not in [list(q) for q in s["pairs"]]:
                continue
            for x in _out_of_order(tab, S.narrowed_to_pair(s, pair), pair, F(s.get("allow", "0"))):
                places.setdefault(frozenset(pair), set()).update({x, x - F(1, 20), x + F(1, 20)})

    def held_listed(self, group):
        """{coef: values} of the listed coefficients that no row outside the group holds: a piece of the group
        holding one stays as it is, one held outside too may move."""
        out, group = {}, set(group)
        for s in self.d._st("coef_examples"):
            k = s.get("coef")
            for v in (F(x) for x in s["values"]):
                if not any(p[k] == v for c in s["curves"] if c in self.m.rows and c not in group for p in self.m.rows[c]):
                    out.setdefault(k, set()).add(v)
        return out

    def ends_laid(self):
        """Each row off its end slopes laid again with the rows next to it, seeking nothing else."""
        for c in sorted(self.off_ends(self.m.table())):
            if c in self.off_ends(self.m.table()):
                note = self.lay(self.near([c]), c, sought=(), slack=SLACK)
                print("  %s off its end slopes: %s" % (c, note), flush=True)

    def listed_moved(self):
        """A row off its end slopes whose end line carries a listed slope (`coef_examples`) that no other row
        holds: a line of another row of the listing (outside the rows next to it, of the slope's sign, one no
        end-slope rule keeps from it; the nearest in slope first) takes that slope, its rows next to it laid again
        around it, and then the row is laid again towards its end slopes; kept where the row comes inside them
        and less is missed in all, else all put back."""
        for c in sorted(self.off_ends(self.m.table())):
            for i, v in self._listed_ends(c):
                near = set(self.near([c]))
                cands = []
                for e in self.d._st("coef_examples"):
                    if e.get("coef") != "c1" or v not in {F(x) for x in e["values"]}:
                        continue
                    for d in (d for d in e["curves"] if d in self.own and d not in near):
                        n = len(self.d.bp[d])
                        for k, q in enumerate(self.m.rows[d]):
                            if q["c2"] or q["c3"] or (q["c1"] < 0) != (v < 0) or k in self.d.given.get(d, {}):
                                continue
                            if k in (0, n) and not all(_within(v, r["slope"]) for r in self.governed(
                                    d, "first" if k == 0 else "last")):
                                continue
                            cands.append((abs(q["c1"] - v), d, k))
                for _, d, k in sorted(set(cands))[:MOVES]:
                    keep, before = dict(self.m.rows), self.deficit()
                    first = self.lay(self.near([d]), d, sought=(), pins=[(d, k, v)], worse=WORSE)
                    if DEBUG:
                        print("    %s piece %d: %s" % (d, k, first), flush=True)
                    if self.m.rows[d][k]["c1"] == v:
                        then = self.lay(self.near([c]), c, sought=(), slack=SLACK)
                        if DEBUG:
                            print("    then %s: %s" % (c, then), flush=True)
                        if c not in self.off_ends(self.m.table()) and self.deficit() < before:
                            print("  %s: its listed slope %s now on %s piece %d (%s), %s" % (c, literal_on_decimals(v), d, k, first,
                                                                                          then), flush=True)
                            break
                    self.m.rows.update(keep)
                else:
                    print("  %s: no other line takes its listed slope %s" % (c, literal_on_decimals(v)), flush=True)

    def _listed_ends(self, c):
        """[(piece, slope)] of the row's end lines outside their slopes that carry a listed slope no other row
        holds."""
        out, tab, only = [], self.m.table(), self.held_listed([c]).get("c1", set())
        for s in self.ends:
            if c in s["curves"] and c not in s.get("except", []) and _end_short(tab, s, c) > 0:
                i = 0 if s["end"] == "first" else len(self.d.bp[c])
                if self.m.rows[c][i]["c1"] in only:
                    out.append((i, self.m.rows[c][i]["c1"]))
        return out

    def knees_laid(self):
        """Each missed `knee` statement: its rows laid again with the rows next to them, seeking its steps; kept
        where it comes to hold and no more than `SLACK` more is missed in all."""
        from ...statements.falls import knee
        for s in self.knee_sts:
            rows = [c for c in s["rows"] if c in self.own]
            note = self._laid_or_put_back(lambda: None if knee(self.m.table(), s)[0] else knee(self.m.table(), s)[1],
                               self.near(rows), s["knee"], knees=[s])
            print("  %s: %s" % (s["id"], note), flush=True)

    def gaps_laid(self):
        """Each pair of a missed `least_gap` statement closer than it lets, and the pair it names where that
        pair lies further apart near its place, laid again with the rows next to them, seeking that gap; kept
        where the pair comes to it and no more than `SLACK` more is missed in all (the sheet's gap ranks above our
        own sense)."""
        for s in self.gap_sts:
            for up, low in _gaps_off(s, self.m.table()):
                if not {up, low} & self.own:
                    continue
                named = [up, low] == list(s.get("pair", []))
                near = {c: [(F(s["at"]) - NAMED, F(s["at"]) + NAMED)] for c in (up, low)} if named else None
                note = self._laid_or_put_back(lambda: "still too close or too far" if (up, low) in _gaps_off(
                    s, self.m.table()) else None, self.near([up, low]), up, gaps=[dict(s, seek=[up, low])], free=near)
                print("  %s over %s as %s says: %s" % (up, low, s["id"], note), flush=True)

    def _laid_or_put_back(self, missed, group, name, **sought):
        """The group laid again seeking only what `sought` names, a pair out of the bands' order let lie up to
        `SLACK` further out and no more than that much more missed in all (a sheet's rule ranks above our own
        sense); put back where `missed()` still says why not. A note of what came of it."""
        keep = dict(self.m.rows)
        note = self.lay(group, name, sought=(), slack=SLACK, worse=float(SLACK), **sought)
        why = missed()
        if why:
            self.m.rows.update(keep)
            note += ", put back: %s" % why
        return note

    def governed(self, c, end):
        """The end-slope rules with a slope range that name the row's end (first or last)."""
        return [s for s in self.d._st("end_slope_rule", pending=True) if _slopes(s) and s["end"] == end and
                c in s["curves"] and c not in s.get("except", [])]

    def off_ends(self, tab):
        """{row: ft per degC} of the own rows whose end line lies outside the slopes of a rule sought."""
        out = {}
        for s in self.ends:
            for c in set(s["curves"]) & self.own - set(s.get("except", [])):
                short = _end_short(tab, s, c)
                if short:
                    out[c] = max(out.get(c, 0.0), float(short))
        return out

    def deficit(self):
        tab = self.m.table()
        total = sum(self.off_ends(tab).values())
        for _, short in self.shorts(tab):
            for pair in short["pairs"]:
                total += S.order_deficit(self.m, S.narrowed_to_pair(short, pair))
        for runs in self.falls(tab).values():
            total += float(max(r[1] - r[3] for r in runs))
        total += sum(self.below(tab).values())
        return total

    def near(self, names, wide=False):
        """The rows, the next three heavier and lighter in their bands (`wide`: every row of their bands) and the
        same slot of the bands beside."""
        out = []
        for c in names:
            band, slot = c.split(".")
            out += ["%s.s%02d" % (band, int(slot[1:]) + k) for k in (range(-16, 17) if wide else (0, -1, 1, -2, 2, -3, 3))]
        for c in names:
            band, slot = c.split(".")
            out += ["b%05d.%s" % (int(band[1:]) + step, slot) for step in (1000, -1000)]
        return [c for c in dict.fromkeys(out) if c in self.own]

    def lay(self, group, name, sought=None, slack=F(0), pins=(), worse=None, gaps=(), free=None, knees=()):
        """One group laid again by the program, in rounds, seeking what is sought (the run's, unless given) and
        the end slopes, a pair out of the bands' order let lie up to `slack` ft further out, each (row, piece,
        slope) of `pins` given that slope, the `least_gap` and `knee` statements `gaps` and `knees` sought, the
        rows' rises let go on the spans `free` gives them ({row: [(from, to)]}); kept where less is missed in all
        (with `worse`, no more than that much more); a note of what came of it."""
        m, still = self.m, set()
        sought = self.sought if sought is None else sought
        for _ in range(ROUNDS):
            tab = m.table()
            p = _Program(m, group, self.held_listed(group), still, self.ends_only, self.inner_only)
            if not p.rows:
                return "no free row"
            def room(c, x, inner, tab=tab):
                far = min(self.cap, self.reach) if inner and self.cap is not None else self.reach
                return (min(0, self.start(c, x) - far - tab(c, x)), max(0, self.start(c, x) + far - tab(c, x)))
            p.room = room
            p.extra = getattr(m, "_chain_places", {})
            p.joins()
            _statements(p, m)
            miss, shorts = set(), []
            for held, short in self.shorts(tab):
                _pairs_no_lower(p, held, tab, max(F(held.get("allow", "0")) - 1, F(0)))  # in order within its allowance
                # nor one out of it much lower
                _pairs_out_no_further_below(p, dict(short, id=short["id"] + ".floor"), tab, slack)
                shorts.append(short)
            let = {c: list(spans) for c, spans in (free or {}).items()}
            for pin in pins:  # a pinned row turns as it must
                let.setdefault(pin[0], []).append((F(-100), F(100)))
            _rising(p, m, tab, self.rises, False, free=let)
            for s in self.dry:
                _above(p, s, set(group), sought=False)
            S.held_as_now(p)  # what holds within its check's tolerance is held where it lies
            if not all(p.pin(*pin) for pin in pins):  # after: no change does not meet these
                return "a pinned slope out of its row's reach"
            if "bands" in sought:
                for short in shorts:
                    if short["pairs"]:
                        S.sought_in_order(p, short, APART)
                        miss.add(short["id"])
            if "rises" in sought:
                _rising(p, m, tab, self.rises, True)
                miss |= {s["id"] for s in self.rises.values()}
            if "dry" in sought:
                for s in self.dry:
                    _above(p, s, set(group), sought=True)
                    miss.add(s["id"])
            for s in gaps:
                _gaps(p, s, tab, group, sought=True)
                miss.add(s["id"])
                p.keep.add(s["id"])
            for s in knees:
                _knee(p, s, tab, group, sought=True)
                miss.add(s["id"])
                p.keep.add(s["id"])
            for s in self.ends:  # after the rest is held as it lies: these are sought from where they lie
                _ends(p, s, tab, sought=True)
                miss.add(s["id"])
                p.keep.add(s["id"])
            changes = p.solve(soft=lambda tag: MISS if tag in miss else None)
            if DEBUG and getattr(p, "missed", None):
                print("    missed: %s" % ", ".join("%s %.1f" % kv for kv in sorted(p.missed.items())), flush=True)
            if not changes:
                return "not laid again (%s)" % p.status[1].split(".")[0]
            broken = C.broken_statements(m, changes)
            found = _places(m, changes)
            if not broken and not found:
                before, keep = self.deficit(), {c: m.rows[c] for c in changes}
                if m.attempt(changes) and (self.deficit() < before if worse is None else
                                           self.deficit() <= before + worse):
                    return "%d rows laid again, %.0f ft left in all" % (len(changes), self.deficit())
                m.rows.update(keep)
                return "no closer"
            for b in broken:
                if DEBUG:
                    print("    breaks %s" % b[:160], flush=True)
                s, mod = next((s, mod) for s, mod in m.sts if s["id"] == b.split(" (")[0])
                if s["kind"] not in READ or not found:  # what the program does not read: its rows held as they are
                    still |= set(changes) & set(_named(s)) or _rows_whose_change_breaks(m, changes, s, mod)
        return "not laid again (still breaks what held)"


def _rows_whose_change_breaks(m, changes, s, mod):
    """The changed rows without whose change a statement naming no row (a whole procedure's value) would hold
    again; every changed row where none alone would."""
    keep = {c: m.rows[c] for c in changes}
    out = set()
    for c in changes:
        m.rows.update({k: v for k, v in changes.items() if k != c})
        try:
            if verifier.check(s, m.table(), mod)[0]:
                out.add(c)
        finally:
            m.rows.update(keep)
    return out or set(changes)


def _named(s):
    from .adjust_on_lattice import statement_curves_flattened as named
    return named(s)
