"""Dry takeoff field length, flaps 12, bands 7000 to 14000 ft (band 6000 is
the lower chart's): the tabular statements of its data sheet through the
sheet adapters, and its prose as statements of the generic kinds."""
import re

from chartgen.statements.from_sheet import pieces, shapes, values, cells, orders
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

from charts import prose as P

DESC = descriptor.load("tofl_f12_hi")
LOWER = descriptor.load("tofl_f12_lo")


def build(doc):
    t, lower = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    pieces.piece_columns(b, cells.find(t, "Band 6000, slot 0"))
    # the sheet names the one row whose breakpoints depart from the top-breakpoint rule
    departs = {cells.curve_named(DESC, m) for m in re.findall(r"departs from this pattern: ([^;]*?) has", cells.clean(t))}
    top = shapes.top_rules(b, cells.find(t, "band", "top breakpoint"), DESC.grid, departs)
    low = Builder.for_chart(LOWER.chart)
    pieces.piece_columns(low, cells.find(lower, "Band 0, slot 0"))
    low_top = shapes.top_rules(low, cells.find(lower, "band", "top breakpoint"), LOWER.grid)
    shapes.same_breakpoints(DESC, top, low_top, "the lower chart")
    values.values(b, cells.find(t, "slot", "weight (lb)", "band 14000"))
    values.results(b, cells.find(t, "band", "35650 lb", caption="ChartResult"))
    extremes = cells.find(t, "band", "smallest", "lighter row")
    lo, hi = cells.caption_window(extremes[0])
    values.band_extremes(b, extremes, lo, hi)
    orders.inversions(b, extremes, lo, hi, complete=True, interpretation=(
        "the table lists every crossing of neighbouring rows: the sheet calls them every such crossing, each "
        "above both rows' top breakpoints and persisting to +50 degC"))
    prose(b, t, top)
    return b.cat


def prose(b, t, top):
    """Degrees, steps, decimals, whole feet, the margin between rows and the edge cases; the lists of
    band 6000 (the lower chart's) count with this chart's where the sheet counts all nine bands."""
    desc, pre = b.descriptor, "tofl_f12_hi"
    nine = [LOWER.curve(band, s) for band in desc.shared_bands for s in LOWER.slots] + P.every(desc)
    P.field_lengths(b, pre, nine, t)
    P.top_order(b, pre, t, [P.band(LOWER, band) for band in desc.shared_bands] + [P.band(desc, band)
                                                                                 for band in desc.bands])
    co = P.sentence(t, "Continuity:")
    most, places, a = P.grab(co, r"at most ([\d.]+\d) ft apart \((\d+) places, from ([\d.]+\d) to [\d.]+\d ft")
    b.add("step_census", pre + ".steps", "steps at most %s ft, %s places from %s ft up" % (most, places, a),
          curves=nine, bins=[{"from": a, "to": most, "count": int(places)}, {"above": "0", "below": a, "count": 0},
                             {"above": most, "count": 0}])
    band, slot, x = P.grab(co, r"In band (\d+), slot (\d+), the pieces on both sides of (-\d+) are the same quadratic")
    c = desc.curve(int(band), int(slot))
    b.add("same_polynomial", pre + ".equal_neighbours", "band %s, slot %s: one quadratic on both sides of %s degC" % (
        band, slot, x), curves=P.every(desc), at=[[c, x]], interpretation="the one such place of these bands")
    b.add("form_counts", pre + ".equal_neighbours.degree", "band %s, slot %s: a quadratic on both sides of %s degC" % (
        band, slot, x), curves=[c], forms=[{"degree": 2, "hi": x, "count": 1}, {"degree": 2, "lo": x, "count": 1}])
    dec = P.sentence(t, "Coefficients are given to at most")
    big = P.grab(dec, r"the largest coefficient in magnitude is (\d+)")[0]
    b.add("precision", pre + ".decimals", "coefficients to two decimals, a few slopes to five", curves=nine,
          decimals={"c0": 2, "c1": [0, 1, 2, 5], "c2": 2},
          interpretation="the few five-decimal coefficients (of the form 117.33333) are slopes, as in the lower chart")
    b.add("coef_examples", pre + ".largest_coef", "the largest coefficient, %s" % big, curves=nine, coef="c0",
          values=[big], interpretation="a constant term; that none is larger is not checked by this kind")
    P.sentence(t, "At 15 °C every slot of every band holds a whole number of feet")
    b.add("whole_grid", pre + ".whole_feet.t15", "whole feet at 15 degC in every slot of every band", curves=nine,
          at=["15"], tol=desc.tol("value"))
    P.heavier_rule(b, pre, t, desc.bands, {c: bp[-1] for c, bp in top.items()})
    ec = P.edge_cases(t)
    band, slot, x, above, below = P.grab(ec, r"band (\d+), slot (\d+), at (-\d+) °C gives (\d+), not the ([\d.]+\d) of "
                                             r"the piece below")
    P.side(b, pre, band, slot, x, above, below)
    rows = P.sentence(t, "Rows out of order:")
    for part in rows.split("; "):
        band, x = P.grab(part, r"band (\d+) at (\d+) °C")
        for v, w in re.findall(r"(\d+(?:\.\d+)?) ft at (\d+) lb", part):
            src = "band %s at %s degC, %s lb: %s ft" % (band, x, w, v)
            if int(w) in desc.row_values:
                P.value(b, P.weight(desc, int(band), w), x, v, src)
            else:
                b.add("combo", "%s.result.b%s.w%s.t%s" % (pre, band, w, x), src,
                      terms=values.interp_terms(desc, int(band), int(w), x), value=v, tol=desc.tol("value"))


def generate(cat):
    from charts.tofl_f12_lo import design
    return design()[cat["chart"]]
