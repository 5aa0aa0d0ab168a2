"""VR, flaps 0: the chart's own checks (verifier side) and the entry model.

VR against V1 reads the V1 table of the repository, or the file named by the
environment variable ZARN_V1_TABLE (a V1 table not merged yet)."""
import os
from fractions import Fraction as F

from chartgen import catalogue, verify
from chartgen.verify import Table, degree
from charts import speed_f00 as sp
from charts import speed_vr
from charts.speed_vr import samples

V1_TABLE = "takeoff_charts/mdl_to_flaps00/v1_table.inc"
ROWS_LB = [35650, 35450, 35000] + list(range(34000, 20000, -1000))
PENDING = "not met by our table yet"


_V1 = {}


def v1_table():
    path = os.environ.get("ZARN_V1_TABLE") or os.path.join(catalogue.REPO, V1_TABLE)
    if path not in _V1:
        _V1[path] = Table(path)
    return _V1[path]


def table_of(design):
    """A verifier table over designed curves {cid: (bp, pieces)}."""
    tab = Table.__new__(Table)
    tab.curves = {c: (list(bp), [list(p) + [F(0)] * (5 - len(p)) for p in pcs]) for c, (bp, pcs) in design.items()}
    tab.order = {c: "HighFirst" for c in design}
    tab.below = set()
    return tab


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


# --- properties -------------------------------------------------------------

def not_below_v1(tab, s):
    """The relation read from the VR side, against the V1 table in use."""
    return speed_vr.vr_not_below_v1(tab, v1_table(), s)


def v1_minus_vr(tab, s):
    x = F(s["x"])
    d = v1_table()(s["curve"], x) - tab(s["curve"], x)
    return abs(d - F(s["value"])) <= F("0.005"), "V1 - VR %.4f" % float(d)


def v1_shortfall(tab, s):
    """The largest V1 − VR over every row, sampled every 0.25 degC."""
    v1 = v1_table()
    best, where = None, None
    for c in tab.curves:
        for x in samples(F(s["lo"]), F(s["hi"]), True):
            d = v1(c, x) - tab(c, x)
            if best is None or d > best:
                best, where = d, (c, x)
    ok = abs(best - F(s["value"])) <= F("0.005") and where[1] == F(s["x"])
    return ok, "largest %.4f at %s %s" % (float(best), where[0], float(where[1]))


def piece_on(tab, s):
    bp, pcs = tab.curves[s["curve"]]
    lo, hi = F(s["lo"]), F(s["hi"])
    want = sp.to_list(s["coefs"])
    for i in range(1, len(bp)):
        if bp[i - 1] == lo and bp[i] == hi:
            return pcs[i] == want, "piece %s" % [float(v) for v in pcs[i]]
    return False, "no piece from %s to %s" % (lo, hi)


def end_slope(tab, s):
    bp, pcs = tab.curves[s["curve"]]
    p = pcs[-1]
    ok = bp and bp[-1] == F(s["bp"]) and degree(p) == 1 and p[1] == F(s["slope"])
    return bool(ok), "last piece %s from %s" % ([float(v) for v in p], bp[-1:])


def _same_stretches(tab, a, b, lo, hi):
    """Total length of [lo, hi] on which the two curves are the same polynomial."""
    total = F(0)
    for x0, x1 in verify.subintervals(tab, [a, b], lo, hi):
        m = (x0 + x1) / 2
        if tab.piece(a, m) == tab.piece(b, m):
            total += x1 - x0
    return total


def equal_share(tab, s):
    lo, hi = F(s["lo"]), F(s["hi"])
    share = _same_stretches(tab, s["a"], s["b"], lo, hi) / (hi - lo) * 100
    want = F(s["share"])
    return want <= share < want + 5, "equal over %.1f %%" % float(share)


def apart(tab, s):
    same = _same_stretches(tab, s["a"], s["b"], F(s["lo"]), F(s["hi"]))
    return same == 0, "the same over %.2f degC" % float(same)


def end_piece(tab, s):
    return sp.check_end_piece(tab, s)


CHECKS = {"not_below_v1": not_below_v1, "v1_minus_vr": v1_minus_vr, "v1_shortfall": v1_shortfall,
          "piece_on": piece_on, "end_slope": end_slope, "equal_share": equal_share, "apart": apart,
          "end_piece": end_piece}


def properties(tab):
    return {k: (lambda s, f=f: f(tab, s)) for k, f in CHECKS.items()}
