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

from . import catalogue, descriptor, kinds, verify
from .milp import Model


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
            if k in ("piece", "piece_between", "end_piece"):
                c = s["curve"]
                if c not in self.shapes:
                    continue  # a shared chart's curve: that chart's design holds it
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
        self.must, self.placed = _bend_places(self)
        self.entries = _linear_entries(cat, st)
        for other in cat.get("shared", []):
            ocat = catalogue.load(other)
            tab = verify.Table(catalogue.REPO + "/" + ocat["output"])
            self.other.update(tab.curves)
            for s in ocat["statements"]:
                if s["kind"] == "value":
                    self.values.setdefault(s["curve"], {})[F(s["x"])] = F(s["value"])

    def grid(self, c, i, last, plan):
        """(c0 step, c1 step) of piece i of a curve: the plan's, or 10^-decimals of a `precision` statement
        over it where that is coarser (an exception naming the piece by index, "last" or its start holding
        over the rule)."""
        out = [plan.c0_step, plan.c1_step]
        for s in self.st:
            if s["kind"] != "precision" or c not in s["curves"]:
                continue
            dec = dict(s["decimals"])
            for e in s.get("exceptions", []):
                if e["curve"] == c and (e.get("piece") == i or (e.get("piece") == "last" and i == last) or
                                        ("from" in e and i and self.shapes[c][i - 1] == F(e["from"]))):
                    dec.update(e.get("decimals", {}))
            for k in (0, 1):
                d = dec.get("c%d" % k)
                if isinstance(d, list):
                    d = max(d)
                if d is not None:
                    out[k] = max(out[k], F(1, 10 ** int(d)))
        return tuple(out)

    def c1_decimals(self, c, i, last):
        """The decimals a `precision` statement allows the slope of piece i (none stated: any)."""
        most = 99
        for s in self.st:
            if s["kind"] != "precision" or c not in s["curves"]:
                continue
            dec = dict(s["decimals"])
            for e in s.get("exceptions", []):
                if e["curve"] == c and (e.get("piece") == i or (e.get("piece") == "last" and i == last) or
                                        ("from" in e and i and self.shapes[c][i - 1] == F(e["from"]))):
                    dec.update(e.get("decimals", {}))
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
        """The squared terms a piece that must bend may take: every one the census lists over its curve allow."""
        sets = [set(F(x) for x in s["c2_set"]) for s in self.st if s["kind"] == "census" and "c2_set" in s
                and c in s["curves"]]
        return sorted(set.intersection(*sets)) if sets else list(rule)

    def _pin(self, c, x, below, v, tol):
        self.pins.setdefault(c, []).append((F(x), below, F(v), F(tol)))
        if not below:
            self.values.setdefault(c, {})[F(x)] = F(v)


def _bend_places(chart):
    """The pieces a `degree_places` statement of degree 2 lists ([curve,
    start]) must bend, and every other piece of its curves must not:
    ({(curve, piece)}, {curves placed})."""
    must, placed = set(), set()
    for s in chart.st:
        if s["kind"] != "degree_places" or s["degree"] != 2 or "pieces" not in s:
            continue
        placed |= set(s["curves"])
        for c, x in s["pieces"]:
            if c not in chart.shapes:
                continue  # a shared chart's curve: that chart's design places its bends
            must.add((c, 0 if x is None else chart.shapes[c].index(F(x)) + 1))
    return must, placed


class _Lin:
    """A linear expression in curve values {(curve, T, below): weight}, for
    running a chart's model on unknown rows."""

    def __init__(self, terms=None, const=F(0)):
        self.terms, self.const = dict(terms or {}), F(const)

    @staticmethod
    def of(x):
        return x if isinstance(x, _Lin) else _Lin(const=F(x))

    def __add__(self, o):
        o = _Lin.of(o)
        t = dict(self.terms)
        for k, w in o.terms.items():
            t[k] = t.get(k, 0) + w
        return _Lin(t, self.const + o.const)

    __radd__ = __add__

    def __neg__(self):
        return _Lin({k: -w for k, w in self.terms.items()}, -self.const)

    def __sub__(self, o):
        return self + (-_Lin.of(o))

    def __rsub__(self, o):
        return _Lin.of(o) - self

    def __mul__(self, o):
        if isinstance(o, _Lin):
            if o.terms and self.terms:
                raise TypeError("not linear")
            k, e = (o.const, self) if not o.terms else (self.const, o)
            return e * k
        return _Lin({k: w * F(o) for k, w in self.terms.items()}, self.const * F(o))

    __rmul__ = __mul__

    def __truediv__(self, o):
        if isinstance(o, _Lin):
            if o.terms:
                raise TypeError("not linear")
            o = o.const
        return self * (1 / F(o))


def _linear_entries(cat, st):
    """The whole-procedure values (`entry`) whose procedure is linear in the
    curve values (a weight interpolation between rows, say): run through the
    chart module's model on symbolic rows, each one ({(curve, T, below):
    weight}, constant, value, tol); others are left to the verifier."""
    import importlib
    out = []
    for s in st:
        if s["kind"] != "entry":
            continue
        try:
            mod = importlib.import_module("charts." + s.get("chart", cat["chart"]))
            ev = lambda c, x: _Lin({(c, F(x), False): F(1)})
            got = mod.models(ev)[s["procedure"]]({n: F(v) for n, v in s["inputs"].items()})[s["output"]]
        except (TypeError, KeyError, AttributeError, ImportError):
            continue
        got = _Lin.of(got)
        if got.terms:
            out.append((got.terms, got.const, F(s["value"]), F(s["tol"])))
    return out


def _upper_statements(cat):
    """The statements other charts make about this chart's curves alone (an
    upper chart about the band it reads from this one): the design holds
    them too. Each is tagged with the chart that states it."""
    import glob
    own = set(c for g in cat["groups"] for c in g["curves"])
    out = []
    for path in sorted(glob.glob(os.path.join(os.path.dirname(catalogue.__file__), "..", "catalogue", "*.json"))):
        name = os.path.basename(path)[:-5]
        if name == cat["chart"]:
            continue
        other = json.load(open(path))
        if cat["chart"] not in other.get("shared", []):
            continue
        for s in other["statements"]:
            if s.get("conflict") or s.get("pending"):
                continue
            named = _named(s)
            if s["kind"] == "entry" or (named and named <= own):
                out.append(dict(s, chart=name) if s["kind"] == "entry" else s)
    return out


def _named(s):
    """The curves a statement names."""
    out = set()
    for k in ("curve", "upper", "lower", "a", "b", "above", "below", "over", "under"):
        if isinstance(s.get(k), str):
            out.add(s[k])
    for c in s.get("curves", []):
        out.update(c if isinstance(c, list) else [c])
    for g in s.get("groups", []):
        out.update(g)
    for t in s.get("terms", []):
        out.add(t["curve"])
    for p in s.get("pieces", []):
        out.add(p[0])
    for p in s.get("pairs", []):
        out.update(p)
    return out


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
            if i not in chart.fixed.get(c, {}):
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

    def __init__(self, chart, plan, band, quads, done, base, forced=None, ties=(), apart=()):
        """quads: (how many pieces bend, the squared terms that must occur
        here); forced: {(curve, piece): squared term}, the bends chosen;
        ties: (curve, piece) joined to the piece after it as one polynomial;
        apart: (curve, piece) whose slope differs from the piece after it."""
        self.chart, self.plan, self.band, self.done = chart, plan, band, done
        self.ties, self.apart = list(ties), list(apart)
        desc = chart.desc
        self.curves = [desc.curve(band, s) for s in desc.slots]
        self.m = Model()
        self.var, self.given, self.bend = {}, {}, {}
        count, examples = quads
        rule = [sg * v for v in plan.c2_rule for sg in (1, -1)]
        inner = set(_free_inner(chart, band)) if count else set()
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
                elif (c, i) in chart.must:  # a listed bend: exactly one of the squared terms its curve allows
                    options = chart.c2_choices(c, rule)
                    self.bend[(c, i)] = [(self.m.binary("%s.%d.c2=%s" % (c, i, o)), o) for o in options]
                    self.m.add({z: 1 for z, _ in self.bend[(c, i)]}, 1, 1)
                elif c in chart.placed:
                    pass  # the places of its bends are listed, and this piece is not one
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
        i = _index(self.chart.shapes[c], x, below)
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

    def _coefs(self, c, i):
        """A piece's intercept and slope as linear expressions (its squared term is fixed before)."""
        v = self.var[(c, i)]
        if v is None:
            return [{None: self.given[(c, i)][0]}, {None: self.given[(c, i)][1]}]
        g0, g1 = self.grid(c, i)
        return [{v[0]: g0}, {None: self.chart.slopes[(c, i)]} if v[1] is None else {v[1]: g1}]

    def fixed_value(self, c, x, below):
        bp, pcs = self.done[c] if c in self.done else self.chart.other[c]
        return verify.peval(pcs[_index(bp, x, below)], x)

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
            pts = sorted({p for c, _ in terms for p in self.samples(c, s["lo"], s["hi"])})
            for x, below in pts:
                e = self.add_expr(*[(w, self.expr(c, x, below)) for c, w in terms])
                m.add(e, float(F(s["min"]) + slack) if "min" in s else -float("inf"),
                      float(F(s["max"]) - slack) if "max" in s else float("inf"))
        for terms, const, v, tol in chart.entries:  # whole-procedure values linear in the rows
            curves = {c for c, _, _ in terms}
            if not own & curves or not self.known(*curves):
                continue
            e = self.add_expr((1, {None: const}), *[(w, self.expr(c, x, below)) for (c, x, below), w in terms.items()])
            m.add(e, float(v - tol * F(9, 10)), float(v + tol * F(9, 10)))
        for c, i in self.ties:  # one polynomial on both sides of the breakpoint
            a, b = self._coefs(c, i), self._coefs(c, i + 1)
            for k in (0, 1):
                m.add(self.add_expr((1, a[k]), (-1, b[k])), 0, 0)
        for c, i in self.apart:  # slopes at least one grid step apart, either way
            a, b = self._coefs(c, i)[1], self._coefs(c, i + 1)[1]
            g = min(self.grid(c, i)[1], self.grid(c, i + 1)[1])
            y = self.m.binary("%s.%d.apart" % (c, i))
            d = self.add_expr((1, b), (-1, a))
            m.add(self.add_expr((1, d), (1000, {y: 1})), float(g))  # d >= g unless y
            m.add(self.add_expr((1, d), (1000, {y: 1})), -float("inf"), float(1000 - g))  # d <= -g if y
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
        if x is None:
            raise ValueError("band %s: no table meets the statements (%s)" % (self.band, self.m.message))
        return self.table(x)

    def table(self, x):
        """The band's pieces at a solution (of the relaxation too: then only a guide)."""
        out = {}
        for c in self.curves:
            bp = self.chart.shapes[c]
            pcs = []
            for i in range(len(bp) + 1):
                v = self.var[(c, i)]
                if v is None:
                    pcs.append(list(self.given[(c, i)]))
                else:
                    c2 = sum((o * F(x[z]) for z, o in self.bend.get((c, i), []) if x[z]), F(0))
                    g0, g1 = self.grid(c, i)
                    c1 = self.chart.slopes[(c, i)] if v[1] is None else F(x[v[1]]) * g1
                    pcs.append([F(x[v[0]]) * g0, c1, c2])
            out[c] = (bp, pcs)
        return out


def _decimals(x):
    x, n = F(x), 0
    while x.denominator != 1:
        x, n = x * 10, n + 1
    return n


def _pick_examples(chart, plan, designed):
    """Slopes the chart lists as occurring: each is given to the free line,
    among those whose stated decimals allow it, whose designed slope is
    nearest; only the slope is fixed, the band's program sets the intercept."""
    out = {}
    for s in _statements(chart, "coef_examples"):
        if s["coef"] != "c1":
            continue
        for v in (F(x) for x in s["values"]):
            held = any(p[1] == v for c in s["curves"] for p in
                       (designed[c][1] if c in designed else chart.other.get(c, ([], []))[1]))
            if held:
                continue
            best = min(((abs(designed[c][1][i][1] - v), c, i) for c in designed for i in
                        range(len(designed[c][1])) if i not in chart.fixed.get(c, {})
                        and (c, i) not in chart.slopes and (c, i) not in out
                        and designed[c][1][i][2] == 0
                        and chart.c1_decimals(c, i, len(designed[c][0])) >= _decimals(v)), default=None)
            if best:
                out[(best[1], best[2])] = v
    return out


def design(cat, plan=None):
    """The pieces of every curve, band by band from the lowest."""
    plan = plan or Plan()
    cat = dict(cat, statements=list(cat["statements"]) + _upper_statements(cat))
    desc = descriptor.load(cat["chart"])
    chart = _Chart(cat, desc)
    base = base_surface(chart)
    targets, examples = _quadratic_plan(chart, plan, desc.bands)
    quads = {band: (targets[band], examples if k == 0 else []) for k, band in enumerate(desc.bands)}
    done = {}
    _bands(chart, plan, desc.bands, quads, done, base)
    examples = _pick_examples(chart, plan, done)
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


def _bands(chart, plan, bands, quads, done, base):
    """Each band in turn: the relaxation chooses the bends (the surest first,
    each listed squared term on the piece likeliest to take it), then the
    integer program finds the coefficients with those bends. With
    ZARN_LADDER_KEEP naming a file, the bands designed are kept there and
    taken again by the next run while their statements are the same."""
    keep = os.environ.get("ZARN_LADDER_KEEP")
    kept = json.load(open(keep)) if keep and os.path.exists(keep) else {}
    for band in bands:
        key = "%s/%s" % (chart.desc.chart, band)
        if key in kept and kept[key]["statements"] == _digest(chart, band):
            done.update({c: ([F(x) for x in bp], [[F(v) for v in p] for p in pcs])
                         for c, (bp, pcs) in kept[key]["curves"].items()})
            continue
        print("  band %s ..." % band, flush=True)
        count, examples = quads[band]
        forced = None
        must = [k for k in chart.must if k[0] in {chart.desc.curve(band, s) for s in chart.desc.slots}
                and k[1] not in chart.fixed.get(k[0], {})]
        guide = None
        if count or must:
            b = _Band(chart, plan, band, quads[band], done, base)
            b.build()
            ranked, x = b.relaxed_bends()
            guide = b.table(x)
            forced = {}
            for piece in must:  # a listed bend: the allowed squared term nearest the relaxation's
                zs = b.bend[piece]
                c2 = sum((x[z] * o for z, o in zs), F(0))
                forced[piece] = min((o for _, o in zs), key=lambda o: abs(o - c2))
            for e in examples:
                best = max((r for r in ranked if r[1] not in forced), key=lambda r: (r[2] == e, r[0]))
                forced[best[1]] = e
            for sure, piece, c2 in ranked:
                if count is None or len(forced) >= count + len(must):
                    break
                if piece not in forced:
                    forced[piece] = c2
        got = _distinct_counts(chart, plan, band, quads[band], done, base, forced, guide)
        done.update(got)
        if keep:
            kept[key] = {"statements": _digest(chart, band), "curves": {
                c: ([str(x) for x in bp], [[str(v) for v in p] for p in pcs]) for c, (bp, pcs) in got.items()}}
            json.dump(kept, open(keep, "w"))


def _merge_plan(chart, band, got, done):
    """The joins of this band's rows that carry one polynomial on both
    sides, so that every `count_ranges` of pieces counted with equal
    neighbours once holds: each row at least so many joins as its most
    allows, and where no row designed reaches the fewest, the row that loses
    least by it that many (the joins between two lines of nearest slopes)."""
    rows = [chart.desc.curve(band, s) for s in chart.desc.slots]

    def joins(c):  # (cost, piece) of the joins between two free lines
        bp, pcs = got[c]
        out = []
        for i in range(len(bp)):
            a, b = (c, i), (c, i + 1)
            if any(k in chart.fixed.get(c, {}) or k in chart.slopes for k in (i, i + 1)):
                continue
            if pcs[i][2] or pcs[i + 1][2]:
                continue
            out.append((abs(pcs[i][1] - pcs[i + 1][1]), i))
        return sorted(out)

    def count(c, tab):
        pcs = tab[c][1] if c in tab else chart.other[c][1]
        return 1 + sum(1 for p, q in zip(pcs, pcs[1:]) if p != q)

    need = {}
    for s in _statements(chart, "count_ranges"):
        if not s.get("merge_equal") or "pieces" not in s["ranges"]:
            continue
        mine = [g[0] for g in s["groups"] if len(g) == 1 and g[0] in rows]
        if not mine:
            continue
        mn, mx = (None if v is None else int(v) for v in s["ranges"]["pieces"])
        for c in mine:
            if mx is not None:
                need[c] = max(need.get(c, 0), len(got[c][1]) - mx)
        others = [g[0] for g in s["groups"] if len(g) == 1 and g[0] not in rows and (g[0] in done or
                                                                                     g[0] in chart.other)]
        if mn is None or any(count(c, done) == mn for c in others):
            continue
        best = None
        for c in mine:
            k = len(got[c][1]) - mn
            js = joins(c)
            if len(js) >= k and (best is None or sum(j[0] for j in js[:k]) < best[0]):
                best = (sum(j[0] for j in js[:k]), c, k)
        if best:
            need[best[1]] = max(need.get(best[1], 0), best[2])
    return {c: sorted(i for _, i in joins(c)[:k]) for c, k in need.items() if k > 0}


def _distinct_counts(chart, plan, band, quads, done, base, forced, guide):
    """The band's integer program; where the chart counts pieces with equal
    neighbours once (`count_ranges`), with the joins `_merge_plan` asks for
    tied (chosen on `guide`, the relaxation's pieces, or on a first
    solution) and the slopes on both sides of every other join between two
    free pieces held apart, so that no further pieces come out as one."""
    counted = any(s.get("merge_equal") for s in _statements(chart, "count_ranges"))
    if guide is None or not counted:
        b = _Band(chart, plan, band, quads, done, base, forced=forced)
        b.build()
        guide = b.solve()
        if not counted:
            return guide
    ties = [(c, i) for c, js in _merge_plan(chart, band, guide, done).items() for i in js]
    apart = [(c, i) for c, (bp, pcs) in guide.items() for i in range(len(pcs) - 1) if (c, i) not in ties
             and i not in chart.fixed.get(c, {}) and i + 1 not in chart.fixed.get(c, {})
             and (forced or {}).get((c, i)) == (forced or {}).get((c, i + 1))]  # else their squared terms differ
    print("  band %s: %d joins tied, %d held apart" % (band, len(ties), len(apart)), flush=True)
    b = _Band(chart, plan, band, quads, done, base, forced=forced, ties=ties, apart=apart)
    b.build()
    return b.solve()


def _digest(chart, band):
    """What a band's design depends on: the statements, the bands below it, the fixed pieces."""
    fixed = {"%s/%s" % (c, i): [str(v) for v in p] for c, pcs in chart.fixed.items() for i, p in pcs.items()}
    fixed.update({"%s/%s/c1" % k: str(v) for k, v in chart.slopes.items()})
    h = hashlib.sha256(json.dumps([chart.cat["statements"], fixed], sort_keys=True).encode())
    return h.hexdigest() + "/%s" % band
