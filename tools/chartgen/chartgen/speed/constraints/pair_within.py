"""Two rows' distance as the speed designer holds it: a `pair_within` (each
pair within `max` of each other over [lo, hi]) at every sample, and the
`min` of a two-row `spread` (their largest difference over [lo, hi] at least
that much: reached at some sample, either row above; the statement's
`element.at` adds the temperatures where a curved piece reaches it between
the samples)."""
from fractions import Fraction as F


BIG = 300  # kt: more than two rows of a speed chart are ever apart


def hold(designer, st):
    from .. import geometry
    m = designer.m
    for s in st("pair_within"):
        most = float(F(s["max"]))
        for a, b in s["pairs"]:
            for x in designer.samples(F(s["lo"]), F(s["hi"])):
                m.add(geometry.sub(designer.expr(a, x), designer.expr(b, x)), -most - 1e-6, most + 1e-6)
    for j, s in enumerate(st("spread")):
        if "min" not in s or len(s["curves"]) != 2:
            continue
        a, b = s["curves"]
        least = float(F(s["min"]))
        reach = {}
        xs = set(designer.samples(F(s["lo"]), F(s["hi"]))) | {F(x) for x in s.get("element", {}).get("at", [])}
        for i, x in enumerate(sorted(xs)):
            d = geometry.sub(designer.expr(a, x), designer.expr(b, x))
            for sign in (1, -1):
                z = m.binary("spread%d.%d.%d" % (j, i, sign))
                reach[z] = 1
                # z: sign * d >= least here
                m.add({**{k: sign * v for k, v in d.items()}, z: -BIG}, lo=least - BIG)
        m.add(reach, lo=1)
