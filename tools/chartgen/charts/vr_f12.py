"""Dry VR, flaps 12: the tabular statements of its data sheet through the
sheet adapters (the prose is still to come)."""
import re

from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("vr_f12")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.census(b, ad.find(t, "band", "breakpoints", "count", "pieces: constant"))
    ad.values(b, ad.find(t, "band", "rows 0 to 16"))
    ad.results(b, ad.find(t, "weight, by band"))
    places = ad.inversions(b, ad.find(t, "band", "lighter row over heavier row"), "-50", "50", complete=True,
                           interpretation="the table lists every place where a lighter row lies above the next "
                                          "heavier one: elsewhere neighbouring rows fall with weight or are equal")
    stated = int(re.search(r"in (\d+) places a lighter row gives more", t).group(1))
    if len(places) != stated:
        raise ValueError("%d places listed, %d stated" % (len(places), stated))
    ad.piece_rows(b, ad.find(t, "band ft, row", "pieces"))
    return b.cat
