"""Takeoff N1: seven altitude rows (0 … 6000 ft) and two limit curves in the
outside air temperature, one set with engine anti-ice off and one with it on."""
from fractions import Fraction as F

from chartgen.core import pinned_fit as gen
from chartgen.core.fit import Pin
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import nums, num, poly, piece_coefs, section, table_after
from charts.common import letters, find

SETS = {"off": ("Anti-ice off", "anti-ice off"), "on": ("Anti-ice on", "anti-ice on")}
ROWS = [0, 1000, 2000, 3000, 4000, 5000, 6000]
LIMITS = {"low-altitude limit": "low_limit", "high-altitude limit": "high_limit"}
# where the cap is looked for: the rows, between them, both sides of the 5000-ft switch to the
# high-altitude limit, just below 6000 ft, and above the top row
CAP_ALTITUDES = [0, 1000, 2500, 4000, 5000, 5001, 5500, 5900, 5999, 6000, 8000, 14000]


def curve_id(s, label):
    if label in LIMITS:
        return "%s.%s" % (s, LIMITS[label])
    return "%s.row%d" % (s, int(label.split()[1]))


def build(doc):
    text = section(doc, "Takeoff thrust setting")
    b = Builder("takeoff_n1", "Takeoff N1 (%) against OAT: altitude rows 0..6000 ft and the "
                "low- and high-altitude limit curves, engine anti-ice off and on.",
                "takeoff_charts/thrust_speeds_gradients/takeoff_n1_table.inc")
    for s, (cap, name) in SETS.items():
        _, rows = table_after(text, cap + " (`EAIOn`")
        for label, bps, pcs in rows:
            cid = curve_id(s, label)
            b.add("shape", "tn1.shape.%s" % cid, "%s, %s: breakpoints %s; pieces %s" % (name, label, bps, pcs),
                  curve=cid, bp=nums(bps), degrees=letters(pcs), order="HighFirst")
        b.group("kTakeoffN1%sRows" % s.capitalize(), ["%s.row%d" % (s, r) for r in ROWS],
                "%s: altitude rows 0, 1000, …, 6000 ft" % name)
        b.group("kTakeoffN1%sLimits" % s.capitalize(), ["%s.low_limit" % s, "%s.high_limit" % s],
                "%s: low-altitude and high-altitude limit curves" % name)
    _example_pieces(b, text)
    _telling(b, text)
    _edges(b, text)
    _physical(b)
    return b.cat


def _example_pieces(b, text):
    m = find(r"Example of the form, the 0-ft row of the anti-ice-off set: (.*?)\. The constant piece of the 4000-ft row of the same set is (\d+(?:\.\d+)?)\.", text)
    for i, chunk in enumerate(m.group(1).split(";")):
        expr = chunk.split(" below")[0].split(" from")[0].strip()
        coefs, _ = poly(expr, "T")
        b.add("piece", "tn1.piece.off.row0.%d" % i, "anti-ice off, 0-ft row, piece %d: %s" % (i + 1, expr),
              curve="off.row0", index=i, coefs=piece_coefs(coefs))
    b.add("piece", "tn1.piece.off.row4000.const", "anti-ice off, 4000-ft row: constant piece 102.372",
          curve="off.row4000", index=3, coefs={"c0": num(m.group(2))})
    m = find(r"both the 6000-ft row \(([^)]*)\) and the high-altitude limit \(([^)]*)\)", text)
    for cid, expr, idx, what in (("off.row6000", m.group(1), 3, "6000-ft row"),
                                 ("off.high_limit", m.group(2), 0, "high-altitude limit")):
        coefs, _ = poly(expr, "T")
        b.add("piece", "tn1.piece.%s.cap" % cid, "anti-ice off, %s near −10.5 °C: %s" % (what, expr),
              curve=cid, index=idx, coefs=piece_coefs(coefs))


def _telling(b, text):
    _, rows = table_after(text, "Telling values (`TakeoffN1Pct`")
    for s, t, rowvals, low, high, n1 in rows:
        t = num(t)
        vals = nums(rowvals)
        name = SETS[s][1]
        for r, v in zip(ROWS, vals):
            b.add("value", "tn1.value.%s.row%d.t%s" % (s, r, t), "%s, %d-ft row at %s °C" % (name, r, t),
                  curve="%s.row%d" % (s, r), x=num(t), value=v, tol="0.0005")
        for cid, v, what in (("low_limit", low, "low-altitude limit"), ("high_limit", high, "high-altitude limit")):
            b.add("value", "tn1.value.%s.%s.t%s" % (s, cid, t), "%s, %s at %s °C" % (name, what, t),
                  curve="%s.%s" % (s, cid), x=num(t), value=num(v), tol="0.0005")
        for h, v in zip([0, 2500, 5000, 6000], [x.strip() for x in n1.split("/")]):
            _entry(b, s, t, h, v, "%s, %s °C, %d ft: takeoff N1" % (name, t, h))


def _entry(b, s, t, h, v, source, tol="0.0005"):
    b.add("entry", "tn1.entry.%s.t%s.h%s" % (s, t, h), source, procedure="CalcTakeoffN1",
          inputs={"EAIOn": "0" if s == "off" else "1", "OATDegC": num(str(t)), "PressAltFt": str(h)},
          output="TakeoffN1Pct", value=num(v), tol=tol)


def _edges(b, text):
    m = find(r"anti-ice off, 15 °C: (\d+(?:\.\d+)?) at 5000 ft, (\d+(?:\.\d+)?) at 5001 ft", text)
    _entry(b, "off", "15", 5001, m.group(2), "anti-ice off, 15 °C, just above 5000 ft: the high-altitude limit")
    m = find(r"from 6000 ft up \(anti-ice off, 15 °C: (\d+(?:\.\d+)?)\)", text)
    for h in (9000, 14000):
        _entry(b, "off", "15", h, m.group(1), "anti-ice off, 15 °C, %d ft: the same as at 6000 ft" % h)
    m = find(r"at (-\d+(?:\.\d+)?) °C the 6000-ft row gives (\d+(?:\.\d+)?) and the high-altitude limit (\d+(?:\.\d+)?), and the result is (\d+)", text)
    t = m.group(1)
    b.add("value", "tn1.value.off.row6000.cap", "anti-ice off, 6000-ft row at %s °C" % t,
          curve="off.row6000", x=t, value=m.group(2), tol="0.0005")
    b.add("value", "tn1.value.off.high_limit.cap", "anti-ice off, high-altitude limit at %s °C" % t,
          curve="off.high_limit", x=t, value=m.group(3), tol="0.0005")
    _entry(b, "off", t, 6000, m.group(4), "anti-ice off, %s °C, 6000 ft: capped at 103" % t, tol="0")
    m = find(r"only between (-\d+(?:\.\d+)?) and (-\d+(?:\.\d+)?) °C", text)
    b.add("result_cap", "tn1.cap_window", "a value above 103 occurs only with anti-ice off, from just below "
          "6000 ft upward, between %s and %s °C (checked over −60..60 °C, 0 ft and up)" % m.groups(),
          procedure="CalcTakeoffN1", output="TakeoffN1Pct",
          inputs={"EAIOn": ["0", "1"], "OATDegC": {"from": "-60", "to": "60", "step": "0.05"},
                  "PressAltFt": [str(h) for h in CAP_ALTITUDES]},
          cap="103", window={"EAIOn": ["0", "0"], "OATDegC": list(m.groups()), "PressAltFt": ["5500", None]},
          interpretation="the result is capped at 103 only there; 'just below 6000 ft' read as from 5500 ft up")


def _physical(b):
    given = {x["curve"] for x in b.cat["statements"] if x["kind"] == "piece"}
    made = ["%s.%s" % (s, c) for s in SETS for c in ["row%d" % r for r in ROWS] + ["low_limit", "high_limit"]]
    b.add("continuity", "tn1.phys.continuity", "every curve made here: neighbouring pieces meet within 0.001 "
          "at every breakpoint", curves=[c for c in made if c not in given], tol="0.001", origin="physical")
    for s in SETS:
        for r in ROWS:
            cid = "%s.row%d" % (s, r)
            pts = sorted((F(x["x"]), F(x["value"])) for x in b.cat["statements"]
                         if x["kind"] == "value" and x["curve"] == cid)
            hi = "60"
            for (t0, v0), (t1, v1) in zip(pts, pts[1:]):
                if v1 < v0:  # the telling values fall from the piece holding t0 on
                    shape = [x for x in b.cat["statements"] if x["kind"] == "shape" and x["curve"] == cid][0]
                    below = [bp for bp in shape["bp"] if F(bp) <= t0]
                    hi = max(below, key=F) if below else str(t0)
                    break
            b.add("monotone", "tn1.phys.%s.rising" % cid, "%s, %d-ft row: N1 does not fall as the "
                  "temperature rises, −60..%s °C (steps up to 0.02 allowed)" % (SETS[s][1], r, hi),
                  curve=cid, direction="rising", lo="-60", hi=hi, step_tol="0.02", origin="physical")
        for c in ("low_limit", "high_limit"):
            b.add("monotone", "tn1.phys.%s.%s.falling" % (s, c), "%s, %s: the limit falls as the temperature "
                  "rises, −60..60 °C" % (SETS[s][1], c.replace("_", " ")), curve="%s.%s" % (s, c),
                  direction="falling", lo="-60", hi="60", step_tol="0.02", origin="physical")


# -- generation -----------------------------------------------------------------

def generate(cat):
    # the low-altitude limit flattens below 0 °C, so that it stays under the
    # 103 cap where the 5000-ft row passes it (about −9.3 °C)
    extra = {"off.low_limit": [(-10, 102.85)]}

    def base(cid):
        pts = gen.anchors(cat, cid) + extra.get(cid, [])
        from chartgen.core.fit import pchip
        pts.sort()
        chord = (pts[-1][1] - pts[0][1]) / (pts[-1][0] - pts[0][0])
        if cid.endswith("limit"):
            return pchip(pts, min(chord, -0.08), chord)
        # rows: N1 falls by about 0.18 % per °C colder below the telling range
        return pchip(pts, 0.18, chord)

    # an unlimited N1 at 2500 ft is the mean of the 2000- and 3000-ft rows
    pins = []
    for st in cat["statements"]:
        if st["kind"] == "entry" and st["inputs"]["PressAltFt"] == "2500":
            s = "off" if st["inputs"]["EAIOn"] == "0" else "on"
            T = st["inputs"]["OATDegC"]
            low = [v for v in cat["statements"] if v["kind"] == "value" and v["curve"] == s + ".low_limit"
                   and v["x"] == T][0]["value"]
            if F(st["value"]) != F(low):
                pins.append(Pin([(s + ".row2000", T, 0.5), (s + ".row3000", T, 0.5)], st["value"],
                                float(st["tol"]), st["id"]))
    result, _ = gen.fit(cat, base, pins)
    return result


# -- model for the verifier -------------------------------------------------------

def models(ev):
    def calc(inp):
        s = "off" if inp["EAIOn"] == 0 else "on"
        T, H = inp["OATDegC"], inp["PressAltFt"]
        S = [None] + [ev("%s.row%d" % (s, r), T) for r in ROWS]
        r = None
        for k in range(1, 7):
            if H < 1000 * k:
                r = S[k + 1] - (S[k + 1] - S[k]) * (1000 * k - H) / 1000
                break
        if r is None:
            r = S[7]
        low, high = ev(s + ".low_limit", T), ev(s + ".high_limit", T)
        if H <= 5000:
            r = min(r, low) if r > low else r
        elif r > high:
            r = high
        if r > 103:
            r = F(103)
        return {"TakeoffN1Pct": r}
    return {"CalcTakeoffN1": calc}
