"""The VR table kept between runs (vr_f00_seed.json: per row its
breakpoints and pieces as exact decimals) and the check of a table against
the catalogue. Standard library only."""
import os

from chartgen import speed_design, verify

SEED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vr_f00_seed.json")
VR_TABLE = "takeoff_charts/mdl_to_flaps00/vr_table.inc"


def reference():
    """{cid: (bp, pieces)}: the seed when there is one, else the shipped table."""
    return speed_design.read_seed(SEED) or speed_design.shipped(VR_TABLE)


def write_seed(table):
    speed_design.write_seed(SEED, table)


def failures(cat, table, left_out=()):
    """[(id, detail)] of the statements the table misses (our own shape
    statements, rewritten from every new table, aside)."""
    from charts import vr_f00_props as props
    mod = __import__("charts.vr_f00", fromlist=["x"])
    tab = props.table_of(table)
    out = []
    for s in cat["statements"]:
        if s.get("conflict") or s["id"] in left_out or (s["kind"] == "shape" and s.get("origin")):
            continue
        ok, msg = verify.check(s, tab, mod)
        if not ok:
            out.append((s["id"], msg))
    return out
