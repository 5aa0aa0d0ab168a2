"""V2, flaps 0, every contaminated runway, bands 7000 to 10000 ft (band 6000
is the low chart's): read as the low chart is (charts/v2_cntam2_f00_lo.py);
this chart also states what the sheet says of both charts together."""
from charts import v2_cntam2_f00_lo as low


def build(doc):
    return low.build(doc, "v2_cntam2_f00_hi")


generate = low.generate
