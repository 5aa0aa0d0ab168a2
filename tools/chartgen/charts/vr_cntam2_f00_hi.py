"""VR, flaps 0, slush group, bands 7000 to 10000 ft (band 6000 is the low
chart's): read as the low chart is (charts/vr_cntam2_f00_lo.py); this chart
also states what the sheet says of both charts together."""
from charts import vr_cntam2_f00_lo as low


def build(doc):
    return low.build(doc, "vr_cntam2_f00_hi")


generate = low.generate
