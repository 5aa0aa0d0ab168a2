"""Wet takeoff field length, flaps 12, bands 0 to 6000 ft: the statements of
its data sheet (tables through the sheet adapters, the prose as statements
of the generic kinds), with the upper chart's statements of band 6000, which
this chart holds."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import shapes, values, cells, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.distance import seeded
from chartgen.distance.run import designed
from chartgen.distance.lattice_given import designed_on_lattice
from chartgen.statements.entry_models import two_bands
from chartgen.core.sheet import section

DESC = descriptor.load("tofl_wet_f12_lo")
UPPER = descriptor.load("tofl_wet_f12_hi")
# the twelve top end pieces whose slopes carry five decimals (band, slot)
FIVE = [(1000, 4), (1000, 15), (1000, 16), (6000, 4), (6000, 5), (6000, 6), (6000, 9), (6000, 10), (6000, 11),
        (6000, 12), (6000, 14), (6000, 16)]
# a figure given to the foot: the table's value rounds to it, so an exact half above it (6457.5 for 6457) does not
# hold, the pilot reading the next figure
FOOT = "0.4999"


def entry_models(tab):
    """The wet flaps-12 distance entry before its corrections: the lower chart
    below 6000 ft, the upper one from 6000 ft."""
    return {"CalcTOFLWetF12": lambda inp: {"TOFLWetFt": two_bands(
        tab, lambda p: DESC if p < 6000 else UPPER, inp)}}


def build(doc):
    t, upper = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    own = shapes.breakpoint_lists(DESC, cells.find(t, "band", "slot", "breakpoints"))
    shapes.top_columns(b, cells.find(t, "band", "35650", caption="Top breakpoint"), DESC.grid, own)
    values.values(b, cells.find(t, "band", "OAT", "35650", caption="Telling rows"))
    table = cells.find(t, "interval", "c2", caption="Worked example")
    pieces.pieces(b, table, DESC.curve(*cells.caption_curve(table[0])))
    # band 6000 as the upper chart's sheet states it (to the nearest foot)
    values.values(b, cells.find(upper, "band", "35650 lb", caption="Table A"), tol=FOOT)
    values.values(b, cells.find(upper, "T (°C)", "35650 lb", caption="Table B"), tol=FOOT)
    m = re.search(r"at 15 °C they are ((?:\d+, )+\d+) and (\d+) ft for slots 0 to 16", upper)
    for k, v in enumerate(m.group(1).split(", ") + [m.group(2)]):
        values.value_statement(b, c(6000, k), "15", v, "band 6000, slot %d at 15 degC: %s ft (the upper chart's sheet)" % (k, v),
                  FOOT)
    prose(b)
    light_falls(b, upper)
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return b.cat


def light_falls(b, upper):
    """Band 6000's light rows fall from about 10 degC (the upper chart's sheet), each by no more than its stated
    values give: from the highest stated from 10 degC on to the lowest after it, the last pieces stated falling
    carried to 45 degC."""
    m = re.search(r"band 6000, slots ((?:\d+, )*\d+) and (\d+) from (\d+) °C "
                  r"\(((?:[^,)]+, )*[^,)]+) and ([^)]+) ft per °C\)", upper)
    slots = [int(k) for k in m.group(1).split(", ")] + [int(m.group(2))]
    slopes = dict(zip(slots, [F(cells.clean(x)) for x in m.group(4).split(", ")] + [F(cells.clean(m.group(5)))]))
    top = F(m.group(3))
    for k in DESC.slots:
        cv = c(6000, k)
        pts = sorted((F(s["x"]), F(s["value"])) for s in b.cat["statements"]
                     if s["kind"] == "value" and s["curve"] == cv and F(s["x"]) >= 10)
        if k in slopes:
            pts.append((F(45), dict(pts)[top] + slopes[k] * (45 - top)))
        falls = [(p[1] - q[1], p, q) for i, p in enumerate(pts) for q in pts[i + 1:]]
        size, hi, lo = max(falls)
        if size <= 1:
            continue
        words = "%s ft at %s degC" % (cells.dec(hi[1]), cells.dec(hi[0])) + "".join(
            ", %s ft at %s" % (cells.dec(v), cells.dec(x)) for x, v in pts if x > hi[0] and x <= top)
        if k in slopes:
            words += " and %s ft per degC from %s degC" % (cells.dec(slopes[k]), cells.dec(top))
        b.add("fall", "%s.falls.light.%s" % (DESC.chart, cv), "band 6000, %d lb: %s; from about 10 degC it falls by "
              "no more than those values give, %s ft" % (DESC.row_values[k], words, cells.dec(round(size, 2))),
              curves=[cv], window=["10", "45"], start=[["10", "1"], [cells.dec(hi[0]), "0"]],
              end=[[cells.dec(lo[0]), "0"], ["45", "0"]], most={"fall": cells.dec(round(size, 2)), "tol": "0.05"},
              step_tol="0.1", interpretation="the upper chart's sheet lets the row fall from about 10 degC, read as "
              "from 9; its highest value no higher than its stated value at %s degC and its fall no larger than its "
              "stated values give, through the steps of up to 0.1 ft at its breakpoints (its stated values to the "
              "hundredth)" % cells.dec(hi[0]))


# Statements the shipped table does not meet yet, with the reason (none: bands 1000 to 5000, designed again
# from the dry flaps-12 rows through the maps of bands 0 and 6000, hold the sheet's band order everywhere).
PENDING = {}


def models(tab):
    return entry_models(tab)


def c(band, slot):
    return DESC.curve(band, slot)


def prose(b):
    """The chart's prose, sentence by sentence: each step adds its statements through `add`, which puts the
    chart's name before their ids."""
    every = DESC.curves()
    tol = DESC.tol("value")

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    _degrees_and_coefficients(b, add, every)
    _same_polynomials_and_shifted_grid(add, every)
    _largest_step(add, every)
    _stated_values(b, add, tol)
    _crossings(add)
    _weight_order_to_top_breakpoints(b, add)
    _altitude_order(add)
    add("same_curves", "distinct", "no curve repeats another, within a band or between bands",
        curves=[[a, x] for i, a in enumerate(every) for x in every[i + 1:]], count=0)


def _degrees_and_coefficients(b, add, every):
    """Linear ends, pieces by degree, no constant, the coefficients' decimals and examples,
    the share of exact joins."""
    add("ends_linear", "ends", "the end pieces are always linear; no piece has a term above T squared", curves=every)
    add("degree_counts", "degrees", "1291 pieces: 666 inner quadratics, 387 inner lines and 238 linear end pieces, "
        "none constant, none above degree 2", curves=every, degrees={"0": 0, "1": 625, "2": 666, "3": 0, "4": 0})
    add("constant_pieces", "constants", "no curve is a constant: no piece is constant", curves=every, at=[])
    add("form_counts", "c1", "no coefficient c1 is 0 (a quadratic without a T term)", curves=every,
        forms=[{"degree": 2, "match": {"c1": "0"}, "count": 0}])
    five = [c(band, k) for band, k in FIVE]
    add("precision", "decimals", "c2 and c1 with at most two decimals but the slopes of twelve top end pieces in bands "
        "1000 and 6000 (five), c0 whole or with one or three decimals", curves=every,
        decimals={"c0": [0, 1, 3], "c1": [0, 1, 2], "c2": [0, 1, 2]},
        exceptions=[{"curve": x, "piece": "last", "decimals": {"c1": [5]}} for x in five],
        interpretation="which twelve top end pieces of bands 1000 and 6000 carry five decimals is ours to choose: "
                       "those whose line meets its knot on the constant's three decimals with such a slope (a top "
                       "breakpoint of 20, 25 or 40 degC), those that step there already, and band 1000's two "
                       "lightest rows")
    joins = sum(len(s["bp"]) for s in b.cat["statements"] if s["kind"] == "shape")
    exact = (7 * joins + 5) // 10 - 2
    add("step_census", "joins", "about seven breakpoints in ten join exactly", curves=every, breakpoints=joins,
        bins=[{"to": "0", "count": exact}, {"from": "0.001", "count": joins - exact}],
        interpretation="'about seven in ten' read as %d of the %d breakpoints: seven tenths rounded, less the top "
                       "breakpoints of band 1000's two lightest rows, whose five-decimal slopes cannot meet their "
                       "knot at 45 degC on the constant's decimals; the steps of the others at least the constant "
                       "terms' last decimal" % (exact, joins))
    add("coef_examples", "examples.c2", "c2 such as 0.06, -1.44 and 4.5", curves=every, coef="c2",
        values=["0.06", "-1.44", "4.5"])
    add("coef_examples", "examples.c0", "c0 such as 6524.5 and 4489.167", curves=every, coef="c0",
        values=["6524.5", "4489.167"])
    add("coef_examples", "examples.c1", "top end slopes such as 122.66667 and -5.33333", curves=five, coef="c1",
        values=["122.66667", "-5.33333"])


def _same_polynomials_and_shifted_grid(add, every):
    """The neighbouring pieces of one polynomial, and the pieces on the shifted grid."""
    add("same_polynomial", "same", "one polynomial in two neighbouring pieces exactly in band 0 slots 6 and 7 (-30 to "
        "-10 degC), band 0 slot 14 and band 1000 slot 2 (below -40), band 3000 slot 15 and band 5000 slot 14 (-50 to "
        "-30)", curves=every, at=[[c(0, 6), "-20"], [c(0, 7), "-20"], [c(0, 14), "-50"], [c(1000, 2), "-50"],
                                  [c(3000, 15), "-40"], [c(5000, 14), "-40"]])
    for band, slot, d in ((2000, 7, 1), (3000, 8, 1), (4000, 9, 2), (5000, 8, 1), (5000, 10, 1)):
        add("piece_degree", "shifted.%s" % c(band, slot), "band %d slot %d on the shifted grid: the piece from -50 to "
            "-35 degC is %s" % (band, slot, "quadratic" if d == 2 else "linear"), curve=c(band, slot), x="-50",
            degree=d)


def _largest_step(add, every):
    """The largest step at a breakpoint, band 3000 slot 4's, and the pieces around it."""
    add("steps_below", "steps", "at a breakpoint the two pieces differ by at most 1.667 ft, the largest at band 3000 "
        "slot 4 at 20 and 30 degC", curves=every, limit="1.667",
        skip=[{"curve": c(3000, 4), "x": "20"}, {"curve": c(3000, 4), "x": "30"}])
    add("breakpoint", "step.b03000.s04.20", "band 3000 slot 4 at 20 degC: 7183.333 ft (upper piece), 7185 ft below",
        curve=c(3000, 4), x="20", above="7183.333", below="7185", tol="0.0005")
    add("breakpoint", "step.b03000.s04.30", "band 3000 slot 4 at 30 degC: 8363 ft, 8361.333 ft below",
        curve=c(3000, 4), x="30", above="8363", below="8361.333", tol="0.0005")
    add("piece_between", "piece.b03000.s04.20", "band 3000 slot 4 from 20 degC: 117.8*T + 4827.333", curve=c(3000, 4),
        lo="20", hi="30", coefs={"c0": "4827.333", "c1": "117.8"})
    add("end_piece", "last.b03000.s04", "band 3000 slot 4 from 30 degC: 131.6*T + 4415", curve=c(3000, 4),
        applies="T>=30", coefs={"c0": "4415", "c1": "131.6"})


def _stated_values(b, add, tol):
    """Values the sheet states, and its worked weight interpolation."""
    for cv, x, v in ((c(0, 0), "15", "6982"), (c(0, 16), "15", "4673"), (c(0, 0), "20", "7105"),
                     (c(0, 0), "-60", "5377"), (c(0, 0), "55", "11208"), (c(4000, 0), "35", "11580"),
                     (c(4000, 1), "35", "11580"), (c(4000, 0), "40", "12306"), (c(4000, 1), "40", "12349"),
                     (c(6000, 3), "35", "12148"), (c(6000, 2), "35", "11978"), (c(5000, 0), "35", "12773"),
                     (c(5000, 1), "35", "12613"), (c(5000, 2), "35", "12090"), (c(0, 12), "30", "5231"),
                     (c(0, 12), "45", "5180")):
        values.value_statement(b, cv, x, v, "%s at %s degC: %s ft" % (cv, x, v), tol)
    add("combo", "worked.w30500", "band 0 at 15 degC, 30500 lb: 5366 ft after the weight interpolation",
        terms=[{"curve": c(0, 6), "x": "15", "weight": "0.5"}, {"curve": c(0, 7), "x": "15", "weight": "0.5"}],
        value="5366", tol=tol)


def _crossings(add):
    """Where one row rises above another, and band 6000 below band 5000."""
    add("level_crossing", "cross.b04000", "band 4000: slot 1 above slot 0 from 35 degC, where their end pieces meet",
        curves=[[c(4000, 1), c(4000, 0)]], direction="up", lo="20", hi="60", at="35", tol="0.005", stays=True,
        interpretation="from the later top breakpoint of the two rows (20 degC) on")
    add("level_crossing", "cross.b06000", "band 6000: slot 3 the larger of slots 2 and 3 above about 30.9 degC",
        curves=[[c(6000, 3), c(6000, 2)]], direction="up", lo="15", hi="60", at="30.9", tol="0.05", stays=True,
        interpretation="from slot 3's top breakpoint (15 degC) on; 'about 30.9' read to 0.05 degC")
    for k, at, t in ((0, "30", "0.5"), (1, "30", "0.5"), (2, "32.3", "0.05")):
        add("level_crossing", "alt.b06000.s%02d" % k, "slot %d: band 6000 below band 5000 above about %s degC" %
            (k, at), curves=[[c(6000, k), c(5000, k)]], direction="down", lo="0", hi="60", at=at, tol=t, stays=True,
            interpretation="'about 30' read to 0.5 degC, 32.3 to 0.05; checked from 0 degC")
    for k in range(6, 14):
        add("level_crossing", "alt.cold.b06000.s%02d.down" % k, "slot %d: band 6000 below band 5000 from about -38 "
            "degC" % k, curves=[[c(6000, k), c(5000, k)]], direction="down", lo="-50", hi="-20", at="-38", tol="1",
            interpretation="'about -38' read to 1 degC (the stretch itself lies inside -38.5 to -33.5, the "
                           "band order's exception); from -50 degC, where band 6000 is the longer")
        add("level_crossing", "alt.cold.b06000.s%02d.up" % k, "slot %d: band 6000 above band 5000 again from about "
            "-34 degC" % k, curves=[[c(6000, k), c(5000, k)]], direction="up", lo="-37", hi="-20", at="-34", tol="1",
            stays=True, interpretation="'about -34' read to 1 degC, up to -20 degC")


def _weight_order_to_top_breakpoints(b, add):
    """The rows do not always fall with weight beyond their top breakpoints (the sheet's
    cases: band 4000 slots 0 and 1 from 35 degC, band 6000 slots 2 and 3 from about 30.9):
    up to them they do."""
    top = {s["curve"]: s["bp"][-1] for s in b.cat["statements"] if s["kind"] == "shape"}
    for band in DESC.bands:
        spans = {}
        for k, n in zip(DESC.slots, DESC.slots[1:]):
            spans.setdefault(top[c(band, k)], []).append((k, n))
        for t, ks in sorted(spans.items(), key=lambda i: F(i[0])):
            add("pair_order", "weight_order.b%05d.to%s" % (band, t), "band %d: from -50 degC up to the heavier row's "
                "top breakpoint (%s degC) no row gives more than the next heavier one (slots %s)" % (
                    band, t, ", ".join("%d/%d" % kn for kn in ks)),
                pairs=[[c(band, k), c(band, n)] for k, n in ks], lo="-50", hi=t, tol="0",
                interpretation="'the curves do not always fall with weight where they run beyond their top "
                               "breakpoints': inside them, from the first breakpoint to the heavier row's top one, "
                               "they do (a lighter row not above the next heavier one, equal allowed); the cases "
                               "the sheet lists lie beyond the heavier row's top breakpoint")


def _altitude_order(add):
    """The chart lists where a higher band is not the longer; everywhere else field lengths
    grow with altitude."""
    free = {}
    for k, at in ((0, "29.5"), (1, "29.5"), (2, "32.25")):
        free[(6000, k)] = ({"from": at}, "but above about %s degC (band 6000 the shorter there)" % at)
    for k in range(6, 14):
        free[(6000, k)] = ({"from": "-38.5", "to": "-33.5"}, "but from about -38 to -34 degC (band 6000 the "
                                                             "shorter there)")
    for band in DESC.bands[1:]:
        for k in DESC.slots:
            e, but = free.get((band, k), ({}, ""))
            up, down = c(band, k), c(band - 1000, k)
            add("pair_order", "alt_order.b%05d.s%02d" % (band, k), "band %d holds the longer field length than band "
                "%d in slot %d from -50 to 50 degC%s" % (band, band - 1000, k, (" " + but) if but else ""),
                pairs=[[up, down]], lo="-50", hi="50", tol="0",
                exceptions=[dict(e, pair=[up, down])] if e else [],
                interpretation="the chart lists the places where a higher band is not the longer (band 6000 below "
                               "band 5000 in slots 0 to 2 when hot and in slots 6 to 13 near -36 degC); elsewhere "
                               "field lengths grow with altitude. The listed places are free from the stated onset "
                               "less its reading (0.5 degC, 0.05 for 32.3)")


CHARTS = ["tofl_wet_f12_lo", "tofl_wet_f12_hi"]


def design():
    """Both wet flaps-12 charts at once (band 6000 is one table for both),
    shaped like the dry flaps-0 rows of the same band and weight, then laid
    on the decimals the sheets state; where the descriptor seeds them from
    their shipped tables, those tables and the steps after the seed that the
    descriptor asks for (`distance.designed`)."""
    if seeded.wanted(CHARTS):
        return designed(CHARTS)
    return designed_on_lattice(["tofl_wet_f12_lo", "tofl_wet_f12_hi"], like=["tofl_f00_lo@63fd4602927b", "tofl_f00_hi@63fd4602927b"],
                               sparse=True)


def generate(cat):
    return design()[cat["chart"]]
