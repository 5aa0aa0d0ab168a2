"""Landing distance on wet ice: the lower chart (bands 0 to 6000 ft) and the
upper chart (7000 to 10000 ft; band 6000 is the lower chart's, which both
hold as one). Each chart has a data sheet of its own, of the layout
`charts/ld_cntam_sheet.py` reads; the lower sheet adds the squared terms and
the decimals of the coefficients."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, shapes
from chartgen.core.sheet import section

from charts import ld_cntam_sheet

LOWER, UPPER = "ld_cntam4_lo", "ld_cntam4_hi"


def build(doc, chart):
    both = ld_cntam_sheet.build(doc, chart)
    b, desc = both.b, both.desc
    t = cells.clean(section(doc, desc.sections[0]))
    if chart == UPPER:
        _same_ladder(doc, both, t)
    else:
        _coefficients(b, desc, t)
    return b.cat


def _same_ladder(doc, both, t):
    """Band 6000: the ladder the upper sheet states is the lower sheet's (one table holds it)."""
    from chartgen.core import descriptor
    from chartgen.statements.catalogue import Builder
    ours = shapes.ladder(Builder.for_chart(UPPER), _ladder_table(t), step=5)
    lower_t = cells.clean(section(doc, descriptor.load(LOWER).sections[0]))
    theirs = shapes.ladder(Builder.for_chart(LOWER), _ladder_table(lower_t), step=5)
    for band in both.desc.shared_bands:
        c = both.desc.curve(band, both.desc.slots[0])
        if ours[c] != theirs[c]:
            raise ValueError("band %d: ladder %s in the upper sheet, %s in the lower" % (band, ours[c], theirs[c]))


def _ladder_table(t):
    cap, header, rows = cells.find(t, "band", "breakpoints", "intervals")
    ci = cells.column(header, "intervals")
    return cap, [header[0], header[1], "pieces per slot"], [[r[0], r[1], r[ci]] for r in rows]


def _coefficients(b, desc, t):
    """The squared terms (a range and the one negative value) and the
    decimals of intercepts and slopes, with the thirds of the last pieces."""
    own = ld_cntam_sheet.curves(desc)
    m = ld_cntam_sheet.find_text(r"The quadratic coefficients c2 lie between ([\d.]+) and ([\d.]+), with one negative value, "
                        r"(-[\d.]+) \(band (\d+), row (\d+), (-?\d+) <= T < (-?\d+)\)", t)
    lo, hi, neg, band, row, x0, x1 = m.groups()
    odd = desc.curve(int(band), int(row))
    step = F(1, 100)
    allowed = [cells.dec(lo_ + k * step) for lo_ in [F(lo)] for k in range(int((F(hi) - F(lo)) / step) + 1)]
    why = "c2 to two decimals, as every written one: the positive squared terms are %s to %s by 0.01" % (lo, hi)
    b.add("census", "%s.c2_set" % desc.chart, "squared terms between %s and %s" % (lo, hi),
          curves=[c for c in own if c != odd], c2_set=allowed, interpretation=why)
    b.add("census", "%s.c2_set.%s" % (desc.chart, odd), "%s: squared terms between %s and %s, and %s" % (odd, lo, hi, neg),
          curves=[odd], c2_set=allowed + [neg], interpretation=why)
    b.add("form_counts", "%s.c2_negative" % desc.chart, "one negative squared term, band %s row %s, %s to %s degC" % (
        band, row, x0, x1), curves=own, forms=[{"degree": 2, "match": {"c2": neg}, "lo": x0, "hi": x1, "count": 1}],
        interpretation="the only piece with a negative c2 is that one (the sets above allow it nowhere else)")
    m = ld_cntam_sheet.find_text(r"The constant terms c0 are written to ([\d.]+) ft and the slopes c1 mostly to ([\d.]+) or "
                        r"([\d.]+); in the last piece of bands (\d+) and (\d+) some slopes are thirds written to (\w+) "
                        r"decimals, such as ([\d.]*\d)", t)
    c0, c1a, c1b, band_a, band_b, five, example = m.groups()
    places = lambda x: len(x.split(".")[1])
    thirds = [int(band_a), int(band_b)]
    b.add("precision", "%s.precision" % desc.chart, "intercepts to %s ft, slopes to %s or %s, thirds to five decimals "
          "in the last pieces of bands %s and %s" % (c0, c1a, c1b, band_a, band_b), curves=own,
          decimals={"c0": places(c0), "c1": max(places(c1a), places(c1b)), "c2": 2},
          exceptions=[{"curve": c, "piece": "last", "decimals": {"c1": {"five": 5}[five]}}
                      for c in ld_cntam_sheet.curves(desc, thirds)],
          interpretation="'mostly' to 0.1 or 0.01: every slope to at most two decimals but the last pieces of those "
          "bands; c2 to two decimals as every written one")
    b.add("coef_examples", "%s.c1_thirds" % desc.chart, "a last-piece slope %s occurs" % example,
          curves=ld_cntam_sheet.curves(desc, thirds), coef="c1", values=[example])


def models(chart):
    return ld_cntam_sheet.models(chart)


def generate(cat):
    from charts import ld_cntam2
    return ld_cntam2.generate(cat)
