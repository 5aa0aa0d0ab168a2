"""V2, flaps 0, every contaminated runway, bands 0 to 6000 ft (band 6000 also
serves the high chart): the tables through the sheet adapters, the prose as
statements of the generic kinds (charts/v2_cntam2_f00_hi.py states what
the sheet says of both charts)."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import census, values as from_sheet_values, cells, orders, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section
from charts import cntam2_pair as cp
from charts.common import find

DESC = descriptor.load("v2_cntam2_f00_lo")


def build(doc, chart=DESC.chart):
    desc = descriptor.load(chart)
    t = section(doc, desc.sections[0])
    b = Builder.for_chart(chart)
    census.census(b, cells.find(t, "band", "breakpoints"))
    from_sheet_values.values(b, cells.find(t, "band", "35650", caption="15 °C"))
    from_sheet_values.values(b, cells.find(t, "oat (°c)", "35650", caption="0 ft"))
    table = cells.find(t, "t (°c)", "value", caption="Example of form")
    band = cells.caption_band(table[0])
    if cp.holds(b, band):
        pieces.pieces(b, table, cp.curve(b, band, find(r"(\d+) lb", table[0]).group(1)))
    prose(b, t)
    return b.cat


def prose(b, t):
    """The chart's prose, sentence by sentence."""
    tol = b.descriptor.tol("value")
    m = find(r"between (-?\d+) and (\d+) °C every slot lies between (\d+) and (\d+) kt", t)
    cp.ranges(b, m.group(1), m.group(2), m.group(3), m.group(4), "between %s and %s degC within %s .. %s kt" %
              m.groups())
    window = (m.group(1), m.group(2))
    if cp.states_pair(b):
        b.add("continuity", cp.sid(b, "joins"), "neighbouring pieces always meet: every slot is continuous",
              curves=cp.all_curves(b), tol="0.0001",
              interpretation="the coefficients carry 5 to 9 decimals, so pieces meet to 0.0001 kt")
        _kinds_of_pieces(b, t)
        _sloped_end_pieces(b, t)
    _lighter_above_heavier(b, t, window)
    _pieces_that_rise_or_dip(b, t, tol)
    _worked_example_and_edge_cases(b, t, tol)


def _kinds_of_pieces(b, t):
    """Kinds of pieces, over both charts: the slopes, the curved pieces' coefficients,
    pieces by kind per band, whole constants."""
    m = find(r"value usually changes by a linear ramp of \+([\d.]+) or -([\d.]+) kt per °C", t)
    slopes = [m.group(1), "-" + m.group(2)]
    others = re.findall(r"([-+][\d.]+) \(band (\d+) ft, (\d+) lb, ([^)]*)\)",
                        find(r"Other slopes: (.*?)\. A few", t).group(1))
    b.add("census", cp.sid(b, "slopes"), "every line rises or falls 0.2 kt per degC, but %s" % "; ".join(
        "%s in band %s ft, %s lb" % o[:3] for o in others), curves=cp.all_curves(b),
          slopes=slopes + [o[0].lstrip("+") for o in others])
    forms = []
    for k, band, w, span in others:
        m2 = re.fullmatch(r"(-?\d+) to (-?\d+) °C", span) or re.fullmatch(r"below (-?\d+) °C", span)
        lo_, hi_ = (m2.group(1), m2.group(2)) if m2.lastindex == 2 else (None, m2.group(1))
        b.add("form_counts", cp.sid(b, "slope", band, w), "band %s ft, %s lb: the one line of slope %s, %s" % (
            band, w, k, span), curves=cp.all_curves(b), forms=[{"degree": 1, "match": {"c1": k.lstrip("+")},
                                                                  "lo": lo_, "hi": hi_, "count": 1}])
    m = find(r"A few pieces are quadratic or cubic \(coefficients such as ([\d., ]+)\)", t)
    values = [v.strip() for v in m.group(1).split(",")]
    b.add("coef_magnitudes", cp.sid(b, "curved_coefs"), "the quadratic and cubic pieces hold coefficients such "
          "as %s" % ", ".join(values), curves=cp.all_curves(b), coefs=["c1", "c2", "c3"], min_degree=2,
          values=values, interpretation="written without signs (the example piece holds -0.43333 and "
                                        "-0.002666667): each value, up to its sign, is a coefficient of T, T^2 "
                                        "or T^3 of some quadratic or cubic piece")
    m = find(r"Per band, of (\d+) to (\d+) pieces over the 17 slots, (\d+) to (\d+) are constants, (\d+) to (\d+) "
             r"linear and at most (\d+) quadratic or cubic; band (\d+) ft has none of the latter", t)
    lo_desc, hi_desc = cp.pair(b.descriptor)
    groups = [[(lo_desc if bd in lo_desc.bands else hi_desc).curve(bd, s) for s in hi_desc.slots]
              for bd in lo_desc.bands + hi_desc.bands]
    g = [int(x) for x in m.groups()]
    b.add("count_ranges", cp.sid(b, "counts"), "per band %d to %d pieces, %d to %d constants, %d to %d linear, at "
          "most %d quadratic or cubic" % tuple(g[:7]), groups=groups,
          ranges={"pieces": [g[0], g[1]], "0": [g[2], g[3]], "1": [g[4], g[5]], "2,3": [None, g[6]]})
    b.add("degree_counts", cp.sid(b, "counts", "b%d" % g[7]), "band %d ft: no quadratic or cubic piece" % g[7],
          curves=groups[(lo_desc.bands + hi_desc.bands).index(g[7])], degrees={"2": 0, "3": 0})
    b.add("census", cp.sid(b, "whole_constants"), "the constants are whole knots", curves=cp.all_curves(b),
          whole_constants=True, interpretation="\"most pieces are constants in whole knots\": every constant "
                                               "piece is a whole number of knots")


def _sloped_end_pieces(b, t):
    """The sloped end pieces: exactly these."""
    lo_desc, hi_desc = cp.pair(b.descriptor)
    text = find(r"Seven end pieces are sloped lines that continue without limit: (.*?)\.\n", t).group(1)
    ends = []
    for part in text.split(";"):
        m = re.match(r"\s*band (\d+) ft, (.*)", part)
        for w, where, x, poly_ in re.findall(r"(\d+) lb (from|below) (-?\d+) °C: ([^,;]+?)(?:,|$| and)",
                                             m.group(2)):
            ends.append((m.group(1), w, where, x, poly_.strip()))
    if len(ends) != 7:
        raise ValueError("%d sloped end pieces read" % len(ends))
    names = []
    for band, w, where, x, text_ in ends:
        c = (lo_desc if int(band) in lo_desc.bands else hi_desc).curve(int(band), cells.weight_slot(hi_desc, w))
        names.append(c)
        b.add("end_piece", cp.sid(b, "end", c), "band %s ft, %s lb %s %s degC: %s" % (band, w, where, x, text_),
              curve=c, applies=("T>=%s" if where == "from" else "T<%s") % x, coefs=cp.coefs(text_))
    b.add("census", cp.sid(b, "sloped_ends"), "most end pieces are constants: only the seven listed are sloped",
          curves=cp.all_curves(b), sloped_ends=sorted(names))


def _lighter_above_heavier(b, t, window):
    """Lighter weights above the next heavier one at the warm end, and nowhere else."""
    text = find(r"a lighter weight has a higher V2 than the next heavier one at the warm end: (.*?)\. For the same", t)
    places = []
    for part in text.group(1).split(";"):
        m = re.match(r"\s*band (\d+) ft, (.*)", part)
        band = int(m.group(1))
        for light, heavy, onset in re.findall(r"(\d+) lb above (\d+) lb above (-?\d+) °C", m.group(2)):
            if cp.holds(b, band):
                places += cp.inverted(b, band, light, heavy, onset, "band %d ft: %s lb above %s lb above %s degC" % (
                    band, light, heavy, onset), window[1])
    orders.complete_order(b, places, window[0], window[1], "the list names every place where a lighter weight has "
                       "the higher V2")


def _pieces_that_rise_or_dip(b, t, tol):
    """Pieces that rise or dip inside their interval."""
    text = find(r"rise or dip inside their interval although both ends have the same or neighbouring values: (.*?)\.\n",
                t).group(1)
    for part in text.split(";"):
        part = part.strip()
        m = re.match(r"band (\d+) ft, (.*)", part)
        band, rest = m.group(1), m.group(2)
        # "band 7000 ft, 23000 lb, 15 to 25 °C and band 8000 ft, 23000 lb, 10 to 20 °C dip 1 kt in the middle"
        items = [(band, rest)]
        if " and band " in rest:
            first, second = rest.split(" and band ", 1)
            bd2, rest2 = re.match(r"(\d+) ft, (.*)", second).groups()
            verb = re.search(r" (dips? .*|rises? .*)$", rest2).group(1)
            items = [(band, first + " " + verb), (bd2, rest2)]
        for bd, r_ in items:
            if not cp.holds(b, bd):
                continue
            m = re.match(r"((?:\d+ lb(?: and )?)+), (-?\d+) to (-?\d+) °C,? (.*)", r_)
            lo_, hi_, what = m.group(2), m.group(3), m.group(4)
            for w in re.findall(r"(\d+) lb", m.group(1)):
                _turn(b, bd, w, lo_, hi_, what, part, tol)


def _worked_example_and_edge_cases(b, t, tol):
    """The worked example and the edge cases."""
    m = find(r"Worked example: band (\d+) ft, (\d+) °C, `GrossWeightLb` (\d+): .*?, V2 = ([\d.]+) kt", t)
    if cp.holds(b, m.group(1)):
        from_sheet_values.result(b, int(m.group(1)), int(m.group(3)), m.group(2), m.group(4), "worked example: band %s ft, %s degC, "
                  "%s lb: %s kt" % (m.group(1), m.group(2), m.group(3), m.group(4)))
    m = find(r"band (\d+) ft, (\d+) lb at exactly (\d+) °C: [^=]+= (\d+), which the piece below also gives", t)
    if cp.holds(b, m.group(1)):
        c = cp.curve(b, m.group(1), m.group(2))
        b.add("breakpoint", cp.sid(b, "bp", c, "t" + m.group(3)), "band %s ft, %s lb at exactly %s degC: %s kt from "
              "either piece" % m.groups(), curve=c, x=m.group(3), below=m.group(4), above=m.group(4), tol=tol)
    m = find(r"band (\d+) ft, (\d+) lb at exactly (\d+) °C: [^=]+= (\d+)\)", t)
    if cp.holds(b, m.group(1)):
        from_sheet_values.value_statement(b, cp.curve(b, m.group(1), m.group(2)), m.group(3), m.group(4), "band %s ft, %s lb at exactly %s "
                  "degC: %s kt, the piece above" % m.groups(), tol)
    m = find(r"\(band (\d+) ft, (\d+) lb at (\d+) °C: (\d+) kt\)", t)
    if cp.holds(b, m.group(1)):
        from_sheet_values.value_statement(b, cp.curve(b, m.group(1), m.group(2)), m.group(3), m.group(4), "band %s ft, %s lb at %s degC: %s "
                  "kt on its sloped end piece" % m.groups(), tol)


def _turn(b, band, w, lo, hi, what, source, tol):
    """A piece that rises or dips inside [lo, hi]: to a stated value at a
    stated temperature, by a stated amount, or in the middle."""
    c = cp.curve(b, band, w)
    which = "min" if what.startswith("dip") else "max"
    src = "band %s ft, %s lb, %s to %s degC: %s" % (band, w, lo, hi, what)
    m = re.search(r"(?:to|from [\d.]+ to) (about )?([\d.]+)(?: at (-?[\d.]+) °C)?", what)
    mid = cells.dec((F(lo) + F(hi)) / 2)
    if m:
        at = m.group(3) or mid
        b.add("extreme_at", cp.sid(b, "turn", c, "t" + lo), src, curve=c, which=which, lo=lo, hi=hi, at=at,
              tol="0.01" if m.group(3) else cells.dec((F(hi) - F(lo)) / 2), value=m.group(2),
              value_tol="0.005" if m.group(1) else tol,
              **({"interpretation": "\"about %s\": to 0.005 kt, somewhere inside the interval" % m.group(2)}
                 if m.group(1) else {}))
        return
    m = re.search(r"(?:rises?|dips?) (\d+) kt (?:at (-?[\d.]+) °C|in the middle)", what)
    at = m.group(2) or mid
    b.add("extreme_at", cp.sid(b, "turn", c, "t" + lo), src, curve=c, which=which, lo=lo, hi=hi, at=at, tol="0.01")
    b.add("combo", cp.sid(b, "turn", c, "depth"), src, terms=[{"curve": c, "x": at, "weight": "1"},
                                                              {"curve": c, "x": lo, "weight": "-1"}],
          value=("-" if which == "min" else "") + m.group(1), tol=tol,
          interpretation="the rise or dip is measured from the value at the interval's start")


def generate(cat):
    """The pair designed as one, near the dry flaps-0 V2 rows."""
    return cp.generate(cat, "takeoff_charts/mdl_to_flaps00/v2_table.inc")
