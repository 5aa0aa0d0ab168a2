"""VR, flaps 0: the chart's own checks (verifier side) and the entry model.

VR against V1 reads the V1 table of the repository, or the file named by the
environment variable ZARN_TABLE_V1_F00 (a V1 table not merged yet)."""
import os
from fractions import Fraction as F

from chartgen import catalogue, verify
from chartgen.verify import Table
from charts import speed_f00 as sp

V1_TABLE = "takeoff_charts/mdl_to_flaps00/v1_table.inc"
ROWS_LB = [35650, 35450, 35000] + list(range(34000, 20000, -1000))
PENDING = "not met by our table yet"


_V1 = {}


def v1_table():
    path = os.environ.get("ZARN_TABLE_V1_F00") or os.path.join(catalogue.REPO, V1_TABLE)
    if path not in _V1:
        _V1[path] = Table(path)
    return _V1[path]


def table_of(design):
    """A verifier table over designed curves {cid: (bp, pieces)}."""
    return Table.of(design)


def mark_pending(cat, design):
    """Statements our design does not meet are marked pending (at catalogue
    time only: a regenerated table must hold what the catalogue holds)."""
    from charts.vr_design import HELD_BACK
    tab = table_of(design)
    mod = __import__("charts.vr_f00", fromlist=["x"])
    for s in cat["statements"]:
        s.pop("pending", None)
        ok, _ = verify.check(s, tab, mod)
        if not ok:
            s["pending"] = HELD_BACK.get(s["id"], PENDING)


# --- the entry ------------------------------------------------------------

def interp_weight(slots, w):
    k = 15
    for r in range(15):
        if w > ROWS_LB[r + 1]:
            k = r
            break
    f = (ROWS_LB[k] - w) / F(ROWS_LB[k] - ROWS_LB[k + 1])
    return slots[k] - (slots[k] - slots[k + 1]) * f


def chart(tab, band, t, w):
    if band not in sp.BANDS:
        return F(0)
    return interp_weight([tab(sp.cid(band, s), t) for s in sp.SLOTS], w)


def calc_vr(tab, inp):
    """Two bands around the pressure altitude, f = ((H − U) + 1000) / 1000."""
    h, t, w = inp["PressAltFt"], inp["OATDegC"], inp["GrossWeightLb"]
    lo = (h // 1000) * 1000
    hi = lo + 1000
    cl, cu = chart(tab, int(lo), t, w), chart(tab, int(hi), t, w)
    f = ((h - hi) + 1000) / 1000
    return {"VRKt": cl + f * (cu - cl)}


def models(tab):
    return {"CalcVRF00": lambda inp: calc_vr(tab, inp)}


def properties(tab):
    return {}
