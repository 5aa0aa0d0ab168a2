"""Takeoff distance, flaps 0, compacted snow, bands 7000 to 10000 ft (band
6000 is the low chart's, read by this one's statements about the whole
chart): the sheet's tables through the sheet adapters, the prose as
statements of the generic kinds.

Choices where the sheet leaves them open (besides the low chart's):
- band 7000, 21000 lb, from -50 to -30 degC: our own two quadratics,
  5647.5 + 20.05*T + 0.03*T^2 on [-50, -40) and 5551.5 + 15.25*T - 0.03*T^2
  on [-40, -30): they meet the line below -50 degC at 4720 ft and the piece
  from -30 degC at 5067 ft exactly, give the stated 4806 ft at -45 and 4981 ft
  at -35 degC, rise, and stay below the 22000-lb row and between the rows of
  bands 6000 and 8000;
- the light rows fall only between -20 and 22 degC, none by more than the
  largest stated fall (78.57 ft, band 6000);
- "about -3.6 degC", where the 22000-lb row of band 8000 stops falling, is
  held to 0.05 degC either side."""
from chartgen.statements.from_sheet import shapes as from_sheet_shapes, values, cells, census
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.statements import entry_models
from chartgen.core.sheet import section
from charts import tofl_cntam3_f00_lo as low

DESC = descriptor.load("tofl_cntam3_f00_hi")
LOW = descriptor.load("tofl_cntam3_f00_lo")
add = low.add

FALLS = ("-20", "22", "78.57")
# the lightest row that falls, by band (28000 lb in band 6000, which the low chart states)
FALLING_FROM = {7000: 10, 8000: 11, 9000: 12, 10000: 12}


def c(band, slot):
    return (LOW if band in DESC.shared_bands else DESC).curve(band, slot)


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    a = cells.find(t, "band (ft)", "breakpoints", "degrees")
    from_sheet_shapes.final_pieces(b, cells.find(t, "band (ft)", "35650", caption="final linear pieces"), t, a,
                                   merged=low.MERGED)
    census.census(b, a, merge_equal=True)
    values.values(b, cells.find(t, "band (ft)", "35650", caption="15 deg C"), at="15", tol="0.5")
    values.values(b, cells.find(t, "band (ft)", "row (lb)"),
                  tol=lambda v: cells.last_digit_tol(cells.clean(v)) if "." in v else "0.5")
    prose(b)
    return b.cat


def prose(b):
    every = [c(band, s) for band in DESC.shared_bands for s in DESC.slots] + DESC.curves()
    own = DESC.curves()
    add(b, "census", "degrees", "a piece is linear or quadratic; no constant and no cubic piece", curves=every,
        max_degree=2, degrees={"0": 0, "3": 0, "4": 0})
    add(b, "census", "pieces", "counting as one piece two neighbours with equal coefficients, 748 pieces: 358 "
        "linear and 390 quadratic", curves=every, pieces=748, degrees={"1": 358, "2": 390}, merge_equal=True)
    add(b, "count_ranges", "pieces_per_row", "every row is a chain of 6 to 11 pieces", groups=[[x] for x in every],
        ranges={"pieces": ["6", "11"]})
    add(b, "census", "grid", "the breakpoints of a row are multiples of 5 degC between -50 and 35", curves=every,
        bp_grid={"from": "-50", "step": "5"}, bp_range=["-50", "35"])
    add(b, "ends_linear", "ends", "the first and the last piece of every row are linear", curves=every)
    _equal_pieces(b, every)
    add(b, "precision", "decimals", "constants to at most one decimal, factors to two", curves=own,
        decimals={"c0": 1, "c1": 2, "c2": 2})
    for s, slope in zip((10, 11, 13, 14, 15, 16), ("158.66667", "143.66667", "113.66667", "101.66667", "91.33333",
                                                   "81.33333")):
        add(b, "end_slope", "last.%s" % c(6000, s), "band 6000, %d lb: the last piece, from 35 degC, rises %s ft per "
            "degC" % (DESC.row_values[s], slope), curve=c(6000, s), end="last", slope=slope, bp="35")
    add(b, "continuity", "joins", "two pieces that meet at a breakpoint agree there to within 2.5 ft", curves=every,
        tol="2.5")
    add(b, "steps_below", "largest_step", "the largest step: band 9000, 31000-lb row at -20 degC", curves=every,
        limit="2.5", skip=[{"curve": c(9000, 6), "x": "-20"}])
    _shape(b, every)
    _edge_values(b)
    _weight_order(b)
    _open_stretch(b)
    low.against_dry(b, "tofl_f00_hi")
    add(b, "pair_order", "band_order", "a band is never shorter than the band below it at the same row and "
        "temperature", pairs=[[c(band + 1000, s), c(band, s)] for band in [6000] + DESC.bands[:-1]
                              for s in DESC.slots], lo="-60", hi="60", tol="0", exceptions=[], origin="physical")


def _equal_pieces(b, every):
    add(b, "same_polynomial", "equal_neighbours", "in 3 places two neighbouring linear pieces below -30 degC have "
        "equal coefficients", curves=every, at=[list(p) for p in low.MERGED])
    x = c(7000, 4)
    for kind, sid, kw in (("end_piece", "first", {"applies": "T<-50"}), ("piece_between", "second",
                                                                          {"lo": "-50", "hi": "-40"})):
        add(b, kind, "line.%s.%s" % (x, sid), "band 7000, 33000 lb: 8156 + 25*T everywhere below -40 degC",
            curve=x, coefs={"c0": "8156", "c1": "25"}, **kw)
    for s, c0, c1, w in ((10, "6417.2", "20.9", 27000), (15, "5952.2", "18.9", 22000)):
        add(b, "piece_on", "line.%s" % c(9000, s), "band 9000, %d lb: %s + %s*T from -50 to -30 degC" % (w, c0, c1),
            curve=c(9000, s), lo="-50", hi="-30", coefs={"c0": c0, "c1": c1})
        for lo, hi in (("-50", "-40"), ("-40", "-30")):  # the line's two pieces, as the row breaks at -40 degC
            add(b, "piece_between", "line.%s.t%s" % (c(9000, s), lo), "band 9000, %d lb: %s + %s*T from %s to %s degC"
                % (w, c0, c1, lo, hi), curve=c(9000, s), lo=lo, hi=hi, coefs={"c0": c0, "c1": c1})


def _shape(b, every):
    for band in DESC.bands:
        for s in low.HEAVY:
            add(b, "monotone", "rises.%s" % c(band, s), "band %d, %d lb: rises with temperature within every piece" %
                (band, DESC.row_values[s]), curve=c(band, s), direction="rising", lo="-60", hi="60", step_tol="2.5")
    falling = [c(6000, s) for s in low.LIGHT] + [c(band, s) for band in DESC.bands
                                                   for s in range(FALLING_FROM[band], 17)]
    add(b, "behaviour_counts", "falls", "lighter rows have stretches in which the distance falls as the temperature "
        "rises: from 28000 lb down in band 6000, 27000 in 7000, 26000 in 8000 and 25000 in 9000 and 10000; apart "
        "from the open stretch, 56 quadratic pieces turn inside their own range", curves=every,
        window=["-60", "60"], fall_somewhere=falling,
        turning={"count": 56, "degree": 2, "except": [[c(7000, 16), "-50"], [c(7000, 16), "-40"]]})
    lo, hi, most = FALLS
    for band in DESC.bands:
        for s in low.LIGHT:
            x = c(band, s)
            spans = (("-60", lo), (hi, "60")) if s >= FALLING_FROM[band] else (("-60", "60"),)
            for a, z in spans:
                add(b, "monotone", "rises_outside.%s.t%s" % (x, a), "%s: no fall %s" % (
                    x, "outside %s to %s degC" % (lo, hi) if len(spans) > 1 else "anywhere"), curve=x,
                    direction="rising", lo=a, hi=z, step_tol="2.5", **({"origin": "physical"} if len(spans) > 1 else {}))
    add(b, "behaviour_counts", "fall_size", "no light row falls by more than the largest stated fall, %s ft" % most,
        curves=[c(band, s) for band in DESC.bands for s in low.LIGHT], window=["-60", "60"],
        falls={"bins": [{"above": most, "count": 0}]}, origin="physical")
    x = c(8000, 15)
    for a, z, d in (("-60", "-20", "rising"), ("-20", "-3.65", "falling"), ("-3.55", "2.5", "rising"),
                    ("2.5", "10", "falling"), ("10", "60", "rising")):
        add(b, "monotone", "%s.%s.t%s" % (d, x, a), "band 8000, 22000 lb: falls from -20 to about -3.6 degC and from "
            "2.5 to 10 degC", curve=x, direction=d, lo=a, hi=z, step_tol="2.5")


def _edge_values(b):
    low.not_held(b, "ChartTOFLCntam3F00Hi", ("5000", "6500", "11000"))
    for x, at, v, tol in ((c(10000, 0), "-55", "9561.75", "0.005"), (c(10000, 0), "55", "24260", "0.5"),
                          (c(6000, 16), "-55", "4498.75", "0.005"), (c(10000, 16), "-55", "4921.5", "0.05"),
                          (c(10000, 16), "55", "9832", "0.5")):
        add(b, "value", "end.%s.t%s" % (x, at), "%s: %s ft at %s degC on its end piece" % (x, v, at), curve=x, x=at,
            value=v, tol=tol)
    x = c(9000, 6)
    add(b, "breakpoint", "bp.%s.t-20" % x, "band 9000, 31000 lb: 8010.5 ft at exactly -20 degC, 8013 ft just below",
        curve=x, x="-20", above="8010.5", below="8013", step="-2.5", tol="0.05")
    add(b, "piece_between", "piece.%s.t-20" % x, "band 9000, 31000 lb: 10064.5 + 102.7*T from -20 degC", curve=x,
        lo="-20", hi="-10", coefs={"c0": "10064.5", "c1": "102.7"})
    add(b, "piece_between", "piece.%s.t-30" % x, "band 9000, 31000 lb: 11411 + 242.3*T + 3.62*T^2 up to -20 degC",
        curve=x, lo="-30", hi="-20", coefs={"c0": "11411", "c1": "242.3", "c2": "3.62"})


# Rows out of weight order: (band, heavier slot, stated onset, values (T, heavier, lighter), difference allowed at
# the onset).
INVERSIONS = ((7000, 0, "10.9722", (("40", "18329", "18747"),), "0.005"),
              (7000, 9, "56.4322", (), "0.005"),
              (9000, 10, "59.0196", (), "0.005"))


def _weight_order(b):
    low.weight_order(b, c, DESC.bands, INVERSIONS, "0.00005", "above %s degC")


def _open_stretch(b):
    """Band 7000, 21000 lb, from -50 to -30 degC: what the sheet states around it, and our two pieces."""
    x, heavier = c(7000, 16), c(7000, 15)
    add(b, "end_piece", "first.%s" % x, "band 7000, 21000 lb: 5607.5 + 17.75*T below -50 degC", curve=x,
        applies="T<-50", coefs={"c0": "5607.5", "c1": "17.75"})
    add(b, "breakpoint", "bp.%s.t-50" % x, "band 7000, 21000 lb: 4720 ft at -50 degC on the line below", curve=x,
        x="-50", below="4720", tol="0.05")
    add(b, "piece_between", "piece.%s.t-30" % x, "band 7000, 21000 lb: 5328 - 1.5*T - 0.34*T^2 from -30 degC "
        "(5067 ft there)", curve=x, lo="-30", hi="-20", coefs={"c0": "5328", "c1": "-1.5", "c2": "-0.34"})
    for at, v in (("-45", "4806"), ("-35", "4981")):
        add(b, "value", "open.%s.t%s" % (x, at), "band 7000, 21000 lb: %s ft at %s degC" % (v, at), curve=x, x=at,
            value=v, tol="0.5")
    for at, v, tol in (("-50", "4850.8", "0.05"), ("-40", "5032", "0.5"), ("-30", "5212", "0.5")):
        add(b, "value", "open.%s.t%s" % (heavier, at), "band 7000, 22000 lb: %s ft at %s degC" % (v, at),
            curve=heavier, x=at, value=v, tol=tol)
    add(b, "pair_order", "open.order", "every other row lies below its heavier neighbour there: the 21000-lb row "
        "below the 22000-lb row from -50 to -30 degC", pairs=[[heavier, x]], lo="-50", hi="-30", tol="0",
        exceptions=[], origin="physical")
    for lo, hi, coefs in (("-50", "-40", {"c0": "5647.5", "c1": "20.05", "c2": "0.03"}),
                          ("-40", "-30", {"c0": "5551.5", "c1": "15.25", "c2": "-0.03"})):
        add(b, "piece_between", "ours.%s.t%s" % (x, lo), "band 7000, 21000 lb: our own piece from %s to %s degC" % (
            lo, hi), curve=x, lo=lo, hi=hi, coefs=coefs, origin="physical",
            interpretation="the sheet leaves the two pieces to us: chosen to meet its line and piece on both sides "
                           "exactly, through its two values, rising, in weight and band order")


def generate(cat):
    return low.design()[cat["chart"]]


def models(ev):
    return {"ChartTOFLCntam3F00Hi": entry_models.chart_procedure(ev, DESC)}
