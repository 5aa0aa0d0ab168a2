"""Pieces of a degree placed piece by piece, band by band and as a chart-wide count.

Pieces of a degree placed piece by piece, as a chart-wide count of the
speed designer (only for a vocabulary with `"place_counts": {}`).

A chart-wide `degree_places` with `pieces` [[curve, start]] says where every
piece of its degree lies. No band holds it as its own statement (it reads
every row), so a band solved again may put such a piece anywhere its cells
allow. Here it is a form count instead: the pieces of that degree that start
at no listed place, stated 0, which the rounds (`counts_by_form.rounds`) bring
home beside the chart's pieces by degree (together they put every piece on
its place). In the band program a dip, bump or cubic-step cell of that
degree counts where it starts off the list; a fixed piece counts as it
stands."""
from fractions import Fraction as F

from ...core import poly


def forms(cat, desc):
    """[(form, 0)] of the chart-wide lists of places, for a vocabulary that opts in."""
    if "place_counts" not in desc.data.get("vocabulary", {}):
        return []
    every = set(desc.curves())
    return [({"places": "outside", "degree": s["degree"], "pieces": s["pieces"], "count": 0}, 0)
            for s in cat["statements"] if s["kind"] == "degree_places" and "pieces" in s
            and set(s["curves"]) == every and not s.get("pending") and not s.get("conflict")]


def countable(f):
    return f.get("places") == "outside"


def _listed(f):
    return {(c, F(lo)) for c, lo in f["pieces"]}


def count(table, curves, f):
    """The pieces of the form's degree on these rows that start at no listed place."""
    listed, n = _listed(f), 0
    for c in curves:
        bp, pcs = table[c]
        for i, p in enumerate(pcs):
            if poly.degree(p) == f["degree"] and (i == 0 or (c, F(bp[i - 1])) not in listed):
                n += 1
    return n


def form(d, v, f):
    """The row's pieces of the degree off the list, as an expression."""
    cid, listed, out = v["id"], _listed(f), {}
    for ks in v["K"].values():
        for t, b in ks.items():
            if t[1:] != "a" or _degree(d, t[0]) != f["degree"]:
                continue
            if (cid, d._cell_start(v, ks)) not in listed:
                out[b] = out.get(b, 0) + 1
    for a, z, p in d.rows[cid].fixed:
        if poly.degree(p) == f["degree"] and (a is None or (cid, F(a)) not in listed):
            out[None] = out.get(None, 0) + 1
    return out


def _degree(d, letter):
    """The degree of the element whose cells take this letter."""
    if letter.upper() == d.cubic_letter:
        return 3
    return 2 if letter in d.dip_letters else None


# Pieces of a degree placed piece by piece, for the speed designer: a
# `degree_places` with `pieces` [[curve, start]] holds exactly those pieces of
# its degree over its curves. A row's listed start begins a cell of that
# degree there (a dip or bump for degree 2, a cubic step of either sign for
# 3, or the row's own element from there); every other row holds none.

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
