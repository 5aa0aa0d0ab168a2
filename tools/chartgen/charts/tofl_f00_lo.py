"""Takeoff field length, flaps 0, dry runway, bands 0..6000 ft (band 6000 is
shared with the high chart). Both charts are one distance design, seeded
from the shipped tables (the descriptors' `seed`)."""
from fractions import Fraction as F

from chartgen.core import descriptor
from chartgen.statements import entry_models
from chartgen.distance.run import designed
from charts import tofl_f00_cat

CHARTS = ["tofl_f00_lo", "tofl_f00_hi"]
LO, HI = (descriptor.load(c) for c in CHARTS)


def build(doc):
    return tofl_f00_cat.build_lo(doc)


def generate(cat):
    return designed(CHARTS)[cat["chart"]]


def models(tab):
    """Each chart as its procedure runs it, and the entry reading the lower chart below its top band."""
    def chart(desc):
        return lambda inp: {"ChartResult": entry_models.chart(tab, desc, int(inp["band"]), F(inp["OATDegC"]),
                                                         F(inp["GrossWeightLb"]))}

    def entry(inp):
        return {"ChartResult": entry_models.two_bands(tab, lambda p: LO if p < max(LO.bands) else HI, inp)}
    return {"ChartTOFLF00Lo": chart(LO), "ChartTOFLF00Hi": chart(HI), "EntryTwoBandsLoHi": entry}
