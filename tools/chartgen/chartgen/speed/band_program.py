"""A band's integer program: the Designer reads the band's statements and lays
its rows' variables (row_variables), then walks `BAND_PROGRAM`, each step
adding the rows its statement kinds ask for, prices the rows near the seed's
knots, solves, and reads the rows back (decode)."""
import os
from fractions import Fraction as F
from typing import Callable, NamedTuple

from ..statements import catalogue, shared
from .constraints import orders, counts_by_form, listed as constraints_listed, ends as constraints_ends
from . import vocabulary
from .constraints import values, pending_value_extent, frames, counts_by_place
from .constraints import last_pieces_within as constraints_last_pieces_within, level_starts as constraints_level_starts, pair_within
from .constraints import pieces_placed_by_degree, derived_unions as constraints_derived_unions, spread_of_rows
from .constraints import unequal_elsewhere as constraints_unequal_elsewhere
from .passes import solve_in_two_stages
from ..core import table, poly
from ..verify import verifier
from .vocabulary import dec
from . import geometry
from .decode import Decoding
from .row_variables import RowVariables


class Designer(RowVariables, Decoding):
    """One chart's integer programs, band by band, over whole knots on its grid and one cell kind per cell."""

    def __init__(self, desc, cat, seed):
        self.desc, self.cat, self.seed = desc, cat, seed
        self.voc = desc.data.get("vocabulary") or vocabulary.DEFAULT
        self.kinds = vocabulary.cell_kinds(self.voc)
        g = desc.data["grid"]
        self.grid = [F(g["from"]) + F(g["step"]) * j for j in range(int((F(g["to"]) - F(g["from"])) / F(g["step"])) + 1)]
        self.step = F(g["step"])
        cub = self.voc["cubic"]
        self.cubic_letter, self.cubic_span = cub["cells"], F(cub["span"])
        self.dip_letters = {d["cells"]: F(d["span"]) for d in self.voc["dips"]}
        # a bump is a dip upside down: its cells take the dip's letter in lower case
        for t, (phi, delta) in list(self.kinds.items()):
            if t[0] in self.dip_letters:
                self.kinds[t.lower()] = ((lambda f: lambda x: -f(x))(phi), -delta)
        self.dip_letters.update({L.lower(): w for L, w in list(self.dip_letters.items())})
        self.bends = vocabulary.install(self)  # the vocabulary's bends: elements like the dips
        self.cubic_signs, self.c2_set, self.placed_only = _cubic_rules(cat, desc, self.voc)
        self.cubic_signs = vocabulary.signs(desc, cat, self.voc, self.cubic_signs)  # a falling step counted
        self.windows = _degree_windows(cat, desc)
        self.off_stated = _off_ramps_stated(cat)
        self.c1_range = next(([F(x) for x in s["c1_range"]] for s in cat["statements"]
                              if s["kind"] == "census" and "c1_range" in s), None)
        self.cubic_c1 = vocabulary.cubic_c1_allowed(cat, self.voc)  # cubic steps only from listed linear coefficients
        if -1 in self.cubic_signs:  # a falling cubic step: the cubic upside down, in lower case
            for t, (phi, delta) in list(self.kinds.items()):
                if t[0] == self.cubic_letter:
                    self.kinds[t.lower()] = ((lambda f: lambda x: -f(x))(phi), -delta)
        self.bumps = False
        self.extra, self.others = {}, {}
        self.one_each = degrees_one_per_listed_row(cat, desc)
        self.knot_ramp_names = set()
        self.base_ramps = _ramp_kinds(self.voc, self.step, cat, self.kinds, self.knot_ramp_names)
        self.knot_ramp_places = vocabulary.knot_ramp_places(self.voc, desc.curve)
        self.ramp_kinds = dict(self.base_ramps)
        spans = dict(self.dip_letters, **{self.cubic_letter: self.cubic_span, self.cubic_letter.lower(): self.cubic_span})
        self.inner = [L + "abcdefgh"[j] for L, w in spans.items() for j in range(int(w / self.step) - 1)]

    # --- the cubic step as stored ----------------------------------------------
    def cubic(self, m, v, sign=1):
        return vocabulary.cubic_step(m, v, sign, self.voc) + [F(0)]

    def phi(self, t, a, x):
        """Kind t's value at x over the cell from a, less the knot at a."""
        if t[0].upper() == self.cubic_letter:
            j = "abc".index(t[1])
            m = a - self.step * j + self.cubic_span / 2
            base = [0, 1, 1][j]
            sign = 1 if t[0] == self.cubic_letter else -1
            return poly.peval(self.cubic(m, 0, sign), x) + sign * (1 - base)
        return self.kinds[t][0](x - a)

    # --- one band ------------------------------------------------------------------
    def band(self, band, time_limit=300, targets=None, bumps=0, form_targets=None, counts=None, extent_reach=()):
        """The band's rows solved, {curve: (bp, pieces)} or None, and the
        solver's message; `targets` {degree: pieces} are met where they can
        be, `bumps` places exactly that many bumps, `counts` {key: (least,
        most)} bounds the band's pieces, breakpoints or pieces of degrees
        ("pieces", "breakpoints", "0", "2,3": as `count_ranges` counts)."""
        self.bumps = bool(bumps)
        curves = [self.desc.curve(band, s) for s in self.desc.slots]
        st = geometry.Statements(self.cat, curves)
        program = BandProgram(band, time_limit, targets, bumps, form_targets, counts, extent_reach, curves, st)
        for step in BAND_PROGRAM:
            missing = step.build(self, program)
            if missing is not None:  # the band has no program
                return None, missing
        m, cost = program.m, program.cost
        m.minimize(cost)
        presolve = os.environ.get("ZARN_DESIGN_PRESOLVE") == "1"
        sol = m.solve(time_limit=time_limit, gap=0.02, presolve=presolve)
        if sol is None and presolve and m.status == 2:  # a presolve can call a feasible program infeasible
            sol = m.solve(time_limit=time_limit, gap=0.02, presolve=False)
        vocabulary.snap(m, sol)
        if sol is None:
            return None, m.message
        self.sol = sol
        return {c: self.decode(c, sol) for c in curves}, m.message

    def _count(self, curves, key):
        """The band's count of `key` as an expression: "pieces", "breakpoints",
        or degrees ("0", "2,3")."""
        e = {}

        def add(k, a):
            e[k] = e.get(k, 0) + a
        for c in curves:
            v, given = self.rv[c], self.rows[c].given
            if key in ("pieces", "breakpoints"):
                if v is None:
                    add(None, len(given[0]) + (key == "pieces"))
                else:
                    for k, a in v["nbp"].items():
                        add(k, a)
                    add(None, key == "pieces")
                continue
            for d in (int(x) for x in str(key).split(",")):
                if v is None:
                    add(None, sum(1 for p in given[1] if poly.degree(p) == d))
                else:
                    for k, a in v.get("deg%d" % d, {}).items():  # a free row holds no piece above degree 3
                        add(k, a)
        return e

    def _cross_between(self, s):
        """The other chart's curve less ours within [min, max] at every step,
        within the statement's `tol`; at a place listed outside, the entry's
        own bounds (a curve-wide entry widens the rule), at one listed equal,
        zero (`relations.d_bounds`)."""
        from ..core import descriptor
        from ..statements.relations import d_bounds
        import os
        chart = s["chart"]
        if chart not in self.others:
            path = os.environ.get("ZARN_TABLE_" + chart.upper()) or os.path.join(
                catalogue.REPO, descriptor.load(chart).output)
            self.others[chart] = table.Table(path)
        other = self.others[chart]
        lo, hi, step = F(s["lo"]), F(s["hi"]), F(s["step"])
        for mine, theirs in geometry.pairs_of(s):
            if theirs not in other.curves:
                continue
            x = lo
            while x <= hi:
                got = d_bounds(s, mine, x)
                if got is not None:
                    t = float(other(theirs, x))
                    e = self.expr(mine, x)
                    m_lo = -float("inf") if got[1] is None else t - float(got[1]) - 1e-6
                    m_hi = float("inf") if got[0] is None else t - float(got[0]) + 1e-6
                    self.m.add(e, m_lo, m_hi)
                x += step

    def _extra_lines(self, st, slopes):
        """{cell kind: (slope, spans)}: lines of a listed slope other than the
        ramp, whole knots over a grid step, where a form count over the chart
        places such a line between two breakpoints (only there)."""
        ramp = F(self.voc["ramp"]) / self.step
        out = {}
        for s in st("chart_form_counts") + st("form_counts"):
            for f in s["forms"]:
                c1 = f.get("match", {}).get("c1")
                if f.get("degree") != 1 or not isinstance(c1, str) or f.get("lo") is None or f.get("hi") is None:
                    continue
                sl = F(c1)
                if sl in slopes and abs(sl) != ramp and sl != 0 and (sl * self.step).denominator == 1 \
                        and sl not in self.base_ramps.values():
                    t = "=" + dec(sl)
                    out.setdefault(t, (sl, [], f["count"]))[1].append((F(f["lo"]), F(f["hi"])))
        for sl, n in counts_by_form.inner(self.cat, self.desc, self.step,
                                            {ramp, -ramp} | set(self.base_ramps.values())).items():
            out.setdefault("=" + dec(sl), (sl, [], n))[1].append(counts_by_form.WIDE)  # anywhere between knots
        for t, (sl, spans, n) in out.items():
            self.kinds[t] = ((lambda sl: lambda x: sl * x)(sl), int(sl * self.step))
        return out

    def _turns(self, s, union, xs):
        """[(relative knots, v or None)]: the patterns of whole knots (a step
        of at most 1 kt per grid step) whose polynomial over [lo, hi] rises
        or dips inside it as the statement says; with a stated value, the
        whole knot v the pattern starts from. Fewest knot changes first."""
        import itertools
        lo, hi = F(s["lo"]), F(s["hi"])
        n = (hi - lo) / self.step
        row = self.rows[s["curve"]]
        if lo not in union or hi not in union or lo not in xs or hi not in xs or n.denominator != 1 or not 2 <= n <= 3:
            return []
        if any(row.fixed_at(x) for x in (lo, (lo + hi) / 2, hi - F(1, 100))):
            return []
        out = []
        sign = 1 if s["which"] == "max" else -1
        for d in itertools.product((-1, 0, 1), repeat=int(n)):
            knots = [sum(d[:j]) for j in range(int(n) + 1)]
            c = self.voc["cubic"]
            p = geometry.centred(geometry.poly_through(lo, knots, self.step, c["c1_decimals"], c["c3_decimals"]),
                                 lo, hi, knots[-1], self.desc.data["precision"])
            if poly.degree(p) < 2:
                continue
            v = F(0)
            if "value" in s:
                from ..statements.shared import critical_points
                rel = sign * max(sign * poly.peval(p, x) for x in critical_points(p, lo, hi))
                v = F(s["value"]) - rel
                if abs(v - round(v)) > F(s["value_tol"]):
                    continue
                v = F(round(v))
            q = [p[0] + v] + p[1:]
            ends = [[poly.peval(q, x)] + [F(0)] * 4 for x in (lo, hi)]
            if verifier.check(s, table.Table.of({s["curve"]: ([lo, hi], [ends[0], q, ends[1]])}), None)[0]:
                out.append((sum(abs(x) for x in d), knots, v if "value" in s else None))
        out.sort(key=lambda o: o[0])
        return [(k, v) for _, k, v in out[:6]]

    def _relations(self, st, curves):
        """Rows in weight order but at the listed places (`pair_order`),
        rows close together (`spread` with a max), sums of rows (`combo`;
        a term of another band read on the seed), breakpoints per row
        (`breakpoint_count`, census `min_bp`, the most of a `count_ranges`
        of single curves), as linear constraints at the knots and tenths."""
        m, eps = self.m, 1e-4
        self._pair_orders(st, m, eps)
        for s in st("spread"):
            if "max" not in s or len(s["curves"]) != 2:
                continue
            a, z = s["curves"]
            for x in self.samples(F(s["lo"]), F(s["hi"])):
                d = geometry.sub(self.expr(a, x), self.expr(z, x))
                m.add(d, -float(F(s["max"])) + 1e-6, float(F(s["max"])) - 1e-6)
        pair_within.hold(self, st)
        spread_of_rows.hold(self, st)  # a spread of several rows, where the vocabulary asks
        values.hold(self, st)
        pending_value_extent.hold(self, curves)  # a pending extent's bounds
        counts_by_form.hold(self, curves)  # the constant pieces' values
        self._combos(st, m)
        self._breakpoints_per_row(st, curves, m)

    def _pair_orders(self, st, m, eps):
        """Rows in weight order over a `pair_order`'s window but at its exceptions, a stated fall no larger."""
        for s in st("pair_order"):
            lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
            # a reversal under `allow` is the rounding of written coefficients, held to half of it; with the
            # vocabulary's `allow_whole` a bound the sheet states (a lighter row at most so much above), held whole
            least = (-float(F(s["allow"])) + 1e-6 if self.voc.get("allow_whole") else
                     -float(F(s["allow"])) / 2 - 1e-6) if "allow" in s else -1e-7
            exc = {tuple(e["pair"]): e for e in s.get("exceptions", [])}
            for up, low in (tuple(p) for p in s["pairs"]):
                e = exc.get((up, low))
                # an exception from the window's start frees the start too, as the verifier and the proofs read it
                spans = [(lo, hi)] if e is None else ([(lo, F(e["from"]) - tol)] if F(e["from"]) - tol > lo else []) \
                    + ([(F(e["to"]) + tol, hi)] if "to" in e and F(e["to"]) + tol < hi else [])
                for a, z in spans:
                    for x in (self.samples(a, z) if a <= z else []):
                        m.add(geometry.sub(self.expr(up, x), self.expr(low, x)), least)
                        if a < x:  # and where a piece ends: its rounding may leave it off the next one
                            m.add(geometry.sub(self.expr(up, x, True), self.expr(low, x, True)), least)
                if e is not None and e.get("reversed"):
                    a = F(e["from"]) + F(e.get("gap", tol))
                    for x in self.samples(a, hi):  # just past a crossing at the onset: its own margin
                        m.add(geometry.sub(self.expr(low, x), self.expr(up, x)), float(F(e.get("margin", 0))) +
                              (counts_by_form.past_onset(eps, x, e) if x > a or "margin" not in e else 1e-9))
            for up, low, a, z, most in shared.most_spans(s, exc, lo, hi):  # a stated fall no larger over rows
                if up in self.rows and low in self.rows:
                    for x in self.samples(a, z):
                        m.add(geometry.sub(self.expr(up, x), self.expr(low, x)), least - float(most))

    def _combos(self, st, m):
        """Sums of rows (`combo`): a term of another band read on the seed, kept where it can be."""
        seed = table.Table.of(self.seed) if self.seed else None
        for j, s in enumerate(st("combo")):
            e = {}
            for t in s["terms"]:
                x, w = F(t["x"]), F(t["weight"])
                te = self.expr(t["curve"], x) if t["curve"] in self.rows else {None: float(seed(t["curve"], x))}
                for k, a in te.items():
                    e[k] = e.get(k, 0) + float(w) * a
            lo, hi = float(F(s["value"]) - F(s["tol"])) - 1e-6, float(F(s["value"]) + F(s["tol"])) + 1e-6
            if all(t["curve"] in self.rows for t in s["terms"]):
                m.add(e, lo, hi)
            else:  # the other band as the seed has it, which need not hold yet: kept where it can be
                dev = m.var("cdev%d" % j, 0, 100, integer=False)
                m.add({**e, dev: 1}, lo)
                m.add({**e, dev: -1}, hi=hi)
                self.soft[dev] = 200

    def _breakpoints_per_row(self, st, curves, m):
        """Rows one constant (`constant_rows`), breakpoints per row (`breakpoint_count`, census `min_bp`,
        the most of a `count_ranges` of single curves)."""
        for s in st("constant_rows"):  # exactly these rows one constant, of that value
            const = {e["curve"]: F(e["value"]) for e in s["constant"]}
            for c in s["curves"]:
                if self.rv[c] is None:
                    continue
                if c in const:
                    m.eq(self.rv[c]["nbp"], 0)
                    m.eq(self.expr(c, self.xs[0]), float(const[c]))
                else:
                    m.add(self.rv[c]["nbp"], 1)
        for s in st("breakpoint_count"):
            for c in s["curves"]:
                if self.rv[c] is not None:
                    m.eq(self.rv[c]["nbp"], s["count"])
        for s in st("census"):
            for c in s["curves"] if "min_bp" in s else []:
                if self.rv[c] is not None:
                    m.add(self.rv[c]["nbp"], s["min_bp"])
        for s in st("count_ranges"):
            most = s["ranges"].get("breakpoints", [None, None])[1]
            for c in (g[0] for g in s["groups"] if g[0] in curves):
                if most is not None and self.rv[c] is not None:
                    m.add(self.rv[c]["nbp"], hi=int(most))
            self._piece_range(m, s, curves)

    def _cell_start(self, v, ks):
        """The temperature a cell (its kinds dict) starts at."""
        c = next(c for c, k in v["K"].items() if k is ks)
        return self.xs[c - 1]

    def _element(self, letter, a, v=0):
        """The piece of a dip, bump or cubic step from a, through knot v at a."""
        span = self.dip_letters.get(letter) or self.cubic_span
        if letter in self.bends:
            return vocabulary.piece(self.voc, self.bends[letter], a, v)
        if letter.upper() == self.cubic_letter:
            sign = 1 if letter == self.cubic_letter else -1
            return self.cubic(a + span / 2, v + sign, sign)
        depth = vocabulary.dip_depth(self.voc, span) * (-1 if letter.islower() else 1)
        return vocabulary.quad_dip(a, a + span, v, depth) + [F(0), F(0)]

    def _element_ok(self, cid, letter, a):
        """A dip, bump or cubic step from a: its squared term one the census
        lists (`c2_set`), its degree within the band's highest, a cubic of
        a sign placed curve by curve only where it is placed."""
        span = self.dip_letters.get(letter) or self.cubic_span
        if letter.upper() == self.cubic_letter:
            sign = 1 if letter == self.cubic_letter else -1
            c2 = self.cubic(a + span / 2, 0, sign)[2]
            if self.max_degree is not None and self.max_degree < 3:
                return False
            if sign in self.placed_only and (cid, a) not in self.placed_only[sign]:
                return False
            if any(_window_bars(w, 3, a, a + span) for w in self.windows):
                return False
            if self.cubic_c1 and not self.cubic_c1(cid, a, self._element(letter, a)[1]):
                return False
        elif letter in self.bends:
            c2 = self._element(letter, a)[2]
            if self.max_degree is not None and self.max_degree < 2:
                return False
        else:
            depth = vocabulary.dip_depth(self.voc, span) * (-1 if letter.islower() else 1)
            c2 = vocabulary.quad_dip(a, a + span, 0, depth)[2]
            if self.max_degree is not None and self.max_degree < 2:
                return False
        if self.c1_range and not self.c1_range[0] <= self._element(letter, a)[1] <= self.c1_range[1]:
            return False
        if not frames.listed_form(self, letter, a):
            return False
        return self.c2_set is None or c2 in self.c2_set

    def _reach_degree(self, st, curves):
        """The band's highest degree (census `max_degree`) held by some piece."""
        d = self.max_degree
        if d is None or d < 1 or d > 3:
            return
        if any(poly.degree(p) >= d for c in curves for p in (self.rows[c].given or ([], []))[1]):
            return
        if any(poly.degree(p) >= d for c in curves for a, b, p in self.rows[c].fixed):
            return
        e = {}
        for c in curves:
            if self.rv[c] is not None:
                for k, a in self.rv[c]["deg%d" % d].items():
                    e[k] = e.get(k, 0) + a
        self.m.add(e, 1)

    countable = staticmethod(geometry.countable)

    def _ranges(self, m, st):
        """A `range` of one curve: within its least and greatest value over
        its stretch (a point where lo = hi), at the knots and tenths of cells."""
        for s in st("range"):
            for x in self.samples(F(s["lo"]), F(s["hi"])):
                m.add(self.expr(s["curve"], x), float(F(s["min"])), float(F(s["max"])))

    def _piece_range(self, m, s, curves):
        """A `count_ranges` of pieces per curve: one more piece than
        breakpoints, so the breakpoints between the fewest and the most less
        one (equal neighbours counted once can only be fewer)."""
        few, most = s["ranges"].get("pieces", [None, None])
        for c in (g[0] for g in s["groups"] if g[0] in curves):
            if self.rv[c] is not None and most is not None:
                m.add(self.rv[c]["nbp"], int(few) - 1 if few is not None else -float("inf"), int(most) - 1)

    def _last_constant(self, m, st):
        """A census `last_const`: the listed rows end level, every other row
        of it in a line that is not level (a ramp to an off-grid breakpoint
        and level beyond ends level)."""
        for s in st("last_const"):
            for c in s["curves"]:
                if self.rv[c] is None:
                    continue
                for sl, b in self.rv[c]["tail"].items():
                    level = isinstance(sl, tuple) or sl == 0
                    if level != (c in s["last_const"]):
                        m.fix(b, 0)

    def samples(self, lo, hi):
        pts = set()
        offs = [t[1] for v in self.rv.values() if v for t in v["tail"] if isinstance(t, tuple)]
        for g in [lo, hi] + list(self.xs) + offs:
            if lo <= g <= hi:
                pts.add(g)
        for a, b in zip(self.xs, self.xs[1:]):
            for j in range(1, 10):
                x = a + (b - a) * j / 10
                if lo <= x <= hi:
                    pts.add(x)
            for t in self._turning_offsets():
                if lo <= a + t <= hi:
                    pts.add(a + t)
        return sorted(pts)

    def _turning_offsets(self):
        """Where in a cell a cubic step turns (its middle ± sqrt(d / 3e), to
        4 decimals), so that relations hold at its small overshoot too."""
        c = self.voc["cubic"]
        r = vocabulary.rnd(F(float(F(c["d"]) / (3 * F(c["e"]))) ** 0.5), 4)
        return sorted({(self.cubic_span / 2 + sg * r) % self.step for sg in (1, -1)})


def _listed(v):
    return [] if v is None else v if isinstance(v, list) else [v]


def _off_ramps_stated(cat):
    """Whether the chart counts its pieces ending at off-grid breakpoints (a
    placement rule selecting them by `hi` with a `count`) and states as many
    row by row (`piece_between` or a row's `form_counts` ending there)."""
    for s in cat["statements"]:
        for r in s.get("rules", []) if s["kind"] == "placement" else []:
            his = r["select"].get("hi") if set(r["select"]) == {"hi"} else None
            if not isinstance(his, list) or "count" not in r:
                continue
            his = {F(x) for x in his}
            n = sum(1 for t in cat["statements"] if t["kind"] == "piece_between" and F(t["hi"]) in his)
            n += sum(1 for t in cat["statements"] if t["kind"] == "form_counts" and len(t["curves"]) == 1
                     for f in t["forms"] if f.get("hi") is not None and F(f["hi"]) in his)
            return n == r["count"]
    return False


def _degree_windows(cat, desc):
    """The chart-wide `placement` rules that keep a degree out of the pieces
    starting or ending in a bin (cubics only between two temperatures)."""
    every = set(desc.curves())
    return [r for s in cat["statements"] if s["kind"] == "placement" and set(s["curves"]) == every
            and not s.get("pending") and not s.get("conflict") for r in s["rules"]
            if set(r.get("select", {})) <= {"start", "end"} and r.get("select") and "counts" not in r]


def _window_bars(rule, degree, lo, hi):
    """Whether the rule bars a piece of that degree from lo to hi."""
    from ..statements.shared import in_bin
    return degree not in rule.get("degrees", [degree]) and all(
        in_bin(x, rule["select"][k]) for k, x in (("start", lo), ("end", hi)) if k in rule["select"])


def _reach_sides(cat, s, extent_reach, curves):
    """The ends of a `value_extent` some row of the band is to reach: those
    asked for, and both ends of an extent stated of this band's rows alone."""
    asked = [r for sid, r in extent_reach if sid == s["id"]]
    own = next(x for x in cat["statements"] if x["id"] == s["id"])["curves"]
    return asked or (["min", "max"] if set(own) <= set(curves) else [])


def _cubic_rules(cat, desc, voc):
    """The signs of cubic step the chart may hold (rising only, unless a
    census `c3_set` lists the falling one too), the squared terms a census
    allows (`c2_set`, or None), and for a sign whose chart-wide count
    (`form_counts` on c3) is all placed curve by curve (a curve's own
    `form_counts` from lo to hi) those places {sign: {(curve, lo)}}."""
    c3 = vocabulary.rnd(F(1, voc["cubic"]["d"]), voc["cubic"]["c3_decimals"])
    sets = [s for s in cat["statements"] if s["kind"] == "census" and "c3_set" in s]
    signs = [1]
    if sets:
        listed = {F(x) for s in sets for x in s["c3_set"]}
        signs = [sg for sg in (1, -1) if sg * c3 in listed]
    c2 = [s for s in cat["statements"] if s["kind"] == "census" and "c2_set" in s]
    c2_set = {F(x) for s in c2 for x in s["c2_set"]} if c2 else None
    every = set(desc.curves())
    placed, totals = {}, {}
    for s in cat["statements"]:
        if s["kind"] != "form_counts":
            continue
        for f in s["forms"]:
            if f.get("degree") != 3 or "c3" not in f.get("match", {}):
                continue
            if set(s["curves"]) != every and not (len(s["curves"]) == 1 and "lo" in f):
                continue  # a count over another chart's curves too (a pair's): not this chart's
            sgs = {1 if F(v) > 0 else -1 for v in _listed(f["match"]["c3"])}
            if len(sgs) != 1:  # a count over both signs places neither
                continue
            sg = sgs.pop()
            if set(s["curves"]) == every:
                totals[sg] = totals.get(sg, 0) + f["count"]
            elif len(s["curves"]) == 1 and "lo" in f:
                placed.setdefault(sg, set()).add((s["curves"][0], F(f["lo"])))
    only = {sg: p for sg, p in placed.items() if totals.get(sg) == len(p)}
    for sg in only:
        if sg not in signs:
            signs.append(sg)
    return signs, c2_set, only


def _end_line_slopes(cat):
    """The slopes of the end lines, or of all lines, a `form_counts` lists."""
    out = []
    for s in cat["statements"]:
        for f in s.get("forms", []) if s["kind"] == "form_counts" else []:
            if f.get("degree") == 1 and f.get("hi", None) is None and f.get("lo", None) is None \
                    and "c1" in f.get("match", {}):
                c1 = f["match"]["c1"]
                out += [F(x) for x in (c1 if isinstance(c1, list) else [c1])]
    return out


def _c0_decimals(cat):
    """The decimals a `precision` statement allows the constant terms, or None."""
    d = [s["decimals"]["c0"] for s in cat["statements"] if s["kind"] == "precision"
         and isinstance(s.get("decimals", {}).get("c0"), int)]
    return min(d) if d else None


def _ramp_kinds(voc, step, cat, kinds, knot_names=None):
    """The ramp cells {name: slope}: the vocabulary's rise and fall, and a
    ramp of every other slope a census lists for the straight pieces between
    breakpoints (`inner_linear`) that keeps whole knots over a grid cell
    ("V-2": a fall of 2 kt a cell); each added to the cell kinds."""
    r = F(voc["ramp"]) / step
    out = {"U": r, "D": -r}
    for s in cat["statements"]:
        for sl, width in (s.get("inner_linear") or {}).get("ramps", []) if s["kind"] == "census" else []:
            d = F(sl) * step
            if d.denominator == 1 and F(sl) not in out.values() and d != 0:
                name = "V%+d" % d
                out[name] = F(sl)
                kinds[name] = ((lambda d: lambda t: t * d / step)(d), int(d))
    added = _vocabulary_ramps(voc, step, out, kinds)
    if knot_names is not None:
        knot_names.update(added)
    counts_by_form.further_ramps(voc, step, out)
    vocabulary.ramps(voc, step, out, kinds)
    return out


def _vocabulary_ramps(voc, step, out, kinds):
    """The ramps the vocabulary lists by whole knots a cell (`knot_ramps`:
    "V+3" a rise of 3 kt a cell), each added to the ramp cells and the cell
    kinds; the names added."""
    added = []
    for d in voc.get("knot_ramps", []):
        d = int(d)
        if d != 0 and F(d) / step not in out.values():
            name = "V%+d" % d
            out[name] = F(d) / step
            kinds[name] = ((lambda d: lambda t: t * d / step)(d), d)
            added.append(name)
    return added


def chart_counts(cat, desc):
    """The chart's stated pieces by degree (a `degree_counts` over every curve), or None."""
    every = set(desc.curves())
    dc = next((s for s in cat["statements"] if s["kind"] == "degree_counts" and set(s["curves"]) == every
               and geometry.is_target(s)), None)
    if dc is None:  # or the censuses of the pieces by degree, merged (equal neighbours once)
        from .constraints.counts_by_place import census_degrees
        return census_degrees(cat, every, geometry.is_target)
    return {int(d): n for d, n in dc["degrees"].items()} if dc else None


def degrees_one_per_listed_row(cat, desc):
    """The degrees whose stated chart count is the number of curves listed
    as holding them: each of those holds exactly one such piece."""
    want = chart_counts(cat, desc) or {}
    listed = {}
    for s in cat["statements"]:
        if s["kind"] == "degree_places" and "listed" in s:
            listed[s["degree"]] = listed.get(s["degree"], 0) + len(s["listed"])
    return {d for d, n in listed.items() if want.get(d) == n}



class Step(NamedTuple):
    """One step of a band's program: the statement kinds it reads (as
    `geometry.Statements` splits them: `chart_census` and `chart_form_counts`
    are a chart-wide statement's share of the band), and what it adds."""
    reads: tuple
    build: Callable  # (designer, program) -> None, or why the band has no program


class BandProgram:
    """What the steps of one band's program share: the band, what it is asked
    to keep, its statements, and the program and rows as the steps lay them."""

    def __init__(self, band, time_limit, targets, bumps, form_targets, counts, extent_reach, curves, st):
        self.band, self.time_limit, self.targets, self.bumps = band, time_limit, targets, bumps
        self.form_targets, self.counts, self.extent_reach = form_targets, counts, extent_reach
        self.curves, self.st = curves, st


def lay_grid_over_union(designer, program):
    """The band's breakpoint union and the grid temperatures it spans; the most degree a census allows."""
    st = program.st
    census = next((s for s in st("census") if "bp_union" in s), {})
    designer.max_degree = next((s["max_degree"] for s in st("census") if "max_degree" in s), None)
    union = [F(b) for b in census.get("bp_union", [])]
    on_grid = [b for b in union if b in designer.grid]
    xs = [g for g in designer.grid if on_grid[0] <= g <= on_grid[-1]]
    program.census, program.union, program.xs = census, union, xs


def offer_end_line_slopes(designer, program):
    """The slopes a row's end line may take: stated, listed, off-grid ramps, less those a census leaves out."""
    curves, st, union, xs = program.curves, program.st, program.union, program.xs
    slopes = [F(v) for s in st("census") if "slopes" in s for v in s["slopes"]] or \
        [F(v) for s in st("chart_census") if "slopes" in s for v in s["slopes"]] or \
        [F(v) for s in st("chart_form_counts") for f in s["forms"] if f.get("degree") == 1
         for v in _listed(f.get("match", {}).get("c1"))]
    tail_slopes = [F(0)] + sorted({v for v in slopes if v >= 0} | set(_end_line_slopes(designer.cat))
                                  | counts_by_form.end_slopes(designer.cat, designer.desc)
                                  | {F(x) for x in designer.voc.get("end_slopes", [])} - {F(0)})
    tail_slopes += [("off", x, d) for x in union if x not in designer.grid and x > xs[-1]
                    for d in constraints_ends.rises(designer.voc)
                    if counts_by_form.slope_allowed(designer.cat, curves, F(d) / (x - xs[-1]))]
    tail_slopes = constraints_ends.tail_slopes(st, curves, tail_slopes)  # a census's slopes of last pieces
    tail_slopes = counts_by_place.tail_slopes(st, curves, tail_slopes)  # and a chart-wide one's
    tail_slopes = counts_by_form.tail_slopes(designer.cat, designer.desc, tail_slopes)  # a piece_forms of last lines
    program.slopes, program.tail_slopes = slopes, tail_slopes


def list_extra_lines(designer, program):
    """End lines' constant decimals, and the lines of a listed slope as cell kinds of their own."""
    st, slopes = program.st, program.slopes
    designer.c0_dec = _c0_decimals(designer.cat)
    if designer.c0_dec is None:  # the vocabulary's decimals of an end line's constant term
        designer.c0_dec = designer.voc.get("end_c0_decimals")
    designer.extra = designer._extra_lines(st, slopes)
    designer.ramp_kinds = dict(designer.base_ramps, **{t: e[0] for t, e in designer.extra.items()})


def open_program_with_rows(designer, program):
    """The integer program, and each row with its fixed pieces."""
    curves, st, xs = program.curves, program.st, program.xs
    from ..core.milp import Model  # numpy and scipy: only a band's program needs them
    m = Model()
    rows = {c: geometry.Row(c, st, xs) for c in curves}
    designer.m, designer.xs, designer.rows = m, xs, rows
    program.m, program.rows = m, rows


def turns_inside(designer, program):
    """A stated rise or dip inside an interval as an element through whole knots."""
    st, union, xs, rows = program.st, program.union, program.xs, program.rows
    for s in st("extreme_at"):  # a rise or dip inside an interval: an element through whole knots
        if rows[s["curve"]].given is None:
            pats = designer._turns(s, union, xs)
            if pats:
                rows[s["curve"]].shifted.append((F(s["lo"]), F(s["hi"]), [p for p, v in pats],
                                                 [v for p, v in pats], True))


def stated_cubics(designer, program):
    """Stated cubics through whole knots."""
    st, union, xs, rows = program.st, program.union, program.xs, program.rows
    constraints_listed.install(designer, st, rows, union, xs)  # stated cubics through whole knots


def lay_row_variables(designer, program):
    """Each free row's variables: knots, cells and end line."""
    curves, xs, tail_slopes, m = program.curves, program.xs, program.tail_slopes, program.m
    rows = program.rows
    rv = {c: designer._row_vars(m, rows[c], xs, tail_slopes) for c in curves}
    designer.rv = rv
    program.rv = rv


def level_ends(designer, program):
    """Rows that end level."""
    curves = program.curves
    constraints_ends.hold_levels(designer, curves)


def against_other_chart(designer, program):
    """Against another chart's rows, one-sided ranges, shares and the band's census."""
    curves, st = program.curves, program.st
    orders.hold(designer, st, curves)  # against another chart's rows, one-sided ranges, shares, census


def last_pieces_within(designer, program):
    """Last pieces starting within a stated stretch."""
    curves, st = program.curves, program.st
    constraints_last_pieces_within.hold(designer, st, curves)  # last pieces starting within a stated stretch


def kept_falls(designer, program):
    """The seed's falls inside a window that counts them."""
    curves, st = program.curves, program.st
    counts_by_place.hold(designer, st, curves)  # the seed's falls inside a window that counts them


def breakpoint_counts(designer, program):
    """Breakpoints only on the union, each row's number of them within the census's bounds, the bounds reached."""
    curves, st, union, xs = program.curves, program.st, program.union, program.xs
    m, rows, rv = program.m, program.rows, program.rv
    n = len(xs)
    cost = {}
    # breakpoints, pieces and degrees
    lo_hi = next((s["bp_count"] for s in st("census") if "bp_count" in s), None)
    reach = [{}, {}]
    for c in curves:
        v = rv[c]
        if v is None:
            continue
        for i in range(n):
            if xs[i] not in union and v["bp"][i] is not None:
                m.fix(v["bp"][i], 0)
        if lo_hi:
            m.add(v["nbp"], lo_hi[0], lo_hi[1])
            for j, (bound, sign) in enumerate(((lo_hi[0], 1), (lo_hi[1], -1))):
                z = m.binary("%s.reach%d" % (c, j))
                reach[j][z] = 1
                # z: this row has exactly the fewest (most) breakpoints
                m.add({**{k: sign * a for k, a in v["nbp"].items()}, z: 30}, hi=sign * bound + 30)
    for j in range(2 if lo_hi else 0):
        given = [len(rows[c].given[0]) for c in curves if rv[c] is None]
        if lo_hi[j] not in given:
            m.add(reach[j], 1)
    program.cost = cost


def union_breakpoints_used(designer, program):
    """Every grid breakpoint of the union used by some row."""
    curves, union, xs, m = program.curves, program.union, program.xs, program.m
    rows, rv = program.rows, program.rv
    for i, x in enumerate(xs):
        if x in union:
            e = {}
            const = 0
            for c in curves:
                if rv[c] is None:
                    const += x in rows[c].given[0]
                elif rv[c]["bp"][i] is None:
                    const += rv[c]["fixed_bp"].get(x, 0)
                else:
                    e[rv[c]["bp"][i]] = 1
            if const == 0:
                m.add(e, 1)


def off_grid_breakpoints_used(designer, program):
    """Every off-grid breakpoint of the union ended on by some row's end line."""
    curves, union, xs, m = program.curves, program.union, program.xs, program.m
    rows, rv = program.rows, program.rv
    for x in union:
        if x not in designer.grid and x > xs[-1]:
            e = {b: 1 for c in curves if rv[c] is not None for t, b in rv[c]["tail"].items()
                 if isinstance(t, tuple) and t[1] == x}
            if not any(x in rows[c].given[0] for c in curves if rv[c] is None):
                m.add(e, 1)


def band_pieces(designer, program):
    """The band's stated number of pieces."""
    curves, census, m, rows = program.curves, program.census, program.m, program.rows
    rv = program.rv
    if "pieces" in census:
        e, const = {}, 0
        for c in curves:
            if rv[c] is None:
                const += len(rows[c].given[1])
            else:
                for k, a in rv[c]["nbp"].items():
                    e[k] = e.get(k, 0) + a
                const += 1
        e[None] = e.get(None, 0) + const
        m.eq(e, census["pieces"])


def degree_places(designer, program):
    """Pieces of a degree only on the rows listed as holding them."""
    curves, st, m, rv = program.curves, program.st, program.m, program.rv
    for s in st("degree_places"):
        if "pieces" in s:  # exactly the listed pieces of that degree
            pieces_placed_by_degree.hold(designer, s, curves)
            continue
        d, listed = s["degree"], set(s.get("listed", []))
        for c in curves:
            if rv[c] is None:
                continue
            e = dict(rv[c]["deg%d" % d])
            if c in listed:
                m.add(e, 1, 1 if d in designer.one_each else float("inf"))
            else:
                m.add(e, hi=0)


def bumps_placed(designer, program):
    """Exactly the bumps the band is asked to place."""
    bumps, curves, m, rv = program.bumps, program.curves, program.m, program.rv
    if bumps:
        e = {}
        for c in curves:
            if rv[c] is not None:
                e.update(rv[c].get("bump", {}))
        m.eq(e, bumps)


def example_slopes(designer, program):
    """An end line of each listed example slope."""
    curves, st, m, rows = program.curves, program.st, program.m, program.rows
    rv = program.rv
    for s in st("coef_examples"):
        if s["coef"] != "c1":
            continue
        for val in s["values"]:
            e = {}
            have = any(p[1] == F(val) and not any(p[2:]) for c in curves for a, b, p in rows[c].fixed)
            for c in curves:
                if rv[c] is not None and F(val) in rv[c]["tail"]:
                    e[rv[c]["tail"][F(val)]] = 1
            if not have:
                m.add(e, 1)


def form_targets(designer, program):
    """The form counts the band is asked to keep, priced where missed."""
    form_targets, curves, m, rows = program.form_targets, program.curves, program.m, program.rows
    rv, cost = program.rv, program.cost
    for j, (f, want, *most) in enumerate(form_targets or []):  # most: the deviation allowed (300)
        e, ok = {}, True
        for c in curves:
            if rv[c] is None:  # a given row: its own count
                if designer.countable(f):
                    e[None] = e.get(None, 0) + geometry.form_count({c: rows[c].given}, [c], f)
                continue
            fe = designer.form(rv[c], f)
            if fe is None:
                ok = False
                break
            for k, a in fe.items():
                e[k] = e.get(k, 0) + a
        if ok:
            dev = m.var("fdev%d" % j, 0, most[0] if most else 300, integer=False)
            m.add({**e, dev: -1}, hi=want)
            m.add({**e, dev: 1}, lo=want)
            cost[dev] = cost.get(dev, 0) + 50


def degree_targets(designer, program):
    """The pieces by degree the band is asked to keep, priced where missed."""
    targets, curves, m, rows = program.targets, program.curves, program.m, program.rows
    rv, cost = program.rv, program.cost
    if targets:
        for d, want in targets.items():
            if int(d) > 3:  # only given pieces are of higher degree
                continue
            e, const = {}, 0
            for c in curves:
                if rv[c] is None:
                    const += sum(1 for p in rows[c].given[1] if poly.degree(p) == int(d))
                    continue
                for k, a in rv[c]["deg%d" % int(d)].items():
                    if k is None:
                        const += a
                    else:
                        e[k] = e.get(k, 0) + a
            dev = m.var("dev%s" % d, 0, 200, integer=False)
            e[None] = e.get(None, 0) + const
            m.add({**e, dev: -1}, hi=want)
            m.add({**e, dev: 1}, lo=want)
            cost[dev] = cost.get(dev, 0) + 50


def stated_values(designer, program):
    """Stated values within their tolerance."""
    st, m = program.st, program.m
    for s in st("value"):
        m.add(designer.expr(s["curve"], F(s["x"])), float(F(s["value"]) - F(s["tol"])) - 1e-6,
              float(F(s["value"]) + F(s["tol"])) + 1e-6)


def stated_orders(designer, program):
    """Stated orders at every sample."""
    st, m = program.st, program.m
    for s in st("order"):
        for x in designer.samples(F(s["lo"]), F(s["hi"])):
            d = geometry.sub(designer.expr(s["upper"], x), designer.expr(s["lower"], x))
            m.add(d, float(F(s["margin"])) + orders.slack(designer.voc))


def stated_above(designer, program):
    """One row above another at a temperature."""
    st, m = program.st, program.m
    for s in st("above"):
        m.add(geometry.sub(designer.expr(s["upper"], F(s["x"])), designer.expr(s["lower"], F(s["x"]))), 0.05)


def value_extents(designer, program):
    """Rows within a value extent, some row reaching its ends."""
    extent_reach, curves, st, m = program.extent_reach, program.curves, program.st, program.m
    for s in st("value_extent"):
        tol = F(s.get("tol", "0"))  # ends the sheet rounds
        for c in s["curves"]:
            for x in designer.samples(F(s["lo"]), F(s["hi"])):
                m.add(designer.expr(c, x), float(F(s["min"]) - tol), float(F(s["max"]) + tol))
        for side in _reach_sides(designer.cat, s, extent_reach, curves):  # some row of the band reaches that end
            lo, hi, want = F(s["lo"]), F(s["hi"]), F(s[side]) + (tol if side == "min" else -tol)
            zs = {}
            for c in s["curves"]:
                for x in values.points(designer, s, want, lo, hi, c):
                    z = m.binary("%s.reach%s" % (c, x))
                    e = designer.expr(c, x)
                    sign = 1 if side == "min" else -1
                    m.add({**{k: sign * a for k, a in e.items()}, z: 100}, hi=float(sign * want) + 100 + 1e-6)
                    zs[z] = 1
            m.add(zs, 1)


def piece_ranges(designer, program):
    """Ranges of a piece's values."""
    st, m = program.st, program.m
    designer._ranges(m, st)


def last_constant(designer, program):
    """Rows whose last piece is constant."""
    st, m = program.st, program.m
    designer._last_constant(m, st)


def end_slope_rules(designer, program):
    """End lines within the stated slopes."""
    st, m, rv = program.st, program.m, program.rv
    for s in st("end_slope_rule"):  # end lines within the stated slopes
        if s["end"] != "last" or "slope" not in s:
            continue
        lo, hi = (F(x) if x is not None else None for x in s["slope"])
        for c in s["curves"]:
            if c in s.get("except", []) or rv[c] is None:
                continue
            for sl, b in rv[c]["tail"].items():
                sl = F(0) if isinstance(sl, tuple) else sl
                if (lo is not None and sl < lo) or (hi is not None and sl > hi):
                    m.fix(b, 0)


def short_inner_lines(designer, program):
    """Inner lines no wider than a placement allows."""
    curves, st, rv = program.curves, program.st, program.rv
    for s in st("placement"):  # inner pieces of these widths only of these degrees: lines no wider
        widths = [F(r["select"]["width"]) for r in s["rules"] if set(r["select"]) == {"position", "width"}
                  and r["select"]["position"] == "inner" and 1 not in r.get("degrees", [1])]
        if widths:
            cells = int(min(widths) / designer.step)
            for c in curves:
                if rv[c] is not None:
                    designer._short_lines(rv[c], cells)


def ramp_spans(designer, program):
    """Inner ramps no wider than the widest span a census lists for their
    slope (`ramp_spans` in the vocabulary: a rise and a fall of the same
    steepness may be listed over different spans)."""
    if not designer.voc.get("ramp_spans"):
        return
    curves, rv = program.curves, program.rv
    for s in designer.cat["statements"]:  # a census over the whole chart: not among the band's own
        if s["kind"] != "census" or s.get("conflict") or s.get("pending"):
            continue
        listed = (s.get("inner_linear") or {}).get("ramps", [])
        widest = {}
        for sl, width in listed:
            widest[F(sl)] = max(widest.get(F(sl), F(0)), F(width))
        kinds = [(t, sl) for t, sl in designer.ramp_kinds.items() if sl in widest]
        for t, sl in kinds:
            cells = int(widest[sl] / designer.step) + 1
            for c in s["curves"]:
                if c in curves and rv[c] is not None:
                    designer._short_lines(rv[c], cells, ((t, sl),))


def breakpoints_below(designer, program):
    """No cell that misses a value stated just below a knot ends there."""
    st, xs, m, rv = program.st, program.xs, program.m, program.rv
    for s in st("breakpoint"):  # a value stated just below a knot: no cell that misses it ends there
        c, x = s["curve"], F(s["x"])
        if rv[c] is None or "below" not in s or x not in xs or xs.index(x) not in rv[c]["K"]:
            continue
        i = xs.index(x)
        for t, b in rv[c]["K"][i].items():
            if t != "X" and abs(designer.phi(t, xs[i - 1], x) - designer.kinds[t][1]) > F(s["tol"]):
                m.fix(b, 0)


def whole_grid(designer, program):
    """Whole knots at the listed temperatures."""
    st, xs, m, rows = program.st, program.xs, program.m, program.rows
    rv = program.rv
    for s in st("whole_grid"):  # at the listed temperatures no kind that misses the whole knot
        skip = {(c, F(x)) for c, x in s.get("exceptions", [])}
        for c in s["curves"] if s.get("breakpoints") else []:  # an end line starts on its whole knot
            if rv[c] is not None and (c, xs[-1]) not in skip:
                for t, b in rv[c]["tail"].items():
                    d = designer._tail(rows[c], t, xs[-1])
                    if abs(d - round(d)) > F(s["tol"]):
                        m.fix(b, 0)
        at = [F(x) for x in s.get("at", [])]
        if "step" in s and "lo" in s and "hi" in s:  # every multiple of the step from lo to hi
            st_ = F(s["step"])
            at += [st_ * j for j in range(-(-F(s["lo"]) // st_), F(s["hi"]) // st_ + 1)]
        for c in s["curves"]:
            for x in at:
                if (c, x) not in skip and rv[c] is not None:
                    designer._whole_at(rv[c], rows[c], x, F(s["tol"]))


def steps_below(designer, program):
    """No end line off its knot by more than the chart's joins allow."""
    curves, xs, m, rows = program.curves, program.xs, program.m, program.rows
    rv = program.rv
    for s in designer.cat["statements"]:  # no end line off its knot by more than the chart's joins allow
        if s["kind"] != "steps_below" or s.get("pending") or s.get("conflict"):
            continue
        skip = {(e["curve"], F(e["x"])) for e in s.get("skip", [])}
        for c in curves:
            if c in s["curves"] and rv[c] is not None and (c, xs[-1]) not in skip and \
                    rows[c].step.get(xs[-1]) is None:
                for t, b in rv[c]["tail"].items():
                    if abs(designer._tail(rows[c], t, xs[-1])) >= F(s["limit"]):
                        m.fix(b, 0)


def sloped_ends(designer, program):
    """Every end piece level but the sloped ones a census lists."""
    st, m, rv = program.st, program.m, program.rv
    for s in st("sloped_ends"):  # every other end piece level (a ramp to an off-grid breakpoint ends level)
        for c in s["curves"]:
            if c not in s["sloped_ends"] and rv[c] is not None:
                for sl, b in rv[c]["tail"].items():
                    if sl != 0 and not isinstance(sl, tuple):
                        m.fix(b, 0)


def degree_counts(designer, program):
    """Pieces by degree over the band and each group."""
    st, m = program.st, program.m
    for s in st("degree_counts"):  # over the band's rows, and each group (a row, say) over its own
        for g in [s] + s.get("groups", []):
            for d, want in g["degrees"].items():
                m.eq(designer._count(g["curves"], d), want)


def count_bounds(designer, program):
    """The band's share of the chart's count ranges, a count to reach priced."""
    counts, curves, m, cost = program.counts, program.curves, program.m, program.cost
    for j, (key, bounds) in enumerate((counts or {}).items()):
        least, most = bounds[:2]
        m.add(designer._count(curves, key), -float("inf") if least is None else least,
              float("inf") if most is None else most)
        if len(bounds) > 2:  # a count to reach: the program finds a table sooner with it priced
            dev = m.var("reach%d" % j, 0, 300, integer=False)
            m.add({**designer._count(curves, key), dev: -1}, hi=bounds[2])
            m.add({**designer._count(curves, key), dev: 1}, lo=bounds[2])
            cost[dev] = cost.get(dev, 0) + 50


def extra_lines_at_most(designer, program):
    """Lines of a listed slope no more than stated, priced."""
    curves, m, rv, cost = program.curves, program.m, program.rv, program.cost
    for t, (sl, spans, most) in designer.extra.items():
        e = {}
        for c in curves:
            if rv[c] is not None:
                for k, a in rv[c]["lines"].get(sl, {}).items():
                    e[k] = e.get(k, 0) + a
                for b in (ks[t] for ks in rv[c]["K"].values() if t in ks):
                    cost[b] = cost.get(b, 0) + 2
        m.add(e, hi=most)


def stated_end_lines(designer, program):
    """A stated end line's slope."""
    st, m, rv = program.st, program.m, program.rv
    for s in st("end_slope"):  # a stated end line
        if s["end"] == "last" and rv[s["curve"]] is not None and "bp" not in s:
            for sl, b in rv[s["curve"]]["tail"].items():
                if sl != F(s["slope"]):
                    m.fix(b, 0)


def row_ends(designer, program):
    """A row's ends as stated."""
    st = program.st
    constraints_ends.hold(designer, st)


def end_line_tails(designer, program):
    """End lines by their stated tails."""
    st = program.st
    constraints_ends.tails(designer, st)


def row_frames(designer, program):
    """Row frames and level crossings."""
    st = program.st
    frames.hold(designer, st)


def level_starts(designer, program):
    """Level starts along a row, the largest reversals between bands."""
    constraints_level_starts.hold(designer)  # level starts along a row, the largest reversals between bands


def crossings(designer, program):
    """Equal at a crossing, in order on each side."""
    st, m = program.st, program.m
    for s in st("crossing"):  # equal at the crossing, in order on each side
        t = F(s["at"])
        m.add(geometry.sub(designer.expr(s["above"], t), designer.expr(s["below"], t)), -1e-7, 1e-7)
        for a, b, up, low, gap in ((F(s["lo"]), t, s["above"], s["below"], -1e-7),
                                   (t + F(s["eps"]), F(s["hi"]), s["below"], s["above"], 1e-4)):
            for x in designer.samples(a, b):
                m.add(geometry.sub(designer.expr(up, x), designer.expr(low, x)), gap)


def census_degrees(designer, program):
    """The census's pieces by degree, priced before any chart-wide count."""
    st, m, cost = program.st, program.m, program.cost
    for j, s in enumerate(x for x in st("census") if "degrees" in x):  # the stated pieces by degree
        for d, want in s["degrees"].items():
            dev = m.var("census%d.%s" % (j, d), 0, 300, integer=False)
            m.add({**designer._count(s["curves"], d), dev: -1}, hi=want)
            m.add({**designer._count(s["curves"], d), dev: 1}, lo=want)
            cost[dev] = cost.get(dev, 0) + 1000  # stated: before any count the chart is still to reach


def meets(designer, program):
    """Two rows meeting at a temperature."""
    st, m = program.st, program.m
    for s in st("meet"):
        m.add(geometry.sub(designer.expr(s["a"], F(s["x"])), designer.expr(s["b"], F(s["x"]))), -float(F(s["tol"])),
              float(F(s["tol"])))


def ranges(designer, program):
    """Rows within a stated range at every sample."""
    st, m = program.st, program.m
    for s in st("range"):
        for x in designer.samples(F(s["lo"]), F(s["hi"])):
            m.add(designer.expr(s["curve"], x), float(F(s["min"])), float(F(s["max"])))


def cross_between(designer, program):
    """Against another chart's rows between two temperatures."""
    st = program.st
    for s in st("cross_between"):
        designer._cross_between(s)


def relations(designer, program):
    """Relations between rows, some of them priced (soft)."""
    curves, st = program.curves, program.st
    designer.soft = {}
    designer._relations(st, curves)


def reach_degree(designer, program):
    """A degree some row reaches."""
    curves, st = program.curves, program.st
    designer._reach_degree(st, curves)


def soft_costs(designer, program):
    """The prices of the relations that are priced."""
    cost = program.cost
    cost.update(designer.soft)


def placed_cubics(designer, program):
    """A cubic step placed on a row is there (a band with no such cell has no program)."""
    xs, m, rv = program.xs, program.m, program.rv
    for sg, places in designer.placed_only.items():  # a cubic placed on a curve is there
        letter = designer.cubic_letter if sg > 0 else designer.cubic_letter.lower()
        for c, lo in places:
            if c in rv and rv[c] is not None and lo in xs and xs.index(lo) + 1 in rv[c]["K"]:
                b = rv[c]["K"][xs.index(lo) + 1].get(letter + "a")
                if b is None:
                    return "no cubic step of that sign from %s on %s" % (lo, c)
                m.fix(b, 1)


def near_seed(designer, program):
    """Prices: rows near the seed's knots, few curved cells."""
    curves, xs, m, rv = program.curves, program.xs, program.m, program.rv
    cost = program.cost
    for c in curves:
        if rv[c] is None:
            continue
        for i, k in rv[c]["k"].items():
            if c in designer.seed:
                t = table.Table.of({c: designer.seed[c]})(c, xs[i])
                a = m.var("%s.a%d" % (c, i), 0, 100, integer=False)
                m.add({a: 1, k: -1}, lo=-float(t))
                m.add({a: 1, k: 1}, lo=float(t))
                cost[a] = cost.get(a, 0) + 1
        for t, b in rv[c]["tail"].items():  # an end line: the rise and fall cheaper than other slopes
            if not isinstance(t, tuple) and t != 0:
                cost[b] = cost.get(b, 0) + (0.3 if abs(t) == F(designer.voc["ramp"]) / designer.step else 1)
        for cell in rv[c]["K"].values():
            for t, b in cell.items():
                if t != "C":
                    cost[b] = cost.get(b, 0) + (0.3 if t in ("U", "D") else 0.4 if t in designer.base_ramps else 0.5)


# The band's program, step by step: the order of the steps is the order of the program's rows.
# A step with no kinds reads what the designer was asked to keep or what earlier steps laid.
BAND_PROGRAM = (
    Step(("census",), lay_grid_over_union),
    Step(("census", "chart_census", "chart_form_counts", "form_counts"), offer_end_line_slopes),
    Step(("precision", "chart_form_counts", "form_counts"), list_extra_lines),
    Step(("piece", "shape", "end_piece", "piece_between", "form_counts", "piece_span", "end_slope", "steps"),
         open_program_with_rows),
    Step(("extreme_at",), turns_inside),
    Step(("piece_span",), stated_cubics),
    Step(("end_slope", "census"), lay_row_variables),
    Step(("end_slope",), level_ends),
    Step(("range", "cross_order", "cross_difference", "cross_largest", "order", "same_share", "census"),
         against_other_chart),
    Step(("form_counts", "placement"), last_pieces_within),
    Step(("behaviour_counts",), kept_falls),
    Step(("census",), breakpoint_counts),
    Step(("census",), union_breakpoints_used),
    Step(("census",), off_grid_breakpoints_used),
    Step(("census",), band_pieces),
    Step(("degree_places",), degree_places),
    Step((), bumps_placed),
    Step(("coef_examples",), example_slopes),
    Step((), form_targets),
    Step((), degree_targets),
    Step(("value",), stated_values),
    Step(("order",), stated_orders),
    Step(("above",), stated_above),
    Step(("value_extent",), value_extents),
    Step(("range",), piece_ranges),
    Step(("last_const",), last_constant),
    Step(("end_slope_rule",), end_slope_rules),
    Step(("placement",), short_inner_lines),
    Step((), ramp_spans),
    Step(("census",), constraints_derived_unions.install),
    Step((), constraints_unequal_elsewhere.install),
    Step(("breakpoint",), breakpoints_below),
    Step(("whole_grid",), whole_grid),
    Step(("steps_below",), steps_below),
    Step(("sloped_ends",), sloped_ends),
    Step(("degree_counts",), degree_counts),
    Step((), count_bounds),
    Step((), extra_lines_at_most),
    Step(("end_slope",), stated_end_lines),
    Step(("end_slope",), row_ends),
    Step(("end_slope", "end_piece", "chart_census", "steps"), end_line_tails),
    Step(("curve_frames", "form_counts"), row_frames),
    Step(("level_starts", "some_reversal"), level_starts),
    Step(("crossing",), crossings),
    Step(("census",), census_degrees),
    Step(("meet",), meets),
    Step(("range",), ranges),
    Step(("cross_between",), cross_between),
    Step(("pair_order", "spread", "combo", "constant_rows", "breakpoint_count", "census", "count_ranges",
          "pair_within", "extreme_at"), relations),
    Step(("census",), reach_degree),
    Step((), soft_costs),
    Step(("degree_places",), placed_cubics),
    Step((), near_seed),
)


def solve_band(args):
    desc, cat, seed, band, time_limit, targets, bumps, forms, counts = args[:9]
    got, msg = Designer(desc, cat, seed).band(band, time_limit=time_limit, targets=targets, bumps=bumps,
                                              form_targets=forms, counts=counts,
                                              extent_reach=args[9] if len(args) > 9 else ())
    if got is None and os.environ.get("ZARN_DESIGN_STAGED") == "1":
        got, msg = solve_in_two_stages.again(Designer, desc, cat, seed, band, time_limit, dict(
            targets=targets, bumps=bumps, form_targets=forms, counts=counts, extent_reach=args[9] if len(args) > 9 else ()))
    return band, got, msg
