"""V1, flaps 0, slush group, bands 0 to 6000 ft (band 6000 also serves the
high chart): the tables through the sheet adapters, the prose as statements
of the generic kinds (charts/v1_cntam2_f00_hi.py states what the sheet
says of both charts)."""
import re

from chartgen.statements.from_sheet import census as from_sheet_census, values, cells, orders, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section
from charts import cntam2_pair as cp
from charts.common import find


def build(doc, chart="v1_cntam2_f00_lo"):
    desc = descriptor.load(chart)
    t = section(doc, desc.sections[0])
    b = Builder.for_chart(chart)
    census = from_sheet_census.census(b, cells.find(t, "band", "oat breakpoints"))
    values.values(b, cells.find(t, "band", "35650", caption="Values at 15"))
    for cap in ("Lowest band of the low chart", "Lowest band of the high chart"):
        values.values(b, cells.find(t, "oat (°c)", "35650", caption=cap))
    table = cells.find(t, "oat range", "v1 (kt)", caption="Example of form")
    band = cells.caption_band(table[0])
    if cp.holds(b, band):
        pieces.pieces(b, table, cp.curve(b, band, find(r"\((\d+) lb\)", table[0]).group(1)))
    m = find(r"somewhere between (-?\d+) and (\d+) °C", t)
    window = (m.group(1), m.group(2))
    places = orders.inversion_rows(b, cells.find(t, "band", "lighter row over heavier row", "above (°c)"), *window)
    # the caption names the end pieces that make one of the places
    m = find(r"\(band (\d+): ([\d.]+ \+ [\d.]+·T) at (\d+) lb against ([\d.]+ \+ [\d.]+·T) at (\d+) lb from (-?\d+) °C\)",
             t)
    if cp.holds(b, m.group(1)):
        for text, w in ((m.group(2), m.group(3)), (m.group(4), m.group(5))):
            c = cp.curve(b, m.group(1), w)
            b.add("end_piece", cp.sid(b, "last", c), "band %s, %s lb from %s degC: %s" % (m.group(1), w, m.group(6),
                                                                                          text),
                  curve=c, applies="T>=%s" % m.group(6), coefs=cp.coefs(text))
    prose(b, t, window, places)
    return b.cat


def prose(b, t, window, places):
    """The chart's prose, sentence by sentence."""
    tol = b.descriptor.tol("value")
    lo_desc, hi_desc = cp.pair(b.descriptor)
    m = find(r"between (-?\d+) and (\d+) °C every value lies between (\d+) and (\d+) kt", t)
    cp.ranges(b, *m.groups(), "between %s and %s degC within %s .. %s kt" % m.groups())
    _example_cubic(b, t)
    _whole_knots(b, t)
    _linear_first_pieces(b, t)
    n_const, lasts = _constant_last_pieces(b, t)
    _counts_over_both_charts(b, t, n_const, lasts)
    _step_at_a_last_breakpoint(b, t)
    _weight_order(b, t, window, places)
    _floor_at_15(b, t, tol)
    _floor_at_minus_50(b, t, tol)
    edges(b, t, tol)


def _example_cubic(b, t):
    """A cubic of the example band."""
    m = find(r"A cubic piece of the same band, `ChartSlot\((\d+)\)` \(\d+ lb\), on (-?\d+) ≤ T < (-?\d+): (.+?)\.\n",
             t)
    band = cells.caption_band(cells.find(t, "oat range", "v1 (kt)", caption="Example of form")[0])
    if cp.holds(b, band):
        c = b.descriptor.curve(band, int(m.group(1)))
        b.add("piece_between", cp.sid(b, "given", c, "t" + m.group(2)), "band %d, slot %s on [%s, %s): %s" % (
            band, m.group(1), m.group(2), m.group(3), m.group(4)), curve=c, lo=m.group(2), hi=m.group(3),
            coefs=cp.coefs(m.group(4)))


def _whole_knots(b, t):
    """Grid values: whole knots on the 5-degree grid and at the off-grid breakpoints."""
    gtol = find(r"is a whole number of knots \(to within ([\d.]+) kt\)", t).group(1)
    for s in [x for x in b.cat["statements"] if x["kind"] == "census" and "bp_union" in x]:
        b.add("whole_grid", s["id"].replace(".census.", ".grid."), "%s: whole knots at every multiple of 5 degC "
              "inside the band's breakpoint range and at its breakpoints" % s["source"].split(":")[0],
              curves=s["curves"], tol=gtol, step="5", lo=s["bp_union"][0], hi=s["bp_union"][-1], breakpoints=True)


def _linear_first_pieces(b, t):
    """The four slots that continue linearly below their first breakpoint; every other
    first piece constant."""
    m = find(r"Below its first breakpoint every slot holds a constant, except four that continue linearly below "
             r"(-?\d+) °C: (.*?)\. Above its last", t)
    below = m.group(1)
    firsts = []
    for chart, band, slot, text in re.findall(r"(?:in the (low|high) chart )?band (\d+), slot (\d+)(?: \(\d+ lb\))? "
                                               r"([\d.]+ [-+] [\d.]+·T)", m.group(2)):
        firsts.append(_curve(band, slot))
        if cp.holds(b, band):
            c = b.descriptor.curve(int(band), int(slot))
            b.add("end_piece", cp.sid(b, "first", c), "band %s, slot %s below %s degC: %s" % (band, slot, below, text),
                  curve=c, applies="T<%s" % below, coefs=cp.coefs(text))
    if len(firsts) != 4:
        raise ValueError("%d linear first pieces read" % len(firsts))
    if cp.states_pair(b):
        b.add("end_slope_rule", cp.sid(b, "first"), "below its first breakpoint every slot holds a constant but the "
              "four listed", curves=cp.all_curves(b), end="first", slope=["0", "0"], **{"except": firsts})


def _constant_last_pieces(b, t):
    """The slots that end in a constant, and the pieces before them the sheet writes out;
    their number and their curves."""
    n_const = int(find(r"every slot continues with a linear piece, except (\d+) that end in a constant", t).group(1))
    text = find(r"except \d+ that end in a constant:\n(.*?)\n\n", t, re.S).group(1)
    lasts = []
    for line in text.strip().split("\n"):
        m = re.match(r"- (low|high) chart, band (\d+)(.*)", line)
        band, rest = m.group(2), m.group(3)
        for slot, v, x in re.findall(r"slot (\d+) \(\d+ lb\): (\d+) from (\d+) °C", rest):
            lasts.append(_last(b, band, slot, v, x, "band %s, slot %s: %s from %s degC" % (band, slot, v, x)))
        for slots, vals, x in re.findall(r"slots ([\d, and]+) \([\d, lb]+\) hold ([\d, and]+) from (\d+) °C", rest):
            for slot, v in zip(re.split(r", | and ", slots), re.split(r", | and ", vals)):
                lasts.append(_last(b, band, slot, v, x, "band %s, slot %s: %s from %s degC" % (band, slot, v, x)))
        for slot, text_, lo, hi, v in re.findall(r"slot (\d+) \(\d+ lb\) (.+?) on (-?\d+) ≤ T < (\d+)(?: \([^)]*\))?, "
                                                 r"then (\d+)", rest):
            lasts.append(_last(b, band, slot, v, hi, "band %s, slot %s: %s from %s degC" % (band, slot, v, hi)))
            if cp.holds(b, band):
                c = b.descriptor.curve(int(band), int(slot))
                b.add("piece_between", cp.sid(b, "given", c, "t" + lo), "band %s, slot %s on [%s, %s): %s" % (
                    band, slot, lo, hi, text_), curve=c, lo=lo, hi=hi, coefs=cp.coefs(text_))
    if len(lasts) != n_const:
        raise ValueError("%d constant last pieces read, %d stated" % (len(lasts), n_const))
    return n_const, lasts


def _counts_over_both_charts(b, t, n_const, lasts):
    """What the sheet counts over both charts: the constant last pieces, the last slopes,
    the inner forms, the decimals, pieces by degree and per slot, the cubics, the joins."""
    if cp.states_pair(b):
        b.add("census", cp.sid(b, "last_const"), "above its last breakpoint every slot continues with a linear piece "
              "but the %d listed, which end in a constant" % n_const, curves=cp.all_curves(b), last_const=sorted(lasts))
        last_slopes(b, t, n_const)
        inner_forms(b, t)
        m = find(r"The coefficients are decimal constants such as ([\d., and]+), used exactly as written", t)
        written = [x for x in re.split(r", | and ", m.group(1)) if x]
        b.add("coef_magnitudes", cp.sid(b, "decimals"), "decimal coefficients such as %s occur as written" % ", ".join(
            written), curves=cp.all_curves(b), coefs=["c0", "c1", "c2", "c3"], values=written)
        # pieces, over both charts (band 6000 once)
        m = find(r"hold (\d+) pieces \(equal neighbouring pieces counted as one\): (\d+) linear, (\d+) quadratic, (\d+) "
                 r"constant and (\d+) cubic, (\d+) to (\d+) pieces per slot; no piece is of fourth degree", t)
        n, lin, q, k, cub, few, most = (int(x) for x in m.groups())
        b.add("census", cp.sid(b, "census"), "both charts: %d pieces (equal neighbours once), %d linear, %d quadratic, "
              "%d constant, %d cubic, none of fourth degree" % (n, lin, q, k, cub), curves=cp.all_curves(b),
              merge_equal=True, pieces=n, degrees={"0": k, "1": lin, "2": q, "3": cub, "4": 0}, max_degree=3)
        b.add("count_ranges", cp.sid(b, "per_slot"), "%d to %d pieces per slot (equal neighbours once)" % (few, most),
              groups=[[c] for c in cp.all_curves(b)], ranges={"pieces": [few, most]}, merge_equal=True)
        m = find(r"the six cubics, each spanning (\d+) °C with c3 = ([-\d., or]+)\. The last", t)
        c3 = [x for x in re.split(r", | or ", m.group(2)) if x]
        b.add("form_counts", cp.sid(b, "cubics"), "the six cubics each span %s degC with c3 %s" % (
            m.group(1), ", ".join(c3)), curves=cp.all_curves(b), merge_equal=True, complete=True,
              forms=[{"degree": 3, "match": {"c3": c3}, "span": m.group(1), "count": cub}])
        m = find(r"Every piece meets its neighbours at their common breakpoint to within ([\d.]+) kt", t)
        b.add("continuity", cp.sid(b, "joins"), "every piece meets its neighbours to within %s kt" % m.group(1),
              curves=cp.all_curves(b), tol=m.group(1))


def _step_at_a_last_breakpoint(b, t):
    """The slot whose constant below a breakpoint becomes a line from it."""
    m = find(r"\(band (\d+), slot (\d+): the constant (\d+) below (\d+) °C and ([\d.]+ \+ [\d.]+·T) from \d+ °C, which "
             r"gives ([\d.]+) at \d+ °C\)", t)
    band, slot, v, x, text, at = m.groups()
    if cp.holds(b, band):
        c = b.descriptor.curve(int(band), int(slot))
        b.add("breakpoint", cp.sid(b, "bp", c, "t" + x), "band %s, slot %s at %s degC: %s below, %s from it" % (
            band, slot, x, v, at), curve=c, x=x, below=v, above=at, tol="0.000005")
        b.add("end_piece", cp.sid(b, "last", c), "band %s, slot %s from %s degC: %s" % (band, slot, x, text), curve=c,
              applies="T>=%s" % x, coefs=cp.coefs(text))


def _weight_order(b, t, window, places):
    """The rows out of weight order stand above their heavier neighbour from the onset on;
    apart from them no lighter row lies more than the floor's small steps above the next
    heavier one."""
    step = find(r"neighbouring rows differ by up to ([\d.]+) kt in either direction", t).group(1)
    for band in b.descriptor.bands:
        for s, u in zip(b.descriptor.slots, b.descriptor.slots[1:]):
            heavy, light = b.descriptor.curve(band, s), b.descriptor.curve(band, u)
            onset = next((p[3] for p in places if p[1] == light and p[2] == heavy), None)
            b.add("order", cp.sid(b, "weight", light), "band %d: slot %d not more than %s kt above slot %d%s" % (
                band, u, step, s, " up to %s degC" % onset if onset else ""), upper=heavy, lower=light,
                lo=window[0], hi=onset or window[1], margin="-" + step)


def _floor_at_15(b, t, tol):
    """The floor at 15 degC: from its first weight down every row within the stated knots."""
    m = find(r"At (\d+) °C it is (.*?); at (\d+) ft and \d+ °C the rows fall all the way to (\d+) kt at (\d+) lb", t)
    x = m.group(1)
    for lo_, hi_, w0, band in re.findall(r"(\d+)(?:–(\d+))? kt from (\d+) lb(?: down)? at (\d+) ft",
                                         m.group(2).replace("\u2013", "–")):
        if not cp.holds(b, band):
            continue
        for s, w in zip(b.descriptor.slots, b.descriptor.row_values):
            if w <= int(w0):
                c = b.descriptor.curve(int(band), s)
                b.add("range", cp.sid(b, "floor", c, "t" + x), "band %s at %s degC: the floor from %s lb at %s%s kt" % (
                    band, x, w0, lo_, "–" + hi_ if hi_ else ""), curve=c, lo=x, hi=x, min=lo_, max=hi_ or lo_)
    if cp.holds(b, m.group(3)):
        values.value_statement(b, cp.curve(b, m.group(3), m.group(5)), x, m.group(4), "band %s at %s degC: %s kt at %s lb, no "
                  "floor" % (m.group(3), x, m.group(4), m.group(5)), tol)


def _floor_at_minus_50(b, t, tol):
    """The floor at -50 degC, and the values stated inside it."""
    m = find(r"At (-?\d+) °C the floor begins at (\d+) or (\d+) lb \((\d+) lb at (\d+) ft, (\d+) lb at (\d+) ft\) and "
             r"lies at (\d+)–(\d+) kt up to (\d+) ft, (\d+)–(\d+) kt at (\d+) ft, (\d+)–(\d+) kt at (\d+) ft and "
             r"(\d+)–(\d+) kt at (\d+) ft", t.replace("\u2013", "–"))
    g = m.groups()
    x = g[0]
    start = {int(g[4]): int(g[3]), int(g[6]): int(g[5])}
    bounds = [(lambda bd: bd <= int(g[9]), g[7], g[8]), (lambda bd: bd == int(g[12]), g[10], g[11]),
              (lambda bd: bd == int(g[15]), g[13], g[14]), (lambda bd: bd == int(g[18]), g[16], g[17])]
    for band in b.descriptor.bands:
        w0 = start.get(band, min(int(g[1]), int(g[2])))
        mn, mx = next((lo_, hi_) for ok, lo_, hi_ in bounds if ok(band))
        for s, w in zip(b.descriptor.slots, b.descriptor.row_values):
            if w <= w0:
                c = b.descriptor.curve(band, s)
                b.add("range", cp.sid(b, "floor", c), "band %d at %s degC: the floor from %d lb lies at %s to %s kt" % (
                    band, x, w0, mn, mx), curve=c, lo=x, hi=x, min=mn, max=mx,
                    interpretation="\"begins at 31000 or 32000 lb\": the rows from 31000 lb down lie on the floor")
    m = find(r"band (\d+) at (-?\d+) °C gives ((?:\d+ kt (?:from|at) [\d to]+ lb(?:, | and )?)+)", t)
    if cp.holds(b, m.group(1)):
        for v, lo_, hi_, at in re.findall(r"(\d+) kt (?:from (\d+) to (\d+)|at (\d+)) lb", m.group(3)):
            lo_, hi_ = lo_ or at, hi_ or at
            for s, w in zip(b.descriptor.slots, b.descriptor.row_values):
                if int(hi_) <= w <= int(lo_):
                    values.value_statement(b, b.descriptor.curve(int(m.group(1)), s), m.group(2), v, "band %s at %s degC, %d lb: "
                              "%s kt inside the floor" % (m.group(1), m.group(2), w, v), tol)


def edges(b, t, tol):
    m = find(r"band (\d+) at (\d+) lb gives (\d+) kt at ([\d.]+) °C and ([\d.]+) kt at (\d+) °C; the low chart, band "
             r"(\d+), at (\d+) lb and (\d+) °C gives ([\d.]+) kt", t)
    g = m.groups()
    if cp.holds(b, g[0]):
        values.value_statement(b, cp.curve(b, g[0], g[1]), g[3], g[2], "band %s, %s lb at %s degC: %s kt" % (g[0], g[1], g[3], g[2]),
                  tol)
    if cp.holds(b, g[6]):
        values.value_statement(b, cp.curve(b, g[6], g[7]), g[8], g[9], "band %s, %s lb at %s degC: %s kt, the piece above" % (
            g[6], g[7], g[8], g[9]), "0.000005")
    text = find(r"T beyond the outermost breakpoints: (.*?)\n", t).group(1)
    for part in re.split(r"(?<=\)\.) |(?<=\.) The ", text):
        m = re.search(r"(?:low|high) chart, band (\d+),", part)
        if not m:
            continue
        band = m.group(1)
        for clause in re.split(r"; | and the high chart, ", part):
            m2 = re.search(r"band (\d+)", clause)
            band = m2.group(1) if m2 else band
            x = re.search(r"at (-?\d+) °C", clause)
            x = x.group(1) if x else None
            for v, w in re.findall(r"(\d+(?:\.\d+)?) kt at (\d+) lb", clause):
                if cp.holds(b, band):
                    values.value_statement(b, cp.curve(b, band, w), x, v, "band %s, %s lb at %s degC: %s kt, an end piece" % (
                        band, w, x, v), tol)
            for w, v in re.findall(r"and (\d+) lb gives (\d+) kt", clause):
                if cp.holds(b, band):
                    values.value_statement(b, cp.curve(b, band, w), x, v, "band %s, %s lb at %s degC: %s kt, an end piece" % (
                        band, w, x, v), tol)
    m = find(r"the low chart, band (\d+), at (\d+) °C gives (.*?)\.\n", t)
    if cp.holds(b, m.group(1)):
        for v, w in re.findall(r"([\d.]+) kt at (\d+) lb", m.group(3)):
            values.result(b, int(m.group(1)), int(w), m.group(2), v, "band %s at %s degC, %s lb: %s kt after the weight "
                      "interpolation" % (m.group(1), m.group(2), w, v))


def last_slopes(b, t, n_const):
    """The sloped last pieces of both charts: all but the falling ones rise
    with one of the listed slopes; exactly so many fall (above the highest
    breakpoint every row is on its last piece)."""
    m = find(r"The last pieces, open above, rise mostly ([\d., or]+) kt per °C; a few rise ([\d., or]+) kt per °C and "
             r"(\w+) fall\.", t)
    slopes = [x for x in re.split(r", | or ", m.group(1) + ", " + m.group(2)) if x]
    n_fall = _WORDS[m.group(3)]
    allc = cp.all_curves(b)
    rows = cells.find(t, "band", "oat breakpoints")[2]
    top = max(int(x.replace("\u2212", "-")) for row in rows for x in re.findall(r"[-\u2212]?\d+", row[1]))
    b.add("form_counts", cp.sid(b, "last_slopes"), "the last pieces that neither end in a constant nor fall rise "
          "with a slope of %s kt per degC" % ", ".join(slopes), curves=allc,
          forms=[{"degree": 1, "hi": None, "match": {"c1": slopes}, "count": len(allc) - n_const - n_fall}],
          interpretation="'mostly' and 'a few' name no counts: every rising last piece has one of the listed slopes")
    b.add("behaviour_counts", cp.sid(b, "last_falls"), "exactly %d last pieces fall" % n_fall, curves=allc,
          window=[str(top), "50"], falling=n_fall)


def inner_forms(b, t):
    """The pieces between two breakpoints: lines of a slope that is a multiple
    of the stated step, quadratics of the listed spans and squared terms."""
    t = t.replace("\u2212", "-")
    allc = cp.all_curves(b)
    step = find(r"lines whose slope is a multiple of ([\d.]+) kt per °C", t).group(1)
    b.add("piece_forms", cp.sid(b, "inner_lines"), "every line between two breakpoints has a slope that is a multiple "
          "of %s kt per degC" % step, curves=allc, merge_equal=True, degree=1, select={"position": "inner"},
          forms=[{"multiple": {"c1": step}}])
    m = find(r"quadratics, most of them spanning (\d+) °C with c2 = (.+?), others spanning (\d+) °C with c2 = (.+?), "
             r"or (\d+) or (\d+) °C with c2 = ±([\d.]+), and (\w+) spanning the (\d+) °C up to (\d+) or (\d+) °C;", t)
    split = lambda text: [x for x in re.split(r", | or ", text) if x]
    if m.group(1) != m.group(3):
        raise ValueError("the quadratics' main spans differ: %s, %s" % (m.group(1), m.group(3)))
    pm = [m.group(7), "-" + m.group(7)]
    forms = [{"span": m.group(1), "match": {"c2": split(m.group(2)) + split(m.group(4))}}] + \
        [{"span": w, "match": {"c2": pm}} for w in (m.group(5), m.group(6))] + \
        [{"span": m.group(9), "hi": [m.group(10), m.group(11)], "count": _WORDS[m.group(8)]}]
    b.add("piece_forms", cp.sid(b, "inner_quadratics"), "every quadratic between two breakpoints spans %s degC with "
          "c2 %s, %s or %s degC with c2 +-%s, or (%s of them) %s degC up to %s or %s degC" % (
              m.group(1), ", ".join(forms[0]["match"]["c2"]), m.group(5), m.group(6), m.group(7), m.group(8),
              m.group(9), m.group(10), m.group(11)), curves=allc, merge_equal=True, degree=2,
          select={"position": "inner"}, forms=forms)


_WORDS = {"two": 2, "three": 3, "four": 4, "five": 5, "six": 6}


def _curve(band, slot):
    return "b%05d.s%02d" % (int(band), int(slot))


def _last(b, band, slot, v, x, source):
    c = _curve(band, slot)
    if cp.holds(b, band):
        b.add("end_piece", cp.sid(b, "last", c), source, curve=c, applies="T>=%s" % x, coefs={"c0": v})
    return c


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again by the speed designer near a seed through the stated values."""
    from chartgen.speed import design as speed_design
    return speed_design.generate(descriptor.load(cat["chart"]), cat, sharing=True, time_limit=150)
