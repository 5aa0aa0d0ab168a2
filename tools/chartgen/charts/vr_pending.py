"""VR, flaps 0: a last pass for the statements still open after the
reshape. Each open statement is tried with whole-knot raises and drops of
its rows on short windows of the band's grid; a move is kept only when the
statement then holds and every statement that held (the band censuses
included) still holds."""
from fractions import Fraction as F

from chartgen import verify
from charts import speed_f00 as sp
from charts import vr_search as vs
from charts.vr_bps import merge_at, mergeable
from charts.vr_reshape import band_of, raised, room

SPANS = (0, 5, 10, 15, 20)


def holds(S, s):
    try:
        return verify.check(s, S.tab, S.mod)[0]
    except (ZeroDivisionError, KeyError, IndexError):
        return False


def censuses(cat):
    """{curve: [census statements over it]}"""
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "census":
            for c in s["curves"]:
                out.setdefault(c, []).append(s)
    return out


def extreme(S, s):
    """The row and temperature of a band's value-range census that is off."""
    w = s["value_range"]
    lo, hi = F(w["lo"]), F(w["hi"])
    xs = [lo + F(k, 4) for k in range(int((hi - lo) * 4) + 1)]
    vals = [(S.tab(c, x), c, x) for c in s["curves"] for x in xs]
    mn, mx = min(vals), max(vals)
    out = []
    if mn[0] != F(w["min"]):
        out.append((mn[1], mn[2]))
    if mx[0] != F(w["max"]):
        out.append((mx[1], mx[2]))
    return out


def places(S, s):
    """(curve, temperature or None) pairs worth moving for the statement."""
    if s["kind"] == "census":
        return extreme(S, s) if "value_range" in s else []
    if s["kind"] == "value":
        return [(s["curve"], F(s["x"]))]
    if s["kind"] == "combo":
        return [(t["curve"], F(t["x"])) for t in s["terms"]]
    if s["kind"] == "order":
        return [(s["upper"], None), (s["lower"], None)]
    return [(c, None) for c in vs.touched(s)]


def windows(grid, x):
    starts = [None] + list(grid)
    for a in starts:
        for span in SPANS:
            a0 = grid[0] if a is None else a
            b = a0 + span
            if b not in grid:
                continue
            if x is not None and not (a0 - 5 < x < b + 5):
                continue
            yield a, b


def settle(S, cat, targets, rounds=2):
    """Try to make each target statement hold; returns the ids now held."""
    cen = censuses(cat)
    U = {}
    for s in cat["statements"]:
        if s["kind"] == "census" and "bp_union" in s:
            U[band_of(s["curves"][0])] = [F(x) for x in s["bp_union"]]
    held_cen = {id(s) for ss in cen.values() for s in ss if holds(S, s)}
    done = set()
    for _ in range(rounds):
        for s in targets:
            if s["id"] in done or holds(S, s):
                done.add(s["id"])
                continue
            if try_statement(S, s, cen, held_cen, U):
                done.add(s["id"])
    return done


def merged(curve):
    """The curve without breakpoints between identical pieces."""
    for u in list(curve[0]):
        if mergeable(curve, u):
            curve = merge_at(curve, u)
    return curve


def spare_merges(S, c):
    """{row: row with one redundant breakpoint merged} for the other rows of
    the band: what a move that adds a piece can give back."""
    band = band_of(c)
    for k in sp.SLOTS:
        o = sp.cid(band, k)
        if o == c or o in S.frozen:
            continue
        for u in S.tab.curves[o][0]:
            if mergeable(S.tab.curves[o], u):
                yield {o: merge_at(S.tab.curves[o], u)}


def try_statement(S, s, cen, held_cen, U):
    for c, x in places(S, s):
        if c in S.frozen or band_of(c) not in U:
            continue
        grid = U[band_of(c)]
        for a, b in windows(grid, x):
            for delta in (1, -1):
                new = raised(S.tab.curves[c], a, b, grid, delta)
                if new is None:
                    continue
                if attempt_kept(S, s, {c: merged(new)}, cen, held_cen):
                    return True
    return False


def attempt_kept(S, s, changes, cen, held_cen):
    """The move, alone or with a redundant breakpoint of another row of the
    band given back, when the statement then holds and no census breaks."""
    c = next(iter(changes))
    old = S.tab.curves[c]
    S.tab.curves[c] = changes[c]
    good = holds(S, s)
    S.tab.curves[c] = old
    if not good:
        return False

    def gain(moved):
        return lambda: holds(S, s) and all(holds(S, t) for k in moved for t in cen.get(k, []) if id(t) in held_cen)
    if room(S, changes) and S.attempt(changes, gain(changes)):
        return True
    for extra in spare_merges(S, c):
        both = dict(changes, **extra)
        if room(S, both) and S.attempt(both, gain(both)):
            return True
    return False


V1_KINDS = ("cross_order", "cross_difference", "cross_largest")


def open_statements(S, cat):
    """What does not hold yet, VR's own statements before those against V1."""
    out = [s for s in cat["statements"] if s["kind"] != "shape" and not holds(S, s)]
    return sorted(out, key=lambda s: s["kind"] in V1_KINDS)
