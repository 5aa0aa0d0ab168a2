"""V1, flaps 0: 15 altitude bands × 17 weight rows of the temperature.

The data sheet is the V1 chart's text together with the VR chart's (its item
on V1 above VR); the prose statements are in `v1_f00_cat`."""
import re

from chartgen.core import descriptor
from chartgen.statements import relations
from chartgen.core.sheet import section, table_after
from charts import speed_f00 as sp
from charts import v1_f00_cat as cat_

DESC = descriptor.load("v1_f00")
TITLE, VR_TITLE = DESC.sections
TOL = cat_.TOL
WET = "v1_wet_f00"  # the wet-runway V1, stated against this chart: its values bound our cells

# Two-band values of the entries at 15 degC and 30000 lb, as the band's row.
ENTRY_ROWS = {
    5000: ("133", "at 5999 ft (133.999)"),
    6000: ("134", "at 6000 ft"),
    13000: ("140", "at 13500 ft (139.5)"),
    14000: ("139", "at 14000 ft"),
}


def build(doc):
    t = sp.ascii(section(doc, TITLE) + "\n" + section(doc, VR_TITLE))  # VR's item on V1 above VR
    b = sp.new_builder("v1_f00")
    m = re.search(r"Band 0 at 15 °C, slots 0 to 16: ([\d, ]+)\.", t)
    sp.add_row_values(b, "v1", 0, 15, [v.strip() for v in m.group(1).split(",")], TOL)
    sp.add_isa(b, "v1", table_after(t, "Every band at its ISA temperature", "Band")[1], TOL)
    sp.add_entry_rows(b, "v1", ENTRY_ROWS, "0.000001")  # the entries read them to 1e-6
    for band, s in ((0, 0), (1000, 6)):
        m = re.search(r"Band %d, slot %d \(\d+ lb\), breakpoints [^:]*: (.*?)\.\n" % (band, s), t)
        sp.add_given(b, "v1", band, s, m.group(1))
    cat_.stated_ends(b, t)
    cat_.floor(b, t)
    cat_.end_pieces(b, t)
    cat_.stated_inversions(b, t)
    cat_.band_ranges(b, t)
    sp.add_chart_wide(b, "v1", "0.004", "103.875", "169")
    m = re.search(r"14000 ft from -?[\d.]+ °C \(slot 0: \S+ kt against (\S+) kt at 0 °C\)", t)
    sp.value_stmt(b, "v1.vr.b14000.s0.t0", "band 14000 row 0 at 0 degC, above VR", 14000, 0, 0, m.group(1), TOL)
    cat_.structure(b, t)
    cat_.dip(b, t)
    cat_.shared_pieces(b, t)
    cat_.coefficients(b, t)
    cat_.altitude_reached(b, t)
    cat_.vr_bound(b)
    relations.bounds_from(b, WET, "v1.wet")
    relations.cells_against(b, WET, "v1.wetcell")
    relations.orders_from(b, WET, "v1.wetmax")  # where the wet chart puts its largest reduction
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
    return b.cat


# What the shipped table does not meet yet, and why. Regenerating continues
# from the shipped table once a statement is taken off this list.
PENDING = {}


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it by the speed designer; our shapes written into the
    catalogue."""
    from chartgen.speed import design as speed_design  # needs scipy: /usr/bin/python3
    return speed_design.generate(DESC, cat)


def models(ev):
    return {}
