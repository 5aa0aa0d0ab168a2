"""Distance rows whose stated values carry more decimals than the lattice's
knots: constant terms to a finer unit (three decimals where the knots lie on
tenths), and end lines whose slope may carry a finer unit still.

A chart asks for it with the descriptor key `lattice`:

    "lattice": {"constant": "0.001", "last_slope": "0.000001"}

Each piece of a row gets an offset on the constant's unit, below the knots'
unit: the residue of the first value stated on it (a breakpoint from above,
a value inside it), or of the piece before it. The row is searched on the
knots' lattice as every other row (`distance_lattice.Lattice`), its pins,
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
hands them back with the designed ones."""
from fractions import Fraction as F
from math import floor

from .distance import DistanceDesign
from .distance_lattice import Lattice
from .fit import eval_coefs


def wanted(design):
    """The descriptor's `lattice` key of the design's charts, or None."""
    return design.descs[0].data.get("lattice")


class FixedRowsDesign(DistanceDesign):
    """The designer without the rows given in full that hold no breakpoint
    (`fixed`: {curve: pieces}); pins that read them are left out (what they
    state of the other rows is stated of those rows too)."""

    def __init__(self, charts, **kw):
        super().__init__(charts, **kw)
        self.fixed = {}
        for c in list(self.shapes):
            given = self.given.get(c, {})
            if not self.bp[c] and set(given) == {0}:
                self.fixed[c] = [{k: given[0].get(k, "0") for k in ("c0", "c1", "c2", "c3")}]
                del self.shapes[c], self.bp[c], self.given[c]

    def _maps(self, anc):
        """The bands' maps from the like chart's values to this chart's; a
        band with too few stated rows for its own (fewer than three at every
        temperature) takes the maps of the nearest bands that have one below
        and above it, weighed by the distance."""
        maps = super()._maps(anc)
        by = {}
        for c in self.shapes:
            for x, _ in anc.get(c, []):
                by.setdefault(self._place(c)[0], {}).setdefault(x, set()).add(c)
        made = sorted(b for b, at in by.items() if any(len(cs) >= 3 for cs in at.values()))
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

    def pins(self):
        pins, free = super().pins()
        return [p for p in pins if all(t[0] in self.shapes for t in p.terms)], free


class DecimalLattice(Lattice):
    """The lattice of `distance_lattice`, each piece offset on the finer
    unit of the descriptor's `lattice` key (see the module's text)."""

    def __init__(self, design, result=None, target=None, degrees=None):
        super().__init__(design, result, target, degrees)
        spec = wanted(design)
        self.fine = F(spec["constant"])
        self.slope_fine = F(spec["last_slope"]) if spec.get("last_slope") else None
        self.offsets, self.own = {}, {}
        for c in design.shapes:
            self.own[c] = self._end_lines(c)
            self.offsets[c] = self._offsets(c)
        for c, pins in self.pins.items():
            self.pins[c] = [self._less(c, p) for p in pins]
        for (c, x), step in list(self.steps.items()):
            j = self.d.bp[c].index(x)
            o = self.offsets[c]
            self.steps[(c, x)] = step - (o[j + 1] - o[j])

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

    def _end_lines(self, c):
        """{n: line} for an end line whose two stated values no slope of the
        linear term's decimals meets (see the module's text)."""
        bp = self.d.bp[c]
        n = len(bp)
        if not bp or n in self.d.given.get(c, {}) or self.slope_fine is None or c not in self.extra:
            return {}
        top = bp[-1]
        pts = sorted({(x, lo, hi) for x, side, lo, hi in self.pins.get(c, [])
                      if lo is not None and hi is not None and self._piece(c, x, side) == n and x >= top})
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

    def _less(self, c, pin):
        x, side, lo, hi = pin
        o = self.offsets[c][self._piece(c, x, side)]
        return (x, side, None if lo is None else lo - o, None if hi is None else hi - o)

    # -- the search, on the lattice ---------------------------------------
    def _derived(self, c):
        return [self._less(c, p) for p in super()._derived(c)]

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


def designed_on_lattice(charts, order_rounds=None, **kw):
    """{chart: {curve: pieces}} of one design of `charts` (the keywords those
    of DistanceDesign) laid on the lattice, the fixed rows handed back; made
    once a run, the pins and ties it misses printed."""
    from .distance_lattice import on_lattice
    key = tuple(charts)
    if key not in _TABLES:
        d = FixedRowsDesign(charts, **kw)
        rows, missed = on_lattice(d, d.run(order_rounds=order_rounds))
        rows.update(d.fixed)
        _TABLES[key] = {cat["chart"]: {c: rows[c] for g in cat["groups"] for c in g["curves"]} for cat in d.cats}
        for name in d.missed + missed:
            print("  missed: %s" % name)
    return _TABLES[key]
