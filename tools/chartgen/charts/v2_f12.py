"""V2, flaps 12: the tabular statements of its data sheet through the sheet
adapters (the prose is still to come)."""
import re

from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("v2_f12")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.rows_table(b, ad.find(t, "slot", "16"))
    ad.census(b, ad.find(t, "band", "pieces", "breakpoints used"))
    # the example rows name the one quartic by the coefficients the sheet gives before them
    quartic = re.search(r"c0 … c4 = ([^)]*)\)", t).group(1)
    ad.piece_rows(b, ad.find(t, "band, weight", "pieces"), named={"the quartic above": ad.coef_literals(quartic)})
    inv = ad.find(t, "band", "lighter row above heavier row")
    ad.inversions(b, inv, complete=True)
    ad.values(b, ad.find(t, "band", "35650", caption="Telling rows"))
    ad.results(b, ad.find(t, "GrossWeightLb", caption="Results"))
    return b.cat
