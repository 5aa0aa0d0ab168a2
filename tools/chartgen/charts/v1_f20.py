"""Dry V1, flaps 20: the tabular statements of its data sheet through the
sheet adapters (the prose is still to come)."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("v1_f20")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.rows_table(b, ad.find(t, "slot", "16"))
    # the sheet counts neighbouring pieces of one polynomial once
    ad.census(b, ad.find(t, "band", "breakpoints used", "quadratic pieces"), merge_equal=True)
    table = ad.find(t, "piece", "temperature range", caption="Worked example")
    worked = DESC.curve(*ad.caption_curve(table[0]))
    ad.pieces(b, table, worked)
    ad.curve_values(b, ad.find(t, "T (°C)", "-60"), worked)
    ad.piece_bullets(b, t, "Second example:")
    ad.values(b, ad.find(t, "slot", "weight (lb)", "0 ft, 15 °C"))
    return b.cat
