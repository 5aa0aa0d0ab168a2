"""V1, flaps 0, slush group, bands 7000 to 10000 ft (band 6000 is the low
chart's): read as the low chart is (charts/v1_cntam2_f00_lo.py); this chart
also states what the sheet says of both charts together."""
from charts import v1_cntam2_f00_lo as low

# Statements the designed tables do not meet yet, with the reason.
BENDS = ("the pair's pieces by degree count 266 constants, 639 lines, 273 quadratics (most of them bends through "
         "three whole knots, c2 = 0.02 or -0.02 over 10 degC) and 6 cubics; the tables hold 416, 944, 5 and 1. The "
         "descriptors list the designer's bends, and a band solved alone over the pair's statements with its share "
         "as targets holds every statement (band 0: its 24, 58, 25 and 1 exactly; band 1000 five constants over), "
         "but each band takes the program's 500-s limit and some find no table in it (band 4000), so the eleven "
         "bands are still to be designed again as one")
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
