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


def scale_piece(band, slot, degree, by):
    """multiply the leading term of the slot's first piece of that degree."""
    def change(bands):
        c = bands[band][slot]
        i = next(k for k, p in enumerate(c.polys) if pw.degree(p) == degree)
        p = list(c.polys[i])
        p[degree] *= F(by)
        c.polys[i] = pw.poly_trim(p)
    return change


def last_slope(band, slot, slope):
    """keep the last piece's value at its breakpoint, change its slope."""
    def change(bands):
        c = bands[band][slot]
        b = c.bps[-1]
        v = pw.poly_eval(c.polys[-1], b)
        c.polys[-1] = (v - F(slope) * b, F(slope))
    return change


WET = os.path.join(HERE, "..", "..", "..", "takeoff_charts", "mdl_to_flaps00_wet")
DRY_LO, DRY_HI = os.path.join(TABLES, "tofl_low_table.inc"), os.path.join(TABLES, "tofl_high_table.inc")
DRY_TOFL = DRY_HI + "+" + DRY_LO
WET_LO, WET_HI = os.path.join(WET, "tofl_wet_low_table.inc"), os.path.join(WET, "tofl_wet_high_table.inc")

# The wet ledgers: no wet table holds them yet, so the shapes are proven on
# the dry twin (which shares many of the wet charts' rules), the statements
# that bound the dry table by the wet chart's stated values on the dry table.
# (ledger, table, other tables, what is planted, (where, change), entries that must fail)
WET_CASES = [
    ("vr_wet_f00", os.path.join(TABLES, "vr_table.inc"), {}, "a quadratic dip turned into a bump",
     ("this", scale_piece(0, 10, 2, -1)), {"D14"}),
    ("vr_wet_f00", os.path.join(TABLES, "vr_table.inc"), {}, "a constant half a knot off",
     ("this", set_piece(0, 0, 0, ["152.5"])), {"D11"}),
    ("vr_wet_f00", os.path.join(TABLES, "vr_table.inc"), {}, "a falling end line made steeper",
     ("this", last_slope(0, 15, "-0.4")), {"D22"}),
    ("tofl_wet_f00_lo", DRY_LO, {"dry": DRY_LO, "hi": DRY_HI}, "a breakpoint moved",
     ("this", move_bp(0, 5, -40, -45)), {"T-bp-0-3\u20138,11\u201316"}),
    ("tofl_wet_f00_lo", DRY_LO, {"dry": DRY_LO, "hi": DRY_HI}, "a piece lifted 3 ft (a step)",
     ("this", set_piece(0, 4, 3, ["5700", "30"])), {"D26"}),
    ("tofl_wet_f00_lo", WET_LO, {"dry": DRY_LO, "hi": WET_HI}, "the dry 34000-lb row of band 0 lifted above the wet",
     ("dry", shift_slot(0, 3, 600)), {"X-15-stated"}),
    ("tofl_wet_f00_hi", WET_HI + "+" + WET_LO + "@6000", {"dry": DRY_TOFL, "lo": WET_LO}, "the dry heavy row of band 14000 lowered",
     ("dry", shift_slot(14000, 0, -1000)), {"X-15-stated"}),
    ("tofl_wet_f00_hi", WET_HI + "+" + WET_LO + "@6000", {"dry": DRY_TOFL, "lo": WET_LO}, "the dry 21000-lb row of band 6000 moved",
     ("dry", shift_slot(6000, 16, 10)), {"X-15-stated"}),
    ("v1_wet_f00", os.path.join(WET, "v1_wet_table.inc"), {"dry": os.path.join(TABLES, "v1_table.inc")}, "the dry band 0 row of 32000 lb 20 kt higher",
     ("dry", shift_slot(0, 5, 20)), {"X-grid-stated"}),
    ("v1_wet_f00", os.path.join(TABLES, "v1_table.inc"), {"dry": os.path.join(TABLES, "v1_table.inc")}, "a cold first piece changed",
     ("this", set_piece(0, 3, 0, ["133.5", "0.25"])), {"E3"}),
]

# The wet flaps-20 distance charts: their tables are made, so the faults are
# planted in them (band 6000 kept once, in the lower table).
W20 = os.path.join(HERE, "..", "..", "..", "takeoff_charts", "mdl_to_flaps20_wet")
W20_LO, W20_HI = os.path.join(W20, "tofl_wet_low_table.inc"), os.path.join(W20, "tofl_wet_high_table.inc")
W20_HI6 = W20_HI + "+" + W20_LO + "@6000"


def drop_bp(band, slot, index):
    """remove a breakpoint and the piece above it (the piece below runs on)."""
    def change(bands):
        c = bands[band][slot]
        del c.bps[index]
        del c.polys[index + 1]
    return change


def copy_piece(band, slot, src, dst):
    def change(bands):
        c = bands[band][slot]
        c.polys[dst] = c.polys[src]
    return change


def set_mark(band, slot, value):
    def change(bands):
        bands[band][slot] = pw.Curve([], [[F(value)]])
    return change


WET_CASES += [
    ("tofl_wet_f20_hi", W20_HI6, {"lo": W20_LO}, "a mark row written as 99999",
     ("this", set_mark(13000, 2, 99999)), {"D4", "A7"}),
    ("tofl_wet_f20_hi", W20_HI6, {"lo": W20_LO}, "a lowest breakpoint moved to -45",
     ("this", move_bp(7000, 5, -50, -45)), {"D8", "T-bp-7000"}),
    ("tofl_wet_f20_hi", W20_HI6, {"lo": W20_LO}, "a three-piece curve cut to two pieces",
     ("this", drop_bp(12000, 0, 1)), {"D11"}),
    ("tofl_wet_f20_hi", W20_HI6, {"lo": W20_LO}, "the band-9000 heaviest row lifted 2000 ft",
     ("this", shift_slot(9000, 0, 2000)), {"T-altitude-order-weak-loose"}),
    ("tofl_wet_f20_hi", W20_HI6, {"lo": W20_LO}, "the band-7000 light row lowered 100 ft",
     ("this", shift_slot(7000, 16, -100)), {"T-band-7000"}),
    ("tofl_wet_f20_hi", W20_HI6, {"lo": W20_LO}, "a constant term with two decimals",
     ("this", set_piece(7000, 3, 2, ["7000.25", "20.5"])), {"D15"}),
    ("tofl_wet_f20_lo", W20_LO, {"hi": W20_HI}, "the 30000-lb row of band 2000 lifted 5 ft",
     ("this", shift_slot(2000, 7, 5)), {"N-table-2500-30000"}),
    ("tofl_wet_f20_lo", W20_LO, {"hi": W20_HI}, "an end piece falling below zero",
     ("this", set_piece(0, 16, -1, ["4000", "-100"])), {"D14", "T-fall-0"}),
    ("tofl_wet_f20_lo", W20_LO, {"hi": W20_HI}, "a repeated piece across a breakpoint",
     ("this", copy_piece(0, 0, 1, 2)), {"D12"}),
    ("tofl_wet_f20_lo", W20_LO, {"hi": W20_HI}, "a breakpoint between equal pieces removed",
     ("this", drop_bp(3000, 4, 5)), {"D12", "D10"}),
    ("tofl_wet_f20_lo", W20_LO, {"hi": W20_HI}, "the band-0 35450-lb row lowered 400 ft",
     ("this", shift_slot(0, 1, -400)), {"T-weight-order"}),
    ("tofl_wet_f20_lo", W20_LO, {"hi": W20_HI}, "the band-5000 35450-lb row 1 ft higher",
     ("this", shift_slot(5000, 1, 1)), {"E7"}),
]


def failing_wet(ledger, table, others, plant=None):
    bands, orders = audit.load_tables(table)
    oth = {k: audit.load_tables(v)[0] for k, v in others.items()}
    if plant:
        where, change = plant
        if where == "this":
            bands = copy.deepcopy(bands)
            change(bands)
        else:
            oth[where] = copy.deepcopy(oth[where])
            change(oth[where])
    results, _ = audit.run(os.path.join(HERE, ledger + ".jsonl"), audit.Ctx(bands, orders, oth))
    return {e["id"] + "/" + ch.get("says", "") for e, ch, ok, _ in results if not ok}


def report(label, new, must):
    ids = {k.split("/", 1)[0] for k in new}
    missed = {m for m in must if m not in new and m not in ids}
    print("%s %s; newly failing %s" % ("ok  " if not missed else "MISS", label, sorted(ids)))
    return bool(missed)


def main():
    bad = 0
    base = {}
    for chart, what, change, must in CASES:
        if chart not in base:
            base[chart] = failing(chart)
        bad += report("%s: %s" % (chart, what), failing(chart, change) - base[chart], must)
    for ledger, table, others, what, plant, must in WET_CASES:
        before = failing_wet(ledger, table, others)
        bad += report("%s: %s" % (ledger, what), failing_wet(ledger, table, others, plant) - before, must)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
