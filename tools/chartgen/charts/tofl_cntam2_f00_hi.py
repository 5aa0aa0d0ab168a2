"""Takeoff distance, flaps 0, slush group, bands 7000 to 10000 ft (band 6000
is the low chart's, read by this one's statements about the whole chart):
the tables through the sheet adapters, the prose as statements of the
generic kinds."""
import re

from chartgen.statements.from_sheet import shapes as from_sheet_shapes, values, cells, pieces, orders
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section
from charts import cntam2_pair as cp
from charts.common import find

DESC = descriptor.load("tofl_cntam2_f00_hi")
LOW = descriptor.load("tofl_cntam2_f00_lo")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    shapes = from_sheet_shapes.breakpoint_bullets(b, t)
    values.values(b, cells.find(t, "band (ft)", "35650", caption="15 °C"))
    table = cells.find(t, "t range", "c0", caption="band 9000")
    pieces.pieces(b, table, DESC.curve(*cells.caption_curve(table[0])), shape=False)
    m = find(r"between (-?[\d.]+) and (-?[\d.]+) °C a lighter row lies above a heavier one", t)
    orders.inversion_rows(b, cells.find(t, "band", "lighter row", "from"), m.group(1), m.group(2), complete=True,
                      interpretation="the table lists every place where a lighter row lies above a heavier one; "
                                     "every other neighbouring pair keeps its order")
    prose(b, t, shapes)
    cp.against(b, "tofl_f00_hi", "above", "a contaminated takeoff distance is never shorter than the dry one at the same "
               "band, weight and temperature", "-50", "55", step="5", theirs=lambda band, slot: "b%d.s%d" % (band, slot))
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return b.cat


# Statements the designed table does not meet yet, with the reason.
PENDING = {}


def prose(b, t, shapes):
    c = DESC.curve
    # statements about the whole chart take in band 6000, which the low chart holds
    curves = [LOW.curve(band, s) for band in DESC.shared_bands for s in DESC.slots] + DESC.curves()
    m = find(r"The chart holds (\d+) pieces, (\d+) linear and (\d+) quadratic; none is constant, cubic", t)
    n, lin, q = (int(x) for x in m.groups())
    b.add("census", "%s.census.chart" % DESC.chart, "the chart: %d pieces, %d linear, %d quadratic, none constant, "
          "cubic or of higher degree" % (n, lin, q), curves=curves, pieces=n, degrees={"0": 0, "1": lin, "2": q},
          max_degree=2)
    for end in ("first", "last"):
        b.add("end_slope_rule", "%s.ends.%s" % (DESC.chart, end), "the %s piece of every curve is linear" % end,
              curves=curves, end=end)
    tol = find(r"Adjacent pieces agree within ([\d.]+) ft", t).group(1)
    b.add("continuity", "%s.joins" % DESC.chart, "adjacent pieces agree within %s ft at every breakpoint" % tol,
          curves=curves, tol=tol)
    most = int(find(r"a few carry up to (\w+) \(for example", t).group(1).replace("six", "6"))
    b.add("precision", "%s.decimals" % DESC.chart, "every coefficient has at most %d decimals" % most,
          curves=curves, decimals={"c0": most, "c1": most, "c2": most},
          interpretation="\"most have one or two decimals\" binds nothing countable; \"up to six\" bounds them all")
    # the steep last pieces of band 7000
    m = find(r"In band (\d+) the last pieces of slots (\d+) to (\d+) \(\d+ to \d+ lb, from (\d+) °C up\) rise by "
             r"([\d, and]+) ft per °C, against (\d+) and (\d+) ft per °C in the neighbouring rows of (\d+) and (\d+) lb",
             t)
    band = int(m.group(1))
    slopes = re.split(r", | and ", m.group(5))
    slots = list(range(int(m.group(2)), int(m.group(3)) + 1))
    if len(slopes) != len(slots):
        raise ValueError("%d slopes for %d slots" % (len(slopes), len(slots)))
    for s, k in zip(slots, slopes):
        b.add("end_slope", "%s.end.%s" % (DESC.chart, c(band, s)), "band %d, slot %d: the last piece rises %s ft per "
              "degC from %s degC" % (band, s, k, m.group(4)), curve=c(band, s), end="last", slope=k, bp=m.group(4))
    for w, k in ((m.group(8), m.group(6)), (m.group(9), m.group(7))):
        cv = c(band, cells.weight_slot(DESC, w))
        b.add("end_slope", "%s.end.%s" % (DESC.chart, cv), "band %d, %s lb: the last piece rises %s ft per degC" % (
            band, w, k), curve=cv, end="last", slope=k, bp=shapes[cv][-1])
    # falls
    m = find(r"(\d+) of the (\d+) curves fall over some stretch between (-?\d+) and (\d+) °C, by up to about (\d+) ft "
             r"\(for example band (\d+), (\d+) lb: (\d+) ft at (\d+) °C, (\d+) ft at (\d+) °C\)", t)
    if int(m.group(2)) != len(curves):
        raise ValueError("%s curves stated" % m.group(2))
    b.add("behaviour_counts", "%s.falls" % DESC.chart, "%s of the %s curves fall over some stretch between %s and %s "
          "degC, by up to about %s ft" % m.groups()[:5], curves=curves, window=[m.group(3), m.group(4)],
          falling=int(m.group(1)), falls={"most": m.group(5), "tol": "25"},
          interpretation="\"about 100 ft\": the largest fall within 25 ft of 100 ft")
    ex = LOW.curve(int(m.group(6)), cells.weight_slot(DESC, m.group(7)))
    for v, x in ((m.group(8), m.group(9)), (m.group(10), m.group(11))):
        values.value_statement(b, ex, x, v, "band %s, %s lb: %s ft at %s degC, falling" % (m.group(6), m.group(7), v, x),
                  DESC.tol("value"))
    # edge cases
    m = find(r"band (\d+), slot (\d+) \(\d+ lb\) at (-?\d+) °C holds (\d+) ft, while just below -?\d+ °C it tends to "
             r"(\d+) ft; band (\d+), slot (\d+) \(\d+ lb\) at (-?\d+) °C holds (\d+) ft, while the piece below reaches "
             r"(\d+) ft", t)
    for band, s, x, above, below in (m.groups()[:5], m.groups()[5:]):
        cv = (LOW if int(band) in DESC.shared_bands else DESC).curve(int(band), int(s))
        b.add("breakpoint", "%s.bp.%s.t%s" % (DESC.chart, cv, x), "band %s, slot %s at %s degC: %s ft, the piece "
              "below %s ft" % (band, s, x, above, below), curve=cv, x=x, below=below, above=above,
              tol=DESC.tol("value"))
    m = find(r"band (\d+), (\d+) lb yields ([\d.]+) ft at (-?\d+) °C and ([\d.]+) ft at (-?\d+) °C", t)
    for v, x in ((m.group(3), m.group(4)), (m.group(5), m.group(6))):
        values.value_statement(b, c(int(m.group(1)), cells.weight_slot(DESC, m.group(2))), x, v, "band %s, %s lb at %s degC: %s ft "
                  "(end piece)" % (m.group(1), m.group(2), x, v), DESC.tol("value"))
    m = find(r"Weights beyond the grid are extrapolated by `InterpWeight`: band (\d+) at (\d+) °C yields (.*?)\.\n", t)
    for v, w in re.findall(r"([\d.]+) ft at (\d+) lb", m.group(3)):
        values.result(b, int(m.group(1)), int(w), m.group(2), v, "band %s at %s degC, %s lb: %s ft after the weight "
                  "interpolation" % (m.group(1), m.group(2), w, v))


def generate(cat):
    from charts.tofl_cntam2_f00_lo import design
    return design()[cat["chart"]]
