"""Dry takeoff field length, flaps 20, bands 7000 to 14000 ft (band 6000 is
the lower chart's), the heaviest rows of bands 13000 and 14000 holding the
off-chart mark: the tabular statements of its data sheet through the sheet
adapters (the prose is still to come)."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("tofl_f20_hi")
LOWER = descriptor.load("tofl_f20_lo")


def build(doc):
    t, lower = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    lists = ad.listed_breakpoints(DESC, t, "where the table shows the word list")
    top = ad.top_columns(b, ad.find(t, "band", "16", caption="Last breakpoint"), DESC.grid, lists)
    low = ad.shared_breakpoints(Builder.for_chart(LOWER.chart), ad.find(lower, "band", "every slot", "further"))
    ad.same_breakpoints(DESC, top, low, "the lower chart")
    table = ad.find(t, "temperature t", "field length", caption="Worked example")
    c = DESC.curve(*ad.caption_curve(table[0]))
    if c in DESC.curves():
        ad.pieces(b, table, c)
    ad.piece_bullets(b, t, "Second example:")
    ad.values(b, ad.find(t, "slot", "weight (lb)", "6000 ft, 15 °C"))
    return b.cat
