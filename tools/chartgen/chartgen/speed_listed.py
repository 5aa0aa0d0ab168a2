"""Listed coefficients placed: where a chart states that some coefficients
occur in its curved pieces (`coef_magnitudes`: each value, up to its sign, a
coefficient of a piece of at least `min_degree`) and no row of the seed
holds one, an element through whole knots (steps of at most 1 kt per grid
step, over two or three grid steps) whose polynomial holds it is placed on a
row whose seed knots already follow that pattern, over cells of lines and
levels only. The place becomes a `piece_span` with the `element`, added to
the design's own copy of the catalogue (never saved): its band is solved
again with the element, and once the seed holds the value nothing is added,
so regenerating is repeatable. Bands with the fewest curved pieces come
first, then the element that holds the most values still missing, then the
descriptor's order of bands, rows and temperatures."""
import itertools
from fractions import Fraction as F

from . import speed_listed_places, verify


def _missing(s, seed):
    """The values of s that no piece of the seed holds."""
    ks = [int(c[1]) for c in s["coefs"]]
    least = s.get("min_degree", 0)
    held = {abs(p[k]) for c in s["curves"] if c in seed for p in seed[c][1]
            if verify.degree(p) >= least for k in ks}
    return [v for v in s["values"] if abs(F(v)) not in held]


def _holds(p, s, values):
    ks = [int(c[1]) for c in s["coefs"]]
    if verify.degree(p) < s.get("min_degree", 0):
        return []
    return [v for v in values if any(abs(p[k]) == abs(F(v)) for k in ks)]


def _value(row, x):
    bp, pcs = row
    return verify.peval(pcs[sum(1 for b in bp if x >= b)], x)


def _plain(row, lo, hi):
    """The seed row is lines and levels over [lo, hi]."""
    bp, pcs = row
    return all(verify.degree(pcs[i]) <= 1 for i in range(len(pcs))
               if (i == 0 or bp[i - 1] < hi) and (i == len(bp) or bp[i] > lo))


def _candidates(designer, desc, cat, seed, band, s, values, placed):
    """(curve, lo, hi, knots, values held) where an element holding some of
    the values fits the band's seed rows, clear of the places `placed`
    {curve: [(lo, hi)]} already taken."""
    from .speed_design import Row, Statements, _centred, _poly_through
    curves = [desc.curve(band, sl) for sl in desc.slots]
    st = Statements(cat, curves)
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
        row = Row(cid, st, xs)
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
                knots = [_value(seed[cid], lo + designer.step * j) for j in range(n + 1)]
                rel = [k - knots[0] for k in knots]
                if any(k.denominator != 1 for k in knots) or any(abs(b - a) > 1 for a, b in zip(rel, rel[1:])):
                    continue
                p = _centred(_poly_through(lo, [int(k) for k in rel], designer.step, cub["c1_decimals"],
                                           cub["c3_decimals"]), lo, hi, rel[-1], desc.data["precision"])
                got = _holds(p, s, values) if not speed_listed_places.exhaustive(cat, cid, verify.degree(p)) else []
                if got:
                    out.append((cid, lo, hi, [int(k) for k in rel], verify.degree(p), got))
    return out


def with_placements(desc, cat, seed, log=print):
    """The catalogue with a `piece_span` element for each listed coefficient
    the seed lacks (the catalogue itself when none is missing)."""
    from .speed_design import Designer
    listed = [s for s in cat["statements"] if s["kind"] == "coef_magnitudes"
              and not s.get("pending") and not s.get("conflict")]
    todo = [(s, _missing(s, seed)) for s in listed]
    todo = [(s, m) for s, m in todo if m]
    if not todo:
        return cat
    designer = Designer(desc, cat, seed)
    curved = {b: sum(1 for sl in desc.slots if desc.curve(b, sl) in seed
                     for p in seed[desc.curve(b, sl)][1] if verify.degree(p) >= 2) for b in desc.bands}
    bands = sorted(desc.bands, key=lambda b: (curved[b], desc.bands.index(b)))
    added, placed = [], {}
    for s, missing in todo:
        while missing:
            found = [c for b in bands for c in _candidates(designer, desc, cat, seed, b, s, missing, placed)]
            anew = not found  # a listed place's piece given way: its knots checked, so that its band is solved again
            if anew:  # at a place the chart lists for the degree, nearest its knots
                found = [c[1:] for c in speed_listed_places.candidates(designer, desc, cat, seed, s, missing,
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
