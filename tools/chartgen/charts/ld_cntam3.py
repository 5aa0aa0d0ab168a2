"""Landing distance on compacted snow: the lower chart (bands 0 to 6000 ft)
and the upper chart (7000 to 10000 ft; band 6000 is the lower chart's, which
both hold as one). The lower chart's data sheet is read here; the upper
chart's has the layout `charts/ld_cntam_sheet.py` reads."""
import os
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, shapes, values, pieces
from chartgen.statements import catalogue
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import poly, section

from charts import ld_cntam_sheet

LOWER, UPPER = "ld_cntam3_lo", "ld_cntam3_hi"


def build(doc, chart):
    if chart == UPPER:
        both = ld_cntam_sheet.build(doc, chart)
        _same_ladder(both, cells.clean(section(doc, both.desc.sections[0])))
        return both.b.cat
    return _lower(doc)


def _same_ladder(both, t):
    """Band 6000: the ladder the upper sheet states is the lower chart's
    (one table holds it), as its catalogue states it."""
    if not os.path.exists(catalogue.path(LOWER)):
        raise ValueError("the catalogue of %s first: band 6000 is its" % LOWER)
    theirs = catalogue.shapes(catalogue.load(LOWER))
    cap, header, rows = cells.find(t, "band", "breakpoints", "intervals")
    ci = cells.column(header, "intervals")
    ours = shapes.ladder(Builder.for_chart(UPPER), (cap, [header[0], header[1], "pieces per slot"],
                                                [[r[0], r[1], r[ci]] for r in rows]), step=5)
    for band in both.desc.shared_bands:
        for s in both.desc.slots:
            c = both.desc.curve(band, s)
            if [F(x) for x in ours[c]] != [F(x) for x in theirs[c]["bp"]]:
                raise ValueError("band %d slot %d: ladder %s in the upper sheet, %s in the lower" % (
                    band, s, ours[c], theirs[c]["bp"]))


def _lower(doc):
    desc = descriptor.load(LOWER)
    t = cells.clean(section(doc, desc.sections[0]))
    b = Builder.for_chart(LOWER)
    own = ld_cntam_sheet.curves(desc)
    shapes.ladder(b, cells.find(t, "bands", "breakpoints", "pieces per slot"), step=5)
    values.values(b, cells.find(t, "band", "20000", caption="15 °C"))
    cap, header, rows = cells.find(t, "oat", "20000")
    band = int(ld_cntam_sheet.find_text(r"band, (\d+) ft, across the temperature range", cells.clean(cap)).group(1))
    values.values(b, (cap, header, rows), band=band)
    table = cells.find(t, "piece", caption="One slot written out")
    band, slot = cells.caption_curve(table[0])
    w = int(ld_cntam_sheet.find_text(r"\((\d+) lb\)", cells.clean(table[0])).group(1))
    if desc.row_values[desc.slots.index(slot)] != w:
        raise ValueError("slot %d is not the %d-lb row" % (slot, w))
    pieces.pieces(b, table, desc.curve(band, slot), shape=False)
    _pieces(b, desc, t, own)
    _properties(b, desc, t, own)
    ld_cntam_sheet.stated_tolerances(b)
    return b.cat


def _pieces(b, desc, t, own):
    """Degrees, squared terms, the strongest curvature, the decimals."""
    m = ld_cntam_sheet.find_text(r"Pieces are linear \(c0 \+ c1·T\) except (\d+) quadratic ones \(c0 \+ c1·T \+ c2·T²\) spread "
                        r"over all bands; no piece is of higher degree", t)
    n = int(m.group(1))
    total = sum(len(s["bp"]) + 1 for s in b.cat["statements"] if s["kind"] == "shape")
    b.add("degree_counts", "%s.degrees" % desc.chart, "linear pieces but %d quadratic ones" % n, curves=own,
          degrees={"0": 0, "1": total - n, "2": n, "3": 0, "4": 0})
    b.add("count_ranges", "%s.quadratic_bands" % desc.chart, "the quadratic pieces spread over all bands",
          groups=[ld_cntam_sheet.curves(desc, [bd]) for bd in desc.bands], ranges={"2": ["1", None]},
          interpretation="every band holds at least one")
    m = ld_cntam_sheet.find_text(r"The strongest curvature of the chart is band (\d+) ft, `ChartSlot\((\d+)\)` \((\d+) lb\), "
                        r"(-?\d+) <= T < (-?\d+): ([^,]+), which meets its neighbours ([^,]+?) and ([^,]+?) at both ends",
                        t)
    band, slot, w, x0, x1, quad, left, right = m.groups()
    c = desc.curve(int(band), int(slot))
    bp = next(s["bp"] for s in b.cat["statements"] if s["kind"] == "shape" and s["curve"] == c)
    i = bp.index(x0)
    for lo, hi, text, word in ((bp[i - 1], x0, left, "below"), (x0, x1, quad, "strongest"),
                               (x1, bp[i + 2], right, "above")):
        coefs, _ = poly(text, "T")
        b.add("piece_between", "%s.curvature.%s.t%s" % (desc.chart, c, lo), "band %s slot %s, %s to %s degC: %s (%s)" % (
            band, slot, lo, hi, text, "the strongest curvature" if word == "strongest" else "its neighbour " + word),
            curve=c, lo=lo, hi=hi, coefs={"c%d" % k: v for k, v in sorted(coefs.items())})
    strongest = poly(quad, "T")[0][2]
    m = ld_cntam_sheet.find_text(r"quadratic coefficients are ±([\d.]+) in most quadratic pieces, otherwise ±([\d.]+), ([\d.]+), "
                        r"([\d.]+) and (-[\d.]*\d)", t)
    rule, others, odd = m.group(1), m.groups()[1:4], m.group(5)
    if odd != strongest:
        raise ValueError("the odd squared term %s is not the strongest curvature's %s" % (odd, strongest))
    sset = [cells.dec(sg * F(v)) for v in (rule,) + others for sg in (-1, 1)]
    why = "'±0.08, 0.16, 0.22': the sign taken for all three; %s only on the strongest curvature" % odd
    b.add("census", "%s.c2_set" % desc.chart, "squared terms ±%s, ±%s" % (rule, ", ±".join(others)),
          curves=[x for x in own if x != c], c2_set=sset, interpretation=why)
    b.add("census", "%s.c2_set.%s" % (desc.chart, c), "%s: the squared terms of the rule and %s" % (c, odd), curves=[c],
          c2_set=sset + [odd], interpretation=why)
    m = ld_cntam_sheet.find_text(r"mostly with one decimal place \(([\d.]+), ([\d.]+)\), with two decimals in some pieces below "
                        r"(-?\d+) °C \(([\d.]+), ([\d.]+)\) and five in some pieces above the last breakpoint \(([\d.]+) "
                        r"is a constant", t)
    ex0, ex1, below, two_a, two_b, five = m.groups()
    exceptions = []
    for x in own:
        exceptions += [{"curve": x, "piece": 0, "decimals": {"c0": 2, "c1": 2}},
                       {"curve": x, "piece": "last", "decimals": {"c1": 5}}]
    b.add("precision", "%s.precision" % desc.chart, "coefficients to one decimal, two in pieces below %s degC, five "
          "in pieces above the last breakpoint" % below, curves=own, decimals={"c0": 1, "c1": 1, "c2": 2},
          exceptions=exceptions,
          interpretation="the two decimals of %s and %s are slopes of first pieces, the five of %s a slope of a last "
          "piece; squared terms to two decimals as every written one; %s and %s illustrate the one-decimal rule" % (
              two_a, two_b, five, ex0, ex1))
    b.add("coef_examples", "%s.c1_examples" % desc.chart, "slopes %s and %s below %s degC and %s above the last "
          "breakpoint occur" % (two_a, two_b, below, five), curves=own, coef="c1", values=[two_a, two_b, five],
          interpretation="each is the slope of some piece, written as it stands (%s is not 49/3)" % five)


def _properties(b, desc, t, own):
    cont = ld_cntam_sheet.find_text(r"Neighbouring pieces of a slot meet at their breakpoint to within ([\d.]+) ft", t).group(1)
    if F(cont) != F(desc.tol("continuity")):
        raise ValueError("joins within %s, the descriptor's %s" % (cont, desc.tol("continuity")))
    b.add("continuity", "%s.join" % desc.chart, "pieces meet within %s ft at every breakpoint" % cont, curves=own,
          tol=cont)
    lo, hi = ld_cntam_sheet.find_text(r"Within every band and at every temperature from (-?\d+) to (-?\d+) °C the distance falls "
                             r"strictly from slot 1 to slot 16", t).groups()
    for band in desc.bands:
        for s in desc.slots[:-1]:
            b.add("order", "%s.order.b%05d.s%02d" % (desc.chart, band, s), "band %d: slot %d longer than slot %d" % (
                band, s, s + 1), upper=desc.curve(band, s), lower=desc.curve(band, s + 1), lo=lo, hi=hi,
                margin="0.1", interpretation="strictly: by at least 0.1 ft")
    m = ld_cntam_sheet.find_text(r"The last row, slot 16, is (\d+) lb below slot 15, and its values lie about twice as far below "
                        r"slot 15 as slot 15 lies below slot 14", t)
    if desc.row_values[-2] - desc.row_values[-1] != int(m.group(1)):
        raise ValueError("slot 16 is not %s lb below slot 15 in the descriptor" % m.group(1))
    for band in desc.bands:
        ld_cntam_sheet.ratio(b, "%s.spacing.b%05d.s15_s16" % (desc.chart, band), [desc.curve(band, k) for k in (15, 16, 14, 15)],
                    "1.8", "2.2", lo, hi, "band %d: slot 16 about twice as far below slot 15 as slot 15 below slot 14" %
                    band, "'about twice': 1.8 to 2.2 times, over the range of the weight order")
    why = ("distances grow with temperature and altitude where the sheet is silent (the upper chart and both wet-ice "
           "charts state it); over the range of the weight order, a step down no larger than the joins allow")
    for c in own:
        b.add("monotone", "%s.rises.%s" % (desc.chart, c), "%s rises with temperature" % c, curve=c, direction="rising",
              lo=lo, hi=hi, step_tol=desc.tol("continuity"), origin="physical", interpretation=why)
    for below, above in zip(desc.bands, desc.bands[1:]):
        for s in desc.slots:
            b.add("order", "%s.band.b%05d.s%02d" % (desc.chart, above, s), "slot %d: band %d longer than band %d" % (
                s, above, below), upper=desc.curve(above, s), lower=desc.curve(below, s), lo=lo, hi=hi, margin="0.1",
                origin="physical", interpretation=why)


def models(chart):
    return ld_cntam_sheet.models(chart)


def generate(cat):
    from charts import ld_cntam2
    return ld_cntam2.generate(cat)
