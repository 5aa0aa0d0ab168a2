"""Distance rows whose stated values carry more decimals than the lattice's
knots: constant terms to a finer unit (three decimals where the knots lie on
tenths), and end lines whose slope may carry a finer unit still.

A chart asks for it with the descriptor key `lattice`:

    "lattice": {"constant": "0.001", "last_slope": "0.000001"}

Each piece of a row gets an offset on the constant's unit, below the knots'
unit: the residue of the first value stated on it (a breakpoint from above,
a value inside it), or of the piece before it. The row is searched on the
knots' lattice as every other row (`lattice.Lattice`), its pins,
stated steps and given pieces less their piece's offset, and the offsets
added back to the constant terms afterwards: so every coefficient keeps its
decimals, a stated value with three decimals is met exactly, and the pieces
meet exactly but where the offset changes, by less than a knot unit.

An end line with two stated values that no slope of the linear term's
decimals meets is given before the search: its slope on the finer unit
(where a `precision` exception lets the last piece carry it), its constant
on the constant's unit, both values met within their tolerance; the piece
below then ends on the lattice and steps to it by its offset.

Rows given in full without a breakpoint (a cell holding the off-chart mark)
are no rows to design: `FixedRowsDesign` leaves them out of the fit and
hands them back with the designed ones.

Stated values narrower than the knots' unit whose middle lies on a
decimal the constant terms may not carry (a value to the nearest 0.01 ft,
such as 6117.17, among constant terms whole or with one or three decimals).

`DecimalLattice` offsets a piece by the residue of the
first tight value stated on it only where that residue is nought or carries
the constant's last decimal, so such a value would get no offset and no
knot could meet it. A chart whose descriptor's `lattice` key says

    "lattice": {"constant": "0.001", "near_values": true}

gives that piece the offset of the point of the value's window nearest its
middle that does carry the last decimal (6117.169 for 6117.17 within
0.005), so the value is met and every constant term keeps its decimals.
Charts without the key are laid as before."""
import os
import pickle
from fractions import Fraction as F
from math import floor

from .passes import meet_crossings_on_decimals, touch_listed_constants
from .decimals import lattice_key
from .design import DistanceDesign
from .lattice import Lattice
from ..core.fit import eval_coefs


TIGHT = 1  # ft: the widest window of a stated value (a range wider than it bounds, and states no value)


class FixedRowsDesign(DistanceDesign):
    """The designer without the rows given in full that hold no breakpoint
    (`fixed`: {curve: pieces}); pins that read them are left out (what they
    state of the other rows is stated of those rows too)."""

    def __init__(self, charts, like_maps=None, **kw):
        super().__init__(charts, **kw)
        self.like_maps = like_maps if like_maps is not None else self.descs[0].data.get("like_maps") or {}
        self.map_rows = max(3, int(self.like_maps.get("rows", 3)))  # rows stated at a temperature of a map
        self.fixed = {}
        for c in list(self.shapes):
            given = self.given.get(c, {})
            if not self.bp[c] and set(given) == {0}:
                self.fixed[c] = [{k: given[0].get(k, "0") for k in ("c0", "c1", "c2", "c3")}]
                del self.shapes[c], self.bp[c], self.given[c]
        self.lines = {}  # (curve, piece): the slope of a line `form_counts` states there
        for st in self._st("form_counts"):
            for f in st["forms"]:
                if len(st["curves"]) == 1 and f.get("degree") == 1 and f.get("count") == 1 and \
                        set(f.get("match", {})) == {"c1"} and "lo" in f and "hi" in f and st["curves"][0] in self.shapes:
                    c = st["curves"][0]
                    i = self.bp[c].index(F(f["lo"])) + 1
                    self.lines[(c, i)] = F(f["match"]["c1"])
                    self.slopes.append((c, (F(f["lo"]) + F(f["hi"])) / 2, float(f["match"]["c1"]), 0.01))

    def _maps(self, anc):
        """The bands' maps from the like chart's values to this chart's; a
        band with too few stated rows for its own (fewer than three at every
        temperature) takes the maps of the nearest bands that have one below
        and above it, weighed by the distance. With the descriptor key
        `like_maps: {"rows": n}` a band's own map counts only where n rows or
        more are stated at one temperature (and a band's map is made only at
        such temperatures): a band stated in a few heavy rows only is shaped by
        its neighbours' maps (its stated values its own);
        with `"temps": m` too, only where m temperatures or more have so many
        (a band stated at one temperature alone is shaped by its neighbours'
        maps at every other). The designer's `like_maps` keyword, where
        given, stands for the descriptor's key."""
        maps = super()._maps(anc)
        need = max(3, int(self.like_maps.get("rows", 3)))
        temps = max(1, int(self.like_maps.get("temps", 1)))
        by = {}
        for c in self.shapes:
            for x, _ in anc.get(c, []):
                by.setdefault(self._place(c)[0], {}).setdefault(x, set()).add(c)
        made = sorted(b for b, at in by.items() if sum(1 for cs in at.values() if len(cs) >= need) >= temps)
        self._borrowed = {self._place(c)[0] for c in self.shapes} - set(made)
        if not made:
            return maps
        out = {}
        for band in {self._place(c)[0] for c in self.shapes}:
            if band in made:
                out[band] = maps[band]
                continue
            lo = max([b for b in made if b < band] or [made[0]])
            hi = min([b for b in made if b > band] or [made[-1]])
            w = 0.0 if hi == lo else (band - lo) / (hi - lo)
            out[band] = (lambda T, d, f=maps[lo], g=maps[hi], w=w: (1 - w) * f(T, d) + w * g(T, d))
        return out

    def _faded(self, cid, pts):
        """With `"fade": R` in `like_maps`: the remainder of a row of a band
        shaped by its neighbours' maps is nought from R degC beyond its stated
        values on both sides, so that a value stated at one temperature moves
        the row near it, not the whole row."""
        reach = self.like_maps.get("fade")
        if reach is None or not pts or self._place(cid)[0] not in getattr(self, "_borrowed", ()):
            return []
        xs = [x for x, _ in pts]
        return [(min(xs) - float(reach), 0.0), (max(xs) + float(reach), 0.0)]

    def _st(self, kind):
        yield from super()._st(kind)
        if kind == "degree_places" and hasattr(self, "lines"):
            # the stated lines, and the piece one polynomial with an end line
            # (a repeat at the first or last breakpoint): lines too
            ends = [(c, 1) for c, x in self.ties if c in self.shapes and x == self.bp[c][0]] + \
                [(c, len(self.bp[c]) - 1) for c, x in self.ties if c in self.shapes and x == self.bp[c][-1]]
            yield {"id": "stated lines", "kind": kind, "degree": 1,
                   "pieces": [[c, str(self.bp[c][i - 1])] for c, i in list(self.lines) + ends]}

    def _fall_count_pins(self, fitter):
        """The designer's counts of falling rows, and the falls stated row by
        row: a `behaviour_counts` row that is to fall somewhere in its window
        falls at its least slope there; of a `falling_rows` group a row not
        allowed to fall rises at each of its falls, and a group none of whose
        allowed rows falls has the one nearest to falling fall; a `monotone`
        row falls (or rises) wherever it does not, by half a foot per degC."""
        from ..statements import shared
        from ..core import table
        out = super()._fall_count_pins(fitter)
        tab = table.Table.of({c: (self.bp[c], [[F(p.get(k, "0")) for k in ("c0", "c1", "c2", "c3")]
                                                for p in fitter.result[c]]) for c in self.shapes})
        told = self._told

        def free(c):
            return c in self.shapes and len(self.given.get(c, {})) < len(self.bp[c]) + 1

        def fall(c, lo, hi, name):
            least = self._least_slope(fitter, c, lo, hi)
            if least[1] is not None:
                told[c] = "fall"
                out.append(self._slope_pin(c, least[1], -1, 0.5, name))

        for s in self._st("behaviour_counts"):
            lo, hi = (F(x) for x in s["window"])
            for c in s.get("fall_somewhere", []):
                if free(c) and not shared.spans_falls(tab, c, lo, hi):
                    fall(c, float(lo), float(hi), "falling row %s" % c)
        for s in self._st("falling_rows"):
            lo, hi = (F(x) for x in s["window"])
            allowed = set(s["allowed"])
            for g in s["groups"]:
                runs = {c: shared.spans_falls(tab, c, lo, hi) for c in g if c in self.shapes}
                for c, rs in runs.items():
                    if rs and c not in allowed and free(c):
                        told[c] = "rise"
                        for r in rs:
                            out.append(self._slope_pin(c, (r[0] + r[2]) / 2, 0.5, 0.4, "rising row %s" % c))
                if not any(runs.get(c) for c in allowed):
                    cands = sorted((self._least_slope(fitter, c, float(lo), float(hi))[0], c)
                                   for c in g if c in allowed and free(c))
                    if cands:
                        fall(cands[0][1], float(lo), float(hi), "falling row %s" % cands[0][1])
        for s in self._st("monotone"):
            c, sign = s["curve"], (-1 if s["direction"] == "falling" else 1)
            if not free(c):
                continue
            f, x = self._float(fitter, c), float(F(s["lo"]))
            top = min(float(F(s["hi"])), float(self.bp[c][-1]) if len(self.bp[c]) in self.given.get(c, {}) else 1e9)
            while x < top:
                if sign * (f(x + 0.05) - f(x - 0.05)) < 0.02:
                    out.append(self._slope_pin(c, F(x).limit_denominator(100), sign * 0.5, 0.4, "monotone %s" % c))
                x += 0.5
        return out

    def pins(self):
        pins, free = super().pins()
        return [p for p in pins if all(t[0] in self.shapes for t in p.terms)], free


class DecimalLattice(Lattice):
    """The lattice of `lattice`, each piece offset on the finer
    unit of the descriptor's `lattice` key (see the module's text)."""

    def __init__(self, design, result=None, target=None, degrees=None):
        super().__init__(design, result, target, degrees)
        units = lattice_key(design)
        self.fine = F(units["constant"])
        self.slope_fine = F(units["last_slope"]) if units.get("last_slope") else None
        self.offsets, self.own = {}, {}
        for c in design.shapes:
            self.own[c] = self._end_lines(c) or stated_end_line(self, c)
            self.offsets[c] = self._offsets(c)
        for c, pins in self.pins.items():
            self.pins[c] = [self._less(c, p) for p in pins]
        for (c, x), step in list(self.steps.items()):
            j = self.d.bp[c].index(x)
            o = self.offsets[c]
            self.steps[(c, x)] = step - (o[j + 1] - o[j])
        for c in design.shapes:
            self._steps_with(c)
        before_search(self)

    # -- the offsets -------------------------------------------------------
    def _unit(self, c):
        """The knots' unit of row c, as `Lattice.row` lays them."""
        bp, dec = self.d.bp[c], self.dec[c]
        wide = max([bp[k + 1] - bp[k] for k in range(len(bp) - 1)] or [F(1)])
        return F(1, 10 ** min(dec["c0"], dec["c1"] - len(str(int(wide))) + 1))

    def _piece(self, c, x, side):
        bp = self.d.bp[c]
        return sum(1 for b in bp if b <= x) if side == "up" else sum(1 for b in bp if b < x)

    def _given(self, c):
        out = {i: {k: F(v) for k, v in co.items()} for i, co in self.d.given.get(c, {}).items()}
        out.update(self.own[c])
        return out

    def _offsets(self, c):
        """Per piece the offset of its knots from the lattice: a given
        piece's own, else the residue of its first tight stated value (on
        the constant's unit, none or its last decimal not zero), else the offset of
        the piece before it (the first stated one before any)."""
        bp, u = self.d.bp[c], self._unit(c)
        given = self._given(c)
        n = len(bp)
        own = [None] * (n + 1)
        for i, p in given.items():
            own[i] = _residue(eval_coefs(p, bp[i - 1] if i else bp[0]), u)
        for x, side, lo, hi in sorted(self.pins.get(c, []), key=lambda p: p[0]):
            i = self._piece(c, x, side)
            if own[i] is None and lo is not None and hi is not None and hi - lo < u:
                r = _residue((lo + hi) / 2, u)
                if (r / self.fine).denominator == 1 and (r == 0 or (r * 100).denominator != 1):
                    own[i] = r
                own[i] = near_residue(self, c, (x, side, lo, hi), own[i], u)
        first = next((own[i] for i in range(n + 1) if own[i] is not None and i not in given), F(0))
        out, cur = [], first
        for i in range(n + 1):
            if own[i] is not None:
                out.append(own[i])
                if i not in given:
                    cur = own[i]
            else:
                out.append(cur)
        return out

    def _steps_with(self, c):
        """Below a given piece that starts off the lattice, on a row stated
        to fall (rise) across its breakpoint: the knot below on the lattice
        above (below) it, so that the row steps with its direction there."""
        bp, u, o = self.d.bp[c], self._unit(c), self.offsets[c]
        given = self._given(c)
        for i in range(len(bp)):
            x, way = bp[i], self._direction(c, bp[i])
            if i in given or i + 1 not in given or way == 0 or (c, x) in self.steps:
                continue
            g = eval_coefs(given[i + 1], x)
            k = (g - o[i]) / u
            k = F(floor(k)) if way > 0 else F(-((-k.numerator) // k.denominator))
            self.steps[(c, x)] = g - k * u - o[i + 1]

    def _direction(self, c, x):
        """+1 where a `monotone` statement has row c rise across x, -1 fall, else 0."""
        for s in self.d._st("monotone"):
            if s["curve"] == c and F(s["lo"]) <= x <= F(s["hi"]):
                return 1 if s["direction"] == "rising" else -1
        return 0

    def _end_lines(self, c):
        """{n: line} for an end line whose two stated values no slope of the
        linear term's decimals meets (see the module's text)."""
        bp = self.d.bp[c]
        n = len(bp)
        if not bp or n in self.d.given.get(c, {}) or self.slope_fine is None or c not in self.extra:
            return {}
        top = bp[-1]
        pts = sorted({(x, lo, hi) for x, side, lo, hi in self.pins.get(c, [])
                      if lo is not None and hi is not None and hi - lo <= TIGHT and self._piece(c, x, side) == n
                      and x >= top})
        if len(pts) < 2:
            return {}
        (x1, l1, h1), (x2, l2, h2) = pts[0], pts[-1]
        v1, v2 = (l1 + h1) / 2, (l2 + h2) / 2
        s0 = (v2 - v1) / (x2 - x1)
        u1 = F(1, 10 ** self.dec[c]["c1"])
        if (s0 / u1).denominator == 1:
            return {}  # a slope on the linear term's decimals meets both: the search finds it
        m = round(s0 / self.slope_fine)
        for k in sorted(range(m - 50, m + 51), key=lambda k: abs(k - m)):
            s = k * self.slope_fine
            c0 = round((v1 - s * x1) / self.fine) * self.fine
            line = {"c0": c0, "c1": s, "c2": F(0), "c3": F(0)}
            if all(lo <= eval_coefs(line, x) <= hi for x, lo, hi in pts):
                return {n: line}
        return {}

    @staticmethod
    def _points(pins):
        """The stated values of a piece as points (`Lattice._points`), a
        chart's least and greatest values (a bound thousands of feet wide)
        left out: they state no value to aim a line at."""
        return Lattice._points([(x, lo, hi) for x, lo, hi in pins
                                if lo is None or hi is None or hi - lo <= TIGHT])

    def stated(self, c):
        """The stated values of row c with its pieces' offsets added back."""
        o = self.offsets[c]
        return [(x, side, None if lo is None else lo + o[self._piece(c, x, side)],
                 None if hi is None else hi + o[self._piece(c, x, side)]) for x, side, lo, hi in self.pins.get(c, [])]

    def _less(self, c, pin):
        x, side, lo, hi = pin
        o = self.offsets[c][self._piece(c, x, side)]
        return (x, side, None if lo is None else lo - o, None if hi is None else hi - o)

    # -- the search, on the lattice ---------------------------------------
    def _derived(self, c):
        out = super()._derived(c)
        for up, low, lo, hi, margin, free in self.orders:  # a free stretch's ends too, where the order resumes
            other = low if c == up else up if c == low else None
            if other is None or other not in self.done or other not in self.d.shapes:
                continue
            for x in {x for a, b in free for x in (a, b) if lo <= x <= hi}:
                v = self._value(other, x)
                out.append((x, "up", None, v - margin) if c == low else (x, "up", v + margin, None))
        return [self._less(c, p) for p in out]

    def row(self, c, alone=False):
        o = self.offsets[c]
        keep = self.d.given.get(c)
        given = self._given(c)
        if given:
            self.d.given[c] = {i: _shift(p, -o[i]) for i, p in given.items()}
        try:
            r = super().row(c, alone)
        finally:
            if keep is None:
                self.d.given.pop(c, None)
            else:
                self.d.given[c] = keep
        if r is None:
            return None
        self.alts[c] = [_lift(a, o) for a in self.alts.get(c, [])]
        return _lift(r, o)


def _residue(v, u):
    return v - floor(v / u) * u


def _shift(p, d):
    return dict(p, c0=F(p.get("c0", 0)) + d)


def _lift(pieces, o):
    return [_shift(p, o[i]) for i, p in enumerate(pieces)]



_TABLES = {}


def designed_on_lattice(charts, order_rounds=None, relay=False, **kw):
    """{chart: {curve: pieces}} of one design of `charts` (the keywords those
    of DistanceDesign) laid on the lattice, the fixed rows handed back; made
    once a run, the pins and ties it misses printed. `relay`: see
    `lattice_decimals.on_lattice`."""
    key = tuple(charts)
    if key not in _TABLES:
        d = FixedRowsDesign(charts, **kw)
        rows, missed = laid(d, order_rounds, relay)
        _TABLES[key] = finished_tables(d, rows, missed)
    return _TABLES[key]


def fitted(d, order_rounds=None):
    """The design's fit; kept between runs in the file `ZARN_FIT_CACHE` names (read when there)."""
    cache = os.environ.get("ZARN_FIT_CACHE")
    if cache and os.path.exists(cache):
        with open(cache, "rb") as f:
            d.missed = getattr(d, "missed", [])
            return pickle.load(f)
    result = d.run(order_rounds=order_rounds)
    if cache:
        with open(cache, "wb") as f:
            pickle.dump(result, f)
    return result


def laid(d, order_rounds=None, relay=False):
    """(rows, missed) of the fit laid on the lattice; kept between runs in the
    file `ZARN_LATTICE_CACHE` names (read when there: remove it when the fit
    or the lattice changes), so that the passes after the lattice can be
    tried again without laying every row."""
    cache = os.environ.get("ZARN_LATTICE_CACHE")
    if cache and os.path.exists(cache):
        with open(cache, "rb") as f:
            d.missed = getattr(d, "missed", [])
            return pickle.load(f)
    out = on_lattice(d, fitted(d, order_rounds), relay=relay)
    if cache:
        with open(cache, "wb") as f:
            pickle.dump(out, f)
    return out


def finished_tables(d, rows, missed):
    """{chart: {curve: pieces}} of the rows laid on the lattice, with the forms
    the catalogues state laid on them and the fixed rows handed back; what the
    design and the lattice missed printed; where the descriptor's `lattice`
    key says `"finish": true`, the rows get their last touches first
    (`adjust_on_lattice`)."""
    if (lattice_key(d) or {}).get("finish"):
        from .passes.adjust_on_lattice import finish
        rows, left = finish(d, rows)
        missed = missed + left
    rows, left = meet_crossings_on_decimals.mend(d, rows)  # crossings of two rows, where the descriptor asks
    missed = missed + left
    rows, left = touch_listed_constants.constants_touched(d, rows)  # listed constants no laid piece holds
    missed = missed + left
    missed = missed + stated_forms(d, rows)
    rows.update(d.fixed)
    for name in d.missed + missed:
        print("  missed: %s" % name)
    return {cat["chart"]: {c: rows[c] for g in cat["groups"] for c in g["curves"]} for cat in d.cats}


def stated_forms(d, rows):
    """The forms `form_counts` states, laid on the lattice's rows in place:
    a stated line (one curve, one piece) from its start knot with its slope,
    the step at its end within a census's joins; a squared term stated so
    many times, on the quadratics nearest to it that hold no stated value
    inside, their knots kept, where no stated order of the row gets worse.
    Returns what it could not lay."""
    fr = {c: [{k: F(v) for k, v in p.items()} for p in pcs] for c, pcs in rows.items()}
    missed = []
    for (c, i), slope in d.lines.items():
        a = d.bp[c][i - 1]
        p = fr[c][i]
        fr[c][i] = {"c0": eval_coefs(p, a) - slope * a, "c1": slope, "c2": F(0), "c3": F(0)}
    busy = {}
    for s in list(d._st("value")) + list(d._st("breakpoint")):
        busy.setdefault(s["curve"], []).append(F(s["x"]))
    for s in d._st("combo"):
        for t in s["terms"]:
            busy.setdefault(t["curve"], []).append(F(t["x"]))
    pairs = [tuple(p) for s in d._st("pair_order") for p in s["pairs"]]
    for st in d._st("form_counts"):
        for f in st["forms"]:
            if f.get("degree") != 2 or set(f.get("match", {})) != {"c2"} or len(st["curves"]) < 2:
                continue
            want = F(f["match"]["c2"] if not isinstance(f["match"]["c2"], list) else f["match"]["c2"][0])
            mine = [c for c in st["curves"] if c in d.shapes]
            have = sum(1 for c in mine for p in fr[c] if p.get("c2", 0) == want)
            cands = sorted((abs(p["c2"] - want), c, i) for c in mine for i, p in enumerate(fr[c])
                           if 0 < i < len(d.bp[c]) and p["c2"] != 0 and p["c2"] != want and (c, i) not in d.lines
                           and not any(d.bp[c][i - 1] < x < d.bp[c][i] for x in busy.get(c, [])))
            for _, c, i in cands:
                if have >= f["count"]:
                    break
                a, b = d.bp[c][i - 1], d.bp[c][i]
                p = fr[c][i]
                va, vb = eval_coefs(p, a), eval_coefs(p, b)
                c1 = (vb - va) / (b - a) - want * (a + b)
                q = {"c0": va - c1 * a - want * a * a, "c1": c1, "c2": want, "c3": F(0)}
                if not _decimals_ok(d, c, q) or _worse(fr, d, pairs, c, i, q, a, b):
                    continue
                fr[c][i] = q
                have += 1
            if have != f["count"]:
                missed.append("%s: %d pieces of c2 = %s" % (st["id"], have, want))
    missed += turns_in_pieces(d, fr, pairs)
    missed += monotone_pieces(d, fr, busy, pairs)
    missed += dip_knots(d, fr, pairs)
    if d.descs[0].data.get("lattice", {}).get("ordered_end_lines"):
        missed += ordered_end_lines(d, fr, busy)
    from .decimals import literal_on_decimals
    for c in rows:
        rows[c] = [{k: literal_on_decimals(p.get(k, F(0))) for k in ("c0", "c1", "c2", "c3")} for p in fr[c]]
    return missed


def _worse(fr, d, pairs, c, i, q, a, b):
    """Piece i of c laid as q puts a stated pair of c out of order where it was not."""
    old = fr[c][i]
    for up, low in pairs:
        if c not in (up, low) or up not in fr or low not in fr:
            continue
        other = low if c == up else up
        for k in range(1, 20):
            x = a + (b - a) * k / 20
            j = sum(1 for t in d.bp[other] if t <= x)
            v = eval_coefs(fr[other][j], x)
            before, after = eval_coefs(old, x) - v, eval_coefs(q, x) - v
            if c == low:
                before, after = -before, -after
            if after < 0 <= before:
                return True
    return False


def monotone_pieces(d, fr, busy, pairs):
    """A `monotone` row's quadratics that turn against it inside their span:
    the squared term on its decimals nearest to the row's that keeps both
    end slopes with it, the knots kept, where no stated order gets worse.
    With `"monotone_together": true` in the descriptor's `lattice` key, those
    that each alone would put a pair out of order are laid all at once
    where together they leave every pair in order (rows of neighbouring
    bands that turn alike). With `"monotone_knots": true`, a piece a value
    is stated inside that turns against its row is laid through that value
    with its far knot moved (`_knot_moved`)."""
    missed, held = [], []
    key = d.descs[0].data.get("lattice", {})
    together, knots = bool(key.get("monotone_together")), bool(key.get("monotone_knots"))
    for s in d._st("monotone"):
        c, sign = s["curve"], (-1 if s["direction"] == "falling" else 1)
        if c not in d.shapes:
            continue
        dec = min([_decimals(st["decimals"].get("c2", 9)) for st in d._st("precision") if c in st["curves"]] or [9])
        bp, unit = d.bp[c], F(1, 10 ** dec)
        for i in range(1, len(bp)):
            a, b = bp[i - 1], bp[i]
            p = fr[c][i]
            if b <= F(s["lo"]) or a >= F(s["hi"]) or p["c2"] == 0 or i in d.given.get(c, {}) or \
                    (c, i) in getattr(d, "turned", ()):
                continue
            if any(a < x < b for x in busy.get(c, [])):
                if knots and F(s["lo"]) <= a and b <= F(s["hi"]) and min(
                        sign * (p["c1"] + 2 * p["c2"] * x) for x in (a, b)) < 0:
                    q = _knot_moved(d, fr, pairs, c, i, sign, unit)
                    if q is None:
                        missed.append("%s: piece from %s turns against its stated direction" % (c, a))
                    for j, pc in (q or {}).items():
                        fr[c][j] = pc
                continue
            va, vb = eval_coefs(p, a), eval_coefs(p, b)
            chord = (vb - va) / (b - a)
            lim = sign * chord / (b - a)  # |c2| at most this keeps both end slopes with the row
            if lim - abs(p["c2"]) >= 0:
                continue
            q = None
            for k in range(int(floor(lim / unit)), max(int(floor(lim / unit)) - 10, 0), -1):
                c2 = k * unit * (1 if p["c2"] > 0 else -1)
                c1 = chord - c2 * (a + b)
                q = {"c0": va - c1 * a - c2 * a * a, "c1": c1, "c2": c2, "c3": F(0)}
                if _decimals_ok(d, c, q):
                    break
                q = None
            if q is not None and together and _worse(fr, d, pairs, c, i, q, a, b):
                held.append((c, i, q, a, b))
                continue
            if q is None or _worse(fr, d, pairs, c, i, q, a, b):
                missed.append("%s: piece from %s turns against its stated direction" % (c, a))
                continue
            fr[c][i] = q
    return missed + _laid_together(d, fr, pairs, held)


def turns_in_pieces(d, fr, pairs, most=30):
    """With `"monotone_turns": true` in the descriptor's `lattice` key: where
    a row's stated falling and rising stretches (`monotone`) meet inside one
    of its quadratics, the turn laid between them: the squared term on its
    decimals nearest to the piece's own whose vertex lies between the two
    stretches, its knots kept; where none does, the far knot moved by the
    fewest units of the constant, the next piece re-laid to its own far
    knot with its squared term kept, every value stated on the two pieces
    still met and no stated pair out of order; `monotone_pieces` leaves a piece
    so laid as it is. Returns what it could not lay."""
    if not d.descs[0].data.get("lattice", {}).get("monotone_turns"):
        return []
    missed = []
    by = {}
    for s in d._st("monotone"):
        if s["curve"] in d.shapes:
            by.setdefault(s["curve"], []).append(s)
    for c, sts in by.items():
        sts = sorted(sts, key=lambda s: F(s["lo"]))
        bp = d.bp[c]
        for s1, s2 in zip(sts, sts[1:]):
            t1, t2 = F(s1["hi"]), F(s2["lo"])
            if s1["direction"] == s2["direction"] or t2 < t1:
                continue
            i = sum(1 for t in bp if t <= t1)
            if not 0 < i < len(bp) or not bp[i - 1] < t1 <= t2 < bp[i] or i in d.given.get(c, {}):
                continue
            a, b, p = bp[i - 1], bp[i], fr[c][i]
            sign = 1 if s1["direction"] == "falling" else -1  # a least value between the stretches, or a greatest
            vx = -p["c1"] / (2 * p["c2"]) if p["c2"] else None
            if p["c2"] * sign > 0 and t1 <= vx <= t2:
                continue
            q = _turn_between(d, fr, pairs, c, i, sign, t1, t2, most)
            if q is None:
                missed.append("%s: no turn between %s and %s" % (c, s1["hi"], s2["lo"]))
                continue
            for j, pc in q.items():
                fr[c][j] = pc
            d.turned = getattr(d, "turned", set()) | {(c, i)}
    return missed


def _row_dips(d, fr, c, lo, hi):
    """The falls of row c in [lo, hi], those parted by a rise that stays
    below the top before it joined (the fit's fall caps count them so)."""
    from ..core import table
    from ..statements import shared
    from .design import dips
    tab = table.Table.of({c: (d.bp[c], [[F(p.get(k, 0)) for k in ("c0", "c1", "c2", "c3")] for p in fr[c]])})
    return dips(shared.spans_falls(tab, c, lo, hi))


def dip_knots(d, fr, pairs, most=2000):
    """With `"dip_knots": true` in the descriptor's `lattice` key: a row
    whose fall (falls parted by a rise below the first top counted as one)
    is larger than a `behaviour_counts` bin `{"above": cap, "count": 0}`
    allows: the knot at or just before the fall's foot lifted by the fewest
    units of the constant that bring it within the cap, the two pieces
    about it laid to it again with their squared terms and their other
    knots kept; every value stated on them still met, no stated pair out of
    order. Returns the rows it could not bring within."""
    if not d.descs[0].data.get("lattice", {}).get("dip_knots"):
        return []
    from .design import capped_falls
    missed = []
    for s, cap, lo, hi in capped_falls(d._st("behaviour_counts")):
        for c in s["curves"]:
            if c not in d.shapes:
                continue
            for t0, v0, t1, v1 in _row_dips(d, fr, c, lo, hi):
                if v0 - v1 <= cap:
                    continue
                if not _dip_lifted(d, fr, pairs, c, t1, cap, lo, hi, most):
                    missed.append("%s: falls %.2f ft from %s" % (c, float(v0 - v1), float(t0)))
    return missed


def _dip_lifted(d, fr, pairs, c, foot, cap, lo, hi, most):
    """Row c's knot at or just before `foot` lifted (see `dip_knots`); False where no lift does."""
    bp = d.bp[c]
    k = sum(1 for t in bp if t <= foot) - 1  # the knot bp[k], between pieces k and k + 1
    if k < 1 or k + 1 >= len(fr[c]) or k in d.given.get(c, {}) or k + 1 in d.given.get(c, {}):
        return False
    dec0 = min([_decimals(st["decimals"].get("c0", 9)) for st in d._st("precision") if c in st["curves"]] or [9])
    u0, x = F(1, 10 ** dec0), bp[k]
    stated = [st for st in d._st("value") if st["curve"] == c]
    old = {j: fr[c][j] for j in (k, k + 1)}
    a, vk = bp[k - 1], eval_coefs(old[k], x)

    def through(p, a, va, b, vb):
        c2 = p.get("c2", F(0))
        c1 = (vb - va) / (b - a) - c2 * (a + b)
        return {"c0": va - c1 * a - c2 * a * a, "c1": c1, "c2": c2, "c3": F(0)}
    for j in range(1, most + 1):
        w = vk + j * u0
        new = {k: through(old[k], a, eval_coefs(old[k], a), x, w)}
        if k + 1 < len(bp):
            e = bp[k + 1]
            new[k + 1] = through(old[k + 1], x, w, e, eval_coefs(old[k + 1], e))
        else:  # the last line: moved, its slope kept
            new[k + 1] = dict(old[k + 1], c0=old[k + 1]["c0"] + (w - eval_coefs(old[k + 1], x)))
        if not all(_decimals_ok(d, c, p) for j2, p in new.items() if j2 < len(bp)):
            continue
        for j2, p in new.items():
            fr[c][j2] = p
        ok = all(abs(eval_coefs(fr[c][sum(1 for t in bp if t <= F(st["x"]))], F(st["x"])) - F(st["value"]))
                 <= F(st["tol"]) for st in stated) and \
            all(v0 - v1 <= cap for _, v0, _, v1 in _row_dips(d, fr, c, lo, hi))
        for j2, p in old.items():
            fr[c][j2] = p
        if ok and not any(_worse(fr, d, pairs, c, j2, p, bp[j2 - 1], bp[j2] if j2 < len(bp) else hi)
                          for j2, p in new.items()):
            for j2, p in new.items():
                fr[c][j2] = p
            return True
    return False


def _turn_between(d, fr, pairs, c, i, sign, t1, t2, most):
    """{piece: new piece} laying the turn of row c's piece i between t1 and
    t2 (see `turns_in_pieces`); None where no move up to `most` units does."""
    bp, p = d.bp[c], fr[c][i]
    a, b = bp[i - 1], bp[i]
    dec = {k: min([_decimals(st["decimals"].get(k, 9)) for st in d._st("precision") if c in st["curves"]] or [9])
           for k in ("c0", "c2")}
    u0, u2 = F(1, 10 ** dec["c0"]), F(1, 10 ** dec["c2"])
    va, vb = eval_coefs(p, a), eval_coefs(p, b)
    stated = [st for st in d._st("value") if st["curve"] == c]
    nxt = fr[c][i + 1] if i + 1 < len(fr[c]) and i + 1 not in d.given.get(c, {}) else None
    for j in sorted(range(-most, most + 1), key=abs):
        if j and (nxt is None or i + 1 >= len(bp)):
            break
        wb = vb + j * u0
        chord = (wb - va) / (b - a)
        # vertex (a + b) / 2 - chord / (2 c2) within [t1, t2]
        cands = []
        for t in (t1, t2):
            if a + b - 2 * t != 0:
                cands.append(chord / (a + b - 2 * t))
        if not cands:
            continue
        lo, hi = min(cands), max(cands)
        out = None
        for k in range((lo / u2).__ceil__(), (hi / u2).__floor__() + 1):
            c2 = k * u2
            if c2 * sign <= 0:
                continue
            c1 = chord - c2 * (a + b)
            if not t1 <= -c1 / (2 * c2) <= t2:
                continue
            q = {"c0": va - c1 * a - c2 * a * a, "c1": c1, "c2": c2, "c3": F(0)}
            new = {i: q}
            if j:
                e = bp[i + 1] if i + 1 < len(bp) else None
                if e is None:
                    continue
                ve = eval_coefs(nxt, e)
                n2 = nxt.get("c2", F(0))
                n1 = (ve - wb) / (e - b) - n2 * (b + e)
                new[i + 1] = {"c0": wb - n1 * b - n2 * b * b, "c1": n1, "c2": n2, "c3": F(0)}
            if not all(_decimals_ok(d, c, pc) for pc in new.values()):
                continue
            old = {k2: fr[c][k2] for k2 in new}
            for k2, pc in new.items():
                fr[c][k2] = pc
            ok = all(abs(eval_coefs(fr[c][sum(1 for t in bp if t <= F(st["x"]))], F(st["x"])) - F(st["value"]))
                     <= F(st["tol"]) for st in stated)
            for k2, pc in old.items():
                fr[c][k2] = pc
            if not ok or any(_worse(fr, d, pairs, c, k2, pc, bp[k2 - 1], bp[k2] if k2 < len(bp) else bp[k2 - 1] + 20)
                             for k2, pc in new.items()):
                continue
            if out is None or abs(c2 - p["c2"]) < abs(out[i]["c2"] - p["c2"]):
                out = new
        if out is not None:
            return out
    return None


def _knot_moved(d, fr, pairs, c, i, sign, unit, most=400):
    """{piece: new piece}: row c's inner piece i, which turns against its
    row's direction with a value stated inside, laid again through its foot
    and that value (as near as the squared term's decimals allow) with both end slopes in
    the row's direction, its far knot moved by the fewest units of the
    constant that allow it, and the next piece moved with it (a line its
    slope kept, a quadratic laid to its own far knot with its squared term
    kept); every value stated on the two pieces still met, no stated pair
    out of order. None where no such move is found."""
    bp, p = d.bp[c], fr[c][i]
    a, b = bp[i - 1], bp[i]
    dec0 = min([_decimals(st["decimals"].get("c0", 9)) for st in d._st("precision") if c in st["curves"]] or [9])
    u0 = F(1, 10 ** dec0)
    stated = [st for st in d._st("value") if st["curve"] == c]
    inside = [st for st in stated if a < F(st["x"]) < b]
    if len(inside) != 1 or i + 1 >= len(fr[c]) or i + 1 in d.given.get(c, {}):
        return None
    x, vx = F(inside[0]["x"]), F(inside[0]["value"])
    va, vb, nxt = eval_coefs(p, a), eval_coefs(p, b), fr[c][i + 1]
    for j in range(1, most + 1):
        wb = vb + sign * j * u0
        chord = (wb - va) / (b - a)
        # through (x, vx): va + chord (x - a) + c2 (x - a)(x - b) = vx
        want = (vx - va - chord * (x - a)) / ((x - a) * (x - b))
        for c2 in sorted({(want / unit).__floor__() * unit, (want / unit).__ceil__() * unit}, key=lambda v: abs(v - want)):
            c1 = chord - c2 * (a + b)
            q = {"c0": va - c1 * a - c2 * a * a, "c1": c1, "c2": c2, "c3": F(0)}
            if min(sign * (c1 + 2 * c2 * t) for t in (a, b)) < 0 or not _decimals_ok(d, c, q):
                continue
            new = {i: q}
            if i + 1 == len(bp):  # the last line: moved, its slope kept
                new[i + 1] = dict(nxt, c0=nxt["c0"] + (wb - vb))
            else:
                e = bp[i + 1]
                ve, n2 = eval_coefs(nxt, e), nxt.get("c2", F(0))
                n1 = (ve - wb) / (e - b) - n2 * (b + e)
                new[i + 1] = {"c0": wb - n1 * b - n2 * b * b, "c1": n1, "c2": n2, "c3": F(0)}
                if not _decimals_ok(d, c, new[i + 1]):
                    continue
            old = {k: fr[c][k] for k in new}
            for k, pc in new.items():
                fr[c][k] = pc
            ok = all(abs(eval_coefs(fr[c][sum(1 for t in bp if t <= F(st["x"]))], F(st["x"])) - F(st["value"]))
                     <= F(st["tol"]) for st in stated)
            for k, pc in old.items():
                fr[c][k] = pc
            end = max([F(st["hi"]) for st in d._st("pair_order")] or [bp[-1]])  # the last line's reach
            if ok and not any(_worse(fr, d, pairs, c, k, pc, bp[k - 1], bp[k] if k < len(bp) else max(end, bp[-1]))
                              for k, pc in new.items()):
                return new
    return None


def _laid_together(d, fr, pairs, held):
    """The squared terms `monotone_pieces` held back because each alone puts a
    stated pair out of order, laid all at once: kept where none of the
    pairs of their rows in order before is out of order after, else none."""
    if not held:
        return []
    rows = {c for c, *_ in held}
    mine = [(up, low) for up, low in pairs if (up in rows or low in rows) and up in fr and low in fr]
    spans = {}
    for c, i, q, a, b in held:
        spans.setdefault(c, []).append((a, b))
    xs = {pair: [a + (b - a) * k / 20 for c in pair for a, b in spans.get(c, []) for k in range(21)] for pair in mine}
    was = {pair: [_gap(d, fr, *pair, x) >= 0 for x in xs[pair]] for pair in mine}
    old = {(c, i): fr[c][i] for c, i, *_ in held}
    for c, i, q, *_ in held:
        fr[c][i] = q
    if all(_gap(d, fr, *pair, x) >= 0 or not ok for pair in mine for x, ok in zip(xs[pair], was[pair])):
        return []
    for (c, i), p in old.items():
        fr[c][i] = p
    return ["%s: piece from %s turns against its stated direction" % (c, a) for c, i, q, a, b in held]


def ordered_end_lines(d, fr, busy, rounds=12):
    """With `"ordered_end_lines": true`: a stated pair (`pair_order`, no
    exception) out of order at the end of its range where one row's last
    piece is a line the design chose (no slope stated, not given, no value
    stated past its knot): that line turned about its knot by the fewest
    units of its slope's decimals that keep the pair in order from the knot
    to the range's end; the other row (a stated slope) is kept. A turned line
    may put the next pair out of order (the band above, the heavier row):
    that pair is turned in the next round, so a stated steep line carries
    its rows up through the bands. Where a pair that was in order is left
    out of order, every line is put back. Returns the pairs it could not order.

    With `"crossed_end_lines": true` as well, a slope whose constant the
    decimals do not allow is passed over, and a turned line that is one row
    of a stated crossing (`onset_crossing`) past both rows' last knots
    turns the other row's line with it (when the design chose that one
    too), by the fewest units that keep the crossing at its place within
    its tolerance; a line no such partner keeps is not taken. A pair left
    out of order after the rounds whose lower row's last line has a stated
    slope has that line lowered (`_lowered_stated_lines`)."""
    crossings = bool(d.descs[0].data.get("lattice", {}).get("crossed_end_lines"))
    stated = [(s, tuple(p)) for s in d._st("pair_order") for p in s["pairs"]
              if tuple(p) not in {tuple(e["pair"]) for e in s.get("exceptions", [])}]
    stated = [(s, (up, low)) for s, (up, low) in stated if up in fr and low in fr]
    before = {k for k, (s, pair) in enumerate(stated) if _ordered(d, fr, s, pair)}
    kept = {c: list(p) for c, p in fr.items()}
    for _ in range(rounds):
        turned = False
        for s, (up, low) in stated:
            tol, hi = F(s.get("tol", "0")), F(s["hi"])
            if _gap(d, fr, up, low, hi) >= -tol:
                continue
            for c, sign in ((up, 1), (low, -1)):
                if not _chosen_line(d, fr, busy, c, hi):
                    continue
                if not crossings:
                    q = _turned_line(d, fr, c, sign, up, low, hi, tol)
                    if q is not None:
                        fr[c][-1], turned = q, True
                        break
                    continue
                partner = {}

                def keep(q, c=c):
                    partner.clear()
                    return _crossings_kept(d, fr, busy, c, q, partner)
                q = _turned_line(d, fr, c, sign, up, low, hi, tol, skip_decimals=True, keep=keep)
                if q is not None:
                    fr[c][-1], turned = q, True
                    for p, qp in partner.items():
                        fr[p][-1] = qp
                    break
        if not turned:
            break
    if any(k in before and not _ordered(d, fr, s, pair) for k, (s, pair) in enumerate(stated)):
        fr.update(kept)
    if crossings:
        _lowered_stated_lines(d, fr, busy, stated, before)
    return ["%s: %s above %s at %s" % (s["id"], low, up, s["hi"]) for s, (up, low) in stated
            if _gap(d, fr, up, low, F(s["hi"])) < -F(s.get("tol", "0"))]


def _lowered_stated_lines(d, fr, busy, stated, before, most=2000):
    """A pair still out of order at the end of its range whose lower row
    ends in a line of stated slope after a line of the design's own: the
    stated line lowered by the fewest units of the constant that order the
    pair, its slope kept, the line before it ending that much lower (its
    start kept), where every pair in order before stays in order."""
    for s, (up, low) in stated:
        tol, hi = F(s.get("tol", "0")), F(s["hi"])
        bp, n = d.bp.get(low), len(fr[low]) - 1
        if _gap(d, fr, up, low, hi) >= 0 or not bp or len(bp) < 2 or bp[-1] >= hi or \
                _chosen_line(d, fr, busy, low, hi) or n in d.given.get(low, {}) or n - 1 in d.given.get(low, {}) or \
                (low, n - 1) in d.lines or fr[low][n - 1].get("c2", 0) != 0 or fr[low][-1].get("c2", 0) != 0 or \
                any(x > bp[-2] for x in busy.get(low, [])):
            continue
        dec = min([_decimals(st["decimals"].get("c0", 9)) for st in d._st("precision") if low in st["curves"]] or [1])
        unit, a0, a1 = F(1, 10 ** dec), bp[-2], bp[-1]
        last, prev = fr[low][-1], fr[low][n - 1]
        mine = [k for k, (t, pair) in enumerate(stated) if low in pair and k in before]
        xs = [a1 + (hi - a1) * k / 40 for k in range(41)]
        for k in range(1, most + 1):
            delta = k * unit
            q = dict(last, c0=last["c0"] - delta)
            slope = prev["c1"] - delta / (a1 - a0)
            qp = dict(prev, c1=slope, c0=eval_coefs(prev, a0) - slope * a0)
            if not _decimals_ok(d, low, qp):  # the stated line keeps its slope, its constant on the unit
                continue
            fr[low][-1], fr[low][n - 1] = q, qp
            if all(_gap(d, fr, up, low, x) >= 0 for x in xs) and \
                    all(_ordered(d, fr, *stated[j]) for j in mine):
                break
            fr[low][-1], fr[low][n - 1] = last, prev


def _crossings_kept(d, fr, busy, c, q, partner, most=1000):
    """Row c's last line laid as q keeps every stated crossing of c past
    both rows' last knots at its place, the other row's line turned with it
    where needed (into `partner`); False where one cannot be kept."""
    for s in d._st("onset_crossing"):
        if c not in (s["over"], s["under"]):
            continue
        other, at, tol = (s["under"] if c == s["over"] else s["over"]), F(s["at"]), F(s.get("tol", "0"))
        if other not in fr or at <= d.bp[c][-1] or at <= d.bp[other][-1]:
            continue
        old = fr[c][-1]
        fr[c][-1] = q
        try:
            if abs(_gap(d, fr, c, other, at)) <= tol:
                continue
            if not _chosen_line(d, fr, busy, other, F(s["hi"])):
                return False
            dec = min([_decimals(st["decimals"].get("c1", 9)) for st in d._st("precision") if other in st["curves"]]
                      or [2])
            a, unit, was = d.bp[other][-1], F(1, 10 ** dec), fr[other][-1]
            va = eval_coefs(was, a)
            cv = eval_coefs(q, at)
            # the slopes on the unit that meet c at the crossing within tol
            first = ((cv - tol - va) / (at - a) / unit).__ceil__()
            last = ((cv + tol - va) / (at - a) / unit).__floor__()
            best = None
            for k in range(first, min(last, first + most) + 1):
                slope = k * unit
                qp = {"c0": va - slope * a, "c1": slope, "c2": F(0), "c3": F(0)}
                if _decimals_ok(d, other, qp) and (best is None or abs(slope - was["c1"]) < abs(best["c1"] - was["c1"])):
                    best = qp
            if best is None:
                return False
            partner[other] = best
        finally:
            fr[c][-1] = old
    return True


def _ordered(d, fr, s, pair):
    """The pair in order over the statement's range (every degree and either side of each knot)."""
    lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
    xs = [lo + k for k in range(int(hi - lo) + 1)] + [t for c in pair for t in d.bp[c] if lo < t < hi]
    return all(_gap(d, fr, *pair, x) >= -tol for x in xs)


def _gap(d, fr, up, low, x):
    """up - low at x."""
    def at(c):
        return eval_coefs(fr[c][sum(1 for t in d.bp[c] if t <= x)], x)
    return at(up) - at(low)


def _chosen_line(d, fr, busy, c, hi):
    """Row c's last piece is a line the design chose, starting before hi."""
    bp, p = d.bp.get(c), fr[c][-1]
    n = len(fr[c]) - 1
    return bool(bp) and bp[-1] < hi and p.get("c2", 0) == 0 and p.get("c3", 0) == 0 and (c, n) not in d.lines \
        and n not in d.given.get(c, {}) and d.ends.get((c, "last")) is None \
        and not any(x > bp[-1] for x in busy.get(c, []))


def _turned_line(d, fr, c, sign, up, low, hi, tol, most=1000, skip_decimals=False, keep=None):
    """Row c's last line turned about its knot, its slope moved by whole
    units (up for the upper row, down for the lower) until the pair holds
    from the knot to hi; None where no such line keeps its decimals. With
    `skip_decimals` a slope whose constant the decimals do not allow is
    passed over (the next one tried); `keep(q)`: what else the line must
    allow (False: the next slope is tried)."""
    dec = min([_decimals(st["decimals"].get("c1", 9)) for st in d._st("precision") if c in st["curves"]] or [2])
    a, unit, old = d.bp[c][-1], F(1, 10 ** dec), fr[c][-1]
    va = eval_coefs(old, a)
    xs = [a + (hi - a) * k / 40 for k in range(41)] + [t for t in d.bp[up] + d.bp[low] if a < t < hi]
    for k in range(1, most + 1):
        slope = old["c1"] + sign * k * unit
        q = {"c0": va - slope * a, "c1": slope, "c2": F(0), "c3": F(0)}
        if skip_decimals and not _decimals_ok(d, c, q):
            continue
        fr[c][-1] = q
        ok = all(_gap(d, fr, up, low, x) >= -tol for x in xs) and (keep is None or keep(q))
        fr[c][-1] = old
        if ok:
            return q if _decimals_ok(d, c, q) else None
    return None


def _decimals(x):
    """The most decimals a `precision` entry allows (a count or a list)."""
    return max(x) if isinstance(x, list) else int(x)


def _decimals_ok(d, c, q):
    """An inner piece q of c has the decimals every `precision` statement on c allows."""
    from ..statements.shared import decimals
    for st in d._st("precision"):
        if c in st["curves"]:
            for k, n in st["decimals"].items():
                got = decimals(F(q.get(k, 0)))
                if not (got in n if isinstance(n, list) else got <= int(n)):
                    return False
    return True


def near_residue(lat, c, pin, own, u):
    """The offset of the piece of row c holding `pin` (x, side, lo, hi):
    `own` where it has one or the chart does not ask, else the residue (on
    the constant's unit `lat.fine`, its last decimal set) of the point v of
    [lo, hi] nearest the middle, the pin narrowed to a window about v (inside
    the stated one), so that the value's knot is v; None where no point will do."""
    if own is not None or not lat.d.descs[0].data.get("lattice", {}).get("near_values"):
        return own
    x, side, lo, hi = pin
    fine, mid = lat.fine, (lo + hi) / 2
    k0 = round(mid / fine)
    for k in sorted(range(k0 - 1000, k0 + 1001), key=lambda k: (abs(k * fine - mid), k)):
        v = k * fine
        if not lo <= v <= hi:
            continue
        r = v - floor(v / u) * u
        if (r * 100).denominator != 1:
            w = min(v - lo, hi - v)
            lat.pins[c] = [(x, side, v - w, v + w) if q == pin else q for q in lat.pins[c]]
            return r
    return None


def tied_knots(lat):
    """With the same key: a value stated at a breakpoint whose piece below is
    one polynomial with the piece before it (a `same_polynomial` there) is
    stated from below too, where no step is stated, so that the search,
    which lays those pieces as one from the first of them, ends them on the
    value's knot."""
    if not lat.d.descs[0].data.get("lattice", {}).get("near_values"):
        return
    ties = set(lat.d.ties)
    for c, pins in lat.pins.items():
        bp = lat.d.bp.get(c, [])
        extra = [(x, "below", lo, hi) for x, side, lo, hi in pins
                 if side == "up" and lo is not None and hi is not None and x in bp and bp.index(x) > 0
                 and (c, bp[bp.index(x) - 1]) in ties and (c, x) not in lat.steps
                 and (x, "below", lo, hi) not in pins]
        pins.extend(extra)


def before_search(lat):
    """What the key adds before the rows are searched: every given piece
    with all its coefficients (a piece stated as 117.8*T + 4827.333 has a
    squared term of nought), the tied knots and the knots below steps."""
    if not lat.d.descs[0].data.get("lattice", {}).get("near_values"):
        return
    for c, given in lat.d.given.items():
        for i, co in given.items():
            given[i] = {k: co.get(k, "0") for k in ("c0", "c1", "c2", "c3")}
    tied_knots(lat)
    below_knots(lat)


def below_knots(lat):
    """A value stated just below a breakpoint (the lower side of a stated
    step) whose middle lies on the knots' unit is that knot: its window
    narrowed to less than the unit about the middle, so the search takes
    the knot there whatever the fitted row gives."""
    for c, pins in lat.pins.items():
        bp = lat.d.bp.get(c, [])
        if not bp:
            continue
        u = lat._unit(c)
        out = []
        for x, side, lo, hi in pins:
            if side == "below" and x in bp and lo is not None and hi is not None and hi - lo >= u:
                mid = (lo + hi) / 2
                if (mid / u).denominator == 1:
                    w = min(u / 2 - lat.fine, (hi - lo) / 2)
                    w = w if w > 0 else u / 4  # a constant unit as coarse as the knots': the knot alone in it
                    lo, hi = mid - w, mid + w
            out.append((x, side, lo, hi))
        lat.pins[c] = out


def stated_end_line(lat, c):
    """With the same key: {n: line} for row c's last piece where its slope
    is stated (`end_slope`) on decimals finer than the linear term's and the
    last piece may carry them (a `precision` exception): that slope, its
    constant on the constant's unit nearest the middle of what the line's
    stated values allow; {} where none will do or nothing asks. With
    `"end_lines_at_fit": true` a line no value past its knot bounds starts
    from the fitted row's value at the knot (its constant on the unit)."""
    if not lat.d.descs[0].data.get("lattice", {}).get("near_values"):
        return {}
    bp = lat.d.bp[c]
    n = len(bp)
    slope = lat.d.ends.get((c, "last"))
    if not bp or c not in lat.extra or n in lat.d.given.get(c, {}):
        return {}
    key = lat.d.descs[0].data.get("lattice", {})
    if slope is None:
        return _end_line_in_thirds(lat, c) if key.get("end_slope_thirds") else {}
    s = F(slope)
    if (s * 10 ** lat.dec[c]["c1"]).denominator == 1 or (s * 10 ** lat.extra[c]).denominator != 1:
        return {}
    return _end_line_of_slope(lat, c, s, key.get("end_lines_at_fit"))


def _end_line_of_slope(lat, c, s, at_fit):
    """{n: line} of slope s for row c's last piece, its constant on the unit
    within what the line's stated values allow (with `at_fit`, where none is
    stated past the knot, from the fitted row's value there); {} where none will do."""
    bp = lat.d.bp[c]
    n, top = len(bp), bp[-1]
    lo, hi = None, None
    for x, side, a, b in lat.pins.get(c, []):
        if x >= top and lat._piece(c, x, side) == n:
            lo = a - s * x if a is not None and (lo is None or a - s * x > lo) else lo
            hi = b - s * x if b is not None and (hi is None or b - s * x < hi) else hi
    if lo is None and hi is None and at_fit:
        lo = hi = F(lat.target[c](float(top))) - s * top  # no value stated past the knot: the line from the fit's
    if lo is None or hi is None or lo > hi:
        return {}
    c0 = round((lo + hi) / 2 / lat.fine) * lat.fine
    if lo == hi:
        return {n: {"c0": c0, "c1": s, "c2": F(0), "c3": F(0)}}
    return {n: {"c0": c0, "c1": s, "c2": F(0), "c3": F(0)}} if lo <= c0 <= hi else {}


def _end_line_in_thirds(lat, c):
    """With `"end_slope_thirds": true`: a last piece whose slope carries the
    finer decimals a `precision` exception gives without a slope stated is
    laid with a slope of thirds (n/3 on those decimals, n no multiple of 3),
    the nearest to the fitted row's that the line's stated values allow."""
    top = lat.d.bp[c][-1]
    f = lat.target[c]
    m = round(3 * (f(float(top) + 10) - f(float(top))) / 10)
    unit = F(1, 10 ** lat.extra[c])
    for k in sorted(range(m - 6, m + 7), key=lambda k: abs(k - m)):
        if k % 3:
            line = _end_line_of_slope(lat, c, round(F(k, 3) / unit) * unit, True)
            if line:
                return line
    return {}


def on_lattice(design, result=None, relay=False):
    """{curve: pieces}: the designed rows (a fitted `result`, or without one
    the designer's base and degrees) on their lattice; `relay`: the rows of
    the relations laid one at a time leaves unmet laid again together
    (`passes/lay_rows_together.py`), also where the descriptor's `lattice`
    key says `"relay": true`."""
    if result is None:
        pins, _ = design.pins()
        base = design.base(pins)
        lat = Lattice(design, target=base, degrees=design.degrees(base))
    else:
        lat = _lattice(design)(design, result)
    lat.relay = relay or bool((design.descs[0].data.get("lattice") or {}).get("relay"))
    return lat.run(), lat.misses


def _lattice(design):
    """The lattice a design's descriptor asks for: finer constants and end
    slopes (`lattice`, `DecimalLattice`), else the knots' own."""
    return DecimalLattice if lattice_key(design) else Lattice
