"""VR, flaps 0, slush group, bands 0 to 6000 ft (band 6000 also serves the
high chart): the tables through the sheet adapters, the prose as statements
of the generic kinds (charts/vr_cntam2_f00_hi.py states what the sheet
says of both charts)."""
import re

from chartgen.statements.from_sheet import census, values, pieces, orders, cells
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section
from charts import cntam2_pair as cp
from charts.common import find


def build(doc, chart="vr_cntam2_f00_lo"):
    desc = descriptor.load(chart)
    t = section(doc, desc.sections[0])
    b = Builder.for_chart(chart)
    census.census(b, cells.find(t, "band", "breakpoints of the band", "cubic"), merge_equal=True)
    values.values(b, cells.find(t, "band", "35650", caption="at 15 °C"))
    values.values(b, cells.find(t, "oat (°c)", "35650", caption="Low chart, 0 ft"))
    values.values(b, cells.find(t, "oat (°c)", "35650", caption="High chart, 6000 ft"))
    pieces.piece_bullets(b, t, "Telling values (c)")
    m = find(r"Between (-?\d+) and (\d+) °C no other pair crosses", t)
    window = (m.group(1), m.group(2))
    cold = find(r"At the cold end one pair crosses: in the (\d+)-ft band the (\d+)-lb row \(([\d.]+ - [\d.]+·T) below "
                r"(-?\d+) °C\) rises above the (\d+)-lb row \((\d+)\) below (-?\d+) °C", t)
    band, light, text, below, heavy, level, at = cold.groups()
    free = []
    if cp.holds(b, band):
        lc, hc = cp.curve(b, band, light), cp.curve(b, band, heavy)
        free.append((int(band), hc, lc, window[0], at))
        b.add("crossing", cp.sid(b, "cold_crossing", lc), "band %s: the %s-lb row rises above the %s-lb row (%s) below "
              "%s degC" % (band, light, heavy, level, at), above=lc, below=hc, at=at, lo=window[0], hi=below,
              eps="0.01")
        values.value_statement(b, hc, at, level, "band %s, %s lb at %s degC: %s kt" % (band, heavy, at, level), "0.0001")
    orders.crossing_lists(b, cells.find(t, "band", "heavier row below the next lighter row"), *window, free=free,
                      interpretation="the table lists every place where a heavier row falls below the next lighter "
                                     "one between -150 and 70 degC, but the one crossing at the cold end")
    prose(b, t)
    cp.against(b, chart.replace("vr_", "v2_"), "below", "VR never above V2 at the same band, weight and temperature (the "
                   "aircraft rotates before it reaches V2)", "-50", "55")
    return b.cat


def prose(b, t):
    """The chart's prose, sentence by sentence."""
    tol = b.descriptor.tol("value")
    lo_desc, hi_desc = cp.pair(b.descriptor)
    m = find(r"Over (-?\d+) to (\d+) °C every row of every band lies between (\d+) and (\d+) kt", t)
    cp.ranges(b, *m.groups(), "between %s and %s degC within %s .. %s kt" % m.groups())
    _whole_knots(b, t)
    _joins_and_the_one_step(b, t, lo_desc)
    _cold_ends(b, t, tol, lo_desc, hi_desc)
    _warm_ends(b, t)
    _heaviest_rows_constant(b, t)
    edges(b, t, tol)


def _whole_knots(b, t):
    """Whole knots on the 5-degree grid, one exception."""
    m = find(r"one exception: the (\d+)-lb row of the (\d+)-ft band at (\d+) °C, ([\d.]+) kt", t)
    ew, eb, ex, ev = m.groups()
    gtol = find(r"may lie up to ([\d.]+) kt off the whole number", t).group(1)
    for s in [x for x in b.cat["statements"] if x["kind"] == "census" and "bp_union" in x]:
        band = int(re.search(r"\.b(\d+)$", s["id"]).group(1))
        exc = [[cp.curve(b, eb, ew), ex]] if band == int(eb) else []
        b.add("whole_grid", s["id"].replace(".census.", ".grid."), "band %d: whole knots at every multiple of 5 degC "
              "inside the band's breakpoint range%s" % (band, ", but %s lb at %s degC" % (ew, ex) if exc else ""),
              curves=s["curves"], tol=gtol, step="5", lo=s["bp_union"][0], hi=s["bp_union"][-1], exceptions=exc)


def _joins_and_the_one_step(b, t, lo_desc):
    """Every piece meets its neighbour, but at the one step, with the pieces around it."""
    m = find(r"Every piece meets its neighbour to within ([\d.]+) kt, with one exception in both charts: in the (\d+)-ft "
             r"band the (\d+)-lb row is (\d+) for (\d+) <= T < (\d+) and ([\d.]+ \+ [\d.]+·T) from \d+ °C, which starts "
             r"at ([\d.]+)", t.replace("≤", "<="))
    limit, band, w, v, lo, hi, text, start = m.groups()
    if cp.holds(b, band):
        c = cp.curve(b, band, w)
        b.add("piece_between", cp.sid(b, "given", c, "t" + lo), "band %s, %s lb: %s on [%s, %s)" % (band, w, v, lo, hi),
              curve=c, lo=lo, hi=hi, coefs={"c0": v})
        b.add("end_piece", cp.sid(b, "last", c), "band %s, %s lb from %s degC: %s" % (band, w, hi, text), curve=c,
              applies="T>=%s" % hi, coefs=cp.coefs(text))
        b.add("breakpoint", cp.sid(b, "bp", c, "t" + hi), "band %s, %s lb at %s degC: %s from %s" % (
            band, w, hi, start, v), curve=c, x=hi, below=v, above=start, tol="0.000005")
    if cp.states_pair(b):
        b.add("steps_below", cp.sid(b, "joins"), "every piece meets its neighbour to within %s kt but the one step" %
              limit, curves=cp.all_curves(b), limit=limit, skip=[{"curve": lo_desc.curve(int(band),
                                                                                          cells.weight_slot(lo_desc, w)),
                                                                  "x": hi}])


def _cold_ends(b, t, tol, lo_desc, hi_desc):
    """Cold ends: constant but the two listed lines, the constants' values band by band."""
    m = find(r"Below its first breakpoint every row is constant, with two exceptions: the (\d+)-lb row of the (\d+)-ft "
             r"band is ([\d.]+ - [\d.]+·T) below (-?\d+) °C \((\d+) at -?\d+ °C, rising towards colder temperatures\), "
             r"and the (\d+)-lb row of the (\d+)-ft band is ([\d.]+ - [\d.]+·T) below (-?\d+) °C \((\d+) at -?\d+ °C\)",
             t)
    g = m.groups()
    sloped = []
    for w, band, text, x, v in (g[:5], g[5:]):
        c = (lo_desc if int(band) in lo_desc.bands else hi_desc).curve(int(band), cells.weight_slot(lo_desc, w))
        sloped.append(c)
        if cp.holds(b, band):
            b.add("end_piece", cp.sid(b, "first", c), "band %s, %s lb below %s degC: %s" % (band, w, x, text), curve=c,
                  applies="T<%s" % x, coefs=cp.coefs(text))
            values.value_statement(b, c, x, v, "band %s, %s lb at %s degC: %s kt" % (band, w, x, v), tol)
    if cp.states_pair(b):
        b.add("end_slope_rule", cp.sid(b, "first"), "below its first breakpoint every row is constant but the two "
              "listed", curves=cp.all_curves(b), end="first", slope=["0", "0"], **{"except": sloped})
    text = find(r"The constant cold-end values change little from band to band: (.*?)\. The temperature", t).group(1)
    cold = min(int(x) for x in re.findall(r"(-\d+)", find(r"Breakpoints of the band.*?\n\n", t, re.S).group(0)))
    for w, a, z in re.findall(r"(\d+) lb (\d+)(?: or (\d+))?", text):
        s = cells.weight_slot(b.descriptor, w)
        for band in b.descriptor.bands:
            c = b.descriptor.curve(band, s)
            if c in sloped:
                continue
            b.add("range", cp.sid(b, "cold", c), "band %d, %s lb: the constant cold end %s kt" % (
                band, w, a + (" or " + z if z else "")), curve=c, lo=str(cold - 10), hi=str(cold - 10), min=a,
                max=z or a, interpretation="the cold end read %d degC below the coldest breakpoint of any band" % 10)


def _warm_ends(b, t):
    """Warm ends: constant or rising at most the steepest slope, the steepest one stated;
    the lines over both charts."""
    m = find(r"Above its last breakpoint a row is either constant or a line rising ([^;]+) kt per °C; the steepest is "
             r"the (\d+)-lb row of the (\d+)-ft band, ([\d.]+ \+ T) from (\d+) °C", t)
    slopes = [x for x in re.split(r", | or ", re.sub(r"\([^)]*\)", "", m.group(1))) if x.strip()]
    if cp.states_pair(b):
        b.add("end_slope_rule", cp.sid(b, "last"), "above its last breakpoint every row is constant or rises at most "
              "%s kt per degC" % slopes[-1], curves=cp.all_curves(b), end="last", slope=["0", slopes[-1].strip()],
              interpretation="the listed slopes bound the last pieces; which slope each takes is not stated")
    if cp.holds(b, m.group(3)):
        c = cp.curve(b, m.group(3), m.group(2))
        b.add("end_piece", cp.sid(b, "last", c), "band %s, %s lb from %s degC: %s, the steepest last piece" % (
            m.group(3), m.group(2), m.group(5), m.group(4)), curve=c, applies="T>=%s" % m.group(5),
            coefs=cp.coefs(m.group(4)))
    if cp.states_pair(b):
        lines(b, t)


def _heaviest_rows_constant(b, t):
    """Altitude order: the heaviest rows end in constants."""
    m = find(r"because the (\d+)-ft and (\d+)-ft rows end in constants from (-?\d+) °C and (-?\d+) °C on", t)
    w = find(r"at (\d+) °C the (\d+)-lb row reads", t)
    for band, x in ((m.group(1), m.group(3)), (m.group(2), m.group(4))):
        if cp.holds(b, band):
            c = cp.curve(b, band, w.group(2))
            v = next(s["value"] for s in b.cat["statements"] if s["kind"] == "value" and s["curve"] == c and
                     s["x"] == w.group(1))
            b.add("value_extent", cp.sid(b, "warm_constant", c), "band %s, %s lb: constant from %s degC" % (
                band, w.group(2), x), curves=[c], lo=x, hi="70", min=v, max=v)


def lines(b, t):
    m = find(r"Of the (\d+) lines of the two charts \(the 6000-ft band counted once\) (\d+) rise ([\d.]+) kt per °C and "
             r"(\d+) fall ([\d.]+) kt per °C; the others rise ([^,]+), ([^,]+) \(or ([\d.]+)\), ([\d.]+) or ([\d.]+) kt "
             r"per °C, and (\w+) fall ([\d.]+) kt per °C", t)
    g = m.groups()
    n, up, k_up, down, k_down = int(g[0]), int(g[1]), g[2], int(g[3]), g[4]
    others = [g[5], g[6], g[7], g[8], g[9]]
    two = {"two": 2}[g[10]]
    cap, header, rows = cells.find(t, "band", "breakpoints of the band", "cubic")
    if sum(int(r[cells.column(header, "linear")]) for r in rows) != n:
        raise ValueError("%d lines stated, other counts in the census table" % n)
    b.add("form_counts", cp.sid(b, "lines"), "%d lines: %d rise %s, %d fall %s, %d fall %s, the others rise %s" % (
        n, up, k_up, down, k_down, two, g[11], ", ".join(others)), curves=cp.all_curves(b), merge_equal=True,
          complete=True, forms=[{"degree": 1, "match": {"c1": k_up}, "count": up},
                                {"degree": 1, "match": {"c1": "-" + k_down}, "count": down},
                                {"degree": 1, "match": {"c1": "-" + g[11]}, "count": two},
                                {"degree": 1, "match": {"c1": others}, "count": n - up - down - two}])
    m = find(r"Quadratic pieces span (\d+) °C with c2 = ([\d.]+) or -([\d.]+), or (\d+) °C with c2 = ([\d.]+) or "
             r"-([\d.]+)\. Cubic pieces always span (\d+) °C, with c3 = ([\d.]+) in most rows and ([\d.]+) in some", t)
    g = m.groups()
    cap, header, rows = cells.find(t, "band", "breakpoints of the band", "cubic")  # every band of both charts, once
    total = {w: sum(int(r[cells.column(header, w)]) for r in rows) for w in ("quadratic", "cubic")}
    quads, cubics = total["quadratic"], total["cubic"]
    b.add("form_counts", cp.sid(b, "curved"), "quadratics with c2 %s or -%s (over %s degC) or %s or -%s (over %s "
          "degC); cubics over %s degC with c3 %s or %s" % (g[1], g[2], g[0], g[4], g[5], g[3], g[6], g[7], g[8]),
          curves=cp.all_curves(b), merge_equal=True, complete=True,
          forms=[{"degree": 2, "match": {"c2": [g[1], "-" + g[2], g[4], "-" + g[5]]}, "count": quads},
                 {"degree": 3, "match": {"c3": [g[7], g[8]]}, "span": g[6], "count": cubics}],
          interpretation="the per-band census counts the pieces; which span each quadratic takes is not counted")


def edges(b, t, tol):
    m = find(r"(\d+)-ft band, (\d+)-lb row at (-?\d+) °C: ([\d.]+) kt; (\d+)-ft band, (\d+)-lb row at (\d+) °C: (\d+) "
             r"kt \(([\d.]+) \+ ([\d.]+)·T\)", t)
    g = m.groups()
    for band, w, x, v in (g[:4], g[4:8]):
        if cp.holds(b, band):
            values.value_statement(b, cp.curve(b, band, w), x, v, "band %s, %s lb at %s degC: %s kt, an end piece" % (band, w, x, v),
                      tol)
    if cp.holds(b, g[4]):
        c = cp.curve(b, g[4], g[5])
        b.add("end_slope", cp.sid(b, "last", c), "band %s, %s lb: the last piece %s + %s·T" % (g[4], g[5], g[8], g[9]),
              curve=c, end="last", slope=g[9])
    m = find(r"(\d+)-ft band at (\d+) °C, (\d+) lb gives ([\d.]+) kt and (\d+) lb gives ([\d.]+) kt", t)
    if cp.holds(b, m.group(1)):
        for w, v in ((m.group(3), m.group(4)), (m.group(5), m.group(6))):
            values.result(b, int(m.group(1)), int(w), m.group(2), v, "band %s at %s degC, %s lb: %s kt after the weight "
                      "interpolation" % (m.group(1), m.group(2), w, v))
    m = find(r"(\d+)-ft band at (\d+) °C, (\d+) lb gives ([\d.]+) kt \(between", t)
    if cp.holds(b, m.group(1)):
        values.result(b, int(m.group(1)), int(m.group(3)), m.group(2), m.group(4), "band %s at %s degC, %s lb: %s kt "
                  "between two rows of broken order" % (m.group(1), m.group(2), m.group(3), m.group(4)), "0.000005")


def generate(cat):
    """The pair designed as one, near the dry flaps-0 VR rows."""
    return cp.generate(cat, "takeoff_charts/mdl_to_flaps00/vr_table.inc")
