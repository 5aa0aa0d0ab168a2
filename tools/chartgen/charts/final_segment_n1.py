"""Final-segment N1: base rows (0 … 12000 ft, capped) and ceiling rows in the
level-off temperature, engine anti-ice off and on."""
import re
from fractions import Fraction as F

from chartgen.core import pinned_fit as gen
from chartgen.statements.catalogue import Builder
from chartgen.core.fit import pchip
from chartgen.core.sheet import MINUS, num, nums, poly, piece_coefs, section, tables
from charts.common import letters

SETS = [("off", "base", "Anti-ice off, base rows"), ("off", "ceiling", "Anti-ice off, ceiling rows"),
        ("on", "base", "Anti-ice on, base rows"), ("on", "ceiling", "Anti-ice on, ceiling rows")]
CAP = {"off": "104.9", "on": "103.7"}


def rows_of(s, kind):
    if s == "on" and kind == "ceiling":
        return [8000, 9000, 10000]
    return list(range(0, 13000, 1000))


def cid(s, kind, h):
    return "%s.%s.h%d" % (s, kind, h)


def build(doc):
    text = section(doc, "Final-segment thrust setting")
    b = Builder("final_segment_n1", "Final-segment N1 (%) against the level-off temperature: base and ceiling "
                "rows, engine anti-ice off and on.", "takeoff_charts/thrust_speeds_gradients/final_segment_n1_table.inc")
    tabs = tables(text)
    for s, kind, cap in SETS:
        rows = [r for c, h, r in tabs if c.startswith(cap + ":")][0]
        for r in rows:
            h = int(r[1].split()[0])
            b.add("shape", "fn1.shape.%s" % cid(s, kind, h), "%s, %d ft: breakpoints %s; pieces %s" %
                  (cap.lower(), h, r[2], r[3]), curve=cid(s, kind, h), bp=nums(r[2].split("(")[0]),
                  degrees=letters(r[3]), order="LowFirst")
        b.group("kFinalSegN1%s%s" % (s.capitalize(), kind.capitalize()), [cid(s, kind, h) for h in rows_of(s, kind)],
                "%s" % cap.lower())
    t = text.replace(MINUS, "-")
    for label, c in (("Anti-ice off, base row 0 ft", cid("off", "base", 0)),
                     ("Anti-ice off, ceiling row 0 ft", cid("off", "ceiling", 0))):
        line = re.search(re.escape(label) + r": (.*)\.\n", t).group(1)
        for i, chunk in enumerate(line.split(";")):
            expr = chunk.split(":", 1)[1].strip()
            coefs, _ = poly(expr, "T")
            b.add("piece", "fn1.piece.%s.%d" % (c, i), "%s, piece %d: %s" % (label.lower(), i + 1, expr),
                  curve=c, index=i, coefs=piece_coefs(coefs))
    for T, cap in (("15", "Row values at T = 15"), ("0", "and at T = 0")):
        rows = [r for c, h, r in tabs if c.startswith(cap)][0]
        for (s, kind, _), r in zip(SETS, rows):
            for h, v in zip(rows_of(s, kind), nums(r[1])):
                b.add("value", "fn1.value.%s.t%s" % (cid(s, kind, h), T), "anti-ice %s, %s row %d ft at %s °C" %
                      (s, kind, h, T), curve=cid(s, kind, h), x=T, value=v, tol="0.0005")
    _chain(b, tabs)
    _physical(b)
    return b.cat


def interp_terms(s, kind, H, T):
    """The altitude interpolation at H as weights on the rows."""
    rows = rows_of(s, kind)
    if s == "on" and kind == "ceiling":
        if H <= 8000:
            return [(cid(s, kind, 8000), T, F(1))]
        if H >= 10000:
            return [(cid(s, kind, 10000), T, F(1))]
        k = 9000 if H < 9000 else 10000
    else:
        if H >= 12000:
            return [(cid(s, kind, 12000), T, F(1))]
        k = next(1000 * j for j in range(1, 13) if H < 1000 * j)
    f = (F(k) - H) / 1000
    return [t for t in ((cid(s, kind, k), T, 1 - f), (cid(s, kind, k - 1000), T, f)) if t[2] != 0]


def _chain(b, tabs):
    rows = [r for c, h, r in tabs if h[0] == "anti-ice"][0]
    for r in rows:
        s, T, H = r[0], num(r[1]), num(r[2])
        n = "fn1.chain.%s.t%s.h%s" % (s, T, H)
        for kind, col in (("base", 3), ("ceiling", 5)):
            b.add("combo", n + "." + kind, "anti-ice %s, %s °C, %s ft: %s value" % (s, T, H, kind),
                  terms=[{"curve": c, "x": x, "weight": _dec(w)} for c, x, w in interp_terms(s, kind, F(H), T)],
                  value=num(r[col]), tol="0.00005")
        for out, col in (("FinalSegmentN1Pct", 6), ("ChartResult", 5)):
            b.add("entry", n + "." + out, "anti-ice %s, %s °C, %s ft: %s" % (s, T, H, "final-segment N1" if
                  out == "FinalSegmentN1Pct" else "ceiling value left in the result register"),
                  procedure="RouteFinalSegN1", inputs={"EAIOn": "0" if s == "off" else "1",
                  "FinalSegmentOATDegC": T, "FinalSegmentPressAltFt": H}, output=out, value=num(r[col]),
                  tol="0.00005")


def _physical(b):
    made = [cid(s, k, h) for s, k, _ in SETS for h in rows_of(s, k) if (s, k, h) not in
            (("off", "base", 0), ("off", "ceiling", 0))]
    b.add("continuity", "fn1.phys.continuity", "every row made here: neighbouring pieces meet within 0.001",
          curves=made, tol="0.001", origin="physical")


def generate(cat):
    def base(c):
        pts = sorted(gen.anchors(cat, c))
        chord = (pts[-1][1] - pts[0][1]) / (pts[-1][0] - pts[0][0])
        return pchip(pts, chord, chord)
    out, _ = gen.fit(cat, base)
    return out


def models(ev):
    def route(inp):
        s = "off" if inp["EAIOn"] == 0 else "on"
        T, H = inp["FinalSegmentOATDegC"], inp["FinalSegmentPressAltFt"]
        v = lambda kind: sum(w * ev(c, x) for c, x, w in interp_terms(s, kind, H, T))
        n1 = min(v("base"), F(CAP[s]))
        ceiling = v("ceiling")
        return {"FinalSegmentN1Pct": min(n1, ceiling), "ChartResult": ceiling}
    return {"RouteFinalSegN1": route}


def _dec(w):
    from decimal import Decimal
    d = Decimal(w.numerator) / Decimal(w.denominator)
    assert F(str(d)) == w
    return str(d)
