"""Dry takeoff field length, flaps 20, bands 0 to 6000 ft: the tabular
statements of its data sheet through the sheet adapters (the prose is still
to come), with the upper chart's statements of band 6000, which this chart
holds."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("tofl_f20_lo")


def build(doc):
    t, upper = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    ad.shared_breakpoints(b, ad.find(t, "band", "every slot", "further"))
    for sheet in (t, upper):
        table = ad.find(sheet, "temperature t", "field length", caption="Worked example")
        c = DESC.curve(*ad.caption_curve(table[0]))
        if c in DESC.curves():
            ad.pieces(b, table, c)
    ad.values(b, ad.find(t, "slot", "weight (lb)", "0 ft, 15 °C"))
    ad.values(b, ad.find(upper, "slot", "weight (lb)", "6000 ft, 15 °C"))
    return b.cat
