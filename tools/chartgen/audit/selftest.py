#!/usr/bin/env python3
"""Proves the checker by planting faults: each case alters one curve of a
shipped table in memory and names ledger entries that must then fail (and
held before). Run by hand from the repository root:

    python3 tools/chartgen/audit/selftest.py
"""

from fractions import Fraction as F
import copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import audit  # noqa: E402
import pw  # noqa: E402

TABLES = os.path.join(HERE, "..", "..", "..", "takeoff_charts", "mdl_to_flaps00")


def set_piece(band, slot, index, poly):
    def change(bands):
        c = bands[band][slot]
        c.polys[index] = pw.poly_trim([F(str(x)) for x in poly])
    return change


def move_bp(band, slot, old, new):
    def change(bands):
        c = bands[band][slot]
        c.bps[c.bps.index(F(old))] = F(new)
    return change


def shift_slot(band, slot, by):
    def change(bands):
        c = bands[band][slot]
        c.polys = [pw.poly_trim([p[0] + F(by)] + list(p[1:])) for p in c.polys]
    return change


# (chart, what is planted, change, ledger entries that must fail)
CASES = [
    ("v1", "a whole-knot constant one knot off", set_piece(0, 0, 0, [151]), {"D3a", "D3c1", "D3d1", "D4a1"}),
    ("v1", "a constant last piece made to rise", set_piece(14000, 16, -1, [107, "0.2"]), {"D3d2", "D4c2"}),
    ("v1", "the lighter row of an inversion lifted early", shift_slot(9000, 6, 1), {"D4dT-9000-5"}),
    ("vr", "the quartic's T^4 term dropped", set_piece(6000, 2, 1, ["157.5", "1.26291", "0.07621212", "0.001959596"]), {"D1e", "D2f", "D4c2"}),
    ("vr", "the heaviest rows of band 0 parted", shift_slot(0, 1, "-0.5"), {"D4a", "D5d1/band 0 below 20"}),
    ("v2", "the odd breakpoint moved", move_bp(14000, 12, 22, 25), {"D1e", "E6"}),
    ("v2", "slot 5 lifted above slot 4", shift_slot(3000, 5, 3), {"D5b"}),
]


def failing(chart, change=None):
    bands, orders = pw.load_table(os.path.join(TABLES, chart + "_table.inc"))
    others = {"v1": pw.load_table(os.path.join(TABLES, "v1_table.inc"))[0]}
    if change:
        bands = copy.deepcopy(bands)
        change(bands)
    results, _ = audit.run(os.path.join(HERE, chart + "_f00.jsonl"), audit.Ctx(bands, orders, others))
    return {e["id"] + "/" + ch.get("says", "") for e, ch, ok, _ in results if not ok}


def main():
    bad = 0
    base = {}
    for chart, what, change, must in CASES:
        if chart not in base:
            base[chart] = failing(chart)
        new = failing(chart, change) - base[chart]
        ids = {k.split("/", 1)[0] for k in new}
        missed = {m for m in must if m not in new and m not in ids}
        print("%s %s: %s; newly failing %s" % ("ok  " if not missed else "MISS", chart, what, sorted(ids)))
        bad += bool(missed)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
