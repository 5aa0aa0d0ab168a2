"""Wet takeoff distance, flaps 0, bands 0 to 6000 ft: the tabular statements
of its data sheet through the sheet adapters (the prose is still to come),
with the upper chart's rows of band 6000, which this chart holds."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("tofl_wet_f00_lo")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.ladder(b, ad.find(t, "slots", "breakpoints", "pieces per slot"))
    ad.values(b, ad.find(t, "slot", "row (lb)", "1000", caption="15 °C in every band"))
    ad.values(b, ad.find(t, "slot", "row (lb)", "°C", caption="Band 0 at"))
    table = ad.find(t, "interval", "piece", caption="band 0")
    band, slot = ad.caption_curve(table[0])
    ad.pieces(b, table, DESC.curve(band, slot), shape=False)
    # band 6000 is this chart's; the upper chart's sheet states its rows too
    upper = section(doc, descriptor.load("tofl_wet_f00_hi").sections[0])
    ad.values(b, ad.find(upper, "slot", "weight (lb)", "7000", caption="15 °C in every band"))
    ad.values(b, ad.find(upper, "slot", "°C", caption="Band 6000 at"))
    table = ad.find(upper, "interval", "piece", caption="band 6000")
    ad.pieces(b, table, DESC.curve(*ad.caption_curve(table[0])), shape=False)
    return b.cat
