"""Designer for ladder charts: in every band all rows share one ladder of
breakpoints, every piece is a line or a parabola with short decimal
coefficients (the intercept on one grid, the slope on another, the squared
term from a listed set), and the statements are values, given pieces, joins,
orders between rows and bands, rises with temperature and weighted sums of
rows within bounds.

Each band is one integer program over the pieces' intercepts and slopes
(the squared terms are chosen first: which pieces bend, and by how much, is
the chart's count and vocabulary of squared terms), so every coefficient is
on its grid by construction and every value is linear in the unknowns. The
statements become linear constraints at sample points (every breakpoint on
both sides, quarter points inside a piece, the ends of each statement's
range); the cost is the distance to a base surface through the telling
values. Bands are designed from the lowest up, each against the bands below
it (and the bands a shared chart holds); the result is checked exactly, and
a statement a band still breaks adds its place as a constraint and the band
is solved again.

Nothing here knows a chart: the catalogue gives the statements, the
descriptor the bands, rows and grids, `Plan` what the catalogue leaves to
the design (the grids of the unknowns, margins)."""
import hashlib
import json
import os
from fractions import Fraction as F
from math import gcd

from ..statements import catalogue
from ..core import descriptor, poly, table
from ..core.milp import Model


class Plan:
    """c0_step, c1_step: the grids of intercepts and slopes; margin: how far
    inside its bound the program keeps each statement (ft); c2_rule: the
    squared terms used as a rule, in turn; reach: the outermost temperature
    the end pieces are checked at."""

    def __init__(self, c0_step="0.001", c1_step="0.01", margin="0.05", c2_rule=("0.02", "0.04"), reach=70):
        self.c0_step, self.c1_step, self.margin = F(c0_step), F(c1_step), F(margin)
        self.c2_rule = [F(x) for x in c2_rule]
        self.reach = F(reach)


def _lit(x):
    x = F(x)
    if x.denominator == 1:
        return str(x.numerator)
    s = "%.9f" % x
    return s.rstrip("0").rstrip(".")


def _index(bp, x, below=False):
    """The piece a temperature takes (the piece below a breakpoint with `below`)."""
    k = sum(1 for b in bp if x >= b)
    return k - 1 if below and x in bp else k


class _Chart:
    """The statements of a catalogue (and of the charts it shares) as the design reads them."""

    def __init__(self, cat, desc):
        self.cat, self.desc = cat, desc
        self.shapes = {c: [F(x) for x in sh["bp"]] for c, sh in catalogue.shapes(cat).items()}
        self.fixed = {}  # curve: {index: [c0, c1, c2]}
        self.slopes = {}  # (curve, index): a listed slope the piece carries, its intercept designed
        self.pins = {}  # curve: [(x, below, value, tol)]
        self.values = {}  # curve: {x: value}, for the base (this chart and the shared ones)
        self.other = {}  # curves of shared charts: (bp, pieces)
        st = [s for s in cat["statements"] if not s.get("conflict")]
        self.st = st
        for s in st:
            k = s["kind"]
            if k in ("piece", "piece_between", "end_piece") and s["curve"] in self.shapes:  # else a shared chart's
                c = s["curve"]
                bp = self.shapes[c]
                if k == "piece":
                    i = s["index"]
                elif k == "piece_between":
                    i = bp.index(F(s["lo"])) + 1
                else:
                    i = 0 if s["applies"].startswith("T<") else len(bp)
                self.fixed.setdefault(c, {})[i] = [F(s["coefs"].get("c%d" % j, "0")) for j in range(3)]
            elif k == "value":
                self._pin(s["curve"], s["x"], False, s["value"], s["tol"])
            elif k == "breakpoint":
                for side in ("below", "above"):
                    if side in s:
                        self._pin(s["curve"], s["x"], side == "below", s[side], s["tol"])
        self.flat, self.bent = _places(self)
        self._grids = {}
        self.merged = set()  # pieces made one with a neighbour (see `_merges`)
        for other in cat.get("shared", []):
            ocat = catalogue.load(other)
            tab = table.Table(catalogue.REPO + "/" + ocat["output"])
            self.other.update(tab.curves)
            for s in ocat["statements"]:
                if s["kind"] == "value":
                    self.values.setdefault(s["curve"], {})[F(s["x"])] = F(s["value"])

    def grid(self, c, i, last, plan):
        """(c0 step, c1 step) of piece i of a curve: the plan's, or 10^-decimals of a `precision` statement
        over it where that is coarser (an exception naming the piece by index, "last" or its start holding
        over the rule), or finer where a value stated on the piece needs it (see `_fine`)."""
        key = (c, i, last, plan.c0_step, plan.c1_step)
        if key not in self._grids:
            self._grids[key] = _fine(self, c, i, self._grid(c, i, last, plan), self._stated(c, i, last))
        return self._grids[key]

    def _piece_decimals(self, c, i, last):
        """The decimals each `precision` statement over curve c gives its piece i, exceptions applied."""
        for s in self.st:
            if s["kind"] != "precision" or c not in s["curves"]:
                continue
            dec = dict(s["decimals"])
            for e in s.get("exceptions", []):
                if e["curve"] == c and (e.get("piece") == i or (e.get("piece") == "last" and i == last) or
                                        ("from" in e and i and self.shapes[c][i - 1] == F(e["from"]))):
                    dec.update(e.get("decimals", {}))
            yield dec

    def _stated(self, c, i, last):
        """The steps the `precision` statements over a piece allow: 10^-decimals, or None where none is stated."""
        out = [None, None]
        for dec in self._piece_decimals(c, i, last):
            for k in (0, 1):
                d = dec.get("c%d" % k)
                if isinstance(d, list):
                    d = max(d)
                if d is not None:
                    out[k] = F(1, 10 ** int(d)) if out[k] is None else max(out[k], F(1, 10 ** int(d)))
        return out

    def _grid(self, c, i, last, plan):
        stated = self._stated(c, i, last)
        return tuple(p if d is None else max(p, d) for p, d in zip((plan.c0_step, plan.c1_step), stated))

    def c1_decimals(self, c, i, last):
        """The decimals a `precision` statement allows the slope of piece i (none stated: any)."""
        most = 99
        for dec in self._piece_decimals(c, i, last):
            d = dec.get("c1")
            if d is not None:
                most = min(most, max(d) if isinstance(d, list) else int(d))
        return most

    def c2_options(self, c, rule):
        """The squared terms a piece of the curve may take: those of every census list over it, else the rule."""
        sets = [set(F(x) for x in s["c2_set"]) for s in self.st if s["kind"] == "census" and "c2_set" in s
                and c in s["curves"]]
        if not sets:
            return list(rule)
        allowed = set.intersection(*sets)
        return [o for o in rule if o in allowed] or sorted(allowed, key=abs)[:4]

    def c2_choices(self, c, rule):
        """The squared terms a listed bend may take: every one the census lists over its curve allow."""
        sets = [set(F(x) for x in s["c2_set"]) for s in self.st if s["kind"] == "census" and "c2_set" in s
                and c in s["curves"]]
        return sorted(set.intersection(*sets)) if sets else list(rule)

    def _pin(self, c, x, below, v, tol):
        self.pins.setdefault(c, []).append((F(x), below, F(v), F(tol)))
        if not below:
            self.values.setdefault(c, {})[F(x)] = F(v)


def _interp(pts, x):
    """Straight between the points (x ascending), extended from the end segments."""
    xs = sorted(pts)
    if len(xs) == 1:
        return pts[xs[0]]
    for a, b in zip(xs, xs[1:]):
        if x <= b or b == xs[-1]:
            return pts[a] + (pts[b] - pts[a]) * (x - a) / (b - a)
    return pts[xs[-1]]


def base_surface(chart):
    """A base curve for every curve of the chart: through its own telling
    values where it has three or more, else its values shifted by the
    change with temperature of the same row in the nearest bands that have
    them (interpolated or extended in altitude)."""
    desc, vals = chart.desc, chart.values
    full = {}  # slot: {band: curve} with rows across temperature
    for band in sorted(set(desc.bands) | set(desc.shared_bands)):
        for s in desc.slots:
            c = desc.curve(band, s)
            if len(vals.get(c, {})) >= 3:
                full.setdefault(s, {})[band] = c
    out = {}
    for band in desc.bands:
        for s in desc.slots:
            c = desc.curve(band, s)
            own = vals.get(c, {})
            if len(own) >= 3:
                out[c] = (lambda pts: lambda x: _interp(pts, x))(dict(own))
                continue
            donors = sorted(full.get(s, {}).items())
            if not donors or not own:
                raise ValueError("%s: no telling values to shape a base from" % c)
            (b0, d0), (b1, d1) = (donors[0], donors[-1]) if len(donors) > 1 else (donors[0], donors[0])
            x0 = min(own, key=lambda x: abs(x - 15))
            v0 = own[x0]

            def f(x, d0=d0, d1=d1, b0=b0, b1=b1, x0=x0, v0=v0, band=band):
                p0, p1 = dict(vals[d0]), dict(vals[d1])
                g0 = _interp(p0, x) - _interp(p0, x0)
                g1 = _interp(p1, x) - _interp(p1, x0)
                lam = F(band - b0, b1 - b0) if b1 != b0 else F(0)
                return v0 + g0 + (g1 - g0) * lam
            out[c] = f
    return out


def _statements(chart, kind):
    return [s for s in chart.st if s["kind"] == kind]


def _quadratic_plan(chart, plan, bands):
    """How many pieces of each band bend, and which squared terms must occur:
    the chart's count of squared terms (a `degree_counts` statement), less
    those of given pieces and of the shared charts' curves it counts, spread
    over the bands designed in proportion to their free inner pieces; the
    listed examples of a squared term not yet held go to the first band.
    Which pieces bend, and which way, the bands' programs choose."""
    desc = chart.desc
    want = None
    for s in _statements(chart, "degree_counts"):
        if "2" in s["degrees"]:
            want = (s["degrees"]["2"], s["curves"])
    free = {band: _free_inner(chart, band) for band in bands}
    if want is None:
        return {band: None for band in bands}, []
    n, counted = want

    def pieces(c):
        return chart.other[c][1] if c in chart.other else list(chart.fixed.get(c, {}).values())
    have = sum(1 for c in counted for p in pieces(c) if p[2] != 0)
    examples = [F(v) for s in _statements(chart, "coef_examples") if s["coef"] == "c2" for v in s["values"]]
    examples = [e for e in examples if not any(p[2] == e for c in counted for p in pieces(c))]
    need = n - have
    total = sum(len(v) for v in free.values())
    if need < 0 or need > total:
        raise ValueError("%d squared terms wanted, %d free inner pieces" % (need, total))
    targets, given = {}, 0
    for k, band in enumerate(bands):
        share = need * sum(len(free[b]) for b in bands[:k + 1]) // total
        targets[band] = share - given
        given = share
    return targets, examples


def _free_inner(chart, band):
    out = []
    for s in chart.desc.slots:
        c = chart.desc.curve(band, s)
        for i in range(1, len(chart.shapes[c])):
            if i not in chart.fixed.get(c, {}) and (c, i) not in chart.flat:
                out.append((c, i))
    return out


class _Rows:
    """Adds rows to the program; a row without unknowns (given pieces and
    designed bands only) is a fact of the data, not a constraint: it is
    reported when it does not hold."""

    def __init__(self, model, band):
        self.model, self.band = model, band

    def add(self, coefs, lo=-float("inf"), hi=float("inf")):
        if any(k is not None for k in coefs):
            self.model.add(coefs, lo, hi)
        elif not lo - 1e-9 <= float(coefs.get(None, 0)) <= hi + 1e-9:
            print("  band %s: given data outside a bound: %.4f not in [%s, %s]" % (self.band, float(coefs[None]),
                                                                               lo, hi))


class _Band:
    """The integer program of one band."""

    def __init__(self, chart, plan, band, quads, done, base, forced=None, merges=()):
        """quads: (how many pieces bend, the squared terms that must occur
        here); forced: {(curve, piece): squared term}, the bends chosen;
        merges: [(curve, i)], pieces i and i + 1 made one polynomial."""
        self.chart, self.plan, self.band, self.done = chart, plan, band, done
        self.merges = list(merges)
        self.extra = {}  # statement id: further temperatures it is held at
        desc = chart.desc
        self.curves = [desc.curve(band, s) for s in desc.slots]
        self.m = Model()
        self.var, self.given, self.bend = {}, {}, {}
        count, examples = quads
        rule = [sg * v for v in plan.c2_rule for sg in (1, -1)]
        inner = set(_free_inner(chart, band)) - {(c, i + k) for c, i in self.merges for k in (0, 1)} if count else set()
        for c in self.curves:
            bp = chart.shapes[c]
            for i in range(len(bp) + 1):
                given = chart.fixed.get(c, {}).get(i)
                if given:
                    self.var[(c, i)] = None
                    self.given[(c, i)] = given
                    continue
                k0 = self.m.var("%s.%d.c0" % (c, i), -10 ** 9, 10 ** 9)
                if (c, i) in chart.slopes:
                    self.var[(c, i)] = (k0, None)
                    continue
                k1 = self.m.var("%s.%d.c1" % (c, i), -10 ** 7, 10 ** 7)
                self.var[(c, i)] = (k0, k1)
                if forced is not None:
                    if (c, i) in forced:
                        z = self.m.binary("%s.%d.c2=%s" % (c, i, forced[(c, i)]))
                        self.m.fix(z, 1)
                        self.bend[(c, i)] = [(z, forced[(c, i)])]
                elif (c, i) in chart.bent:  # a listed bend: one of the squared terms its curve allows
                    options = chart.c2_choices(c, rule)
                    self.bend[(c, i)] = [(self.m.binary("%s.%d.c2=%s" % (c, i, o)), o) for o in options]
                    self.m.add({z: 1 for z, _ in self.bend[(c, i)]}, 1, 1)
                elif (c, i) in inner:
                    options = chart.c2_options(c, rule) + [e for e in examples if e in chart.c2_options(c, [e])]
                    self.bend[(c, i)] = [(self.m.binary("%s.%d.c2=%s" % (c, i, o)), o) for o in options]
                    self.m.add({z: 1 for z, _ in self.bend[(c, i)]}, 0, 1)
        if forced is not None:
            count, examples = None, []
        if count is not None:
            self.m.eq({z: 1 for zs in self.bend.values() for z, _ in zs}, count)
        for e in examples:  # each listed squared term once
            self.m.add({z: 1 for zs in self.bend.values() for z, o in zs if o == e}, 1, 1)
        self.base = base

    # values as linear expressions {var: coef, None: constant}
    def expr(self, c, x, below=False):
        x = F(x)
        if c not in self.curves:
            return {None: self.fixed_value(c, x, below)}
        return self.piece_at(c, _index(self.chart.shapes[c], x, below), x)

    def piece_at(self, c, i, x):
        """Piece i of a designed curve at x, as a linear expression."""
        v = self.var[(c, i)]
        if v is None:
            c0, c1, c2 = self.given[(c, i)]
            return {None: c0 + c1 * x + c2 * x * x}
        g0, g1 = self.grid(c, i)
        if v[1] is None:
            return {v[0]: g0, None: self.chart.slopes[(c, i)] * x}
        out = {v[0]: g0, v[1]: g1 * x}
        for z, o in self.bend.get((c, i), []):
            out[z] = o * x * x
        return out

    def fixed_value(self, c, x, below):
        bp, pcs = self.done[c] if c in self.done else self.chart.other[c]
        return poly.peval(pcs[_index(bp, x, below)], x)

    def slope(self, c, i, x):
        v = self.var[(c, i)]
        if v is None:
            return {None: self.given[(c, i)][1] + 2 * self.given[(c, i)][2] * x}
        if v[1] is None:
            return {None: self.chart.slopes[(c, i)]}
        out = {v[1]: self.grid(c, i)[1]}
        for z, o in self.bend.get((c, i), []):
            out[z] = 2 * o * x
        return out

    def samples(self, c, lo, hi, extra=()):
        """(x, below) places of a curve on [lo, hi]: breakpoints on both sides, quarter points, the ends."""
        bp = self.chart.shapes[c] if c in self.curves else (self.done[c] if c in self.done else
                                                            self.chart.other[c])[0]
        lo, hi = F(lo), F(hi)
        edges = [max(lo, -self.plan.reach)] + [b for b in bp if lo < b < hi] + [min(hi, self.plan.reach)]
        out = set()
        for a, b in zip(edges, edges[1:]):
            for k in range(5):
                out.add((a + (b - a) * k / 4, k == 4 and b in bp))
        for x in extra:
            if lo <= x <= hi:
                out.add((x, False))
                if x in bp:
                    out.add((x, True))
        return sorted(out)

    @staticmethod
    def add_expr(*terms):
        out = {}
        for w, e in terms:
            for k, v in e.items():
                out[k] = out.get(k, 0) + w * v
        return out

    def grid(self, c, i):
        """The grids of a piece's intercept and slope: the chart's stated decimals, else the plan's."""
        return self.chart.grid(c, i, len(self.chart.shapes[c]), self.plan)

    def known(self, *curves):
        return all(c in self.curves or c in self.done or c in self.chart.other for c in curves)

    def build(self, skip=()):
        """`skip`: groups of constraints left out (pins, joins, slopes, ends,
        orders, combos), to find which one makes a band infeasible."""
        plan, chart = self.plan, self.chart
        m = _Rows(self.m, self.band)
        own = set(self.curves)
        mg = plan.margin
        cont = None
        for s in _statements(chart, "continuity"):
            if own & set(s["curves"]):
                cont = F(s["tol"])
        down = {}  # curve: the largest step down its joins may take
        for s in _statements(chart, "monotone"):
            if s["curve"] in own and s["direction"] == "rising":
                down[s["curve"]] = F(s.get("step_tol", "0"))
        for c in self.curves:
            bp = chart.shapes[c]
            for x, below, v, tol in ([] if "pins" in skip else chart.pins.get(c, [])):
                e = self.expr(c, x, below)
                m.add(e, float(v - tol * F(9, 10)), float(v + tol * F(9, 10)))
            for i, b in enumerate([] if "joins" in skip else bp):  # joins: no larger step than the chart allows
                step = self.add_expr((1, self.expr(c, b)), (-1, self.expr(c, b, True)))
                m.add(step, -float(min(down.get(c, F(0)), cont if cont is not None else F(0))),
                      float(cont) if cont is not None else float("inf"))
            for i in range(len(bp) + 1):
                if self.var[(c, i)] is None:
                    continue
                a = bp[i - 1] if i else -plan.reach
                b = bp[i] if i < len(bp) else plan.reach
                for x in (() if "slopes" in skip else (a, b)):  # rising, and never level
                    m.add(self.slope(c, i, x), float(self.grid(c, i)[1]))
        for s in ([] if "ends" in skip else _statements(chart, "end_slope_rule")):
            if "slope" not in s:
                continue
            lo, hi = (F(x) for x in s["slope"])
            for c in set(s["curves"]) & own - set(s.get("except", [])):
                i = 0 if s["end"] == "first" else len(chart.shapes[c])
                if self.var[(c, i)] is not None and self.var[(c, i)][1] is not None:
                    m.add({self.var[(c, i)][1]: self.grid(c, i)[1]}, float(lo), float(hi))
        for s in _statements(chart, "end_slope"):  # an end piece's slope, stated or chosen
            if s["curve"] in own:
                i = 0 if s["end"] == "first" else len(chart.shapes[s["curve"]])
                if self.var[(s["curve"], i)] is not None and self.var[(s["curve"], i)][1] is not None:
                    g1 = self.grid(s["curve"], i)[1]
                    m.add({self.var[(s["curve"], i)][1]: g1}, float(F(s["slope"])), float(F(s["slope"])))
        for s in ([] if "orders" in skip else _statements(chart, "order")):
            if not ({s["upper"], s["lower"]} & own) or not self.known(s["upper"], s["lower"]):
                continue
            for x, below in self.samples(s["upper"], s["lo"], s["hi"]) + self.samples(s["lower"], s["lo"], s["hi"]):
                d = self.add_expr((1, self.expr(s["upper"], x, below)), (-1, self.expr(s["lower"], x, below)))
                m.add(d, float(F(s["margin"]) + mg))
        for s in ([] if "combos" in skip else _statements(chart, "combo_range")):
            terms = [(t["curve"], F(t["weight"])) for t in s["terms"]]
            if not own & {c for c, _ in terms} or not self.known(*[c for c, _ in terms]):
                continue
            slack = mg * sum(abs(w) for _, w in terms)
            pts = sorted({p for c, _ in terms for p in self.samples(c, s["lo"], s["hi"], self.extra.get(s["id"], ()))})
            for x, below in pts:
                e = self.add_expr(*[(w, self.expr(c, x, below)) for c, w in terms])
                m.add(e, float(F(s["min"]) + slack) if "min" in s else -float("inf"),
                      float(F(s["max"]) - slack) if "max" in s else float("inf"))
        self.add_combos(m, skip)
        self.add_merges(m)
        self.add_distinct(m)
        cost = {}
        for c in self.curves:
            for x, below in self.samples(c, -50, 50):
                e = self.expr(c, x, below)
                d = m.model.var("d", 0, float("inf"), integer=False)
                target = float(self.base[c](x))
                m.add(self.add_expr((1, e), (1, {d: 1})), target)  # e + d >= target
                m.add(self.add_expr((1, e), (-1, {d: 1})), -float("inf"), target)  # e - d <= target
                cost[d] = 1
        m.model.minimize(cost)

    def add_combos(self, m, skip=()):
        """Weighted sums of rows at given temperatures (an entry between two
        rows): within their tolerance, as pins are."""
        for s in ([] if "pins" in skip else _statements(self.chart, "combo")):
            terms = [(t["curve"], F(t["weight"]), F(t["x"])) for t in s["terms"]]
            if not set(self.curves) & {c for c, _, _ in terms} or not self.known(*[c for c, _, _ in terms]):
                continue
            e = self.add_expr(*[(w, self.expr(c, x)) for c, w, x in terms])
            v, tol = F(s["value"]), F(s["tol"]) * F(9, 10)
            m.add(e, float(v - tol), float(v + tol))

    def add_merges(self, m):
        """Merged neighbours: one polynomial, equal at two temperatures."""
        for c, i in self.merges:
            b = self.chart.shapes[c][i]
            for x in (b, b + 1):
                m.add(self.add_expr((1, self.piece_at(c, i, x)), (-1, self.piece_at(c, i + 1, x))), 0, 0)

    def add_distinct(self, m):
        """Neighbours of a curve whose distinct pieces are counted, not
        merged and both straight: slopes at least one grid step apart,
        either way (a binary chooses which)."""
        counted = {g[0] for s in _statements(self.chart, "count_ranges") if s.get("merge_equal")
                   for g in s["groups"] if len(g) == 1}
        merged = set(self.merges)
        for c in set(self.curves) & counted:
            for i, b in enumerate(self.chart.shapes[c]):
                if (c, i) in merged or any(self.bend.get((c, k)) or (self.var[(c, k)] is None and
                                                                     self.given[(c, k)][2] != 0) for k in (i, i + 1)):
                    continue
                d = self.add_expr((1, self.slope(c, i + 1, b)), (-1, self.slope(c, i, b)))
                if all(k is None for k in d):
                    continue
                g = float(min(self.grid(c, i)[1], self.grid(c, i + 1)[1]))
                z = self.m.binary("%s.%d.rises" % (c, i))
                big = 100.0
                m.add(self.add_expr((1, d), (-big, {z: 1})), -float("inf"), -g)  # z = 0: falls by g at least
                m.add(self.add_expr((1, d), (-big, {z: 1})), g - big, float("inf"))  # z = 1: rises by g at least

    def relaxed_bends(self):
        """The bends the program's linear relaxation prefers: per piece its
        likeliest squared term, the pieces ranked by how sure the relaxation is."""
        keep = self.m.integer
        self.m.integer = [0] * len(keep)
        x = self.m.solve(time_limit=300, gap=0.001, presolve=False)
        self.m.integer = keep
        if x is None:
            raise ValueError("band %s: not even the relaxation meets the statements (%s)" % (self.band,
                                                                                           self.m.message))
        return sorted(((max(x[z] for z, _ in zs), k, max(zs, key=lambda zo: x[zo[0]])[1]) for k, zs in
                       self.bend.items()), key=lambda t: -t[0]), x

    def solve(self):
        x = self.m.solve(time_limit=300, gap=0.01, presolve=False)
        timed_out = x is None and self.m.status == 1
        if x is None:  # without its presolve HiGHS may find no table in time where with it it does
            print("  band %s: again, with the presolve" % self.band, flush=True)
            x = self.m.solve(time_limit=300, gap=0.01, presolve=True)
        if x is None and (timed_out or self.m.status == 1):  # none found in time: the first one found, given longer
            print("  band %s: again, for any table" % self.band, flush=True)
            x = self.m.solve(time_limit=1200, gap=0.5, presolve=False)
        if x is None:
            raise ValueError("band %s: no table meets the statements (%s)" % (self.band, self.m.message))
        out = {}
        for c in self.curves:
            bp = self.chart.shapes[c]
            pcs = []
            for i in range(len(bp) + 1):
                v = self.var[(c, i)]
                if v is None:
                    pcs.append(list(self.given[(c, i)]))
                else:
                    c2 = sum((o for z, o in self.bend.get((c, i), []) if x[z] == 1), F(0))
                    g0, g1 = self.grid(c, i)
                    c1 = self.chart.slopes[(c, i)] if v[1] is None else x[v[1]] * g1
                    pcs.append([x[v[0]] * g0, c1, c2])
            out[c] = (bp, pcs)
        return out


def _decimals(x):
    x, n = F(x), 0
    while x.denominator != 1:
        x, n = x * 10, n + 1
    return n


def _pick_examples(chart, plan, designed, fits=lambda c, i, v: True):
    """Slopes the chart lists as occurring: each is given to the free line,
    among those whose stated decimals allow it (the fewest decimals that do
    first) and whose stated values its intercept grid can still meet, whose
    designed slope is nearest, and with which its band's program still has
    a solution (`fits`); only the slope is fixed, the band's program sets
    the intercept."""
    out = {}
    for s in _statements(chart, "coef_examples"):
        if s["coef"] != "c1":
            continue
        for v in (F(x) for x in s["values"]):
            held = any(p[1] == v for c in s["curves"] for p in
                       (designed[c][1] if c in designed else chart.other.get(c, ([], []))[1]))
            if held:
                continue
            ranked = sorted((chart.c1_decimals(c, i, len(designed[c][0])), abs(designed[c][1][i][1] - v), c, i)
                            for c in designed for i in range(len(designed[c][1])) if i not in chart.fixed.get(c, {})
                            and (c, i) not in chart.slopes and (c, i) not in out and (c, i) not in chart.merged
                            and designed[c][1][i][2] == 0
                            and chart.c1_decimals(c, i, len(designed[c][0])) >= _decimals(v)
                            and _pins_allow(chart, plan, c, i, v))
            best = next((r for r in ranked if fits(r[2], r[3], v)), None)
            if best:
                out[(best[2], best[3])] = v
    return out


def _spacing(g0, g1, x):
    """The spacing of the values c0 + c1·x can take with c0 and c1 on grids g0 and g1."""
    a, b = F(g0), abs(F(g1) * F(x))
    if b == 0:
        return a
    den = a.denominator * b.denominator // gcd(a.denominator, b.denominator)
    return F(gcd(int(a * den), int(b * den)), den)


def _fine(chart, c, i, steps, stated):
    """A piece's grids, refined to its stated decimals where a value stated
    on it lies between the values the coarser grids reach (a slope written
    to five decimals meeting a value to five decimals)."""
    bp = chart.shapes[c]
    g0, g1 = steps

    def reached(v, tol, x):
        step = _spacing(g0, g1, x)
        return abs(v / step - round(v / step)) * step <= tol * F(9, 10)
    for x, below, v, tol in chart.pins.get(c, []):
        if _index(bp, x, below) != i or reached(v, tol, x):
            continue
        if stated[1] is not None and stated[1] < g1:
            g1 = stated[1]
        if not reached(v, tol, x) and stated[0] is not None and stated[0] < g0:
            g0 = stated[0]
    return (g0, g1)


def _pins_allow(chart, plan, c, i, slope):
    """Whether the values stated on piece i of a curve can all still be met
    with this slope and one intercept on the piece's grid."""
    bp = chart.shapes[c]
    g0 = chart.grid(c, i, len(bp), plan)[0]
    lo, hi = None, None
    for x, below, v, tol in chart.pins.get(c, []):
        if _index(bp, x, below) == i:
            a, b = v - slope * x - tol * F(9, 10), v - slope * x + tol * F(9, 10)
            lo, hi = (a, b) if lo is None else (max(lo, a), min(hi, b))
    if lo is None:
        return True
    k = -((-lo) // g0)  # the least grid intercept not below lo
    return k * g0 <= hi


def design(cat, plan=None):
    """The pieces of every curve, band by band from the lowest."""
    plan = plan or Plan()
    desc = descriptor.load(cat["chart"])
    chart = _Chart(cat, desc)
    base = base_surface(chart)
    targets, examples = _quadratic_plan(chart, plan, desc.bands)
    quads = {band: (targets[band], examples if k == 0 else []) for k, band in enumerate(desc.bands)}
    done = {}
    _bands(chart, plan, desc.bands, quads, done, base)
    examples = _pick_examples(chart, plan, done, lambda c, i, v: _fits(chart, plan, quads, done, base, c, i, v))
    if examples:  # the listed slopes, each on the piece nearest it; that band and the ones above again
        chart.slopes.update(examples)  # the slope only: the band's program sets the intercept
        first = min(b for b in desc.bands for s in desc.slots if (desc.curve(b, s), ) in
                    {(c,) for c, _ in examples})
        again = [b for b in desc.bands if b >= first]
        for b in again:
            for s in desc.slots:
                done.pop(desc.curve(b, s), None)
        _bands(chart, plan, again, quads, done, base)
    return {c: [{"c%d" % j: _lit(p[j]) for j in range(3)} for p in pcs] for c, (bp, pcs) in done.items()}


def _fits(chart, plan, quads, done, base, c, i, slope):
    """Whether the linear relaxation of the band of a curve, with its
    designed bends and this slope on piece i, still has a solution."""
    band = next(b for b in chart.desc.bands if c in {chart.desc.curve(b, s) for s in chart.desc.slots})
    own = {chart.desc.curve(band, s) for s in chart.desc.slots}
    forced = {(d, k): p[2] for d in own for k, p in enumerate(done[d][1])
              if p[2] != 0 and k not in chart.fixed.get(d, {})}
    chart.slopes[(c, i)] = slope
    try:
        b = _Band(chart, plan, band, quads[band], done, base, forced=forced, merges=_merges(chart, band, base))
        b.build()
        b.m.integer = [0] * len(b.m.integer)
        return b.m.solve(time_limit=300, gap=0.01, presolve=False) is not None
    finally:
        del chart.slopes[(c, i)]


def _bands(chart, plan, bands, quads, done, base):
    """Each band in turn: the relaxation chooses the bends (the surest first,
    each listed squared term on the piece likeliest to take it), then the
    integer program finds the coefficients with those bends. With
    ZARN_LADDER_KEEP naming a file, the bands designed are kept there and
    taken again by the next run while their statements are the same."""
    keep = os.environ.get("ZARN_LADDER_KEEP")
    kept = json.load(open(keep)) if keep and os.path.exists(keep) else {}
    for band in bands:
        merges = _merges(chart, band, base)
        chart.merged.update((c, i + k) for c, i in merges for k in (0, 1))
        key = "%s/%s/%s" % (chart.desc.chart, band, _digest(chart, band))
        if key in kept:
            got = {c: ([F(x) for x in bp], [[F(v) for v in p] for p in pcs])
                   for c, (bp, pcs) in kept[key]["curves"].items()}
            if not _combos_missed(chart, band, dict(done, **got)):
                done.update(got)
                continue
        print("  band %s ..." % band, flush=True)
        count, examples = quads[band]
        forced = None
        bent = sorted(k for k in chart.bent if k[0] in {chart.desc.curve(band, s) for s in chart.desc.slots})
        if count or bent:
            b = _Band(chart, plan, band, quads[band], done, base, merges=merges)
            b.build()
            ranked, x = b.relaxed_bends()
            forced = {}
            for piece in bent:  # a listed bend: the allowed squared term nearest the relaxation's
                zs = b.bend[piece]
                c2 = sum((F(x[z]) * o for z, o in zs), F(0))
                forced[piece] = min((o for _, o in zs), key=lambda o: abs(o - c2))
            for e in examples:
                best = max((r for r in ranked if r[1] not in forced), key=lambda r: (r[2] == e, r[0]))
                forced[best[1]] = e
            for sure, piece, c2 in ranked:
                if count is None or len(forced) >= count + len(bent):
                    break
                if piece not in forced:
                    forced[piece] = c2
        extra = {}
        for _ in range(4):  # a weighted sum of rows a bend takes out of bounds between the samples: held there too
            b = _Band(chart, plan, band, quads[band], done, base, forced=forced, merges=merges)
            b.extra = extra
            b.build()
            got = b.solve()
            missed = _combos_missed(chart, band, dict(done, **got))
            if not missed:
                break
            print("  band %s: %d sums of rows held at more temperatures" % (band, len(missed)), flush=True)
            for k, x in missed.items():
                extra.setdefault(k, []).append(x)
        done.update(got)
        if keep:
            kept[key] = {"statements": _digest(chart, band), "curves": {
                c: ([str(x) for x in bp], [[str(v) for v in p] for p in pcs]) for c, (bp, pcs) in got.items()}}
            json.dump(kept, open(keep, "w"))


def _digest(chart, band):
    """What a band's design depends on: the statements, the bands below it, the fixed pieces."""
    fixed = {"%s/%s" % (c, i): [str(v) for v in p] for c, pcs in chart.fixed.items() for i, p in pcs.items()}
    fixed.update({"%s/%s/c1" % k: str(v) for k, v in chart.slopes.items()})
    h = hashlib.sha256(json.dumps([chart.cat["statements"], fixed], sort_keys=True).encode())
    return h.hexdigest() + "/%s" % band


# --- statements of the charts sharing a band, places of degrees, merged pieces --------------

_PER_CURVE = {"continuity", "constant_pieces", "degree_places", "precision", "monotone"}
_PER_CURVE_CENSUS = {"max_degree", "constant", "c2_set", "c3_set", "c1_range", "const_values", "min_bp", "max_bp"}


def _named(s, bands):
    """The curves a statement speaks of (an entry: every curve of its band)."""
    out = set()
    for k in ("curve", "upper", "lower", "a", "b"):
        if k in s:
            out.add(s[k])
    out.update(s.get("curves", []))
    out.update(t["curve"] for t in s.get("terms", []))
    out.update(c for g in s.get("groups", []) for c in g)
    for k in ("pieces", "at"):
        if isinstance(s.get(k), list):
            out.update(p[0] for p in s[k])
    if s["kind"] == "entry" and "Band" in s.get("inputs", {}):
        out.update(bands.get(int(F(s["inputs"]["Band"])), {None}))
    return out


def sharing_statements(cat):
    """The statements of the charts that share this chart's bands (their
    catalogues name it under `shared`: an upper chart's statements about the
    band both hold) that speak of this chart's curves alone. A statement that
    holds curve by curve over a list keeps this chart's curves of the list."""
    desc = descriptor.load(cat["chart"])
    bands = {b: {desc.curve(b, s) for s in desc.slots} for b in desc.bands}
    own = set().union(*bands.values())
    folder = os.path.dirname(catalogue.path(cat["chart"]))
    out = []
    for name in sorted(f[:-5] for f in os.listdir(folder) if f.endswith(".json")):
        other = catalogue.load(name)
        if cat["chart"] not in other.get("shared", []):
            continue
        for s in other["statements"]:
            if s.get("conflict"):
                continue
            named = _named(s, bands)
            if named and named <= own:
                out.append(s)
                continue
            per_curve = s["kind"] in _PER_CURVE or (s["kind"] == "census" and set(s) - {"id", "kind", "source", "curves",
                                                                                         "interpretation", "origin"}
                                                    <= _PER_CURVE_CENSUS)
            if per_curve and own & set(s.get("curves", [])):
                t = dict(s, curves=[c for c in s["curves"] if c in own])
                for k in ("pieces", "at", "constant"):
                    if isinstance(s.get(k), list):
                        t[k] = [p for p in s[k] if (p[0] if isinstance(p, list) else p["curve"]
                                                    if isinstance(p, dict) else p) in own]
                out.append(t)
    return out


def _places(chart):
    """From `degree_places` statements of degree 2 over listed pieces: the
    pieces that must stay straight (every other piece of their curves) and
    the listed ones not given (which the design does not place yet)."""
    flat, bent = set(), set()
    for s in chart.st:
        if s["kind"] != "degree_places" or s["degree"] != 2 or "pieces" not in s:
            continue
        listed = {(c, None if x is None else F(x)) for c, x in s["pieces"]}
        for c in s["curves"]:
            bp = chart.shapes.get(c)
            if bp is None:
                continue
            for i in range(len(bp) + 1):
                if (c, bp[i - 1] if i else None) not in listed:
                    flat.add((c, i))
                elif i not in chart.fixed.get(c, {}):
                    bent.add((c, i))
    return flat, bent


def _merges(chart, band, base):
    """Neighbouring pieces made one polynomial so that a `count_ranges`
    statement over the distinct pieces of single curves (`merge_equal`)
    holds: the fewest on the curve least bound by other statements, no more
    than the most on every curve. A merge joins two designed straight pieces
    at a breakpoint no value is stated on, where the base bends least."""
    curves = [chart.desc.curve(band, s) for s in chart.desc.slots]
    talk = {c: sum(1 for s in chart.st if c in _named(s, {})) for c in curves}
    out = []
    for s in _statements(chart, "count_ranges"):
        groups = s["groups"]
        if not s.get("merge_equal") or "pieces" not in s["ranges"] or any(len(g) != 1 for g in groups) or \
                not any(g[0] in curves for g in groups):
            continue
        mn, mx = s["ranges"]["pieces"]
        free = {g[0]: _mergeable(chart, g[0], base) for g in groups if g[0] in curves}
        need = {c: max(0, len(chart.shapes[c]) + 1 - int(mx)) if mx is not None else 0 for c in free}
        if mn is not None and groups[0][0] in curves:  # over several bands: the fewest in the first
            mid = (len(curves) - 1) / 2
            least = min(free, key=lambda c: (-(len(free[c]) >= len(chart.shapes[c]) + 1 - int(mn)), talk[c],
                                             abs(curves.index(c) - mid)))
            need[least] = len(chart.shapes[least]) + 1 - int(mn)
        for c, n in need.items():
            if n > len(free[c]):
                raise ValueError("%s: %d merges wanted, %d places free" % (c, n, len(free[c])))
            out += [(c, i) for _, i in sorted(free[c])[:n]]
    return out


def _combos_missed(chart, band, curves):
    """The `combo_range` statements over a band's rows that the designed
    rows break, each with the temperature (on a 0.01 grid) it is broken
    most at."""
    own = {chart.desc.curve(band, s) for s in chart.desc.slots}
    out = {}
    for s in _statements(chart, "combo_range"):
        terms = [(t["curve"], F(t["weight"])) for t in s["terms"]]
        if not own & {c for c, _ in terms} or not all(c in curves or c in chart.other for c, _ in terms):
            continue
        worst = None
        for k in range(int(F(s["lo"]) * 100), int(F(s["hi"]) * 100) + 1):
            x = F(k, 100)
            v = sum(w * poly.peval((curves.get(c) or chart.other[c])[1][_index(
                (curves.get(c) or chart.other[c])[0], x)], x) for c, w in terms)
            miss = max(F(s["min"]) - v if "min" in s else 0, v - F(s["max"]) if "max" in s else 0)
            if miss > 0 and (worst is None or miss > worst[0]):
                worst = (miss, x)
        if worst:
            out[s["id"]] = worst[1]
    return out


def _mergeable(chart, c, base):
    """(how much the base bends there, i) for each breakpoint i of a curve
    whose two pieces a merge may join."""
    bp = chart.shapes[c]
    pinned = {x for x, _, _, _ in chart.pins.get(c, [])} | {F(t["x"]) for s in _statements(chart, "combo")
                                                           for t in s["terms"] if t["curve"] == c}
    fixed = set(chart.fixed.get(c, {})) | {i for d, i in set(chart.slopes) | chart.bent if d == c}
    out = []
    for i, b in enumerate(bp):
        if i in fixed or i + 1 in fixed or b in pinned:
            continue
        f = base[c]
        out.append((abs(f(b + 5) - 2 * f(b) + f(b - 5)), i))
    return out
