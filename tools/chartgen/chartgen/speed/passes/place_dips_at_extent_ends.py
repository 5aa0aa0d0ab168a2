"""An exact end of a band's `value_extent` that is no whole number of the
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

from ...core import poly
from .. import geometry
from ..band_program import Designer
from ..constraints.listed import row_value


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
