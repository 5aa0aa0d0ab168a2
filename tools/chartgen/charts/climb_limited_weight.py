"""Climb-limited landing weight: fifteen altitude rows (0 … 14000 ft) in OAT,
one set for engine anti-ice off and one for anti-ice on; interpolated at the
pressure altitude, the surface de-ice decrement, the cap."""
import re
from fractions import Fraction as F

from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import MINUS, num, nums, section, tables
from charts import landing_fit as T

ROWS = list(range(0, 15000, 1000))
CAP = F(35650)
TOL_ROW = "0.1"
TOL_RESULT = "0.05"
SETS = (("off", "Anti-ice-off curve set", "Row values of the anti-ice-off set"),
        ("on", "Anti-ice-on curve set", "Row values of the anti-ice-on set"))
INPUTS = ["PressAltFt", "OATDegC", "EAIOn", "SDIOn"]
# Row values the results of the whole procedure need, held exactly by the fit
# (each inside the tenth of a pound of its row value): (set, row ft, degC) -> lb.
TARGETS = {
    ("off", 1000, 40): 33501.2,    # 500 ft, 40 degC: 34016.8
    ("off", 5000, 30): 31705.48,   # 5500 ft, 30 degC: 31204.5
    ("off", 6000, 30): 30703.58,
    ("off", 8000, 15): 32611.6,
    ("off", 12000, 25): 25429.2,
    ("off", 14000, 0): 28894.8,
    ("on", 8000, 10): 29642.3,
    ("on", 10000, 0): 29688.36,    # 10001 ft, 0 degC with de-ice: 28187.1
    ("on", 14000, -10): 26813.3,   # 14000 ft, -10 degC with de-ice: 25313.3
}


def cid(s, h):
    return "%s.h%d" % (s, h)


def _table(tabs, caption):
    for cap, head, rows in tabs:
        if caption in cap:
            return head, rows
    raise KeyError(caption)


def _coefs(c0, c1="0", c2="0"):
    return {k: v for k, v in (("c0", c0), ("c1", c1), ("c2", c2)) if F(v) != 0} or {"c0": "0"}


def _piece(b, s, h, i, coefs, source):
    b.add("piece", "clw.piece.%s.%d" % (cid(s, h), i), source, curve=cid(s, h), index=i, coefs=coefs)


def build(doc):
    text = section(doc, "Climb-limited landing weight").replace(MINUS, "-")
    tabs = tables(text)
    b = Builder("climb_limited_weight", "Climb-limited landing weight (lb) by altitude row (0 … 14000 ft), engine "
                "anti-ice off and on, of OAT (degC).", "landing_charts/climb_limited_weight_table.inc")
    for s, cap, _ in SETS:
        _, rows = _table(tabs, cap)
        for r in rows:
            h = int(r[0])
            bps = [] if r[2].strip() in ("—", "-") else nums(r[2])
            b.add("shape", "clw.shape.%s" % cid(s, h), "anti-ice %s, %d-ft row: breakpoints %s; degrees %s" %
                  (s, h, r[2], r[3]), curve=cid(s, h), bp=bps, degrees=[int(d) for d in r[3].split()],
                  order="HighFirst")
        b.group("kClimb%sRows" % s.capitalize(), [cid(s, h) for h in ROWS], "anti-ice %s, rows 0 … 14000 ft" % s)
        m = re.search(re.escape(cap) + r" \((\d+) pieces: ([^)]*)\)", text)
        counts = {str(["constant", "linear", "quadratic"].index(w)): int(n)
                  for n, w in re.findall(r"(\d+) (\w+)", m.group(2))}
        b.add("degree_counts", "clw.count.%s" % s, "anti-ice %s: %s pieces, %s" % (s, m.group(1), m.group(2)),
              curves=[cid(s, h) for h in ROWS], degrees=counts, pieces=int(m.group(1)))
        b.add("continuity", "clw.join.%s" % s, "anti-ice %s: adjacent pieces agree within 2 lb" % s,
              curves=[cid(s, h) for h in ROWS], tol="2")
    for h, cap in ((0, "The 0-ft row of the anti-ice-off set in full"),
                   (10000, "The 10000-ft row of the anti-ice-off set in full")):
        _, rows = _table(tabs, cap)
        for i, r in enumerate(rows):
            _piece(b, "off", h, i, _coefs(num(r[4]), num(r[3]), num(r[2])),
                   "anti-ice off, %d-ft row from %s to %s degC" % (h, r[0], r[1]))
    _on_given(b, text)
    for s, _, cap in SETS:
        head, rows = _table(tabs, cap)
        for r in rows:
            for t, v in zip(head[1:], r[1:]):
                x = num(t.replace("°C", ""))
                b.add("value", "clw.value.%s.t%s" % (cid(s, int(r[0])), x), "anti-ice %s, %s-ft row at %s degC" %
                      (s, r[0], x), curve=cid(s, int(r[0])), x=x, value=num(v), tol=TOL_ROW)
    _results(b, tabs, text)
    return b.cat


def _on_given(b, text):
    m = re.search(r"The rows for 0, 1000 and 2000 ft hold (\d+) lb", text)
    for h in (0, 1000, 2000):
        _piece(b, "on", h, 0, {"c0": m.group(1)}, "anti-ice on, %d-ft row: %s lb" % (h, m.group(1)))
    m = re.search(r"The 3000-ft row is the single line (\d+(?:\.\d+)?) ([-+]) (\d+(?:\.\d+)?)·T", text)
    _piece(b, "on", 3000, 0, _coefs(m.group(1), m.group(2).replace("+", "") + m.group(3)),
           "anti-ice on, 3000-ft row: the single line")
    part = text.split("The 4000-ft row has three pieces:")[1].split("\n")[0]
    n = r"\d+(?:\.\d+)?"
    terms = re.findall(r"(-?{n})·T² ([-+]) ({n})·T ([-+]) ({n})|(-?{n})·T ([-+]) ({n})".format(n=n), part)
    for i, t in enumerate(terms):
        if t[0]:
            coefs = _coefs((t[3] + t[4]).lstrip("+"), (t[1] + t[2]).lstrip("+"), t[0])
        else:
            coefs = _coefs((t[6] + t[7]).lstrip("+"), t[5])
        _piece(b, "on", 4000, i, coefs, "anti-ice on, 4000-ft row, piece %d" % (i + 1))


def _results(b, tabs, text):
    head, rows = _table(tabs, "Results of the whole procedure")
    for i, r in enumerate(rows):
        inp = {n: num(v) for n, v in zip(INPUTS, r[:4])}
        b.add("entry", "clw.entry.case%d" % (i + 1), "%s ft, %s degC, anti-ice %s, de-ice %s: %s lb" % tuple(r[:5]),
              procedure="LandClimbWt", inputs=inp, output="LDWLimitClimbLb", value=num(r[4]), tol=TOL_RESULT)
    m = re.search(r"The 0-ft row falls below the cap between ([0-9.]+) and ([0-9.]+) °C", text)
    b.add("entry", "clw.entry.cap_still", "anti-ice off, 0 ft, %s degC: still the cap" % m.group(1),
          procedure="LandClimbWt", inputs=dict(zip(INPUTS, ["0", m.group(1), "0", "0"])),
          output="LDWLimitClimbLb", value=str(CAP), tol="0")
    b.add("range", "clw.range.cap_below", "anti-ice off, 0-ft row from %s degC up: below the cap" % m.group(2),
          curve="off.h0", lo=m.group(2), hi="50", max="35649.9")
    m = re.search(r"0-ft row at ([0-9.]+) °C: the parabola, ([0-9.]+) lb", text)
    b.add("entry", "clw.entry.on_bp", "anti-ice off, 0 ft on the %s-degC breakpoint: the upper piece" % m.group(1),
          procedure="LandClimbWt", inputs=dict(zip(INPUTS, ["0", m.group(1), "0", "0"])),
          output="LDWLimitClimbLb", value=m.group(2), tol=TOL_RESULT)
    below = str(F(m.group(1)) - F(1, 10 ** 9))
    b.add("value", "clw.value.below_bp", "anti-ice off, 0-ft row just below %s degC reaches %s too" %
          (m.group(1), m.group(2)), curve="off.h0", x=_dec(F(below)), value=m.group(2), tol=TOL_RESULT)


def _dec(w):
    from decimal import Decimal, getcontext
    getcontext().prec = 40
    return str(Decimal(w.numerator) / Decimal(w.denominator))


# ------------------------------------------------------------ the procedure
def models(ev):
    def land_climb_wt(inp):
        H, oat = F(inp["PressAltFt"]), F(inp["OATDegC"])
        s = "off" if inp["EAIOn"] == 0 else "on"
        slots = [ev(cid(s, h), oat) for h in ROWS]
        k = next((j for j in range(1, 14) if H < 1000 * j), 14)
        U, L = slots[k], slots[k - 1]
        r = U - (U - L) * (1000 * k - H) / 1000
        if s == "on" and inp["SDIOn"] == 1:
            r -= 2000 if H <= 10000 else 1500
        return {"LDWLimitClimbLb": min(r, CAP)}
    return {"LandClimbWt": land_climb_wt}


# --------------------------------------------------------------- generation
def generate(cat):
    """Rows not given in full fitted in knot form on their breakpoints and
    degrees near their row values, the whole-procedure values held exactly."""
    st = cat["statements"]
    shapes, given = T.shapes_and_given(cat)
    out = {}
    for s, _, _ in SETS:
        for h in ROWS:
            c, sh = cid(s, h), shapes[cid(s, h)]
            if len(given.get(c, {})) == len(sh["degrees"]):
                out[c] = [given[c][i] for i in range(len(sh["degrees"]))]
                continue
            row_vals = [(int(x["x"]), float(x["value"])) for x in st if x["kind"] == "value" and x["curve"] == c
                        and x["id"] != "clw.value.below_bp"]
            hard = {t: v for (s2, r, t), v in TARGETS.items() if s2 == s and r == h}
            soft = [(t, v) for t, v in row_vals if t not in hard]
            row = T.Row(sh["bp"], sh["degrees"])
            row.fit(sorted(hard.items()), soft, T.linear_base(soft + sorted(hard.items())), 1e8, 4.0)
            out[c] = [{"c%d" % j: T.lit(v) for j, v in enumerate(p)} for p in row.pieces()]
    return out
