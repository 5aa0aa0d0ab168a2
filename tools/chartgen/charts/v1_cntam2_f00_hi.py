"""V1, flaps 0, slush group, bands 7000 to 10000 ft (band 6000 is the low
chart's): read as the low chart is (charts/v1_cntam2_f00_lo.py); this chart
also states what the sheet says of both charts together."""
from charts import v1_cntam2_f00_lo as low

# Statements the designed tables do not meet yet, with the reason.
PENDING = {"v1_cntam2_f00_hi.census": (
    "the pair's pieces by degree count 266 constants, 639 lines, 273 quadratics and 6 cubics (1184 pieces); cut "
    "again through their whole knots, level stretches moved beside others and level ends sloped on (the "
    "descriptors' `relay`), the tables hold 639, 273 and 6 but 285 constants (1203 pieces). Every row but four "
    "begins level and 16 end level, so 199 of the 266 constants are end pieces and at most 67 level stretches may "
    "lie inside the 187 rows; ours keep 86 there (16 in band 7000, 14 in band 4000), mostly where a row changes by fewer knots "
    "between its stated values than it has cells, or its neighbours in weight keep it from moving. Fewer needs those rows drawn again (rising from their floor into rising end lines)")}
# The sloped last pieces: a chart-wide count over both charts, not a stated value.
LAST = ("of the 171 sloped last pieces of the pair the tables let 131 fall (126 at -0.2 and 5 at -0.4 kt per degC) "
        "where four are stated, and only 40 rise with a listed slope; the weight orders hold the rows' ends apart up "
        "to 50 degC, so rising ends need the rows drawn again with those orders held to 50 degC (a design job)")
PENDING.update({"v1_cntam2_f00_hi.last_slopes": LAST, "v1_cntam2_f00_hi.last_falls": LAST})


def build(doc):
    cat = low.build(doc, "v1_cntam2_f00_hi")
    for s in cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return cat


def generate(cat):
    """As the low chart's (band 6000 is the low chart's table)."""
    return low.generate(cat)
