"""A `spread` of more than two rows with a `max`, as the speed designer
holds it where the vocabulary asks (`spreads`): at every sample of [lo, hi]
two variables bound the rows from above and below and lie within `max` of
each other; with `beyond` (eps) some pair of the rows is more than `max`
apart at hi + eps, so that the stretch ends where the statement says."""
from fractions import Fraction as F

from .pair_within import BIG


def hold(designer, st):
    if not designer.voc.get("spreads"):
        return
    from .. import geometry
    m = designer.m
    for j, s in enumerate(st("spread")):
        if "max" not in s or len(s["curves"]) <= 2:
            continue
        cs, most = s["curves"], F(s["max"])
        lo, hi = F(s["lo"]), F(s["hi"])
        for i, x in enumerate(sorted(set(designer.samples(lo, hi)))):
            top = m.var("spread%d.top%d" % (j, i), 0, 2 * BIG, integer=False)
            low = m.var("spread%d.low%d" % (j, i), 0, 2 * BIG, integer=False)
            for c in cs:
                m.add(geometry.sub({top: 1}, designer.expr(c, x)), lo=0)
                m.add(geometry.sub(designer.expr(c, x), {low: 1}), lo=0)
            m.add({top: 1, low: -1}, hi=float(most) - 1e-7)
        if "beyond" not in s:
            continue
        x, apart = hi + F(s["beyond"]), {}
        for a in cs:
            for b in cs:
                if a != b:  # z: row a more than `max` above row b at x
                    z = m.binary("spread%d.beyond.%s.%s" % (j, a, b))
                    apart[z] = 1
                    m.add({**geometry.sub(designer.expr(a, x), designer.expr(b, x)), z: -BIG},
                          lo=float(most) + 1e-6 - BIG)
        m.add(apart, lo=1)
