"""Helpers the statement kinds share, and the designers read too: a
curve's falls and spans, least differences between curves, sample points,
turning points of a piece, the pieces a statement selects. Each works on a
table (core.table.Table, exact rationals) and plain values."""
import decimal
import math
from fractions import Fraction as F

from ..core.poly import degree, extremes, pderiv, peval
from ..core.table import ends, subintervals


def stated_coefs(d):
    return [F(d.get("c%d" % k, "0")) for k in range(5)]


def least_diff(tab, upper, lower, lo, hi, other=None):
    """Least of upper − lower over [lo, hi], exact (None on an empty span).
    `other` is the table that holds `lower` when it is another chart's."""
    lo, hi = F(lo), F(hi)
    if lo > hi:
        return None
    low_tab = other or tab
    cuts = {lo, hi} | {b for b in tab.curves[upper][0] + low_tab.curves[lower][0] if lo < b < hi}
    cuts = sorted(cuts)
    if lo == hi:
        return tab(upper, lo) - low_tab(lower, lo)
    worst = None
    for a, b in zip(cuts, cuts[1:]):
        m = (a + b) / 2
        d = [x - y for x, y in zip(tab.piece(upper, m), low_tab.piece(lower, m))]
        mn, _ = extremes(d, a, b)
        worst = mn if worst is None else min(worst, mn)
    for x in (lo, hi):  # an end on a breakpoint takes the piece the evaluator takes there
        worst = min(worst, tab(upper, x) - low_tab(lower, x))
    return worst


# --- end pieces ---------------------------------------------------------------

def piece_spanning(tab, s):
    """The piece of s["curve"] from breakpoint s["lo"] to breakpoint s["hi"], or None."""
    bp, pcs = tab.curves[s["curve"]]
    lo, hi = F(s["lo"]), F(s["hi"])
    return next((pcs[i] for i in range(1, len(bp)) if bp[i - 1] == lo and bp[i] == hi), None)


# --- orders and crossings ---------------------------------------------------------

def most_spans(s, exc, lo, hi):
    """[(upper, lower, a, z, most)]: the rows of a chain of `s`'s pairs across an exception with `most`, over its
    stretch [a, z], with the largest `most` between them; none across a pair free without one."""
    pairs = [tuple(p) for p in s["pairs"]]
    after = {u: l for u, l in pairs}
    heads = [u for u, _ in pairs if u not in {l for _, l in pairs}]
    out = []
    for head in heads:
        chain = [head]
        while chain[-1] in after:
            chain.append(after[chain[-1]])
        for k in range(len(chain) - 1):
            e = exc.get((chain[k], chain[k + 1]))
            if e is None or "most" not in e:
                continue
            a, z = F(e["from"]), F(e["to"]) if "to" in e else hi
            for i in range(k + 1):
                for j in range(k + 1, len(chain)):
                    between = [exc.get((chain[m], chain[m + 1])) for m in range(i, j)]
                    if all(b is None or "most" in b for b in between):
                        most = max(F(b["most"]) for b in between if b is not None)
                        total = sum(F(b["most"]) for b in between if b is not None)
                        out += _forced_spans(s, chain[i], chain[j], max(a, lo), min(z, hi), most, total)
    return out


def _forced_spans(s, up, low, a, z, most, total):
    """[(up, low, a, z, bound)] over [a, z]: the chain's largest `most`, but
    over a stretch of the statement's `forced` naming the two rows the larger
    of that and the forced `most`, no more than the sum of the `most`s between
    (the fixed pieces of rows not neighbours may part by more than any pair
    between does)."""
    spans, out = [(a, z)], []
    for f in s.get("forced", []):
        if f["pair"] != [up, low]:
            continue
        fa, fz = max(a, F(f["from"])), min(z, F(f["to"]))
        if fa <= fz:
            out.append((up, low, fa, fz, min(total, max(most, F(f["most"])))))
            spans = spans_less(spans, fa, fz)
    return out + [(up, low, x, y, most) for x, y in spans if x < y or (x == y and not out)]


def spans_less(spans, a, b):
    """The spans less the open interval (a, b)."""
    out = []
    for x, y in spans:
        for u, v in ((x, min(y, a)), (max(x, b), y)):
            if u <= v:
                out.append((u, v))
    return out


def sample_points(lo, hi, closed, step):
    x = lo
    while x < hi or (closed and x == hi):
        yield x
        x += step


# --- against another chart: shares --------------------------------------------------

def compared(s):
    """[(this chart's curve, the compared curve)] of s["curves"]: a name stands
    for the curve of that name in both, a pair names the two."""
    return [(c, c) if isinstance(c, str) else (c[0], c[1]) for c in s["curves"]]


def least_of(terms, lo, hi):
    """Least over [lo, hi] of the sum of weight · curve over the terms
    [(table, curve, weight)], exact (at a single point when lo = hi)."""
    lo, hi = F(lo), F(hi)
    if lo == hi:
        return sum(w * t(c, lo) for t, c, w in terms)
    cuts = sorted({lo, hi} | {b for t, c, _ in terms for b in t.curves[c][0] if lo < b < hi})
    worst = None
    for a, b in zip(cuts, cuts[1:]):
        m = (a + b) / 2
        p = [sum(w * t.piece(c, m)[k] for t, c, w in terms) for k in range(5)]
        mn = extremes(p, a, b)[0]
        worst = mn if worst is None else min(worst, mn)
    for x in (lo, hi):  # an end on a breakpoint takes the piece the evaluator takes there
        worst = min(worst, sum(w * t(c, x) for t, c, w in terms))
    return worst


def outside_at(s):
    """f(curve, x): whether a `cross_between`'s `outside` lists the place (x
    None: the whole curve), by its own place, a stretch or the whole curve."""
    listed = s.get("outside", [])

    def f(c, x=None):
        for e in listed:
            if e["curve"] != c:
                continue
            if "x" in e:
                if x is not None and F(e["x"]) == F(x):
                    return True
            elif "from" in e:
                if x is not None and F(e["from"]) <= F(x) and ("to" not in e or F(x) <= F(e["to"])):
                    return True
            else:
                return True
        return False
    return f


# --- crossings of a level, extremes, differences ------------------------------------------

def critical_points(p, a, b):
    """Points of [a, b] where polynomial p may take its extremes: the ends,
    the roots of its slope up to degree 3 (to double precision), a fine
    sample above."""
    xs = [a, b]
    d = degree(p)
    if d == 2:
        xs.append(-p[1] / (2 * p[2]))
    elif d == 3:
        qa, qb, qc = 3 * p[3], 2 * p[2], p[1]
        disc = qb * qb - 4 * qa * qc
        if disc >= 0:
            r = F(float(disc) ** 0.5)
            xs += [(-qb - r) / (2 * qa), (-qb + r) / (2 * qa)]
    elif d > 3:
        xs += [a + (b - a) * F(k, 400) for k in range(1, 400)]
    return sorted(x for x in xs if a <= x <= b)


# --- falls ---------------------------------------------------------------------------

def falls(tab, c, lo=F(-50), hi=F(50), at_lo=False, at_hi=False, step=F(0)):
    """Maximal non-increasing runs (start T, start v, end T, end v) on [lo, hi];
    with at_lo and at_hi the value the evaluator gives at that end, so that a
    step at an end on a breakpoint counts as it reads it (the checks read
    them so; the designers' pins read the pieces inside the window, which
    tell as much of whether a row falls). A rise at a breakpoint of no more
    than `step` (the rounding of the pieces' constants) does not end a run."""
    pts = [(lo, tab(c, lo))] if at_lo else []
    for a, b in subintervals(tab, [c], lo, hi):
        p = tab.piece(c, (a + b) / 2)
        xs = [a] + [x for x, _ in turning_points(p, a, b)]  # a cubic's dip is a fall too
        for x in xs:
            pts.append((x, peval(p, x)))
        pts.append((b, peval(p, b)))
    if at_hi:
        pts.append((hi, tab(c, hi)))
    runs, cur = [], None
    for (x0, v0), (x1, v1) in zip(pts, pts[1:]):
        if v1 < v0 or (v1 == v0 and cur) or (cur and x1 == x0 and v1 - v0 <= step):
            cur = (cur[0], cur[1], x1, v1) if cur else (x0, v0, x1, v1)
        else:
            if cur:
                runs.append(cur)
            cur = None
    if cur:
        runs.append(cur)
    return runs


def spans_falls(tab, c, lo, hi, at_lo=False, at_hi=False, step=F(0)):
    """Falls of c inside [lo, hi] that span some temperature (a step alone is no fall)."""
    return [r for r in falls(tab, c, F(lo), F(hi), at_lo, at_hi, step) if r[2] > r[0]]


def falls_outside(tab, s, over=None):
    """{curve: falls larger than `over` (default the statement's)} of a
    `rises` statement's curves outside their free spans."""
    lo, hi = F(s["lo"]), F(s["hi"])
    over = F(s["over"]) if over is None else over
    free = {}
    for e in s.get("free", []):
        free.setdefault(e["curve"], []).append((F(e["lo"]), F(e["hi"])))
    out = {}
    for c in s["curves"]:
        spans = [(lo, hi)]
        for a, b in free.get(c, []):
            spans = [z for z in spans_less(spans, a, b) if z[1] > z[0]]
        runs = [r for a, b in spans for r in spans_falls(tab, c, a, b, True, True) if r[1] - r[3] > over]
        if runs:
            out[c] = runs
    return out


# --- coefficients ------------------------------------------------------------------

def decimals(x):
    for dp in range(12):
        if (x * 10 ** dp).denominator == 1:
            return dp
    return 99


# --- counts and complete lists over a set of curves ----------------------------------

def least_value(tab, c, lo, hi):
    """The least value of curve c on [lo, hi] (None on an empty span)."""
    lo, hi = F(lo), F(hi)
    if lo > hi:
        return None
    if lo == hi:
        return tab(c, lo)
    return min([extremes(tab.piece(c, (a + b) / 2), a, b)[0] for a, b in subintervals(tab, [c], lo, hi)] +
               ends(tab, c, lo, hi))


# --- steps, breakpoint orders and falls over a set of curves ---------------------------

def breakpoint_steps(tab, c):
    bp, pcs = tab.curves[c]
    return [(b, peval(pcs[i + 1], b) - peval(pcs[i], b)) for i, b in enumerate(bp)]


# --- behaviour counts, turning pieces and curve frames ------------------------------

def in_bin(x, b):
    """x within a bin: any of `from` (x >= a), `above` (x > a), `to` (x <= b), `below` (x < b)."""
    return (("from" not in b or x >= F(b["from"])) and ("above" not in b or x > F(b["above"])) and
            ("to" not in b or x <= F(b["to"])) and ("below" not in b or x < F(b["below"])))


def root_between(d, a, b):
    """A sign change of polynomial d on (a, b), found by halving (exact rationals)."""
    for _ in range(60):
        m = (a + b) / 2
        if (peval(d, a) < 0) == (peval(d, m) < 0):
            a = m
        else:
            b = m
    return (a + b) / 2


def exact_sqrt(x):
    """Square root of a positive rational: exact where it is one, else to 40 digits."""
    n, m = math.isqrt(x.numerator), math.isqrt(x.denominator)
    if n * n == x.numerator and m * m == x.denominator:
        return F(n, m)
    with decimal.localcontext() as ctx:
        ctx.prec = 45
        return F(decimal.Decimal(x.numerator).sqrt() / decimal.Decimal(x.denominator).sqrt())


def turning_points(p, a, b):
    """[(T, "minimum"|"maximum")] where piece p turns strictly inside (a, b):
    its slope changes sign there (exact to degree 3, halved to 1e-18 for degree 4)."""
    d, deg = pderiv(p), degree(p)
    found = []
    if deg == 2:
        found = [(-p[1] / (2 * p[2]), p[2] > 0)]
    elif deg == 3:
        disc = d[1] ** 2 - 4 * d[2] * d[0]
        if disc > 0:
            r = exact_sqrt(disc)
            lo_root, hi_root = sorted([(-d[1] - r) / (2 * d[2]), (-d[1] + r) / (2 * d[2])])
            found = [(lo_root, p[3] < 0), (hi_root, p[3] > 0)]  # the slope's sign: + − + when c3 > 0
    elif deg == 4:  # between samples of opposite slope (a sample of zero slope skipped)
        grid = [x for x in (a + (b - a) * F(k, 400) for k in range(401)) if peval(d, x) != 0]
        found = [(root_between(d, x0, x1), peval(d, x0) < 0) for x0, x1 in zip(grid, grid[1:])
                 if (peval(d, x0) < 0) != (peval(d, x1) < 0)]
    return [(x, "minimum" if low else "maximum") for x, low in sorted(found) if a < x < b]


def piece_spans(tab, c, lo, hi):
    """[(index, start bp or None, end bp or None, a, b)]: each piece of c with
    its breakpoints and its span inside the window [lo, hi]."""
    bp, pcs = tab.curves[c]
    out = []
    for i in range(len(pcs)):
        s0 = bp[i - 1] if i else None
        s1 = bp[i] if i < len(bp) else None
        a = max(lo, s0) if s0 is not None else lo
        b = min(hi, s1) if s1 is not None else hi
        if a < b:
            out.append((i, s0, s1, a, b))
    return out


# --- counts per vocabulary item, count ranges per group, grid pairs -------------------

def curve_spans(tab, c, merge_equal=False):
    """[(piece, start bp or None, end bp or None)] of curve c; with
    merge_equal, neighbouring pieces of one polynomial once."""
    bp, pcs = tab.curves[c]
    out = []
    for i, p in enumerate(pcs):
        s0, s1 = (bp[i - 1] if i else None), (bp[i] if i < len(bp) else None)
        if merge_equal and out and out[-1][0] == p:
            out[-1] = (p, out[-1][1], s1)
        else:
            out.append((p, s0, s1))
    return out


def form_holds(f, p, s0, s1):
    """A piece (with its breakpoints) of the form: `degree`, each coefficient
    of `match` one of its values, from `lo` to `hi` (null: an end piece), `span` wide."""
    if "degree" in f and degree(p) != f["degree"]:
        return False
    for k, v in f.get("match", {}).items():
        if p[int(k[1])] not in {F(x) for x in (v if isinstance(v, list) else [v])}:
            return False
    for key, x in (("lo", s0), ("hi", s1)):
        if key in f and x != (None if f[key] is None else F(f[key])):
            return False
    return "span" not in f or (s0 is not None and s1 is not None and s1 - s0 == F(f["span"]))


def group_count(tab, group, key, merge_equal):
    if key == "breakpoints":
        return sum(len(tab.curves[c][0]) for c in group)
    pieces = [x[0] for c in group for x in curve_spans(tab, c, merge_equal)]
    if key == "pieces":
        return len(pieces)
    degs = {int(d) for d in key.split(",")}
    return sum(1 for p in pieces if degree(p) in degs)


# --- degrees by place --------------------------------------------------------------

def selected_piece(sel, i, n, s0, s1):
    """Piece i of n (from breakpoint s0 to s1, None: unbounded) chosen by a
    selector: `position` (first, last, inner, next_to_last: ending at the top
    breakpoint), `lo`/`hi` (its breakpoints: a value or a list), `start`/`end`
    (bins on them), `width`, and none of `not`."""
    pos = sel.get("position")
    if pos == "first" and i != 0 or pos == "last" and i != n - 1 or \
            pos == "inner" and i in (0, n - 1) or pos == "next_to_last" and i != n - 2:
        return False
    for key, x in (("lo", s0), ("hi", s1)):
        if key in sel:
            want = sel[key] if isinstance(sel[key], list) else [sel[key]]
            if x not in {None if w is None else F(w) for w in want}:
                return False
    inf = F(10 ** 9)
    for key, x in (("start", -inf if s0 is None else s0), ("end", inf if s1 is None else s1)):
        if key in sel and not in_bin(x, sel[key]):
            return False
    if "width" in sel and (s0 is None or s1 is None or s1 - s0 != F(sel["width"])):
        return False
    return not ("not" in sel and selected_piece(sel["not"], i, n, s0, s1))


# --- whole procedures -------------------------------------------------------------------

def input_grid(values):
    """A list of inputs, or {from, to, step}."""
    if isinstance(values, list):
        return [F(x) for x in values]
    x, out = F(values["from"]), []
    while x <= F(values["to"]):
        out.append(x)
        x += F(values["step"])
    return out


# --- level ends ---------------------------------------------------------------------

def level_start(tab, c):
    """Where curve c's last piece is a constant, the temperature from which
    the curve holds it (neighbouring pieces of one polynomial joined; None: at
    every temperature); False where it ends in a line or a curve."""
    sp = curve_spans(tab, c, True)
    if degree(sp[-1][0]) != 0:
        return False
    return sp[-1][1]
