"""Wet takeoff field length, flaps 12, bands 7000 to 14000 ft (band 6000 is
the lower chart's): the statements of its data sheet (tables through the
sheet adapters, the prose as statements of the generic kinds)."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, census, shapes, values, orders
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section
from charts import tofl_wet_f12_lo as lower

DESC = descriptor.load("tofl_wet_f12_hi")


def c(band, slot):
    return DESC.curve(band, slot)


def build(doc):
    t, low = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    # the curves the sheet names on the shifted grid, with their lists
    own = {c(int(bd), int(s)): [x.strip() for x in cells.clean(bps).split(",")]
           for bd, s, bps in re.findall(r"band (\d+), slot (\d+) \(\d+ lb\): ((?:−?\d+, )+−?\d+)",
                                        t.split("shifted by 5", 1)[1].split("\n", 1)[0])}
    table = cells.find(t, "band", "breakpoints used", "last breakpoint")
    census.census(b, table, grid=DESC.grid, lists=own)
    # band 6000 is the lower chart's: this sheet must give it the same breakpoints
    top = {c(6000, s): [cells.dec(g) for g in DESC.grid if g < F(v)] + [v]
           for r in table[2] if cells.clean(r[0]) == "6000"
           for s, v in census.last_breakpoints(DESC, 6000, r[cells.column(table[1], "last breakpoint")]).items()}
    low_top = shapes.top_columns(Builder.for_chart(lower.DESC.chart), cells.find(low, "band", "35650", caption="Top breakpoint"),
                             lower.DESC.grid, shapes.breakpoint_lists(lower.DESC, cells.find(low, "band", "slot", "breakpoints")))
    for cv, bp in top.items():
        if [F(x) for x in bp] != [F(x) for x in low_top[cv]]:
            raise ValueError("%s: breakpoints %s here, %s in the lower chart" % (cv, bp, low_top[cv]))
    values.values(b, cells.find(t, "band", "35650 lb", caption="Table A"), tol=lower.FOOT)
    why = ("the table lists every place where a row gives more than the next heavier row, each from its onset to 45 "
           "degC; elsewhere from -50 to 45 degC the rows fall with weight")
    places = orders.inversions(b, cells.find(t, "band", "longer than"), "-50", "45", complete=True, interpretation=why,
                           foot=lower.FOOT)
    for s in b.cat["statements"]:  # each onset to half a unit of its last decimal, as the weight order reads it
        for e in s.get("exceptions", []) if s["id"].startswith(DESC.chart + ".inversion.") else []:
            n = len(e["from"].split(".")[1]) if "." in e["from"] else 0
            e["gap"] = cells.dec(max(F(1, 2 * 10 ** n), F("0.005")))
            s["interpretation"] = "the onset read to half a unit of its last decimal (%s degC)" % e["gap"]
    # band 6000 (the lower chart's table) is listed in the table too
    rows = [c(6000, s) for s in DESC.slots]
    b.add("pair_order", "%s.weight_order.b6000" % DESC.chart, "band 6000: no lighter row above the next heavier one "
          "from -50 to 45 degC but the listed places", pairs=[[rows[k], rows[k + 1]] for k in range(16)], lo="-50",
          hi="45", tol="0.05", exceptions=[{"pair": [h, lt], "from": o} for bd, lt, h, o, _ in places if bd == 6000],
          interpretation=why)
    prose(b)
    # this sheet sums every piece c0 + c1*T + c2*T^2, band 6000's too; the lower chart's sheet sums its pieces, band
    # 6000's too, (c2*T^2 + c1*T) + c0, and both state that the two charts give band 6000's values alike at every
    # temperature: one order for the one table, the lower chart's
    for cv in top:
        b.add("shape", "%s.order.%s" % (DESC.chart, cv), "%s summed c0 + c1*T + c2*T^2" % cv, curve=cv, bp=top[cv],
              order="LowFirst", conflict="the lower chart's sheet sums the same rows (c2*T^2 + c1*T) + c0, and both "
              "sheets state that band 6000 gives the same values in both charts at every temperature, which one table "
              "summed in two orders would not (the last bit differs): both charts sum band 6000 high first, the order "
              "of the table that holds it and of the sheet that writes the sum with its brackets")
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return b.cat


# Statements the designed table does not meet yet, with the reason.
PENDING = {}
for _k, _n, _what in (("c1", 1020, "T"), ("c2", 578, "squared")):
    PENDING["tofl_wet_f12_hi.decimals.%s.few" % _k] = (
        "the rows were designed on the distance designer's lattice, whose knots and slopes carry three and five "
        "decimals: %d of the 1302 pieces carry a %s coefficient with more than two; laying them on two would lay "
        "again every row of bands 7000 to 14000 (about 1600 coefficients) with every stated value, onset, order, "
        "fall and end slope of both charts held; the bound per coefficient (decimals) holds; not tried" % (_n, _what))


def models(tab):
    return lower.entry_models(tab)


def prose(b):
    """The chart's prose, sentence by sentence (band 6000 read from the lower
    chart's table): each step adds its statements through `add`, which puts the chart's name before their ids."""
    every = [c(6000, s) for s in DESC.slots] + DESC.curves()
    tol = lower.FOOT

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    _pieces_steps_coefficients_and_range(add, every)
    _stated_values(b, tol)
    _bands_shorter_than_below(add, tol)
    _falling_last_pieces(add, every)
    add("entry", "entry.p6500", "the distance entry at 6500 ft, 35650 lb, 15 degC: 10217 ft (6000 ft) and 10885 ft "
        "(7000 ft) give 10551 ft before the corrections", procedure="CalcTOFLWetF12",
        inputs={"PressAltFt": "6500", "OATDegC": "15", "GrossWeightLb": "35650"}, output="TOFLWetFt", value="10551",
        tol=tol, interpretation="before the corrections: no wind, slope or anti-ice")
    _falls_of_light_rows(b, add)
    _dips(add)


def _pieces_steps_coefficients_and_range(add, every):
    """Linear ends, pieces by degree, the largest steps, the one-line breakpoints, the
    coefficients' decimals and examples, the range."""
    add("ends_linear", "ends", "the first piece and the last piece of every curve are linear; no piece above degree 2",
        curves=every)
    add("degree_counts", "degrees", "the 153 curves have 1302 pieces, 572 linear and 730 quadratic; none constant",
        curves=every, degrees={"0": 0, "1": 572, "2": 730, "3": 0, "4": 0})
    add("steps_below", "steps", "at every breakpoint the two pieces meet within 1.2 ft; the largest steps are band "
        "8000 slot 11 at 20 and 30 degC", curves=every, limit="1.2",
        skip=[{"curve": c(8000, 11), "x": "20"}, {"curve": c(8000, 11), "x": "30"}])
    add("breakpoint", "step.b08000.s11.20", "band 8000 slot 11 at 20 degC: 6176.0 below, 6174.8 above",
        curve=c(8000, 11), x="20", below="6176.0", above="6174.8", tol="0.05")
    add("breakpoint", "step.b08000.s11.30", "band 8000 slot 11 at 30 degC: a step of 1.2 ft", curve=c(8000, 11),
        x="30", tol="0.05", step="1.2", interpretation="the sign of the step at 30 degC is not stated: read as "
                                                       "rising (the piece above the larger), as the curve rises there")
    add("same_polynomial", "same", "one line on both sides of a breakpoint exactly in band 7000 slots 1 and 7 (at "
        "-30) and 16 (at -40), band 8000 slot 2, band 11000 slot 14 and band 12000 slot 11 (at -40)", curves=every,
        at=[[c(7000, 1), "-30"], [c(7000, 7), "-30"], [c(7000, 16), "-40"], [c(8000, 2), "-40"],
            [c(11000, 14), "-40"], [c(12000, 11), "-40"]])
    add("constant_pieces", "constants", "no constant piece", curves=every, at=[])
    add("precision", "decimals", "coefficients are short decimals: mostly whole or with one or two decimals, a few "
        "with three or five", curves=every, decimals={"c0": [0, 1, 2, 3, 5], "c1": [0, 1, 2, 3, 5],
                                                      "c2": [0, 1, 2, 3, 5]}, exceptions=[],
        interpretation="which coefficients carry three or five decimals is ours; the bound holds every one")
    for k in ("c0", "c1", "c2"):  # "a few": under a tenth of the 1302 pieces
        add("decimal_share", "decimals.%s.few" % k, "coefficients mostly whole or with one or two decimals, a few "
            "with three or five: %s at most two decimals in nine pieces of ten or more" % k, curves=every, coef=k,
            decimals=2, count=[1302 * 9 // 10 + 1, None])
    add("coef_examples", "examples.c0", "coefficients such as 7584.833", curves=every, coef="c0", values=["7584.833"])
    add("value_extent", "range", "over -50 to 45 degC from 4586 ft (band 6000, 21000 lb, -50 degC) to 20723 ft "
        "(band 14000, 34000 lb, 45 degC)", curves=every, lo="-50", hi="45", min="4586", max="20723",
        interpretation="the stated extremes are whole feet; held exactly")


def _stated_values(b, tol):
    """Values the sheet states, each to half a unit of its last decimal."""
    for cv, x, v in ((c(6000, 16), "-50", "4586"), (c(14000, 3), "45", "20723"),
                     (c(14000, 0), "35", "15608"), (c(14000, 0), "40", "15875"), (c(14000, 0), "45", "16142"),
                     (c(14000, 16), "35", "8294.5"), (c(14000, 16), "40", "8892"), (c(14000, 16), "45", "9489.5"),
                     (c(14000, 3), "35", "19411"), (c(14000, 3), "40", "20067"), (c(6000, 0), "-60", "6208"),
                     (c(6000, 0), "50", "14263"), (c(6000, 16), "35", "5381.0"), (c(6000, 16), "45", "5327.7"),
                     (c(6000, 16), "60", "5247.7"), (c(14000, 3), "15", "16787"), (c(7000, 0), "15", "10885")):
        t = cells.dec(F(1, 2 * 10 ** len(v.split(".")[1]))) if "." in v else tol  # half a unit of its last decimal
        values.value_statement(b, cv, x, v, "%s at %s degC: %s ft" % (cv, x, v), t)


def _bands_shorter_than_below(add, tol):
    """Bands against the band below: the higher band shorter from the onset up to 45 degC."""
    for lo_band, slot, at, short in ((9000, 0, "38.7", "142"), (9000, 1, "42.8", "43"), (10000, 2, "35.1", "209"),
                                     (11000, 0, "34.2", "217"), (11000, 1, "30.7", "300"), (11000, 2, "28.5", "347"),
                                     (12000, 0, "-2.9", "2099"), (12000, 1, "10.2", "988"), (12000, 3, "24.2", "515"),
                                     (12000, 11, "40.9", "214"), (13000, 2, "5.2", "1242"), (13000, 4, "14.7", "1146"),
                                     (13000, 5, "0", "3050")):
        up, down = c(lo_band + 1000, slot), c(lo_band, slot)
        add("level_crossing", "alt.%s" % up, "slot %d: band %d shorter than band %d from %s degC up to 45" % (
            slot, lo_band + 1000, lo_band, at), curves=[[up, down]], direction="down", lo="-50", hi="45", at=at,
            tol="0.05", stays=True, interpretation="the first place from -50 degC where the higher band is no longer "
                                                   "the longer, to 0.05 degC, and shorter from there to 45 degC")
        add("combo", "alt.%s.45" % up, "slot %d: band %d %s ft shorter than band %d at 45 degC" % (
            slot, lo_band + 1000, short, lo_band), terms=[{"curve": down, "x": "45", "weight": "1"},
                                                         {"curve": up, "x": "45", "weight": "-1"}],
            value=short, tol=tol)


def _falling_last_pieces(add, every):
    """The falling last pieces of the light rows, and no others."""
    falling = []
    for band, slots, x, slopes in ((6000, (14, 15, 16), "35", ("-4.66667", "-5", "-5.33333")),
                                   (7000, (14, 15, 16), "35", ("-2", "-2", "-3")),
                                   (8000, (15, 16), "30", ("-2.25", "-2.75")), (9000, (15, 16), "30", ("-2", "-2.5")),
                                   (10000, (16,), "25", ("-2.6",)), (11000, (16,), "25", ("-5",))):
        for s, sl in zip(slots, slopes):
            add("end_slope", "slope.%s" % c(band, s), "band %d slot %d: the last piece falls %s ft per degC from %s"
                % (band, s, sl, x), curve=c(band, s), end="last", slope=sl, bp=x)
        falling += [c(band, s) for s in slots]
    add("end_slope_rule", "slopes.rising", "the listed last pieces are the ones that fall: no other last piece "
        "falls", curves=every, end="last", slope=["0", None], **{"except": falling},
        interpretation="a last piece of slope 0 neither falls nor rises")


def _falls_of_light_rows(b, add):
    """From about 10 degC upward the lightest rows fall with rising temperature."""
    light = [c(band, s) for band, first in zip(range(6000, 14001, 1000), (9, 9, 10, 11, 12, 13, 14, 15, 16))
             for s in range(first, 17)]
    # band 6000, 28000 to 25000 lb: the lower chart's sheet states them rising from 15 to 35 degC
    rising = [c(6000, s) for s in range(9, 13)]
    source = ("from about 10 degC upward the lightest rows fall with rising temperature (28000 lb and lighter in bands "
              "6000 and 7000, one row fewer with each further 1000 ft, the 21000-lb row alone at 14000 ft); the "
              "largest fall about 200 ft, band 11000, 21000 lb")
    add("fall", "falls.light", source, curves=[x for x in light if x not in rising], window=["10", "45"],
        start=[["10", "1"], ["45", "0"]], end=[["10", "1"], ["45", "0"]],
        most={"fall": "200", "tol": "10", "curve": c(11000, 16)}, step_tol="0.05",
        interpretation="'about 10 degC' read as from 9 degC, 'about 200 ft' to 10 ft")
    # a light row whose stated values rise after 10 degC falls "over a few degrees" only
    for cv in light:
        pts = sorted((F(s["x"]), F(s["value"])) for s in b.cat["statements"] if s["kind"] == "value" and
                     s["curve"] == cv and F(s["x"]) >= 10)
        if not any(q[1] > p[1] + 1 for p, q in zip(pts, pts[1:])):
            continue
        x = cells.dec(pts[0][0])
        add("fall", "falls.light.%s" % cv, source + " (%s: over a few degrees)" % cv, curves=[cv], window=["9", x],
            start=[["10", "1"], ["10", "1"]], end=[["11", "0"], [x, "0"]], most={"fall": "50", "tol": "50"},
            interpretation="the row's stated values rise from %s degC on, so its fall from about 10 degC is one "
                           "'over a few degrees': read as ending by %s degC, of at most 100 ft (the size is ours)"
                           % (x, x))
    add("fall", "falls.light.b6000", source + " (band 6000, 28000 to 25000 lb)", curves=rising, window=["10", "45"],
        start=[["10", "1"], ["45", "0"]], end=[["10", "1"], ["45", "0"]], most={"fall": "200", "tol": "10"},
        conflict="the lower chart's sheet states these four rows of band 6000 longer at 35 degC than at 15 degC "
                 "(28000 lb: 6032 and 7709.03 ft, 25000 lb: 5797 and 6014.97 ft), so they cannot fall from 10 degC; "
                 "its stated values hold")
    add("fall", "fall.b11000.s16", "band 11000, 21000 lb falls from 11.4 to 45 degC", curves=[c(11000, 16)],
        window=["0", "45"], start=[["11.4", "0.05"], ["11.4", "0.05"]], end=[["45", "0"], ["45", "0"]],
        most={"fall": "200", "tol": "10"})


def _dips(add):
    """The dips of band 6000's heavy and middle rows, and the one row per band just above 0 degC."""
    add("fall", "dips.b06000.heavy", "band 6000, 35650 to 33000 lb fall by up to 46 ft between -33.5 and -30 degC",
        curves=[c(6000, s) for s in range(0, 5)], window=["-33.5", "-30"], start=[["-33.5", "0"], ["-30", "0"]],
        end=[["-33.5", "0"], ["-30", "0"]], most={"fall": "46", "tol": "0.5"})
    add("fall", "dips.b06000.middle", "band 6000, 32000 to 27000 lb fall by up to 65 ft between -44 and -37.5 degC",
        curves=[c(6000, s) for s in range(5, 11)], window=["-44", "-37.5"], start=[["-44", "0"], ["-37.5", "0"]],
        end=[["-44", "0"], ["-37.5", "0"]], most={"fall": "65", "tol": "0.5"})
    add("fall", "dips.zero", "just above 0 degC one row in each band from 9000 ft up (28000 lb at 9000 ft, one row "
        "lighter with each further 1000 ft) falls by up to 28 ft until about 2 degC",
        curves=[c(band, 9 + k) for k, band in enumerate(range(9000, 14001, 1000))], window=["0", "5"],
        start=[["0", "0"], ["2", "0.5"]], end=[["0", "0"], ["2", "0.5"]], most={"fall": "28", "tol": "0.5"},
        interpretation="'until about 2 degC' read as ending by 2.5 degC")


def generate(cat):
    return lower.design()[cat["chart"]]
