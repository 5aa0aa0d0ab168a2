"""Landing distance on wet ice, bands 7000 to 10000 ft (band 6000 is the lower
chart's): see charts/ld_cntam4.py."""
from charts import ld_cntam4


def build(doc):
    return ld_cntam4.build(doc, ld_cntam4.UPPER)


generate = ld_cntam4.generate
models = ld_cntam4.models(ld_cntam4.UPPER)
