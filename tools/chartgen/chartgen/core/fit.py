"""Joint weighted least-squares fit of piecewise polynomial curves.

Each free piece is written in a local variable u = (x − m)/s so that the
normal equations stay well conditioned; the result is turned into global
coefficients c0..c2 and rounded to fixed decimals. Point pins (single values,
linear combinations of curve values, meetings of two curves) carry their own
tolerance; the fitter re-weights any pin that the rounded table misses."""
from fractions import Fraction
from math import comb

from . import linalg

DECIMALS = {"c0": 7, "c1": 7, "c2": 9, "c3": 11, "c4": 13}  # unless the chart's descriptor says otherwise


class CurveShape:
    def __init__(self, cid, bp, degrees, order, fixed=None, end_width=15.0):
        self.id = cid
        self.bp_str = list(bp)
        self.bp = [float(b) for b in bp]
        self.degrees = list(degrees)
        self.order = order
        self.fixed = dict(fixed or {})  # piece index -> {"c0": "…", …}
        self.end_width = end_width
        assert len(self.degrees) == len(self.bp) + 1, cid

    def interval(self, i):
        n = len(self.bp)
        if n == 0:
            return (-60.0, 60.0)
        lo = self.bp[i - 1] if i > 0 else self.bp[0] - self.end_width
        hi = self.bp[i] if i < n else self.bp[-1] + self.end_width
        return (lo, hi)

    def piece_index(self, x):
        k = 0
        while k < len(self.bp) and not (x < self.bp[k]):
            k += 1
        return k


class Pin:
    """sum(weight · curve(x)) = value ± tol over terms [(curve_id, x, weight)]."""

    def __init__(self, terms, value, tol, name=""):
        self.terms = [(c, float(Fraction(x)), float(Fraction(w))) for c, x, w in terms]
        self.value = float(Fraction(value))
        self.tol = float(tol)
        self.name = name
        self.boost = 1.0


def eval_coefs(coefs, x):
    """Exact value of a piece given as {"c0": literal, …} at x (Fraction)."""
    x = Fraction(x)
    return sum(Fraction(v) * x ** int(k[1:]) for k, v in coefs.items())


def fmt(v, dp):
    s = ("%." + str(dp) + "f") % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


class Fitter:
    def __init__(self, curves, base, pins, cont_tol=None, shape_w=1.0, slope_w=3.0, curv=2e-4, free_bps=(), kinks=(), decimals=None,
                 solver=None):
        self.solver = solver or linalg.least_squares  # (rows, n) -> x
        self.decimals = dict(decimals or DECIMALS)  # coefficient precision, c0 .. c4
        self.curves = {c.id: c for c in curves}
        # (curve id, breakpoint) pairs where the pieces need not meet: a stated
        # step there is a pin of its own
        self.free_bps = {(cid, float(b)) for cid, b in free_bps}
        # (curve id, breakpoint) pairs where the pieces meet but need not share a slope
        self.kinks = {(cid, float(b)) for cid, b in kinks}
        self.base = base  # curve id -> f(x)
        self.pins = pins
        self.cont_tol = cont_tol or {}  # curve id -> tolerance (default 1e-4)
        self.shape_w = shape_w
        self.slope_w = slope_w
        self.curv = curv
        self.result = {}  # curve id -> list of piece coefficient dicts (strings)

    # -- unknowns ---------------------------------------------------------
    def _index(self, ids):
        idx, n = {}, 0
        for cid in ids:
            c = self.curves[cid]
            for i, d in enumerate(c.degrees):
                if i in c.fixed:
                    continue
                lo, hi = c.interval(i)
                m, s = (lo + hi) / 2, max((hi - lo) / 2, 0.5)
                idx[(cid, i)] = (n, d, m, s)
                n += d + 1
        return idx, n

    def _form(self, idx, cid, x, deriv=False):
        """Linear form (dict, constant) of curve(x) or curve'(x)."""
        return self._piece_form(idx, cid, self.curves[cid].piece_index(x), x, deriv)

    @staticmethod
    def _local(entry, x, deriv=False):
        n0, d, m, s = entry
        u = (x - m) / s
        if deriv:
            return {n0 + k: k * u ** (k - 1) / s for k in range(1, d + 1)}
        return {n0 + k: u ** k for k in range(d + 1)}

    # -- rows ---------------------------------------------------------------
    def _rows(self, ids, idx):
        rows = []
        for cid in ids:
            c = self.curves[cid]
            f = self.base[cid]
            for i, d in enumerate(c.degrees):
                if i in c.fixed:
                    continue
                e = idx[(cid, i)]
                lo, hi = c.interval(i)
                for k in range(7):
                    x = lo + (hi - lo) * k / 6
                    rows.append((self._local(e, x), f(x), self.shape_w))
                if d == 2:
                    h = (hi - lo) / 4
                    mid = (lo + hi) / 2
                    fpp = (f(mid + h) - 2 * f(mid) + f(mid - h)) / (h * h)
                    sign = 1.0 if fpp > 0 else -1.0
                    target = (fpp / 2 if abs(fpp / 2) > self.curv else sign * self.curv) * e[3] ** 2
                    rows.append(({e[0] + 2: 1.0}, target, 0.05 / abs(target)))
            tol = self.cont_tol.get(cid, 1e-4)
            for j, b in enumerate(c.bp):
                if (cid, b) in self.free_bps:
                    continue
                left, right = j, j + 1
                fl, kl = self._piece_form(idx, cid, left, b, False)
                fr, kr = self._piece_form(idx, cid, right, b, False)
                rows.append((subtract(fl, fr), kr - kl, 1.0 / tol))
                if c.degrees[left] > 0 and c.degrees[right] > 0 and (cid, b) not in self.kinks:
                    dl, kdl = self._piece_form(idx, cid, left, b, True)
                    dr, kdr = self._piece_form(idx, cid, right, b, True)
                    rows.append((subtract(dl, dr), kdr - kdl, self.slope_w))
        for p in self.pins:
            if not any(t[0] in ids for t in p.terms):
                continue
            form, const = {}, 0.0
            for cid, x, w in p.terms:
                fo, k = self._form(idx, cid, x)
                for key, v in fo.items():
                    form[key] = form.get(key, 0.0) + w * v
                const += w * k
            if form:
                rows.append((form, p.value - const, 2 * p.boost / max(p.tol, 1e-4)))  # an exact pin: weighed as 1e-4
        return rows

    def _piece_form(self, idx, cid, i, x, deriv):
        c = self.curves[cid]
        if i in c.fixed:
            co = {int(k[1:]): float(v) for k, v in c.fixed[i].items()}
            if deriv:
                return {}, sum(p * v * x ** (p - 1) for p, v in co.items() if p > 0)
            return {}, sum(v * x ** p for p, v in co.items())
        return self._local(idx[(cid, i)], x, deriv), 0.0

    # -- solve ----------------------------------------------------------------
    def components(self):
        parent = {c: c for c in self.curves}

        def find(a):
            while parent[a] != a:
                parent[a] = parent[parent[a]]
                a = parent[a]
            return a

        for p in self.pins:
            ids = [t[0] for t in p.terms]
            for a in ids[1:]:
                parent[find(a)] = find(ids[0])
        groups = {}
        for c in self.curves:
            groups.setdefault(find(c), []).append(c)
        return list(groups.values())

    def solve_component(self, ids):
        idx, n = self._index(ids)
        for _ in range(12):
            rows = self._rows(ids, idx)
            x = self.solver(rows, n) if n else []
            for cid in ids:
                self.result[cid] = self._round(cid, idx, x)
            mine = [p for p in self.pins if any(t[0] in ids for t in p.terms)]
            bad = [p for p in mine if not self.pin_holds(p, Fraction(9, 10))]
            if not bad:
                break
            for p in bad:
                p.boost = min(p.boost * 4.0, 4.0 ** 3)
        return [p for p in mine if not self.pin_holds(p)]

    def _round(self, cid, idx, x):
        c = self.curves[cid]
        out = []
        for i, d in enumerate(c.degrees):
            if i in c.fixed:
                out.append(dict(c.fixed[i]))
                continue
            n0, _, m, s = idx[(cid, i)]
            a = x[n0:n0 + d + 1]
            g = [0.0] * (d + 1)
            for k, ak in enumerate(a):  # sum a_k ((x − m)/s)^k
                for j in range(k + 1):
                    g[j] += ak * comb(k, j) * (-m) ** (k - j) / s ** k
            coefs = {}
            for j in range(d, -1, -1):
                lit = fmt(g[j], self.decimals["c%d" % j])
                if j == d and d > 0 and Fraction(lit) == 0:
                    lit = fmt((1 if g[j] >= 0 else -1) * 10 ** -self.decimals["c%d" % j], self.decimals["c%d" % j])
                coefs["c%d" % j] = lit
            # c0 absorbs the rounding of the higher terms at the piece's middle
            if d > 0:
                mid = Fraction(m)
                want = sum(Fraction(g[j]) * mid ** j for j in range(d + 1))
                have = sum(Fraction(coefs["c%d" % j]) * mid ** j for j in range(1, d + 1))
                coefs["c0"] = fmt(float(want - have), self.decimals["c0"])
            out.append({k: coefs[k] for k in sorted(coefs)})
        return out

    def value(self, cid, x):
        c = self.curves[cid]
        return eval_coefs(self.result[cid][c.piece_index(float(x))], x)

    def pin_holds(self, p, share=1):
        v = sum(Fraction(w) * self.value(cid, x) for cid, x, w in p.terms)
        return abs(v - Fraction(p.value)) <= Fraction(p.tol) * share

    def run(self):
        failed = []
        for comp in self.components():
            failed += self.solve_component(comp)
        return failed


def subtract(a, b):
    out = dict(a)
    for k, v in b.items():
        out[k] = out.get(k, 0.0) - v
    return out


def pchip(points, left_slope=None, right_slope=None):
    """Monotone cubic through (x, y) anchors, extended linearly at both ends
    (with the given end slopes, or the end chords)."""
    pts = sorted((float(x), float(y)) for x, y in points)
    if len(pts) == 1:
        x0, y0 = pts[0]
        sl = left_slope or 0.0
        sr = right_slope if right_slope is not None else sl
        return lambda x: y0 + (sl if x < x0 else sr) * (x - x0)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    dl = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    m[0] = dl[0] if left_slope is None else left_slope
    m[-1] = dl[-1] if right_slope is None else right_slope
    for i in range(1, n - 1):
        if dl[i - 1] * dl[i] <= 0:
            m[i] = 0.0
        else:
            w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / dl[i - 1] + w2 / dl[i])
    ls = m[0] if left_slope is None else left_slope
    rs = m[-1] if right_slope is None else right_slope

    def f(x):
        if x <= xs[0]:
            return ys[0] + ls * (x - xs[0])
        if x >= xs[-1]:
            return ys[-1] + rs * (x - xs[-1])
        i = max(k for k in range(n - 1) if xs[k] <= x)
        t = (x - xs[i]) / h[i]
        h00 = 2 * t ** 3 - 3 * t ** 2 + 1
        h10 = t ** 3 - 2 * t ** 2 + t
        h01 = -2 * t ** 3 + 3 * t ** 2
        h11 = t ** 3 - t ** 2
        return h00 * ys[i] + h10 * h[i] * m[i] + h01 * ys[i + 1] + h11 * h[i] * m[i + 1]

    return f
