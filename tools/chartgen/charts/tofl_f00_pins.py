"""Flaps-0 field length: shaping a row from the base and its anchors, degree
assignment to the band counts, point pins, steps and order repairs."""
from fractions import Fraction as F

from charts.tofl_f00_sheet import HI_BANDS, LO_BANDS, cid


def r10(x):
    return int(round(float(x) * 10))


def band_of(c):
    return int(c.split(".")[0][1:])


def bands_of(s):
    """The bands a statement's curves (or pairs) lie in, ascending."""
    names = s.get("curves") or [c for p in s.get("pairs", []) for c in p]
    return sorted({int(c.split(".")[0][1:]) for c in names})


def props(cats, name):
    for cat in cats:
        for s in cat["statements"]:
            if (s["kind"] == name or (s["kind"] == "property" and s["property"] == name)) and not s.get("conflict"):
                yield s


def _given_piece(r, j, coefs):
    c0, c1, c2 = (F(coefs.get(k, "0")) for k in ("c0", "c1", "c2"))
    n = r.n()
    if j == n:
        r.sN = int(c1 * 100)
        r.L[n - 1] = int((c0 + c1 * r.bp[-1]) * 10) - r.D[n - 1]
        r.frozen.add(n - 1)
        r.last_fixed = True
        return
    i0, i1 = r.span(j)
    a, b = r.bp[i0], r.bp[i1]
    r.L[i0] = int((c0 + c1 * a + c2 * a * a) * 10) - r.D[i0]
    r.L[i1] = int((c0 + c1 * b + c2 * b * b) * 10)
    r.C2[j] = int(c2 * 100)
    r.frozen |= {i0, i1}
    r.fixed_pieces.add(j)
    r.forced_degree[j] = 2 if c2 else 1


def shape_row(r, f, anc, given, cats):
    n, bp = r.n(), r.bp
    r.forced_degree, r.last_fixed, r.pins, r.merge_last = {}, False, {}, False
    r.line_free, r.pivot, r.ext, r.fall_knots, r.slope_rules = False, None, {}, set(), []
    for s in props(cats, "same_polynomial"):
        for c, t in s["at"]:
            if c == r.cid:
                i = bp.index(int(t))
                if i == n - 1:
                    r.merge_last = True
                else:
                    r.merged.add(i)
    for s in props(cats, "constant_pieces"):
        for c, t, v in s["at"]:
            if c == r.cid:
                j = bp.index(int(t)) + 1
                r.const.add(j)
                r.forced_degree[j] = 0
    for s in props(cats, "piece_degree"):
        if s["curve"] == r.cid:
            r.forced_degree[bp.index(int(s["x"])) + 1] = s["degree"]
    for s in props(cats, "end_slope"):
        if s["curve"] == r.cid and s["end"] == "last":
            r.sN_lit = s["slope"]
    for i, b in enumerate(bp):
        r.L[i] = r10(f(b))
    for j in range(1, n):
        i0, i1 = r.span(j)
        a, b = bp[i0], bp[i1]
        mid = (a + b) / 2
        r.C2[j] = int(round(-(f(mid) - (f(a) + f(b)) / 2) / ((b - a) / 2) ** 2 * 100))
    r.c2star = list(r.C2)
    # knots given by anchors on breakpoints
    for i, b in enumerate(bp):
        above = [v for t, v, _, side in anc if t == b and side == "above"]
        below = [v for t, v, _, side in anc if t == b and side == "below"]
        if below:
            r.L[i] = r10(below[0])
            r.frozen.add(i)
        if above:
            if below:
                r.D[i] = r10(above[0]) - r.L[i]
            else:
                r.L[i] = r10(above[0]) - r.D[i]
            r.frozen.add(i)
    for j in r.const:
        i0, i1 = r.span(j)
        if i0 in r.frozen:
            r.L[i1] = r.L[i0] + r.D[i0]
        else:
            v = [r10(x[2]) for s in props(cats, "constant_pieces") for x in [s["at"]] for x in s["at"] if x[0] == r.cid]
            r.L[i0] = v[0] - r.D[i0]
            r.L[i1] = v[0]
        r.frozen |= {i0, i1}
        r.C2[j] = 0
    for j, coefs in given.items():
        _given_piece(r, j, coefs)
    _first_slope(r, f, anc, cats)
    if not r.last_fixed:
        _last_line(r, f, anc, cats)
    if r.merge_last:  # the piece before the last breakpoint is the last line itself
        R = F(r.L[n - 1] + r.D[n - 1], 10) - F(r.sN, 100) * (bp[-1] - bp[-2])
        r.L[n - 2] = int(R * 10) - r.D[n - 2]
        r.C2[n - 1] = 0
        r.forced_degree[n - 1] = 1
        r.frozen |= {n - 2, n - 1}
        r.fixed_pieces.add(n - 1)
    j = 1
    while j < n:  # interior anchors, by polynomial (merged pieces are one)
        i0, i1 = r.span(j)
        j0, j = j, j + (i1 - i0)
        inside = [(t, v, tol) for t, v, tol, side in anc if bp[i0] < t < bp[i1] and side == "above"]
        ext = [(t, v, tol) for t, v, tol, side in anc if bp[i0] < t < bp[i1] and side == "ext"]
        if inside or ext:
            r.pins[j0] = inside
        if ext:
            r.ext[j0] = ext[0]
    for t0, t1 in [(x[0], y[0]) for x in anc for y in anc if x[3] != "below" and y[3] != "below"
                   and (x[0], y[0]) in getattr(r, "fall", set())]:
        r.fall_knots = {i for i, b in enumerate(bp) if t0 < b < t1}  # held once the row is pinned
        for j in range(1, n):  # falling over the run, turning at its ends
            a, b = bp[j - 1], bp[j]
            if t0 <= a and b <= t1:
                r.slope_rules += [(j, a, -1), (j, b, -1)]
            if a == t0:
                r.slope_rules.append((j, a, -1))
            if b == t1:
                r.slope_rules.append((j, b, -1))
            if a == t1 and j < n:
                r.slope_rules.append((j, a, 1))
            if b == t0:
                r.slope_rules.append((j, b, 1))


def _slope_range(r, which):
    band = band_of(r.cid)
    lo, hi = (F("10.75"), F("28.75")) if which == "first" else (F("15.4"), F("189.4"))
    if band >= 6000:
        lo2, hi2 = (F(11), F("42.75")) if which == "first" else (F("59.33333"), F(234))
        lo, hi = (lo2, hi2) if band > 6000 else (max(lo, lo2), min(hi, hi2))
    return lo, hi


def _round2(x):
    return F(round(F(x) * 50), 50)


def _ceil2(x, g=2):
    q = -((-x * 100) // g) * g
    return F(q, 100)


def _floor2(x, g=2):
    return F((x * 100) // g * g, 100)


# Ends of the slope ranges, reached in these rows (our choice of rows).
FIRST_SLOPE = {"b5000.s0": "28.75"}
LAST_SLOPE = {"b12000.s11": "234"}


def _first_slope(r, f, anc, cats):
    b0 = r.bp[0]
    pts = [(t, v) for t, v, _, side in anc if t < b0]
    L0 = F(r.L[0], 10)
    lo, hi = _slope_range(r, "first")
    if pts:
        t, v = min(pts)
        s = (L0 - v) / (b0 - t)
    elif r.cid in FIRST_SLOPE:
        s = F(FIRST_SLOPE[r.cid])
    else:
        s = F(round((f(b0) - f(b0 - 10)) / 10 * 100), 100)
        s = min(max(s, _ceil2(lo, 1)), _floor2(hi, 1))
    r.s0 = int(s * 100)
    if F(r.s0, 100) != s:
        print("  first slope of %s off the grid: %s" % (r.cid, float(s)))


def _last_line(r, f, anc, cats):
    n, bn = r.n(), r.bp[-1]
    pts = sorted((t, v) for t, v, _, side in anc if t > bn and side == "above")
    lo, hi = _slope_range(r, "last")
    if r.sN_lit is not None:
        c1 = F(r.sN_lit)
        if pts:
            t, v = pts[-1]
            c0 = v - c1 * t
            r.L[n - 1] = r10(c0 + c1 * bn) - r.D[n - 1]
            r.frozen.add(n - 1)
        return
    grid = 2
    for s in props(cats, "crossing"):
        if s["below"] == r.cid:
            return _crossing_line(r, s, pts, grid)
    band = band_of(r.cid)
    slot = int(r.cid.split(".s")[1])
    if (n - 1) in r.frozen:
        R = F(r.L[n - 1] + r.D[n - 1], 10)
        if pts:
            t, v = pts[-1]
            sN = (v - R) / (t - bn)
        else:
            sN = F(round((f(50) - f(bn)) / (50 - bn) * 100 / grid) * grid, 100)
            r.line_free = True
        r.sN = int(sN * 100)
        return
    if len(pts) >= 2:
        (t1, v1), (t2, v2) = pts[0], pts[-1]
        sN = _round2((v2 - v1) / (t2 - t1))
        R = v2 - sN * (t2 - bn)
    else:
        R0 = F(r10(f(bn)), 10)
        if pts:
            t, v = pts[-1]
            sN = _round2((v - R0) / (t - bn))
        else:
            sN = _round2(F(f(50) - f(bn)) / (50 - bn))
        sN = min(max(sN, _ceil2(lo)), _floor2(hi))
        if r.cid in LAST_SLOPE:
            sN = F(LAST_SLOPE[r.cid])
        r.line_free = r.cid not in LAST_SLOPE
        r.pivot = pts[-1] if pts else None
        R = v - sN * (t - bn) if pts else R0
    r.sN = int(sN * 100)
    r.L[n - 1] = int(R * 10) - r.D[n - 1]
    if pts:
        r.frozen.add(n - 1)


def _overtaking_line(r, heavy, t, pt):
    """The lighter row's last line meets the heavier row's last line at t and
    passes through its own value pt beyond (both lines extend there)."""
    hc0, hc1, _ = heavy.coefs(heavy.n())
    n, bn = r.n(), r.bp[-1]
    T, v = pt
    if r.cid in LAST_SLOPE:
        sl = F(LAST_SLOPE[r.cid])
        meet = v - sl * (T - t)
        vh = pt_heavy(heavy)
        sh = _round2((vh - meet) / (T - t))
        heavy.sN = int(sh * 100)
        heavy.L[heavy.n() - 1] = int((vh - sh * (T - heavy.bp[-1])) * 10) - heavy.D[heavy.n() - 1]
    else:
        sl = _round2((v - (hc0 + hc1 * t)) / (T - t))
    r.sN = int(sl * 100)
    r.L[n - 1] = int((v - sl * (T - bn)) * 10) - r.D[n - 1]
    r.frozen.add(n - 1)
    heavy.frozen.add(heavy.n() - 1)


def pt_heavy(row):
    """The heavier row's own value at 50 degrees (its last line's anchor)."""
    return row.value(50)


def _crossing_line(r, s, pts, grid):
    """The light row's last line meets the heavy row's at exactly T*."""
    heavy = r.rows[s["above"]]
    T = F(s["at"])
    hc0, hc1, _ = heavy.coefs(heavy.n())
    n, bn = r.n(), r.bp[-1]
    if pts:
        t, v = pts[-1]
        sN = (v - (hc0 + hc1 * T)) / (t - T)
    else:
        target = F(r.L[n - 1], 10)
        unit = None
        for q in range(grid, 2000, grid):
            if (T * F(q, 100) * 10).denominator == 1:
                unit = q
                break
        best = None
        for k in range(1, 200):
            d = F(unit * k, 100)
            sl = hc1 + d
            R = hc0 - T * d + sl * bn
            if sl > 189:
                break
            cost = abs(R - target)
            if best is None or cost < best[0]:
                best = (cost, sl)
        sN = best[1]
    c0 = hc0 + hc1 * T - sN * T
    r.sN = int(sN * 100)
    if F(r.sN, 100) != sN:
        print("  crossing slope of %s off the grid" % r.cid)
    r.L[n - 1] = int((c0 + sN * bn) * 10) - r.D[n - 1]
    r.frozen.add(n - 1)
    heavy.frozen.add(heavy.n() - 1)
