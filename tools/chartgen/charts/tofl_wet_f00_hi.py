"""Wet takeoff distance, flaps 0, bands 7000 to 14000 ft (band 6000 is the
lower chart's): the tabular statements of its data sheet through the sheet
adapters (the prose is still to come)."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, shapes, values
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

DESC = descriptor.load("tofl_wet_f00_hi")


def grids(text):
    """The two breakpoint grids the data sheet names, in its order."""
    found = re.findall(r"the [\w-]+ grid ((?:-?\d+, )+-?\d+)", cells.clean(text))
    return [[int(x) for x in g.split(", ")] for g in found]


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    cells.rows_table(b, cells.find(t, "slot", "16", caption="data held as code"))
    top = shapes.tops(b, cells.find(t, "band", "offset-grid slots"), grids(t))
    lower = shapes.ladder(Builder.for_chart("tofl_wet_f00_lo"),
                      cells.find(section(doc, descriptor.load("tofl_wet_f00_lo").sections[0]), "slots", "breakpoints",
                              "pieces per slot"))
    for band in DESC.shared_bands:  # the lower chart's band: both sheets must give it the same breakpoints
        for s in DESC.slots:
            c = DESC.curve(band, s)
            if top[c] != lower[c]:
                raise ValueError("band %d slot %d: breakpoints %s here, %s in the lower chart" % (band, s, top[c],
                                                                                                  lower[c]))
    values.values(b, cells.find(t, "slot", "weight (lb)", "7000", caption="15 °C in every band"))
    prose(b, top)
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return b.cat


# Statements the designed table does not meet yet, with the reason.
PENDING = {}


def c(band, slot):
    return DESC.curve(band, slot)


# Above its top a heavier row falls below the next lighter one (band: slot, from degC)
CROSSINGS = {8000: [(1, "21.9")], 9000: [(0, "11.4")], 10000: [(0, "10"), (4, "40.5")], 13000: [(0, "6.4"), (2, "12.4")],
             14000: [(3, "-3.2")]}
PIECES = {6000: [7, 10], 7000: [7, 10], 8000: [7, 9], 9000: [6, 9], 10000: [6, 9], 11000: [5, 9], 12000: [5, 9],
          13000: [4, 8], 14000: [3, 8]}  # breakpoints per row: pieces less one
FLOOR = {6000: 11, 7000: 12, 8000: 13, 9000: 13, 10000: 14, 11000: 15, 12000: 16}  # lightest rows fall from ~10 degC
LIGHT = {6000: 11, 7000: 12, 8000: 13, 9000: 14, 10000: 14, 11000: 15}  # the light-weight floor at 15 degC


def prose(b, top):
    """The chart's prose, sentence by sentence: each step adds its statements through `add`, which puts the
    chart's name before their ids."""
    bands = DESC.shared_bands + DESC.bands
    every = [c(x, s) for x in bands for s in DESC.slots]
    tol = DESC.tol("value")

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    _pieces_by_degree(add, every)
    _stated_pieces_and_coefficients(add, every)
    _steps_at_breakpoints(add, every, tol)
    add("constant_pieces", "constants", "no constant piece, no constant row", curves=every, at=[])
    _weight_order(add, bands)
    _end_pieces_and_stated_values(add, tol)
    _falls_and_end_slopes(add, every)
    _long_distances(add)
    _against_dry(add)
    _breakpoint_censuses(add, top, bands)


def _pieces_by_degree(add, every):
    """Linear first, end and 5-degree pieces; pieces by degree, the three cubics placed."""
    cubic = [[c(6000, s), "-50"] for s in (0, 11, 13)]
    add("placement", "degrees_by_place", "the first piece, the end piece and every piece spanning 5 degC of every "
        "row are linear", curves=every, rules=[{"select": {"position": p}, "degrees": [1]} for p in ("first", "last")]
        + [{"select": {"width": "5"}, "degrees": [1]}])
    add("degree_counts", "degrees", "1341 pieces: 568 linear, 770 quadratic, 3 cubic, none constant, none higher",
        curves=every, degrees={"0": 0, "1": 568, "2": 770, "3": 3})
    add("degree_places", "cubics", "three cubic pieces: -50 to -35 degC of band 6000 slots 0, 11 and 13",
        curves=every, degree=3, pieces=cubic)


def _stated_pieces_and_coefficients(add, every):
    """The lines stated on two neighbouring intervals, the coefficients' decimals and
    examples."""
    for cv, lo, hi, coefs in ((c(7000, 5), "-50", "-40", {"c0": "7257.2", "c1": "21.5"}),
                              (c(7000, 5), "-40", "-30", {"c0": "7257.2", "c1": "21.5"}),
                              (c(10000, 15), "-40", "-30", {"c0": "6181.2", "c1": "18.7"}),
                              (c(10000, 15), "-30", "-20", {"c0": "6181.2", "c1": "18.7"})):
        add("piece_between", "piece.%s.%s" % (cv, lo), "%s on %s <= T < %s: %s" % (cv, lo, hi, coefs), curve=cv,
            lo=lo, hi=hi, coefs=coefs)
    add("same_polynomial", "same", "the same line on two neighbouring intervals only in band 7000 slot 5 and band "
        "10000 slot 15", curves=every, at=[[c(7000, 5), "-40"], [c(10000, 15), "-30"]])
    add("precision", "decimals", "decimal coefficients used exactly as written (at most 4, 5, 7 and 9 decimals in "
        "c0 .. c3, as in the lower chart)", curves=every, decimals={"c0": 4, "c1": 5, "c2": 7, "c3": 9}, exceptions=[])
    add("coef_examples", "examples.c1", "coefficients such as 1658.63333, 150.33333 and 78.66667", curves=every,
        coef="c1", values=["1658.63333", "150.33333", "78.66667"])


def _steps_at_breakpoints(add, every, tol):
    """The largest steps at breakpoints, every other one smaller."""
    steps = [(c(8000, 11), "20", "7195.0", "7193.3"), (c(8000, 11), "30", "8255.3", "8257.0")]
    for cv, x, below, above in steps:
        add("breakpoint", "step.%s.%s" % (cv, x), "%s at %s degC: %s from the piece above, %s below" %
            (cv, x, above, below), curve=cv, x=x, below=below, above=above, tol=tol)
    for x, st in (("20", "-1.5"), ("30", "1.5")):
        add("breakpoint", "step.b08000.s12.%s" % x, "band 8000 slot 12 at %s degC: a step of 1.5 ft (as slot 11's)" % x,
            curve=c(8000, 12), x=x, step=st, tol="0.05", interpretation="the same sign as slot 11's step there")
    add("steps_below", "steps", "neighbouring pieces meet within 1.7 ft; the largest steps are band 8000 slots 11 and "
        "12 at 20 and 30 degC (1.7 and 1.5 ft)", curves=every, limit="1.5",
        interpretation="every other step smaller than the lesser of those, 1.5 ft",
        skip=[{"curve": c(8000, s), "x": x} for s in (11, 12) for x in ("20", "30")])


def _weight_order(add, bands):
    """The distance falling with weight band by band, the top breakpoints in order, the
    smallest gap and where it lies."""
    add("breakpoint_order", "tops", "the top breakpoint never rises with the weight nor with the band",
        rows=[[c(x, s) for s in DESC.slots] for x in bands])
    for x in bands:
        rows, hi = [c(x, s) for s in DESC.slots], "57" if x <= 7000 else "41" if x == 10000 else "40.5"
        exc = [{"pair": [rows[k], rows[k + 1]], "from": t, "reversed": True} for k, t in CROSSINGS.get(x, [])]
        add("pair_order", "weight_order.b%05d" % x, "band %d: the distance falls from slot 0 to slot 16 from -60 "
            "degC up to %s degC%s" % (x, hi, ", but the listed heavier rows below lighter ones" if exc else ""),
            pairs=[[rows[k], rows[k + 1]] for k in range(16)], lo="-60", hi=hi, tol="0.05", exceptions=exc)
    gap = dict(lo="-60", to_top=True, least="2.7", tol="0.05")
    add("least_gap", "weight_order.gap", "from -60 degC up to the heavier row's top breakpoint each band's distance "
        "falls strictly from slot 0 to slot 16, the smallest gap 2.7 ft", pairs=[[c(x, s), c(x, s + 1)] for x in
        bands for s in range(16)], interpretation="no neighbouring pair closer than 2.65 ft up to the heavier "
        "row's top breakpoint", **gap)
    add("least_gap", "weight_order.gap_at", "the smallest gap, 2.7 ft, lies in band 6000 between 27000 and 26000 lb "
        "near -33 degC", pairs=[[c(6000, 10), c(6000, 11)]], pair=[c(6000, 10), c(6000, 11)], at="-33", at_tol="0.5",
        interpretation="those two rows 2.65 to 2.75 ft apart at a temperature that rounds to -33 degC", **gap)


def _end_pieces_and_stated_values(add, tol):
    """End pieces and values the sheet states."""
    for cv, applies, coefs in ((c(14000, 0), "T>=-30", {"c0": "19576", "c1": "189.2"}),
                               (c(14000, 3), "T>=-20", {"c0": "15128", "c1": "69.2"}),
                               (c(6000, 16), "T>=35", {"c0": "5631", "c1": "-6.0"}),
                               (c(7000, 16), "T>=35", {"c0": "5636", "c1": "-4.0"}),
                               (c(6000, 8), "T>=35", {"c0": "4407.3", "c1": "150.33333"})):
        add("end_piece", "last.%s" % cv, "%s from %s: %s" % (cv, applies[3:], coefs), curve=cv, applies=applies,
            coefs=coefs)
    add("end_slope", "slope.b14000.s02", "band 14000: the three heaviest rows rise at 176 to 189 ft per degC (the "
        "35000-lb row at 176)", curve=c(14000, 2), end="last", slope="176", interpretation="the lightest of the three")
    for cv, x, v in ((c(14000, 0), "20", "23360"), (c(6000, 0), "-60", "7232"), (c(6000, 8), "35", "9668.97")):
        add("value", "prose.%s.t%s" % (cv, x), "%s at %s degC: %s ft" % (cv, x, v), curve=cv, x=x, value=v, tol=tol)
    add("breakpoint", "step.b06000.s08.35", "band 6000 slot 8 at 35 degC: the piece below would give 9669.0",
        curve=c(6000, 8), x="35", below="9669.0", tol="0.05")
    add("combo", "interp.b06000.30500", "band 6000 at 15 degC, 30500 lb: 8135.5 ft, halfway between 31000 and 30000 lb",
        terms=[{"curve": c(6000, 6), "x": "15", "weight": "0.5"}, {"curve": c(6000, 7), "x": "15", "weight": "0.5"}],
        value="8135.5", tol=tol)


def _falls_and_end_slopes(add, every):
    """The falls of the lightest rows and the end slopes: rising but where listed."""
    for x, size, t0, t1 in ((8000, "114", "10", "25"), (9000, "98", "10", "25"), (10000, "220", "10", "25"),
                            (11000, "63", "10", "25"), (12000, "24", "10", "25")):
        exact = "0.05" if x == 10000 else "5"
        add("fall", "fall.%s" % c(x, 16), "band %d: the 21000-lb row falls by %s ft from about %s degC before rising "
            "again" % (x, size, t0), curves=[c(x, 16)], window=["0", "40"], start=[[t0, exact], [t0, exact]],
            end=[[t1, exact], [t1, "10" if x != 10000 else exact]], most={"fall": size, "tol": "0.5"})
    ends = [c(6000, 16), c(7000, 16)]
    add("end_slope_rule", "ends.first", "every first piece rises", curves=every, end="first", slope=["0.00001", None],
        interpretation="a slope of at least 0.00001 ft per degC, the least positive one on the linear term's five "
        "decimals")
    add("end_slope_rule", "ends.last", "the 21000-lb rows of bands 6000 and 7000 have the only end pieces that fall",
        curves=every, end="last", slope=["0.00001", None], interpretation="every other end piece rises: a slope of "
        "at least 0.00001 ft per degC, the least positive one on the linear term's five decimals", **{"except": ends})
    light = [c(x, s) for x, s0 in FLOOR.items() for s in range(s0, 16)]
    about = dict(window=["0", "45"], start=[["5", "0"], ["15", "0"]], end=[["5", "0"], ["45", "0"]], over="1.7")
    add("fall", "fall.floor", "from about 10 degC the lightest rows fall as the temperature rises, by up to 100 ft in "
        "the rows above 21000 lb", curves=[v for v in light if v != c(6000, 11)], most={"fall": "100", "tol": "0.5"},
        interpretation="each row's largest fall starts within 5 degC of 10 degC and is larger than the largest step "
        "between pieces, 1.7 ft (a smaller one is no fall a pilot reads); the largest of these falls is 100 ft",
        **about)
    add("fall", "fall.floor.b06000.s11", "from about 10 degC the lightest rows fall as the temperature rises, from "
        "26000 lb down in band 6000", curves=[c(6000, 11)], interpretation="its largest fall starts within 5 degC of "
        "10 degC and is larger than the largest step between pieces, 1.7 ft", **about)
    add("fall", "fall.light", "in bands 6000 and 7000 the 21000-lb row keeps falling on its end piece", curves=[
        c(6000, 16), c(7000, 16)], window=["0", "50"], start=[["5", "0"], ["15", "0"]], end=[["45", "0"], ["50", "0"]],
        step_tol="0.001",
        interpretation="falling from about 10 degC as the lightest rows do and on through the chart's warm end, "
        "through the rounding of the constants at the breakpoints (up to 0.001 ft)")
    add("end_slope_rule", "slope.b14000.heavy", "band 14000: the three heaviest rows rise from -30 degC at 176 to "
        "189 ft per degC", curves=[c(14000, s) for s in range(3)], end="last", slope=["176", "189.2"],
        interpretation="each end slope within 176 and the stated 189.2")


def _long_distances(add):
    """Where distances above 18000 ft begin, band by band."""
    for x, at, s in ((6000, "46.2", 0), (7000, "42.4", 0), (8000, "38.9", 2), (9000, "33.6", 1), (10000, "30.2", 1),
                     (11000, "23.0", 0), (12000, "15.9", 0), (13000, "15.9", 1), (14000, "-8.3", 0)):
        add("level_crossing", "long.b%05d" % x, "band %d: distances above 18000 ft begin at %s degC in the %d-lb row" %
            (x, at, DESC.row_values[s]), curves=[c(x, k) for k in DESC.slots], level="18000", direction="up",
            lo="-60", hi="60", at=at, tol="0.05", curve=c(x, s))
    add("level_crossing", "long.b14000.heavy", "band 14000: all three heaviest rows above 18000 ft from -3.3 degC",
        curves=[c(14000, k) for k in range(3)], level="18000", direction="up", lo="-60", hi="60", at="-3.3",
        tol="0.05", latest=True)
    add("level_crossing", "long.b14000.s04", "band 14000: the 33000-lb row above 18000 ft from 17.1 degC",
        curves=[c(14000, 4)], level="18000", direction="up", lo="-60", hi="60", at="17.1", tol="0.05")


def _against_dry(add):
    """Against the dry-runway distances at 15 degC: longer, and by the stated shares."""
    for chart, xs in (("tofl_f00_lo", [6000]), ("tofl_f00_hi", DESC.bands)):
        d = descriptor.load(chart)
        pairs = {x: [[c(x, s), d.curve(x, s)] for s in DESC.slots] for x in xs}
        add("cross_between", "dry_ft.%s" % chart, "every value at 15 degC is larger than the dry one, by at least "
            "371 ft (bands %s)" % ("6000" if len(xs) == 1 else "7000 to 14000"), chart=chart,
            curves=[p for x in xs for p in pairs[x]], lo="15", hi="15", step="1", max="-371")
        heavy = [p for x in xs if x < 14000 for p in pairs[x][:11]]
        bounds = dict(min="106.7", max="110.4", tol="0.05") if len(xs) > 1 else dict(min="106.65", max="110.45")
        add("cross_ratio", "dry_share.heavy.%s" % chart, "at 15 degC the rows from 35650 to 27000 lb exceed the dry "
            "ones by 6.7 to 10.4 %", chart=chart, curves=heavy, lo="15", hi="15", interpretation="the shares are "
            "stated to the tenth of a percent: each bound widened by half a tenth, and reached in bands 7000 to "
            "13000 (band 6000's alone lie inside)", **bounds)
    dry = descriptor.load("tofl_f00_hi")
    for key, slots, lo, hi in (("b14000.heavy", range(3), "119.3", "120.3"), ("b14000.s03", [3], "104.5", "104.5"),
                               ("b14000.others", range(4, 17), "107.1", "110.1")):
        add("cross_ratio", "dry_share.%s" % key, "band 14000 at 15 degC: slots %d to %d exceed the dry ones by %s to "
            "%s %%" % (slots[0], slots[-1], "%g" % (float(lo) - 100), "%g" % (float(hi) - 100)), chart="tofl_f00_hi", curves=[[c(14000, s),
            dry.curve(14000, s)] for s in slots], lo="15", hi="15", min=lo, max=hi, tol="0.05")
    low = descriptor.load("tofl_f00_lo")
    add("cross_ratio", "dry_share.floor", "at 15 degC the floor rows exceed the dry ones by up to 30.3 % (band 6000, "
        "21000 lb)", chart="tofl_f00_lo", curves=[[c(6000, s), low.curve(6000, s)] for s in range(LIGHT[6000], 17)],
        lo="15", hi="15", max="130.3", tol="0.05", interpretation="band 6000's floor rows: the largest share is "
        "30.3 %")
    add("cross_ratio", "dry_share.floor.upper", "at 15 degC the floor rows exceed the dry ones by up to 30.3 % "
        "(bands 7000 to 11000)", chart="tofl_f00_hi", curves=[[c(x, s), dry.curve(x, s)] for x, s0 in LIGHT.items()
                                                              if x > 6000 for s in range(s0, 17)],
        lo="15", hi="15", max="130.35", interpretation="no more than the largest, band 6000's, to its tenth")


def _breakpoint_censuses(add, top, bands):
    """Band by band, the breakpoints the rows use."""
    for x in bands:
        tops = sorted({F(top[c(x, s)][-1]) for s in DESC.slots})
        hi = max(tops)
        skip = {F(-45)} | ({F(-35)} if x >= 13000 else set()) | ({F(-25)} if x == 14000 else set())
        union = [str(v) for v in range(-50, int(hi) + 1, 5) if F(v) not in skip]
        add("census", "census.b%05d" % x, "band %d: the rows use every multiple of 5 degC from -50 to %s but %s" %
            (x, hi, sorted(int(v) for v in skip)), curves=[c(x, s) for s in DESC.slots], bp_union=union,
            bp_count=PIECES[x])


def generate(cat):
    from charts.tofl_wet_f00_lo import design
    return design()[cat["chart"]]
