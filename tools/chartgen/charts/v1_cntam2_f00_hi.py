"""V1, flaps 0, slush group, bands 7000 to 10000 ft (band 6000 is the low
chart's): read as the low chart is (charts/v1_cntam2_f00_lo.py); this chart
also states what the sheet says of both charts together."""
from charts import v1_cntam2_f00_lo as low

# Statements the designed tables do not meet yet, with the reason.
PENDING = {}


def build(doc):
    cat = low.build(doc, "v1_cntam2_f00_hi")
    for s in cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return cat


def generate(cat):
    """As the low chart's (band 6000 is the low chart's table)."""
    return low.generate(cat)
