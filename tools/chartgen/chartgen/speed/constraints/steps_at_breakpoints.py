"""Steps at breakpoints as a chart-wide count of the speed designer (only
for a vocabulary with `"step_counts": {}`).

A chart-wide `step_census` by `bins` that counts every step above 0 (the
places where two neighbouring pieces do not give one value) states how many
such places the chart has. The places follow from the pieces whose rounded
coefficients leave them off their whole knots: a cubic step (its c1 and c3
to the vocabulary's decimals) at either end, an end line whose constant term
is rounded (121.67 + 0.33333*T from 25 degC), a fixed piece through the
rounding split. In the band program each such choice counts its ends that
lie off the knot (found on the piece itself: the neighbouring cells are on
whole knots), a fixed piece as it stands; the count on a table, by which
the rounds keep a band's new rows or not, is the statement's own."""
from fractions import Fraction as F

from ...core import poly


def forms(cat, desc):
    """[(form, stated places)] of the chart-wide census of steps, for a vocabulary that opts in."""
    if "step_counts" not in desc.data.get("vocabulary", {}):
        return []
    every, out = set(desc.curves()), []
    for s in cat["statements"]:
        if s["kind"] == "step_census" and "bins" in s and set(s["curves"]) == every \
                and not s.get("pending") and not s.get("conflict"):
            n = stated_total(s["bins"], "0")
            if n is not None:
                out.append(({"steps": "off", "count": n}, n))
    return out


def countable(f):
    return f.get("steps") == "off"


def count(table, curves, f):
    """The breakpoints of these rows where the two pieces differ."""
    n = 0
    for c in curves:
        bp, pcs = table[c]
        n += sum(1 for i, b in enumerate(bp) if poly.peval(pcs[i], b) != poly.peval(pcs[i + 1], b))
    return n


def _off(d, y):
    unit = F(d.voc.get("knot_unit", "1"))
    return y / unit != round(y / unit)


def form(d, v, f):
    """The row's steps as an expression: its choices' ends off the knots."""
    cid, row, out = v["id"], d.rows[v["id"]], {}

    def add(k, a):
        if a:
            out[k] = out.get(k, 0) + a
    for ks in v["K"].values():
        for t, b in ks.items():
            if t[1:] != "a" or not (t[0].upper() == d.cubic_letter or t[0] in d.dip_letters):
                continue
            a = d._cell_start(v, ks)
            p = d._element(t[0], a)
            span = d.cubic_span if t[0].upper() == d.cubic_letter else d.dip_letters[t[0]]
            add(b, _off(d, poly.peval(p, a)) + _off(d, poly.peval(p, a + span)))
    if d.xs:
        for s, b in v["tail"].items():
            if not isinstance(s, tuple) and s != 0:
                add(b, int(_off(d, d._tail(row, s, d.xs[-1]))))
    for a, z, p in row.fixed:
        add(None, sum(1 for x in (a, z) if x is not None and _off(d, poly.peval(p, F(x)))))
    return out


def stated_total(bins, tol):
    """The stated number above tol of a census by bins (stretches, steps): the counts of the bins
    that no other bin holds, when they cover everything above tol; else
    None."""
    def lo(b):
        return (F(b["above"]), False) if "above" in b else (F(b["from"]), True) if "from" in b else (None, True)

    def hi(b):
        return (F(b["to"]), True) if "to" in b else (F(b["below"]), False) if "below" in b else (None, True)
    outer = [b for b in bins if not any(o is not b and _inside(b, o, lo, hi) for o in bins)]
    outer.sort(key=lambda b: lo(b)[0] if lo(b)[0] is not None else F(-10 ** 6))
    if not outer or lo(outer[0]) != (F(tol), False) or hi(outer[-1])[0] is not None:
        return None
    for a, b in zip(outer, outer[1:]):
        if hi(a)[0] != lo(b)[0] or hi(a)[1] == lo(b)[1]:  # a gap or an overlap
            return None
    return sum(b["count"] for b in outer)


def _inside(b, o, lo, hi):
    """Bin b within bin o."""
    (bl, bc), (ol, oc) = lo(b), lo(o)
    (bh, bhc), (oh, ohc) = hi(b), hi(o)
    low_ok = ol is None or (bl is not None and (bl > ol or bl == ol and (oc or not bc)))
    high_ok = oh is None or (bh is not None and (bh < oh or bh == oh and (ohc or not bhc)))
    return low_ok and high_ok
