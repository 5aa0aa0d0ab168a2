"""V1, flaps 0, slush group, bands 7000 to 10000 ft (band 6000 is the low
chart's): read as the low chart is (charts/v1_cntam2_f00_lo.py); this chart
also states what the sheet says of both charts together."""
from charts import v1_cntam2_f00_lo as low

# Statements the designed tables do not meet yet, with the reason.
BENDS = ("the pair's pieces by degree count 273 quadratics, most of them through three whole knots of any slope "
         "(c2 = 0.02 or -0.02 over 10 degC), and 6 cubics; the speed designer builds neither bend yet, so both "
         "tables are to be designed again once it does")
PENDING = {"v1_cntam2_f00_hi.census": BENDS, "v1_cntam2_f00_hi.cubics": BENDS}


def build(doc):
    cat = low.build(doc, "v1_cntam2_f00_hi")
    for s in cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return cat


def generate(cat):
    """As the low chart's (band 6000 is the low chart's table)."""
    return low.generate(cat)
