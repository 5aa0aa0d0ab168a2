"""Pieces of a distance row as dicts of their coefficients: a piece's value, and
a piece turned by a line."""
from fractions import Fraction as F

COEFS = ("c0", "c1", "c2", "c3")


def piece_value(p, x):
    """The value of piece p at x."""
    return sum(p[k] * x ** i for i, k in enumerate(COEFS))


def plus_line(p, a, b):
    """p + a + b·T."""
    return dict(p, c0=p["c0"] + a, c1=p["c1"] + b)


def turned_by_line(p, x, delta, far):
    """p plus the line that is delta at x and 0 at far (a shift without far)."""
    if far is None:
        return plus_line(p, delta, F(0))
    slope = delta / (x - far)
    return plus_line(p, -slope * far, slope)
