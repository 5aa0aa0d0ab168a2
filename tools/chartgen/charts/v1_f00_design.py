"""V1, flaps 0: rows built as whole knots on each band's breakpoints, joined
by pieces from the chart's vocabulary, chosen per row by a shortest path.

A row's path runs over the band's breakpoints in ascending order. Its state
at a breakpoint is the whole knot there and the piece that arrives; a step
to a later breakpoint lays one piece: linear between two knots with a slope
of the vocabulary, a quadratic through three knots 5 degC apart over 10 degC,
or a cubic through four over 15 degC, whose coefficients are written to the
chart's decimals. The row ends at some breakpoint with its last piece. Each
piece is checked against every statement about the row and, for rows that
are built already (heavier rows of the band, the band beneath), against the
order statements between the two, so that what is built holds by
construction. The cost keeps the row near a base row and prices each
breakpoint and each curved piece, which sets the counts."""
import functools
from fractions import Fraction as F

from chartgen.verify import degree, peval
from charts import speed_f00 as sp

SLOPES = [F(0), F(1, 5), F(-1, 5), F(2, 5), F(-2, 5), F(-3, 5), F(1, 4), F(-1, 4), F(1, 2), F(4, 5), F(1)]
LAST_SLOPES = [F(1, 5), F(1, 4), F("0.33333"), F(2, 5), F(1, 2)]
C2_SET = {F(k, 50) for k in (1, 2, 3, 5, 7, 9, 11)} | {-F(k, 50) for k in (1, 2, 3, 5, 7, 9, 11)} | {F(13, 50)}
C3_SET = {F("0.002666667"): F(2, 750), F("-0.002666667"): F(-2, 750), F("0.001333333"): F(1, 750)}
C1_LO, C1_HI = F("-3.2"), F("8.43333")
STEP = F("0.00015")
WINDOW = 4
FAR = F(70)  # beyond every statement about the end pieces (60 degC)
CONST_LO, CONST_HI = 104, 154  # constant pieces are whole knots within
EPS = 1e-9
VR = "vr:"  # the shipped VR row of a curve, in the rows built: V1's upper bound


def linear(ka, a, kb, b):
    s = (kb - ka) / (b - a)
    return [ka - s * a, s, F(0), F(0)]


@functools.lru_cache(maxsize=None)
def quadratic(a, ks):
    """Through whole knots ks at a, a + 5, a + 10 (exact coefficients)."""
    d2 = ks[2] - 2 * ks[1] + ks[0]
    c2 = F(d2, 50)
    if c2 not in C2_SET:
        return None
    s = F(ks[2] - ks[0], 10)
    m = a + 5
    # k1 + s·(T − m) + c2·(T − m)²
    c1 = s - 2 * c2 * m
    c0 = ks[1] - s * m + c2 * m * m
    if not C1_LO <= c1 <= C1_HI:
        return None
    return [c0, c1, c2, F(0)]


@functools.lru_cache(maxsize=None)
def cubic(a, ks):
    """Through whole knots at a, a + 5, a + 10, a + 15, with c3 to nine
    decimals, c1 to five, c2 exact and c0 to five, balancing both ends."""
    d3 = ks[3] - 3 * ks[2] + 3 * ks[1] - ks[0]
    want = F(d3, 750)
    lit = next((k for k, v in C3_SET.items() if v == want), None)
    if lit is None:
        return None
    xs = [a + 5 * i for i in range(4)]
    exact = _interp(xs, ks)
    c2 = exact[2]
    if c2 not in C2_SET:
        return None
    c1 = sp.rnd(exact[1], 5)
    if not C1_LO <= c1 <= C1_HI:
        return None
    # with c3 and c1 rounded, c0 balances the errors at both ends
    e0 = ks[0] - (lit * xs[0] ** 3 + c2 * xs[0] ** 2 + c1 * xs[0])
    e3 = ks[3] - (lit * xs[3] ** 3 + c2 * xs[3] ** 2 + c1 * xs[3])
    c0 = sp.rnd((e0 + e3) / 2, 5)
    p = [c0, c1, c2, lit]
    if abs(peval(p, xs[0]) - ks[0]) > STEP or abs(peval(p, xs[3]) - ks[3]) > STEP:
        return None
    return p


def _interp(xs, ys):
    """Coefficients (ascending) of the polynomial through the points."""
    n = len(xs)
    out = [F(0)] * n
    for i in range(n):
        basis = [F(1)]
        den = F(1)
        for j in range(n):
            if j == i:
                continue
            basis = [F(0)] + basis  # times T
            for k in range(len(basis) - 1):
                basis[k] -= xs[j] * basis[k + 1]
            den *= xs[i] - xs[j]
        for k in range(n):
            out[k] += ys[i] * basis[k] / den
    return out


def _patterns(n, lim=3):
    """Knot offsets (0, a, b[, c]) for curved pieces through n knots."""
    import itertools
    return [(0,) + t for t in itertools.product(range(-lim, lim + 1), repeat=n - 1)]


QUAD_PATTERNS = [p for p in _patterns(3) if F(p[2] - 2 * p[1] + p[0], 50) in C2_SET]
CUBIC_PATTERNS = [p for p in _patterns(4, 2) if p[3] - 3 * p[2] + 3 * p[1] - p[0] in (2, -2, 1)]


class Ctx:
    """What a row must meet: its own statements and the order statements
    against rows already built (their curves in `built`)."""

    def __init__(self, cid, stmts, built):
        self.values, self.ranges, self.monos, self.orders = [], [], [], []
        self.pins = []
        for s in stmts:
            k = s["kind"]
            if k == "value" and s["curve"] == cid:
                self.pins.append((F(s["x"]), F(s["value"]), F(s["tol"])))
                self.values.append((float(s["x"]), float(s["value"]), float(s["tol"])))
            elif k == "range" and s["curve"] == cid:
                self.ranges.append((float(s["lo"]), float(s["hi"]), float(s.get("min", "-1e9")),
                                    float(s.get("max", "1e9"))))
            elif k == "monotone" and s["curve"] == cid:
                self.monos.append((float(s["lo"]), float(s["hi"]), 1 if s["direction"] == "rising" else -1))
            elif k == "combo" and cid in [t["curve"] for t in s["terms"]]:
                self._combo(cid, s, built)
            elif k == "cross_order" and not s["somewhere"] and s["curve"] == cid and VR + cid in built:
                self.orders.append((built[VR + cid], -1, float(s["lo"]), float(s["hi"]), 0.0))
            elif k == "order" and cid in (s["upper"], s["lower"]):
                other = s["lower"] if s["upper"] == cid else s["upper"]
                if other in built:
                    self.orders.append((built[other], 1 if s["upper"] == cid else -1, float(s["lo"]),
                                        float(s["hi"]), float(s["margin"])))
        self.cache = {}

    def _combo(self, cid, s, built):
        """A weighted sum over rows: once the other rows are built, a value
        with its tolerance for this one."""
        rest, w = F(s["value"]), F(0)
        for t in s["terms"]:
            if t["curve"] == cid:
                w += F(t["weight"])
            elif t["curve"] in built:
                rest -= F(t["weight"]) * F(_fval(built[t["curve"]], float(t["x"])))
            else:
                return
        x = float(s["terms"][0]["x"])
        self.values.append((x, float(rest / w), float(F(s["tol"]) / abs(w))))

    def ok(self, a, b, p):
        key = (a, b, p[0], p[1], p[2], p[3])
        if key not in self.cache:
            self.cache[key] = self._ok(a, b, p)
        return self.cache[key]

    def _ok(self, a, b, p):
        a, b = float(a), float(b)
        p = [float(c) for c in p]
        curved = p[2] != 0 or p[3] != 0
        ev = lambda x: ((p[3] * x ** 3 + p[2] * x ** 2) + p[1] * x) + p[0]
        for x, v, tol in self.values:
            if a <= x < b and abs(ev(x) - v) > tol + EPS:
                return False
        for lo, hi, mn, mx in self.ranges:
            for x in _points(max(a, lo), min(b, hi), curved):
                v = ev(x)
                if v < mn - EPS or v > mx + EPS:
                    return False
        for lo, hi, sign in self.monos:
            lo, hi = max(a, lo), min(b, hi)
            if lo < hi and any(sign * (p[1] + 2 * p[2] * x + 3 * p[3] * x * x) < -EPS
                               for x in _points(lo, hi, curved)):
                return False
        for other, sign, lo, hi, margin in self.orders:
            lo, hi = max(a, lo), min(b, hi)
            if lo > hi:
                continue
            xs = set(_points(lo, hi, True, 24)) | {x for x in other[0] if lo < x < hi}
            if p[2] and not p[3] and lo < -p[1] / (2 * p[2]) < hi:
                xs.add(-p[1] / (2 * p[2]))
            for x in xs:
                if sign * (ev(x) - _fval(other, x)) < margin - EPS:
                    return False
        return True


def _fval(curve, x):
    bps, pcs = curve
    k = 0
    while k < len(bps) and not x < bps[k]:
        k += 1
    p = pcs[k]
    return (((p[4] * x ** 4 + p[3] * x ** 3) + p[2] * x ** 2) + p[1] * x) + p[0]


def fcurve(curve):
    """Floats of a curve, up to the quartic term (the VR rows have some)."""
    bps, pcs = curve
    return [float(b) for b in bps], [[float(c) for c in (list(p) + [0] * 5)[:5]] for p in pcs]


def _points(lo, hi, curved, n=8):
    if lo > hi:
        return []
    if lo == hi:
        return [lo]
    n = n if curved else 1
    return [lo + (hi - lo) * k / n for k in range(n + 1)]


class Prices:
    """Cost of a breakpoint and of a piece by degree; knot deviation weight."""

    def __init__(self, bp=F(0), deg=(0, 0, 0, 0), at=None):
        self.bp = F(bp)
        self.deg = [F(d) for d in deg]
        self.at = at or {}  # extra price of a breakpoint at a temperature

    def of(self, u, d):
        return float(self.bp + self.at.get(u, 0) + self.deg[d])


def build_row(ctx, union, base, row, prices, window=4, top=3, span=None):
    """(breakpoints, pieces) of one row, or None when no path holds.
    row: first_slope, last (forced (u, poly, step) or None), const_last
    (True: the last piece must be the forced one), step_ok(u, step).
    span(p, a, b): when given, the cost of piece p on [a, b) (its distance
    to a reference row) in place of the knots' distance to the base."""
    dev_of = (lambda p, a, b, ks: sum(_dev(kk, base(x)) for x, kk in ks)) if span is None else (
        lambda p, a, b, ks: span(p, a, b))
    cand = {}
    for u in set(union) | {u + k for u in union for k in (5, 10, 15)}:
        b = base(u)
        cand[u] = set(range(b - window, b + window + 1))
    for x, v, tol in ctx.pins:  # whole knots on the grid are pins
        if x in cand and tol < 1 and v.denominator == 1:
            cand[x] = {int(v)}
    fs = row["first_slope"]
    u0 = union[0]
    layer = {}
    for k in cand[u0]:
        if not fs and not CONST_LO <= k <= CONST_HI:
            continue
        p = [k - fs * u0, fs, F(0), F(0)]
        if ctx.ok(-FAR, u0, p):
            layer[(k, fs)] = (dev_of(p, -FAR, u0, [(u0, k)]), None, p)
    states = {0: layer}
    pos = {u: i for i, u in enumerate(union)}
    best_end = None
    for i, u in enumerate(union):
        layer = states.get(i, {})
        steps_of = {}
        for (k, cls), (cost, back, _) in layer.items():
            if k not in steps_of:
                steps_of[k] = [(p, j, dev_of(p, u, union[j], ks), degree(p), ks[-1][1])
                               for p, ks, j in _steps(union, pos, i, k, cand)
                               if degree(p) <= top and ctx.ok(union[i], union[j], p)]
            for p, j, dev, d, k_end in steps_of[k]:
                new_cls = p[1] if d <= 1 else "C%d" % d
                brk = d > 1 or cls in ("C2", "C3") or cls != p[1]
                c = cost + dev + (prices.of(u, d) if brk else 0)
                key = (k_end, new_cls)
                nxt = states.setdefault(j, {})
                if key not in nxt or c < nxt[key][0]:
                    nxt[key] = (c, (i, (k, cls)), p)
            for p, brk_needed in _lasts(row, u, k):
                brk = cls in ("C2", "C3") or degree(p) > 1 or cls != p[1]
                if brk_needed and not brk:
                    continue
                if cls == "C3" and p[1].denominator > 100:  # rounding of both would add up
                    continue
                if not ctx.ok(u, FAR, p):
                    continue
                c = cost + (prices.of(u, degree(p)) if brk else 0) + (span(p, u, FAR) if span else 0)
                if best_end is None or c < best_end[0]:
                    best_end = (c, (i, (k, cls)), p)
    if best_end is None:
        return None
    return _trace(states, best_end, union)


def _dev(k, b):
    return float(abs(k - b))


def _steps(union, pos, i, k, cand):
    """Pieces from union[i] with knot k: (poly, [(x, knot)...], j)."""
    u = union[i]
    if i + 1 < len(union):
        v = union[i + 1]
        for dk in _deltas(v - u):
            if k + dk in cand[v] and (dk or CONST_LO <= k <= CONST_HI):
                yield _linear(k, u, k + dk, v), [(v, k + dk)], i + 1
    if u + 10 in pos and all(x in cand for x in (u + 5,)):
        for pat in QUAD_PATTERNS:
            ks = tuple(k + d for d in pat)
            if ks[1] in cand[u + 5] and ks[2] in cand[u + 10]:
                p = _shifted(quadratic, u, pat, k)
                if p:
                    yield p, [(u + 5, ks[1]), (u + 10, ks[2])], pos[u + 10]
    if u + 15 in pos:
        for pat in CUBIC_PATTERNS:
            ks = tuple(k + d for d in pat)
            if all(ks[m] in cand[u + 5 * m] for m in (1, 2, 3)):
                p = _shifted(cubic, u, pat, k)
                if p:
                    yield p, [(u + 5 * m, ks[m]) for m in (1, 2, 3)], pos[u + 15]


def _shifted(make, a, pat, k):
    """The curved piece through k + pat: the one through pat, raised by k."""
    p = make(a, pat)
    return p and [p[0] + k] + p[1:]


@functools.lru_cache(maxsize=None)
def _deltas(w):
    """Whole knot changes over w degC that give a slope of the vocabulary."""
    return [d for d in range(-20, 21) if F(d) / w in SLOPES]


@functools.lru_cache(maxsize=None)
def _linear(ka, a, kb, b):
    return linear(ka, a, kb, b)


def _lasts(row, u, k):
    """Last pieces from breakpoint u at knot k: (poly, breakpoint required)."""
    forced = row.get("last")
    if forced:
        fu, p, step = forced
        if u == fu and abs(peval(p, u) - k - step) <= F(1, 10 ** 6):
            yield p, True
        return
    at = row.get("last_at")
    if at and at[0] != u:
        return
    for s in LAST_SLOPES:
        c0 = k - s * u if s.denominator <= 100 else k - sp.rnd(s * u, 2)
        p = [c0, s, F(0), F(0)]
        step = peval(p, u) - k
        if (at and step == at[1]) or (not at and abs(step) <= STEP):
            yield p, bool(at)


def _trace(states, end, union):
    """Breakpoints and pieces of the path that ends in `end`, equal
    neighbouring pieces merged."""
    cost, (i, key), last = end
    seq = [(union[i], last)]
    while True:
        _, back, p = states[i][key]
        if back is None:
            seq.append((None, p))
            break
        seq.append((union[back[0]], p))
        i, key = back
    seq.reverse()
    bps, pieces = [], [seq[0][1]]
    for u, p in seq[1:]:
        if p != pieces[-1]:
            bps.append(u)
            pieces.append(p)
    return bps, pieces, cost


def row_options(cat):
    """Per row: first slope, forced last piece or the breakpoint and step of
    a listed 0.33333 end, from the catalogue."""
    opts = {}
    for s in cat["statements"]:
        for c in {s.get("curve")} | {e["curve"] for e in s.get("steps", {}).get("listed", [])} - {None}:
            opts.setdefault(c, {"first_slope": F(0)})
    for s in cat["statements"]:
        if s["kind"] == "end_slope" and s["end"] == "first":
            opts[s["curve"]]["first_slope"] = F(s["slope"])
        elif s["kind"] == "end_piece" and s["applies"].startswith("T>="):
            c = sp.to_list(s["coefs"])[:4]
            u = F(s["applies"][3:])
            opts[s["curve"]]["last"] = (u, c, peval(c, u) - sp.rnd(peval(c, u), 0))
        elif s["kind"] == "census" and "steps" in s:
            for e in s["steps"]["listed"]:
                o = opts[e["curve"]]
                if "last" not in o:
                    o["last_at"] = (F(e["x"]), F(e["step"]))
    return opts


# statements about one row of their own (besides values, ranges and monotony)
ROW_KINDS = ("end_piece", "end_slope", "cross_order")


class Plan:
    """What the design reads from the catalogue."""

    def __init__(self, cat, base_table):
        self.by_curve = {}
        for s in cat["statements"]:
            for x, v in s.get("element", {}).get("pins", []):  # a knot the designer is to pass
                self.by_curve.setdefault(s["curve"], []).append({"kind": "value", "curve": s["curve"], "x": x,
                                                                 "value": v, "tol": "0"})
            if s["kind"] in ("value", "range", "monotone") or (s["kind"] in ROW_KINDS and "curve" in s):
                self.by_curve.setdefault(s["curve"], []).append(s)
            elif s["kind"] == "combo":
                for c in {t["curve"] for t in s["terms"]}:
                    self.by_curve.setdefault(c, []).append(s)
            elif s["kind"] == "order":
                self.by_curve.setdefault(s["upper"], []).append(s)
                self.by_curve.setdefault(s["lower"], []).append(s)
        self.unions, self.tops, self.targets = {}, {}, {}
        for s in cat["statements"]:
            if s["kind"] != "census" or len(s["curves"]) != len(sp.SLOTS):
                continue
            band = int(s["curves"][0][1:6])
            if "bp_union" in s:
                self.unions[band] = [F(x) for x in s["bp_union"]]
            if "max_degree" in s:
                self.tops[band] = s["max_degree"]
            if "pieces" in s:
                self.targets[band] = s["pieces"]
        self.given = sp.given_curves(cat)
        self.opts = row_options(cat)
        self.base_table = base_table
        self.built, self.fbuilt = {}, {}


def holds(ctx, curve):
    bps, pcs = curve
    ends = [-FAR] + list(bps) + [FAR]
    return all(ctx.ok(a, b, [F(c) for c in (list(p) + [0] * 4)[:4]]) for a, b, p in zip(ends, ends[1:], pcs))
