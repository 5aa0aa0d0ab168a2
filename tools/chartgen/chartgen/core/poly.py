"""Polynomials as lists of exact coefficients, constant term first."""
from fractions import Fraction as F


def peval(c, x):
    return sum(ck * x ** k for k, ck in enumerate(c))


def pderiv(c):
    return [k * c[k] for k in range(1, len(c))] or [F(0)]


def degree(c):
    d = 0
    for k, v in enumerate(c):
        if v != 0:
            d = k
    return d


def extremes(c, a, b):
    """(min, max) of polynomial c on [a, b]: ends and critical points (exact
    up to degree 2; a fine sample for higher degrees)."""
    pts = [a, b]
    d = degree(c)
    if d == 2:
        xv = -c[1] / (2 * c[2])
        if a < xv < b:
            pts.append(xv)
    elif d > 2:
        pts += [a + (b - a) * F(k, 400) for k in range(1, 400)]
    vals = [peval(c, x) for x in pts]
    return min(vals), max(vals)


def widen(mn, mx, vals):
    """(min, max) widened by the values (either None: none yet)."""
    vals = list(vals)
    return (min(vals + ([] if mn is None else [mn])), max(vals + ([] if mx is None else [mx])))


def num(s):
    return F(str(s))
