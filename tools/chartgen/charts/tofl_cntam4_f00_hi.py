"""Takeoff distance, flaps 0, wet ice, bands 7000 to 10000 ft, and band
6000's 26000-lb row, which this chart holds in its own form (band 6000's
other rows are the low chart's, read by this one's statements about the
whole chart): the sheet's tables through the sheet adapters, the prose as
statements of the generic kinds.

Choices where the sheet leaves them open (besides the low chart's):
- the coefficients carry the low chart's decimals (our own: the sheet
  states none for this chart; its given pieces have them);
- of the nine places where two neighbouring linear pieces are one line,
  the six the sheet does not name are ours: band 7000's 22000- and
  21000-lb rows at -50 and -40 degC, and the 21000-lb rows of bands 8000
  and 9000 at -40 degC;
- the deepest dip is measured from the row's last highest value before it;
- the falls the stated values force besides the listed ones (band 10000,
  23000 lb, between 15 and 20 degC; band 9000, 23000 lb, between 15 and
  20 degC; band 10000, 22000 lb, before 20 degC) are free like the listed
  ones; every other fall is at most the low chart's 10 ft."""
from chartgen.statements.from_sheet import shapes as from_sheet_shapes, cells, census, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.statements import entry_models
from chartgen.core.sheet import section
from charts import cntam2_pair as cp, tofl_cntam4_f00_lo as low

DESC = descriptor.load("tofl_cntam4_f00_hi")
LOW = descriptor.load("tofl_cntam4_f00_lo")
add = low.add
OWN = (6000, 11)  # band 6000's row this chart holds itself


def c(band, slot):
    return DESC.curve(band, slot) if DESC.holds(band, slot) else LOW.curve(band, slot)


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    a = cells.find(t, "band (ft)", "breakpoints", "degrees")
    from_sheet_shapes.final_pieces(b, cells.find(t, "band (ft)", "35650", caption="final linear pieces"), t, a,
                                   merged=low.MERGED_HIGH)
    census.census(b, a, merge_equal=True)
    cp.sheet_values(b, t)
    pieces.pieces(b, cells.find(t, "oat from", "c0", caption="26000-lb row"), c(*OWN), shape=False)
    prose(b)
    return b.cat


def prose(b):
    every = [c(band, s) for band in DESC.shared_bands for s in DESC.slots] + [
        x for x in DESC.curves() if x != c(*OWN)]
    own = DESC.curves()
    add(b, "census", "degrees", "a piece is a constant, a line or a quadratic", curves=every, max_degree=2,
        degrees={"3": 0, "4": 0})
    add(b, "census", "pieces", "counting as one piece two neighbours with equal coefficients, 743 pieces: 2 "
        "constant, 368 linear and 373 quadratic", curves=every, pieces=743, degrees={"0": 2, "1": 368, "2": 373},
        merge_equal=True)
    add(b, "count_ranges", "pieces_per_row", "every row is a chain of 6 to 11 pieces", groups=[[x] for x in every],
        ranges={"pieces": ["6", "11"]})
    add(b, "census", "grid", "the breakpoints of a row are multiples of 5 degC between -50 and 35", curves=every,
        bp_grid={"from": "-50", "step": "5"}, bp_range=["-50", "35"])
    add(b, "same_polynomial", "equal_neighbours", "in 9 places two neighbouring linear pieces below -30 degC have "
        "equal coefficients", curves=every, at=[list(p) for p in low.MERGED_HIGH])
    add(b, "precision", "decimals", "constants to at most one decimal, factors to two, as in the low chart (the "
        "given last slope of band 6000's 26000-lb row to five decimals)",
        curves=own, decimals={"c0": 1, "c1": 2, "c2": 2},
        exceptions=[{"curve": c(*OWN), "piece": "last", "decimals": {"c1": 5}, "exact": True}],
        origin="physical")
    add(b, "continuity", "joins", "adjacent pieces meet at their common breakpoint to within 0.8 ft", curves=every,
        tol="0.8")
    _constants(b, every)
    _edge_values(b)
    _weight_order(b)
    _light_rows(b, every)
    _falls(b)
    _band6000_row(b)
    _entry(b)
    low.against_dry(b, "tofl_f00_hi")
    add(b, "pair_order", "band_order", "a band is never shorter than the band below it at the same row and "
        "temperature", pairs=[[c(band + 1000, s), c(band, s)] for band in [6000] + DESC.bands[:-1]
                              for s in DESC.slots], lo="-60", hi="60", tol="0", exceptions=[], origin="physical")


def _constants(b, every):
    x = c(7000, 15)
    add(b, "end_piece", "constant.%s" % x, "band 7000, 22000 lb: 9216 ft for T >= 35 degC", curve=x,
        applies="T>=35", coefs={"c0": "9216"})
    add(b, "piece_between", "below_constant.%s" % x, "band 7000, 22000 lb: 9223 - 0.2*T below 35 degC", curve=x,
        lo="30", hi="35", coefs={"c0": "9223", "c1": "-0.2"})
    add(b, "breakpoint", "bp.%s.t35" % x, "band 7000, 22000 lb: the piece below reaches 9216 at 35 degC", curve=x,
        x="35", below="9216", above="9216", tol="0")
    add(b, "constant_pieces", "constant", "constant pieces: band 6000, 21000 lb, and band 7000, 22000 lb, from "
        "35 degC", curves=every, at=[[c(6000, 16), "35", "8848"], [x, "35", "9216"]])


def _edge_values(b):
    low.not_held(b, "ChartTOFLCntam4F00Hi", ("5000", "6500", "11000"))
    for x, at, v, tol in ((c(10000, 0), "-55", "12277.2", "0.05"), (c(10000, 0), "55", "31767", "0.5"),
                          (c(6000, 16), "-55", "7555.75", "0.005")):
        add(b, "value", "end.%s.t%s" % (x, at), "%s: %s ft at %s degC on its end piece" % (x, v, at), curve=x, x=at,
            value=v, tol=tol)
    x = c(6000, 6)
    add(b, "breakpoint", "bp.%s.t-40" % x, "band 6000, 31000 lb: 9797.3 ft at exactly -40 degC, not 9796.5",
        curve=x, x="-40", above="9797.3", below="9796.5", tol="0.05")
    for lo, hi, c0, c1 in (("-50", "-40", "11192.5", "34.9"), ("-40", "-30", "11189.3", "34.8")):
        add(b, "piece_between", "piece.%s.t%s" % (x, lo), "band 6000, 31000 lb: %s + %s*T from %s degC" % (
            c0, c1, lo), curve=x, lo=lo, hi=hi, coefs={"c0": c0, "c1": c1})
    x = c(10000, 14)
    add(b, "piece_between", "piece.%s.t20" % x, "band 10000, 23000 lb: 8047 + 97.6*T from 20 degC", curve=x,
        lo="20", hi="25", coefs={"c0": "8047", "c1": "97.6"})
    add(b, "breakpoint", "bp.%s.t20" % x, "band 10000, 23000 lb: exactly 9999 ft at 20 degC, both pieces",
        curve=x, x="20", below="9999", above="9999", tol="0")


# Rows out of weight order: (band, heavier slot, stated onset, its tolerance, values (T, heavier, lighter))
INVERSIONS = ((6000, 1, "41.6129", "0.00005", ()),
              (7000, 0, "11.1538", "0.00005", (("40", "23389", "23914"),)),
              (7000, 9, "57.1545", "0.00005", ()))


def _weight_order(b):
    low.weight_order(b, c, DESC.shared_bands + DESC.bands, INVERSIONS, ("-60", "60"), "above %s degC")


def _light_rows(b, every):
    add(b, "behaviour_counts", "turning", "58 quadratic pieces have their vertex inside their range", curves=every,
        window=["-60", "60"], turning={"count": 58, "degree": 2})
    x = c(9000, 14)
    for at, v, tol in (("20", "9803", "0.5"), ("22.6", "9717.97", "0.005"), ("30", "10398", "0.5")):
        add(b, "value", "dip.%s.t%s" % (x, at), "band 9000, 23000 lb: %s ft at %s degC" % (v, at), curve=x, x=at,
            value=v, tol=tol)
    add(b, "extreme_at", "dip.%s" % x, "band 9000, 23000 lb: the deepest dip, 9717.97 ft at 22.6 degC", curve=x,
        which="min", lo="20", hi="30", at="22.6", tol="0.05", value="9717.97", value_tol="0.005")
    for x, lo, hi, c0, c1 in ((c(6000, 14), "35", None, "9267.3", "-0.66667"),
                              (c(6000, 15), "35", None, "9060.7", "-0.33333"),
                              (c(8000, 15), "30", None, "9426", "-1"), (c(8000, 16), "30", None, "9202", "-0.5"),
                              (c(9000, 16), "30", None, "9408", "-1.5"),
                              (c(10000, 15), "20", "25", "9887", "-5"), (c(10000, 16), "20", "25", "9656", "-4.4"),
                              (c(10000, 16), "25", None, "9561", "-0.6")):
        words = "%s: falls, %s %s*T from %s degC" % (x, c0, c1, lo)
        if hi is None:
            add(b, "end_piece", "fall.%s" % x, words, curve=x, applies="T>=%s" % lo, coefs={"c0": c0, "c1": c1})
        else:
            add(b, "piece_between", "fall.%s.t%s" % (x, lo), words, curve=x, lo=lo, hi=hi,
                coefs={"c0": c0, "c1": c1})


# where the sheet states or forces a fall: (band, slot, from, to)
FALLS = ((9000, 14, "15", "30"), (10000, 14, "10", "20"), (10000, 15, "15", "55"), (10000, 16, "15", "55"),
         (9000, 16, "30", "55"), (8000, 15, "30", "55"), (8000, 16, "30", "55"), (7000, 15, "30", "35"))


def _falls(b):
    low.no_other_falls(b, DESC.curves(), [(c(band, s), a, z) for band, s, a, z in FALLS],
                       "rows are not monotonic in temperature, but the deepest dip is band 9000's 23000-lb row's; "
                       "some light rows fall as the temperature rises (the listed ones, and band 9000's and 10000's "
                       "23000-lb and 10000's 22000-lb rows where their stated values force it)")


def _band6000_row(b):
    """Band 6000's 26000-lb row: the low chart's and this chart's, equal but
    between 0 and 25 degC, at most 12.375 ft apart there."""
    mine, theirs = c(*OWN), LOW.curve(*OWN)
    for at, v in (("0", "9748"), ("5", "9789"), ("10", "9820"), ("20", "9825")):
        for x in (mine, theirs):
            add(b, "value", "b6000_26000.%s.t%s" % (x, at), "band 6000, 26000 lb: both charts give %s ft at %s "
                "degC" % (v, at), curve=x, x=at, value=v, tol="0")
    for at, v_lo, v_hi in (("17.5", "9830.875", "9818.5"), ("22.5", "9861.5", "9851.5"),
                           ("7.5", "9805.75", "9806.875")):
        for x, v in ((theirs, v_lo), (mine, v_hi)):
            add(b, "value", "b6000_26000.%s.t%s" % (x, at), "band 6000, 26000 lb: %s ft at %s degC" % (v, at),
                curve=x, x=at, value=v, tol="0")
    add(b, "equal_stretches", "b6000_26000.equal", "the two charts agree below 0 degC, all the way from 10 to "
        "15 degC and from 25 degC up", pairs=[[theirs, mine]], lo="-70", hi="70", tol="0",
        stretches=[{"pair": [theirs, mine], "from": None, "to": "0"}, {"pair": [theirs, mine], "from": "10",
                                                                         "to": "15"},
                   {"pair": [theirs, mine], "from": "25", "to": None}], complete=True)
    add(b, "cross_between", "b6000_26000.apart", "in between they differ by at most 12.375 ft", chart=DESC.chart,
        curves=[[theirs, mine]], lo="0", hi="25", step="0.125", least="-12.375", greatest="1.125")
    rows = [s for s in DESC.slots if s != OWN[1]]
    add(b, "same_results", "b6000.same", "band 6000: both charts give the same distance at every weight outside "
        "25000 to 27000 lb", procedures=["ChartTOFLCntam4F00Lo", "ChartTOFLCntam4F00Hi"], output="ChartResult",
        inputs={"band": ["6000"], "OATDegC": {"from": "-60", "to": "60", "step": "0.5"},
                "GrossWeightLb": ["20000", "36000"] + [str(DESC.row_values[s]) for s in rows]})


# The entry's distance as it stands before the corrections (read at calm, level and every other input alike):
# (pressure altitude, OAT, weight, distance, tol, words)
UNCORRECTED = "CalcTOFLCntam4F00.uncorrected"
ENTRY = (("0", "15", "35650", "10967", "0.5", "at 0 ft the 0-ft value"),
         ("5500", "15", "35650", "16725", "0.5", "at 5500 ft the mean of the 5000- and 6000-ft values"),
         ("5999.999", "17.5", "26000", "9830.875", "0.5", "just below 6000 ft it tends to the low chart's "
          "6000-ft value"),
         ("6000", "17.5", "26000", "9818.5", "0.005", "at 6000 ft it takes the high chart's"),
         ("10000", "15", "35650", "22839", "0.5", "at 10000 ft the 10000-ft value"),
         ("10500", "15", "35650", "11419.5", "0.25", "between 10000 and 11000 ft it falls linearly from the "
          "10000-ft value to 0 (at 10500 ft half of it)"),
         ("11000", "15", "35650", "0", "0", "from 11000 ft it is 0"),
         ("14000", "15", "35650", "0", "0", "up to 14000 ft, the highest that reaches the entry, it is 0"))


def _entry(b):
    for p, t, w, v, tol, words in ENTRY:
        add(b, "entry", "entry.p%s.t%s.w%s" % (p, t, w), "the entry's distance before the corrections: %s" % words,
            procedure=UNCORRECTED, inputs={"PressAltFt": p, "OATDegC": t, "GrossWeightLb": w},
            output="TOFLContamFt", value=v, tol=tol)


def generate(cat):
    return low.design()[cat["chart"]]


def models(ev):
    return {"ChartTOFLCntam4F00Hi": entry_models.chart_procedure(ev, DESC),
            "ChartTOFLCntam4F00Lo": entry_models.chart_procedure(ev, LOW),
            UNCORRECTED: lambda inp: {"TOFLContamFt": entry_models.two_bands(
                ev, lambda p: LOW if p < min(DESC.bands + DESC.shared_bands) else DESC, inp)}}
