"""VR, flaps 0: from the rows that hold the telling values to the stated
structure: the listed end pieces, the lighter rows that overtake, the rising
hot ends, the shaped pieces and the breakpoints of each band."""
import re
from fractions import Fraction as F

from chartgen.verify import degree
from charts import speed_f00 as sp
from charts import vr_search as vs
from charts.vr_bps import band_breakpoints, band_counts, mergeable

SLOPES = [F("0.2"), F("0.25"), F("0.33333"), F("0.5")]
NEAR_ONSET = F(1, 100)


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


def needed(curve):
    return len([u for u in curve[0] if not mergeable(curve, u)])


def room(S, changes):
    """No row needs more breakpoints than its band allows, or than it did."""
    return all(new is not None and needed(new) <= max(S.counts[band_of(c)]["hi"], needed(S.tab.curves[c]))
               for c, new in changes.items())


def attempt_lifting(S, changes, U, depth=3):
    """The changes, with the heavier row (or the same row a band up) lifted
    on a rising last piece wherever a changed row would pass it."""
    if not room(S, changes):
        return False
    if S.attempt(changes):
        return True
    b = S.blocked
    if depth == 0 or b["kind"] != "order" or b["lower"] not in changes or b["upper"] in changes or \
            b["id"].endswith(".lo"):  # a listed overtaking: the heavier row stays level
        return False
    h = b["upper"]
    if h in S.frozen or tail_slope(S.tab.curves[h]) != 0:
        return False
    low_tail = changes[b["lower"]][0][-1] if changes[b["lower"]][0] else F(45)
    for u in sorted((g for g in U[band_of(h)] if g <= low_tail), reverse=True)[:3]:
        v = vs.curve_left(S.tab.curves[h], u)
        if v.denominator != 1:
            continue
        new = vs.with_tail(S.tab.curves[h], u, vs.lin(v, u, F("0.2")), U[band_of(h)])
        if new is not None and attempt_lifting(S, dict(changes, **{h: new}), U, depth - 1):
            return True
    return False


def listed_ends(S, cat, U):
    """The end pieces the data sheet lists, cold and hot."""
    done = set()
    for s in cat["statements"]:
        if s["kind"] not in ("end_piece", "end_slope"):
            continue
        c = s["curve"]
        curve = S.tab.curves[c]
        if s["kind"] == "end_slope":
            u = F(s["bp"])
            piece = vs.lin(sp.rnd(vs.curve_left(curve, u), 0), u, F(s["slope"]))
            new = vs.with_tail(curve, u, piece, U[band_of(c)])
        else:
            m = re.fullmatch(r"T(<|>=)(-?\d+)", s["applies"])
            u, piece = F(m.group(2)), sp.to_list(s["coefs"])
            new = vs.with_head(curve, u, piece) if m.group(1) == "<" else vs.with_tail(curve, u, piece,
                                                                                      U[band_of(c)])
        if new is not None and (attempt_lifting(S, {c: new}, U) or with_partner(S, c, new, U)):
            done.add(c)
    return done


def with_partner(S, c, new, U):
    """A lighter row's new last piece that passes the heavier row before the
    listed onset: the heavier row levels off at the lighter row's value at
    the onset (whole knots), from a breakpoint at or below the lighter row's."""
    b = S.blocked
    if not b or not b["id"].endswith(".lo") or b["lower"] != c:
        return False
    h, onset = b["upper"], F(b["hi"])
    top = sp.rnd(vs.curve_value(new, onset + (NEAR_ONSET if onset.denominator != 1 else 0)), 0)
    start = new[0][-1] if new[0] else max(U[band_of(c)])
    for u in sorted((g for g in U[band_of(h)] if g <= start), reverse=True)[:4]:
        hn = vs.with_tail(S.tab.curves[h], u, vs.const(top), U[band_of(h)])
        if hn is not None and attempt_lifting(S, {c: new, h: hn}, U):
            return True
    return False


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
                if new is not None and attempt_lifting(S, {c: new}, U):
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
    S.counts = band_counts(cat)
    U = unions(cat)
    second_heaviest_band0(S, cat)
    v1_floor(S, cat, U)
    order_repair(S, cat, U)
    listed_ramps(S, cat, U)
    fixed = listed_ends(S, cat, U)
    overtaking(S, cat, U, fixed)
    rising_tails(S, cat, U, fixed)
    stretch_ranges(S, cat, U)
    shaped_pieces(S, cat, U)
    band_breakpoints(S, cat)
    from charts import vr_pending
    vr_pending.settle(S, cat, vr_pending.open_statements(S, cat))
    return {c: (bp, pcs) for c, (bp, pcs) in S.tab.curves.items()}


# --- shaped pieces: bumps, dips, cubic steps ----------------------------------

def feature(curve, a, pts, pieces, grid):
    """The curve with the pieces from a through the points pts (the last one
    the end), when the curve is one plateau there and every point is on the
    band's grid."""
    if any(p not in grid for p in [a] + pts) or vs.is_flat_on(curve, a, pts[-1]) is None:
        return None
    return vs.replace(curve, a, pts[-1], pts[:-1], pieces)


def dip(curve, a, span, sign, grid):
    w = vs.is_flat_on(curve, a, a + span) if a + span <= max(grid) else None
    if w is None:
        return None
    depth = sign * (1 if span == 10 else F(9, 8))
    return feature(curve, a, [a + span], [sp.quad_dip(a, a + span, w, depth)], grid)


def hump(curve, a, grid, up=True):
    """A cubic step up 2 kt over 15 degC and two 1-kt falls back (up), or two
    falls and the step back (a valley); the step's middle from -22.5 to 37.5."""
    cubic_at = a if up else a + 10
    if not -30 <= cubic_at <= 30:
        return None
    w = vs.is_flat_on(curve, a, a + 25) if a + 25 <= max(grid) else None
    if w is None:
        return None
    if up:
        pcs = [sp.cubic_step(a + F(15, 2), w + 1, 1), vs.lin(w + 2, a + 15, F(-1, 5)), vs.lin(w + 1, a + 20, F(-1, 5))]
        return feature(curve, a, [a + 15, a + 20, a + 25], pcs, grid)
    pcs = [vs.lin(w, a, F(-1, 5)), vs.lin(w - 1, a + 5, F(-1, 5)), sp.cubic_step(a + F(35, 2), w - 1, 1)]
    return feature(curve, a, [a + 5, a + 10, a + 25], pcs, grid)


def count_degree(S, d):
    return sum(1 for bp, pcs in S.tab.curves.values() for p in pcs if degree(p) == d)


def listed_bumps(S, cat, U):
    for s in census(cat, "quadratic_rule"):
        for c, lo, hi in s["quadratic_rule"]["bumps"]:
            lo, hi = F(lo), F(hi)
            new = dip(S.tab.curves[c], lo, hi - lo, -1, U[band_of(c)])
            if new is not None:
                S.attempt({c: new})


def fits(S, counts, band, c, new):
    """Room for the new curve's breakpoints in its row and its band (the
    plateaus' own breakpoints can merge later)."""
    merged = len([u for u in new[0] if not mergeable(new, u)])
    band_bp = sum(len([u for u in S.tab.curves[d][0] if not mergeable(S.tab.curves[d], u)])
                  for d in (sp.cid(band, k) for k in sp.SLOTS) if d != c)
    return merged <= counts[band]["hi"] and band_bp + merged <= counts[band]["total"]


def spread(positions):
    """Every (band, slot, a), the bands taken in turn."""
    by_band = {}
    for p in positions:
        by_band.setdefault(p[0], []).append(p)
    out = []
    while any(by_band.values()):
        for band in sorted(by_band):
            if by_band[band]:
                out.append(by_band[band].pop(0))
    return out


def shaped_pieces(S, cat, U):
    want = {int(k): n for s in census(cat, "degrees") if len(s["curves"]) > 17 for k, n in s["degrees"].items()}
    counts = band_counts(cat)
    listed_bumps(S, cat, U)
    spots = spread([(band, slot, a) for band in sp.BANDS for slot in sp.SLOTS for a in U[band]])
    for make, d in ((lambda cv, a, g: dip(cv, a, 10, 1, g), 2), (lambda cv, a, g: dip(cv, a, 15, 1, g), 2),
                    (lambda cv, a, g: hump(cv, a, g, True), 3), (lambda cv, a, g: hump(cv, a, g, False), 3)):
        for band, slot, a in spots:
            if count_degree(S, d) >= want[d]:
                break
            c = sp.cid(band, slot)
            if c in S.frozen:
                continue
            new = make(S.tab.curves[c], a, U[band])
            if new is not None and fits(S, counts, band, c, new):
                S.attempt({c: new})


# --- the band's range: its highest and lowest value at 50 degC ------------------

def value_targets(cat):
    out = {}
    for s in census(cat, "value_range"):
        if len(s["curves"]) == 17:
            out[band_of(s["curves"][0])] = (F(s["value_range"]["min"]), F(s["value_range"]["max"]))
    return out


def moved_end(S, c, delta, U, u=None):
    """The curve with its value at its last breakpoint (or at u) moved by
    delta whole knots (ramps before it), its last piece keeping its slope."""
    curve = S.tab.curves[c]
    if u is None:
        u = curve[0][-1] if curve[0] else max(U[band_of(c)])
    p = curve[1][-1]
    if degree(p) > 1:
        return None
    v = sp.rnd(vs.curve_left(curve, u), 0) + delta
    return vs.with_tail(curve, u, vs.lin(v, u, p[1]), U[band_of(c)])


def partners(cat):
    """{lighter row: heavier row} of the listed overtakings."""
    return {sp.cid(band, hv + 1): sp.cid(band, hv) for band, hv, _, _ in crossings(cat)}


def stretch_ranges(S, cat, U):
    """Raise the row that is highest at 50 degC (lower the lowest) by whole
    knots on ramps before its last breakpoint until the band's stated
    highest (lowest) value is reached."""
    pair = partners(cat)
    for band, (lo, hi) in sorted(value_targets(cat).items()):
        for want, sign in ((hi, 1), (lo, -1)):
            for _ in range(8):
                vals = {k: S.value(sp.cid(band, k), 50) for k in sp.SLOTS}
                k = max(vals, key=lambda k: sign * vals[k])
                gap = sign * (want - vals[k])
                if gap < 1:
                    break
                c = sp.cid(band, k)
                changes = {c: moved_end(S, c, sign, U)}
                if c in pair:  # the heavier row moves with it: the onset stays
                    h = pair[c]
                    changes[h] = moved_end(S, h, sign, U, u=S.tab.curves[c][0][-1] if S.tab.curves[c][0] else None)
                if None in changes.values() or not attempt_lifting(S, changes, U):
                    break


# --- VR at least V1: rows raised by whole knots where V1 is above -------------

def raised(curve, a, b, grid, delta=1):
    """The curve raised by delta on [a, b] (a None: from the cold end), with
    1-kt ramps over the 5 degC beside the window; only where the curve is
    plain there and the neighbouring points are on the grid."""
    lo = a - 5 if a is not None else None
    hi = b + 5
    if hi not in grid or (lo is not None and lo not in grid):
        return None
    start = lo if lo is not None else grid[0]
    if hi <= start or (b is not None and b < start):
        return None
    if not vs.plain_on(curve, start, hi) or (a is None and degree(curve[1][0]) != 0):
        return None
    pts = [p for p in grid if start <= p <= hi]
    if any(q - p != 5 for p, q in zip(pts, pts[1:])):
        return None
    knots = {p: vs.curve_value(curve, p) for p in pts}
    if any(v.denominator != 1 for v in knots.values()):
        return None
    for p in pts:
        if (a is None or a <= p) and p <= b:
            knots[p] += delta
    pieces = [vs.lin(knots[p], p, (knots[q] - knots[p]) / 5) for p, q in zip(pts, pts[1:])]
    if a is None:  # the cold plateau moves with the first point
        bp, pcs = vs.replace(curve, pts[0], hi, pts[1:-1], pieces)
        return bp, [vs.const(knots[pts[0]])] + pcs[1:]
    return vs.replace(curve, pts[0], hi, pts[1:-1], pieces)


def attempt_raising(S, changes, window, U, depth=4):
    """The changes, with every row they would pass (the heavier row, the same
    row a band up) raised on the same window."""
    if not room(S, changes):
        return False
    if S.attempt(changes):
        return True
    b = S.blocked
    if depth == 0 or b["kind"] != "order" or b["lower"] not in changes or b["upper"] in changes:
        return False
    h = b["upper"]
    if h in S.frozen:
        return False
    new = raised(S.tab.curves[h], window[0], window[1], U[band_of(h)])
    return new is not None and attempt_raising(S, dict(changes, **{h: new}), window, U, depth - 1)


def window_at(grid, x):
    """The grid point at or below x and the window of grid points around x to
    raise (None for its start: from the cold end)."""
    a = max((p for p in grid if p <= x), default=None)
    b = min((p for p in grid if p > x), default=grid[-1])
    return a, (a if a is not None and a > grid[0] else None, b if a is not None else grid[0])


def v1_floor(S, cat, U):
    """Where a row is below V1 up to its band's temperature, raise it by a
    knot around the place (and the rows it would pass with it)."""
    from chartgen import kinds
    from charts import vr_f00_props as props
    from charts.speed_vr import samples
    for s in cat["statements"]:
        if s["kind"] != "cross_order" or s["somewhere"]:
            continue
        c = s["curve"]
        for _ in range(6):
            ok, _ = kinds.cross_order(S.tab, s)
            if ok:
                break
            v1 = props.v1_table()
            x = next(x for x in sorted(set(samples(F(s["lo"]), F(s["hi"]), s["closed"])) |
                                       set(S.tab.curves[c][0]))
                     if S.tab(c, x) < v1(c, x))
            grid = U[band_of(c)]
            a, window = window_at(grid, x)
            new = raised(S.tab.curves[c], window[0], window[1], grid)
            if new is not None and attempt_raising(S, {c: new}, window, U):
                continue
            u = a if a is not None else grid[0]  # near the hot end: a rising last piece from there
            v = vs.curve_left(S.tab.curves[c], u)
            new = vs.with_tail(S.tab.curves[c], u, vs.lin(v, u, F("0.2")), grid) if v.denominator == 1 else None
            if new is None or tail_slope(S.tab.curves[c]) != 0 or not attempt_lifting(S, {c: new}, U):
                break


def order_repair(S, cat, U, rounds=6):
    """Where a row is below another it must not be below (a heavier row, the
    same row a band up), raise it by a knot around the worst place."""
    for s in cat["statements"]:
        if s["kind"] != "order" or id(s) in S.held:
            continue
        c = s["upper"]
        if c in S.frozen:
            continue
        grid = U[band_of(c)]
        lo, hi, margin = F(s["lo"]), F(s["hi"]), F(s["margin"])
        for _ in range(rounds):
            xs = [lo + (hi - lo) * F(k, 200) for k in range(201)]
            bad = [x for x in xs if S.value(c, x) - S.value(s["lower"], x) < margin]
            if not bad:
                break
            _, window = window_at(grid, bad[0])
            new = raised(S.tab.curves[c], window[0], window[1], grid)
            if new is None or not attempt_raising(S, {c: new}, window, U):
                break


def listed_ramps(S, cat, U):
    """The odd inner ramps (1 kt per degC over one degree, 0.5 over two):
    the row reaches the ramp's foot and is level after it."""
    for s in census(cat, "inner_linear"):
        for c, lo, hi, slope in s["inner_linear"]["except"]:
            lo, hi, slope = F(lo), F(hi), F(slope)
            top = next((F(t["value"]) for t in cat["statements"] if t["kind"] == "value" and t["curve"] == c
                        and F(t["x"]) == hi), None)
            curve = S.tab.curves[c]
            if top is None:
                top = sp.rnd(vs.curve_left(curve, lo), 0) + slope * (hi - lo)
            foot = top - slope * (hi - lo)
            new = vs.with_tail(curve, lo, vs.lin(foot, lo, slope), U[band_of(c)])
            if new is not None:
                new = vs.replace(new, hi, None, [], [vs.const(top)])
                attempt_lifting(S, {c: new}, U)


def from_knots(knots, slope):
    """A row through whole knots [(x, v), …], level below the first, rising
    with the slope after the last."""
    bp = [x for x, _ in knots]
    pcs = [vs.const(knots[0][1])]
    for (x0, v0), (x1, v1) in zip(knots, knots[1:]):
        pcs.append(vs.lin(v0, x0, (F(v1) - v0) / (x1 - x0)))
    pcs.append(vs.lin(knots[-1][1], knots[-1][0], slope))
    return [F(x) for x in bp], pcs


def second_heaviest_band0(S, cat):
    """Band 0 row 1: level with row 0 below its cubic step, then two 1-kt
    ramps to 155 kt at 35 degC (just above the step between 30 and 35 degC)
    and row 0's last piece."""
    c, h = sp.cid(0, 1), sp.cid(0, 0)
    hb, hp = S.tab.curves[h]
    lo, top = hb[0], hb[-1]
    v0, v1 = vs.curve_value(S.tab.curves[h], lo - 1), sp.rnd(vs.curve_value(S.tab.curves[h], top), 0)
    knots = [(lo + 5, v0), (top - 5, v1 - 1), (top, v1)]
    S.attempt({c: from_knots(knots, hp[-1][1])})
