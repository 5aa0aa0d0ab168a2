"""Dry VR, flaps 20: the tabular statements of its data sheet through the
sheet adapters (the prose is still to come)."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("vr_f20")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.rows_table(b, ad.find(t, "slot", "16"))
    # the sheet counts neighbouring pieces of one polynomial once
    ad.census(b, ad.find(t, "band", "breakpoints used", "quadratic pieces"), merge_equal=True)
    for caption in ("Worked example", "Second example"):
        table = ad.find(t, "piece", "temperature range", caption=caption)
        ad.pieces(b, table, DESC.curve(*ad.caption_curve(table[0])))
    # the sheet leaves differences below 0.001 kt aside; an order between rows has no such allowance yet, so
    # the statements are the stricter reading
    ad.inversions(b, ad.find(t, "band", "lighter slot over heavier slot"), "-50", "60", complete=True,
                  interpretation="the lighter slot lies above the heavier one for every temperature above the value "
                                 "given, checked to 60 degC; elsewhere from -50 degC neighbouring slots keep their "
                                 "order, without the sheet's allowance for differences below 0.001 kt")
    ad.values(b, ad.find(t, "slot", "weight (lb)", "0 ft, 15 °C"))
    return b.cat
