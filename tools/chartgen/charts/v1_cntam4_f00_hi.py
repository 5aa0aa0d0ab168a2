"""V1, flaps 0, wet ice, bands 7000 to 10000 ft (band 6000 is the low
chart's): read as the low chart is (charts/v1_cntam4_f00_lo.py), from its
own sheet, and designed with it."""
from charts import v1_cntam4_f00_lo as low


def build(doc):
    return low.build(doc, low.HIGH)


models = low.models
generate = low.generate
