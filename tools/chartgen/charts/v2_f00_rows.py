"""The 5 degC grid of the flaps-0 speed charts (knots -50 .. 45) and its
cells, and fixed elements over them (the dry VR program's rows build on
these)."""
from chartgen.verify import degree, peval

GRID = list(range(-50, 50, 5))  # knots -50 .. 45
N = len(GRID)


class Element:
    """Fixed pieces over [lo, hi] (None: unbounded); right_c: the last piece
    is a plateau that may run on into a plateau cell."""

    def __init__(self, lo, hi, pieces, right_c=False):
        self.lo, self.hi, self.pieces, self.right_c = lo, hi, pieces, right_c

    def value(self, x):
        for a, b, c in self.pieces:
            if (a is None or x >= a) and (b is None or x < b):
                return peval(c, x)
        return peval(self.pieces[-1][2], x)

    def internal_bps(self):
        return [b for a, b, c in self.pieces[:-1]]

    def degrees(self):
        return [degree(c) for a, b, c in self.pieces]

    def covers(self, a, b):
        """The cell [a, b] (None: unbounded) lies inside the element."""
        lo_ok = self.lo is None or (a is not None and a >= self.lo)
        hi_ok = self.hi is None or (b is not None and b <= self.hi)
        return lo_ok and hi_ok


def cell_span(c):
    """Cell c: 0 = below -50, N = from 45 up, else [GRID[c-1], GRID[c]]."""
    if c == 0:
        return None, GRID[0]
    if c == N:
        return GRID[-1], None
    return GRID[c - 1], GRID[c]

