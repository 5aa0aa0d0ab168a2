"""Listed coefficients, stated cubics and pieces bounded off the grid, for the speed designer.

Pieces bounded by a breakpoint off the grid, for the speed designer (a
vocabulary with `"offgrid": {}`; one call at the start of `design`).

The band program makes whole knots on the grid between a band's lowest and
highest breakpoint on it; an off-grid breakpoint of the union is reached
only by a ramp of 1 kt from the band's last knot. Two more pieces from such
a breakpoint are laid here, as fixed pieces of the design's own copy of the
catalogue (never saved), on rows the statements name:

- Below the band's first knot: a `curve_frames` entry giving a free row a
  lowest breakpoint x off the grid and below its band's first knot, where a
  row of the band given in full starts at x too. The free row takes that
  row's first piece and its piece from x (to a knot of the grid), moved by
  the whole number of knots that lies nearest the seed's knots there (the
  seed's own first level where it already starts at x), so the shape the
  given rows show below the grid is the row's too.
- To an off-grid breakpoint at the band's top: a `placement` listing pieces
  of degree 2 and a width (`listed`: [[curve, start]]) whose end start +
  width is a breakpoint of the band's union off the grid. The piece is the
  parabola through the seed's whole knots at start, at the grid
  temperatures inside and at the end (the seed's own piece where it already
  is one), its c2 and c1 to the descriptor's decimals and c0 splitting the
  rounding between the two ends; from the end the row is the seed's last
  piece where it starts there, else level at the end's knot.

The band program keeps fixed pieces and designs the rest of the row around
them, so a band whose seed misses one is solved again; once the seed holds
them the pieces added are the seed's, and regenerating is repeatable."""
from fractions import Fraction as F
import itertools

from ...core import poly


def _live(s):
    return not s.get("pending") and not s.get("conflict")


def row_value(row, x, left=False):
    """The row's value at x: at a breakpoint the piece beginning there's, or
    with `left` the piece ending there's."""
    bp, pcs = row
    return poly.peval(pcs[sum(1 for b in bp if (x > b if left else x >= b))], x)


def _given(cat):
    """{curve: (bp, pieces)} of the rows given in full."""
    shapes = {s["curve"]: [F(b) for b in s["bp"]] for s in cat["statements"]
              if s["kind"] == "shape" and s.get("given") and _live(s)}
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "piece" and s["curve"] in shapes and _live(s):
            bp = shapes[s["curve"]]
            pcs = out.setdefault(s["curve"], (bp, [None] * (len(bp) + 1)))[1]
            pcs[s["index"]] = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
    return {c: r for c, r in out.items() if None not in r[1]}


def _band_of(desc, cid):
    return next(b for b in desc.bands if cid in {desc.curve(b, sl) for sl in desc.slots})


def _first_knot(desc, cat, band, grid):
    """The band's lowest breakpoint on the grid, or None."""
    curves = {desc.curve(band, sl) for sl in desc.slots}
    for s in cat["statements"]:
        if s["kind"] == "census" and "bp_union" in s and set(s["curves"]) <= curves and _live(s):
            on = [F(b) for b in s["bp_union"] if F(b) in grid]
            return min(on) if on else None
    return None


def _union(desc, cat, band):
    curves = {desc.curve(band, sl) for sl in desc.slots}
    return next(([F(b) for b in s["bp_union"]] for s in cat["statements"] if s["kind"] == "census"
                 and "bp_union" in s and set(s["curves"]) <= curves and _live(s)), [])


def _piece(cid, applies=None, lo=None, hi=None, p=(), source=""):
    coefs = {"c%d" % k: str(c) for k, c in enumerate(p) if c}
    s = {"curve": cid, "coefs": coefs or {"c0": "0"}, "source": source}
    if applies is not None:
        return dict(s, id="offgrid.end.%s.%s" % (cid, applies), kind="end_piece", applies=applies)
    return dict(s, id="offgrid.between.%s.%s" % (cid, lo), kind="piece_between", lo=str(lo), hi=str(hi))


def _dec(x):
    from ..vocabulary import dec
    return dec(x)


def _cold(desc, cat, seed, grid, step, given, log):
    """The first pieces of the rows framed from an off-grid breakpoint below their band's first knot."""
    out = []
    for s in cat["statements"]:
        if s["kind"] != "curve_frames" or not _live(s):
            continue
        for cid, first, _, _ in s["frames"]:
            if first is None or cid in given or cid not in seed:
                continue
            x, band = F(first), _band_of(desc, cid)
            g0 = _first_knot(desc, cat, band, grid)
            if x in grid or g0 is None or x >= g0:
                continue
            like = [g for c, g in given.items() if _band_of(desc, c) == band and g[0] and g[0][0] == x
                    and len(g[0]) > 1 and g[0][1] in grid]
            if not like:
                log("%s: no row of its band given from %s degC" % (cid, x))
                continue
            bp, pcs = like[0]
            hi = bp[1]
            knots = [g for g in grid if x < g <= hi]
            row = seed[cid]
            if row[0] and row[0][0] == x:  # the seed starts there already: its own level
                shift = row[1][0][0] - pcs[0][0]
            else:
                cost = lambda d: sum(abs(row_value((bp, pcs), g) + d - row_value(row, g)) for g in knots)
                base = [round(row_value(row, g) - row_value((bp, pcs), g)) for g in knots]
                shift = min(range(min(base) - 1, max(base) + 2), key=lambda d: (cost(d), abs(d)))
            first_p = [pcs[0][0] + shift] + list(pcs[0][1:])
            cubic = [pcs[1][0] + shift] + list(pcs[1][1:])
            src = "%s: the first pieces of %s, %s kt apart" % (s["id"], "the given row of its band", _dec(shift))
            out += [_piece(cid, applies="T<%s" % _dec(x), p=first_p, source=src),
                    _piece(cid, lo=_dec(x), hi=_dec(hi), p=cubic, source=src)]
            log("%s: from %s degC as its band's given row, %s kt apart" % (cid, _dec(x), _dec(shift)))
    return out


def _parabola(pts, precision):
    """The parabola through three points, c2 and c1 rounded, c0 splitting the error at the two ends."""
    from ..vocabulary import rnd
    (x0, y0), (x1, y1), (x2, y2) = pts
    c2 = ((y2 - y1) / (x2 - x1) - (y1 - y0) / (x1 - x0)) / (x2 - x0)
    c1 = (y1 - y0) / (x1 - x0) - c2 * (x0 + x1)
    c2, c1 = rnd(c2, precision["c2"]), rnd(c1, precision["c1"])
    c0 = ((y0 - c1 * x0 - c2 * x0 * x0) + (y2 - c1 * x2 - c2 * x2 * x2)) / 2
    return [rnd(c0, precision["c0"]), c1, c2, F(0), F(0)]


def _quadratics(desc, cat, seed, grid, step, given, log):
    """The listed quadratics that end at an off-grid breakpoint of their band, and the rows' last pieces."""
    out = []
    prec = desc.data["precision"]
    for s in cat["statements"]:
        if s["kind"] != "placement" or not _live(s):
            continue
        for r in s["rules"]:
            lst, width = r.get("listed"), r["select"].get("width")
            if not lst or width is None or lst.get("degrees") != [2]:
                continue
            for cid, start in lst["pieces"]:
                lo = F(start)
                hi = lo + F(width)
                if cid in given or cid not in seed or hi in grid or hi not in _union(desc, cat, _band_of(desc, cid)):
                    continue
                row = seed[cid]
                bp, pcs = row
                xs = [lo] + [g for g in grid if lo < g < hi] + [hi]
                if len(xs) != 3:
                    continue
                have = next((pcs[i] for i in range(1, len(bp)) if bp[i - 1] == lo and bp[i] == hi), None)
                if have is not None and poly.degree(have) == 2:
                    p = list(have)
                else:
                    ks = [row_value(row, lo), row_value(row, xs[1]), row_value(row, hi, left=True)]
                    ks = [F(round(k)) for k in ks]
                    p = _parabola(list(zip(xs, ks)), prec)
                    if poly.degree(p) != 2:
                        log("%s: the seed's knots %s make no parabola" % (cid, [str(k) for k in ks]))
                        continue
                end = row[1][-1] if bp and bp[-1] == hi else [F(round(poly.peval(p, hi))), 0, 0, 0, 0]
                src = "%s: the listed quadratic through the seed's knots" % s["id"]
                out += [_piece(cid, lo=_dec(lo), hi=_dec(hi), p=p, source=src),
                        _piece(cid, applies="T>=%s" % _dec(hi), p=end, source=src)]
                log("%s: a quadratic from %s to %s degC" % (cid, _dec(lo), _dec(hi)))
    return out


def with_offgrid(desc, cat, seed, log=print):
    """The catalogue with the fixed pieces above (the catalogue itself
    without `offgrid` in the vocabulary, or with nothing to add)."""
    voc = desc.data.get("vocabulary") or {}
    if "offgrid" not in voc:
        return cat
    g = desc.data["grid"]
    step = F(g["step"])
    grid = [F(g["from"]) + step * j for j in range(int((F(g["to"]) - F(g["from"])) / step) + 1)]
    given = _given(cat)
    added = _cold(desc, cat, seed, grid, step, given, log) + _quadratics(desc, cat, seed, grid, step, given, log)
    return dict(cat, statements=cat["statements"] + added) if added else cat


def on(voc):
    return (voc.get("listed_places") or {}).get("reach")


# Cubic pieces through whole knots where a chart states one, for the speed
# designer (a vocabulary with `cubic_knots`, such as `{"most": 4}`).
#
# The vocabulary's cubic step rises or falls by 2 kt over its span in one
# shape (+1, 0, +1 kt a grid step). Where a chart states a cubic piece of a
# free row over three grid steps (`piece_span` of degree 3, no element of its
# own), which its stated values may need to rise or fall by more or in
# another shape, the piece is an element through whole knots: the program
# chooses among the patterns of at most `most` kt a grid step, all of one
# sign, whose polynomial through those knots (c1 and c3 to the cubic's
# decimals, c2 and c0 to the chart's, the rounding split between the two
# ends) is a cubic. The step's own pattern is among them, so a row it fits
# may keep it.

def patterns(designer, lo, hi, most):
    """The relative knots of every monotone cubic pattern over [lo, hi],
    fewest knot changes first."""
    from .. import geometry
    n = (hi - lo) / designer.step
    if n != 3:
        return []
    cub = designer.voc["cubic"]
    out = []
    for d in itertools.product(range(-most, most + 1), repeat=3):
        if min(d) < 0 < max(d):
            continue
        knots = [sum(d[:j]) for j in range(4)]
        p = geometry.centred(geometry.poly_through(lo, knots, designer.step, cub["c1_decimals"], cub["c3_decimals"]),
                             lo, hi, knots[-1], designer.desc.data["precision"])
        if poly.degree(p) == 3:
            out.append((sum(abs(x) for x in d), knots))
    out.sort(key=lambda o: o[0])
    return [k for _, k in out]


def install(designer, st, rows, union, xs):
    """Each stated cubic of a free row over three grid steps, as an element
    of the patterns above (nothing without `cubic_knots` in the vocabulary)."""
    most = designer.voc.get("cubic_knots", {}).get("most")
    if not most:
        return
    for s in st("piece_span"):
        row = rows.get(s["curve"])
        if s.get("degree") != 3 or "element" in s or row is None or row.given is not None:
            continue
        lo, hi = F(s["lo"]), F(s["hi"])
        if lo not in xs or hi not in xs or lo not in union or hi not in union:
            continue
        if any(a < hi and lo < b for a, b, *_ in row.shifted) or \
                any(row.fixed_at(x) for x in (lo, (lo + hi) / 2, hi - F(1, 100))):
            continue
        pats = patterns(designer, lo, hi, int(most))
        if pats:
            row.shifted.append((lo, hi, pats, [None] * len(pats), True))
