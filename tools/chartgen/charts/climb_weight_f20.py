"""Climb-limited takeoff weight, flaps 20: two curve sets (engine anti-ice off
and on) of 15 altitude rows of limit weight (lb) against OAT. The tabular
statements of its data sheet through the sheet adapters (the prose is still
to come); the rows the sheet writes out are shipped as transcribed, the
others are ours to make."""
import re

from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("climb_weight_f20")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.set_shapes(b, ad.find(t, "row", "breakpoints", "degrees"))
    # the complete rows belong to the set the sheet names before them
    k = ad.set_index(DESC, re.search(r"complete rows of set \w+", t).group(0))
    for table in (ad.find(t, "T (°C)", "c2", "c0", caption=cap) for cap in ("Row 0 ft", "Row 14000 ft")):
        ad.pieces(b, table, DESC.curve(None, ad.row_slot(DESC, re.search(r"Row (\d+) ft", table[0]).group(1)), k))
    ad.values(b, ad.find(t, "row (ft)", "45 °C"))
    ad.values(b, ad.find(t, "row (ft)", "10 °C", caption="Set ON"))
    return b.cat
