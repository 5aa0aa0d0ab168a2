"""Pieces of a stated degree on both sides of listed breakpoints
(`degree_beside`, such as "the same linear piece holds on both sides"):
`degrees(design, deg, fixed)` gives them that degree in the fit, before the
fit chooses the other pieces' degrees to meet the chart's counts."""
from fractions import Fraction as F


def degrees(design, deg, fixed):
    for s in design._st("degree_beside"):
        for c, x in s["at"]:
            if c not in design.bp:
                continue
            i = design.bp[c].index(F(x))
            for j in (i, i + 1):
                deg[c][j] = s["degree"]
                fixed.add((c, j))
