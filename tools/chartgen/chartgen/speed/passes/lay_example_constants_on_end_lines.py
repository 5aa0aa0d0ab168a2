"""Stated example constant terms on end lines of listed slopes, for the speed
designer.

Where a chart states constant terms as examples (`coef_examples` on `c0`)
that no piece of the seed holds, and some rows end, from a breakpoint, in a
line of a listed slope (the `form_counts` that `lay_listed_end_lines` lays), such a
row may take one: its value at that breakpoint moved to the whole knot
whose end line, of one of the listed slopes, has the example as its rounded
constant term (107.33 from 124 kt at 25 degC with 0.66667: 124 − 16.66675
rounded to two decimals). The move is at most one knot, and it is laid on
the line before the breakpoint, which runs from its own start to the new
knot as a ramp of the vocabulary (whole knots a grid step). A row is taken
only where its band's statements miss no more than before; of several, the
smallest move, then the descriptor's order. Once the seed holds the example
nothing moves, so regenerating is repeatable.

Stated example coefficients of curved pieces (`coef_examples` on `c2` or
`c3`) that no piece of the seed holds are laid the same way on a curved
piece of the seed over whole grid steps through whole knots: one of its
inner knots moved by one knot, its two ends (and so its neighbours) kept,
the piece the polynomial through the new knots rounded as the designer
rounds its elements (c1 and c3 to the cubic's decimals, c2 and c0 to the
chart's, the rounding split between the two ends), of the same degree and
rising or falling as the designer's cubic patterns do (no knot step of the
other sign). 116, 117, 117, 118 kt over 15 degC (a cubic term of
0.002666667) becomes 116, 116, 117, 118 (-0.001333333). A piece is taken
only where its band's statements miss no more than before and the chart's
statements no more than before; of several, the descriptor's order."""
from fractions import Fraction as F

from ...core import poly
from . import lay_listed_end_lines
from ..vocabulary import dec as dec_of, rnd


def _wanted(cat):
    return [F(v) for s in cat["statements"] if s["kind"] == "coef_examples" and s.get("coef") == "c0"
            and not s.get("pending") and not s.get("conflict") for v in s["values"]]


def _held(table, v):
    return any(F(p[0]) == v for bp, pcs in table.values() for p in pcs)


def _most(voc):
    return max([abs(int(F(voc.get("ramp", 1))))] + [abs(int(k)) for k in voc.get("knot_ramps", [])])


def _moved(row, lo, knot, slope, dec, step, most):
    """The row with its knot at lo moved to `knot` and its end line of
    `slope` from there, or None where the line before lo cannot take it."""
    bp, pcs = row
    if len(bp) < 2 or bp[-1] != lo or poly.degree(pcs[-2]) > 1:
        return None
    a = bp[-2]
    start = poly.peval(pcs[-2], a)
    sl = (knot - start) / (lo - a)
    if (sl * step).denominator != 1 or abs(sl * step) > most:
        return None
    if len(pcs) > 2 and poly.degree(pcs[-3]) <= 1 and F(pcs[-3][1]) == sl \
            and poly.peval(pcs[-3], a) == start:
        return None  # the breakpoint at a would hold nothing
    width = len(pcs[0])
    line = [start - sl * a, sl] + [F(0)] * (width - 2)
    end = [rnd(knot - slope * lo, dec), slope] + [F(0)] * (width - 2)
    return list(bp), [list(p) for p in pcs[:-2]] + [line, end]


def lay(desc, cat, seed, failing, log=print):
    """The seed with each missing example constant term laid on one row's
    end line, and each missing example coefficient of a curved piece on one
    such piece (the seed itself where none is missing or none can be)."""
    return _lay_curved(desc, cat, _lay_ends(desc, cat, seed, failing, log), failing, log)


def _lay_ends(desc, cat, seed, failing, log):
    missing = [v for v in _wanted(cat) if not _held(seed, v)]
    ends = list(lay_listed_end_lines.listed_end_lines(cat))
    if not missing or not ends:
        return seed
    dec = lay_listed_end_lines.example_c0_decimals(cat)
    voc = desc.data.get("vocabulary") or {}
    step, most = F(desc.data["grid"]["step"]), _most(voc)
    out = dict(seed)
    bands = [[desc.curve(b, k) for k in desc.slots] for b in desc.bands]
    for v in missing:
        best = None
        for s, lo, slopes in ends:
            band = next(cs for cs in bands if s["curves"][0] in cs)
            rows = {k: out[k] for k in band if k in out}
            if len(rows) < len(band):
                continue
            base = len(failing(cat, rows, band, desc.sum_order))
            for c in s["curves"]:
                if not lay_listed_end_lines.ends_in_listed_line(out[c], lo, slopes):
                    continue
                now = poly.peval(out[c][1][-2], lo)
                for t in slopes:
                    knot = F(round(v + t * lo))
                    if rnd(knot - t * lo, dec) != v or abs(knot - now) > 1:
                        continue
                    row = _moved(out[c], lo, knot, t, dec, step, most)
                    if row is None:
                        continue
                    n = len(failing(cat, dict(rows, **{c: row}), band, desc.sum_order))
                    if n <= base and (best is None or abs(knot - now) < best[0]):
                        best = (abs(knot - now), c, row)
        if best is None:
            log("example constant term %s: no row's end line takes it" % dec_of(v))
            continue
        out[best[1]] = best[2]
        log("example constant term %s: laid on %s" % (dec_of(v), best[1]))
    return out


def _wanted_curved(cat):
    """[(degree index, value)] of the stated example coefficients of curved
    pieces."""
    return [(int(s["coef"][1]), F(v)) for s in cat["statements"] if s["kind"] == "coef_examples"
            and s.get("coef") in ("c2", "c3") and not s.get("pending") and not s.get("conflict")
            for v in s["values"]]


def _through(desc, p, lo, hi, step):
    """The knots (whole) of piece p at the grid steps of [lo, hi], or None."""
    n = (hi - lo) / step
    if n.denominator != 1 or n < 2:
        return None
    ks = [poly.peval(p, lo + step * j) for j in range(int(n) + 1)]
    whole = [F(round(k)) for k in ks]
    return whole if all(abs(k - w) < F(1, 100) for k, w in zip(ks, whole)) else None


def _curved_moves(desc, row, k, v, step):
    """(index, piece) of the pieces of the row that hold v as coefficient k
    with one inner knot moved by one."""
    from .. import geometry
    cub = (desc.data.get("vocabulary") or {}).get("cubic") or {}
    c1d, c3d = cub.get("c1_decimals", desc.data["precision"]["c1"]), cub.get("c3_decimals", desc.data["precision"]["c3"])
    bp, pcs = row
    for i in range(1, len(bp)):
        p, lo, hi = pcs[i], F(bp[i - 1]), F(bp[i])
        if poly.degree(p) < 2:
            continue
        knots = _through(desc, p, lo, hi, step)
        if knots is None:
            continue
        for j in range(1, len(knots) - 1):
            for d in (-1, 1):
                kn = list(knots)
                kn[j] += d
                steps = [b - a for a, b in zip(kn, kn[1:])]
                if min(steps) < 0 < max(steps):
                    continue
                rel = [int(x - kn[0]) for x in kn]
                q = geometry.centred(geometry.poly_through(lo, rel, step, c1d, c3d), lo, hi, rel[-1],
                                     desc.data["precision"])
                q[0] += kn[0]
                q = q + [F(0)] * (len(p) - len(q))
                if poly.degree(q) == poly.degree(p) and q[k] == v:
                    yield i, q[:len(p)]


def _lay_curved(desc, cat, seed, failing, log):
    missing = [(k, v) for k, v in _wanted_curved(cat)
               if not any(F(p[k]) == v for bp, pcs in seed.values() for p in pcs if len(p) > k)]
    if not missing:
        return seed
    step = F(desc.data["grid"]["step"])
    out = dict(seed)
    every = [c for c in desc.curves() if c in out]
    for k, v in missing:
        whole = None
        done = False
        for b in desc.bands:
            band = [desc.curve(b, sl) for sl in desc.slots]
            rows = {c: out[c] for c in band if c in out}
            if len(rows) < len(band):
                continue
            base = None
            for c in band:
                for i, q in _curved_moves(desc, out[c], k, v, step):
                    if base is None:
                        base = len(failing(cat, rows, band, desc.sum_order))
                    row = (list(out[c][0]), [list(p) for p in out[c][1]])
                    row[1][i] = q
                    if len(failing(cat, dict(rows, **{c: row}), band, desc.sum_order)) > base:
                        continue
                    if whole is None:
                        whole = len(failing(cat, out, every, desc.sum_order))
                    if len(failing(cat, dict(out, **{c: row}), every, desc.sum_order)) > whole:
                        continue
                    out[c] = row
                    log("example coefficient %s: laid on %s from %s degC" % (dec_of(v), c, dec_of(F(row[0][i - 1]))))
                    done = True
                    break
                if done:
                    break
            if done:
                break
        if not done:
            log("example coefficient %s: no curved piece takes it" % dec_of(v))
    return out
