"""Statement kinds about order: a curve rising or falling, a curve within a
range, one curve above another (with exceptions, onsets and crossings), two
curves the same or kept apart, the order of breakpoints, the stretches on
which two curves are equal."""
from fractions import Fraction as F

from ..core.poly import degree, extremes, num, pderiv, peval, widen
from ..core.table import ends, subintervals
from .registry import kind
from .shared import compared, in_bin, least_diff, least_of, most_spans, sample_points, spans_less


# --- one curve in order with itself, two curves in order, a curve within a range ---

@kind("order")
def order(tab, s):
    """`upper` at least `margin` above `lower` from lo to hi."""
    lo, hi = num(s["lo"]), num(s["hi"])
    margin = num(s.get("margin", "0"))
    worst = tab(s["upper"], lo) - tab(s["lower"], lo) if lo == hi else None  # a single temperature
    for a, b in subintervals(tab, [s["upper"], s["lower"]], lo, hi):
        m = (a + b) / 2
        pu, pl = tab.piece(s["upper"], m), tab.piece(s["lower"], m)
        diff = [x - y for x, y in zip(pu, pl)]
        mn, _ = extremes(diff, a, b)
        worst = mn if worst is None else min(worst, mn)
    worst = min([worst] + [u - w for u, w in zip(ends(tab, s["upper"], lo, hi), ends(tab, s["lower"], lo, hi))])
    return worst >= margin, "least difference %.5f" % float(worst)


@kind("monotone")
def monotone(tab, s):
    """The curve rising (or falling: `direction`) from lo to hi, nowhere
    against it inside a piece, and at a breakpoint by no more than `step_tol`."""
    cid = s["curve"]
    lo, hi = num(s["lo"]), num(s["hi"])
    sign = 1 if s["direction"] == "rising" else -1
    step_tol = num(s.get("step_tol", "0"))
    bp, pieces = tab.curves[cid]
    for a, b in subintervals(tab, [cid], lo, hi):
        c = tab.piece(cid, (a + b) / 2)
        mn, _ = extremes([sign * v for v in pderiv(c)], a, b)
        if mn < 0:
            return False, "slope against the direction between %.2f and %.2f" % (float(a), float(b))
    for i, b in enumerate(bp):  # an end on a breakpoint steps there too where the evaluator takes the piece beyond it
        if lo < b < hi or (b == hi and cid not in tab.below) or (b == lo and cid in tab.below):
            step = sign * (peval(pieces[i + 1], b) - peval(pieces[i], b))
            if step < -step_tol:
                return False, "step %.5f at %.2f" % (float(step), float(b))
    return True, ""


@kind("range")
def within_range(tab, s):
    """The curve's values from lo to hi no lower than `min` and no higher than `max` (either may be left out)."""
    lo, hi = num(s["lo"]), num(s["hi"])
    mn = mx = tab(s["curve"], lo) if lo == hi else None  # a single temperature
    for a, b in subintervals(tab, [s["curve"]], lo, hi):
        e = extremes(tab.piece(s["curve"], (a + b) / 2), a, b)
        mn = e[0] if mn is None else min(mn, e[0])
        mx = e[1] if mx is None else max(mx, e[1])
    mn, mx = widen(mn, mx, ends(tab, s["curve"], lo, hi))
    ok = ("min" not in s or mn >= num(s["min"])) and ("max" not in s or mx <= num(s["max"]))
    return ok, "range %.5f .. %.5f" % (float(mn), float(mx))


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
        outside = spans_less(outside, f, t)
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
    lower is strictly above; the largest excess is `diff`, reached at `at`
    (without `at`, somewhere on [lo, hi])."""
    up, low = s["upper"], s["lower"]
    tol = F(s["tol"])
    a, b = F(s["lo"]), F(s["hi"])
    r0, r1 = (F(x) for x in s["range"])
    ordered = lambda x, y: x > y or least_diff(tab, up, low, x, y) >= 0  # an empty stretch (lo at the range's end) holds
    ok = ordered(r0, a - tol) and ordered(b + tol, r1) and least_diff(tab, low, up, a + tol, b - tol) > 0
    worst = -least_diff(tab, up, low, a, b)
    here = tab(low, F(s["at"])) - tab(up, F(s["at"])) if "at" in s else worst
    ok = ok and abs(worst - F(s["diff"])) <= tol and abs(here - worst) <= tol
    return ok, "largest %.4f, at the stated temperature %.4f" % (float(worst), float(here))


# --- breakpoint orders, pairs within a distance, least gaps ---------------------------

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


# --- stretches of a lighter row above a heavier one -----------------------------------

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


# --- stretches on which two curves are equal ------------------------------------------

def _diff_spans(tab, a, b, x, y):
    """[(a − b on the piece, start, end)] over [x, y], one per stretch on which both keep one piece."""
    return [([u - w for u, w in zip(tab.piece(a, (s0 + s1) / 2), tab.piece(b, (s0 + s1) / 2))], s0, s1)
            for s0, s1 in (subintervals(tab, [a, b], x, y) if x < y else [])]


def _parts(d, near, far, tol):
    """True when the difference d, within tol at `near` (the end of a stretch
    where the pair is equal), moves steadily away to beyond tol at `far`: the
    two rows parting there, within tol only on the way out."""
    lo_, hi_ = (near, far) if near < far else (far, near)
    dmn, dmx = extremes(pderiv(d), lo_, hi_)
    return (degree(d) > 0 and abs(peval(d, near)) <= tol and abs(peval(d, far)) > tol
            and (dmn >= 0 or dmx <= 0))


@kind("equal_stretches")
def equal_stretches(tab, s):
    """Each pair [a, b] within tol of each other on each of its listed
    `stretches` [{pair, from, to}] (null: the range's end), read on the pieces
    lying in the stretch (an end on a breakpoint takes the piece inside it);
    with `complete`, more than tol apart on every stretch of positive length
    of [lo, hi] outside them (within tol at single points only, and where a
    pair parts at a stretch's end: on the piece next to it, moving steadily
    away to beyond tol)."""
    lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s["tol"])
    pairs = [tuple(p) for p in s["pairs"]]
    own = {p: [] for p in pairs}
    for e in s["stretches"]:
        if tuple(e["pair"]) not in own:
            return False, "a stretch of a pair not listed: %s" % e["pair"]
        x = lo if e.get("from") is None else max(lo, F(e["from"]))
        y = hi if e.get("to") is None else min(hi, F(e["to"]))
        if x < y:
            own[tuple(e["pair"])].append((x, y))
        for d, s0, s1 in _diff_spans(tab, *e["pair"], x, y):
            mn, mx = extremes(d, s0, s1)
            if max(-mn, mx) > tol:
                return False, "%s and %s %.5f apart between %s and %s" % (
                    e["pair"][0], e["pair"][1], float(max(-mn, mx)), float(s0), float(s1))
    if not s.get("complete"):
        return True, ""
    for a, b in pairs:
        outside = [(lo, hi)]
        for x, y in own[(a, b)]:
            outside = spans_less(outside, x, y)
        stretch_ends = {e for x, y in own[(a, b)] for e in (x, y)}
        for x, y in outside:
            spans = _diff_spans(tab, a, b, x, y)
            for i, (d, s0, s1) in enumerate(spans):
                if (i == 0 and s0 in stretch_ends and _parts(d, s0, s1, tol)) or (
                        i == len(spans) - 1 and s1 in stretch_ends and _parts(d, s1, s0, tol)):
                    continue
                mn, mx = extremes(d, s0, s1)
                if max(mn, -tol) < min(mx, tol) or (degree(d) == 0 and abs(d[0]) == tol):
                    return False, "%s and %s within %s between %s and %s, outside their stretches" % (
                        a, b, s["tol"], float(s0), float(s1))
    return True, ""
