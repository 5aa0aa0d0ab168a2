"""Landing distance on compacted snow, bands 0 to 6000 ft (band 6000 also serves the
upper chart): see charts/ld_cntam3.py."""
from charts import ld_cntam3


def build(doc):
    return ld_cntam3.build(doc, ld_cntam3.LOWER)


generate = ld_cntam3.generate
models = ld_cntam3.models(ld_cntam3.LOWER)
