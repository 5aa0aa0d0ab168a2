"""V1, flaps 0, wet ice: the low chart (bands 0 to 6000 ft) and, through
`build(doc, HIGH)`, the high chart (bands 7000 to 10000 ft; band 6000 is the
low chart's, held once and read by both). The tables come through the sheet
adapters, the prose as statements of the generic kinds.

Each chart states what its own sheet says of its bands; the low chart also
reads the high sheet for band 6000 (the same figures, stated once, and the
high sheet's example of band 6000). What a sheet says of the whole chart (its
counts, coefficient forms and rules) the chart of that sheet states over all
the sheet's bands, band 6000 included, so band 6000 meets both sheets' rules.

Choices (the sheets leave them open):
- Rows are summed lowest power first, as the sheets write them (c0 + c1·T +
  c2·T² + c3·T³), in both charts.
- A figure of the tables holds to half a unit of its sixth significant digit
  plus 0.00001 kt (a whole figure shown as 108 is a cubic's 107.99995; a
  four-decimal figure such as 86.3368 lies exactly half a unit from the
  written coefficients' 86.33685).
- Fixed pieces: those the sheets give (the 35650-lb rows of tables (d), the
  cubics, the sloped cold ends and the level warm ends, band 6000's 24000-lb
  row either side of 35 degC) and those the sheets fix without writing them
  out, each marked derived: every listed turning quadratic through its ends
  with its vertex at the listed place (whole c0, c1 in tenths, c2 in
  hundredths, the sheets' coefficient forms), band 6000's 23000- to
  21000-lb rows from 35 degC as 104.67 - 0.33333·T (their 93.00345 kt there,
  86.3368 at 55 and 91.3368 at 40 give that line), and the last slopes the
  sheets name.
- The turning list is read as stated (each line found); that no other piece
  turns is the sheets' count of turning pieces, a chart-wide count.
- "From x" of a level warm end is where that constant starts (the piece
  below it differs).
- The open-ended inversions of table (g) are read strongly: from the onset
  (below it, in the two cold lines) both rows are on their end pieces, lines
  of different slopes, which is why the gap grows; they meet at the onset
  within 0.0005 kt (the thirds leave 0.0003 in band 1000 at 45 degC).
- The sheets bound a lighter row over its heavier neighbour (1.875 kt up to
  band 5000, 1.5625 kt from band 6000 up, band 6000 taking the tighter); our
  own statement bounds any lighter row over any heavier one of its band by
  2.15 kt (the stated values show 2 kt outside table (g), the fixed pieces
  2.1414 kt: band 5000 at -8.8 degC, the 23000-lb row's cubic over the
  33000-lb row's turning quadratic), from -55 to 55 degC, the pairs across a
  table-(g) pair free from its onset.
- The weight order is the sheets' neighbour bound and our 2.15-kt bound across
  rows, each held whole by the design (`allow_whole`); no stricter order of
  our own (no reversal but where the stated values force one): with it band
  0's program has no rows, the stated values leaving reversals the chains
  of neighbours cannot carry. Rows climb up to 7 kt a grid step and end on
  lines of -1 to 1.2 kt/degC: the 35650-lb row of band 0 climbs 1.2 kt/degC
  from 20 degC, and the open-ended inversions need end lines falling 0.6 kt/degC.
- Temperatures beyond -55 and 55 degC get no statements of our own: the
  takeoff window computes no OAT colder than ISA - 15 nor warmer than
  54 - 0.0023571 degC/ft x pressure altitude, within -45 and 55 degC.
- V1 is not bounded by VR of the wet-ice VR charts: 86 of the stated V1
  figures lie above those charts' VR (band 6000, 35000 lb, at 55 degC: 171
  kt against 154), one of them inside the temperatures the takeoff window
  computes (band 10000, 35450 lb, at 15 degC: 156 kt against 155).

Not made yet: the tables (the charts stay at the off-chart mark). Each
band's pieces by degree are a census of their own, pending (no band program
is priced by them), and the 6- and 7-kt ramps are offered only from 10 degC
up on the rows whose stated values climb 5 kt a grid step or more (the pair
is designed with the low chart's vocabulary). Each band solved alone, 240 s,
three at a time: no band finds rows, every one stops at its limit with no
feasible point (no gap to report). Sizes, binaries / rows of the program:
band 0 15443 / 95776, 1000 17128 / 98741, 2000 16559 / 98652, 3000 13971 /
81234, 4000 15051 / 92095, 5000 9311 / 56966, 6000 13488 / 82311, 7000
12191 / 71666, 8000 13853 / 79730, 9000 11416 / 71173, 10000 12149 / 75718.
The linear relaxations of bands 0 and 5000 are feasible (solved in seconds),
so no set of statements contradicts another outright: the programs are hard,
not infeasible. Band 5000 (the smallest) solved again, 100 to 120 s each,
with one class of statements taken out at a time still finds no rows: the
lighter/heavier bounds (`pair_order`, ours and the sheets' neighbour bounds)
make 41296 of its 56966 program rows, and without them it has 15670 rows
and no design; without the chart-wide counts (coefficient lists, shares,
extents, places, behaviour counts) and without the inversions and shapes
(`onset_crossing`, `end_lines_from`, `shape`, `extrema`, `continuity`,
`joins_exact`) it has none either. What is left binding every one of those
programs is the stated values and the fixed pieces on the band's cells (its
census's breakpoint union, pieces and highest degree kept): the hardness is
in laying 9311 cell choices through them, not in a statement of a later
class. The next step is a design in stages or a seed nearer the stated
values, not a further statement taken out.
"""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import census as from_sheet_census, values, cells, orders, pieces, turning
from chartgen.core import descriptor
from chartgen.core.sheet import section, MINUS
from chartgen.statements.catalogue import Builder
from charts import cntam2_pair as cp
from charts.common import find

LOW, HIGH = "v1_cntam4_f00_lo", "v1_cntam4_f00_hi"
SECTIONS = {LOW: "Wet-ice flaps-0 V1 chart, low bands", HIGH: "Wet-ice flaps-0 V1 chart, high bands"}
PROCEDURES = {LOW: "ChartV1Cntam4F00Lo", HIGH: "ChartV1Cntam4F00Hi"}
DIGITS = 6  # the tables' figures, to six significant digits
MEET_TOL = "0.0005"  # two rows meeting at an onset, by the written coefficients
WINDOW = ("-55", "55")
NEIGHBOUR_MOST = {6000: "1.5625"}  # band 6000 meets both sheets' bounds on a lighter row over its heavier neighbour
DERIVED = {"c0": 0, "c1": 1, "c2": 2}  # the decimals of a turning quadratic the sheets fix by its ends and vertex
ACROSS_MOST = "2.15"  # our bound on a lighter row over any heavier one of its band (see _weight_order)


def tol(lit):
    """A table figure's tolerance: half a unit of its sixth significant digit, plus 0.00001."""
    return cells.dec(F(values.significant_tol(lit, DIGITS)) + F("0.00001"))


def build(doc, chart=LOW):
    b = Builder.for_chart(chart)
    other = [c for c in SECTIONS if c != chart][0]
    t_other = section(doc, SECTIONS[other]).replace(MINUS, "-")
    t = section(doc, SECTIONS[chart]).replace(MINUS, "-")
    tables(b, t_other)  # band 6000 in the other sheet: the same figures, stated once
    tables(b, t)
    band_edges(b, t_other)
    band_edges(b, t)
    cap, header, rows = cells.find(t, "extremum", "at oat")
    held = [r for r in rows if cp.holds(b, r[cells.column(header, "band")])]  # band 6000's lines once, by its chart
    turning.turning_pieces(b, (cap, header, held), b.descriptor.curves(), WINDOW, DIGITS, complete=False, tol=tol,
                           derive=DERIVED)
    prose(b, t)
    return b.cat


# --- the tables -------------------------------------------------------------------------

def tables(b, t):
    """The sheet's tables of bands and rows, for the bands this chart holds."""
    from_sheet_census.census(b, cells.find(t, "band", "oat breakpoints"), merge_equal=True)
    for table in [x for x in cells.tables(t) if x[1][:2] == ["Band (ft)", "35650"]]:
        at = find(r"at OAT (-?\d+) deg C", table[0]).group(1)
        values.values(b, table, at=at, tol=tol)
    values.values(b, cells.find(t, "band", "row (lb)", "-40"), tol=tol)
    pieces.piece_table(b, cells.find(t, "oat from", "oat below", "c0", caption="complete pieces"))
    pieces.piece_list(b, cells.find(t, "row (lb)", "oat from", "oat below", "c3"))


def sheet_curves(b):
    """The curves of every band of the chart's sheet: its own and the band it shares."""
    desc = b.descriptor
    shared = [c for other in desc.shared for c in descriptor.load(other).curves()
              if int(c[1:6]) in desc.shared_bands]
    return sorted(shared + desc.curves())


def _curve(b, band, weight):
    return cp.curve(b, band, weight)


def _own(b, curves):
    return [c for c in curves if c in b.descriptor.curves()]


class _Once:
    """A builder that states a statement once where both sheets state it (band 6000); the two must agree."""

    def __init__(self, b):
        self.b, self.cat, self.descriptor = b, b.cat, b.descriptor

    def add(self, kind, sid, source, **kw):
        same = [s for s in self.cat["statements"] if s["id"] == sid]
        if not same:
            return self.b.add(kind, sid, source, **kw)
        if any(same[0].get(k) != v for k, v in kw.items()):
            raise ValueError("%s: the two sheets disagree" % sid)
        return same[0]


def band_edges(b, t):
    """What the sheet says of single bands and rows, for the bands this chart holds."""
    b = _Once(b)
    # the same pieces
    for band, w1, w2 in re.findall(r"Band (\d+): the (\d+)-lb and the (\d+)-lb rows have the same pieces", t):
        if cp.holds(b, band):
            pair = [_curve(b, band, w1), _curve(b, band, w2)]
            b.add("same_curves", cp.sid(b, "same", *pair), "band %s: the %s-lb and %s-lb rows have the same pieces" % (
                band, w1, w2), curves=[pair])
    # the stated edges at a breakpoint: band 6000 either side of 35 degC
    m = re.search(r"in band (\d+) the (\d+)-lb row gives ([\d.]+) kt at exactly (-?\d+) °C \(upper piece (.*?)\) and "
                  r"([\d.]+) kt just below it \(lower piece, constant ([\d.]+)\); the (.*?)-lb rows give ([\d.]+) kt at "
                  r"(-?\d+) °C", t)
    band, w, above, x, upper, below, level, rows, v_rows, x_rows = m.groups()
    if cp.holds(b, band):
        c = _curve(b, band, w)
        b.add("end_piece", cp.sid(b, "last", c), "%s: %s from %s degC" % (c, upper, x), curve=c, applies="T>=%s" % x,
              coefs=cp.coefs(upper))
        b.add("piece_ending", cp.sid(b, "below", c, x), "%s: %s kt just below %s degC, the lower piece constant" % (
            c, below, x), curve=c, x=x, coefs={"c0": level})
        b.add("breakpoint", cp.sid(b, "breakpoint", c, x), "%s: %s kt just below %s degC, %s kt at it" % (
            c, below, x, above), curve=c, x=x, below=below, above=above, tol="0.000005")
        for wr in re.split(r", | and ", rows):
            cr = _curve(b, band, wr)
            values.value_statement(b, cr, x_rows, v_rows, "%s at %s degC: %s kt" % (cr, x_rows, v_rows), "0.000005")
            _derived_thirds(b, cr, x_rows, v_rows)
    # the stated example of the neighbour bound
    m = find(r"a lighter row lies at most ([\d.]+) kt above its heavier neighbour \(band (\d+) at (-?[\d.]+) °C: "
             r"([\d.]+) kt at (\d+) lb against ([\d.]+) kt at (\d+) lb\)", t)
    bound, band, x, v1, w1, v2, w2 = m.groups()
    if cp.holds(b, band):
        for v, w_ in ((v1, w1), (v2, w2)):
            c = _curve(b, band, w_)
            values.value_statement(b, c, x, v, "%s at %s degC: %s kt" % (c, x, v), tol(v))
    # values beyond the end pieces and the last slopes they name
    m = find(r"at 55 °C gives (\d+) kt for (\d+) lb \(last piece (.*?)\) and (\d+) kt for (\d+) lb \(last piece (.*?)\)",
             t[t.index("Beyond the end pieces"):])
    for v, w_, piece in (m.group(1, 2, 3), m.group(4, 5, 6)):
        band = find(r"Beyond the end pieces .*?: band (\d+) at 55", t).group(1)
        if not cp.holds(b, band):
            continue
        c = _curve(b, band, w_)
        co = cp.coefs(piece)
        values.value_statement(b, c, "55", v, "%s at 55 degC: %s kt" % (c, v), tol(v))
        b.add("end_slope", cp.sid(b, "last_slope", c), "%s: its last piece %s" % (c, piece), curve=c, end="last",
              slope=co.get("c1", "0"))
        if "c0" in co:
            b.add("piece_on", cp.sid(b, "last_line", c), "%s: its last piece %s" % (c, piece), curve=c, lo="55",
                  hi=None, coefs=co)
    m = find(r"At -55 °C every row holds its first piece: (.*?)\.\n", t)
    for band, text in re.findall(r"band (\d+) gives (.*?)(?=, and band|$)", m.group(1)):
        if not cp.holds(b, band):
            continue
        for v, w_ in re.findall(r"([\d.]+) kt for (\d+) lb", text):
            c = _curve(b, band, w_)
            values.value_statement(b, c, "-55", v, "%s at -55 degC: %s kt, its first piece" % (c, v), tol(v))
    # "in band 7000 the 26000-lb row stays at 110 kt from 35 °C while the 25000-lb row rises 1 kt per degree"
    for band, w_, slope in re.findall(r"in band (\d+) the \d+-lb row stays at [\d.]+ kt from -?\d+ °C while the (\d+)-lb "
                                      r"row rises ([\d.]+) kt per degree", t):
        if cp.holds(b, band):
            c = _curve(b, band, w_)
            b.add("end_slope", cp.sid(b, "last_slope", c), "%s: its last piece rises %s kt a degree" % (c, slope),
                  curve=c, end="last", slope=slope)
    _ends(b, t)
    _open_inversions(b, t)


def _derived_thirds(b, c, x, v):
    """A row stated at its band's top breakpoint and at 55 and 40 degC: its last line."""
    b.add("end_piece", cp.sid(b, "last", c), "%s: the line through %s kt at %s degC and the 55 and 40 degC figures" % (
        c, v, x), curve=c, applies="T>=%s" % x, coefs={"c0": "104.67", "c1": "-0.33333"},
        interpretation="derived: 35 degC is the band's top breakpoint, so the piece there is the last, a line; "
                       "86.3368 kt at 55 and 91.3368 at 40 give the slope -0.33333, and 104.67 is the one constant "
                       "of the sheets' list that meets 93.00345 at 35")


def _ends(b, t):
    """The sloped cold ends, the level warm ends and the listed turning pieces."""
    m = find(r"Cold ends: every row begins with a constant piece except (.*?)\.\n", t)
    for band, w_, piece in re.findall(r"band (\d+), the (\d+)-lb row, whose first piece, below -?\d+ °C, is (.*?), so", m.group(1)) + \
            [(re.search(r"in band (\d+)", m.group(1)).group(1), w_, piece)
             for w_, piece in re.findall(r"the (\d+)-lb row \((.*?)\)", m.group(1))]:
        x = find(r"below (-?\d+) °C", m.group(1)).group(1)
        if cp.holds(b, band):
            c = _curve(b, band, w_)
            b.add("end_piece", cp.sid(b, "first", c), "%s: %s below %s degC" % (c, piece, x), curve=c,
                  applies="T<%s" % x, coefs=cp.coefs(piece))
    m = find(r"Warm ends: every row ends with a linear piece except (.*?)\.\n", t)
    text = m.group(1)
    lead = re.search(r"in band (\d+) that end with a constant from (-?\d+) °C: (.*)", text)
    places = []
    if lead:  # "three in band 7000 that end with a constant from 35 °C: the 26000-lb row at 110 kt and the …"
        band, x, rest = lead.groups()
        for ws, v in re.findall(r"the ((?:\d+-lb(?: and )?)+) rows? at (\d+) kt", rest):
            places += [(band, w_, v, x) for w_ in re.findall(r"\d+", ws)]
    else:  # "band 0, 26000 lb, 99 kt from 45 °C; …"
        places = re.findall(r"band (\d+), (\d+) lb, (\d+) kt from (-?\d+) °C", text)
    for band, w_, v, x in places:
        if cp.holds(b, band):
            c = _curve(b, band, w_)
            b.add("end_piece", cp.sid(b, "last", c), "%s: %s kt from %s degC" % (c, v, x), curve=c,
                  applies="T>=%s" % x, coefs={"c0": v})


def _open_inversions(b, t):
    desc = b.descriptor
    bound = F(find(r"a lighter row lies at most ([\d.]+) kt above its heavier neighbour", t).group(1))

    def allow(band):
        return cells.dec(min(bound, F(NEIGHBOUR_MOST.get(band, bound))) + F(tol("100")))
    orders.open_inversions(b, cells.find(t, "lighter row", "heavier row", "above from"), *WINDOW, meet_tol=MEET_TOL,
                           tol=tol, allow=lambda band: allow(band))


# --- what the sheet says of the whole chart ------------------------------------------------

def prose(b, t):
    allc = sheet_curves(b)
    own = b.descriptor.curves()
    # degrees, pieces a row, breakpoints
    m = find(r"Each piece is c0 \+ c1·T \+ c2·T² \+ c3·T³, of degree 0 to (\d), evaluated in double precision\. A row "
             r"has (\d) to (\d) pieces\.", t)
    deg, few, most = m.groups()
    m = find(r"Breakpoints are multiples of (\d+) °C from (-?\d+) to (-?\d+) °C", t)
    step, lo, hi = m.groups()
    b.add("census", cp.sid(b, "rows"), "degree 0 to %s; breakpoints multiples of %s from %s to %s degC" % (
        deg, step, lo, hi), curves=allc, max_degree=int(deg), bp_grid={"from": int(lo), "step": int(step), "off": []},
        bp_range=[lo, hi])
    b.add("count_ranges", cp.sid(b, "pieces_a_row"), "a row has %s to %s pieces" % (few, most),
          groups=[[c] for c in allc], ranges={"pieces": [few, most]}, merge_equal=True)
    m = find(r"Size: (\d+) pieces \(adjacent pieces with the same polynomial counted as one\): (\d+) constant, (\d+) "
             r"linear, (\d+) quadratic and (\d+) cubic", t)
    n, *by = (int(x) for x in m.groups())
    if sum(by) != n:
        raise ValueError("size: %d pieces, by degree %s" % (n, by))
    b.add("census", cp.sid(b, "size"), "%d pieces: %d constant, %d linear, %d quadratic, %d cubic" % (n, *by),
          curves=allc, pieces=n, degrees={str(d): k for d, k in enumerate(by)}, merge_equal=True)
    _coefficients(b, t, allc, n - by[0])
    m = find(r"where the five-decimal coefficients leave a step there, it is at most ([\d.]+) kt", t)
    b.add("continuity", cp.sid(b, "joins"), "adjacent pieces meet; a step the five-decimal coefficients leave at most "
          "%s kt" % m.group(1), curves=allc, tol=m.group(1))
    b.add("joins_exact", cp.sid(b, "joins_exact"), "adjacent pieces meet at their breakpoint, but where five-decimal "
          "coefficients leave a step", curves=allc, literal_decimals=5, tol=m.group(1))
    # the cubics: exactly those listed
    cubics = [[c, lo_] for c, lo_, _ in _listed_pieces(b, cells.find(t, "row (lb)", "oat from", "oat below", "c3"))]
    b.add("degree_places", cp.sid(b, "cubics"), "c3 only in the cubic pieces listed", curves=allc, degree=3,
          pieces=sorted(cubics))
    # the level and sloped ends, as counts of the whole chart
    cold = sorted(s["curve"] for s in _all_ends(b, "T<"))
    warm = sorted(s["curve"] for s in _all_ends(b, "T>=") if set(s["coefs"]) == {"c0"})
    b.add("census", cp.sid(b, "cold_ends"), "every row begins with a constant piece but the %d listed" % len(cold),
          curves=allc, cold_sloped=cold)
    b.add("census", cp.sid(b, "last_const"), "every row ends with a linear piece but the %d listed" % len(warm),
          curves=allc, last_const=warm)
    b.add("placement", cp.sid(b, "last_degrees"), "every last piece a line but the %d constants" % len(warm),
          curves=allc, rules=[{"select": {"position": "last"}, "degrees": [0, 1],
                               "counts": {"0": len(warm), "1": len(allc) - len(warm)}}])
    m = find(r"Turning pieces: (\d+) curved pieces have an extremum strictly inside their range", t)
    b.add("behaviour_counts", cp.sid(b, "turning_count"), "%s curved pieces turn strictly inside their range" % m.group(1),
          curves=allc, window=list(WINDOW), turning={"count": int(m.group(1))})
    _not_held(b, t)
    _neighbours(b, t)
    _weight_order(b, t)


def _coefficients(b, t, allc, sloped):
    m = find(r"c0 in whole knots except (.*?); c1 mostly in tenths, from (-?[\d.]+) to (-?[\d.]+), with the quarters "
             r"(.*?) and the five-decimal values (.*?) \(with either sign\); c2 in hundredths, from (-?[\d.]+) to "
             r"(-?[\d.]+); c3 only in the cubic pieces", t)
    c0s, c1lo, c1hi, quarters, fifths, c2lo, c2hi = m.groups()
    c0s, quarters, fifths = (re.split(r", | and ", x) for x in (c0s, quarters, fifths))
    b.add("coef_set", cp.sid(b, "c0"), "c0 in whole knots except %s" % ", ".join(c0s), curves=allc, coef="c0",
          multiples=["1"], values=c0s)
    b.add("coef_examples", cp.sid(b, "c0_examples"), "the c0 exceptions %s" % ", ".join(c0s), curves=allc, coef="c0",
          values=c0s)
    b.add("coef_set", cp.sid(b, "c1"), "c1 in tenths, the quarters and the five-decimal values", curves=allc,
          coef="c1", multiples=["0.1"], values=quarters + fifths, min_degree=1)
    b.add("coef_magnitudes", cp.sid(b, "c1_values"), "c1 takes the quarters %s and the five-decimal values %s" % (
        ", ".join(quarters), ", ".join(fifths)), curves=allc, coefs=["c1"], min_degree=1, values=quarters + fifths)
    b.add("decimal_share", cp.sid(b, "c1_tenths"), "c1 mostly in tenths: more than half of the %d pieces of degree 1 "
          "to 3" % sloped, curves=allc, coef="c1", decimals=1, count=[sloped // 2 + 1, None], min_degree=1)
    b.add("coef_extent", cp.sid(b, "c1_extent"), "c1 from %s to %s" % (c1lo, c1hi), curves=allc, coef="c1",
          min=c1lo, max=c1hi)
    b.add("coef_set", cp.sid(b, "c2"), "c2 in hundredths", curves=allc, coef="c2", multiples=["0.01"], min_degree=2)
    b.add("coef_extent", cp.sid(b, "c2_extent"), "c2 from %s to %s" % (c2lo, c2hi), curves=allc, coef="c2",
          min=c2lo, max=c2hi, min_degree=2)


def _listed_pieces(b, table):
    """(curve, from, below) of a piece list, every band of the sheet."""
    cap, header, rows = table
    cb, cw, cf, cu = (cells.column(header, w) for w in ("band", "row", "from", "below"))
    return [(_curve(b, r[cb], cells.clean(r[cw])), cells.clean(r[cf]), cells.clean(r[cu])) for r in rows]


def _all_ends(b, side):
    """The sheet's end pieces of the chart's curves (band 6000 has none listed in either sheet)."""
    return [s for s in b.cat["statements"] if s["kind"] == "end_piece" and s["applies"].startswith(side)
            and not s.get("interpretation", "").startswith("derived") and s["curve"] in sheet_curves(b)]


def _not_held(b, t):
    proc = PROCEDURES[b.cat["chart"]]
    m = find(r"A band not held(?: \(for example ([^)]*)\)|: an argument of (\d+) or more .*?, or any other value such as "
             r"(\d+) or (\d+))", t)
    listed = re.split(r", | or ", m.group(1)) if m.group(1) else \
        [str(x) for x in range(int(m.group(2)), 15001, 1000)] + [m.group(3), m.group(4)]
    listed += [x for x in re.findall(r"(\d+\.\d+) selects nothing", t)]
    b.add("band_not_held", cp.sid(b, "not_held"), "a band not held (%s) leaves ChartResult at 0, every slot as it "
          "was, and calls nothing" % ", ".join(listed), procedure=proc, bands=listed, preset="123.5", value="0")
    m = find(r"Band 6000 (?:of this chart )?is the same as band 6000 of `(ChartV1\w+)`", t)
    cp.shared_band(b, [proc, m.group(1)], {"from": "-60", "to": "60", "step": "0.5"})


def _neighbours(b, t):
    """The sheet's bound on a lighter row over its heavier neighbour, band by band (band 6000 the tighter of the
    two sheets'), the pairs of table (g) free beyond their onsets (their own statements hold them there)."""
    desc = b.descriptor
    m = find(r"Between (-?\d+) and (-?\d+) °C, apart from the cases of table \(g\), a lighter row lies at most ([\d.]+) "
             r"kt above its heavier neighbour", t)
    lo, hi, bound = m.groups()
    opened = [s for s in b.cat["statements"] if s["kind"] == "onset_crossing"]
    by_bound = {}
    for band in desc.bands:
        by_bound.setdefault(cells.dec(min(F(bound), F(NEIGHBOUR_MOST.get(band, bound)))), []).append(band)
    for kt, bands in sorted(by_bound.items()):
        pairs, exceptions = [], []
        for band in bands:
            row = [desc.curve(band, k) for k in desc.slots]
            pairs += [[h, l] for h, l in zip(row, row[1:])]
            for s in opened:
                if s["under"] in row and s["over"] in row:
                    exceptions.append({"pair": [s["under"], s["over"]], "from": s["at"]} if s["side"] == "above" else
                                      {"pair": [s["under"], s["over"]], "from": lo, "to": s["at"]})
        b.add("pair_order", cp.sid(b, "neighbours", kt), "between %s and %s degC, but for table (g), a lighter row at "
              "most %s kt above its heavier neighbour (bands %s)" % (lo, hi, kt, ", ".join(map(str, bands))),
              pairs=pairs, lo=lo, hi=hi, tol="0", allow=cells.dec(F(kt) + F(tol("100"))),
              exceptions=sorted(exceptions, key=lambda e: e["pair"]))


def _weight_order(b, t):
    """Our own: no lighter row more than ACROSS_MOST above any heavier one of its band, but across a table-(g) pair past
    its onset. A pair may lie across a cold and a warm one, so the cold stretch (below the cold onsets) and the
    rest are two statements, each pair free across a table-(g) pair of its side."""
    desc = b.descriptor
    opened = [s for s in b.cat["statements"] if s["kind"] == "onset_crossing"]
    cold = max([F(s["at"]) for s in opened if s["side"] == "below"], default=None)
    windows = [("cold", WINDOW[0], cells.dec(cold), "below"), ("across", cells.dec(cold), WINDOW[1], "above")] \
        if cold is not None else [("across", WINDOW[0], WINDOW[1], "above")]
    for name, lo, hi, side in windows:
        pairs, exceptions = [], {}
        for band in desc.bands:
            row = [desc.curve(band, k) for k in desc.slots]
            for i in range(len(row)):
                for j in range(i + 1, len(row)):
                    pairs.append([row[i], row[j]])
                    froms = [F(s["at"]) if side == "above" else F(lo) for s in opened if s["side"] == side
                             and s["over"] in row[i:j + 1] and s["under"] in row[i:j + 1]]
                    if froms:  # free from the earliest onset across it on
                        exceptions[i, j, band] = {"pair": [row[i], row[j]], "from": cells.dec(min(froms))}
        b.add("pair_order", cp.sid(b, name), "our own: no lighter row more than %s kt above a heavier one of its band "
              "from %s to %s degC" % (ACROSS_MOST, lo, hi), pairs=pairs, lo=lo, hi=hi, tol="0", allow=ACROSS_MOST,
              exceptions=sorted(exceptions.values(), key=lambda e: e["pair"]), origin="physical",
              interpretation="the largest excess of a lighter row over a heavier one outside table (g) is 2 kt in the "
                             "stated values and 2.1414 kt between fixed pieces (band 5000 at -8.8 degC: the 23000-lb "
                             "row's cubic over the 33000-lb row's turning piece); two neighbour reversals of the "
                             "sheet's bound would give more")


def models(ev):
    """Both charts as their procedures run them."""
    return cp.chart_models(ev, PROCEDURES)


def generate(cat):
    """The pair designed as one by the speed designer, seeded through the stated values."""
    return cp.generate(cat, None)
