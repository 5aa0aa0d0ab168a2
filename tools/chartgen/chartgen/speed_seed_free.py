"""The seed's pieces kept as fixed elements (`seed_elements`), less those a
statement the seed misses runs through: where a band's seed rows miss a
statement, the elements of the rows it reads that overlap its stretch are
left to the band's program, so that the rows can move there (the dry
flaps-0 V1's band 13000: the 22000-lb row's quadratic from 5 to 15 degC
held that row at 116 kt at 15 degC, where the wet chart's largest
reduction on the 21000-lb row alone needs it lower). Bands whose seed rows
hold every statement keep every element, so a table that holds comes back
as it is."""
from fractions import Fraction as F


def release(desc, cat, seed, elements):
    """`elements` (piece_between statements on the seed's pieces) less those a missed statement overlaps."""
    from .speed_design import _names, failing
    if not elements:
        return elements
    by_id = {s["id"]: s for s in cat["statements"]}
    free = []  # (curve, lo, hi) stretches of missed statements
    for band in desc.bands:
        curves = [desc.curve(band, s) for s in desc.slots]
        if not all(c in seed for c in curves):
            continue
        for sid, _ in failing(cat, {c: seed[c] for c in curves}, curves, desc.sum_order):
            s = by_id.get(sid)
            if s is None:
                continue
            lo = F(s["lo"]) if s.get("lo") is not None else None
            hi = F(s["hi"]) if s.get("hi") is not None else None
            if s.get("x") is not None:
                lo = hi = F(s["x"])
            free += [(c, lo, hi) for c in _names(s) if c in curves]
    if not free:
        return elements

    def overlaps(e):
        a, b = F(e["lo"]), F(e["hi"])
        return any(c == e["curve"] and (lo is None or lo <= b) and (hi is None or a <= hi) for c, lo, hi in free)
    return [e for e in elements if not overlaps(e)]
