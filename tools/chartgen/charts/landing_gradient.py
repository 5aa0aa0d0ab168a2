"""Landing and approach climb gradients: a switch temperature picks the cold-side
or warm-side set of eight altitude rows in OAT (reference gradient R, 0 … 14000 ft
2000 ft apart); fifteen weight rows in R; wind rates, anti-ice mapping and its
threshold temperature. Shared by landing_climb_gradient and approach_climb_gradient."""
import math
import re
from fractions import Fraction as F

from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import MINUS, num, nums, piece_coefs, ranges_ascending, section, tables
from charts import landing_fit as T

WEIGHTS = [35450, 35000, 34000, 32000, 30000, 29000, 28000, 27000, 26000, 25000, 24000, 23000,
           22000, 21000, 20000]
ALTS = list(range(0, 16000, 2000))
TOL_ROW = "0.0005"
TOL_CASE = "0.00005"
INPUTS = ["PressAltFt", "OATDegC", "GrossWeightLb", "HeadwindKt", "EAIOn", "SDIOn"]

# Per chart: title, output, result name, de-ice decrement, the anti-ice
# threshold's breakpoint side, the degree-2 weight pieces, and the values the
# fit holds exactly for the whole-procedure cases (each inside the rounding of
# the row value it belongs to): rows (set, row, degC) -> R ('None': the 1000-ft
# case from the 0-ft row); means (set, row a, row b, degC, R) of two rows;
# weights (row, R, G).
CHARTS = {
    "landing_climb_gradient": dict(
        key="lcg", title="Landing climb gradient", output="landing_charts/landing_climb_gradient_table.inc",
        result="LandingClimbGradientPct", sdi="2.5", ta_below=False, quadratic=set(),
        rows={("warm", 1, 15): 20.28249, ("cold", 2, -20): 22.9071, ("cold", 3, -20): 22.9471,
              ("cold", 7, -30): 12.7861},
        means=[("warm", 2, 3, 0, 20.6900), ("warm", 4, 5, -5, 15.8676)],
        weights=[(6, 15.8676, 17.5255), (8, 12.7861, 17.5589)]),
    "approach_climb_gradient": dict(
        key="acg", title="Approach climb gradient", output="landing_charts/approach_climb_gradient_table.inc",
        result="ApproachClimbGradientPct", sdi="1", ta_below=True, quadratic={(1, 1)},
        rows={("cold", 1, 15): None, ("cold", 2, -20): 19.3389, ("cold", 3, -20): 19.3809,
              ("warm", 7, -30): 10.5532},
        means=[("warm", 2, 3, 0, 18.0656), ("warm", 4, 5, -5, 13.7467)],
        weights=[(6, 13.7467, 5.6394), (8, 10.5532, 5.4829)]),
}


def row_id(side, k):
    return "%s.h%d" % (side, ALTS[k])


def weight_id(k):
    return "weight.w%d" % WEIGHTS[k]


def _table(tabs, caption=None, header=None):
    for cap, head, rows in tabs:
        if (caption is None or caption in cap) and (header is None or header in head[0]):
            return head, rows
    raise KeyError(caption or header)


def _given_curve(b, p, cid, text, tabs, header, var, caption=None):
    """A curve given in full as a table of ranges and coefficients."""
    head, rows = _table(tabs, caption, header)
    bps = ranges_ascending([r[0] for r in rows], var)
    pieces = [{"c%d" % j: num(v) for j, v in enumerate(r[1:])} for r in rows]
    _add_given(b, p, cid, text, bps, pieces)


def _add_given(b, p, cid, text, bps, pieces, select=None):
    degs = [max([j for j in range(5) if F(pc.get("c%d" % j, "0")) != 0] or [0]) for pc in pieces]
    kw = {"select": select} if select else {}
    b.add("shape", "%s.shape.%s" % (p, cid), "%s: breakpoints %s" % (text, ", ".join(bps) or "none"),
          curve=cid, bp=bps, degrees=degs, order="LowFirst", **kw)
    for i, pc in enumerate(pieces):
        b.add("piece", "%s.piece.%s.%d" % (p, cid, i), "%s, piece %d" % (text, i + 1), curve=cid, index=i,
              coefs={k: v for k, v in pc.items() if F(v) != 0} or {"c0": "0"})


def _alt_thresholds(rows):
    """"below 2000", "2000 to below 4000", "12000 and above" -> ascending lower bounds."""
    return [num(re.match(r"([-0-9.]+)", r[0].replace(MINUS, "-")).group(1)) for r in rows[1:]]


def build_chart(doc, name):
    c = CHARTS[name]
    p = c["key"]
    text = section(doc, c["title"]).replace(MINUS, "-")
    tabs = tables(text)
    b = Builder(name, "%s (%%): switch temperature, cold-side and warm-side altitude rows in OAT (degC), "
                "weight rows in R, wind rates, anti-ice mapping and threshold." % c["title"], c["output"])
    # Switch temperature and anti-ice threshold in PressAltFt.
    _, ts = _table(tabs, header="`PressAltFt` range")
    _add_given(b, p, "ts", "switch temperature Ts in PressAltFt", _alt_thresholds(ts),
               [{"c0": num(r[1]), "c1": num(r[2])} for r in ts])
    ta = [t for t in tabs if t[1][0].startswith("`PressAltFt` range") and t[2][0][0] != ts[0][0]][0][2]
    if c["ta_below"]:  # "up to 2245", "above 2245 up to 4253", …: tested from the top down
        bps = [num(re.search(r"up to ([0-9.]+)", r[0]).group(1)) for r in ta[:-1]]
        _add_given(b, p, "ta", "anti-ice threshold Ta in PressAltFt (a breakpoint takes the piece below)", bps,
                   [{"c0": num(r[1]), "c1": num(r[2])} for r in ta], select="below")
    else:
        _add_given(b, p, "ta", "anti-ice threshold Ta in PressAltFt", _alt_thresholds(ta),
                   [{"c0": num(r[1]), "c1": num(r[2])} for r in ta])
    # Altitude rows: shapes, the 0-ft rows in full.
    groups = {}
    for side, cap in (("cold", "Cold-side set"), ("warm", "Warm-side set")):
        _, rows = _table(tabs, caption=cap)
        for k, r in enumerate(rows):
            degs = [int(d) for d in r[3].split(",")]
            b.add("shape", "%s.shape.%s" % (p, row_id(side, k)), "%s-side row %d ft: breakpoints %s; degrees %s"
                  % (side, ALTS[k], r[2], r[3]), curve=row_id(side, k), bp=nums(r[2]), degrees=degs, order="LowFirst")
        head, given = _table(tabs, header="%s-side 0-ft row" % side)
        for i, r in enumerate(given):
            b.add("piece", "%s.piece.%s.%d" % (p, row_id(side, 0), i), "%s-side 0-ft row, %s" % (side, r[0]),
                  curve=row_id(side, 0), index=i, coefs=piece_coefs({j: num(v) for j, v in enumerate(r[1:])
                                                                      if F(num(v)) != 0}) or {"c0": "0"})
        groups[side] = [row_id(side, k) for k in range(8)]
    m = re.search(r"The constant piece of the cold-side 4000-ft row \(from ([-0-9.]+) °C up\) is ([0-9.]+)\.", text)
    if m:
        b.add("piece", "%s.piece.cold.h4000.last" % p, "cold-side 4000-ft row, constant piece from %s degC up"
              % m.group(1), curve="cold.h4000", index=4, coefs={"c0": m.group(2)})
    # Weight rows: shapes (linear but for the listed quadratic pieces), the 30000-lb row.
    _, rows = _table(tabs, header="slot (weight)")
    for k, r in enumerate(rows):
        bps = nums(r[2])
        degs = [2 if (k, j) in c["quadratic"] else 1 for j in range(len(bps) + 1)]
        b.add("shape", "%s.shape.%s" % (p, weight_id(k)), "%d-lb row: breakpoints %s" % (WEIGHTS[k], r[2]),
              curve=weight_id(k), bp=bps, degrees=degs, order="LowFirst")
    _, given = _table(tabs, header="30000-lb row")
    for i, r in enumerate(given):
        b.add("piece", "%s.piece.weight.w30000.%d" % (p, i), "30000-lb row, %s" % r[0], curve=weight_id(4),
              index=i, coefs=piece_coefs({j: num(v) for j, v in enumerate(r[1:])}))
    # Wind rates and anti-ice mapping in G.
    _given_curve(b, p, "hw", "headwind rate per knot", tabs, "G range", "G", caption="Headwind rate")
    _given_curve(b, p, "tw", "tailwind rate per knot", tabs, "G range", "G", caption="Tailwind rate")
    _given_curve(b, p, "ai", "anti-ice mapping", tabs, "anti-ice mapping a", "G")
    b.group("kColdRows", groups["cold"], "cold-side altitude rows 0 … 14000 ft, R (%) in OAT")
    b.group("kWarmRows", groups["warm"], "warm-side altitude rows 0 … 14000 ft, R (%) in OAT")
    b.group("kWeightRows", [weight_id(k) for k in range(15)], "weight rows 35450 … 20000 lb, gradient (%) in R")
    for g, cid, com in (("kSwitchTemp", "ts", "switch temperature Ts (degC) in PressAltFt"),
                        ("kHeadwindRate", "hw", "headwind rate per knot in G"),
                        ("kTailwindRate", "tw", "tailwind rate per knot in G"),
                        ("kAntiIce", "ai", "anti-ice mapping of G"),
                        ("kAntiIceTemp", "ta", "anti-ice threshold temperature Ta (degC) in PressAltFt")):
        b.group(g, [cid], com)
    _telling(b, p, text, tabs)
    _cases(b, p, c, tabs, text)
    _physical(b, p)
    return b.cat


def _telling(b, p, text, tabs):
    head, rows = _table(tabs, caption="Switch temperature Ts at 2000-ft steps")
    for h, v in zip(head[1:], rows[0][1:]):
        b.add("value", "%s.value.ts.h%s" % (p, h), "switch temperature at %s ft" % h, curve="ts", x=num(h),
              value=num(v), tol=TOL_ROW)
    for side, cap in (("cold", "Altitude rows of the cold-side set"), ("warm", "Altitude rows of the warm-side set")):
        head, rows = _table(tabs, caption=cap)
        for k, r in enumerate(rows):
            for t, v in zip(head[1:], r[1:]):
                x = num(t.replace("°C", ""))
                b.add("value", "%s.value.%s.t%s" % (p, row_id(side, k), x), "%s-side row %d ft at %s degC"
                      % (side, ALTS[k], x), curve=row_id(side, k), x=x, value=num(v), tol=TOL_ROW)
    head, rows = _table(tabs, caption="Weight rows, gradient in percent")
    for k, r in enumerate(rows):
        for t, v in zip(head[1:], r[1:]):
            x = num(t.replace("R =", ""))
            b.add("value", "%s.value.%s.r%s" % (p, weight_id(k), x), "%d-lb row at R %s" % (WEIGHTS[k], x),
                  curve=weight_id(k), x=x, value=num(v), tol=TOL_ROW)
    m = re.search(r"the 0-ft row gives R = ([^=]*)= ([0-9.]+)", text)
    b.add("value", "%s.value.worked.r" % p, "worked case: cold-side 0-ft row at 15 degC gives R %s" % m.group(2),
          curve="cold.h0", x="15", value=m.group(2), tol="0.000005")


def _r_terms(side, H, oat):
    k = next((j for j in range(1, 7) if H < 2000 * j), 7)
    f = (F(2000 * k) - H) / 2000
    return [t for t in ((row_id(side, k), oat, 1 - f), (row_id(side, k - 1), oat, f)) if t[2] != 0]


def _case(b, p, c, sid, source, inp, side, r, g, rounded):
    H, oat = F(inp["PressAltFt"]), inp["OATDegC"]
    terms = [{"curve": cid, "x": oat, "weight": _dec(w)} for cid, _, w in _r_terms(side, H, F(oat))]
    b.add("combo", "%s.r.%s" % (p, sid), "%s: %s-side R %s" % (source, side, r), terms=terms, value=r,
          tol=TOL_CASE)
    b.add("entry", "%s.entry.%s" % (p, sid), "%s: gradient %s" % (source, g), procedure="Gradient",
          inputs=inp, output=c["result"], value=g, tol=TOL_CASE)
    if rounded is not None:
        b.add("entry", "%s.entry.%s.rounded" % (p, sid), "%s: rounded %s" % (source, rounded), procedure="Gradient",
              inputs=inp, output="Rounded", value=rounded, tol="0")


def _cases(b, p, c, tabs, text):
    head, rows = _table(tabs, caption="Whole computation")
    for i, r in enumerate(rows):
        inp = {n: num(v) for n, v in zip(INPUTS, r[:6])}
        src = "whole computation %s ft, %s degC, %s lb, wind %s, anti-ice %s, de-ice %s" % tuple(r[:6])
        _case(b, p, c, "case%d" % (i + 1), src, inp, r[6], num(r[7]), num(r[8]), num(r[9]))
    m = re.search(r"at ([-0-9.]+) °C \(cold-side set\) R = ([0-9.]+) and the gradient ([0-9]+\.[0-9]+)", text)
    if m:
        inp = dict(zip(INPUTS, ["0", m.group(1), "30000", "0", "0", "0"]))
        _case(b, p, c, "below_switch", "just below the switch temperature, 0 ft, %s degC" % m.group(1), inp,
              "cold", m.group(2), m.group(3), None)
    base = {"GrossWeightLb": "30000", "HeadwindKt": "0", "EAIOn": "0", "SDIOn": "0"}
    b.add("result_change", "%s.prop.de_ice" % p, "surface de-ice subtracts exactly %s after the anti-ice step" %
          c["sdi"], procedure="Gradient", output=c["result"],
          cases=[dict({"PressAltFt": h, "OATDegC": t}, **base) for h, t in (("0", "15"), ("3000", "0"), ("5000", "20"))],
          change={"SDIOn": "1"}, by="-" + c["sdi"], tol="0")


def _physical(b, p):
    b.add("continuity", "%s.join.weight" % p, "weight rows: steps at the joins", origin="physical",
          curves=[weight_id(k) for k in range(15)], tol="0.01",
          interpretation="the joins of the weight rows are not stated; each row is fitted with a knot value "
          "of its own on either side of a join, kept within 0.01 %")
    b.add("meet_at_curve", "%s.prop.switch" % p, "cold-side and warm-side R at the switch temperature",
          origin="physical", meets=[[row_id("warm", k), row_id("cold", k), "ts", str(h)] for k, h in enumerate(ALTS)],
          tol="2",
          interpretation="the sets need not meet at Ts (the given 0-ft rows step there); the step in R at "
          "Ts of every 2000-ft row stays within the stated tolerance")


def _dec(w):
    from decimal import Decimal
    d = Decimal(w.numerator) / Decimal(w.denominator)
    assert F(str(d)) == w
    return str(d)


# ------------------------------------------------------------ the procedure
def gradient(ev, c, inp):
    H, oat, W = F(inp["PressAltFt"]), F(inp["OATDegC"]), F(inp["GrossWeightLb"])
    side = "cold" if oat < ev("ts", H) else "warm"
    R = sum(w * ev(cid, x) for cid, x, w in _r_terms(side, H, oat))
    rows = [ev(weight_id(k), R) for k in range(15)]
    k = next((j for j in range(13) if W > WEIGHTS[j + 1]), 13)
    Hh, Ll = rows[k], rows[k + 1]
    G = Hh - (Hh - Ll) * (WEIGHTS[k] - W) / (WEIGHTS[k] - WEIGHTS[k + 1])
    V = F(inp["HeadwindKt"])
    if V > 0:
        G = G + V * ev("hw", G)
    elif V < 0:
        G = G + V * ev("tw", G)
    if inp["EAIOn"] == 1 and oat > ev("ta", H):
        G = ev("ai", G)
    if inp["SDIOn"] == 1:
        G = G - F(c["sdi"])
    return {c["result"]: G, "Rounded": F(math.floor(10 * G + F(1, 2)), 10), "R": R}


def models_of(name):
    c = CHARTS[name]
    return lambda ev: {"Gradient": lambda inp: gradient(ev, c, inp)}


# --------------------------------------------------------------- generation
def generate_chart(cat, name):
    """The rows fitted in knot form on their breakpoints and degrees near the
    telling values, the whole-procedure values held exactly; given pieces kept."""
    c = CHARTS[name]
    st = cat["statements"]
    shapes, given = T.shapes_and_given(cat)
    values = {(s["curve"], s["x"]): s["value"] for s in st if s["kind"] == "value"}
    out = {}
    for cid, pcs in given.items():
        if len(pcs) == len(shapes[cid]["degrees"]):
            out[cid] = [pcs[i] for i in range(len(pcs))]
    ev = lambda cid, x: T.eval_curve([F(b) for b in shapes[cid]["bp"]],
                                     [[F(pc.get("c%d" % j, "0")) for j in range(3)] for pc in out[cid]], F(x))
    cases = {s["inputs"]["GrossWeightLb"]: s["value"] for s in st if s["kind"] == "entry"
             and s["output"] == c["result"] and s["inputs"]["PressAltFt"] == "0" and s["inputs"]["OATDegC"] == "15"
             and all(s["inputs"][n] == "0" for n in INPUTS[3:])}
    for side, temps in (("cold", ["-40", "-20", "0", "15"]), ("warm", ["-10", "15", "30", "45"])):
        rows = [[values[(row_id(side, k), t)] for t in temps] for k in range(8)]
        for k in range(1, 8):
            out[row_id(side, k)] = _fit_alt_row(c, side, k, shapes[row_id(side, k)], temps, rows, ev, given)
    r0 = float(ev("cold.h0", 15))
    g35450, g35650 = float(cases["35450"]), float(cases["35650"])
    hard_w = {0: [(r0, g35450)], 1: [(r0, g35450 - (g35650 - g35450) * 450 / 200)],
              14: [(r0, float(cases["20000"]))]}
    for slot, R, G in c["weights"]:
        hard_w.setdefault(slot, []).append((R, G))
    Rs = ["5", "10", "15", "20", "25"]
    for k in range(15):
        if k == 4:
            continue
        sh = shapes[weight_id(k)]
        soft = [(float(r), float(values[(weight_id(k), r)])) for r in Rs]
        row = T.Row(sh["bp"], sh["degrees"], split=True)
        hard = hard_w.get(k, [])
        row.fit(hard, soft, T.linear_base(soft + hard), 1e10, 0.004)
        out[weight_id(k)] = _coefs(row.pieces(12))
    return out


def _fit_alt_row(c, side, k, sh, temps, rows, ev, given):
    vals = [float(v) for v in rows[k]]
    hard = {t: v for (s, r, t), v in c["rows"].items() if s == side and r == k}
    if given.get(row_id(side, k)):  # a constant piece given: held from its breakpoint up
        for i, pc in given[row_id(side, k)].items():
            hard[float(sh["bp"][i - 1])] = float(pc["c0"])
    if None in hard.values():
        hard = {15: 2 * 17.8936 - float(ev("cold.h0", 15))}
    ints = [int(t) for t in temps]
    soft = [(t, v) for t, v in zip(ints, vals) if t not in hard]
    base = T.linear_base(soft + list(hard.items()))
    for s2, a, b2, t, mean in c["means"]:
        if s2 == side and k in (a, b2):
            other = b2 if k == a else a
            ov = T.linear_base([(tt, float(vv)) for tt, vv in zip(ints, rows[other])])(t)
            hard[t] = base(t) + (2 * mean - base(t) - ov) / 2
    row = T.Row(sh["bp"], sh["degrees"])
    row.fit(sorted(hard.items()), soft, base, 1e10, 0.004)
    return _coefs(row.pieces(12))


def _coefs(pieces):
    return [{"c%d" % j: T.lit(v) for j, v in enumerate(p)} for p in pieces]


def api(name):
    """build, generate and models of one of the two charts."""
    return lambda doc: build_chart(doc, name), lambda cat: generate_chart(cat, name), models_of(name)
