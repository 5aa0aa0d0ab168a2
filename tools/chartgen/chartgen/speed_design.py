"""The speed-chart designer: an integer program over whole knots on the
descriptor's grid and one cell kind per cell (level, ramp, a cell of a dip
or of a cubic step: chartgen/speed_cells.py), solved one band at a time.

What it reads:
- descriptor: bands, slots, curve names, grid, vocabulary, precision;
- catalogue, by kind: `piece`/`shape` (given curves, kept as written),
  `end_piece` and `piece_between` (fixed elements), `piece_span` with an
  `element` (an element through whole knots v + `knots`, v free),
  `census` (`bp_union`, `pieces`, `bp_count`, `slopes`: the end lines'
  slopes, `steps.listed`: an end line starting that much off its knot),
  `degree_places` (`listed`: where cubics and quadratics may and must be),
  `coef_examples` on c1 (an end line of each listed slope), `value`,
  `order`, `above`, `value_extent`; `degree_counts` as a target per band;
- a seed table {curve: (bp, pieces)}: the knots the program stays near.
A band whose seed rows already hold every statement is kept as it is."""
from fractions import Fraction as F

from . import speed_cells, verify
from .speed_cells import dec
from .milp import Model


def _num(x):
    return F(x) if x is not None else None


class Statements:
    """The catalogue's statements on the curves of one band."""

    def __init__(self, cat, curves):
        cs = set(curves)
        self.by = {}
        for s in cat["statements"]:
            if s.get("conflict") or s.get("pending"):
                continue
            names = _names(s)
            if names and all(n in cs for n in names):
                self.by.setdefault(s["kind"], []).append(s)
            elif s["kind"] == "end_slope_rule" and cs & set(s["curves"]):
                self.by.setdefault(s["kind"], []).append(dict(s, curves=[c for c in s["curves"] if c in cs]))
            elif s["kind"] in ("census", "form_counts") and cs & set(s.get("curves", [])) and \
                    ("slopes" in s or "hot_slopes" in s or s["kind"] == "form_counts"):
                self.by.setdefault("wide_" + s["kind"], []).append(s)
            elif s["kind"] == "census" and cs & set(s.get("curves", [])) and "steps" in s:
                self.by.setdefault("steps", []).append(s)
            elif s["kind"] == "whole_grid" and cs & set(s["curves"]):
                self.by.setdefault("whole_grid", []).append(dict(
                    s, curves=[c for c in s["curves"] if c in cs],
                    exceptions=[e for e in s.get("exceptions", []) if e[0] in cs]))
            elif _per_curve_placement(s) and cs & set(s["curves"]):
                self.by.setdefault("placement", []).append(dict(s, curves=[c for c in s["curves"] if c in cs]))
            elif s["kind"] == "value_extent" and cs & set(s["curves"]):
                self.by.setdefault("value_extent", []).append(dict(s, curves=[c for c in s["curves"] if c in cs]))

    def __call__(self, kind):
        return self.by.get(kind, [])


def _names(s):
    """The curves a statement names: its own fields, its pairs and its frames."""
    return [s[k] for k in ("curve", "upper", "lower") if k in s] + s.get("curves", []) + \
        [c for p in s.get("pairs", []) for c in p] + [f[0] for f in s.get("frames", [])]


def _head_slopes(st, lowest):
    """The slopes of the first pieces the chart's forms count below the band's lowest breakpoint."""
    out = set()
    for w in st("wide_form_counts"):
        for f in w["forms"]:
            if f.get("degree") == 1 and "lo" in f and f["lo"] is None and f.get("hi") is not None \
                    and F(f["hi"]) == lowest:
                want = f.get("match", {}).get("c1")
                out |= {F(x) for x in (want if isinstance(want, list) else [want])} if want is not None else set()
    return out


def _per_curve_placement(s):
    """A placement whose rules count nothing holds curve by curve."""
    return s["kind"] == "placement" and not any("counts" in r or "count" in r or "listed" in r for r in s["rules"])


class Row:
    """One curve: fixed pieces [(a, b, coefs)] from the statements; free
    knots elsewhere."""

    def __init__(self, cid, st, xs):
        self.cid, self.xs = cid, xs
        self.given = None
        given = [s for s in st("piece") if s["curve"] == cid]
        shape = [s for s in st("shape") if s["curve"] == cid and s.get("given")]
        if given and shape:
            bp = [F(b) for b in shape[0]["bp"]]
            pcs = [None] * (len(bp) + 1)
            for s in given:
                pcs[s["index"]] = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
            self.given = (bp, pcs)
        self.fixed = []  # (a, b, coefs)
        for s in st("end_piece"):
            if s["curve"] == cid:
                x = F(s["applies"].lstrip("T<>=≥"))
                p = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
                self.fixed.append((None, x, p) if s["applies"].startswith("T<") else (x, None, p))
        for s in st("piece_between"):
            if s["curve"] == cid:
                self.fixed.append((F(s["lo"]), F(s["hi"]), [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]))
        self.fixed.sort(key=lambda f: (f[0] is not None, f[0] or 0))
        self.shifted = [(F(s["lo"]), F(s["hi"]), s["element"]["knots"]) for s in st("piece_span")
                        if s["curve"] == cid and "element" in s]
        # a last breakpoint off the knot grid (a curve frame): the row's last cell ends there
        self.top = None
        for s in st("curve_frames"):
            for f in s["frames"]:
                if f[0] == cid and f[2] is not None and F(f[2]) > xs[-1]:
                    self.top = F(f[2])
        # an end line may start off its knot (within the steps allowed) where a row crosses
        # another at an onset off the whole degrees
        self.offset = any(cid in e["pair"] and e.get("reversed") and F(e["from"]).denominator != 1
                          for s in st("pair_order") for e in s.get("exceptions", []))
        self.step = {}
        for s in st("steps"):
            for e in s["steps"]["listed"]:
                if e["curve"] == cid:
                    self.step[F(e["x"])] = F(e["step"])

    def fixed_at(self, x, left=False):
        """The fixed piece over x (the one ending at x when left)."""
        for a, b, p in self.fixed:
            if (a is None or (a < x if left else a <= x)) and (b is None or (x <= b if left else x < b)):
                return a, b, p
        return None


def _poly_through(x0, knots, step, c1_dec, c3_dec):
    """The cubic through (x0 + step·j, knots[j]), c1 and c3 rounded."""
    n = len(knots)
    xs = [F(x0) + step * j for j in range(n)]
    # Lagrange to monomials
    coefs = [F(0)] * n
    for j in range(n):
        num = [F(1)]
        den = F(1)
        for m in range(n):
            if m != j:
                num = [F(0)] + num
                for k in range(len(num) - 1):
                    num[k] -= xs[m] * num[k + 1]
                den *= xs[j] - xs[m]
        for k in range(n):
            coefs[k] += F(knots[j]) * num[k] / den
    coefs = coefs + [F(0)] * (5 - n)
    coefs[1] = speed_cells.rnd(coefs[1], c1_dec)
    coefs[3] = speed_cells.rnd(coefs[3], c3_dec)
    return coefs


class Designer:
    def __init__(self, desc, cat, seed):
        self.desc, self.cat, self.seed = desc, cat, seed
        self.voc = desc.data.get("vocabulary") or speed_cells.DEFAULT
        self.kinds = speed_cells.cell_kinds(self.voc)
        ramp = F(self.voc["ramp"]) / F(self.voc["knot_grid"])
        self.ramps = {"U": ramp, "D": -ramp}  # the line cells, by slope
        self.ramps.update({L: F(d) / F(self.voc["knot_grid"]) for L, (phi, d) in
                           speed_cells.further_ramps(self.voc).items()})
        self.free_bumps = bool(self.voc.get("bumps"))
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
        self.bumps = False
        self.one_each = _one_each(cat, desc)
        spans = dict(self.dip_letters, **{self.cubic_letter: self.cubic_span})
        self.inner = [L + "abcdefgh"[j] for L, w in spans.items() for j in range(int(w / self.step) - 1)]

    # --- the cubic step as stored ----------------------------------------------
    def cubic(self, m, v):
        return speed_cells.cubic_step(m, v, 1, self.voc) + [F(0)]

    def phi(self, t, a, x):
        """Kind t's value at x over the cell from a, less the knot at a."""
        if t[0] == self.cubic_letter:
            j = "abc".index(t[1])
            m = a - self.step * j + self.cubic_span / 2
            base = [0, 1, 1][j]
            return verify.peval(self.cubic(m, 0), x) + 1 - base
        return self.kinds[t][0](x - a)

    # --- one band ------------------------------------------------------------------
    def band(self, band, time_limit=300, targets=None, bumps=0, form_targets=None):
        """The band's rows solved, {curve: (bp, pieces)} or None, and the
        solver's message; `targets` {degree: pieces} are met where they can
        be, `bumps` places exactly that many bumps."""
        self.bumps = bool(bumps) or self.free_bumps
        curves = [self.desc.curve(band, s) for s in self.desc.slots]
        st = Statements(self.cat, curves)
        census = next((s for s in st("census") if "bp_union" in s), {})
        union = [F(b) for b in census.get("bp_union", [])]
        on_grid = [b for b in union if b in self.grid]
        xs = [g for g in self.grid if on_grid[0] <= g <= on_grid[-1]]
        slopes = [F(v) for s in st("census") if "slopes" in s for v in s["slopes"]]
        tail_slopes = [F(0)] + sorted({v for v in slopes if v >= 0})
        hot = {F(k) for w in st("wide_census") for k in w.get("hot_slopes", {})}
        if hot:  # the chart's last pieces by slope: the end lines it may have
            tail_slopes = sorted(hot | {F(0)})
        self.all_slopes = {F(v) for w in st("census") + st("wide_census") for v in w.get("slopes", [])}
        self.head_slopes = sorted({F(0)} | _head_slopes(st, union[0] if union else None)) \
            if union and union[0] == on_grid[0] else [F(0)]
        self.step_tol = max([F(w["steps"]["tol"]) for w in st("steps")] or [F(0)])
        m = Model()
        rows = {c: Row(c, st, xs) for c in curves}
        self.m, self.xs, self.rows = m, xs, rows
        self.off_grid = sorted({b for b in union if b not in xs} | {r.top for r in rows.values() if r.top})
        rv = {c: self._row_vars(m, rows[c], xs, tail_slopes) for c in curves}
        self.rv = rv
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
        for s in st("degree_places"):
            d, listed = s["degree"], set(s.get("listed", []))
            for c in curves:
                if rv[c] is None:
                    continue
                e = dict(rv[c]["deg%d" % d])
                if c in listed:
                    m.add(e, 1, 1 if d in self.one_each else float("inf"))
                else:
                    m.add(e, hi=0)
        if bumps:
            e = {}
            for c in curves:
                if rv[c] is not None:
                    e.update(rv[c].get("bump", {}))
            m.eq(e, bumps)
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
        for j, (f, want) in enumerate(form_targets or []):
            e, ok = {}, True
            for c in curves:
                if rv[c] is None:
                    if self.countable(f):
                        e[None] = e.get(None, 0) + _form_count({c: rows[c].given}, [c], f)
                    continue
                fe = self.form(rv[c], f)
                if fe is None:
                    ok = False
                    break
                for k, a in fe.items():
                    e[k] = e.get(k, 0) + a
            if ok:
                dev = m.var("fdev%d" % j, 0, 300, integer=False)
                m.add({**e, dev: -1}, hi=want)
                m.add({**e, dev: 1}, lo=want)
                cost[dev] = cost.get(dev, 0) + 50
        if any("degrees" in s for s in st("census")):
            targets = None  # the band's own pieces by degree hold exactly (`_band_rules`)
        if targets:
            for d, want in targets.items():
                e, const = {}, 0
                for c in curves:
                    if rv[c] is None:
                        const += sum(1 for p in rows[c].given[1] if verify.degree(p) == int(d))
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
        self._band_rules(m, st, curves, rows, rv)
        # values and relations
        for s in st("value"):
            m.add(self.expr(s["curve"], F(s["x"])), float(F(s["value"]) - F(s["tol"])) - 1e-6,
                  float(F(s["value"]) + F(s["tol"])) + 1e-6)
        for s in st("order"):
            for x in self.samples(F(s["lo"]), F(s["hi"])):
                d = _sub(self.expr(s["upper"], x), self.expr(s["lower"], x))
                m.add(d, float(F(s["margin"])) + 1e-6)
        for s in st("above"):
            m.add(_sub(self.expr(s["upper"], F(s["x"])), self.expr(s["lower"], F(s["x"]))), 0.05)
        for s in st("value_extent"):
            for c in s["curves"]:
                for x in self.samples(F(s["lo"]), F(s["hi"])):
                    m.add(self.expr(c, x), float(F(s["min"])), float(F(s["max"])))
        for s in st("end_slope_rule"):  # end lines within the stated slopes
            if s["end"] != "last" or "slope" not in s:
                continue
            lo, hi = (F(x) if x is not None else None for x in s["slope"])
            for c in s["curves"]:
                if c in s.get("except", []) or rv[c] is None:
                    continue
                for sl, b in rv[c]["tail"].items():
                    if (lo is not None and sl < lo) or (hi is not None and sl > hi):
                        m.fix(b, 0)
        for s in st("placement"):  # inner pieces of these widths only of these degrees: lines no wider
            widths = [F(r["select"]["width"]) for r in s["rules"] if set(r["select"]) == {"position", "width"}
                      and r["select"]["position"] == "inner" and 1 not in r.get("degrees", [1])]
            if widths:
                cells = int(min(widths) / self.step)
                for c in curves:
                    if rv[c] is not None:
                        self._short_lines(rv[c], cells)
        for s in st("whole_grid"):  # at the listed temperatures no kind that misses the whole knot
            skip = {(c, F(x)) for c, x in s.get("exceptions", [])}
            for c in s["curves"]:
                for x in (F(x) for x in s.get("at", [])):
                    if (c, x) not in skip and rv[c] is not None:
                        self._whole_at(rv[c], rows[c], x, F(s["tol"]))
        # cost: near the seed's knots, few curved cells
        for c in curves:
            if rv[c] is None:
                continue
            for i, k in rv[c]["k"].items():
                if c in self.seed:
                    t = verify.Table.of({c: self.seed[c]})(c, xs[i])
                    a = m.var("%s.a%d" % (c, i), 0, 100, integer=False)
                    m.add({a: 1, k: -1}, lo=-float(t))
                    m.add({a: 1, k: 1}, lo=float(t))
                    cost[a] = cost.get(a, 0) + 1
            for cell in rv[c]["K"].values():
                for t, b in cell.items():
                    if t != "C":
                        cost[b] = cost.get(b, 0) + (0.3 if t in ("U", "D") else 0.5)
        m.minimize(cost)
        sol = m.solve(time_limit=time_limit, gap=0.02, presolve=False)
        if sol is None:
            return None, m.message
        self.sol = sol
        return {c: self.decode(c, sol) for c in curves}, m.message

    def _band_rules(self, m, st, curves, rows, rv):
        """The band's stated pieces by degree, its rows constant everywhere
        (and no other), the end slopes stated, and the row orders with
        their listed exceptions (`pair_order`)."""
        for s in st("census"):
            for d, want in s.get("degrees", {}).items():
                d = int(d)
                if d == 0 or d > 3:
                    continue
                e = {}
                for c in curves:
                    if rv[c] is None:
                        e[None] = e.get(None, 0) + sum(1 for p in rows[c].given[1] if verify.degree(p) == d)
                        continue
                    for k, a in rv[c]["deg%d" % d].items():
                        e[k] = e.get(k, 0) + a
                m.eq(e, want)
            if "constant" in s:
                flat = {x["curve"]: F(x["value"]) for x in s["constant"]}
                for c in curves:
                    v = rv[c]
                    if v is None:
                        continue
                    moving = [b for ks in v["K"].values() for t, b in ks.items() if t != "C"] + \
                        [b for key in ("tail", "head", "top") for sl, b in v.get(key, {}).items() if sl != 0]
                    if c in flat:
                        for b in moving:
                            m.fix(b, 0)
                        for k in v["k"].values():
                            m.fix(k, int(flat[c]))
                    elif not rows[c].fixed:
                        m.add({b: 1 for b in moving}, lo=1)
        for s in st("end_slope"):
            v = rv[s["curve"]]
            ends = (v or {}).get("tail" if s["end"] == "last" else "head", {})
            if ends:
                for sl, b in ends.items():
                    if sl != F(s["slope"]):
                        m.fix(b, 0)
        for s in st("pair_order"):
            lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
            exc = {tuple(e["pair"]): e for e in s.get("exceptions", [])}
            for up, low in (tuple(p) for p in s["pairs"]):
                e = exc.get((up, low))
                spans = [(lo, hi)] if e is None else [(lo, F(e["from"]) - tol)] + (
                    [(F(e["to"]) + tol, hi)] if "to" in e else [])
                for a, b in spans:
                    for x in self.samples(a, b) if a < b else []:
                        self._at_least(m, up, low, x, 0)
                if e is not None and e.get("reversed"):
                    x0 = F(e["from"])
                    gap = F(e.get("gap", tol))
                    # ordered up to half the tolerance before the onset, reversed from half the gap after it
                    self._at_least(m, up, low, x0 - tol / 2, 0)
                    self._at_least(m, low, up, x0 + gap / 2, 0)
                    for x in self.samples(x0 + gap, hi):  # strictly (beyond the solver's tolerance) past the onset
                        self._at_least(m, low, up, x, float(F(e.get("margin", "0"))) or (1e-4 if x > x0 + gap else 0))

    def _at_least(self, m, a, b, x, margin):
        d = _sub(self.expr(a, x), self.expr(b, x))
        if any(k is not None for k in d):
            m.add(d, margin - (1e-6 if margin == 0 else 0))

    @staticmethod
    def countable(f):
        keys = set(f) - {"count"}
        if f.get("degree") != 1:
            return False
        if keys <= {"degree", "match", "hi"} and f.get("hi", None) is None:
            return True
        if keys == {"degree", "span"}:  # lines between breakpoints so wide (one grid step)
            return True
        return keys <= {"degree", "match", "lo", "hi"} and "lo" in f and f["lo"] is None and f.get("hi") is not None

    def form(self, v, f):
        """The number of a row's pieces of form f as an expression, or None
        for a form the designer does not count (lines by slope, all or end lines)."""
        if not self.countable(f):
            return None
        from .kinds import _form_holds
        want = f.get("match", {}).get("c1")
        want = None if want is None else {F(x) for x in (want if isinstance(want, list) else [want])}
        out = {}
        if "span" in f or "lo" in f:
            if "span" in f and F(f["span"]) != self.step:
                return None
            row = self.rows[v["id"]]
            out[None] = sum(1 for a, b, p in row.fixed if _form_holds(f, [F(x) for x in p], a, b))
            if "span" in f:
                src = v["single"]
            else:
                src = {} if F(f["hi"]) != self.xs[0] else \
                    {k: a for sl, e in v["heads"].items() if want is None or sl in want for k, a in e.items()}
            for k, a in src.items():
                out[k] = out.get(k, 0) + a
            return out
        for sl, e in (v["ends"] if "hi" in f else v["lines"]).items():
            if want is None or sl in want:
                for k, a in e.items():
                    out[k] = out.get(k, 0) + a
        return out

    def _short_lines(self, v, cells):
        """No run of that many ramp cells but one that runs on into the end line."""
        m, n = self.m, len(self.xs)
        for t, sl in (("U", F(1, 5)), ("D", -F(1, 5))):
            on = {n: v["tail"].get(sl)}  # on[c]: cells c.. and the tail one line
            for c in range(n - 1, 0, -1):
                u = v["K"].get(c, {}).get(t)
                if u is None or on[c + 1] is None:
                    on[c] = None
                    continue
                r = m.var("%s.on%s%d" % (v["id"], t, c), 0, 1, integer=False)
                m.add({r: 1, u: -1}, hi=0)
                m.add({r: 1, on[c + 1]: -1}, hi=0)
                m.add({r: 1, u: -1, on[c + 1]: -1}, lo=-1)
                on[c] = r
            for c in range(1, n - cells + 1):
                us = [v["K"].get(c + j, {}).get(t) for j in range(cells)]
                if all(u is not None for u in us):
                    e = {u: 1 for u in us}
                    last = on.get(c + cells - 1)
                    if last is not None:
                        e[last] = e.get(last, 0) - 1
                    m.add(e, hi=cells - 1)

    def _whole_at(self, v, row, x, tol):
        xs, n = self.xs, len(self.xs)
        c = sum(1 for g in xs if g <= x)
        if c in v["cellfix"] or c == 0:
            return
        if c == n:
            off = row.step.get(xs[-1], F(0))
            for s, b in v["tail"].items():
                d = s * (x - xs[-1]) + (off if s not in (0, F(1, 5)) else 0)
                if abs(d - round(d)) > tol:
                    self.m.fix(b, 0)
            return
        for t, b in v["K"][c].items():
            if t != "X":
                d = self.phi(t, xs[c - 1], x)
                if abs(d - round(d)) > tol:
                    self.m.fix(b, 0)

    def _ends(self, m, row, v, n):
        """What follows the last knot. A row with a last breakpoint off the
        grid (`row.top`) first runs level or along a line of a listed slope
        that reaches a whole knot there (to within the steps allowed), then
        takes its end line from it, which differs from that cell. A row that
        crosses another at an onset off the whole degrees gets an offset of
        its end line (`toff`, within the steps allowed; none on a level end)."""
        cid, tail = row.cid, v["tail"]
        if row.top is not None:
            w = row.top - self.xs[-1]
            top = {F(0): 0}
            for sl in sorted(self.all_slopes):
                d = sl * w
                if sl != 0 and abs(d - round(d)) <= self.step_tol:
                    top[sl] = int(round(d))
            v["top"] = {sl: m.binary("%s.top%s" % (cid, sl)) for sl in top}
            m.eq({b: 1 for b in v["top"].values()}, 1)
            v["ktop"] = m.var("%s.ktop" % cid, 60, 260)
            m.eq({v["ktop"]: 1, v["k"][n - 1]: -1, **{b: -top[sl] for sl, b in v["top"].items()}}, 0)
            for sl, b in v["top"].items():
                if sl in tail:
                    m.add({b: 1, tail[sl]: 1}, hi=1)
        if row.offset and F(0) in tail:
            lim = float(self.step_tol - F(1, 10 ** self.desc.precision.get("c0", 5)))
            v["toff"] = m.var("%s.toff" % cid, -lim, lim, integer=False)
            m.add({v["toff"]: 1, tail[F(0)]: lim}, hi=lim)
            m.add({v["toff"]: 1, tail[F(0)]: -lim}, lo=-lim)

    def _single_lines(self, m, v, n, both):
        """The row's lines between breakpoints that span one grid step, as an expression."""
        out = {}
        for t, sl in self.ramps.items():
            for c in range(1, n):
                u = v["K"].get(c, {}).get(t)
                if u is None:
                    continue
                left = v["K"].get(c - 1, {}).get(t) if c > 1 else v.get("head", {}).get(sl)
                if c < n - 1:
                    right = v["K"].get(c + 1, {}).get(t)
                else:
                    right = None if ("top" in v or "toff" in v) else v["tail"].get(sl)
                out[u] = out.get(u, 0) + 1
                yl = both(left, u) if left is not None else None
                yr = both(u, right) if right is not None else None
                for y in (yl, yr):
                    if y is not None:
                        out[y] = out.get(y, 0) - 1
                if yl is not None and yr is not None:
                    z = both(yl, yr)
                    out[z] = out.get(z, 0) + 1
        return out

    def _row_vars(self, m, row, xs, tail_slopes):
        """Knots k[i], cell kinds K[c][t] (cells 1..n-1 between knots, 0 the
        head, n the tail), tail slopes, breakpoints bp[i], and the degree
        counts as expressions."""
        if row.given:
            return None
        n = len(xs)
        cid = row.cid
        v = {"k": {}, "K": {}, "tail": {}, "bp": [None] * n, "fixed_bp": {}, "id": cid}
        self_fixed = {}  # cell -> fixed piece
        for c in range(n + 1):
            a = None if c == 0 else xs[c - 1]
            b = None if c == n else xs[c]
            probe = (a - 1) if b is None and a is None else (b - 1 if a is None else (a + 1 if b is None else (a + b) / 2))
            if row.fixed_at(probe) is not None:
                self_fixed[c] = True
        v["cellfix"] = self_fixed
        for i in range(n):
            left, right = self_fixed.get(i), self_fixed.get(i + 1)
            if left and right:
                continue
            k = m.var("%s.k%d" % (cid, i), 60, 260)
            v["k"][i] = k
            if left or right:
                f = row.fixed_at(xs[i], left=bool(left and not right))
                val = verify.peval(f[2], xs[i])
                if val.denominator != 1 and abs(val - round(val)) <= self.step_tol:
                    val = F(round(val))  # a fixed piece that meets the row's knot within the steps allowed
                m.fix(k, int(val)) if val.denominator == 1 else m.fix(k, float(val))
        shifted_cells = {}
        for lo, hi, knots in row.shifted:
            i0 = xs.index(lo)
            for j in range(1, len(knots)):
                shifted_cells[i0 + j] = (i0, knots)
        kinds = self.kinds
        for c in range(1, n):
            if c in self_fixed:
                continue
            if c in shifted_cells:
                i0, knots = shifted_cells[c]
                v["K"][c] = {"X": m.binary("%s.X%d" % (cid, c))}
                m.fix(v["K"][c]["X"], 1)
                m.eq({v["k"][c]: 1, v["k"][c - 1]: -1}, int(knots[c - i0]) - int(knots[c - 1 - i0]))
                continue
            free = lambda j: 1 <= j <= n - 1 and j not in self_fixed and j not in shifted_cells
            opts = ["C"] + list(self.ramps)
            for letter, span in list(self.dip_letters.items()) + [(self.cubic_letter, self.cubic_span)]:
                if letter.islower() and not self.bumps:
                    continue
                w = int(span / self.step)
                for j in range(w):
                    if all(free(c - j + q) for q in range(w)):
                        opts.append(letter + "abc"[j])
            v["K"][c] = {t: m.binary("%s.%s%d" % (cid, t, c)) for t in opts}
            m.eq({b: 1 for b in v["K"][c].values()}, 1)
            m.eq({v["k"][c]: 1, v["k"][c - 1]: -1, **{b: -kinds[t][1] for t, b in v["K"][c].items()}}, 0)
        for c, ks in v["K"].items():  # the cells of an element follow one another
            for t, b in ks.items():
                if t[0] in self.dip_letters or t[0] == self.cubic_letter:
                    w = int((self.dip_letters.get(t[0]) or self.cubic_span) / self.step)
                    j = "abc".index(t[1])
                    if j + 1 < w:
                        nxt = v["K"].get(c + 1, {}).get(t[0] + "abc"[j + 1])
                        m.eq({b: 1, **({nxt: -1} if nxt is not None else {})}, 0)
        if n not in self_fixed:
            step = row.step.get(xs[-1])
            for s in tail_slopes:
                if step is not None and s in (0, F(1, 5)):
                    continue
                v["tail"][s] = m.binary("%s.t%s" % (cid, s))
            m.eq({b: 1 for b in v["tail"].values()}, 1)
            self._ends(m, row, v, n)
        if 0 not in self_fixed and len(self.head_slopes) > 1:
            v["head"] = {s: m.binary("%s.h%s" % (cid, s)) for s in self.head_slopes}
            m.eq({b: 1 for b in v["head"].values()}, 1)
        # breakpoints
        deg = {d: {} for d in range(4)}
        nbp = {}

        def both(a, b):
            y = m.var("%s.y%d" % (cid, len(m.lb)), 0, 1, integer=False)
            m.add({y: 1, a: -1}, hi=0)
            m.add({y: 1, b: -1}, hi=0)
            m.add({y: 1, a: -1, b: -1}, lo=-1)
            return y

        def add(e, k, a):
            e[k] = e.get(k, 0) + a

        ends = {x for a, b, p in row.fixed for x in (a, b) if x is not None}
        v["fixed_bp"] = {x: 1 for x in ends}
        for x in ends:
            i = xs.index(x) if x in xs else None
            if i is None or i not in v["k"]:
                add(nbp, None, 1)
        for i in range(n):
            left, right = self_fixed.get(i), self_fixed.get(i + 1)
            if left and right:
                continue
            if left or right:
                add(nbp, None, 1)
                continue
            cl = v["K"].get(i) if i > 0 else {"C": None}
            cr = v["K"].get(i + 1) if i + 1 < n else None
            b = m.var("%s.bp%d" % (cid, i), 0, 1)
            v["bp"][i] = b
            add(nbp, b, 1)
            same = {b: 1}
            after = v["top"] if "top" in v else v["tail"]  # what follows the last knot
            if cr is None and i == 0:  # the tail
                if F(0) in after:
                    same[after[F(0)]] = 1
            elif cr is None:
                for t, sl in [("C", F(0))] + list(self.ramps.items()):
                    if sl in after and t in cl:
                        if "toff" in v and "top" not in v and sl != 0:
                            m.add({cl[t]: 1, after[sl]: 1}, hi=1)  # an end line off its knot starts a piece
                        else:
                            same[both(cl[t], after[sl])] = 1
            elif i == 0 and "head" in v:
                for t, sl in [("C", F(0))] + list(self.ramps.items()):
                    if t in cr and sl in v["head"]:
                        same[both(cr[t], v["head"][sl])] = 1
            elif i == 0:
                if "C" in cr:
                    same[cr["C"]] = 1
            else:
                for t in ["C"] + list(self.ramps):
                    if t in cl and t in cr:
                        same[both(cl[t], cr[t])] = 1
                for t in self.inner:
                    if t in cl:
                        same[cl[t]] = 1
                if "X" in cl and "X" in cr:
                    same[cl["X"]] = 1
            m.eq(same, 1)
        for c, ks in v["K"].items():
            for t, b in ks.items():
                if t == self.cubic_letter + "a":
                    add(deg[3], b, 1)
                elif t[0] in self.dip_letters and t[1] == "a":
                    add(deg[2], b, 1)
                    if t[0].islower():
                        v.setdefault("bump", {})[b] = 1
        add(deg[3], None, len(row.shifted))
        ramp = F(self.voc["ramp"]) / self.step
        lines, ends, heads = {}, {}, {}  # line pieces, and the row's end lines, by slope
        for t, sl in self.ramps.items():
            for c, ks in v["K"].items():
                if t in ks:
                    add(lines.setdefault(sl, {}), ks[t], 1)
                    prev = v["K"].get(c - 1, {}).get(t)
                    if prev is not None:
                        add(lines[sl], both(prev, ks[t]), -1)
        for sl, b in v["tail"].items():
            if sl != 0:
                add(lines.setdefault(sl, {}), b, 1)
                add(ends.setdefault(sl, {}), b, 1)
                last = next((t for t, r in self.ramps.items() if r == sl), None) if "top" not in v else None
                if last in v["K"].get(n - 1, {}) and "toff" not in v:
                    add(lines[sl], both(v["K"][n - 1][last], b), -1)
        for sl, b in v.get("top", {}).items():
            if sl != 0:
                add(lines.setdefault(sl, {}), b, 1)
        for sl, b in v.get("head", {}).items():
            if sl != 0:
                add(lines.setdefault(sl, {}), b, 1)
                add(heads.setdefault(sl, {}), b, 1)
                first = next((t for t, r in self.ramps.items() if r == sl), None)
                if first in v["K"].get(1, {}):
                    add(lines[sl], both(v["K"][1][first], b), -1)
        for a, b, p in row.fixed:
            if verify.degree(p) != 1:  # a fixed line counts with the lines below
                add(deg[verify.degree(p)], None, 1)
            if verify.degree(p) == 1:
                add(lines.setdefault(p[1], {}), None, 1)
                if b is None:
                    add(ends.setdefault(p[1], {}), None, 1)
        for e in lines.values():
            for k, a in e.items():
                add(deg[1], k, a)
        v["lines"], v["ends"], v["heads"] = lines, ends, heads
        v["single"] = self._single_lines(m, v, n, both)
        if "top" in v:
            add(nbp, None, 1)
        total = dict(nbp)
        add(total, None, 1)
        d0 = dict(total)
        for d in (1, 2, 3):
            for k, a in deg[d].items():
                add(d0, k, -a)
        v["deg0"] = d0
        for d in (1, 2, 3):
            v["deg%d" % d] = deg[d]
        v["nbp"] = nbp
        return v

    # --- values as expressions ------------------------------------------------------
    def expr(self, cid, x):
        row, v, xs = self.rows[cid], self.rv[cid], self.xs
        if v is None:
            return {None: float(verify.Table.of({cid: row.given})(cid, x))}
        n = len(xs)
        c = sum(1 for g in xs if g <= x)
        if c in v["cellfix"]:
            return {None: float(verify.peval(row.fixed_at(x)[2], x))}
        if c == 0:
            e = {v["k"][0]: 1}
            for s, b in v.get("head", {}).items():
                e[b] = float(s * (x - xs[0]))
            return e
        if c == n and "top" in v and x < row.top:
            e = {v["k"][n - 1]: 1}
            for s, b in v["top"].items():
                e[b] = float(s * (x - xs[-1]))
            return e
        if c == n:
            origin = row.top if "top" in v else xs[-1]
            e = {v["ktop"] if "top" in v else v["k"][n - 1]: 1}
            off = row.step.get(xs[-1], F(0))
            for s, b in v["tail"].items():
                e[b] = float(s * (x - origin) + (off if s not in (0, F(1, 5)) else 0))
            if "toff" in v:
                e[v["toff"]] = 1
            return e
        a = xs[c - 1]
        e = {v["k"][c - 1]: 1}
        for t, b in v["K"][c].items():
            if t == "X":
                p = self._shifted_poly(row, a)
                e[b] = float(verify.peval(p, x) - verify.peval(p, a))
            elif t != "C":
                e[b] = float(self.phi(t, a, x))
        return e

    def _shifted_poly(self, row, a, v=0):
        for lo, hi, knots in row.shifted:
            if lo <= a < hi:
                c = self.voc["cubic"]
                return _poly_through(lo, [v + k for k in knots], self.step, c["c1_decimals"], c["c3_decimals"])

    def samples(self, lo, hi):
        pts = set()
        for g in [lo, hi] + list(self.xs) + list(getattr(self, "off_grid", [])):
            if lo <= g <= hi:
                pts.add(g)
        for a, b in zip(self.xs, self.xs[1:]):
            for j in range(1, 10):
                x = a + (b - a) * j / 10
                if lo <= x <= hi:
                    pts.add(x)
            if lo <= b - F(1, 10 ** 6) <= hi:
                pts.add(b - F(1, 10 ** 6))  # a stored cubic may end a little off its knot
        return sorted(pts)

    # --- the solution as pieces --------------------------------------------------------
    def decode(self, cid, sol):
        row, v, xs = self.rows[cid], self.rv[cid], self.xs
        if v is None:
            return row.given
        n = len(xs)
        k = {i: F(sol[var]) for i, var in v["k"].items()}
        out = []  # (a, b, coefs)
        c = 0
        while c <= n:
            a = None if c == 0 else xs[c - 1]
            if c in v["cellfix"]:
                c += 1
                continue
            if c == 0:
                h = next((s for s, b in v.get("head", {}).items() if sol[b] > 0.5), F(0))
                out.append((None, xs[0], [k[0] - h * xs[0], h, 0, 0, 0]))
            elif c == n:
                s = next(s for s, b in v["tail"].items() if sol[b] > 0.5)
                off = row.step.get(xs[-1], F(0)) if s not in (0, F(1, 5)) else F(0)
                kn = k[n - 1]
                if "top" in v:
                    t = next(t for t, b in v["top"].items() if sol[b] > 0.5)
                    out.append((a, row.top, [kn - t * a, t, 0, 0, 0]))
                    a, kn = row.top, F(sol[v["ktop"]])
                c0 = kn + off - s * a
                if "toff" in v and s != 0:
                    c0 = speed_cells.rnd(c0 + F(sol[v["toff"]]), self.desc.precision.get("c0", 5))
                out.append((a, None, [c0, s, 0, 0, 0]))
            else:
                t = next(t for t, b in v["K"][c].items() if sol[b] > 0.5)
                b = xs[c]
                if t == "C":
                    out.append((a, b, [k[c - 1], 0, 0, 0, 0]))
                elif t in self.ramps:
                    sl = self.ramps[t]
                    out.append((a, b, [k[c - 1] - sl * a, sl, 0, 0, 0]))
                elif t == "X":
                    lo = next(lo for lo, hi, kn in row.shifted if lo <= a < hi)
                    hi = next(hi for lo, hi, kn in row.shifted if lo <= a < hi)
                    out.append((lo, hi, self._shifted_poly(row, a, k[xs.index(lo)])))
                    c = xs.index(hi) + 1
                    continue
                elif t[1] == "a":
                    if t[0] == self.cubic_letter:
                        hi = a + self.cubic_span
                        out.append((a, hi, self.cubic(a + self.cubic_span / 2, k[c - 1] + 1)))
                    else:
                        span = self.dip_letters[t[0]]
                        depth = speed_cells.dip_depth(self.voc, span) * (-1 if t[0].islower() else 1)
                        hi = a + span
                        out.append((a, hi, speed_cells.quad_dip(a, hi, k[c - 1], depth) + [F(0), F(0)]))
                    c = xs.index(hi) + 1
                    continue
            c += 1
        out += row.fixed
        out.sort(key=lambda p: (p[0] is not None, p[0] or 0))
        merged = []
        for a, b, p in out:
            p = [F(x) for x in p] + [F(0)] * (5 - len(p))
            if merged and merged[-1][2] == p:
                merged[-1] = (merged[-1][0], b, p)
            else:
                merged.append((a, b, p))
        return [p[1] for p in merged[:-1]], [p[2] for p in merged]


def _sub(a, b):
    out = dict(a)
    for k, x in b.items():
        out[k] = out.get(k, 0) - x
    return out


def failing(cat, table, curves, order="LowFirst", kinds_module=None):
    """[(id, detail)] of the statements on these curves the table misses."""
    tab = verify.Table.of(table, order)
    cs = set(curves)
    out = []
    for s in cat["statements"]:
        if s.get("conflict") or s.get("pending") or (s["kind"] == "shape" and not s.get("given")):
            continue
        if s["kind"] == "whole_grid" and cs & set(s["curves"]):  # a rule per curve: the band's share of it
            s = dict(s, curves=[c for c in s["curves"] if c in cs],
                     exceptions=[e for e in s.get("exceptions", []) if e[0] in cs])
        elif (_per_curve_placement(s) or s["kind"] == "end_slope_rule") and cs & set(s["curves"]):
            s = dict(s, curves=[c for c in s["curves"] if c in cs])
        names = _names(s)
        if not names or not set(names) <= cs:
            continue
        ok, msg = verify.check(s, tab, kinds_module)
        if not ok:
            out.append((s["id"], msg))
    return out


def _chart_counts(cat, desc):
    """The chart's stated pieces by degree (a `degree_counts` over every curve), or None."""
    every = set(desc.curves())
    dc = next((s for s in cat["statements"] if s["kind"] == "degree_counts" and set(s["curves"]) == every
               and not s.get("pending") and not s.get("conflict")), None)
    return {int(d): n for d, n in dc["degrees"].items()} if dc else None


def _counts(table, curves):
    out = {}
    for c in curves:
        for p in table[c][1]:
            out[verify.degree(p)] = out.get(verify.degree(p), 0) + 1
    return out


def _one_each(cat, desc):
    """The degrees whose stated chart count is the number of curves listed
    as holding them: each of those holds exactly one such piece."""
    want = _chart_counts(cat, desc) or {}
    listed = {}
    for s in cat["statements"]:
        if s["kind"] == "degree_places" and "listed" in s:
            listed[s["degree"]] = listed.get(s["degree"], 0) + len(s["listed"])
    return {d for d, n in listed.items() if want.get(d) == n}


def _slack(cat, table, curves, diff):
    """How much of the chart's surplus pieces by degree the band could give:
    its pieces of that degree beyond one per curve listed as holding it."""
    own = _counts(table, curves)
    out = 0
    for d, n in diff.items():
        if n < 0:
            listed = sum(len(s["listed"]) for s in cat["statements"] if s["kind"] == "degree_places"
                         and s["degree"] == d and "listed" in s and set(s["curves"]) == set(curves))
            out += min(-n, max(0, own.get(d, 0) - listed)) if d else 0
    return out


def _more_than_one(table, curves, degrees):
    return any(sum(1 for p in table[c][1] if verify.degree(p) == d) > 1 for c in curves for d in degrees)


def _bump_plan(cat, desc):
    """(band, bumps): a stated number of bumps (`bump_count` of a census
    `quadratic_rule`), placed in the band that lists the most curves with
    quadratic pieces."""
    rule = next((s for s in cat["statements"] if s["kind"] == "census" and "bump_count" in s.get("quadratic_rule", {})),
                None)
    if rule is None:
        return None, 0
    best, most = None, -1
    for band in desc.bands:
        curves = set(desc.curve(band, sl) for sl in desc.slots)
        n = sum(len(s["listed"]) for s in cat["statements"] if s["kind"] == "degree_places" and s["degree"] == 2
                and "listed" in s and set(s["curves"]) == curves)
        if n > most:
            best, most = band, n
    return best, rule["quadratic_rule"]["bump_count"]


def _first_forms(cat, desc, band, rows):
    """The form counts a band solved again is asked to keep: the seed's, or
    its share of the chart's."""
    curves = [desc.curve(band, sl) for sl in desc.slots]
    pieces = _band_pieces(cat, curves)
    if len(rows) == len(curves) and (pieces is None or sum(len(rows[c][1]) for c in curves) == pieces):
        return [(f, _form_count(rows, curves, f)) for f, n in _forms(cat, desc)]
    if pieces is not None:  # a seed that is no design yet: the band's share by its stated pieces
        return [(f, _form_shares(cat, desc, f, n)[band]) for f, n in _forms(cat, desc)]
    share = F(len(curves), len(desc.curves()))
    return [(f, round(n * share)) for f, n in _forms(cat, desc)]


def _band_pieces(cat, curves):
    return next((s["pieces"] for s in cat["statements"] if s["kind"] == "census" and "pieces" in s
                 and set(s["curves"]) == set(curves)), None)


def _form_shares(cat, desc, f, n):
    """{band: count}: n pieces of form f shared among the bands by their
    stated pieces (largest remainders), first lines only among the bands
    whose lowest breakpoint they end at."""
    weight = {}
    for band in desc.bands:
        curves = [desc.curve(band, sl) for sl in desc.slots]
        union = next((s["bp_union"] for s in cat["statements"] if s["kind"] == "census" and "bp_union" in s
                      and set(s["curves"]) == set(curves)), [])
        if "lo" in f and f.get("hi") is not None and (not union or F(union[0]) != F(f["hi"])):
            continue
        weight[band] = _band_pieces(cat, curves) or len(curves)
    total = sum(weight.values())
    exact = {b: F(n * w, total) for b, w in weight.items()}
    out = {b: int(x) for b, x in exact.items()}
    for b in sorted(exact, key=lambda b: (-(exact[b] - out[b]), b))[:n - sum(out.values())]:
        out[b] += 1
    return {b: out.get(b, 0) for b in desc.bands}


def _first_targets(cat, desc, band, rows):
    """Pieces by degree a band solved again is asked to keep: the seed's
    when it has the band's stated pieces, else its share of the chart's."""
    want = _chart_counts(cat, desc)
    curves = [desc.curve(band, sl) for sl in desc.slots]
    pieces = next((s["pieces"] for s in cat["statements"] if s["kind"] == "census" and "pieces" in s
                   and set(s["curves"]) == set(curves)), None)
    if not want or pieces is None:
        return None
    if len(rows) == len(curves) and sum(len(rows[c][1]) for c in curves) == pieces:
        own = _counts(rows, curves)
        return {d: own.get(d, 0) for d in want if d != 0}
    total = sum(want.values())
    return {d: round(F(n * pieces, total)) for d, n in want.items() if d != 0}


def _forms(cat, desc):
    """The chart-wide form counts the designer counts: [(form, stated count)]."""
    every = set(desc.curves())
    out = []
    for s in cat["statements"]:
        if s.get("pending") or s.get("conflict"):
            continue
        if s["kind"] == "form_counts" and set(s["curves"]) == every and not s.get("merge_equal"):
            out += [(f, f["count"]) for f in s["forms"] if Designer.countable(f)]
        if s["kind"] == "census" and set(s["curves"]) == every and "hot_slopes" in s:
            # the last pieces by slope: so many end lines of each
            out += [({"degree": 1, "hi": None, "match": {"c1": sl}}, n) for sl, n in s["hot_slopes"].items()
                    if F(sl) != 0]
    return out


def _form_count(table, curves, f):
    from .kinds import _form_holds, _spans
    tab = verify.Table.of({c: table[c] for c in curves})
    return sum(1 for c in curves for x in _spans(tab, c) if _form_holds(f, *x))


def _solve_band(args):
    desc, cat, seed, band, time_limit, targets, bumps, forms = args
    got, msg = Designer(desc, cat, seed).band(band, time_limit=time_limit, targets=targets, bumps=bumps,
                                              form_targets=forms)
    return band, got, msg


def design(desc, cat, seed, log=print, time_limit=120, workers=None, rounds=8):
    """{curve: (bp, pieces)}: per band the seed's rows while they hold every
    statement on them, else the band solved again near them (bands in
    parallel, ZARN_DESIGN_WORKERS processes, 3 by default). Then, while the
    chart's pieces by degree are not the stated ones, a few bands at a time
    are solved again, each asked to take its share of the difference."""
    import multiprocessing
    import os
    workers = workers or int(os.environ.get("ZARN_DESIGN_WORKERS", "3"))
    bands = {b: [desc.curve(b, s) for s in desc.slots] for b in desc.bands}
    bump_band, nbumps = _bump_plan(cat, desc)
    table, todo = {}, []
    for band, curves in bands.items():
        rows = {c: seed[c] for c in curves if c in seed}
        bad = failing(cat, rows, curves, desc.sum_order) if len(rows) == len(curves) else ["no seed"]
        if band == bump_band and len(rows) == len(curves):
            bad = bad or (sum(1 for c in curves for p in rows[c][1] if verify.degree(p) == 2 and p[2] < 0) != nbumps)
        table.update(rows)
        if bad:
            todo.append((band, _first_targets(cat, desc, band, rows), _first_forms(cat, desc, band, rows)))
    want = _chart_counts(cat, desc)
    forms = _forms(cat, desc)

    def run(jobs):
        args = [(desc, cat, seed_now, b, time_limit, tg, nbumps if b == bump_band else 0, fs) for b, tg, fs in jobs]
        with multiprocessing.Pool(min(workers, len(args))) as pool:
            for band, got, msg in pool.imap_unordered(_solve_band, args):
                if got is None:
                    log("band %d: no design (%s); kept as it was" % (band, msg))
                    continue
                left = failing(cat, got, bands[band], desc.sum_order)
                before = failing(cat, {c: table[c] for c in bands[band]}, bands[band], desc.sum_order) \
                    if all(c in table for c in bands[band]) else ["none"]
                if len(left) > len(before):
                    log("band %d: the new design misses more (%d); kept as it was" % (band, len(left)))
                    continue
                log("band %d: designed, %d statements missed%s" % (band, len(left), (": %s" % left[:3]) if left else ""))
                table.update(got)

    seed_now = seed
    if todo:
        run(todo)
    for r in range(rounds if want else 0):
        have = _counts(table, desc.curves())
        diff = {d: want.get(d, 0) - have.get(d, 0) for d in set(want) | set(have)}
        fdiff = [n - _form_count(table, desc.curves(), f) for f, n in forms]
        if not any(diff.values()) and not any(fdiff):
            break
        log("pieces by degree %s, to go %s; forms to go %s" % (dict(sorted(have.items())), dict(sorted(diff.items())),
                                                              fdiff))
        seed_now = dict(table)
        one = _one_each(cat, desc)
        first = [b for b in bands if _more_than_one(table, bands[b], one)]
        order = first + sorted((b for b in bands if b not in first),
                               key=lambda b: (-_slack(cat, table, bands[b], diff), -sum(len(table[c][1]) for c in bands[b])))
        picked = [order[(r * workers + j) % len(order)] for j in range(workers)] if not first else first[:workers]
        if not any(diff.values()) and any(fdiff):
            picked, fshares = _form_rounds(cat, desc, table, bands, forms, fdiff, workers, r)
        jobs = []
        for j, b in enumerate(picked):
            own = _counts(table, bands[b])
            k = len(picked)
            share = {d: diff[d] // k + (1 if j < diff[d] % k else 0) for d in diff}
            fshare = [fd // k + (1 if j < fd % k else 0) for fd in fdiff]
            if not any(diff.values()) and any(fdiff):
                fshare = fshares[b]
            jobs.append((b, {d: own.get(d, 0) + share[d] for d in diff if d != 0},
                         [(f, _form_count(table, bands[b], f) + fs) for (f, n), fs in zip(forms, fshare)]))
        run(jobs)
    return table


def _form_rounds(cat, desc, table, bands, forms, fdiff, workers, r):
    """With the pieces by degree as stated and only form counts off: the
    bands that can give what the chart has too many of (they hold such
    pieces) or take what it lacks (the form can occur there), most first,
    skipping the bands of the last round; each is asked for as much as it
    can give, the rest left to the next. ([bands], {band: [change per form]})."""
    have = {b: [_form_count(table, bands[b], f) for f, n in forms] for b in bands}
    able = [{b for b, w in _form_shares(cat, desc, f, 1).items()} | {b for b in bands if have[b][i]}
            for i, (f, n) in enumerate(forms)]

    def slack(b):
        return sum(min(-fd, have[b][i]) if fd < 0 else (min(fd, 3) if b in able[i] else 0)
                   for i, fd in enumerate(fdiff))
    order = sorted(bands, key=lambda b: (-slack(b), b))
    order = [b for b in order if slack(b) > 0] or order
    start = (r * workers) % len(order) if len(order) > workers else 0
    picked = (order[start:] + order[:start])[:workers]
    left = list(fdiff)
    out = {}
    for b in picked:
        ch = []
        for i, fd in enumerate(left):
            give = max(fd, -have[b][i]) if fd < 0 else (fd if b in able[i] else 0)
            ch.append(give)
            left[i] -= give
        out[b] = ch
    return picked, out


def into_catalogue(cat, table, order):
    """Our rows' breakpoints and degrees as the catalogue's shape statements,
    and the places of our bumps where a number of them is stated."""
    for s in cat["statements"]:
        rule = s.get("quadratic_rule") if s["kind"] == "census" else None
        if rule and "bump_count" in rule:
            bp_of = lambda c, i: table[c][0][i - 1] if i else None
            rule["bumps"] = [[c, dec(bp_of(c, i)), dec(table[c][0][i])] for c in s["curves"]
                             for i, p in enumerate(table[c][1]) if verify.degree(p) == 2 and p[2] < 0]
    given = {s["curve"] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
    cat["statements"] = [s for s in cat["statements"] if not (s["kind"] == "shape" and not s.get("given"))]
    for c, (bp, pcs) in sorted(table.items()):
        if c not in given:
            cat["statements"].append({"id": "%s.shape.%s" % (cat["chart"], c), "kind": "shape",
                                      "source": "row %s: breakpoints and degrees of our table" % c, "curve": c,
                                      "bp": [dec(x) for x in bp], "degrees": [verify.degree(p) for p in pcs],
                                      "order": order, "origin": "physical"})


def literals(cat, table):
    """Coefficient literals per curve; a curve given in full keeps its literals as written."""
    out = {c: [{"c%d" % k: dec(v) for k, v in enumerate(p) if v != 0} or {"c0": "0"} for p in pcs]
           for c, (bp, pcs) in table.items()}
    for s in cat["statements"]:
        if s["kind"] == "piece":
            out[s["curve"]][s["index"]] = dict(s["coefs"])
    return out


def smooth_seed(desc, cat):
    """{curve: (bp, pieces)}: level rows through the stated values, for a
    chart with no table yet. A row takes the mean of its stated values at the
    temperature most values are stated at; a row with none there, the
    straight line across bands between the nearest rows of its slot that
    have one (the nearest one beyond the ends)."""
    from collections import Counter
    vals = [s for s in cat["statements"] if s["kind"] == "value" and not s.get("conflict")]
    at = Counter(F(s["x"]) for s in vals).most_common(1)[0][0]
    own = {}
    for s in vals:
        if F(s["x"]) == at:
            own.setdefault(s["curve"], []).append(F(s["value"]))
    out = {}
    for sl in desc.slots:
        known = [(F(b), sum(own[desc.curve(b, sl)]) / len(own[desc.curve(b, sl)])) for b in desc.bands
                 if desc.curve(b, sl) in own]
        for b in desc.bands:
            lo = [k for k in known if k[0] <= b][-1:] or known[:1]
            hi = [k for k in known if k[0] >= b][:1] or known[-1:]
            (b0, v0), (b1, v1) = lo[0], hi[0]
            v = v0 if b1 == b0 else v0 + (v1 - v0) * (F(b) - b0) / (b1 - b0)
            out[desc.curve(b, sl)] = ([], [[F(round(v)), F(0), F(0), F(0), F(0)]])
    for s in cat["statements"]:  # the rows given in full, as given
        if s["kind"] == "shape" and s.get("given"):
            out[s["curve"]] = ([F(x) for x in s["bp"]], [[F(0)] * 5 for _ in range(len(s["bp"]) + 1)])
    for s in cat["statements"]:
        if s["kind"] == "piece" and s["curve"] in out and s["index"] < len(out[s["curve"]][1]):
            out[s["curve"]][1][s["index"]] = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
    return out


def read_seed(path):
    """{curve: (bp, pieces)} kept between runs (per curve its breakpoints and
    pieces as exact decimals), or None when there is none."""
    import json
    import os
    if not os.path.exists(path):
        return None
    raw = json.load(open(path))
    return {c: ([F(b) for b in r["bp"]], [[F(v) for v in p] for p in r["pieces"]]) for c, r in raw.items()}


def write_seed(path, table):
    import json
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join(
            "%s: %s" % (json.dumps(c), json.dumps({"bp": [dec(b) for b in bp],
                                                   "pieces": [[dec(v) for v in p] for p in pcs]}))
            for c, (bp, pcs) in sorted(table.items())) + "\n}\n")


def shipped(cat_or_path):
    """{curve: (bp, pieces)} of a table file (relative to the repository)."""
    import os
    from . import catalogue
    tab = verify.Table(os.path.join(catalogue.REPO, cat_or_path))
    return {c: (bp, [list(p) for p in pcs]) for c, (bp, pcs) in tab.curves.items()}
