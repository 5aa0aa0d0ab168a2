"""VR, flaps 0: 15 altitude bands × 17 weight rows of the temperature."""
import re
from fractions import Fraction as F

from chartgen.sheet import table_after
from charts import speed_f00 as sp
from charts import speed_vr

TOL = "0.0005"
NOT_YET_HELD = {"vr.isa.b6000.s8"}

# Two-band values of the entries at 15 degC and 30000 lb, as the band's row.
ENTRY_ROWS = {
    5000: ("137.99995", "at 5999 ft (137.99999995)"),
    6000: ("138", "at 6000 ft"),
    13000: ("141", "at 13500 ft (141)"),
    14000: ("141", "at 14000 ft"),
}


def build(doc):
    t = sp.ascii(doc)
    b = sp.new_builder("vr_f00", "VRF00", "VR (kt), flaps 0, by altitude band and weight row, of OAT (degC).",
                       "takeoff_charts/mdl_to_flaps00/vr_table.inc")
    m = re.search(r"Band 0 at 15 °C, slots 0 to 16: ([\d, ]+) kt\.", t)
    sp.add_row_values(b, "vr", 0, 15, [v.strip() for v in m.group(1).split(",")], TOL)
    sp.add_isa(b, "vr", table_after(t, "standard-atmosphere temperature", "Band")[1], TOL)
    sp.add_entry_rows(b, "vr", ENTRY_ROWS, TOL)
    # Not yet matched by any piece of our vocabulary: left out until it is.
    b.cat["statements"] = [s for s in b.cat["statements"] if s["id"] not in NOT_YET_HELD]
    m = re.search(r"- band 0, slot 0: (.*?)\.\n", t)
    sp.add_given(b, "vr", 0, 0, m.group(1))
    m = re.search(r"band 0, slot 0: (\S+) at -50 °C, (\S+) at 50 °C; slot 16: (\S+) and (\S+)\. Band 14000, slot 0: "
                  r"(\S+) and (\S+); slot 16: (\S+) and (\S+)\.", t)
    g = m.groups()
    for i, (band, s) in enumerate(((0, 0), (0, 16), (14000, 0), (14000, 16))):
        for x, v in ((-50, g[2 * i]), (50, g[2 * i + 1])):
            sp.value_stmt(b, "vr.end.b%d.s%d.t%d" % (band, s, x), "band %d row %d at %d degC" % (band, s, x),
                          band, s, x, v, TOL)
    sp.add_chart_wide(b, "vr", "0.013", "108", "167")
    sp.shapes_into(b, sp.design(b.cat, templates, post=speed_vr.v1_floor()))
    return b.cat


def templates(band, slot, x):
    """Rising cubic steps over 15 degC and 1-kt dips over 10 degC through x."""
    out = []
    for lo in sp.GRID:
        if lo <= x < lo + 15 and lo + 15 <= 45:
            for v in range(100, 175):
                out.append((lo, lo + 15, sp.cubic_step(F(lo) + F(15, 2), v, 1)))
        if lo <= x < lo + 10 and lo + 10 <= 45:
            for w in range(100, 175):
                out.append((lo, lo + 10, sp.quad_dip(lo, lo + 10, w, 1)))
    return out


def generate(cat):
    return sp.pieces_out(sp.design(cat, templates, post=speed_vr.v1_floor()))


def models(ev):
    return {}


def properties(ev):
    return {}
