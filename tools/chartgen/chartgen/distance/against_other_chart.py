"""What a distance design's statements against another chart ask of its rows.

A chart compared with another at named temperatures (`cross_ratio` and
`cross_between` with a `step`, or at lo = hi alone; wet against dry or dry against wet) bounds
each of its rows there by the other chart's value: a share of it, a
difference from it. `rows(s, tab, mod)` names the rows a missed statement
asks to be made again: for such a statement the rows whose own pair misses
it, for a `level_crossing` against another chart its named row (naming
none, no row: which row meets the other chart is not this chart's to
choose); other statements give None (the caller takes every row they read).
`pins(design, rows)` gives those rows value pins (`extra_pins`: curve,
temperature, value, tolerance) inside every such bound at once: the row's
own value moved just inside the narrowest of them (by a quarter of the room
they leave, at most 2 ft, from the nearer end), and an unnamed crossing's
row its pin at the other chart's value there."""
import os
from fractions import Fraction as F

from ..statements import catalogue, shared
from ..core import descriptor, table

POINT_KINDS = ("cross_ratio", "cross_between")
MARGIN = F(2)


def compared(s):
    """[(this chart's curve, the other's)] of s[\"curves\"]."""
    return [(c, c) if isinstance(c, str) else (c[0], c[1]) for c in s.get("curves", [])]


def against(s):
    """Whether s compares this chart's rows with another chart's."""
    return s["kind"] in POINT_KINDS + ("level_crossing",) and "chart" in s


def rows(s, tab, held):
    """The rows of this chart a missed statement against another chart asks to be made again, or None."""
    if not against(s):
        return None
    named = compared(s)
    if s["kind"] in POINT_KINDS:
        out = {a for a, b in named if not held(dict(s, curves=[[a, b]]))}
        return out or {a for a, _ in named}
    return {s["curve"]} if s.get("curve") else set()


def places(s):
    """The temperatures a statement against another chart bounds rows at (one with a step), or None."""
    if not against(s) or s["kind"] not in POINT_KINDS or ("step" not in s and s["lo"] != s["hi"]):
        return None
    return set(bound_temperatures(s))


def bound_temperatures(s):
    """The temperatures of a bound at named temperatures: every step from lo to hi, or lo = hi alone."""
    if "step" not in s:
        return [F(s["lo"])]
    return list(shared.sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"])))


def near_pieces(bp, xs):
    """The indices of the pieces within one piece of the temperatures xs (a breakpoint takes the piece above)."""
    out = set()
    for x in xs:
        k = sum(1 for b in bp if b <= x)
        out |= {k - 1, k, k + 1}
    return {i for i in out if 0 <= i <= len(bp)}


def _other(chart, cache):
    if chart not in cache:
        cache[chart] = table.Table(os.path.join(catalogue.REPO, descriptor.load(chart).output))
    return cache[chart]


def pins(design, again, value):
    """[(curve, x, value, tol)] for the rows made again (`value(curve, x)`: the row as it stands)."""
    bounds, cache, out = {}, {}, []
    for s in design._st("cross_ratio"):
        if places(s) is not None:
            other = _other(s["chart"], cache)
            for a, b in compared(s):
                if a in again:
                    for x in bound_temperatures(s):
                        o = other(b, x)
                        lo = o * F(s["min"]) / 100 if "min" in s else None
                        hi = o * F(s["max"]) / 100 if "max" in s else None
                        bounds.setdefault((a, x), []).append((lo, hi))
    for s in design._st("cross_between"):
        if "outside" in s or "equal" in s:
            continue
        other, tol = _other(s["chart"], cache), F(s.get("tol", "0"))
        for a, b in compared(s):
            if a in again:
                for x in bound_temperatures(s):
                    o = other(b, x)  # d = o - row within [min, max]
                    lo = o - F(s["max"]) - tol if "max" in s else None
                    hi = o - F(s["min"]) + tol if "min" in s else None
                    bounds.setdefault((a, x), []).append((lo, hi))
    for (c, x), bs in sorted(bounds.items()):
        lo = max((b[0] for b in bs if b[0] is not None), default=None)
        hi = min((b[1] for b in bs if b[1] is not None), default=None)
        now = value(c, x)
        room = (hi - lo) if lo is not None and hi is not None else 4 * MARGIN
        if room <= 0:
            print("  no room at %s %s: the bounds against another chart are %s .. %s" % (c, x, float(lo), float(hi)))
            continue
        m = min(MARGIN, room / 4)
        want = now
        if lo is not None and want < lo + m:
            want = lo + m
        if hi is not None and want > hi - m:
            want = hi - m
        out.append((c, x, float(want), float(m)))
    return out
