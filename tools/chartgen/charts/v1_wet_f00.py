"""Wet V1, flaps 0: the tabular statements of its data sheet through the
sheet adapters, and its prose as statements of the generic kinds
(`v1_wet_f00_prose`)."""
from chartgen.statements.from_sheet import cells, census, values, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

from charts import v1_wet_f00_prose as prose

DESC = descriptor.load("v1_wet_f00")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    cells.rows_table(b, cells.find(t, "slot", "16", caption="data held as code"))
    census.census(b, cells.find(t, "band", "breakpoints", "pieces per slot", "highest degree"))
    values.values(b, cells.find(t, "band", "values", caption="at 15 °C"))
    pieces.piece_bullets(b, t, "One slot in full")
    prose.add(b, t)
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
    return b.cat


# What the shipped table does not meet yet, and why. Regenerating continues
# from the shipped table once a statement is taken off this list.
PENDING = {}
# the largest reduction at 15 degC: the wet rows there are all stated, so only the dry rows can move it
PENDING.update({"v1_wet_f00.dry.t15.largest.b13000": (
    "the wet values at 15 degC are all stated, so the difference there is the dry flaps-0 V1's to make: the shipped "
    "dry rows' largest reduction lies in the 22000-lb row (14 kt; the 21000-lb row 8 kt), not in the 21000-lb row "
    "alone; bound to it, the dry chart's program for the band finds rows (the 21000-lb row 109 kt at 15 degC, the "
    "22000-lb row 113), but they take one constant and one quadratic piece more and two lines fewer than the dry "
    "chart's stated pieces by degree, which its rounds asking the other bands for them did not give back (on one "
    "process, 300 s a band: eight rounds, bands 1000, 2000, 3000, 5000 and 7000 designed again, left one quadratic "
    "too many and one constant too few, and the tally rounds gave nothing more in ten minutes)")})
PENDING.update({"v1_wet_f00.dry.t15.largest.moves": (
    "the wet values at 15 degC are all stated, so where the largest reduction lies is the dry flaps-0 V1's to make: "
    "on the shipped dry rows it moves to heavier rows from band 0 to 1000 (its lightest row from 29000 to 30000 lb), "
    "from 1000 to 2000 (its heaviest from 31000 to 32000 lb), from 5000 to 6000 (27000 to 28000 lb), from 8000 to "
    "9000 (26000 to 27000 and 24000 lb), from 9000 to 10000 (to 29000 lb) and from 12000 to 13000 (21000 to 22000 "
    "lb). The stated dry values allow it, but not with level dry rows through the values stated at ISA: band 0's "
    "largest (13 kt, both rows stated) lies at 32000 to 29000 lb, so band 2000's must reach 29000 lb or lighter; "
    "band 2000's dry 29000-lb row is 126 kt at 11.04 degC, so 126 at 15 on rows through whole knots at 10 and 15 "
    "degC unless a curved piece takes it up (the 28000 and 27000-lb rows lie no higher), 10 kt over the wet 116, "
    "while the dry 33000-lb row's 140 kt there stands 11 kt over the wet 129. Read at 15 degC alone (the wet "
    "statements there, the dry chart's orders, its bounds and its cap by the dry VR there), the least moves of the "
    "dry rows that hold it come to about 25 kt over 14 rows of bands 1000, 2000, 5000, 6000, 9000, 10000 and 13000: "
    "band 2000's 29000-lb row 129 kt (126 now; a quadratic through 125, 129 and 131 kt at 10, 15 and 20 degC, "
    "squared term -0.04, passes its 126 at 11.04) and its 32000 to 30000-lb rows 1 kt lower, band 1000's 29000-lb "
    "row 128 (127; a cubic through its 127 at 13.02) and its 31000 and 30000-lb rows 1 kt lower, band 5000's "
    "29000-lb row 130 (129), band 6000's 28000-lb row 126 (127), band 9000's 27000-lb row 128 (129), band 10000's "
    "29000-lb row 138 (140) and 24000-lb row 118 (113), band 13000's 22000-lb row 115 (116) and 21000-lb row 111 "
    "(105); each a design of the dry chart's band against its own "
    "statements and its stated pieces by degree, not made yet")})
PENDING.update({"v1_wet_f00.census.chart": (
    "the light rows' floors mended knot by knot into the sheet's 1-kt rises (bands 0, 1000, 3000, 5000, 7000 and 9000) "
    "took 13 pieces more (1634: 426 constant, 853 linear), a chart-wide count the mend does not hold; the bands are to be "
    "designed again in weight order, which takes the count back up")})
# Bands 6000 and 8000 were designed against the light rows' floor with ZARN_DESIGN_SECONDS=1200 and
# ZARN_DESIGN_FORMS_HELD=1 (without it band 8000's program once traded 25 of its quadratics over 10 degC for
# lines); band 8000 took the 20 minutes, band 6000 about 13. The chart's 422 constant pieces came from
# ZARN_DESIGN_ROUNDS=0 ZARN_DESIGN_PRESOLVE=1 ZARN_DESIGN_SECONDS=240 on two processes: the tally rounds near
# the rows (525 to 432 constants in about 70 minutes over three runs), then the cut through the rows' knots (to
# 422, about 12 minutes).
# The shipped rows hold, so `generate` keeps them.


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again by the speed designer (near a seed through the stated values when
    none is shipped); its difference to the dry flaps-0 V1 read on that
    chart's shipped table."""
    from chartgen.speed import design as speed_design
    return speed_design.generate(DESC, cat)
