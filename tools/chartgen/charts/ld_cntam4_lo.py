"""Landing distance on wet ice, bands 0 to 6000 ft (band 6000 also serves the upper
chart): see charts/ld_cntam4.py."""
from charts import ld_cntam4


def build(doc):
    return ld_cntam4.build(doc, ld_cntam4.LOWER)


generate = ld_cntam4.generate
models = ld_cntam4.models(ld_cntam4.LOWER)
