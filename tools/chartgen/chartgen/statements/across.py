"""Statement kinds against another chart: this chart's curves in order
with, a stated difference, ratio or bounds from, or the greatest difference
to the same curves of the chart the statement names (`chart`), read through
`tab.other(chart)`."""
from fractions import Fraction as F

from .registry import kind
from .shared import compared, least_of, sample_points


# --- against another chart: orders, differences, the largest difference ---------------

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
