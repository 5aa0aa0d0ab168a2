"""Distance rows on the decimal lattice their `precision` statement sets:
the designer's joint fit (`design.DistanceDesign`) redrawn through knots.

Every row is held as its value at each breakpoint (from below and from
above: equal but where a step is stated), the squared term of each inner
piece and the slopes of its two end lines. With knot values on the constant
term's decimals, squared terms and slopes on theirs, every coefficient has
its stated decimals exactly and neighbouring pieces meet exactly; a row is
found piece by piece, from the coldest, by a beam search over the lattice
points nearest to the fitted row, each candidate meeting the row's stated
values (values, a breakpoint's two sides, whole values at stated
temperatures, combinations with rows already made, the turns of reversed
pairs) exactly. Pieces keep the degrees of the fit.

Afterwards, where a `step_census` asks for more steps of a size than the rows
hold, that many are made at free breakpoints; a census bin of steps below the
constant term's last decimal, at one breakpoint, is met by end lines whose
slopes may carry more decimals (a `precision` exception), their slope moved
by the step over the breakpoint."""
from fractions import Fraction as F
from math import floor

from ..core.fit import eval_coefs
from .decimals import base_decimals, decimals_of, literal_on_decimals, on_decimals

BEAM = 12
REACH = 4  # lattice points tried either side of the fitted knot


def stepped(design, c, x):
    """A step is stated at breakpoint x of row c (a `breakpoint` with both
    sides, or its size): the lattice takes the piece below to the stated
    side there, not to the piece above's value."""
    return any(s["curve"] == c and F(s["x"]) == x and ("step" in s or "below" in s and "above" in s)
               for s in design._st("breakpoint"))


class Lattice:
    """The rows of `design` on their lattice, each near its target: `target`
    {curve: f(T)} with `degrees` {curve: [degree per piece]} (the designer's
    base and degrees), or the pieces of a fitted `result`."""

    def __init__(self, design, result=None, target=None, degrees=None):
        self.d = design
        if result is not None:
            target = {c: _float_row(design.bp[c], pcs) for c, pcs in result.items()}
            degrees = {c: [max([k for k in range(4) if F(p.get("c%d" % k, 0)) != 0] or [0]) for p in pcs]
                       for c, pcs in result.items()}
        self.target, self.deg = target, degrees
        self.dec = {}
        self.extra = {}  # curve: decimals its last slope may have
        for s in design._st("precision"):
            for c in s["curves"]:
                cur = self.dec.setdefault(c, {})
                for k, v in s["decimals"].items():
                    cur[k] = min(cur.get(k, 99), base_decimals(v))
            for e in s.get("exceptions", []):
                if e.get("piece") == "last" and "c1" in e.get("decimals", {}):
                    opts = e["decimals"]["c1"]
                    self.extra[e["curve"]] = max(opts) if isinstance(opts, list) else opts
        prec = design.descs[0].precision or {}
        for c in design.shapes:
            cur = self.dec.setdefault(c, {})
            for k in ("c0", "c1", "c2"):
                cur.setdefault(k, prec.get(k, 7))
        self.done = {}
        self.alts = {}
        self.misses = []
        self.failed = None
        self.relay = False  # rows whose relations the lattice leaves unmet laid again together
        self._gather()

    # -- what each row must meet ----------------------------------------
    def _gather(self):
        d = self.d
        self.pins = {}  # curve: [(x, side, lo, hi)] side "up" (the piece applying at x) or "below"
        self.whole = {}  # curve: [(x, unit)]
        self.steps = {}  # (curve, x): stated step (above - below)
        for s in d._st("value"):
            v, t = F(s["value"]), F(s["tol"])
            self._pin(s["curve"], F(s["x"]), "up", v - t, v + t)
        for s in d._st("breakpoint"):
            c, x, t = s["curve"], F(s["x"]), F(s["tol"])
            if "below" in s:
                self._pin(c, x, "below", F(s["below"]) - t, F(s["below"]) + t)
            if "above" in s:
                self._pin(c, x, "up", F(s["above"]) - t, F(s["above"]) + t)
            if "below" in s and "above" in s:
                self.steps[(c, x)] = F(s["above"]) - F(s["below"])
            elif "step" in s:
                self.steps[(c, x)] = F(s["step"])
        for s in d._st("whole_grid"):
            exc = {(c, F(x)) for c, x in s.get("exceptions", [])}
            for c in s["curves"]:
                for x in s.get("at", []):
                    if (c, F(x)) not in exc and c in d.shapes:
                        self.whole.setdefault(c, []).append((F(x), F(s.get("unit", 1)), F(s["tol"])))
        for s in d._st("largest_fall"):  # the named row's fall, through its two stated values
            for x, v in ((s["t0"], s["v0"]), (s["t1"], s["v1"])):
                self._pin(s["curve"], F(x), "up", F(v) - F(s["tol"]), F(v) + F(s["tol"]))
        self.end_range = {}  # curve: (least, greatest) slope of its last line, an `end_slope_rule` bounded both ways
        for s in d._st("end_slope_rule"):
            rng = s.get("slope") or [None, None]
            if s["end"] == "last" and rng[0] is not None and rng[1] is not None:
                for c in s["curves"]:
                    if c not in s.get("except", []):
                        self.end_range[c] = (F(rng[0]), F(rng[1]))
        self.strict_ends = set()  # rows laid again with their end line held inside its stated range
        # the stated slopes of last lines (`end_slope`), held where a row laid freely misses one
        self.end_slope = {s["curve"]: F(s["slope"]) for s in d._st("end_slope") if s["end"] == "last"}
        self.strict_slopes = set()
        # forms stated nowhere (`form_counts` of count 0 over whole rows): no piece laid takes one
        self.no_forms = {}
        for s in d._st("form_counts"):
            for f in s["forms"]:
                if f.get("count") == 0 and "lo" not in f and "hi" not in f and "match" in f:
                    for c in s["curves"]:
                        self.no_forms.setdefault(c, []).append(
                            (f.get("degree"), {k: F(v) for k, v in f["match"].items()}))
        for s in d._st("value_extent"):  # the least and greatest values bound every row at the range's ends
            for c in s["curves"]:
                for x in {F(s["lo"]), F(s["hi"])}:
                    self._pin(c, x, "up", F(s["min"]), F(s["max"]))
        self.orders = []  # (upper, lower, lo, hi, margin, free stretches)
        for s in d._st("pair_order"):
            exc = {tuple(e["pair"]): e for e in s.get("exceptions", [])}
            tol = F(s.get("tol", "0"))
            for up, low in (tuple(p) for p in s["pairs"]):
                e = exc.get((up, low))
                free = [] if e is None else [(F(e["from"]) - tol, F(e["to"]) + tol if "to" in e else F(10 ** 6))]
                self.orders.append((up, low, F(s["lo"]), F(s["hi"]), F(0), free))
        for s in d._st("order"):
            self.orders.append((s["upper"], s["lower"], F(s["lo"]), F(s["hi"]), F(s.get("margin", "0")), []))
        self.combos = [s for s in d._st("combo")]
        self.turns = []
        for s in d._st("pair_order"):
            tol = F(s.get("tol", "0"))
            for e in s.get("exceptions", []):
                if e.get("reversed"):
                    self.turns.append((e["pair"][0], e["pair"][1], F(e["from"]) - tol, F(e["from"]) + F(e.get("gap", tol))))

    def stated(self, c):
        """Row c's stated values and bounds, (x, side, lo, hi), on its own values."""
        return self.pins.get(c, [])

    def _pin(self, c, x, side, lo, hi):
        if c in self.d.shapes:
            self.pins.setdefault(c, []).append((x, side, lo, hi))

    def _derived(self, c):
        """Pins on c from combinations and turns whose other rows are made."""
        out = []
        for s in self.combos:
            terms = s["terms"]
            mine = [t for t in terms if t["curve"] == c]
            rest = [t for t in terms if t["curve"] != c]
            if len(mine) != 1 or any(t["curve"] not in self.done for t in rest):
                continue
            have = sum(F(t["weight"]) * self._value(t["curve"], F(t["x"])) for t in rest)
            w, tol = F(mine[0]["weight"]), F(s["tol"])
            a, b = (F(s["value"]) - tol - have) / w, (F(s["value"]) + tol - have) / w
            out.append((F(mine[0]["x"]), "up", min(a, b), max(a, b)))
        for up, low, lo, hi, margin, free in self.orders:  # rows in their stated order, sampled
            other = low if c == up else up if c == low else None
            if other is None or other not in self.done or other not in self.d.shapes:
                continue
            xs = {lo + k * F(5, 2) for k in range(int((hi - lo) / F(5, 2)) + 1)}
            xs |= {b for b in self.d.bp[c] + self.d.bp[other] if lo <= b <= hi}
            for x in sorted(xs):
                if any(a <= x <= b for a, b in free):
                    continue
                v = self._value(other, x)
                out.append((x, "up", None, v - margin) if c == low else (x, "up", v + margin, None))
        for up, low, x1, x2 in self.turns:
            if c == low and up in self.done:
                out.append((x1, "up", None, self._value(up, x1)))
                out.append((x2, "up", self._value(up, x2) + F(1, 10 ** 6), None))
            elif c == up and low in self.done:
                out.append((x1, "up", self._value(low, x1), None))
                out.append((x2, "up", None, self._value(low, x2) - F(1, 10 ** 6)))
        return out

    def _value(self, c, x):
        bp = self.d.bp[c]
        k = sum(1 for b in bp if b <= x)
        return eval_coefs(self.done[c][k], x)

    # -- one row ---------------------------------------------------------
    def row(self, c, alone=False):
        d = self.d
        bp = d.bp[c]
        n = len(bp)
        # a given piece's terms left out are 0 (a line given as c0 and c1 alone)
        given = {i: dict({"c1": F(0), "c2": F(0)}, **{k: F(v) for k, v in co.items()})
                 for i, co in d.given.get(c, {}).items()}
        if len(given) == n + 1:
            return [given[i] for i in range(n + 1)]
        search = RowSearch(self, c, given, alone)
        states = search.first_states()
        for i in range(1, n + 1):
            states = search.next_states(i, states)
            if not states:
                self.failed = "%s: no lattice row meets its statements from piece %d" % (c, i)
                return None
        ends, seen = [], set()
        for st in sorted(states, key=lambda z: z[0]):
            key = tuple(sorted(st[2][-1].items()))
            if key not in seen:
                seen.add(key)
                ends.append(st[2])
        self.alts[c] = ends[:40]
        return ends[0]

    @staticmethod
    def _points(pins):
        """The stated values of a piece as points: two-sided pins at their
        middle, one-sided bounds a few hundredths of a degree apart (a stated
        turn) as one point between them."""
        pts = {}
        for x, lo, hi in pins:
            if lo is not None and hi is not None:
                pts[x] = (lo + hi) / 2
        one = sorted(((x, lo, hi) for x, lo, hi in pins if (lo is None) != (hi is None)), key=lambda z: z[0])
        for (xa, la, ha), (xb, lb, hb) in zip(one, one[1:]):
            if xb - xa < F(1, 20):
                pts[(xa + xb) / 2] = ((la if la is not None else ha) + (lb if lb is not None else hb)) / 2
        return pts

    @classmethod
    def _line_knots(cls, pins, x0, unit):
        """Knot values at x0 from which an end line can meet its stated values:
        the line through two of them (`_points`)."""
        pts = cls._points(pins)
        xs = sorted(pts)
        if len(xs) < 2:
            return []
        (x1, x2) = xs[0], xs[-1]
        v = pts[x1] + (pts[x2] - pts[x1]) * (x0 - x1) / (x2 - x1)
        m = floor(v / unit)
        return [(m + k) * unit for k in range(-2, 4)]

    def _slopes(self, s0, unit, _, v, x0, pins, wholes=(), held=None):
        """Slopes of an end line through (x0, v): the lattice points near the
        fitted slope, and those meeting the line's pins (`held`: the stated
        slope alone)."""
        if held is not None:
            return [held]
        lo_s, hi_s = None, None
        for x, lo, hi in pins:
            if x == x0:
                continue
            for bound, is_lo in ((lo, True), (hi, False)):
                if bound is None:
                    continue
                s = (bound - v) / (x - x0)
                lower = is_lo == (x > x0)
                if lower:
                    lo_s = s if lo_s is None else max(lo_s, s)
                else:
                    hi_s = s if hi_s is None else min(hi_s, s)
        cands = set()
        if lo_s is not None or hi_s is not None:
            a = lo_s if lo_s is not None else hi_s - 20 * unit
            b = hi_s if hi_s is not None else lo_s + 20 * unit
            # the allowed slopes nearest the fitted one: a fitted line just
            # past one bound is not sent to the far one
            k0 = round(min(max(s0, a), b) / unit)
            for j in sorted(range(-60, 61), key=abs):
                if a <= (k0 + j) * unit <= b and len(cands) < 40:
                    cands.add((k0 + j) * unit)
        m = floor(s0 / unit)
        cands |= {(m + k) * unit for k in range(-REACH + 1, REACH + 1)}
        for x, u in wholes:  # a whole value stated on the line
            if x != x0:
                mid = v + s0 * (x - x0)
                for k in range(-6, 7):
                    s = ((floor(mid / u) + k) * u - v) / (x - x0)
                    if on_decimals(s, decimals_of(unit)) and (lo_s is None or s >= lo_s) and \
                            (hi_s is None or s <= hi_s):
                        cands.add(s)
        return sorted(cands, key=lambda s: abs(s - s0))

    def _curvatures(self, c2, a, b, va, vb, unit, quad, pins, wholes):
        """Squared terms of the piece from (a, va) to (b, vb): the lattice points
        nearest the target's (c2), and those that meet its pins."""
        if not quad:
            return [F(0)]
        c2 = F(c2)
        m = floor(c2 / unit)
        cands = {(m + k) * unit for k in range(-1, 3)}
        chord = lambda x: va + (vb - va) * (x - a) / (b - a)  # noqa: E731
        for x, lo, hi in pins:
            w = (x - a) * (x - b)
            if w == 0 or lo is None or hi is None:
                continue
            c_lo, c_hi = sorted(((lo - chord(x)) / w, (hi - chord(x)) / w))
            k = -(-c_lo // unit)
            while k * unit <= c_hi:
                cands.add(k * unit)
                k += 1
        for x, u, tol in wholes:
            w = (x - a) * (x - b)
            if w == 0:
                continue
            base = chord(x) + c2 * w
            for kk in range(-2, 3):
                target = (round(base / u) + kk) * u
                cc = (target - chord(x)) / w
                if on_decimals(cc, decimals_of(unit)):
                    cands.add(cc)
        return sorted((x for x in cands if x != 0), key=lambda x: abs(x - c2))

    # -- the chart --------------------------------------------------------
    def _partners(self, c):
        """Rows tied to c by a combination or a turn."""
        out = set()
        for s in self.combos:
            names = {t["curve"] for t in s["terms"]}
            if c in names:
                out |= names
        for up, low, _, _ in self.turns:
            if c in (up, low):
                out |= {up, low}
        out.discard(c)
        return out

    def _with_other_ends(self, c):
        """c made against each other end of a row it is tied to, as found for
        that row, until one lets c meet its statements."""
        for p in sorted(self._partners(c) & set(self.done)):
            keep = self.done[p]
            for alt in self.alts.get(p, [])[1:16]:
                self.done[p] = alt
                r = self.row(c)
                if r is not None:
                    return r
            self.done[p] = keep
        return None

    def _end_out(self, c, r):
        """Row r's end line lies outside the slope range stated for it."""
        if c not in self.end_range or c in self.strict_ends:
            return False
        lo, hi = self.end_range[c]
        return not lo <= F(r[-1].get("c1", 0)) <= hi

    def _held_end(self, c, r):
        """r, or where its end line lies outside its stated slope range the
        row laid again with the range held, if there is one."""
        r = self._held_slope(c, r)
        if r is None or not self._end_out(c, r):
            return r
        return self._again(c, r, self.strict_ends)

    def _held_slope(self, c, r):
        """r, or where its last line misses the slope stated for it the row
        laid again with that slope, if there is one."""
        if r is None or c not in self.end_slope or c in self.strict_slopes or \
                len(self.d.bp[c]) in self.d.given.get(c, {}) or F(r[-1].get("c1", 0)) == self.end_slope[c]:
            return r
        return self._again(c, r, self.strict_slopes)

    def _again(self, c, r, strict):
        """Row c laid again with c in the set `strict` (a rule the search then
        holds), or r with the set and the row's other ends as they were where
        no lattice row meets it."""
        strict.add(c)
        alts = self.alts.get(c)
        held = self.row(c)
        if held is None:
            strict.discard(c)
            if alts is not None:
                self.alts[c] = alts
            return r
        return held

    def _laid_anyhow(self, c, back):
        """A row no lattice row meets even without its ties: laid without its
        stated values too, else its fitted pieces on the lattice's decimals;
        named in `misses` with what it could not meet."""
        why = self.failed
        keep = self.pins.get(c)
        self.pins[c] = []
        try:
            r = self.row(c, alone=True)
        finally:
            if keep is None:
                self.pins.pop(c, None)
            else:
                self.pins[c] = keep
        how = "laid without its stated values"
        if r is None:
            r, how = self._rounded(c), "its fitted pieces rounded to the chart's decimals"
        self.misses.append("%s: %s (%s%s)" % (c, how, why, "; ties to %s" % ", ".join(sorted(back)) if back else ""))
        return r

    def _rounded(self, c):
        """Row c as the target's pieces, each coefficient rounded to its decimals, given pieces kept."""
        bp, given = self.d.bp[c], self.d.given.get(c, {})
        out = []
        for i in range(len(bp) + 1):
            if i in given:
                out.append({k: F(v) for k, v in given[i].items()})
                continue
            a = bp[0] - 5 if i == 0 else bp[i - 1]
            b = bp[-1] + 5 if i == len(bp) else bp[i]
            f, m = self.target[c], (a + b) / 2
            fa, fm, fb = (F(f(float(x))) for x in (a, m, b))
            c2 = (fa - 2 * fm + fb) / (2 * ((b - a) / 2) ** 2) if self.deg[c][i] >= 2 else F(0)
            c1 = (fb - fa) / (b - a) - c2 * (a + b)
            c0 = fa - c1 * a - c2 * a * a
            out.append({k: F(round(v * 10 ** self.dec[c][k]), 10 ** self.dec[c][k])
                        for k, v in (("c0", c0), ("c1", c1), ("c2", c2))})
            out[-1]["c3"] = F(0)
        return out

    def run(self):
        todo, tries = list(self.d.shapes), {}
        while todo:
            c = todo.pop(0)
            r = self._held_end(c, self.row(c))
            if r is None:
                r = self._held_end(c, self._with_other_ends(c))
            if r is None:
                # made before the rows it is tied to: those are made again after it
                back = [p for p in self._partners(c) if p in self.done]
                tries[c] = tries.get(c, 0) + 1
                if tries[c] > 2 or not back:
                    # the ties to rows made before it left out: what it misses is reported
                    r = self._held_end(c, self.row(c, alone=True))
                    if r is None:
                        self.done[c] = self._laid_anyhow(c, back)
                        continue
                    self.misses.append("%s: made without its ties to %s" % (c, ", ".join(sorted(back))))
                    self.done[c] = r
                    continue
                for p in back:
                    del self.done[p]
                todo = [c] + back + [x for x in todo if x not in back]
                continue
            self.done[c] = r
        if self.relay:
            from .passes.lay_rows_together import relay
            relay(self)
        # the steps at one breakpoint first: a census that counts those rows too counts them with its own
        self._small_steps()
        self._fill_steps()
        return {c: [{k: literal_on_decimals(p.get(k, F(0))) for k in ("c0", "c1", "c2", "c3")} for p in pcs]
                for c, pcs in self.done.items()}

    def _steps_of(self, c):
        bp, pcs = self.d.bp[c], self.done[c]
        return [(j, eval_coefs(pcs[j + 1], bp[j]) - eval_coefs(pcs[j], bp[j])) for j in range(len(bp))]

    def _free_knots(self, c):
        """Inner breakpoints where neither piece is given nor any value stated
        and the piece above is an inner one without stated values."""
        bp, given = self.d.bp[c], self.d.given.get(c, {})
        busy = {x for x, _, _, _ in self.pins.get(c, [])} | {x for x, _, _ in self.whole.get(c, [])}
        out = []
        for j in range(len(bp) - 1):
            a, b = bp[j], bp[j + 1]
            if j in given or j + 1 in given or (c, a) in self.steps or any(a <= x <= b for x in busy):
                continue
            out.append(j)
        return out

    def _fill_steps(self):
        from ..statements.shared import in_bin
        for s in self.d._st("step_census"):
            for b in s.get("bins", []):
                if not b.get("count") or "x" in b or "from" not in b:
                    continue
                curves = [c for c in s["curves"] if c in self.done]
                have = sum(1 for c in curves for _, st in self._steps_of(c) if in_bin(abs(st), b))
                if have >= b["count"]:
                    continue
                need = b["count"] - have
                others = {c for o in self.d._st("step_census") if o is not s for c in o["curves"]}
                own = [c for c in curves if c not in others] or curves
                cands = [(c, j) for c in own for j in self._free_knots(c)
                         if self._steps_of(c)[j][1] == 0]
                # spread over the rows: every k-th free breakpoint
                pick = cands[::max(1, len(cands) // need)][:need]
                made = []
                # a lift moves the piece above: never one a repeat ties to a neighbour (those
                # picks are made up from the breakpoints not picked, in order)
                for c, j in pick + [q for q in cands if q not in pick]:
                    if len(made) >= need:
                        break
                    if _tied_above(self, c, j):
                        continue
                    # the smallest step of the bin on the knots' lattice that
                    # keeps the piece's coefficients on their decimals (a piece
                    # from a breakpoint off the 10-degree grid may need twice it)
                    u = F(1, 10 ** min(self.dec[c]["c0"], self.dec[c]["c1"] - 1))
                    size = -(-F(b["from"]) // u) * u
                    for k in range(1, 11):
                        if not in_bin(k * size, b):
                            break
                        if self._lifted_ok(c, j, k * size):
                            self._lift(c, j, k * size)
                            made.append((c, j))
                            break

    def _lifted_ok(self, c, j, step):
        """The piece above breakpoint j raised by step keeps row c within
        every `precision` statement on it (as the verifier reads them)."""
        from types import SimpleNamespace
        from ..statements.values import precision
        def checked():
            tab = SimpleNamespace(curves={c: (self.d.bp[c], [[F(p.get("c%d" % k, 0)) for k in range(5)]
                                                            for p in self.done[c]])})
            return [precision(tab, dict(st, curves=[c])) for st in self.d._st("precision") if c in st["curves"]]
        before = checked()
        keep = self.done[c][j + 1]
        self._lift(c, j, step)
        after = checked()
        self.done[c][j + 1] = keep
        # a row already off its decimals elsewhere: nothing new off them
        return all(ok or (not ok0 and why == why0) for (ok, why), (ok0, why0) in zip(after, before))

    def _lift(self, c, j, step):
        """The piece above breakpoint j raised there by step, meeting its other end."""
        bp, pcs = self.d.bp[c], self.done[c]
        a, b, p = bp[j], bp[j + 1], pcs[j + 1]
        # add step·(b - T)/(b - a) to the piece: a line, so the decimals of the lattice hold
        k = step / (b - a)
        pcs[j + 1] = {"c0": p["c0"] + k * b, "c1": p["c1"] - k, "c2": p["c2"], "c3": p.get("c3", F(0))}

    def _small_delta(self, s, b, c, x, dp):
        """The slope change (dp decimals) whose step at x lies in bin b and in
        a bin of every other step census that counts c, nearest the bin's middle."""
        from ..statements.shared import in_bin
        mid = (F(b["from"]) + F(b["to"])) / 2
        unit = F(1, 10 ** dp)
        k0 = round(mid / x / unit)
        for k in sorted(range(k0 - 200, k0 + 201), key=lambda k: abs(k - k0)):
            size = abs(k * unit * x)
            if in_bin(size, b) and all(step_allowed_by_census(None, o, size, c)
                                       for o in self.d._st("step_census") if o is not s):
                return k * unit
        return None

    def _small_steps(self):
        from ..statements.shared import in_bin
        for s in self.d._st("step_census"):
            for b in s.get("bins", []):
                if not b.get("count") or "x" not in b or "from" not in b:
                    continue
                x = F(b["x"])
                only = b.get("only", s["curves"])
                rows = [c for c in only if c in self.done and c in self.extra and self.d.bp[c][-1] == x
                        and len(self.d.bp[c]) not in self.d.given.get(c, {})
                        and not any(px >= x for px, _, _, _ in self.pins.get(c, []))]
                have = sum(1 for c in only if c in self.done for j, st in self._steps_of(c)
                           if self.d.bp[c][j] == x and in_bin(abs(st), b))
                for c in rows[:max(0, b["count"] - have)]:
                    dp = self.extra[c]
                    delta = self._small_delta(s, b, c, x, dp)
                    if delta is None:
                        continue
                    p = self.done[c][-1]
                    self.done[c][-1] = dict(p, c1=p["c1"] + delta)


class RowSearch:
    """The search for one row on a lattice, piece by piece from the coldest: the
    row's knot units, its pins and whole values by piece, and the checks and
    costs of a candidate piece (`Lattice.row`)."""

    def __init__(self, lat, c, given, alone):
        self.lat, self.c, self.given = lat, c, given
        d = lat.d
        bp = d.bp[c]
        n = len(bp)
        tf, deg = lat.target[c], lat.deg[c]
        dec = lat.dec[c]
        # knots on the constant's decimals, but no finer than the slope's over the widest piece
        wide = max([bp[k + 1] - bp[k] for k in range(n - 1)] or [F(1)])
        kd = min(dec["c0"], dec["c1"] - len(str(int(wide))) + 1)
        u0, u1, u2 = F(1, 10 ** kd), F(1, 10 ** dec["c1"]), F(1, 10 ** dec["c2"])
        pins = lat.pins.get(c, []) + ([] if alone else lat._derived(c))
        ties = set(lat.d.ties)
        held = lat.end_slope[c] if c in lat.strict_slopes else None
        whole = lat.whole.get(c, [])
        by_piece, wholes_by = {}, {}
        self.bp, self.n, self.tf, self.deg, self.dec = bp, n, tf, deg, dec
        self.u0, self.u1, self.u2 = u0, u1, u2
        self.pins, self.ties, self.held, self.whole = pins, ties, held, whole
        self.by_piece, self.wholes_by = by_piece, wholes_by
        for x, side, lo, hi in pins:
            by_piece.setdefault(self.piece_of(x, side), []).append((x, lo, hi))
        for x, unit, tol in whole:
            wholes_by.setdefault(self.piece_of(x, "up"), []).append((x, unit, tol))

    def piece_of(self, x, side):
        bp = self.bp
        k = sum(1 for b in bp if b <= x) if side == "up" else sum(1 for b in bp if b < x)
        return k

    def group(self, i):
        """Piece i and the pieces one polynomial with it above."""
        c, bp, n, ties = self.c, self.bp, self.n, self.ties
        g = [i]
        while g[-1] < n and (c, bp[g[-1]]) in ties:
            g.append(g[-1] + 1)
        return g

    def pins_in(self, i):
        by_piece = self.by_piece
        return [p for k in self.group(i) for p in by_piece.get(k, [])]

    def wholes_in(self, i):
        wholes_by = self.wholes_by
        return [w for k in self.group(i) for w in wholes_by.get(k, [])]

    def fval(self, i, x):
        tf = self.tf
        return tf(x)

    def tslope(self, x):
        tf = self.tf
        return (tf(x + 0.5) - tf(x - 0.5))

    def tcurv(self, a, b):
        tf = self.tf
        a, b = float(a), float(b)
        return (tf(a) - 2 * tf((a + b) / 2) + tf(b)) / ((b - a) / 2) ** 2 / 2

    def fslope(self, p, x):
        return float(p["c1"]) + 2 * float(p["c2"]) * x

    def end_ok(self, p, i):
        """The end line (or the piece one polynomial with it) inside its stated slope range, where held."""
        lat, c, bp, n, ties = self.lat, self.c, self.bp, self.n, self.ties
        if c in lat.strict_slopes and i == n and p["c1"] != lat.end_slope[c]:
            return False
        if c not in lat.strict_ends or not (i == n or (i == n - 1 and (c, bp[-1]) in ties)):
            return True
        lo_s, hi_s = lat.end_range[c]
        return p["c2"] == 0 and lo_s <= p["c1"] <= hi_s

    def meets(self, p, i):
        lat, c, dec = self.lat, self.c, self.dec
        if not self.end_ok(p, i):
            return False
        for dg, match in lat.no_forms.get(c, ()):
            if (dg is None or dg == (2 if p["c2"] else 1 if p["c1"] else 0)) and \
                    all(p.get(k, F(0)) == v for k, v in match.items()):
                return False
        for x, lo, hi in self.pins_in(i):
            v = eval_coefs(p, x)
            if (lo is not None and v < lo) or (hi is not None and v > hi):
                return False
        for x, unit, tol in self.wholes_in(i):
            v = eval_coefs(p, x)
            if abs(v - round(v / unit) * unit) > tol:
                return False
        return all(on_decimals(p[k], dec[k]) for k in ("c0", "c1", "c2"))

    def cost(self, p, i, a, b, prev):
        lo, hi = float(a), float(b)
        m = max(int(hi - lo), 1)
        e = sum((float(eval_coefs(p, lo + (hi - lo) * k / m)) - self.fval(i, lo + (hi - lo) * k / m)) ** 2
                for k in range(m + 1))
        if prev is not None:
            e += 25 * (self.fslope(p, lo) - prev) ** 2
        return e

    def near(self, v, unit, reach=REACH):
        m = floor(v / unit)
        return [(m + k) * unit for k in range(-reach + 1, reach + 1)]

    def forced_lo(self, j):
        """The value the piece below breakpoint j must reach there, if fixed."""
        lat, c, bp, given, u0, pins = self.lat, self.c, self.bp, self.given, self.u0, self.pins
        x = bp[j]
        step = lat.steps.get((c, x), F(0))
        if j + 1 in given:
            return eval_coefs(given[j + 1], x) - step
        for px, side, lo, hi in pins:
            if px == x and lo is not None and hi is not None and hi - lo < u0:
                v = (lo + hi) / 2
                return v if side == "below" else v - step
        return None

    def inside(self, x, vals, side="up"):
        """Knot candidates moved inside a two-sided bound stated at x (a
        range's least and greatest values) where none of them is."""
        u0, pins = self.u0, self.pins
        for px, ps, lo, hi in pins:
            if px == x and ps == side and lo is not None and hi is not None and \
                    not any(lo <= v <= hi for v in vals):
                edge = -(-lo // u0) * u0 if vals and max(vals) < lo else floor(hi / u0) * u0
                step = u0 if vals and max(vals) < lo else -u0
                vals = vals + [edge + k * step for k in range(4)]
        return vals

    def after(self, j, lo_val):
        lat, c, bp, given = self.lat, self.c, self.bp, self.given
        return lo_val + lat.steps.get((c, bp[j]), F(0)) if j + 1 not in given else eval_coefs(given[j + 1], bp[j])

    def wl(self, i):
        return [(x, unit) for x, unit, _ in self.wholes_in(i)]

    def quad_of(self, i):
        deg = self.deg
        return deg[i] >= 2

    def line_knots(self, i, hv):
        """Knots at the top of a line piece from (a, hv) that meet a stated
        value or a whole value inside it."""
        bp, tf, dec = self.bp, self.tf, self.dec
        a, b = bp[i - 1], bp[i]
        targets = [(x, (lo + hi) / 2) for x, lo, hi in self.pins_in(i) if lo is not None and hi is not None and x > a]
        for x, unit, _ in self.wholes_in(i):
            if x > a:
                m = round(F(tf(float(x))) / unit)
                targets += [(x, (m + k) * unit) for k in range(-3, 4)]
        out = []
        for x, v in targets:
            vb = hv + (v - hv) * (b - a) / (x - a)
            if on_decimals(vb, dec["c0"]):
                out.append(vb)
        return out

    def end_knots(self, top):
        """Knots at the top breakpoint from which a lattice slope reaches
        the end line's stated value, nearest the target first."""
        lat, n, tf, u0, u1 = self.lat, self.n, self.tf, self.u0, self.u1
        two = [(x, v) for x, v in lat._points(self.pins_in(n)).items() if x > top]
        if not two:
            return []
        x, v = max(two)
        s0 = (v - F(tf(float(top)))) / (x - top)
        m = floor(s0 / u1)
        out = set()
        for k in range(-150, 151):
            hv = v - (m + k) * u1 * (x - top)
            out |= {floor(hv / u0) * u0, (floor(hv / u0) + 1) * u0}
        return sorted(out, key=lambda h: abs(h - F(tf(float(top)))))[:160]

    def last_ok(self, hv):
        """Some end line from the top breakpoint at hv meets the line's statements."""
        lat, bp, n, u1, held = self.lat, self.bp, self.n, self.u1, self.held
        a = bp[-1]
        for s in lat._slopes(F(self.tslope(float(a) + 2.5)), u1, 0, hv, a, self.pins_in(n), self.wl(n), held):
            if self.meets({"c0": hv - s * a, "c1": s, "c2": F(0), "c3": F(0)}, n):
                return True
        return False

    def first_states(self):
        """(cost, value at the top of the piece, pieces, slope there) of every candidate
        for the first piece."""
        lat, bp, given, u0, u1 = self.lat, self.bp, self.given, self.u0, self.u1
        states = []
        if 0 in given:
            p = given[0]
            states = [(0.0, self.after(0, eval_coefs(p, bp[0])), [p], self.fslope(p, bp[0]))]
        else:
            f = self.forced_lo(0)
            vals = [f] if f is not None else self.inside(bp[0], self.near(F(self.fval(0, float(bp[0]))), u0))
            for v in vals:
                for s in lat._slopes(F(self.tslope(float(bp[0]) - 2.5)), u1, 0, v, bp[0], self.pins_in(0), self.wl(0)):
                    p = {"c0": v - s * bp[0], "c1": s, "c2": F(0), "c3": F(0)}
                    if self.meets(p, 0):
                        states.append((self.cost(p, 0, bp[0] - 15, bp[0], None), self.after(0, v), [p], float(s)))
        return states

    def knot_values(self, i, hv):
        """The knot values tried at the top of inner piece i, from hv at its foot."""
        lat, c, bp, n, given, u0, whole = self.lat, self.c, self.bp, self.n, self.given, self.u0, self.whole
        b = bp[i]
        f = self.forced_lo(i)
        vals = [f] if f is not None else self.inside(b, self.near(F(self.fval(i, float(b))), u0))
        if f is None and not self.quad_of(i):
            vals += [v for v in self.line_knots(i, hv) if v not in vals]
        at_b = [(unit, tol) for x, unit, tol in whole if x == b]
        if f is None and at_b:  # a whole value stated on the breakpoint itself
            unit = at_b[0][0]
            m = round(F(self.fval(i, float(b))) / unit)
            vals = [(m + k) * unit - lat.steps.get((c, b), F(0)) for k in range(-2, 3)]
        if f is None and i == n - 1 and n not in given and self.pins_in(n):
            vals += [v for v in lat._line_knots(self.pins_in(n), b, u0) if v not in vals]
            vals += [v for v in self.end_knots(b) if v not in vals]
            vals = [v for v in vals if self.last_ok(self.after(i, v))]
        return vals

    def laid_pieces(self, i, st, hv, pcs, sl):
        """The candidates of inner piece i after state (st, hv, pcs, sl): a piece to each
        knot value, of each curvature the lattice allows, that meets its statements."""
        lat, bp, deg, u2 = self.lat, self.bp, self.deg, self.u2
        a = bp[i - 1]
        new = []
        b = bp[i]
        vals = self.knot_values(i, hv)
        quad = deg[i] >= 2
        for vb in vals:
            chord = (vb - hv) / (b - a)
            for c2 in lat._curvatures(self.tcurv(a, b), a, b, hv, vb, u2, quad, self.pins_in(i), self.wholes_in(i)):
                c1 = chord - c2 * (a + b)
                p = {"c0": hv - c1 * a - c2 * a * a, "c1": c1, "c2": c2, "c3": F(0)}
                if self.meets(p, i):
                    new.append((st + self.cost(p, i, a, b, sl), self.after(i, vb), pcs + [p], self.fslope(p, b)))
        return new

    def next_states(self, i, states):
        """The candidates for piece i after every state the beam keeps."""
        lat, c, bp, n, given = self.lat, self.c, self.bp, self.n, self.given
        u1, ties, held = self.u1, self.ties, self.held
        a = bp[i - 1]
        new = []
        for st, hv, pcs, sl in _beam(states):
            if i in given:
                p = given[i]
                if eval_coefs(p, a) != hv:
                    continue
                nxt = self.after(i, eval_coefs(p, bp[i])) if i < n else None
                new.append((st, nxt, pcs + [p], self.fslope(p, bp[i]) if i < n else 0.0))
                continue
            if (c, a) in ties:  # one polynomial on both sides of a
                p = pcs[-1]
                if self.meets(p, i):
                    nxt = self.after(i, eval_coefs(p, bp[i])) if i < n else None
                    new.append((st + (self.cost(p, i, a, bp[i], None) if i < n else 0.0), nxt, pcs + [p],
                                self.fslope(p, bp[i]) if i < n else 0.0))
                continue
            if i == n:  # the last line
                for s in lat._slopes(F(self.tslope(float(a) + 2.5)), u1, 0, hv, a, self.pins_in(n), self.wl(n), held):
                    p = {"c0": hv - s * a, "c1": s, "c2": F(0), "c3": F(0)}
                    if self.meets(p, n):
                        new.append((st + self.cost(p, n, a, a + 15, sl), None, pcs + [p], 0.0))
                continue
            new += self.laid_pieces(i, st, hv, pcs, sl)
        return new


def _tied_above(lat, c, j):
    """The piece above breakpoint j of row c is one polynomial with a neighbour."""
    bp, ties = lat.d.bp[c], set(lat.d.ties)
    return (c, bp[j]) in ties or j + 1 < len(bp) and (c, bp[j + 1]) in ties


def step_allowed_by_census(self_st, census, size, c):
    """A step of size on curve c falls in a bin of census that may hold it."""
    from ..statements.shared import in_bin
    if c not in census["curves"]:
        return True
    return any(in_bin(size, b) and b.get("count", 0) > 0 for b in census.get("bins", []))


def _beam(states):
    """The cheapest state for each knot value, the BEAM cheapest of those:
    what follows a knot depends on its value only."""
    best = {}
    for st in states:
        if st[1] not in best or st[0] < best[st[1]][0]:
            best[st[1]] = st
    return sorted(best.values(), key=lambda z: z[0])[:BEAM]


def _float_row(bp, pieces):
    bps = [float(b) for b in bp]
    pcs = [[float(F(p.get("c%d" % k, 0))) for k in range(4)] for p in pieces]

    def f(T):
        k = sum(1 for b in bps if b <= T)
        p = pcs[k]
        return p[0] + T * (p[1] + T * (p[2] + T * p[3]))
    return f
