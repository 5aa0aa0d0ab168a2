"""VR, flaps 0, compacted snow, bands 0 to 6000 ft (band 6000 also serves the
high chart): the tables through the sheet adapters, the prose as statements
of the generic kinds. The high chart (charts/vr_cntam3_f00_hi.py) is read the
same way from its own section; each chart states what its section says, and
what a section says of all its rows (the counts, the forms of the pieces)
covers band 6000 too, read from this chart's table.

Choices where the sheet leaves one open:
- Summation order: low first, as the sheet writes its pieces (c0 + c1·T + …).
- Band 6000 is held once, by this chart's table, and read by the high chart;
  the pair is designed as one, band 6000 under both charts' statements.
- "Holds 155 kt from x upward", "goes on rising", "equal below x" say what
  the row is from or below x, not where its pieces start: `piece_on`, with
  the onset of a level held where the sheet names it. Only the steep end
  pieces of the sheet's list fix a piece from its breakpoint.
- The list of stretches where the two heaviest rows are equal is complete.
- The cubic step's swing of 0.016 kt about v + 1 counts in the weight order
  like any other figure: a cubic runs beside no level row it would cross.
- "By 2 to 3 kt per 1000 lb" cannot hold beside the rows the sheet states
  (4 kt at 15 degC in band 2000, 0 and 7 kt at 55 degC in band 0): it is
  kept as a known conflict, and the design takes nothing from it.
- The inversion of the 35650-lb and 35450-lb rows in band 3000 has the
  35450-lb row level at 152 kt from -15 to -10 degC, which gives the stated
  0.125 kt at -12.5 degC exactly.
- Where the heaviest row rises past the 35450-lb row, it stays above it by
  at least 0.001 kt (our own margin): the dip at 35450 lb is a dip.
- The wet-ice chart's section (read by `WetIce`) states this chart's pieces
  in the spans where the two differ: a curved one spans its cell, a level or
  a line holds on its cell and may run on past its ends. What it gives of
  rows no span touches (the pieces it names as examples, the heaviest rows'
  hot ends, the rows passing their neighbours above 55 degC) holds here too.
  A line "keeps rising" from the onset of the hold beside it, through a
  value the section states on it.
- The rows the sheet forces (a level end where a stated value or a crossing
  leaves no ramp: 120 kt in band 2000 at 23000 lb, 124 kt in band 6000 at
  24000 lb and the like) come from the statements, not laid by hand.

The rows: designed as one pair by the speed designer, first from the
slush-group VR rows of the same bands and weights, since then from the pair's
seed file (charts/vr_cntam3_f00_seed.json). Pending, with their reasons in the
descriptors: the counts of ramps by span, of level and rising last pieces and
of dips over 15 degC (missed by one design); two ramps falling over 10 degC
and four cubic steps from starts the high chart's list leaves out (the speed
designer does not read those lists yet); the equal stretches of the two
heaviest rows (rows equal beyond the listed stretches, and the kind reads the
point where two rows part as a stretch); the wet-ice chart's list of the
cubics' linear coefficients, which four cubic steps outside its spans miss."""
import re
from fractions import Fraction as F

from chartgen.core import descriptor
from chartgen.core.sheet import MINUS, num, tables
from chartgen.speed import vocabulary
from chartgen.statements import entry_models
from chartgen.statements.catalogue import Builder
from chartgen.statements.from_sheet import cells, census, orders, pieces, values
from chartgen.core.sheet import section
from charts import cntam2_pair as cp
from charts.common import find

CHARTS = ["vr_cntam3_f00_lo", "vr_cntam3_f00_hi"]
PROCEDURES = {"vr_cntam3_f00_lo": "ChartVRCntam3F00Lo", "vr_cntam3_f00_hi": "ChartVRCntam3F00Hi"}
WINDOW = ("-55", "55")  # the sheet's window of stated orders and end values
WET = {"vr_cntam3_f00_lo": "vr_cntam4_f00_lo", "vr_cntam3_f00_hi": "vr_cntam4_f00_hi"}  # the charts derived from these
ORDER_TOL = "0.0002"  # two rows in order to within the rounding of whole knots


def build(doc, chart="vr_cntam3_f00_lo"):
    desc = descriptor.load(chart)
    t = section(doc, desc.sections[0]).replace(MINUS, "-")
    b = Builder.for_chart(chart)
    census.census(b, cells.find(t, "band", "oat breakpoints", "degrees"))
    values.values(b, cells.find(t, "band", "35650", caption="at OAT 15"))
    values.values(b, cells.find(t, "band", "row (lb)", "-40"))
    given = [pieces.piece_table(b, tab) for tab in tables(t) if any("below" in h.lower() for h in tab[1])
             and any(h.strip() == "c0" for h in tab[1])]
    steep = pieces.end_pieces(b, cells.find(t, "band", "row (lb)", "c0", "c1"))
    places = orders.inversions(b, cells.find(t, "band", "heavier row", "lighter row"), complete=True)
    prose = Prose(b, t, steep, places)
    prose.read()
    if len(desc.sections) > 1:
        WetIce(prose, section(doc, desc.sections[1]).replace(MINUS, "-")).read()
    if chart == CHARTS[0]:
        rows = [str(w) for w in desc.row_values]
        b.add("same_results", cp.sid(b, "shared6000"), "band 6000 of both charts: the same rows and the same result "
              "at every temperature and weight", procedures=list(PROCEDURES.values()), output="ChartResult",
              inputs={"band": [str(x) for x in desc.bands if x in descriptor.load(CHARTS[1]).shared_bands],
                      "OATDegC": {"from": "-60", "to": "60", "step": "0.5"}, "GrossWeightLb": ["20000", "36000"] + rows},
              interpretation="each weight row's result is its row's value, so every row is compared")
    del given
    return b.cat


class Prose:
    """The section's prose, sentence by sentence."""

    def __init__(self, b, t, steep, places):
        self.b, self.t, self.steep, self.places = b, t, steep, places
        self.desc = b.descriptor
        lo, hi = cp.pair(self.desc)
        self.lo, self.hi = lo, hi
        # what the section says of all its rows covers the band the low chart holds for both
        self.bands = self.desc.bands + self.desc.shared_bands
        self.curves = [lo.curve(bd, s) if bd in lo.bands else self.desc.curve(bd, s)
                       for bd in self.bands for s in self.desc.slots]
        self.tol = self.desc.tol("value")

    def read(self):
        self.data_model()
        self.forms()
        self.coefficients()
        self.ends()
        self.heaviest_rows()
        self.beyond_the_end_pieces()
        self.light_rows()
        self.dips_at_35450()
        self.named_rows()
        self.not_held()

    # --- helpers ---------------------------------------------------------------------

    def curve(self, band, weight):
        d = self.lo if int(band) in self.lo.bands else self.desc
        return d.curve(int(band), cells.weight_slot(d, str(weight)))

    def own(self, band):
        return int(band) in self.desc.bands

    def value(self, c, x, v, source):
        tol = min(F(cells.half_unit(v)), F(self.tol)) if "." in v else F(self.tol)
        values.value_statement(self.b, c, x, v, source, cells.dec(tol))

    def piece_on(self, c, lo, hi, text, source):
        """What the row is on [lo, hi); two sentences stating the same are one statement."""
        sid = cp.sid(self.b, "on", c, "t%s" % (lo if lo is not None else hi))
        same = [s for s in self.b.cat["statements"] if s["id"] == sid]
        if same and (same[0]["lo"], same[0]["hi"], same[0]["coefs"]) == (lo, hi, cp.coefs(text)):
            return
        self.b.add("piece_on", sid, source, curve=c, lo=lo, hi=hi, coefs=cp.coefs(text))

    def onset(self, c, level, at, source):
        self.b.add("level_crossing", cp.sid(self.b, "onset", c), source, curves=[c], level=level, direction="up",
                   lo=WINDOW[0], hi=WINDOW[1], at=at, tol="0.0002", stays=True)

    # --- data model ------------------------------------------------------------------

    def data_model(self):
        b, t = self.b, self.t
        m = find(r"each row of each band is a chain of (\d+) to (\d+) pieces", t)
        b.add("count_ranges", cp.sid(b, "pieces_per_row"), "each row a chain of %s to %s pieces" % m.groups(),
              groups=[[c] for c in self.curves], ranges={"pieces": [m.group(1), m.group(2)]})
        m = find(r"with (\d+) pieces: (\d+) constant, (\d+) linear, (\d+) quadratic, (\d+) cubic; no piece has a "
                 r"higher degree", t)
        n, *by = m.groups()
        b.add("degree_counts", cp.sid(b, "degrees"), "%s pieces: %s constant, %s linear, %s quadratic, %s cubic" % (
            n, *by), curves=self.curves, degrees={str(d): int(k) for d, k in enumerate(by)}, pieces=int(n))
        b.add("census", cp.sid(b, "max_degree"), "no piece of a degree above 3", curves=self.curves, max_degree=3)
        step = find(r"Breakpoints are multiples of (\d+) °C", t).group(1)
        b.add("census", cp.sid(b, "bp_grid"), "breakpoints are multiples of %s degC" % step, curves=self.curves,
              bp_grid={"from": str(self.desc.data["grid"]["from"]), "step": step, "off": []})
        m = find(r"VR rises with weight, by (\d+) to (\d+) kt per 1000 lb", t)
        for bd in self.desc.bands:
            for s, u in zip(self.desc.slots[2:], self.desc.slots[3:]):
                hc, lc = self.desc.curve(bd, s), self.desc.curve(bd, u)
                st = b.add("combo_range", cp.sid(b, "spacing", lc), "VR rises by %s to %s kt per 1000 lb" % m.groups(),
                           terms=[{"curve": hc, "weight": "1"}, {"curve": lc, "weight": "-1"}], lo=WINDOW[0],
                           hi=WINDOW[1], min=m.group(1), max=m.group(2))
                st["conflict"] = ("the rows the sheet states and the inversions it lists break it: neighbouring "
                                  "1000-lb rows less than 2 or more than 3 kt apart")
        m = find(r"Every constant is a whole knot between (\d+) and (\d+) kt", t)
        b.add("census", cp.sid(b, "constants"), "every constant a whole knot from %s to %s kt" % m.groups(),
              curves=self.curves, whole_constants=True, const_values=[m.group(1), m.group(2)])
        m = find(r"At its breakpoints every piece takes whole-knot values and meets its neighbour, within ([\d.]+) kt",
                 t)
        joins = m.group(1)
        m = find(r"start ([\d.]+) kt below the piece before them", t)
        band = int(find(r"the two exceptions are the (?:last pieces of band |band-)(\d+)", t).group(1))
        off = [(c, x) for bd, c, end, x, coefs in self.steep if end == "last" and bd == band]
        b.add("whole_grid", cp.sid(b, "whole_at_breakpoints"), "whole knots on both sides of every breakpoint, within "
              "%s kt, but the steep last pieces of band 6000" % joins, curves=self.curves, tol=joins,
              breakpoints=True, both_sides=True, exceptions=[[c, x] for c, x in off])
        b.add("census", cp.sid(b, "steps"), "every piece meets its neighbour within %s kt, but the steep last pieces "
              "of band 6000, which start %s kt below" % (joins, m.group(1)), curves=self.curves,
              steps={"tol": joins, "listed": [{"curve": c, "x": x, "step": "-" + m.group(1)} for c, x in off],
                     "listed_tol": "0.000005"})

    def forms(self):
        b, t = self.b, self.t
        m = find(r"a ramp of ([\d.]+) kt per °C \(1 kt per \d+ °C\), rising over (.*?), or falling over (\d+) °C "
                 r"\((\d+)\); (\d+) last pieces rise ([\d.]+) kt per °C without end", t)
        k = m.group(1)
        rising = re.findall(r"(\d+) °C \((?:(\d+) pieces|(\d+))\)", m.group(2))
        ramps = [(k, span, int(a or c)) for span, a, c in rising] + [("-" + k, m.group(3), int(m.group(4)))]
        b.add("census", cp.sid(b, "ramps"), "every inner line a ramp of %s kt per degC over a listed span" % k,
              curves=self.curves, inner_linear={"ramps": [[sl, sp] for sl, sp, _ in ramps]})
        steep = {}
        for _, c, end, x, coefs in self.steep:
            if end == "last":
                steep[coefs["c1"]] = steep.get(coefs["c1"], 0) + 1
        first = [(c, coefs) for _, c, end, x, coefs in self.steep if end == "first"]
        lines = [{"degree": 1, "match": {"c1": sl}, "span": sp, "count": n} for sl, sp, n in ramps]
        lines.append({"degree": 1, "match": {"c1": m.group(6)}, "hi": None, "count": int(m.group(5))})
        lines += [{"degree": 1, "match": {"c1": sl}, "hi": None, "count": n} for sl, n in sorted(steep.items())]
        lines += [{"degree": 1, "match": {"c1": co["c1"]}, "lo": None, "count": 1} for _, co in first]
        b.add("form_counts", cp.sid(b, "lines"), "the lines: ramps over 5 to 20 degC, last pieces rising %s kt per "
              "degC and the steep end pieces listed" % m.group(6), curves=self.curves, complete=True, forms=lines)
        hot = {m.group(6): int(m.group(5)), **steep}
        hot["0"] = len(self.curves) - sum(hot.values())
        listed = {c for _, c, end, x, co in self.steep if end == "last"}
        b.add("end_slope_rule", cp.sid(b, "warm_ends"), "every last piece but the listed steep ones is level or rises "
              "%s kt per degC" % m.group(6), curves=[c for c in self.curves if c not in listed], end="last",
              slope=["0", m.group(6)], multiple=m.group(6))
        b.add("census", cp.sid(b, "last_slopes"), "%s last pieces rise %s kt per degC, the listed steep ones theirs, "
              "the others are level" % (m.group(5), m.group(6)), curves=self.curves, hot_slopes=hot,
              interpretation="a last piece is level, a line of the stated slope or a listed steep one")
        m = find(r"a cubic over (\d+) °C with c3 = ([\d.]+) \((\d+)\)", t)
        span, c3, n = m.groups()
        b.add("form_counts", cp.sid(b, "cubics"), "%s cubics over %s degC with c3 = %s" % (n, span, c3),
              curves=self.curves, complete=True, forms=[{"degree": 3, "match": {"c3": c3}, "span": span,
                                                         "count": int(n)}])
        b.add("census", cp.sid(b, "cubic_span"), "every cubic spans %s degC, c3 = %s" % (span, c3), curves=self.curves,
              cubic_span=span, c3_set=[c3])
        b.add("extrema", cp.sid(b, "cubic_swings"), "each cubic swings above and below v + 1 between a + 5 and a + "
              "10: one highest and one lowest point inside it", curves=self.curves, window=list(WINDOW), degree=3,
              complete=False, listed=[], counts={"maximum": int(n), "minimum": int(n)})
        m = find(r"a quadratic dip over (\d+) °C with c2 = ([\d.]+) \((\d+)\).*?a dip over (\d+) °C with c2 = "
                 r"([\d.]+) \((\d+)\).*?one bump over (\d+) °C with c2 = (-[\d.]+): v \+ 1 at a \+ \d+ \(band (\d+), "
                 r"(\d+)-lb row, (-?\d+) to (-?\d+) °C\)", t, re.S)
        s1, k1, n1, s2, k2, n2, s3, k3, band, w, lo, hi = m.groups()
        bump = self.curve(band, w)
        b.add("census", cp.sid(b, "quadratics"), "quadratic dips over %s degC (c2 = %s) and %s degC (c2 = %s), the "
              "one bump in band %s, %s lb" % (s1, k1, s2, k2, band, w), curves=self.curves,
              quadratic_rule={"spans": {s1: k1, s2: k2}, "bumps": [[bump, lo, hi]]})
        b.add("form_counts", cp.sid(b, "quadratic_counts"), "%s dips over %s degC, %s over %s degC and one bump" % (
            n1, s1, n2, s2), curves=self.curves, complete=True,
              forms=[{"degree": 2, "match": {"c2": k1}, "span": s1, "count": int(n1)},
                     {"degree": 2, "match": {"c2": k2}, "span": s2, "count": int(n2)},
                     {"degree": 2, "match": {"c2": k3}, "span": s3, "count": 1}])
        if self.own(band):
            b.add("piece_span", cp.sid(b, "bump", bump), "band %s, %s lb: the bump, v + 1 at %s + 5 degC" % (
                band, w, lo), curve=bump, lo=lo, hi=hi, degree=2, element={"knots": ["0", "1", "0"]})

    def coefficients(self):
        b, t = self.b, self.t
        m = find(r"the linear coefficients of the cubics carry five decimals \(([^)]*)\), the steep slopes are "
                 r"([^;]*); quadratic coefficients are ([-\d., or]+) with linear coefficients of one decimal", t)
        c1s = [x.strip() for x in m.group(1).split(",")]
        b.add("coef_set", cp.sid(b, "cubic_c1"), "the cubics' linear coefficients: %s" % ", ".join(c1s),
              curves=self.curves, coef="c1", min_degree=3, values=c1s)
        b.add("coef_examples", cp.sid(b, "cubic_c1_examples"), "each listed linear coefficient of a cubic is one",
              curves=self.curves, coef="c1", values=c1s, degree=3)
        steep = [x for x in re.split(r", | and ", m.group(2).strip())]
        ramp = find(r"a ramp of ([\d.]+) kt per °C", t).group(1)
        b.add("census", cp.sid(b, "slopes"), "the slopes of the lines: %s and the steep %s" % (ramp, ", ".join(steep)),
              curves=self.curves, slopes=[ramp, "-" + ramp] + steep)
        c2s = [x for x in re.split(r", | or ", m.group(3).strip())]
        b.add("piece_forms", cp.sid(b, "quadratic_forms"), "quadratic coefficients %s with linear coefficients of "
              "one decimal" % ", ".join(c2s), curves=self.curves, degree=2,
              forms=[{"match": {"c2": c2s}, "multiple": {"c1": "0.1"}}])
        # cubic steps through whole knots: v at a, v + 1 at a + 5 and a + 10, v + 2 at a + 15, stored with the
        # stated decimals; the table of every middle whose linear coefficient is one the sheet lists
        c3 = find(r"the cubic coefficient is ([\d.]+)", t).group(1)
        g = self.desc.data["grid"]
        rows = {}
        for a in range(g["from"], g["to"] - 14, g["step"]):
            m_ = F(a) + F(15, 2)
            p = vocabulary.cubic_step(m_, 1, 1)
            if cells.dec(p[1]) in c1s and cells.dec(p[3]) == c3:
                rows[cells.dec(m_)] = [cells.dec(p[2]), cells.dec(p[1]), cells.dec(p[0])]
        b.add("census", cp.sid(b, "cubic_table"), "every cubic a step through whole knots: v + 1 at a + 5 and a + "
              "10, v + 2 at a + 15", curves=self.curves, cubic_table={"c3": c3, "rows": rows})

    def ends(self):
        b, t = self.b, self.t
        m = re.search(r"every row but the (\d+)-lb row is constant below (-?\d+) °C", t)
        sloped = [c for _, c, end, x, co in self.steep if end == "first"]
        b.add("census", cp.sid(b, "cold_ends"), "below the lowest breakpoint of its band every row is constant%s" % (
            ", but the %s-lb row below %s degC" % m.groups() if m else ""), curves=self.curves, cold_sloped=sloped)

    # --- the heaviest rows -----------------------------------------------------------

    def heaviest_rows(self):
        b, t = self.b, self.t
        w0, w1 = (str(x) for x in self.desc.row_values[:2])
        if re.search(r"the %s-lb row rises ([\d.]+) kt per °C at warm temperatures in every band" % w0, t):
            k = find(r"the %s-lb row rises ([\d.]+) kt per °C at warm temperatures in every band" % w0, t).group(1)
            for bd in self.desc.bands:
                c = self.desc.curve(bd, 0)
                b.add("end_slope", cp.sid(b, "warm", c), "band %d, %s lb: rises %s kt per degC at warm temperatures"
                      % (bd, w0, k), curve=c, end="last", slope=k)
        m = re.search(r"The %s-lb row rises ([\d.]+) kt per °C at warm temperatures in bands ([\d, and]+) \((.*?)\) "
                      r"but holds (\d+) kt from (-?\d+) °C upward in band (\d+), where the (\d+)-lb row also holds "
                      r"(\d+) kt from (-?\d+) °C upward" % w0, t)
        if m:
            k = m.group(1)
            for bd, (text, x) in zip(re.findall(r"\d+", m.group(2)), re.findall(r"([\d.]+ \+ [\d.]+·T) from (-?\d+)",
                                                                                m.group(3))):
                if self.own(bd):
                    c = self.curve(bd, w0)
                    self.piece_on(c, x, None, text, "band %s, %s lb: %s from %s degC" % (bd, w0, text, x))
                    b.add("end_slope", cp.sid(b, "warm", c), "band %s, %s lb: rises %s kt per degC at warm "
                          "temperatures" % (bd, w0, k), curve=c, end="last", slope=k)
            for w, v, x in ((w0, m.group(4), m.group(5)), (m.group(7), m.group(8), m.group(9))):
                c = self.curve(m.group(6), w)
                self.piece_on(c, x, None, v, "band %s, %s lb: holds %s kt from %s degC upward" % (m.group(6), w, v, x))
                self.onset(c, v, x, "band %s, %s lb: reaches %s kt at %s degC" % (m.group(6), w, v, x))
        m = find(r"[Tt]he %s-lb row holds (\d+) kt from (-?\d+) °C upward in band (\d+), (.*?); in bands? ([\d, and]+) "
                 r"it goes on rising \((.*?)\)\." % w1, t)
        v = m.group(1)
        holds = [(m.group(3), m.group(2))] + re.findall(r"from (-?\d+) °C in band (\d+)", m.group(4))
        for bd, x in [(h[0], h[1]) if i == 0 else (h[1], h[0]) for i, h in enumerate(holds)]:
            if self.own(bd):
                c = self.curve(bd, w1)
                self.piece_on(c, x, None, v, "band %s, %s lb: holds %s kt from %s degC upward" % (bd, w1, v, x))
                self.onset(c, v, x, "band %s, %s lb: reaches %s kt at %s degC" % (bd, w1, v, x))
        for bd, (text, x) in zip(re.findall(r"\d+", m.group(5)), re.findall(r"([\d.]+ \+ [\d.]+·T) from (-?\d+)",
                                                                            m.group(6))):
            if self.own(bd):
                c = self.curve(bd, w1)
                self.piece_on(c, x, None, text, "band %s, %s lb: goes on rising, %s from %s degC" % (bd, w1, text, x))
        self.equal_stretches(w0, w1)

    def equal_stretches(self, w0, w1):
        b, t = self.b, self.t
        m = find(r"The (?:two rows|%s-lb and %s-lb rows) are equal (.*?)\.\n" % (w0, w1), t)
        stretches = []
        for part in re.split(r", and |, (?=in band)", m.group(1)):
            bd = re.match(r"in band (\d+) ", part).group(1)
            for below, v in re.findall(r"below (-?\d+) °C \((\d+) kt\)", part):
                stretches.append((bd, None, below, v))
            for a, z in re.findall(r"from (-?\d+) to (-?\d+) °C", part):
                stretches.append((bd, a, z, None))
            for a, v in re.findall(r"from (-?\d+) °C upward \((\d+) kt\)", part):
                stretches.append((bd, a, None, v))
        listed = []
        for bd, a, z, v in stretches:
            if not self.own(bd):
                continue
            c0, c1 = self.curve(bd, w0), self.curve(bd, w1)
            listed.append({"pair": [c0, c1], "from": a, "to": z})
            where = "below %s degC" % z if a is None else ("from %s degC upward" % a if z is None else
                                                           "from %s to %s degC" % (a, z))
            if v is not None:
                for c, w in ((c0, w0), (c1, w1)):
                    self.piece_on(c, a, z, v, "band %s, %s lb: %s kt %s, equal to the other heaviest row" % (
                        bd, w, v, where))
            else:
                b.add("difference_is", cp.sid(b, "equal", c1, "t" + a), "band %s: the %s-lb and %s-lb rows equal %s"
                      % (bd, w0, w1, where), a=c0, b=c1, lo=a, hi=z, coefs={"c0": "0"}, tol="0.0002")
        b.add("equal_stretches", cp.sid(b, "equal_heaviest"), "the two heaviest rows are equal only where listed",
              pairs=[[self.desc.curve(bd, 0), self.desc.curve(bd, 1)] for bd in self.desc.bands], lo=WINDOW[0],
              hi=WINDOW[1], tol="0.0002", stretches=listed, complete=True)

    # --- edges -------------------------------------------------------------------------

    def beyond_the_end_pieces(self):
        b, t = self.b, self.t
        m = find(r"Beyond the end pieces\.(.*?)\n", t)
        text = m.group(1)
        for at, rest in re.findall(r"At (-?\d+) °C (.*?)(?=At -?\d+ °C|$)", text):
            for bd, vals in re.findall(r"band (\d+) gives ([\d., and]+?) kt", rest):
                vs = [v.strip() for v in re.split(r", and |, | and ", vals)]
                if len(vs) != len(self.desc.slots):
                    raise ValueError("band %s at %s degC: %d values" % (bd, at, len(vs)))
                if not self.own(bd):
                    continue
                for s, v in zip(self.desc.slots, vs):
                    self.value(self.desc.curve(int(bd), s), at, v, "band %s at %s degC, %s lb: %s kt" % (
                        bd, at, self.desc.row_values[s], v))
                same = re.search(r"the same as anywhere below (-?\d+) °C", rest)
                but = re.search(r"all constants but the (\d+)-lb row, which rises [\d.]+ kt per °C towards colder "
                                r"temperatures below (-?\d+) °C", rest)
                if same or but:
                    x = (same or but).group(1 if same else 2)
                    for s, v in zip(self.desc.slots, vs):
                        if but and self.desc.row_values[s] == int(but.group(1)):
                            continue
                        c = self.desc.curve(int(bd), s)
                        self.piece_on(c, None, x, v, "band %s, %s lb: %s kt below %s degC" % (
                            bd, self.desc.row_values[s], v, x))
        m = re.search(r"reaches the (\d+) kt of the (\d+)-lb row at (-?\d+) °C and lies above it below that", text)
        if m:
            bd = re.search(r"At -?\d+ °C band (\d+) gives [^:]*: all constants but the (\d+)-lb row", text)
            up, low = self.curve(bd.group(1), bd.group(2)), self.curve(bd.group(1), m.group(2))
            b.add("crossing", cp.sid(b, "cold_crossing", up), "band %s: the %s-lb row reaches the %s kt of the %s-lb "
                  "row at %s degC and lies above it below that" % (bd.group(1), bd.group(2), m.group(1), m.group(2),
                                                                  m.group(3)),
                  above=up, below=low, at=m.group(3), lo="-80", hi=WINDOW[0], eps="0.01")
            self.value(low, m.group(3), m.group(1), "band %s, %s lb at %s degC: %s kt" % (
                bd.group(1), m.group(2), m.group(3), m.group(1)))

    def light_rows(self):
        m = re.search(r"the (\d+)-lb row of band (\d+) is (\d+) kt below (-?\d+) °C, (\d+) kt from (-?\d+) to (-?\d+) "
                      r"°C, (\d+) kt from (-?\d+) to (-?\d+) °C and (\d+) kt at (-?\d+) °C, and rises ([\d.]+) kt per °C "
                      r"beyond", self.t)
        if not m or not self.own(m.group(2)):
            return
        w, bd = m.group(1), m.group(2)
        c = self.curve(bd, w)
        src = "band %s, %s lb: the light row falls with temperature in places" % (bd, w)
        self.piece_on(c, None, m.group(4), m.group(3), src)
        self.piece_on(c, m.group(6), m.group(7), m.group(5), src)
        self.piece_on(c, m.group(9), m.group(10), m.group(8), src)
        self.value(c, m.group(12), m.group(11), src)
        self.b.add("end_slope", cp.sid(self.b, "warm", c), "%s, and rises %s kt per degC beyond %s degC" % (
            src, m.group(13), m.group(12)), curve=c, end="last", slope=m.group(13), bp=m.group(12))

    def dips_at_35450(self):
        b, t = self.b, self.t
        w0, w1, w2 = (str(x) for x in self.desc.row_values[:3])
        m = find(r"in bands ([\d, and]+) the %s-lb row rises past it \(above ([-\d, and]+) °C\) while the %s-lb row "
                 r"rises too, so that VR has a dip at %s lb" % (w2, w0, w1), t)
        for bd, x in zip(re.findall(r"\d+", m.group(1)), re.findall(r"-?\d+", m.group(2))):
            if self.own(bd):
                up, low = self.curve(bd, w0), self.curve(bd, w1)
                b.add("order", cp.sid(b, "dip", low), "band %s: above %s degC the %s-lb row lies above the %s-lb row, "
                      "so that VR has a dip at %s lb" % (bd, x, w0, w1, w1), upper=up, lower=low, lo=x, hi=WINDOW[1],
                      margin="0.001", interpretation="a dip: the heaviest row strictly above, by 0.001 kt at least")
        m = find(r"At (-?\d+) °C the rows for %s, %s and %s lb are (.*?)\." % (w0, w1, w2), t)
        for vals, bd in re.findall(r"([\d]+, [\d]+ and [\d]+) kt in band (\d+)", m.group(2)):
            if self.own(bd):
                for w, v in zip((w0, w1, w2), re.split(r", | and ", vals)):
                    self.value(self.curve(bd, w), m.group(1), v, "band %s, %s lb at %s degC: %s kt" % (
                        bd, w, m.group(1), v))

    def named_rows(self):
        """The sentences naming a row's pieces or values in one band."""
        b, t = self.b, self.t
        for bd, w, v, x in re.findall(r"In band (\d+) the (\d+)-lb row holds (\d+) kt from (-?\d+) °C upward and "
                                      r"stays below it", t):
            if self.own(bd):
                c = self.curve(bd, w)
                self.piece_on(c, x, None, v, "band %s, %s lb: holds %s kt from %s degC upward" % (bd, w, v, x))
                self.onset(c, v, x, "band %s, %s lb: reaches %s kt at %s degC" % (bd, w, v, x))
        m = re.search(r"In band (\d+) the (\d+)-lb row dips under the (\d+)-lb row: its piece (.*?) \(from (-?\d+) to "
                      r"(-?\d+) °C\) reaches ([\d.]+) kt at (-?[\d.]+) °C while the \d+-lb row holds (\d+) kt", t)
        if m and self.own(m.group(1)):
            bd, w, w_, text, lo, hi, v, x, v_ = m.groups()
            c, c_ = self.curve(bd, w), self.curve(bd, w_)
            b.add("piece_between", cp.sid(b, "given", c, "t" + lo), "band %s, %s lb: %s from %s to %s degC" % (
                bd, w, text, lo, hi), curve=c, lo=lo, hi=hi, coefs=cp.coefs(text))
            self.value(c, x, v, "band %s, %s lb at %s degC: %s kt" % (bd, w, x, v))
            self.value(c_, x, v_, "band %s, %s lb at %s degC: holds %s kt" % (bd, w_, x, v_))
            inv = next(p for p in self.places if p[1] == c_ and p[2] == c)
            b.add("range", cp.sid(b, "holds", c_), "band %s, %s lb: holds %s kt where the %s-lb row dips under it" % (
                bd, w_, v_, w), curve=c_, lo=inv[3], hi=inv[4], min=v_, max=v_,
                  interpretation="the lighter row level over the whole inversion, which gives the stated excess at "
                                 "its middle exactly")
        m = re.search(r"The steep last piece of the (\d+)-lb row in band (\d+) \((.*?) from (\d+) °C\) gives (\d+) kt at "
                      r"(\d+) °C, above the (\d+)-lb row \((\d+) kt\)", t)
        if m and self.own(m.group(2)):
            w, bd, text, x, v, at, w_, v_ = m.groups()
            self.value(self.curve(bd, w), at, v, "band %s, %s lb at %s degC: %s kt" % (bd, w, at, v))
            self.value(self.curve(bd, w_), at, v_, "band %s, %s lb at %s degC: %s kt" % (bd, w_, at, v_))
        m = re.search(r"The row is (.*?)\.\n", t)
        if m:
            cap = [c for c, h, r in tables(t[:m.start()]) if any("below" in x.lower() for x in h)][-1]
            bd = cells.caption_band(cap)
            w = re.search(r"(\d+)-lb row", cap).group(1)
            if self.own(bd):
                self.row_values(self.curve(bd, w), bd, w, m.group(1))
        m = re.search(r"the 23000-lb row is (\d+) kt just below (\d+) °C and ([\d.]+) kt at \d+ °C itself", t)
        for w, below, at in re.findall(r"the (\d+)-lb row (?:is )?(\d+)(?: kt just below \d+ °C)? and ([\d.]+) kt",
                                       t.split("start ")[1].split("\n")[0]) if m else []:
            c = self.curve(6000, w)
            if not self.own(6000):
                continue
            x = m.group(2)
            coefs = next(co for _, c_, end, x_, co in self.steep if c_ == c)
            above = F(coefs["c0"]) + F(coefs["c1"]) * F(x)
            b.add("breakpoint", cp.sid(b, "bp", c, "t" + x), "band 6000, %s lb at %s degC: %s kt just below, the "
                  "steep last piece from %s" % (w, x, below, cells.dec(above)), curve=c, x=x, below=below,
                  above=cells.dec(above), step=cells.dec(above - F(below)), tol="0.000005")
            self.value(c, x, at, "band 6000, %s lb at %s degC: %s kt" % (w, x, at))
        m = re.search(r"In band (\d+) the three heaviest rows hold (\d+), (\d+) and (\d+) kt from (-?\d+) °C upward while "
                      r"the (\d+)-lb row goes on rising \((.*?) from (-?\d+) °C\): it lies above the \d+-lb row above "
                      r"(-?\d+) °C and above both heavier rows above (-?\d+) °C; at (-?\d+) °C the four heaviest rows are "
                      r"(\d+), (\d+), (\d+) and (\d+) kt", t)
        if m and self.own(m.group(1)):
            g = m.groups()
            bd, w = g[0], g[5]
            c = self.curve(bd, w)
            self.piece_on(c, g[7], None, g[6], "band %s, %s lb: goes on rising, %s from %s degC" % (bd, w, g[6], g[7]))
            for s in (0, 1):
                up = self.desc.curve(int(bd), s)
                b.add("crossing", cp.sid(b, "passes", c, up), "band %s: the %s-lb row rises above the %s-lb row above "
                      "%s degC" % (bd, w, self.desc.row_values[s], g[9]), above=up, below=c, at=g[9], lo=g[4],
                      hi=WINDOW[1], eps="0.01")
            for s, v in zip(self.desc.slots[:4], g[11:15]):
                self.value(self.desc.curve(int(bd), s), g[10], v, "band %s, %s lb at %s degC: %s kt" % (
                    bd, self.desc.row_values[s], g[10], v))

    def row_values(self, c, bd, w, text):
        """ "129 kt at 10 °C, 127.875 kt at 17.5 °C, …, 131 kt from 40 to 45 °C and 155 kt from -15 °C upward"."""
        for part in re.split(r", and |, | and ", text):
            src = "band %s, %s lb: %s" % (bd, w, part)
            m = re.match(r"([\d.]+) kt at (-?[\d.]+) °C", part)
            if m:
                self.value(c, m.group(2), m.group(1), src)
                continue
            m = re.match(r"([\d.]+) kt from (-?[\d.]+) to (-?[\d.]+) °C", part)
            if m:
                self.value(c, m.group(2), m.group(1), src)
                self.b.add("range", cp.sid(self.b, "level", c, "t" + m.group(2)), src, curve=c, lo=m.group(2),
                           hi=m.group(3), min=m.group(1), max=m.group(1))
                continue
            m = re.match(r"([\d.]+) kt from (-?[\d.]+) °C upward", part)
            if m:
                self.piece_on(c, m.group(2), None, m.group(1), src)
                continue
            raise ValueError("%s: cannot read %r" % (c, part))

    def not_held(self):
        t = self.t
        m = re.search(r"A band not held \(for instance ([-\d, or]+)\)", t)
        bands = re.findall(r"-?\d+", m.group(1)) if m else []
        m = re.search(r"This is the case for (\d+), which .*?, and for any band below \d+ \(for instance (\d+)\)", t)
        bands += list(m.groups()) if m else []
        proc = PROCEDURES[self.desc.chart]
        for bd in bands:
            values.entry(self.b, proc, {"band": bd, "OATDegC": "15", "GrossWeightLb": "30000"}, "ChartResult", "0",
                         "band %s is not held: the result is 0" % bd, "0")
        if bands:
            self.b.add("band_not_held", cp.sid(self.b, "not_held"), "a band not held (%s) leaves ChartResult at 0, "
                       "ChartSlot as the previous chart left it, and InterpWeight is not called" % ", ".join(bands),
                       procedure=proc, bands=bands, preset="99", value="0")


class WetIce:
    """What the wet-ice chart's section says of this chart: its pieces in the
    spans where the two differ, the value where they differ at a multiple of
    5 degC, and what it gives of rows no span touches (pieces, hot ends,
    crossings), which this chart then holds as well. Read for the wet-ice
    chart itself (`side` "ours"), the same sentences state its own rows,
    every row."""

    def __init__(self, prose, t, side="theirs"):
        self.p, self.b, self.t, self.desc, self.side = prose, prose.b, t, prose.desc, side
        self.spans = pieces.span_overrides(self.b, cells.find(t, "band", "span", "largest difference"), side)
        self.touched = {s["curve"] for s in self.spans}
        self.span_of = {}
        for sp in self.spans:
            self.span_of.setdefault(sp["curve"], []).append((F(sp["lo"]), F(sp["hi"])))
        scratch = Builder.for_chart(self.desc.chart)
        for tab in (cells.find(t, "band", "35650", caption="at OAT 15"), cells.find(t, "band", "row (lb)", "-40"),
                    cells.find(t, "band", "row (lb)", "-55")):
            values.values(scratch, tab, at=cells.caption_at(tab[0].replace("deg C", "°C")))
        self.stated = {(s["curve"], s["x"]): s["value"] for s in scratch.cat["statements"] if s["kind"] == "value"}

    def read(self):
        self.differing_value()
        self.examples()
        self.hot_ends()
        self.crossings_beyond()
        if self.side == "theirs":
            self.shared_values()
            self.orders_beside_spans()
            self.cubic_coefficients()

    def in_span(self, c, lo, hi=None):
        """True where [lo, hi) (or lo alone) meets a span of row c."""
        lo, hi = F(lo), F(hi if hi is not None else lo)
        return any(a <= lo < b or (lo < a < hi) for a, b in self.span_of.get(c, []))

    def shared_values(self):
        """The section's tables of values, at the rows and temperatures the two charts share."""
        for (c, x), v in sorted(self.stated.items()):
            if c in self.desc.curves() and not self.in_span(c, x):
                self.p.value(c, x, v, "%s at %s degC: %s kt (the wet-ice chart's, where the two charts share the "
                             "row)" % (c, x, v))

    def orders_beside_spans(self):
        """The wet-ice chart's rows in a span keep their order with the neighbours they share with this chart."""
        wet = WET[self.desc.chart]
        for sp in self.spans:
            c = sp["curve"]
            if c not in self.desc.curves():
                continue
            k = self.desc.slots.index(int(c.split(".s")[1]))
            band = sp["band"]
            for j, bound in ((k - 1, "max"), (k + 1, "min")):
                if not 0 <= j < len(self.desc.slots):
                    continue
                n = self.desc.curve(band, self.desc.slots[j])
                if self.in_span(n, sp["lo"], sp["hi"]):
                    continue  # both rows the wet-ice chart's own there
                side = "below" if bound == "max" else "above"
                self.b.add("cross_between", cp.sid(self.b, "beside_span", n, c), "%s keeps its order with the wet-ice "
                           "chart's %s on its span %s to %s degC: the wet-ice row %s it, within %s kt" % (
                               n, c, sp["lo"], sp["hi"], side, ORDER_TOL), chart=wet, curves=[[n, c]],
                           lo=sp["lo"], hi=sp["hi"], step="0.25",
                           **{bound: ("" if bound == "max" else "-") + ORDER_TOL},
                           interpretation="the cubic steps' swing of 0.016 kt about v + 1 counts: a neighbour level "
                                          "at that knot would put the two rows out of order in one chart")

    def cubic_coefficients(self):
        """The wet-ice chart's list of the cubics' linear coefficients covers this chart's cubics but in the spans."""
        m = find(r"the linear coefficients of the cubics are ([\d., or]+?), the quadratics", self.t)
        c1s = [x for x in re.split(r", or |, | or ", m.group(1).strip())]
        ex = []
        for sp in self.spans:
            for a, z, coefs in sp["theirs"]:
                if 3 in coefs and coefs.get(1) not in c1s and sp["curve"] in self.desc.curves():
                    ex.append({"curve": sp["curve"], "from": a, "value": coefs[1]})
        self.b.add("coef_set", cp.sid(self.b, "cubic_c1_wet_ice"), "the cubics' linear coefficients as the wet-ice "
                   "chart lists them (%s), but in the spans where the two differ" % ", ".join(c1s),
                   curves=self.p.curves, coef="c1", min_degree=3, values=c1s, **({"except": ex} if ex else {}))

    def curve(self, band, weight):
        return self.p.curve(band, weight)

    def differing_value(self):
        m = find(r"except at (\d+) ft, (\d+) lb and (-?\d+) °C, where this chart gives (\d+) kt and the "
                 r"compacted-snow chart (\d+) kt", self.t)
        bd, w, x, ours, theirs = m.groups()
        v = ours if self.side == "ours" else theirs
        if self.p.own(bd):
            c = self.curve(bd, w)
            if not any(s["kind"] == "value" and s.get("curve") == c and F(s["x"]) == F(x)
                       for s in self.b.cat["statements"]):
                self.p.value(c, x, v, "band %s, %s lb at %s degC: %s kt, where the %s chart gives %s kt" % (
                    bd, w, x, v, "compacted-snow" if self.side == "ours" else "wet-ice",
                    theirs if self.side == "ours" else ours))

    def examples(self):
        """The pieces the section gives as examples of its forms, in rows no span touches."""
        for m in re.finditer(r"band (\d+), (\d+) lb, (-?\d+) to (-?\d+) °C: ([^,(]*?T[²³][^,(]*?)"
                             r"(?:, ([\d.]+) kt at (-?[\d.]+) °C| \(([\d, ]+) kt\))", self.t):
            bd, w, lo, hi, text, v, x, knots = m.groups()
            c = self.curve(bd, w)
            if not self.p.own(bd) or (self.side == "theirs" and self.in_span(c, lo, hi)) or \
                    pieces.given_in_full(self.b, c):
                continue
            coefs = cp.coefs(text.strip())
            src = "band %s, %s lb: %s from %s to %s degC%s" % (bd, w, text.strip(), lo, hi, "" if self.side == "ours"
                                                               else " (the wet-ice chart's, in a row no span touches)")
            if not any(s["kind"] == "piece_between" and s["curve"] == c and F(s["lo"]) == F(lo) and
                       s["coefs"] == coefs for s in self.b.cat["statements"]):
                self.b.add("piece_between", cp.sid(self.b, "wet_example", c, "t" + lo), src, curve=c, lo=lo, hi=hi,
                           coefs=coefs)
            if v is not None:
                self.p.value(c, x, v, "%s: %s kt at %s degC" % (src, v, x))
            else:
                for k, (xk, vk) in enumerate(zip(range(int(lo), int(hi) + 1, 5), knots.split(", "))):
                    if k < 3:
                        self.p.value(c, str(xk), vk.strip(), "%s: %s kt at %s degC" % (src, vk.strip(), xk))
                self.b.add("breakpoint", cp.sid(self.b, "wet_example_end", c, "t" + hi), "%s: %s kt at its end" % (
                    src, knots.split(", ")[-1]), curve=c, x=hi, below=knots.split(", ")[-1].strip(), tol="0.0002")

    def line(self, c, x, slope, src):
        """A row rising by `slope` from x on: its line through a value the section states on it."""
        at = [(F(xs), F(v)) for (c_, xs), v in self.stated.items() if c_ == c and F(xs) >= F(x)]
        if not at:
            raise ValueError("%s: no stated value on its line from %s" % (c, x))
        xs, v = at[0]
        c0 = v - F(slope) * xs
        self.p.piece_on(c, x, None, "%s + %s·T" % (cells.dec(c0), slope), "%s (%s + %s·T through %s kt at %s degC)"
                        % (src, cells.dec(c0), slope, cells.dec(v), cells.dec(xs)))

    def hot_ends(self):
        t = self.t
        w = [str(x) for x in self.desc.row_values]
        for bd_, vs in re.findall(r"In band (\d+) the [^\n]*?; at 55 °C the three heaviest rows give ([\d, and]+) kt", t):
            for s, v in zip(self.desc.slots, re.split(r", | and ", vs)):
                c = self.desc.curve(int(bd_), s)
                self.stated[(c, "55")] = v
                if self.p.own(bd_):
                    self.p.value(c, "55", v, "band %s, %s lb at 55 degC: %s kt" % (bd_, self.desc.row_values[s], v))
        m = re.search(r"the %s-lb row holds (\d+) kt from (-?\d+) °C up in band (\d+)((?:, from -?\d+ °C in band \d+)*"
                      r"(?:,? and from -?\d+ °C in band \d+)?)" % w[1], t)
        holds = [(m.group(3), m.group(2))] + [(b_, x) for x, b_ in re.findall(r"from (-?\d+) °C in band (\d+)",
                                                                               m.group(4))]
        for bd, x in holds:
            if self.p.own(bd):
                self.p.piece_on(self.curve(bd, w[1]), x, None, m.group(1), "band %s, %s lb: holds %s kt from %s "
                                "degC up" % (bd, w[1], m.group(1), x))
        starts = dict(holds)
        k = re.search(r"the %s-lb row keeps rising by ([\d.]+) kt per °C in these four bands and the %s-lb row does "
                      r"so in bands ([\d, and]+)" % (w[0], w[2]), t)
        if k:
            for ws, bds in ((w[0], [h[0] for h in holds]), (w[2], re.findall(r"\d+", k.group(2)))):
                for bd in bds:
                    if self.p.own(bd):
                        self.line(self.curve(bd, ws), starts[bd], k.group(1), "band %s, %s lb: keeps rising %s kt "
                                  "per degC from %s degC up" % (bd, ws, k.group(1), starts[bd]))
        k = re.search(r"In bands ([\d, and]+) the %s- and %s-lb rows keep rising by ([\d.]+) kt per °C over the same "
                      r"temperatures" % (w[0], w[2]), t)
        if k:
            for bd in re.findall(r"\d+", k.group(1)):
                for ws in (w[0], w[2]):
                    if self.p.own(bd):
                        self.line(self.curve(bd, ws), starts[bd], k.group(2), "band %s, %s lb: keeps rising %s kt "
                                  "per degC from %s degC up" % (bd, ws, k.group(2), starts[bd]))
        for bd, v, x in re.findall(r"\(in band (\d+) it holds (\d+) kt from (-?\d+) °C up\)", t):
            if self.p.own(bd):
                self.p.piece_on(self.curve(bd, w[2]), x, None, v, "band %s, %s lb: holds %s kt from %s degC up" % (
                    bd, w[2], v, x))
        k = re.search(r"In band (\d+) all three heaviest rows are flat at the hot end \((.*?)\) while the (\d+)-lb row "
                      r"keeps rising \(([\d.]+ \+ [\d.]+·T) from (-?\d+) °C up\)", t)
        if k and self.p.own(k.group(1)):
            bd = k.group(1)
            for part in k.group(2).split(";"):
                x = re.search(r"from (-?\d+) °C up", part).group(1)
                for ws, v in re.findall(r"(\d+) lb: (\d+) kt", part):
                    self.p.piece_on(self.curve(bd, ws), x, None, v, "band %s, %s lb: flat at %s kt from %s degC up"
                                    % (bd, ws, v, x))
            self.p.piece_on(self.curve(bd, k.group(3)), k.group(5), None, k.group(4), "band %s, %s lb: keeps rising, "
                            "%s from %s degC up" % (bd, k.group(3), k.group(4), k.group(5)))
        k = re.search(r"the (\d+)-lb row holds (\d+) kt from (-?\d+) °C up while the (\d+)-lb row \(([\d.]+ \+ [\d.]+·T) "
                      r"from (-?\d+) °C\)", t)
        bd = re.search(r"In band (\d+) the %s-lb row holds \d+ kt from -?\d+ °C up while" % w[1], t)
        if k and bd and self.p.own(bd.group(1)):
            bd = bd.group(1)
            self.p.piece_on(self.curve(bd, k.group(1)), k.group(3), None, k.group(2), "band %s, %s lb: holds %s kt "
                            "from %s degC up" % (bd, k.group(1), k.group(2), k.group(3)))
            self.p.piece_on(self.curve(bd, k.group(4)), k.group(6), None, k.group(5), "band %s, %s lb: %s from %s "
                            "degC" % (bd, k.group(4), k.group(5), k.group(6)))

    def crossings_beyond(self):
        """Rows passing their heavier neighbours beyond the window of the stated orders."""
        m = re.search(r"\(in band (\d+) the (\d+)-lb row passes the (\d+)-lb row above (\d+) °C, the (\d+)- and (\d+)-lb "
                      r"rows pass their heavier neighbours above (\d+) °C\)", self.t)
        if not m or not self.p.own(m.group(1)):
            return
        bd = int(m.group(1))
        w = [str(x) for x in self.desc.row_values]
        for light, at in ((m.group(2), m.group(4)), (m.group(5), m.group(7)), (m.group(6), m.group(7))):
            s = w.index(light)
            up, low = self.desc.curve(bd, s), self.desc.curve(bd, s - 1)
            self.b.add("onset_crossing", cp.sid(self.b, "passes_beyond", up), "band %d: the %s-lb row passes the %s-lb "
                       "row above %s degC" % (bd, light, w[s - 1], at), over=up, under=low, at=at, side="above",
                       lo="45", hi="80")


def generate(cat):
    """The pair designed as one, seeded from the slush-group VR rows of the same bands and weights."""
    return cp.generate(cat, ["contaminated_takeoff/mdl_f00_cntam2/vr_low_table.inc",
                             "contaminated_takeoff/mdl_f00_cntam2/vr_high_table.inc"])


def models_of(procedures, charts):
    """models(tab) of a pair: each chart as its procedure runs it, from the
    slots the previous chart left (none: zeros)."""
    def models(tab):
        def chart(desc):
            run = entry_models.chart_procedure(tab, desc)
            return lambda inp: run(dict(inp, band=F(inp["band"]), ChartSlot=inp.get("ChartSlot", [F(0)] * 17)))
        return {procedures[c]: chart(descriptor.load(c)) for c in charts}
    return models


models = models_of(PROCEDURES, CHARTS)
