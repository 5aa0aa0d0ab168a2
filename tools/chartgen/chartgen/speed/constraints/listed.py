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


# Listed coefficients placed where the chart lists its curved pieces (only
# for a vocabulary with `"listed_places": {"reach": N}`): where a
# `coef_magnitudes` value is held by no piece of the seed and a
# `degree_places` lists every piece of a degree place by place, the seed's
# piece at such a place may give way to an element through whole knots
# (moving by at most N kt a grid cell, over the piece's two or three cells)
# whose polynomial holds the value. The element keeps the chart's forms: it is
# of a form a complete `form_counts` lists for its degree, its squared and
# cubed terms in every census's `c2_set` and `c3_set`, each coefficient a
# `coef_set` bounds within it, and every value a `coef_magnitudes` holds on
# the seed stays held. Of those, the element nearest the seed's knots there
# (the fewest knot changes, its level free) is taken, then the band order;
# the place becomes a `piece_span` with the element (its knots checked, so
# that the band is solved again around it). No element ends where an exact
# extent of its row is stated at that one temperature: its rounded
# coefficients leave its ends a few hundred-thousandths off the knots.

def on(voc):
    return (voc.get("listed_places") or {}).get("reach")


def listed(cat):
    """{(curve, start): degree} of the places a `degree_places` lists piece by piece."""
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "degree_places" and "pieces" in s and not s.get("pending") and not s.get("conflict"):
            for c, x in s["pieces"]:
                out[c, None if x is None else F(x)] = s["degree"]
    return out


def _allowed(cat, p, lo, hi):
    """The piece keeps the chart's forms of its degree and its coefficient sets."""
    from ...statements.shared import form_holds
    d = poly.degree(p)
    for s in cat["statements"]:
        if s.get("pending") or s.get("conflict"):
            continue
        if s["kind"] == "form_counts" and s.get("complete") and any(f.get("degree") == d for f in s["forms"]) \
                and not any(form_holds(f, p, lo, hi) for f in s["forms"] if f.get("degree") == d):
            return False
        for key, k in (("c2_set", 2), ("c3_set", 3)):
            if s["kind"] == "census" and key in s and d >= 2 and p[k] and p[k] not in {F(x) for x in s[key]}:
                return False
        if s["kind"] == "coef_set" and d >= s.get("min_degree", 0):
            v = abs(p[int(s["coef"][1])])
            if v and not (any((v / F(m)).denominator == 1 for m in s.get("multiples", []))
                          or v in {abs(F(x)) for x in s.get("values", [])}):
                return False
    return True


def _stated(cat, cid, i, lo, hi):
    """The curve given in full, or its piece i (from lo to hi) stated."""
    for s in cat["statements"]:
        if s.get("curve") != cid:
            continue
        if s["kind"] == "shape" and s.get("given") or s["kind"] == "piece" and s.get("index") == i:
            return True
        if s["kind"] in ("piece_between", "piece_on") and F(s["lo"]) < hi and lo < F(s["hi"]):
            return True
    return False


def _pinned(cat, cid, xs):
    """A stated extent of the row at exactly one of these temperatures (its bounds exact): an element's
    rounded coefficients leave its ends a few hundred-thousandths off their knots, which such a bound may not
    allow."""
    return any(s["kind"] == "value_extent" and cid in s["curves"] and s["lo"] == s["hi"] and F(s["lo"]) in xs
               and not F(s.get("tol", "0")) and not s.get("pending") and not s.get("conflict")
               for s in cat["statements"])


def _held(cat, table):
    """{statement id: values held} of the chart's `coef_magnitudes` on the table."""
    return {s["id"]: set(s["values"]) - set(_missing(s, table)) for s in cat["statements"]
            if s["kind"] == "coef_magnitudes" and not s.get("pending") and not s.get("conflict")}


def candidates(designer, desc, cat, seed, s, values, placed):
    """(distance, curve, lo, hi, knots, degree, values held) at the listed places, nearest first."""
    from .. import geometry
    reach = on(designer.voc)
    if not reach:
        return []
    cub, step = designer.voc["cubic"], designer.step
    stated = {(e["curve"], F(e["lo"])) for e in cat["statements"] if e["kind"] == "piece_span" and "element" in e}
    before = _held(cat, seed)
    out = []
    for (cid, lo), d in sorted(listed(cat).items(), key=lambda e: (desc.curves().index(e[0][0]), e[0][1] or 0)):
        if cid not in seed or lo is None or (cid, lo) in stated or cid in placed:
            continue
        bp, pcs = seed[cid]
        if lo not in bp or bp.index(lo) + 1 >= len(bp):
            continue
        i = bp.index(lo) + 1
        hi = bp[i]
        n = (hi - lo) / step
        if poly.degree(pcs[i]) != d or n.denominator != 1 or not 2 <= n <= 3 or _stated(cat, cid, i, lo, hi) \
                or _pinned(cat, cid, (lo, hi)):
            continue
        knots = [row_value(seed[cid], lo + step * j) for j in range(int(n) + 1)]
        for steps in itertools.product(range(-reach, reach + 1), repeat=int(n)):
            rel = [sum(steps[:j]) for j in range(int(n) + 1)]
            p = geometry.centred(geometry.poly_through(lo, rel, step, cub["c1_decimals"], cub["c3_decimals"]), lo, hi,
                                 rel[-1], desc.data["precision"])
            if poly.degree(p) != d or not _allowed(cat, p, lo, hi):
                continue
            got = _holds(p, s, values)
            if not got:
                continue
            trial = dict(seed)
            trial[cid] = (bp, pcs[:i] + [[p[0] + knots[0]] + p[1:]] + pcs[i + 1:])
            after = _held(cat, trial)
            if any(not before[k] <= after[k] for k in before):
                continue  # a value this piece alone held would be lost
            offs = sorted(k - r for k, r in zip(knots, rel))
            v = offs[len(offs) // 2]
            dist = sum(abs(k - r - v) for k, r in zip(knots, rel))
            out.append((dist, cid, lo, hi, rel, d, got))
    out.sort(key=lambda c: (-len(c[6]), c[0]))
    return out


def exhaustive(cat, cid, d):
    """A `degree_places` lists the pieces of degree d on this curve place by place: no other place may hold one."""
    return any(s["kind"] == "degree_places" and "pieces" in s and s["degree"] == d and cid in s["curves"]
               and not s.get("pending") and not s.get("conflict") for s in cat["statements"])


# Listed coefficients placed: where a chart states that some coefficients
# occur in its curved pieces (`coef_magnitudes`: each value, up to its sign, a
# coefficient of a piece of at least `min_degree`) and no row of the seed
# holds one, an element through whole knots (steps of at most 1 kt per grid
# step, over two or three grid steps) whose polynomial holds it is placed on a
# row whose seed knots already follow that pattern, over cells of lines and
# levels only. The place becomes a `piece_span` with the `element`, added to
# the design's own copy of the catalogue (never saved): its band is solved
# again with the element, and once the seed holds the value nothing is added,
# so regenerating is repeatable. Bands with the fewest curved pieces come
# first, then the element that holds the most values still missing, then the
# descriptor's order of bands, rows and temperatures.

def _missing(s, seed):
    """The values of s that no piece of the seed holds."""
    ks = [int(c[1]) for c in s["coefs"]]
    least = s.get("min_degree", 0)
    held = {abs(p[k]) for c in s["curves"] if c in seed for p in seed[c][1]
            if poly.degree(p) >= least for k in ks}
    return [v for v in s["values"] if abs(F(v)) not in held]


def _holds(p, s, values):
    ks = [int(c[1]) for c in s["coefs"]]
    if poly.degree(p) < s.get("min_degree", 0):
        return []
    return [v for v in values if any(abs(p[k]) == abs(F(v)) for k in ks)]


def _plain(row, lo, hi):
    """The seed row is lines and levels over [lo, hi]."""
    bp, pcs = row
    return all(poly.degree(pcs[i]) <= 1 for i in range(len(pcs))
               if (i == 0 or bp[i - 1] < hi) and (i == len(bp) or bp[i] > lo))


def _candidates(designer, desc, cat, seed, band, s, values, placed):
    """(curve, lo, hi, knots, values held) where an element holding some of
    the values fits the band's seed rows, clear of the places `placed`
    {curve: [(lo, hi)]} already taken."""
    from .. import geometry
    curves = [desc.curve(band, sl) for sl in desc.slots]
    st = geometry.Statements(cat, curves)
    census = next((c for c in st("census") if "bp_union" in c), None)
    if census is None or not all(c in seed for c in curves):
        return []
    union = [F(b) for b in census["bp_union"]]
    on_grid = [b for b in union if b in designer.grid]
    if not on_grid:
        return []
    xs = [g for g in designer.grid if on_grid[0] <= g <= on_grid[-1]]
    cub = designer.voc["cubic"]
    out = []
    for cid in curves:
        row = geometry.Row(cid, st, xs)
        if row.given:
            continue
        for i, lo in enumerate(xs):
            for n in (3, 2):
                if i + n >= len(xs) or lo not in union or xs[i + n] not in union:
                    continue
                hi = xs[i + n]
                taken = [(a, b) for a, b, *_ in row.shifted] + [(F(e["lo"]), F(e["hi"])) for e in st("extreme_at")
                                                                 if e["curve"] == cid] + placed.get(cid, [])
                if any(row.fixed_at(x) for x in (lo, (lo + hi) / 2, hi - F(1, 100))) or \
                        any(a < hi and lo < b for a, b in taken) or not _plain(seed[cid], lo, hi):
                    continue
                knots = [row_value(seed[cid], lo + designer.step * j) for j in range(n + 1)]
                rel = [k - knots[0] for k in knots]
                if any(k.denominator != 1 for k in knots) or any(abs(b - a) > 1 for a, b in zip(rel, rel[1:])):
                    continue
                p = geometry.centred(geometry.poly_through(lo, [int(k) for k in rel], designer.step, cub["c1_decimals"],
                                                           cub["c3_decimals"]), lo, hi, rel[-1], desc.data["precision"])
                got = _holds(p, s, values) if not exhaustive(cat, cid, poly.degree(p)) else []
                if got:
                    out.append((cid, lo, hi, [int(k) for k in rel], poly.degree(p), got))
    return out


def with_placements(desc, cat, seed, log=print):
    """The catalogue with a `piece_span` element for each listed coefficient
    the seed lacks (the catalogue itself when none is missing)."""
    from ..band_program import Designer
    listed = [s for s in cat["statements"] if s["kind"] == "coef_magnitudes"
              and not s.get("pending") and not s.get("conflict")]
    todo = [(s, _missing(s, seed)) for s in listed]
    todo = [(s, m) for s, m in todo if m]
    if not todo:
        return cat
    designer = Designer(desc, cat, seed)
    curved = {b: sum(1 for sl in desc.slots if desc.curve(b, sl) in seed
                     for p in seed[desc.curve(b, sl)][1] if poly.degree(p) >= 2) for b in desc.bands}
    bands = sorted(desc.bands, key=lambda b: (curved[b], desc.bands.index(b)))
    added, placed = [], {}
    for s, missing in todo:
        while missing:
            found = [c for b in bands for c in _candidates(designer, desc, cat, seed, b, s, missing, placed)]
            anew = not found  # a listed place's piece given way: its knots checked, so that its band is solved again
            if anew:  # at a place the chart lists for the degree, nearest its knots
                found = [c[1:] for c in candidates(designer, desc, cat, seed, s, missing,
                                                                         placed)][:1]
            if not found:
                log("%s: no place holds %s" % (s["id"], missing))
                break
            cid, lo, hi, knots, deg, got = max(found, key=lambda c: (len(c[5]), -found.index(c)))
            added.append({"id": "%s.placed.%s.%s" % (s["id"], cid, lo), "kind": "piece_span",
                          "source": "%s: a piece holding %s" % (s["source"], ", ".join(got)),
                          "curve": cid, "lo": str(lo), "hi": str(hi), "degree": deg,
                          "element": {"knots": knots} if anew else {"knots": knots, "centred": True}})
            placed.setdefault(cid, []).append((lo, hi))
            log("%s: %s placed on %s from %s to %s degC" % (s["id"], ", ".join(got), cid, lo, hi))
            missing = [v for v in missing if v not in got]
    return dict(cat, statements=cat["statements"] + added) if added else cat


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
