"""Dry V1, flaps 12: the tabular statements of its data sheet through the
sheet adapters and its prose as statements of the generic kinds."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, census as from_sheet_census, values, orders, pieces as from_sheet_pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

from charts import prose as P

DESC = descriptor.load("v1_f12")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    census = cells.find(t, "band", "breakpoints", "count", "pieces: constant")
    from_sheet_census.census(b, census, window=cells.caption_window(census[0]))
    values.values(b, cells.find(t, "band", "rows 0 to 16"))
    values.results(b, cells.find(t, "weight, by band"))
    places = orders.inversions(b, cells.find(t, "band", "lighter row over heavier row"), "-50", "50")
    stated = int(re.search(r"in (\d+) stretches a lighter row gives more", t).group(1))
    if len(places) != stated:
        raise ValueError("%d stretches listed, %d stated" % (len(places), stated))
    from_sheet_pieces.piece_rows(b, cells.find(t, "band ft, row", "pieces"))
    prose(b, t, places)
    against_vr(b, t)
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
    return b.cat


# What the shipped table does not meet yet, and why. Regenerating continues
# from the shipped table once a statement is taken off this list.
TALLY = ("chart-wide count that tally rounds of two bands at a time (300 s a band), each asked for its share of every "
         "count still off, the place of every cubic and the steps at breakpoints among them, each holding its band's "
         "census of pieces by degree and, in the later rounds, every knot within one knot of its rows as they stand "
         "and every chart-wide count the table holds, brought nearer the stated one in %s on two processes but "
         "not to it: %%s; a round moves a band's knots by one knot at most and keeps only rows that bring the counts "
         "nearer in all, and the last rounds from this table found no band's rows nearer"
         % "nearly four hours")
PENDING = {
    "v1_f12.slopes": TALLY % "67 lines of -0.4 against 66 and 0 of 0.8 against 1",
    "v1_f12.stretches": TALLY % "122 stretches of a lighter row above the next heavier one as stated, 24 by more than "
                                "1.5 kt and 98 by at most 1.125 kt, but 88 of them by 1 kt against 58 (the rounds "
                                "count the stretches, not their excess)",
    "v1_f12.cubic_places": TALLY % "7 cubics start at no listed place"}


NUM = P.NUM


def prose(b, t, places):
    """The structure, knot, end-piece, range and weight-order sentences of the sheet."""
    desc, pre = b.descriptor, "v1_f12"
    allc = P.every(desc)
    n = _pieces_and_rows(b, t, allc)
    _breakpoints(b, t, allc)
    _knots_and_quadratic_spans(b, t, allc)
    _cubic_spans_and_terms(b, t, allc)
    dip = P.grab(t, r"band (\d+), row (\d+) dips to ([\d.]+) kt at (-?[\d.]+\d) °C between its knots of \d+, \d+ and "
                    r"\d+ kt at (-?\d+), -?\d+ and (-?\d+) °C")
    P.dip(b, pre, *dip)
    _cubic_places(b, t, allc, n)
    _linear_slopes(b, t, allc, n)
    _steps_at_breakpoints(b, t, allc)
    _end_pieces(b, t, allc)
    _heaviest_rows_flat(b, t)
    _range(b, t, allc)
    _rows_against_heavier(b, t, places)
    excesses(b, t)
    edges(b, t)


def _pieces_and_rows(b, t, allc):
    """The structure sentence: pieces by degree, pieces per row, the rows of most and of
    one piece; the chart's totals by degree."""
    desc, pre = b.descriptor, "v1_f12"
    st = P.sentence(t, "255 rows, all set")
    P.degree_totals(b, pre + ".degrees", st)
    n = P.grab(st, r"(\d+) pieces: (\d+) constant, (\d+) linear, (\d+) quadratic, (\d+) cubic, (\d+) quartic")
    few, most = P.grab(st, r"A row has (\d+) to (\d+) pieces")
    b.add("count_ranges", pre + ".pieces_per_row", "a row has %s to %s pieces" % (few, most),
          groups=[[c] for c in allc], ranges={"pieces": [int(few), int(most)]})
    rows_n, r_few, r_most = P.grab(st, r"(\d+) rows have (\d+) to (\d+)")
    b.add("count_within", pre + ".rows_of_4_to_7", "%s rows have %s to %s pieces" % (rows_n, r_few, r_most),
          groups=[[c] for c in allc], key="pieces", within=[r_few, r_most], count=int(rows_n))
    bb, rr = P.grab(st, r"row of %s pieces is band (\d+), row (\d+)" % most)
    b1, r1, v1 = P.grab(st, r"row of a single piece is band (\d+), row (\d+) \((\d+) kt")
    one = desc.curve(int(b1), int(r1))
    b.add("curve_frames", pre + ".frames.extremes", "band %s, row %s: %s pieces; band %s, row %s: one piece" % (
        bb, rr, most, b1, r1), frames=[[desc.curve(int(bb), int(rr)), None, None, int(most)], [one, None, None, 1]])
    b.add("end_slope", pre + ".end.%s" % one, "band %s, row %s: %s kt at every temperature" % (b1, r1, v1),
          curve=one, end="last", slope="0")
    return n


def _breakpoints(b, t, allc):
    """Breakpoints: the chart's union, and the pieces ending off the 5-degree grid."""
    pre = "v1_f12"
    bpt = P.sentence(t, "Breakpoints (Table 1)")
    g0, g1 = P.grab(bpt, r"every multiple of 5 °C from (-?\d+) to (-?\d+)")
    odd = P.numbers(P.grab(bpt, r"plus ([\d, and]+) °C")[0])
    union = [str(x) for x in range(int(g0), int(g1) + 1, 5)] + odd
    b.add("census", pre + ".bp_union", "%s breakpoints: every multiple of 5 from %s to %s and %s" % (
        len(union), g0, g1, ", ".join(odd)), curves=allc, bp_union=sorted(union, key=float))
    w1, w2, wq = P.grab(bpt, r"are (\d+) or (\d+) °C wide, or (\d+) °C for a quadratic")
    rules = []
    for x in odd:
        rules.append({"select": {"hi": x, "width": wq}, "degrees": [2]})
        rules.append({"select": {"hi": x, "not": {"width": wq}, "start": {"below": str(int(x) - int(w2))}},
                      "degrees": []})
    b.add("placement", pre + ".odd_ends", "pieces ending at %s degC are %s or %s degC wide, or %s for a quadratic" % (
        ", ".join(odd), w1, w2, wq), curves=allc, rules=rules)


def _knots_and_quadratic_spans(b, t, allc):
    """The knots, and the spans of the quadratic pieces with the 7-degree ones listed."""
    desc, pre = b.descriptor, "v1_f12"
    kn = P.sentence(t, "Knots:")
    tol = P.grab(kn, r"to within ([\d.]+) kt")[0]
    P.knots(b, pre, tol)
    quad = P.sentence(t, "A quadratic piece spans")
    q10, q15, q7 = P.grab(quad, r"spans 10 °C \((\d+) pieces\), 15 °C \((\d+)\) or 7 °C \((\d+):")
    listed = []
    for band, rows, lo, hi in re.findall(r"band (\d+), rows? ([\d and]+?), from (\d+) to (\d+) °C", P.plain(quad)):
        listed += [[c, lo] for c in P.rows(desc, int(band), rows)]
    if len(listed) != int(q7):
        raise ValueError("%d seven-degree quadratics listed, %s stated" % (len(listed), q7))
    b.add("form_counts", pre + ".quadratic_spans", "quadratic pieces: %s over 10 degC, %s over 15, %s over 7" % (
        q10, q15, q7), curves=allc, complete=True, forms=[
        {"degree": 2, "span": "10", "count": int(q10)}, {"degree": 2, "span": "15", "count": int(q15)},
        {"degree": 2, "span": "7", "count": int(q7)}])
    b.add("placement", pre + ".quadratics_7", "the 7-degree quadratics: " + ", ".join("%s from %s" % tuple(x) for x in listed),
          curves=allc, rules=[{"select": {"width": "7"}, "degrees": [], "listed": {"pieces": listed, "degrees": [2]}}])


def _cubic_spans_and_terms(b, t, allc):
    """The spans and cubic terms of the cubic pieces."""
    pre = "v1_f12"
    cub = P.sentence(t, "A cubic piece spans")
    span3, c3, k3p, k3m = P.grab(cub, r"spans (\d+) °C .*c3 = ([\d.]+) \((\d+) pieces\) or -[\d.]+ \((\d+)\)")
    b.add("form_counts", pre + ".cubics", "cubic pieces over %s degC: %s with c3 = %s, %s with c3 = -%s" % (
        span3, k3p, c3, k3m, c3), curves=allc, complete=True, forms=[
        {"degree": 3, "span": span3, "match": {"c3": c3}, "count": int(k3p)},
        {"degree": 3, "span": span3, "match": {"c3": "-" + c3}, "count": int(k3m)}])
    # the cubic terms of the cubic pieces: a row holding the quartic, whose c3 is its own, holds no cubic
    quartic = {s["curve"] for s in b.cat["statements"] if s["kind"] == "piece" and "c4" in s["coefs"]}
    b.add("census", pre + ".curvature", "cubic terms %s and -%s" % (c3, c3), curves=[c for c in allc if c not in quartic],
          c3_set=["-" + c3, c3], interpretation="the cubic pieces' c3; the quartic's row holds no cubic")


def _cubic_places(b, t, allc, n):
    """Where the cubic pieces lie, as many as the chart's cubics."""
    desc, pre = b.descriptor, "v1_f12"
    where = P.sentence(t, "Where the cubic pieces lie")
    pieces = []
    for entry in where.split("°C): ", 1)[1].rstrip(".").split("; "):
        bands, rest = entry.split(": ")
        for band in re.findall(r"\d+", bands):
            for rows, lo, hi in re.findall(r"((?:\d+(?:, | and ))*\d+), (-?\d+) to (-?\d+)", rest):
                pieces += [[c, lo] for c in P.rows(desc, int(band), rows)]
    if len(pieces) != int(n[4]):
        raise ValueError("%d cubic places, %s cubic pieces" % (len(pieces), n[4]))
    b.add("degree_places", pre + ".cubic_places", "where the cubic pieces lie", curves=allc, degree=3, pieces=pieces)


def _linear_slopes(b, t, allc, n):
    """Linear pieces by slope, as many as the chart's lines."""
    pre = "v1_f12"
    sl = P.sentence(t, "Linear slopes:")
    forms = [{"degree": 1, "match": {"c1": k}, "count": int(m)}
             for k, m in re.findall(NUM + r"(?: kt per °C)? \((\d+)(?: pieces)?\)", P.plain(sl))]
    if sum(f["count"] for f in forms) != int(n[2]):
        raise ValueError("the slopes do not add up to %s" % n[2])
    b.add("form_counts", pre + ".slopes", "linear pieces by slope: " + ", ".join(
        "%d of %s" % (f["count"], f["match"]["c1"]) for f in forms), curves=allc, complete=True, forms=forms)


def _steps_at_breakpoints(b, t, allc):
    """Neighbouring pieces meeting within the short decimals' step."""
    pre = "v1_f12"
    co = P.sentence(t, "Coefficients are short decimals")
    big, places_n = P.grab(co, r"within ([\d.]+) kt \((\d+) places\)")
    b.add("step_census", pre + ".steps", "neighbouring pieces meet within %s kt, %s places not exactly, no larger step" % (
        big, places_n), curves=allc, bins=[{"above": "0", "to": big, "count": int(places_n)},
                                          {"above": big, "count": 0}],
          interpretation="a place is a breakpoint where the two pieces do not give one value")


def _end_pieces(b, t, allc):
    """End pieces: the sloped first pieces listed, the last pieces by slope."""
    desc, pre = b.descriptor, "v1_f12"
    ends = P.sentence(t, "End pieces:")
    n_first, cold_slope, cold_bp = P.grab(ends, r"in (\d+) rows it is linear below (-\d+) °C, .*\(c1 = (-[\d.]+)\)")[0:1] + \
        (P.grab(ends, r"\(c1 = (-[\d.]+)\)")[0], P.grab(ends, r"linear below (-\d+) °C")[0])
    cold_text = P.grab(ends, r"\(c1 = -[\d.]+\): (.*?)\. The last piece")[0]
    cold = []
    for band, rows in re.findall(r"band (\d+) rows? ([\d, and]+?)(?=, band|$)", cold_text):
        cold += P.rows(desc, int(band), rows)
    if len(cold) != int(n_first):
        raise ValueError("%d sloped first pieces listed, %s stated" % (len(cold), n_first))
    b.add("census", pre + ".cold_sloped", "exactly the %s listed rows begin with a line" % n_first,
          curves=allc, cold_sloped=cold)
    b.add("form_counts", pre + ".cold_lines", "the sloped first pieces end at %s degC with c1 = %s" % (cold_bp, cold_slope),
          curves=allc, forms=[{"degree": 1, "lo": None, "hi": cold_bp, "match": {"c1": cold_slope},
                               "count": int(n_first)}])
    last = P.plain(ends[ends.index("The last piece"):])
    n_const, n_lin = P.grab(last, r"constant in (\d+) rows and linear in (\d+)")
    rising_text, falling_text = last.split("or falling with temperature")
    hot = {"0": int(n_const)}
    for k, m in re.findall(r"(\d+(?:\.\d+)?)(?: kt per °C)? \((\d+)", rising_text):
        hot[k] = int(m)
    for band, rows, x in re.findall(r"band (\d+), rows? ([\d and]+?), from (\d+) °C", rising_text):
        for c in P.rows(desc, int(band), rows):
            k = [s for s, sub in re.findall(r"(\d+(?:\.\d+)?)(?: kt per °C)? \(\d+: ([^)]*)\)", rising_text)
                 if "band %s, row" % band in sub][0]
            b.add("end_slope", pre + ".end.%s" % c, "band %s: %s rises by %s kt per degC from %s degC" % (band, c, k, x),
                  curve=c, end="last", slope=k, bp=x)
    P.falling_ends(b, pre, falling_text, hot)
    if sum(hot.values()) != len(allc) or sum(hot.values()) - int(n_const) != int(n_lin):
        raise ValueError("last pieces %s" % hot)
    b.add("census", pre + ".last_slopes", "last pieces: %s constant, the others linear by slope" % n_const,
          curves=allc, hot_slopes=hot)


def _heaviest_rows_flat(b, t):
    """The heaviest rows at the top of the chart: flat from a temperature up, one rising."""
    desc, pre = b.descriptor, "v1_f12"
    top = P.sentence(t, "Heaviest rows flat")
    for band, row, v, x in re.findall(r"band (\d+), row (\d+) is (\d+) kt from (-\d+) °C upward", P.plain(top)):
        c = desc.curve(int(band), int(row))
        b.add("end_piece", pre + ".end.%s" % c, "band %s, row %s: %s kt from %s degC upward" % (band, row, v, x),
              curve=c, applies="T>=%s" % x, coefs={"c0": v})
    band, row, k, x = P.grab(top, r"band (\d+), row \d+ is \d+ kt from -\d+ °C upward while row (\d+) rises by "
                                  r"([\d.]+) kt per °C from (-\d+) °C")
    c = desc.curve(int(band), int(row))
    b.add("end_slope", pre + ".end.%s" % c, "band %s, row %s rises by %s kt per degC from %s degC" % (band, row, k, x),
          curve=c, end="last", slope=k, bp=x)


def _range(b, t, allc):
    """Every row between the lowest and the highest value, both stated."""
    desc, pre = b.descriptor, "v1_f12"
    rg = P.sentence(t, "Range:")
    lo, hi, vmin, bmin, rmin, xmin, vmax, bmax, rmax, xmax = P.grab(
        rg, r"from (-\d+) to \+(\d+) °C every row value lies between (\d+) kt \(band (\d+), row (\d+), at (\d+) °C\) "
            r"and (\d+) kt \(band (\d+), row (\d+), at (\d+) °C\)")
    b.add("value_extent", pre + ".extent", "every row between %s and %s kt from %s to %s degC" % (vmin, vmax, lo, hi),
          curves=allc, lo=lo, hi=hi, min=vmin, max=vmax)
    P.value(b, desc.curve(int(bmin), int(rmin)), xmin, vmin, "band %s, row %s at %s degC: %s, the lowest" % (bmin, rmin, xmin, vmin))
    P.value(b, desc.curve(int(bmax), int(rmax)), xmax, vmax, "band %s, row %s at %s degC: %s, the highest" % (bmax, rmax, xmax, vmax))


def _rows_against_heavier(b, t, places):
    """Rows against the next heavier row: the small excesses outside the listed
    stretches, every stretch by its excess, and the equal rows."""
    desc, pre = b.descriptor, "v1_f12"
    wo = P.sentence(t, "Rows that do not fall with weight")
    small = P.grab(wo, r"exceeds the next heavier one by at most ([\d.]+\d) kt")[0]
    big = {(p[1], p[2]): p for p in places}
    for band in desc.bands:
        rows = P.band(desc, band)
        for heavy, light in zip(rows, rows[1:]):
            p = big.get((light, heavy))
            spans = [("-50", "50")] if p is None else [("-50", p[3])] + ([(p[4], "50")] if p[4] is not None else [])
            for k, (a, z) in enumerate(spans):
                b.add("order", "%s.small_excess.%s.%d" % (pre, light, k),
                      "band %d: %s at most %s kt above the next heavier row from %s to %s degC" % (
                          band, light, small, a, z), upper=heavy, lower=light, lo=a, hi=z, margin="-" + small,
                      interpretation="outside the stretches of Table 3")
    stretches(b, wo, len(places))
    eq = P.grab(wo, r"band (\d+), rows (\d+) to (\d+) all give (\d+) kt from (-?\d+) to (-?\d+) °C")
    rows = [desc.curve(int(eq[0]), r) for r in range(int(eq[1]), int(eq[2]) + 1)]
    b.add("pair_within", pre + ".equal_rows", "band %s, rows %s to %s all give %s kt from %s to %s degC" % eq,
          pairs=[[a, z] for a, z in zip(rows, rows[1:])], lo=eq[4], hi=eq[5], max="0")
    P.value(b, rows[0], eq[4], eq[3], "band %s, row %s: %s kt from %s degC" % (eq[0], eq[1], eq[3], eq[4]))


def stretches(b, wo, listed):
    """Every stretch of a lighter row above the next heavier one, by its largest excess: Table 3's over 1.5 kt,
    the further ones at most 1.125 kt (so many by 1 kt), none between."""
    desc, tol = b.descriptor, b.descriptor.tol("value")
    big, n, small, k, one = _stretch_figures(wo)
    pairs = [[h, l] for band in desc.bands for h, l in zip(P.band(desc, band), P.band(desc, band)[1:])]
    up = lambda x: cells.dec(F(x) + F(tol))
    b.add("pair_stretches", "v1_f12.stretches", "%s stretches of a lighter row over the next heavier one by more than %s "
          "kt, %s further by at most %s kt (%s of them by %s kt)" % (listed, big, n, small, k, one), pairs=pairs,
          lo="-50", hi="50", step="0.125", tol=tol,
          bins=[{"above": big, "count": listed}, {"above": tol, "to": up(small), "count": int(n)},
                {"above": up(small), "to": big, "count": 0},
                {"from": cells.dec(F(one) - F(tol)), "to": up(one), "count": int(k)}],
          interpretation="every eighth of a degree; a stretch is a run of samples where the lighter row is more than "
                         "the knot tolerance above")


def _stretch_figures(wo):
    big = P.grab(wo, r"gives more than the next heavier row by more than ([\d.]+\d) kt")[0]
    n, small, one, k = P.grab(wo, r"in (\d+) further stretches a lighter row exceeds the next heavier one by at most "
                                  r"([\d.]+\d) kt \(by (\d+) kt in (\d+) of them\)")
    return big, n, small, k, one


def excesses(b, t):
    """Table 3's largest excess of each stretch, and the excesses in force at 15 degC."""
    desc, pre = b.descriptor, "v1_f12"
    P.excess_spreads(b, pre, cells.find(t, "band", "lighter row over heavier row"))
    bump(b)
    force = P.sentence(t, "At 15 °C four of these are in force")
    band = None
    for bd, light, heavy, d in re.findall(r"(?:band (\d+), )?row (\d+) over row (\d+) by (\d+) kt", force):
        band = int(bd) if bd else band
        cl, ch = desc.curve(band, int(light)), desc.curve(band, int(heavy))
        b.add("combo", "%s.excess15.%s" % (pre, cl), "band %d at 15 degC: row %s over row %s by %s kt" % (
            band, light, heavy, d), terms=[{"curve": cl, "x": "15", "weight": "1"}, {"curve": ch, "x": "15", "weight": "-1"}],
            value=d, tol=desc.tol("value"))


def bump(b):
    """Band 6000, row 14 over the given row 13 by at most 1.5625 kt from -40 degC: of the vocabulary's pieces only a
    bump of 1 kt over -45 to -35 degC (115, 116, 115 kt) gives it, at -36.875 degC, between the designer's samples."""
    c = b.descriptor.curve(6000, 14)
    b.add("piece_span", "v1_f12.bump.%s" % c, "band 6000, row 14: a bump of 1 kt over -45 to -35 degC, which passes "
          "row 13 by the stated 1.5625 kt", curve=c, lo="-45", hi="-35", degree=2, element={"knots": [0, 1, 0]},
          interpretation="the quadratic through whole knots 0, +1 and 0 kt over its three grid points")
    for s in b.cat["statements"]:
        if s["id"] == "v1_f12.excess.b06000.s14.b06000.s13":
            s["element"] = {"at": ["-36.875"]}


def edges(b, t):
    """The edge cases: weights beyond the rows, the breakpoint sides, the end pieces below -50 degC."""
    desc, pre = b.descriptor, "v1_f12"
    ec = P.edge_cases(t)
    P.weight_results(b, pre, ec)
    for band, row, v1, x1, v2, x2 in re.findall(
            r"band (\d+), row (\d+) gives (\d+(?:\.\d+)?) kt at (-?\d+(?:\.\d+)?) °C and (\d+(?:\.\d+)?) at (-?\d+) °C", ec):
        c = desc.curve(int(band), int(row))
        P.value(b, c, x1, v1, "band %s, row %s at %s degC: %s" % (band, row, x1, v1))
        P.value(b, c, x2, v2, "band %s, row %s at %s degC: %s" % (band, row, x2, v2))
    for band, row, v1, x, v2 in re.findall(r"band (\d+), row (\d+) gives (\d+(?:\.\d+)?) kt just below (-?\d+) °C and "
                                           r"(\d+(?:\.\d+)?) at -?\d+ °C", ec):
        c = desc.curve(int(band), int(row))
        b.add("breakpoint", "%s.bp.%s.t%s" % (pre, c, x), "band %s, row %s: %s just below %s degC, %s at it" % (
            band, row, v1, x, v2), curve=c, x=x, below=v1, above=v2, tol="0.000005")
    m = re.search(r"band (\d+), row (\d+) gives (\d+(?:\.\d+)?) kt \((\d+(?:\.\d+)?) - ([\d.]+)·T\)", ec)
    if m:
        P.value(b, desc.curve(int(m.group(1)), int(m.group(2))), "-60", m.group(3),
                "band %s, row %s at -60 degC: %s" % m.groups()[:3])
    for band, row, x, v in re.findall(r"band (\d+), row (\d+) at (-?\d+) °C gives (\d+(?:\.\d+)?) kt", ec):
        P.value(b, desc.curve(int(band), int(row)), x, v, "band %s, row %s at %s degC: %s" % (band, row, x, v))


def against_vr(b, t):
    """The sheet's largest V1 above the flaps-12 VR (30 kt, band 14000, row 3, at 50 degC) as a bound on every
    row against the shipped VR table: that row up to it, every other row short of it, so it is the largest."""
    desc = b.descriptor
    most, band, row, x = P.grab(t, r"the largest excess is (\d+) kt \(band (\d+), row (\d+), at (\d+) °C")
    lo, hi, n = P.grab(t, r"from (-\d+) to \+(\d+) °C it gives more than the VR chart .*? in (\d+) stretches")
    b.add("cross_stretches", "v1_f12.vr_stretches", "V1 above VR in %s stretches from %s to %s degC" % (n, lo, hi),
          chart="vr_f12", curves=P.every(desc), lo=lo, hi=hi, step="0.5", tol="0.0005", count=int(n),
          interpretation="every half degree, each row apart; above by more than half a thousandth of a knot")
    c = desc.curve(int(band), int(row))
    b.add("cross_between", "v1_f12.vr_excess", "V1 above VR by at most %s kt from %s to %s degC, the most in band %s, "
          "row %s" % (most, lo, hi, band, row), chart="vr_f12", curves=P.every(desc), lo=lo, hi=hi, step="0.5",
          min=cells.dec(-int(most) + F(1, 2)), outside=[{"curve": c, "min": "-" + most}],
          interpretation="every half degree; VR less V1 at least -%s on that row, more than half a knot short of it "
                         "on every other row, so that row holds the largest excess" % most)


def generate(cat):
    """The shipped table while it holds, else each band it misses designed again near it (near a seed through
    the stated values when none is shipped)."""
    from chartgen.speed import design as speed_design
    return speed_design.generate(DESC, cat, time_limit=300, rounds=8)
