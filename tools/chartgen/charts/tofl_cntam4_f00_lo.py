"""Takeoff distance, flaps 0, wet ice, bands 0 to 6000 ft (band 6000 also
serves the high chart, all but its 26000-lb row, which each chart holds in
its own form): the sheet's tables through the sheet adapters, the prose as
statements of the generic kinds. Band 6000's rows are laid by the high
chart's table of final pieces, its 35650-lb row given by the high chart's
piece table, its 26000-lb row by this chart's own.

Choices where the sheet leaves them open:
- pieces are summed c0 + c1*T + c2*T^2, lowest power first, as the sheet
  writes them;
- where two neighbouring pieces are one line the breakpoint stays, and the
  sheet's counts of pieces count such a pair once; besides the two places
  it names (band 6000, 21000 lb at -40 degC; band 4000, 32000 lb at
  -50 degC) the ten are ours: the 21000-lb rows at -40 degC in bands 0 to
  3000 and 5000 and at -50 degC in band 4000 (whose piece from -40 degC is
  the stated quadratic), the 22000-lb rows at -40 degC in bands 0 to 3000;
- the four lines that lie off both their neighbours span 20 to 30 degC,
  with no breakpoint at 25, each a line, kept a line by the design;
- the five-decimal last slopes are thirds (n/3 to five decimals), as every
  one the sheet writes out is: -5.33333 on a falling row of band 1000,
  161.66667 on a rising one;
- band 0's 21000-lb row breaks where it stops rising and starts to fall
  (40 degC, 7868 ft, then 7855 ft at 45 degC) and at the ends of the pieces
  its turns lie on (10, 20 and 30 degC): one quadratic from 30 to 45 degC
  with its top at 40 degC would pass below the dip it rises from;
- the listed turns are written to two decimals and held to half a unit of
  that digit;
- "no other pair out of order between -70 and 70 degC" holds on the whole
  of that range; "rise everywhere" and the counts of rows that fall are
  read inside it;
- the dips the sheet describes as a class (before a steep rise, at most
  4.05 degC in the rows of 32000 lb and heavier, at most 16 degC in the
  rows of 31000 to 26000 lb) are at most 10 ft deep each (our own bound);
  every other fall is one the sheet states (the 21000-lb rows' turns, the
  lightest rows' hot ends from 20 degC) and is forbidden elsewhere, here
  and in the physical-sense sweep, which lists them with the sheet's words;
- a band is never shorter than the band below it at the same row and
  temperature, nor than the dry runway's distance (our own statements; the
  sheet is silent; every value it states at 15 degC lies 3315 ft or more
  above the dry chart's).

The table is not made yet: the charts stay at the off-chart mark. The joint
design of the two charts (about 30 minutes, the lattice's last touches
included) held 383 of this chart's 395 statements and 234 of the high
chart's 239, before the slow-falling last pieces were held each inside
their range (396 statements since; that design not yet run). Band 6000's 27000-lb row still comes out with its two final
lines as one line at 35 degC (one piece short of the band's count; the
touch that turns such a line breaks a statement that held). Also missed:
the weight order of bands 4000 and 5000's light and heavy rows, the dips
the sheet places (band 5000's 33000-lb row, band 1000's 29000-lb row), the
slow-falling last pieces (up to +10.39 ft per degC), falls the sheet does
not state, band order (band 1000's 21000-lb row 1.8 ft below band 0's) and
band 8000's 21000-lb row, up to 157 ft below band 7000's."""
from decimal import Decimal
from chartgen.statements.from_sheet import shapes as from_sheet_shapes, cells, pieces, census, orders
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.statements import entry_models
from chartgen.core.sheet import section
from chartgen.distance.fit.breakpoints_by_band import census_shapes
from charts import cntam2_pair as cp, tofl_cntam3_f00_lo as snow

DESC = descriptor.load("tofl_cntam4_f00_lo")
HIGH = descriptor.load("tofl_cntam4_f00_hi")
DRY = "tofl_f00_lo"
COLD = ["-50", "-40", "-30", "-20", "-10", "0"]  # where every row changes piece


def c(band, slot):
    return DESC.curve(band, slot)


add = snow.add
not_held = snow.not_held


# where two neighbouring linear pieces are one line: the sheet's two places, then ours
MERGED = ((c(6000, 16), "-40"), (c(4000, 5), "-50")) + tuple(
    (c(band, 16), "-40") for band in (0, 1000, 2000, 3000, 5000)) + ((c(4000, 16), "-50"),) + tuple(
    (c(band, 15), "-40") for band in (0, 1000, 2000, 3000))
# of the high chart (band 6000's one place is the low chart's curve): the sheet's three places, then ours
MERGED_HIGH = ((c(6000, 16), "-40"), (HIGH.curve(7000, 14), "-50"), (HIGH.curve(7000, 14), "-40")) + tuple(
    (HIGH.curve(7000, s), x) for s in (15, 16) for x in ("-50", "-40")) + (
    (HIGH.curve(8000, 16), "-40"), (HIGH.curve(9000, 16), "-40"))


def build(doc):
    t = section(doc, DESC.sections[0])
    high = section(doc, HIGH.sections[0])
    b = Builder.for_chart(DESC.chart)
    # the rows of band 6000 laid by the high chart's table of final pieces (its own 26000-lb row is not ours)
    from_sheet_shapes.final_pieces(b, cells.find(high, "band (ft)", "35650", caption="final linear pieces"), high,
                                   cells.find(high, "band (ft)", "breakpoints", "degrees"), merged=MERGED_HIGH,
                                   theirs=HIGH)
    census.census(b, cells.find(t, "band (ft)", "breakpoints", "degrees"), merge_equal=True)
    cp.sheet_values(b, t)
    pieces.pieces(b, cells.find(t, "oat from", "c0", caption="band 0"), c(0, 0))
    pieces.pieces(b, cells.find(high, "oat from", "c0", caption="35650-lb row in band 6000"), c(6000, 0))
    pieces.pieces(b, cells.find(t, "oat from", "c0", caption="26000-lb row"), c(6000, 11))
    cp.same_band_lines(t, high)
    prose(b)
    # the rows of bands 0 to 5000 on breakpoints of our choosing: each from its band's list, 7 to 12 pieces, the
    # band's pieces as its census counts them
    b.cat["statements"] += census_shapes(b.cat, DESC.sum_order, bp_count=[6, 11],
                                        tops=DESC.data.get("tops_at_breakpoints", False))
    return b.cat


def prose(b):
    every = DESC.curves()
    _pieces(b, every)
    _coefficients(b, every)
    _joins(b, every)
    _shape(b, every)
    _edge_values(b)
    _weight_order(b)
    _light_rows(b)
    _falls(b)
    _band_order(b)
    against_dry(b, DRY)


def _pieces(b, every):
    add(b, "census", "degrees", "a piece is a constant, a line or a quadratic; there is no cubic piece",
        curves=every, max_degree=2, degrees={"3": 0, "4": 0})
    add(b, "census", "pieces", "1233 pieces in all, 711 linear, 521 quadratic and one constant", curves=every,
        pieces=1233, degrees={"0": 1, "1": 711, "2": 521}, merge_equal=True)
    add(b, "count_ranges", "pieces_per_row", "a row has 7 to 12 pieces", groups=[[x] for x in every],
        ranges={"pieces": ["7", "12"]})
    add(b, "census", "cold_breakpoints", "every row changes piece at -50, -40, -30, -20, -10 and 0 degC",
        curves=every, bp_required=COLD)
    add(b, "same_polynomial", "equal_neighbours", "in twelve places the pieces on both sides of one of these "
        "breakpoints are the same line", curves=every, at=[list(p) for p in MERGED])
    # the two given lines, and their pieces as the rows break at -50 and -40 degC
    for x, lo, hi, words, coefs, parts in (
            (c(6000, 16), "-50", "-30", "band 6000, 21000 lb: one line, 9037 + 27*T, from -50 to -30 degC",
             {"c0": "9037", "c1": "27"}, (("-50", "-40"), ("-40", "-30"))),
            (c(4000, 5), None, "-40", "band 4000, 32000 lb: one line, 10626 + 32*T, for all T below -40 degC",
             {"c0": "10626", "c1": "32"}, ((None, "-50"), ("-50", "-40")))):
        add(b, "piece_on", "line.%s" % x, words, curve=x, lo=lo, hi=hi, coefs=coefs)
        for a, z in parts:
            if a is None:
                add(b, "end_piece", "line.%s.first" % x, words, curve=x, applies="T<%s" % z, coefs=coefs)
            else:
                add(b, "piece_between", "line.%s.t%s" % (x, a), words, curve=x, lo=a, hi=z, coefs=coefs)
    add(b, "last_breakpoint_range", "last", "the last breakpoint lies between 0 degC (band 6000, rows 35650 and "
        "35450 lb) and 45 degC", curves=every, min="0", max="45", min_at=[c(6000, 0), c(6000, 1)])
    add(b, "placement", "ends", "the first piece of every row is a line, and so is the last piece of every row "
        "but one (band 6000, 21000 lb, constant)", curves=every,
        rules=[{"select": {"position": "first"}, "degrees": [1]},
               {"select": {"position": "last"}, "degrees": [1],
                "listed": {"pieces": [[c(6000, 16), "35"]], "degrees": [0]}}])
    x = c(6000, 16)
    add(b, "end_piece", "constant.%s" % x, "band 6000, 21000 lb: 8848 ft for every T >= 35 degC", curve=x,
        applies="T>=35", coefs={"c0": "8848"})
    add(b, "piece_between", "below_constant.%s" % x, "band 6000, 21000 lb: 8813 + T from 30 degC", curve=x,
        lo="30", hi="35", coefs={"c0": "8813", "c1": "1"})
    add(b, "breakpoint", "bp.%s.t35" % x, "band 6000, 21000 lb: the piece from 30 degC reaches 8848 at 35 degC",
        curve=x, x="35", below="8848", above="8848", tol="0")
    add(b, "constant_pieces", "constant", "the one constant piece: band 6000, 21000 lb, from 35 degC",
        curves=every, at=[[x, "35", "8848"]])


# five-decimal last slopes: band: (last breakpoint, rows)
FIVE_DECIMALS = {1000: ("45", (8, 9, 11, 12, 13, 15)), 6000: ("35", (11, 13, 14, 15))}


def _coefficients(b, every):
    exc = [{"curve": c(band, s), "piece": "last", "decimals": {"c1": 5}, "exact": True}
           for band, (_, slots) in FIVE_DECIMALS.items() for s in slots]
    add(b, "precision", "decimals", "constants to at most one decimal, factors to two, but ten end-piece slopes "
        "to five decimals", curves=every, decimals={"c0": 1, "c1": 2, "c2": 2}, exceptions=exc)
    add(b, "curve_frames", "five_decimal_ends", "the five-decimal slopes are those of the last pieces from 45 degC "
        "(band 1000) and from 35 degC (band 6000)",
        frames=[[c(band, s), None, at, None] for band, (at, slots) in FIVE_DECIMALS.items() for s in slots])
    for sid, slots, v in (("rising", (8, 9, 11), "161.66667"), ("falling", (12, 13, 15), "-5.33333")):
        add(b, "coef_examples", "five_decimals.example.%s" % sid, "band 1000: end-piece slopes such as %s" % v,
            curves=[c(1000, s) for s in slots], coef="c1", degree=1, values=[v])
    add(b, "coef_examples", "five_decimals.example.b06000", "band 6000: end-piece slopes such as 181.33333 and "
        "-0.66667", curves=[c(6000, s) for s in FIVE_DECIMALS[6000][1]], coef="c1", degree=1,
        values=["181.33333", "-0.66667"])


# the four lines off both their neighbours from 20 to 30 degC: (band, slot, signed offset from the neighbours)
OFF_LINES = ((0, 4, "3.3"), (1000, 4, "-2.3"), (3000, 6, "-2.5"), (3000, 7, "-2.8"))


def _joins(b, every):
    listed = [{"curve": c(band, s), "x": x, "step": str(Decimal(d) * sign)}  # off at 20 degC, back at 30
              for band, s, d in OFF_LINES for x, sign in (("20", 1), ("30", -1))]
    add(b, "census", "joins", "the two pieces of a row that meet at a breakpoint agree there to within 1 ft, "
        "except at four lines between 20 and 30 degC that lie a constant 2.3 to 3.3 ft off both their neighbours",
        curves=every, steps={"tol": "1", "listed": listed, "listed_tol": "0.05"})
    x = c(0, 4)
    add(b, "piece_between", "off_line.%s" % x, "band 0, 33000 lb: 6674.3 + 163.6*T from 20 to 30 degC", curve=x,
        lo="20", hi="30", coefs={"c0": "6674.3", "c1": "163.6"})
    add(b, "breakpoint", "bp.%s.t20" % x, "band 0, 33000 lb: 9946.3 ft at 20 degC against 9943 from below",
        curve=x, x="20", below="9943", above="9946.3", tol="0.05")
    add(b, "breakpoint", "bp.%s.t30" % x, "band 0, 33000 lb: 11582.3 ft just below 30 degC against 11579 at 30",
        curve=x, x="30", below="11582.3", above="11579", tol="0.05")
    for band, s, d in OFF_LINES[1:]:
        words = "band %d, %d lb: a line from 20 to 30 degC, %s ft below both its neighbours" % (
            band, DESC.row_values[s], d.lstrip("-"))
        add(b, "piece_span", "off_line.%s" % c(band, s), words, curve=c(band, s), lo="20", hi="30", degree=1)
        for x, sign in (("20", 1), ("30", -1)):
            add(b, "breakpoint", "bp.%s.t%s" % (c(band, s), x), words, curve=c(band, s), x=x,
                step=str(Decimal(d) * sign), tol="0.05")
    # band 2000's 35450-lb row: its stated values at 35 and 50 degC lie on a line that misses its value at
    # 15 degC by 86 ft, so its last piece begins above 15 degC (our own breakpoint, 20 degC)
    add(b, "curve_frames", "last.%s" % c(2000, 1), "band 2000, 35450 lb: the last piece begins above 15 degC",
        frames=[[c(2000, 1), None, "20", None]], origin="physical")
    add(b, "breakpoint", "bp.b00000.s00.t-50", "band 0, 35650 lb: 8641.8 ft at exactly -50 degC, 8642 ft just "
        "below", curve=c(0, 0), x="-50", above="8641.8", below="8642", tol="0")


# the rows whose last pieces fall slowly: band: slots
SLOW_FALLS = {0: range(12, 17), 1000: range(12, 17), 2000: range(13, 17), 3000: range(13, 17),
              4000: range(14, 17), 5000: (14, 15), 6000: (14, 15)}


def _shape(b, every):
    add(b, "behaviour_counts", "falls", "25 of the 119 rows rise with temperature everywhere; the others fall over "
        "some stretches, and 184 quadratic pieces have their vertex inside their own range", curves=every,
        window=["-70", "70"], rising=25, falling=94, turning={"count": 184, "degree": 2})
    for x, lo, hi, words in ((c(5000, 4), "-11.9", "-7.85", "band 5000, 33000 lb: the longest dip of the rows of "
                              "32000 lb and heavier, from -11.9 to -7.85 degC"),
                             (c(1000, 8), "14.3", "30", "band 1000, 29000 lb: a dip from 14.3 to 30 degC")):
        add(b, "fall", "dip.%s" % x, words, curves=[x], window=["-70", "70"], start=near(lo, "0.05"),
            end=near(hi, "0.05" if "." in hi else "0.5"))
    slow = [c(band, s) for band, slots in SLOW_FALLS.items() for s in slots]
    add(b, "end_slope_range", "slow_falls", "the lightest rows' last pieces fall slowly, with slopes from -6 to "
        "-0.2 ft per degC", curves=slow, last=["-6", "-0.2"])
    add(b, "end_slope_rule", "slow_ends", "the lightest rows' last pieces fall slowly, with slopes from -6 to -0.2 "
        "ft per degC", curves=slow, end="last", slope=["-6", "-0.2"])
    add(b, "end_slope_rule", "rising_ends", "every other last piece rises (band 5000's 21000-lb row with a slope "
        "of +0.2 ft per degC, band 6000's is the constant piece)", curves=[x for x in every if x not in slow],
        end="last", slope=["0", None])
    add(b, "end_slope", "last.%s" % c(5000, 16), "band 5000, 21000 lb: ends with a slope of +0.2 ft per degC",
        curve=c(5000, 16), end="last", slope="0.2")


def near(x, tol):
    """A place written as x, within tol either side."""
    return [[x, tol], [x, tol]]


def _edge_values(b):
    not_held(b, "ChartTOFLCntam4F00Lo", ("500", "7000", "-1000"))
    for x, at, v, tol in ((c(0, 0), "-55", "8482", "0"), (c(0, 0), "55", "19038", "0"),
                          (c(6000, 0), "-55", "9919.25", "0"), (c(6000, 0), "55", "25193", "0"),
                          (c(6000, 16), "55", "8848", "0")):
        add(b, "value", "end.%s.t%s" % (x, at), "%s: %s ft at %s degC on its end piece" % (x, v, at), curve=x, x=at,
            value=v, tol=tol)
    x = c(4000, 16)
    add(b, "piece_between", "cold.%s" % x, "band 4000, 21000 lb: 4632 - 199.4*T - 3.2*T^2 between -40 and -30 degC",
        curve=x, lo="-40", hi="-30", coefs={"c0": "4632", "c1": "-199.4", "c2": "-3.2"})
    add(b, "breakpoint", "bp.%s.t-30" % x, "band 4000, 21000 lb: back to 7734 ft at -30 degC, where the next piece "
        "takes over at 7734.3 ft", curve=x, x="-30", below="7734", above="7734.3", tol="0.05")
    for at, v in (("-40", "7488"), ("-35", "7691")):
        add(b, "value", "cold.%s.t%s" % (x, at), "band 4000, 21000 lb: %s ft at %s degC" % (v, at), curve=x, x=at,
            value=v, tol="0")
    add(b, "extreme_at", "cold_peak.%s" % x, "band 4000, 21000 lb: rises to 7738.28 ft near -31.16 degC", curve=x,
        which="max", lo="-40", hi="-30", at="-31.16", tol="0.005", value="7738.28", value_tol="0.005")
    add(b, "breakpoint", "bp.%s.t20" % c(1000, 5), "band 1000, 32000 lb: exactly 9999 ft at 20 degC, both pieces",
        curve=c(1000, 5), x="20", below="9999", above="9999", tol="0")


# Rows out of weight order: (band, heavier slot, stated onset, its tolerance, values (T, heavier, lighter))
INVERSIONS = ((2000, 0, "33.96", "0.005", (("35", "17169", "17183"), ("50", "20484", "20699"))),
              (5000, 1, "27.25", "0.005", (("30", "18787", "18859"), ("50", "22599", "23195"))),
              (6000, 1, "41.6129", "0.00005", (("45", "22890", "22932"),)),
              (4000, 2, "60.57", "0.005", ()),
              (5000, 3, "59.82", "0.005", ()),
              (6000, 4, "62.73", "0.005", ()))


def _weight_order(b):
    weight_order(b, c, DESC.bands, INVERSIONS, ("-70", "70"), "from %s degC upward")


def weight_order(b, curve, bands, inversions, span, onset_words):
    """The listed rows out of weight order, each from its onset, and every other neighbouring pair in order."""
    lo, hi = span
    desc = b.descriptor
    for band, s, onset, eps, vals in inversions:
        heavy, light = curve(band, s), curve(band, s + 1)
        for x, vh, vl in vals:
            for cv, v in ((heavy, vh), (light, vl)):
                add(b, "value", "inversion.%s.t%s" % (cv, x), "band %d: %s ft at %s degC, the lighter row above" % (
                    band, v, x), curve=cv, x=x, value=v, tol="0.5")
        add(b, "onset_crossing", "onset.%s.%s" % (light, heavy), "band %d: the %d-lb row lies below the %d-lb row "
            % (band, desc.row_values[s], desc.row_values[s + 1]) + onset_words % onset, over=light, under=heavy,
            at=onset, side="above", lo=lo, hi=hi, eps=eps, tol="0.5")
    for band in bands:
        rows = [curve(band, s) for s in desc.slots]
        exc = [{"pair": [curve(band, s), curve(band, s + 1)], "from": onset, "reversed": True, "gap": eps}
               for bd, s, onset, eps, _ in inversions if bd == band]
        add(b, "pair_order", "weight_order.b%05d" % band, "band %d: no other pair of neighbouring rows is out of "
            "order between %s and %s degC" % (band, lo, hi), pairs=[[h, l] for h, l in zip(rows, rows[1:])], lo=lo,
            hi=hi, tol="0", exceptions=exc)


# listed turns of the 21000-lb rows: band, (piece from, to, maximum near, its value), (piece from, to, minimum
# near, its value), the window of the dip
TURNS = ((0, ("10", "20", "19.56", "7845.31"), ("20", "30", "25.12", "7833.99"), ("15", "30")),
         (6000, ("10", "20", "18.44", "8847.78"), ("20", "30", "25.83", "8838.83"), ("10", "30")))


def _light_rows(b):
    for band, (a0, z0, t0, v0), (a1, z1, t1, v1), window in TURNS:
        x = c(band, 16)
        add(b, "extrema", "turns.%s" % x, "band %d, 21000 lb: rises to %s ft near %s degC, dips to %s ft near %s "
            "degC" % (band, v0, t0, v1, t1), curves=[x], window=["-70", "70"],
            listed=[[x, a0, z0, "maximum", t0, v0], [x, a1, z1, "minimum", t1, v1]], complete=False, tol="0.005",
            t_tol="0.005")
        add(b, "fall", "dip.%s" % x, "band %d, 21000 lb: dips from near %s to near %s degC" % (band, t0, t1),
            curves=[x], window=window, start=near(t0, "0.005"), end=near(t1, "0.005"))
    x = c(0, 16)
    for at, v in (("40", "7868"), ("45", "7855"), ("55", "7853")):
        add(b, "value", "hot.%s.t%s" % (x, at), "band 0, 21000 lb: %s ft at %s degC" % (v, at), curve=x, x=at,
            value=v, tol="0")
    add(b, "end_slope", "last.%s" % x, "band 0, 21000 lb: falls slowly from 45 degC (7855 ft there, 7853 ft at "
        "55 degC)", curve=x, end="last", slope="-0.2", bp="45")
    # through steps at breakpoints up to the joins' bound (band 6000's is the high chart's)
    for x, lo, hi, d, tol, words in (
            (c(0, 16), "25.125", "40", "rising", "1", "band 0, 21000 lb: rises to 7868 ft at 40 degC"),
            (c(0, 16), "40", "70", "falling", "1", "band 0, 21000 lb: falls slowly from 40 degC"),
            (c(6000, 16), "25.835", "35", "rising", "0.8", "band 6000, 21000 lb: from its dip up to 8848 ft at 35 "
             "degC")):
        add(b, "monotone", "%s.%s.t%s" % (d, x, lo), words, curve=x, direction=d, lo=lo, hi=hi, step_tol=tol)


DIP_DEPTH = "10"  # our own bound on a dip the sheet describes only as a class


def no_other_falls(b, curves, free, source):
    """Our own, from the sheet's words: no row falls by more than DIP_DEPTH ft between -45 and 55 degC but on the
    stretches where the sheet states or forces a fall (`free`: (curve, from, to))."""
    add(b, "rises", "falls.elsewhere", source, curves=curves, lo="-45", hi="55", over=DIP_DEPTH,
        free=[{"curve": x, "lo": a, "hi": z} for x, a, z in free], origin="physical",
        interpretation="a dip before a steep rise is at most %s ft deep (our own bound); every other fall is "
                       "one the sheet states or its stated values force" % DIP_DEPTH)


def _falls(b):
    free = [(c(0, 16), "19", "26"), (c(0, 16), "40", "55"), (c(6000, 16), "18", "26")]
    free += [(c(band, s), "20", "55") for band, slots in SLOW_FALLS.items() for s in slots]  # the slow hot ends
    no_other_falls(b, DESC.curves(), free, "the rows fall only in dips before a steep rise (at most about 4 degC "
                   "in the rows of 32000 lb and heavier, up to about 16 degC in those of 31000 to 26000 lb), in the "
                   "listed turns of the 21000-lb rows and at the lightest rows' hot ends")


def _band_order(b):
    pairs = [[c(band + 1000, s), c(band, s)] for band in DESC.bands[:-1] for s in DESC.slots]
    orders.band_order(b, "%s.band_order" % DESC.chart, "a band is never shorter than the band below it at the same "
                      "row and temperature", pairs, "-70", "70", "0", origin="physical")


def against_dry(b, dry):
    """Our own (the sheet is silent): never shorter than the dry runway's distance at the same band, row and
    temperature; every value the sheet states at 15 degC lies 3315 ft or more above the dry chart's."""
    cp.against(b, dry, "above", "a takeoff distance on wet ice is never shorter than the dry one at the same "
               "band, weight and temperature", "-50", "55", step="5", theirs=lambda band, slot: "b%d.s%d" % (band, slot))


def design():
    """Both charts at once (band 6000 is one table for both), like the dry rows, on the sheets' decimals."""
    from chartgen.distance.lattice_decimals import designed_on_lattice
    return designed_on_lattice([DESC.chart, HIGH.chart], like=["tofl_f00_lo@dcbe04e", "tofl_f00_hi@dcbe04e"],
                               sparse=True, relay=True)


def generate(cat):
    return design()[cat["chart"]]


def models(ev):
    return {"ChartTOFLCntam4F00Lo": entry_models.chart_procedure(ev, DESC)}
