"""V2, flaps 12: the tabular statements of its data sheet through the sheet
adapters, and its prose as statements of the generic kinds."""
import re

from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import has_section, section

from charts import prose as P

DESC = descriptor.load("v2_f12")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.rows_table(b, ad.find(t, "slot", "16"))
    ad.census(b, ad.find(t, "band", "pieces", "breakpoints used"))
    # the example rows name the one quartic by the coefficients the sheet gives before them
    quartic = re.search(r"c0 … c4 = ([^)]*)\)", t).group(1)
    ad.piece_rows(b, ad.find(t, "band, weight", "pieces"), named={"the quartic above": ad.coef_literals(quartic)})
    inv = ad.find(t, "band", "lighter row above heavier row")
    ad.inversions(b, inv, complete=True)
    ad.values(b, ad.find(t, "band", "35650", caption="Telling rows"))
    ad.results(b, ad.find(t, "GrossWeightLb", caption="Results"))
    prose(b, t)
    if has_section(doc, ENTRIES):
        _worked_example(b, section(doc, ENTRIES))
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
    return b.cat


# What the shipped table does not meet yet, and why. Regenerating continues
# from the shipped table once a statement is taken off this list.
ROUNDS = ("chart-wide count the design's rounds have not brought to the stated one yet: every band holds its "
          "own statements, and each round re-solves the two bands that can give or take the most (about four "
          "minutes each)")
PENDING = {"v2_f12.slope_counts": ROUNDS, "v2_f12.first_pieces": ROUNDS, "v2_f12.first_slopes": ROUNDS,
           "v2_f12.last_slopes": ROUNDS}


ENTRIES = "Flaps-12 entry procedures"


def _worked_example(b, t):
    """The entries' worked example names the chart's 30000-lb row at 15 degC
    in the two bands around 500 ft."""
    x, lb, alt, y1, y2 = P.grab(P.plain(t), r"Worked example \(`?CalcV2F12`?, `?OATDegC`? (\d+), `?GrossWeightLb`? (\d+)\): "
                                            r"at `?PressAltFt`? (\d+), L = 0, Y1 = (\d+), Y2 = (\d+)")
    for band, v in ((0, y1), (1000, y2)):
        P.value(b, P.weight(b.descriptor, band, lb), x, v,
                "band %d, %s lb at %s degC: %s (the entries' worked example at %s ft)" % (band, lb, x, v, alt))


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it (near a seed through the stated values when none is
    shipped)."""
    from chartgen import speed_design
    return speed_design.generate(DESC, cat, time_limit=240)
