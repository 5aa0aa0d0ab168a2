"""Pieces of a degree placed piece by piece, for the speed designer: a
`degree_places` with `pieces` [[curve, start]] holds exactly those pieces of
its degree over its curves. A row's listed start begins a cell of that
degree there (a dip or bump for degree 2, a cubic step of either sign for
3, or the row's own element from there); every other row holds none."""
from fractions import Fraction as F


def hold(d, s, curves):
    """The statement's places as constraints on the band's program (d the
    band's Designer, its rows' variables made)."""
    m, xs, deg = d.m, d.xs, s["degree"]
    at = {}
    for c, lo in s["pieces"]:
        at.setdefault(c, []).append(F(lo))
    for c in curves:
        v = d.rv.get(c)
        if v is None or c not in s["curves"]:
            continue
        starts = at.get(c, [])
        m.eq(dict(v["deg%d" % deg]), len(starts))
        for lo in starts:
            if lo not in xs or any(a == lo for a, *_ in d.rows[c].shifted):
                continue  # an element from there, or a piece the row holds fixed
            cell = v["K"].get(xs.index(lo) + 1, {})
            here = {b: 1 for t, b in cell.items() if t[1:] == "a" and _degree(d, t[0]) == deg}
            if here:
                m.add(here, 1)


def _degree(d, letter):
    """The degree of the element whose cells take this letter."""
    if letter.upper() == d.cubic_letter:
        return 3
    return 2 if letter in d.dip_letters else None
