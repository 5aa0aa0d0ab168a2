"""Exact piecewise polynomials in the outside air temperature, read from the
generated chart tables (.inc) without any other part of the chart generator.

A curve is an ascending breakpoint list and one polynomial per interval; a
temperature equal to a breakpoint takes the piece above it, the end pieces
extend without limit. Every literal is read as the exact decimal it is
written as (0.33333 stays 0.33333).
"""

from fractions import Fraction as F
import math
import re

INF = None  # an unbounded interval end

WEIGHTS = [35650, 35450, 35000] + [34000 - 1000 * k for k in range(13)] + [21000]


def poly_eval(c, t):
    """((c3·T³ + c2·T²) + c1·T) + c0, exactly."""
    v = F(0)
    for k in range(len(c) - 1, -1, -1):
        v = v * t + c[k]
    return v


def poly_trim(c):
    c = list(c)
    while len(c) > 1 and c[-1] == 0:
        c.pop()
    return tuple(c)


def degree(c):
    return len(poly_trim(c)) - 1


def poly_sub(a, b):
    n = max(len(a), len(b))
    a = list(a) + [F(0)] * (n - len(a))
    b = list(b) + [F(0)] * (n - len(b))
    return poly_trim([x - y for x, y in zip(a, b)])


def poly_deriv(c):
    return poly_trim([k * c[k] for k in range(1, len(c))] or [F(0)])


def real_roots(c, lo, hi):
    """Real roots of polynomial c (degree <= 4) strictly inside (lo, hi),
    as Fractions (exact for degree <= 1 and rational quadratic roots, else
    refined by bisection on exact values to 1e-12)."""
    c = poly_trim(c)
    d = len(c) - 1
    if d <= 0:
        return []
    if d == 1:
        r = -c[0] / c[1]
        return [r] if lo < r < hi else []
    # candidate intervals between critical points, recursively
    crit = sorted(set(real_roots(poly_deriv(c), lo, hi)))
    pts = [lo] + crit + [hi]
    roots = []
    for a, b in zip(pts, pts[1:]):
        fa, fb = poly_eval(c, a), poly_eval(c, b)
        if fa == 0 and a != lo:
            roots.append(a)
        if fa * fb < 0:
            x0, x1 = a, b
            for _ in range(60):
                m = (x0 + x1) / 2
                fm = poly_eval(c, m)
                if fm == 0:
                    x0 = x1 = m
                    break
                if (fm < 0) == (poly_eval(c, x0) < 0):
                    x0 = m
                else:
                    x1 = m
            roots.append(F(x0 + x1) / 2 if x0 != x1 else x0)
    if d == 2:
        # prefer exact rational roots when the discriminant is a square
        a2, a1, a0 = c[2], c[1], c[0]
        disc = a1 * a1 - 4 * a2 * a0
        if disc >= 0:
            n, m = disc.numerator, disc.denominator
            rn, rm = math.isqrt(n), math.isqrt(m)
            if rn * rn == n and rm * rm == m:
                s = F(rn, rm)
                ex = sorted({(-a1 - s) / (2 * a2), (-a1 + s) / (2 * a2)})
                return [r for r in ex if lo < r < hi]
    return sorted(set(r for r in roots if lo < r < hi))


class Curve:
    def __init__(self, bps, polys):
        assert len(polys) == len(bps) + 1
        self.bps = list(bps)
        self.polys = [poly_trim(p) for p in polys]

    def index(self, t):
        for i, b in enumerate(self.bps):
            if t < b:
                return i
        return len(self.bps)

    def __call__(self, t):
        return poly_eval(self.polys[self.index(F(t))], F(t))

    def piece(self, t):
        return self.polys[self.index(F(t))]

    def merged(self):
        """Breakpoints and pieces with adjacent equal polynomials joined."""
        bps, polys = [], [self.polys[0]]
        for b, p in zip(self.bps, self.polys[1:]):
            if p == polys[-1]:
                continue
            bps.append(b)
            polys.append(p)
        return Curve(bps, polys)

    def intervals(self, lo, hi):
        """(a, b, poly) covering [lo, hi]; poly holds on [a, b) (and at hi)."""
        edges = [b for b in self.bps if lo < b < hi]
        pts = [F(lo)] + edges + [F(hi)]
        out = []
        for a, b in zip(pts, pts[1:]):
            out.append((a, b, self.polys[self.index(a)]))
        return out

    def __sub__(self, other):
        bps = sorted(set(self.bps) | set(other.bps))
        polys = []
        probes = ([bps[0] - 1] if bps else [F(0)]) + bps
        for t in probes:
            polys.append(poly_sub(self.piece(t), other.piece(t)))
        return Curve(bps, polys)

    def steps(self):
        """(breakpoint, right value - left limit) for every breakpoint."""
        out = []
        for i, b in enumerate(self.bps):
            out.append((b, poly_eval(self.polys[i + 1], b) - poly_eval(self.polys[i], b)))
        return out

    def extremes(self, lo, hi):
        """(inf, t_inf, sup, t_sup) over [lo, hi], one-sided limits at the
        breakpoints included (a sup approached from below counts)."""
        best_lo = best_hi = None
        for a, b, p in self.intervals(F(lo), F(hi)):
            cand = [a, b] + real_roots(poly_deriv(p), a, b)
            for t in cand:
                v = poly_eval(p, t)
                if best_lo is None or v < best_lo[0]:
                    best_lo = (v, t)
                if best_hi is None or v > best_hi[0]:
                    best_hi = (v, t)
        return best_lo[0], best_lo[1], best_hi[0], best_hi[1]

    def where(self, pred_gt, lo, hi):
        """Sub-intervals of [lo, hi] where value > pred_gt (strict), as
        (a, b) pairs of Fractions, merged; the value on a breakpoint is the
        upper piece's."""
        c = F(pred_gt)
        spans = []
        for a, b, p in self.intervals(F(lo), F(hi)):
            q = poly_sub(p, (c,))
            cuts = [a] + real_roots(q, a, b) + [b]
            for x, y in zip(cuts, cuts[1:]):
                if x == y:
                    continue
                if poly_eval(q, (x + y) / 2) > 0:
                    spans.append([x, y])
        # isolated points (breakpoints, the upper end) are ignored here;
        merged = []
        for s in spans:
            if merged and merged[-1][1] == s[0]:
                merged[-1][1] = s[1]
            else:
                merged.append(s)
        return [(a, b) for a, b in merged]


def _nums(text):
    return [F(x) for x in re.findall(r"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?", text)]


def load_table(path):
    """{band_ft: [Curve slot 0, ...]} and the sum orders found."""
    src = open(path, encoding="utf-8").read()
    bp = {m.group(1): _nums(m.group(2)) for m in re.finditer(
        r"constexpr double (kBp_\w+)\[\] = \{([^}]*)\};", src)}
    pc = {}
    for m in re.finditer(r"constexpr zarn::Piece (k\w+)\[\] = \{(.*?)\n?\};", src, re.S):
        pc[m.group(1)] = [tuple(_nums(x)) for x in re.findall(r"\{([^{}]*)\}", m.group(2))]
    bands = {}
    for m in re.finditer(r"constexpr zarn::Curve k\w+?(?:Band|B)(\d+)\[\] = \{(.*?)\n\};", src, re.S):
        curves = []
        for e in re.finditer(r"\{(\{\}|kBp_\w+), (kPc_\w+)\}", m.group(2)):
            bps = [] if e.group(1) == "{}" else bp[e.group(1)]
            curves.append(Curve(bps, pc[e.group(2)]))
        bands[int(m.group(1))] = curves
    # a table whose bands all refer to one named row set (a placeholder)
    one = {m.group(1): Curve([] if m.group(2) == "{}" else bp[m.group(2)], pc[m.group(3)]) for m in re.finditer(
        r"constexpr zarn::Curve (k\w+)\{(\{\}|kBp_\w+), (k\w+)\};", src)}
    sets = {m.group(1): [one[x] for x in re.findall(r"k\w+", m.group(2))] for m in re.finditer(
        r"constexpr zarn::Curve (k\w+)\[\d*\] = \{([^{}]*)\};", src)}
    for m in re.finditer(r"constexpr std::span<const zarn::Curve> k\w+?Band(\d+) = (k\w+);", src):
        bands[int(m.group(1))] = [Curve(c.bps, c.polys) for c in sets[m.group(2)]]
    orders = set(re.findall(r"zarn::SumOrder::(\w+)", src))
    return bands, orders


def interp_weight(slots, w):
    """Weight interpolation over the 17 rows, exactly (the shared contract)."""
    w = F(w)
    rows = WEIGHTS
    for k in range(15):
        if w > rows[k + 1]:
            f = (rows[k] - w) / (rows[k] - rows[k + 1])
            return slots[k] - (slots[k] - slots[k + 1]) * f
    f = (rows[15] - w) / (rows[15] - rows[16])
    return slots[15] - (slots[15] - slots[16]) * f
