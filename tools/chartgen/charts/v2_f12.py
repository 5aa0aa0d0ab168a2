"""V2, flaps 12: the tabular statements of its data sheet through the sheet
adapters, and its prose as statements of the generic kinds."""
import re

from chartgen.statements.from_sheet import cells, census, pieces, orders, values
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import has_section, section

from charts import prose as P

DESC = descriptor.load("v2_f12")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    cells.rows_table(b, cells.find(t, "slot", "16"))
    census.census(b, cells.find(t, "band", "pieces", "breakpoints used"))
    # the example rows name the one quartic by the coefficients the sheet gives before them
    quartic = re.search(r"c0 … c4 = ([^)]*)\)", t).group(1)
    pieces.piece_rows(b, cells.find(t, "band, weight", "pieces"), named={"the quartic above": pieces.coef_literals(quartic)})
    inv = cells.find(t, "band", "lighter row above heavier row")
    orders.inversions(b, inv, complete=True)
    values.values(b, cells.find(t, "band", "35650", caption="Telling rows"))
    values.results(b, cells.find(t, "GrossWeightLb", caption="Results"))
    prose(b, t)
    if has_section(doc, ENTRIES):
        _worked_example(b, section(doc, ENTRIES))
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
    return b.cat


PENDING = {}


ENTRIES = "Flaps-12 entry procedures"


def _worked_example(b, t):
    """The entries' worked example names the chart's 30000-lb row at 15 degC
    in the two bands around 500 ft."""
    x, lb, alt, y1, y2 = P.grab(P.plain(t), r"Worked example \(`?CalcV2F12`?, `?OATDegC`? (\d+), `?GrossWeightLb`? (\d+)\): "
                                            r"at `?PressAltFt`? (\d+), L = 0, Y1 = (\d+), Y2 = (\d+)")
    for band, v in ((0, y1), (1000, y2)):
        P.value(b, P.weight(b.descriptor, band, lb), x, v,
                "band %d, %s lb at %s degC: %s (the entries' worked example at %s ft)" % (band, lb, x, v, alt))


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it (near a seed through the stated values when none is
    shipped)."""
    from chartgen.speed import design as speed_design
    return speed_design.generate(DESC, cat, time_limit=240)


def prose(b, t):
    """The sentences of the sheet about the whole chart, its end pieces, its
    steps and its irregularities."""
    desc = b.descriptor
    allc = P.every(desc)
    w = lambda band, lb: P.weight(desc, band, lb)
    _constants_extent_and_degrees(b, t, allc)
    _off_grid_breakpoints(b, t, w)
    _slopes_and_spans(b, t, allc)
    _first_and_last_pieces(b, t, allc)
    _steps_of_the_quartic(b, t, allc, w)
    _heavy_rows_above_the_heaviest(b, t, w)
    _lighter_rows_above_heavier(b, t, w)
    _edge_cases(b, t, w)


def _constants_extent_and_degrees(b, t, allc):
    """Whole constants, the extent at 15 degC, no equal neighbours, pieces by degree."""
    pre = "v2_f12"
    lo15, hi15 = P.grab(t, r"between (\d+) and (\d+) at 15 °C")
    b.add("census", pre + ".whole_constants", "every constant piece a whole number of knots",
          curves=allc, whole_constants=True)
    b.add("value_extent", pre + ".extent.t15", "all rows between %s and %s kt at 15 degC" % (lo15, hi15),
          curves=allc, lo="15", hi="15", min=lo15, max=hi15)
    b.add("same_polynomial", pre + ".no_equal_neighbours", "no two neighbouring pieces of a row share one polynomial",
          curves=allc, at=[])
    n = P.grab(t, r"(\d+) pieces in all, (\d+) constant, (\d+) linear, (\d+) quadratic, (\d+) cubic and (\d+) quartic")
    b.add("degree_counts", pre + ".degrees", "%s pieces: %s constant, %s linear, %s quadratic, %s cubic, %s quartic" % n,
          curves=allc, degrees={str(d): int(x) for d, x in enumerate(n[1:])})
    if sum(int(x) for x in n[1:]) != int(n[0]):
        raise ValueError("the pieces by degree do not add up to %s" % n[0])


def _off_grid_breakpoints(b, t, w):
    """The three breakpoints off the 5-degree grid: each the highest of its band's union,
    so its row's top breakpoint."""
    pre = "v2_f12"
    for x, band, lb in re.findall(r"(\d+) \(band (\d+), (\d+) lb\)", P.plain(P.sentence(t, "The odd ones"))):
        b.add("curve_frames", "%s.odd_bp.%s" % (pre, w(int(band), lb)),
              "band %s, %s lb: the breakpoint at %s degC, off the 5-degree grid" % (band, lb, x),
              frames=[[w(int(band), lb), None, x, None]],
              interpretation="the odd breakpoint is the highest of its band's breakpoints, so the row's last one")


def _slopes_and_spans(b, t, allc):
    """The linear pieces' slopes, the cubics' and the quartic's spans."""
    pre = "v2_f12"
    lin = P.sentence(t, "Linear pieces have slopes")
    slopes = P.grab(lin, r"slopes of (\d+(?:\.\d+)?) or -(\d+(?:\.\d+)?) kt per °C \((\d+) of the (\d+)\), (-\d+(?:\.\d+)?) \((\d+)\)")
    others = P.grab(lin, r"or else ±(\d+(?:\.\d+)?), ±(\d+(?:\.\d+)?), (\d+(?:\.\d+)?) or (-\d+(?:\.\d+)?);")
    allowed = [slopes[0], "-" + slopes[1], slopes[4], others[0], "-" + others[0], others[1], "-" + others[1],
               others[2], others[3]]
    b.add("census", pre + ".slopes", "every linear piece of slope %s kt per degC" % ", ".join(allowed),
          curves=allc, slopes=allowed)
    single = P.grab(lin, r"(\d+) of them span a single 5-degree interval")[0]
    b.add("form_counts", pre + ".slope_counts",
          "linear pieces: %s of slope +-%s, %s of %s, %s spanning a single 5-degree interval" % (
              slopes[2], slopes[0], slopes[5], slopes[4], single),
          curves=allc, forms=[{"degree": 1, "match": {"c1": [slopes[0], "-" + slopes[1]]}, "count": int(slopes[2])},
                              {"degree": 1, "match": {"c1": slopes[4]}, "count": int(slopes[5])},
                              {"degree": 1, "span": "5", "count": int(single)}])
    cub, quart = P.grab(t, r"cubic pieces (\d+) degrees, the quartic (\d+) degrees")
    b.add("census", pre + ".cubic_span", "every cubic piece between breakpoints, %s degrees wide" % cub,
          curves=allc, cubic_span=cub)
    b.add("form_counts", pre + ".quartic_span", "the quartic piece %s degrees wide" % quart,
          curves=allc, forms=[{"degree": 4, "span": quart, "count": 1}])


def _first_and_last_pieces(b, t, allc):
    """First pieces constant but the sloped ones listed; last pieces by slope."""
    pre = "v2_f12"
    first = P.sentence(t, "First pieces")
    nf, below = P.grab(first, r"except in (\d+) slots, whose first piece is a line below (-\d+) °C")
    fs = re.findall(r"(-?\d+(?:\.\d+)?) \((\d+)(?: slots)?\)", first)
    b.add("placement", pre + ".first_pieces", "first pieces constant but in %s rows, where a line" % nf,
          curves=allc, rules=[{"select": {"position": "first"}, "degrees": [0, 1], "counts": {"1": int(nf)}}])
    b.add("form_counts", pre + ".first_slopes", "the sloped first pieces end at %s degC: %s" % (
        below, ", ".join("%s of slope %s" % (k, s) for s, k in fs)), curves=allc,
        forms=[{"degree": 1, "lo": None, "hi": below, "match": {"c1": s}, "count": int(k)} for s, k in fs])
    last = P.sentence(t, "Last pieces")
    nl = int(P.grab(last, r"except in (\d+) slots")[0])
    ls = re.findall(r"(-?\d+(?:\.\d+)?) \((\d+)(?: slots)?\)", last)
    if sum(int(k) for _, k in ls) != nl:
        raise ValueError("the last slopes do not add up to %d" % nl)
    hot = {"0": len(allc) - nl}
    hot.update({s: int(k) for s, k in ls})
    b.add("census", pre + ".last_slopes", "last pieces constant but in %d rows: %s" % (
        nl, ", ".join("%s of slope %s" % (k, s) for s, k in ls)), curves=allc, hot_slopes=hot)


def _steps_of_the_quartic(b, t, allc, w):
    """The one row whose pieces do not meet: the quartic's two steps."""
    pre = "v2_f12"
    meet = P.sentence(t, "Adjacent pieces meet")
    tol, band9, lb9 = P.grab(meet, r"to within (\d+(?:\.\d+)?) kt, .*band (\d+), (\d+) lb")
    lo_t, hi_t = P.grab(meet, r"for (-?\d+) ≤ T < (-?\d+)")
    a0, a1, e0, e1 = P.grab(meet, r"starts at (\d+(?:\.\d+)?) while the piece to its left is (\d+(?:\.\d+)?), and ends at (\d+(?:\.\d+)?) "
                                  r"while the piece to its right is (\d+(?:\.\d+)?)")
    q = w(int(band9), lb9)
    from fractions import Fraction as F
    b.add("census", pre + ".steps", "adjacent pieces meet within %s kt but in band %s, %s lb" % (tol, band9, lb9),
          curves=allc, steps={"tol": tol, "listed_tol": "0.00005", "listed": [
              {"curve": q, "x": lo_t, "step": cells.dec(F(a0) - F(a1))}, {"curve": q, "x": hi_t, "step": cells.dec(F(e1) - F(e0))}]},
          interpretation="the two steps of the quartic to the four decimals given")
    b.add("breakpoint", pre + ".bp.%s.t%s" % (q, lo_t), "band %s, %s lb at %s degC: %s from the quartic, %s just below" % (
        band9, lb9, lo_t, a0, a1), curve=q, x=lo_t, below=a1, above=a0, tol="0.00005")
    b.add("breakpoint", pre + ".bp.%s.t%s" % (q, hi_t), "band %s, %s lb at %s degC: the quartic ends at %s, %s above" % (
        band9, lb9, hi_t, e0, e1), curve=q, x=hi_t, below=e0, above=e1, tol="0.00005")


def _heavy_rows_above_the_heaviest(b, t, w):
    """The 34000-lb rows of bands 12000 and 13000, above the heaviest row at 15 degC."""
    desc, pre = b.descriptor, "v2_f12"
    irr = P.sentence(t, "In bands 12000 and 13000")
    bands = [int(x) for x in P.grab(irr, r"In bands (\d+) and (\d+) the")]
    lb = P.grab(irr, r"the (\d+)-lb row ends")[0]
    ends = re.findall(r"(\d+) \+ (\d+(?:\.\d+)?)·T from (-?\d+) °C", irr)
    at15 = P.grab(irr, r"at 15 °C it gives (\d+) and (\d+), more than the heaviest row \((\d+)\)")
    for k, bd in enumerate(bands):
        c, top = w(bd, lb), w(bd, desc.row_values[0])
        c0, c1, x = ends[k]
        b.add("end_piece", "%s.end.%s" % (pre, c), "band %d, %s lb: last piece %s + %s T from %s degC" % (bd, lb, c0, c1, x),
              curve=c, applies="T>=%s" % x, coefs={"c0": c0, "c1": c1})
        P.value(b, c, "15", at15[k], "band %d, %s lb at 15 degC: %s" % (bd, lb, at15[k]))
        P.value(b, top, "15", at15[2], "band %d, heaviest row at 15 degC: %s" % (bd, at15[2]))
        b.add("above", "%s.above.%s.t15" % (pre, c), "band %d at 15 degC: %s lb above the heaviest row" % (bd, lb),
              upper=c, lower=top, x="15")


def _lighter_rows_above_heavier(b, t, w):
    """The lighter rows above heavier ones: all but one from a rising last piece."""
    pre = "v2_f12"
    ob, olb, oc0, oc1, ox, nb_lb, nb_c = P.grab(t, r"in band (\d+) the last piece of the (\d+)-lb row \((\d+) - "
                                                   r"(\d+(?:\.\d+)?)·T from (\d+) °C\) keeps falling below the constant (\d+) "
                                                   r"of the (\d+)-lb row")
    fall_c, level_c = w(int(ob), olb), w(int(ob), nb_c)
    b.add("end_piece", "%s.end.%s" % (pre, fall_c), "band %s, %s lb: last piece %s - %s T from %s degC" % (
        ob, olb, oc0, oc1, ox), curve=fall_c, applies="T>=%s" % ox, coefs={"c0": oc0, "c1": "-" + oc1})
    b.add("end_slope", "%s.end.%s" % (pre, level_c), "band %s, %s lb: ends in the constant %s" % (ob, nb_c, nb_lb),
          curve=level_c, end="last", slope="0")
    P.value(b, level_c, "55", nb_lb, "band %s, %s lb: the constant %s of its last piece" % (ob, nb_c, nb_lb))
    rising = sorted({c for c in _inversion_uppers(b, pre) if c != level_c})
    b.add("end_slope_rule", pre + ".inversions_rising", "every lighter row above a heavier one but band %s, %s lb "
          "ends in a rising line" % (ob, nb_c), curves=rising, end="last", slope=["0.2", None],
          interpretation="rising: of a positive slope, the least of which the chart's slopes allow is 0.2")


def _edge_cases(b, t, w):
    """Band 14000 at 21 degC, band 0 at 55 degC."""
    desc, pre = b.descriptor, "v2_f12"
    edge = P.sentence(t, "Band 14000 at 21 °C")
    eb, lb1, v1, lb2, v2 = P.grab(edge, r"Band (\d+) at 21 °C: the (\d+)-lb row is (\d+(?:\.\d+)?) and the (\d+)-lb row (\d+(?:\.\d+)?)")
    for lbx, vx in ((lb1, v1), (lb2, v2)):
        c = w(int(eb), lbx)
        k = desc.row_values.index(int(lbx))
        heavier = desc.curve(int(eb), desc.slots[k - 1])
        P.value(b, c, "21", vx, "band %s at 21 degC: %s lb gives %s" % (eb, lbx, vx))
        b.add("above", "%s.above.%s.t21" % (pre, c), "band %s at 21 degC: %s lb above the next heavier row" % (eb, lbx),
              upper=c, lower=heavier, x="21")
    edge = P.sentence(t, "Band 0 at 55 °C")
    eb, lbx, c0, c1, vx = P.grab(edge, r"Band (\d+) at 55 °C, .*the (\d+)-lb row follows its last piece (\d+) \+ "
                                       r"(\d+(?:\.\d+)?)·T to (\d+(?:\.\d+)?)")
    c = w(int(eb), lbx)
    b.add("end_slope", "%s.end.%s" % (pre, c), "band %s, %s lb: last piece %s + %s T" % (eb, lbx, c0, c1),
          curve=c, end="last", slope=c1)
    P.value(b, c, "55", vx, "band %s, %s lb at 55 degC: %s" % (eb, lbx, vx))


def _inversion_uppers(b, pre):
    """The lighter rows of the stated inversions (the upper curve of each pair reversed)."""
    out = []
    for s in b.cat["statements"]:
        if s["kind"] == "pair_order" and s["id"].startswith(pre + ".inversion.") and s.get("exceptions"):
            for e in s["exceptions"]:
                out.append(e["pair"][1])
    return out
