"""Final-segment climb gradient: a first stage in temperature (eight altitude
rows, 2000 ft apart) gives a reference value, capped by a maximum M(T); a
second stage gives one gradient per weight row; then wind and anti-ice."""
from fractions import Fraction as F

from chartgen.core import pinned_fit as gen
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import num, nums, section
from charts import gradients as gr
from charts.common import find

ALTS = [0, 2000, 4000, 6000, 8000, 10000, 12000, 14000]
WEIGHTS = [35650, 35000, 34000, 33000, 32000, 31000, 30000, 29000, 28000, 27000, 26000, 25000, 24000,
           23000, 22000, 21000, 20000]
REF = ["ref.h%d" % h for h in ALTS]
GRAD = ["grad.w%d" % w for w in WEIGHTS]


def build(doc):
    text = section(doc, "Final-segment climb gradient")
    b = Builder("final_segment_gradient", "Final-segment gradient: first stage (reference value against "
                "OAT, rows 0..14000 ft), its maximum M(T), second stage (gradient % against the reference "
                "value, weight rows 35650..20000 lb), wind rates and the anti-ice curve.",
                "takeoff_charts/thrust_speeds_gradients/final_segment_gradient_table.inc")
    _, rows = gr.table_by_caption(text, "Table 1, first stage")
    gr.row_shapes(b, "ref", rows, 0, 1, 2, 3, lambda l: "h%d" % int(l.split()[0]), "first stage")
    _, rows = gr.table_by_caption(text, "Table 2, maximum reference value")
    gr.given_curve(b, "max_ref", rows, "T", "maximum reference value M(T)")
    _, rows = gr.table_by_caption(text, "Table 3, second stage")
    gr.row_shapes(b, "grad", rows, 0, 1, 2, 3, lambda l: "w%d" % int(l), "second stage, lb row")
    _, rows = gr.table_by_header(text, "headwind rate kH(G)")
    gr.given_curve(b, "wind.head", rows, "G", "headwind rate kH(G)")
    _, rows = gr.table_by_header(text, "tailwind rate kT(G)")
    gr.given_curve(b, "wind.tail", rows, "G", "tailwind rate kT(G)")
    _, rows = gr.table_by_header(text, "A(G)")
    gr.given_curve(b, "anti_ice", rows, "G", "anti-ice curve A(G)")
    b.group("kFinalSegGradFirstStage", REF, "first stage: reference value against OAT, rows 0 … 14000 ft")
    b.group("kFinalSegGradMaxRef", ["max_ref"], "maximum reference value M(T)")
    b.group("kFinalSegGradSecondStage", GRAD, "second stage: gradient (%) against the reference value")
    b.group("kFinalSegGradWind", ["wind.head", "wind.tail"], "headwind and tailwind rates (% per kt)")
    b.group("kFinalSegGradAntiIce", ["anti_ice"], "engine anti-ice curve")
    _telling(b, text)
    _physical(b)
    return b.cat


def entry(b, sid, source, T, H, W, value, wind="0", eai="0", tol="0.00005"):
    b.add("entry", sid, source, procedure="CalcFinalSegGrad", inputs={"OATDegC": T, "PressAltFt": H,
          "GrossWeightLb": W, "HeadwindKt": wind, "EAIOn": eai}, output="FinalSegmentGradientPct",
          value=value, tol=tol)


def _telling(b, text):
    m = find(r"First stage at 15 °C, rows 0 to 14000 ft: ([-0-9., ]+); M\(15\) = (\d+(?:\.\d+)?)", text)
    for h, v in zip(ALTS, nums(m.group(1))):
        b.add("value", "fsg.ref.h%d.t15" % h, "first stage, %d-ft row at 15 °C" % h, curve="ref.h%d" % h,
              x="15", value=v, tol="0.00005")
    b.add("value", "fsg.max.t15", "maximum reference value at 15 °C", curve="max_ref", x="15",
          value=m.group(2), tol="0.00005")
    m = find(r"from 35650 to 20000 lb: ([-0-9., ]+)\.", text)
    for w, v in zip(WEIGHTS, nums(m.group(1))):
        entry(b, "fsg.entry.t15.h0.w%d" % w, "15 °C, 0 ft, %d lb" % w, "15", "0", str(w), v)
    m = find(r"35650 lb: (\d+(?:\.\d+)?); 21000 lb: (\d+(?:\.\d+)?); 35325 lb: (\d+(?:\.\d+)?)\.", text)
    entry(b, "fsg.entry.t15.h0.w35325", "15 °C, 0 ft, 35325 lb (between the first two rows)", "15", "0",
          "35325", m.group(3))
    m = find(r"4000 ft, 30000 lb: reference value (\d+(?:\.\d+)?), gradient (\d+(?:\.\d+)?)\.", text)
    entry(b, "fsg.entry.t15.h4000.w30000", "15 °C, 4000 ft, 30000 lb", "15", "4000", "30000", m.group(2))
    m = find(r"10-kt headwind: (\d+(?:\.\d+)?); with a 5-kt tailwind: (\d+(?:\.\d+)?); with anti-ice on: (\d+(?:\.\d+)?); "
             r"with both the 10-kt headwind and anti-ice: (\d+(?:\.\d+)?)\.", text)
    for (wind, eai, what), v in zip((("10", "0", "10-kt headwind"), ("-5", "0", "5-kt tailwind"),
                                     ("0", "1", "anti-ice on"), ("10", "1", "10-kt headwind and anti-ice")),
                                    m.groups()):
        entry(b, "fsg.entry.t15.h0.w30000.wind%s.eai%s" % (wind, eai), "15 °C, 0 ft, 30000 lb, %s" % what,
              "15", "0", "30000", v, wind, eai)
    m = find(r"0 ft at 5 °C: first stage (\d+(?:\.\d+)?) is above M\(5\) = (\d+(?:\.\d+)?), so R = [0-9.]+; 30000 lb "
             r"gives (\d+(?:\.\d+)?)\.", text)
    b.add("value", "fsg.ref.h0.t5", "first stage, 0-ft row at 5 °C", curve="ref.h0", x="5",
          value=m.group(1), tol="0.00005")
    b.add("value", "fsg.max.t5", "maximum reference value at 5 °C", curve="max_ref", x="5",
          value=m.group(2), tol="0.00005")
    entry(b, "fsg.entry.t5.h0.w30000", "5 °C, 0 ft, 30000 lb (reference value capped)", "5", "0", "30000",
          m.group(3))
    m = find(r"14000 ft at 20 °C: reference value (\d+(?:\.\d+)?); 35650 lb gives (-\d+(?:\.\d+)?), 30000 lb gives "
             r"(\d+(?:\.\d+)?)\.", text)
    b.add("value", "fsg.ref.h14000.t20", "first stage, 14000-ft row at 20 °C", curve="ref.h14000", x="20",
          value=m.group(1), tol="0.00005")
    entry(b, "fsg.entry.t20.h14000.w35650", "20 °C, 14000 ft, 35650 lb (negative, unchanged)", "20", "14000",
          "35650", m.group(2))
    entry(b, "fsg.entry.t20.h14000.w30000", "20 °C, 14000 ft, 30000 lb", "20", "14000", "30000", m.group(3))
    m = find(r"1000 ft at 15 °C: reference value (\d+(?:\.\d+)?) \(the mean of the 0-ft and 2000-ft rows\), "
             r"30000 lb gives (\d+(?:\.\d+)?)\.", text)
    b.add("combo", "fsg.ref.h1000.t15", "reference value at 15 °C, 1000 ft (mean of the 0- and 2000-ft rows)",
          terms=[{"curve": "ref.h0", "x": "15", "weight": "0.5"}, {"curve": "ref.h2000", "x": "15",
                 "weight": "0.5"}], value=m.group(1), tol="0.00005")
    entry(b, "fsg.entry.t15.h1000.w30000", "15 °C, 1000 ft, 30000 lb", "15", "1000", "30000", m.group(2))
    m = find(r"M never exceeds about (\d+(?:\.\d+)?)", text)
    b.add("range", "fsg.max.range", "the maximum reference value never exceeds about %s (−60..60 °C)" %
          m.group(1), curve="max_ref", lo="-60", hi="60", max=m.group(1))


def _physical(b):
    b.add("continuity", "fsg.phys.continuity", "first and second stage: neighbouring pieces meet within "
          "0.001 at every breakpoint", curves=REF + GRAD, tol="0.001", origin="physical")
    for h in ALTS:
        b.add("monotone", "fsg.phys.ref.h%d" % h, "first stage, %d-ft row: falls as the temperature rises, "
              "−60..60 °C" % h, curve="ref.h%d" % h, direction="falling", lo="-60", hi="60",
              step_tol="0.0005", origin="physical")
    for lo, hi in zip(ALTS, ALTS[1:]):
        b.add("order", "fsg.phys.alt.%d" % hi, "first stage: the %d-ft row lies below the %d-ft row, "
              "−60..60 °C" % (hi, lo), upper="ref.h%d" % lo, lower="ref.h%d" % hi, lo="-60", hi="60",
              origin="physical")
    for w in WEIGHTS:
        b.add("monotone", "fsg.phys.grad.w%d" % w, "second stage, %d lb: the gradient grows with the reference "
              "value, −10..19.41" % w, curve="grad.w%d" % w, direction="rising", lo="-10", hi="19.41",
              step_tol="0.0005", origin="physical")
    for heavy, light in zip(WEIGHTS, WEIGHTS[1:]):
        b.add("order", "fsg.phys.weight.%d" % light, "second stage: %d lb climbs steeper than %d lb, "
              "reference value −10..19.41" % (light, heavy), upper="grad.w%d" % light, lower="grad.w%d" % heavy,
              lo="-10", hi="19.41", origin="physical")


# -- generation -----------------------------------------------------------------

def _first_stage_base(cat):
    r15 = {s["curve"]: float(s["value"]) for s in cat["statements"] if s["kind"] == "value"
           and s["x"] == "15" and s["curve"].startswith("ref.")}
    base = {}
    for h in ALTS:
        a = 0.165 + (0.266 - 0.165) * h / 14000  # % per °C, steeper high up
        v15 = r15["ref.h%d" % h]
        # below −10 °C the thrust is flat-rated: the value grows slowly as it gets colder
        base["ref.h%d" % h] = (lambda v15, a: lambda T: v15 - a * (T - 15) if T >= -10
                               else v15 + 25 * a + 0.06 * (-10 - T))(v15, a)
    return base


def generate(cat):
    fixed = {s["curve"] for s in cat["statements"] if s["kind"] == "piece"}
    out, _ = gen.fit(cat, _first_stage_base(cat), only=set(REF) | fixed)
    ev = lambda cid, x: _ev(out, cat, cid, x)
    entries = [s for s in cat["statements"] if s["kind"] == "entry"]
    pins, on_row = gr.second_stage_pins(
        entries, lambda i: _reference(ev, i["OATDegC"], i["PressAltFt"]), lambda G, i: _after_grad(ev, G, i),
        GRAD, WEIGHTS, lambda i: i["HeadwindKt"] == 0 and i["EAIOn"] == 0)
    r15 = float(_reference(ev, F(15), F(0)))
    g_ref = {cid: [g for r, g in pts if abs(r - r15) < 1e-12][0] for cid, pts in on_row.items()}
    r_ref = float(_reference(ev, F(15), F(0)))
    # slopes spread in proportion to the gradient at the reference value, so
    # that neighbouring rows part evenly and never cross above R = −20
    g0 = g_ref["grad.w35650"]
    slope = lambda cid, w: 0.2931 + 0.025 * (g_ref[cid] - g0)
    base = gr.second_stage_base(GRAD, WEIGHTS, r_ref, g_ref, slope)
    second, _ = gen.fit(cat, base, gr.settle_point_pins(pins), only=set(GRAD))
    out.update(second)
    return out


def _ev(pieces, cat, cid, x):
    return gr.evaluate(pieces, cat, cid, x)


def _reference(ev, T, H):
    S = [None] + [ev(c, T) for c in REF]
    k = 7
    for j in range(1, 7):
        if H < 2000 * j:
            k = j
            break
    R = S[k + 1] - (S[k + 1] - S[k]) * (2000 * k - H) / 2000
    M = ev("max_ref", T)
    return M if R > M else R


def _after_grad(ev, G, inp):
    return gr.wind_and_anti_ice(G, inp["HeadwindKt"], lambda g: ev("wind.head", g), lambda g: ev("wind.tail", g),
                                (lambda g: ev("anti_ice", g)) if inp["EAIOn"] == 1 else None)


# -- model for the verifier -------------------------------------------------------

def models(ev):
    def calc(inp):
        R = _reference(ev, inp["OATDegC"], inp["PressAltFt"])
        S = [ev(c, R) for c in GRAD]
        G = gr.interp_rows(S, inp["GrossWeightLb"], WEIGHTS)
        return {"FinalSegmentGradientPct": _after_grad(ev, G, inp)}
    return {"CalcFinalSegGrad": calc}
