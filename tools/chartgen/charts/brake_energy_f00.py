"""Brake-energy-limited takeoff weight, flaps 0: 15 altitude rows of limit
weight (lb) against OAT, interpolated in altitude, then the slope and wind
corrections (hand-transcribed rate tables in brake_energy_weight.cpp) and the
cap at the maximum takeoff weight."""
from fractions import Fraction as F

from chartgen.core import descriptor, pinned_fit as gen
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import num, nums, section, table_after
from charts import limit_rows as lr
from charts.common import find

ROWS = ["row.h%d" % h for h in lr.ALTS]
RATES_SRC = "takeoff_charts/mdl_to_flaps00/brake_energy_weight.cpp"
STEPS = [("12000", "+3.41", "-44.98"), ("12000", "-5.63", "-5.25"), ("13000", "-2.88", "-15.8"),
         ("13000", "+2.04", "16.02"), ("9000", "-2.38", "20.96")]


def build(doc):
    text = section(doc, descriptor.load("brake_energy_f00").sections[0])
    b = Builder.for_chart("brake_energy_f00")
    _, rows = table_after(text, "Altitude rows", "row (ft)")
    lr.row_shapes(b, "row", rows, 1, 2, "brake-energy limit")
    _, rows = table_after(text, "Complete row, 7000 ft", "T range")
    lr.complete_row(b, "row.h7000", rows, "brake-energy limit, 7000-ft row given in full")
    m = find(r"the 6000-ft row at 20 °C is its third piece, ([-0-9.× +]+) = (\d+\.\d+)", text)
    lr.given_piece(b, "row.h6000", 3, m.group(1), "brake-energy limit, 6000-ft row, the piece from 14.86 to "
                   "29.87 °C: %s" % m.group(1))
    b.cat["statements"][-1]["interpretation"] = ("the worked example calls it the third piece; 20 °C lies in "
                                                 "the fourth of the breakpoint list, 14.86 ≤ T < 29.87")
    b.add("value", "be.h6000.t20", "6000-ft row at 20 °C", curve="row.h6000", x="20", value=m.group(2),
          tol="0.005")
    _, rows = table_after(text, "Reference values (lb", "temperature")
    for r in rows:
        vals = nums(r[1])
        if r[0].startswith("15"):
            lr.reference_values(b, "row", "15 °C", 15, vals, "t15")
        elif r[0].startswith("each row"):
            lr.reference_values(b, "row", "at its ISA temperature", lr.isa, vals, "isa")
        else:
            t = num(r[0].replace("°C", ""))
            lr.reference_values(b, "row", "%s °C" % t, t, vals, "t%s" % t)
    for h, step, t in STEPS:
        lr.breakpoint_stmt(b, "be.step.h%s.t%s" % (h, t), "%s-ft row: step %s lb at %s °C" % (h, step, t),
                           "row.h%s" % h, t, step=num(step))
    lr.small_steps(b, "be.steps.small", "every other step between neighbouring pieces is below 2 lb", ROWS, "2",
                   [("row.h%s" % h, t) for h, _, t in STEPS])
    lr.above(b, "be.above.t15.h2000", "at 15 °C the 2000-ft row lies above the 1000-ft row", "row.h2000",
             "row.h1000", "15")
    lr.above(b, "be.above.tm45.h2000", "at -45 °C the 2000-ft row lies above the 1000-ft row", "row.h2000",
             "row.h1000", "-45")
    lr.above(b, "be.above.tm45.h4000", "at -45 °C the 4000-ft row lies above the 3000-ft row", "row.h4000",
             "row.h3000", "-45")
    _worked(b, text)
    for cid in ROWS:
        b.add("monotone", "be.phys.%s" % cid, "%s-ft row: the limit falls as the temperature rises, -45..55 °C"
              % cid.replace("row.h", ""), curve=cid, direction="falling", lo="-45", hi="55",
              step_tol="3.5", origin="physical")
    return b.cat


def _entry(b, sid, source, H, T, s, w, value):
    b.add("entry", sid, source, procedure="BrakeEnergyWtF00", inputs={"PressAltFt": H, "OATDegC": T,
          "RunwaySlopePct": s, "HeadwindKt": w}, output="TOWLimitLb3", value=value, tol="0.005")


def _worked(b, text):
    _, rows = table_after(text, "Worked examples at 6000 ft", "s (%)")
    for r in rows:
        s, w = num(r[0]), num(r[1])
        _entry(b, "be.entry.h6000.t20.s%s.w%s" % (s, w), "6000 ft, 20 °C, slope %s, wind %s kt" % (s, w),
               "6000", "20", s, w, num(r[4]))
    m = find(r"At 0 ft and 15 °C the interpolated weight is ([0-9.]+): with s = 0 and w = 0 the result is the "
             r"cap, (\d+); with s = -2 the stages give [0-9.]+ and [0-9.]+, then (\d+); with s = \+2 they give "
             r"[0-9.]+ and [0-9.]+, then (\d+); with w = -10 \(Bt = [0-9.]+\) the stage gives ([0-9.]+)", text)
    for (s, w, v, what) in (("0", "0", m.group(2), "level, calm: the cap"), ("-2", "0", m.group(3), "slope -2"),
                            ("2", "0", m.group(4), "slope +2"), ("0", "-10", m.group(5), "10 kt tailwind")):
        _entry(b, "be.entry.h0.t15.s%s.w%s" % (s, w), "0 ft, 15 °C, %s" % what, "0", "15", s, w, v)
    m = find(r"At 12500 ft and 0 °C the interpolated weight is ([0-9.]+); s = \+0.5 gives ([0-9.]+) "
             r"\(Bu1 = [-0-9.]+\), w = -5 gives ([0-9.]+)", text)
    b.add("combo", "be.h12500.t0", "interpolated weight at 12500 ft, 0 °C", terms=[
        {"curve": "row.h12000", "x": "0", "weight": "0.5"}, {"curve": "row.h13000", "x": "0", "weight": "0.5"}],
        value=m.group(1), tol="0.005")
    _entry(b, "be.entry.h12500.t0.s0.5", "12500 ft, 0 °C, slope +0.5", "12500", "0", "0.5", "0", m.group(2))
    _entry(b, "be.entry.h12500.t0.w-5", "12500 ft, 0 °C, 5 kt tailwind", "12500", "0", "0", "-5", m.group(3))


# -- generation and the whole-procedure model ------------------------------------

def _rates():
    return lr.rates_from_cxx(RATES_SRC, ["Bd1", "Bd2", "Bu1", "Bu2", "Bh", "Bt"])


def corrections(W, inp, R=None):
    """Slope and wind stages on the interpolated weight W, then the cap."""
    R = R or _rates()
    r = lambda n, x: lr.rate(R[n], x)
    s, w = inp["RunwaySlopePct"], inp["HeadwindKt"]
    if s < 0:
        if s < -1:
            W = W - r("Bd1", W)
            W = W + r("Bd2", W) * (s + 1)
        else:
            W = W + r("Bd1", W) * s
    if s > 0:
        if s > 1:
            W = W + r("Bu1", W)
            W = W + r("Bu2", W) * (s - 1)
        else:
            W = W + r("Bu1", W) * s
    if w > 0:
        W = W + r("Bh", W) * w
    if w < 0:
        W = W + r("Bt", W) * w
    return lr.cap(W)


def generate(cat):
    R = _rates()
    after = lambda W, inp: corrections(W, inp, R)
    pins = lr.step_pins(cat) + lr.entry_pins(cat, None, lambda inp: "row", after)
    out, _ = gen.fit(cat, lr.base_curves(cat), pins, free_bps=lr.stepped_breakpoints(cat))
    return out


def models(ev):
    R = _rates()

    def calc(inp):
        W = lr.interp_altitude(lambda h: ev("row.h%d" % h, inp["OATDegC"]), inp["PressAltFt"])
        return {"TOWLimitLb3": corrections(W, inp, R)}
    return {"BrakeEnergyWtF00": calc}
