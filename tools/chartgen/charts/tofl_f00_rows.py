"""Flaps-0 field length: one weight row as knots and curvatures.

A row with breakpoints b1 < ... < bn is held as
  - L[i]: the value of the piece below b_i at b_i (0.1-ft grid, in tenths),
  - D[i]: the step at b_i (tenths), so the piece above starts at L[i] + D[i],
  - C2[j]: the curvature of interior piece j on [b_j-1, b_j) (hundredths),
  - s0: the slope of the first piece (hundredths), and the last piece's slope
    (hundredths, or a literal five-decimal slope).
An interior piece is p(T) = R + m(T - a) + c2 (T - a)(T - b) with m the chord
slope, so knots on 0.1 ft, c2 on 0.01 and breakpoints on the 5-degree grid
give one decimal in c0 and two in c1 and c2 by construction."""
from decimal import Decimal
from fractions import Fraction as F


def dec(x, dp):
    """Exact decimal literal of a Fraction known to have at most dp decimals."""
    q = x * 10 ** dp
    if q.denominator != 1:
        raise ValueError("%s has more than %d decimals" % (x, dp))
    s = str(Decimal(q.numerator).scaleb(-dp).normalize())
    if "E" in s:
        s = str(int(Decimal(s)))
    return s


def lit(x):
    """Shortest exact decimal of a Fraction with a power-of-ten denominator."""
    for dp in range(12):
        if (x * 10 ** dp).denominator == 1:
            return dec(x, dp)
    raise ValueError(x)


class Row:
    def __init__(self, cid, bp):
        self.cid = cid
        self.bp = list(bp)
        n = len(bp)
        self.L = [0] * n
        self.D = [0] * n
        self.C2 = [0] * (n + 1)  # pieces 0 and n unused
        self.s0 = 0
        self.sN = 0              # hundredths
        self.sN_lit = None       # five-decimal literal slope of the last piece
        self.merged = set()      # breakpoint indices served by one polynomial on both sides
        self.const = set()       # piece indices that are constant
        self.given = None        # literal pieces (c0, c1, c2) when the row is given
        self.frozen = set()      # knot indices fixed by pins
        self.fixed_pieces = set()
        self.line_free, self.pivot = False, None  # last line: slope adjustable, turning point

    # -- exact coefficients ---------------------------------------------------
    def n(self):
        return len(self.bp)

    def R(self, i):
        return F(self.L[i] + self.D[i], 10)

    def span(self, j):
        """Interior piece j -> (start knot index, end knot index), merged pieces widen."""
        i0, i1 = j - 1, j
        while i0 in self.merged:
            i0 -= 1
        while i1 in self.merged:
            i1 += 1
        return i0, i1

    def coefs(self, j):
        """Exact (c0, c1, c2) of piece j."""
        if self.given is not None:
            return tuple(F(c) for c in self.given[j])
        n = self.n()
        if j == 0:
            s = F(self.s0, 100)
            return (F(self.L[0], 10) - s * self.bp[0], s, F(0))
        if j == n:
            b = self.bp[-1]
            if self.sN_lit is not None:
                s = F(self.sN_lit)
                c0 = self.R(n - 1) - s * b
                c0 = F(round(c0 * 10), 10)
                return (c0, s, F(0))
            s = F(self.sN, 100)
            return (self.R(n - 1) - s * b, s, F(0))
        i0, i1 = self.span(j)
        a, b = self.bp[i0], self.bp[i1]
        R, Lb = self.R(i0), F(self.L[i1], 10)
        c2 = F(self.C2[i0 + 1], 100)  # one curvature per polynomial
        m = (Lb - R) / (b - a)
        return (R - m * a + c2 * a * b, m - c2 * (a + b), c2)

    def pieces(self):
        return [self.coefs(j) for j in range(self.n() + 1)]

    def literals(self):
        out = []
        for j, (c0, c1, c2) in enumerate(self.pieces()):
            p = {"c0": lit(c0)}
            if c1 != 0:
                p["c1"] = lit(c1)
            if c2 != 0:
                p["c2"] = lit(c2)
            out.append(p)
        return out

    def value(self, T):
        T = F(T)
        j = 0
        while j < self.n() and not (T < self.bp[j]):
            j += 1
        c0, c1, c2 = self.coefs(j)
        return c0 + c1 * T + c2 * T * T

    def fvalue(self, T):
        j = 0
        while j < self.n() and not (T < self.bp[j]):
            j += 1
        c0, c1, c2 = (float(c) for c in self.coefs(j))
        return c0 + c1 * T + c2 * T * T

    def piece_of(self, T):
        j = 0
        while j < self.n() and not (F(T) < self.bp[j]):
            j += 1
        return j

    def load_given(self, pieces):
        """Take a literal row and derive knots and steps from it."""
        self.given = [tuple(p) for p in pieces]
        for i, b in enumerate(self.bp):
            lo = self.coefs(i)
            hi = self.coefs(i + 1)
            vl = lo[0] + lo[1] * b + lo[2] * b * b
            vh = hi[0] + hi[1] * b + hi[2] * b * b
            self.L[i] = int(vl * 10)
            self.D[i] = int((vh - vl) * 10)
        self.frozen = set(range(self.n()))
