"""Stated example constant terms on end lines of listed slopes, for the speed
designer.

Where a chart states constant terms as examples (`coef_examples` on `c0`)
that no piece of the seed holds, and some rows end, from a breakpoint, in a
line of a listed slope (the `form_counts` that `speed_thirds` lays), such a
row may take one: its value at that breakpoint moved to the whole knot
whose end line, of one of the listed slopes, has the example as its rounded
constant term (107.33 from 124 kt at 25 degC with 0.66667: 124 − 16.66675
rounded to two decimals). The move is at most one knot, and it is laid on
the line before the breakpoint, which runs from its own start to the new
knot as a ramp of the vocabulary (whole knots a grid step). A row is taken
only where its band's statements miss no more than before; of several, the
smallest move, then the descriptor's order. Once the seed holds the example
nothing moves, so regenerating is repeatable."""
from fractions import Fraction as F

from . import speed_thirds, verify
from .speed_cells import dec as dec_of, rnd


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
    if len(bp) < 2 or bp[-1] != lo or verify.degree(pcs[-2]) > 1:
        return None
    a = bp[-2]
    start = verify.peval(pcs[-2], a)
    sl = (knot - start) / (lo - a)
    if (sl * step).denominator != 1 or abs(sl * step) > most:
        return None
    if len(pcs) > 2 and verify.degree(pcs[-3]) <= 1 and F(pcs[-3][1]) == sl \
            and verify.peval(pcs[-3], a) == start:
        return None  # the breakpoint at a would hold nothing
    width = len(pcs[0])
    line = [start - sl * a, sl] + [F(0)] * (width - 2)
    end = [rnd(knot - slope * lo, dec), slope] + [F(0)] * (width - 2)
    return list(bp), [list(p) for p in pcs[:-2]] + [line, end]


def lay(desc, cat, seed, failing, log=print):
    """The seed with each missing example constant term laid on one row's
    end line (the seed itself where none is missing or none can be)."""
    missing = [v for v in _wanted(cat) if not _held(seed, v)]
    ends = list(speed_thirds._statements(cat))
    if not missing or not ends:
        return seed
    dec = speed_thirds._decimals(cat)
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
                if not speed_thirds._ends(out[c], lo, slopes):
                    continue
                now = verify.peval(out[c][1][-2], lo)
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
