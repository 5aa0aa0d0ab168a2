"""VR against V1 for the flaps-0 speed charts: the V1 rows capped by the
shipped VR table in the design, and the relation statements and their check."""
import os
from fractions import Fraction as F

from chartgen import catalogue
from chartgen.verify import Table
from charts.speed_f00 import SLOTS, cid

VR_TABLE = "takeoff_charts/mdl_to_flaps00/vr_table.inc"


def vr_cap(cat):
    """cap for design(): each row at or below the shipped VR row up to the
    temperature of its band's VR relation statement."""
    vr = Table(os.path.join(catalogue.REPO, VR_TABLE))
    upto = {s["curve"]: F(s["hi"]) for s in cat["statements"]
            if s["kind"] == "property" and s["property"] == "not_above_vr" and not s["somewhere"]}
    return lambda band, slot: (vr.curves[cid(band, slot)], upto.get(cid(band, slot), F(-51)))


def add_vr_relation(b, pre, upto):
    """Per band: VR at least V1 in every row from -50 degC up to (not
    including) its temperature, and below V1 in at least one row at every
    temperature above it up to 50 degC (on the temperature itself either may
    hold); 50 or more: never below up to 50 degC."""
    for band, x in sorted(upto.items()):
        closed = F(x) >= 50
        for slot in SLOTS:
            b.add("property", "%s.vr.b%d.s%d" % (pre, band, slot), "band %d row %d: VR not below V1, -50 to %s degC"
                  % (band, slot, x), property="not_above_vr", curve=cid(band, slot), lo="-50", hi=x, closed=closed,
                  somewhere=False)
        if not closed:
            b.add("property", "%s.vrlow.b%d" % (pre, band), "band %d: VR below V1 in some row, %s to 50 degC" %
                  (band, x), property="not_above_vr", band=str(band), lo=x, hi="50", closed=True, somewhere=True)


def _samples(lo, hi, closed, step=F(1, 4)):
    x = lo
    while x < hi or (closed and x == hi):
        yield x
        x += step


def check_vr_relation(tab, s):
    """Sampled every 0.25 degC (and on every breakpoint of both rows for one
    row) on both tables."""
    vr = Table(os.path.join(catalogue.REPO, VR_TABLE))
    lo, hi, closed = F(s["lo"]), F(s["hi"]), s["closed"]
    if not s["somewhere"]:
        c = s["curve"]
        xs = set(_samples(lo, hi, closed))
        xs.update(x for x in tab.curves[c][0] + vr.curves[c][0] if lo <= x < hi or (closed and x == hi))
        for x in sorted(xs):
            if vr(c, x) < tab(c, x):
                return False, "VR %s below V1 %s at %s" % (float(vr(c, x)), float(tab(c, x)), float(x))
        return True, "sampled"
    band = int(s["band"])
    for x in _samples(lo, hi, closed):
        if x == lo:
            continue
        if not any(vr(cid(band, k), x) < tab(cid(band, k), x) for k in SLOTS):
            return False, "VR not below V1 in any row at %s" % float(x)
    return True, "sampled"
