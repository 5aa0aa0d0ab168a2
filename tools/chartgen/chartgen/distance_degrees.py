"""Degrees stated piece by piece (`piece_degree`: the piece from breakpoint x
of a row is of this degree), for the distance designer: each such piece
keeps its stated degree, and the counts by degree do not change it."""
from fractions import Fraction as F


def stated_degrees(design, deg, fixed):
    """Set and fix the degree of every piece a `piece_degree` states."""
    for s in design._st("piece_degree"):
        c = s["curve"]
        if c not in design.bp:
            continue
        i = 0 if s["x"] is None else design.bp[c].index(F(s["x"])) + 1
        deg[c][i] = int(s["degree"])
        fixed.add((c, i))
