"""Takeoff field length, flaps 0, dry runway, bands 0..6000 ft (band 6000 is
shared with the high chart)."""
from charts import tofl_f00_cat, tofl_f00_gen, tofl_f00_props


def build(doc):
    return tofl_f00_cat.build_lo(doc)


def generate(cat):
    return tofl_f00_gen.generate("lo")


def models(tab):
    return tofl_f00_props.models(tab)


def properties(tab):
    return tofl_f00_props.properties(tab)
