"""A band whose program finds no table within its limit, solved in two
stages, for the speed designer. The stated pieces by degree of a band's
census are priced, not bound, so a table that misses them is no less
feasible; yet with them priced the solver can spend its whole limit without
finding any table (band 13000 of the dry flaps-12 V1: 17 rows, 74 pieces, an
extent whose low end is the bottom of a dip). First the band is solved with
its census's pieces by degree left out, which finds a table holding every
other statement; then again with them, every free knot within `NEAR` knots
of that first table (the first table itself lies inside, so a table is
there to be found, and the program is a small one around it). The result
is the second table, or the first where the second finds none; either is
checked by the designer like any band's design. Only where asked
(`ZARN_DESIGN_STAGED=1`): a band that times out while trading counts in
the rounds keeps its rows anyway."""
from fractions import Fraction as F


NEAR = 1


def _without_degrees(cat, curves):
    """The catalogue with the band's census giving no pieces by degree."""
    out = []
    for s in cat["statements"]:
        if s["kind"] == "census" and "degrees" in s and set(s["curves"]) == set(curves):
            s = {k: v for k, v in s.items() if k != "degrees"}
        out.append(s)
    return dict(cat, statements=out)


def again(designer_cls, desc, cat, seed, band, time_limit, kw, log=print):
    """(rows, message) of the two stages for a band that found no table."""
    curves = [desc.curve(band, sl) for sl in desc.slots]
    if not any(s["kind"] == "census" and "degrees" in s and set(s["curves"]) == set(curves)
               for s in cat["statements"]):
        return None, "no census pieces by degree to leave out"
    first, msg = designer_cls(desc, _without_degrees(cat, curves), seed).band(band, time_limit=time_limit, **kw)
    if first is None:
        return None, "without its pieces by degree: " + msg
    log("band %d: a table without its census's pieces by degree; solved again near it" % band)
    d = designer_cls(desc, cat, dict(seed, **first))
    d.near = (first, NEAR)
    second, msg2 = d.band(band, time_limit=time_limit, **kw)
    return (second, msg2) if second is not None else (first, "near the first table: " + msg2)


def bound(designer, m, k, cid, x):
    """Knot k of row cid at x within NEAR knots of the first table's (only in the second stage)."""
    near = getattr(designer, "near", None)
    if near is None or cid not in near[0]:
        return
    bp, pcs = near[0][cid]
    from ...core import poly
    v = poly.peval(pcs[sum(1 for b in bp if x >= b)], x)
    m.add({k: 1}, float(v - near[1]) - 1e-6, float(v + near[1]) + 1e-6)
