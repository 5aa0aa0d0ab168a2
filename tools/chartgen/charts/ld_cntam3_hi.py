"""Landing distance on compacted snow, bands 7000 to 10000 ft (band 6000 is the lower
chart's): see charts/ld_cntam3.py."""
from charts import ld_cntam3


def build(doc):
    return ld_cntam3.build(doc, ld_cntam3.UPPER)


generate = ld_cntam3.generate
models = ld_cntam3.models(ld_cntam3.UPPER)
