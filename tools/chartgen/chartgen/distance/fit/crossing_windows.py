"""Windows where one row of a pair lies beyond the other, met in the fit.

Two `level_crossing` statements over the same pair of rows [a, b], one
going "down" at t1 and one going "up" at t2 > t1 (or the other way round),
state a window: from t1 to t2 one row lies beyond the other, outside it the
other way. Where a chart's descriptor asks for it,

    "crossing_windows": {"height": 20, "reach": 10}

and one row of the pair is free there (no stated value, given piece or
stated side of a breakpoint within `reach` of the window) while the other
is held (or, neither held there, the row with fewer stated values), the free row is fitted to the held one (one hook in
`DistanceDesign.base`, one in the fit's rounds):

- its base, from `reach` degC before t1 to `reach` after t2, is blended
  (a cosine taper, whole from a degree before t1 to a degree after t2)
  towards the held row's base plus the difference D(T) = height·4·(T − t1)·
  (t2 − T)/(t2 − t1)²: nought at the two onsets, `height` ft beyond the held
  row in the window's middle and ever further on its own side outside;
- in the rounds, a fitted pair that misses the window (either onset off by
  more than a tenth of the statement's tolerance, or the wrong order inside
  or within `reach` outside) gets pins on the free row at the held row's
  fitted value plus D: at the two onsets, the middle and two degrees outside
  each onset.

The lattice then lays the rows near the fitted ones, so the crossings land
on the stated decimals with the window's `height` to spare. Charts without
the key are designed as before."""
import math
from fractions import Fraction as F

from ...core.fit import Pin


def _key(design):
    """{chart: its crossing_windows key} of the charts that ask."""
    return {d.chart: d.data["crossing_windows"] for d in design.descs if d.data.get("crossing_windows")}


def _held(design, c, lo, hi):
    """Whether row c has a stated value, a stated side of a breakpoint or a
    given piece on [lo, hi]."""
    if any(s["curve"] == c and lo <= F(s["x"]) <= hi for s in design._st("value")):
        return True
    if any(s["curve"] == c and lo <= F(s["x"]) <= hi for s in design._st("breakpoint")):
        return True
    bp = design.bp.get(c, [])
    for i in design.given.get(c, {}):
        a = bp[i - 1] if i > 0 else F(-10 ** 6)
        b = bp[i] if i < len(bp) else F(10 ** 6)
        if a < hi and b > lo:
            return True
    return False


def _weight(design, c, lo, hi):
    """How firmly row c is held: first by what is stated within [lo, hi],
    then by its stated values anywhere."""
    return _held(design, c, lo, hi), sum(1 for s in design._st("value") if s["curve"] == c)


def windows(design):
    """[(free, held, t1, t2, side, height, reach, tol)]: side +1 where the
    free row lies above the held one between t1 and t2."""
    keys = _key(design)
    if not keys:
        return []
    found = {}
    for s in design._st("level_crossing"):
        chart = s["id"].split(".", 1)[0]
        if chart not in keys or "chart" in s or s.get("of") or len(s["curves"]) != 1:
            continue
        pair = s["curves"][0]
        if not isinstance(pair, list) or len(pair) != 2 or not all(c in design.shapes for c in pair):
            continue
        found.setdefault((chart, tuple(pair)), []).append(s)
    out = []
    for (chart, (a, b)), sts in sorted(found.items()):
        downs = [s for s in sts if s.get("direction", "up") == "down"]
        ups = [s for s in sts if s.get("direction", "up") == "up"]
        for d in downs:
            for u in ups:
                t_d, t_u = F(d["at"]), F(u["at"])
                t1, t2 = min(t_d, t_u), max(t_d, t_u)
                # down then up: a below b inside; up then down: a above b
                a_above = t_u < t_d
                key = keys[chart]
                height, reach = F(str(key.get("height", 20))), F(str(key.get("reach", 10)))
                held_a, held_b = (_weight(design, c, t1 - reach, t2 + reach) for c in (a, b))
                if held_a == held_b:
                    continue
                free, held = (b, a) if held_a > held_b else (a, b)
                side = (1 if a_above else -1) * (1 if free == a else -1)
                tol = min(F(d["tol"]), F(u["tol"]))
                out.append((free, held, t1, t2, side, height, reach, tol))
    return out


def _diff(t1, t2, height, T):
    return float(height) * 4 * (T - float(t1)) * (float(t2) - T) / float(t2 - t1) ** 2


def _taper(t1, t2, reach, T):
    lo, hi, r = float(t1) - float(reach), float(t2) + float(reach), float(reach) - 1
    if T <= lo or T >= hi:
        return 0.0
    if float(t1) - 1 <= T <= float(t2) + 1:
        return 1.0
    u = (T - lo) / r if T < float(t1) else (hi - T) / r
    return 0.5 - 0.5 * math.cos(math.pi * u)


def shape(design, base):
    """The free rows' bases blended towards the held rows' plus D (in place)."""
    from ..float_rows import tabulated
    for free, held, t1, t2, side, height, reach, _ in windows(design):
        f, o = base[free], base[held]

        def g(T, f=f, o=o, t1=t1, t2=t2, side=side, height=height, reach=reach):
            w = _taper(t1, t2, reach, T)
            return f(T) if not w else f(T) + w * (o(T) + side * _diff(t1, t2, height, T) - f(T))
        base[free] = tabulated(g)


def _met(ff, fo, t1, t2, side, reach, tol):
    """Whether the fitted free row (ff) meets the window against the held
    one (fo): beyond it inside, the other way outside up to `reach`, the
    onsets within a tenth of the tolerance."""
    lo, hi, t1f, t2f = float(t1 - reach), float(t2 + reach), float(t1), float(t2)
    slack = float(tol) / 10
    x = lo
    while x <= hi + 1e-9:
        q = side * (ff(x) - fo(x))
        inside = t1f + slack < x < t2f - slack
        outside = x < t1f - slack or x > t2f + slack
        if inside and q <= 0 or outside and q >= 0:
            return False
        x += 0.25
    return True


def pins(design, fitter):
    """The rounds' pins of the windows the fitted rows miss."""
    out = []
    for free, held, t1, t2, side, height, reach, tol in windows(design):
        ff, fo = design._float(fitter, free), design._float(fitter, held)
        if _met(ff, fo, t1, t2, side, reach, tol):
            continue
        mid = (t1 + t2) / 2
        for t, tl in ((t1, 0.5), (t2, 0.5), (mid, float(height) / 4), (t1 - 2, None), (t2 + 2, None)):
            d = side * _diff(t1, t2, height, float(t))
            tl = tl or abs(d) / 2
            out.append(Pin([(free, t, 1)], fo(float(t)) + d, tl, "window %s %s at %s" % (free, held, t)))
    return out
