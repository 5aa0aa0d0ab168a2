"""VR against V1 for the flaps-0 speed charts: the V1 rows capped by the
shipped VR table in the design, and the relation statements and their check."""
import os
from fractions import Fraction as F

from chartgen import catalogue
from chartgen.verify import Table
from charts.speed_f00 import SLOTS, cid, curve_value, floor5, _inside_fixed

VR_TABLE = "takeoff_charts/mdl_to_flaps00/vr_table.inc"
V1_TABLE = "takeoff_charts/mdl_to_flaps00/v1_table.inc"


def vr_cap(cat):
    """cap for design(): each row at or below the shipped VR row up to the
    temperature of its band's VR relation statement."""
    vr = Table(os.path.join(catalogue.REPO, VR_TABLE))
    upto = {s["curve"]: F(s["hi"]) for s in cat["statements"]
            if s["kind"] == "cross_order" and s["chart"] == "vr_f00" and not s["somewhere"]}
    return lambda band, slot: (vr.curves[cid(band, slot)], upto.get(cid(band, slot), F(-51)))


def vr_crossing(cat):
    """post for design(): where no row of a band rises above VR just above
    the band's temperature, the row with the most room crosses VR there (a
    1-kt ramp each side of the crossing, through the VR value)."""
    vr = Table(os.path.join(catalogue.REPO, VR_TABLE))
    upto = {int(s["curves"][0].split(".")[0][1:]): F(s["lo"]) for s in cat["statements"]
            if s["kind"] == "cross_order" and s["chart"] == "vr_f00" and s["somewhere"]}

    def post(band, rows):
        if band not in upto:
            return
        t = upto[band]
        x = t + F(1, 4)
        if any(curve_value(rows[s].pieces(), x) > vr(cid(band, s), x) for s in SLOTS):
            return
        a = floor5(t) if t % 5 else t
        b = a + 5
        for s in sorted(SLOTS, key=lambda s: vr(cid(band, s), x) - curve_value(rows[s].pieces(), x)):
            row = rows[s]
            if row.given or any(k in row.pinned or _inside_fixed(row, k) or k not in row.knots for k in (a, b)):
                continue
            c = vr(cid(band, s), t)
            if c.denominator != 1:
                continue
            if t == a:
                row.knots[a], row.knots[b] = c, c + 1
            else:
                row.knots[a], row.knots[b] = c - 1, c + 1
            break
        _stay_above(band, rows, vr, t)
    return post


def _stay_above(band, rows, vr, t):
    """From t up to 50 degC: where no row is above VR, raise the nearest
    free knot above t of the row closest to VR by 1 kt."""
    for _ in range(60):
        x = next((x for x in (t + F(k, 4) for k in range(1, int((50 - t) * 4) + 1))
                  if not any(curve_value(rows[s].pieces(), x) > vr(cid(band, s), x) for s in SLOTS)), None)
        if x is None:
            return
        done = False
        for s in sorted(SLOTS, key=lambda s: vr(cid(band, s), x) - curve_value(rows[s].pieces(), x)):
            row = rows[s]
            ks = [k for k in (floor5(x), floor5(x) + 5) if k - 5 >= t and k in row.knots and k not in row.pinned
                  and not _inside_fixed(row, k) and not row.given]
            if ks:
                row.knots[ks[0]] += 1
                done = True
                break
        if not done:
            return


def v1_floor():
    """post for the VR design: each free VR row raised to the shipped V1 row
    (by 1 kt on its free knots around the place) up to the temperature of
    its band's V1 relation statement."""
    v1cat = catalogue.load("v1_f00")
    v1 = Table(os.path.join(catalogue.REPO, V1_TABLE))
    upto = {s["curve"]: F(s["hi"]) for s in v1cat["statements"]
            if s["kind"] == "cross_order" and s["chart"] == "vr_f00" and not s["somewhere"]}

    def post(band, rows):
        for s in SLOTS:
            c = cid(band, s)
            if c in upto:
                keep_above(rows[s], v1.curves[c], upto[c])
    return post


def keep_above(row, lower, hi, lo=-50):
    """Raise the free knots of a row by 1 kt where it sits below `lower` on
    [lo, hi) (the knot itself, else the free ends of the piece there), one
    place at a time, then fill the free knots between two raised ones up to
    the lower of the two (a plateau, not a dip)."""
    if row.given:
        return
    free = [k for k in row.grid if k in row.knots and k not in row.pinned and not _inside_fixed(row, k)]
    start = dict(row.knots)
    xs = sorted(set(lo + F(k, 8) for k in range(int((hi - lo) * 8))) | {k for k in row.grid if lo <= k < hi})
    for _ in range(200):
        pl = row.pieces()
        x = next((x for x in xs if curve_value(pl, x) < curve_value(lower, x)), None)
        if x is None:
            break
        ks = [x] if x in free else [k for k in (floor5(x), floor5(x) + 5) if k in free]
        if not ks:
            break
        for k in ks:
            row.knots[k] += 1
    up = [k for k in free if row.knots[k] > start[k]]
    for a, b in zip(up, up[1:]):
        for k in free:
            if a < k < b:
                row.knots[k] = max(row.knots[k], min(row.knots[a], row.knots[b]))


def samples(lo, hi, closed, step=F(1, 4)):
    x = lo
    while x < hi or (closed and x == hi):
        yield x
        x += step
