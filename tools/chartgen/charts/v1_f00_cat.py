"""V1, flaps 0: the chart's statements written in prose (stated values at the
ends, the light-weight floor, end pieces, the inversion table, the band-6000
dip, shared pieces, listed coefficients, the drops below the band beneath,
V1 at or below VR) and its structure (breakpoints, piece vocabulary and
counts, steps, end pieces, lighter rows above heavier ones, bands against the
band beneath), read from the data sheet."""
import json
import os
import re
from fractions import Fraction as F

from chartgen.statements import catalogue
from chartgen.core.sheet import num, table_after
from charts import speed_f00 as sp

TOL = "0.005"  # two decimals
EXACT = "0.00015"

PRE = "v1"
ALL = [sp.cid(bd, s) for bd in sp.BANDS for s in sp.SLOTS]


def structure(b, t, pending=lambda s: None):
    """Every structural statement; pending(statement) -> reason or None."""
    n0 = len(b.cat["statements"])
    _vocabulary(b, t)
    _bands(b, t)
    _steps(b, t)
    _ends(b, t)
    _inversions(b, t)
    _altitude(b, t)
    _slot16(b, t)
    for s in b.cat["statements"][n0:]:
        why = pending(s)
        if why:
            s["pending"] = why


def _census(b, where, fields, source, curves=ALL):
    sid = "%s.census.%s.%s" % (PRE, where, "-".join(sorted(k for k in fields if k != "merge_equal")))
    return b.add("census", sid, source, curves=list(curves), **fields)


def _vocabulary(b, t):
    m = re.search(r"own ascending list of (\d+) to (\d+) temperature breakpoints", t)
    _census(b, "chart", {"min_bp": int(m.group(1)), "max_bp": int(m.group(2))},
            "every row has %s to %s breakpoints" % m.groups())
    m = re.search(r"in the whole chart only (\w+) pair of neighbouring slots shares the same list", t)
    words = {"one": 1, "two": 2, "no": 0}
    _census(b, "chart", {"same_neighbours": words[m.group(1)], "run": len(sp.SLOTS)},
            "only %s pair of neighbouring rows of a band shares the same breakpoint list" % m.group(1))
    m = re.search(r"Constant pieces are whole knots from (\d+) to (\d+)\.", t)
    _census(b, "chart", {"const_values": [m.group(1), m.group(2)]},
            "every constant piece is a whole knot from %s to %s kt" % m.groups())
    m = re.search(r"Linear pieces have the slopes (.*?) kt per °C", t)
    slopes = set()
    for part in re.split(r", | and ", m.group(1)):
        v = part.strip()
        slopes |= {v[1:], "-" + v[1:]} if v.startswith("±") else {v}
    slopes = sorted({sp.dec(num(v)) for v in slopes}, key=F)
    _census(b, "chart", {"slopes": slopes}, "every linear piece has one of the slopes " + ", ".join(slopes))
    m = re.search(r"the T terms of quadratic and cubic pieces run from (\S+) to (\S+?);", t)
    _census(b, "chart", {"c1_range": [num(m.group(1)), num(m.group(2))]},
            "the T terms of quadratic and cubic pieces lie within %s to %s" % (num(m.group(1)), num(m.group(2))))
    for key, word in (("c2_set", "squared terms are"), ("c3_set", "cubed terms are")):
        m = re.search(word + r" (.*?)(?:;| \()", t)
        vals = set()
        for part in re.split(r", | and ", m.group(1)):
            v = part.strip()
            vals |= {v[1:], "-" + v[1:]} if v.startswith("±") else {v}
        vals = sorted({sp.dec(num(v)) for v in vals}, key=F)
        _census(b, "chart", {key: vals}, "%s only %s" % (word.split()[0], ", ".join(vals)))
    m = re.search(r"every cubic piece spans (\d+) °C", t)
    _census(b, "chart", {"cubic_span": m.group(1)}, "every cubic piece spans %s degC" % m.group(1))
    m = re.search(r"Counts over all bands and slots: (\d+) constant, (\d+) linear, (\d+) quadratic and (\d+) cubic", t)
    n = [int(g) for g in m.groups()]
    _census(b, "chart", {"pieces": sum(n), "degrees": {str(d): k for d, k in enumerate(n)}, "merge_equal": True},
            "the chart: %d constant, %d linear, %d quadratic and %d cubic pieces (equal neighbours once)" % tuple(n))


def _bands(b, t):
    _, rows = table_after(t, "The bands", "Band")
    lows, highs = [], []
    for r in rows:
        band = int(r[0])
        curves = [sp.cid(band, s) for s in sp.SLOTS]
        bps = [num(x) for x in r[1].split(",")]
        _census(b, "b%d" % band, {"bp_union": bps}, "band %d: breakpoints used %s" % (band, ", ".join(bps)), curves)
        _census(b, "b%d" % band, {"pieces": int(r[2]), "merge_equal": True}, "band %d: %s pieces" % (band, r[2]),
                curves)
        _census(b, "b%d" % band, {"max_degree": int(r[3])}, "band %d: highest degree %s" % (band, r[3]), curves)
        lo, hi = [num(x) for x in r[4].split(" to ")]
        lows.append(F(lo))
        highs.append(F(hi))
        _extent(b, "b%d" % band, lo, hi, "band %d: lowest and highest row value over -50 to 50 degC %s and %s kt" %
                (band, lo, hi), curves)
    lo, hi = sp.dec(min(lows)), sp.dec(max(highs))
    _extent(b, "chart", lo, hi, "the chart: lowest and highest value over -50 to 50 degC %s and %s kt" % (lo, hi))


def _extent(b, where, lo, hi, source, curves=ALL):
    """The least and greatest value over -50 to 50 degC, each reached (the
    sheet gives them to 1e-4)."""
    b.add("value_extent", "%s.extent.%s" % (PRE, where), source, curves=list(curves), lo="-50", hi="50", min=lo,
          max=hi, tol="0.0001")


def _steps(b, t):
    m = re.search(r"No slot jumps at a breakpoint by more than (\S+) kt\.(.*?)every other step is at most (\S+) kt", t)
    listed = []
    for band, x, slots, way, size in re.findall(r"at band (\d+) and (-?\d+) °C, slots ([\d, and]+?) step (down|up) "
                                                 r"by (\S+) kt", m.group(2)):
        for s in re.findall(r"\d+", slots):
            listed.append({"curve": sp.cid(int(band), int(s)), "x": x,
                           "step": ("-" if way == "down" else "") + size})
    _census(b, "chart", {"steps": {"tol": m.group(3), "listed": listed, "listed_tol": "0.000005"}},
            "every step at a breakpoint at most %s kt, except the %d listed steps of their stated size" %
            (m.group(3), len(listed)))


def _ends(b, t):
    m = re.search(r"except in (\d+) slots whose first piece is linear below -50 °C .*?\(each (\d+) to (\d+) kt at "
                  r"-50 °C\)", t, re.S)
    steep = [s["curve"] for s in b.cat["statements"]
             if s["kind"] == "end_slope" and s["end"] == "first" and F(s["slope"]) != 0]
    for c in steep:
        b.add("range", "v1.firstlevel.%s" % c, "row %s at -50 degC within %s to %s kt (its rising first piece)" %
              (c, m.group(2), m.group(3)), curve=c, lo="-50", hi="-50", min=m.group(2), max=m.group(3))
    _, rows = table_after(t, "Ends of the temperature range", "Band")
    const = []
    for r in rows:
        for x, items in re.findall(r"from (-?\d+) °C: ([^;]*)", r[1]):
            const += [sp.cid(int(r[0]), int(s)) for s, _ in re.findall(r"(\d+) = (\d+)", items)]
    m = re.search(r"either constant \((\d+) slots, table below\) or linear with the slope (.*?) kt per °C; the one "
                  r"exception is band (\d+) slot (\d+)", t)
    assert int(m.group(1)) == len(const)
    slopes = sorted({sp.dec(num(v)) for v in re.split(r", | or ", m.group(2))}, key=F)
    odd = sp.cid(int(m.group(3)), int(m.group(4)))
    _census(b, "chart", {"last_const": sorted(const)}, "exactly the %d listed rows end in a constant piece" %
            len(const))
    _census(b, "chart", {"last_slopes": slopes}, "every other last piece is linear with the slope " +
            ", ".join(slopes) + " (but band %s row %s)" % (m.group(3), m.group(4)),
            [c for c in ALL if c != odd and c not in const])


def _inversions(b, t):
    """Where a lighter row lies above the next heavier one by 2 kt or more:
    only in the listed pairs, from the listed temperature on."""
    _, rows = table_after(t, "Lighter rows above heavier rows", "Band")
    listed = set()
    eps = F("0.005")
    for r in rows:
        band = int(r[0])
        hs, ls = [int(x) for x in r[1].split("/")]
        heavy, light = sp.cid(band, hs), sp.cid(band, ls)
        listed.add((heavy, light))
        m = re.fullmatch(r"(above|below) (-?[\d.]+) °C(?:, most at (-?\d+) °C \((\d+) / (\d+)\))?", r[2])
        x = F(num(m.group(2)))
        where = "inv.b%d.s%d-%d" % (band, hs, ls)
        if m.group(1) == "above":
            hi_side, lo_side = (x + eps, F(50)), (x - eps, x - eps)
        else:
            hi_side, lo_side = (F(-50), x - eps), (x + eps, x + eps)
        b.add("order", "v1.%s.higher" % where, "band %d: row %d above row %d %s %s degC" %
              (band, ls, hs, m.group(1), m.group(2)), upper=light, lower=heavy, lo=sp.dec(hi_side[0]),
              hi=sp.dec(hi_side[1]), margin="0")
        b.add("order", "v1.%s.onset" % where, "band %d: row %d not above row %d just %s %s degC" %
              (band, ls, hs, "below" if m.group(1) == "above" else "above", m.group(2)), upper=heavy, lower=light,
              lo=sp.dec(lo_side[0]), hi=sp.dec(lo_side[1]), margin="0")
        _onset(b, t, band, hs, ls, m, where)
        if m.group(3):
            for s, v in ((hs, m.group(4)), (ls, m.group(5))):
                sp.value_stmt(b, "v1.%s.most.s%d" % (where, s), "band %d row %d at %s degC, lighter row most above" %
                              (band, s, m.group(3)), band, s, m.group(3), v, "0.005")
    _weight_order(b, t, listed)
    for band in sp.BANDS:
        for s in sp.SLOTS[1:]:
            heavy, light = sp.cid(band, s - 1), sp.cid(band, s)
            if (heavy, light) in listed:
                continue
            b.add("order", "v1.inv.b%d.s%d-%d.none" % (band, s - 1, s), "band %d: row %d never 2 kt above row %d, "
                  "-50 to 50 degC" % (band, s, s - 1), upper=heavy, lower=light, lo="-50", hi="50", margin="-1.999",
                  interpretation="not 2 kt or more above: a difference below 2 kt (to 0.001 kt)")


def _onset(b, t, band, hs, ls, m, where):
    """The lighter row rises above the heavier one exactly at the stated
    temperature: equal there, strictly above at every temperature beyond it
    (to the chart's end), and not above before it; lighter rows from the
    light-weight floor's first row on may lie above by its 1 kt there."""
    floor = int(re.search(r"(\d+) kt above it or above each other", t).group(1))
    first = int(re.search(r"At temperatures up to -?\d+ °C the light rows \(slots (\d+) to", t).group(1))
    fields = dict(over=sp.cid(band, ls), under=sp.cid(band, hs), at=num(m.group(2)), side=m.group(1), lo="-50",
                  hi="50", tol="0.00015", allow=str(floor) if ls >= first else "0")
    if m.group(3):
        fields["excess"] = {"x": m.group(3), "value": str(int(m.group(5)) - int(m.group(4))), "tol": "0.01",
                            "largest": True}
    b.add("onset_crossing", "v1.%s.cross" % where, "band %d: row %d above row %d exactly %s %s degC%s, not above "
          "before it" % (band, ls, hs, m.group(1), m.group(2), ", most at %s degC" % m.group(3) if m.group(3) else ""),
          interpretation="'%s X': equal at X, strictly higher at every temperature beyond X, nowhere higher on the "
          "other side (light rows: by at most the floor's %d kt)" % (m.group(1), floor), **fields)


def _altitude(b, t):
    m = re.search(r"At temperatures up to (-?\d+) °C the light rows \(slots (\d+) to (\d+)\) lie up to (\d+) kt below "
                  r"the band beneath.*?fall below the band beneath by up to (\d+) kt", t)
    x, s_lo, s_hi, cold, hot = m.groups()
    for band in sp.BANDS[1:]:
        for s in sp.SLOTS:
            up, low = sp.cid(band, s), sp.cid(band - 1000, s)
            if int(s_lo) <= s <= int(s_hi):
                b.add("order", "v1.alt.b%d.s%d.cold" % (band, s), "band %d row %d at most %s kt below band %d, -50 "
                      "to %s degC" % (band, s, cold, band - 1000, x), upper=up, lower=low, lo="-50", hi=x,
                      margin="-" + cold)
            else:  # only the light rows lie below the band beneath there: the heavy rows do not
                b.add("order", "v1.alt.b%d.s%d.cold" % (band, s), "band %d row %d not below band %d, -50 to %s degC "
                      "(only rows %s to %s lie below it there)" % (band, s, band - 1000, x, s_lo, s_hi), upper=up,
                      lower=low, lo="-50", hi=x, margin="0")
            b.add("order", "v1.alt.b%d.s%d.hot" % (band, s), "band %d row %d at most %s kt below band %d, -50 to 50 "
                  "degC" % (band, s, hot, band - 1000), upper=up, lower=low, lo="-50", hi="50", margin="-" + hot)


# Rows whose lowest stretch the design has to end at the stated temperature:
# a knot the row passes above its lowest value (the designer reads it; the
# check does not).
LOWEST_PINS = {10000: ("10", "105"), 14000: ("-25", "105")}


def _slot16(b, t):
    """Slot 16's lowest value: where it lies per band, falling before it and
    holding or rising after it."""
    m = re.search(r"slot 16 \(21000 lb\) has its lowest value between -50 and 50 °C, (\S+) to (\S+) kt, at a "
                  r"temperature that drops with altitude: (.*?)\. It is higher", t)
    lo_v, hi_v = m.group(1), m.group(2)
    step = re.search(r"No slot jumps at a breakpoint by more than (\S+) kt", t).group(1)  # the listed steps aside
    places = {}
    for part in re.split(r", | and ", m.group(3)):
        mm = re.fullmatch(r"(-?[\d.]+)(?: to (-?[\d.]+))?(?: °C)? at (?:band )?(\d+)", part.strip())
        a = F(num(mm.group(1)))
        places[int(mm.group(3))] = (a, F(num(mm.group(2))) if mm.group(2) else a)
    assert len(places) == 15, places
    for band, (a, z) in sorted(places.items()):
        c = sp.cid(band, 16)
        b.add("range", "v1.low16.b%d" % band, "band %d row 16: lowest, %s to %s kt, from %s to %s degC" %
              (band, lo_v, hi_v, sp.dec(a), sp.dec(z)), curve=c, lo=sp.dec(a), hi=sp.dec(z), min=lo_v, max=hi_v)
        only = dict(curve=c, lo="-50", hi="50", tol="0.005", slack="0.5", **{"from": sp.dec(a), "to": sp.dec(z)})
        if band in LOWEST_PINS:
            only["element"] = {"pins": [list(LOWEST_PINS[band])]}
        b.add("lowest_at", "v1.low16.b%d.only" % band, "band %d row 16: lowest from %s to %s degC and nowhere else" %
              (band, sp.dec(a), sp.dec(z)), interpretation="within 0.005 kt of the lowest only there, or within "
              "0.5 degC of it", **only)
        if a > -50:
            b.add("monotone", "v1.low16.b%d.cold" % band, "band %d row 16 falls to its lowest, -50 to %s degC" %
                  (band, sp.dec(a)), curve=c, direction="falling", lo="-50", hi=sp.dec(a), step_tol=step)
        if z < 50:
            b.add("monotone", "v1.low16.b%d.hot" % band, "band %d row 16 holds or rises from its lowest, %s to 50 "
                  "degC" % (band, sp.dec(z)), curve=c, direction="rising", lo=sp.dec(z), hi="50", step_tol=step)


HEAVY = range(0, 11)  # the rows above the light-weight floor
BEND = "6"  # kt: the most second difference across three neighbouring heavy rows
# Bends the stated values force, (band, middle row): from that temperature up,
# with the reason.
FORCED_BENDS = {
    (14000, 1): (20, "row 0 ends in 0.2 kt per degC through 169 kt at 50 degC from its last breakpoint, 22 degC "
                     "or below, while rows 1 and 2 hold 154 and 152 kt from -25 degC: the bend grows to 13 kt at "
                     "50 degC, above 6 kt from 22 degC up; at 20 degC only a 2-degC quadratic to 22 degC could keep "
                     "it at 6 kt"),
}


def _weight_order(b, t, listed):
    """Where the sheet is silent, V1 grows with weight: a heavy row never
    above the next heavier one but in the listed pairs, and changing smoothly
    with weight (on the 5 degC grid, rows s - 1, s and s + 1 bend by at most
    BEND kt: |V1(s - 1) - 2 V1(s) + V1(s + 1)|, but where a listed pair takes
    part or the stated values force a bend, FORCED_BENDS)."""
    for band in sp.BANDS:
        pairs = [(sp.cid(band, s - 1), sp.cid(band, s)) for s in HEAVY[1:]]
        for heavy, light in pairs:
            if (heavy, light) in listed:
                continue
            b.add("order", "v1.wt.b%d.s%s-%s" % (band, heavy[8:], light[8:]), "band %d: row %d not above row %d, "
                  "-50 to 50 degC" % (band, int(light[8:]), int(heavy[8:])), upper=heavy, lower=light, lo="-50",
                  hi="50", margin="0", origin="physical")
        for s in HEAVY[1:-1]:
            rows = [sp.cid(band, k) for k in (s - 1, s, s + 1)]
            if (rows[0], rows[1]) in listed or (rows[1], rows[2]) in listed:
                continue
            for x in range(-50, 51, 5):
                if x >= FORCED_BENDS.get((band, s), (99,))[0]:
                    continue
                b.add("combo", "v1.bend.b%d.s%d.t%d" % (band, s, x), "band %d at %d degC: rows %d, %d and %d bend "
                      "by at most %s kt" % (band, x, s - 1, s, s + 1, BEND),
                      terms=[{"curve": c, "x": str(x), "weight": w} for c, w in zip(rows, ("1", "-2", "1"))],
                      value="0", tol=BEND, origin="physical")


def vr_bound(b):
    """V1 at or below VR wherever VR's chart holds VR not below V1 (its
    relation statements, read from VR's catalogue): the shipped VR row bounds
    the V1 row there."""
    path = os.path.join(catalogue.REPO, "tools/chartgen/catalogue/vr_f00.json")
    with open(path, encoding="utf-8") as f:
        vr = json.load(f)
    for s in vr["statements"]:
        if s["kind"] == "cross_order" and not s["somewhere"]:
            b.add("cross_order", "v1.vrcap.%s" % s["id"][len("vr.v1."):], "V1 not above VR: " + s["source"],
                  chart="vr_f00", side="below", curve=s["curve"], lo=s["lo"], hi=s["hi"], closed=s["closed"],
                  step=s["step"], somewhere=False, origin="physical")


def stated_ends(b, t):
    m = re.search(r"band 0 slot 0 is (\S+) at -50 °C and (\S+) at \+50 °C; band 0 slot 16 is (\S+) and (\S+); "
                  r"band 14000 slot 0 is (\S+) and (\S+); band 14000 slot 16 is (\S+) and (\S+)\.", t)
    g = m.groups()
    for i, (band, s) in enumerate(((0, 0), (0, 16), (14000, 0), (14000, 16))):
        for x, v in ((-50, g[2 * i]), (50, g[2 * i + 1])):
            sp.value_stmt(b, "v1.end.b%d.s%d.t%d" % (band, s, x), "band %d row %d at %d degC" % (band, s, x),
                          band, s, x, v, TOL)
    m = re.search(r"band 0 slot 0 = (\S+) and band 0 slot 16 = (\S+) at \+60 °C; band 14000 slot 0 = (\S+) at", t)
    for (band, s), v in zip(((0, 0), (0, 16), (14000, 0)), m.groups()):
        sp.value_stmt(b, "v1.end.b%d.s%d.t60" % (band, s), "band %d row %d at 60 degC" % (band, s), band, s, 60, v,
                      TOL)
    sp.value_stmt(b, "v1.end.b14000.s16.t60", "band 14000 row 16 at 60 degC: constant last piece", 14000, 16, 60,
                  "111", TOL)
    # Band 6000 row 7 around its last breakpoint; band 0 row 15 below the first one.
    # just below 35 degC the piece is 132 + 0.2 T itself: its value there to 1e-9
    for x, v, tol in (("30", "138", EXACT), ("35", "138.99655", EXACT), ("34.999", "138.9998", "0.000000001")):
        sp.value_stmt(b, "v1.step.b6000.s7.t%s" % x, "band 6000 row 7 at %s degC" % x, 6000, 7, F(x), v, tol)
    sp.value_stmt(b, "v1.end.b0.s15.t-60", "band 0 row 15 at -60 degC", 0, 15, -60, "118.5", TOL)
    # The bottom of the chart: band 13000 row 16.
    sp.value_stmt(b, "v1.min.b13000.s16", "band 13000 row 16 at -17.5 degC, lowest of the chart", 13000, 16,
                  F("-17.5"), "103.875", EXACT)


def floor(b, t):
    _, rows = table_after(t, "Light-weight floor", "Band")
    for r in rows:
        band = int(r[0])
        for col, x in ((1, -50), (2, 0)):
            for s, v in zip(range(11, 17), r[col].split()):
                sp.value_stmt(b, "v1.floor.b%d.s%d.t%d" % (band, s, x), "band %d row %d at %d degC, light-weight "
                              "floor" % (band, s, x), band, s, x, v, TOL)
    flats = [(0, range(12, 17), range(15, 25, 5), lambda x: 115),
             (8000, range(12, 17), range(-45, -10, 5), lambda x: 114),
             (5000, range(13, 17), (5, 10), lambda x: 116 - F("0.4") * x),
             (6000, range(14, 17), (0, 5, 10), lambda x: 114 - F("0.4") * x)]
    for band, slots, xs, f in flats:
        for s in slots:
            for x in xs:
                sid = "v1.flat.b%d.s%d.t%d" % (band, s, x)
                if not any(st["id"] == sid for st in b.cat["statements"]):
                    sp.value_stmt(b, sid, "band %d rows %d..%d equal at %d degC" % (band, slots[0], slots[-1], x),
                                  band, s, x, sp.dec(f(x)), EXACT)
    # the stretches hold at every temperature between, not only on the grid
    for band, slots, lo, hi, v in ((0, range(12, 17), 15, 20, 115), (8000, range(12, 17), -45, -15, 114),
                                   (8000, range(13, 17), -50, -45, 114)):
        for s in slots:
            b.add("range", "v1.flat.b%d.s%d.t%d-%d" % (band, s, lo, hi), "band %d row %d: %d kt from %d to %d degC" %
                  (band, s, v, lo, hi), curve=sp.cid(band, s), lo=str(lo), hi=str(hi), min=str(v), max=str(v))
    for band, slots, lo, hi in ((5000, range(13, 17), 5, 10), (6000, range(14, 17), 0, 10)):
        for s in slots[1:]:
            for up, low in ((s - 1, s), (s, s - 1)):
                b.add("order", "v1.flat.b%d.s%d-%d.t%d-%d" % (band, up, low, lo, hi), "band %d rows %d and %d share "
                      "one piece from %d to %d degC" % (band, s - 1, s, lo, hi), upper=sp.cid(band, up),
                      lower=sp.cid(band, low), lo=str(lo), hi=str(hi), margin="0")


def end_pieces(b, t):
    _, rows = table_after(t, "Ends of the temperature range", "Band")
    const = set()
    for r in rows:
        band = int(r[0])
        for x, items in re.findall(r"from (-?\d+) °C: ([^;]*)", r[1]):
            for s, v in re.findall(r"(\d+) = (\d+)", items):
                const.add((band, int(s)))
                b.add("end_piece", "v1.last.b%d.s%s" % (band, s), "band %d row %s: constant %s kt from %s degC" %
                      (band, s, v, x), curve=sp.cid(band, int(s)), applies="T>=%s" % x,
                      coefs={"c0": v})
    b.add("end_piece", "v1.last.b0.s16", "band 0 row 16: 115 - 0.2 T from 45 degC",
          curve=sp.cid(0, 16), applies="T>=45", coefs={"c0": "115", "c1": "-0.2"})
    b.add("end_piece", "v1.last.b6000.s7", "band 6000 row 7: 127.33 + 0.33333 T from 35 degC",
          curve=sp.cid(6000, 7), applies="T>=35", coefs={"c0": "127.33", "c1": "0.33333"})
    b.add("end_piece", "v1.first.b0.s15", "band 0 row 15: 103.5 - 0.25 T below -50 degC",
          curve=sp.cid(0, 15), applies="T<-50", coefs={"c0": "103.5", "c1": "-0.25"})
    m = re.search(r"band 5000 slot 0, (.*?) \(each", t)
    steep = {(0, 15)}
    for band, slots in re.findall(r"band (\d+) slots? ([\d, and]+)", "band 5000 slot 0, " + m.group(1)):
        for s in re.findall(r"\d+", slots):
            steep.add((int(band), int(s)))
    for band in sp.BANDS:
        for s in sp.SLOTS:
            slope = "-0.25" if (band, s) in steep else "0"
            b.add("end_slope", "v1.firstslope.b%d.s%d" % (band, s), "band %d row %d: first piece slope %s" %
                  (band, s, slope), curve=sp.cid(band, s), end="first", slope=slope)


def stated_inversions(b, t):
    _, rows = table_after(t, "Lighter rows above heavier rows", "Band")
    for r in rows:
        band = int(r[0])
        hs, ls = [int(x) for x in r[1].split("/")]
        hv, lv = [x.strip() for x in r[3].split("/")]
        for s, v in ((hs, hv), (ls, lv)):
            sid = "v1.inv.b%d.s%d.t50" % (band, s)
            if not any(st["id"] == sid for st in b.cat["statements"]):
                sp.value_stmt(b, sid, "band %d row %d at 50 degC, lighter row above heavier" % (band, s), band, s,
                              50, v, TOL)
    for band, vals in ((11000, "153 157"), (10000, "156 153 154"), (14000, "162 154 152 149 147 144 145 139 138")):
        for s, v in enumerate(vals.split()):
            sid = "v1.t15.b%d.s%d" % (band, s)
            sp.value_stmt(b, sid, "band %d at 15 degC, row %d" % (band, s), band, s, 15, v, TOL)
    for s, v in ((15, "113"), (16, "109")):
        sp.value_stmt(b, "v1.t15.b14000.s%d" % s, "band 14000 at 15 degC, row %d" % s, 14000, s, 15, v, TOL)
    for band, s, v in ((13000, 2, "165"), (14000, 2, "152"), (13000, 15, "128"), (14000, 15, "115")):
        sid = "v1.hot.b%d.s%d.t50" % (band, s)
        if not any(st["curve"] == sp.cid(band, s) and st.get("x") == "50" for st in b.cat["statements"]
                   if st["kind"] == "value"):
            sp.value_stmt(b, sid, "band %d row %d at 50 degC, against the neighbouring band" % (band, s), band, s,
                          50, v, TOL)


def _has_value(b, c, x):
    return any(st["kind"] == "value" and st["curve"] == c and F(st["x"]) == F(x) for st in b.cat["statements"])


def dip(b, t):
    """Band 6000's light rows dip between two temperatures: each row's value
    at its stated temperature is the bottom of its dip there."""
    m = re.search(r"Band (\d+) dips between (-?\d+) and (-?\d+) °C: (.*?)\. ", t)
    band, lo, hi = int(m.group(1)), m.group(2), m.group(3)
    dips = []
    for part in re.split(r", (?=slot)", m.group(4)):
        at = re.search(r"at (-?\d+) °C$", part).group(1)
        for slots, v in re.findall(r"slots? ([\d and]+?) to (\d+) kt", part):
            dips += [(int(sl), v, at) for sl in re.findall(r"\d+", slots)]
    assert len(dips) == 4, dips
    for sl, v, x in dips:
        c = sp.cid(band, sl)
        if not _has_value(b, c, x):
            sp.value_stmt(b, "v1.dip.b%d.s%d.t%s" % (band, sl, x), "band %d row %d dips to %s kt at %s degC" %
                          (band, sl, v, x), band, sl, x, v, TOL)
        b.add("range", "v1.dip.b%d.s%d" % (band, sl), "band %d row %d: %s kt the bottom of its dip, %s to %s degC" %
              (band, sl, v, lo, hi), curve=c, lo=lo, hi=hi, min=sp.dec(F(v) - F(TOL)), max="1000",
              interpretation="'dips to v at T': the value at T and the lowest between the dip's ends")


def shared_pieces(b, t):
    """The equal stretches given as a shared piece: that piece on every row."""
    for band, lo, hi, s0, s1, c0, c1, v0, v1 in re.findall(
            r"band (\d+) from (-?\d+) to (-?\d+) °C, slots (\d+) to (\d+) share the piece (\d+) - ([\d.]+)·T "
            r"\((\d+) to (\d+) kt\)", t):
        piece = {"c0": c0, "c1": "-" + c1}
        assert F(c0) - F(c1) * F(lo) == F(v0) and F(c0) - F(c1) * F(hi) == F(v1)
        for sl in range(int(s0), int(s1) + 1):
            b.add("piece_on", "v1.share.b%s.s%d" % (band, sl), "band %s row %d: %s - %s T from %s to %s degC (%s to "
                  "%s kt)" % (band, sl, c0, c1, lo, hi, v0, v1), curve=sp.cid(int(band), sl), lo=lo, hi=hi,
                  coefs=piece)


def coefficients(b, t):
    """The constants with decimals named as examples each occur; the slopes,
    squared and cubed terms listed each occur too, and the T terms of the
    curved pieces reach both ends of their stated run."""
    m = re.search(r"Constants with decimals occur \(([\d., ]+?) and the like\)", t)
    for v in (v.strip() for v in m.group(1).split(",")):
        b.add("coef_examples", "v1.coef.c0.%s" % v, "a constant with decimals occurs: " + v,
              curves=ALL, coef="c0", values=[v])
    for key, coef, word in (("slopes", "c1", "slope"), ("c2_set", "c2", "squared term"),
                            ("c3_set", "c3", "cubed term")):
        got = next(st[key] for st in b.cat["statements"] if st["kind"] == "census" and key in st)
        b.add("coef_examples", "v1.coef.%s.each" % key, "every listed %s occurs: %s" % (word, ", ".join(got)),
              curves=ALL, coef=coef, values=[v for v in got if F(v) != 0])
    lo, hi = next(st["c1_range"] for st in b.cat["statements"] if st["kind"] == "census" and "c1_range" in st)
    b.add("coef_examples", "v1.coef.c1_range.ends", "the T terms of quadratic and cubic pieces run from %s to %s: "
          "both occur" % (lo, hi), curves=ALL, coef="c1", values=[lo, hi],
          interpretation="'run from a to b' names attained ends; no linear piece has a slope beyond the listed ones")


def altitude_reached(b, t):
    """'Up to 3 kt' and 'up to 13 kt' below the band beneath: both reached,
    where the stated values reach them."""
    m = re.search(r"At temperatures up to (-?\d+) °C the light rows \(slots (\d+) to (\d+)\) lie up to (\d+) kt below",
                  t)
    cold = m.group(4)
    _, rows = table_after(t, "Light-weight floor", "Band")
    floor = {int(r[0]): [F(v) for v in r[1].split()] for r in rows}  # slots 11..16 at -50 degC
    band, s = next((bd, 11 + k) for bd in sorted(floor)[1:] for k in range(6)
                   if floor[bd - 1000][k] - floor[bd][k] == F(cold))
    b.add("combo", "v1.alt.reach.cold", "band %d row %d %s kt below band %d at -50 degC: the most up to %s degC" %
          (band, s, cold, band - 1000, m.group(1)), terms=[{"curve": sp.cid(band - 1000, s), "x": "-50", "weight": "1"},
                                                        {"curve": sp.cid(band, s), "x": "-50", "weight": "-1"}],
          value=cold, tol="0.01")
    m = re.search(r"fall below the band beneath by up to (\d+) kt \(band (\d+) against band (\d+) at (-?\d+) °C: "
                  r"slot (\d+) (\d+) against (\d+), slot (\d+) (\d+) against (\d+)\)", t)
    hot, up, low, x = m.group(1), int(m.group(2)), int(m.group(3)), m.group(4)
    for sl, vu, vl in ((m.group(5), m.group(6), m.group(7)), (m.group(8), m.group(9), m.group(10))):
        assert F(vl) - F(vu) == F(hot)
        b.add("combo", "v1.alt.reach.hot.s%s" % sl, "band %d row %s %s kt below band %d at %s degC: the most" %
              (up, sl, hot, low, x), terms=[{"curve": sp.cid(low, int(sl)), "x": x, "weight": "1"},
                                           {"curve": sp.cid(up, int(sl)), "x": x, "weight": "-1"}],
              value=hot, tol="0.01")


def band_ranges(b, t):
    _, rows = table_after(t, "The bands", "Band")
    for r in rows:
        band = int(r[0])
        lo, hi = r[4].split(" to ")
        for s in sp.SLOTS:
            b.add("range", "v1.bandrange.b%d.s%d" % (band, s), "band %d row %d within %s to %s kt, -50 to 50 degC" %
                  (band, s, lo, hi), curve=sp.cid(band, s), lo="-50", hi="50", min=num(lo), max=num(hi))
