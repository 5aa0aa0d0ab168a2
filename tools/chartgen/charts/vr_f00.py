"""VR, flaps 0: 15 altitude bands × 17 weight rows of the temperature.

The data sheet is the VR chart's text together with the flaps-0 entries'
(their VR column at 15 degC and 30000 lb)."""
import re

from chartgen.core import descriptor
from chartgen.statements import relations
from chartgen.statements.entry_models import two_bands
from chartgen.core.sheet import has_section, section, table_after
from charts import speed_f00 as sp
from charts import vr_f00_cat as cat_

DESC = descriptor.load("vr_f00")
CHART_TITLE, ENTRIES_TITLE = DESC.sections
TOL = "0.0005"
WET_V1 = "v1_wet_f00"  # bounds the dry V1 by its stated values; V1 stays at or below VR where VR says so
CUBIC_END = "0.000002"  # a cubic's end, 0.00005 kt off the whole knot

# Two-band values of the entries at 15 degC and 30000 lb, as the band's row.
ENTRY_ROWS = {
    5000: ("137.99995", "at 5999 ft (137.99999995)"),
    6000: ("138", "at 6000 ft"),
    13000: ("141", "at 13500 ft (141)"),
    14000: ("141", "at 14000 ft"),
}


def build(doc):
    vr = sp.ascii(section(doc, CHART_TITLE))
    b = sp.new_builder("vr_f00")
    m = re.search(r"Band 0 at 15 °C, slots 0 to 16: ([\d, ]+) kt\.", vr)
    sp.add_row_values(b, "vr", 0, 15, [v.strip() for v in m.group(1).split(",")], TOL)
    sp.add_isa(b, "vr", table_after(vr, "standard-atmosphere temperature", "Band")[1], TOL)
    sp.add_entry_rows(b, "vr", ENTRY_ROWS, TOL)
    for s in b.cat["statements"]:
        if s["id"] == "vr.entry.b5000.s7.t15":
            s["tol"] = CUBIC_END
    m = re.search(r"- band 0, slot 0: (.*?)\.\n", vr)
    sp.add_given(b, "vr", 0, 0, m.group(1))
    m = re.search(r"- band 6000, slot 2: (.*?)\.\n", vr)
    sp.add_given(b, "vr", 6000, 2, m.group(1).replace("the quartic of item 2", cat_.quartic_text(vr)))
    m = re.search(r"band 0, slot 0: (\S+) at -50 °C, (\S+) at 50 °C; slot 16: (\S+) and (\S+)\. Band 14000, slot 0: "
                  r"(\S+) and (\S+); slot 16: (\S+) and (\S+)\.", vr)
    g = m.groups()
    for i, (band, s) in enumerate(((0, 0), (0, 16), (14000, 0), (14000, 16))):
        for x, v in ((-50, g[2 * i]), (50, g[2 * i + 1])):
            sp.value_stmt(b, "vr.end.b%d.s%d.t%d" % (band, s, x), "band %d row %d at %d degC" % (band, s, x),
                          band, s, x, v, TOL)
    sp.add_chart_wide(b, "vr", "0.013", "108", "167")
    cat_.add_structure(b, vr)
    cat_.add_quartic_values(b, vr)
    cat_.add_ends(b, vr)
    cat_.add_rows_order(b, vr)
    cat_.add_bands_order(b, vr)
    cat_.add_v1(b, vr)
    relations.floors_through(b, WET_V1, "v1_f00", "vr.wet")
    cat_.add_edges(b, vr)
    if has_section(doc, ENTRIES_TITLE):
        cat_.add_entries(b, section(doc, ENTRIES_TITLE))
    return b.cat


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it (the entries as rows, VR against the shipped V1); our
    shapes written into the catalogue."""
    from chartgen.statements import entry_models
    from chartgen.speed import design as speed_design  # needs scipy: /usr/bin/python3
    return speed_design.generate(DESC, cat, extra=entry_models.combos(DESC, cat, "CalcVRF00"))


def models(ev):
    return {"CalcVRF00": lambda inp: {"VRKt": two_bands(ev, lambda p: DESC, inp)}}
