"""Landing distance on slush, standing water or loose snow: the lower chart
(bands 0 to 6000 ft) and the upper chart (7000 to 10000 ft; band 6000 is the
lower chart's, which both charts hold as one). One data sheet states both;
`build(doc, chart)` reads the statements of one of them: the tables through
the sheet adapters, the prose below. Statements about both charts together
(coefficient examples, the end slopes) go to the upper chart, which reads
the lower chart's curves."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, shapes as from_sheet_shapes, values, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import num, poly, section

LOWER, UPPER = "ld_cntam2_lo", "ld_cntam2_hi"
CHART_WORD = {LOWER: "low", UPPER: "high"}


def _curves(desc, bands=None):
    return [desc.curve(bd, s) for bd in (bands or desc.bands) for s in desc.slots]


def _re(pattern, text):
    m = re.search(pattern, text, re.S)
    if not m:
        raise ValueError("the data sheet no longer reads %r" % pattern)
    return m


def build(doc, chart):
    desc = descriptor.load(chart)
    lower = descriptor.load(LOWER)
    t = cells.clean(section(doc, desc.sections[0]))
    b = Builder.for_chart(chart)
    ladders = from_sheet_shapes.ladder(b, cells.find(t, "chart", "band", "breakpoints", "pieces per slot"), step=5,
                        only=("chart", CHART_WORD[chart]))
    if chart == UPPER:  # the band both charts hold: one ladder in both rows of the table
        low = from_sheet_shapes.ladder(Builder.for_chart(LOWER), cells.find(t, "chart", "band", "breakpoints"), step=5,
                        only=("chart", CHART_WORD[LOWER]))
        for band in desc.shared_bands:
            for s in desc.slots:
                c = desc.curve(band, s)
                if ladders[c] != low[c]:
                    raise ValueError("band %d: ladder %s in the upper chart, %s in the lower" % (band, ladders[c],
                                                                                                low[c]))
    values.values(b, cells.find(t, "band", "16", caption="15 °C in every band"))
    for band in desc.bands:
        try:
            values.values(b, cells.find(t, "oat", "16", caption="band %d (" % band))
        except KeyError:
            pass  # only the lowest band of each chart is tabled across temperature
    table = cells.find(t, "temperature range", "value")
    band, slot = cells.caption_curve(table[0])
    if band in desc.bands:
        pieces.pieces(b, table, desc.curve(band, slot), shape=False)
    own = _curves(desc)
    readable = own + (_curves(lower, desc.shared_bands) if desc.shared else [])
    _spacing(b, desc, t)
    _pieces(b, desc, lower, t, own)
    _order(b, desc, lower, t, own)
    _edges(b, desc, t)
    return b.cat


def _spacing(b, desc, t):
    """The rows' spacing: slots 3 to 15 a step m apart (the mean of their
    twelve differences), slot 1 a share of m above slot 2, slot 2 about m
    above slot 3, slot 16 about 2 m below slot 15, in every band from -50 to
    45 degC."""
    lo, hi = _re(r"in every band at every temperature from (-?\d+) to (-?\d+) °C", t).groups()
    share12 = _re(r"Slot 1 lies above slot 2 by ([\d.]+) to ([\d.]+) of that mean", t).groups()
    share23 = _re(r"slot 2 lies one step \(([\d.]+) to ([\d.]+)\) above slot 3", t).groups()
    share1516 = _re(r"Slot 16 lies below slot 15 by ([\d.]+) to ([\d.]+) times the mean step, ([\d.]+) on average",
                    t).groups()
    close = "0.02"  # "agree closely": each within 2 % of their mean (band 0 at 15 degC: within 0.4 %)
    odd = {(bd, s): (x0, x1) for _, bd, s, x0, x1, _, _ in _outliers(t)}
    for band in desc.bands:
        c = {s: desc.curve(band, s) for s in desc.slots}

        def within(sid, upper, lower, a, z, source, interpretation=None, spans=((lo, hi),)):
            # upper - lower between a and z times the mean step (c3 - c15) / 12, in whole weights:
            # 12 q (upper - lower) - p (c3 - c15) >= 0 for a bound p / q
            for bound, sign, word in ((a, 1, "min"), (z, -1, "max")):
                k = F(bound)
                w, v = sign * 12 * k.denominator, sign * k.numerator
                terms = [{"curve": upper, "weight": str(w)}, {"curve": lower, "weight": str(-w)},
                         {"curve": c[3], "weight": str(-v)}, {"curve": c[15], "weight": str(v)}]
                extra = {"interpretation": interpretation} if interpretation else {}
                for k, (a0, a1) in enumerate(spans):
                    b.add("combo_range", "%s.spacing.b%05d.%s.%s%s" % (desc.chart, band, sid, word,
                                                                       ".%d" % k if len(spans) > 1 else ""),
                          "band %d: %s (%s)%s" % (band, source, "at least %s" % bound if sign > 0 else "at most %s" %
                                                  bound, ", %s to %s degC" % (a0, a1) if len(spans) > 1 else ""),
                          terms=terms, lo=a0, hi=a1, min="0", **extra)
        for s in range(3, 15):
            near = [odd[(band, k)] for k in (s, s + 1) if (band, k) in odd]
            spans = ((lo, near[0][0]), (near[0][1], hi)) if near else ((lo, hi),)
            within("d%02d" % s, c[s], c[s + 1], cells.dec(1 - F(close)), cells.dec(1 + F(close)),
                   "slot %d lies one 1000-lb step above slot %d" % (s, s + 1),
                   "the twelve differences agree closely: each within 2 % of their mean, but over the two listed "
                   "pieces 'far outside the rest', whose bend takes their row away from its neighbours" if near else
                   "the twelve differences agree closely: each within 2 % of their mean", spans)
        within("d01", c[1], c[2], share12[0], share12[1], "slot 1 lies %s to %s of the step above slot 2" % share12)
        within("d02", c[2], c[3], share23[0], share23[1], "slot 2 lies %s to %s of the step above slot 3" % share23)
        within("d15", c[15], c[16], share1516[0], share1516[1],
               "slot 16 lies %s to %s steps below slot 15" % share1516[:2],
               "'%s on average' summarises the examples at 15 degC (band 0: 371.0 against 185.5 ft), which the "
               "telling values hold" % share1516[2])


def _pieces(b, desc, lower, t, own):
    m = _re(r"about one piece in (\w+) of the low chart and one in (\w+) of the high chart is quadratic", t)
    b.add("census", "%s.census.degrees" % desc.chart, "linear and quadratic pieces only", curves=own, max_degree=2)
    b.add("ends_linear", "%s.ends_linear" % desc.chart, "the two end pieces of every slot are linear", curves=own)
    slopes = _re(r"linear, with slopes between ([\d.]+) and ([\d.]+) ft per °C", t).groups()
    for end in ("first", "last"):
        b.add("end_slope_rule", "%s.end_slopes.%s" % (desc.chart, end), "the %s piece of every slot slopes between "
              "%s and %s ft per degC" % ((end,) + slopes), curves=own, end=end, slope=list(slopes))
    b.add("constant_pieces", "%s.no_constants" % desc.chart, "no constant pieces, no constant floor", curves=own, at=[])
    b.add("precision", "%s.precision" % desc.chart, "short decimal constants: intercepts up to three decimals, "
          "slopes up to six, squared terms two", curves=own,
          decimals={k: v for k, v in desc.precision.items() if k in ("c0", "c1", "c2")})
    b.add("continuity", "%s.join" % desc.chart, "pieces join within %s ft at every breakpoint" % desc.tol("continuity"),
          curves=own, tol=desc.tol("continuity"))
    jm = _re(r"for example ([\d.]+) ft against ([\d.]+) ft in band (\d+), `ChartSlot\((\d+)\)`, at (-?\d+) °C", t)
    below, above, band, slot, x = jm.groups()
    if int(band) in desc.bands:
        b.add("breakpoint", "%s.join.example" % desc.chart, "band %s slot %s at %s degC: %s below, %s from it" % (
            band, slot, x, below, above), curve=desc.curve(int(band), int(slot)), x=x, below=below, above=above,
            tol="0.0005")
    # the two quadratic pieces far outside the rest, meeting their neighbours at both ends
    for word, band, slot, x0, x1, text, vals in _outliers(t):
        if band not in desc.bands:
            continue
        c = desc.curve(band, slot)
        coefs, _ = poly(text, "T")
        b.add("piece_between", "%s.piece.%s.t%s" % (desc.chart, c, x0), "band %d slot %d, %s to %s degC: %s" % (
            band, slot, x0, x1, text), curve=c, lo=x0, hi=x1, coefs={"c%d" % k: v for k, v in coefs.items()})
        for v, x in re.findall(r"(\d+) ft at (-?\d+) °C", vals.split(";")[0]):  # not the chord after it
            if x in (x0, x1):  # the piece meets its neighbour there
                b.add("breakpoint", "%s.meet.%s.t%s" % (desc.chart, c, x), "band %d slot %d: %s ft at %s degC, "
                      "met by the neighbouring piece" % (band, slot, v, x), curve=c, x=x, below=v, above=v,
                      tol="0.0005")
            else:
                b.add("value", "%s.value.%s.t%s" % (desc.chart, c, x), "band %d slot %d: %s ft at %s degC" % (
                    band, slot, v, x), curve=c, x=x, value=v, tol="0.0005")
    share = {LOWER: m.group(1), UPPER: m.group(2)}[desc.chart]
    n = {"five": 5, "sixteen": 16}[share]
    counted = own + (_curves(lower, desc.shared_bands) if desc.shared else [])
    shapes = {x["curve"]: x["bp"] for x in b.cat["statements"] if x["kind"] == "shape"}
    shapes.update({lower.curve(bd, s): _ladder_of(t, lower, bd) for bd in desc.shared_bands for s in lower.slots})
    total = sum(len(shapes[c]) + 1 for c in counted)
    quad = (2 * total + n) // (2 * n)
    b.add("degree_counts", "%s.quadratic_share" % desc.chart, "about one piece in %s of the chart is quadratic, the "
          "others linear" % share, curves=counted, degrees={"1": total - quad, "2": quad},
          interpretation="'about one in %d': the nearest whole count of the chart's %d pieces" % (n, total))
    if desc.chart == UPPER:
        both = _curves(lower) + own
        b.add("end_slope_range", "ld_cntam2.end_slopes", "end pieces slope between %s and %s ft per degC" % slopes,
              curves=both, ends=list(slopes), interpretation="the least and the greatest end slope are these")
        c1 = re.findall(r"\d+\.\d{6}", _re(r"a few with six, such as ([^)]*)\)", t).group(1))
        b.add("coef_examples", "ld_cntam2.c1_six", "slopes with six decimals occur: %s" % ", ".join(c1), curves=both,
              coef="c1", values=c1)
        c0 = re.findall(r"\d+\.\d{3}", _re(r"intercepts c0 with up to three decimals \(such as ([^)]*)\)", t).group(1))
        b.add("coef_examples", "ld_cntam2.c0_three", "intercepts with three decimals occur: %s" % ", ".join(c0),
              curves=both, coef="c0", values=c0)
        rule = _re(r"quadratic coefficients c2 of ±([\d.]+) or ±([\d.]+) as a rule \(([^;]*) occur a few times", t)
        few = re.findall(r"\d+\.\d+", rule.group(3))
        b.add("coef_examples", "ld_cntam2.c2_few", "squared terms %s occur" % ", ".join(few), curves=both,
              coef="c2", values=few, interpretation="each occurs, with the sign written")
        allowed = sorted({F(v) for v in rule.groups()[:2] + tuple(few)})
        sset = [cells.dec(sg * v) for v in allowed for sg in (-1, 1)]
        outliers = {(lower if band in lower.bands else desc).curve(band, slot): poly(text, "T")[0][2]
                    for _, band, slot, _, _, text, _ in _outliers(t)}
        b.add("census", "ld_cntam2.c2_set", "squared terms ±%s, but the two listed pieces" % ", ±".join(
            cells.dec(v) for v in allowed), curves=[c for c in both if c not in outliers], c2_set=sset)
        for c, c2 in outliers.items():
            b.add("census", "ld_cntam2.c2_set.%s" % c, "%s: the rule's squared terms and its listed piece's %s" % (
                c, c2), curves=[c], c2_set=sset + [c2])


def _outliers(t):
    """The two listed quadratic pieces: (chart word, band, slot, from, to, polynomial, its values)."""
    found = [(w, int(bd), int(s), x0, x1, p.strip(), v) for w, bd, s, x0, x1, p, v in re.findall(
        r"(low|high) chart, band (\d+), `ChartSlot\((\d+)\)`, (-?\d+) <= T < (-?\d+): ([^(]+) \(([^)]*)\)", t)]
    if len(found) != 2:
        raise ValueError("%d listed quadratic pieces" % len(found))
    return found


def _ladder_of(t, desc, band):
    lad = from_sheet_shapes.ladder(Builder.for_chart(desc.chart), cells.find(t, "chart", "band", "breakpoints"), step=5,
                    only=("chart", CHART_WORD[desc.chart]))
    return lad[desc.curve(band, desc.slots[0])]


def _order(b, desc, lower, t, own):
    lo, hi = _re(r"at every temperature from (-?\d+) to (-?\d+) °C, slot k is greater than slot k \+ 1", t).groups()
    margin = "0.1"
    for band in desc.bands:
        for s in desc.slots[:-1]:
            b.add("order", "%s.order.b%05d.s%02d" % (desc.chart, band, s), "band %d: slot %d longer than slot %d" % (
                band, s, s + 1), upper=desc.curve(band, s), lower=desc.curve(band, s + 1), lo=lo, hi=hi,
                margin=margin, interpretation="greater: by at least 0.1 ft")
    for c in own:
        b.add("monotone", "%s.rises.%s" % (desc.chart, c), "%s rises with temperature" % c, curve=c,
              direction="rising", lo=lo, hi=hi, step_tol=desc.tol("continuity"),
              interpretation="over the whole range of the weight-order sentence; every piece rises, and a step "
              "down at a breakpoint is no larger than the joins allow (the given slot steps down 0.167 ft at "
              "-25 degC)")
    bands = ([max(desc.shared_bands)] if desc.shared else []) + desc.bands
    for below, above in zip(bands, bands[1:]):
        for s in desc.slots:
            low_c = (lower if below not in desc.bands else desc).curve(below, s)
            b.add("order", "%s.band.b%05d.s%02d" % (desc.chart, above, s), "slot %d: band %d longer than band %d" % (
                s, above, below), upper=desc.curve(above, s), lower=low_c, lo=lo, hi=hi, margin=margin,
                interpretation="rises from band to band: by at least 0.1 ft")


def _edges(b, desc, t):
    m = _re(r"band (\d+), `ChartSlot\((\d+)\)` at (-?\d+) °C is ([\d.]+) ft \(the quadratic piece\), not the ([\d.]+) ft "
            r"of the piece below", t)
    band, slot, x, above, below = m.groups()
    if int(band) in desc.bands:
        b.add("breakpoint", "%s.edge.on_breakpoint" % desc.chart, "band %s slot %s on the %s-degC breakpoint: the "
              "piece above" % (band, slot, x), curve=desc.curve(int(band), int(slot)), x=x, above=above, below=below,
              tol="0.0005")
    m = _re(r"band (\d+), `ChartSlot\((\d+)\)` at (-?\d+) °C is ([\d.]+) ft\.", t)
    band, slot, x, v = m.groups()
    if int(band) in desc.bands:
        b.add("value", "%s.edge.unclamped_cold" % desc.chart, "band %s slot %s at %s degC, unclamped" % (band, slot, x),
              curve=desc.curve(int(band), int(slot)), x=x, value=v, tol="0.0005")
    m = _re(r"band (\d+), `ChartSlot\((\d+)\)` at (-?\d+) °C is ([\d.]+)·(-?\d+) \+ (\d+) = ([\d.]+) ft", t)
    band, slot, x, c1, _, c0, v = m.groups()
    if int(band) in desc.bands:
        c = desc.curve(int(band), int(slot))
        top = None
        for s in b.cat["statements"]:
            if s["kind"] == "shape" and s["curve"] == c:
                top = s["bp"][-1]
        b.add("end_piece", "%s.edge.unclamped_hot" % desc.chart, "band %s slot %s above its top breakpoint: %s·T + %s"
              % (band, slot, c1, c0), curve=c, applies="T>=%s" % top, coefs={"c0": c0, "c1": c1})
        b.add("value", "%s.edge.unclamped_hot.value" % desc.chart, "band %s slot %s at %s degC, unclamped" % (
            band, slot, x), curve=c, x=x, value=v, tol="0.0005")
    m = _re(r"Band (\d+) at (-?\d+) °C and `GrossWeightLb` (\d+) lb gives ([\d.]+) ft", t)
    band, x, w, v = m.groups()
    if int(band) in desc.bands:
        b.add("entry", "%s.entry.b%s.w%s" % (desc.chart, band, w), "band %s, %s degC, %s lb: %s ft" % (band, x, w, v),
              procedure=desc.chart, inputs={"Band": band, "OATDegC": x, "GrossWeightLb": w}, output="ChartResult",
              value=v, tol="0.0005")


def models(chart):
    """The chart with its weight interpolation: the rows at GrossWeightLb,
    straight between neighbouring rows and extended beyond the ends."""
    desc = descriptor.load(chart)

    def run(ev):
        def chart_result(inp):
            band = int(inp["Band"])
            if band not in desc.bands:
                return {"ChartResult": 0}
            rows = [(F(w), ev(desc.curve(band, s), inp["OATDegC"])) for s, w in zip(desc.slots, desc.row_values)]
            w = F(inp["GrossWeightLb"])
            j = 0
            while j + 2 < len(rows) and w <= rows[j + 1][0]:
                j += 1
            (w0, s0), (w1, s1) = rows[j], rows[j + 1]
            return {"ChartResult": s1 + (s0 - s1) * (w - w1) / (w0 - w1)}
        return {chart: chart_result}
    return run


def generate(cat):
    """The ladder designer on the catalogue and on what the charts sharing
    its bands state about them; a whole-chart value at a row's own weight is
    that row's value, so it pins the row, and between two rows it is their
    weighted sum (the weight interpolation of `models`)."""
    from chartgen.ladder import design as ladder_design

    desc = descriptor.load(cat["chart"])
    cat = dict(cat, statements=list(cat["statements"]) + ladder_design.sharing_statements(cat))
    for s in [x for x in cat["statements"] if x["kind"] == "entry"]:
        w, band, t = F(s["inputs"]["GrossWeightLb"]), int(s["inputs"]["Band"]), s["inputs"]["OATDegC"]
        if w in desc.row_values:
            slot = desc.slots[desc.row_values.index(w)]
            cat["statements"].append({"id": s["id"] + ".row", "kind": "value", "source": s["source"],
                                      "curve": desc.curve(band, slot), "x": t, "value": s["value"], "tol": s["tol"]})
        elif band in desc.bands and desc.row_values[-1] < w < desc.row_values[0]:
            j = max(k for k in range(len(desc.row_values) - 1) if w <= desc.row_values[k])
            (w0, s0), (w1, s1) = [(desc.row_values[k], desc.slots[k]) for k in (j, j + 1)]
            lam = (w - w1) / (w0 - w1)
            cat["statements"].append({"id": s["id"] + ".rows", "kind": "combo", "source": s["source"], "terms": [
                {"curve": desc.curve(band, s0), "x": t, "weight": str(lam)},
                {"curve": desc.curve(band, s1), "x": t, "weight": str(1 - lam)}], "value": s["value"], "tol": s["tol"]})
    # the pair's least end slope is reached in the lower chart (its lightest row at band 0, coldest), the
    # greatest in the upper (its heaviest row at the top band, warmest): design choices, held as pins
    bounds = [x["slope"] for x in cat["statements"] if x["kind"] == "end_slope_rule" and "slope" in x]
    if bounds and cat["chart"] in (LOWER, UPPER):
        lo, hi = bounds[0]
        curve, end, slope = (desc.curve(desc.bands[0], desc.slots[-1]), "first", lo) if cat["chart"] == LOWER \
            else (desc.curve(desc.bands[-1], desc.slots[0]), "last", hi)
        cat["statements"].append({"id": "design.reach", "kind": "end_slope", "source": "design", "curve": curve,
                                  "end": end, "slope": slope})
    return ladder_design.design(cat)
