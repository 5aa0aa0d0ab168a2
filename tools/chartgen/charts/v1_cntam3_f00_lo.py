"""V1, flaps 0, compacted snow: the low chart (bands 0 to 6000 ft) and,
through `build(doc, HIGH)`, the high chart (bands 7000 to 10000 ft; band
6000 is the low chart's, held once and read by both). The tables come
through the sheet adapters, the prose as statements of the generic kinds.

Each chart states what its own sheet says of its bands; the low chart also
reads the high sheet's tables for band 6000 (the same figures, stated once,
and the high sheet's pieces of its 35650-lb row). What a sheet says of the
whole chart (its counts, lists and rules) the chart of that sheet states over
all the sheet's bands, band 6000 included.

Choices (the sheets leave them open):
- Rows are summed lowest power first, as the sheets write them (c0 + c1·T +
  c2·T² + c3·T³); the stated steps where a last piece of slope 0.33333 starts
  (0.00015 kt in band 1000 at 45 °C, 0.00345 kt in band 6000 at 35 °C) come
  out exactly in that order: the constant is the row's value there less
  0.33333 times the breakpoint, rounded to the sheet's decimals.
- Band 6000 is stored once, in the low chart's table.
- A figure shown to six significant digits holds to half a unit of its sixth
  digit; the turning pieces to the loosest figure of their list.
- A row's turning piece with its ends and its vertex stated is fixed by them;
  the three hot inversions of the low sheet and the thirteen of the high one
  hold their excess formula exactly from the onset to 55 °C.
- Reversals of a lighter row over its heavier neighbour among the light rows
  lie only where the stated values, the listed turning pieces or the sheets'
  examples put them (the chart's weight order, `weights` in the descriptor,
  with `turns`): a neighbour pair by no more than the sheet's bound (1.125 kt
  up to band 6000, 1 kt above it; `neighbour_most`) unless its own stated
  values give more; two rows that are not neighbours by what the stated
  values force at that place, no more than the sum of the neighbours' bounds
  between them; our own rows add none. The light pairs of the hot tables are
  free from their onset.
- Rows may fall or rise 5 kt over a grid step (1 kt/degC, the steepest end
  slope the sheets give): in band 2000 the 25000-lb row's listed dip (110 kt
  at 15 degC to 108 at 20) lies under the 24000-lb row's 110 kt at 15 degC,
  and the 23000- to 21000-lb rows' 111 kt there, so those rows must fall at
  least 0.8 kt/degC from 15 degC to stay in weight order under it (a row of
  its own that dipped with it would be a turning piece the complete list
  does not hold).
- The 33000-lb cubic of band 9000 takes six decimals in its cube term.
- Orders are held to 0.0001 kt (the join tolerance); a stretch the sheet
  ends at a rounded temperature ends within half a unit of it.

Not made yet: the tables. What stood in the way, and how each is met:
- band 6000: the 25000-lb row's maximum (118 kt at -25 degC) and the
  29000-lb row's minimum (116 kt at -20 degC), both fixed by the list, put
  the lighter row 1.5 kt above the heavier at -22.5 degC and still 1 kt
  above at -20 degC: the stretch runs on to -15 degC and the fall across
  the five rows is bounded by the 1.5 kt the pieces force, each neighbour
  pair by 1.125;
- band 5000: the 27000-lb row's listed cubic and the 28000-lb row's listed
  quadratic from the same 116 kt at -15 degC put the lighter row up to
  0.5645 kt above the heavier between -15 and -10 degC;
- band 8000: the heavier row's order over the 35450-lb row ends at the
  stated onset from 0 degC;
- the bands' pieces by degree are a count (`census_degrees_apart` in the
  descriptor): each band's is a pending census of its own, checked after
  the design, so no band program is priced by them (priced 1000 a piece
  they kept band 1000 99% from its bound);
- the steep whole-knot ramps (3 to 5 kt a cell) only where `knot_ramps_on`
  lists them, the 2-kt ones on every cell; the places of bands 0, 1000 and
  2000 are the cells the designs with every ramp everywhere used, listed
  with a cell or two to spare (band 0: the 31000- to 29000-lb rows rising 3
  to 5 kt a cell from 35 to 40 degC, the 21000-lb row falling 3 to 4 kt a
  cell from 20 to 35; band 1000: the 25000- to 21000-lb rows falling 3 to 4
  kt from 15 to 20 degC and rising as much from 30 to 35, the 27000-lb row
  falling 3 kt from 10 to 15; band 2000: the 33000- and 29000-lb rows rising 4
  kt just after their dips, the 24000- to 21000-lb rows falling 4 to 5 kt
  from 15 to 25 degC, the 23000-lb row rising 5 kt from 35 to 40); the
  bands from 3000 up still offer every steep ramp on every cell;
- the light rows' 3-kt spread, over eight rows, is held by the band
  program (`spreads`): before, only two-row spreads were read, and band 0's
  rows ended the stretch short of 18.75 degC and band 2000's lay 7 kt
  apart below 11.08 degC.
Where it stands (each band laid alone, from the value seed, 3 at a time):
- band 0 with `spreads` finds rows meeting every statement on them, at
  its 240-s limit (its rows depend on the machine's load); without it the
  rows end the spread's stretch short of 18.75 degC;
- band 1000 without `spreads` finds rows meeting every statement on them
  (its spread too), also at its limit; with `spreads` it finds none in 243
  or 563 s, nor with `cubic_knots` (most 3) beside it;
- band 2000 with the places above and `spreads` is proved infeasible
  within 7 s, with or without the spread's end at 11.08 degC, and with
  `cubic_knots` as well: the 3-kt spread below 11.08 degC needs steep cells
  the design that missed it did not use (that design also left out the
  25000-lb row's listed cubic from 0 to 15 degC, which no cell kind lays
  without `cubic_knots`); with every steep ramp on every cell of band 2000
  it is not proved infeasible but finds no rows in 248 or 568 s;
- bands 3000 and 5000 find no rows in 240 s with every steep ramp on every
  cell, the census's pieces by degree left out (band 3000 none in 564 s
  with `spreads`); without steep ramps they,
  and bands 0, 1000 and 8000, are proved infeasible within 6 s, and no
  single statement's removal makes 3000 or 5000 feasible. The solver here
  (HiGHS through scipy) gives no irreducible infeasible set.
Left for the next design: band 2000's places found again with `spreads`
from a design with every ramp on it; the places of bands 3000 to 10000
found the same way; the listed cubics laid through whole knots
(`cubic_knots`) only where a band needs them; a band program that stops at
a count of nodes, not seconds, so a table laid at a limit does not depend
on the load. The catalogues come back from `run catalogue` of each chart
on the sheets; `run generate` of the pair stops before any table is
written while a band has no design.
"""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import census as from_sheet_census, values, cells, orders, pieces, turning
from chartgen.core import descriptor
from chartgen.core.sheet import section, MINUS
from chartgen.statements.catalogue import Builder
from charts import cntam2_pair as cp
from charts.common import find

LOW, HIGH = "v1_cntam3_f00_lo", "v1_cntam3_f00_hi"
DIGITS = 6  # every figure of the sheets' tables is shown to six significant digits
SECTIONS = {LOW: "Compacted-snow flaps-0 V1 chart, low bands", HIGH: "Compacted-snow flaps-0 V1 chart, high bands"}
WINDOW = ("-50", "55")  # "Between −50 and 55 °C the data hold such inversions"
ORDER_TOL = "0.0001"


def build(doc, chart=LOW):
    b = Builder.for_chart(chart)
    for other in [c for c in SECTIONS if c != chart]:
        tables(b, section(doc, SECTIONS[other]))  # band 6000 in the other sheet: the same figures, stated once
    t = section(doc, SECTIONS[chart])
    tables(b, t)
    prose(b, t.replace(MINUS, "-"))
    return b.cat


def tables(b, t):
    """The sheet's tables of single bands and rows, for the bands this chart holds."""
    from_sheet_census.census(b, cells.find(t, "band", "oat breakpoints"))
    for table in (cells.find(t, "band", "35650", caption="Row values at OAT 15"),
                  cells.find(t, "band", "35650", caption="Row values at OAT −30"),
                  cells.find(t, "band", "row (lb)", "-40"), cells.find(t, "band", "row (lb)", "at -55")):
        values.values(b, table, digits=DIGITS)
    table = cells.find(t, "oat from", "oat below", "c0")
    band, weight = find(r"Pieces of the (\d+)-lb row in band (\d+)", table[0]).groups()[::-1]
    if cp.holds(b, band):
        pieces.pieces(b, table, cp.curve(b, band, weight))


def sheet_curves(b):
    """The curves of every band of the chart's sheet: its own and the band it shares."""
    desc = b.descriptor
    shared = [c for other in desc.shared for c in descriptor.load(other).curves()
              if int(c[1:6]) in desc.shared_bands]
    return sorted(shared + desc.curves())


def prose(b, t):
    """The sheet's prose, sentence by sentence."""
    desc = b.descriptor
    allc = sheet_curves(b)
    n_bands = len({c[:6] for c in allc})
    # Piece chain: degrees, pieces per row, breakpoints
    m = find(r"Each polynomial is c0 \+ c1·T \+ c2·T² \+ c3·T³, of degree 0 to (\d)\. A row has (\d) to (\d) pieces; "
             r"its breakpoints are its own selection among the multiples of (\d+) from (-?\d+) to (-?\d+) °C", t)
    deg, few, most, step, lo, hi = m.groups()
    b.add("census", cp.sid(b, "rows"), "degree 0 to %s, %s to %s pieces a row, breakpoints multiples of %s from %s to "
          "%s degC" % m.groups(), curves=allc, max_degree=int(deg), bp_count=[int(few) - 1, int(most) - 1],
          bp_grid={"from": int(lo), "step": int(step), "off": []}, bp_range=[lo, hi])
    m = find(r"Size: (\d+) pieces in all: (\d+) constant, (\d+) linear, (\d+) quadratic and (\d+) cubic", t)
    n, *by = (int(x) for x in m.groups())
    b.add("degree_counts", cp.sid(b, "size"), "%d pieces: %d constant, %d linear, %d quadratic, %d cubic" % (
        n, *by), curves=allc, degrees={str(d): k for d, k in enumerate(by)}, pieces=n)
    _joins(b, t, allc)
    _cubics(b, t, allc)
    first_bp = _cold_ends(b, t, allc)
    _warm_ends(b, t, allc)
    m = find(r"Turning pieces: (\w+) curved pieces have their extremum strictly inside their range, (\w+) a minimum "
             r"\(the row dips below both ends of the piece\) and (\w+) a maximum", t)
    counts = {"minimum": cells.count_word(m.group(2)), "maximum": cells.count_word(m.group(3))}
    if sum(counts.values()) != cells.count_word(m.group(1)):
        raise ValueError("turning pieces: %s, counted %s" % (m.group(1), counts))
    turning.turning_pieces(b, cells.find(t, "extremum", "at oat"), allc, ("-60", "60"), DIGITS, counts)
    _beyond(b, t, first_bp)
    _not_held(b, t)
    _weight_order(b, t)


def _rows(b, band, text):
    """ "rows 30000 to 21000 lb", "rows 27000, 26000, 25000 and 22000 lb", "row 35000 lb" -> curves of the band."""
    t = re.sub(r"^rows? ", "", text.strip()).replace(" lb", "")
    m = re.fullmatch(r"(\d+) to (\d+)", t)
    ws = [w for w in b.descriptor.row_values if int(m.group(2)) <= w <= int(m.group(1))] if m else \
        [int(w) for w in re.split(r", | and ", t)]
    return [cp.curve(b, band, w) for w in ws]


def _own(b, curves):
    return [c for c in curves if c in b.descriptor.curves()]


def _joins(b, t, allc):
    """Pieces meet within the join tolerance, but the stated steps where a last line of slope 0.33333 begins."""
    m = find(r"Pieces meet at their breakpoints: at every breakpoint the lower piece's value at its upper end equals "
             r"the upper piece's value within ([\d.]+) kt, except (.*?)\.\n", t)
    tol, rest = m.groups()
    listed = []
    for band, x, rows, step in re.findall(r"in band (\d+) at (-?\d+) °C \((rows [\d ]+to [\d ]+lb)\) the upper piece "
                                          r"starts ([\d.]+) kt lower", rest) + \
            re.findall(r"in band (\d+) at (-?\d+) °C \((rows [\d ]+to [\d ]+lb)\) ([\d.]+) kt lower", rest):
        listed += [{"curve": c, "x": x, "step": "-" + step} for c in _rows(b, band, rows)]
    own = b.descriptor.curves()  # the shared band's joins are its own chart's
    listed = [e for e in listed if e["curve"] in own]
    b.add("census", cp.sid(b, "joins"), "pieces meet within %s kt but where a last piece of slope 0.33333 starts "
          "lower by the stated step" % tol, curves=own,
          steps={"tol": tol, "listed": listed, "listed_tol": "0.000005"} if listed else {"tol": tol})


def _cubics(b, t, allc):
    m = find(r"Cubic pieces, (?:all \w+|both): (.*?)\.\n", t)
    places = []
    for band, w, lo, hi, note in re.findall(r"band (\d+), row (\d+) lb, from (-?\d+) to (-?\d+) °C( \(its square "
                                             r"coefficient is 0\))?", m.group(1)):
        c = cp.curve(b, band, w)
        places.append([c, lo])
        if c in b.descriptor.curves():
            b.add("piece_span", "%s.span.%s.t%s" % (b.cat["chart"], c, lo), "%s: a cubic from %s to %s degC" % (
                c, lo, hi), curve=c, lo=lo, hi=hi, degree=3)
            if note:
                b.add("piece_forms", cp.sid(b, "square_free", c), "%s: the cubic from %s to %s degC has no square "
                      "term" % (c, lo, hi), curves=[c], degree=3, forms=[{"match": {"c2": "0"}, "lo": lo, "hi": hi,
                                                                           "count": 1}])
    b.add("degree_places", cp.sid(b, "cubics"), "the cubic pieces, every one listed", curves=allc, degree=3,
          pieces=places)


def _cold_ends(b, t, allc):
    m = find(r"Cold ends: every row begins with a constant piece except (\w+), whose first piece, below (-?\d+) °C, is "
             r"linear with slope (-?[\d.]+) kt/°C, so that V1 rises toward colder temperatures there: (.*?)\.\n", t)
    word, x, slope, text = m.groups()
    curves = [cp.curve(b, band, w) for band, w in re.findall(r"band (\d+) row (\d+) lb", text)]
    if len(curves) != cells.count_word(word):
        raise ValueError("cold ends: %s, %d listed" % (word, len(curves)))
    b.add("census", cp.sid(b, "cold_ends"), "every row begins with a constant piece but the %s listed" % word,
          curves=allc, cold_sloped=sorted(curves))
    for c in _own(b, curves):
        b.add("end_slope", cp.sid(b, "first", c), "%s: a first line of slope %s below %s degC" % (c, slope, x),
              curve=c, end="first", slope=slope, bp=x)
    return x


def _warm_ends(b, t, allc):
    m = find(r"Warm ends: every row ends with a linear piece except (\w+) that end with a constant: (.*?)\. The slopes "
             r"of the linear last pieces range from (-?[\d.]+)(?: kt/°C \((.*?)\))? to ([\d.]+) kt/°C(.*?)\.\n", t)
    word, consts, least, least_at, greatest, rest = m.groups()
    last_const = []
    for band, text in re.findall(r"band (\d+) rows? (.*?)(?=, and band|$)", consts):
        for w, v, x in re.findall(r"(\d+) lb \((\d+) kt from (-?\d+) °C\)", text):
            c = cp.curve(b, band, w)
            last_const.append(c)
            if c in b.descriptor.curves():
                b.add("end_piece", cp.sid(b, "last", c), "%s: %s kt from %s degC" % (c, v, x), curve=c,
                      applies="T>=%s" % x, coefs={"c0": v})
    if len(last_const) != cells.count_word(word):
        raise ValueError("warm ends: %s, %d listed" % (word, len(last_const)))
    b.add("census", cp.sid(b, "last_const"), "every row ends with a linear piece but the %s listed, which end "
          "with a constant" % word, curves=allc, last_const=sorted(last_const))
    b.add("placement", cp.sid(b, "last_degrees"), "every last piece a line but the %s constants" % word, curves=allc,
          rules=[{"select": {"position": "last"}, "degrees": [0, 1],
                  "counts": {"0": len(last_const), "1": len(allc) - len(last_const)}}])
    lines = [c for c in allc if c not in last_const]
    b.add("end_slope_range", cp.sid(b, "last_slopes"), "the linear last pieces' slopes from %s to %s kt/degC" % (
        least, greatest), curves=lines, last=[least, greatest])
    named = []
    # "(band 0, row 21000 lb, falling from 45 °C on)": where the least slope lies
    for band, w, x in re.findall(r"band (\d+), row (\d+) lb, falling from (-?\d+) °C on", least_at or ""):
        named += _slope_rows(b, band, "row %s lb" % w, least, x)
    # "(band 2000, rows 29000 to 23000 lb, from 45 °C on)" beside the greatest
    for band, rows, x in re.findall(r"\(band (\d+), (rows? [\d, and to]+ lb), from (-?\d+) °C on\)", rest):
        named += _slope_rows(b, band, rows, greatest, x)
    # "1 kt/°C in band 7000 rows 27000, 26000, 25000 and 22000 lb (from 35 °C)"
    for slope, band, rows, x in re.findall(r"([\d.]+) kt/°C in band (\d+) (rows? [\d, and to]+ lb) \(from (-?\d+) °C\)",
                                           rest):
        named += _slope_rows(b, band, rows, slope, x)
    # "band 1000 from 45 °C (rows 30000 to 21000 lb) … use 0.33333", "0.33333 in band 6000 rows 27000 to 21000 lb (from 35 °C)"
    thirds = re.search(r"use ([\d.]+)$", rest) or re.search(r"([\d.]+) in band \d+ rows", rest)
    third = thirds.group(1)
    places = re.findall(r"band (\d+) from (-?\d+) °C \((rows [\d ]+to [\d ]+lb)\)", rest) + \
        [(bd, x, rows) for bd, rows, x in re.findall(r"%s in band (\d+) (rows [\d ]+to [\d ]+lb) \(from (-?\d+) °C\)" %
                                                     re.escape(third), rest)]
    n_third = 0
    for band, x, rows in places:
        n_third += len(_rows(b, band, rows))
        named += _slope_rows(b, band, rows, third, x)
    if n_third:
        b.add("form_counts", cp.sid(b, "thirds"), "the last lines of slope %s: exactly the %d listed" % (third, n_third),
              curves=allc, forms=[{"degree": 1, "match": {"c1": third}, "hi": None, "count": n_third}])
    # "0.25 or 0.5 kt/°C in rows 26000 to 21000 lb of bands 8000 and 9000"
    for a, z, rows, bands in re.findall(r"([\d.]+) or ([\d.]+) kt/°C in (rows [\d ]+to [\d ]+lb) of bands ([\d and]+?),",
                                        rest):
        curves = [c for bd in re.split(r" and |, ", bands) for c in _rows(b, bd, rows) if c in lines]
        named += curves
        b.add("piece_forms", cp.sid(b, "last_slopes", a, z), "the linear last pieces of %s in bands %s: slope %s or "
              "%s kt/degC" % (rows, bands, a, z), curves=curves, degree=1, select={"position": "last"},
              forms=[{"match": {"c1": [a, z]}}])
    m = re.search(r"and otherwise ([\d.]+) or ([\d.]+) kt/°C$", rest)
    if m:
        others = [c for c in lines if c not in named]
        b.add("piece_forms", cp.sid(b, "last_slopes", "otherwise"), "every other linear last piece of slope %s or %s "
              "kt/degC" % m.groups(), curves=others, degree=1, select={"position": "last"},
              forms=[{"match": {"c1": list(m.groups())}}])


def _slope_rows(b, band, rows, slope, x):
    curves = _rows(b, band, rows)
    for c in _own(b, curves):
        b.add("end_slope", cp.sid(b, "last", c), "%s: a last line of slope %s from %s degC" % (c, slope, x), curve=c,
              end="last", slope=slope, bp=x)
    return curves


def _beyond(b, t, first_bp):
    """Values the end pieces give beyond the breakpoints, read from the prose under the table."""
    tol = lambda v: values.significant_tol(v, DIGITS)
    m = find(r"The linear cold ends give, at (-?\d+) °C, (.*?)\. At (\d+) °C (.*?)\.\n", t)
    cold, text, hot, hot_text = m.groups()
    for v, band, w, v2, x2, tail in re.findall(r"([\d.]+) in band (\d+) row (\d+) lb(?: \(([\d.]+) at (-?\d+) °C\))?"
                                               r"((?:, which there lies above the \d+-lb row's [\d.]+)?)", text):
        c = cp.curve(b, band, w)
        if not cp.holds(b, band):
            continue
        values.value_statement(b, c, cold, v, "%s at %s degC: %s kt, its first line" % (c, cold, v), tol)
        if v2:
            values.value_statement(b, c, x2, v2, "%s at %s degC: %s kt" % (c, x2, v2), tol)
        under = re.search(r"above the (\d+)-lb row's ([\d.]+)", tail)
        if under:
            u = cp.curve(b, band, under.group(1))
            values.value_statement(b, u, cold, under.group(2), "%s at %s degC: %s kt" % (u, cold, under.group(2)), tol)
            b.add("above", cp.sid(b, "above", c, u), "%s above %s at %s degC" % (c, u, cold), upper=c, lower=u, x=cold)
            # the lighter row's first line starts where the heavier row's level first piece is: below that
            # breakpoint it lies above, by the stated excess at the stated temperature
            excess = cells.dec(F(v) - F(under.group(2)))
            b.add("onset_crossing", cp.sid(b, "onset", c, u), "%s above %s below %s degC, by %s at %s degC" % (
                c, u, first_bp, excess, cold), over=c, under=u, at=first_bp, side="below", lo=cold, hi=first_bp,
                tol=ORDER_TOL, excess={"x": cold, "value": excess, "tol": tol(excess)})
    for band, text in re.findall(r"band (\d+) gives (.*?)(?=, and band|$)", hot_text):
        if not cp.holds(b, band):
            continue
        m2 = re.match(r"([\d., and]+?) for the rows ([\d, and]+) lb", text)
        pairs = list(zip(re.split(r", | and ", m2.group(1)), re.split(r", | and ", m2.group(2)))) if m2 else \
            [(v, w) for v, w in re.findall(r"([\d.]+) for the (\d+)-lb row", text)]
        for v, w in pairs:
            c = cp.curve(b, band, w)
            values.value_statement(b, c, hot, v, "%s at %s degC: %s kt, its last piece" % (c, hot, v), tol)


def _not_held(b, t):
    """A band not held gives 0; the weight interpolation passes a stated fall on."""
    proc = find(r"`(ChartV1\w+)` \(band\): band, a number in ft; returns nothing", t).group(1)
    m = find(r"A band that is not held, such as (\d+) or (\d+), leaves `ChartResult` at 0", t)
    b.add("band_not_held", cp.sid(b, "not_held"), "a band not held (%s, %s) leaves ChartResult at 0, every slot as "
          "it was, and calls nothing" % m.groups(), procedure=proc, bands=list(m.groups()), preset="7", value="0")
    m = find(r"\(band (\d+) at (-?\d+) °C: (\d+) kt at (\d+) lb, (\d+) kt at (\d+) lb, table \(b\)\)", t)
    band, x = m.group(1), m.group(2)
    if cp.holds(b, band) or int(band) in b.descriptor.shared_bands:
        for v, w in ((m.group(3), m.group(4)), (m.group(5), m.group(6))):
            values.entry(b, proc, {"Band": band, "OATDegC": x, "GrossWeightLb": w}, "ChartResult", v,
                         "band %s at %s degC and %s lb: %s kt" % (band, x, w, v), tol=values.significant_tol(v, DIGITS))
    m = find(r"The 6000-ft band is the same as the 6000-ft band of `(ChartV1\w+)`", t)
    cp.shared_band(b, [proc, m.group(1)], {"from": "-55", "to": "55", "step": "2.5"})


def models(ev):
    """Both charts as their procedures run them."""
    return cp.chart_models(ev, {LOW: "ChartV1Cntam3F00Lo", HIGH: "ChartV1Cntam3F00Hi"})


def _weight_order(b, t):
    """The light group's spread and scattered reversals, the examples, the dip and the hot inversions."""
    desc = b.descriptor
    bands = sorted({int(c[1:6]) for c in sheet_curves(b)})
    # within 3 kt from -50 degC up to a temperature per band
    for text in re.findall(r"(?:These eight rows|The rows from 28000 lb down to 21000 lb) lie within .*?\.(?= \(| Among)",
                           t, re.S):
        m = re.search(r"within (\d+) kt of one another at every temperature from (-?\d+) °C up to (.*)", text)
        most, lo, places = m.groups()
        groups = [(x, bd, 28000) for x, bd in re.findall(r"(-?[\d.]+) °C in band (\d+)", places)]
        groups += [(x, bd, int(w)) for bd, w, x in re.findall(r"in band (\d+) the rows from (\d+) lb down do so up to "
                                                             r"(-?[\d.]+) °C", places)]
        for x, band, top in groups:
            if not cp.holds(b, band):
                continue
            half = F(cells.half_unit(x)) if "." in x else F(0)
            hi = cells.dec(F(x) - half) if half else x
            rows = [cp.curve(b, band, w) for w in desc.row_values if w <= top]
            b.add("spread", cp.sid(b, "spread", "b%s" % band), "band %s: the rows from %d lb down within %s kt from "
                  "%s up to %s degC" % (band, top, most, lo, x), curves=rows, lo=lo, hi=hi, max=most,
                  beyond=cells.dec(2 * half) if half else "0.01")
    m = find(r"Among the rows of (\d+) lb and lighter, a lighter row lies above its heavier neighbour in scattered "
             r"stretches of temperature in every band, by at most ([\d.]+) kt(?: \(band (\d+)\) and at most ([\d.]+) kt "
             r"in the other bands)?:", t)
    top, bound, bound_band, other_bound = m.groups()

    def pairs(band):
        rows = [cp.curve(b, band, w) for w in desc.row_values if w <= int(top)]
        return [[h, l] for h, l in zip(rows, rows[1:])]
    b.add("some_reversal", cp.sid(b, "scattered"), "in every band some light row above its heavier neighbour",
          groups=[pairs(band) for band in bands], lo=WINDOW[0], hi=WINDOW[1], tol=ORDER_TOL)
    # the examples
    ex = find(r"for example (.*?)\.\n", t[t.index("Among the rows of"):]).group(1)
    for band, w, most, at, w2, lo, hi in re.findall(r"in band (\d+) the (\d+)-lb row (?:lies )?up to ([\d.]+) kt(?: \(at "
                                                    r"(-?[\d.]+) °C\))? above the (\d+)-lb row from (-?\d+) to (-?\d+) °C",
                                                    ex):
        _inversion(b, band, w2, w, most, at, lo, hi, [lo, hi], "band %s: the %s-lb row up to %s kt above the %s-lb "
                   "row from %s to %s degC" % (band, w, most, w2, lo, hi))
    m = re.search(r"A dip: in band (\d+) the (\d+)-lb row falls to ([\d.]+) kt at (-?[\d.]+) °C \(table of turning "
                  r"pieces\) and so lies up to ([\d.]+) kt below the (\d+)-lb row's ([\d.]+) kt between (-?\d+) and "
                  r"(-?\d+) °C", t)
    dip = None
    if m:
        band, w, v, at, most, w2, level, lo, hi = m.groups()
        dip = (cp.curve(b, band, w2), cp.curve(b, band, w), {"from": lo, "to": hi, "most": most})
        _inversion(b, band, w, w2, most, at, lo, hi, list(WINDOW), "band %s: the %s-lb row dips up to %s kt below "
                   "the %s-lb row between %s and %s degC" % (band, w, most, w2, lo, hi))
        c = cp.curve(b, band, w2)
        if cp.holds(b, band):
            b.add("piece_on", cp.sid(b, "level", c), "%s: %s kt from %s to %s degC" % (c, level, lo, hi), curve=c,
                  lo=lo, hi=hi, coefs={"c0": level})

    def allow(over, under):
        if not (_light(b, over, top) and _light(b, under, top)):
            return None
        return bound if other_bound is None or int(over[1:6]) == int(bound_band) else other_bound

    def inversions(over, under):
        return [dip[2]] if dip and (over, under) == dip[:2] else None
    orders.onset_rows(b, cells.find(t, "band", "from oat", "excess"), *WINDOW, tol="0", allow=allow,
                      inversions=inversions)


def _light(b, curve, top):
    """A row of the light group the weight-order prose names ("the rows of 29000 lb and lighter")."""
    return b.descriptor.row_values[int(curve[-2:])] <= int(top)


def _inversion(b, band, heavy_w, light_w, most, at, lo, hi, over, source):
    """The lighter row above the heavier by at most `most` on [lo, hi] (reached at `at`, or somewhere there)."""
    if not cp.holds(b, band):
        return
    h, l = cp.curve(b, band, heavy_w), cp.curve(b, band, light_w)
    fields = {"at": at} if at else {}
    b.add("inversion", cp.sid(b, "inversion", l, h), source, upper=h, lower=l, range=over, lo=lo, hi=hi, diff=most,
          tol=ORDER_TOL, **fields)


def generate(cat):
    """The pair designed as one by the speed designer, seeded from the pair's
    seed file, else through the stated values."""
    return cp.generate(cat, None)
