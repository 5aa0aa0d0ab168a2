"""Wet VR, flaps 20, the heaviest rows of bands 13000 and 14000 holding the
off-chart mark: the statements of its data sheet (tables through the sheet
adapters, the prose as statements of the generic kinds) and the VR entry's
results."""
import re

from chartgen.statements.from_sheet import cells, shapes, census, values, orders
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section
from charts import speed_wet_f20 as sp

DESC = descriptor.load("vr_wet_f20")
KT = sp.KT


def w(band, lb):
    return cells.weight_curve(DESC, band, lb)


def models(tab):
    return sp.entry_models(tab, DESC, "CalcVRWetF20", "VRKt")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    shapes.marks(b)
    census.census(b, cells.find(t, "band", "breakpoints used", "rows with a cubic piece"))
    values.values(b, cells.find(t, "band", "35650 lb", caption="Table A"), tol=KT)
    values.values(b, cells.find(t, "OAT (°C)", "35650 lb", caption="Table B"), tol=KT)
    orders.inversions(b, cells.find(t, "band", "faster than"), "-45", "55", complete=True, interpretation=(
        "the table lists every place where the lighter row of a neighbouring pair is the faster, from its onset to "
        "55 degC or its stated end; elsewhere from -45 to 55 degC the rows do not rise as the weight falls"))
    sp.entry_results(b, doc, "CalcVRWetF20", "VRKt", 0)
    prose(b, t)
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
    return b.cat


# What the shipped table does not meet yet, and why. Regenerating continues
# from the shipped table once a statement is taken off this list.
PENDING = {}


def prose(b, t):
    """The chart's prose, sentence by sentence: each step adds its statements through `add`, which puts the
    chart's name before their ids."""
    every = DESC.curves()

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    _pieces_by_degree_and_form(add, every)
    _end_pieces(add, every)
    _constant_and_held_rows(b, add, every)
    _stated_pieces_and_values(b, add)
    counts(b, t, every)
    _marks_and_entries(b, add)


def _pieces_by_degree_and_form(add, every):
    """Pieces by degree and per curve, the inner pieces by form, the cubics' window and
    terms, the one cubic written out, whole knots."""
    add("degree_counts", "degrees", "1198 pieces: 598 constant, 479 linear, 40 quadratic and 81 cubic, none of "
        "degree 4", curves=every, degrees={"0": 598, "1": 479, "2": 40, "3": 81, "4": 0})
    add("count_ranges", "pieces", "a curve has 1 to 10 pieces", groups=[[x] for x in every],
        ranges={"pieces": [1, 10]})
    add("form_counts", "inner", "inner pieces: quadratics spanning 10 degC (14) or 15 degC (26); cubics spanning "
        "exactly 15 degC between -25 and 45 degC, cubed term -0.002666667 (69) or +0.002666667 (12); lines of slope "
        "+-0.2 (330) or +-0.4 (11)", curves=every, complete=True,
        forms=[{"degree": 2, "span": "10", "count": 14}, {"degree": 2, "span": "15", "count": 26},
               {"degree": 3, "span": "15", "match": {"c3": "-0.002666667"}, "count": 69},
               {"degree": 3, "span": "15", "match": {"c3": "0.002666667"}, "count": 12}],
        interpretation="every quadratic and cubic lies between two breakpoints (inner)")
    add("placement", "cubic_window", "cubics all between -25 and 45 degC", curves=every,
        rules=[{"select": {"start": {"below": "-25"}}, "degrees": [0, 1, 2]},
               {"select": {"end": {"above": "45"}}, "degrees": [0, 1, 2]}])
    add("census", "cubic_terms", "cubics whose cubed term is -0.002666667 or +0.002666667", curves=every,
        c3_set=["-0.002666667", "0.002666667"])
    add("form_counts", "inner_slopes", "inner lines of slope +-0.2 (330) or +-0.4 (11)", curves=every,
        forms=[{"degree": 1, "match": {"c1": ["0.2", "-0.2"]}, "count": 330 + 111},
               {"degree": 1, "match": {"c1": ["0.4", "-0.4"]}, "count": 11}],
        interpretation="counted with the 111 end pieces of +-0.2 kt per degC, the only other lines of these slopes")
    add("piece_between", "cubic.b01000.s06", "band 1000, 31000 lb from 25 to 40 degC: 37 + 8.43333*T - 0.26*T^2 + "
        "0.002666667*T^3", curve=w(1000, 31000), lo="25", hi="40",
        coefs={"c0": "37", "c1": "8.43333", "c2": "-0.26", "c3": "0.002666667"})
    add("whole_grid", "whole", "at every multiple of 5 degC an inner piece spans, its ends included, its value within "
        "0.0002 kt of a whole number of knots", curves=every, tol="0.0002", step="5", breakpoints=True,
        both_sides=True, interpretation="checked from each curve's lowest to its highest breakpoint, on both sides "
                                        "of every breakpoint")


def _end_pieces(add, every):
    """The ten sloped cold ends, the warm ends by form and each listed one, the joins."""
    cold = [(w(5000, 31000), "142.5", "0.25"), (w(9000, 35000), "124.5", "-0.25"), (w(12000, 21000), "121.5", "0.25")] + \
        [(w(6000, lb), v, "-0.25") for lb, v in ((29000, "112.5"), (28000, "110.5"), (25000, "105.5"),
                                                  (24000, "103.5"), (23000, "102.5"), (22000, "100.5"),
                                                  (21000, "99.5"))]
    add("census", "cold_sloped", "below the lowest breakpoint a curve stays constant, except ten curves that change "
        "by 0.25 kt per degC below -50", curves=every, cold_sloped=[cv for cv, _, _ in cold])
    for cv, c0, sl in cold:
        add("end_piece", "cold.%s" % cv, "%s below -50 degC: %s %s 0.25*T" % (cv, c0, "-" if sl[0] == "-" else "+"),
            curve=cv, applies="T<-50", coefs={"c0": c0, "c1": sl})
    add("placement", "warm_end", "above the highest breakpoint a curve is constant (111 curves and the 16 constant "
        "ones) or changes linearly (111 by +-0.2, 17 by 0.33333 kt per degC)", curves=every,
        rules=[{"select": {"position": "last"}, "degrees": [0, 1], "counts": {"0": 127, "1": 128}}],
        interpretation="the 16 curves without breakpoints end in their one constant piece")
    warm = [(w(0, lb), "45", v, "0.33333") for lb, v in zip(range(31000, 26999, -1000), ("114", "111", "108", "105",
                                                                                           "102"))] + \
        [(w(0, lb), "45", v, "-0.33333") for lb, v in ((26000, "130"), (24000, "127"), (23000, "125"), (21000, "122"))] + \
        [(w(1000, lb), "45", v, "0.33333") for lb, v in ((28000, "105"), (27000, "102"), (26000, "99"))] + \
        [(w(1000, lb), "45", v, "-0.33333") for lb, v in ((25000, "128"), (23000, "125"), (22000, "123"))] + \
        [(w(2000, lb), "45", v, "-0.33333") for lb, v in ((24000, "126"), (21000, "121"))]
    for cv, x, c0, sl in warm:
        add("end_piece", "warm.%s" % cv, "%s from %s degC: %s %s 0.33333*T" % (cv, x, c0, "-" if sl[0] == "-" else "+"),
            curve=cv, applies="T>=" + x, coefs={"c0": c0, "c1": sl})
    add("form_counts", "warm_third", "17 curves change by 0.33333 kt per degC from 45 degC up", curves=every,
        forms=[{"degree": 1, "match": {"c1": ["0.33333", "-0.33333"]}, "hi": None, "count": 17}])
    add("steps_below", "joins", "at every breakpoint the two adjacent pieces agree within 0.0002 kt", curves=every,
        limit="0.0002", skip=[])
    add("breakpoint", "step.b00000.s09", "band 0, 28000 lb: 120 kt just below 45 degC, 119.99985 kt at 45",
        curve=w(0, 28000), x="45", below="120", above="119.99985", tol="0.000005")


def _constant_and_held_rows(b, add, every):
    """The single constants, the rows sharing one curve, the heaviest rows held at 140 kt."""
    const = [(13000, 34000, "136"), (14000, 33000, "134"), (10000, 35650, "140"), (11000, 35650, "140"),
             (12000, 35650, "140"), (12000, 35450, "140")]
    add("breakpoint_count", "constant", "single constants: the marked rows, band 13000 at 34000 lb (136 kt), band "
        "14000 at 33000 lb (134 kt), the 140-kt rows held at every temperature",
        curves=[w(bd, lb) for bd, lb, _ in const], count=0)
    for bd, lb, v in const:
        add("piece", "constant.%s" % w(bd, lb), "band %d, %d lb: %s kt at every temperature" % (bd, lb, v),
            curve=w(bd, lb), index=0, coefs={"c0": v})
    pairs = [[DESC.curve(bd, x), DESC.curve(bd, y)] for bd in DESC.bands for x in DESC.slots for y in DESC.slots
             if x < y]
    firsts = [DESC.curve(m["band"], x) for m in DESC.marks if m["value"] == "9999" for x in m["slots"]
              for y in m["slots"] if x < y]
    add("same_curves", "within_bands", "within a band two rows share one curve only among the marked rows and at band "
        "12000, where 35650 and 35450 lb both hold 140 kt", curves=pairs, count=len(firsts) + 1,
        listed=firsts + [w(12000, 35650)])
    for bd, lb, x in ((2000, 35450, "20"), (5000, 35650, "5"), (6000, 35650, "0"), (6000, 35450, "5"),
                      (7000, 35450, "0"), (8000, 35450, "-5"), (9000, 35650, "-15"), (9000, 35450, "-10"),
                      (11000, 35450, "-30")):
        add("end_piece", "held.%s" % w(bd, lb), "band %d, %d lb: 140 kt from %s degC up" % (bd, lb, x),
            curve=w(bd, lb), applies="T>=" + x, coefs={"c0": "140"})
        add("piece_forms", "held_from.%s" % w(bd, lb), "band %d, %d lb: 140 kt from %s degC up, not below it"
            % (bd, lb, x), curves=[w(bd, lb)], degree=0, select={"position": "last"}, merge_equal=True,
            forms=[{"match": {"c0": "140"}, "lo": x, "count": 1}],
            interpretation="the row reaches 140 kt at the temperature given: its level end starts there")
    held = [s["curve"] for s in b.cat["statements"] if s["kind"] in ("end_piece", "piece")
            and s["id"].startswith(("vr_wet_f20.held.", "vr_wet_f20.constant.")) and s["coefs"] == {"c0": "140"}]
    add("piece_forms", "held_only", "heaviest rows held at 140 kt: these rows and no other end at 140 kt",
        curves=every, degree=0, select={"position": "last"}, merge_equal=True,
        forms=[{"match": {"c0": "140"}, "count": len(held)}, {}],
        interpretation="the list names the rows held at 140 kt: no row but the %d listed ends level at 140" % len(held))


def _stated_pieces_and_values(b, add):
    """The pieces and values the sheet states."""
    add("end_piece", "last.b00000.s00", "band 0, 35650 lb: 135 + 0.2*T from 20 degC up", curve=w(0, 35650),
        applies="T>=20", coefs={"c0": "135", "c1": "0.2"})
    for bd, lb, x, v in ((10000, 35650, "15", "140"), (10000, 35450, "15", "146"), (10000, 35000, "15", "144"),
                         (0, 35650, "50", "145"), (0, 31000, "50", "130.7"), (5000, 31000, "-60", "127.5"),
                         (14000, 21000, "15", "103"), (14000, 33000, "15", "134"), (12000, 35650, "15", "140")):
        values.value_statement(b, w(bd, lb), x, v, "band %d, %d lb at %s degC: %s kt" % (bd, lb, x, v), KT)


def _marks_and_entries(b, add):
    """The interpolations between the rows and the marks, and the entry's results."""
    for band, lb, v in ((13000, 34500, "5067.5"), (14000, 33500, "5066.5")):
        add("combo", "mark.b%05d.w%d" % (band, lb), "band %d at 15 degC, %d lb: %s kt, between the row below and the "
            "mark" % (band, lb, v), terms=values.interp_terms(DESC, band, lb, "15"), value=v, tol=KT)
    for alt, lb, v in (("14000", "21000", "103.0"), ("14000", "33000", "134.0"), ("12000", "35650", "140.0")):
        sp.add_entry(b, "CalcVRWetF20", "VRKt", alt, lb, v)


def counts(b, t, every):
    """The sheet's counts of curves by their pieces, of inner and last pieces by form, of the cubics row by row, the
    breakpoints' grid, the coefficients named, no other mark and no curve shared between bands."""
    tx = cells.clean(t)

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    one = [[x] for x in every]
    least, most, n, total, few, many, single = re.search(
        r"A curve has (\d+) to (\d+) pieces; (\d+) of the (\d+) curves have (\d+) to (\d+), and (\d+) curves are a "
        r"single constant", tx).groups()
    add("count_within", "pieces_mid", "%s of the %s curves have %s to %s pieces" % (n, total, few, many), groups=one,
        key="pieces", within=[int(few), int(many)], count=int(n))
    add("count_within", "single", "%s curves are a single constant" % single, groups=one, key="pieces",
        within=[1, 1], count=int(single))
    add("form_counts", "single_constant", "%s curves are a single constant" % single, curves=every,
        forms=[{"degree": 0, "lo": None, "hi": None, "count": int(single)}],
        interpretation="a curve of one piece, a constant at every temperature")
    bent = re.search(r"End pieces, of the (\d+) curves that have breakpoints", tx).group(1)
    add("count_within", "with_breakpoints", "the %s curves that have breakpoints" % bent, groups=one,
        key="breakpoints", within=[int(least), int(most) - 1], count=int(bent))
    m = re.search(r"straight lines of slope \+?(-?[\d.]+) or (-?[\d.]+) kt per °C \((\d+) pieces\) or \+?(-?[\d.]+) or "
                  r"(-?[\d.]+) kt per °C \((\d+) pieces\)", tx).groups()
    add("piece_forms", "inner_lines", "inner pieces: lines of slope +-%s (%s) or +-%s (%s)" % (m[0], m[2], m[3], m[5]),
        curves=every, degree=1, select={"position": "inner"},
        forms=[{"match": {"c1": [m[0], m[1]]}, "count": int(m[2])}, {"match": {"c1": [m[3], m[4]]}, "count": int(m[5])}],
        interpretation="inner pieces only, between two breakpoints: the end pieces are the next sentences'")
    m = re.search(r"Above the highest breakpoint a curve is constant \((\d+) curves\), changes by \+?(-?[\d.]+) or "
                  r"(-?[\d.]+) kt per °C \((\d+) curves\) or by ([\d.]+) kt per °C from (-?\d+) °C up \((\d+) curves", tx)
    level, up, down, n, third, x, n3 = m.groups()
    add("piece_forms", "last_lines", "above the highest breakpoint: +-%s kt per degC (%s curves) or %s kt per degC "
        "from %s degC up (%s curves)" % (up, n, third, x, n3), curves=every, degree=1, select={"position": "last"},
        forms=[{"match": {"c1": [up, down]}, "count": int(n)}, {"match": {"c1": [third, "-" + third]}, "lo": x,
                                                               "count": int(n3)}],
        interpretation="of either sign, as the listed rows of %s rise and fall; no other last line" % third)
    add("piece_forms", "last_level", "above the highest breakpoint a curve is constant (%s curves)" % level,
        curves=every, degree=0, select={"position": "last", "not": {"position": "first"}},
        forms=[{"count": int(level)}], interpretation="of the %s curves that have breakpoints" % bent)
    rows = cells.find(t, "band", "rows with a cubic piece")
    cb, cr = cells.column(rows[1], "band"), cells.column(rows[1], "rows with a cubic piece")
    for r in rows[2]:
        band, cell = int(cells.clean(r[cb])), cells.clean(r[cr])
        if cell.startswith("none"):
            continue
        held = cells.weight_rows(DESC, cell)
        add("degree_counts", "cubic_rows.b%05d" % band, "band %d, rows with a cubic piece: %s" % (band, cell),
            curves=[DESC.curve(band, k) for k in DESC.slots], degrees={"3": sum(k for _, k in held)},
            groups=[{"curves": [DESC.curve(band, x)], "degrees": {"3": k}} for x, k in held],
            interpretation="each listed row one cubic, a row marked (two) two")
    sp.grid(b, t, every)
    named = re.findall(r"[\d.]+\d", re.search(r"The coefficients are short decimals, such as (.*?); an example", tx).group(1))
    add("coef_magnitudes", "named", "the coefficients are short decimals, such as %s" % ", ".join(named), curves=every,
        coefs=["c1", "c2", "c3"], values=named, min_degree=1, interpretation="every example is written by some "
                                                                             "piece, up to its sign")
    mark, zero = re.search(r"No other row of any band holds (\d+), and no row holds (\d+)\.", tx).groups()
    marks = {DESC.curve(m_["band"], k): m_["value"] for m_ in DESC.marks for k in m_["slots"]}
    for c in every:
        if c not in marks:
            add("range", "unmarked.%s" % c, "%s: no other row holds %s, no row %s" % (c, mark, zero), curve=c,
                lo="-50", hi="50", min="0.001", max="999",
                interpretation="nowhere near the mark or 0 from -50 to 50 degC: above 0 and below 1000 kt")
    held, every_t = re.search(r"Heaviest rows held at (\d+) kt: from the temperature given up, these rows stay at \d+ "
                              r"kt: (.*?)\.(?:\n|$)", tx).groups(), []
    for seg in held[1].split("; "):
        bd, items = re.fullmatch(r"band (\d+), (.*)", seg).groups()
        for lbs, when in re.findall(r"((?:\d+(?: and )?)+) lb (at every temperature|from -?\d+ °C)", items):
            every_t += [w(int(bd), lb) for lb in re.findall(r"\d+", lbs) if when == "at every temperature"]
    across = [[DESC.curve(a, x), DESC.curve(z, y)] for a in DESC.bands for z in DESC.bands if a < z for x in DESC.slots
              for y in DESC.slots]
    alike = [a for a, z in across if (a in marks and marks.get(z) == marks[a]) or (a in every_t and z in every_t)]
    add("same_curves", "across_bands", "no two bands have the same curves", curves=across, count=len(alike),
        listed=alike, interpretation="no curve of one band is a curve of another, but those the sheet itself makes "
                                     "alike: the marks, and the rows held at %s kt at every temperature" % held[0])


DRY = "takeoff_charts/mdl_to_flaps20/vr_table.inc"


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it; near the dry flaps-20 VR table when none is shipped (or
    with ZARN_SEED_VALUES=1), so the wet rows keep the dry ones wherever the
    sheet lets them."""
    from chartgen.statements import entry_models
    from chartgen.speed.constraints import orders as constraints_orders
    from chartgen.speed import design as speed_design, seed_files
    return speed_design.generate(DESC, cat, fallback=lambda: seed_files.shipped(DRY), rounds=30,
                                 extra=list(entry_models.combos(DESC, cat, "CalcVRWetF20")) +
                                 constraints_orders.statements(DESC, cat, seed_files.shipped(DESC.output)))
