"""A chart-wide `value_extent` marked pending (its ends not yet reached by
any row) still bounds the values: a band the speed designer solves again
keeps every free row within its least and greatest value at the samples of
its stretch, so that what waits is only the reaching."""
from fractions import Fraction as F


def hold(designer, curves):
    m, cs = designer.m, set(curves)
    for s in designer.cat["statements"]:
        if s["kind"] != "value_extent" or not s.get("pending") or s.get("conflict"):
            continue
        tol = F(s.get("tol", "0"))
        for c in (c for c in s["curves"] if c in cs and designer.rv.get(c) is not None):
            for x in designer.samples(F(s["lo"]), F(s["hi"])):
                m.add(designer.expr(c, x), float(F(s["min"]) - tol) - 1e-7, float(F(s["max"]) + tol) + 1e-7)
