"""V1, flaps 0, slush group, bands 7000 to 10000 ft (band 6000 is the low
chart's): read as the low chart is (charts/v1_cntam2_f00_lo.py); this chart
also states what the sheet says of both charts together."""
from charts import v1_cntam2_f00_lo as low

# Statements the designed tables do not meet yet, with the reason.
PENDING = {"v1_cntam2_f00_hi.census": (
    "the pair's pieces by degree count 266 constants, 639 lines, 273 quadratics and 6 cubics (1184 pieces); cut "
    "again through their whole knots, level stretches moved beside others, level ends sloped on and end lines "
    "chosen again (the descriptors' `relay`), the tables hold 639 lines, 273 quadratics and 6 cubics but 274 "
    "constants (1192 pieces). Every row but four begins level and 16 end level, so 199 of the 266 constants are "
    "end pieces and at most 67 level stretches may lie inside the 187 rows; ours keep 75 there (16 in band 7000, 10 "
    "in band 2000), mostly where a row changes by fewer knots between its stated values than it has cells, or its "
    "neighbours in weight keep it from moving. The cut with the chart-wide count targets and freed places as well "
    "(`relay` `counts` and `places`) gives the same table back: it re-lays pieces through the rows' own knots, and "
    "these stretches need other knots (21 of the 75 follow the first level after one sloped cell, as band 7000 at "
    "32000 lb: 137 kt below -50 degC, 138 from -45 to 35, where the three-pieces-a-row least keeps the step). Fewer "
    "needs those rows drawn again between their stated values")}


def build(doc):
    cat = low.build(doc, "v1_cntam2_f00_hi")
    for s in cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return cat


def generate(cat):
    """As the low chart's (band 6000 is the low chart's table)."""
    return low.generate(cat)
