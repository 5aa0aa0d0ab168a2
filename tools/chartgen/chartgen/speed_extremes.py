"""An `extreme_at` with its value over one grid cell of a free row (too
short for the speed designer's turning elements, which span two or three
cells): the row takes the stated value at the stated place and no lower
(for a `min`; no higher for a `max`) at every sample of the cell, so that
only a curved cell turning there can hold it."""
from fractions import Fraction as F


def hold(designer, st):
    m, xs = designer.m, designer.xs
    for s in st("extreme_at"):
        c = s["curve"]
        if "value" not in s or designer.rv.get(c) is None:
            continue
        lo, hi, at = F(s["lo"]), F(s["hi"]), F(s["at"])
        if lo not in xs or hi not in xs or xs.index(hi) - xs.index(lo) != 1:
            continue
        v, tol = F(s["value"]), F(s.get("value_tol", "0"))
        m.add(designer.expr(c, at), float(v - tol) - 1e-7, float(v + tol) + 1e-7)
        sign = 1 if s["which"] == "min" else -1
        for x in designer.samples(lo, hi):
            e = {k: sign * a for k, a in designer.expr(c, x).items()}
            m.add(e, lo=sign * float(v) - 1e-7)
