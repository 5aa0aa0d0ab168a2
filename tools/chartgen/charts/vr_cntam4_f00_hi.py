"""VR, flaps 0, wet ice, bands 6000 to 10000 ft (band 6000 is the low
chart's): read as the low chart is (charts/vr_cntam4_f00_lo.py), from its own
section, with the same choices."""
from charts import vr_cntam4_f00_lo as low


def build(doc):
    return low.build(doc, "vr_cntam4_f00_hi")


generate = low.generate
models = low.models
