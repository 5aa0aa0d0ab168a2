"""Landing distance on slush, standing water or loose snow, bands 7000 to
10000 ft (band 6000 is the lower chart's): see charts/ld_cntam2.py."""
from charts import ld_cntam2


def build(doc):
    return ld_cntam2.build(doc, ld_cntam2.UPPER)


generate = ld_cntam2.generate
models = ld_cntam2.models(ld_cntam2.UPPER)
