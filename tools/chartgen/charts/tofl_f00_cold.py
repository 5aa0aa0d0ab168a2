"""Flaps-0 field length: the cold dips of band 6000's light rows (slots 12 to
15, -50 to -30 degrees) and their band-5000 partners.

Between -40 and -30 the band-6000 piece dips below the band-5000 one: the
difference band 5000 - band 6000 is the quadratic -B (T - r1)(T - r2) with
its roots at the listed ends of the inversion and its largest value at their
mean, so the partner is linear and the band-6000 piece carries the curvature
B = largest difference / half-width squared. Both are searched on the lattice
(knots 0.1 ft, curvature 0.01) for the listed values, roots and largest
difference."""
from fractions import Fraction as F

from charts.tofl_f00_sheet import cid

A, B_ = -40, -30  # the piece that dips


def _quad(R, L, k):
    """(c0, c1, c2) of the piece on [-40, -30) from its knots (tenths) and curvature (hundredths)."""
    R, L, c2 = F(R, 10), F(L, 10), F(k, 100)
    m = (L - R) / (B_ - A)
    return (R - m * A + c2 * A * B_, m - c2 * (A + B_), c2)


def _val(p, T):
    return p[0] + p[1] * T + p[2] * T * T


def _check(p5, p6, inv, tol=F(5, 1000)):
    d = [x - y for x, y in zip(p5, p6)]
    if d[2] >= 0:
        return False
    disc = d[1] * d[1] - 4 * d[2] * d[0]
    if disc <= 0:
        return False
    r = sorted(((-d[1] + s * disc ** 0.5) / (2 * d[2])) for s in (1, -1))
    tv = -d[1] / (2 * d[2])
    mx = _val(d, tv)
    ok = abs(F(r[0]) - F(inv["lo"])) <= tol and abs(F(r[1]) - F(inv["hi"])) <= tol
    ok = ok and abs(mx - F(inv["diff"])) <= tol and abs(tv - F(inv["at"])) <= tol
    ok = ok and abs(_val(p5, -36) - F(inv["v5000"])) <= tol and abs(_val(p6, -36) - F(inv["v6000"])) <= tol
    return ok and abs(_val(d, F(inv["at"])) - mx) <= tol


def _search(inv, R6=None, k6=None):
    lo, hi = F(inv["lo"]), F(inv["hi"])
    Bc = F(inv["diff"]) / ((hi - lo) / 2) ** 2
    v5 = F(inv["v5000"])
    best = None
    for s in range(-3000, 3001):  # partner slope, hundredths
        sl = F(s, 100)
        R5 = v5 - 4 * sl
        if (R5 * 10).denominator != 1:
            continue
        p5 = _quad(int(R5 * 10), int((R5 + 10 * sl) * 10), 0)
        for k in ([k6] if k6 is not None else range(int(Bc * 100) - 3, int(Bc * 100) + 4)):
            c2 = F(k, 100)
            # the band-6000 piece: the partner plus the dip, then on the lattice
            target = [p5[0] + c2 * lo * hi, p5[1] - c2 * (lo + hi), c2]
            tR, tL = _val(target, A), _val(target, B_)
            Rs = [R6] if R6 is not None else [int(tR * 10) + e for e in range(-2, 3)]
            for R in Rs:
                if abs(F(R, 10) - tR) > 1:
                    continue
                for L in (int(tL * 10) + e for e in range(-2, 3)):
                    p6 = _quad(R, L, k)
                    if _check(p5, p6, inv):
                        cost = abs(sl - 13)
                        if best is None or cost < best[0]:
                            best = (cost, p5, p6)
    return best


def cold_pieces(cat_lo):
    """Partial pieces {cid: {index: coefs}} for bands 5000 and 6000, slots 12..15."""
    inv = {s["upper"]: s for s in cat_lo["statements"] if s["kind"] == "inversion"}
    out = {}

    def put(c, j, p):
        out.setdefault(c, {})[j] = {"c0": _lit(p[0]), "c1": _lit(p[1]), "c2": _lit(p[2])}

    # slot 13 from -50: the peak at -44 (3900 ft) down to 3868 at -40, then the trough
    put("b6000.s13", 1, (F(28), F(-176), F(-2)))
    # slot 14 from -50: its peak at -44 (3850 ft) between its neighbours, down to the dip's start
    put("b6000.s14", 1, (F("268.4"), F("-162.8"), F("-1.85")))
    # slot 12 from -50: c0 -174, the peak at -44.1 and a fall of 35.7 ft to -40
    put("b6000.s12", 1, (F(-174), F(-187), F("-2.12")))
    for slot, c0 in ((1, -192), (2, -175)):
        put(cid(6000, slot), 1, heavy_peak(c0, F(6952) - 3 * slot, F(7124) - 25 * slot))
    fixed = {12: (39140, None), 13: (38680, 440), 15: (37760, None), 14: (None, None)}
    for slot in (13, 12, 15, 14):
        x = inv[cid(6000, slot)]
        R6, k6 = fixed[slot]
        best = _search(dict(x, v5000=_v(cat_lo, 5000, slot), v6000=_v(cat_lo, 6000, slot)), R6, k6)
        if best is None:
            print("  cold dip of slot %d: no lattice solution" % slot)
            continue
        _, p5, p6 = best
        put(cid(5000, slot), 2, p5)
        put(cid(6000, slot), 3 if slot == 15 else 2, p6)  # slot 15 has its extra breakpoint at -45
    return out


def heavy_peak(c0, R0, L0, lo=F("-42.85"), hi=F("-42.3"), fall=(F(10), F("32.49"))):
    """Piece on [-50, -40) with the given c0, its peak in [lo, hi] and a fall
    to -40 within `fall`, nearest the knots R0, L0 (ft)."""
    best = None
    for k in range(-1, -800, -1):
        c2 = F(k, 100)
        d_lo, d_hi = sorted((int(c2 * (-90 - 2 * hi) * 100), int(c2 * (-90 - 2 * lo) * 100)))
        for d in range(d_lo - 1, d_hi + 2):  # chord rise in tenths
            m = F(d, 100)
            tv = -45 - m / (2 * c2)
            if not lo <= tv <= hi:
                continue
            drop = -c2 * (-40 - tv) ** 2
            if not fall[0] < drop <= fall[1]:
                continue
            R = F(c0) - 50 * m - 2000 * c2
            cost = abs(R - R0) + abs(R + 10 * m - L0)
            if best is None or cost < best[0]:
                best = (cost, R, m, c2)
    _, R, m, c2 = best
    return (R - m * (-50) + c2 * 2000, m - c2 * (-90), c2)


def _v(cat, band, slot):
    for s in cat["statements"]:
        if s["kind"] == "value" and s["curve"] == cid(band, slot) and s["x"] == "-36":
            return s["value"]
    raise KeyError((band, slot))


def _lit(x):
    from charts.tofl_f00_rows import lit
    return lit(x)
