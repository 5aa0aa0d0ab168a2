"""A row's variables in the band program: its knots, cells and end line as
integer variables, and its value, pieces and forms as expressions in them."""
from fractions import Fraction as F

from . import vocabulary
from .constraints import ends as constraints_ends, counts_by_place
from .passes import solve_in_two_stages
from .constraints import counts_by_form
from ..core import poly, table
from . import geometry


class RowVariables:
    """The row variables of the Designer's band program (a part of the Designer)."""

    def form(self, v, f):
        """The number of a row's pieces of form f as an expression, or None
        for a form the designer does not count (lines by slope, all or end lines)."""
        if not self.countable(f):
            return None
        if counts_by_place.countable(f):
            return counts_by_place.form(self, v, f)
        if counts_by_form.countable(f):  # first lines, lines of one width
            return counts_by_form.form(self, v, f)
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
                    from ..statements.shared import form_holds
                    if form_holds(f, self._element(t[0], a), a, a + span):
                        out[b] = out.get(b, 0) + 1
            from ..statements.shared import form_holds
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
        self_fixed = self._fixed_cells(row, xs)
        v["cellfix"] = self_fixed
        self._knot_variables(m, row, xs, v, self_fixed)
        shifted_cells = self._shifted_cells(row, xs)
        v["shifted"] = shifted_cells
        self._cell_kinds(m, row, xs, v, self_fixed, shifted_cells)
        self._no_line_beside_fixed(m, row, xs, v)
        self._elements_in_sequence(m, v)
        if n not in self_fixed:
            self._end_line_choices(m, row, xs, v, tail_slopes)
        v["head"] = counts_by_form.heads(self, m, row, xs, v)  # the first piece, where it is the row's choice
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

        self._breakpoint_variables(m, row, xs, v, self_fixed, shifted_cells, nbp, both, add)
        self._element_degrees(row, xs, v, deg, add)
        self._line_counts(row, xs, v, deg, nbp, both, add)
        self._degree_totals(v, deg, nbp, add)
        return v

    def _fixed_cells(self, row, xs):
        """{cell: True} for the cells a fixed piece covers."""
        n = len(xs)
        self_fixed = {}  # cell -> fixed piece
        for c in range(n + 1):
            a = None if c == 0 else xs[c - 1]
            b = None if c == n else xs[c]
            probe = (a - 1) if b is None and a is None else (b - 1 if a is None else (a + 1 if b is None else (a + b) / 2))
            if row.fixed_at(probe) is not None:
                self_fixed[c] = True
        return self_fixed

    def _knot_variables(self, m, row, xs, v, self_fixed):
        """A knot variable at each temperature not inside a fixed piece, fixed where a piece ends."""
        n, cid = len(xs), row.cid
        for i in range(n):
            left, right = self_fixed.get(i), self_fixed.get(i + 1)
            if left and right:
                continue
            k = m.var("%s.k%d" % (cid, i), 60, 260)
            solve_in_two_stages.bound(self, m, k, cid, xs[i])
            v["k"][i] = k
            if left or right:
                f = row.fixed_at(xs[i], left=bool(left and not right))
                val = poly.peval(f[2], xs[i])
                near = round(val)  # a fixed piece written with rounded literals ends next to its whole knot
                m.fix(k, int(val)) if val.denominator == 1 else m.fix(k, near if abs(val - near) < F(1, 200) else float(val))
            vocabulary.on_unit(m, k, self.voc)

    def _shifted_cells(self, row, xs):
        """{cell: (first knot, patterns, values)} over the elements through whole knots."""
        shifted_cells = {}
        for lo, hi, pats, vs, centred in row.shifted:
            i0 = xs.index(lo)
            for j in range(1, len(pats[0])):
                shifted_cells[i0 + j] = (i0, pats, vs)
        return shifted_cells

    def _cell_kinds(self, m, row, xs, v, self_fixed, shifted_cells):
        """One kind per free cell (level, ramp, a cell of a dip or cubic step, or an element's pattern),
        the knot after it moved by the kind's change."""
        n, cid = len(xs), row.cid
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
                            if (t not in self.extra or any(a <= xs[c - 1] and xs[c] <= b for a, b in self.extra[t][1]))
                            and self._knot_ramp_here(cid, t, xs[c - 1], xs[c])]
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

    def _knot_ramp_here(self, cid, t, a, b):
        """A ramp of the vocabulary's `knot_ramps` is a cell kind everywhere, or, where
        `knot_ramps_on` places it, only on the cells of the rows and stretches listed for it."""
        if t not in self.knot_ramp_names or self.knot_ramp_places is None or t not in self.knot_ramp_places[0]:
            return True
        return any(lo <= a and b <= hi and t in names for lo, hi, names in self.knot_ramp_places[1].get(cid, ()))

    def _no_line_beside_fixed(self, m, row, xs, v):
        """A fixed piece keeps its breakpoints: no cell beside it runs on as its line."""
        lines = dict([("C", F(0))] + list(self.ramp_kinds.items()))
        for a, b, p in row.fixed:
            if poly.degree(p) > 1:
                continue
            for c in ([xs.index(a)] if a in xs else []) + ([xs.index(b) + 1] if b in xs else []):
                for t, sl in lines.items():
                    if t in v["K"].get(c, {}) and sl == p[1]:
                        m.fix(v["K"][c][t], 0)

    def _elements_in_sequence(self, m, v):
        """The cells of an element follow one another."""
        for c, ks in v["K"].items():
            for t, b in ks.items():
                if t[0] in self.dip_letters or t[0].upper() == self.cubic_letter:
                    w = int((self.dip_letters.get(t[0]) or self.cubic_span) / self.step)
                    j = "abc".index(t[1])
                    if j + 1 < w:
                        nxt = v["K"].get(c + 1, {}).get(t[0] + "abc"[j + 1])
                        m.eq({b: 1, **({nxt: -1} if nxt is not None else {})}, 0)

    def _end_line_choices(self, m, row, xs, v, tail_slopes):
        """The row's end line: one of the slopes (or off-grid ramps) it may take."""
        n, cid = len(xs), row.cid
        step = row.step.get(xs[-1])
        if self.off_stated:  # every ramp to an off-grid breakpoint stated row by row: none elsewhere
            tail_slopes = [t for t in tail_slopes if not isinstance(t, tuple)]
        if row.off_choices:
            tail_slopes = counts_by_place.off_ramps(self.cat, cid, constraints_ends.widen(row.off_choices, self.voc),
                                                    xs)
        if row.off_tail is not None:
            tail_slopes = [row.off_tail]
            start = poly.peval(row.off_piece, xs[-1])
            m.fix(v["k"][n - 1], int(start) if start.denominator == 1 else float(start))
        tail_slopes = constraints_ends.unstepped(self, row, xs, tail_slopes)  # no end line off its knot unlisted
        tail_slopes = constraints_ends.offered(self, row, xs, tail_slopes)  # a listed step there, by rounding
        for s in tail_slopes:
            if step is not None and s in (0, F(1, 5)):
                continue
            v["tail"][s] = m.binary("%s.t%s" % (cid, "_".join(map(str, s)) if isinstance(s, tuple) else s))
        m.eq({b: 1 for b in v["tail"].values()}, 1)

    def _breakpoint_variables(self, m, row, xs, v, self_fixed, shifted_cells, nbp, both, add):
        """A breakpoint variable at each knot, 1 unless the cells on either side run on as one piece."""
        n, cid = len(xs), row.cid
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

    def _element_degrees(self, row, xs, v, deg, add):
        """Quadratics and cubics counted by their elements' first cells."""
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
                add(deg[poly.degree(self._shifted_poly(row, lo, 0, q))], first["X%d" % q], 1)

    def _line_counts(self, row, xs, v, deg, nbp, both, add):
        """Line pieces and end lines by slope (a run of one ramp kind once), fixed lines among them."""
        n = len(xs)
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
        counts_by_form.head_lines(v, lines, add)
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
            if poly.degree(p) != 1:
                add(deg[poly.degree(p)], None, 1)
            if poly.degree(p) == 1:
                add(lines.setdefault(p[1], {}), None, 1)
                if b is None:
                    add(ends.setdefault(p[1], {}), None, 1)
        for e in lines.values():
            for k, a in e.items():
                add(deg[1], k, a)
        v["lines"], v["ends"] = lines, ends

    def _degree_totals(self, v, deg, nbp, add):
        """Pieces by degree, constants as the rest, and the breakpoint count."""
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
            c0 = vocabulary.rnd(c0, dec)
        return c0 + s * x

    # --- values as expressions ------------------------------------------------------
    def expr(self, cid, x, left=False):
        """The row's value at x as an expression (with `left`, the limit from
        below: the piece that ends at x)."""
        row, v, xs = self.rows[cid], self.rv[cid], self.xs
        if v is None:
            tab = table.Table.of({cid: row.given})
            return {None: float(poly.peval(tab.curves[cid][1][sum(1 for b in row.given[0] if b < x)], x)
                                if left else tab(cid, x))}
        n = len(xs)
        c = sum(1 for g in xs if (g < x if left else g <= x))
        if c in v["cellfix"]:
            return {None: float(poly.peval(row.fixed_at(x, left=left)[2], x))}
        if c == 0:
            return {v["k"][0]: 1, None: float(row.head * (x - xs[0])), **counts_by_form.head_expr(v, xs, x)}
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
                e[b] = float(poly.peval(p, x) - poly.peval(p, a))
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
