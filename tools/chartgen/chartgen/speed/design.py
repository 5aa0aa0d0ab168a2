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
  `pair_order`, `combo`, `meet`, `range`, `cross_between` (against another
  chart's table), `degree_counts` over a band, a census's `sloped_ends`,
  `count_ranges` over bands (bounds, and each stated extreme reached by
  one band), `extreme_at` (an element through whole knots), lines of a
  listed slope that a `form_counts` places between two breakpoints;
  charts that share a band are designed as one (`design_charts`);
- a seed table {curve: (bp, pieces)}: the knots the program stays near.
A band whose seed rows already hold every statement is kept as it is."""
import os
from fractions import Fraction as F

from .. import catalogue, speed_bends, speed_cells, speed_ends, speed_listed, speed_places, speed_units, verify
from .. import speed_extremes, speed_frames, speed_pairs, speed_reach
from .. import speed_bottom, speed_stage
from .. import speed_band
from .. import speed_floor
from .. import speed_consts
from .. import speed_offramps
from .. import speed_stretches
from ..speed_cells import dec
from .. import speed_merge
from .. import speed_relay
from .. import speed_local
from .. import speed_mend_wide
from .. import speed_endslopes
from .. import speed_tally
from .. import speed_thirds
from .. import speed_examples
from .. import speed_cubics
from .. import speed_lasts
from .. import speed_nudge
from .. import speed_lastdeg
from .. import speed_offgrid
from .. import speed_falling
from .. import speed_exact
from .. import speed_steps
from .. import speed_orderslack
from .. import speed_turn
from .. import speed_rowcensus
from .. import speed_keptfalls
from .. import speed_laststeps
from .. import speed_pieceforms
from .. import speed_levelstarts
from .. import speed_bumps
from .. import kinds
from . import geometry


def _num(x):
    return F(x) if x is not None else None


def _listed(v):
    return [] if v is None else v if isinstance(v, list) else [v]


class Designer:
    def __init__(self, desc, cat, seed):
        self.desc, self.cat, self.seed = desc, cat, seed
        self.voc = desc.data.get("vocabulary") or speed_cells.DEFAULT
        self.kinds = speed_cells.cell_kinds(self.voc)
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
        self.bends = speed_bends.install(self)  # the vocabulary's bends: elements like the dips
        self.cubic_signs, self.c2_set, self.placed_only = _cubic_rules(cat, desc, self.voc)
        self.cubic_signs = speed_falling.signs(desc, cat, self.voc, self.cubic_signs)  # a falling step counted
        self.windows = _degree_windows(cat, desc)
        self.off_stated = _off_ramps_stated(cat)
        self.c1_range = next(([F(x) for x in s["c1_range"]] for s in cat["statements"]
                              if s["kind"] == "census" and "c1_range" in s), None)
        if -1 in self.cubic_signs:  # a falling cubic step: the cubic upside down, in lower case
            for t, (phi, delta) in list(self.kinds.items()):
                if t[0] == self.cubic_letter:
                    self.kinds[t.lower()] = ((lambda f: lambda x: -f(x))(phi), -delta)
        self.bumps = False
        self.extra, self.others = {}, {}
        self.one_each = _one_each(cat, desc)
        self.base_ramps = _ramp_kinds(self.voc, self.step, cat, self.kinds)
        self.ramp_kinds = dict(self.base_ramps)
        spans = dict(self.dip_letters, **{self.cubic_letter: self.cubic_span, self.cubic_letter.lower(): self.cubic_span})
        self.inner = [L + "abcdefgh"[j] for L, w in spans.items() for j in range(int(w / self.step) - 1)]

    # --- the cubic step as stored ----------------------------------------------
    def cubic(self, m, v, sign=1):
        return speed_cells.cubic_step(m, v, sign, self.voc) + [F(0)]

    def phi(self, t, a, x):
        """Kind t's value at x over the cell from a, less the knot at a."""
        if t[0].upper() == self.cubic_letter:
            j = "abc".index(t[1])
            m = a - self.step * j + self.cubic_span / 2
            base = [0, 1, 1][j]
            sign = 1 if t[0] == self.cubic_letter else -1
            return verify.peval(self.cubic(m, 0, sign), x) + sign * (1 - base)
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
        census = next((s for s in st("census") if "bp_union" in s), {})
        self.max_degree = next((s["max_degree"] for s in st("census") if "max_degree" in s), None)
        union = [F(b) for b in census.get("bp_union", [])]
        on_grid = [b for b in union if b in self.grid]
        xs = [g for g in self.grid if on_grid[0] <= g <= on_grid[-1]]
        slopes = [F(v) for s in st("census") if "slopes" in s for v in s["slopes"]] or \
            [F(v) for s in st("chart_census") if "slopes" in s for v in s["slopes"]] or \
            [F(v) for s in st("chart_form_counts") for f in s["forms"] if f.get("degree") == 1
             for v in _listed(f.get("match", {}).get("c1"))]
        tail_slopes = [F(0)] + sorted({v for v in slopes if v >= 0} | set(_end_line_slopes(self.cat))
                                      | speed_tally.end_slopes(self.cat, self.desc)
                                      | {F(x) for x in self.voc.get("end_slopes", [])} - {F(0)})
        tail_slopes += [("off", x, d) for x in union if x not in self.grid and x > xs[-1]
                        for d in speed_offramps.rises(self.voc)
                        if speed_tally.slope_allowed(self.cat, curves, F(d) / (x - xs[-1]))]
        tail_slopes = speed_endslopes.tail_slopes(st, curves, tail_slopes)  # a census's slopes of last pieces
        tail_slopes = speed_rowcensus.tail_slopes(st, curves, tail_slopes)  # and a chart-wide one's
        tail_slopes = speed_pieceforms.tail_slopes(self.cat, self.desc, tail_slopes)  # a piece_forms of last lines
        self.c0_dec = _c0_decimals(self.cat)
        if self.c0_dec is None:  # the vocabulary's decimals of an end line's constant term
            self.c0_dec = self.voc.get("end_c0_decimals")
        self.extra = self._extra_lines(st, slopes)
        self.ramp_kinds = dict(self.base_ramps, **{t: e[0] for t, e in self.extra.items()})
        from ..milp import Model  # numpy and scipy: only a band's program needs them
        m = Model()
        rows = {c: geometry.Row(c, st, xs) for c in curves}
        self.m, self.xs, self.rows = m, xs, rows
        for s in st("extreme_at"):  # a rise or dip inside an interval: an element through whole knots
            if rows[s["curve"]].given is None:
                pats = self._turns(s, union, xs)
                if pats:
                    rows[s["curve"]].shifted.append((F(s["lo"]), F(s["hi"]), [p for p, v in pats],
                                                     [v for p, v in pats], True))
        speed_cubics.install(self, st, rows, union, xs)  # stated cubics through whole knots
        rv = {c: self._row_vars(m, rows[c], xs, tail_slopes) for c in curves}
        self.rv = rv
        speed_ends.hold_levels(self, curves)
        speed_band.hold(self, st, curves)  # against another chart's rows, one-sided ranges, shares, census
        speed_lasts.hold(self, st, curves)  # last pieces starting within a stated stretch
        speed_keptfalls.hold(self, st, curves)  # the seed's falls inside a window that counts them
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
        for x in union:
            if x not in self.grid and x > xs[-1]:
                e = {b: 1 for c in curves if rv[c] is not None for t, b in rv[c]["tail"].items()
                     if isinstance(t, tuple) and t[1] == x}
                if not any(x in rows[c].given[0] for c in curves if rv[c] is None):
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
            if "pieces" in s:  # exactly the listed pieces of that degree
                speed_places.hold(self, s, curves)
                continue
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
        for j, (f, want, *most) in enumerate(form_targets or []):  # most: the deviation allowed (300)
            e, ok = {}, True
            for c in curves:
                if rv[c] is None:  # a given row: its own count
                    if self.countable(f):
                        e[None] = e.get(None, 0) + geometry.form_count({c: rows[c].given}, [c], f)
                    continue
                fe = self.form(rv[c], f)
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
        if targets:
            for d, want in targets.items():
                if int(d) > 3:  # only given pieces are of higher degree
                    continue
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
        # values and relations
        for s in st("value"):
            m.add(self.expr(s["curve"], F(s["x"])), float(F(s["value"]) - F(s["tol"])) - 1e-6,
                  float(F(s["value"]) + F(s["tol"])) + 1e-6)
        for s in st("order"):
            for x in self.samples(F(s["lo"]), F(s["hi"])):
                d = geometry.sub(self.expr(s["upper"], x), self.expr(s["lower"], x))
                m.add(d, float(F(s["margin"])) + speed_orderslack.slack(self.voc))
        for s in st("above"):
            m.add(geometry.sub(self.expr(s["upper"], F(s["x"])), self.expr(s["lower"], F(s["x"]))), 0.05)
        for s in st("value_extent"):
            tol = F(s.get("tol", "0"))  # ends the sheet rounds
            for c in s["curves"]:
                for x in self.samples(F(s["lo"]), F(s["hi"])):
                    m.add(self.expr(c, x), float(F(s["min"]) - tol), float(F(s["max"]) + tol))
            for side in _reach_sides(self.cat, s, extent_reach, curves):  # some row of the band reaches that end
                lo, hi, want = F(s["lo"]), F(s["hi"]), F(s[side]) + (tol if side == "min" else -tol)
                zs = {}
                for c in s["curves"]:
                    for x in speed_reach.points(self, s, want, lo, hi, c):
                        z = m.binary("%s.reach%s" % (c, x))
                        e = self.expr(c, x)
                        sign = 1 if side == "min" else -1
                        m.add({**{k: sign * a for k, a in e.items()}, z: 100}, hi=float(sign * want) + 100 + 1e-6)
                        zs[z] = 1
                m.add(zs, 1)
        self._ranges(m, st)
        self._last_constant(m, st)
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
        for s in st("placement"):  # inner pieces of these widths only of these degrees: lines no wider
            widths = [F(r["select"]["width"]) for r in s["rules"] if set(r["select"]) == {"position", "width"}
                      and r["select"]["position"] == "inner" and 1 not in r.get("degrees", [1])]
            if widths:
                cells = int(min(widths) / self.step)
                for c in curves:
                    if rv[c] is not None:
                        self._short_lines(rv[c], cells)
        for s in st("breakpoint"):  # a value stated just below a knot: no cell that misses it ends there
            c, x = s["curve"], F(s["x"])
            if rv[c] is None or "below" not in s or x not in xs or xs.index(x) not in rv[c]["K"]:
                continue
            i = xs.index(x)
            for t, b in rv[c]["K"][i].items():
                if t != "X" and abs(self.phi(t, xs[i - 1], x) - self.kinds[t][1]) > F(s["tol"]):
                    m.fix(b, 0)
        for s in st("whole_grid"):  # at the listed temperatures no kind that misses the whole knot
            skip = {(c, F(x)) for c, x in s.get("exceptions", [])}
            for c in s["curves"] if s.get("breakpoints") else []:  # an end line starts on its whole knot
                if rv[c] is not None and (c, xs[-1]) not in skip:
                    for t, b in rv[c]["tail"].items():
                        d = self._tail(rows[c], t, xs[-1])
                        if abs(d - round(d)) > F(s["tol"]):
                            m.fix(b, 0)
            at = [F(x) for x in s.get("at", [])]
            if "step" in s and "lo" in s and "hi" in s:  # every multiple of the step from lo to hi
                st_ = F(s["step"])
                at += [st_ * j for j in range(-(-F(s["lo"]) // st_), F(s["hi"]) // st_ + 1)]
            for c in s["curves"]:
                for x in at:
                    if (c, x) not in skip and rv[c] is not None:
                        self._whole_at(rv[c], rows[c], x, F(s["tol"]))
        for s in self.cat["statements"]:  # no end line off its knot by more than the chart's joins allow
            if s["kind"] != "steps_below" or s.get("pending") or s.get("conflict"):
                continue
            skip = {(e["curve"], F(e["x"])) for e in s.get("skip", [])}
            for c in curves:
                if c in s["curves"] and rv[c] is not None and (c, xs[-1]) not in skip and \
                        rows[c].step.get(xs[-1]) is None:
                    for t, b in rv[c]["tail"].items():
                        if abs(self._tail(rows[c], t, xs[-1])) >= F(s["limit"]):
                            m.fix(b, 0)
        for s in st("sloped_ends"):  # every other end piece level (a ramp to an off-grid breakpoint ends level)
            for c in s["curves"]:
                if c not in s["sloped_ends"] and rv[c] is not None:
                    for sl, b in rv[c]["tail"].items():
                        if sl != 0 and not isinstance(sl, tuple):
                            m.fix(b, 0)
        for s in st("degree_counts"):  # over the band's rows, and each group (a row, say) over its own
            for g in [s] + s.get("groups", []):
                for d, want in g["degrees"].items():
                    m.eq(self._count(g["curves"], d), want)
        for j, (key, bounds) in enumerate((counts or {}).items()):
            least, most = bounds[:2]
            m.add(self._count(curves, key), -float("inf") if least is None else least,
                  float("inf") if most is None else most)
            if len(bounds) > 2:  # a count to reach: the program finds a table sooner with it priced
                dev = m.var("reach%d" % j, 0, 300, integer=False)
                m.add({**self._count(curves, key), dev: -1}, hi=bounds[2])
                m.add({**self._count(curves, key), dev: 1}, lo=bounds[2])
                cost[dev] = cost.get(dev, 0) + 50
        for t, (sl, spans, most) in self.extra.items():
            e = {}
            for c in curves:
                if rv[c] is not None:
                    for k, a in rv[c]["lines"].get(sl, {}).items():
                        e[k] = e.get(k, 0) + a
                    for b in (ks[t] for ks in rv[c]["K"].values() if t in ks):
                        cost[b] = cost.get(b, 0) + 2
            m.add(e, hi=most)
        for s in st("end_slope"):  # a stated end line
            if s["end"] == "last" and rv[s["curve"]] is not None and "bp" not in s:
                for sl, b in rv[s["curve"]]["tail"].items():
                    if sl != F(s["slope"]):
                        m.fix(b, 0)
        speed_ends.hold(self, st)
        speed_ends.tails(self, st)
        speed_frames.hold(self, st)
        speed_levelstarts.hold(self)  # level starts along a row, the largest reversals between bands
        for s in st("crossing"):  # equal at the crossing, in order on each side
            t = F(s["at"])
            m.add(geometry.sub(self.expr(s["above"], t), self.expr(s["below"], t)), -1e-7, 1e-7)
            for a, b, up, low, gap in ((F(s["lo"]), t, s["above"], s["below"], -1e-7),
                                       (t + F(s["eps"]), F(s["hi"]), s["below"], s["above"], 1e-4)):
                for x in self.samples(a, b):
                    m.add(geometry.sub(self.expr(up, x), self.expr(low, x)), gap)
        for j, s in enumerate(x for x in st("census") if "degrees" in x):  # the stated pieces by degree
            for d, want in s["degrees"].items():
                dev = m.var("census%d.%s" % (j, d), 0, 300, integer=False)
                m.add({**self._count(s["curves"], d), dev: -1}, hi=want)
                m.add({**self._count(s["curves"], d), dev: 1}, lo=want)
                cost[dev] = cost.get(dev, 0) + 1000  # stated: before any count the chart is still to reach
        for s in st("meet"):
            m.add(geometry.sub(self.expr(s["a"], F(s["x"])), self.expr(s["b"], F(s["x"]))), -float(F(s["tol"])),
                  float(F(s["tol"])))
        for s in st("range"):
            for x in self.samples(F(s["lo"]), F(s["hi"])):
                m.add(self.expr(s["curve"], x), float(F(s["min"])), float(F(s["max"])))
        for s in st("cross_between"):
            self._cross_between(s)
        self.soft = {}
        self._relations(st, curves)
        self._reach_degree(st, curves)
        cost.update(self.soft)
        for sg, places in self.placed_only.items():  # a cubic placed on a curve is there
            letter = self.cubic_letter if sg > 0 else self.cubic_letter.lower()
            for c, lo in places:
                if c in rv and rv[c] is not None and lo in xs and xs.index(lo) + 1 in rv[c]["K"]:
                    b = rv[c]["K"][xs.index(lo) + 1].get(letter + "a")
                    if b is None:
                        return None, "no cubic step of that sign from %s on %s" % (lo, c)
                    m.fix(b, 1)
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
            for t, b in rv[c]["tail"].items():  # an end line: the rise and fall cheaper than other slopes
                if not isinstance(t, tuple) and t != 0:
                    cost[b] = cost.get(b, 0) + (0.3 if abs(t) == F(self.voc["ramp"]) / self.step else 1)
            for cell in rv[c]["K"].values():
                for t, b in cell.items():
                    if t != "C":
                        cost[b] = cost.get(b, 0) + (0.3 if t in ("U", "D") else 0.4 if t in self.base_ramps else 0.5)
        m.minimize(cost)
        presolve = os.environ.get("ZARN_DESIGN_PRESOLVE") == "1"
        sol = m.solve(time_limit=time_limit, gap=0.02, presolve=presolve)
        if sol is None and presolve and m.status == 2:  # a presolve can call a feasible program infeasible
            sol = m.solve(time_limit=time_limit, gap=0.02, presolve=False)
        speed_units.snap(m, sol)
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
                    add(None, sum(1 for p in given[1] if verify.degree(p) == d))
                else:
                    for k, a in v.get("deg%d" % d, {}).items():  # a free row holds no piece above degree 3
                        add(k, a)
        return e

    def _cross_between(self, s):
        """The other chart's curve less ours within [min, max] at every step,
        within the statement's `tol`; at a place listed outside, the entry's
        own bounds (a curve-wide entry widens the rule), at one listed equal,
        zero (`relations.d_bounds`)."""
        from .. import descriptor
        from ..relations import d_bounds
        import os
        chart = s["chart"]
        if chart not in self.others:
            path = os.environ.get("ZARN_TABLE_" + chart.upper()) or os.path.join(
                catalogue.REPO, descriptor.load(chart).output)
            self.others[chart] = verify.Table(path)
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
        for sl, n in speed_pieceforms.inner(self.cat, self.desc, self.step,
                                            {ramp, -ramp} | set(self.base_ramps.values())).items():
            out.setdefault("=" + dec(sl), (sl, [], n))[1].append(speed_pieceforms.WIDE)  # anywhere between knots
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
            if verify.degree(p) < 2:
                continue
            v = F(0)
            if "value" in s:
                from ..kinds import critical_points
                rel = sign * max(sign * verify.peval(p, x) for x in critical_points(p, lo, hi))
                v = F(s["value"]) - rel
                if abs(v - round(v)) > F(s["value_tol"]):
                    continue
                v = F(round(v))
            q = [p[0] + v] + p[1:]
            ends = [[verify.peval(q, x)] + [F(0)] * 4 for x in (lo, hi)]
            if verify.check(s, verify.Table.of({s["curve"]: ([lo, hi], [ends[0], q, ends[1]])}), None)[0]:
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
        for s in st("pair_order"):
            lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
            least = -float(F(s["allow"])) / 2 - 1e-6 if "allow" in s else -1e-7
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
                              (speed_tally.past_onset(eps, x, e) if x > a or "margin" not in e else 1e-9))
            for up, low, a, z, most in kinds.most_spans(s, exc, lo, hi):  # a stated fall no larger over rows
                if up in self.rows and low in self.rows:
                    for x in self.samples(a, z):
                        m.add(geometry.sub(self.expr(up, x), self.expr(low, x)), least - float(most))
        for s in st("spread"):
            if "max" not in s or len(s["curves"]) != 2:
                continue
            a, z = s["curves"]
            for x in self.samples(F(s["lo"]), F(s["hi"])):
                d = geometry.sub(self.expr(a, x), self.expr(z, x))
                m.add(d, -float(F(s["max"])) + 1e-6, float(F(s["max"])) - 1e-6)
        speed_pairs.hold(self, st)
        speed_extremes.hold(self, st)
        speed_floor.hold(self, curves)  # a pending extent's bounds
        speed_consts.hold(self, curves)  # the constant pieces' values
        seed = verify.Table.of(self.seed) if self.seed else None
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
            return speed_bends.piece(self.voc, self.bends[letter], a, v)
        if letter.upper() == self.cubic_letter:
            sign = 1 if letter == self.cubic_letter else -1
            return self.cubic(a + span / 2, v + sign, sign)
        depth = speed_cells.dip_depth(self.voc, span) * (-1 if letter.islower() else 1)
        return speed_cells.quad_dip(a, a + span, v, depth) + [F(0), F(0)]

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
        elif letter in self.bends:
            c2 = self._element(letter, a)[2]
            if self.max_degree is not None and self.max_degree < 2:
                return False
        else:
            depth = speed_cells.dip_depth(self.voc, span) * (-1 if letter.islower() else 1)
            c2 = speed_cells.quad_dip(a, a + span, 0, depth)[2]
            if self.max_degree is not None and self.max_degree < 2:
                return False
        if self.c1_range and not self.c1_range[0] <= self._element(letter, a)[1] <= self.c1_range[1]:
            return False
        if not speed_frames.listed_form(self, letter, a):
            return False
        return self.c2_set is None or c2 in self.c2_set

    def _reach_degree(self, st, curves):
        """The band's highest degree (census `max_degree`) held by some piece."""
        d = self.max_degree
        if d is None or d < 1 or d > 3:
            return
        if any(verify.degree(p) >= d for c in curves for p in (self.rows[c].given or ([], []))[1]):
            return
        if any(verify.degree(p) >= d for c in curves for a, b, p in self.rows[c].fixed):
            return
        e = {}
        for c in curves:
            if self.rv[c] is not None:
                for k, a in self.rv[c]["deg%d" % d].items():
                    e[k] = e.get(k, 0) + a
        self.m.add(e, 1)

    countable = staticmethod(geometry.countable)

    def form(self, v, f):
        """The number of a row's pieces of form f as an expression, or None
        for a form the designer does not count (lines by slope, all or end lines)."""
        if not self.countable(f):
            return None
        if speed_stretches.countable(f):
            return speed_stretches.form(self, v, f)
        if speed_tally.countable(f):  # first lines, lines of one width
            return speed_tally.form(self, v, f)
        if f["degree"] in (2, 3):
            out = {}
            for ks in v["K"].values():
                for t, b in ks.items():
                    if t[1:] != "a" or t[0] not in self.dip_letters and t[0].upper() != self.cubic_letter:
                        continue
                    is3 = t[0].upper() == self.cubic_letter
                    span = self.cubic_span if is3 else self.dip_letters[t[0]]
                    if (3 if is3 else 2) != f["degree"]:
                        continue
                    a = self._cell_start(v, ks)
                    from ..kinds import form_holds
                    if form_holds(f, self._element(t[0], a), a, a + span):
                        out[b] = out.get(b, 0) + 1
            from ..kinds import form_holds
            row = self.rows[v["id"]]
            for a, z, p in row.fixed:
                if form_holds(f, p, a, z):
                    out[None] = out.get(None, 0) + 1
            for lo, hi, pats, vs, centred in row.shifted:  # an element: the pattern chosen, as its degrees count it
                first = v["K"][self.xs.index(lo) + 1]
                for q in range(len(pats)):
                    if form_holds(f, self._shifted_poly(row, lo, 0, q), lo, hi):
                        out[first["X%d" % q]] = out.get(first["X%d" % q], 0) + 1
            return out
        want = f.get("match", {}).get("c1")
        want = None if want is None else {F(x) for x in (want if isinstance(want, list) else [want])}
        out = {}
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
            for s, b in v["tail"].items():
                d = self._tail(row, s, x)
                if abs(d - round(d)) > tol:
                    self.m.fix(b, 0)
            return
        for t, b in v["K"][c].items():
            if t[0] != "X":
                d = self.phi(t, xs[c - 1], x)
                if abs(d - round(d)) > tol:
                    self.m.fix(b, 0)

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
            speed_stage.bound(self, m, k, cid, xs[i])
            v["k"][i] = k
            if left or right:
                f = row.fixed_at(xs[i], left=bool(left and not right))
                val = verify.peval(f[2], xs[i])
                near = round(val)  # a fixed piece written with rounded literals ends next to its whole knot
                m.fix(k, int(val)) if val.denominator == 1 else m.fix(k, near if abs(val - near) < F(1, 200) else float(val))
            speed_units.on_unit(m, k, self.voc)
        shifted_cells = {}
        for lo, hi, pats, vs, centred in row.shifted:
            i0 = xs.index(lo)
            for j in range(1, len(pats[0])):
                shifted_cells[i0 + j] = (i0, pats, vs)
        v["shifted"] = shifted_cells
        kinds = self.kinds
        for c in range(1, n):
            if c in self_fixed:
                continue
            if c in shifted_cells:  # one of the element's patterns over all its cells
                i0, pats, vs = shifted_cells[c]
                j = c - i0
                ks = v["K"][c] = {"X%d" % q: m.binary("%s.X%d.%d" % (cid, q, c)) for q in range(len(pats))}
                if len(pats) == 1:
                    m.fix(ks["X0"], 1)
                else:
                    m.eq({b: 1 for b in ks.values()}, 1)
                if j > 1:
                    for q in range(len(pats)):
                        m.eq({ks["X%d" % q]: 1, v["K"][c - 1]["X%d" % q]: -1}, 0)
                elif vs[0] is not None:
                    m.eq({v["k"][i0]: 1, **{ks["X%d" % q]: -float(vs[q]) for q in range(len(pats))}}, 0)
                m.eq({v["k"][c]: 1, v["k"][c - 1]: -1, **{ks["X%d" % q]: -(int(pats[q][j]) - int(pats[q][j - 1]))
                                                         for q in range(len(pats))}}, 0)
                continue
            free = lambda j: 1 <= j <= n - 1 and j not in self_fixed and j not in shifted_cells
            opts = ["C"] + [t for t in self.ramp_kinds
                            if t not in self.extra or any(a <= xs[c - 1] and xs[c] <= b for a, b in self.extra[t][1])]
            cubics = [(self.cubic_letter if sg > 0 else self.cubic_letter.lower(), self.cubic_span)
                      for sg in self.cubic_signs]
            for letter, span in list(self.dip_letters.items()) + cubics:
                if letter.islower() and letter in self.dip_letters and not self.bumps:
                    continue
                w = int(span / self.step)
                for j in range(w):
                    if all(free(c - j + q) for q in range(w)) and self._element_ok(cid, letter, xs[c - j - 1]):
                        opts.append(letter + "abc"[j])
            v["K"][c] = {t: m.binary("%s.%s%d" % (cid, t, c)) for t in opts}
            m.eq({b: 1 for b in v["K"][c].values()}, 1)
            m.eq({v["k"][c]: 1, v["k"][c - 1]: -1, **{b: -kinds[t][1] for t, b in v["K"][c].items()}}, 0)
        lines = dict([("C", F(0))] + list(self.ramp_kinds.items()))
        for a, b, p in row.fixed:  # a fixed piece keeps its breakpoints: no cell beside it runs on as its line
            if verify.degree(p) > 1:
                continue
            for c in ([xs.index(a)] if a in xs else []) + ([xs.index(b) + 1] if b in xs else []):
                for t, sl in lines.items():
                    if t in v["K"].get(c, {}) and sl == p[1]:
                        m.fix(v["K"][c][t], 0)
        for c, ks in v["K"].items():  # the cells of an element follow one another
            for t, b in ks.items():
                if t[0] in self.dip_letters or t[0].upper() == self.cubic_letter:
                    w = int((self.dip_letters.get(t[0]) or self.cubic_span) / self.step)
                    j = "abc".index(t[1])
                    if j + 1 < w:
                        nxt = v["K"].get(c + 1, {}).get(t[0] + "abc"[j + 1])
                        m.eq({b: 1, **({nxt: -1} if nxt is not None else {})}, 0)
        if n not in self_fixed:
            step = row.step.get(xs[-1])
            if self.off_stated:  # every ramp to an off-grid breakpoint stated row by row: none elsewhere
                tail_slopes = [t for t in tail_slopes if not isinstance(t, tuple)]
            if row.off_choices:
                tail_slopes = speed_rowcensus.off_ramps(self.cat, cid, speed_offramps.widen(row.off_choices, self.voc),
                                                        xs)
            if row.off_tail is not None:
                tail_slopes = [row.off_tail]
                start = verify.peval(row.off_piece, xs[-1])
                m.fix(v["k"][n - 1], int(start) if start.denominator == 1 else float(start))
            tail_slopes = speed_steps.unstepped(self, row, xs, tail_slopes)  # no end line off its knot unlisted
            tail_slopes = speed_laststeps.offered(self, row, xs, tail_slopes)  # a listed step there, by rounding
            for s in tail_slopes:
                if step is not None and s in (0, F(1, 5)):
                    continue
                v["tail"][s] = m.binary("%s.t%s" % (cid, "_".join(map(str, s)) if isinstance(s, tuple) else s))
            m.eq({b: 1 for b in v["tail"].values()}, 1)
        v["head"] = speed_tally.heads(self, m, row, xs, v)  # the first piece, where it is the row's choice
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
            if cr is None:  # the tail
                if i == 0:
                    if F(0) in v["tail"] and not row.head:
                        same[v["tail"][F(0)]] = 1
                else:
                    for s, t in [(F(0), "C")] + [(sl, t) for t, sl in self.ramp_kinds.items()]:
                        if s in v["tail"] and t in cl:
                            same[both(cl[t], v["tail"][s])] = 1
            elif i == 0:
                if "C" in cr and not row.head:
                    same[both(cr["C"], v["head"][F(0)]) if v["head"] else cr["C"]] = 1
            else:
                for t in ["C"] + list(self.ramp_kinds):
                    if t in cl and t in cr:
                        same[both(cl[t], cr[t])] = 1
                for t in self.inner:
                    if t in cl:
                        same[cl[t]] = 1
                if i in shifted_cells and shifted_cells.get(i + 1, (None,))[0] == shifted_cells[i][0]:
                    for t in cl:
                        same[cl[t]] = 1
            m.eq(same, 1)
        for c, ks in v["K"].items():
            for t, b in ks.items():
                if t[0].upper() == self.cubic_letter and t[1] == "a":
                    add(deg[3], b, 1)
                elif t[0] in self.dip_letters and t[1] == "a":
                    add(deg[2], b, 1)
                    if t[0].islower():
                        v.setdefault("bump", {})[b] = 1
        for lo, hi, pats, vs, centred in row.shifted:
            first = v["K"][xs.index(lo) + 1]
            for q, kn in enumerate(pats):
                add(deg[verify.degree(self._shifted_poly(row, lo, 0, q))], first["X%d" % q], 1)
        lines, ends = {}, {}  # line pieces, and the row's end line, by slope
        for t, sl in self.ramp_kinds.items():
            for c, ks in v["K"].items():
                if t in ks:
                    add(lines.setdefault(sl, {}), ks[t], 1)
                    prev = v["K"].get(c - 1, {}).get(t)
                    if prev is not None:
                        add(lines[sl], both(prev, ks[t]), -1)
        if row.head:
            add(lines.setdefault(row.head, {}), None, 1)
        speed_tally.head_lines(v, lines, add)
        for sl, b in v["tail"].items():
            if isinstance(sl, tuple):  # a ramp to an off-grid breakpoint, then level
                add(nbp, b, 1)
                add(lines.setdefault(F(sl[2]) / (sl[1] - xs[-1]), {}), b, 1)
            elif sl != 0:
                add(lines.setdefault(sl, {}), b, 1)
                add(ends.setdefault(sl, {}), b, 1)
                for t, rs in self.ramp_kinds.items():
                    if sl == rs and t in v["K"].get(n - 1, {}):
                        add(lines[sl], both(v["K"][n - 1][t], b), -1)
        for a, b, p in row.fixed:  # a fixed line counts among the lines below, once
            if verify.degree(p) != 1:
                add(deg[verify.degree(p)], None, 1)
            if verify.degree(p) == 1:
                add(lines.setdefault(p[1], {}), None, 1)
                if b is None:
                    add(ends.setdefault(p[1], {}), None, 1)
        for e in lines.values():
            for k, a in e.items():
                add(deg[1], k, a)
        v["lines"], v["ends"] = lines, ends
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

    def _tail(self, row, s, x):
        """The end piece's value at x less the last knot: a line of slope s
        (its constant term rounded to the stated decimals, starting a listed
        step off its knot), or a ramp to an off-grid breakpoint and level."""
        a = self.xs[-1]
        if isinstance(s, tuple):
            return F(s[2]) * min(F(1), (x - a) / (s[1] - a))
        off = row.step.get(a, F(0)) if s not in (0, F(1, 5)) else F(0)
        c0 = off - s * a
        dec = getattr(row, "end_dec", {}).get(s, self.c0_dec)  # fewer decimals for a listed step
        if dec is not None:
            c0 = speed_cells.rnd(c0, dec)
        return c0 + s * x

    # --- values as expressions ------------------------------------------------------
    def expr(self, cid, x, left=False):
        """The row's value at x as an expression (with `left`, the limit from
        below: the piece that ends at x)."""
        row, v, xs = self.rows[cid], self.rv[cid], self.xs
        if v is None:
            tab = verify.Table.of({cid: row.given})
            return {None: float(verify.peval(tab.curves[cid][1][sum(1 for b in row.given[0] if b < x)], x)
                                if left else tab(cid, x))}
        n = len(xs)
        c = sum(1 for g in xs if (g < x if left else g <= x))
        if c in v["cellfix"]:
            return {None: float(verify.peval(row.fixed_at(x, left=left)[2], x))}
        if c == 0:
            return {v["k"][0]: 1, None: float(row.head * (x - xs[0])), **speed_tally.head_expr(v, xs, x)}
        if c == n:
            e = {v["k"][n - 1]: 1}
            for s, b in v["tail"].items():
                e[b] = float(self._tail(row, s, x))
            return e
        a = xs[c - 1]
        e = {v["k"][c - 1]: 1}
        for t, b in v["K"][c].items():
            if t[0] == "X":
                p = self._shifted_poly(row, a, 0, int(t[1:]))
                e[b] = float(verify.peval(p, x) - verify.peval(p, a))
            elif t != "C":
                e[b] = float(self.phi(t, a, x))
        return e

    def _shifted_poly(self, row, a, v=0, q=0):
        """Pattern q of the element over a, through whole knots from v."""
        for lo, hi, pats, vs, centred in row.shifted:
            if lo <= a < hi:
                c = self.voc["cubic"]
                p = geometry.poly_through(lo, [k for k in pats[q]], self.step, c["c1_decimals"], c["c3_decimals"])
                if centred:
                    p = geometry.centred(p, lo, hi, pats[q][-1], self.desc.data["precision"])
                return [p[0] + v] + p[1:]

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
        r = speed_cells.rnd(F(float(F(c["d"]) / (3 * F(c["e"]))) ** 0.5), 4)
        return sorted({(self.cubic_span / 2 + sg * r) % self.step for sg in (1, -1)})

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
                head = speed_tally.head_of(v, sol, row.head)
                out.append((None, xs[0], [k[0] - head * xs[0], head, 0, 0, 0]))
            elif c == n:
                s = next(s for s, b in v["tail"].items() if sol[b] > 0.5)
                if isinstance(s, tuple):
                    sl = F(s[2]) / (s[1] - a)
                    out.append((a, s[1], [k[n - 1] - sl * a, sl, 0, 0, 0]))
                    out.append((s[1], None, [k[n - 1] + s[2], 0, 0, 0, 0]))
                else:
                    out.append((a, None, [k[n - 1] + self._tail(row, s, 0), s, 0, 0, 0]))
            else:
                t = next(t for t, b in v["K"][c].items() if sol[b] > 0.5)
                b = xs[c]
                if t == "C":
                    out.append((a, b, [k[c - 1], 0, 0, 0, 0]))
                elif t in self.ramp_kinds:
                    sl = self.ramp_kinds[t]
                    out.append((a, b, [k[c - 1] - sl * a, sl, 0, 0, 0]))
                elif t[0] == "X":
                    lo, hi = next((lo, hi) for lo, hi, pats, vs, centred in row.shifted if lo <= a < hi)
                    out.append((lo, hi, self._shifted_poly(row, a, k[xs.index(lo)], int(t[1:]))))
                    c = xs.index(hi) + 1
                    continue
                elif t[1] == "a":
                    if t[0].upper() == self.cubic_letter:
                        hi = a + self.cubic_span
                        sign = 1 if t[0] == self.cubic_letter else -1
                        out.append((a, hi, self.cubic(a + self.cubic_span / 2, k[c - 1] + sign, sign)))
                    elif t[0] in self.bends:
                        hi = a + self.dip_letters[t[0]]
                        out.append((a, hi, self._element(t[0], a, k[c - 1])))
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
    from ..kinds import in_bin
    return degree not in rule.get("degrees", [degree]) and all(
        in_bin(x, rule["select"][k]) for k, x in (("start", lo), ("end", hi)) if k in rule["select"])


def _with(cat, extra):
    """The catalogue with `extra` statements beside its own, for the design only."""
    return dict(cat, statements=cat["statements"] + list(extra)) if extra else cat


def _reach_sides(cat, s, extent_reach, curves):
    """The ends of a `value_extent` some row of the band is to reach: those
    asked for, and both ends of an extent stated of this band's rows alone."""
    asked = [r for sid, r in extent_reach if sid == s["id"]]
    own = next(x for x in cat["statements"] if x["id"] == s["id"])["curves"]
    return asked or (["min", "max"] if set(own) <= set(curves) else [])


def _band_pieces_all(cat, desc):
    """Whether every band states its number of pieces."""
    return all(_band_pieces(cat, [desc.curve(b, sl) for sl in desc.slots]) is not None for b in desc.bands)


def _may_hold(cat, curves, d):
    """Whether a band may hold pieces of degree d: not above its highest
    degree (census `max_degree`), not one it has none of (census `degrees`)."""
    for s in cat["statements"]:
        if s["kind"] != "census" or set(s["curves"]) != set(curves):
            continue
        if s.get("max_degree") is not None and d > s["max_degree"]:
            return False
        if (s.get("degrees") or {}).get(str(d)) == 0:
            return False
    return True


def _band_pieces(cat, curves):
    """The band's stated number of pieces (a census over its curves), or None."""
    return next((s["pieces"] for s in cat["statements"] if s["kind"] == "census" and "pieces" in s
                 and set(s["curves"]) == set(curves)), None)


def _cubic_rules(cat, desc, voc):
    """The signs of cubic step the chart may hold (rising only, unless a
    census `c3_set` lists the falling one too), the squared terms a census
    allows (`c2_set`, or None), and for a sign whose chart-wide count
    (`form_counts` on c3) is all placed curve by curve (a curve's own
    `form_counts` from lo to hi) those places {sign: {(curve, lo)}}."""
    c3 = speed_cells.rnd(F(1, voc["cubic"]["d"]), voc["cubic"]["c3_decimals"])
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


def _ramp_kinds(voc, step, cat, kinds):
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
    _vocabulary_ramps(voc, step, out, kinds)
    speed_tally.further_ramps(voc, step, out)
    speed_units.ramps(voc, step, out, kinds)
    return out


def _vocabulary_ramps(voc, step, out, kinds):
    """The ramps the vocabulary lists by whole knots a cell (`knot_ramps`:
    "V+3" a rise of 3 kt a cell), each added to the ramp cells and the cell
    kinds."""
    for d in voc.get("knot_ramps", []):
        d = int(d)
        if d != 0 and F(d) / step not in out.values():
            name = "V%+d" % d
            out[name] = F(d) / step
            kinds[name] = ((lambda d: lambda t: t * d / step)(d), d)


def _chart_counts(cat, desc):
    """The chart's stated pieces by degree (a `degree_counts` over every curve), or None."""
    every = set(desc.curves())
    dc = next((s for s in cat["statements"] if s["kind"] == "degree_counts" and set(s["curves"]) == every
               and geometry.is_target(s)), None)
    if dc is None:  # or the censuses of the pieces by degree, merged (equal neighbours once)
        from ..speed_counts import census_degrees
        return census_degrees(cat, every, geometry.is_target)
    return {int(d): n for d, n in dc["degrees"].items()} if dc else None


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
    own = geometry.counts(table, curves)
    out = 0
    for d, n in diff.items():
        if n < 0:
            listed = sum(len(s["listed"]) for s in cat["statements"] if s["kind"] == "degree_places"
                         and s["degree"] == d and "listed" in s and set(s["curves"]) == set(curves))
            out += min(-n, max(0, own.get(d, 0) - listed)) if d else 0
    return out


def _more_than_one(table, curves, degrees):
    return any(sum(1 for p in table[c][1] if verify.degree(p) == d) > 1 for c in curves for d in degrees)


def _bump_plan(cat, desc, seed=None):
    """(band, bumps): a stated number of bumps (`bump_count` of a census
    `quadratic_rule`), placed in the band that lists the most curves with
    quadratic pieces."""
    rule = next((s for s in cat["statements"] if s["kind"] == "census" and "bump_count" in s.get("quadratic_rule", {})),
                None)
    if rule is None:
        return speed_bumps.plan(cat, desc, seed)
    best, most = None, -1
    for band in desc.bands:
        curves = set(desc.curve(band, sl) for sl in desc.slots)
        n = sum(len(s["listed"]) for s in cat["statements"] if s["kind"] == "degree_places" and s["degree"] == 2
                and "listed" in s and set(s["curves"]) == curves)
        if n > most:
            best, most = band, n
    return best, rule["quadratic_rule"]["bump_count"]


def _first_targets(cat, desc, band, rows):
    """Pieces by degree a band solved again is asked to keep: the seed's
    when it has the band's stated pieces, else its share of the chart's."""
    want = _chart_counts(cat, desc)
    curves = [desc.curve(band, sl) for sl in desc.slots]
    pieces = next((s["pieces"] for s in cat["statements"] if s["kind"] == "census" and "pieces" in s
                   and set(s["curves"]) == set(curves)), None)
    if not want:
        return None
    if pieces is None:  # no pieces stated for the band: its share of the chart's among the bands that may hold them
        out = {}
        for d, n in want.items():
            able = [b for b in desc.bands if _may_hold(cat, [desc.curve(b, sl) for sl in desc.slots], d)]
            out[d] = round(F(n, len(able))) if band in able else 0
        return out
    if len(rows) == len(curves) and sum(len(rows[c][1]) for c in curves) == pieces:
        own = geometry.counts(rows, curves)
        return {d: own.get(d, 0) for d in want if d != 0}
    total = sum(want.values())
    return {d: round(F(n * pieces, total)) for d, n in want.items() if d != 0}


def _solve_band(args):
    desc, cat, seed, band, time_limit, targets, bumps, forms, counts = args[:9]
    got, msg = Designer(desc, cat, seed).band(band, time_limit=time_limit, targets=targets, bumps=bumps,
                                              form_targets=forms, counts=counts,
                                              extent_reach=args[9] if len(args) > 9 else ())
    if got is None and os.environ.get("ZARN_DESIGN_STAGED") == "1":
        got, msg = speed_stage.again(Designer, desc, cat, seed, band, time_limit, dict(
            targets=targets, bumps=bumps, form_targets=forms, counts=counts, extent_reach=args[9] if len(args) > 9 else ()))
    return band, got, msg


def _count_plan(cat, desc, table, solve):
    """{band: {key: (least, most)}} for the bands solved again, from the
    `count_ranges` whose groups are bands: every band within the stated
    bounds, and each stated least and greatest count reached by one band
    (unless a band kept reaches it already): the least by the band with
    the fewest breakpoints in its union, the greatest by the one with the
    most."""
    from ..kinds import group_count
    band_of = {tuple(desc.curve(b, s) for s in desc.slots): b for b in desc.bands}
    unions = {}
    for s in cat["statements"]:
        if s["kind"] == "census" and "bp_union" in s and tuple(s["curves"]) in band_of:
            unions[band_of[tuple(s["curves"])]] = len(s["bp_union"])
    plan = {}
    for s in cat["statements"]:
        if s["kind"] != "count_ranges" or s.get("merge_equal") or s.get("conflict") or s.get("pending"):
            continue
        groups = [band_of.get(tuple(g)) for g in s["groups"]]
        if None in groups:
            continue
        tab = verify.Table.of({c: table[c] for c in table})
        for key, (least, most) in s["ranges"].items():
            for b in groups:
                if b in solve:
                    plan.setdefault(b, {})[key] = (least, most)
        # each count reached in a band of its own where there are enough
        reached = [[], []]
        for key, (least, most) in s["ranges"].items():
            for j, want in enumerate((least, most)):
                if least is None or most is None:
                    continue
                kept = [b for b in groups if b not in solve]
                if any(group_count(tab, [desc.curve(b, sl) for sl in desc.slots], key, False) == want for b in kept):
                    continue
                reached[j].append((key, want))
        free = sorted((b for b in groups if b in solve), key=lambda b: (unions.get(b, 0), b))
        for j, items in enumerate(reached):
            for i, (key, want) in enumerate(items):
                if free:
                    order = free if j == 0 else free[::-1]
                    b = order[min(i, len(order) - 1)]
                    plan[b][key] = plan[b][key][:2] + (want,)
    return plan


def _reach_extents(desc, cat, table, bands, time_limit, log):
    """A chart-wide `value_extent` whose least (greatest) value no row
    reaches: the band of the row that comes nearest solved again to reach it,
    keeping its pieces by degree and forms, kept when it loses nothing."""
    tab = verify.Table.of(table, desc.sum_order)
    for s in cat["statements"]:
        if s["kind"] != "value_extent" or s.get("pending") or s.get("conflict"):
            continue
        if any(set(s["curves"]) <= set(cs) for cs in bands.values()) or verify.check(s, tab, None)[0]:
            continue
        lo, hi = F(s["lo"]), F(s["hi"])
        xs = [lo + (hi - lo) * j / 40 for j in range(41)]
        for side, pick in (("min", min), ("max", max)):
            near = pick((tab(c, x), c) for c in s["curves"] for x in xs)
            if near[0] == F(s[side]):
                continue
            sign = 1 if side == "min" else -1  # the three bands that come nearest, nearest first
            best = sorted((sign * min(sign * tab(c, x) for c in cs if c in s["curves"] for x in xs), b)
                          for b, cs in bands.items() if set(cs) & set(s["curves"]))
            for band in [b for v, b in (best if side == "min" else best[::-1])][:3]:
                if _reach_band(desc, cat, table, bands, band, s, side, time_limit, log):
                    break
            tab = verify.Table.of(table, desc.sum_order)


def _reach_band(desc, cat, table, bands, band, s, side, time_limit, log):
    """The band solved again so that one of its rows reaches that end of a
    stated extent; True when kept."""
    rows = {c: table[c] for c in bands[band]}
    targets = {d: n for d, n in geometry.counts(rows, bands[band]).items() if d <= 3}
    got, msg = _solve_band((desc, cat, table, band, time_limit, targets, 0, geometry.first_forms(cat, desc, band, rows),
                            None, [(s["id"], side)]))[1:]
    if got is None:
        log("band %d: no row reaches %s %s (%s)" % (band, side, s[side], msg))
        return False
    before = geometry.failing(cat, rows, bands[band], desc.sum_order)
    if len(geometry.failing(cat, got, bands[band], desc.sum_order)) > len(before) or \
            geometry.counts(got, bands[band]) != geometry.counts(rows, bands[band]):
        log("band %d: reaching %s %s loses a statement; kept as it was" % (band, side, s[side]))
        return False
    log("band %d: a row reaches %s %s" % (band, side, s[side]))
    table.update(got)
    return True


def design(desc, cat, seed, log=print, time_limit=None, workers=None, rounds=8):
    """{curve: (bp, pieces)}: per band the seed's rows while they hold every
    statement on them, else the band solved again near them (bands in
    parallel, ZARN_DESIGN_WORKERS processes, 3 by default). Then, while the
    chart's pieces by degree are not the stated ones, a few bands at a time
    are solved again, each asked to take its share of the difference."""
    import multiprocessing
    import os
    workers = workers or int(os.environ.get("ZARN_DESIGN_WORKERS", "3"))
    time_limit = time_limit or int(os.environ.get("ZARN_DESIGN_SECONDS", "120"))
    rounds = int(os.environ.get("ZARN_DESIGN_ROUNDS", rounds))  # 0: straight to the tally rounds
    bands = {b: [desc.curve(b, s) for s in desc.slots] for b in desc.bands}
    cat = speed_listed.with_placements(desc, cat, seed, log)
    cat = speed_offgrid.with_offgrid(desc, cat, seed, log)  # pieces from off-grid breakpoints
    cat = speed_exact.with_exact(desc, cat, log)  # stated whole values exactly
    cat = speed_bottom.with_bottoms(desc, cat, seed, log)
    cat = speed_lastdeg.with_split(cat)  # rows ending level or sloped, as a chart counts and lists them
    cat = speed_band.with_seed(desc, cat, seed)
    cat = _held_above(desc, cat, seed)
    bump_band, nbumps = _bump_plan(cat, desc, seed)
    table, todo = {}, []
    for band, curves in bands.items():
        rows = {c: seed[c] for c in curves if c in seed}
        bad = geometry.failing(cat, rows, curves, desc.sum_order) if len(rows) == len(curves) else ["no seed"]
        bad = bad or speed_band.across_missed(cat, seed, curves, desc.sum_order)
        if band == bump_band and len(rows) == len(curves):
            bad = bad or (sum(1 for c in curves for p in rows[c][1] if verify.degree(p) == 2 and p[2] < 0) != nbumps)
        table.update(rows)
        if str(band) in os.environ.get("ZARN_DESIGN_BANDS", "").split(",") and len(rows) == len(curves):
            # solved again as asked, keeping its own pieces by degree
            todo.append((band, {d: n for d, n in geometry.counts(rows, curves).items() if d <= 3},
                         geometry.first_forms(cat, desc, band, rows)))
        elif bad:
            todo.append((band, _first_targets(cat, desc, band, rows), geometry.first_forms(cat, desc, band, rows)))
    want = _chart_counts(cat, desc)
    forms = geometry.forms(cat, desc)
    plan = _count_plan(cat, desc, table, {b for b, tg, fs in todo})

    def run(jobs):
        args = [(desc, cat, seed_now, b, time_limit, tg, nbumps if b == bump_band else 0, fs, plan.get(b))
                for b, tg, fs in jobs]
        with multiprocessing.Pool(min(workers, len(args))) as pool:
            for band, got, msg in pool.imap_unordered(_solve_band, args):
                if got is None:
                    log("band %d: no design (%s); kept as it was" % (band, msg))
                    continue
                left = geometry.failing(cat, got, bands[band], desc.sum_order)
                before = geometry.failing(cat, {c: table[c] for c in bands[band]}, bands[band], desc.sum_order) \
                    if all(c in table for c in bands[band]) else ["none"]
                if len(left) > len(before):
                    log("band %d: the new design misses more (%d); kept as it was" % (band, len(left)))
                    continue
                log("band %d: designed, %d statements missed%s" % (band, len(left), (": %s" % left[:3]) if left else ""))
                table.update(got)
                keep(desc, table)

    seed_now = seed
    seen = {}
    turn = speed_turn.bands(os.environ)
    if turn:  # the bands named, one after the other, each against the table so far
        todo = []
        table = speed_turn.design(desc, cat, table, turn, time_limit, log)
    todo = speed_mend_wide.first(desc, cat, table, todo, bands, time_limit, log)  # a chart may mend first
    if todo:
        run(todo)
        speed_local.mend(desc, cat, table, bands, time_limit, log)  # what a whole band's program missed, near it
    keep(desc, table)
    for r in range(rounds if want or forms else 0):
        have = geometry.counts(table, desc.curves())
        diff = {d: want.get(d, 0) - have.get(d, 0) for d in set(want) | set(have)} if want else {}
        fdiff = [n - geometry.form_count(table, desc.curves(), f) for f, n in forms]
        if not any(diff.values()) and not any(fdiff):
            break
        log("pieces by degree %s, to go %s; forms to go %s" % (dict(sorted(have.items())), dict(sorted(diff.items())),
                                                              fdiff))
        seed_now = dict(table)
        # without pieces stated per band, while the chart lacks curved pieces a band is asked only for
        # what the chart lacks and may give up other pieces, which the next rounds ask back
        loose = not _band_pieces_all(cat, desc) and any(n > 0 for d, n in diff.items() if d >= 2)
        key = tuple(sorted(have.items())) + tuple(fdiff)
        seen[key] = seen.get(key, 0) + 1
        if seen[key] > len(bands) // workers + 1:
            log("no band gives more; stopped")
            break
        one = _one_each(cat, desc)
        first = [b for b in bands if _more_than_one(table, bands[b], one)]
        order = first + sorted((b for b in bands if b not in first),
                               key=lambda b: (-_slack(cat, table, bands[b], diff), -sum(len(table[c][1]) for c in bands[b])))
        lacking = [d for d, n in diff.items() if n > 0 and d > 0]
        order = [b for b in order if any(_may_hold(cat, bands[b], d) for d in lacking)] or order
        picked = [order[(r * workers + j) % len(order)] for j in range(min(workers, len(order)))] \
            if not first else first[:workers]
        jobs = []
        for j, b in enumerate(picked):
            own = geometry.counts(table, bands[b])
            k = len(picked)
            share = {d: geometry.share(diff[d], j, k) for d in diff}
            fshare = [geometry.share(fd, j, k) for fd in fdiff]
            jobs.append((b, {d: own.get(d, 0) + share[d] for d in diff if (d != 0 or not _band_pieces(cat, bands[b]))
                             and (share[d] or not loose)},
                         [(f, geometry.form_count(table, bands[b], f) + fs) for (f, n), fs in zip(forms, fshare)]))
        run(jobs)
        keep(desc, table)
    speed_tally.rounds(desc, cat, table, bands, want, forms + speed_tally.chart_forms(cat, desc), time_limit, workers, log)
    _reach_extents(desc, cat, table, bands, time_limit, log)
    return table


def _held_above(desc, cat, seed):
    """With ZARN_DESIGN_HOLD_ABOVE=T, every row a band solved again lays keeps
    its seed's value at each grid temperature from T up, and beyond the grid
    at two more steps (its end line): a band designed again for what is stated
    of its cold rows leaves its warm rows as they are."""
    import os
    if not os.environ.get("ZARN_DESIGN_HOLD_ABOVE"):
        return cat
    lo = F(os.environ["ZARN_DESIGN_HOLD_ABOVE"])
    g = desc.data["grid"]
    step = F(g["step"])
    xs, x = [], lo
    while x <= F(g["to"]) + 2 * step:
        xs.append(x)
        x += step
    extra = []
    for c in desc.curves():
        if c not in seed:
            continue
        tab = verify.Table.of({c: seed[c]}, desc.sum_order)
        for x in xs:
            extra.append({"id": "%s.held.%s.t%s" % (cat["chart"], c, x), "kind": "value", "curve": c,
                          "x": str(x), "value": str(tab(c, x)), "tol": "0.000001",
                          "source": "row %s at %s degC as the seed has it" % (c, x)})
    return dict(cat, statements=cat["statements"] + extra)


def with_sharing(cat):
    """The catalogue with the statements of the charts that share its
    curves (a catalogue naming it in `shared`, such as the upper chart of a
    pair over the lower one's shared band): what they say of its rows binds
    its design too. Only for the design; the catalogue itself is unchanged."""
    import glob
    import json
    import os
    from .. import catalogue
    extra = []
    for p in sorted(glob.glob(os.path.join(os.path.dirname(catalogue.path(cat["chart"])), "*.json"))):
        other = json.load(open(p))
        if cat["chart"] in other.get("shared", []):
            extra += other["statements"]
    return dict(cat, statements=cat["statements"] + extra) if extra else cat


class Joint:
    """Charts designed as one (a lower and an upper chart that share a band):
    their bands in order, each curve named as its own chart names it."""

    def __init__(self, descs):
        self.descs = descs
        self.chart = descs[0].chart
        self.data, self.slots, self.sum_order = descs[0].data, descs[0].slots, descs[0].sum_order
        self.bands = [b for d in descs for b in d.bands]

    def curve(self, band, slot):
        return next(d for d in self.descs if band in d.bands).curve(band, slot)

    def curves(self):
        return [c for d in self.descs for c in d.curves()]


def design_charts(charts, seed, **kw):
    """{chart: {curve: (bp, pieces)}}: charts that share a band or state
    things of each other's curves, designed as one chart from all their
    statements."""
    from .. import descriptor
    descs = [descriptor.load(c) for c in charts]
    cat = {"chart": charts[0], "statements": [s for c in charts for s in catalogue.load(c)["statements"]]}
    table = design(Joint(descs), cat, seed, **kw)
    return {d.chart: {c: table[c] for c in d.curves()} for d in descs}


def keep(desc, table):
    """The table so far, kept in the temporary directory (`ZARN_SEED_FILE`
    takes it up again should a later step fail or the run be stopped)."""
    import os
    import tempfile
    write_seed(os.path.join(tempfile.gettempdir(), "%s_design.json" % desc.chart), _written(table))


def _written(table):
    """The rows of the table that have exact decimals (a row not designed yet, off them, is left out: a run taken
    up again designs its band afresh)."""
    out = {}
    for c, (bp, pcs) in table.items():
        try:
            [dec(x) for x in bp] + [dec(v) for p in pcs for v in p]
            out[c] = (bp, pcs)
        except ValueError:
            pass
    return out


def _ready(desc, table):
    """The table kept, and stopped before the catalogue or the table file is touched while a band still
    has rows off the decimals (seed rows of a band no design was found for): the kept rows take it up."""
    keep(desc, table)
    undone = sorted({b for b in desc.bands for sl in desc.slots if desc.curve(b, sl) not in _written(table)})
    if undone:
        raise SystemExit("%s: no design for band%s %s; the designed rows are kept (ZARN_SEED_FILE takes them up)"
                         % (desc.chart, "s" if len(undone) > 1 else "", ", ".join(map(str, undone))))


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
    """The table written whole or not at all: the text is made before the file is touched, and the file
    replaced in one step, so a row off the decimals or a stopped run never leaves a kept table cut short."""
    import json
    import os
    text = "{\n" + ",\n".join(
        "%s: %s" % (json.dumps(c), json.dumps({"bp": [dec(b) for b in bp],
                                               "pieces": [[dec(v) for v in p] for p in pcs]}))
        for c, (bp, pcs) in sorted(table.items())) + "\n}\n"
    with open(path + ".part", "w") as f:
        f.write(text)
    os.replace(path + ".part", path)


def shipped(cat_or_path):
    """{curve: (bp, pieces)} of a table file (relative to the repository)."""
    import os
    from .. import catalogue
    tab = verify.Table(os.path.join(catalogue.REPO, cat_or_path))
    return {c: (bp, [list(p) for p in pcs]) for c, (bp, pcs) in tab.curves.items()}


def value_seed(desc, cat):
    """{curve: (bp, pieces)}: a smooth seed through the catalogue's stated
    values, for a chart with no related table to start from. A curve with
    values at two or more temperatures runs straight between them (level
    beyond); one with a single value takes the shape of the nearest band's
    same row that has several, moved to pass through it (level through it
    where no band has several); a curve without
    values lies between the nearest bands above and below that have them."""
    pts = {}
    for s in cat["statements"]:
        if s["kind"] == "value" and not s.get("pending") and not s.get("conflict"):
            pts.setdefault(s["curve"], {})[F(s["x"])] = F(s["value"])

    def line(p):
        xs = sorted(p)
        return lambda x: p[xs[0]] if x <= xs[0] else p[xs[-1]] if x >= xs[-1] else next(
            p[a] + (p[b] - p[a]) * (x - a) / (b - a) for a, b in zip(xs, xs[1:]) if a <= x <= b)

    g = desc.data["grid"]
    grid = [F(g["from"]) + F(g["step"]) * j for j in range(int((F(g["to"]) - F(g["from"])) / F(g["step"])) + 1)]
    bands = desc.bands
    out = {}
    for slot in desc.slots:
        curves = {b: desc.curve(b, slot) for b in bands}
        full = [b for b in bands if len(pts.get(curves[b], {})) >= 2]
        fn = {}
        for b in bands:
            p = pts.get(curves[b], {})
            if len(p) >= 2:
                fn[b] = line(p)
            elif len(p) == 1 and full:
                (x0, v0), = p.items()
                ref = line(pts[curves[min(full, key=lambda r: abs(r - b))]])
                fn[b] = (lambda ref, x0, v0: lambda x: ref(x) + v0 - ref(x0))(ref, x0, v0)
            elif len(p) == 1:  # no band states this row at two temperatures: level through its value
                fn[b] = (lambda v0: lambda x: v0)(next(iter(p.values())))
        for b in bands:
            if b in fn:
                continue
            below = [r for r in fn if r < b]
            above = [r for r in fn if r > b]
            if below and above:
                lo, hi = max(below), min(above)
                w = F(b - lo, hi - lo)
                fn[b] = (lambda f, h, w: lambda x: f(x) * (1 - w) + h(x) * w)(fn[lo], fn[hi], w)
            elif below or above:
                fn[b] = fn[max(below) if below else min(above)]
            else:
                fn[b] = lambda x: F(0)
        for b in bands:
            ks = [fn[b](x) for x in grid]
            pcs = [[ks[0], 0, 0, 0, 0]]
            for a, z, ka, kz in zip(grid, grid[1:], ks, ks[1:]):
                s = (kz - ka) / (z - a)
                pcs.append([ka - s * a, s, 0, 0, 0])
            pcs.append([ks[-1], 0, 0, 0, 0])
            out[curves[b]] = (list(grid), [[F(v) for v in p] for p in pcs])
    return out


def generate(desc, cat, fallback=None, sharing=False, extra=(), **kw):
    """A chart's table from the designer, seeded from its shipped table (or,
    when none is shipped or with ZARN_SEED_VALUES=1, from `fallback()` or a
    seed through the stated values); our shapes written into the catalogue,
    which is saved; the literals for the emitter. With `sharing` the
    statements of the charts that share its curves bind the design too
    (`with_sharing`); `extra` statements bind it beside the catalogue's
    (the entries' results as rows, `entries.combos`) and are not saved."""
    import os
    from .. import catalogue
    seed = shipped(desc.output)
    if os.environ.get("ZARN_SEED_FILE"):  # a table kept from an earlier run, its missing rows from the fallback
        kept = read_seed(os.environ["ZARN_SEED_FILE"])
        seed = dict(fallback() if fallback else value_seed(desc, cat), **kept) if len(kept) < len(desc.curves()) \
            else kept
    elif len(seed) < len(desc.curves()) or os.environ.get("ZARN_SEED_VALUES"):
        seed = fallback() if fallback else value_seed(desc, cat)
    seed = speed_thirds.lay(desc, cat, seed, geometry.failing)
    seed = speed_examples.lay(desc, cat, seed, geometry.failing)
    seed = speed_nudge.nudge(desc, cat, seed, geometry.failing)
    seed = speed_merge.merge(desc, cat, seed, geometry.failing)
    table = design(desc, _with(with_sharing(cat) if sharing else cat, extra), seed, **kw)
    table = speed_nudge.laid(desc, cat, table, geometry.failing)  # on the bands designed again too
    table = speed_relay.relay(desc, with_sharing(cat) if sharing else cat, table)
    _ready(desc, table)
    into_catalogue(cat, table, desc.sum_order)
    catalogue.save(cat)
    return literals(cat, table)


# Old names, kept until the imports are rewritten.
_names = geometry.curves_read
_pairs_of = geometry.pairs_of
_poly_through = geometry.poly_through
_centred = geometry.centred
_sub = geometry.sub
_share = geometry.share
_counts = geometry.counts
_first_forms = geometry.first_forms
_forms = geometry.forms
_form_count = geometry.form_count
Row = geometry.Row
Statements = geometry.Statements
failing = geometry.failing
