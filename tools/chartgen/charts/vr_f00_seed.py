"""The VR table kept between runs (vr_f00_seed.json: per row its
breakpoints and pieces as exact decimals) and the check of a table against
the catalogue. Standard library only."""
import json
import os
from fractions import Fraction as F

from chartgen import catalogue, verify
from charts import speed_f00 as sp

SEED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vr_f00_seed.json")
VR_TABLE = "takeoff_charts/mdl_to_flaps00/vr_table.inc"


def reference():
    """{cid: (bp, pieces)}: the seed when there is one, else the shipped table."""
    if os.path.exists(SEED):
        raw = json.load(open(SEED))
        return {c: ([F(b) for b in r["bp"]], [[F(v) for v in p] for p in r["pieces"]]) for c, r in raw.items()}
    tab = verify.Table(os.path.join(catalogue.REPO, VR_TABLE))
    return {c: (bp, [list(p) for p in pcs]) for c, (bp, pcs) in tab.curves.items()}


def write_seed(table):
    with open(SEED, "w") as f:
        f.write("{\n" + ",\n".join(
            "%s: %s" % (json.dumps(c), json.dumps({"bp": [sp.dec(b) for b in bp],
                                                   "pieces": [[sp.dec(v) for v in p] for p in pcs]}))
            for c, (bp, pcs) in sorted(table.items())) + "\n}\n")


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
