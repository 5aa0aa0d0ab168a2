"""Dry VR, flaps 12: the tabular statements of its data sheet through the
sheet adapters and its prose as statements of the generic kinds."""
import re

from chartgen.statements.from_sheet import census, values, orders, pieces, cells
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

from charts import prose as P

DESC = descriptor.load("vr_f12")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    census.census(b, cells.find(t, "band", "breakpoints", "count", "pieces: constant"))
    values.values(b, cells.find(t, "band", "rows 0 to 16"))
    values.results(b, cells.find(t, "weight, by band"))
    places = orders.inversions(b, cells.find(t, "band", "lighter row over heavier row"), "-50", "50", complete=True,
                           interpretation="the table lists every place where a lighter row lies above the next "
                                          "heavier one: elsewhere neighbouring rows fall with weight or are equal")
    stated = int(re.search(r"in (\d+) places a lighter row gives more", t).group(1))
    if len(places) != stated:
        raise ValueError("%d places listed, %d stated" % (len(places), stated))
    pieces.piece_rows(b, cells.find(t, "band ft, row", "pieces"))
    prose(b, t)
    against_v1(b, section(doc, "V1 chart"))
    b.add("cross_between", "vr_f12.below.v2_f12", "VR never above V2 at the same band, weight and temperature (the "
          "aircraft rotates before it reaches V2)", chart="v2_f12", curves=[[c, c] for c in P.every(b.descriptor)],
          lo="-50", hi="50", step="1", origin="physical", min="0")
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
    return b.cat


# What the shipped table does not meet yet, and why.
PENDING = {}


NUM = P.NUM


def prose(b, t):
    """The structure, knot, step, end-piece, range and weight-order sentences of the sheet."""
    desc, pre = b.descriptor, "vr_f12"
    allc = P.every(desc)
    _pieces_per_row(b, t, allc)
    a, z = _breakpoints(b, t, allc)
    _knots_and_curved_pieces(b, t, allc, a, z)
    _linear_slopes(b, t, allc)
    _steps_at_breakpoints(b, t, allc)
    _end_pieces(b, t, allc)
    _constant_rows(b, t, allc)
    _range(b, t, allc)
    P.excess_spreads(b, pre, cells.find(t, "band", "lighter row over heavier row"))
    _equal_rows(b, t)
    edges(b, t)


def _pieces_per_row(b, t, allc):
    """The structure sentence: pieces by degree, pieces per row."""
    pre = "vr_f12"
    st = P.sentence(t, "255 rows, 1379 pieces")
    P.degree_totals(b, pre + ".degrees", st)
    few, most = P.grab(st, r"A row has (\d+) to (\d+) pieces")
    b.add("count_ranges", pre + ".pieces_per_row", "a row has %s to %s pieces" % (few, most),
          groups=[[c] for c in allc], ranges={"pieces": [int(few), int(most)]})


def _breakpoints(b, t, allc):
    """Breakpoints: the chart's union, and the lowest one, of one band's rows only; the
    span of the cubic above it."""
    desc, pre = b.descriptor, "vr_f12"
    bpt = P.sentence(t, "Breakpoints (Table 1)")
    g0, g1 = P.grab(bpt, r"every multiple of 5 °C from (-?\d+) to (-?\d+)")
    odd = P.numbers(P.grab(bpt, r"plus ([-\d, and]+) °C")[0])
    union = [str(x) for x in range(int(g0), int(g1) + 1, 5)] + odd
    b.add("census", pre + ".bp_union", "%s breakpoints: every multiple of 5 from %s to %s and %s" % (
        len(union), g0, g1, ", ".join(odd)), curves=allc, bp_union=sorted(union, key=float))
    x, band, rows, a, z = P.grab(bpt, r"(-\d+) °C occurs only in band (\d+), (rows \d+ to \d+) \(a cubic piece from "
                                      r"(-\d+) to (-\d+) °C; below -\d+ °C these rows are constant\)")
    cold = P.rows(desc, int(band), rows)
    b.add("curve_frames", pre + ".bp%s" % x, "band %s, %s: the lowest breakpoint %s degC" % (band, rows, x),
          frames=[[c, x, None, None] for c in cold])
    b.add("placement", pre + ".bp%s.pieces" % x, "%s degC only in band %s, %s: a cubic from %s to %s, constant below" % (
        x, band, rows, a, z), curves=allc, rules=[
        {"select": {"lo": a, "hi": z}, "degrees": [3], "count": len(cold)},
        {"select": {"lo": x}, "degrees": [3], "count": len(cold)},
        {"select": {"hi": x}, "degrees": [0], "count": len(cold)}])
    return a, z


def _knots_and_curved_pieces(b, t, allc, a, z):
    """The knots, the quadratics' spans, the cubics' spans and terms, the one dip."""
    pre = "vr_f12"
    kn = P.sentence(t, "Knots:")
    tol = P.grab(kn, r"to within ([\d.]+\d) kt")[0]
    P.knots(b, pre, tol)
    q10, q15 = P.grab(kn, r"spanning 10 °C in (\d+) pieces, 15 °C in (\d+)")
    b.add("form_counts", pre + ".quadratic_spans", "quadratic pieces: %s over 10 degC, %s over 15" % (q10, q15),
          curves=allc, complete=True, forms=[{"degree": 2, "span": "10", "count": int(q10)},
                                             {"degree": 2, "span": "15", "count": int(q15)}])
    c3p, n3p, n3m, c3x = P.grab(kn, r"c3 = ([\d.]+\d) \((\d+) pieces\), -[\d.]+\d \((\d+)\) or (-[\d.]+\d) \(the five")
    b.add("form_counts", pre + ".cubics", "cubic pieces: %s over 15 degC with c3 = %s, %s with c3 = -%s, five over "
          "%s to %s with c3 = %s" % (n3p, c3p, n3m, c3p, a, z, c3x), curves=allc, complete=True, forms=[
        {"degree": 3, "span": "15", "match": {"c3": c3p}, "count": int(n3p)},
        {"degree": 3, "span": "15", "match": {"c3": "-" + c3p}, "count": int(n3m)},
        {"degree": 3, "lo": a, "hi": z, "match": {"c3": c3x}, "count": 5}])
    dip = P.grab(kn, r"band (\d+), row (\d+) dips to ([\d.]+\d) kt at (-[\d.]+\d) °C between its knots of \d+ kt at "
                     r"(-\d+) °C and at (-\d+) °C")
    P.dip(b, pre, *dip)


def _linear_slopes(b, t, allc):
    """Linear pieces by slope, and the ramps of 1 kt per degC."""
    desc, pre = b.descriptor, "vr_f12"
    sl = P.sentence(t, "Linear slopes:")
    forms = [{"degree": 1, "match": {"c1": k}, "count": int(m)}
             for k, m in re.findall(NUM + r"(?: kt per °C)? \((\d+)(?: pieces)?[):]", P.plain(sl))]
    b.add("form_counts", pre + ".slopes", "linear pieces by slope: " + ", ".join(
        "%d of %s" % (f["count"], f["match"]["c1"]) for f in forms), curves=allc, complete=True, forms=forms)
    for lo, hi, band, row in re.findall(r"from (\d+) to (\d+) °C in band (\d+), row (\d+)", sl):
        c = desc.curve(int(band), int(row))
        b.add("form_counts", "%s.ramp.%s" % (pre, c), "band %s, row %s: 1 kt per degC from %s to %s degC" % (
            band, row, lo, hi), curves=[c], forms=[{"degree": 1, "lo": lo, "hi": hi, "match": {"c1": "1"}, "count": 1}])


def _steps_at_breakpoints(b, t, allc):
    """No step above the short decimals' bound, the larger ones only where listed."""
    desc, pre = b.descriptor, "vr_f12"
    co = P.sentence(t, "Coefficients are short decimals")
    big = P.grab(co, r"within ([\d.]+\d) kt")[0]
    small = P.grab(co, r"Steps above ([\d.]+\d) kt")[0]
    at = []
    for band, x, rows in re.findall(r"band (\d+) at (\d+) °C \(rows ([^)]*)\)", co):
        for part in rows.split(", "):
            at += [[c, x] for c in P.rows(desc, int(band), part)]
    b.add("census", pre + ".steps", "no step above %s kt; above %s kt only at the listed places" % (big, small),
          curves=allc, steps={"tol": big, "listed": [], "listed_tol": "0"}, steps_over={"tol": small, "at": at})
    band, row, v1, x, v2 = P.grab(co, r"band (\d+), row (\d+) gives (\d+) kt just below (\d+) °C and ([\d.]+\d) kt at")
    c = desc.curve(int(band), int(row))
    b.add("breakpoint", "%s.bp.%s.t%s" % (pre, c, x), "band %s, row %s: %s kt just below %s degC, %s at it" % (
        band, row, v1, x, v2), curve=c, x=x, below=v1, above=v2, tol="0.000005")


def _end_pieces(b, t, allc):
    """End pieces: the sloped first pieces listed, the last pieces by slope."""
    desc, pre = b.descriptor, "vr_f12"
    ends = P.sentence(t, "End pieces:")
    n_first, k_first, cold_text = P.grab(ends, r"in (\d+) rows it is linear, rising ([\d.]+\d) kt for every degree "
                                               r"that T falls below -50 °C \(([^)]*)\)")
    cold = []
    for band, rows in re.findall(r"band (\d+) (rows? \d+(?: to \d+)?)", cold_text):
        cold += P.rows(desc, int(band), rows)
    if len(cold) != int(n_first):
        raise ValueError("%d sloped first pieces listed, %s stated" % (len(cold), n_first))
    b.add("census", pre + ".cold_sloped", "exactly the %s listed rows begin with a line" % n_first,
          curves=allc, cold_sloped=cold)
    b.add("form_counts", pre + ".cold_lines", "the sloped first pieces end at -50 degC, %s kt per degree colder" % k_first,
          curves=allc, forms=[{"degree": 1, "lo": None, "hi": "-50", "match": {"c1": "-" + k_first},
                               "count": int(n_first)}])
    last = ends[ends.index("The last piece"):]
    n_const, n_lin = P.grab(last, r"constant in (\d+) rows and linear in (\d+)")
    rising, falling = last.split("or falling with temperature")
    hot = {"0": int(n_const)}
    hot.update({k: int(m) for k, m in re.findall(r"(\d+(?:\.\d+)?)(?: kt per °C)? \((\d+)", rising)})
    P.falling_ends(b, pre, falling, hot)
    if sum(hot.values()) != len(allc) or sum(hot.values()) - int(n_const) != int(n_lin):
        raise ValueError("last pieces %s" % hot)
    b.add("census", pre + ".last_slopes", "last pieces: %s constant, the others linear by slope" % n_const,
          curves=allc, hot_slopes=hot)


def _constant_rows(b, t, allc):
    """The rows constant at every temperature."""
    desc, pre = b.descriptor, "vr_f12"
    cst = P.sentence(t, "Rows constant at every temperature")
    const = []
    for part in P.plain(cst).split(": ", 1)[1].split("; "):
        band = P.grab(part, r"band (\d+)")[0]
        for rows, v in re.findall(r"(rows? \d+(?: and \d+)?) \((\d+) kt\)", part):
            const += [{"curve": c, "value": v} for c in P.rows(desc, int(band), rows)]
    b.add("census", pre + ".constant_rows", "rows constant at every temperature: " + ", ".join(
        "%s %s" % (e["curve"], e["value"]) for e in const), curves=allc, constant=const)


def _range(b, t, allc):
    """Every row between the lowest and the highest value, both stated."""
    desc, pre = b.descriptor, "vr_f12"
    rg = P.sentence(t, "Range:")
    lo, hi, vmin, bmin, rmin, xmin, vmax, bmax, rmax, xmax = P.grab(
        rg, r"from (-\d+) to \+(\d+) °C every row value lies between " + NUM + r" kt \(band (\d+), row (\d+), at (\d+) "
            r"°C\) and " + NUM + r" kt \(band (\d+), row (\d+), at (\d+) °C\)")
    b.add("value_extent", pre + ".extent", "every row between %s and %s kt from %s to %s degC" % (vmin, vmax, lo, hi),
          curves=allc, lo=lo, hi=hi, min=vmin, max=vmax)
    P.value(b, desc.curve(int(bmin), int(rmin)), xmin, vmin, "band %s, row %s at %s degC: %s, the lowest" % (bmin, rmin, xmin, vmin))
    P.value(b, desc.curve(int(bmax), int(rmax)), xmax, vmax, "band %s, row %s at %s degC: %s, the highest" % (bmax, rmax, xmax, vmax))


def _equal_rows(b, t):
    """The two rows with equal values below a temperature."""
    desc, pre = b.descriptor, "vr_f12"
    wo = P.sentence(t, "Rows that do not fall with weight")
    band, r0, r1, below = P.grab(wo, r"equal values in places \(band (\d+), rows (\d+) and (\d+), below (-?\d+) °C")
    pair = [desc.curve(int(band), int(r0)), desc.curve(int(band), int(r1))]
    b.add("pair_within", "%s.equal_rows.b%s" % (pre, band), "band %s, rows %s and %s equal below %s degC" % (
        band, r0, r1, below), pairs=[pair], lo="-60", hi=below, max="0",
          interpretation="below: from -60 degC, where the first pieces run on")


def edges(b, t):
    """The edge cases: weights beyond the rows, breakpoint sides, end pieces, the bottom of a parabola."""
    desc, pre = b.descriptor, "vr_f12"
    ec = P.edge_cases(t)
    P.weight_results(b, pre, ec)
    for band, row, body in re.findall(r"- Band (\d+), row (\d+): (.*?)\n", ec):
        for v, x in re.findall(NUM + r"(?: kt)? at " + NUM + r" °C", body):
            P.value(b, desc.curve(int(band), int(row)), x, v, "band %s, row %s at %s degC: %s" % (band, row, x, v))
    band, row, x, v, k = P.grab(ec, r"- Band (\d+), row (\d+) at (-\d+) °C: " + NUM + r" kt \(the first piece, "
                                    r"[\d.]+ - ([\d.]+)·T")
    c = desc.curve(int(band), int(row))
    P.value(b, c, x, v, "band %s, row %s at %s degC: %s, on its first piece" % (band, row, x, v))
    band, row, x, v, a, z = P.grab(ec, r"- Band (\d+), row (\d+) at " + NUM + r" °C: " + NUM + r" kt, the bottom of the "
                                       r"parabola between \d+ kt at (\d+) °C and at (\d+) °C")
    c = desc.curve(int(band), int(row))
    b.add("extreme_at", "%s.bottom.%s" % (pre, c), "band %s, row %s: lowest %s kt at %s degC" % (band, row, v, x),
          curve=c, which="min", lo=a, hi=z, at=x, tol="0", value=v, value_tol="0.000005")


def against_v1(b, v1):
    """The V1 sheet's statements of V1 above this chart: the largest excess, and its value at 15 degC."""
    desc, pre = b.descriptor, "vr_f12"
    most, band, row, x, at15 = P.grab(v1, r"the largest excess is (\d+) kt \(band (\d+), row (\d+), at (\d+) °C; "
                                          r"(\d+) kt there at 15 °C\)")
    lo, hi = P.grab(v1, r"from (-\d+) to \+(\d+) °C it gives more than the VR chart")
    c = desc.curve(int(band), int(row))
    b.add("cross_largest", pre + ".v1_excess", "V1 above VR by at most %s kt, in band %s, row %s at %s degC" % (
        most, band, row, x), chart="v1_f12", curves=P.every(desc), lo=lo, hi=hi, step="0.5", value=most, x=x,
          tol=desc.tol("value"), interpretation="every half degree; the largest V1 less VR")
    b.add("cross_difference", pre + ".v1_excess.t15", "band %s, row %s at 15 degC: V1 above VR by %s kt" % (
        band, row, at15), chart="v1_f12", curve=c, x="15", value=at15, tol=desc.tol("value"))


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it (near a seed through the stated values when none is
    shipped)."""
    from chartgen.speed import design as speed_design
    return speed_design.generate(DESC, cat, time_limit=240, rounds=6)
