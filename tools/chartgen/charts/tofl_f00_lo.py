"""Takeoff field length, flaps 0, dry runway, bands 0..6000 ft (band 6000 is
shared with the high chart). Both charts are one distance design, seeded
from the shipped tables (the descriptors' `seed`)."""
from chartgen.distance import designed
from charts import tofl_f00_cat, tofl_f00_props

CHARTS = ["tofl_f00_lo", "tofl_f00_hi"]


def build(doc):
    return tofl_f00_cat.build_lo(doc)


def generate(cat):
    return designed(CHARTS)[cat["chart"]]


def models(tab):
    return tofl_f00_props.models(tab)
