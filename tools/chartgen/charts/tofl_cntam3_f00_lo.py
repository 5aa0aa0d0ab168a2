"""Takeoff distance, flaps 0, compacted snow, bands 0 to 6000 ft (band 6000
also serves the high chart): the sheet's tables through the sheet adapters,
the prose as statements of the generic kinds. Band 6000 is stated by both
sheets; its rows' layout comes from the high chart's table of final pieces,
its given row from the high chart's piece table.

Choices where the sheet leaves them open:
- pieces are summed c0 + c1*T + c2*T^2, lowest power first, as the sheet
  writes them;
- no two neighbouring pieces of bands 0 to 5000 share one polynomial, so the
  sheet's count of pieces is the same counted either way;
- the five-decimal last slopes of band 1000 are thirds (n/3 to five
  decimals), as every one the sheets write out is;
- a listed turn is its piece's own quadratic on the sheet's decimals: the
  stated value at the stated place, through the values stated on the piece;
- the turn places are written to 0.1 degC, so they are held to half a unit of
  that digit: the rising and falling stretches either side of a turn end
  0.05 degC from the written place;
- "rise everywhere" of the heavy rows is read as within every piece: steps
  down at a breakpoint up to the joins' bound (the sheet's own pieces step
  down by 0.3 ft at -20 degC in band 0 and at -30 degC in band 6000);
- the light rows fall only between -20 and 45 degC (band 6000: -20 and 22),
  no fall larger than the sheet's largest stated one (188.76 ft; band 6000:
  78.57 ft), but for the two rows whose turns are listed, whose falls are
  the stated ones (held to the stated values' last digit);
- a band is never shorter than the band below it at the same row and
  temperature, nor than the dry runway's distance (our own statements; the
  sheet is silent; every value it states lies 486 ft or more above the dry
  chart's).

The design lays the listed turns of the 21000-lb rows (band 0's peak, band
6000's three) as given pieces on the sheet's decimals, band 6000's
five-decimal last slopes from the fitted row's value at 35 degC, and band
1000's as thirds. It is one joint design of the two charts (about 14
minutes): falls over the cap are pinned in the fit and lifted at their foot
after the lattice; band 6000's 27000-lb row, whose last slope is stated,
has its last line lowered under the 28000-lb row (turning the 28000-lb line
would move band 7000's stated crossing of those rows); the turns of band
8000's 22000-lb row are laid between its stated stretches.

Pending after that one design: the count of turning quadratics and the
falls of the light rows that the sheet names without a place or a size
(`falls`): those rows rise where the design gives them no fall."""
from decimal import Decimal
from chartgen.statements.from_sheet import shapes as from_sheet_shapes, values, cells, pieces, census, orders
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.statements import entry_models
from chartgen.core.sheet import section
from chartgen.distance.fit.breakpoints_by_band import census_shapes
from charts import cntam2_pair as cp

DESC = descriptor.load("tofl_cntam3_f00_lo")
HIGH = descriptor.load("tofl_cntam3_f00_hi")
DRY = "tofl_f00_lo"

HEAVY = range(0, 9)    # 35650 .. 29000 lb: rising everywhere
LIGHT = range(9, 17)   # 28000 .. 21000 lb: rows with falls
# where two neighbouring linear pieces of the high chart share one polynomial (its sheet's three places)
MERGED = (("b07000.s04", "-50"), ("b09000.s10", "-40"), ("b09000.s15", "-40"))
LOW_FALLS = ("-20", "45", "188.76")  # where the light rows of bands 0 to 5000 may fall, and by how much at most
BAND6000_FALLS = ("-20", "22", "78.57")


def c(band, slot):
    return DESC.curve(band, slot)


def add(b, kind, sid, source, **kw):
    return b.add(kind, "%s.%s" % (b.cat["chart"], sid), source, **kw)


def build(doc):
    t = section(doc, DESC.sections[0])
    high = section(doc, HIGH.sections[0])
    b = Builder.for_chart(DESC.chart)
    # the rows of band 6000 laid by the high chart's table of final pieces
    from_sheet_shapes.final_pieces(b, cells.find(high, "band (ft)", "35650", caption="final linear pieces"), high,
                                   cells.find(high, "band (ft)", "breakpoints", "degrees"), merged=MERGED)
    census.census(b, cells.find(t, "band (ft)", "breakpoints", "degrees"))
    values.values(b, cells.find(t, "band (ft)", "35650", caption="15 deg C"), at="15", tol="0.5")
    values.values(b, cells.find(t, "band (ft)", "row (lb)"),
                  tol=lambda v: cells.last_digit_tol(cells.clean(v)) if "." in v else "0.5")
    table = cells.find(t, "oat from", "c0", caption="band 0")
    pieces.pieces(b, table, c(0, 0))
    table = cells.find(high, "oat from", "c0", caption="band 6000")
    pieces.pieces(b, table, c(6000, 0))
    _same_band6000_lines(t, high)
    prose(b)
    # the rows of bands 0 to 5000 on breakpoints of our choosing: each from its band's list, 7 to 12 pieces, the
    # band's pieces as its census counts them
    b.cat["statements"] += census_shapes(b.cat, DESC.sum_order, bp_count=[6, 11])
    return b.cat


def _same_band6000_lines(t, high):
    """The band-6000 lines of the two sheets' value tables must be the same."""
    for words, cap in ((("band (ft)", "35650"), "15 deg C"), (("band (ft)", "row (lb)"), None)):
        ours = [r for r in cells.find(t, *words, caption=cap)[2] if cells.clean(r[0]) == "6000"]
        theirs = [r for r in cells.find(high, *words, caption=cap)[2] if cells.clean(r[0]) == "6000"]
        if [[cells.clean(x) for x in r] for r in ours] != [[cells.clean(x) for x in r] for r in theirs]:
            raise ValueError("band 6000: the two sheets state different values: %s, %s" % (ours, theirs))


def prose(b):
    every = DESC.curves()
    _pieces(b, every)
    _coefficients(b, every)
    _joins(b, every)
    _shape(b, every)
    _edge_values(b)
    _weight_order(b)
    _light_rows(b)
    _band_order(b)
    against_dry(b, DRY)


def _pieces(b, every):
    add(b, "census", "degrees", "a piece is linear or quadratic; no constant and no cubic piece", curves=every,
        max_degree=2, degrees={"0": 0, "3": 0, "4": 0})
    add(b, "degree_counts", "pieces", "1239 pieces in all, 730 linear and 509 quadratic", curves=every,
        pieces=1239, degrees={"1": 730, "2": 509})
    add(b, "count_ranges", "pieces_per_row", "a row has 7 to 12 pieces", groups=[[x] for x in every],
        ranges={"pieces": ["7", "12"]})
    add(b, "curve_frames", "first", "the first breakpoint of every row is -50 degC",
        frames=[[x, "-50", None, None] for x in every])
    add(b, "last_breakpoint_range", "last", "the last breakpoint lies between 0 degC (band 6000, rows 35650 and "
        "35450 lb) and 45 degC", curves=every, min="0", max="45", min_at=[c(6000, 0), c(6000, 1)])
    add(b, "ends_linear", "ends", "the first and the last piece of every row are linear", curves=every)
    add(b, "shape", "shape.b05000.s00", "band 5000, 35650 lb: breaks at -50, -35, -25, -15, -5 and 5 degC",
        curve=c(5000, 0), bp=["-50", "-35", "-25", "-15", "-5", "5"], order=DESC.sum_order)
    ten = ["-50", "-40", "-30", "-20", "-10", "0", "10", "20", "30", "35"]
    for s in LIGHT:  # our choice of the eight: the light rows, which end latest
        add(b, "shape", "shape.%s" % c(5000, s), "band 5000, %d lb: one of the eight rows on the list" %
            DESC.row_values[s], curve=c(5000, s), bp=ten, order=DESC.sum_order, origin="physical")
    add(b, "bp_list_count", "band5000_lists", "eight rows of band 5000 break at -50, -40, -30, -20, -10, 0, 10, 20, "
        "30 and 35 degC", curves=[c(5000, s) for s in DESC.slots],
        bp=["-50", "-40", "-30", "-20", "-10", "0", "10", "20", "30", "35"], count=8)


FIVE_DECIMALS = {1000: ("45", (7, 8, 10, 11, 12, 14, 15, 16)), 6000: ("35", (10, 11, 13, 14, 15, 16))}


def _coefficients(b, every):
    exc = [{"curve": c(band, s), "piece": "last", "decimals": {"c1": 5}, "exact": True}
           for band, (_, slots) in FIVE_DECIMALS.items() for s in slots]
    add(b, "precision", "decimals", "constants to at most one decimal, factors to two, but fourteen end-piece slopes "
        "to five decimals", curves=every, decimals={"c0": 1, "c1": 2, "c2": 2}, exceptions=exc)
    add(b, "curve_frames", "five_decimal_ends", "the five-decimal slopes are those of the last pieces from 45 degC "
        "(band 1000) and from 35 degC (band 6000)",
        frames=[[c(band, s), None, at, None] for band, (at, slots) in FIVE_DECIMALS.items() for s in slots])
    add(b, "coef_examples", "five_decimals.example", "band 1000: end-piece slopes such as 133.33333",
        curves=[c(1000, s) for s in FIVE_DECIMALS[1000][1]], coef="c1", degree=1, values=["133.33333"])


def _joins(b, every):
    add(b, "continuity", "joins", "two pieces that meet at a breakpoint agree there to within 2.7 ft", curves=every,
        tol="2.7")
    add(b, "steps_below", "largest_step", "the largest step: band 0, 34000-lb row at 20 degC", curves=every,
        limit="2.7", skip=[{"curve": c(0, 3), "x": "20"}])
    add(b, "breakpoint", "bp.b00000.s00.t-50", "band 0, 35650 lb: 6671.3 ft at exactly -50 degC, 6671 ft just "
        "below", curve=c(0, 0), x="-50", above="6671.3", below="6671", tol="0.05")
    add(b, "breakpoint", "bp.b00000.s03.t20", "band 0, 34000 lb: 8376.3 ft at exactly 20 degC, 8379 ft just below",
        curve=c(0, 3), x="20", above="8376.3", below="8379", step="-2.7", tol="0.05")


def _shape(b, every):
    for band in DESC.bands:
        tol = "2.5" if band == 6000 else "2.7"
        for s in HEAVY:
            add(b, "monotone", "rises.%s" % c(band, s), "band %d, %d lb: rises with temperature everywhere (within "
                "every piece)" % (band, DESC.row_values[s]), curve=c(band, s), direction="rising", lo="-60", hi="60",
                step_tol=tol)
    light = [c(band, s) for band in DESC.bands for s in LIGHT]
    add(b, "behaviour_counts", "falls", "the rows of 28000 lb and lighter have, in every band, stretches in which "
        "the distance falls as the temperature rises; 84 quadratic pieces, all in those rows, turn inside their "
        "range", curves=every, window=["-60", "60"], fall_somewhere=light,
        turning={"count": 84, "degree": 2, "only": light})


def not_held(b, procedure, bands):
    add(b, "band_not_held", "band_not_held", "a band not held (%s ft) sets no row, does not call InterpWeight and "
        "leaves ChartResult at 0" % ", ".join(bands), procedure=procedure, bands=list(bands), preset="-7", value="0")


def _edge_values(b):
    not_held(b, "ChartTOFLCntam3F00Lo", ("500", "7000", "-1000"))
    for x, at, v, tol in ((c(0, 0), "-55", "6543.5", "0.05"), (c(0, 0), "55", "14982", "0.5"),
                          (c(6000, 0), "-55", "7597.25", "0.005"), (c(6000, 0), "55", "19823", "0.5"),
                          (c(6000, 16), "55", "7441.63", "0.005")):
        add(b, "value", "end.%s.t%s" % (x, at), "%s: %s ft at %s degC on its end piece" % (x, v, at), curve=x, x=at,
            value=v, tol=tol)
    add(b, "end_piece", "last.b06000.s16", "band 6000, 21000 lb: the last piece, from 35 degC, is 2968.3 + "
        "81.33333*T", curve=c(6000, 16), applies="T>=35", coefs={"c0": "2968.3", "c1": "81.33333"})


# Rows out of weight order: (band, heavier slot, stated onset, values at two temperatures (T, heavier, lighter),
# the difference allowed at the onset).
INVERSIONS = ((2000, 0, "33.36", (("35", "13422", "13440"), ("50", "15981", "16164")), "0.1"),
              (5000, 1, "27.06", (("30", "14674", "14734"),), "0.1"),
              (5000, 3, "59.88", (), "0.1"),
              (6000, 1, "49.25", (("50", "18765", "18771"),), "0.1"))


def _weight_order(b):
    weight_order(b, c, DESC.bands, INVERSIONS, "0.005", "from %s degC upward")


def weight_order(b, curve, bands, inversions, eps, onset_words):
    """The listed rows out of weight order, each from its onset, and every other neighbouring pair in order."""
    for band, s, onset, vals, tol in inversions:
        heavy, light = curve(band, s), curve(band, s + 1)
        for x, vh, vl in vals:
            for cv, v in ((heavy, vh), (light, vl)):
                add(b, "value", "inversion.%s.t%s" % (cv, x), "band %d: %s ft at %s degC, the lighter row above" % (
                    band, v, x), curve=cv, x=x, value=v, tol="0.5")
        add(b, "onset_crossing", "onset.%s.%s" % (light, heavy), "band %d: the %d-lb row lies below the %d-lb row "
            % (band, DESC.row_values[s], DESC.row_values[s + 1]) + onset_words % onset, over=light, under=heavy,
            at=onset, side="above", lo="-60", hi="60", eps=eps, tol=tol)
    for band in bands:
        rows = [curve(band, s) for s in DESC.slots]
        exc = [{"pair": [curve(band, s), curve(band, s + 1)], "from": onset, "reversed": True, "gap": eps}
               for bd, s, onset, _, _ in inversions if bd == band]
        add(b, "pair_order", "weight_order.b%05d" % band, "band %d: no other pair of neighbouring rows is out of "
            "order between -60 and 60 degC" % band, pairs=[[h, l] for h, l in zip(rows, rows[1:])], lo="-60",
            hi="60", tol=eps, exceptions=exc)


# the rows whose turns the sheet lists: their falls are stated, place and size
LISTED = ("b00000.s16", "b06000.s16")
# the places of the listed turns, written to 0.1 degC: held to half a unit of that digit
TURNS_B0 = ("17.1",)
TURNS_B6000 = ("-11.3", "-2.5", "21.7")


def _off_turn(t, turns, side):
    """An end of a rising or falling stretch: 0.05 degC off a written turn place, on the stretch's side."""
    if t not in turns:
        return t
    return str(Decimal(t) + side * Decimal("0.05"))


def _light_rows(b):
    x = c(0, 16)
    add(b, "extrema", "peak.b00000.s16", "band 0, 21000 lb: peaks at 4693.76 ft near 17.1 degC", curves=[x],
        window=["-60", "60"], listed=[[x, "10", "20", "maximum", "17.1", "4693.76"]], complete=True, tol="0.005",
        t_tol="0.05")
    for at, v in (("45", "4505"), ("50", "4606")):
        add(b, "value", "fall.%s.t%s" % (x, at), "band 0, 21000 lb: %s ft at %s degC" % (v, at), curve=x, x=at,
            value=v, tol="0.5")
    add(b, "curve_frames", "fall_end.b00000.s16", "band 0, 21000 lb: falls to 45 degC, where its last piece "
        "begins", frames=[[x, "-50", "45", None]])
    for lo, hi, d in (("-60", "17.1", "rising"), ("17.1", "45", "falling"), ("45", "60", "rising")):
        add(b, "monotone", "%s.%s.t%s" % (d, x, lo), "band 0, 21000 lb: %s from %s to %s degC" % (d, lo, hi), curve=x,
            direction=d, lo=_off_turn(lo, TURNS_B0, 1), hi=_off_turn(hi, TURNS_B0, -1), step_tol="2.7")
    x = c(6000, 16)
    add(b, "extrema", "turns.b06000.s16", "band 6000, 21000 lb: falls from 5154.69 ft near -11.3 degC to 5138.38 ft "
        "near -2.5 degC and from 5140 ft at 0 degC to 5061.43 ft near 21.7 degC", curves=[x], window=["-60", "60"],
        listed=[[x, "-20", "-10", "maximum", "-11.3", "5154.69"], [x, "-10", "0", "minimum", "-2.5", "5138.38"],
                [x, "20", "30", "minimum", "21.7", "5061.43"]], complete=True, tol="0.005", t_tol="0.05")
    for lo, hi, d in (("-60", "-11.3", "rising"), ("-11.3", "-2.5", "falling"), ("-2.5", "0", "rising"),
                      ("0", "21.7", "falling"), ("21.7", "60", "rising")):
        add(b, "monotone", "%s.%s.t%s" % (d, x, lo), "band 6000, 21000 lb: %s from %s to %s degC" % (d, lo, hi),
            curve=x, direction=d, lo=_off_turn(lo, TURNS_B6000, 1), hi=_off_turn(hi, TURNS_B6000, -1), step_tol="2.5")
    # our own: where the named light rows may fall, and by how much at most
    for bands, (lo, hi, most) in (([band for band in DESC.bands if band != 6000], LOW_FALLS), ([6000], BAND6000_FALLS)):
        rows = [c(band, s) for band in bands for s in LIGHT]
        for x in rows:
            for a, z in (("-60", lo), (hi, "60")):
                add(b, "monotone", "rises_outside.%s.t%s" % (x, a), "%s: no fall outside %s to %s degC" % (x, lo, hi),
                    curve=x, direction="rising", lo=a, hi=z, step_tol="2.5" if bands == [6000] else "2.7",
                    origin="physical")
        add(b, "behaviour_counts", "fall_size.b%05d" % bands[0], "no light row falls by more than the largest stated "
            "fall, %s ft, but the rows whose turns are listed" % most, curves=[x for x in rows if x not in LISTED],
            window=["-60", "60"], falls={"bins": [{"above": most, "count": 0}]}, origin="physical")


def _band_order(b):
    pairs = [[c(band + 1000, s), c(band, s)] for band in DESC.bands[:-1] for s in DESC.slots]
    orders.band_order(b, "%s.band_order" % DESC.chart, "a band is never shorter than the band below it at the same "
                      "row and temperature", pairs, "-60", "60", "0", origin="physical")


def against_dry(b, dry):
    """Our own (the sheet is silent): never shorter than the dry runway's distance at the same band, row and
    temperature; every value the sheet states lies 486 ft or more above the dry chart's."""
    cp.against(b, dry, "above", "a takeoff distance on compacted snow is never shorter than the dry one at the same "
               "band, weight and temperature", "-50", "55", step="5", theirs=lambda band, slot: "b%d.s%d" % (band, slot))


def design():
    """Both charts at once (band 6000 is one table for both), shaped like the
    dry-runway rows of the same band and weight, then laid on the decimals the
    sheets state."""
    from chartgen.distance.lattice_decimals import designed_on_lattice
    return designed_on_lattice([DESC.chart, HIGH.chart], like=["tofl_f00_lo@dcbe04e", "tofl_f00_hi@dcbe04e"],
                               sparse=True, relay=True)


def generate(cat):
    return design()[cat["chart"]]


def models(ev):
    return {"ChartTOFLCntam3F00Lo": entry_models.chart_procedure(ev, DESC)}
