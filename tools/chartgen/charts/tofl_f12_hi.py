"""Dry takeoff field length, flaps 12, bands 7000 to 14000 ft (band 6000 is
the lower chart's): the tabular statements of its data sheet through the
sheet adapters (the prose is still to come)."""
import re

from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("tofl_f12_hi")
LOWER = descriptor.load("tofl_f12_lo")


def build(doc):
    t, lower = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    ad.piece_columns(b, ad.find(t, "Band 6000, slot 0"))
    # the sheet names the one row whose breakpoints depart from the top-breakpoint rule
    departs = {ad.curve_named(DESC, m) for m in re.findall(r"departs from this pattern: ([^;]*?) has", ad.clean(t))}
    top = ad.top_rules(b, ad.find(t, "band", "top breakpoint"), DESC.grid, departs)
    low = Builder.for_chart(LOWER.chart)
    ad.piece_columns(low, ad.find(lower, "Band 0, slot 0"))
    low_top = ad.top_rules(low, ad.find(lower, "band", "top breakpoint"), LOWER.grid)
    ad.same_breakpoints(DESC, top, low_top, "the lower chart")
    ad.values(b, ad.find(t, "slot", "weight (lb)", "band 14000"))
    ad.results(b, ad.find(t, "band", "35650 lb", caption="ChartResult"))
    extremes = ad.find(t, "band", "smallest", "lighter row")
    lo, hi = ad.caption_window(extremes[0])
    ad.band_extremes(b, extremes, lo, hi)
    ad.inversions(b, extremes, lo, hi, complete=True, interpretation=(
        "the table lists every crossing of neighbouring rows: the sheet calls them every such crossing, each "
        "above both rows' top breakpoints and persisting to +50 degC"))
    return b.cat
