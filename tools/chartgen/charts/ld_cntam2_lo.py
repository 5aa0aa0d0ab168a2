"""Landing distance on slush, standing water or loose snow, bands 0 to 6000 ft
(band 6000 also serves the upper chart): see charts/ld_cntam2.py."""
from charts import ld_cntam2


def build(doc):
    return ld_cntam2.build(doc, ld_cntam2.LOWER)


generate = ld_cntam2.generate
models = ld_cntam2.models(ld_cntam2.LOWER)
