"""Stated values narrower than the knots' unit whose middle lies on a
decimal the constant terms may not carry (a value to the nearest 0.01 ft,
such as 6117.17, among constant terms whole or with one or three decimals).

`distance_decimals.DecimalLattice` offsets a piece by the residue of the
first tight value stated on it only where that residue is nought or carries
the constant's last decimal, so such a value would get no offset and no
knot could meet it. A chart whose descriptor's `lattice` key says

    "lattice": {"constant": "0.001", "near_values": true}

gives that piece the offset of the point of the value's window nearest its
middle that does carry the last decimal (6117.169 for 6117.17 within
0.005), so the value is met and every constant term keeps its decimals.
Charts without the key are laid as before."""
from fractions import Fraction as F
from math import floor


def near_residue(lat, c, pin, own, u):
    """The offset of the piece of row c holding `pin` (x, side, lo, hi):
    `own` where it has one or the chart does not ask, else the residue (on
    the constant's unit `lat.fine`, its last decimal set) of the point v of
    [lo, hi] nearest the middle, the pin narrowed to a window about v (inside
    the stated one), so that the value's knot is v; None where no point will do."""
    if own is not None or not lat.d.descs[0].data.get("lattice", {}).get("near_values"):
        return own
    x, side, lo, hi = pin
    fine, mid = lat.fine, (lo + hi) / 2
    k0 = round(mid / fine)
    for k in sorted(range(k0 - 1000, k0 + 1001), key=lambda k: (abs(k * fine - mid), k)):
        v = k * fine
        if not lo <= v <= hi:
            continue
        r = v - floor(v / u) * u
        if (r * 100).denominator != 1:
            w = min(v - lo, hi - v)
            lat.pins[c] = [(x, side, v - w, v + w) if q == pin else q for q in lat.pins[c]]
            return r
    return None


def tied_knots(lat):
    """With the same key: a value stated at a breakpoint whose piece below is
    one polynomial with the piece before it (a `same_polynomial` there) is
    stated from below too, where no step is stated, so that the search,
    which lays those pieces as one from the first of them, ends them on the
    value's knot."""
    if not lat.d.descs[0].data.get("lattice", {}).get("near_values"):
        return
    ties = set(lat.d.ties)
    for c, pins in lat.pins.items():
        bp = lat.d.bp.get(c, [])
        extra = [(x, "below", lo, hi) for x, side, lo, hi in pins
                 if side == "up" and lo is not None and hi is not None and x in bp and bp.index(x) > 0
                 and (c, bp[bp.index(x) - 1]) in ties and (c, x) not in lat.steps
                 and (x, "below", lo, hi) not in pins]
        pins.extend(extra)


def before_search(lat):
    """What the key adds before the rows are searched: every given piece
    with all its coefficients (a piece stated as 117.8*T + 4827.333 has a
    squared term of nought), the tied knots and the knots below steps."""
    if not lat.d.descs[0].data.get("lattice", {}).get("near_values"):
        return
    for c, given in lat.d.given.items():
        for i, co in given.items():
            given[i] = {k: co.get(k, "0") for k in ("c0", "c1", "c2", "c3")}
    tied_knots(lat)
    below_knots(lat)


def below_knots(lat):
    """A value stated just below a breakpoint (the lower side of a stated
    step) whose middle lies on the knots' unit is that knot: its window
    narrowed to less than the unit about the middle, so the search takes
    the knot there whatever the fitted row gives."""
    for c, pins in lat.pins.items():
        bp = lat.d.bp.get(c, [])
        if not bp:
            continue
        u = lat._unit(c)
        out = []
        for x, side, lo, hi in pins:
            if side == "below" and x in bp and lo is not None and hi is not None and hi - lo >= u:
                mid = (lo + hi) / 2
                if (mid / u).denominator == 1:
                    w = min(u / 2 - lat.fine, (hi - lo) / 2)
                    lo, hi = mid - w, mid + w
            out.append((x, side, lo, hi))
        lat.pins[c] = out


def stated_end_line(lat, c):
    """With the same key: {n: line} for row c's last piece where its slope
    is stated (`end_slope`) on decimals finer than the linear term's and the
    last piece may carry them (a `precision` exception): that slope, its
    constant on the constant's unit nearest the middle of what the line's
    stated values allow; {} where none will do or nothing asks."""
    if not lat.d.descs[0].data.get("lattice", {}).get("near_values"):
        return {}
    bp = lat.d.bp[c]
    n = len(bp)
    slope = lat.d.ends.get((c, "last"))
    if not bp or slope is None or c not in lat.extra or n in lat.d.given.get(c, {}):
        return {}
    s = F(slope)
    if (s * 10 ** lat.dec[c]["c1"]).denominator == 1 or (s * 10 ** lat.extra[c]).denominator != 1:
        return {}
    top = bp[-1]
    lo, hi = None, None
    for x, side, a, b in lat.pins.get(c, []):
        if x >= top and lat._piece(c, x, side) == n:
            lo = a - s * x if a is not None and (lo is None or a - s * x > lo) else lo
            hi = b - s * x if b is not None and (hi is None or b - s * x < hi) else hi
    if lo is None or hi is None or lo > hi:
        return {}
    c0 = round((lo + hi) / 2 / lat.fine) * lat.fine
    return {n: {"c0": c0, "c1": s, "c2": F(0), "c3": F(0)}} if lo <= c0 <= hi else {}
