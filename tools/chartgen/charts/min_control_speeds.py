"""Minimum control speeds on the ground (Vmcg) and in the air (Vmca): a
break temperature in the pressure altitude picks the low- or high-temperature
set of eight rows (0 … 14000 ft, 2000 ft apart) in the temperature.

The rows are a pinned fit through the sheet's row values, results and given
pieces, the low set first, the high set then meeting it at the break
temperature; a few pieces of our own where the window switches sets from
2000 to 4000 ft (`SWITCH`) are laid over the fitted rows."""
import re
from fractions import Fraction as F

from chartgen.core import pinned_fit as gen
from chartgen.statements.catalogue import Builder
from chartgen.core.fit import Pin, pchip
from chartgen.core.sheet import MINUS, num, nums, poly, piece_coefs, section, tables
from charts import gradients as gr
from charts.common import degrees

ALTS = [0, 2000, 4000, 6000, 8000, 10000, 12000, 14000]
PROCS = {"vmcg": "CalcVmcg", "vmca": "CalcVmca"}


def cid(p, st, h):
    return "%s.%s.h%d" % (p, st, h)


def build(doc):
    text = section(doc, "Minimum control speeds")
    t = text.replace(MINUS, "-")
    b = Builder("min_control_speeds", "Vmcg and Vmca (kt): break-temperature lines in the pressure altitude "
                "and the low- and high-temperature sets of rows 0..14000 ft in OAT.",
                "takeoff_charts/thrust_speeds_gradients/min_control_speeds_table.inc")
    tabs = tables(text)
    rows = [r for c, h, r in tabs if h[0].startswith("band test")][0]
    for k, p in ((1, "vmcg"), (2, "vmca")):
        gr.given_curve(b, p + ".tb", [[r[0], r[k]] for r in rows], "H", "%s break temperature" % PROCS[p])
    for p in PROCS:
        for st in ("low", "high"):
            rws = [r for c, h, r in tabs if c.startswith("`%s`, %s-temperature set" % (PROCS[p], st))][0]
            for r in rws:
                h = int(r[0].split()[0])
                b.add("shape", "vmc.shape.%s" % cid(p, st, h), "%s, %s-temperature set, %s: breakpoints %s; "
                      "degrees %s" % (PROCS[p], st, r[0], r[1], r[2]), curve=cid(p, st, h), bp=nums(r[1]),
                      degrees=degrees(r[2]), order="LowFirst")
            b.group("k%s%s" % (PROCS[p][4:].capitalize(), st.capitalize()), [cid(p, st, h) for h in ALTS],
                    "%s, %s-temperature set, rows 0 … 14000 ft" % (PROCS[p], st))
        b.group("k%sBreak" % PROCS[p][4:].capitalize(), [p + ".tb"], "%s break temperature" % PROCS[p])
    m = re.search(r"high-temperature set is ([^ ]+ - [^ ]+) below 30.1354 and (.*?) from 30.1354 up to 40.143; "
                  r"the 0-ft row of the `CalcVmcg` high-temperature set is (.*?) below 25.3", t)
    for c, i, e in ((cid("vmca", "high", 0), 0, m.group(1)), (cid("vmca", "high", 0), 1, m.group(2)),
                    (cid("vmcg", "high", 0), 0, m.group(3))):
        b.add("piece", "vmc.piece.%s.%d" % (c, i), "%s, piece %d: %s" % (c, i + 1, e), curve=c, index=i,
              coefs=piece_coefs(poly(e, "T")[0]))
    _switch_pieces(b)
    rows = [r for c, h, r in tabs if h[0] == "row" and "low set, -20" in h[1].replace(MINUS, "-")][0]
    cols = [("vmcg", "low", "-20"), ("vmcg", "high", "15"), ("vmcg", "high", "30"), ("vmca", "low", "-20"),
            ("vmca", "high", "15"), ("vmca", "high", "30")]
    for r in rows:
        h = int(r[0].split()[0])
        for (p, st, T), v in zip(cols, r[1:]):
            b.add("value", "vmc.value.%s.t%s" % (cid(p, st, h), T), "%s, %s-temperature set, %d-ft row at %s °C"
                  % (PROCS[p], st, h, T), curve=cid(p, st, h), x=T, value=num(v), tol="0.005")
    rows = [r for c, h, r in tabs if h[0] == "T, H"][0]
    for r in rows:
        T, H = [num(x.replace("°C", "").replace("ft", "")) for x in r[0].split(",")]
        for p, v in (("vmcg", r[2]), ("vmca", r[3])):
            _entry(b, p, T, H, "1", num(v), "%s at %s °C, %s ft (%s set)" % (PROCS[p], T, H, r[1].split()[0]))
    m = re.search(r"At 15 °C and 0 ft with flaps 0, `VmcaKt` = (\d+\.\d+)", t)
    _entry(b, "vmca", "15", "0", "0", m.group(1), "Vmca at 15 °C, 0 ft with flaps 0 (3 kt more)")
    m = re.search(r"`CalcVmca` at (\d+\.\d+) °C and 0 ft gives (\d+\.\d+) from the high set", t)
    _entry(b, "vmca", m.group(1), "0", "1", m.group(2), "Vmca at %s °C, 0 ft: the high set at the break "
           "temperature" % m.group(1))
    b.add("value", "vmc.value.vmca.low.h0.break", "Vmca low-temperature 0-ft row at %s °C" % m.group(1),
          curve=cid("vmca", "low", 0), x=m.group(1), value=m.group(2), tol="0.0005")
    for p in PROCS:
        b.add("continuity", "vmc.continuity.%s" % p, "%s: adjacent pieces of a row meet within 0.05 kt" %
              PROCS[p], curves=[cid(p, st, h) for st in ("low", "high") for h in ALTS], tol="0.05")
        for h in ALTS:
            b.add("meet_at_curve", "vmc.meet.%s.h%d" % (p, h), "%s: the %d-ft rows of both sets agree at the "
                  "break temperature within 0.1 kt" % (PROCS[p], h),
                  meets=[[cid(p, "low", h), cid(p, "high", h), p + ".tb", str(h)]], tol="0.1")
    return b.cat


# Where the window switches from the low- to the high-temperature set between 2000 and 4000 ft (at the
# break temperature, 15 degC at 2000 ft and 0 degC at 4000 ft), the rows as fitted leave Vmcg higher a
# few degrees above the switch than below it, and with it the weight at which V1 reaches Vmcg + 5 kt (a
# field-length limit on slush). These pieces of our own are laid over the fitted rows: (procedure, set,
# row, from, to, coefficients, what the piece does), an end piece where from or to is None.
SWITCH = [
    ("vmcg", "low", 2000, "10.12", "14.4", {"c0": "110.1813527", "c1": "-0.0383322", "c2": "-0.00018745"},
     "falls from the level piece below to 109.59 kt at 14.4 °C"),
    ("vmcg", "low", 2000, "14.4", None, {"c0": "110.0105024", "c1": "-0.0291668"},
     "falls on to the 109.573 kt at 15 °C that the stated results at 15 °C, 0 and 1000 ft give"),
    ("vmcg", "high", 2000, None, "15.44", {"c0": "113.34", "c1": "-0.25"},
     "falls 0.25 kt per °C to the stated 109.59 kt at 15 °C"),
    ("vmcg", "high", 2000, "15.44", "19.59", {"c0": "117.0466084", "c1": "-0.4900653"},
     "the line from the piece below at 15.44 °C to the piece above at 19.59 °C"),
    ("vmcg", "high", 4000, None, "0.39", {"c0": "110.5192718"},
     "level at the low set's 4000-ft value from -0.13 °C"),
    ("vmcg", "high", 4000, "0.39", "3.63", {"c0": "110.6690741", "c1": "-0.3841084"},
     "the line from that level at 0.39 °C to the piece above at 3.63 °C"),
]


def _switch_pieces(b):
    for p, st, h, lo, hi, coefs, what in SWITCH:
        c = cid(p, st, h)
        where = ("below %s °C" % hi if lo is None else "from %s °C" % lo if hi is None
                 else "from %s to %s °C" % (lo, hi))
        source = ("%s, %s-temperature set, %d-ft row %s: %s, so Vmcg does not rise where the window switches "
                  "between the two row sets from 2000 to 4000 ft" % (PROCS[p], st, h, where, what))
        sid = "vmc.switch.%s.%s" % (c, "below" + hi if lo is None else "t" + lo)
        if lo is None or hi is None:
            b.add("end_piece", sid, source, curve=c, applies="T<" + hi if lo is None else "T>=" + lo,
                  coefs=coefs, origin="physical")
        else:
            b.add("piece_between", sid, source, curve=c, lo=lo, hi=hi, coefs=coefs, origin="physical")


def _entry(b, p, T, H, flaps, v, source):
    inputs = {"OATDegC": T, "PressAltFt": H}
    if p == "vmca":
        inputs["FlapIndex"] = flaps
    b.add("entry", "vmc.entry.%s.t%s.h%s.f%s" % (p, T, H, flaps), source, procedure=PROCS[p], inputs=inputs,
          output="VmcgKt" if p == "vmcg" else "VmcaKt", value=v, tol="0.0005")


def terms(ev, p, T, H):
    st = "low" if T < ev(p + ".tb", H) else "high"
    k = 7
    for j in range(1, 7):
        if H < 2000 * j:
            k = j
            break
    f = (F(2000 * k) - H) / 2000
    out = [(cid(p, st, ALTS[k]), T, 1 - f), (cid(p, st, ALTS[k - 1]), T, f)]
    return [x for x in out if x[2] != 0]


def generate(cat):
    fixed_only = {s["curve"] for s in cat["statements"] if s["kind"] == "shape" and s["curve"].endswith(".tb")}
    given = gen.given({**cat, "statements": [s for s in cat["statements"] if s["kind"] != "shape" or
                                             s["curve"] in fixed_only]})
    ev = lambda c, x: gr.evaluate(given, cat, c, x)
    pins = []
    for s in cat["statements"]:
        if s["kind"] == "entry":
            p = "vmcg" if s["procedure"] == "CalcVmcg" else "vmca"
            inp = {k: F(v) for k, v in s["inputs"].items()}
            add = 3 if p == "vmca" and inp["FlapIndex"] == 0 else 0
            pins.append(Pin(terms(ev, p, inp["OATDegC"], inp["PressAltFt"]), float(F(s["value"]) - add),
                            float(s["tol"]), s["id"]))
    vals = {}
    for s in cat["statements"]:
        if s["kind"] == "value" and not s["curve"].endswith(".tb"):
            vals.setdefault(s["curve"], []).append((float(s["x"]), float(s["value"])))

    def base(c):
        pts = sorted(dict(vals.get(c, [])).items())
        if len(pts) == 1:
            return pchip(pts, 0.0, 0.0)
        chord = (pts[-1][1] - pts[0][1]) / (pts[-1][0] - pts[0][0])
        return pchip(pts, 0.0 if ".low." in c else chord, chord)

    # where a high-temperature row is given at its break temperature, the low row meets it there
    for st in cat["statements"]:
        if st["kind"] == "piece" and ".high." in st["curve"]:
            p, _, h = st["curve"].split(".")
            tb = ev(p + ".tb", int(h[1:]))
            sh = [x for x in cat["statements"] if x["kind"] == "shape" and x["curve"] == st["curve"]][0]
            if sum(1 for b in sh["bp"] if tb >= F(b)) == st["index"]:
                from chartgen.core.fit import eval_coefs
                pins.append(Pin([(cid(p, "low", int(h[1:])), tb, 1)], float(eval_coefs(st["coefs"], tb)), 0.02,
                                "meet given %s" % st["curve"]))
    # low-temperature rows first; the high rows then meet them at the break temperature
    lows = {c for c in catalogue_curves(cat) if ".low." in c}
    out, f1 = gen.fit(cat, base, pins, only=lows, cont_tol={c: 0.005 for c in lows})
    out.update(given)
    ev2 = lambda c, x: gr.evaluate(out, cat, c, x)
    for p in ("vmcg", "vmca"):
        for h in ALTS:
            tb = ev(p + ".tb", h)
            v = float(ev2(cid(p, "low", h), tb))
            vals.setdefault(cid(p, "high", h), []).append((float(tb), v))
            pins.append(Pin([(cid(p, "high", h), tb, 1)], v, 0.04, "meet %s %d" % (p, h)))
    highs = {c for c in catalogue_curves(cat) if ".high." in c}
    res, _ = gen.fit(cat, base, pins, only=highs, cont_tol={c: 0.005 for c in highs})
    out.update(res)
    # our pieces where the window switches sets, laid over the rows as fitted
    return gen.laid_over(cat, out)


def catalogue_curves(cat):
    return [s["curve"] for s in cat["statements"] if s["kind"] == "shape"]


def models(ev):
    def calc(p):
        def run(inp):
            v = sum(w * ev(c, x) for c, x, w in terms(ev, p, inp["OATDegC"], inp["PressAltFt"]))
            if p == "vmca" and inp["FlapIndex"] == 0:
                v += 3
            return {"VmcgKt" if p == "vmcg" else "VmcaKt": v}
        return run
    return {"CalcVmcg": calc("vmcg"), "CalcVmca": calc("vmca")}
