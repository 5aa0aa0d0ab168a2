"""Wet V1, flaps 20, the heaviest rows of bands 13000 and 14000 holding the
off-chart mark (band 14000's 34000-lb row 0): the statements of its data
sheet (tables through the sheet adapters, the prose as statements of the
generic kinds) and the V1 entry's results before the slope correction."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, shapes, census, values, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section
from charts import speed_wet_f20 as sp

DESC = descriptor.load("v1_wet_f20")
KT = sp.KT


def w(band, lb):
    return cells.weight_curve(DESC, band, lb)


def models(tab):
    return sp.entry_models(tab, DESC, "CalcV1WetF20", "V1Kt")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    shapes.marks(b)
    census.census(b, cells.find(t, "band", "breakpoints used", "pieces per curve"))
    values.values(b, cells.find(t, "band", "35650 lb", caption="Table A"), tol=KT)
    values.values(b, cells.find(t, "OAT (°C)", "35650 lb", caption="Table B"), tol=KT)
    examples = cells.clean(t.split("- Examples:", 1)[1].split("\n", 1)[0])
    for band, lb, text in re.findall(r"[Bb]and (\d+), (\d+) lb \(`ChartSlot\(\d+\)`\): (.*?)(?= Band \d+, \d+ lb|$)",
                                     examples):
        pieces.piece_prose(b, w(int(band), lb), text)
    sp.entry_results(b, doc, "CalcV1WetF20", "V1Kt", 1)
    prose(b, t)
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
        if st["id"] in CONFLICTS:
            st["conflict"] = CONFLICTS[st["id"]]
    return b.cat


# What the shipped table does not meet yet, and why. Regenerating continues
# from the shipped table once a statement is taken off this list.
PENDING = {}
# Two statements of the sheet that cannot both hold: the weaker one, and why.
CONFLICTS = {
    "v1_wet_f20.across_bands.constant": "band 11000, 35650 lb and band 12000, 35450 lb are both stated constant "
                                        "at 129 kt at every temperature, so they are one curve, which the sheet's "
                                        "'no two bands share a curve' denies; only a breakpoint between two equal "
                                        "pieces would tell them apart, a curve no different in any value; the "
                                        "stated values hold, this statement gives way for that pair",
}


def prose(b, t):
    """The chart's prose, sentence by sentence: each step adds its statements through `add`, which puts the
    chart's name before their ids."""
    every = DESC.curves()
    marks = {DESC.curve(m["band"], s) for m in DESC.marks for s in m["slots"]}

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    _degrees_and_cubics(add, t, every)
    cold = _cold_end(add, t, every)
    sp.grid(b, t, every)
    _coefficients(add, t, every, cold)
    _joins_and_ends(add, every)
    add("cross_difference", "vr.b14000.s03", "band 14000, 34000 lb: the wet VR holds the mark 9999 there, this chart "
        "0", chart="vr_wet_f20", curve=w(14000, 34000), x="15", value="9999", tol="0",
        interpretation="at 15 degC; both rows are constant at every temperature")
    _pieces_per_curve(add, t, every)
    pieces.piece_prose(b, w(13000, 34000), "125 below −40; 133 + 0.2·T from −40")
    _rows_shared_or_constant(add, every, marks)
    _stated_values_marks_and_entries(b, add)


def _degrees_and_cubics(add, t, every):
    """Pieces by degree, the spans, the cubics listed band by band and their terms."""
    add("degree_counts", "degrees", "1395 pieces: 374 constant, 785 linear, 217 quadratic and 19 cubic, none of "
        "degree 4", curves=every, degrees={"0": 374, "1": 785, "2": 217, "3": 19, "4": 0})
    add("form_counts", "spans", "every quadratic piece spans 10 degC (212) or 15 degC (5); every cubic spans 15, with "
        "a cubed term of +-0.001333333 or +-0.002666667", curves=every, complete=True,
        forms=[{"degree": 2, "span": "10", "count": 212}, {"degree": 2, "span": "15", "count": 5},
               {"degree": 3, "span": "15", "count": 19,
                "match": {"c3": ["0.001333333", "-0.001333333", "0.002666667", "-0.002666667"]}}])
    text = cells.clean(t.split("- Cubic pieces (band, row, range):", 1)[1].split("\n", 1)[0])
    cubic = [(w(int(bd), lb), lo, hi) for bd, lbs, lo, hi in
             re.findall(r"(\d+) ft, ((?:\d+(?:, | and )?)+) lb, (-?\d+) to (-?\d+) °C", text)
             for lb in re.findall(r"\d+", lbs)]
    for band in DESC.bands:  # the list band by band: each band holds its own cubics and no other
        rows = [DESC.curve(band, k) for k in DESC.slots]
        add("degree_places", "cubics.b%d" % band, "the 19 cubic pieces: those of band %d" % band, curves=rows, degree=3,
            pieces=[[cv, lo] for cv, lo, _ in cubic if cv in rows])
    for cv, lo, hi in cubic:
        add("piece_span", "cubic.%s.t%s" % (cv, lo), "%s: a cubic from %s to %s degC" % (cv, lo, hi), curve=cv, lo=lo,
            hi=hi, degree=3, **({"element": {"knots": [0, 0, 0, -1]}} if (cv, lo) == (w(1000, 28000), "5") else {}))
    add("coef_magnitudes", "cubic_terms", "cubic terms are +-0.001333333 and +-0.002666667", curves=every,
        coefs=["c3"], values=["0.001333333", "0.002666667"], min_degree=3)


def _cold_end(add, t, every):
    """Below the lowest breakpoint: constant but twelve curves of slope 0.25; the
    coefficients' decimals, the cold-end constants' half included; the cold-end curves."""
    text = cells.clean(t.split("- Cold end:", 1)[1].split("\n", 1)[0])
    cold = []
    for sl, seg in re.findall(r"with (-?\+?0\.25) kt per °C (.*?)(?=; with|\.$)", text):
        for bd, lbs in re.findall(r"band (\d+) at ((?:\d+(?:, | and )?)+) lb", seg):
            cold += [(w(int(bd), lb), sl.lstrip("+")) for lb in re.findall(r"\d+", lbs)]
    add("census", "cold_sloped", "below its lowest breakpoint a curve is constant, except twelve curves", curves=every,
        cold_sloped=[cv for cv, _ in cold])
    for cv, sl in cold:
        add("end_slope", "cold.%s" % cv, "%s below -50 degC: %s kt per degC, meeting its next piece at -50" % (cv, sl),
            curve=cv, end="first", slope=sl, bp="-50")
    add("precision", "decimals", "constant terms whole (a half in the twelve cold-end pieces), linear terms to five "
        "decimals at most, quadratic terms to two, cubic terms to nine", curves=every,
        decimals={"c0": 0, "c1": [0, 1, 2, 5], "c2": [0, 1, 2], "c3": [0, 9]},
        exceptions=[{"curve": cv, "piece": 0, "decimals": {"c0": 1}, "exact": True} for cv, _ in cold])
    return cold


def _coefficients(add, t, every, cold):
    """The coefficients as short decimals: the cold-end halves, the quadratic and the
    linear terms."""
    co = cells.clean(t.split("- Coefficients are short decimal numbers:", 1)[1].split("\n", 1)[0])
    n = re.search(r"constant terms are whole numbers, or whole numbers and a half in the (\w+) cold-end pieces",
                  co).group(1)
    add("piece_forms", "cold_halves", "constant terms whole numbers and a half in the %s cold-end pieces" % n,
        curves=[cv for cv, _ in cold], degree=1, select={"position": "first"},
        forms=[{"match": {"c1": sorted({sl for _, sl in cold})}, "multiple": {"c0": "0.5"}, "count": len(cold)}],
        interpretation="a multiple of 0.5 with one decimal (the precision statement): a whole number and a half")
    lo, hi = re.search(r"quadratic terms are ([\d.]+) to ([\d.]+) in magnitude", co).groups()
    add("coef_magnitudes", "quadratic_reach", "quadratic terms are %s to %s in magnitude: both written" % (lo, hi),
        curves=every, coefs=["c2"], values=[lo, hi], min_degree=2,
        interpretation="the range is the table's: some quadratic term is each end, either sign")
    add("census", "quadratic_terms", "quadratic terms 0.02 to 0.22 in magnitude", curves=every,
        c2_set=[cells.dec(sg * F(k, 100)) for k in range(2, 23) for sg in (1, -1)],
        interpretation="to two decimals (the precision statement): the hundredths from 0.02 to 0.22, either sign")
    step, also, thirty = re.search(r"linear terms are mostly multiples of ([\d.]+) kt per °C, besides ([\d.]+) and "
                                   r"multiples of one thirtieth written to five decimals \(([^)]*), with either sign\)",
                                   co).groups()
    add("coef_set", "linear_terms", "linear terms multiples of %s, or %s, or one of the listed thirtieths, either "
        "sign" % (step, also), curves=every, coef="c1", multiples=[step], values=[also] + re.findall(r"[\d.]+\d",
                                                                                                    thirty))
    add("coef_examples", "examples.c1", "linear terms of one thirtieth written to five decimals", curves=every,
        coef="c1", values=["0.66667", "-2.43333", "6.03333"],
        interpretation="the three the examples and the given pieces write, with their signs; that every listed "
                       "value is written is examples.thirtieths")
    add("coef_magnitudes", "examples.thirtieths", "linear terms besides the multiples of %s: %s and the listed "
        "thirtieths, either sign" % (step, also), curves=every, coefs=["c1"],
        values=[also] + re.findall(r"[\d.]+\d", thirty), min_degree=1,
        interpretation="the list is no 'such as': it names the linear terms that are no multiple of %s, so each is "
                       "written, up to its sign, by some piece" % step)


def _joins_and_ends(add, every):
    """The joins within 0.001 kt, the one step and its piece, the warm ends."""
    add("steps_below", "joins", "at every breakpoint the two adjacent pieces agree within 0.001 kt", curves=every,
        limit="0.001", skip=[])
    add("breakpoint", "step.b00000.s06", "band 0, 31000 lb: 117.0 kt just below 45 degC, 117.00015 kt at 45",
        curve=w(0, 31000), x="45", below="117", above="117.00015", tol="0.000005")
    add("end_piece", "last.b00000.s06", "band 0, 31000 lb from 45 degC: 87 + 0.66667*T", curve=w(0, 31000),
        applies="T>=45", coefs={"c0": "87", "c1": "0.66667"})
    add("placement", "warm_end", "the last piece of 226 curves is linear, of 29 constant", curves=every,
        rules=[{"select": {"position": "last"}, "degrees": [0, 1], "counts": {"0": 29, "1": 226}}])


def _pieces_per_curve(add, t, every):
    """A curve's pieces: the range, the median and the one curve of 11."""
    add("count_ranges", "pieces", "a curve has 1 to 11 pieces; the only curve of 11 is band 6000, 24000 lb",
        groups=[[x] for x in every if x != w(6000, 24000)], ranges={"pieces": [1, 10]})
    add("count_median", "median", "6 pieces in the median", groups=[[x] for x in every], key="pieces",
        median=re.search(r"A curve has 1 to 11 pieces, (\d+) in the median", cells.clean(t)).group(1))
    add("curve_frames", "most", "band 6000, 24000 lb: 11 pieces", frames=[[w(6000, 24000), None, None, 11]])


def _rows_shared_or_constant(add, every, marks):
    """No two bands sharing a curve but the marks' rows; the rows constant in temperature."""
    across = [[DESC.curve(a, x), DESC.curve(z, y)] for a in DESC.bands for z in DESC.bands if a < z for x in DESC.slots
              for y in DESC.slots]
    mark = {DESC.curve(m["band"], k): m["value"] for m in DESC.marks for k in m["slots"]}
    nines = [a for a, z in across if a in mark and mark.get(z) == mark[a]]
    const = [(11000, 35650, "129"), (12000, 35650, "130"), (12000, 35450, "129"), (13000, 33000, "122"),
             (14000, 33000, "123")]
    level = [[w(a, x), w(z, y)] for a, x, u in const for z, y, v in const if a < z and u == v]  # stated alike
    add("same_curves", "across_bands", "apart from the rows of 9999 and 0 no two bands share a curve",
        curves=[p for p in across if p not in level], count=len(nines), listed=nines)
    add("same_curves", "across_bands.constant", "no two bands share a curve: the rows stated constant at one value",
        curves=level, count=0)
    add("census", "constant_rows", "rows constant in temperature: band 11000, 35650 lb 129; band 12000, 35650 lb 130 "
        "and 35450 lb 129; band 13000, 33000 lb 122; band 14000, 33000 lb 123; and the rows of 9999 and 0",
        curves=every, constant=[{"curve": w(bd, lb), "value": v} for bd, lb, v in const] +
        [{"curve": m, "value": next(x["value"] for x in DESC.marks if m in [DESC.curve(x["band"], s)
                                                                            for s in x["slots"]])}
         for m in sorted(marks)])


def _stated_values_marks_and_entries(b, add):
    """Values the sheet states, the marks' interpolations and the entries not yet held."""
    for bd, lb, x, v in ((10000, 35450, "15", "134"), (10000, 35000, "15", "138"), (12000, 34000, "15", "125"),
                         (12000, 33000, "15", "129"), (14000, 33000, "15", "123"), (14000, 32000, "15", "129"),
                         (0, 26000, "-50", "115"), (0, 26000, "-60", "117.5"), (0, 35650, "-60", "125"),
                         (0, 35650, "50", "137"), (11000, 35650, "-50", "129"), (11000, 35650, "45", "129"),
                         (13000, 34000, "15", "136")):
        values.value_statement(b, w(bd, lb), x, v, "band %d, %d lb at %s degC: %s kt" % (bd, lb, x, v), KT)
    for band, lb, v in ((13000, 34500, "5067.5"), (14000, 33500, "61.5"), (14000, 34500, "4999.5")):
        add("combo", "mark.b%05d.w%d" % (band, lb), "band %d at 15 degC, %d lb: %s kt" % (band, lb, v),
            terms=values.interp_terms(DESC, band, lb, "15"), value=v, tol=KT)
    for alt, lb, v in (("13500", "34000", "68.0"), ("12500", "35650", "5064.5")):
        sid = "%s.entry.p%s.w%s.t15" % (DESC.chart, alt, lb)
        if not any(s["id"] == sid or (s["kind"] == "entry" and s["inputs"].get("PressAltFt") == alt and
                                      s["inputs"].get("GrossWeightLb") == lb) for s in b.cat["statements"]):
            sp.add_entry(b, "CalcV1WetF20", "V1Kt", alt, lb, v)


def seed(cat):
    """The seed through the stated values, on whole knots, each row stated nowhere (the odd weight rows) laid
    between the band's nearest stated rows by weight."""
    from chartgen.speed import seed_files, geometry
    from chartgen.core import poly
    rows = seed_files.value_seed(DESC, cat)
    marked = {DESC.curve(m["band"], k) for m in DESC.marks for k in m["slots"]}
    stated = {s["curve"] for s in cat["statements"] if s["kind"] == "value"} - marked
    grid = rows[DESC.curve(0, 0)][0]

    def at(band, k, i):
        bp, pcs = rows[DESC.curve(band, k)]
        return poly.peval(pcs[i + 1], grid[i])
    knots = {}
    for band in DESC.bands:
        have = [k for k in DESC.slots if DESC.curve(band, k) in stated]
        for k in DESC.slots if len(have) > 4 else []:
            lo = max([j for j in have if j <= k], default=min(have))
            hi = min([j for j in have if j >= k], default=max(have))
            f = F(k - lo, hi - lo) if hi != lo else F(0)
            knots[band, k] = [at(band, lo, i) + f * (at(band, hi, i) - at(band, lo, i)) for i in range(len(grid))]
    done = sorted({b for b, _ in knots})
    out = {}
    for band in DESC.bands:  # a band stating few rows between the nearest ones stating more
        lo, hi = max([b for b in done if b <= band]), min([b for b in done if b >= band], default=done[-1])
        f = F(band - lo, hi - lo) if hi != lo else F(0)
        for k in DESC.slots:
            ks = [F(round(u + f * (v - u))) for u, v in zip(knots[lo, k], knots[hi, k])]
            pcs = [[ks[0], 0, 0, 0, 0]] + [[ka - (kz - ka) / (z - a) * a, (kz - ka) / (z - a), 0, 0, 0]
                                           for a, z, ka, kz in zip(grid, grid[1:], ks, ks[1:])]
            out[DESC.curve(band, k)] = (list(grid), [[F(v) for v in p] for p in pcs + [[ks[-1], 0, 0, 0, 0]]])
    given = {s["curve"]: s["bp"] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
    out.update({c: ([F(x) for x in bp], [None] * (len(bp) + 1)) for c, bp in given.items()})
    for s in cat["statements"]:  # the rows given in full, and the elements in place: the listed terms held
        if s["kind"] == "piece" and s["curve"] in given:
            out[s["curve"]][1][s["index"]] = [F(s["coefs"].get("c%d" % j, "0")) for j in range(5)]
        if s["kind"] == "piece_span" and "element" in s:
            bp, pcs = out[s["curve"]]
            i = bp.index(F(s["lo"]))
            v = poly.peval(pcs[i + 1], bp[i])
            p = geometry.poly_through(s["lo"], [v + k for k in s["element"]["knots"]], F(5), 5, 9)
            for j in range(len(s["element"]["knots"]) - 1):
                pcs[i + 1 + j] = p
    return out


def generate(cat):
    """The shipped table while it holds, else each band it misses designed again near it (near a seed through
    the stated values when none is shipped)."""
    from chartgen.statements import entry_models
    from chartgen.speed import design as speed_design
    return speed_design.generate(DESC, cat, fallback=lambda: seed(cat), rounds=30,
                                 extra=entry_models.combos(DESC, cat, "CalcV1WetF20"))
