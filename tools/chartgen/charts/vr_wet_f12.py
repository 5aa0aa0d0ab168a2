"""Wet VR, flaps 12: the statements of its data sheet (tables through the
sheet adapters, the prose as statements of the generic kinds) and the VR
entry's results."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import census, values, orders, cells
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.statements.entry_models import two_bands
from chartgen.core.sheet import section

DESC = descriptor.load("vr_wet_f12")
KT = "0.05"  # speeds stated to 0.1 kt


def c(band, slot):
    return DESC.curve(band, slot)


def w(band, lb):
    return DESC.curve(band, cells.weight_slot(DESC, str(lb)))


def models(tab):
    return {"CalcVRWetF12": lambda inp: {"VRKt": two_bands(tab, lambda p: DESC, inp)}}


def build(doc):
    t, entry, services = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    census.census(b, cells.find(t, "band", "breakpoints used", "cubic pieces"))
    for s in b.cat["statements"]:
        if s["kind"] == "value_extent":  # 105.8 and 102.7 kt are the 0.25 and 0.33333 end lines rounded
            s.update(tol=KT, interpretation="each band's least and greatest speed stated to 0.1 kt")
    values.values(b, cells.find(t, "band", "35650 lb", caption="Table A"), tol=KT)
    values.values(b, cells.find(t, "OAT (°C)", "35650 lb", caption="Table B"), tol=KT)
    orders.inversions(b, cells.find(t, "band", "faster than"), "-45", "55", complete=True, interpretation=(
        "the table lists every place where the lighter row of a neighbouring pair is the faster, from its onset to "
        "55 degC; elsewhere from -45 to 55 degC the rows do not rise as the weight falls"))
    # the onsets rounded to their last digit: 110.33 + 0.33333*T meets 126 kt at 47.01, 99.67 + 0.33333*T 112 kt at
    # 36.99, and 114 + 0.5*T a 0.2 line from a whole knot at 53.33
    half = lambda x: "0.05" if "." in x else "0.5"
    for s in b.cat["statements"]:
        if ".inversion." in s["id"] or (".weight_order." in s["id"] and s.get("exceptions")):
            s["tol"] = min((half(e["from"]) for e in s["exceptions"]), key=F)
            for e in (e for e in s["exceptions"] if e.get("reversed")):
                e["gap"] = half(e["from"])
            s["interpretation"] = "the lighter row faster from its onset, rounded to the onset's last digit"
    prose(b, t)
    # the entries' sheet and the chart's summary there
    m = re.search(r"`ChartVRWetF12` gives (\d+) kt at 2000 ft and (\d+) kt at 3000 ft, so `VRKt` = (\d+(?:\.\d+)?)",
                  entry)
    for band, v in ((2000, m.group(1)), (3000, m.group(2))):
        b.add("value", "%s.entry_sheet.b%05d" % (DESC.chart, band), "band %d, 35650 lb, 15 degC: %s kt" % (band, v),
              curve=c(band, 0), x="15", value=v, tol=KT)
    add_entry(b, "2500", "35650", m.group(3))
    m = re.search(r"`ChartVRWetF12`: .*? At band 0 and 15 °C the slots run from (\d+) kt \(35650 lb\) to (\d+) kt "
                  r"\(21000 lb\)", services)
    for s, v in ((0, m.group(1)), (16, m.group(2))):
        b.add("value", "%s.services.b00000.s%02d" % (DESC.chart, s), "band 0, slot %d, 15 degC: %s kt" % (s, v),
              curve=c(0, s), x="15", value=v, tol=KT)
    b.add("value_extent", "%s.services.b00000.extent" % DESC.chart, "band 0 at 15 degC: the slots run from %s kt "
          "(35650 lb) to %s kt (21000 lb)" % (m.group(1), m.group(2)), curves=[c(0, s) for s in DESC.slots], lo="15",
          hi="15", min=m.group(2), max=m.group(1), tol=KT,
          interpretation="the two ends the least and the greatest of band 0's rows at 15 degC")
    more(b, cells.clean(t))
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return b.cat


# What the shipped table does not meet yet, and why: nothing now.
PENDING = {}


def add_entry(b, alt, lb, v):
    b.add("entry", "%s.entry.p%s.w%s" % (DESC.chart, alt, lb), "the VR entry at %s ft, %s lb, 15 degC: %s kt" % (
        alt, lb, v), procedure="CalcVRWetF12", inputs={"PressAltFt": alt, "OATDegC": "15", "GrossWeightLb": lb},
        output="VRKt", value=v, tol=KT if len(v.split(".")[-1]) < 2 else "0.005")


def prose(b, t):
    """The chart's prose, sentence by sentence: each step adds its statements through `add`, which puts the
    chart's name before their ids."""
    every = DESC.curves()

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    _pieces_and_steep_rises(add, every)
    _cubic_and_quadratic_forms(add, t, every)
    _lines_by_slope(add, every)
    _stated_pieces(add)
    _whole_knots(add, every)
    _end_pieces(add, every)
    _steps_at_breakpoints(add, every)
    _heavy_rows_level_off(add)
    _altitude_inversions_at_45(add)
    _stated_values_and_entries(b)


def _pieces_and_steep_rises(add, every):
    """Pieces by degree and per curve, the four steep rises and their breakpoints, the
    constant curves and the one pair of equal rows."""
    add("degree_counts", "degrees", "1404 pieces: 693 constant, 557 linear, 28 quadratic and 126 cubic; none of "
        "degree 4", curves=every, degrees={"0": 693, "1": 557, "2": 28, "3": 126, "4": 0})
    for cv, lo, coefs, top in ((w(4000, 30000), "40", {"c0": "111", "c1": "0.5"}, "132"),
                               (w(4000, 29000), "40", {"c0": "108", "c1": "0.5"}, "129"),
                               (w(7000, 22000), "35", {"c0": "72", "c1": "1"}, "108"),
                               (w(9000, 28000), "30", {"c0": "111", "c1": "0.5"}, "127")):
        hi = {"40": "42", "35": "36", "30": "32"}[lo]
        add("piece_between", "rise.%s" % cv, "%s: a steep rise %s on [%s, %s), then %s kt" % (cv, coefs, lo, hi, top),
            curve=cv, lo=lo, hi=hi, coefs=coefs)
        add("end_piece", "top.%s" % cv, "%s: %s kt from %s degC" % (cv, top, hi), curve=cv, applies="T>=" + hi,
            coefs={"c0": top})
    add("placement", "odd_breakpoints", "every breakpoint on the 5 degC grid but three, each the end of the short "
        "steep rises named", curves=every, rules=[{"select": {"hi": ["32", "36", "42"]}, "degrees": [1], "count": 4},
                                                  {"select": {"lo": ["32", "36", "42"]}, "degrees": [0]}],
        interpretation="only the four listed rises end at 32, 36 and 42 degC, each followed by its constant")
    add("count_ranges", "pieces", "a curve has 1 piece at the least and 11 at the most", groups=[[x] for x in every],
        ranges={"pieces": [1, 11]})
    add("curve_frames", "most", "11 pieces: band 6000, rows 25000, 24000 and 21000 lb",
        frames=[[w(6000, lb), None, None, 11] for lb in (25000, 24000, 21000)])
    add("census", "constant_curves", "four curves are a single constant: band 13000, 35650 lb (145 kt); band 14000, "
        "35650 and 35450 lb (145 kt) and 34000 lb (141 kt)", curves=every,
        constant=[{"curve": w(13000, 35650), "value": "145"}, {"curve": w(14000, 35650), "value": "145"},
                  {"curve": w(14000, 35450), "value": "145"}, {"curve": w(14000, 34000), "value": "141"}])
    pairs = [[c(bd, x), c(bd, y)] for bd in DESC.bands for x in DESC.slots for y in DESC.slots if x < y]
    add("same_curves", "within_bands", "within a band two rows share one curve only at band 14000, where 35650 and "
        "35450 lb both hold 145 kt", curves=pairs, count=1, listed=[w(14000, 35650)])


def _cubic_and_quadratic_forms(add, t, every):
    """The cubics' and the quadratics' spans and terms."""
    c1 = cubic_c1(cells.clean(t))
    c2 = ["0"] + [cells.dec(F(k, 50) * g) for k in range(1, 14) for g in (1, -1)]
    add("form_counts", "cubics", "cubics span exactly 15 degC, T cubed -0.002666667 (79) or +0.002666667 (47), T "
        "squared a multiple of 0.02 up to 0.26, T one of the listed values", curves=every, complete=True,
        forms=[{"degree": 3, "span": "15", "match": {"c3": "-0.002666667", "c2": c2, "c1": c1}, "count": 79},
               {"degree": 3, "span": "15", "match": {"c3": "0.002666667", "c2": c2, "c1": c1}, "count": 47}],
        interpretation="'up to 0.26' read as in magnitude, either sign")
    add("census", "cubic_terms", "cubics whose cubed term is -0.002666667 or +0.002666667", curves=every,
        c3_set=["-0.002666667", "0.002666667"])
    add("form_counts", "quadratics", "quadratics span 10 degC (11) or 15 degC (17), T squared 0.02, 0.04 or -0.04",
        curves=every, complete=True,
        forms=[{"degree": 2, "span": "10", "match": {"c2": ["0.02", "0.04", "-0.04"]}, "count": 11},
               {"degree": 2, "span": "15", "match": {"c2": ["0.02", "0.04", "-0.04"]}, "count": 17}],
        interpretation="'T squared 0.02, 0.04 or -0.04' read as the values a quadratic's squared term may take; "
                       "that each of them occurs is a statement of its own (quadratic_c2)")


def _lines_by_slope(add, every):
    """The lines by slope, the steep ones each in its place."""
    add("form_counts", "lines", "the 557 lines: inner ones of +-0.2 kt per degC (408) but seven (-0.4 twice, +0.4 "
        "once, the steep rises of 0.5, 1 and 0.5), the first pieces of +-0.25 (13) and the last ones of the listed "
        "rates", curves=every, complete=True,
        forms=[{"degree": 1, "match": {"c1": ["0.2", "-0.2"]}, "count": 408 + 99},
               {"degree": 1, "match": {"c1": ["0.4", "-0.4"]}, "count": 3},
               {"degree": 1, "match": {"c1": "0.5"}, "count": 3 + 4}, {"degree": 1, "match": {"c1": "1"}, "count": 2},
               {"degree": 1, "match": {"c1": ["0.25", "-0.25"]}, "count": 13 + 13},
               {"degree": 1, "match": {"c1": ["0.33333", "-0.33333"]}, "count": 12}],
        interpretation="inner lines with the end pieces of the same slopes: 408 inner and 99 last pieces of +-0.2; "
                       "the stated counts add up to the 557 lines")
    for cv, lo, hi, sl in ((w(0, 22000), "30", "35", "-0.4"), (w(1000, 23000), "20", "25", "-0.4"),
                           (w(6000, 24000), "-45", "-40", "0.4")):
        add("form_counts", "steep.%s" % cv, "%s: a line of %s kt per degC from %s to %s degC" % (cv, sl, lo, hi),
            curves=[cv], forms=[{"degree": 1, "lo": lo, "hi": hi, "match": {"c1": sl}, "count": 1}])


def _stated_pieces(add):
    """The pieces the sheet writes out."""
    add("piece_between", "quad.b06000.s04", "band 6000, 33000 lb, -45 to -35 degC: 198 + 3.2*T + 0.04*T^2",
        curve=w(6000, 33000), lo="-45", hi="-35", coefs={"c0": "198", "c1": "3.2", "c2": "0.04"})
    add("piece_between", "cubic.b01000.s10", "band 1000, 27000 lb, 10 to 25 degC: 136 - 2.43333*T + 0.14*T^2 - "
        "0.002666667*T^3", curve=w(1000, 27000), lo="10", hi="25",
        coefs={"c0": "136", "c1": "-2.43333", "c2": "0.14", "c3": "-0.002666667"})
    add("piece_between", "cubic.b06000.s08", "band 6000, 29000 lb, -10 to 5 degC: 126 - 0.03333*T - 0.02*T^2 - "
        "0.002666667*T^3", curve=w(6000, 29000), lo="-10", hi="5",
        coefs={"c0": "126", "c1": "-0.03333", "c2": "-0.02", "c3": "-0.002666667"})


def _whole_knots(add, every):
    """Whole knots at every multiple of 5 degC but at the listed top breakpoints."""
    tops = [(w(1000, lb), "45") for lb in (30000, 29000, 28000, 23000)] + \
        [(w(6000, lb), "35") for lb in (27000, 26000, 25000, 24000, 22000, 21000)] + \
        [(w(11000, lb), "25") for lb in (22000, 21000)]
    add("whole_grid", "whole", "at every multiple of 5 degC an inner piece spans, its ends included, and at 32, 36 and "
        "42 degC, its value within 0.00012 kt of a whole knot", curves=every, tol="0.00012", step="5",
        breakpoints=True, both_sides=True, exceptions=[[x, at] for x, at in tops],
        interpretation="checked from each curve's lowest to its highest breakpoint on both sides of every breakpoint; "
                       "the end pieces of 0.33333 kt per degC, whose constants carry two decimals, leave a whole knot "
                       "at their top breakpoint (the listed places)")


def _end_pieces(add, every):
    """End pieces: the thirteen sloped cold ends, the hot ends by slope and each listed one."""
    cold = [(w(3000, 31000), "143.5", "0.25"), (w(5000, 35000), "127.5", "-0.25"), (w(7000, 35650), "129.5", "-0.25"),
            (w(12000, 34000), "126.5", "-0.25")] + \
        [(w(6000, lb), v, "-0.25") for lb, v in zip(range(30000, 21999, -1000),
                                                     ("115.5", "113.5", "111.5", "109.5", "107.5", "105.5", "104.5",
                                                      "102.5", "100.5"))]
    add("census", "cold_sloped", "below its lowest breakpoint a curve stays constant, except thirteen curves that "
        "change by 0.25 kt per degC below -50 degC", curves=every, cold_sloped=[x for x, _, _ in cold])
    for cv, c0, sl in cold:
        add("end_piece", "cold.%s" % cv, "%s below -50 degC: %s %s 0.25*T" % (cv, c0, "+" if sl[0] != "-" else "-"),
            curve=cv, applies="T<-50", coefs={"c0": c0, "c1": sl})
    add("census", "hot_slopes", "above its highest breakpoint a curve is constant (126 curves), +0.2 kt per degC "
        "(97), -0.2 (2), or one of the listed rates", curves=every,
        hot_slopes={"0": 126, "0.2": 97, "-0.2": 2, "0.25": 11, "-0.25": 2, "0.33333": 9, "-0.33333": 3, "0.5": 4,
                    "1": 1})
    warm = [(w(3000, lb), "40", "0.25", None) for lb in range(27000, 23999, -1000)] + \
        [(w(8000, lb), "30", "0.25", None) for lb in (28000, 23000, 22000)] + \
        [(w(13000, lb), "20", "0.25", None) for lb in range(25000, 21999, -1000)] + \
        [(w(3000, lb), "40", "-0.25", None) for lb in (22000, 21000)] + \
        [(w(1000, lb), "45", "0.33333", v) for lb, v in ((30000, "115"), (29000, "112"), (28000, "109"))] + \
        [(w(6000, lb), "35", "0.33333", v) for lb, v in zip(range(27000, 23999, -1000),
                                                             ("110.33", "107.33", "104.33", "101.33"))] + \
        [(w(11000, lb), "25", "0.33333", v) for lb, v in ((22000, "99.67"), (21000, "96.67"))] + \
        [(w(1000, 23000), "45", "-0.33333", "126")] + \
        [(w(6000, lb), "35", "-0.33333", v) for lb, v in ((22000, "119.67"), (21000, "117.67"))] + \
        [(w(4000, 31000), "40", "0.5", "114"), (w(9000, 27000), "30", "0.5", "108"), (w(14000, 22000), "20", "0.5", "99"),
         (w(14000, 21000), "20", "0.5", "96"), (w(2000, 25000), "45", "1", "70")]
    for cv, x, sl, c0 in warm:
        if c0 is None:
            add("end_slope", "warm.%s" % cv, "%s: %s kt per degC from %s degC" % (cv, sl, x), curve=cv, end="last",
                slope=sl, bp=x)
        else:
            add("end_piece", "warm.%s" % cv, "%s from %s degC: %s + %s*T" % (cv, x, c0, sl), curve=cv,
                applies="T>=" + x, coefs={"c0": c0, "c1": sl})


def _steps_at_breakpoints(add, every):
    """At every breakpoint the pieces agree within the step; the two largest steps."""
    add("steps_below", "joins", "at every breakpoint the two pieces agree within 0.0035 kt", curves=every,
        limit="0.0035", skip=[])
    add("breakpoint", "step.b06000.s10", "band 6000, 27000 lb: 122 kt just below 35 degC, 121.99655 kt at 35",
        curve=w(6000, 27000), x="35", below="122", above="121.99655", tol="0.000005")
    add("breakpoint", "step.b11000.s15", "band 11000, 22000 lb: 108 kt just below 25 degC, 108.00325 kt at 25",
        curve=w(11000, 22000), x="25", below="108", above="108.00325", tol="0.000005")


def _heavy_rows_level_off(add):
    """Heavy rows that level off from the stated temperature, at the same constant in
    every band."""
    for band, lb, x, v in ((8000, 35650, "0", "145"), (8000, 35000, "5", "144"), (12000, 35450, "-20", "145"),
                           (12000, 34000, "-15", "141"), (12000, 32000, "-5", "136"), (14000, 35000, "-40", "144"),
                           (14000, 32000, "-20", "136"), (14000, 31000, "-10", "134")):
        add("end_piece", "level.%s" % w(band, lb), "band %d, %d lb holds %s kt from %s degC" % (band, lb, v, x),
            curve=w(band, lb), applies="T>=" + x, coefs={"c0": v})
    ends = {0: "145", 1: "145", 2: "144", 3: "141", 4: "139", 5: "136", 6: "134", 7: "131"}
    odd = {(0, 0): "146", (1000, 5): "137", (2000, 5): "137", (4000, 7): "132"}
    add("level_ends", "heavy_levels", "where one of the eight heaviest rows ends in a constant, it is the same in every "
        "band: 145 kt for 35650 lb (146 at band 0) and 35450 lb, 144 for 35000, 141 for 34000, 139 for 33000, 136 for "
        "32000 (137 at bands 1000 and 2000), 134 for 31000 and 131 for 30000 lb (132 at band 4000)",
        values={c(bd, sl): odd.get((bd, sl), v) for bd in DESC.bands for sl, v in ends.items()})


def _altitude_inversions_at_45(add):
    """The largest altitude inversions at 45 degC."""
    for lo_band, lb, at, v in ((12000, 35650, "-20", "13"), (12000, 35000, "-15", "12"), (11000, 35450, "-10", "11")):
        up, down = w(lo_band + 1000, lb), w(lo_band, lb)
        add("level_crossing", "alt.%s" % up, "%d lb: band %d below band %d from %s degC up" % (
            lb, lo_band + 1000, lo_band, at), curves=[[up, down]], direction="down", lo="-45", hi="55", at=at,
            tol="0.005", interpretation="the first place from -45 degC where the higher band is no faster")
        add("combo", "alt.%s.45" % up, "%d lb: band %d %s kt below band %d at 45 degC" % (lb, lo_band + 1000, v,
                                                                                         lo_band),
            terms=[{"curve": down, "x": "45", "weight": "1"}, {"curve": up, "x": "45", "weight": "-1"}], value=v,
            tol=KT)


def _stated_values_and_entries(b):
    """Values the sheet states, the constant curves at three temperatures, and the
    entry's results."""
    for cv, x, v in ((w(6000, 27000), "40", "123.6632"), (w(9000, 28000), "31", "126.5"), (w(9000, 28000), "32", "127"),
                     (w(7000, 22000), "35.5", "107.5"), (w(7000, 22000), "36", "108"), (w(4000, 30000), "41", "131.5"),
                     (w(4000, 30000), "42", "132"), (w(1000, 27000), "12", "122.352"),
                     (w(1000, 27000), "17.5", "122.0001"), (w(6000, 29000), "-7", "126.168"),
                     (w(3000, 31000), "-60", "128.5"), (w(5000, 35000), "-60", "142.5"), (w(6000, 30000), "-60", "130.5"),
                     (w(0, 35650), "-60", "143.0"), (w(2000, 25000), "50", "120.0"), (w(2000, 25000), "55", "125.0"),
                     (w(2000, 26000), "55", "118.0"), (w(14000, 22000), "40", "119.0"), (w(14000, 23000), "40", "113.0"),
                     (w(12000, 35650), "15", "152.0"), (w(12000, 35450), "15", "145.0"), (w(12000, 35000), "15", "150.0"),
                     (w(13000, 35650), "15", "145.0"), (w(14000, 33000), "15", "146.0"), (w(14000, 21000), "15", "105.0")):
        tol = "0.00005" if len(v.split(".")[-1]) >= 3 else KT
        values.value_statement(b, cv, x, v, "%s at %s degC: %s kt" % (cv, x, v), tol)
    for cv in (w(14000, 35650), w(14000, 35450), w(14000, 34000)):
        for x in ("-60", "0", "60"):
            values.value_statement(b, cv, x, "141" if cv == w(14000, 34000) else "145", "%s at %s degC: constant" % (cv, x), KT)
    for alt, lb, v in (("14000", "35650", "145.0"), ("14000", "33000", "146.0"), ("14000", "21000", "105.0"),
                       ("12500", "35650", "148.5"), ("12500", "35550", "146.75"), ("12500", "35450", "145.0")):
        add_entry(b, alt, lb, v)


def cubic_c1(text):
    """The cubics' T terms as listed: '±0.03333, ..., 6.03333 or 8.43333' (± both signs)."""
    listed = re.search(r"T coefficient one of (.*?); for example", text).group(1)
    return [x for v in re.split(r", | or ", listed) for x in ((v[1:], "-" + v[1:]) if v[0] == "±" else (v,))]


def more(b, text):
    """The sentences on pieces per curve, the largest steps, the heavy rows'
    starts (at band 0, and falling with altitude), the bands' order and the
    listed terms of the cubics and the quadratics."""
    every = DESC.curves()

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    m = re.search(r"Pieces per curve: \d+ at the least, (\d+) at the most \(band (\d+), rows ((?:\d+(?:, | and )?)+) "
                  r"lb\), (\d+) to (\d+) in (\d+) of the (\d+) curves", text)
    most, band, lbs, lo, hi, n, total = m.groups()
    assert int(total) == len(every)
    add("count_within", "pieces.within", "%s to %s pieces in %s of the %s curves" % (lo, hi, n, total),
        groups=[[x] for x in every], key="pieces", within=[lo, hi], count=int(n))
    top = {w(int(band), lb) for lb in re.findall(r"\d+", lbs)}
    add("count_ranges", "pieces.most_others", "%s pieces at the most, in band %s, rows %s lb: every other curve has "
        "fewer" % (most, band, lbs), groups=[[x] for x in every if x not in top],
        ranges={"pieces": [None, int(most) - 1]})
    # the largest steps: the end lines of the stated rate whose constant terms carry decimals
    m = re.search(r"within ([\d.]+) kt of a whole number", text)
    whole = m.group(1)
    rate = re.search(r"The largest steps are those of the ([\d.]+)-per-°C end pieces", text).group(1)
    big = []
    for s in b.cat["statements"]:
        cf = s.get("coefs", {})
        if s["kind"] == "end_piece" and s["applies"].startswith("T>=") and abs(F(cf.get("c1", "0"))) == F(rate) \
                and F(cf["c0"]).denominator != 1:
            x = F(s["applies"][3:])
            above = F(cf["c0"]) + F(cf["c1"]) * x
            big.append((s["curve"], x, above, above - round(above)))
    add("steps_below", "joins.largest", "the largest steps are those of the %s-per-degC end pieces whose constants "
        "carry two decimals: every other step is smaller than the least of them" % rate, curves=every,
        limit=cells.dec(min(abs(d) for _, _, _, d in big)), skip=[{"curve": cv, "x": cells.dec(x)} for cv, x, _, _ in big],
        interpretation="every step above the least of those steps lies at the start of one of these end lines")
    given = {s["id"] for s in b.cat["statements"]}
    for cv, x, above, d in big:
        sid = "%s.step.%s" % (DESC.chart, cv)
        if sid not in given:
            add("breakpoint", "step.%s" % cv, "%s at %s degC: the end line starts at %s kt, %s off the whole knot "
                "below" % (cv, cells.dec(x), cells.dec(above), cells.dec(d)), curve=cv, x=cells.dec(x), above=cells.dec(above),
                step=cells.dec(d), tol=whole, interpretation="the piece below whole at the breakpoint within %s kt" % whole)
    # the heavy rows' constants at band 0
    m = re.search(r"one of the (\w+) heaviest rows ends in a constant", text)
    heavy = DESC.slots[:cells.count_word(m.group(1))]
    m = re.search(r"The temperature from which a row holds falls with altitude: (-?\d+) °C or above at band (\d+)", text)
    x, band = m.group(1), int(m.group(2))
    add("placement", "heavy_start.b%05d" % band, "where one of the heavy rows of band %d ends in a constant, it holds "
        "from %s degC or above" % (band, x), curves=[c(band, k) for k in heavy],
        rules=[{"select": {"position": "last", "start": {"below": x}}, "degrees": [1, 2, 3]}],
        interpretation="the start at band %d, as the sheet gives it there" % band)
    add("level_starts", "heavy_start.falling", "the temperature from which one of the %d heaviest rows holds its "
        "constant falls with altitude" % len(heavy), groups=[[c(bd, k) for bd in DESC.bands] for k in heavy],
        interpretation="per row, among the bands where it ends in a constant, the start never rises from a band to "
                       "a higher one (a row holding its constant at every temperature starts lowest)")
    # the bands' order: every pair of neighbouring bands has some row lower at the higher band
    pairs = [[[c(hi_, k), c(lo_, k)] for k in DESC.slots] for lo_, hi_ in zip(DESC.bands, DESC.bands[1:])]
    g = DESC.data["grid"]
    at = re.search(r"the largest cases at (-?\d+) °C are", text).group(1)
    cases = re.findall(r"(\d+) lb from (\d+) to (\d+) ft \((\d+) kt lower, from -?\d+ °C up\)", text)
    least = min(F(v) for *_, v in cases)
    add("some_reversal", "bands.reversed", "in every pair of neighbouring bands some rows give a lower speed at the "
        "higher band over part of the temperature range; the largest cases at %s degC are %s" % (at, "; ".join(
            "%s lb from %s to %s ft, %s kt lower" % cs for cs in cases)), groups=pairs, lo=str(g["from"]),
        hi=str(g["to"]), tol=KT, largest={"at": at, "most": cells.dec(least), "listed": [
            [w(int(up), lb), w(int(low), lb)] for lb, low, up, _ in cases], "alone": True},
        interpretation="lower by more than 0.05 kt (speeds stated to 0.1 kt) somewhere from %s to %s degC, the "
                       "chart's breakpoint grid; at %s degC no other row lower at the higher band by as much as the "
                       "least listed case (%s kt, less 0.05): the listed cases are the largest, none beside them"
                       % (g["from"], g["to"], at, cells.dec(least)))
    # the cubics' listed terms: each of them written
    add("coef_examples", "cubic_c1", "the cubics' T coefficients: each listed value occurs", curves=every, coef="c1",
        values=cubic_c1(text))
    m = re.search(r"quadratics spanning .*?, T² coefficient ((?:-?[\d.]+(?:, | or ))+-?[\d.]+), for example", text)
    add("coef_examples", "quadratic_c2", "the quadratics' T squared terms %s: each of them written" % m.group(1),
        curves=every, coef="c2", degree=2, values=re.split(r", | or ", m.group(1)),
        interpretation="the sheet names the downward -0.04 beside 0.02 and 0.04: some quadratic holds each")
    m = re.search(r"T² coefficient a multiple of [\d.]+ up to ([\d.]+)", text)
    add("coef_magnitudes", "cubic_c2", "the cubics' T squared terms up to %s in size: that size reached" % m.group(1),
        curves=every, coefs=["c2"], min_degree=3, values=[m.group(1)])


DRY = "takeoff_charts/mdl_to_flaps12/vr_table.inc"


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it; near the dry flaps-12 VR table when none is shipped (or
    with ZARN_SEED_VALUES=1), so the wet rows keep the dry ones wherever the
    sheet lets them."""
    from chartgen.statements import entry_models
    from chartgen.speed import design as speed_design, seed_files
    return speed_design.generate(DESC, cat, fallback=lambda: seed_files.shipped(DRY), time_limit=240, rounds=30,
                                 extra=entry_models.combos(DESC, cat, "CalcVRWetF12"))
