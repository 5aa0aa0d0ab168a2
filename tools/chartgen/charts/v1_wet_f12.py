"""Wet V1, flaps 12: the statements of its data sheet (tables through the
sheet adapters, the prose as statements of the generic kinds), with V1
against the wet VR chart at the table points."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, values, census, pieces
from chartgen.core import sheet
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.statements.entry_models import two_bands
from chartgen.core.sheet import section

DESC = descriptor.load("v1_wet_f12")
VR = "vr_wet_f12"
KT = "0.05"  # speeds stated to 0.1 kt


def c(band, slot):
    return DESC.curve(band, slot)


def w(band, lb):
    return DESC.curve(band, cells.weight_slot(DESC, str(lb)))


def models(tab):
    """The V1 entry before its slope correction (no runway slope)."""
    return {"CalcV1WetF12": lambda inp: {"V1Kt": two_bands(tab, lambda p: DESC, inp)}}


def build(doc):
    t, vr, services = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    table_a = cells.find(t, "band", "35650 lb", caption="Table A")
    table_b = cells.find(t, "OAT (°C)", "35650 lb", caption="Table B")
    values.values(b, table_a, tol=KT)
    values.values(b, table_b, tol=KT)
    census.census(b, cells.find(t, "band", "lowest breakpoint", "highest breakpoint"))
    given = t.split("Three complete curves show the structure:", 1)[1].split("Bounds of the table:", 1)[0]
    for band, lb, text in re.findall(r"\n- Band (\d+), (\d+) lb: ([^\n]*?)\.(?= Band 12000|\n)", given):
        pieces.piece_prose(b, w(int(band), lb), text)
        if (band, lb) == ("11000", "35450"):  # band 12000 at 35000 lb holds the same curve
            pieces.piece_prose(b, w(12000, 35000), text)
    m = re.search(r"At band 0 and 15 °C the slots run from (\d+) kt \(35650 lb\) to (\d+) kt \(21000 lb\)",
                  services.split("`ChartV1WetF12`", 1)[1])
    for s, v in ((0, m.group(1)), (16, m.group(2))):
        values.value_statement(b, c(0, s), "15", v, "band 0, slot %d, 15 degC: %s kt" % (s, v), KT)
    b.add("value_extent", "%s.services.b00000.extent" % DESC.chart, "band 0 at 15 degC: the slots run from %s kt "
          "(35650 lb) to %s kt (21000 lb)" % (m.group(1), m.group(2)), curves=[c(0, s) for s in DESC.slots], lo="15",
          hi="15", min=m.group(2), max=m.group(1), tol=KT,
          interpretation="the two ends the least and the greatest of band 0's rows at 15 degC")
    against_vr(b, t, table_a, table_b)
    prose(b, t)
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
    return b.cat


# What the shipped table does not meet yet, and why. Regenerating continues
# from the shipped table once a statement is taken off this list.
PENDING = {}


# our quadratics before the flat tops at 36 and 26 degC, through whole knots at 30 and 20 degC and at 25
QUADRATICS = [(w(7000, 25000), "30", "36", {"c0": "107.6", "c1": "-0.82", "c2": "0.02"}),
              (w(12000, 26000), "20", "26", {"c0": "191", "c1": "-8.2", "c2": "0.2"})]


def generate(cat):
    """The shipped table while it holds, else each band it misses designed again near it (near a seed through
    the stated values when none is shipped); each band's rows on the grid between its lowest and highest
    breakpoint."""
    from chartgen.statements import entry_models
    from chartgen.speed.constraints import orders
    from chartgen.speed import design as speed_design, seed_files
    from chartgen.speed.passes import seed_through_stated_values
    extra = seed_through_stated_values.unions(DESC, cat) + [{
        "id": "v1_wet_f12.design.cubes", "kind": "census", "source": "cubic steps rising or falling",
        "curves": DESC.curves(), "c3_set": ["0.002666667", "-0.002666667"]}]
    extra += [{"id": "v1_wet_f12.design.quad.%s" % cv, "kind": "piece_between", "source": "the design: %s" % cv,
               "curve": cv, "lo": lo, "hi": hi, "coefs": coefs} for cv, lo, hi, coefs in QUADRATICS]
    extra += [dict(s, kind="piece_between", id=s["id"] + ".design") for s in cat["statements"]
              if s["kind"] == "piece_on"]  # the stated line below 15 degC between its grid temperatures
    extra += orders.statements(DESC, cat, seed_files.shipped(DESC.output))
    return speed_design.generate(DESC, cat, fallback=lambda: seed_through_stated_values.by_weight(DESC, cat, few=8), rounds=30,
                                 extra=extra + list(entry_models.combos(DESC, cat, "CalcV1WetF12")))


def _points(table, band=None):
    """(curve, T) of a weight-column table: bands by weights at 15 degC, or
    temperatures by weights in one band."""
    cap, header, rows = table
    weights = [(i, cells.weight_slot(DESC, h)) for i, h in enumerate(header) if i and cells.weight_slot(DESC, h) is not None]
    if band is None:
        return [(c(int(cells.clean(r[0])), s), "15") for r in rows for _, s in weights]
    return [(c(band, s), sheet.num(cells.clean(r[0]))) for r in rows for _, s in weights]


def against_vr(b, t, table_a, table_b):
    """V1 not above VR at the points of tables A and B, equal exactly at the
    listed ones, and above it at the examples given."""
    text = cells.clean(t.split("Against the VR chart", 1)[1].split("\n", 1)[0])
    ta, tb = text.split("in table B")
    eq_a = set()
    for lbs, bands in re.findall(r"at ((?:\d+(?: and |, )?)+) lb in bands? ((?:\d+(?: and |, )?)+)", ta):
        eq_a |= {w(int(bd), lb) for lb in re.findall(r"\d+", lbs) for bd in re.findall(r"\d+", bands)}
    eq_b = set()
    for lbs, temps in re.findall(r"at ((?:\d+(?: and |, )?)+) lb at ((?:-?\d+(?: and |, )?)+) °C", tb):
        eq_b |= {(w(0, lb), x) for lb in re.findall(r"\d+", lbs) for x in re.findall(r"-?\d+", temps)}
    for name, pts, eq in (("a", _points(table_a), {(x, "15") for x in eq_a}), ("b", _points(table_b, 0), eq_b)):
        by_t = {}
        for cv, x in pts:
            by_t.setdefault(x, []).append(cv)
        for x, curves in sorted(by_t.items()):
            b.add("cross_between", "%s.vr.table_%s.t%s" % (DESC.chart, name, x), "table %s at %s degC: V1 never above "
                  "VR, equal exactly at the listed rows" % (name.upper(), x), chart=VR, curves=curves, lo=x, hi=x,
                  step="5", min="0", tol=KT, equal=[{"curve": cv, "x": x} for cv, xx in sorted(eq) if xx == x])
    example = text.split("Outside these rows", 1)[1]
    lb = int(re.search(r"at (\d+) lb at 15 °C", example).group(1))
    for band, v1, vr in re.findall(r"band (\d+) \((\d+) against (\d+) kt\)", example):
        band = int(band)
        b.add("cross_difference", "%s.vr.above.b%05d" % (DESC.chart, band), "band %d, %d lb, 15 degC: V1 %s kt "
              "against VR %s kt" % (band, lb, v1, vr), chart=VR, curve=w(band, lb), x="15",
              value=cells.dec(F(vr) - F(v1)), tol=KT)
        values.value_statement(b, w(band, lb), "15", v1, "band %d, %d lb at 15 degC: %s kt" % (band, lb, v1), KT)


def prose(b, t):
    """The chart's prose, sentence by sentence: each step adds its statements through `add`, which puts the
    chart's name before their ids."""
    every = DESC.curves()

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    _equal_curves_and_grid(add, every)
    _coefficients_and_chart_counts(add, t, every)
    _off_grid_breakpoints(add, t, every)
    _pieces_per_curve(add, every)
    _cubic_pieces(add, t)
    _cold_end(add, t, every)
    _flat_tops_and_ramps(b, add, every)
    _rows_at_15_and_stated_values(b, add, t)
    _entry_at_top_bands(add)
    _breakpoint_example(add)


def _equal_curves_and_grid(add, every):
    """The one pair of equal curves, no other; breakpoints on the 5 degC grid but four."""
    add("same_curves", "same", "band 12000 at 35000 lb holds the curve of band 11000 at 35450 lb",
        curves=[[w(11000, 35450), w(12000, 35000)]])
    pairs = [[a, z] for i, a in enumerate(every) for z in every[i + 1:]]
    add("same_curves", "apart", "no other two curves of the chart are equal, and no two bands are", curves=pairs,
        count=1, listed=[w(11000, 35450)])
    add("census", "grid", "breakpoints lie on a 5 degC grid from -50 degC upward, except four values off the grid",
        curves=every, bp_grid={"from": "-50", "step": "5", "off": [cells.dec(F(x)) for x in DESC.data["off_grid"]]})


def _coefficients_and_chart_counts(add, t, every):
    """Short decimals and the long examples, the ends, the joins, the constants and the
    pieces by degree."""
    m = re.search(r"Coefficients are short decimals: whole knots, ((?:[\d.]+, )+)and for the cubic and some quadratic "
                  r"pieces values such as ((?:[\d.]+(?:, | and ))+[\d.]+)\.", cells.clean(t))
    short, long_ = re.findall(r"[\d.]+", m.group(1)), re.findall(r"\d+\.\d+", m.group(2))
    digits = max(len(x.split(".")[1]) for x in short)
    add("piece_forms", "short.lines", "coefficients are short decimals, the long values only in the cubic and some "
        "quadratic pieces: every line's terms with at most %d decimals, as %s" % (digits, ", ".join(short)),
        curves=every, degree=1, forms=[{"multiple": {"c0": cells.dec(F(1, 10 ** digits)), "c1": cells.dec(F(1, 10 ** digits))}}],
        interpretation="short: no more decimals than the short examples")
    add("coef_magnitudes", "short.examples", "coefficients such as %s" % ", ".join(short), curves=every,
        coefs=["c0", "c1", "c2", "c3"], min_degree=0, values=short,
        interpretation="each example written as some coefficient, either sign")
    add("coef_magnitudes", "long.examples", "for the cubic and some quadratic pieces values such as %s" %
        ", ".join(long_), curves=every, coefs=["c0", "c1", "c2", "c3"], min_degree=2, values=long_,
        interpretation="each example written as some coefficient of a quadratic or cubic piece, either sign")
    add("precision", "decimals", "coefficients are short decimals: whole knots, 0.2, 0.4, 0.02, and values such as "
        "6.03333, 0.002666667, 118.71 and 0.08571429", curves=every, decimals={"c0": 2, "c1": 5, "c2": 8, "c3": 9},
        interpretation="at most the decimals of the examples: constant terms 2 (118.71), linear terms 5 (6.03333), "
                       "squared terms 8 (0.08571429), cubed terms 9 (0.002666667)")
    add("placement", "warm_end", "above its highest breakpoint a curve continues with its last piece, linear for "
        "most curves; the flat tops are constant", curves=every, rules=[{"select": {"position": "last"},
                                                                        "degrees": [0, 1]}],
        interpretation="every last piece linear but the listed flat tops (the census of constant last pieces)")
    add("steps_below", "joins", "neighbouring pieces meet to within 0.005 kt; no breakpoint carries a larger step",
        curves=every, limit="0.005", skip=[], interpretation="within 0.005 read as a step smaller than 0.005 kt")
    add("census", "constants", "constant pieces lie between 91 and 136 kt, whole knots", curves=every,
        const_values=["91", "136"])
    add("degree_counts", "degrees", "of the 1593 pieces 415 are constant, 870 linear, 279 quadratic and 29 cubic",
        curves=every, degrees={"0": 415, "1": 870, "2": 279, "3": 29, "4": 0})


def _off_grid_breakpoints(add, t, every):
    """The four off-grid breakpoints, each the top breakpoint of its band's listed rows."""
    text = cells.clean(t.split("Breakpoints lie on a 5 °C grid", 1)[1].split("\n", 1)[0])
    tops = [(int(bd), [int(lb) for lb in re.findall(r"\d+", lbs)], x)
            for x, bd, lbs in re.findall(r"(\d+) °C in band (\d+) \((?:rows )?((?:\d+(?:, | and )?)+) lb\)", text)]
    for bd, lbs, x in tops:  # band by band: each band's program holds its own
        add("curve_frames", "off_grid.b%d" % bd, "the four off-grid breakpoints, each the top breakpoint of its band's "
            "rows: %s degC in band %d" % (x, bd), frames=[[w(bd, lb), None, x, None] for lb in lbs])
    listed = set()
    for bd, lbs, x in tops:
        rows = [w(bd, lb) for lb in lbs]
        listed |= set(rows)
        add("census", "grid.b%d" % bd, "%s degC in band %d, rows %s lb: their only breakpoint off the 5 degC grid" % (
            x, bd, ", ".join(map(str, lbs))), curves=rows, bp_grid={"from": "-50", "step": "5", "off": [x]})
    add("census", "grid.others", "the four off-grid breakpoints only on the listed rows: every other curve's "
        "breakpoints on the 5 degC grid from -50", curves=[x for x in every if x not in listed],
        bp_grid={"from": "-50", "step": "5", "off": []})


def _pieces_per_curve(add, every):
    """Pieces per curve: the range, most curves, the curves of most and of one piece."""
    add("count_ranges", "pieces", "a curve has 1 to 12 pieces", groups=[[x] for x in every],
        ranges={"pieces": [1, 12]})
    add("count_within", "most", "most curves have 5 to 7 pieces", groups=[[x] for x in every], key="pieces",
        within=["5", "7"], count=[len(every) // 2 + 1, len(every)], interpretation="most: more than half")
    ends = {w(6000, 25000), w(6000, 24000), w(6000, 31000), w(14000, 35650)}
    for sid, rng, what in (("most_others", [None, 10], "at most 10"), ("least_others", [2, None], "at least 2")):
        add("count_ranges", "pieces." + sid, "the 12-piece curves are band 6000 at 25000 and 24000 lb, the 11-piece "
            "curve band 6000 at 31000 lb, the single-piece curve band 14000 at 35650 lb: every other curve has %s "
            "pieces" % what, groups=[[x] for x in every if x not in ends], ranges={"pieces": rng})
    add("curve_frames", "extremes", "12 pieces: band 6000 at 25000 and 24000 lb; 11: band 6000 at 31000 lb",
        frames=[[w(6000, 25000), None, None, 12], [w(6000, 24000), None, None, 12], [w(6000, 31000), None, None, 11]])
    add("curve_frames", "single", "one piece: band 14000 at 35650 lb", frames=[[w(14000, 35650), None, None, 1]])


def _cubic_pieces(add, t):
    """The cubic pieces listed band by band, each spanning exactly 15 degC."""
    cubic = []
    text = cells.clean(t.split("Every cubic piece spans exactly 15", 1)[1].split("\n", 1)[0])
    band = None
    for m in re.finditer(r"(\d+) \(|((?:\d+(?:, | and )?)+) lb on \[(-?\d+), (-?\d+)\)", text):
        if m.group(1):
            band = int(m.group(1))
        else:
            cubic += [(w(band, lb), m.group(3), m.group(4)) for lb in re.findall(r"\d+", m.group(2))]
    for band in DESC.bands:  # the list band by band: each band holds its own cubics and no other
        rows = [c(band, k) for k in DESC.slots]
        add("degree_places", "cubics.b%d" % band, "the 29 cubic pieces, each spanning exactly 15 degC: those of band "
            "%d" % band, curves=rows, degree=3, pieces=[[cv, lo] for cv, lo, _ in cubic if cv in rows])
    for cv, lo, hi in cubic:
        add("piece_span", "cubic.%s.t%s" % (cv, lo), "%s: a cubic on [%s, %s)" % (cv, lo, hi), curve=cv, lo=lo,
            hi=hi, degree=3)


def _cold_end(add, t, every):
    """Below the lowest breakpoint: constant but the listed curves of slope 0.25."""
    text = cells.clean(t.split("Below its lowest breakpoint a curve is constant", 1)[1].split("\n", 1)[0])
    cold = []
    for sl, seg in re.findall(r"slope (-?0\.25) in (.*?)(?:;|\.$)", text):
        for bd, lbs in re.findall(r"band (\d+) at ((?:\d+(?:, | and )?)+) lb", seg):
            cold += [(w(int(bd), lb), sl) for lb in re.findall(r"\d+", lbs)]
    add("census", "cold_sloped", "below its lowest breakpoint a curve is constant, except 14 curves with a first "
        "piece of slope 0.25 or -0.25 kt per degC below -50", curves=every, cold_sloped=[cv for cv, _ in cold])
    for cv, sl in cold:
        add("end_slope", "cold.%s" % cv, "%s below -50 degC: %s kt per degC" % (cv, sl), curve=cv, end="first",
            slope=sl, bp="-50")


def _flat_tops_and_ramps(b, add, every):
    """The flat tops, the ramps and quadratics before them, band 14000's heaviest rows."""
    flat = FLAT_TOPS
    add("census", "flat_tops", "constant last pieces (flat tops) occur exactly as listed", curves=every,
        last_const=[w(bd, lb) for bd, lb, _, _ in flat])
    for bd, lb, x, v in flat:
        cv = w(bd, lb)
        if x is None:
            continue
        add("end_piece", "top.%s" % cv, "band %d, %d lb: %s kt from %s degC" % (bd, lb, v, x), curve=cv,
            applies="T>=" + x, coefs={"c0": v})
    for bd, lbs, lo, hi, sl in RAMPS:
        for lb in lbs:
            v = next(v for b_, l_, _, v in flat if (b_, l_) == (bd, lb))
            add("piece_between", "ramp.%s" % w(bd, lb), "band %d, %d lb: a piece on [%s, %s) of slope %s kt per "
                "degC to the flat top %s" % (bd, lb, lo, hi, sl, v), curve=w(bd, lb), lo=lo, hi=hi,
                coefs={"c0": cells.dec(F(v) - F(sl) * F(hi)), "c1": sl},
                interpretation="the constant term from the join with the flat top, which it reaches at its end")
    for bd, lb, lo, hi in ((7000, 25000, "30", "36"), (12000, 26000, "20", "26")):
        add("piece_span", "quad.%s" % w(bd, lb), "band %d, %d lb: a quadratic piece on [%s, %s) before the flat top"
            % (bd, lb, lo, hi), curve=w(bd, lb), lo=lo, hi=hi, degree=2)
    pieces.piece_prose(b, w(14000, 35450), "135 for T < −45; 144 + 0.2·T on [−45, −40); 136 from −40")
    add("census", "b14000.s00", "band 14000, 35650 lb: 136 kt at every temperature", curves=[w(14000, 35650)],
        constant=[{"curve": w(14000, 35650), "value": "136"}])


def _rows_at_15_and_stated_values(b, add, t):
    """The light rows at 15 degC, the rows stated at 15 degC and the values stated
    elsewhere."""
    for cv in [w(0, lb) for lb in range(32000, 22999, -1000)]:
        add("range", "level.%s" % cv, "band 0 at 15 degC: 114 or 115 kt from 32000 down to 23000 lb", curve=cv,
            lo="15", hi="15", min="114", max="115")
    add("whole_grid", "level.b00000", "band 0 at 15 degC: 114 or 115 kt from 32000 down to 23000 lb, whole knots",
        curves=[w(0, lb) for lb in range(32000, 22999, -1000)], tol=KT, at=["15"])
    rows = [(0, 22000, "113"), (0, 21000, "111")] + [(8000, lb, "104") for lb in range(27000, 20999, -1000)] + \
        [(10000, lb, "100") for lb in range(25000, 20999, -1000)]
    for lbs, band in ((("35650", "35450", "35000", "34000", "33000", "32000", "31000"), 14000),
                      (("35650", "35450", "35000", "34000", "33000", "32000"), 13000),
                      (("35650", "35450", "35000", "34000", "33000", "32000"), 12000),
                      (("35650", "35450", "35000"), 9000)):
        m = re.search(r"band %d gives ((?:\d+, )+\d+) kt" % band, t)
        rows += [(band, int(lb), v) for lb, v in zip(lbs, m.group(1).split(", "))]
    for bd, lb, v in rows:
        values.value_statement(b, w(bd, lb), "15", v, "band %d, %d lb at 15 degC: %s kt" % (bd, lb, v), KT)
    for cv, x, v, tol in ((w(14000, 35650), "-60", "136", KT), (w(14000, 35650), "0", "136", KT),
                          (w(14000, 35650), "40", "136", KT), (w(14000, 35450), "-50", "135", KT),
                          (w(14000, 35450), "-45", "135", KT), (w(14000, 35450), "-42.5", "135.5", KT),
                          (w(14000, 35450), "-40", "136", KT),
                          (w(14000, 23000), "14.999", "98.9996", "0.00005"), (w(2000, 31000), "45.5", "124.5", KT),
                          (w(2000, 31000), "46", "125", KT), (w(2000, 31000), "55", "125", KT),
                          (w(0, 35650), "55", "147", KT), (w(13000, 35650), "-60", "136.5", KT)):
        values.value_statement(b, cv, x, v, "%s at %s degC: %s kt" % (cv, x, v), tol)


def _entry_at_top_bands(add):
    """The entry at the top bands, from the rows stated at 15 degC."""
    for alt, v, how in (("14000", "136", "the band-14000 value"), ("13500", "140.5", "the mean of band 13000 (145 kt) "
                                                                                  "and band 14000 (136 kt)")):
        add("entry", "entry.p%s.w35650" % alt, "the V1 entry at %s ft, 35650 lb, 15 degC before the slope correction: "
            "%s" % (alt, how), procedure="CalcV1WetF12", inputs={"PressAltFt": alt, "OATDegC": "15",
                                                                 "GrossWeightLb": "35650"},
            output="V1Kt", value=v, tol=KT, interpretation="the sheet states the rule; the figure follows from the "
                                                          "stated 15-degC values of the two bands, no runway slope")


def _breakpoint_example(add):
    """Band 14000, 23000 lb at and below its breakpoint at 15 degC."""
    # table A gives this place to 0.1 kt (99.0), the breakpoint example to four decimals
    add("value", "breakpoint.b14000.s14.t15", "band 14000, 23000 lb at exactly 15 degC: 98.9957 kt (the upper "
        "piece)", curve=w(14000, 23000), x="15", value="98.9957", tol="0.00005")
    add("piece_between", "piece.b14000.s14", "band 14000, 23000 lb from 15 degC: 118.71 - 2.6*T + 0.08571429*T^2",
        curve=w(14000, 23000), lo="15", hi="20", coefs={"c0": "118.71", "c1": "-2.6", "c2": "0.08571429"},
        interpretation="the piece's upper breakpoint is ours: the next on the grid (20 degC)")
    add("piece_on", "below.b14000.s14", "band 14000, 23000 lb just below 15 degC: 93 + 0.4*T",
        curve=w(14000, 23000), lo="10", hi="15", coefs={"c0": "93", "c1": "0.4"},
        interpretation="the piece below 15 degC read as holding from the grid temperature before, 10 degC")


# constant last pieces: (band, weight, from, value); None: the whole curve
FLAT_TOPS = [(0, 27000, "45", "105"),
             (2000, 32000, "45", "129"), (2000, 29000, "45", "116"), (2000, 27000, "45", "107"),
             (2000, 25000, "45", "101"), (2000, 24000, "45", "101"), (2000, 23000, "45", "101"),
             (2000, 31000, "46", "125"), (2000, 30000, "46", "121"), (2000, 28000, "46", "112"),
             (2000, 26000, "46", "103"), (2000, 22000, "46", "101"), (2000, 21000, "46", "101"),
             (4000, 30000, "40", "122"), (4000, 25000, "40", "100"), (6000, 24000, "35", "98"),
             (7000, 27000, "35", "112"), (7000, 24000, "35", "99"), (7000, 23000, "35", "96"),
             (7000, 22000, "35", "96"), (7000, 21000, "35", "96"), (7000, 29000, "36", "121"),
             (7000, 28000, "36", "117"), (7000, 26000, "36", "108"), (7000, 25000, "36", "104"),
             (8000, 23000, "30", "96"), (12000, 23000, "25", "100"), (12000, 21000, "25", "91"),
             (12000, 25000, "26", "109"), (12000, 24000, "26", "105"), (12000, 22000, "26", "96"),
             (12000, 26000, "26", "113"), (13000, 35450, "-30", "135"), (14000, 35650, None, "136"),
             (14000, 35450, "-40", "136"), (14000, 32000, "-20", "126"), (14000, 24000, "22", "107"),
             (14000, 23000, "22", "103"), (14000, 22000, "22", "98"), (14000, 21000, "22", "93")]
# the pieces of slope 1 (or -1) that reach a flat top one degree above the grid
RAMPS = [(2000, (31000, 30000, 28000, 26000), "45", "46", "1"), (2000, (22000, 21000), "45", "46", "-1"),
         (7000, (29000, 28000, 26000), "35", "36", "1"), (12000, (25000, 24000, 22000), "25", "26", "1")]
