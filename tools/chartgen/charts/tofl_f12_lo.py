"""Dry takeoff field length, flaps 12, bands 0 to 6000 ft: the tabular
statements of its data sheet through the sheet adapters (the prose is still
to come), with the upper chart's statements of band 6000, which this chart
holds."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("tofl_f12_lo")


def build(doc):
    t, upper = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    ad.piece_columns(b, ad.find(t, "Band 0, slot 0"))
    ad.piece_columns(b, ad.find(upper, "Band 6000, slot 0"))
    ad.top_rules(b, ad.find(t, "band", "top breakpoint"), DESC.grid)
    ad.value_lists(b, t, "Values at 15 °C")
    ad.results(b, ad.find(t, "band", "35500 lb", caption="ChartResult"))
    extremes = ad.find(t, "band", "smallest", "lighter row")
    lo, hi = ad.caption_window(extremes[0])
    ad.band_extremes(b, extremes, lo, hi)
    ad.inversions(b, extremes, lo, hi, complete=True)
    # band 6000 as the upper chart's sheet states it
    ad.values(b, ad.find(upper, "slot", "weight (lb)", "band 6000"))
    ad.results(b, ad.find(upper, "band", "35650 lb", caption="ChartResult"))
    ad.band_extremes(b, ad.find(upper, "band", "smallest"), lo, hi)
    return b.cat
