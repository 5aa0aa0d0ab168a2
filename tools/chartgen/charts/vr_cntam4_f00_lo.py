"""VR, flaps 0, wet ice, bands 0 to 6000 ft (band 6000 also serves the high
chart): the tables through the sheet adapters, the prose as statements of
the generic kinds. The high chart (charts/vr_cntam4_f00_hi.py) is read the
same way from its own section.

The rows are the compacted-snow chart's (charts/vr_cntam3_f00_lo.py and
_hi.py) but in the spans the sections list: the chart is derived from that
one (descriptor `derived`), its spans laid from the pieces the span table
gives. The compacted-snow pair is designed with the statements these
sections make of it (its pieces in the spans, what they give of rows no span
touches), so a generate of the four charts is one design.

Choices where the sheet leaves one open:
- Summation order: low first, as the sheet writes its pieces, the same as
  the compacted-snow chart's, so the rows the two share give the same value
  at every temperature.
- Band 6000 is held once, by this chart's table, and read by the high chart.
- The counts of the census tables and of the Data model are of merged
  pieces: neighbouring pieces of one polynomial count once (a span's level
  that runs on from the level before it is one piece).
- Whole knots: figures of the sheet to 0.0005 kt; the cubics' whole knots on
  the grid, the joins and the weight order to 0.0002 kt (the compacted-snow
  charts' own figure); 0.004 kt only where the section says so.
- "Holds 155 kt from x up", "keeps rising from x": what the row is from x on
  (`piece_on` without an upper end); a line's constant through a value the
  section states on it.
- The list of the cubics' linear coefficients is closed (every cubic takes
  one of them); that each of them occurs is a count, pendable.
- The rows passing their neighbours above 55 degC are held where they are
  placed; the sheet does not place the others.

Pending, with their reasons in the descriptors: the pieces by degree of some
bands and of the high chart, and the dips over 15 degC (counts of merged
pieces, which the compacted-snow design does not count for this chart yet);
the cubics' linear coefficients in rows both charts share, which the speed
designer does not read from a list yet; and band 10000's -45 degC, which the
rows this chart shares with the compacted-snow chart still use."""
import re
from fractions import Fraction as F

from chartgen.core import descriptor
from chartgen.core.sheet import MINUS, section, tables
from chartgen.statements.catalogue import Builder
from chartgen.statements.from_sheet import cells, census, orders, pieces, values
from charts import cntam2_pair as cp
from charts import vr_cntam3_f00_lo as snow
from charts.common import find

CHARTS = ["vr_cntam4_f00_lo", "vr_cntam4_f00_hi"]
PROCEDURES = {"vr_cntam4_f00_lo": "ChartVRCntam4F00Lo", "vr_cntam4_f00_hi": "ChartVRCntam4F00Hi"}
WINDOW = snow.WINDOW
STEP = "5"  # the multiples of 5 degC at which the two charts are compared in a span
WHOLE = "0.0002"


def build(doc, chart="vr_cntam4_f00_lo"):
    desc = descriptor.load(chart)
    t = section(doc, desc.sections[0]).replace(MINUS, "-")
    b = Builder.for_chart(chart)
    census.census(b, cells.find(t, "band", "oat breakpoints", "degrees"), merge_equal=True)
    values.values(b, cells.find(t, "band", "35650", caption="at OAT 15"), at="15")
    values.values(b, cells.find(t, "band", "row (lb)", "-40"))
    values.values(b, cells.find(t, "band", "row (lb)", "-55"))
    for tab in tables(t):
        if any("below" in h.lower() for h in tab[1]) and any(h.strip() == "c0" for h in tab[1]):
            pieces.piece_table(b, tab)
    steep = pieces.end_piece_lists(b, cells.find(t, "band", "rows (lb)", "last pieces"))
    places = orders.inversions(b, cells.find(t, "band", "heavier row", "lighter row"), complete=True)
    prose = snow.Prose(b, t, steep, places)
    wet = snow.WetIce(prose, t, "ours")
    Section(prose, wet).read()
    wet.read()
    if chart == CHARTS[0]:
        rows = [str(w) for w in desc.row_values]
        b.add("same_results", cp.sid(b, "shared6000"), "band 6000 of both charts: the same rows and the same result "
              "at every temperature and weight", procedures=list(PROCEDURES.values()), output="ChartResult",
              inputs={"band": [str(x) for x in desc.bands if x in descriptor.load(CHARTS[1]).shared_bands],
                      "OATDegC": {"from": "-60", "to": "60", "step": "0.25"},
                      "GrossWeightLb": ["20500", "36000"] + rows},
              interpretation="each weight row's result is its row's value, so every row is compared")
    return b.cat


class Section:
    """The section's prose, sentence by sentence (what the compacted-snow
    chart's section reader and the wet-ice reading share is theirs)."""

    def __init__(self, prose, wet):
        self.p, self.wet, self.b, self.t, self.desc = prose, wet, prose.b, prose.t, prose.desc
        self.curves = prose.curves

    def read(self):
        self.data_model()
        self.forms()
        self.coefficients()
        self.heaviest_rows()
        self.against_compacted_snow()
        self.edges()
        self.not_held()

    def data_model(self):
        b, t = self.b, self.t
        b.add("census", cp.sid(b, "max_degree"), "no piece of a degree above 3", curves=self.curves, max_degree=3)
        m = find(r"Breakpoints are multiples of (\d+) °C from (-?\d+) to (-?\d+)", t)
        b.add("census", cp.sid(b, "bp_grid"), "breakpoints are multiples of %s degC from %s to %s" % m.groups(),
              curves=self.curves, bp_grid={"from": m.group(2), "step": m.group(1), "off": []},
              bp_range=[m.group(2), m.group(3)])
        sloped = [c for _, c, end, x, co in self.p.steep if end == "first"]
        m = re.search(r"except the (\d+)-lb row of band (\d+): below (-?\d+) °C it is (.*?) \((\d+) kt at -?\d+ °C", t)
        if m:
            c = self.p.curve(m.group(2), m.group(1))
            sloped.append(c)
            if self.p.own(m.group(2)):
                b.add("end_piece", cp.sid(b, "first_piece", c), "band %s, %s lb below %s degC: %s" % (
                    m.group(2), m.group(1), m.group(3), m.group(4)), curve=c, applies="T<%s" % m.group(3),
                      coefs=cp.coefs(m.group(4)))
                b.add("breakpoint", cp.sid(b, "bp", c, "t" + m.group(3)), "band %s, %s lb: %s kt at %s degC on both "
                      "sides" % (m.group(2), m.group(1), m.group(5), m.group(3)), curve=c, x=m.group(3),
                      below=m.group(5), above=m.group(5), tol=WHOLE)
        b.add("census", cp.sid(b, "cold_ends"), "the first piece of every row is constant%s" % (
            ", but the %s-lb row of band %s" % (m.group(1), m.group(2)) if m else ""), curves=self.curves,
              cold_sloped=[c for c in sloped if c in self.curves])
        tol = find(r"Adjacent pieces of a row meet at their breakpoint to within ([\d.]+) kt", t).group(1)
        b.add("continuity", cp.sid(b, "joins"), "adjacent pieces meet within %s kt" % tol, curves=self.curves, tol=tol)
        m = find(r"Counts: (\d+) pieces, of which (\d+) are constant, (\d+) linear, (\d+) quadratic and (\d+) cubic", t)
        n, *by = m.groups()
        b.add("census", cp.sid(b, "degrees"), "%s pieces: %s constant, %s linear, %s quadratic, %s cubic" % (n, *by),
              curves=self.curves, pieces=int(n), degrees={str(d): int(k) for d, k in enumerate(by)},
              merge_equal=True)
        m = find(r"Constant pieces hold whole knots from (\d+) to (\d+)", t)
        b.add("census", cp.sid(b, "constants"), "constant pieces hold whole knots from %s to %s" % m.groups(),
              curves=self.curves, whole_constants=True, const_values=[m.group(1), m.group(2)])

    def forms(self):
        b, t = self.b, self.t
        m = find(r"Quadratic pieces have their vertex at the middle of their span.*?(\d+) span (\d+) °C with c2 = "
                 r"([\d.]+).*?(\d+) span (\d+) °C with c2 = ([\d.]+).*?One spans (\d+) °C with c2 = (-[\d.]+) .*?"
                 r"\(band (\d+), (\d+) lb, (-?\d+) to (-?\d+) °C", t, re.S)
        n1, s1, k1, n2, s2, k2, s3, k3, band, w, lo, hi = m.groups()
        b.add("census", cp.sid(b, "quadratics"), "quadratic pieces with their vertex at the middle of their span, "
              "dips over %s degC (c2 = %s) and %s degC (c2 = %s), the one bump in band %s, %s lb" % (
                  s1, k1, s2, k2, band, w), curves=self.curves,
              quadratic_rule={"spans": {s1: k1, s2: k2}, "bumps": [[self.p.curve(band, w), lo, hi]]})
        c = find(r"Cubic pieces all span (\d+) °C, all have c3 = ([\d.]+)", t)
        forms = [{"degree": 2, "match": {"c2": k1}, "span": s1, "count": int(n1)},
                 {"degree": 2, "match": {"c2": k2}, "span": s2, "count": int(n2)},
                 {"degree": 2, "match": {"c2": k3}, "span": s3, "count": 1},
                 {"degree": 3, "match": {"c3": c.group(2)}, "span": c.group(1),
                  "count": int(find(r"(\d+) quadratic and (\d+) cubic", t).group(2))}]
        b.add("form_counts", cp.sid(b, "curved_counts"), "%s dips over %s degC, %s over %s degC, one bump and the "
              "cubics over %s degC" % (n1, s1, n2, s2, c.group(1)), curves=self.curves, complete=True, forms=forms)
        b.add("census", cp.sid(b, "cubic_span"), "every cubic spans %s degC, c3 = %s" % c.groups(), curves=self.curves,
              cubic_span=c.group(1), c3_set=[c.group(2)])
        tol = find(r"v\+2 kt at the four multiples of 5 °C of their span \(to within ([\d.]+) kt\)", t).group(1)
        b.add("whole_grid", cp.sid(b, "whole_on_grid"), "whole knots at the multiples of 5 degC, within %s kt, but the "
              "steep last pieces of band 6000 at their start" % tol, curves=self.curves, tol=tol, breakpoints=True,
              both_sides=True, exceptions=[[c_, x] for bd, c_, end, x, co in self.p.steep
                                           if end == "last" and bd == 6000 and "0.33333" == co.get("c1")],
              interpretation="the compacted-snow chart's whole knots at every breakpoint, which reach this chart "
                             "through the rows the two share, and this section's cubics")
        slopes = find(r"the steep (?:last )?pieces have the slopes ([-\d., and]+?)\. Hence", t).group(1)
        steep = [x for x in re.split(r", | and ", slopes)]
        ramp = find(r"Linear pieces rise or fall by ([\d.]+) kt per °C", t).group(1)
        b.add("census", cp.sid(b, "slopes"), "the slopes of the lines: %s and the steep %s" % (ramp, slopes),
              curves=self.curves, slopes=[ramp, "-" + ramp] + steep)

    def coefficients(self):
        b, t = self.b, self.t
        c3 = find(r"the cubic coefficient is ([\d.]+)", t).group(1)
        b.add("coef_set", cp.sid(b, "cubic_c3"), "the cubic coefficient is %s" % c3, curves=self.curves, coef="c3",
              min_degree=3, values=[c3])
        m = find(r"the linear coefficients of the cubics are ([\d., or]+?), the quadratics", t)
        c1s = [x for x in re.split(r", or |, | or ", m.group(1).strip())]
        b.add("coef_set", cp.sid(b, "cubic_c1"), "the cubics' linear coefficients: %s" % ", ".join(c1s),
              curves=self.curves, coef="c1", min_degree=3, values=c1s)
        b.add("coef_examples", cp.sid(b, "cubic_c1_examples"), "each listed linear coefficient of a cubic is one",
              curves=self.curves, coef="c1", values=c1s, degree=3)
        b.add("piece_forms", cp.sid(b, "quadratic_forms"), "the quadratics have one-decimal linear coefficients",
              curves=self.curves, degree=2, forms=[{"multiple": {"c1": "0.1"}}])
        tol = find(r"reach whole knots at their breakpoints only to within ([\d.]+) kt", t).group(1)
        b.add("whole_grid", cp.sid(b, "whole_at_breakpoints"), "whole knots at every breakpoint within %s kt" % tol,
              curves=self.curves, tol=tol, breakpoints=True, both_sides=True, exceptions=[])

    def heaviest_rows(self):
        b, t = self.b, self.t
        w1 = str(self.desc.row_values[1])
        m = re.search(r"In bands? ([\d, and]+) the %s-lb row rises by ([\d.]+) kt per °C at the hot end" % w1, t)
        for bd in re.findall(r"\d+", m.group(1)) if m else []:
            if self.p.own(bd):
                c = self.p.curve(bd, w1)
                b.add("end_slope", cp.sid(b, "warm", c), "band %s, %s lb: rises %s kt per degC at the hot end" % (
                    bd, w1, m.group(2)), curve=c, end="last", slope=m.group(2))

    def against_compacted_snow(self):
        """The rows are the compacted-snow chart's but in the spans the table lists."""
        b, t = self.b, self.t
        base = self.desc.data["derived"]["from"]
        spans = [s for s in self.wet.spans if self.p.own(s["band"])]
        m = find(r"except at (\d+) ft, (\d+) lb and (-?\d+) °C, where this chart gives (\d+) kt and the "
                 r"compacted-snow chart (\d+) kt", t)
        odd = (self.p.curve(m.group(1), m.group(2)), m.group(3), F(m.group(5)) - F(m.group(4)))
        b.add("same_curves", cp.sid(b, "as_compacted_snow"), "the same pieces as the compacted-snow chart in every "
              "band and row but in the spans listed, at most the listed amount apart there", chart=base,
              curves=[[c, c] for c in self.desc.curves()], spans=[{"curve": s["curve"], "lo": s["lo"], "hi": s["hi"],
                                                           "max": s["max"]} for s in spans])
        for s in spans:
            c = s["curve"]
            outside = [{"curve": c, "x": odd[1], "min": cells.dec(odd[2] - F(WHOLE)),
                        "max": cells.dec(odd[2] + F(WHOLE))}] if c == odd[0] else []
            b.add("cross_between", cp.sid(b, "span_knots", c, "t" + s["lo"]), "%s, span %s to %s degC: the same "
                  "values as the compacted-snow chart at the multiples of %s degC, within %s kt%s" % (
                      c, s["lo"], s["hi"], STEP, WHOLE, ", but %s kt less at %s degC" % (cells.dec(-odd[2]), odd[1])
                      if outside else ""), chart=base, curves=[[c, c]], lo=s["lo"], hi=s["hi"], step=STEP,
                  min="-" + WHOLE, max=WHOLE, outside=outside)

    def edges(self):
        b, t = self.b, self.t
        m = re.search(r"in band (\d+) at exactly (\d+) °C the (\d+)- and (\d+)-lb rows give ([\d.]+) and ([\d.]+) kt "
                      r"\(their last pieces\), while just below \d+ °C they give (\d+) and (\d+) kt", t)
        if m and self.p.own(m.group(1)):
            bd, x = m.group(1), m.group(2)
            for w, above, below in ((m.group(3), m.group(5), m.group(7)), (m.group(4), m.group(6), m.group(8))):
                c = self.p.curve(bd, w)
                b.add("breakpoint", cp.sid(b, "bp", c, "t" + x), "band %s, %s lb at exactly %s degC: %s kt, just "
                      "below %s kt" % (bd, w, x, above, below), curve=c, x=x, below=below, above=above, tol="0.0005")
        m = find(r"With `GrossWeightLb` at (\d+) lb the result is the \d+-lb row itself: band (\d+) at (-?\d+) °C "
                 r"leaves (\d+) kt in `ChartResult`", t)
        values.entry(b, PROCEDURES[self.desc.chart], {"band": m.group(2), "OATDegC": m.group(3),
                                                      "GrossWeightLb": m.group(1)}, "ChartResult", m.group(4),
                     "band %s at %s degC, %s lb: the row itself, %s kt" % (m.group(2), m.group(3), m.group(1),
                                                                          m.group(4)), "0.0005")
        m = re.search(r"In band (\d+) the (\d+)-lb row dips to ([\d.]+) kt at (-?[\d.]+) °C while the (\d+)-lb row "
                      r"holds (\d+) kt; at (-?\d+) and (-?\d+) °C both give (\d+) kt", t)
        if m and self.p.own(m.group(1)):
            bd, w, v, x, w_, v_, lo, hi, both = m.groups()
            c, c_ = self.p.curve(bd, w), self.p.curve(bd, w_)
            self.p.value(c, x, v, "band %s, %s lb: dips to %s kt at %s degC" % (bd, w, v, x))
            self.p.piece_on(c_, lo, hi, v_, "band %s, %s lb: holds %s kt where the %s-lb row dips" % (bd, w_, v_, w))
            for x_ in (lo, hi):
                for cc, ww in ((c, w), (c_, w_)):
                    self.p.value(cc, x_, both, "band %s, %s lb at %s degC: %s kt" % (bd, ww, x_, both))
        for m in re.finditer(r"The (\d+)-lb row of band (\d+) gives ([^;]*?); below (-?\d+) °C it is above the "
                             r"(\d+)-lb row \((\d+) kt\)", t):
            w, bd, vals, at, w_, v_ = m.groups()
            if not self.p.own(bd):
                continue
            c, c_ = self.p.curve(bd, w), self.p.curve(bd, w_)
            for v, x in re.findall(r"([\d.]+) kt at (-?\d+) °C", vals):
                self.p.value(c, x, v, "band %s, %s lb at %s degC: %s kt" % (bd, w, x, v))
            self.p.value(c_, at, v_, "band %s, %s lb at %s degC: %s kt" % (bd, w_, at, v_))
            b.add("onset_crossing", cp.sid(b, "passes_cold", c), "band %s: below %s degC the %s-lb row lies above the "
                  "%s-lb row" % (bd, at, w, w_), over=c, under=c_, at=at, side="below", lo="-80", hi=WINDOW[0])
        m = re.search(r"at (\d+) °C that band gives (\d+) kt for (\d+) lb and (\d+) kt for (\d+) lb, against (\d+) kt "
                      r"for (\d+) lb and (\d+) kt for (\d+) lb", t)
        bd = re.search(r"In band (\d+) the hot-end pieces of the", t)
        if m and bd and self.p.own(bd.group(1)):
            g = m.groups()
            for v, w in zip(g[1::2], g[2::2]):
                self.p.value(self.p.curve(bd.group(1), w), g[0], v, "band %s, %s lb at %s degC: %s kt" % (
                    bd.group(1), w, g[0], v))

    def not_held(self):
        t = self.t
        m = find(r"Compare the argument for equality with ([-\d, and]+), in this order", t)
        held = re.findall(r"\d+", m.group(1))
        given = re.findall(r"-?\d+", (re.search(r"none of the \w+ bands \(for example ([-\d, or]+)\)", t) or
                                      re.search(r"()$", t)).group(1))
        if re.search(r"This holds for the bands above (\d+) ft", t):
            top = int(held[-1])
            given += [str(top + 1000 * k) for k in range(1, 6)]
        if re.search(r"and for any band below (\d+) ft", t):
            given += ["5000", "0", "-1000"]
        near = []  # "equals exactly": a hair off a held band is no band
        for h in (held[0], held[-1]):
            near += [cells.dec(F(h) - F(1, 1000)), cells.dec(F(h) + F(1, 1000))]
        bands = list(dict.fromkeys(given + near + [cells.dec(F(held[0]) + F(1, 2))]))
        proc = PROCEDURES[self.desc.chart]
        self.b.add("band_not_held", cp.sid(self.b, "not_held"), "a band that is none of %s (for example %s) leaves "
                   "ChartResult at 0, ChartSlot as it was, and InterpWeight is not called" % (
                       ", ".join(held), ", ".join(given)), procedure=proc, bands=bands, preset="7", value="0",
                   interpretation="a band only when equal exactly: a thousandth of a foot off is none")


def generate(cat):
    """The compacted-snow chart's rows as designed in this run (or again
    from its seed), the listed spans laid from this chart's pieces."""
    from chartgen.speed import derived, seed_files
    desc = descriptor.load(cat["chart"])
    base = desc.data["derived"]["from"]
    table = cp.design(base, None)
    rows = derived.derive(desc, cat, table)
    seed_files.into_catalogue(cat, rows, desc.sum_order)
    from chartgen.statements import catalogue
    catalogue.save(cat)
    return seed_files.literals(cat, rows)


models = snow.models_of(PROCEDURES, CHARTS)
