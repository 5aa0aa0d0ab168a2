"""Dry takeoff field length, flaps 20, bands 7000 to 14000 ft (band 6000 is
the lower chart's), the heaviest rows of bands 13000 and 14000 holding the
off-chart mark: the tabular statements of its data sheet through the sheet
adapters, and its prose as statements of the generic kinds."""
import re

from chartgen.statements.from_sheet import shapes, cells, pieces, values
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

from charts import prose as P
from charts.tofl_f20_lo import degrees_and_decimals

DESC = descriptor.load("tofl_f20_hi")
LOWER = descriptor.load("tofl_f20_lo")


def build(doc):
    t, lower = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    lists = shapes.listed_breakpoints(DESC, t, "where the table shows the word list")
    top = shapes.top_columns(b, cells.find(t, "band", "16", caption="Last breakpoint"), DESC.grid, lists)
    low = shapes.shared_breakpoints(Builder.for_chart(LOWER.chart), cells.find(lower, "band", "every slot", "further"))
    shapes.same_breakpoints(DESC, top, low, "the lower chart")
    table = cells.find(t, "temperature t", "field length", caption="Worked example")
    c = DESC.curve(*cells.caption_curve(table[0]))
    if c in DESC.curves():
        pieces.pieces(b, table, c)
    pieces.piece_bullets(b, t, "Second example:")
    values.values(b, cells.find(t, "slot", "weight (lb)", "6000 ft, 15 °C"))
    prose(b, t)
    return b.cat


NUM = P.NUM


def prose(b, t):
    """Degrees, decimals, joins, repeated polynomials, the order of the last breakpoints, inverted rows, falls, the
    marks through the weight and altitude interpolations, edge cases. The chart-wide counts take band 6000 (the
    lower chart's curves) with this chart's curves, as the sheet counts them; the marked cells are no curves."""
    desc, pre = b.descriptor, "tofl_f20_hi"
    marks = P.marked(desc)
    own = [c for c in P.every(desc) if c not in marks]
    nine = [LOWER.curve(band, s) for band in desc.shared_bands for s in LOWER.slots] + own
    degrees_and_decimals(b, pre, t, nine)
    quad = P.grab(P.plain(t), r"Quadratic coefficients carry at most two decimals \([^)]*\); (\w+) of them are exactly 1")[0]
    b.add("form_counts", pre + ".c2_one", "%s quadratic coefficients exactly 1" % quad, curves=nine,
          forms=[{"degree": 2, "match": {"c2": "1"}, "count": {"ten": 10}[quad]}])
    rep = P.plain(t[t.index("Five curves repeat the same polynomial"):t.index("- Breakpoints, in °C")])
    at, band = [], None
    for bd, slots, x in re.findall(r"(?:band (\d+): )?(slots? \d+(?: and \d+)?) at (-\d+) °C", rep):
        band = int(bd) if bd else band
        at += [[c, x] for c in P.rows(desc, band, slots)]
    b.add("same_polynomial", pre + ".repeats", "exactly %d curves repeat one polynomial on both sides of one "
          "breakpoint" % len(at), curves=nine, at=at)
    # the order runs slot by slot; the marked cells have no breakpoint, so each statement compares the slots
    # that all its bands hold as curves: slots 4 to 16 of every band, slots 0 to 4 of the bands without marks,
    # and slots 3 and 4 of band 13000 with the band below
    bands = [(LOWER, band) for band in desc.shared_bands] + [(desc, band) for band in desc.bands]
    free = [(d, band) for d, band in bands if not {d.curve(band, s) for s in range(5)} & marks]
    groups = [[[d.curve(band, s) for s in range(4, 17)] for d, band in bands],
              [[d.curve(band, s) for s in range(0, 5)] for d, band in free],
              [[d.curve(band, s) for s in (3, 4)] for d, band in bands if band in (12000, 13000)]]
    for k, rows in enumerate(groups):
        b.add("breakpoint_order", "%s.last_breakpoints.%d" % (pre, k), "the last breakpoint never rises from a "
              "lighter row to a heavier one, nor from a band to the next higher one (%s)" % (
                  ", ".join(r[0] + ".." + r[-1][-3:] for r in rows[:1] + rows[-1:])), rows=rows,
              interpretation="compared slot by slot over the slots the bands of the statement hold as curves")
    tr = P.plain(t[t.index("Weight order inverted"):t.index("Falling stretches")])
    P.inverted_pairs(b, pre, tr, *P.grab(tr, r"Between (-\d+) and (\d+) °C this happens"))
    fl = P.plain(t[t.index("Falling stretches"):t.index("**Interfaces**")])
    s0, s1, b0, b1, a, z = P.grab(fl, r"The light rows \(slots (\d+) to (\d+)\) of bands (\d+) to (\d+) fall over stretches "
                                      r"between (\d+) and (\d+) °C")
    light = [desc.curve(band, s) for band in desc.bands if int(b0) <= band <= int(b1) for s in range(int(s0), int(s1) + 1)]
    b.add("behaviour_counts", pre + ".light_falls", "bands up to %s: slots %s to %s fall between %s and %s degC" % (
        b1, s0, s1, a, z), curves=light, window=[a, z], fall_somewhere=light,
          interpretation="band 6000's rows are stated with the lower chart, which holds them")
    edges(b, t)


def edges(b, t):
    desc, pre = b.descriptor, "tofl_f20_hi"
    ex = P.plain(t)
    second = P.grab(ex, r"Second example: band (\d+), slot (\d+)")
    c = desc.curve(int(second[0]), int(second[1]))
    line = P.grab(ex, r"This curve gives (8212 ft at -50 °C.*?)\.\n")[0]
    for v, x in re.findall(NUM + r"(?: ft)? at " + NUM + r" °C", line):
        P.value(b, c, x, v, "band %s, slot %s at %s degC: %s ft" % (second[0], second[1], x, v))
    ec = P.edge_cases(t)
    band, slot, x, above, below = P.grab(ec, r"Band (\d+), slot (\d+) at exactly (-\d+) °C gives [^=]*= ([\d.]+\d) ft, while "
                                             r"the piece below, [^,]*, would give (\d+) ft")
    P.side(b, pre, band, slot, x, above, below)
    for band, body in re.findall(r"- Marks in band (\d+), at any temperature:\n(.*?)(?=\n- )", ec, re.S):
        heavy = int(P.grab(body, r"weights of (\d+) lb and above give exactly")[0])
        mark = desc.marks[0]["value"]
        for w in [r for r in desc.row_values if r >= heavy] + [36000]:
            P.weight_value(b, pre, band, "15", str(w), mark)
        for w, v in re.findall(r"(\d+) lb at 15 °C gives (?:[^=]*= )?([\d.]+\d|\d+)", body):
            P.weight_value(b, pre, band, "15", w, v)
        m = re.search(r"(\d+) lb gives slot \d+'s own value \((\d+) at 15 °C\)", body)
        if m:
            P.weight_value(b, pre, band, "15", m.group(1), m.group(2))
    alt, x, w, lowv, hiv, v = P.grab(ec, r"At (\d+) ft, (\d+) °C and (\d+) lb, the entry interpolates between (\d+) ft "
                                         r"\(band \d+\) and (\d+) and gets ([\d.]+\d) ft")
    lo_band = int(alt) // 1000 * 1000
    f = P.F(int(alt) - lo_band, 1000)
    P.weight_value(b, pre, str(lo_band), x, w, lowv)
    terms = [dict(tm, weight=cells.dec(P.F(tm["weight"]) * (1 - f)))
             for tm in values.interp_terms(desc, lo_band, int(w), x)] + \
        [dict(tm, weight=cells.dec(P.F(tm["weight"]) * f)) for tm in values.interp_terms(desc, lo_band + 1000, int(w), x)]
    b.add("combo", "%s.entry.h%s.t%s.w%s" % (pre, alt, x, w), "%s ft, %s degC, %s lb: %s ft before corrections" % (
        alt, x, w, v), terms=terms, value=v, tol=desc.tol("value"),
          interpretation="the entry's interpolation between the two bands, each at the weight")
    inv = P.plain(ec[ec.index("- Inverted weight order at 15 °C:"):ec.index("The chart neither sorts")])
    for band, v1, w1, v2, w2 in re.findall(r"band (\d+) gives (\d+) ft for (\d+) lb but (\d+) ft for (\d+) lb", inv):
        if int(band) in desc.bands:
            for v, w in ((v1, w1), (v2, w2)):
                P.weight_value(b, pre, band, "15", w, v)


def generate(cat):
    from charts.tofl_f20_lo import design
    return design()[cat["chart"]]
