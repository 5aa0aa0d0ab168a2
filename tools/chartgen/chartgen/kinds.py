"""Generic statement kinds: one check per kind, for every chart.

Each check takes the table (verify.Table, exact rationals) and the statement,
and returns (holds, detail). A statement names its curves itself (no check
knows a chart's bands, rows or names); a statement about another chart's
curves names that chart in `chart`, and the table of that chart is read
through `tab.other(chart)`. tests/support/chart_kinds.cpp holds the same
kinds for the C++ proof."""
import re
from fractions import Fraction as F

from .verify import degree, extremes, peval, subintervals

KINDS = {}


def kind(name):
    def register(fn):
        KINDS[name] = fn
        return fn
    return register


def _coefs(d):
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
    return worst


# --- end pieces ---------------------------------------------------------------

@kind("end_piece")
def end_piece(tab, s):
    """The first piece (below x, applies "T<x") or the last (from x,
    "T>=x") is exactly the given polynomial, and x is the end breakpoint."""
    bp, pcs = tab.curves[s["curve"]]
    want = _coefs(s["coefs"])
    m = re.fullmatch(r"T(<|>=|≥)(-?\d+(?:\.\d+)?)", s["applies"])
    x = F(m.group(2))
    if m.group(1) == "<":
        ok = bp and bp[0] == x and pcs[0] == want
        return bool(ok), "first piece %s below %s" % ([float(c) for c in pcs[0]], bp[:1])
    ok = bp and bp[-1] == x and pcs[-1] == want
    return bool(ok), "last piece %s from %s" % ([float(c) for c in pcs[-1]], bp[-1:])


@kind("end_slope")
def end_slope(tab, s):
    """The first or last piece is a line (or a constant) of that slope; with
    `bp`, the end breakpoint is that temperature."""
    bp, pcs = tab.curves[s["curve"]]
    first = s["end"] == "first"
    p = pcs[0] if first else pcs[-1]
    ok = p[1] == F(s["slope"]) and not any(p[2:])
    if "bp" in s:
        ok = ok and bool(bp) and (bp[0] if first else bp[-1]) == F(s["bp"])
    return ok, "%s piece %s from %s" % (s["end"], [float(v) for v in p], bp[:1] if first else bp[-1:])


def _between(tab, s):
    """The piece of s["curve"] from breakpoint s["lo"] to breakpoint s["hi"], or None."""
    bp, pcs = tab.curves[s["curve"]]
    lo, hi = F(s["lo"]), F(s["hi"])
    return next((pcs[i] for i in range(1, len(bp)) if bp[i - 1] == lo and bp[i] == hi), None)


@kind("piece_between")
def piece_between(tab, s):
    """The piece from breakpoint lo to breakpoint hi is exactly this polynomial."""
    p = _between(tab, s)
    if p is None:
        return False, "no piece from %s to %s" % (s["lo"], s["hi"])
    return p == _coefs(s["coefs"]), "piece %s" % [float(v) for v in p]


@kind("piece_on")
def piece_on(tab, s):
    """From lo up to hi the curve is exactly this polynomial, whatever its
    breakpoints in between (the piece may run on past either end)."""
    want = _coefs(s["coefs"])
    for a, b in subintervals(tab, [s["curve"]], F(s["lo"]), F(s["hi"])):
        p = tab.piece(s["curve"], (a + b) / 2)
        if p != want:
            return False, "piece %s from %s" % ([float(v) for v in p], float(a))
    return True, ""


# --- curve identity -------------------------------------------------------------

def same_length(tab, a, b, lo, hi):
    """Total length of [lo, hi] on which the two curves are the same polynomial."""
    total = F(0)
    for x0, x1 in subintervals(tab, [a, b], lo, hi):
        m = (x0 + x1) / 2
        if tab.piece(a, m) == tab.piece(b, m):
            total += x1 - x0
    return total


@kind("same_share")
def same_share(tab, s):
    """The share (percent of [lo, hi]) on which curves a and b are the same
    polynomial is at least `min` and at most `max` (or below `below`)."""
    lo, hi = F(s["lo"]), F(s["hi"])
    share = same_length(tab, s["a"], s["b"], lo, hi) / (hi - lo) * 100
    ok = share >= F(s.get("min", "0"))
    if "max" in s:
        ok = ok and share <= F(s["max"])
    if "below" in s:
        ok = ok and share < F(s["below"])
    return ok, "the same over %.2f %%" % float(share)


# --- orders and crossings ---------------------------------------------------------

@kind("pair_order")
def pair_order(tab, s):
    """Each pair [upper, lower] keeps upper ≥ lower on [lo, hi], except the
    listed ones: from `from` (less tol) the order is free, up to `to` (plus
    tol) where it holds again; `reversed`: from `from` (plus `gap`, default
    tol) to hi the lower is strictly above (or by at least `margin`)."""
    lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
    exc = {tuple(e["pair"]): e for e in s.get("exceptions", [])}
    for up, low in (tuple(p) for p in s["pairs"]):
        e = exc.pop((up, low), None)
        if e is None:
            d = least_diff(tab, up, low, lo, hi)
            if d < 0:
                return False, "%s below %s by %.5f" % (up, low, float(-d))
            continue
        a = F(e["from"])
        spans = [(lo, a - tol)]
        if "to" in e and F(e["to"]) + tol < hi:
            spans.append((F(e["to"]) + tol, hi))
        for x, y in spans:
            d = least_diff(tab, up, low, x, y) if x < y else None
            if d is not None and d < 0:
                return False, "%s below %s outside its exception" % (up, low)
        if e.get("reversed"):  # strictly above, or by `margin`, from `gap` (default tol) after `from`
            d = least_diff(tab, low, up, a + F(e.get("gap", tol)), hi)
            if d is None or (d < F(e["margin"]) if "margin" in e else d <= 0):
                return False, "%s not above %s from %s" % (low, up, float(a))
    if exc:
        return False, "exceptions for pairs not listed: %s" % sorted(exc)[:2]
    return True, ""


@kind("crossing")
def crossing(tab, s):
    """The curves are equal at `at`; `above` is not below `below` from lo to
    `at`, and `below` strictly above it from at + eps to hi."""
    t = F(s["at"])
    up, low = s["above"], s["below"]
    d = tab(low, t) - tab(up, t)
    ok = d == 0 and least_diff(tab, up, low, s["lo"], t) >= 0 and \
        least_diff(tab, low, up, t + F(s["eps"]), s["hi"]) > 0
    return ok, "difference %s at %s" % (float(d), float(t))


def _onset_spans(s):
    """(stretch, outside) of an onset crossing: the closed spans on which
    `over` is strictly above, and on which it is not (the onset itself, within
    eps, belongs to neither)."""
    lo, hi, x, eps = F(s["lo"]), F(s["hi"]), F(s["at"]), F(s.get("eps", "0.001"))
    if s.get("side", "above") == "above":
        end = F(s.get("end", s["hi"]))
        return (x + eps, end), [(lo, x - eps)] + ([(end + eps, hi)] if end < hi else [])
    end = F(s.get("end", s["lo"]))
    return (end, x - eps), ([(lo, end - eps)] if end > lo else []) + [(x + eps, hi)]


def _cut(spans, a, b):
    """The spans less the open interval (a, b)."""
    out = []
    for x, y in spans:
        for u, v in ((x, min(y, a)), (max(x, b), y)):
            if u <= v:
                out.append((u, v))
    return out


@kind("onset_crossing")
def onset_crossing(tab, s):
    """`over` rises above `under` at the onset `at`: equal there within tol,
    strictly above on the whole stretch beyond it (`side` above: up to `end`,
    default hi; below: down to `end`, default lo), and on the rest of [lo, hi]
    above by at most `allow` (default 0: not above), but in the listed
    `inversions` [{from, to, most}], where by at most `most`; `complete`: each
    listed inversion is there, its largest excess `most` within tol.
    `excess` {x, value, tol, largest}: over − under at x, and with `largest`
    the most of the stretch there."""
    up, low, tol = s["over"], s["under"], F(s.get("tol", "0"))
    d = tab(up, F(s["at"])) - tab(low, F(s["at"]))
    if abs(d) > tol:
        return False, "difference %.5f at the onset" % float(d)
    (a, b), outside = _onset_spans(s)
    least = least_diff(tab, up, low, a, b)
    if least is None or least <= 0:
        return False, "not above from the onset: least difference %s" % (least if least is None else float(least))
    for inv in s.get("inversions", []):
        f, t = F(inv["from"]), F(inv["to"])
        most = -(least_diff(tab, low, up, f, t) or 0)
        if most > F(inv["most"]) + tol or (s.get("complete") and (most <= 0 or abs(most - F(inv["most"])) > tol)):
            return False, "inversion from %s to %s by %.5f" % (inv["from"], inv["to"], float(most))
        outside = _cut(outside, f, t)
    allow = F(s.get("allow", "0"))
    for x, y in outside:
        most = -(least_diff(tab, low, up, x, y) or 0)
        if most > allow:
            return False, "above by %.5f between %.3f and %.3f" % (float(most), float(x), float(y))
    e = s.get("excess")
    if e:
        x = F(e["x"])
        here = tab(up, x) - tab(low, x)
        if abs(here - F(e["value"])) > F(e["tol"]):
            return False, "excess %.5f at %s" % (float(here), e["x"])
        if e.get("largest") and -least_diff(tab, low, up, a, b) > here + F(e["tol"]):
            return False, "excess larger than at %s: %.5f" % (e["x"], float(-least_diff(tab, low, up, a, b)))
    return True, "least difference on the stretch %.5f" % float(least)


def _samples(lo, hi, closed, step):
    x = lo
    while x < hi or (closed and x == hi):
        yield x
        x += step


@kind("cross_order")
def cross_order(tab, s):
    """Against another chart's curve of the same name. One curve: this
    chart's curve on its `side` (above or below) of the other's from lo to
    hi (hi itself when closed), at every `step` and every breakpoint of both.
    `somewhere` over `curves`: at every step above lo up to hi, some curve
    is strictly on the other side."""
    other = tab.other(s["chart"])
    lo, hi, closed, step = F(s["lo"]), F(s["hi"]), s["closed"], F(s["step"])
    sign = 1 if s["side"] == "above" else -1
    if not s.get("somewhere"):
        c = s["curve"]
        xs = set(_samples(lo, hi, closed, step))
        xs.update(x for x in tab.curves[c][0] + other.curves[c][0] if lo <= x < hi or (closed and x == hi))
        for x in sorted(xs):
            if sign * (tab(c, x) - other(c, x)) < 0:
                return False, "%s against %s at %s" % (float(tab(c, x)), float(other(c, x)), float(x))
        return True, "sampled"
    for x in _samples(lo, hi, closed, step):
        if x != lo and not any(sign * (tab(c, x) - other(c, x)) < 0 for c in s["curves"]):
            return False, "on the stated side in every curve at %s" % float(x)
    return True, "sampled"


@kind("cross_difference")
def cross_difference(tab, s):
    """The other chart's curve less this chart's, at x."""
    x = F(s["x"])
    d = tab.other(s["chart"])(s["curve"], x) - tab(s["curve"], x)
    return abs(d - F(s["value"])) <= F(s["tol"]), "difference %.4f" % float(d)


@kind("cross_largest")
def cross_largest(tab, s):
    """The largest of the other chart's curve less this chart's over
    `curves`, every `step` from lo to hi: its value and where."""
    other = tab.other(s["chart"])
    best, where = None, None
    for c in s["curves"]:
        for x in _samples(F(s["lo"]), F(s["hi"]), True, F(s["step"])):
            d = other(c, x) - tab(c, x)
            if best is None or d > best:
                best, where = d, (c, x)
    ok = abs(best - F(s["value"])) <= F(s["tol"]) and where[1] == F(s["x"])
    return ok, "largest %.4f at %s %s" % (float(best), where[0], float(where[1]))


# --- falls ---------------------------------------------------------------------------

def falls(tab, c, lo=F(-50), hi=F(50)):
    """Maximal non-increasing runs (start T, start v, end T, end v) on [lo, hi]."""
    pts = []
    for a, b in subintervals(tab, [c], lo, hi):
        p = tab.piece(c, (a + b) / 2)
        xs = [a]
        if degree(p) == 2:
            xv = -p[1] / (2 * p[2])
            if a < xv < b:
                xs.append(xv)
        for x in xs:
            pts.append((x, peval(p, x)))
        pts.append((b, peval(p, b)))
    runs, cur = [], None
    for (x0, v0), (x1, v1) in zip(pts, pts[1:]):
        if v1 < v0 or (v1 == v0 and cur):
            cur = (cur[0], cur[1], x1, v1) if cur else (x0, v0, x1, v1)
        else:
            if cur:
                runs.append(cur)
            cur = None
    if cur:
        runs.append(cur)
    return runs


def spans_falls(tab, c, lo, hi):
    """Falls of c inside [lo, hi] that span some temperature (a step alone is no fall)."""
    return [r for r in falls(tab, c, F(lo), F(hi)) if r[2] > r[0]]


@kind("fall")
def fall(tab, s):
    """Every curve falls inside the window: its largest fall starts within
    `start` and ends within `end` ([[value, tol], [value, tol]]), by more
    than `over`; the earliest start, latest start and latest end near the
    stated ones; the largest fall of the group `most` (and on its curve)."""
    lo, hi = s["window"]
    got = {}
    for c in s["curves"]:
        rs = spans_falls(tab, c, lo, hi)
        if not rs:
            return False, "%s does not fall" % c
        got[c] = max(rs, key=lambda r: r[1] - r[3])

    def within(x, rng):
        return F(rng[0][0]) - F(rng[0][1]) <= x <= F(rng[1][0]) + F(rng[1][1])

    def near(x, b):
        return abs(x - F(b[0])) <= F(b[1])

    for c, (t0, v0, t1, v1) in got.items():
        d = v0 - v1
        if not within(t0, s["start"]) or not within(t1, s["end"]):
            return False, "%s falls from %.4f to %.4f" % (c, float(t0), float(t1))
        if "over" in s and not d > F(s["over"]):
            return False, "%s falls only %.4f" % (c, float(d))
    checks = (("first_start", min(r[0] for r in got.values())), ("last_start", max(r[0] for r in got.values())),
              ("last_end", max(r[2] for r in got.values())))
    for key, x in checks:
        if key in s and not near(x, s[key]):
            return False, "%s %.4f" % (key, float(x))
    c, r = max(got.items(), key=lambda cr: cr[1][1] - cr[1][3])
    m = s["most"]
    ok = abs(r[1] - r[3] - F(m["fall"])) <= F(m["tol"]) and m.get("curve", c) == c
    return ok, "largest %s, %.4f ft" % (c, float(r[1] - r[3]))


@kind("largest_fall")
def largest_fall(tab, s):
    """Of all the falls of `curves` inside the window, the largest is on
    `curve`, from t0 (v0) to t1 (v1), each within tol."""
    lo, hi = (F(x) for x in s["window"])
    best = None
    for c in s["curves"]:
        for run in falls(tab, c, lo, hi):
            if best is None or run[1] - run[3] > best[1][1] - best[1][3]:
                best = (c, run)
    c, (t0, v0, t1, v1) = best
    tol = F(s["tol"])
    ok = c == s["curve"] and all(abs(x - F(y)) <= tol for x, y in
                                 ((t0, s["t0"]), (v0, s["v0"]), (t1, s["t1"]), (v1, s["v1"])))
    return ok, "%s from %.3f (%.3f) to %.3f (%.3f)" % (c, float(t0), float(v0), float(t1), float(v1))


# --- coefficients ------------------------------------------------------------------

def decimals(x):
    for dp in range(12):
        if (x * 10 ** dp).denominator == 1:
            return dp
    return 99


@kind("precision")
def precision(tab, s):
    """Every coefficient of the curves' pieces has at most the stated
    decimals (`decimals`: {c0: n, …}); an exception names a curve and a
    piece ("last" or an index) with its own decimals, which with `exact`
    are also the fewest."""
    base = {k: int(v) for k, v in s["decimals"].items()}
    exc = {}
    for e in s.get("exceptions", []):
        exc[(e["curve"], e["piece"])] = e
    bad = []
    for c in s["curves"]:
        pcs = tab.curves[c][1]
        for i, p in enumerate(pcs):
            e = exc.get((c, i)) or exc.get((c, "last") if i == len(pcs) - 1 else None)
            lim = dict(base, **({k: int(v) for k, v in e["decimals"].items()} if e else {}))
            for k, n in lim.items():
                d = decimals(p[int(k[1])])
                if d > n or (e and e.get("exact") and k in e["decimals"] and d != n):
                    bad.append((c, i))
    return not bad, str(bad[:5])


# --- breakpoints and steps -------------------------------------------------------

def _sides(tab, c, x):
    """(value of the piece below, value of the piece from) breakpoint x."""
    bp, pcs = tab.curves[c]
    i = bp.index(F(x))
    return peval(pcs[i], F(x)), peval(pcs[i + 1], F(x))


@kind("breakpoint")
def breakpoint(tab, s):
    """At breakpoint x: the piece below gives `below`, the piece from x gives
    `above`, the step between them is `step`, each within tol."""
    lo, hi = _sides(tab, s["curve"], s["x"])
    got = {"below": lo, "above": hi, "step": hi - lo}
    for k in ("below", "above", "step"):
        if k in s and abs(got[k] - F(s[k])) > F(s["tol"]):
            return False, "%s %.5f" % (k, float(got[k]))
    return True, "step %.5f" % float(hi - lo)


@kind("steps_below")
def steps_below(tab, s):
    """Every step at a breakpoint of the curves is smaller than `limit`, but
    the listed ones (`skip`)."""
    skip = {(x["curve"], F(x["x"])) for x in s["skip"]}
    worst = F(0)
    for c in s["curves"]:
        for b in tab.curves[c][0]:
            if (c, b) not in skip:
                lo, hi = _sides(tab, c, b)
                worst = max(worst, abs(hi - lo))
    return worst < F(s["limit"]), "largest other step %.5f" % float(worst)


@kind("piece_degree")
def piece_degree(tab, s):
    """The piece from breakpoint x has this degree."""
    bp, pcs = tab.curves[s["curve"]]
    d = degree(pcs[bp.index(F(s["x"])) + 1])
    return d == s["degree"], "degree %d" % d


@kind("ends_linear")
def ends_linear(tab, s):
    """Every curve's first and last piece is a line, and no piece is above degree 2."""
    for c in s["curves"]:
        pcs = tab.curves[c][1]
        if degree(pcs[0]) != 1 or degree(pcs[-1]) != 1 or any(degree(p) > 2 for p in pcs):
            return False, c
    return True, ""


@kind("end_slope_range")
def end_slope_range(tab, s):
    """The least and greatest slope of the curves' first pieces, and of their last."""
    first = [tab.curves[c][1][0][1] for c in s["curves"]]
    last = [tab.curves[c][1][-1][1] for c in s["curves"]]
    ok = (min(first), max(first)) == tuple(F(x) for x in s["first"]) and \
        (min(last), max(last)) == tuple(F(x) for x in s["last"])
    return ok, "first %s..%s, last %s..%s" % (float(min(first)), float(max(first)), float(min(last)), float(max(last)))


# --- two curves at a point or over a stretch -------------------------------------

@kind("above")
def above(tab, s):
    """upper strictly above lower at x."""
    d = tab(s["upper"], F(s["x"])) - tab(s["lower"], F(s["x"]))
    return d > 0, "difference %.3f" % float(d)


@kind("inversion")
def inversion(tab, s):
    """Over `range`, upper ≥ lower except from lo to hi (within tol), where
    lower is strictly above; the largest excess is `diff`, reached at `at`."""
    up, low = s["upper"], s["lower"]
    tol = F(s["tol"])
    a, b = F(s["lo"]), F(s["hi"])
    r0, r1 = (F(x) for x in s["range"])
    ok = least_diff(tab, up, low, r0, a - tol) >= 0 and least_diff(tab, up, low, b + tol, r1) >= 0 \
        and least_diff(tab, low, up, a + tol, b - tol) > 0
    worst = -least_diff(tab, up, low, a, b)
    at = F(s["at"])
    here = tab(low, at) - tab(up, at)
    ok = ok and abs(worst - F(s["diff"])) <= tol and abs(here - worst) <= tol
    return ok, "largest %.4f, at the stated temperature %.4f" % (float(worst), float(here))


# --- counts and complete lists over a set of curves ----------------------------------

@kind("value_extent")
def value_extent(tab, s):
    """The least and the greatest value of the curves on [lo, hi], exactly."""
    mn = mx = None
    for c in s["curves"]:
        for a, b in subintervals(tab, [c], F(s["lo"]), F(s["hi"])):
            e = extremes(tab.piece(c, (a + b) / 2), a, b)
            mn = e[0] if mn is None else min(mn, e[0])
            mx = e[1] if mx is None else max(mx, e[1])
    return mn == F(s["min"]) and mx == F(s["max"]), "%.5f .. %.5f" % (float(mn), float(mx))


def least_value(tab, c, lo, hi):
    """The least value of curve c on [lo, hi] (None on an empty span)."""
    lo, hi = F(lo), F(hi)
    if lo > hi:
        return None
    if lo == hi:
        return tab(c, lo)
    return min(extremes(tab.piece(c, (a + b) / 2), a, b)[0] for a, b in subintervals(tab, [c], lo, hi))


@kind("lowest_at")
def lowest_at(tab, s):
    """The curve's lowest value on [lo, hi] (to less than tol) is reached
    from `from` to `to`, and nowhere farther than `slack` outside them."""
    m, tol, slack = least_value(tab, s["curve"], s["lo"], s["hi"]), F(s["tol"]), F(s.get("slack", "0"))
    here = least_value(tab, s["curve"], s["from"], s["to"])
    if here >= m + tol:
        return False, "lowest %.5f, from %s to %s only %.5f" % (float(m), s["from"], s["to"], float(here))
    for a, b in ((F(s["lo"]), F(s["from"]) - slack), (F(s["to"]) + slack, F(s["hi"]))):
        v = least_value(tab, s["curve"], a, b)
        if v is not None and v < m + tol:
            return False, "lowest %.5f also between %.3f and %.3f" % (float(m), float(a), float(b))
    return True, "lowest %.5f" % float(m)


@kind("degree_counts")
def degree_counts(tab, s):
    """So many pieces of each listed degree (every piece counted), and with
    `breakpoints` so many breakpoints in all."""
    got, nbp = {}, 0
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        nbp += len(bp)
        for p in pcs:
            got[str(degree(p))] = got.get(str(degree(p)), 0) + 1
    ok = all(got.get(d, 0) == n for d, n in s["degrees"].items()) and nbp == s.get("breakpoints", nbp)
    return ok, "by degree %s, breakpoints %d" % (got, nbp)


@kind("negative_constants")
def negative_constants(tab, s):
    """Exactly the listed pieces [curve, index, c0] have a negative c0."""
    want = {(c, i): F(v) for c, i, v in s["pieces"]}
    got = {(c, i): p[0] for c in s["curves"] for i, p in enumerate(tab.curves[c][1]) if p[0] < 0}
    return got == want, str({k: float(v) for k, v in got.items()})


@kind("same_polynomial")
def same_polynomial(tab, s):
    """Exactly at the listed [curve, breakpoint] the pieces on both sides are one polynomial."""
    want = {(c, F(t)) for c, t in s["at"]}
    got = {(c, b) for c in s["curves"] for i, b in enumerate(tab.curves[c][0])
           if tab.curves[c][1][i] == tab.curves[c][1][i + 1]}
    return got == want, str(sorted((c, float(b)) for c, b in got ^ want))


@kind("constant_pieces")
def constant_pieces(tab, s):
    """Exactly the listed [curve, start (null: the first piece), value] are constant pieces."""
    want = {(c, F(t) if t is not None else None, F(v)) for c, t, v in s["at"]}
    got = set()
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            if degree(p) == 0:
                got.add((c, bp[i - 1] if i else None, p[0]))
    return got == want, str(got ^ want)


@kind("coef_examples")
def coef_examples(tab, s):
    """Each listed value is the coefficient `coef` of some piece of the curves."""
    k = int(s["coef"][1])
    held = {p[k] for c in s["curves"] for p in tab.curves[c][1]}
    missing = [v for v in s["values"] if F(v) not in held]
    return not missing, "missing %s" % missing


@kind("degree_places")
def degree_places(tab, s):
    """Of the curves, exactly the listed pieces ([curve, start]) have the
    degree, or (`listed`) exactly the listed curves hold a piece of it."""
    d = s["degree"]
    got = set()
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            if degree(p) == d:
                got.add((c, bp[i - 1] if i else None) if "pieces" in s else c)
    if "pieces" in s:
        want = {(c, F(x) if x is not None else None) for c, x in s["pieces"]}
    else:
        want = set(s["listed"])
    return got == want, "degree %d at %s" % (d, sorted(str(g) for g in got ^ want)[:4])


@kind("piece_span")
def piece_span(tab, s):
    """A piece from breakpoint lo to breakpoint hi of this degree."""
    p = _between(tab, s)
    if p is None:
        return False, "no piece from %s to %s" % (s["lo"], s["hi"])
    return degree(p) == s["degree"], "degree %d" % degree(p)


# --- steps, breakpoint orders and falls over a set of curves ---------------------------

def _steps(tab, c):
    bp, pcs = tab.curves[c]
    return [(b, peval(pcs[i + 1], b) - peval(pcs[i], b)) for i, b in enumerate(bp)]


@kind("step_census")
def step_census(tab, s):
    """The steps at the breakpoints of the curves: so many of each size in
    `counts` (the sizes of `at` exactly at those places, the others inside
    `window`), `tiny` below `tiny_below`, the `listed` ones apart, no other;
    with `each_group`, every group holds a step of that size."""
    counts, tiny, big, other = {}, 0, [], []
    lo, hi = (F(x) for x in s.get("window", ["-1000", "1000"]))
    listed = {(c, F(t)) for c, t in s.get("listed", [])}
    at = {(c, F(t)): size for size, where in s.get("at", {}).items() for c, t in where}
    where_sized = {}
    for c in s["curves"]:
        for b, d in _steps(tab, c):
            if d == 0:
                continue
            size = abs(d)
            key = str(float(size)) if (size * 10).denominator == 1 else None
            if size < F(s["tiny_below"]):
                tiny += 1
            elif (c, b) in listed:
                big.append((c, b))
            elif (c, b) in at:
                if F(at[(c, b)]) != size:
                    other.append((c, float(b), float(d)))
                counts[at[(c, b)]] = counts.get(at[(c, b)], 0) + 1
            elif key in s["counts"] and lo <= b <= hi and key not in s.get("at", {}):
                counts[key] = counts.get(key, 0) + 1
                where_sized.setdefault(key, set()).add(c)
            else:
                other.append((c, float(b), float(d)))
    ok = counts == dict(s["counts"]) and tiny == s["tiny"] and not other and len(big) == len(listed)
    if "each_group" in s:
        e = s["each_group"]
        ok = ok and all(set(g) & where_sized.get(e["size"], set()) for g in e["groups"])
    return ok, "counts %s, tiny %d, listed %d, others %s" % (counts, tiny, len(big), other[:4])


@kind("small_steps")
def small_steps(tab, s):
    """The steps smaller than `below`: exactly the listed ones ([curve, x,
    step]), or (`size`, `last_of`) one within the size range at the last
    breakpoint of each named curve."""
    got = {(c, b): d for c in s["curves"] for b, d in _steps(tab, c) if 0 < abs(d) < F(s["below"])}
    if "at" in s:
        want = {(c, F(t)): F(d) for c, t, d in s["at"]}
        return got == want, str(sorted((c, float(b), float(d)) for (c, b), d in got.items() if want.get((c, b)) != d))
    lo, hi = (F(x) for x in s["size"])
    want = {(c, tab.curves[c][0][-1]) for c in s["last_of"]}
    bad = [(c, float(b), float(d)) for (c, b), d in got.items() if not lo <= abs(d) <= hi]
    return set(got) == want and not bad, "%d steps, wrong %s" % (len(got), bad[:3])


@kind("pairs_beyond")
def pairs_beyond(tab, s):
    """Above t every pair [upper, lower] but the listed ones keeps its order
    on its extended last lines: both past their last breakpoints by t, upper
    not below lower at t and at least as steep."""
    t = F(s["t"])
    listed = {tuple(x) for x in s["listed"]}
    bad = []
    for h, l in (tuple(p) for p in s["pairs"]):
        if (h, l) in listed:
            continue
        ph, pl = tab.curves[h][1][-1], tab.curves[l][1][-1]
        last = max(tab.curves[h][0][-1], tab.curves[l][0][-1])
        if last > t or tab(h, t) < tab(l, t) or pl[1] > ph[1]:
            bad.append((h, l))
    return not bad, "%d pairs cross, %s" % (len(bad), bad[:4])


@kind("breakpoint_order")
def breakpoint_order(tab, s):
    """Over `rows` (a list per band, ascending, of its curves in slot order):
    the last breakpoint (or, with `grid_step`, the top one on that grid)
    never falls along a band's curves and never rises from one band to the next."""
    step = F(s["grid_step"]) if "grid_step" in s else None

    def key(c):
        bp = tab.curves[c][0]
        return bp[-1] if step is None else max(b for b in bp if b % step == 0)
    rows = s["rows"]
    bad = [(i, k) for i, row in enumerate(rows) for k in range(len(row))
           if (k + 1 < len(row) and key(row[k]) > key(row[k + 1])) or
           (i + 1 < len(rows) and key(rows[i + 1][k]) > key(row[k]))]
    return not bad, str(bad[:4])


def _pieces_falling(tab, c, lo, hi):
    """[(piece start, fall)] of the pieces of c that fall inside [lo, hi]."""
    bp = tab.curves[c][0]
    edges = [F(lo)] + [b for b in bp if F(lo) < b < F(hi)] + [F(hi)]
    out = []
    for a, z in zip(edges, edges[1:]):
        rs = spans_falls(tab, c, a, z)
        if rs:
            out.append((a, max(r[1] - r[3] for r in rs)))
    return out


@kind("falling_pieces")
def falling_pieces(tab, s):
    """So many pieces of the curves fall inside the window; the listed ones
    ([curve, piece start]) by more than `over`, every other by less than `under`."""
    lo, hi = s["window"]
    listed = {(c, F(t)) for c, t in s["listed"]}
    n, bad = 0, []
    for c in s["curves"]:
        for a, d in _pieces_falling(tab, c, lo, hi):
            n += 1
            if (c, a) in listed:
                listed.discard((c, a))
                if not d > F(s["over"]):
                    bad.append((c, float(a), float(d)))
            elif not d < F(s["under"]):
                bad.append((c, float(a), float(d)))
    ok = n == s["count"] and not bad and not listed
    return ok, "%d falling pieces, wrong %s, missing %s" % (n, bad[:3], sorted(listed)[:3])


@kind("falling_rows")
def falling_rows(tab, s):
    """In every group some curve falls inside the window, and only curves of `allowed`."""
    lo, hi = s["window"]
    allowed = set(s["allowed"])
    for g in s["groups"]:
        rows = {c for c in g if spans_falls(tab, c, lo, hi)}
        if not rows & allowed or rows - allowed:
            return False, "falling %s" % sorted(rows)
    return True, ""


@kind("breakpoint_count")
def breakpoint_count(tab, s):
    """Each curve has exactly `count` breakpoints."""
    bad = [c for c in s["curves"] if len(tab.curves[c][0]) != s["count"]]
    return not bad, "other counts in %s" % bad[:3]


@kind("pair_within")
def pair_within(tab, s):
    """The two curves of each pair within `max` of each other on [lo, hi], exactly."""
    most = F(s["max"])
    for a, b in (tuple(p) for p in s["pairs"]):
        for u, w in ((a, b), (b, a)):
            d = least_diff(tab, u, w, s["lo"], s["hi"])
            if d < -most:
                return False, "%s and %s %.5f apart" % (u, w, float(-d))
    return True, ""


@kind("piece_vocabulary")
def piece_vocabulary(tab, s):
    """Every piece of the curves against a speed chart's stated vocabulary:
    constant pieces whole knots within [plateau_min, plateau_max]; every
    piece whole knots at its finite bounds within bound_tol; no step between
    pieces above `largest`, which occurs exactly at `largest_at`; bounded
    rises of slope `rise` over `rise_span`, bounded falls of slope `fall`
    over whole `fall_step`s up to `fall_max` (but the excepted curves); the
    curves of `one_feature` (but the excepted) with at most one piece not
    level; `common_count` linear pieces of the `common_slopes`."""
    tol, largest = F(s["bound_tol"]), F(s["largest"])
    at = {(c, F(x)) for c, x in s["largest_at"]}
    common = {F(v) for v in s["common_slopes"]}
    one = set(s["one_feature"]) - set(s["one_feature_except"])
    n_common = 0
    for cid in s["curves"]:
        bp, pcs = tab.curves[cid]
        moving = 0
        for i, p in enumerate(pcs):
            d = degree(p)
            moving += d > 0
            if d == 0 and (p[0].denominator != 1 or not F(s["plateau_min"]) <= p[0] <= F(s["plateau_max"])):
                return False, "%s: plateau %s" % (cid, float(p[0]))
            for x in ([bp[i - 1]] if i else []) + ([bp[i]] if i < len(bp) else []):
                v = peval(p, x)
                if abs(v - round(v)) > tol:
                    return False, "%s: %s kt at %s" % (cid, float(v), float(x))
            if i:
                step = abs(peval(p, bp[i - 1]) - peval(pcs[i - 1], bp[i - 1]))
                if step > largest or (step == largest) != ((cid, bp[i - 1]) in at):
                    return False, "%s: mismatch %s at %s" % (cid, float(step), float(bp[i - 1]))
            if d == 1:
                n_common += p[1] in common
            if d != 1 or i == 0 or i == len(pcs) - 1:
                continue
            span = bp[i] - bp[i - 1]
            if p[1] > 0 and cid not in s["rise_except"] and (p[1] != F(s["rise"]) or span != F(s["rise_span"])):
                return False, "%s: rise of slope %s over %s degC" % (cid, float(p[1]), float(span))
            if p[1] < 0 and cid not in s["fall_except"] and (
                    p[1] != F(s["fall"]) or span % F(s["fall_step"]) or span > F(s["fall_max"])):
                return False, "%s: fall of slope %s over %s degC" % (cid, float(p[1]), float(span))
        if cid in one and moving > 1:
            return False, "%s: %d pieces that are not level" % (cid, moving)
    return n_common == s["common_count"], "%d linear pieces of the common slopes" % n_common


# --- whole procedures -------------------------------------------------------------------

def _grid(values):
    """A list of inputs, or {from, to, step}."""
    if isinstance(values, list):
        return [F(x) for x in values]
    x, out = F(values["from"]), []
    while x <= F(values["to"]):
        out.append(x)
        x += F(values["step"])
    return out


@kind("same_results")
def same_results(tab, s, models):
    """Every procedure named gives the same `output` at every combination of
    the inputs (a band two charts share, read through both)."""
    names = list(s["inputs"])
    combos = [{}]
    for n in names:
        combos = [dict(c, **{n: v}) for c in combos for v in _grid(s["inputs"][n])]
    for inp in combos:
        got = [models[p](dict(inp))[s["output"]] for p in s["procedures"]]
        if any(g != got[0] for g in got):
            return False, "%s at %s" % ([float(g) for g in got], {k: float(v) for k, v in inp.items()})
    return True, "%d cases" % len(combos)


NEEDS_MODELS = {"same_results"}
