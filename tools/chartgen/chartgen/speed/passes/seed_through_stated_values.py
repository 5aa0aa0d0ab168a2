"""A seed through the stated values, and the seed's pieces kept as fixed elements.

A seed on whole knots through the stated values, for a speed chart that
states a few rows of a few bands and no related table to start from.

`value_seed` gives each stated row its values (straight between them, level
beyond); here a band stating more than `few` rows has each row it states
nowhere laid between its nearest stated rows by slot, and every band between
the nearest such bands by altitude, rounded to whole knots at the grid
temperatures. The rows given in full are kept as written; a `piece_span`
with an `element` (relative whole knots every grid step) is laid in place.

`unions` gives the design a band's union where the sheet states only the
band's lowest and highest breakpoint."""
from fractions import Fraction as F

from ...core import poly
from ..vocabulary import dec


def by_weight(desc, cat, few=4):
    """{curve: (bp, pieces)} on the descriptor's grid, straight between whole knots."""
    from .. import seed_files
    from .. import geometry
    rows = seed_files.value_seed(desc, cat)
    marked = {desc.curve(m["band"], k) for m in desc.marks for k in m["slots"]}
    stated = {s["curve"] for s in cat["statements"] if s["kind"] == "value"} - marked
    grid = rows[desc.curve(desc.bands[0], desc.slots[0])][0]

    def knots_of(band, k):
        bp, pcs = rows[desc.curve(band, k)]
        return [poly.peval(pcs[i + 1], x) for i, x in enumerate(grid)]

    def between(a, z, f):
        return [u + f * (v - u) for u, v in zip(a, z)]
    knots = {}
    for band in desc.bands:
        have = [k for k in desc.slots if desc.curve(band, k) in stated]
        for k in desc.slots if len(have) > few else []:
            lo = max([j for j in have if j <= k], default=min(have))
            hi = min([j for j in have if j >= k], default=max(have))
            knots[band, k] = between(knots_of(band, lo), knots_of(band, hi), F(k - lo, hi - lo) if hi != lo else F(0))
    done = sorted({b for b, _ in knots})
    out = {}
    for band in desc.bands:
        lo = max([b for b in done if b <= band], default=done[0])
        hi = min([b for b in done if b >= band], default=done[-1])
        f = F(band - lo, hi - lo) if hi != lo else F(0)
        for k in desc.slots:
            ks = [F(round(v)) for v in between(knots[lo, k], knots[hi, k], f)]
            lines = [[ka - (kz - ka) / (z - a) * a, (kz - ka) / (z - a), 0, 0, 0]
                     for a, z, ka, kz in zip(grid, grid[1:], ks, ks[1:])]
            out[desc.curve(band, k)] = (list(grid), [[F(v) for v in p] for p in
                                                     [[ks[0], 0, 0, 0, 0]] + lines + [[ks[-1], 0, 0, 0, 0]]])
    given = {s["curve"]: s["bp"] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
    out.update({c: ([F(x) for x in bp], [None] * (len(bp) + 1)) for c, bp in given.items()})
    for s in cat["statements"]:
        if s["kind"] == "piece" and s["curve"] in given:
            out[s["curve"]][1][s["index"]] = [F(s["coefs"].get("c%d" % j, "0")) for j in range(5)]
        if s["kind"] == "piece_span" and "element" in s and s["curve"] not in given:
            bp, pcs = out[s["curve"]]
            i = bp.index(F(s["lo"]))
            v = poly.peval(pcs[i + 1], bp[i])
            p = geometry.poly_through(s["lo"], [v + k for k in s["element"]["knots"]], F(desc.data["grid"]["step"]),
                                      5, 9)
            for j in range(len(s["element"]["knots"]) - 1):
                pcs[i + 1 + j] = p
    return out


def unions(desc, cat):
    """For the design only: a band census stating its lowest and highest
    breakpoint (`bp_range`) and no union has as its union every grid
    temperature between them and its highest where that is off the grid (the
    designer lays its rows on the knots of a union). Census statements, to be
    handed to `speed.design.generate` as `extra`."""
    g = desc.data["grid"]
    out = []
    for s in cat["statements"]:
        if s["kind"] != "census" or "bp_range" not in s or "bp_union" in s:
            continue
        lo, hi = (F(x) for x in s["bp_range"])
        xs = [F(g["from"]) + F(g["step"]) * j for j in range(int((F(g["to"]) - F(g["from"])) / F(g["step"])) + 1)]
        union = [x for x in xs if lo <= x <= hi] + ([hi] if hi not in xs else [])
        out.append({"id": s["id"] + ".union", "kind": "census", "source": s["source"] + " (the design's union)",
                    "curves": s["curves"], "bp_union": [dec(x) for x in union]})
    return out


# The seed's pieces kept as fixed elements (`seed_elements`), less those a
# statement the seed misses runs through: where a band's seed rows miss a
# statement, the elements of the rows it reads that overlap its stretch are
# left to the band's program, so that the rows can move there (the dry
# flaps-0 V1's band 13000: the 22000-lb row's quadratic from 5 to 15 degC
# held that row at 116 kt at 15 degC, where the wet chart's largest
# reduction on the 21000-lb row alone needs it lower). Bands whose seed rows
# hold every statement keep every element, so a table that holds comes back
# as it is.

def release(desc, cat, seed, elements):
    """`elements` (piece_between statements on the seed's pieces) less those a missed statement overlaps."""
    from .. import geometry
    if not elements:
        return elements
    by_id = {s["id"]: s for s in cat["statements"]}
    free = []  # (curve, lo, hi) stretches of missed statements
    for band in desc.bands:
        curves = [desc.curve(band, s) for s in desc.slots]
        if not all(c in seed for c in curves):
            continue
        for sid, _ in geometry.failing(cat, {c: seed[c] for c in curves}, curves, desc.sum_order):
            s = by_id.get(sid)
            if s is None:
                continue
            lo = F(s["lo"]) if s.get("lo") is not None else None
            hi = F(s["hi"]) if s.get("hi") is not None else None
            if s.get("x") is not None:
                lo = hi = F(s["x"])
            free += [(c, lo, hi) for c in geometry.curves_read(s) if c in curves]
    if not free:
        return elements

    def overlaps(e):
        a, b = F(e["lo"]), F(e["hi"])
        return any(c == e["curve"] and (lo is None or lo <= b) and (hi is None or a <= hi) for c, lo, hi in free)
    return [e for e in elements if not overlaps(e)]
