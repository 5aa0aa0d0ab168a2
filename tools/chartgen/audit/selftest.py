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
    return {e["id"] + "/" + ch.get("says", "") + "/" + ch.get("reading", "") for e, ch, ok, _ in results if not ok}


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


def drop_bp(band, slot, bp):
    """a breakpoint taken out, the piece below it kept on both sides."""
    def change(bands):
        c = bands[band][slot]
        i = c.bps.index(F(bp))
        del c.bps[i]
        del c.polys[i + 1]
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
     ("this", drop_bp(12000, 0, -45)), {"D11"}),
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
     ("this", drop_bp(3000, 4, -20)), {"D12", "D10"}),
    ("tofl_wet_f20_lo", W20_LO, {"hi": W20_HI}, "the band-0 35450-lb row lowered 400 ft",
     ("this", shift_slot(0, 1, -400)), {"T-weight-order"}),
    ("tofl_wet_f20_lo", W20_LO, {"hi": W20_HI}, "the band-5000 35450-lb row 1 ft higher",
     ("this", shift_slot(5000, 1, 1)), {"E7"}),
]


def split_piece(band, slot, index, at):
    """a breakpoint inside a piece, the same polynomial on both sides."""
    def change(bands):
        c = bands[band][slot]
        c.bps.insert(index, F(at))
        c.polys.insert(index, c.polys[index])
    return change


def copy_curve(band, slot, to_band, to_slot=None):
    """one curve made a copy of another (the same slot of another band by default)."""
    def change(bands):
        c = bands[band][slot]
        bands[to_band][slot if to_slot is None else to_slot] = pw.Curve(list(c.bps), list(c.polys))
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


def steep_piece(band, slot, index, slope):
    """a piece made a line of the slope from its value at its lower breakpoint."""
    def change(bands):
        c = bands[band][slot]
        b = c.bps[index - 1]
        v = pw.poly_eval(c.polys[index], b)
        c.polys[index] = (v - F(slope) * b, F(slope))
    return change


def jog_joins(by):
    """every other piece of every curve lifted, so that few joins stay exact."""
    def change(bands):
        for cs in bands.values():
            for c in cs:
                c.polys = [pw.poly_trim([p[0] + F(by) * (i % 2)] + list(p[1:])) for i, p in enumerate(c.polys)]
    return change


def both(*changes):
    def change(bands):
        for ch in changes:
            ch(bands)
    return change


W12 = os.path.join(HERE, "..", "..", "..", "takeoff_charts", "mdl_to_flaps12_wet")
W12_LO, W12_HI = os.path.join(W12, "tofl_wet_low_table.inc"), os.path.join(W12, "tofl_wet_high_table.inc")
W12_HI6 = W12_HI + "+" + W12_LO + "@6000"

# The wet flaps-12 distance ledgers on their shipped tables: each planted fault
# breaks an entry of a check kind written for them.
WET_CASES += [
    ("tofl_wet_f12_lo", W12_LO, {"hi": W12_HI}, "a squared term with three decimals",
     ("this", set_piece(0, 3, 3, ["5900", "21.1", "0.063"])), {"D11"}),
    ("tofl_wet_f12_lo", W12_LO, {"hi": W12_HI}, "a piece repeated across a breakpoint",
     ("this", lambda bands: bands[2000][3].polys.__setitem__(2, bands[2000][3].polys[1])), {"D18"}),
    ("tofl_wet_f12_lo", W12_LO, {"hi": W12_HI}, "a curve of band 1000 copied from band 0",
     ("this", copy_curve(0, 5, 1000, 5)), {"D6"}),
    ("tofl_wet_f12_lo", W12_LO, {"hi": W12_HI}, "every other piece lifted half a foot",
     ("this", jog_joins("0.5")), {"D21"}),
    ("tofl_wet_f12_lo", W12_LO, {"hi": W12_HI}, "the shifted curve's quadratic cold piece made a line",
     ("this", set_piece(4000, 9, 1, ["5600", "20"])), {"T-shift-4000-9"}),
    ("tofl_wet_f12_lo", W12_LO, {"hi": W12_HI}, "a light row made to rise to the hot end",
     ("this", steep_piece(0, 12, 10, "50")), {"E17"}),
    ("tofl_wet_f12_lo", W12_LO, {"hi": W12_HI}, "band 6000 slot 3 kept below slot 2",
     ("this", shift_slot(6000, 3, -600)), {"E11"}),
    ("tofl_wet_f12_hi", W12_HI6, {"lo": W12_LO}, "a middle row of band 12000 lifted above the next heavier",
     ("this", shift_slot(12000, 8, 400)), {"T-weight-order"}),
    ("tofl_wet_f12_hi", W12_HI6, {"lo": W12_LO}, "band 7000 slot 0 ten feet longer",
     ("this", shift_slot(7000, 0, 10)), {"N3"}),
    ("tofl_wet_f12_hi", W12_HI6, {"lo": W12_LO}, "a first breakpoint moved to -45",
     ("this", move_bp(7000, 0, -50, -45)), {"D15"}),
    ("tofl_wet_f12_hi", W12_HI6, {"lo": W12_LO}, "band 14000 slot 0 down to two pieces",
     ("this", drop_bp(14000, 0, -45)), {"D18"}),
    ("tofl_wet_f12_hi", W12_HI6, {"lo": W12_LO}, "band 14000 slot 4 made the longest row",
     ("this", shift_slot(14000, 4, 5000)), {"D24"}),
    ("tofl_wet_f12_hi", W12_HI6, {"lo": W12_LO}, "a band's top breakpoint moved to 40",
     ("this", move_bp(8000, 16, 30, 40)), {"N6"}),
]

# Kinds whose entries the shipped tables do not hold: the planted place must
# be newly named in what the check finds.
# (ledger, table, other tables, what is planted, change, entry, text that must appear)
FOUND_CASES = [
    ("tofl_wet_f12_hi", W12_HI6, {"lo": W12_LO}, "a heavy row of band 10000 made to dip above 0",
     set_piece(10000, 0, 5, ["15000", "-40", "4"]), "D27", "b10000 s0 falls"),
    ("tofl_wet_f12_hi", W12_HI6, {"lo": W12_LO}, "a light row of band 13000 made to fall 400 ft",
     last_slope(13000, 16, "-20"), "D28", "b13000 s16"),
]


def found_of(ledger, table, others, entry_id, change=None):
    bands, orders = audit.load_tables(table)
    oth = {k: audit.load_tables(v)[0] for k, v in others.items()}
    if change:
        bands = copy.deepcopy(bands)
        change(bands)
    results, _ = audit.run(os.path.join(HERE, ledger + ".jsonl"), audit.Ctx(bands, orders, oth))
    return " | ".join(found for e, ch, ok, found in results if e["id"] == entry_id and not ok)


def shift_band(band, by):
    def change(bands):
        for s_ in range(len(bands[band])):
            shift_slot(band, s_, by)(bands)
    return change


def every_curve(how):
    """every curve cut to its first piece (`first`), or its last piece made
    the constant it starts at (`flat_top`)."""
    def change(bands):
        for cs in bands.values():
            for c in cs:
                if how == "first":
                    c.bps, c.polys = [], [c.polys[0]]
                elif c.bps:
                    c.polys[-1] = (pw.poly_eval(c.polys[-1], c.bps[-1]),)
    return change


V1W12, VRW12 = os.path.join(W12, "v1_wet_table.inc"), os.path.join(W12, "vr_wet_table.inc")
F12 = {"v1": {"vr": VRW12}, "vr": {"v1": V1W12}}

# The wet flaps-12 ledgers hold (nearly) whole on their shipped tables, so the
# faults are planted in those tables; each new kind breaks in at least one case.
F12_CASES = [
    ("v1_wet_f12", V1W12, F12["v1"], "the one constant curve one knot higher", ("this", set_piece(14000, 0, 0, [137])), {"D12/constants within 91 to 136", "D24e/the only curve constant at every temperature", "E4"}),
    ("v1_wet_f12", V1W12, F12["v1"], "a line written with three decimals", ("this", set_piece(0, 0, 1, ["129.001", "0.2"])), {"D10/lines short (at most two decimals)", "T-curve-0-0"}),
    ("v1_wet_f12", V1W12, F12["v1"], "an eleven-piece curve given a twelfth", ("this", split_piece(6000, 6, 1, -47)), {"D18/11 pieces: band 6000 at 31000 lb", "D18/12 pieces: band 6000 at 25000 and 24000 lb"}),
    ("v1_wet_f12", V1W12, F12["v1"], "two light rows made equal", ("this", copy_curve(0, 15, 0, 16)), {"D14/as functions: exactly this pair equal, no two bands equal", "T-B-0"}),
    ("v1_wet_f12", V1W12, F12["v1"], "every curve cut to its first piece", ("this", every_curve("first")), {"D17/most curves 5 to 7 pieces", "D23/more than half of the last pieces are lines"}),
    ("v1_wet_f12", V1W12, F12["v1"], "a breakpoint moved below -50", ("this", move_bp(0, 7, -50, -55)), {"D16/nothing below -50", "T-band-0/breakpoint ends"}),
    ("v1_wet_f12", V1W12, F12["v1"], "band 5000's heaviest row 5 kt higher", ("this", shift_slot(5000, 0, 5)), {"T-band-5000/V1 100.0 to 146.0 over all rows"}),
    ("v1_wet_f12", V1W12, F12["v1"], "the quadratic before a flat top started earlier", ("this", move_bp(7000, 12, 30, 25)), {"D24c/25000 lb: the quadratic spans [30, 36)"}),
    ("v1_wet_f12", V1W12, F12["v1"], "the lightest row of band 0 2 kt higher", ("this", shift_slot(0, 16, 2)), {"X-AB-vr-stated", "X-AB-table"}),
    ("vr_wet_f12", VRW12, F12["vr"], "band 13000's heaviest row 1 kt lower", ("this", shift_slot(13000, 0, -1)), {"E5/148.5, 146.75, 145", "D17/exactly these four, with their values"}),
    ("vr_wet_f12", VRW12, F12["vr"], "a cubic turned over", ("this", scale_piece(1000, 10, 3, -1)), {"D19d/T^3 -0.002666667 (79) and +0.002666667 (47)"}),
    ("vr_wet_f12", VRW12, F12["vr"], "a cubic's T^2 coefficient off the 0.02 steps", ("this", set_piece(1000, 10, 3, ["136", "-2.43333", "0.15", "-0.002666667"])), {"D19d/T^2 a multiple of 0.02 up to 0.26 in size"}),
    ("vr_wet_f12", VRW12, F12["vr"], "a quadratic in band 0", ("this", set_piece(0, 0, 0, ["143", "0", "0.0001"])), {"D14", "T-band-0/quadratic pieces"}),
    ("vr_wet_f12", VRW12, F12["vr"], "a heavy row's end constant one knot lower", ("this", set_piece(14000, 2, -1, ["143"])), {"D27/per row, the same in every band but the listed"}),
    ("vr_wet_f12", VRW12, F12["vr"], "a heavy row's constant started later", ("this", move_bp(8000, 0, 0, 5)), {"D28/the stated starts"}),
    ("vr_wet_f12", VRW12, F12["vr"], "an inner line of slope 0.4", ("this", set_piece(0, 16, 1, ["120", "0.4"])), {"D19b/the seven others"}),
    ("vr_wet_f12", VRW12, F12["vr"], "band 1000 lifted 30 kt", ("this", shift_band(1000, 30)), {"D33/every neighbouring band pair has some row lower at the higher band"}),
    ("vr_wet_f12", VRW12, F12["vr"], "band 13000's 32000-lb row 20 kt lower", ("this", shift_slot(13000, 5, -20)), {"D33/the largest cases at 45 degC, with their onsets; none larger"}),
    ("vr_wet_f12", VRW12, F12["vr"], "an end line of +0.2 made +0.3", ("this", last_slope(0, 3, "0.3")), {"D22/the 30 end lines of other rates, where they start, their constants where given"}),
    ("vr_wet_f12", VRW12, F12["vr"], "a steep rise bent off the whole knot at 32", ("this", set_piece(9000, 9, -2, ["120", "-0.1", "0.01"])), {"D20/inner pieces at their 5-degC points and at 32, 36, 42"}),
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
    return {e["id"] + "/" + ch.get("says", "") + "/" + ch.get("reading", "") for e, ch, ok, _ in results if not ok}


def report(label, new, must):
    """`must` names entries ("id") or checks ("id/says", "id/says/reading")."""
    ids = {k.split("/", 1)[0] for k in new}
    missed = {m for m in must if m not in ids and not any(k == m or k.startswith(m + "/") for k in new)}
    print("%s %s; newly failing %s" % ("ok  " if not missed else "MISS", label, sorted(ids)))
    return bool(missed)


def main():
    bad = 0
    base = {}
    for chart, what, change, must in CASES:
        if chart not in base:
            base[chart] = failing(chart)
        bad += report("%s: %s" % (chart, what), failing(chart, change) - base[chart], must)
    for ledger, table, others, what, plant, must in WET_CASES + F20_CASES + F12_CASES:
        key = (ledger, table, tuple(sorted(others.items())))
        if key not in base:
            base[key] = failing_wet(ledger, table, others)
        before = base[key]
        bad += report("%s: %s" % (ledger, what), failing_wet(ledger, table, others, plant) - before, must)
    for table, check, what, change in KIND_CASES:
        bands, orders = audit.load_tables(table)
        held = audit.KINDS[check["kind"]](audit.Ctx(bands, orders), check)[0]
        bands = copy.deepcopy(bands)
        change(bands)
        broken = not audit.KINDS[check["kind"]](audit.Ctx(bands, orders), check)[0]
        print("%s %s: %s; held before %s, fails after %s" % ("ok  " if held and broken else "MISS", check["kind"], what, held, broken))
        bad += not (held and broken)
    for ledger, table, others, what, change, eid, text in FOUND_CASES:
        before, after = found_of(ledger, table, others, eid), found_of(ledger, table, others, eid, change)
        miss = text in before or text not in after
        print("%s %s: %s; %s %s" % ("MISS" if miss else "ok  ", ledger, what, eid, "does not name it" if miss else "names it"))
        bad += miss
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
