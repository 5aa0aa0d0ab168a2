"""Takeoff distance, flaps 0, slush group, bands 0 to 6000 ft (band 6000 also
serves the high chart): the tables through the sheet adapters, the prose as
statements of the generic kinds."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import shapes as from_sheet_shapes, values, cells, pieces, orders
from chartgen.core import sheet
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.distance.run import designed
from chartgen.core.sheet import section
from charts import cntam2_pair as cp
from charts.common import find

DESC = descriptor.load("tofl_cntam2_f00_lo")
HIGH = descriptor.load("tofl_cntam2_f00_hi")


def build(doc):
    t = section(doc, DESC.sections[0])
    high = section(doc, HIGH.sections[0])
    b = Builder.for_chart(DESC.chart)
    c = DESC.curve
    shapes = from_sheet_shapes.breakpoint_bullets(b, t)
    # band 6000 is this chart's; the high chart's sheet states it too
    from_sheet_shapes.same_breakpoints(HIGH, shapes, from_sheet_shapes.breakpoint_bullets(Builder.for_chart(HIGH.chart), high), "the high chart")
    values.values(b, cells.find(t, "band (ft)", "35650", caption="15 °C"))
    values.values(b, cells.find(t, "slot", "weight (lb)", "°C", caption="Band 0"))
    table = cells.find(t, "t range", "c0", caption="band 0")
    pieces.pieces(b, table, c(*cells.caption_curve(table[0])), shape=False)
    values.values(b, cells.find(high, "band (ft)", "35650", caption="15 °C"))
    values.values(b, cells.find(high, "slot", "weight (lb)", "°C", caption="Band 6000"))
    inv = cells.find(t, "band", "lighter row", "from")
    m = find(r"between (-?[\d.]+) and (-?[\d.]+) °C a lighter row lies above a heavier one", t)
    window = (m.group(1), m.group(2))
    places = orders.inversion_rows(b, inv, *window, complete=True,
                               interpretation="the table lists every place where a lighter row lies above a heavier "
                                              "one; every other neighbouring pair keeps its order")
    # the high chart's sheet lists the places of band 6000 too: both lists must agree
    theirs = orders.inversion_rows(Builder.for_chart(DESC.chart), cells.find(high, "band", "lighter row", "from"), *window)
    shared = [p for p in places if p[0] in HIGH.shared_bands]
    if sorted(shared) != sorted(p for p in theirs if p[0] in HIGH.shared_bands):
        raise ValueError("band 6000: the two sheets list different places: %s, %s" % (shared, theirs))
    onsets(b)
    prose(b, t, shapes)
    cp.against(b, "tofl_f00_lo", "above", "a contaminated takeoff distance is never shorter than the dry one at the same "
               "band, weight and temperature", "-50", "55", step="5", theirs=lambda band, slot: "b%d.s%d" % (band, slot))
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return b.cat


# Statements the designed table does not meet yet, with the reason.
PENDING = {}


# Onsets of the inversion table that the stated values rule out: (heavier, lighter row): (stated onset, the onset
# the stated values give, why). The order up to the stated onset is the weaker statement (a conflict); the order
# before the free stretch is held up to the onset the values give.
ONSETS = {("b06000.s01", "b06000.s02"): ("41.28", "41.2727", "band 6000: the 35450-lb row is linear from 0 degC "
          "through 15944, 18710 and 21476 ft at 15, 30 and 45 degC, the 35000-lb row from 5 degC through 15655, 18586 "
          "and 21517 ft; they meet at 454/11 = 41.27273 degC, not at 41.28 (to 0.01)")}


def onsets(b):
    for s in list(b.cat["statements"]):
        for e in s.get("exceptions", []):
            key = tuple(e["pair"])
            if key not in ONSETS or e["from"] != ONSETS[key][0] or e.get("reversed") or s["kind"] != "pair_order":
                continue
            stated, got, why = ONSETS[key]
            e["from"] = got
            s["interpretation"] = s.get("interpretation", "") + "; the %s over %s stretch from %s degC, where the " \
                "stated values put it (the stated %s is a conflict)" % (key[1], key[0], got, stated)
            b.add("pair_order", "%s.onset.%s.%s" % (DESC.chart, key[1], key[0]), "%s not above %s up to the stated "
                  "onset %s degC" % (key[1], key[0], stated), pairs=[list(key)], lo=s["lo"],
                  hi=cells.dec(F(stated) - F(s["tol"])), tol="0", conflict=why)


def prose(b, t, shapes):
    """The chart's prose, sentence by sentence."""
    curves = DESC.curves()
    _pieces_ends_and_joins(b, t, curves)
    _pieces_given_in_full(b, t, curves)
    _falls(b, t, curves)
    _breakpoint_of_equal_pieces(b, t)
    tx = t.replace("−", "-")
    _end_piece_values(b, tx, shapes)
    _weight_interpolation(b, tx)
    _altitude_interpolation(b, tx)


def _pieces_ends_and_joins(b, t, curves):
    """The chart's pieces by degree and breakpoints per curve, linear ends, the joins."""
    m = find(r"The chart holds (\d+) pieces: (\d+) quadratic, (\d+) linear and (\d+) cubic; none is constant", t)
    n, q, lin, cub = (int(x) for x in m.groups())
    m2 = find(r"\(n from (\d+) to (\d+)\)", t)
    b.add("census", "%s.census.chart" % DESC.chart, "the chart: %d pieces, %d quadratic, %d linear, %d cubic, none "
          "constant or above degree 3; 6 to 11 breakpoints a curve" % (n, q, lin, cub), curves=curves, pieces=n,
          degrees={"0": 0, "1": lin, "2": q, "3": cub}, max_degree=3, bp_count=[int(m2.group(1)), int(m2.group(2))])
    for end in ("first", "last"):
        b.add("end_slope_rule", "%s.ends.%s" % (DESC.chart, end), "the %s piece of every curve is linear" % end,
              curves=curves, end=end)
    tol = find(r"Adjacent pieces agree within ([\d.]+) ft", t).group(1)
    b.add("continuity", "%s.joins" % DESC.chart, "adjacent pieces agree within %s ft at every breakpoint" % tol,
          curves=curves, tol=tol)


def _pieces_given_in_full(b, t, curves):
    """The two cubic pieces and the dipping band-5000 piece, given in full."""
    c = DESC.curve
    m = find(r"both for (-?\d+) ≤ T < (-?\d+): band (\d+), slot (\d+) \(\d+ lb\): ([^;]+); band (\d+), slot (\d+) "
             r"\(\d+ lb\): ([^;]+?)\.(?:\s|$)", t.replace("−", "-"))
    lo, hi = m.group(1), m.group(2)
    for band, slot, text in ((m.group(3), m.group(4), m.group(5)), (m.group(6), m.group(7), m.group(8))):
        _piece(b, c(int(band), int(slot)), lo, hi, text, "the cubic piece of band %s, slot %s" % (band, slot))
    b.add("degree_places", "%s.cubics" % DESC.chart, "the two cubic pieces", curves=curves, degree=3,
          pieces=[[c(int(m.group(3)), int(m.group(4))), lo], [c(int(m.group(6)), int(m.group(7))), lo]])
    m = find(r"At band (\d+) the (\d+)-lb piece for (-?\d+) ≤ T < (-?\d+) is ([^,]+), which dips", t.replace("−", "-"))
    _piece(b, c(int(m.group(1)), cells.weight_slot(DESC, m.group(2))), m.group(3), m.group(4), m.group(5),
           "band %s, %s lb: the dipping piece" % (m.group(1), m.group(2)))


def _falls(b, t, curves):
    """The curves that fall, by how much, and the example row's values."""
    c = DESC.curve
    m = find(r"(\d+) of the (\d+) curves fall over some stretch between (-?\d+) and (\d+) °C, the light rows most, by "
             r"up to about (\d+) ft \(for example band (\d+), (\d+) lb: ([\d.]+) ft near ([\d.]+) °C, ([\d.]+) ft at "
             r"(\d+) °C, ([\d.]+) ft at (\d+) °C, ([\d.]+) ft at (\d+) °C\)", t.replace("−", "-"))
    if int(m.group(2)) != len(curves):
        raise ValueError("%s curves stated" % m.group(2))
    win = [m.group(3), m.group(4)]
    b.add("behaviour_counts", "%s.falls" % DESC.chart, "%s of the %s curves fall over some stretch between %s and %s "
          "degC, by up to about %s ft" % (m.group(1), m.group(2), win[0], win[1], m.group(5)), curves=curves,
          window=win, falling=int(m.group(1)), falls={"most": m.group(5), "tol": "50"},
          interpretation="\"about 300 ft\": the largest fall within 50 ft of 300 ft")
    ex = c(int(m.group(6)), cells.weight_slot(DESC, m.group(7)))
    b.add("extreme_at", "%s.falls.example.top" % DESC.chart, "band %s, %s lb: %s ft near %s degC, where it starts "
          "to fall" % (m.group(6), m.group(7), m.group(8), m.group(9)), curve=ex, which="max", lo="10", hi="20",
          at=m.group(9), tol="0.5", value=m.group(8), value_tol="0.05",
          interpretation="\"near 14.5 °C\": the highest value between 10 and 20 degC lies within 0.5 degC of it")
    for v, x in ((m.group(10), m.group(11)), (m.group(12), m.group(13)), (m.group(14), m.group(15))):
        values.value_statement(b, ex, x, v, "band %s, %s lb: %s ft at %s degC" % (m.group(6), m.group(7), v, x), "0.05")


def _breakpoint_of_equal_pieces(b, t):
    """The breakpoint where both neighbouring pieces give one value."""
    c = DESC.curve
    m = find(r"band (\d+), slot (\d+) at (-?\d+) °C uses [^;]+; both neighbouring pieces give (\d+) ft", t)
    b.add("breakpoint", "%s.bp.%s.t%s" % (DESC.chart, c(int(m.group(1)), int(m.group(2))), m.group(3)),
          "band %s, slot %s at %s degC: both neighbouring pieces give %s ft" % m.groups(),
          curve=c(int(m.group(1)), int(m.group(2))), x=m.group(3), below=m.group(4), above=m.group(4),
          tol=DESC.tol("value"))


def _end_piece_values(b, tx, shapes):
    """Values on the end pieces, and the last piece the sheet writes out."""
    c = DESC.curve
    m = find(r"band (\d+), (\d+) lb yields (\d+) ft at (-?\d+) °C \(([^)]+)\) and (\d+) ft at (\d+) °C \(([^)]+)\); "
             r"band (\d+), (\d+) lb yields (\d+) ft at (\d+) °C \(([^)]+)\)", tx)
    for band, w, v, x in ((m.group(1), m.group(2), m.group(3), m.group(4)), (m.group(1), m.group(2), m.group(6),
                                                                              m.group(7)),
                          (m.group(9), m.group(10), m.group(11), m.group(12))):
        values.value_statement(b, c(int(band), cells.weight_slot(DESC, w)), x, v, "band %s, %s lb at %s degC: %s ft (end piece)" % (
            band, w, x, v), DESC.tol("value"))
    end = c(int(m.group(9)), cells.weight_slot(DESC, m.group(10)))
    coefs, _ = sheet.poly(m.group(13), "T")
    b.add("end_piece", "%s.end.%s" % (DESC.chart, end), "band %s, %s lb: the last piece %s" % (
        m.group(9), m.group(10), m.group(13)), curve=end, applies="T>=%s" % shapes[end][-1],
          coefs={"c%d" % k: v for k, v in sorted(coefs.items())})


def _weight_interpolation(b, tx):
    """Results of the weight interpolation, the broken weight order's included."""
    m = find(r"Weights are interpolated and extrapolated by `InterpWeight`: band (\d+) at (\d+) °C yields (.*?)\.\n", tx)
    items = re.findall(r"([\d.]+) ft at (\d+) lb", m.group(3))
    for v, w in items:
        # a figure with decimals is read to its last one: 9906.9 is the rows' 9906.888... rounded
        tol = max(F(DESC.tol("value")), F(1, 2 * 10 ** len(v.partition(".")[2]))) if "." in v else None
        values.result(b, int(m.group(1)), int(w), m.group(2), v, "band %s at %s degC, %s lb: %s ft after the weight "
                  "interpolation" % (m.group(1), m.group(2), w, v), tol=tol and cells.dec(tol))
    m = find(r"band (\d+) at (\d+) °C yields (\d+) ft at (\d+) lb and (\d+) ft at (\d+) lb", tx)
    for v, w in ((m.group(3), m.group(4)), (m.group(5), m.group(6))):
        values.result(b, int(m.group(1)), int(w), m.group(2), v, "broken weight order: band %s at %s degC, %s lb: %s ft" % (
            m.group(1), m.group(2), w, v))


def _altitude_interpolation(b, tx):
    """The entry's value between two bands."""
    c = DESC.curve
    m = find(r"at (\d+) °C and (\d+) lb the bands (\d+) and (\d+) yield (\d+) and (\d+) ft, so the entry's value at "
             r"(\d+) ft is (\d+) ft", tx)
    x, w, b1, b2, v1, v2, alt, v = m.groups()
    s = cells.weight_slot(DESC, w)
    for band, val in ((b1, v1), (b2, v2)):
        values.value_statement(b, c(int(band), s), x, val, "band %s at %s degC, %s lb: %s ft" % (band, x, w, val), DESC.tol("value"))
    f = (F(alt) - int(b1)) / (int(b2) - int(b1))
    b.add("combo", "%s.pair.b%s.b%s" % (DESC.chart, b1, b2), "%s lb at %s degC: %s ft at %s ft between the bands %s "
          "and %s" % (w, x, v, alt, b1, b2), terms=[{"curve": c(int(b1), s), "x": x, "weight": cells.dec(1 - f)},
                                                   {"curve": c(int(b2), s), "x": x, "weight": cells.dec(f)}],
          value=v, tol=DESC.tol("value"),
          interpretation="the entry interpolates linearly in altitude between its two bands")


def _piece(b, curve, lo, hi, text, source):
    coefs, _ = sheet.poly(text, "T")
    b.add("piece_between", "%s.given.%s.t%s" % (DESC.chart, curve, lo), "%s: %s on [%s, %s)" % (
        source, text, lo, hi), curve=curve, lo=lo, hi=hi, coefs={"c%d" % k: v for k, v in sorted(coefs.items())})


def design():
    """Both charts at once (band 6000 is one table for both), shaped like the
    dry-runway rows of the same band and weight."""
    return designed([DESC.chart, HIGH.chart], like=["tofl_f00_lo@63fd4602927b", "tofl_f00_hi@63fd4602927b"], spread=2, rounds=14)


def generate(cat):
    return design()[cat["chart"]]
