"""Stated values, extremes and value extents in a band's program, for the speed designer.

An exact end of a band's `value_extent` that is no whole number of the
knot unit (97.875 kt: the bottom of a dip of 1.125 kt over 15 degC under
knots of 99), placed as a fixed element before the band is solved. Leaving
the program to find which row dips where, among every row and every cell
middle, is a search it may not finish; the seed tells where a dip costs
least. For each such extent the seed rows do not reach, the dip of the
vocabulary whose knots are whole from that end goes on the row and place
whose seed knots lie nearest its knots (clear of fixed pieces, elements and
stated values it would miss), as a `piece_span` with that `element` and the
stated end as a value at its bottom, in the design's own copy of the
catalogue (never saved). Once the seed reaches the end nothing is added, so
regenerating is repeatable."""
from fractions import Fraction as F
import math

from ...core import poly
from .listed import row_value


def _dips(voc, step):
    """(span, depth, the dip as a polynomial from its start, its knots from its ends) of each dip of the
    vocabulary whose knots are whole (a dip of 1.125 kt over three cells: 0, -1, -1, 0)."""
    out = []
    for d in voc.get("dips", []):
        span, depth = F(d["span"]), F(d["depth"])
        c2 = 4 * depth / span ** 2
        q = [F(0), -c2 * span, c2, F(0), F(0)]
        rel = [poly.peval(q, j * step) for j in range(int(span / step) + 1)]
        if all(k.denominator == 1 for k in rel):  # an element runs through whole knots
            out.append((span, depth, q, rel))
    return out


def _reached(seed, curves, want, lo, hi):
    """The seed rows reach `want` and go no lower (sampled every eighth of a degree, where dips have their bottoms)."""
    xs = [lo + F(k, 8) for k in range(int((hi - lo) * 8) + 1)]
    return min(row_value(seed[c], x) for c in curves for x in xs) == want


def with_bottoms(desc, cat, seed, log=print):
    """The catalogue with a fixed dip for each band extent end off the knot unit that the seed misses (the
    catalogue itself when there is none)."""
    from .. import geometry
    from ..band_program import Designer
    ext = [s for s in cat["statements"] if s["kind"] == "value_extent" and not s.get("pending")
           and not s.get("conflict") and not F(s.get("tol", "0"))]
    bands = {b: [desc.curve(b, sl) for sl in desc.slots] for b in desc.bands}
    todo = []
    for s in ext:
        band = next((b for b, cs in bands.items() if set(s["curves"]) == set(cs)), None)
        if band is not None and all(c in seed for c in bands[band]):
            todo.append((s, band))
    if not todo:
        return cat
    designer = Designer(desc, cat, seed)
    unit = F(designer.voc.get("knot_unit", 1))
    added, reached = [], {}
    for s, band in todo:
        want, lo, hi = F(s["min"]), F(s["lo"]), F(s["hi"])
        if (want / unit).denominator == 1 or _reached(seed, s["curves"], want, lo, hi):
            continue
        curves = bands[band]
        st = geometry.Statements(cat, curves)
        census = next((c for c in st("census") if "bp_union" in c), None)
        union = [F(b) for b in census["bp_union"]] if census else []
        on_grid = [b for b in union if b in designer.grid]
        xs = [g for g in designer.grid if on_grid and on_grid[0] <= g <= on_grid[-1]]
        best, fits = None, False
        for span, depth, q, rel in _dips(designer.voc, designer.step):
            base = want + depth
            if (base / unit).denominator != 1:
                continue
            fits = True
            for cid in curves:
                row = geometry.Row(cid, st, xs)
                if row.given:
                    continue
                stated = [(F(v["x"]), F(v["value"]), F(v["tol"])) for v in st("value") if v["curve"] == cid]
                for a in xs:
                    b = a + span
                    if b > xs[-1] or a not in union or b not in union:
                        continue
                    taken = [(u, w) for u, w, *_ in row.shifted] + [(F(e["lo"]), F(e["hi"])) for e in st("extreme_at")
                                                                     if e["curve"] == cid]
                    if any(row.fixed_at(x) for x in (a, (a + b) / 2, b - F(1, 100))) or \
                            any(u < b and a < w for u, w in taken):
                        continue
                    if any(a <= x <= b and abs(base + poly.peval(q, x - a) - v) > t for x, v, t in stated):
                        continue
                    cost = sum(abs(row_value(seed[cid], a + designer.step * j) - (base + k)) for j, k in enumerate(rel))
                    key = (cost, curves.index(cid), a)
                    if best is None or key < best[0]:
                        best = (key, cid, a, b, span, [int(k) for k in rel])
        if best is None:
            if fits:
                log("%s: no place for a dip to %s" % (s["id"], want))
            continue
        _, cid, a, b, span, rel = best
        added += [{"id": "%s.bottom.%s" % (s["id"], cid), "kind": "piece_span",
                   "source": "%s: the dip that reaches %s" % (s["source"], want), "curve": cid, "lo": str(a),
                   "hi": str(b), "degree": 2, "element": {"knots": rel}},
                  {"id": "%s.bottom.%s.value" % (s["id"], cid), "kind": "value", "source": s["source"],
                   "curve": cid, "x": str(a + span / 2), "value": str(want), "tol": "0"}]
        reached[s["id"]] = {str(want): {"curve": cid, "x": str(a + span / 2)}}
        log("%s: a dip to %s on %s from %s to %s degC" % (s["id"], want, cid, a, b))
    if not added:
        return cat
    kept = [dict(s, reached_at=reached[s["id"]]) if s["id"] in reached else s for s in cat["statements"]]
    return dict(cat, statements=kept + added)


# Stated whole values met exactly, for the speed designer (a vocabulary
# with `"exact_values": {}`; one call at the start of `design`).
#
# A stated value is held to the chart's tolerance, so a cubic step whose
# rounded coefficients leave it a few hundred-thousandths off its whole knot
# may start or turn there. Where the takeoff reads the chart at the stated
# conditions and compares the result with the stated figure, a stated value
# that is a whole number of knots at a grid temperature is met exactly: the
# design's own copy of the catalogue (never saved) holds a `whole_grid` at
# that temperature for that row within a billionth of a knot, so no cell kind
# that misses the knot starts there, and a band whose seed misses one is
# solved again.

TOL = "0.000000001"


def with_exact(desc, cat, log=print):
    """The catalogue with those `whole_grid` statements (itself without
    `exact_values` in the vocabulary)."""
    if "exact_values" not in (desc.data.get("vocabulary") or {}):
        return cat
    g = desc.data["grid"]
    step = F(g["step"])
    at = {}
    for s in cat["statements"]:
        if s["kind"] != "value" or s.get("pending") or s.get("conflict"):
            continue
        x, v = F(s["x"]), F(s["value"])
        if v.denominator == 1 and (x - F(g["from"])) % step == 0 and F(g["from"]) <= x <= F(g["to"]):
            at.setdefault(s["curve"], set()).add(x)
    added = [{"id": "exact.%s" % c, "kind": "whole_grid", "source": "the stated whole values of %s met exactly" % c,
              "curves": [c], "at": [str(x) for x in sorted(xs)], "tol": TOL} for c, xs in sorted(at.items())]
    return dict(cat, statements=cat["statements"] + added) if added else cat


# An `extreme_at` with its value over one grid cell of a free row (too
# short for the speed designer's turning elements, which span two or three
# cells): the row takes the stated value at the stated place and no lower
# (for a `min`; no higher for a `max`) at every sample of the cell, so that
# only a curved cell turning there can hold it.

def hold(designer, st):
    m, xs = designer.m, designer.xs
    for s in st("extreme_at"):
        c = s["curve"]
        if "value" not in s or designer.rv.get(c) is None:
            continue
        lo, hi, at = F(s["lo"]), F(s["hi"]), F(s["at"])
        if lo not in xs or hi not in xs or xs.index(hi) - xs.index(lo) != 1:
            continue
        v, tol = F(s["value"]), F(s.get("value_tol", "0"))
        m.add(designer.expr(c, at), float(v - tol) - 1e-7, float(v + tol) + 1e-7)
        sign = 1 if s["which"] == "min" else -1
        for x in designer.samples(lo, hi):
            e = {k: sign * a for k, a in designer.expr(c, x).items()}
            m.add(e, lo=sign * float(v) - 1e-7)


# Where a row of the band may reach an end of a `value_extent`, for the
# speed designer: at the knots and the ends of the stretch, and, where that
# end is no whole number of the knot unit (a dip's bottom, 97.875 kt under
# knots of 99, stated exactly), also at the middle of every cell (the bottom of a dip over
# three cells) and where a cubic step turns.

def points(d, s, want, lo, hi, curve=None):
    """The temperatures of [lo, hi] at which the program lets a row reach `want` (d the band's Designer, s the
    statement; one with a `tol` that a knot comes within is reached at the knots). An end a fixed element reaches
    (`reached_at`, from `with_bottoms`) is reached there only, by that row."""
    at = s.get("reached_at", {}).get(str(want))
    if at is not None:
        return [F(at["x"])] if curve == at["curve"] else []
    at = [x for x in d.xs if lo <= x <= hi] + [lo, hi]
    if at_knots(d, s, want):  # an end the knots reach, within its tol
        return at
    inside = [a + t for a in d.xs[:-1] for t in [d.step / 2] + list(d._turning_offsets())]
    return sorted(set(at) | {x for x in inside if lo <= x <= hi})


# Whether a row reaches an end of a `value_extent` at the knots alone, for
# the speed designer's `points`. An end that is a whole number of
# the knot unit, or one that the sheet rounds so that a whole number lies
# within the statement's `tol` of it, is reached at a knot. An end that no
# knot comes within its `tol` of (the dry flaps-0 V1's band-13000 lowest
# value, 103.875 kt within 0.0001, the bottom of a piece between its knots)
# is reached between them too: at the middle of a cell or where a cubic step
# turns, as an end stated exactly is. Otherwise the program asks the knots for
# what they cannot give, and is infeasible even for rows that hold the
# statement.

def at_knots(d, s, want):
    """True where the knots alone can reach `want` (the end moved by the tol towards the inside)."""
    unit, tol = F(d.voc.get("knot_unit", 1)), F(s.get("tol", "0"))
    q = F(want) / unit
    if q.denominator == 1:
        return True
    return bool(tol) and any(abs(F(want) - k * unit) <= 2 * tol for k in (math.floor(q), math.ceil(q)))
