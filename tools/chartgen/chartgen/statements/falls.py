"""Statement kinds about falls: where a curve may fall and by how much,
where it must rise, falling pieces and rows, reversals, knees, small steps
at breakpoints."""
from fractions import Fraction as F

from .registry import kind
from .shared import breakpoint_steps, falls, falls_outside, least_diff, spans_falls


# --- falls ---------------------------------------------------------------------------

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


# --- small steps and falls over a set of curves ---------------------------------------

@kind("small_steps")
def small_steps(tab, s):
    """The steps smaller than `below`: exactly the listed ones ([curve, x,
    step]), or (`size`, `last_of`) one within the size range at the last
    breakpoint of each named curve."""
    got = {(c, b): d for c in s["curves"] for b, d in breakpoint_steps(tab, c) if 0 < abs(d) < F(s["below"])}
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
