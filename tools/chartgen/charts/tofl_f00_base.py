"""Flaps-0 field length: the smooth base surface the knots are read from.

Slot 0 and slot 16 of every band come from reference rows (bands 0, 6000 and
14000) shifted along the temperature as the hot knee moves colder with
altitude, then bent through the band's own anchors; the rows between are
weight blends of the two, with the blend fraction read from the telling
values. Finally the surface is projected onto the orders (heavier and higher
never shorter) on a 0.5-degree grid."""
from chartgen.fit import pchip
from charts.tofl_f00_sheet import cid

BANDS = list(range(0, 15000, 1000))
WEIGHTS = [35650, 35450, 35000] + list(range(34000, 21999, -1000)) + [21000]
GRID = [x / 2 for x in range(-130, 131)]  # -65 .. 65 by 0.5
KNEE = {0: 25.0, 6000: 10.0, 14000: -30.0}


def knee(band):
    if band <= 6000:
        return 25.0 + (10.0 - 25.0) * band / 6000
    return 10.0 + (-30.0 - 10.0) * (band - 6000) / 8000


def isa(band):
    return 15 - 0.00198 * band


def _bend(f, pts, t_zero=None):
    """f plus a piecewise-linear correction through the anchor residuals
    (constant beyond the outer anchors); with t_zero and no anchor there the
    correction is 0 at t_zero (the blend is trusted at ISA)."""
    if not pts:
        return f
    res = sorted((t, v - f(t)) for t, v in pts)
    if t_zero is not None and all(abs(t - t_zero) > 1e-9 for t, _ in res):
        res = sorted(res + [(t_zero, 0.0)])

    def r(T):
        if T <= res[0][0]:
            return res[0][1]
        for (t0, r0), (t1, r1) in zip(res, res[1:]):
            if T <= t1:
                return r0 + (r1 - r0) * (T - t0) / (t1 - t0)
        return res[-1][1]
    return lambda T: f(T) + r(T)


def _blend(refs, band):
    bs = sorted(refs)
    for b1, b2 in zip(bs, bs[1:]):
        if b1 <= band <= b2:
            u = (band - b1) / (b2 - b1)
            k = knee(band)
            f1, f2 = refs[b1], refs[b2]
            return lambda T: (1 - u) * f1(T - k + KNEE[b1]) + u * f2(T - k + KNEE[b2])
    raise ValueError(band)


def surface(anchors, ref0, ref16, last_bp, crossing=frozenset()):
    """anchors: {cid: [(T, v)]}; ref0/ref16: {band: f} for bands 0, 6000, 14000.
    Returns {cid: {T: value}} on GRID."""
    out = {}
    for band in BANDS:
        f0 = _bend(_blend(ref0, band), anchors.get(cid(band, 0), []) if band not in ref0 else [])
        f16 = _bend(_blend(ref16, band), anchors.get(cid(band, 16), []) if band not in ref16 else [])
        t_isa = isa(band)
        gpts = []
        for s in range(17):
            for t, v in anchors.get(cid(band, s), []):
                if abs(t - t_isa) < 1e-9:
                    d = f0(t) - f16(t)
                    gpts.append((WEIGHTS[s], (v - f16(t)) / d if d > 1 else s / 16))
        gpts = sorted(set(gpts))
        g = pchip(gpts) if len(gpts) > 1 else (lambda w: (w - 21000) / 14650)
        for s in range(17):
            gs = min(1.0, max(0.0, g(WEIGHTS[s])))
            if s == 0:
                fk = f0
            elif s == 16:
                fk = f16
            else:
                fk = (lambda a, b, gg: (lambda T: b(T) + gg * (a(T) - b(T))))(f0, f16, gs)
                fk = _bend(fk, anchors.get(cid(band, s), []), t_isa)
            out[cid(band, s)] = {T: fk(T) for T in GRID}
    _project(out, last_bp, crossing)
    return out


def _project(out, last_bp, crossing, margin=3.0, passes=4):
    """Heavier and higher rows at least a margin longer up to 50 degrees; for
    the pairs whose last lines cross, up to the last breakpoint of both."""
    for _ in range(passes):
        for band in BANDS:
            for s in range(15, -1, -1):
                hi_c, lo_c = cid(band, s), cid(band, s + 1)
                top = min(last_bp[hi_c], last_bp[lo_c]) if (hi_c, lo_c) in crossing else 50
                for T in GRID:
                    if T <= top and out[hi_c][T] < out[lo_c][T] + margin:
                        out[hi_c][T] = out[lo_c][T] + margin
        for band in BANDS[1:]:
            for s in range(17):
                lo_c, hi_c = cid(band - 1000, s), cid(band, s)
                top = min(last_bp[hi_c], last_bp[lo_c]) if (hi_c, lo_c) in crossing else 50
                a, b = out[lo_c], out[hi_c]
                for T in GRID:
                    if T <= top and b[T] < a[T] + margin:
                        b[T] = a[T] + margin


def grid_fn(vals):
    xs = GRID

    def f(T):
        if T <= xs[0]:
            return vals[xs[0]] + (vals[xs[1]] - vals[xs[0]]) * (T - xs[0]) / 0.5
        if T >= xs[-1]:
            return vals[xs[-1]] + (vals[xs[-1]] - vals[xs[-2]]) * (T - xs[-1]) / 0.5
        i = int((T - xs[0]) * 2)
        t0 = xs[i]
        u = (T - t0) * 2
        return vals[t0] * (1 - u) + vals[xs[i + 1]] * u
    return f
