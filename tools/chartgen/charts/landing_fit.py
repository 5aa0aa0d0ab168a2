"""Knot-form fitting of piecewise rows of degree 0 to 2 (the landing charts).

A row is held as its values at the breakpoints, a curvature per quadratic
piece and a slope per linear end piece; a least-squares fit keeps it near a
base function while hard points hold exactly and soft points nearly.
Standard library only."""
from fractions import Fraction as F


def lit(x):
    """C++ literal of a number given as text (kept as written) or a Fraction."""
    if isinstance(x, str):
        s = x.strip()
        if s.startswith('+'):
            s = s[1:]
        return s if any(c in s for c in '.e') else s + '.0'
    if isinstance(x, F):
        d = x.denominator
        while d % 2 == 0:
            d //= 2
        while d % 5 == 0:
            d //= 5
        if d == 1:  # a finite decimal: write it exactly
            n, k = x, 0
            while n.denominator != 1:
                n *= 10
                k += 1
            digits = str(abs(n.numerator)).rjust(k + 1, '0')
            s = digits if k == 0 else digits[:-k] + '.' + digits[-k:]
            s = ('-' if x < 0 else '') + s
            return s if '.' in s else s + '.0'
        return repr(float(x))
    return repr(float(x))


def eval_piece(p, x):
    """Value of [c0, c1, c2, ...] (Fractions) at x."""
    return sum(c * x ** i for i, c in enumerate(p))


def eval_curve(bps, pieces, x):
    k = 0
    while k < len(bps) and not x < bps[k]:
        k += 1
    return eval_piece(pieces[k], x)


def solve(A, b):
    """Dense linear solve with partial pivoting (floats)."""
    n = len(A)
    M = [list(map(float, A[i])) + [float(b[i])] for i in range(n)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(M[r][c]))
        if abs(M[p][c]) < 1e-300:
            raise ValueError('singular system')
        M[c], M[p] = M[p], M[c]
        for r in range(n):
            if r != c and M[r][c] != 0:
                f = M[r][c] / M[c][c]
                for k in range(c, n + 1):
                    M[r][k] -= f * M[c][k]
    return [M[i][n] / M[i][i] for i in range(n)]


class Row:
    """A piecewise row in knot form: knot values at the breakpoints, a
    curvature for each quadratic piece, a slope for each linear end piece."""

    def __init__(self, bps, degrees, split=False):
        """split: every join may step (a knot value for the piece below of its
        own, kept near the one above)."""
        self.split = split
        self.bps = [float(b) for b in bps]
        self.deg = [int(d) for d in degrees]
        assert len(self.deg) == len(self.bps) + 1
        n = len(self.bps)
        self.var = {}
        for i in range(n):
            self.var[('K', i)] = len(self.var)
            if split:
                self.var[('KL', i)] = len(self.var)
        for j, d in enumerate(self.deg):
            if 0 < j < n and d == 2:
                self.var[('q', j)] = len(self.var)
            if (j == 0 or j == n) and d == 1:
                self.var[('s', j)] = len(self.var)
            assert not ((j == 0 or j == n) and d == 2), 'end pieces are linear'
            assert not (0 < j < n and d == 0), 'no inner constant pieces'

    def piece_of(self, x):
        k = 0
        while k < len(self.bps) and not x < self.bps[k]:
            k += 1
        return k

    def below(self, i):
        """Variable of knot i as the piece below it reaches it."""
        return ('KL', i) if self.split else ('K', i)

    def coeffs_at(self, x):
        """Value at x as a linear form over the variables."""
        row = [0.0] * len(self.var)
        j, n = self.piece_of(x), len(self.bps)
        if j == 0:
            row[self.var[self.below(0)]] = 1
            if self.deg[0] == 1:
                row[self.var[('s', 0)]] = x - self.bps[0]
        elif j == n:
            row[self.var[('K', n - 1)]] = 1
            if self.deg[n] == 1:
                row[self.var[('s', n)]] = x - self.bps[n - 1]
        else:
            a, b = self.bps[j - 1], self.bps[j]
            t = (x - a) / (b - a)
            row[self.var[('K', j - 1)]] = 1 - t
            row[self.var[self.below(j)]] = t
            if self.deg[j] == 2:
                row[self.var[('q', j)]] = (x - a) * (x - b)
        return row

    def fit(self, hard, soft, base, soft_weight, bulge):
        """Least squares: hard points exactly, soft points with a heavy
        weight, everything else near the base function; each quadratic piece
        bends by about `bulge` (alternating in sign) where nothing holds it."""
        nv = len(self.var)
        H = [[0.0] * nv for _ in range(nv)]
        g = [0.0] * nv

        def add(row, target, w):
            for i in range(nv):
                if row[i]:
                    g[i] += w * row[i] * target
                    for k in range(nv):
                        H[i][k] += w * row[i] * row[k]

        for i, b in enumerate(self.bps):
            e = [0.0] * nv
            e[self.var[('K', i)]] = 1
            add(e, base(b), 1.0)
        for (kind, j), idx in self.var.items():
            e = [0.0] * nv
            e[idx] = 1
            if kind == 'q':
                span = self.bps[j] - self.bps[j - 1]
                add([v * span * span for v in e], bulge if j % 2 else -bulge, 1.0)
            elif kind == 'KL':
                e[self.var[('K', j)]] = -1
                add(e, 0.0, 1e4)
            elif kind == 's':
                x0 = self.bps[0] - 5 if j == 0 else self.bps[-1] + 5
                h = 1e-3
                add([v * 10 for v in e], 10 * (base(x0 + h) - base(x0 - h)) / (2 * h), 1.0)
        for x, v in soft:
            add(self.coeffs_at(x), v, soft_weight)
        A = [self.coeffs_at(x) for x, _ in hard]
        m = len(A)
        K = [[0.0] * (nv + m) for _ in range(nv + m)]
        rhs = [0.0] * (nv + m)
        for i in range(nv):
            for k in range(nv):
                K[i][k] = H[i][k]
            rhs[i] = g[i]
        for r in range(m):
            for i in range(nv):
                K[nv + r][i] = A[r][i]
                K[i][nv + r] = A[r][i]
            rhs[nv + r] = hard[r][1]
        self.x = solve(K, rhs)[:nv]
        return self

    def pieces(self, digits=10):
        """Coefficients [c0, c1, c2] of every piece, rounded to `digits`
        significant digits (as Fractions of their decimal text)."""
        x, n, out = self.x, len(self.bps), []
        for j, d in enumerate(self.deg):
            if n == 0:
                raise ValueError('single-piece rows are given in full')
            if j == 0:
                k0, b0 = x[self.var[self.below(0)]], self.bps[0]
                s = x[self.var[('s', 0)]] if d == 1 else 0.0
                c = [k0 - s * b0, s, 0.0]
            elif j == n:
                k0, b0 = x[self.var[('K', n - 1)]], self.bps[n - 1]
                s = x[self.var[('s', n)]] if d == 1 else 0.0
                c = [k0 - s * b0, s, 0.0]
            else:
                a, b = self.bps[j - 1], self.bps[j]
                ka, kb = x[self.var[('K', j - 1)]], x[self.var[self.below(j)]]
                q = x[self.var[('q', j)]] if d == 2 else 0.0
                s = (kb - ka) / (b - a)
                c = [ka - s * a + q * a * b, s - q * (a + b), q]
            out.append([F('%.*g' % (digits, v)) if v else F(0) for v in c])
        return out


def linear_base(points):
    """Piecewise-linear function through points, extended by its end lines."""
    pts = sorted(points)

    def g(x):
        if len(pts) == 1:
            return pts[0][1]
        k = 1
        while k < len(pts) - 1 and x > pts[k][0]:
            k += 1
        (x0, y0), (x1, y1) = pts[k - 1], pts[k]
        return y0 + (y1 - y0) * (x - x0) / (x1 - x0)

    return g




def shapes_and_given(cat):
    """The shape statement of every curve, and the given pieces of every curve
    by piece index (coefficients as written)."""
    st = cat["statements"]
    shapes = {s["curve"]: s for s in st if s["kind"] == "shape"}
    given = {}
    for s in st:
        if s["kind"] == "piece":
            given.setdefault(s["curve"], {})[s["index"]] = s["coefs"]
    return shapes, given
