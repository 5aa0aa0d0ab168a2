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


def split_piece(band, slot, index, at):
    """a breakpoint inside a piece, the same polynomial on both sides."""
    def change(bands):
        c = bands[band][slot]
        c.bps.insert(index, F(at))
        c.polys.insert(index, c.polys[index])
    return change


def copy_curve(band, slot, to_band):
    def change(bands):
        c = bands[band][slot]
        bands[to_band][slot] = pw.Curve(list(c.bps), list(c.polys))
    return change


def close_steps():
    """every piece moved to meet the one below exactly at its breakpoint."""
    def change(bands):
        for cs in bands.values():
            for c in cs:
                for i, b in enumerate(c.bps):
                    p = list(c.polys[i + 1])
                    p[0] += pw.poly_eval(c.polys[i], b) - pw.poly_eval(c.polys[i + 1], b)
                    c.polys[i + 1] = pw.poly_trim(p)
    return change


W20 = os.path.join(HERE, "..", "..", "..", "takeoff_charts", "mdl_to_flaps20_wet")
V1_20, VR_20 = os.path.join(W20, "v1_wet_table.inc"), os.path.join(W20, "vr_wet_table.inc")

# The wet flaps-20 ledgers on their made tables: one planted fault per new
# kind (each check named by "id/says" held before the fault).
F20_CASES = [
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "a cold-end line's constant term made whole (the same slope)",
     ("this", set_piece(0, 11, 0, ["102", "-0.25"])), {"D9/constant terms whole, a half in the twelve cold-end pieces"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "a line of 0.15 kt per degC",
     ("this", set_piece(0, 0, 1, ["126", "0.15"])), {"D9/linear terms: multiples of 0.1 (most), 0.25, the listed thirtieths"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "a squared term of 0.24",
     ("this", scale_piece(0, 3, 2, 12)), {"D9/|T^2 terms| within 0.02 to 0.22"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "a coefficient of six decimals",
     ("this", set_piece(0, 0, 1, ["126", "0.200001"])), {"D10/five decimals, T^3 nine"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "every join made exact",
     ("this", close_steps()), {"D10/'rather than exactly': some joins are not exact"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "a twelfth piece in the longest curve",
     ("this", split_piece(6000, 13, 3, -30)), {"D12/pieces per curve"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "band 5000's 30000-lb row copied into band 6000",
     ("this", copy_curve(5000, 7, 6000)), {"D20/no row the same in two bands but the mark rows"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "a constant row made to rise",
     ("this", set_piece(11000, 0, 0, ["129", "0.1"])), {"D21/the listed constant rows"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "a row lowered to 0 kt and below",
     ("this", shift_slot(5000, 3, -200)), {"D20/no other curve reaches 0 or the mark"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "the VR chart's 34000-lb row of band 14000 set to 0",
     ("vr", set_piece(14000, 3, 0, ["0"])), {"D19/VR band 14000 34000 lb 9999"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "band 13000's 34000-lb row 1 kt higher",
     ("this", shift_slot(13000, 3, 1)), {"E12/13500 ft 34000 lb; 12500 ft 35650 lb"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "band 0's lightest row 1 kt lower",
     ("this", shift_slot(0, 16, -1)), {"T-band-0/values from the lowest to the highest breakpoint"}),
    ("v1_wet_f20", V1_20, {"vr": VR_20}, "band 2000's heaviest row 0.1 kt higher",
     ("this", shift_slot(2000, 0, "0.1")), {"T-A-2000/Table A, to 0.1 kt"}),
    ("vr_wet_f20", VR_20, {}, "band 0's 32000-lb row 5 kt higher",
     ("this", shift_slot(0, 5, 5)), {"T-order/lighter rows faster"}),
    ("vr_wet_f20", VR_20, {}, "band 7000's 35450-lb row 0.1 kt higher (its lead over 35650 lb above 0.125 kt)",
     ("this", shift_slot(7000, 1, "0.1")), {"T-order/lighter rows faster"}),
    ("vr_wet_f20", VR_20, {}, "band 1000's cubic given the other sign",
     ("this", scale_piece(1000, 6, 3, -1)), {"D9/cubic T^3 terms"}),
    ("vr_wet_f20", VR_20, {}, "a cubic last piece",
     ("this", set_piece(0, 0, -1, ["135", "0.2", "0", "0.000001"])), {"D9/cubics within -25..45", "T-band-0/rows with a cubic (two: two pieces)"}),
    ("vr_wet_f20", VR_20, {}, "the example cubic's constant term changed",
     ("this", set_piece(1000, 6, 3, ["38", "8.43333", "-0.26", "0.002666667"])), {"D11/the example piece"}),
    ("vr_wet_f20", VR_20, {}, "band 0's 35650-lb row ending in a constant",
     ("this", set_piece(0, 0, -1, ["139"])), {"D13/last pieces"}),
]

# Kinds whose ledger statements the made table does not hold (so no planted
# fault can newly break them there): a check of the kind that the shipped
# table holds, and a fault that breaks it. (table, check, fault)
KIND_CASES = [
    (VR_20, {"kind": "last_constant_from", "value": "140", "complete": True, "list": [
        [2000, 1, 20], [5000, 0, 5], [6000, 0, 0], [6000, 1, 5], [7000, 1, 0], [8000, 1, -5], [9000, 0, -15], [9000, 1, -10],
        [10000, 0, None], [11000, 0, None], [11000, 1, -30], [12000, 0, None], [12000, 1, None],
        [3000, 2, 40], [4000, 1, 10]]},
     "band 12000's 35450-lb row held at 141", set_piece(12000, 1, 0, ["141"])),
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
    for ledger, table, others, what, plant, must in WET_CASES + F20_CASES:
        before = failing_wet(ledger, table, others)
        bad += report("%s: %s" % (ledger, what), failing_wet(ledger, table, others, plant) - before, must)
    for table, check, what, change in KIND_CASES:
        bands, orders = audit.load_tables(table)
        held = audit.KINDS[check["kind"]](audit.Ctx(bands, orders), check)[0]
        bands = copy.deepcopy(bands)
        change(bands)
        broken = not audit.KINDS[check["kind"]](audit.Ctx(bands, orders), check)[0]
        print("%s %s: %s; held before %s, fails after %s" % ("ok  " if held and broken else "MISS", check["kind"], what, held, broken))
        bad += not (held and broken)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
