"""Wet V1, flaps 0: the tabular statements of its data sheet through the
sheet adapters (the prose is still to come)."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("v1_wet_f00")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.rows_table(b, ad.find(t, "slot", "16", caption="data held as code"))
    ad.census(b, ad.find(t, "band", "breakpoints", "pieces per slot", "highest degree"))
    ad.values(b, ad.find(t, "band", "values", caption="at 15 °C"))
    return b.cat
