"""Listed coefficients placed on the seed before the design, for the speed designer."""
import itertools
from fractions import Fraction as F

from ...core import poly
from .. import geometry
from ..band_program import Designer
from ..constraints.listed import on, row_value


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
