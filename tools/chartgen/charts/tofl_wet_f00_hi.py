"""Wet takeoff distance, flaps 0, bands 7000 to 14000 ft (band 6000 is the
lower chart's): the tabular statements of its data sheet through the sheet
adapters (the prose is still to come)."""
import re

from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

DESC = descriptor.load("tofl_wet_f00_hi")


def grids(text):
    """The two breakpoint grids the data sheet names, in its order."""
    found = re.findall(r"the [\w-]+ grid ((?:-?\d+, )+-?\d+)", ad.clean(text))
    return [[int(x) for x in g.split(", ")] for g in found]


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.rows_table(b, ad.find(t, "slot", "16", caption="data held as code"))
    top = ad.tops(b, ad.find(t, "band", "offset-grid slots"), grids(t))
    lower = ad.ladder(Builder.for_chart("tofl_wet_f00_lo"),
                      ad.find(section(doc, descriptor.load("tofl_wet_f00_lo").sections[0]), "slots", "breakpoints",
                              "pieces per slot"))
    for band in DESC.shared_bands:  # the lower chart's band: both sheets must give it the same breakpoints
        for s in DESC.slots:
            c = DESC.curve(band, s)
            if top[c] != lower[c]:
                raise ValueError("band %d slot %d: breakpoints %s here, %s in the lower chart" % (band, s, top[c],
                                                                                                  lower[c]))
    ad.values(b, ad.find(t, "slot", "weight (lb)", "7000", caption="15 °C in every band"))
    return b.cat
