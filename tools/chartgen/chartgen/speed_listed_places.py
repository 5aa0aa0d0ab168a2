"""Listed coefficients placed where the chart lists its curved pieces (only
for a vocabulary with `"listed_places": {"reach": N}`): where a
`coef_magnitudes` value is held by no piece of the seed and a
`degree_places` lists every piece of a degree place by place, the seed's
piece at such a place may give way to an element through whole knots
(moving by at most N kt a grid cell, over the piece's two or three cells)
whose polynomial holds the value. The element keeps the chart's forms: it is
of a form a complete `form_counts` lists for its degree, its squared and
cubed terms in every census's `c2_set` and `c3_set`, each coefficient a
`coef_set` bounds within it, and every value a `coef_magnitudes` holds on
the seed stays held. Of those, the element nearest the seed's knots there
(the fewest knot changes, its level free) is taken, then the band order;
the place becomes a `piece_span` with the element (its knots checked, so
that the band is solved again around it). No element ends where an exact
extent of its row is stated at that one temperature: its rounded
coefficients leave its ends a few hundred-thousandths off the knots."""
import itertools
from fractions import Fraction as F

from . import verify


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
    from .kinds import form_holds
    d = verify.degree(p)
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
    from .speed_listed import _missing
    return {s["id"]: set(s["values"]) - set(_missing(s, table)) for s in cat["statements"]
            if s["kind"] == "coef_magnitudes" and not s.get("pending") and not s.get("conflict")}


def candidates(designer, desc, cat, seed, s, values, placed):
    """(distance, curve, lo, hi, knots, degree, values held) at the listed places, nearest first."""
    from .speed_design import _centred, _poly_through
    from .speed_listed import _holds, _value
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
        if verify.degree(pcs[i]) != d or n.denominator != 1 or not 2 <= n <= 3 or _stated(cat, cid, i, lo, hi) \
                or _pinned(cat, cid, (lo, hi)):
            continue
        knots = [_value(seed[cid], lo + step * j) for j in range(int(n) + 1)]
        for steps in itertools.product(range(-reach, reach + 1), repeat=int(n)):
            rel = [sum(steps[:j]) for j in range(int(n) + 1)]
            p = _centred(_poly_through(lo, rel, step, cub["c1_decimals"], cub["c3_decimals"]), lo, hi, rel[-1],
                         desc.data["precision"])
            if verify.degree(p) != d or not _allowed(cat, p, lo, hi):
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
