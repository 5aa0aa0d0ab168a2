"""V1, flaps 0, compacted snow, bands 7000 to 10000 ft (band 6000 is the low
chart's): read as the low chart is (charts/v1_cntam3_f00_lo.py), from its
own sheet."""
from charts import v1_cntam3_f00_lo as low

# Statements the designed tables do not meet yet, with the reason.
PENDING = {}


def build(doc):
    cat = low.build(doc, low.HIGH)
    for s in cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return cat


models = low.models
generate = low.generate
