"""Takeoff field length, flaps 0, dry runway, bands 7000..14000 ft; band 6000
is the low chart's table, read through it."""
from charts import tofl_f00_cat
from charts.tofl_f00_lo import generate, models  # noqa: F401 (one design, the same checks)


def build(doc):
    return tofl_f00_cat.build_hi(doc)
