"""VR, flaps 0: from the rows that hold the telling values to the stated
structure: the listed end pieces, the lighter rows that overtake, the rising
hot ends, the shaped pieces and the breakpoints of each band."""
import re
from fractions import Fraction as F

from chartgen.sheet import num
from chartgen.verify import degree, peval
from charts import speed_f00 as sp
from charts import vr_search as vs

SLOPES = [F("0.2"), F("0.25"), F("0.33333"), F("0.5")]


def unions(cat):
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "census" and "bp_union" in s:
            out[int(s["curves"][0][1:6])] = [F(x) for x in s["bp_union"]]
    return out


def census(cat, field):
    return [s for s in cat["statements"] if s["kind"] == "census" and field in s]


def band_of(c):
    return int(c[1:6])


def listed_ends(S, cat, U):
    """The end pieces the data sheet lists, cold and hot."""
    done = set()
    for s in cat["statements"]:
        if s.get("property") not in ("end_piece", "end_slope"):
            continue
        c = s["curve"]
        curve = S.tab.curves[c]
        if s["property"] == "end_slope":
            u = F(s["bp"])
            piece = vs.lin(sp.rnd(vs.curve_left(curve, u), 0), u, F(s["slope"]))
            new = vs.with_tail(curve, u, piece, U[band_of(c)])
        else:
            m = re.fullmatch(r"T(<|>=)(-?\d+)", s["applies"])
            u, piece = F(m.group(2)), sp.to_list(s["coefs"])
            new = vs.with_head(curve, u, piece) if m.group(1) == "<" else vs.with_tail(curve, u, piece,
                                                                                      U[band_of(c)])
        if new is not None and S.attempt({c: new}):
            done.add(c)
    return done


def crossings(cat):
    """(band, heavier slot, onset, excess at 50) of every lighter row that
    overtakes the next heavier one up to 50 degC."""
    out = []
    for s in cat["statements"]:
        m = re.fullmatch(r"band (\d+): row (\d+) above row (\d+) by (\S+) kt at 50 degC", s["source"])
        if m and s["kind"] == "combo":
            src = next(t["source"] for t in cat["statements"] if t["id"] == s["id"][:-4] + ".over")
            x = re.search(r"from (\S+) degC", src).group(1)
            out.append((int(m.group(1)), int(m.group(3)), F(x), F(m.group(4))))
    return out


def overtaking(S, cat, U, fixed):
    """Each overtaking lighter row rises on its last piece through the heavier
    row's value at the onset."""
    for band, hv, x, e in crossings(cat):
        c, h = sp.cid(band, hv + 1), sp.cid(band, hv)
        if c in fixed:
            continue
        slope = min(SLOPES, key=lambda k: abs(k - e / (50 - x)))
        hval = S.value(h, x)
        for u in sorted((g for g in U[band] if g <= x), reverse=True):
            v = hval - slope * (x - u)
            if v.denominator == 1:
                new = vs.with_tail(S.tab.curves[c], u, vs.lin(v, u, slope), U[band])
                if new is not None and S.attempt({c: new}):
                    fixed.add(c)
                    break


def tail_slope(curve):
    p = curve[1][-1]
    return p[1] if degree(p) <= 1 else None


def rising_tails(S, cat, U, fixed):
    """More rows rise 0.2 kt per degC on their last piece, heaviest first,
    until the stated number do."""
    want = {F(k): n for s in census(cat, "hot_slopes") for k, n in s["hot_slopes"].items()}
    have = sum(1 for c in S.tab.curves if tail_slope(S.tab.curves[c]) == F("0.2"))
    for slot in sp.SLOTS:
        for band in sp.BANDS:
            if have >= want[F("0.2")]:
                return
            c = sp.cid(band, slot)
            if c in fixed or tail_slope(S.tab.curves[c]) != 0:
                continue
            for u in sorted(U[band], reverse=True)[:3]:
                v = vs.curve_left(S.tab.curves[c], u)
                if v.denominator != 1:
                    continue
                new = vs.with_tail(S.tab.curves[c], u, vs.lin(v, u, F("0.2")), U[band])
                if new is not None and S.attempt({c: new}):
                    have += 1
                    fixed.add(c)
                    break


def reshape(cat, design, mod):
    S = vs.Search(cat, design, mod)
    U = unions(cat)
    fixed = listed_ends(S, cat, U)
    overtaking(S, cat, U, fixed)
    rising_tails(S, cat, U, fixed)
    band_breakpoints(S, cat)
    return {c: (bp, pcs) for c, (bp, pcs) in S.tab.curves.items()}


# --- breakpoints: redundant splits and merges (the values do not change) ------

def splittable(curve, u):
    """u is not a breakpoint and lies inside a constant or linear piece."""
    bp, pcs = curve
    return u not in bp and degree(pcs[vs.piece_index(curve, u)]) <= 1


def mergeable(curve, u):
    """u is a breakpoint between two identical pieces."""
    bp, pcs = curve
    if u not in bp:
        return False
    i = bp.index(u)
    return pcs[i] == pcs[i + 1]


def merge_at(curve, u):
    bp, pcs = curve
    i = bp.index(u)
    return bp[:i] + bp[i + 1:], pcs[:i + 1] + pcs[i + 2:]


def fit_breakpoints(curves, grid, lo, hi, total, prefer_linear=False):
    """Splits (and merges of identical neighbours) at grid points so that the
    grid is covered, every curve has lo..hi breakpoints with both counts
    occurring, and the breakpoints number `total`."""
    cs = sorted(curves)

    def count():
        return sum(len(curves[c][0]) for c in cs)

    def covered():
        return {b for c in cs for b in curves[c][0]}

    def kind(c, u):
        return degree(curves[c][1][vs.piece_index(curves[c], u)])

    def add(c, u):
        curves[c] = vs.split_at(curves[c], u)

    def best_split(c, points):
        opts = [u for u in points if splittable(curves[c], u)]
        opts.sort(key=lambda u: (kind(c, u) != (1 if prefer_linear else 0), u))
        return opts[0] if opts else None

    for c in cs:  # at least lo each, uncovered points first
        while len(curves[c][0]) < lo:
            miss = [u for u in grid if u not in covered()]
            u = best_split(c, miss) or best_split(c, grid)
            if u is None:
                break
            add(c, u)
    for u in grid:  # cover the grid
        if u in covered():
            continue
        for c in sorted(cs, key=lambda c: len(curves[c][0])):
            if len(curves[c][0]) < hi and splittable(curves[c], u):
                add(c, u)
                break
    while count() > total:  # too many: merge identical neighbours that stay covered
        done = False
        for c in sorted(cs, key=lambda c: -len(curves[c][0])):
            for u in list(curves[c][0]):
                others = sum(1 for d in cs if u in curves[d][0])
                if mergeable(curves[c], u) and others > 1 and len(curves[c][0]) > lo:
                    curves[c] = merge_at(curves[c], u)
                    done = True
                    break
            if done:
                break
        if not done:
            break
    if max(len(curves[c][0]) for c in cs) < hi and count() < total:  # the largest count occurs
        for c in sorted(cs, key=lambda c: -len(curves[c][0])):
            while len(curves[c][0]) < hi and count() < total and best_split(c, grid) is not None:
                add(c, best_split(c, grid))
            if len(curves[c][0]) == hi:
                break
    def fill(keep):
        while count() < total:  # fewest breakpoints first
            for c in sorted(cs, key=lambda c: len(curves[c][0])):
                if c not in keep and len(curves[c][0]) < hi and best_split(c, grid) is not None:
                    add(c, best_split(c, grid))
                    break
            else:
                return

    fill(())
    if min(len(curves[c][0]) for c in cs) > lo:  # the smallest count occurs
        c = min(cs, key=lambda c: len(curves[c][0]))
        while len(curves[c][0]) > lo and any(mergeable(curves[c], u) and sum(1 for d in cs if u in curves[d][0]) > 1
                                             for u in curves[c][0]):
            u = next(u for u in curves[c][0] if mergeable(curves[c], u) and sum(1 for d in cs if u in curves[d][0]) > 1)
            curves[c] = merge_at(curves[c], u)
        fill({c})


def band_breakpoints(S, cat):
    U = unions(cat)
    want = {}
    for s in census(cat, "bp_count") + census(cat, "pieces"):
        if len(s["curves"]) == 17:
            band = band_of(s["curves"][0])
            d = want.setdefault(band, {})
            if "bp_count" in s:
                d["lo"], d["hi"] = s["bp_count"]
            else:
                d["total"] = s["pieces"] - 17
    for band in sp.BANDS:
        curves = {sp.cid(band, k): S.tab.curves[sp.cid(band, k)] for k in sp.SLOTS}
        frozen = {c: curves.pop(c) for c in list(curves) if c in S.frozen}
        w = want[band]
        total = w["total"] - sum(len(v[0]) for v in frozen.values())
        fit_breakpoints(curves, U[band], w["lo"], w["hi"], total)
        S.tab.curves.update(curves)
