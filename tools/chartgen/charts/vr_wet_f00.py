"""Wet VR, flaps 0: the tabular statements of its data sheet through the
sheet adapters (the prose is still to come)."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("vr_wet_f00")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.census(b, ad.find(t, "band", "breakpoints", "pieces per slot", "slots with cubic"))
    ad.values(b, ad.find(t, "band", "slot 0", caption="at 15 °C"))
    table = ad.find(t, "T (°C)", "piece")
    band, slot = ad.caption_curve(table[0])
    ad.pieces(b, table, DESC.curve(band, slot))
    return b.cat
