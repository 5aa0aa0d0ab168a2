"""Dry VR, flaps 20: the tabular statements of its data sheet through the
sheet adapters (the prose is still to come)."""
import re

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
    inv = ad.find(t, "band", "lighter slot over heavier slot")
    below = re.search(r"differences below ([\d.]+) kt left aside", inv[0]).group(1)
    ad.inversions(b, inv, "-50", "60", complete=True, order_tol=below, interpretation=(
        "the lighter slot lies above the heavier one for every temperature above the value given, checked to "
        "60 degC; elsewhere from -50 degC neighbouring slots keep their order"))
    ad.values(b, ad.find(t, "slot", "weight (lb)", "0 ft, 15 °C"))
    return b.cat
