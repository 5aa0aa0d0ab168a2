"""Wet takeoff distance, flaps 0, bands 0 to 6000 ft: the tabular statements
of its data sheet through the sheet adapters (the prose is still to come),
with the upper chart's rows of band 6000, which this chart holds."""
from decimal import Decimal
from fractions import Fraction as F

from chartgen.statements.from_sheet import shapes, values, cells, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.distance.run import designed
from chartgen.core.sheet import section

DESC = descriptor.load("tofl_wet_f00_lo")
DRY = descriptor.load("tofl_f00_lo")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    shapes.ladder(b, cells.find(t, "slots", "breakpoints", "pieces per slot"))
    values.values(b, cells.find(t, "slot", "row (lb)", "1000", caption="15 °C in every band"))
    values.values(b, cells.find(t, "slot", "row (lb)", "°C", caption="Band 0 at"))
    table = cells.find(t, "interval", "piece", caption="band 0")
    band, slot = cells.caption_curve(table[0])
    pieces.pieces(b, table, DESC.curve(band, slot), shape=False)
    # band 6000 is this chart's; the upper chart's sheet states its rows too
    upper = section(doc, descriptor.load("tofl_wet_f00_hi").sections[0])
    values.values(b, cells.find(upper, "slot", "weight (lb)", "7000", caption="15 °C in every band"))
    values.values(b, cells.find(upper, "slot", "°C", caption="Band 6000 at"))
    table = cells.find(upper, "interval", "piece", caption="band 6000")
    pieces.pieces(b, table, DESC.curve(*cells.caption_curve(table[0])), shape=False)
    prose(b)
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
        if s["id"] in CONFLICTS:
            s["conflict"] = CONFLICTS[s["id"]]
    return b.cat


# Statements the designed table does not meet yet, with the reason.
PENDING = {}
# Two statements of the sheets that cannot both hold, the weaker one's id and the reason.
CONFLICTS = {"tofl_wet_f00_lo.dry_cross.b00000": "the lightest row of band 0 cannot fall below the dry one by 55.0 "
             "degC: wet slot 16 gives 4910 ft at 45 degC (stated) and its last piece from 45 degC falls 6.0 ft per degC "
             "(stated), 4850 ft at 55 degC, against the dry slot 16's stated 3936 ft at 55 degC; on these lines the "
             "two meet only near 97.7 degC",
             "tofl_wet_f00_lo.dry_cross.b06000": "the stated last pieces of band 6000 slot 16, wet (5631 - 6.0*T from "
             "35 degC) and dry (slope 59.33333 from 35 degC, 5596.9665 ft at 50 degC), meet at 45.93 degC, not 46.0"}
# The lightest rows of bands 1000 to 5000 are stated at 15 degC (4969.3, 5141, 5277, 5361 and 5426 ft) and no
# row falls by more than 221.7 ft, so by 50 degC they lie at 4747.6, 4919.3, 5055.3, 5139.3 and 5204.3 ft or
# higher, and on their stated last pieces (6.0, 6.0, 5.0, 8.5 and 4.8 ft per degC) far above the dry rows at
# the stated crossings (4270.3, 4289.4, 4568.5, 4688.8 and 4889.9 ft at 56.2, 51.9, 49.9, 48.8 and 45.3 degC).
# The size of a stated fall ranks above the temperature of a stated crossing: a figure that falls further
# than the sheet says is a wrong figure, a wet row that meets the dry one later is none (the entry takes the
# larger of the two).
for x, at, fifteen, least in ((1000, "56.2", "4969.3", "4747.6"), (2000, "51.9", "5141", "4919.3"),
                              (3000, "49.9", "5277", "5055.3"), (4000, "48.8", "5361", "5139.3"),
                              (5000, "45.3", "5426", "5204.3")):
    CONFLICTS["tofl_wet_f00_lo.dry_cross.b%05d" % x] = (
        "the lightest row of band %d cannot meet the dry one at %s degC: it is stated at %s ft at 15 degC and falls "
        "by no more than the largest fall, 221.7 ft, so it lies at %s ft or more up to 50 degC and falls on from "
        "there by its stated last slope, far above the dry row; the largest fall holds, this crossing yields" %
        (x, at, fifteen, least))


def dec(f):
    return str(Decimal(f.numerator) / Decimal(f.denominator))


def c(band, slot):
    return DESC.curve(band, slot)


def band(x):
    return [c(x, s) for s in DESC.slots]


def prose(b):
    """The chart's prose, sentence by sentence: each step adds its statements through `add`, which puts the
    chart's name before their ids."""
    every = [x for g in b.cat["groups"] for x in g["curves"]]
    cubic = [(c(5000, 8), "-50"), (c(5000, 10), "-50"), (c(6000, 0), "-50"), (c(6000, 11), "-50"),
             (c(6000, 13), "-50")]
    tol = DESC.tol("value")

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    _pieces_by_degree(add, every, cubic)
    _stated_pieces_and_coefficients(add, every)
    _steps_range_and_stated_values(add, every, tol)
    _weight_order(add)
    _steps_between_rows(add)
    _end_slopes_and_peaks(add)
    _against_dry(add)
    _falls_and_dips(add, every)


def _pieces_by_degree(add, every, cubic):
    """Linear first and last pieces; pieces by degree, the cubics placed."""
    add("placement", "ends", "the first and the last piece of every slot are linear", curves=every,
        rules=[{"select": {"position": "first"}, "degrees": [1]}, {"select": {"position": "last"}, "degrees": [1]}])
    add("degree_counts", "degrees", "1305 pieces: 629 linear, 671 quadratic, 5 cubic, none constant, none higher",
        curves=every, degrees={"0": 0, "1": 629, "2": 671, "3": 5})
    add("degree_places", "cubics", "the cubic pieces all lie on -50 <= T < -35: band 5000 slots 8 and 10, band 6000 "
        "slots 0, 11 and 13", curves=every, degree=3, pieces=[list(p) for p in cubic])


def _stated_pieces_and_coefficients(add, every):
    """The pieces the sheet writes out, the top breakpoints in order, the coefficients'
    digits and examples."""
    for cv, lo, hi, coefs in ((c(2000, 13), "30", "40", {"c0": "5388", "c2": "-0.04"}),
                              (c(6000, 15), "-10", "0", {"c0": "5587", "c2": "-0.52"}),
                              (c(0, 1), "30", "40", {"c0": "4740.2", "c1": "143.5"}),
                              (c(0, 9), "15", "25", {"c0": "5450", "c1": "-32.3", "c2": "1.3"})):
        add("piece_between", "piece.%s.%s" % (cv, lo), "%s on %s <= T < %s: %s" % (cv, lo, hi, coefs), curve=cv,
            lo=lo, hi=hi, coefs=coefs)
    add("form_counts", "no_linear_term", "exactly two quadratic pieces have no linear term", curves=every,
        forms=[{"degree": 2, "match": {"c1": "0"}, "count": 2}])
    add("breakpoint_order", "tops", "heavier rows end their list at lower temperatures, and the highest breakpoint "
        "falls with the band", rows=[band(x) for x in DESC.bands])
    add("end_piece", "last.b00000.s01", "band 0 slot 1 above 51.7 degC: 4214 + 156.6*T", curve=c(0, 1),
        applies="T>=40", coefs={"c0": "4214", "c1": "156.6"})
    add("same_polynomial", "same", "one polynomial in two neighbouring pieces only in band 0 slot 15, band 2000 slots "
        "10 and 15, band 4000 slot 8 (the breakpoint between them ours: -30 degC)", curves=every,
        at=[[c(0, 15), "-30"], [c(2000, 10), "-30"], [c(2000, 15), "-30"], [c(4000, 8), "-30"]])
    add("precision", "decimals", "decimal coefficients of up to nine significant digits (at most 4, 5, 7 and 9 "
        "decimals in c0 .. c3)", curves=every, decimals={"c0": 4, "c1": 5, "c2": 7, "c3": 9}, exceptions=[])
    add("coef_examples", "examples.c1", "coefficients such as 157.66667, -5.66667 and 1658.63333", curves=every,
        coef="c1", values=["157.66667", "-5.66667", "1658.63333"])
    add("coef_examples", "examples.c3", "coefficients such as 0.306666667", curves=every, coef="c3",
        values=["0.306666667"])


def _steps_range_and_stated_values(add, every, tol):
    """The largest steps at breakpoints, the range of values, no constant piece, and the
    values the sheet states."""
    add("steps_below", "steps", "at every breakpoint the pieces meet within 2.2 ft; the largest steps are band 0 "
        "slot 1 at 30 and 40 degC", curves=every, limit="2.2", skip=[{"curve": c(0, 1), "x": "30"},
                                                                      {"curve": c(0, 1), "x": "40"}])
    add("breakpoint", "step.30", "band 0 slot 1 at 30 degC: 9045.2 above, 9043 below", curve=c(0, 1), x="30",
        below="9043", above="9045.2", tol=tol)
    add("breakpoint", "step.40", "band 0 slot 1 at 40 degC: the same step the other way", curve=c(0, 1), x="40",
        step="-2.2", tol=tol)
    add("value_extent", "range", "values from 3939.8 ft (band 0, slot 16, -50 degC) to 18768 ft (band 6000, slot 0, "
        "50 degC)", curves=every, lo="-50", hi="50", min="3939.8", max="18768")
    add("constant_pieces", "constants", "no piece is constant", curves=every, at=[])
    for cv, x, v, t in ((c(0, 16), "-50", "3939.8", tol), (c(6000, 0), "50", "18768", tol),
                        (c(0, 0), "-60", "6135", tol), (c(0, 0), "50", "12065", tol), (c(0, 0), "55", "12786", tol),
                        (c(0, 1), "55", "12827", tol), (c(6000, 0), "-40", "7714.000112", "0.0000005"),
                        (c(1000, 11), "30", "5413", tol), (c(1000, 11), "32.75", "5374.3", tol)):
        add("value", "prose.%s.t%s" % (cv, x), "%s at %s degC: %s ft" % (cv, x, v), curve=cv, x=x, value=v, tol=t)


def _weight_order(add):
    """The values falling with weight band by band, but band 0's slot 1 above slot 0."""
    for x in DESC.bands:
        rows = band(x)
        exc = [{"pair": [rows[0], rows[1]], "from": "51.6935483", "gap": "0.0000002",
                "reversed": True}] if x == 0 else []
        add("pair_order", "weight_order.b%05d" % x, "band %d: from -60 to 60 degC the values fall from slot 0 to slot "
            "16%s" % (x, ", but slot 1 above slot 0 above 51.7 degC" if exc else ""),
            pairs=[[rows[k], rows[k + 1]] for k in range(16)], lo="-60", hi="60", exceptions=exc)
    add("crossing", "cross.b00000", "band 0: slot 1 (4214 + 156.6*T) above slot 0 (4855 + 144.2*T) from 51.7 degC",
        above=c(0, 0), below=c(0, 1), at="3205/62", lo="-60", hi="60", eps="0.001")


def _steps_between_rows(add):
    """Steps from row to row at 15 and 40 degC, and the knee between the two regimes."""
    for k, (x, v) in enumerate(zip((0, 1000, 2000), ("225", "116", "93"))):
        add("combo", "knee.b%05d" % x, "band %d at 15 degC: the step from 30000 to 29000 lb is %s ft" % (x, v),
            terms=[{"curve": c(x, 7), "x": "15", "weight": "1"}, {"curve": c(x, 8), "x": "15", "weight": "-1"}],
            value=v, tol="0.05")
    weights = [str(DESC.row_values[k]) for k in DESC.slots]
    for x, k in ((0, 7), (1000, 7), (2000, 7), (3000, 8), (4000, 9), (5000, 10), (6000, 11)):
        add("knee", "knee_at.b%05d" % x, "two regimes along the weight rows: at 15 degC the fall is 369 to 800 ft per "
            "1000 lb above the knee and 57 to 80 below it, the knee at %d lb in band %d" % (DESC.row_values[k], x),
            rows=[c(x, j) for j in DESC.slots], weights=weights, x="15", knee=c(x, k), above_min="368.95",
            below_max="80.05", skip_last=x <= 3000, interpretation="to the 0.05 ft of the stated values; the last "
            "step, larger again in bands 0 to 3000, left out there")
    for t, k in (("30", 9), ("40", 11)):
        add("knee", "knee_at.b00000.t%s" % t, "in band 0 the knee lies at %d lb at %s degC" % (DESC.row_values[k], t),
            rows=[c(0, j) for j in DESC.slots], weights=weights, x=t, knee=c(0, k), above_min="200",
            below_max="100", skip_last=True, interpretation="falling steeply: at least 200 ft per 1000 lb; only "
            "slightly: at most 100 ft per 1000 lb (the sheet gives the two regimes' figures at 15 degC only); the last "
            "step, larger again in band 0, left out")
    for x, v in zip((0, 1000, 2000, 3000), ("97", "118.7", "140", "94")):
        add("combo", "last_step.b%05d" % x, "band %d at 15 degC: the step from 22000 to 21000 lb is %s ft" % (x, v),
            terms=[{"curve": c(x, 15), "x": "15", "weight": "1"}, {"curve": c(x, 16), "x": "15", "weight": "-1"}],
            value=v, tol="0.05")
    rows = DESC.row_values
    for k, v in enumerate(("1175", "822.2", "908", "1010", "788", "880")):
        dw = F(rows[k] - rows[k + 1]) / 1000  # the step per 1000 lb times the rows' spacing
        add("combo", "hot_steps.b05000.%d" % k, "band 5000 at 40 degC: %s ft per 1000 lb from slot %d to %d" %
            (v, k, k + 1), terms=[{"curve": c(5000, k), "x": "40", "weight": "1"},
                                  {"curve": c(5000, k + 1), "x": "40", "weight": "-1"}],
            value=dec(F(v) * dw), tol=dec(F("0.05") * dw))


def _end_slopes_and_peaks(add):
    """End slopes of the heaviest and the lightest rows, where slot 0's slope passes 100 ft
    per degC and where slot 16 is highest."""
    for x, first, last, light in zip(DESC.bands, ("24", "24.5", "25.25", "26.25", "26.5", "27.5", "23.5"),
                                     ("144.2", "162.8", "173.0", "173.2", "176.2", "184.2", "201.6"),
                                     ("-6.0", "-6.0", "-6.0", "-5.0", "-8.5", "-4.8", "-6.0")):
        for cv, end, sl, what in ((c(x, 0), "first", first, "slot 0 below -50 degC"),
                                  (c(x, 0), "last", last, "slot 0, last piece"),
                                  (c(x, 16), "last", light, "slot 16, last piece")):
            add("end_slope", "slope.%s.%s" % (cv, end), "band %d, %s: %s ft per degC" % (x, what, sl), curve=cv,
                end=end, slope=sl)
    for x, t100, peak in zip(DESC.bands, ("25.1", "20.0", "14.8", "10.3", "5.7", "0.0", "-5.9"),
                             ("29.1", "25.4", "20.0", "16.1", "12.9", "8.0", "9.0")):
        add("level_crossing", "slope100.b%05d" % x, "band %d: the slope of slot 0 passes 100 ft per degC at %s degC"
            % (x, t100), curves=[c(x, 0)], of="slope", level="100", direction="up", lo="-60", hi="60", at=t100,
            tol="0.05")
        add("extreme_at", "peak.b%05d" % x, "band %d: slot 16 is highest at %s degC" % (x, peak), curve=c(x, 16),
            which="max", lo="-50", hi="50", at=peak, tol="0.05")


def _against_dry(add):
    """Against the dry-runway distances: longer by the stated shares and feet, falling below
    them only above 45 degC."""
    dry = "tofl_f00_lo"
    pairs = {s: [[c(x, s), DRY.curve(x, s)] for x in DESC.bands] for s in DESC.slots}
    for key, slots, share, ft in (("heavy", range(8), ("106.5", "108.3"), ("-897", "-360")),
                                  ("light", (15, 16), ("130.1", "130.9"), ("-1295", "-1134"))):
        cv = [p for s in slots for p in pairs[s]]
        add("cross_ratio", "dry_share.%s" % key, "at 15 degC slots %d to %d exceed the dry-runway distance by %s to "
            "%s %%" % (slots[0], slots[-1], dec(F(share[0]) - 100), dec(F(share[1]) - 100)), chart=dry, curves=cv, lo="15", hi="15",
            min=share[0], max=share[1], tol="0.05")
        add("cross_between", "dry_ft.%s" % key, "at 15 degC slots %d to %d exceed the dry-runway distance by %s to "
            "%s ft" % (slots[0], slots[-1], ft[1][1:], ft[0][1:]), chart=dry, curves=cv, lo="15", hi="15", step="1",
            min=ft[0], max=ft[1], least=ft[0], greatest=ft[1], tol="0.5")
    add("cross_ratio", "dry_below", "from -80 up to 45 degC no value lies below the dry one", chart=dry,
        curves=[p for s in DESC.slots for p in pairs[s]], lo="-80", hi="45", min="100")
    for x, at in zip(DESC.bands, ("55.0", "56.2", "51.9", "49.9", "48.8", "45.3", "46.0")):
        add("level_crossing", "dry_cross.b%05d" % x, "band %d: above 45 degC the lightest rows fall below the dry "
            "ones, first at %s degC" % (x, at), chart=dry, curves=[[c(x, s), DRY.curve(x, s)] for s in DESC.slots],
            level="0", direction="down", lo="45", hi="60", at=at, tol="0.05",
            **({} if x == 0 else {"curve": c(x, 16), "interpretation": "the first row to fall below is the lightest"}))


def _falls_and_dips(add, every):
    """The falls beyond the light rows' highest values, and the dips."""
    add("fall", "fall.b04000.s15", "band 4000 slot 15 falls 221.7 ft from its highest value at 7.8 degC to 50 degC",
        curves=[c(4000, 15)], window=["-50", "50"], start=[["7.8", "0.05"], ["7.8", "0.05"]],
        end=[["50", "0"], ["50", "0"]], most={"fall": "221.7", "tol": "0.05"})
    add("extreme_at", "peak.b04000.s15", "band 4000 slot 15 has its highest value at 7.8 degC", curve=c(4000, 15),
        which="max", lo="-50", hi="50", at="7.8", tol="0.05")
    add("behaviour_counts", "largest_fall", "the light rows fall beyond their highest value; the largest such fall is "
        "221.7 ft (band 4000 slot 15)", curves=every, window=["-50", "50"], falls={"most": "221.7", "tol": "0.05"},
        interpretation="no row falls by more than 221.7 ft from -50 to 50 degC, and some row by that much")
    add("fall", "dip.b01000.s11", "band 1000 slot 11 dips from 5413 ft at 30 degC to 5374.3 ft at 32.75 degC and "
        "rises again above", curves=[c(1000, 11)], window=["25", "40"], start=[["30", "0"], ["30", "0"]],
        end=[["32.75", "0.005"], ["32.75", "0.005"]], most={"fall": "38.7", "tol": "0.01"})
    add("fall", "cold_dips.b06000", "band 6000 slots 3 to 11 dip in the cold, by up to 57.2 ft (slot 8)",
        curves=[c(6000, k) for k in range(3, 12)], window=["-50", "-28"], start=[["-44", "0"], ["-28", "0"]],
        end=[["-44", "0"], ["-28", "0"]], most={"fall": "57.2", "tol": "0.05", "curve": c(6000, 8)})
    add("fall", "cold_dip.b06000.s08", "band 6000 slot 8 dips from -43.5 to -37.7 degC", curves=[c(6000, 8)],
        window=["-50", "-28"], start=[["-43.5", "0.05"], ["-43.5", "0.05"]], end=[["-37.7", "0.05"],
                                                                                  ["-37.7", "0.05"]],
        most={"fall": "57.2", "tol": "0.05"})


def design():
    """Both wet charts at once (band 6000 is one table for both), shaped like
    the dry-runway rows of the same band and weight."""
    return designed(["tofl_wet_f00_lo", "tofl_wet_f00_hi"], like=["tofl_f00_lo@63fd4602927b", "tofl_f00_hi@63fd4602927b"])


def generate(cat):
    return design()[cat["chart"]]
