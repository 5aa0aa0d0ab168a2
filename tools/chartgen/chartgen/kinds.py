"""Generic statement kinds: one check per kind, for every chart.

Each check takes the table (verify.Table, exact rationals) and the statement,
and returns (holds, detail). A statement names its curves itself (no check
knows a chart's bands, rows or names); a statement about another chart's
curves names that chart in `chart`, and the table of that chart is read
through `tab.other(chart)`. tests/support/chart_kinds.cpp holds the same
kinds for the C++ proof."""
import decimal
import math
import re
from fractions import Fraction as F

from .verify import degree, ends, extremes, pderiv, peval, subintervals, widen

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
    for x in (lo, hi):  # an end on a breakpoint takes the piece the evaluator takes there
        worst = min(worst, tab(upper, x) - low_tab(lower, x))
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
                        out.append((chain[i], chain[j], max(a, lo), min(z, hi), most))
    return out


def _most_breach(tab, s, exc, lo, hi, allow):
    for up, low, a, z, most in most_spans(s, exc, lo, hi):
        d = least_diff(tab, up, low, a, z)
        if d is not None and -d > most + allow:
            return "%s above %s by %.5f, more than %s" % (low, up, float(-d), most)
    return ""


@kind("pair_order")
def pair_order(tab, s):
    """Each pair [upper, lower] keeps upper ≥ lower on [lo, hi], except the
    listed ones: from `from` (less tol) the order is free, up to `to` (plus
    tol) where it holds again; `reversed`: from `from` (plus `gap`, default
    tol) to hi the lower is strictly above (or by at least `margin`); with
    `allow`, a pair in order may be reversed by less than that. An exception
    with `most` is free only by that much: over its stretch no row of the
    chain of pairs it lies in (a pair's lower row the next pair's upper) lies
    above a heavier one across it by more than the largest `most` between
    them (a fall over several rows no larger than the one stated)."""
    lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
    allow = F(s.get("allow", "0"))
    exc = {tuple(e["pair"]): e for e in s.get("exceptions", [])}
    bad = _most_breach(tab, s, exc, lo, hi, allow)
    if bad:
        return False, bad
    for up, low in (tuple(p) for p in s["pairs"]):
        e = exc.pop((up, low), None)
        if e is None:
            d = least_diff(tab, up, low, lo, hi)
            if d < 0 and -d >= allow:
                return False, "%s below %s by %.5f" % (up, low, float(-d))
            continue
        a = F(e["from"])
        spans = [(lo, a - tol)]
        if "to" in e and F(e["to"]) + tol < hi:
            spans.append((F(e["to"]) + tol, hi))
        for x, y in spans:
            d = least_diff(tab, up, low, x, y) if x < y else None
            if d is not None and d < 0 and -d >= allow:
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


def sample_points(lo, hi, closed, step):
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
        xs = set(sample_points(lo, hi, closed, step))
        xs.update(x for x in tab.curves[c][0] + other.curves[c][0] if lo <= x < hi or (closed and x == hi))
        for x in sorted(xs):
            if sign * (tab(c, x) - other(c, x)) < 0:
                return False, "%s against %s at %s" % (float(tab(c, x)), float(other(c, x)), float(x))
        return True, "sampled"
    for x in sample_points(lo, hi, closed, step):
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
        for x in sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"])):
            d = other(c, x) - tab(c, x)
            if best is None or d > best:
                best, where = d, (c, x)
    ok = abs(best - F(s["value"])) <= F(s["tol"]) and where[1] == F(s["x"])
    return ok, "largest %.4f at %s %s" % (float(best), where[0], float(where[1]))


@kind("cross_largest_moves")
def cross_largest_moves(tab, s):
    """At x, the rows of each group (in the order the place is to move along)
    where the other chart's curve less this chart's is largest: every row
    within tol of the group's largest holds it. From each group to the next,
    the first and the last of those rows each lie no earlier in the order."""
    other, x, tol = tab.other(s["chart"]), F(s["x"]), F(s.get("tol", "0"))
    places = []
    for g in s["groups"]:
        d = [other(c, x) - tab(c, x) for c in g]
        top = max(d)
        at = [i for i, v in enumerate(d) if v >= top - tol]
        places.append((at[0], at[-1], g))
    for (f0, l0, g0), (f1, l1, g1) in zip(places, places[1:]):
        if f1 < f0 or l1 < l0:
            return False, "largest on %s..%s, after %s..%s" % (g1[f1], g1[l1], g0[f0], g0[l0])
    return True, "largest on " + ", ".join("%s..%s" % (g[f], g[z]) if f != z else g[f] for f, z, g in places)


@kind("cross_stretches")
def cross_stretches(tab, s):
    """How many stretches, over `curves` together, this chart's curve lies
    more than `tol` above the other chart's, every `step` from lo to hi: a
    stretch is a run of neighbouring steps above it."""
    other = tab.other(s["chart"])
    tol, n = F(s["tol"]), 0
    for c in s["curves"]:
        was = False
        for x in sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"])):
            now = tab(c, x) - other(c, x) > tol
            n += now and not was
            was = now
    return n == s["count"], "%d stretches" % n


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


@kind("cross_ratio")
def cross_ratio(tab, s):
    """This chart's curve as a percentage of the compared curve of `chart`,
    within [min, max] (each optional) at every `step` from lo to hi, or,
    without a step, everywhere on [lo, hi]. With `tol`, min and max are the
    least and greatest share to within tol: no share passes them by more,
    and each is reached to within tol."""
    other = tab.other(s["chart"])
    lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
    stated = "tol" in s
    pairs = compared(s)
    if "step" in s:
        xs = list(sample_points(lo, hi, True, F(s["step"])))
        if any(other(b, x) <= 0 for _, b in pairs for x in xs):
            return False, "a compared value not above zero"
        shares = [tab(a, x) / other(b, x) * 100 for a, b in pairs for x in xs]
        mn, mx = min(shares), max(shares)
        ok = ("min" not in s or (mn >= F(s["min"]) - tol and (not stated or mn <= F(s["min"]) + tol))) and \
            ("max" not in s or (mx <= F(s["max"]) + tol and (not stated or mx >= F(s["max"]) - tol)))
        return ok, "shares %.4f .. %.4f %%" % (float(mn), float(mx))
    for a, b in pairs:
        if least_of([(other, b, 1)], lo, hi) <= 0:
            return False, "%s of %s not above zero" % (b, s["chart"])
    for key, sign in (("min", 1), ("max", -1)):
        if key not in s:
            continue
        bound, reach = F(s[key]) - sign * tol, F(s[key]) + sign * tol
        for a, b in pairs:  # share ≥ min: a − min/100·b ≥ 0; share ≤ max: max/100·b − a ≥ 0
            if least_of([(tab, a, sign), (other, b, -sign * bound / 100)], lo, hi) < 0:
                return False, "%s passes the %s share %s %%" % (a, key, s[key])
        if stated and all(least_of([(tab, a, sign), (other, b, -sign * reach / 100)], lo, hi) > 0 for a, b in pairs):
            return False, "the %s share %s %% is not reached" % (key, s[key])
    return True, ""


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


@kind("cross_between")
def cross_between(tab, s):
    """d = the compared curve of `chart` less this chart's curve (see
    compared), at every `step` from lo to hi: within [min, max] (each
    optional, widened by tol) but at the places of `outside` ({curve, x},
    {curve, from[, to]} for any place of it on that stretch, or {curve} for
    any place of it), where d lies outside them and within the entry's own
    `min`/`max` when given. Exactly the listed places lie outside (a stretch
    or curve-wide entry at one place at least). With `equal` ([{curve, x}] or
    [{curve}]), exactly there |d| ≤ tol. `least` and `greatest` (a value,
    or [lo, hi], within tol): the least and greatest d of the other places;
    `greatest_on`: every place of the greatest (within tol) on those curves."""
    other = tab.other(s["chart"])
    tol = F(s.get("tol", "0"))

    def inside(d, e):
        return ("min" not in e or d >= F(e["min"]) - tol) and ("max" not in e or d <= F(e["max"]) + tol)

    def key(e):
        return e["curve"], F(e["x"]) if "x" in e else None

    def span(e):  # a stretch entry's [from, to]
        return F(e["from"]), F(e["to"]) if "to" in e else None
    outside = {key(e): e for e in s.get("outside", []) if "from" not in e}
    stretches = [(e["curve"],) + span(e) + (e,) for e in s.get("outside", []) if "from" in e]

    def entry(a, x):  # the entry a place falls under: its own, a stretch's, the curve's
        for c, f, t, e in stretches:
            if c == a and f <= x and (t is None or x <= t) and (a, x) not in outside:
                return ("stretch", a, f, t), e
        k = (a, x) if (a, x) in outside else (a, None)
        return k, outside.get(k)
    equal = {key(e) for e in s["equal"]} if "equal" in s else None
    found, ordinary = set(), []
    for a, b in compared(s):
        for x in sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"])):
            d = other(b, x) - tab(a, x)
            if equal is not None:
                listed = (a, x) in equal or (a, None) in equal
                if listed != (abs(d) <= tol):
                    return False, "%s at %s: %s %.4f" % (a, float(x), "listed equal" if listed else "equal", float(d))
                if listed:
                    continue
            k, e = entry(a, x)
            if inside(d, s):
                if (a, x) in outside:
                    return False, "%s at %s: %.4f, listed outside" % (a, float(x), float(d))
                ordinary.append((d, a))
            elif e is None or not inside(d, e):
                return False, "%s at %s: %.4f" % (a, float(x), float(d))
            else:
                found.add(k)
    listed = set(outside) | {("stretch", c, f, t) for c, f, t, _ in stretches}
    if listed - found:
        return False, "never outside: %s" % sorted(str(k) for k in listed - found)[:3]
    for name, pick in (("least", min), ("greatest", max)):
        if name in s:
            if not ordinary:
                return False, "no place for the %s difference" % name
            v, want = pick(d for d, _ in ordinary), s[name]
            ok = F(want[0]) - tol <= v <= F(want[1]) + tol if isinstance(want, list) else abs(v - F(want)) <= tol
            if not ok:
                return False, "%s %.4f" % (name, float(v))
    if "greatest_on" in s and ordinary:
        top = max(d for d, _ in ordinary)
        off = {a for d, a in ordinary if d >= top - tol} - set(s["greatest_on"])
        if off:
            return False, "the greatest difference also on %s" % sorted(off)[:3]
    return True, "%d places" % (len(ordinary) + len(found))


# --- crossings of a level, extremes, differences ------------------------------------------

def _quantity(tab, s, entry):
    """The pieces [(a, b, polynomial)] on [lo, hi] of an entry of s["curves"]:
    a curve (less the curve of that name of `chart`, when given) or a pair
    [a, b], a less b (b of `chart` when given); its slope with of: slope."""
    other = tab.other(s["chart"]) if "chart" in s else None
    if isinstance(entry, str):
        terms = [(tab, entry, 1)] + ([(other, entry, -1)] if other else [])
    else:
        terms = [(tab, entry[0], 1), (other or tab, entry[1], -1)]
    lo, hi = F(s["lo"]), F(s["hi"])
    cuts = sorted({lo, hi} | {b for t, c, _ in terms for b in t.curves[c][0] if lo < b < hi})
    out = []
    for a, b in zip(cuts, cuts[1:]):
        m = (a + b) / 2
        p = [sum(w * t.piece(c, m)[k] for t, c, w in terms) for k in range(5)]
        if s.get("of") == "slope":
            p = pderiv(p) + [F(0)]
        out.append((a, b, p))
    at = []
    for x in (lo, hi):  # an end on a breakpoint: the pieces the evaluator takes there
        p = [sum(w * t.piece(c, x)[k] for t, c, w in terms) for k in range(5)]
        at.append([(x, x, pderiv(p) + [F(0)] if s.get("of") == "slope" else p)])
        if out and at[-1][0][2] == out[0 if x == lo else -1][2]:
            at[-1] = []
    return at[0] + out + at[1]


def _first_reach(q, a, b):
    """The first x of [a, b] with q(x) ≥ 0 (exact up to degree 1, to about
    1e-12 above), or None."""
    if peval(q, a) >= 0:
        return a
    d = degree(q)
    if d == 0:
        return None
    if d == 1:
        x = -q[0] / q[1]
        return x if a < x <= b else None
    xs = [a + (b - a) * F(k, 400) for k in range(1, 401)]
    if d == 2 and a < -q[1] / (2 * q[2]) < b:
        xs = sorted(xs + [-q[1] / (2 * q[2])])
    prev = a
    for x in xs:
        if peval(q, x) >= 0:
            lo, hi = prev, x
            for _ in range(45):
                m = (lo + hi) / 2
                lo, hi = (lo, m) if peval(q, m) >= 0 else (m, hi)
            return hi
        prev = x
    return None


@kind("level_crossing")
def level_crossing(tab, s):
    """The first temperature of [lo, hi] at which one of `curves` (each a
    curve, or a difference, see _quantity; its value or, with of: slope, its
    slope) reaches `level` (default 0) going `direction` (up: from below to
    at least the level; down: to at most it) is `at`, within tol, and on
    `curve` when named (a pair by its first curve); with `latest`, every one
    reaches it and the last of them to do so is meant; with `stays`, from
    there to hi that curve stays at or beyond the level."""
    level, up = F(s.get("level", "0")), s.get("direction", "up") == "up"
    sign = 1 if up else -1
    late = 1 if s.get("latest") else -1
    best = None
    for e in s["curves"]:
        x = next((x for a, b, p in _quantity(tab, s, e)
                  for x in [_first_reach([sign * (c - (level if k == 0 else 0)) for k, c in enumerate(p)], a, b)]
                  if x is not None), None)
        if x is None and late > 0:
            return False, "%s never reaches %s" % (e, s.get("level", "0"))
        if x is not None and (best is None or late * (x - best[0]) > 0):
            best = (x, e if isinstance(e, str) else e[0], e)
    if best is None:
        return False, "nothing reaches %s" % s.get("level", "0")
    x, name, e = best
    ok = abs(x - F(s["at"])) <= F(s["tol"]) and s.get("curve", name) == name
    if ok and s.get("stays"):
        ok = all(extremes([sign * (c - (level if k == 0 else 0)) for k, c in enumerate(p)], max(a, x), b)[0] >= 0
                 for a, b, p in _quantity(tab, s, e) if b > x)
    return ok, "first at %.4f on %s" % (float(x), name)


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


@kind("extreme_at")
def extreme_at(tab, s):
    """The greatest (which: max) or least (min) value of `curve` on [lo, hi]
    lies at `at` within tol (the first such place), and with `value` is it
    within value_tol."""
    sign = 1 if s["which"] == "max" else -1
    best = None
    lo, hi = F(s["lo"]), F(s["hi"])
    spans = [(lo, lo, tab.piece(s["curve"], lo))] + \
        [(a, b, tab.piece(s["curve"], (a + b) / 2)) for a, b in subintervals(tab, [s["curve"]], lo, hi)] + \
        [(hi, hi, tab.piece(s["curve"], hi))]  # the ends as the evaluator gives them
    for a, b, p in spans:
        for x in critical_points(p, a, b):
            v = sign * peval(p, x)
            if best is None or v > best[1]:
                best = (x, v)
    x, v = best[0], sign * best[1]
    ok = abs(x - F(s["at"])) <= F(s["tol"])
    if "value" in s:
        ok = ok and abs(v - F(s["value"])) <= F(s["value_tol"])
    return ok, "%s %.4f at %.4f" % (s["which"], float(v), float(x))


@kind("difference_is")
def difference_is(tab, s):
    """a less b (b of `chart` when given) is the polynomial `coefs` within tol everywhere on [lo, hi]."""
    want = _coefs(s["coefs"])
    tol = F(s["tol"])
    for a, b, p in _quantity(tab, dict(s, curves=None), [s["a"], s["b"]]):
        mn, mx = extremes([x - y for x, y in zip(p, want)], a, b)
        if mn < -tol or mx > tol:
            return False, "off by %.5f on [%s, %s]" % (float(max(-mn, mx)), float(a), float(b))
    return True, ""


# --- whole values on a grid -----------------------------------------------------------------

@kind("whole_grid")
def whole_grid(tab, s):
    """Each curve a whole multiple of `unit` (default 1), within tol, at every
    multiple of `step` in its range (lo to hi, else its own lowest to highest
    breakpoint), at each temperature of `at`, and with `breakpoints` at each
    of its breakpoints in range; with `both_sides`, where such a place is a
    breakpoint, the piece below it too. Exactly the places of `exceptions`
    ([curve, x]) are not."""
    unit, tol = F(s.get("unit", "1")), F(s["tol"])
    want = {(c, F(x)) for c, x in s.get("exceptions", [])}
    got = set()
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        if "lo" in s:
            r0, r1 = F(s["lo"]), F(s["hi"])
        elif bp:
            r0, r1 = bp[0], bp[-1]
        else:
            r0, r1 = F(1), F(0)
        xs = {F(x) for x in s.get("at", [])}
        if "step" in s and r0 <= r1:
            step = F(s["step"])
            k = -((-r0) // step)
            while k * step <= r1:
                xs.add(k * step)
                k += 1
        if s.get("breakpoints"):
            xs.update(b for b in bp if r0 <= b <= r1)
        for x in xs:
            vals = [tab(c, x)]
            if s.get("both_sides") and x in bp:
                vals.append(peval(pcs[bp.index(x)], x))
            if any(abs(v / unit - round(v / unit)) * unit > tol for v in vals):
                got.add((c, x))
    return got == want, "not whole: %s" % sorted((c, float(x)) for c, x in got ^ want)[:4]


# --- the same curves ------------------------------------------------------------------------

def _apart(tab, a, other, b, lo, hi):
    """The greatest |a − b| on [lo, hi] (b of the table `other`)."""
    return -min(least_of([(tab, a, 1), (other, b, -1)], lo, hi), least_of([(other, b, 1), (tab, a, -1)], lo, hi))


@kind("same_curves")
def same_curves(tab, s):
    """Pairs of `curves` (see compared; a pair of this chart's curves when no
    `chart` is named; a third element names the pair's own chart) are identical: the same breakpoints and pieces. A pair
    with `spans` ({curve, lo, hi, optional max}, by its first curve) differs
    only there: one polynomial everywhere else, not one somewhere in each
    span, and at most max apart there. With `count` (n, or [least, most])
    only so many of the other pairs are identical, exactly the `listed` ones
    (by first curve) when given; with `within` {lo, hi, max} the pairs not
    identical are at most max apart on [lo, hi]."""
    spans = {}
    for e in s.get("spans", []):
        spans.setdefault(e["curve"], []).append(e)
    same = []
    for (a, b), entry in zip(compared(s), s["curves"]):
        chart = entry[2] if len(entry) == 3 else s.get("chart")
        ot = tab.other(chart) if chart else tab
        if a not in spans:
            if tab.curves[a] == ot.curves[b]:
                same.append(a)
            elif "count" not in s:
                return False, "%s differs from %s" % (a, b)
            elif "within" in s:
                w = s["within"]
                if _apart(tab, a, ot, b, w["lo"], w["hi"]) > F(w["max"]):
                    return False, "%s and %s more than %s apart" % (a, b, w["max"])
            continue
        cuts = sorted(set(tab.curves[a][0]) | set(ot.curves[b][0]) |
                      {F(e[k]) for e in spans[a] for k in ("lo", "hi")})
        stretches = [(None, cuts[0], cuts[0] - 1)] + [(x, y, (x + y) / 2) for x, y in zip(cuts, cuts[1:])] + \
            [(cuts[-1], None, cuts[-1] + 1)]
        differ = set()
        for x, y, m in stretches:
            if tab.piece(a, m) == ot.piece(b, m):
                continue
            e = next((e for e in spans[a] if x is not None and y is not None and F(e["lo"]) <= x and y <= F(e["hi"])), None)
            if e is None:
                return False, "%s differs from %s outside its spans, near %s" % (a, b, float(m))
            differ.add(id(e))
        for e in spans[a]:
            if id(e) not in differ:
                return False, "%s the same as %s on [%s, %s]" % (a, b, e["lo"], e["hi"])
            if "max" in e and _apart(tab, a, ot, b, e["lo"], e["hi"]) > F(e["max"]):
                return False, "%s more than %s from %s on its span" % (a, e["max"], b)
    if "count" in s:
        n = s["count"]
        least, most = (n, n) if isinstance(n, int) else (n[0], n[1])
        if not least <= len(same) <= most or ("listed" in s and sorted(same) != sorted(s["listed"])):
            return False, "%d identical: %s" % (len(same), same[:6])
    return True, "%d identical" % len(same)


# --- spreads and common values ------------------------------------------------------------------

def _widest(tab, curves, lo, hi):
    """The greatest spread (highest less lowest curve at one temperature) on [lo, hi]."""
    return max(-least_of([(tab, b, 1), (tab, a, -1)], lo, hi) for a in curves for b in curves if a != b)


@kind("spread")
def spread(tab, s):
    """The curves lie within `max` of one another everywhere on [lo, hi]
    (the highest less the lowest at each temperature); with `min`, by at
    least that somewhere on it; with `beyond` (eps), by more than max
    somewhere on [hi, hi + eps]: the range ends at hi."""
    cs, lo, hi = s["curves"], F(s["lo"]), F(s["hi"])
    w = _widest(tab, cs, lo, hi)
    ok = ("max" not in s or w <= F(s["max"])) and ("min" not in s or w >= F(s["min"]))
    if ok and "beyond" in s:
        ok = _widest(tab, cs, hi, hi + F(s["beyond"])) > F(s["max"])
    return ok, "spread up to %.4f" % float(w)


@kind("common_value")
def common_value(tab, s):
    """At x, of the curves exactly those of each group ({value, curves})
    hold its value within tol; with `most` (and lo, hi, step), at no step
    from lo to hi do more than `most` of the curves hold one value within tol."""
    tol = F(s["tol"])
    for g in s.get("groups", []):
        x, v = F(s["x"]), F(g["value"])
        got = [c for c in s["curves"] if abs(tab(c, x) - v) <= tol]
        if sorted(got) != sorted(g["curves"]):
            return False, "%s at %s: %s" % (g["value"], s["x"], got)
    if "most" in s:
        for x in sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"])):
            vals = [tab(c, x) for c in s["curves"]]
            n = max(sum(1 for w in vals if abs(w - v) <= tol) for v in vals)
            if n > s["most"]:
                return False, "%d curves share a value at %s" % (n, float(x))
    return True, ""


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


@kind("fall")
def fall(tab, s):
    """Every curve falls inside the window (with `step_tol`, through rises at breakpoints up to it): its largest
    fall starts within
    `start` and ends within `end` ([[value, tol], [value, tol]]), by more
    than `over`; the earliest start, latest start and latest end near the
    stated ones; with `most`, the largest fall of the group (and on its curve)."""
    lo, hi = s["window"]
    got = {}
    for c in s["curves"]:
        rs = spans_falls(tab, c, lo, hi, True, True, F(s.get("step_tol", "0")))  # the ends as the evaluator reads them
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
    if "most" not in s:
        return True, ""
    c, r = max(got.items(), key=lambda cr: cr[1][1] - cr[1][3])
    m = s["most"]
    ok = abs(r[1] - r[3] - F(m["fall"])) <= F(m["tol"]) and m.get("curve", c) == c
    return ok, "largest %s, %.4f ft" % (c, float(r[1] - r[3]))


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
            spans = [z for z in _cut(spans, a, b) if z[1] > z[0]]
        runs = [r for a, b in spans for r in spans_falls(tab, c, a, b, True, True) if r[1] - r[3] > over]
        if runs:
            out[c] = runs
    return out


@kind("rises")
def rises(tab, s):
    """Every curve rises with temperature on [lo, hi]: outside its listed
    spans (`free`: [{curve, lo, hi}], where the sheet lets it fall) no fall
    is larger than `over`; the spans' ends are read as the evaluator reads
    them, so a fall that runs into a free span counts up to its start."""
    for c, runs in falls_outside(tab, s).items():
        r = runs[0]
        return False, "%s falls %.1f ft from %.2f to %.2f" % (c, float(r[1] - r[3]), float(r[0]), float(r[2]))
    return True, ""


@kind("largest_fall")
def largest_fall(tab, s):
    """Of all the falls of `curves` inside the window, the largest is on
    `curve`, from t0 (v0) to t1 (v1), each within tol."""
    lo, hi = (F(x) for x in s["window"])
    best = None
    for c in s["curves"]:
        for run in falls(tab, c, lo, hi, True, True):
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
    decimals (`decimals`: {c0: n, …}, or a list of the counts allowed); an
    exception names a curve and a piece ("last" or an index in `piece`, or
    its start breakpoint in `from`, null the first) with its own decimals,
    which with `exact` are also the fewest; its `values` {ck: literal} are
    that coefficient exactly, its `near` {ck: eps} a coefficient off its
    decimals by at most eps (float noise on a short decimal)."""
    base = {k: v if isinstance(v, list) else int(v) for k, v in s["decimals"].items()}
    exc = {}
    for e in s.get("exceptions", []):
        where = ("from", None if e["from"] is None else F(e["from"])) if "from" in e else e["piece"]
        exc[(e["curve"], where)] = e
    bad = []
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            e = exc.get((c, i)) or exc.get((c, "last") if i == len(pcs) - 1 else None) or \
                exc.get((c, ("from", bp[i - 1] if i else None)))
            lim = dict(base, **({k: v if isinstance(v, list) else int(v) for k, v in e.get("decimals", {}).items()}
                                if e else {}))
            for k, n in lim.items():
                x = p[int(k[1])]
                d = decimals(x)
                if e and k in e.get("values", {}):
                    ok = x == F(e["values"][k])
                elif e and k in e.get("near", {}):
                    most = max(n) if isinstance(n, list) else n
                    ok = d > most and abs(x - round(x, most)) <= F(e["near"][k])
                elif isinstance(n, list):
                    ok = d in n
                else:
                    ok = d <= n and not (e and e.get("exact") and k in e.get("decimals", {}) and d != n)
                if not ok:
                    bad.append((c, i, k))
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
    """The least and greatest slope of the curves' first pieces, and of their
    last (either alone where only one is given); or (`ends`) of all their end
    pieces together."""
    first = [tab.curves[c][1][0][1] for c in s["curves"]]
    last = [tab.curves[c][1][-1][1] for c in s["curves"]]
    if "ends" in s:
        ok = (min(first + last), max(first + last)) == tuple(F(x) for x in s["ends"])
    else:
        ok = ("first" not in s or (min(first), max(first)) == tuple(F(x) for x in s["first"])) and \
            ("last" not in s or (min(last), max(last)) == tuple(F(x) for x in s["last"]))
    return ok, "first %s..%s, last %s..%s" % (float(min(first)), float(max(first)), float(min(last)), float(max(last)))


# --- two curves at a point or over a stretch -------------------------------------

@kind("above")
def above(tab, s):
    """upper strictly above lower at x."""
    d = tab(s["upper"], F(s["x"])) - tab(s["lower"], F(s["x"]))
    return d > 0, "difference %.3f" % float(d)


@kind("meet_at_curve")
def meet_at_curve(tab, s):
    """Each of `meets` [a, b, curve, x]: a and b within tol of each other at
    the temperature that `curve` gives at x (two sets of rows at the switch
    temperature of their altitude)."""
    worst = F(0)
    for a, b, c, x in s["meets"]:
        t = tab(c, F(x))
        worst = max(worst, abs(tab(a, t) - tab(b, t)))
    return worst <= F(s["tol"]), "largest difference %.5f" % float(worst)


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
    """The least and the greatest value of the curves on [lo, hi], exactly
    or within `tol` where the sheet rounds them (lo = hi: at that one
    temperature)."""
    mn = mx = None
    if F(s["lo"]) == F(s["hi"]):
        vals = [tab(c, F(s["lo"])) for c in s["curves"]]
        mn, mx = min(vals), max(vals)
    for c in s["curves"]:
        for a, b in subintervals(tab, [c], F(s["lo"]), F(s["hi"])):
            e = extremes(tab.piece(c, (a + b) / 2), a, b)
            mn = e[0] if mn is None else min(mn, e[0])
            mx = e[1] if mx is None else max(mx, e[1])
        mn, mx = widen(mn, mx, ends(tab, c, F(s["lo"]), F(s["hi"])))
    tol = F(s.get("tol", "0"))
    return abs(mn - F(s["min"])) <= tol and abs(mx - F(s["max"])) <= tol, "%.5f .. %.5f" % (float(mn), float(mx))


def least_value(tab, c, lo, hi):
    """The least value of curve c on [lo, hi] (None on an empty span)."""
    lo, hi = F(lo), F(hi)
    if lo > hi:
        return None
    if lo == hi:
        return tab(c, lo)
    return min([extremes(tab.piece(c, (a + b) / 2), a, b)[0] for a, b in subintervals(tab, [c], lo, hi)] +
               ends(tab, c, lo, hi))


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


def _degree_tally(tab, curves):
    """({degree: pieces}, pieces, breakpoints) over the curves, every piece counted."""
    got, n, nbp = {}, 0, 0
    for c in curves:
        bp, pcs = tab.curves[c]
        nbp += len(bp)
        n += len(pcs)
        for p in pcs:
            got[str(degree(p))] = got.get(str(degree(p)), 0) + 1
    return got, n, nbp


@kind("degree_counts")
def degree_counts(tab, s):
    """So many pieces of each listed degree (every piece counted), with
    `pieces` so many in all, with `breakpoints` so many breakpoints in all;
    each of `groups` ({curves, degrees, pieces}: a band of the curves, say)
    the same over its own curves."""
    for g in [s] + s.get("groups", []):
        got, n, nbp = _degree_tally(tab, g["curves"])
        ok = all(got.get(d, 0) == k for d, k in g["degrees"].items()) and n == g.get("pieces", n) and \
            nbp == g.get("breakpoints", nbp)
        if not ok:
            return False, "%d pieces, by degree %s, breakpoints %d%s" % (
                n, got, nbp, "" if g is s else " in the group of %s" % g["curves"][0])
    return True, ""


@kind("negative_constants")
def negative_constants(tab, s):
    """Exactly the listed pieces [curve, index, c0] have a negative c0."""
    want = {(c, i): F(v) for c, i, v in s["pieces"]}
    got = {(c, i): p[0] for c in s["curves"] for i, p in enumerate(tab.curves[c][1]) if p[0] < 0}
    return got == want, str({k: float(v) for k, v in got.items()})


@kind("same_polynomial")
def same_polynomial(tab, s):
    """Exactly at the listed [curve, breakpoint] the pieces on both sides are
    one polynomial; or (`count`) at so many breakpoints, wherever they are."""
    got = {(c, b) for c in s["curves"] for i, b in enumerate(tab.curves[c][0])
           if tab.curves[c][1][i] == tab.curves[c][1][i + 1]}
    if "count" in s:
        return len(got) == s["count"], "%d breakpoints between one polynomial" % len(got)
    want = {(c, F(t)) for c, t in s["at"]}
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
    """Each listed value is the coefficient `coef` of some piece of the curves
    (with `degree`, of some piece of exactly that degree)."""
    k = int(s["coef"][1])
    held = {p[k] for c in s["curves"] for p in tab.curves[c][1] if "degree" not in s or degree(p) == s["degree"]}
    missing = [v for v in s["values"] if F(v) not in held]
    return not missing, "missing %s" % missing


@kind("coef_magnitudes")
def coef_magnitudes(tab, s):
    """Each listed value is, up to its sign, one of the coefficients `coefs`
    of some piece of at least degree `min_degree` of the curves."""
    ks = [int(c[1]) for c in s["coefs"]]
    least = s.get("min_degree", 0)
    held = {abs(p[k]) for c in s["curves"] for p in tab.curves[c][1] if degree(p) >= least for k in ks}
    missing = [v for v in s["values"] if abs(F(v)) not in held]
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
    """A piece from breakpoint lo to breakpoint hi of this degree; with an `element` of `knots` (not `centred`),
    through the value at lo plus each knot at evenly spaced temperatures from lo to hi, within 0.005."""
    p = _between(tab, s)
    if p is None:
        return False, "no piece from %s to %s" % (s["lo"], s["hi"])
    if degree(p) != s["degree"]:
        return False, "degree %d" % degree(p)
    e = s.get("element", {})
    if "knots" in e and not e.get("centred"):
        lo, hi, knots = F(s["lo"]), F(s["hi"]), [F(k) for k in e["knots"]]
        step = (hi - lo) / (len(knots) - 1)
        got = [tab(s["curve"], lo + step * j) - tab(s["curve"], lo) for j in range(len(knots))]
        if any(abs(g - k) > F(1, 200) for g, k in zip(got, knots)):
            return False, "through %s" % [round(float(g), 4) for g in got]
    return True, "degree %d" % degree(p)


# --- steps, breakpoint orders and falls over a set of curves ---------------------------

def _steps(tab, c):
    bp, pcs = tab.curves[c]
    return [(b, peval(pcs[i + 1], b) - peval(pcs[i], b)) for i, b in enumerate(bp)]


def _step_bins(tab, s):
    """step_census by bins: so many `breakpoints`; the sizes of the steps
    (zero too) counted in `bins` (any of `from`, `above`, `to`, `below`;
    with `x` and `only`, all of a bin's steps at that breakpoint, on those curves); the
    largest `largest` (within tol); with `listed` {from, steps[[curve, x,
    step]]}, the steps of at least `from` exactly those, signed, within tol."""
    steps = [(c, b, d) for c in s["curves"] for b, d in _steps(tab, c)]
    tol = F(s.get("tol", "0"))
    if len(steps) != s.get("breakpoints", len(steps)):
        return False, "%d breakpoints" % len(steps)
    for b in s["bins"]:
        inside = [(c, x) for c, x, d in steps if in_bin(abs(d), b)]
        if len(inside) != b["count"]:
            return False, "%d steps in %s" % (len(inside), b)
        if any(("x" in b and x != F(b["x"])) or ("only" in b and c not in b["only"]) for c, x in inside):
            return False, "steps of %s elsewhere" % b
    most = max((abs(d) for _, _, d in steps), default=F(0))
    if "largest" in s and abs(most - F(s["largest"])) > tol:
        return False, "largest step %.5f" % float(most)
    if "listed" in s:
        want = {(c, F(x)): F(d) for c, x, d in s["listed"]["steps"]}
        got = {(c, b): d for c, b, d in steps if abs(d) >= F(s["listed"]["from"])}
        if set(got) != set(want) or any(abs(got[k] - want[k]) > tol for k in got):
            return False, "steps of at least %s: %s" % (s["listed"]["from"], sorted(
                (c, float(b), float(d)) for (c, b), d in got.items() if want.get((c, b)) is None or
                abs(want[(c, b)] - d) > tol)[:3] or "listed ones missing")
    return True, "%d breakpoints, largest step %.5f" % (len(steps), float(most))


@kind("step_census")
def step_census(tab, s):
    """The steps at the breakpoints of the curves: so many of each size in
    `counts` (the sizes of `at` exactly at those places, the others inside
    `window`), `tiny` below `tiny_below`, the `listed` ones apart, no other;
    with `each_group`, every group holds a step of that size. With `bins`,
    a histogram of the steps instead (_step_bins)."""
    if "bins" in s:
        return _step_bins(tab, s)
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
        rs = spans_falls(tab, c, a, z, a == F(lo), z == F(hi))  # the window's ends as the evaluator reads them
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
        rows = {c for c in g if spans_falls(tab, c, lo, hi, True, True)}
        if not rows & allowed or rows - allowed:
            return False, "falling %s" % sorted(rows)
    return True, ""


@kind("some_reversal")
def some_reversal(tab, s):
    """In every group of pairs [upper, lower] some pair is reversed: its lower
    curve above the upper by more than `tol` somewhere on [lo, hi]. With
    `largest` {at, most, listed}: at `at` the listed pairs are reversed by
    `most` or more, every other pair by no more (each within tol); with
    `alone` in it, every other pair by less than `most` (less tol): none as large."""
    tol = F(s.get("tol", "0"))
    for i, g in enumerate(s["groups"]):
        worst = min(least_diff(tab, up, low, s["lo"], s["hi"]) for up, low in g)
        if worst >= -tol:
            return False, "group %d (%s ...): no pair reversed by more than %s (the most %.5f)" % (
                i, g[0][0], s.get("tol", "0"), float(-worst))
    lg = s.get("largest")
    if lg:
        x, most = F(lg["at"]), F(lg["most"])
        listed = {tuple(p) for p in lg["listed"]}
        for up, low in (tuple(p) for g in s["groups"] for p in g):
            d = tab(low, x) - tab(up, x)
            if (up, low) in listed and d < most - tol:
                return False, "%s over %s at %s: reversed by %.5f only" % (low, up, lg["at"], float(d))
            if (up, low) not in listed and lg.get("alone") and d >= most - tol:
                return False, "%s over %s at %s: reversed by %.5f, an unlisted case as large" % (
                    low, up, lg["at"], float(d))
            if (up, low) not in listed and d > most + tol:
                return False, "%s over %s at %s: reversed by %.5f, an unlisted case larger" % (
                    low, up, lg["at"], float(d))
        if listed - {tuple(p) for g in s["groups"] for p in g}:
            return False, "listed pairs of no group"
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


@kind("least_gap")
def least_gap(tab, s):
    """The least of upper - lower over the pairs, each on [lo, hi] or (`to_top`) up to its upper curve's top
    breakpoint, is no less than `least` within tol, and with `pair`, that pair comes that close near `at`
    (within `at_tol`)."""
    lo, least, tol = F(s["lo"]), F(s["least"]), F(s["tol"])
    for up, low in (tuple(p) for p in s["pairs"]):
        hi = tab.curves[up][0][-1] if s.get("to_top") else F(s["hi"])
        d = least_diff(tab, up, low, lo, hi)
        if d is not None and d < least - tol:
            return False, "%s over %s by only %.4f" % (up, low, float(d))
    if "pair" not in s:
        return True, ""
    (up, low), at, near = s["pair"], F(s["at"]), F(s["at_tol"])
    d = least_diff(tab, up, low, at - near, at + near)
    if d > least + tol:
        return False, "%s over %s by %.4f near %s" % (up, low, float(d), s["at"])
    return True, ""


@kind("knee")
def knee(tab, s):
    """Rows heavy to light (`weights` in lb) at x fall steeply down to the `knee` row and only slightly below it:
    every step per 1000 lb down to the knee row at least `above_min`, every step from the row after it at most
    `below_max` (with `skip_last`, the last step left out); the step on from the knee row is free."""
    x, rows, w = F(s["x"]), s["rows"], [F(v) for v in s["weights"]]
    k = rows.index(s["knee"])
    steps = [(tab(rows[i], x) - tab(rows[i + 1], x)) * 1000 / (w[i] - w[i + 1]) for i in range(len(rows) - 1)]
    below = steps[k + 1:len(steps) - (1 if s.get("skip_last") else 0)]
    if any(v < F(s["above_min"]) for v in steps[:k]):
        return False, "a step above the knee of %.1f ft per 1000 lb" % float(min(steps[:k]))
    if any(v > F(s["below_max"]) for v in below):
        return False, "a step below the knee of %.1f ft per 1000 lb" % float(max(below))
    return True, ""


@kind("combo_range")
def combo_range(tab, s):
    """A weighted sum of curves (`terms` [{curve, weight}]) lies within
    [min, max] at every temperature of [lo, hi], exactly; either bound may be
    left out. Spacing rules between rows ("slot 1 above slot 2 by 0.43 to 0.47
    of the mean step") are such sums."""
    lo, hi = F(s["lo"]), F(s["hi"])
    terms = [(t["curve"], F(t["weight"])) for t in s["terms"]]
    mn = mx = None
    for a, b in subintervals(tab, [c for c, _ in terms], lo, hi) or [(lo, hi)]:
        m = (a + b) / 2
        poly = [F(0)] * 5
        for c, w in terms:
            poly = [p + w * q for p, q in zip(poly, tab.piece(c, m))]
        e = extremes(poly, a, b)
        mn = e[0] if mn is None else min(mn, e[0])
        mx = e[1] if mx is None else max(mx, e[1])
    for x in (lo, hi):  # an end on a breakpoint takes the piece beyond it
        v = sum(w * tab(c, x) for c, w in terms)
        mn, mx = min(mn, v), max(mx, v)
    ok = ("min" not in s or mn >= F(s["min"])) and ("max" not in s or mx <= F(s["max"]))
    return ok, "%.5f .. %.5f" % (float(mn), float(mx))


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


# --- behaviour counts, turning pieces and curve frames ------------------------------

def in_bin(x, b):
    """x within a bin: any of `from` (x >= a), `above` (x > a), `to` (x <= b), `below` (x < b)."""
    return (("from" not in b or x >= F(b["from"])) and ("above" not in b or x > F(b["above"])) and
            ("to" not in b or x <= F(b["to"])) and ("below" not in b or x < F(b["below"])))


def _root_in(d, a, b):
    """A sign change of polynomial d on (a, b), found by halving (exact rationals)."""
    for _ in range(60):
        m = (a + b) / 2
        if (peval(d, a) < 0) == (peval(d, m) < 0):
            a = m
        else:
            b = m
    return (a + b) / 2


def _sqrt(x):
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
            r = _sqrt(disc)
            lo_root, hi_root = sorted([(-d[1] - r) / (2 * d[2]), (-d[1] + r) / (2 * d[2])])
            found = [(lo_root, p[3] < 0), (hi_root, p[3] > 0)]  # the slope's sign: + − + when c3 > 0
    elif deg == 4:  # between samples of opposite slope (a sample of zero slope skipped)
        grid = [x for x in (a + (b - a) * F(k, 400) for k in range(401)) if peval(d, x) != 0]
        found = [(_root_in(d, x0, x1), peval(d, x0) < 0) for x0, x1 in zip(grid, grid[1:])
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


def _bp(x):
    return None if x is None else F(x)


@kind("behaviour_counts")
def behaviour_counts(tab, s):
    """Inside the window: `falling` curves fall over some stretch, `rising`
    never fall; the curves of `rise_everywhere` never fall, those of
    `fall_somewhere` do; `falls`: the falling stretches counted in `bins`,
    the largest `most` (within tol), those of at least `within.from` inside
    one of its windows, those of at least `listed.from` exactly the listed
    [curve, t0, t1, v0, v1] (within tol); `turning`: so many pieces (of
    `degree`, but the `except` [curve, start]) turn inside their span, only
    on curves of `only`. A step alone is no fall."""
    lo, hi = (F(x) for x in s["window"])
    runs = {c: spans_falls(tab, c, lo, hi, True, True) for c in s["curves"]}
    falling = [c for c in s["curves"] if runs[c]]
    if "falling" in s and len(falling) != s["falling"]:
        return False, "%d curves fall" % len(falling)
    if "rising" in s and len(s["curves"]) - len(falling) != s["rising"]:
        return False, "%d curves never fall" % (len(s["curves"]) - len(falling))
    bad = [c for c in s.get("rise_everywhere", []) if runs[c]] + \
        [c for c in s.get("fall_somewhere", []) if not runs[c]]
    if bad:
        return False, "against the stated rise or fall: %s" % bad[:3]
    f = s.get("falls")
    if f:
        all_runs = [(c, r) for c in s["curves"] for r in runs[c]]
        tol = F(f.get("tol", "0"))
        for b in f.get("bins", []):
            n = sum(1 for _, r in all_runs if in_bin(r[1] - r[3], b))
            if n != b["count"]:
                return False, "%d falls in %s" % (n, b)
        if "most" in f:
            most = max((r[1] - r[3] for _, r in all_runs), default=F(0))
            if abs(most - F(f["most"])) > tol:
                return False, "largest fall %.4f" % float(most)
        if "within" in f:
            w = f["within"]
            for c, r in all_runs:
                if r[1] - r[3] >= F(w["from"]) and not any(
                        F(a) - tol <= r[0] and r[2] <= F(b) + tol for a, b in w["windows"]):
                    return False, "%s falls from %.3f to %.3f" % (c, float(r[0]), float(r[2]))
        if "listed" in f:
            want = [(c, [F(x) for x in rest]) for c, *rest in f["listed"]["falls"]]
            for c, r in all_runs:
                if r[1] - r[3] < F(f["listed"]["from"]):
                    continue
                got = [r[0], r[2], r[1], r[3]]
                hit = next((k for k, (wc, wv) in enumerate(want)
                            if wc == c and all(abs(x - y) <= tol for x, y in zip(got, wv))), None)
                if hit is None:
                    return False, "%s falls from %.3f (%.3f) to %.3f (%.3f), not listed" % (
                        c, float(r[0]), float(r[1]), float(r[2]), float(r[3]))
                want.pop(hit)
            if want:
                return False, "listed falls not found: %s" % want[0][0]
    t = s.get("turning")
    if t:
        skip = {(c, _bp(x)) for c, x in t.get("except", [])}
        where = [(c, i) for c in s["curves"] for i, s0, _, a, b in piece_spans(tab, c, lo, hi)
                 if ("degree" not in t or degree(tab.curves[c][1][i]) == t["degree"]) and
                 (c, s0) not in skip and turning_points(tab.curves[c][1][i], a, b)]
        if len(where) != t["count"] or ("only" in t and any(c not in t["only"] for c, _ in where)):
            return False, "%d turning pieces, on %s" % (len(where), sorted({c for c, _ in where})[:4])
    return True, "%d of %d curves fall" % (len(falling), len(s["curves"]))


@kind("extrema")
def extrema(tab, s):
    """The turning points of the curves' pieces inside the window (the slope
    changes sign strictly inside the piece's span), with `beyond` only those
    more than that beyond both ends of the span: each listed [curve, start
    bp, end bp (null: an end piece), "minimum"|"maximum", T, value, optional
    [the piece's own values at its two ends]] is one (T within t_tol, values
    within tol); with `complete` (the default) there
    is no other; `counts` {minimum: n, maximum: n}; with `degree`, only
    the pieces of that degree."""
    lo, hi = (F(x) for x in s["window"])
    beyond = F(s["beyond"]) if "beyond" in s else None
    got = []
    for c in s["curves"]:
        for i, s0, s1, a, b in piece_spans(tab, c, lo, hi):
            p = tab.curves[c][1][i]
            if "degree" in s and degree(p) != s["degree"]:
                continue
            for x, kind_ in turning_points(p, a, b):
                v = peval(p, x)
                if beyond is not None:
                    sign = 1 if kind_ == "maximum" else -1
                    if not all(sign * (v - peval(p, e)) > beyond for e in (a, b)):
                        continue
                got.append((c, s0, s1, kind_, x, v, peval(p, a), peval(p, b)))
    counts = {}
    for g in got:
        counts[g[3]] = counts.get(g[3], 0) + 1
    if any(counts.get(k, 0) != n for k, n in s.get("counts", {}).items()):
        return False, "turning points %s" % counts
    tol, t_tol = F(s.get("tol", "0")), F(s.get("t_tol", "0"))
    left = list(got)
    for c, s0, s1, kind_, x, v, *ends in s.get("listed", []):
        hit = next((g for g in left if g[:4] == (c, _bp(s0), _bp(s1), kind_) and
                    abs(g[4] - F(x)) <= t_tol and abs(g[5] - F(v)) <= tol and
                    all(abs(e - F(w)) <= tol for e, w in zip(g[6:], ends[0] if ends else []))), None)
        if hit is None:
            return False, "no %s of %s at %s" % (kind_, c, x)
        left.remove(hit)
    if s.get("complete", True) and "listed" in s and left:
        g = left[0]
        return False, "%s %s at %.5f (%.5f) not listed" % (g[0], g[3], float(g[4]), float(g[5]))
    return True, "%d turning points" % len(got)


@kind("curve_frames")
def curve_frames(tab, s):
    """Each [curve, first bp, last bp, pieces] (null: not stated): the
    curve's lowest and highest breakpoint and its number of pieces."""
    for c, first, last, n in s["frames"]:
        bp, pcs = tab.curves[c]
        if (first is not None and (not bp or bp[0] != F(first))) or \
                (last is not None and (not bp or bp[-1] != F(last))) or (n is not None and len(pcs) != n):
            return False, "%s: %s .. %s, %d pieces" % (c, bp[:1], bp[-1:], len(pcs))
    return True, ""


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


@kind("form_counts")
def form_counts(tab, s):
    """So many pieces of the curves (with merge_equal, neighbouring pieces of
    one polynomial once) of each form of `forms` ({degree, match{ck: value or
    [values]}, lo, hi, span, count}); with `complete`, every piece of a
    degree the forms name is of one of them."""
    pieces = [x for c in s["curves"] for x in curve_spans(tab, c, s.get("merge_equal"))]
    for f in s["forms"]:
        n = sum(1 for x in pieces if form_holds(f, *x))
        if n != f["count"]:
            return False, "%d pieces of %s" % (n, {k: v for k, v in f.items() if k != "count"})
    if s.get("complete"):
        degs = {f["degree"] for f in s["forms"]}
        odd = [x for x in pieces if degree(x[0]) in degs and not any(form_holds(f, *x) for f in s["forms"])]
        if odd:
            return False, "a piece of no listed form: %s" % [float(v) for v in odd[0][0]]
    return True, ""


def group_count(tab, group, key, merge_equal):
    if key == "breakpoints":
        return sum(len(tab.curves[c][0]) for c in group)
    pieces = [x[0] for c in group for x in curve_spans(tab, c, merge_equal)]
    if key == "pieces":
        return len(pieces)
    degs = {int(d) for d in key.split(",")}
    return sum(1 for p in pieces if degree(p) in degs)


@kind("count_ranges")
def count_ranges(tab, s):
    """Over `groups` (lists of curves, a band each, or one curve each):
    for each key of `ranges` ("pieces", "breakpoints", or degrees "0", "2,3")
    the least and the greatest count of a group are [min, max]; a null side
    leaves that side free and the other a bound only."""
    for key, (mn, mx) in s["ranges"].items():
        got = [group_count(tab, g, key, s.get("merge_equal")) for g in s["groups"]]
        lo, hi = min(got), max(got)
        if mn is not None and mx is not None:
            ok = (lo, hi) == (int(mn), int(mx))
        else:
            ok = (mn is None or lo >= int(mn)) and (mx is None or hi <= int(mx))
        if not ok:
            return False, "%s from %d to %d" % (key, lo, hi)
    return True, ""


@kind("grid_pairs")
def grid_pairs(tab, s):
    """At `count` of the pairs [upper, lower] times the temperatures of
    `grid` ({from, to, step}) the lower curve is `diff` above the upper (within
    tol); with `total`, so many pairs and temperatures in all."""
    diff, tol = F(s["diff"]), F(s.get("tol", "0"))
    ts = _grid(s["grid"])
    n = sum(1 for u, w in s["pairs"] for t in ts if abs(tab(w, t) - tab(u, t) - diff) <= tol)
    total = len(s["pairs"]) * len(ts)
    return n == s["count"] and total == s.get("total", total), "%d of %d" % (n, total)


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


@kind("placement")
def placement(tab, s):
    """Degrees by place: for each rule of `rules` ({select, degrees, counts,
    count, listed{pieces[[curve, start]], degrees}}) the curves' pieces the
    selector chooses are each of one of `degrees` (the listed ones of theirs),
    so many of each degree of `counts`, `count` in all."""
    for r in s["rules"]:
        listed = {(c, None if t is None else F(t)) for c, t in r.get("listed", {}).get("pieces", [])}
        chosen, bad = [], None
        for c in s["curves"]:
            bp, pcs = tab.curves[c]
            for i, p in enumerate(pcs):
                s0, s1 = (bp[i - 1] if i else None), (bp[i] if i < len(bp) else None)
                if not selected_piece(r.get("select", {}), i, len(pcs), s0, s1):
                    continue
                chosen.append(degree(p))
                allowed = r["listed"]["degrees"] if (c, s0) in listed else r.get("degrees")
                listed.discard((c, s0))
                if allowed is not None and degree(p) not in allowed and bad is None:
                    bad = (c, s0, degree(p))
        if bad:
            return False, "%s from %s of degree %d" % (bad[0], bad[1] if bad[1] is None else float(bad[1]), bad[2])
        if listed:
            return False, "listed pieces not chosen: %s" % sorted(listed, key=str)[:2]
        got = {str(d): chosen.count(d) for d in set(chosen)}
        if any(got.get(d, 0) != n for d, n in r.get("counts", {}).items()) or len(chosen) != r.get("count", len(chosen)):
            return False, "%d chosen, by degree %s" % (len(chosen), got)
    return True, ""


# --- end-slope rules -----------------------------------------------------------------

def _within(x, rng, tol):
    """x inside [min, max] (a null side free), widened by tol."""
    return (rng[0] is None or x >= F(rng[0]) - tol) and (rng[1] is None or x <= F(rng[1]) + tol)


@kind("end_slope_rule")
def end_slope_rule(tab, s):
    """The `end` piece (first or last) of every curve but the excepted is a
    line (or a constant) whose slope is a multiple of `multiple` and inside
    `slope` [min, max]; its value at `whole_at` ("bp": its end breakpoint, or
    a temperature) a whole number (within whole_tol); its slope less the
    slope of the neighbouring piece at the end breakpoint at most
    `next_within` either way and inside `next_diff` [min, max] (bounds within tol)."""
    tol = F(s.get("tol", "0"))
    first = s["end"] == "first"
    for c in s["curves"]:
        if c in s.get("except", []):
            continue
        bp, pcs = tab.curves[c]
        p = pcs[0] if first else pcs[-1]
        if degree(p) > 1:
            return False, "%s: the %s piece is of degree %d" % (c, s["end"], degree(p))
        k = p[1]
        if "multiple" in s and (k / F(s["multiple"])).denominator != 1:
            return False, "%s: slope %s" % (c, float(k))
        if "slope" in s and not _within(k, s["slope"], tol):
            return False, "%s: slope %s" % (c, float(k))
        if "whole_at" in s:
            x = (bp[0] if first else bp[-1]) if s["whole_at"] == "bp" else F(s["whole_at"])
            v = peval(p, x)
            if abs(v - round(v)) > F(s.get("whole_tol", "0")):
                return False, "%s: %s at %s" % (c, float(v), float(x))
        if "next_within" in s or "next_diff" in s:
            if not bp:
                return False, "%s has no neighbouring piece" % c
            x, q = (bp[0], pcs[1]) if first else (bp[-1], pcs[-2])
            d = k - peval(pderiv(q), x)
            if ("next_within" in s and abs(d) > F(s["next_within"]) + tol) or \
                    ("next_diff" in s and not _within(d, s["next_diff"], tol)):
                return False, "%s: slope %s against %s beside it" % (c, float(k), float(k - d))
    return True, ""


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
    combos = _combos(s["inputs"])
    for inp in combos:
        got = [models[p](dict(inp))[s["output"]] for p in s["procedures"]]
        if any(g != got[0] for g in got):
            return False, "%s at %s" % ([float(g) for g in got], {k: float(v) for k, v in inp.items()})
    return True, "%d cases" % len(combos)


def _combos(inputs):
    """Every combination of the inputs ({name: a list or {from, to, step}})."""
    combos = [{}]
    for n in inputs:
        combos = [dict(c, **{n: v}) for c in combos for v in _grid(inputs[n])]
    return combos


@kind("result_change")
def result_change(tab, s, models):
    """At each of `cases` (inputs by name) the procedure's `output` with the
    inputs of `change` set instead moves by `by` (the changed less the
    case's own), within tol (an exact figure: tol 0)."""
    run = models[s["procedure"]]
    by, tol = F(s["by"]), F(s.get("tol", "0"))
    for case in s["cases"]:
        inp = {n: F(v) for n, v in case.items()}
        d = run(dict(inp, **{n: F(v) for n, v in s["change"].items()}))[s["output"]] - run(dict(inp))[s["output"]]
        if abs(d - by) > tol:
            return False, "moves by %s at %s" % (float(d), case)
    return True, ""


@kind("result_cap")
def result_cap(tab, s, models):
    """At every combination of the inputs the procedure's `output` is at most
    `cap`, and reaches it only where each input of `window` ({name: [min,
    max]}, null: unbounded) lies within its bounds."""
    run, cap = models[s["procedure"]], F(s["cap"])
    window = {n: [None if b is None else F(b) for b in w] for n, w in s["window"].items()}
    reached = 0
    for inp in _combos(s["inputs"]):
        v = run(dict(inp))[s["output"]]
        inside = all((lo is None or inp[n] >= lo) and (hi is None or inp[n] <= hi) for n, (lo, hi) in window.items())
        if v > cap or (v == cap and not inside):
            return False, "%s at %s" % (float(v), {k: float(x) for k, x in inp.items()})
        reached += v == cap
    return True, "the cap reached at %d inputs" % reached


NEEDS_MODELS = {"same_results", "result_change", "result_cap"}


# --- level ends ---------------------------------------------------------------------

@kind("level_ends")
def level_ends(tab, s):
    """Each curve of `values` {curve: value} whose last piece is a constant
    holds that value there; a curve ending in a line or a curve is free."""
    for c, v in sorted(s["values"].items()):
        p = tab.curves[c][1][-1]
        if degree(p) == 0 and p[0] != F(v):
            return False, "%s ends level at %s" % (c, float(p[0]))
    return True, ""


def level_start(tab, c):
    """Where curve c's last piece is a constant, the temperature from which
    the curve holds it (neighbouring pieces of one polynomial joined; None: at
    every temperature); False where it ends in a line or a curve."""
    sp = curve_spans(tab, c, True)
    if degree(sp[-1][0]) != 0:
        return False
    return sp[-1][1]


@kind("level_starts")
def level_starts(tab, s):
    """Along each group of `groups` (a row's curves, band by band upwards),
    among the curves ending in a constant, the temperature from which each
    holds it never rises from one to the next (a curve constant at every
    temperature holds it from below any other)."""
    for g in s["groups"]:
        prev = None
        for c in g:
            t = level_start(tab, c)
            if t is False:
                continue
            if prev is not None and (t is not None and (prev[1] is None or t > prev[1])):
                return False, "%s holds its end from %s, %s from %s" % (
                    c, float(t), prev[0], "every temperature" if prev[1] is None else float(prev[1]))
            prev = (c, t)
    return True, ""


# --- every piece of the listed forms --------------------------------------------------

def _form_of(f, p, s0, s1):
    """form_holds, with `lo` and `hi` a value or a list of them, and each
    coefficient of `multiple` ({ck: m}) a whole multiple of m."""
    for key, x in (("lo", s0), ("hi", s1)):
        want = f.get(key, [])
        if key in f and x not in {None if w is None else F(w) for w in (want if isinstance(want, list) else [want])}:
            return False
    return form_holds({k: v for k, v in f.items() if k not in ("lo", "hi")}, p, s0, s1) and all(
        (p[int(k[1])] / F(m)).denominator == 1 for k, m in f.get("multiple", {}).items())


@kind("piece_forms")
def piece_forms(tab, s):
    """Every piece of `degree` that the selector `select` chooses (with
    merge_equal, neighbouring pieces of one polynomial once) is of one of
    `forms` ({match, multiple{ck: m}, lo, hi, span}); a form with `count`
    holds exactly so many of them."""
    got = [0] * len(s["forms"])
    for c in s["curves"]:
        spans = curve_spans(tab, c, s.get("merge_equal"))
        for i, (p, s0, s1) in enumerate(spans):
            if degree(p) != s["degree"] or not selected_piece(s.get("select", {}), i, len(spans), s0, s1):
                continue
            hit = [j for j, f in enumerate(s["forms"]) if _form_of(f, p, s0, s1)]
            if not hit:
                return False, "%s from %s: a piece of no listed form %s" % (
                    c, s0 if s0 is None else float(s0), [float(v) for v in p])
            for j in hit:
                got[j] += 1
    for f, n in zip(s["forms"], got):
        if "count" in f and n != f["count"]:
            return False, "%d pieces of %s" % (n, {k: v for k, v in f.items() if k != "count"})
    return True, "%s pieces of the forms" % got


# --- rows by their counts, stretches of a lighter row above a heavier one ----------------

@kind("count_within")
def count_within(tab, s):
    """Exactly `count` (n, or [least, most] where the sheet says "most") of
    the `groups` (lists of curves) have a count of `key` ("pieces",
    "breakpoints" or degrees, as `count_ranges`) from `within` [least, most]."""
    lo, hi = (int(x) for x in s["within"])
    n = sum(1 for g in s["groups"] if lo <= group_count(tab, g, s["key"], s.get("merge_equal")) <= hi)
    least, most = (s["count"], s["count"]) if isinstance(s["count"], int) else s["count"]
    return least <= n <= most, "%d groups" % n


@kind("pair_stretches")
def pair_stretches(tab, s):
    """Over the `pairs` [upper, lower], every `step` from lo to hi: a stretch
    is a run of neighbouring steps where lower exceeds upper by more than
    `tol`; the stretches are counted by their largest excess in `bins`
    (`in_bin`), each bin holding its `count`."""
    tol, runs = F(s["tol"]), []
    for up, low in s["pairs"]:
        most = None
        for x in sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"])):
            d = tab(low, x) - tab(up, x)
            if d > tol:
                most = d if most is None else max(most, d)
            elif most is not None:
                runs.append(most)
                most = None
        if most is not None:
            runs.append(most)
    for b in s["bins"]:
        n = sum(1 for r in runs if in_bin(r, b))
        if n != b["count"]:
            return False, "%d stretches in %s" % (n, {k: v for k, v in b.items() if k != "count"})
    return True, "%d stretches" % len(runs)
# --- coefficient sets and median counts ---------------------------------------------

@kind("coef_set")
def coef_set(tab, s):
    """Every coefficient `coef` of the curves' pieces (with `min_degree`, of
    those of at least that degree) is, up to its sign, a whole multiple of one
    of `multiples` or one of `values`; each of `except` ({curve, from: the
    breakpoint the piece starts at, null the first piece, value}) has exactly
    that coefficient instead."""
    k = int(s["coef"][1])
    steps, values = [F(x) for x in s.get("multiples", [])], {abs(F(x)) for x in s.get("values", [])}
    listed = {(e["curve"], None if e["from"] is None else F(e["from"])): F(e["value"]) for e in s.get("except", [])}
    seen = set()
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            at = (c, bp[i - 1] if i else None)
            if at in listed:
                seen.add(at)
                if p[k] != listed[at]:
                    return False, "%s from %s: c%d %s" % (c, at[1], k, float(p[k]))
            elif degree(p) >= s.get("min_degree", 0) and abs(p[k]) not in values and \
                    not any((p[k] / m).denominator == 1 for m in steps):
                return False, "%s: c%d %s" % (c, k, float(p[k]))
    missing = sorted(set(listed) - seen, key=str)
    return not missing, "no piece %s" % missing[:2] if missing else ""


@kind("decimal_share")
def decimal_share(tab, s):
    """Of the curves' pieces (with `min_degree`, those of at least that
    degree; the pieces of `except` [curve, the breakpoint the piece starts
    at, null the first] left out) the number whose coefficient `coef` has at
    most `decimals` decimals lies within `count` [least, most] (a null side
    free): "mostly one decimal" is more than half of them."""
    k, most = int(s["coef"][1]), int(s["decimals"])
    skip = {(c, None if x is None else F(x)) for c, x in s.get("except", [])}
    n = total = 0
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            if (c, bp[i - 1] if i else None) in skip or degree(p) < s.get("min_degree", 0):
                continue
            total += 1
            n += decimals(p[k]) <= most
    lo, hi = s["count"]
    return (lo is None or n >= int(lo)) and (hi is None or n <= int(hi)), "%d of %d" % (n, total)


@kind("count_median")
def count_median(tab, s):
    """The median over `groups` (lists of curves) of each group's count of
    `key` (as count_ranges counts it) is `median`: the middle count, or the
    mean of the two middle ones for an even number of groups."""
    got = sorted(group_count(tab, g, s["key"], s.get("merge_equal")) for g in s["groups"])
    n = len(got)
    med = F(got[n // 2]) if n % 2 else F(got[n // 2 - 1] + got[n // 2], 2)
    return med == F(s["median"]), "median %s" % float(med)


# --- the degree on both sides of listed breakpoints -----------------------------------

@kind("degree_beside")
def degree_beside(tab, s):
    """At each listed [curve, breakpoint] the pieces on both sides are of
    `degree`."""
    for c, x in s["at"]:
        bp, pieces = tab.curves[c]
        i = bp.index(F(x))
        for p in (pieces[i], pieces[i + 1]):
            if degree(p) != s["degree"]:
                return False, "%s at %s: a piece of degree %d" % (c, x, degree(p))
    return True, ""


# Old names, kept until the imports are rewritten.
_samples = sample_points
_spans = curve_spans
_critical = critical_points
_group_count = group_count
_selected = selected_piece
_form_holds = form_holds
