"""V2, flaps 20: the tabular statements of its data sheet through the sheet
adapters (the prose is still to come)."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("v2_f20")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.census(b, ad.find(t, "band", "breakpoints used", "constant slots", "degrees"))
    for caption in ("Worked example", "Second example"):
        table = ad.find(t, "temperature t", "v2", caption=caption)
        ad.pieces(b, table, DESC.curve(*ad.caption_curve(table[0])))
    ad.values(b, ad.find(t, "slot", "weight (lb)", "0 ft, 15 °C"))
    return b.cat
