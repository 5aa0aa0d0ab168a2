"""Last touches to distance rows laid on their lattice
(`lattice_decimals.on_lattice`), each kept only where every statement on the
rows it changes that held before still holds (the verifier's own checks):

- a `step_census` bin of steps at one breakpoint below the constant term's
  last decimal (`x`, `only`) is met by end lines from that breakpoint whose
  slope a `precision` exception lets carry more decimals: the slope becomes
  the nearest third (k + 1/3 or k + 2/3 on those decimals) and the constant
  term is rounded to its decimals, which leaves the small step; no stated
  value lies on the line;
- a `same_polynomial` statement of exactly the listed breakpoints: an end
  line that runs on as the same line beyond its breakpoint, where none is
  listed, turns by one unit of its slope about the breakpoint;
- a reversed pair that does not cross where stated: the end line of one of
  its rows, from below the onset, laid through the other row's value there;
- an end line outside its `end_slope_rule` range: turned about its
  breakpoint to the nearest slope inside it;
- a stated fall of one row from a breakpoint that does not hold: the piece
  from there a quadratic falling so much and rising to its far knot;
- a row a `behaviour_counts` statement makes fall somewhere in its window
  that does not: the squared term of one of its quadratics inside the
  window, the knots kept, the least change on its decimals that makes the
  piece fall at one end;
- rows out of a stated order (`pair_order`, `order` with its margin) between
  the places the lattice samples: a knot of the upper row raised or of the
  lower row lowered, by whole units of the knots' lattice (the pieces on both
  sides of it move with it as lines, so the decimals and the joins stay).

Another third for a census step that the nearest third cannot make
(`Finish.small_steps`, one call).

A step the census asks for at a breakpoint is made by the row's end line
from it on the third nearest its slope, alone or with a step of another
census given up. Where that line breaks a statement that held whichever way
(a margin or order read at the breakpoint itself, where the evaluator takes
the end line), the row's other thirds near its slope are tried in turn, the
nearest first, each the same two ways: those whose step lies in the bin
asked for and in a bin of every census counting the row, the first kept
where nothing that held breaks. So the row the step suits keeps it, rather
than the step going to another row that a later touch cannot set right."""
import importlib
from fractions import Fraction as F
from math import floor

from ...core import table as core_table
from ...verify import verifier
from ..lattice import step_allowed_by_census
from ..decimals import literal_on_decimals
from ..pieces import COEFS
from ...statements.shared import in_bin



class Finish:
    def __init__(self, d, rows):
        self.d = d
        self.rows = {c: [{k: F(p.get(k, "0")) for k in COEFS} for p in pcs] for c, pcs in rows.items()}
        self.mods = {}
        self.sts = []
        for cat in d.cats:
            mod = importlib.import_module("charts." + cat["chart"])
            for s in cat["statements"]:
                if not s.get("conflict") and not s.get("pending") and s["id"] not in d.ignore:
                    self.sts.append((s, mod))
        self.by = {}
        for k, (s, _) in enumerate(self.sts):
            for c in statement_curves(s):
                self.by.setdefault(c, set()).add(k)
        self.every = set()  # statements checked on every change, whatever rows they name
        self.notes = []

    # -- checking ----------------------------------------------------------
    def table(self):
        return core_table.Table.of({c: (self.d.bp[c], [[p[k] for k in COEFS] for p in pcs]) for c, pcs in self.rows.items()
                                if c in self.d.bp})

    def held(self, changed, tab=None):
        """{statement index: held} of the statements on the changed rows
        (pair statements narrowed to the pairs with a changed row)."""
        tab = tab or self.table()
        out = {}
        for k in sorted(set().union(*[self.by.get(c, set()) for c in changed]) | self.every):
            s, mod = self.sts[k]
            s = narrowed_to_rows(s, changed)
            try:
                out[k] = verifier.check(s, tab, mod)[0]
            except KeyError:
                out[k] = False
        return out

    def attempt(self, changes, wanted=None):
        """Apply {curve: pieces}; keep it where nothing that held breaks
        (and `wanted`, a check on the new table, holds); True if kept."""
        before = self.held(changes)
        keep = {c: self.rows[c] for c in changes}
        self.rows.update(changes)
        tab = self.table()
        after = self.held(changes, tab)
        if any(ok and not after.get(k) for k, ok in before.items()) or (wanted is not None and not wanted(tab)):
            self.rows.update(keep)
            return False
        return True

    # -- the touches -------------------------------------------------------
    def run(self):
        self.onsets()
        self.end_slopes()
        self.end_lines_stated()
        self.listed_slopes()
        self.orders()  # first, so that what follows is held to them
        self.small_steps()
        self.unlisted_ties()
        self.falls()
        self.falls_somewhere()
        self.orders()
        self.orders_at_steps()
        return {c: [{k: literal_on_decimals(p[k]) for k in COEFS} for p in pcs] for c, pcs in self.rows.items()}

    def small_steps(self):
        from ...statements.shared import in_bin
        extra = self._extra()
        for s in self.d._st("step_census"):
            for b in s.get("bins", []):
                if not b.get("count") or "x" not in b:
                    continue
                x = F(b["x"])
                only = [c for c in b.get("only", s["curves"]) if c in self.rows]
                have = sum(1 for c in only if self._step(c, x) is not None and in_bin(abs(self._step(c, x)), b))
                cands = []
                for c in only:
                    if c not in extra or self.d.bp[c][-1] != x or len(self.d.bp[c]) in self.d.given.get(c, {}) or \
                            self._stated_above(c, x):
                        continue
                    got = self._third(c, x, extra[c])
                    if got is not None and in_bin(abs(got[0]), b):
                        cands.append((abs(got[2]), c, got[1]))
                for _, c, line in sorted(cands):
                    if have >= b["count"]:
                        break
                    row = list(self.rows[c])
                    row[-1] = line
                    if self.attempt({c: row}):
                        have += 1
                        continue
                    # another census counting the row too has its steps already: one of its own given up
                    for other in self.d._st("step_census"):
                        if other is s or c not in other["curves"]:
                            continue
                        for c2, row2 in self._unlifted(other, s, {c}):
                            if self.attempt({c: row, c2: row2}):
                                have += 1
                                break
                        else:
                            continue
                        break
                    have += other_third(self, s, c, x, b, extra[c], line)

    def end_slopes(self):
        """An end line outside its `end_slope_rule` range: turned about its
        breakpoint to the nearest slope inside it on its decimals."""
        for s in self.d._st("end_slope_rule"):
            rng = s.get("slope")
            if not rng or rng[0] is None or rng[1] is None:
                continue
            lo, hi = F(rng[0]), F(rng[1])
            for c in s["curves"]:
                if c not in self.rows or c in s.get("except", []):
                    continue
                i = 0 if s["end"] == "first" else len(self.rows[c]) - 1
                if i in self.d.given.get(c, {}) or lo <= self.rows[c][i]["c1"] <= hi:
                    continue
                x = self.d.bp[c][0] if i == 0 else self.d.bp[c][-1]
                p, unit = self.rows[c][i], F(1, 10 ** self._dec(c, "c1"))
                v = _val(p, x)
                start = -(-lo // unit) if p["c1"] < lo else hi // unit
                step = 1 if p["c1"] < lo else -1
                for k in range(40):
                    sl = (start + step * k) * unit
                    if not lo <= sl <= hi:
                        break
                    row = [dict(q) for q in self.rows[c]]
                    row[i] = dict(p, c0=v - sl * x, c1=sl)
                    if (row[i]["c0"] * 10 ** self._dec(c)).denominator == 1 and self.attempt({c: row}):
                        break
                else:
                    self.notes.append("%s: end slope %s outside %s .. %s" % (c, float(p["c1"]), lo, hi))

    def end_lines_stated(self):
        """An end line off the decimals a `precision` statement allows its
        last piece, or off the slope an `end_slope` states for it: laid again
        through its first stated value beyond its breakpoint (else its value
        there) with the stated slope, else the nearest slope whose decimals
        are allowed, the constant on the finest unit with allowed decimals;
        the first such line kept."""
        from ...statements.shared import decimals
        lat = self.d.descs[0].data.get("lattice") or {}
        stated = {s["curve"]: F(s["slope"]) for s in self.d._st("end_slope") if s["end"] == "last"}
        for st in self.d._st("precision"):
            exc = {e["curve"]: e.get("decimals", {}) for e in st.get("exceptions", []) if e.get("piece") == "last"}
            for c in st["curves"]:
                if c not in self.rows or not self.d.bp.get(c) or len(self.d.bp[c]) in self.d.given.get(c, {}):
                    continue
                allow = {k: _counts(exc.get(c, {}).get(k, st["decimals"][k])) for k in ("c0", "c1")}
                p, x = self.rows[c][-1], self.d.bp[c][-1]
                if decimals(p["c0"]) in allow["c0"] and decimals(p["c1"]) in allow["c1"] and \
                        stated.get(c, p["c1"]) == p["c1"]:
                    continue
                pts = sorted((F(s["x"]), F(s["value"])) for s, _ in self.sts
                             if s["kind"] == "value" and s["curve"] == c and F(s["x"]) >= x)
                x0, v0 = pts[0] if pts else (x, _val(self.rows[c][-2], x))
                unit = F(1, 10 ** max(allow["c1"]))
                slopes = [stated[c]] if c in stated else \
                    [q for k in sorted(range(-200, 201), key=abs) for q in [(round(p["c1"] / unit) + k) * unit]
                     if decimals(q) in allow["c1"]][:40]
                fine = F(lat["constant"]) if "constant" in lat else F(1, 10 ** max(allow["c0"]))
                done = False
                for sl in slopes:
                    base = round((v0 - sl * x0) / fine)
                    for k in sorted(range(-3, 4), key=abs):
                        c0 = (base + k) * fine
                        if decimals(c0) not in allow["c0"]:
                            continue
                        row = [dict(q) for q in self.rows[c]]
                        row[-1] = dict(p, c0=c0, c1=sl, c2=F(0), c3=F(0))
                        if self.attempt({c: row}):
                            done = True
                            break
                    if done:
                        break
                if not done:
                    self.notes.append("%s: end line off its stated decimals or slope" % c)

    def listed_slopes(self):
        """A listed slope (`coef_examples` of c1) that no piece holds: the end
        line nearest it among the rows whose last piece may carry its decimals
        (a `precision` exception) takes it, turned about its breakpoint, the
        constant on the descriptor's finest constant unit (a step there below
        it); the nearest rows first, the first one kept."""
        extra = self._extra()
        lat = self.d.descs[0].data.get("lattice") or {}
        for s in self.d._st("coef_examples"):
            if s["coef"] != "c1":
                continue
            curves = [c for c in s["curves"] if c in self.rows]
            held = {p["c1"] for c in curves for p in self.rows[c]}
            for v in (F(x) for x in s["values"]):
                if v in held:
                    continue
                cands = sorted((abs(self.rows[c][-1]["c1"] - v), c) for c in curves
                               if c in extra and (v * 10 ** extra[c]).denominator == 1 and
                               len(self.d.bp[c]) not in self.d.given.get(c, {}))
                for _, c in cands[:24]:
                    unit = F(lat["constant"]) if "constant" in lat else F(1, 10 ** self._dec(c))
                    x, row = self.d.bp[c][-1], [dict(q) for q in self.rows[c]]
                    # through its first stated value beyond the breakpoint, else its value there
                    pts = sorted((F(s2["x"]), F(s2["value"])) for s2, _ in self.sts
                                 if s2["kind"] == "value" and s2["curve"] == c and F(s2["x"]) >= x)
                    x0, v0 = pts[0] if pts else (x, _val(row[-2], x))
                    row[-1] = dict(row[-1], c0=round((v0 - v * x0) / unit) * unit, c1=v, c2=F(0), c3=F(0))
                    if self.attempt({c: row}):
                        break
                else:
                    self.notes.append("listed slope %s: no end line takes it" % v)

    def falls(self):
        """A `fall` of one row and a stated size that starts at a breakpoint
        and does not hold: the piece from that breakpoint laid as a quadratic
        that falls so much from it and rises to its far knot (moved by a few
        units where the squared term's decimals need it)."""
        for s in self.d._st("fall"):
            if len(s["curves"]) != 1 or s["curves"][0] not in self.rows or \
                    verifier.check(s, self.table(), None)[0]:
                continue
            c = s["curves"][0]
            a = F(s["start"][0][0])
            bp = self.d.bp[c]
            if a not in bp or bp.index(a) == len(bp) - 1:
                continue
            i = bp.index(a) + 1
            b, w = bp[i], bp[i] - a
            size, tol = F(s["most"]["fall"]), F(s["most"]["tol"])
            decs = self._decs(c)
            u0, u2 = F(1, 10 ** self._dec(c)), F(1, 10 ** decs["c2"])
            va = _val(self.rows[c][i], a)
            cands = []
            for m in range(-30, 31):
                row = knots_shifted(self.rows[c], bp, [i], m * u0, self.d.given.get(c, {}), decs) if m else \
                    [dict(p) for p in self.rows[c]]
                if row is None or i in self.d.given.get(c, {}):
                    continue
                vb = _val(row[i], b)
                sl = (vb - va) / w
                for k in range(1, 400):
                    c2 = k * u2
                    if sl >= w * c2:
                        continue
                    fall = (w * c2 - sl) ** 2 / (4 * c2)
                    if abs(fall - size) > tol / 2:
                        continue
                    c1 = sl - c2 * (a + b)
                    piece = {"c0": va - c1 * a - c2 * a * a, "c1": c1, "c2": c2, "c3": F(0)}
                    if all((piece[key] * 10 ** dp).denominator == 1 for key, dp in decs.items()):
                        new = row[:i] + [piece] + row[i + 1:]
                        cands.append((abs(m) + float(abs(fall - size)) * 10, new))
            for _, row in sorted(cands, key=lambda z: z[0])[:12]:
                if self.attempt({c: row}, lambda tab: verifier.check(s, tab, None)[0]):
                    break
            else:
                self.notes.append("%s: no fall of %s from %s" % (c, size, a))

    def falls_somewhere(self, tries=24):
        """A row a `behaviour_counts` statement makes fall somewhere in its
        window that does not: one inner quadratic inside the window bent
        (its squared term moved, its knots kept) until it falls at one end,
        the least bend first."""
        from ...statements.shared import spans_falls
        for s in self.d._st("behaviour_counts"):
            lo, hi = (F(x) for x in s["window"])
            for c in s.get("fall_somewhere", []):
                if c not in self.rows or spans_falls(self.table(), c, lo, hi):
                    continue
                bp, given, decs = self.d.bp[c], self.d.given.get(c, {}), self._decs(c)
                u2 = F(1, 10 ** decs["c2"])
                cands = []
                for i in range(1, len(bp)):
                    a, b, p = bp[i - 1], bp[i], self.rows[c][i]
                    if i in given or p["c2"] == 0 or a < lo or b > hi:
                        continue
                    w = b - a
                    va, chord = _val(p, a), (_val(p, b) - _val(p, a)) / w
                    # falling at a takes c2 > chord / w, at b c2 < -chord / w
                    for start in (floor(chord / w / u2) + 1, -floor(chord / w / u2) - 1):
                        way = 1 if start > 0 else -1
                        for k in range(start, start + way * 6, way):
                            c2 = k * u2
                            c1 = chord - c2 * (a + b)
                            q = {"c0": va - c1 * a - c2 * a * a, "c1": c1, "c2": c2, "c3": F(0)}
                            if all((q[key] * 10 ** dp).denominator == 1 for key, dp in decs.items()):
                                cands.append((abs(c2 - p["c2"]) * w * w, i, q))
                                break
                for _, i, q in sorted(cands, key=lambda z: z[0])[:tries]:
                    row = list(self.rows[c])
                    row[i] = q
                    if self.attempt({c: row}, lambda tab: bool(spans_falls(tab, c, lo, hi))):
                        break
                else:
                    self.notes.append("%s: falls nowhere from %s to %s" % (c, lo, hi))

    def _unlifted(self, census, beside, busy):
        """(row, pieces) with one step of the census's counted bins taken out:
        rows only it counts, the step at an inner breakpoint between free
        pieces, the piece above moved by a line to meet the one below."""
        from ...statements.shared import in_bin
        theirs = set(beside["curves"])
        for c in census["curves"]:
            if c in theirs or c in busy or c not in self.rows:
                continue
            bp, given = self.d.bp[c], self.d.given.get(c, {})
            for j in range(len(bp) - 1):
                st = self._step(c, bp[j])
                if not st or j in given or j + 1 in given or \
                        not any(b.get("count") and "from" in b and in_bin(abs(st), b) for b in census["bins"]):
                    continue
                a, b = bp[j], bp[j + 1]
                k = -st / (b - a)
                row = [dict(p) for p in self.rows[c]]
                row[j + 1]["c0"] += k * b
                row[j + 1]["c1"] -= k
                if all((row[j + 1][key] * 10 ** dp).denominator == 1 for key, dp in self._decs(c).items()):
                    yield c, row

    def _step(self, c, x):
        bp = self.d.bp[c]
        if x not in bp:
            return None
        j = bp.index(x)
        return _val(self.rows[c][j + 1], x) - _val(self.rows[c][j], x)

    def _stated_above(self, c, x):
        for s, _ in self.sts:
            if s["kind"] == "value" and s["curve"] == c and F(s["x"]) >= x:
                return True
            if s["kind"] == "combo" and any(t["curve"] == c and F(t["x"]) >= x for t in s["terms"]):
                return True
        return False

    def _third(self, c, x, dp):
        """(step, line, slope change): the end line from x on the third
        nearest its slope, its constant on the constant's decimals."""
        return self._thirds(c, x, dp)[0]

    def _thirds(self, c, x, dp):
        """[(step, line, slope change)] of the end lines from x on the thirds
        near its slope, the nearest first (see `_third`)."""
        p = self.rows[c][-1]
        hv = _val(self.rows[c][-2], x)
        c0dp = self._dec(c)
        unit = F(1, 10 ** dp)
        out = []
        for k in range(floor(p["c1"]) - 1, floor(p["c1"]) + 2):
            for third in (F(1, 3), F(2, 3)):
                s = round((k + third) / unit) * unit
                c0 = round((hv - s * x) * 10 ** c0dp) / F(10 ** c0dp)
                step = c0 + s * x - hv
                out.append((step, {"c0": c0, "c1": s, "c2": F(0), "c3": F(0)}, s - p["c1"]))
        return sorted(out, key=lambda z: abs(z[2]))

    def orders_at_steps(self):
        """A stated order or margin (`order`; `pair_order` pairs without an
        exception) broken at a breakpoint itself, where a row steps: the
        evaluator reads the piece above there, which the checks over whole
        pieces do not. The stepping row's end line from that breakpoint
        takes another third (`_thirds`) whose step lies in a bin of every
        census counting the row and keeps the order there."""
        extra = self._extra()
        pairs = [(s["upper"], s["lower"], F(s["lo"]), F(s["hi"]), F(s.get("margin", "0"))) for s in self.d._st("order")]
        for s in self.d._st("pair_order"):
            exc = {tuple(e["pair"]) for e in s.get("exceptions", [])}
            pairs += [(u, w, F(s["lo"]), F(s["hi"]), -F(s.get("tol", "0"))) for u, w in s["pairs"] if (u, w) not in exc]
        for up, low, lo, hi, margin in pairs:
            if up not in self.rows or low not in self.rows:
                continue
            tab = self.table()
            for c in (up, low):
                x = self.d.bp[c][-1] if self.d.bp[c] else None
                if x is None or not lo <= x <= hi or c not in extra or not self._step(c, x) or \
                        tab(up, x) - tab(low, x) >= margin:
                    continue
                for step, line, _ in self._thirds(c, x, extra[c]):
                    if not all(step_allowed_by_census(None, o, abs(step), c) for o in self.d._st("step_census")):
                        continue
                    row = list(self.rows[c])
                    row[-1] = line
                    if self.attempt({c: row}, lambda t, x=x: t(up, x) - t(low, x) >= margin):
                        break
                else:
                    self.notes.append("%s above %s by less than %s at %s" % (up, low, margin, x))

    def _dec(self, c, coef="c0"):
        from ..decimals import base_decimals
        dec = 99
        for s in self.d._st("precision"):
            if c in s["curves"]:
                dec = min(dec, base_decimals(s["decimals"][coef]))
        return dec if dec < 99 else (self.d.descs[0].precision or {}).get(coef, 7)

    def unlisted_ties(self):
        for s in self.d._st("same_polynomial"):
            listed = {(c, F(x)) for c, x in s["at"]}
            for c in s["curves"]:
                if c not in self.rows:
                    continue
                pcs, bp = self.rows[c], self.d.bp[c]
                for j, x in enumerate(bp):
                    if (c, x) in listed or pcs[j] != pcs[j + 1]:
                        continue
                    end = 0 if j == 0 else len(pcs) - 1 if j == len(bp) - 1 else None
                    if end is None:  # two inner pieces: their knot moved by whole units
                        u = F(1, 10 ** self._dec(c))
                        for m in (1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 8, -8, 10, -10):
                            row = knots_shifted(pcs, bp, [j], m * u, self.d.given.get(c, {}), self._decs(c),
                                           moved_only="lattice" in self.d.descs[0].data)
                            if row is not None and self.attempt({c: row}):
                                break
                        else:
                            self.notes.append("%s: one polynomial at %s, not listed" % (c, x))
                        continue
                    if end in self.d.given.get(c, {}):
                        self.notes.append("%s: one polynomial at %s, not listed" % (c, x))
                        continue
                    unit = F(1, 10 ** self._dec(c, "c1"))
                    for turn in (unit, -unit):
                        p = pcs[end]
                        line = {"c0": p["c0"] - turn * x, "c1": p["c1"] + turn, "c2": F(0), "c3": F(0)}
                        row = list(pcs)
                        row[end] = line
                        if self.attempt({c: row}):
                            break
                    else:
                        self.notes.append("%s: one polynomial at %s, not listed" % (c, x))

    def onsets(self):
        """A pair reversed or free from an onset (`pair_order` exception)
        whose rows do not cross where stated (out of order before it, or not
        reversed after it): the end line of one of them, from a breakpoint below
        the onset, laid through the other row's value there (its knot moved
        by a few units where its slope's decimals need it)."""
        for s in self.d._st("pair_order"):
            for e in s.get("exceptions", []):
                up, low = e["pair"]
                if "from" not in e or "to" in e or up not in self.rows or low not in self.rows:
                    continue
                narrow = narrowed_to_rows(s, {up, low})
                if verifier.check(narrow, self.table(), None)[0]:
                    continue
                x0 = F(e["from"])
                if not any(self._cross(c, other, x0, narrow) for c, other in ((low, up), (up, low))) and \
                        not self._cross_both(up, low, x0, narrow) and \
                        not any(self._cross_fine(c, other, x0, narrow) for c, other in ((low, up), (up, low))):
                    self.notes.append("%s and %s do not cross at %s" % (up, low, x0))

    def _cross(self, c, other, x0, narrow):
        """c's end line (see `_lines`) through the other row's value at the
        onset, within the statement's tolerance of it."""
        if self.d.bp[c][-1] >= x0:
            return False
        tab = self.table()
        g0 = tab(other, x0)
        so = (tab(other, x0 + F(1, 100)) - tab(other, x0 - F(1, 100))) * 50  # the other row's slope there
        tol = F(narrow.get("tol", "0")) or F(1, 1000)
        cands = []
        for cost, row in self._lines(c):
            line = row[-1]
            if line["c1"] == so:
                continue
            miss = (_val(line, x0) - g0) / (line["c1"] - so)  # how far from the onset the rows cross
            if abs(miss) < tol:
                cands.append((cost, row))
        for _, row in sorted(cands, key=lambda z: z[0])[:16]:
            if self.attempt({c: row}, lambda tab: verifier.check(narrow, tab, None)[0]):
                return True
        return False

    def _cross_fine(self, c, other, x0, narrow):
        """c's end line on the finer slope decimals a precision statement
        allows: through its value stated on the line (or a whole value there)
        and the other row's value at the onset, its constant rounded to its
        decimals; the step that leaves at its breakpoint is none or one a
        step census allows, whose count is then kept by taking one of its
        steps out elsewhere (the knot below moved by a few units to reach
        such a step)."""
        from ...statements.shared import decimals, in_bin
        bp, n = self.d.bp[c], len(self.d.bp[c])
        top = bp[-1]
        base, most = self._dec(c, "c1"), self._extra().get(c, self._most(c, "c1"))
        if top >= x0 or n in self.d.given.get(c, {}) or most <= base:
            return False
        tab = self.table()
        g0 = tab(other, x0)
        so = (tab(other, x0 + F(1, 100)) - tab(other, x0 - F(1, 100))) * 50
        tol = F(narrow.get("tol", "0")) or F(1, 1000)
        points = [(F(st["x"]), F(st["value"]), F(st["tol"])) for st, _ in self.sts
                  if st["kind"] == "value" and st["curve"] == c and F(st["x"]) > top]
        wholes = [(F(x), F(st.get("unit", "1")), F(st["tol"])) for st, _ in self.sts
                  if st["kind"] == "whole_grid" and c in st["curves"] for x in st.get("at", []) if F(x) > top
                  and not any(e[0] == c and F(e[1]) == F(x) for e in st.get("exceptions", []))]
        old = self.rows[c][-1]
        if points:
            anchors = [(points[0][0], points[0][1])]
        elif wholes:
            x1, unit, _ = wholes[0]
            anchors = [(x1, (round(_val(old, x1) / unit) + k) * unit) for k in range(-3, 4)]
        else:
            return False
        c0dp, u, u0 = self._dec(c, "c0"), F(1, 10 ** most), F(1, 10 ** self._dec(c))
        censuses = [st for st in self.d._st("step_census") if c in st["curves"]]
        cands = []
        for x1, v1 in anchors:
            star = (g0 - v1) / (x0 - x1)
            for k in range(-3, 4):
                sl = (round(star / u) + k) * u
                if decimals(sl) not in (most,) and decimals(sl) > base or sl == so:
                    continue
                c0 = round((v1 - sl * x1) * 10 ** c0dp) / F(10 ** c0dp)
                line = {"c0": c0, "c1": sl, "c2": F(0), "c3": F(0)}
                if any(abs(_val(line, x) - v) > t for x, v, t in points) or \
                        any(abs(_val(line, x) - round(_val(line, x) / un) * un) > t for x, un, t in wholes) or \
                        abs((_val(line, x0) - g0) / (sl - so)) >= tol:
                    continue
                for m in range(-40, 41):
                    row = knots_shifted(self.rows[c], bp, [n - 1], m * u0, self.d.given.get(c, {}),
                                        self._decs(c)) if m \
                        else [dict(p) for p in self.rows[c]]
                    if row is None:
                        continue
                    step = _val(line, top) - _val(row[-2], top)
                    fits = step == 0 or all(any(b.get("count") and "from" in b and in_bin(abs(step), b)
                                                for b in st["bins"]) for st in censuses)
                    if fits:
                        cands.append((abs(m) + float(abs(sl - old["c1"])), row[:-1] + [line], step != 0))
        for _, row, counted in sorted(cands, key=lambda z: z[0])[:12]:
            def wanted(tab):
                return verifier.check(narrow, tab, None)[0]
            if not counted:
                if self.attempt({c: row}, wanted):
                    return True
                continue
            for st in censuses:
                others = {x for o in self.d._st("step_census") if o is not st for x in o["curves"]}
                for k, (c2, row2) in enumerate(self._unlifted(st, {"curves": others}, {c, other})):
                    if k >= 6:
                        break
                    if self.attempt({c: row, c2: row2}, wanted):
                        return True
        return False

    def _lines(self, c, reach=20, far=25):
        """[(cost, row)]: row c with its end line moved (its knot by up to
        `reach` units, `far` ft where a value is stated on the line, and its
        slope) through the values and whole values stated on the line, its
        coefficients on their decimals."""
        bp, n = self.d.bp[c], len(self.d.bp[c])
        if n in self.d.given.get(c, {}):
            return []
        top = bp[-1]
        points = [(F(st["x"]), F(st["value"]), F(st["tol"])) for st, _ in self.sts
                  if st["kind"] == "value" and st["curve"] == c and F(st["x"]) > top]
        wholes = [(F(x), F(st.get("unit", "1")), F(st["tol"])) for st, _ in self.sts
                  if st["kind"] == "whole_grid" and c in st["curves"] for x in st.get("at", []) if F(x) > top
                  and not any(e[0] == c and F(e[1]) == F(x) for e in st.get("exceptions", []))]
        decs = dict(self._decs(c), c1=self._extra().get(c, self._most(c, "c1")))
        u0, base = F(1, 10 ** self._dec(c)), F(1, 10 ** self._dec(c, "c1"))
        old = self.rows[c][-1]
        out = []
        span = int(far / u0) if points else reach  # a stated value on the line leaves one slope a knot: knots up to
        # `far` ft off tried
        for m in range(-span, span + 1):
            row = knots_shifted(self.rows[c], bp, [n - 1], m * u0, self.d.given.get(c, {}), self._decs(c)) if m else \
                [dict(p) for p in self.rows[c]]
            if row is None:
                continue
            hv = _val(row[-1], top)
            if points:
                x1, v1, _ = points[0]
                slopes = {(v1 - hv) / (x1 - top)}
            elif wholes:
                x1, unit, _ = wholes[0]
                w0 = round((hv + old["c1"] * (x1 - top)) / unit)
                slopes = {((w0 + k) * unit - hv) / (x1 - top) for k in range(-30, 31)}
            else:
                slopes = {(round(old["c1"] / base) + k) * base for k in range(-30, 31)}
            for sl in slopes:
                c0 = hv - sl * top
                if (sl * 10 ** decs["c1"]).denominator != 1 or (c0 * 10 ** decs["c0"]).denominator != 1:
                    continue
                line = dict(row[-1], c0=c0, c1=sl)
                if any(abs(_val(line, x) - v) > t for x, v, t in points) or \
                        any(abs(_val(line, x) - round(_val(line, x) / u) * u) > t for x, u, t in wholes):
                    continue
                finer = 0 if (sl / base).denominator == 1 else 5
                out.append((abs(m) + finer + float(abs(sl - old["c1"])), row[:-1] + [line]))
        return out

    def _cross_both(self, up, low, x0, narrow):
        """Both end lines moved together (see `_lines`) so that they cross at
        the onset, within the statement's tolerance."""
        bpu, bpl = self.d.bp[up][-1], self.d.bp[low][-1]
        if bpu >= x0 or bpl >= x0:
            return False
        tol = F(narrow.get("tol", "0")) or F(1, 1000)
        lu, ll = self._lines(up), self._lines(low)
        pairs = []
        for cu, ru in lu:
            a0, a1 = ru[-1]["c0"], ru[-1]["c1"]
            for cl, rl in ll:
                b0, b1 = rl[-1]["c0"], rl[-1]["c1"]
                if b1 <= a1:
                    continue  # the lighter row must rise faster to pass the heavier one
                x = (a0 - b0) / (b1 - a1)
                if abs(x - x0) < tol:
                    pairs.append((cu + cl, ru, rl))
        for _, ru, rl in sorted(pairs, key=lambda z: z[0])[:16]:
            if self.attempt({up: ru, low: rl}, lambda tab: verifier.check(narrow, tab, None)[0]):
                return True
        return False

    def _most(self, c, coef):
        """The most decimals a precision statement lets every piece of c carry."""
        most = None
        for s in self.d._st("precision"):
            if c in s["curves"]:
                v = s["decimals"][coef]
                v = max(v) if isinstance(v, list) else v
                most = v if most is None else min(most, v)
        return most if most is not None else self._dec(c, coef)

    def _extra(self):
        out = {}
        for s in self.d._st("precision"):
            for e in s.get("exceptions", []):
                opts = e.get("decimals", {}).get("c1")
                if e.get("piece") == "last" and opts:
                    out[e["curve"]] = max(opts) if isinstance(opts, list) else opts
        return out

    def orders(self, rounds=3):
        for _ in range(rounds):
            tab = self.table()
            short = []
            for s in self.d._st("pair_order"):
                short += pairs_short_of_order(tab, s)
            for s in self.d._st("order"):
                if s["upper"] in self.rows and s["lower"] in self.rows:
                    short += pairs_short_of_order(tab, {"kind": "order", "pairs": [[s["upper"], s["lower"]]],
                                                        "lo": s["lo"],
                                                "hi": s["hi"], "margin": s.get("margin", "0")})
            if not short:
                return
            mended = 0
            for item in short:
                mended += self._nudge(*item)
            if not mended:
                for up, low, x, deficit, _ in short:
                    self.notes.append("%s below %s by %.3f at %.2f" % (up, low, float(deficit), float(x)))
                return

    def _nudge(self, up, low, x, deficit, span):
        from ...statements.shared import least_diff

        def wanted(tab):
            return least_diff(tab, up, low, span[0], span[1]) >= span[2]
        for c, sign in ((up, 1), (low, -1)):
            if c not in self.rows:
                continue
            bp = self.d.bp[c]
            k = sum(1 for b in bp if b <= x)  # the piece holding x
            knots = sorted({j for j in (k - 1, k) if 0 <= j < len(bp)}, key=lambda j: abs(bp[j] - x))
            u = F(1, 10 ** self._dec(c))
            n = int(-(-deficit // u)) + 1
            per = int(1 / u)  # units a foot: whole feet too, so that a whole value on the moved pieces stays whole
            whole = -(-n // per) * per
            for js in [[knots[0]], knots] if len(knots) > 1 else [knots]:
                for m in list(range(n, n + 6)) + [whole + per * k for k in range(3)]:
                    row = knots_shifted(self.rows[c], bp, js, sign * m * u, self.d.given.get(c, {}), self._decs(c))
                    if row is not None and self.attempt({c: row}, wanted):
                        return 1
        return 0

    def _decs(self, c):
        return {k: self._dec(c, k) for k in ("c0", "c1", "c2")}


def knots_shifted(pcs, bp, knots, delta, given, decs, moved_only=False):
    """The row with the knots at the listed breakpoints moved by delta, the
    pieces beside each moving as lines; None where a given piece would move
    or a coefficient leave its decimals."""
    row = [dict(p) for p in pcs]
    n = len(bp)
    for j in knots:
        for i in (j, j + 1):
            if i in given:
                return None
        x = bp[j]
        # the piece below (index j) ends at x, the piece above (j + 1) starts there
        if j == 0:
            row[0]["c0"] += delta
        else:
            a = bp[j - 1]
            k = delta / (x - a)
            row[j]["c0"] -= k * a
            row[j]["c1"] += k
        if j == n - 1:
            row[n]["c0"] += delta
        else:
            b = bp[j + 1]
            k = delta / (b - x)
            row[j + 1]["c0"] += k * b
            row[j + 1]["c1"] -= k
    # every coefficient on its decimals, but the constant term's change only: a
    # row whose pieces are offset from the knots' lattice (a finer constant
    # unit) keeps its offsets
    for p, q in zip(row, pcs):
        if moved_only and p == q:  # a piece left as it is keeps its decimals, finer ones too
            continue
        for key, dp in decs.items():
            if (((p[key] - q[key]) if key == "c0" else p[key]) * 10 ** dp).denominator != 1:
                return None
    return row


def pairs_short_of_order(tab, s):
    """[(upper, lower, T, deficit, (lo, hi, margin))]: each pair of the statement out of its
    order (or margin) over its kept stretches, at its worst place."""
    from ...statements.shared import least_diff
    lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
    margin = F(s.get("margin", "0"))
    exc = {tuple(e["pair"]): e for e in s.get("exceptions", [])}
    out = []
    for up, low in (tuple(p) for p in s["pairs"]):
        if up not in tab.curves or low not in tab.curves:
            continue
        e = exc.get((up, low))
        spans = [(lo, hi)]
        if e is not None:
            spans = [(lo, F(e["from"]) - tol)]
            if "to" in e and F(e["to"]) + tol < hi:
                spans.append((F(e["to"]) + tol, hi))
        for a, b in spans:
            if a > b:
                continue
            d = least_diff(tab, up, low, a, b)
            if d is not None and d < margin:
                xs = [a + (b - a) * F(i, 400) for i in range(401)]
                x = min(xs, key=lambda t: tab(up, t) - tab(low, t))
                out.append((up, low, x, margin - d, (a, b, margin)))
    return out


def narrowed_to_rows(s, changed):
    if "pairs" in s:
        pairs = [p for p in s["pairs"] if p[0] in changed or p[1] in changed]
        exc = [e for e in s.get("exceptions", []) if list(e["pair"]) in pairs]
        return dict(s, pairs=pairs, exceptions=exc)
    if s["kind"] == "whole_grid":  # its exceptions are places that must not be whole
        return dict(s, curves=[c for c in s["curves"] if c in changed],
                    exceptions=[e for e in s.get("exceptions", []) if e[0] in changed])
    if s["kind"] in ("precision", "shape", "end_slope_rule", "placement", "rises") and "curves" in s:
        return dict(s, curves=[c for c in s["curves"] if c in changed])
    return s


def statement_curves(s):
    out = {c for x in s.get("curves", []) for c in (x if isinstance(x, list) else [x])}  # pairs of rows too
    for key in ("curve", "upper", "lower", "a", "b"):
        if isinstance(s.get(key), str):
            out.add(s[key])
    for p in s.get("pairs", []):
        out |= set(p)
    for t in s.get("terms", []):
        out.add(t["curve"])
    return out


def statement_curves_flattened(s):
    """The curves a statement names, its lists of curve lists flattened."""
    flat = [c for x in s.get("curves", []) for c in (x if isinstance(x, list) else [x])]
    flat += [a[0] for a in s.get("at", []) if isinstance(a, list) and a and isinstance(a[0], str)]
    return statement_curves(dict(s, curves=flat))


def _counts(n):
    """The decimal counts a `precision` entry allows: a list of them, or up to a count."""
    return set(n) if isinstance(n, list) else set(range(int(n) + 1))


def _val(p, x):
    return p["c0"] + p["c1"] * x + p["c2"] * x * x + p["c3"] * x ** 3


def finish(design, rows):
    """(rows, notes): the rows after the touches, and what was left."""
    f = Finish(design, rows)
    out = f.run()
    return out, f.notes


def other_third(finish, census, c, x, b, dp, tried):
    """1 where an end line of c from x on another third than `tried` makes a
    step in bin b of the census and is kept (`finish.attempt`), else 0; 0
    too where the row already ends in `tried` (its step was made)."""
    if finish.rows[c][-1] == tried:
        return 0
    for step, line, _ in finish._thirds(c, x, dp):
        if line == tried or not in_bin(abs(step), b) or \
                not all(step_allowed_by_census(None, o, abs(step), c) for o in finish.d._st("step_census")):
            continue
        row = list(finish.rows[c])
        row[-1] = line
        if finish.attempt({c: row}):
            return 1
        for other in finish.d._st("step_census"):  # a step another census counts given up for it
            if other is not census and c in other["curves"]:
                if any(finish.attempt({c: row, c2: row2}) for c2, row2 in finish._unlifted(other, census, {c})):
                    return 1
    return 0
