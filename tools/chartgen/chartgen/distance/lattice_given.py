"""Given pieces whose ends lie off the knots' lattice (a cubic with long
coefficients among rows of short ones).

The lattice lays a row from knot to knot, each on the constant term's
decimals, and takes a given piece as it is, so a given piece whose value at
a breakpoint is off that lattice leaves its neighbour no knot to start or
end at. `beside_given(design, result)` makes each such neighbour a given
piece of the design (its copy of the catalogue only): the fitted piece
moved to the lattice point nearest the given piece's end value, which then
meets it within the chart's joins, with a squared term and a far knot on
their decimals near the fit's and every coefficient on the decimals the
chart allows; `designed_on_lattice(charts, **kw)` is
`lattice_decimals.designed_on_lattice` with that step between the fit and
the lattice, and rows that no `precision` statement covers keep the fit's
coefficients (the descriptor's decimals), the lattice laying only the
others; the finished rows are then mended (`mend_unmet`).
`ZARN_FIT_CACHE` names a file that keeps the fit between runs (read when
present), for working on the lattice's side."""
from fractions import Fraction as F

from .fit import knees
from .lattice_decimals import FixedRowsDesign, finished_tables, fitted, on_lattice
from .decimals import on_decimals, row_decimals
from .lattice import stepped
from .passes.mend_unmet import mended
from ..core.fit import eval_coefs

_TABLES = {}


_decimals = row_decimals


def _on(v, d):
    return F(round(v * 10 ** d), 10 ** d)


def _neighbour(design, c, i, result, x, v, dec):
    """Piece i of curve c, fitted as `result` has it, through (x, v) with
    short coefficients: a line keeps its slope on the slope's decimals, a
    piece between two breakpoints its far knot and squared term near the
    fit's."""
    bp = design.bp[c]
    fit = {k: F(result[c][i].get(k, "0")) for k in ("c0", "c1", "c2", "c3")}
    u0 = F(1, 10 ** dec["c0"])
    if i in (0, len(bp)):  # an end line
        slope = eval_coefs({"c0": fit["c1"], "c1": 2 * fit["c2"], "c2": 3 * fit["c3"]}, x)
        for k in range(0, 200):
            for sgn in (1, -1):
                s = _on(slope, dec["c1"]) + sgn * k * F(1, 10 ** dec["c1"])
                if on_decimals(v - s * x, dec["c0"]):
                    return {"c0": v - s * x, "c1": s, "c2": F(0), "c3": F(0)}
        return None
    a, b = bp[i - 1], bp[i]
    far = b if x == a else a
    vf, c2f = eval_coefs(fit, far), fit["c2"]
    best = None
    for kv in range(-20, 21):
        vb = _on(vf, dec["c0"]) + kv * u0
        for k2 in range(-20, 21):
            c2 = _on(c2f, dec["c2"]) + k2 * F(1, 10 ** dec["c2"])
            c1 = (vb - v) / (far - x) - c2 * (far + x)
            c0 = v - c1 * x - c2 * x * x
            if on_decimals(c1, dec["c1"]) and on_decimals(c0, dec["c0"]):
                cost = abs(vb - vf) + abs(c2 - c2f) * 100
                if best is None or cost < best[0]:
                    best = (cost, {"c0": c0, "c1": c1, "c2": c2, "c3": F(0)})
    return best and best[1]


def beside_given(design, result, rows=None):
    """Give the neighbours of every given piece that ends off the lattice
    (of the rows `rows`, default all)."""
    for c, given in list(design.given.items()):
        if c not in design.bp or rows is not None and c not in rows:
            continue
        bp, dec = design.bp[c], _decimals(design, c)
        for i, co in list(given.items()):
            p = {k: F(v) for k, v in co.items()}
            for j, x in ((i - 1, bp[i - 1] if i else None), (i + 1, bp[i] if i < len(bp) else None)):
                if x is None or j in design.given[c] or stepped(design, c, x):
                    continue
                v = eval_coefs(p, x)
                if on_decimals(v, dec["c0"]):
                    continue
                piece = _neighbour(design, c, j, result, x, _on(v, dec["c0"]), dec)
                if piece is None:
                    raise ValueError("%s: no piece beside the given one at %s" % (c, x))
                design.given[c][j] = {k: str(q) for k, q in piece.items()}
                print("  %s: piece %d given beside the given piece, %s" % (c, j, {k: str(q) for k, q in piece.items()}))


class PinnedDesign(FixedRowsDesign):
    """FixedRowsDesign with further pins of several rows (`combo_pins`: fit
    Pins, such as an entry's stated result over the rows it interpolates)."""

    def __init__(self, charts, combo_pins=(), **kw):
        super().__init__(charts, **kw)
        self.combo_pins = list(combo_pins)

    def pins(self):
        pins, free = super().pins()
        return pins + [p for p in self.combo_pins if all(t[0] in self.shapes for t in p.terms)], free


def designed_on_lattice(charts, order_rounds=None, **kw):
    """{chart: {curve: pieces}} of one design of `charts` on the lattice, the
    neighbours of given pieces off it given first; once a run."""
    key = tuple(charts)
    if key not in _TABLES:
        _TABLES[key] = laid(PinnedDesign(charts, **kw), order_rounds)
    return _TABLES[key]


def laid(d, order_rounds=None):
    """{chart: {curve: pieces}} of the design `d` fitted, laid on the lattice and mended, as
    `designed_on_lattice` makes it."""
    result = fitted(d, order_rounds)
    covered = {c for st in d._st("precision") for c in st["curves"]}
    beside_given(d, result, covered)
    loose = {c: result[c] for c in d.shapes if c not in covered}
    shapes, d.shapes = d.shapes, {c: sh for c, sh in d.shapes.items() if c not in loose}
    knees.entries_as_combos(d)
    rows, missed = on_lattice(d, {c: pcs for c, pcs in result.items() if c not in loose},
                              relay=knees.relay(d))
    d.shapes = shapes
    rows.update(loose)
    return mended(d, finished_tables(d, rows, missed))
