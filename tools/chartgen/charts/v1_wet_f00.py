"""Wet V1, flaps 0: the tabular statements of its data sheet through the
sheet adapters, and its prose as statements of the generic kinds
(`v1_wet_f00_prose`)."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

from charts import v1_wet_f00_prose as prose

DESC = descriptor.load("v1_wet_f00")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.rows_table(b, ad.find(t, "slot", "16", caption="data held as code"))
    ad.census(b, ad.find(t, "band", "breakpoints", "pieces per slot", "highest degree"))
    ad.values(b, ad.find(t, "band", "values", caption="at 15 °C"))
    ad.piece_bullets(b, t, "One slot in full")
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
    "lb); bands 1000 and 2000 can only follow together, so holding it moves the dry rows at 15 degC in six bands or "
    "more, each a design of the dry chart's band against its own statements and its stated pieces by degree (band "
    "13000's alone found rows, but none that kept those pieces)")})
ROUNDS = ("chart-wide count not reached yet: cut again through their own knots (the relay with its counts), the "
          "rows hold the stated 844 linear, 322 quadratic (313 over 10 degC, 9 over 15) and 33 cubic pieces, but 525 "
          "constant pieces against 422, and a level stretch between whole knots only goes where the knots themselves "
          "move; with the rows drawn again between their stated values (restretch) the cut's rows miss the chart's "
          "bounds against the dry V1, row extents and heavy-row orders, which its program does not model; the cut "
          "keeps the nearest rows its programs found, and its last program finds none within its five minutes")
PENDING.update({"v1_wet_f00.census.chart": ROUNDS})
PENDING.update({"v1_wet_f00.form.examples.negative": (
    "no cubic of the designed rows has the cubic term -0.001333333: the cubics' terms are +0.001333333 and "
    "+0.002666667 but band 5000's 24000-lb row, -0.002666667 from 0 to 15 degC; the speed designer lays cubics of "
    "the listed rising forms only, and a falling one needs a place where the sheet's shape rules let a row bend "
    "down over 15 degC")})
# Bands 6000 and 8000 were designed against the light rows' floor with ZARN_DESIGN_SECONDS=1200 and
# ZARN_DESIGN_FORMS_HELD=1 (without it band 8000's program once traded 25 of its quadratics over 10 degC for
# lines); band 8000 took the 20 minutes, band 6000 about 13. The shipped rows hold, so `generate` keeps them.


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again by the speed designer (near a seed through the stated values when
    none is shipped); its difference to the dry flaps-0 V1 read on that
    chart's shipped table."""
    from chartgen import speed_design
    return speed_design.generate(DESC, cat)
