"""The landing-distance sheets of the compacted-snow upper chart and of both
wet-ice charts, which share one layout: a breakpoint table per band with the
intervals and the distinct pieces per row, telling rows at 15 degC in every
band and across temperature in one band, one curve in full, the quadratic
pieces, the properties of the data, the edge cases and the spacing of the
rows. `build(doc, chart)` reads the statements of one chart. An upper chart
states band 6000 too, which the lower chart's table holds: those statements
read the lower chart's curves (the same names).

Slot 16 is the 20000-lb row of the contaminated landing weight interpolation
(the rows of the descriptor), the procedure that reads the slots; these
sheets name it 21000 lb, the row the general weight interpolation would take
it for, and leave its weight open. Their tables of rows are read by slot."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells as from_sheet_cells, shapes, values, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import num, poly, section

SHEET_SLOT16_LB = 21000  # the weight these sheets write beside slot 16
WORDS = {"five": 5, "seven": 7}
NUM = r"(\d+(?:\.\d+)?)(?!\d)(?!\.\d)"  # a number, never a sentence's full stop


def find_text(pattern, text):
    m = re.search(pattern, text, re.S)
    if not m:
        raise ValueError("the data sheet no longer reads %r" % pattern)
    return m


def curves(desc, bands=None):
    return [desc.curve(bd, s) for bd in (bands if bands is not None else desc.bands) for s in desc.slots]


def readable(desc):
    """The curves the chart's statements read: its own and the bands a shared chart holds for it."""
    lower = descriptor.load(desc.shared[0]) if desc.shared else None
    return curves(desc) + (curves(lower, desc.shared_bands) if lower else [])


def by_slot(desc, table):
    """A table of rows with a weight column ("weight (lb)", "row as read
    (lb)"): the weights must be the descriptor's rows but slot 16, which the
    sheet writes as 21000 lb; returned with the row column as "slot" and no
    weight column, so the adapters read it by slot."""
    cap, header, rows = table
    cw = next((i for i, h in enumerate(header) if "(lb)" in h), None)
    if cw is None:
        return table
    for r in rows:
        s, w = int(from_sheet_cells.clean(r[0])), int(num(from_sheet_cells.clean(r[cw])))
        want = SHEET_SLOT16_LB if s == desc.slots[-1] else desc.row_values[desc.slots.index(s)]
        if w != want:
            raise ValueError("row %d: %d lb in the sheet" % (s, w))
    keep = [i for i in range(len(header)) if i != cw]
    return cap, ["slot" if i == 0 else header[i] for i in keep], [[r[i] for i in keep] for r in rows]


class Both:
    """A builder for the chart and, for an upper chart, one for the lower
    chart whose band 6000 it shares: what an adapter states about that band
    lands in the upper chart's catalogue under the upper chart's ids."""

    def __init__(self, chart):
        self.b = Builder.for_chart(chart)
        self.desc = self.b.descriptor
        self.lower = Builder.for_chart(self.desc.shared[0]) if self.desc.shared else None

    def run(self, adapter, *args, **kw):
        out = adapter(self.b, *args, **kw)
        if self.lower is not None:
            before = len(self.lower.cat["statements"])
            adapter(self.lower, *args, **kw)
            pre = self.lower.cat["chart"]
            for s in self.lower.cat["statements"][before:]:
                s = dict(s, id=self.desc.chart + s["id"][len(pre):])
                if s["kind"] == "shape":
                    continue  # the lower chart's shapes are its own statements
                same = [x for x in self.b.cat["statements"] if x["id"] == s["id"]]
                if same and same[0] != s:
                    raise ValueError("%s stated twice, differently" % s["id"])
                if same:
                    continue  # the adapter stated it in the chart's own builder too
                self.b.cat["statements"].append(s)
        return out

    def curve(self, band, slot):
        if band not in self.desc.bands and band not in self.desc.shared_bands:
            raise ValueError("band %d is not held" % band)
        return self.desc.curve(band, slot)


def ratio(b, sid, terms_of, a, z, lo, hi, source, interpretation=None):
    """(u − l) between a and z times (ru − rl) at every temperature of [lo, hi]:
    q (u − l) − p (ru − rl) ≥ 0 for the bound p / q, the other side negated."""
    u, l, ru, rl = terms_of
    for bound, sign, word in ((a, 1, "min"), (z, -1, "max")):
        k = F(bound)
        q, p = sign * k.denominator, sign * k.numerator
        weights = {}
        for c, w in ((u, q), (l, -q), (ru, -p), (rl, p)):
            weights[c] = weights.get(c, 0) + w
        terms = [{"curve": c, "weight": str(w)} for c, w in weights.items() if w]
        extra = {"interpretation": interpretation} if interpretation else {}
        b.add("combo_range", "%s.%s" % (sid, word), "%s (%s %s)" % (source, "at least" if sign > 0 else "at most", bound),
              terms=terms, lo=lo, hi=hi, min="0", **extra)


def _ladders(both, t):
    """The breakpoint table: a shape per curve, and the distinct pieces per
    row ("11 to 12 (band 1000: 9 to 12)") as count ranges per band."""
    desc, b = both.desc, both.b
    cap, header, rows = from_sheet_cells.find(t, "band", "breakpoints", "intervals")
    ci, cd = from_sheet_cells.column(header, "intervals"), from_sheet_cells.column(header, "distinct")
    lad = (cap, [header[0], header[1], "pieces per slot"], [[r[0], r[1], r[ci]] for r in rows])
    out = both.run(shapes.ladder, lad, step=5)
    for r in rows:
        cell = from_sheet_cells.clean(r[cd])
        m = re.fullmatch(r"(\d+) to (\d+)(?: \(band (\d+): (\d+) to (\d+)\))?", cell)
        if not m:
            raise ValueError("distinct pieces %r" % cell)
        bands = from_sheet_cells.slot_list(r[0])
        ranges = [([bd for bd in bands if str(bd) != m.group(3)], m.group(1), m.group(2))]
        if m.group(3):
            ranges.append(([int(m.group(3))], m.group(4), m.group(5)))
        for group, mn, mx in ranges:
            held = [bd for bd in group if bd in desc.bands or bd in desc.shared_bands]
            if not held:
                continue
            b.add("count_ranges", "%s.distinct.b%s" % (desc.chart, "_".join("%05d" % bd for bd in held)),
                  "bands %s: %s to %s distinct pieces per slot" % (", ".join(map(str, held)), mn, mx),
                  groups=[[c] for c in curves(desc, held)], ranges={"pieces": [mn, mx]}, merge_equal=True,
                  interpretation="equal neighbouring pieces counted once; the fewest and the most of a slot of "
                  "these bands are these, both reached")
    return out


def _values(both, t):
    """The telling rows at 15 degC in every band, one band across
    temperature, and the curve given in full: (band, slot) of that curve."""
    desc = both.desc
    both.run(values.values, by_slot(desc, from_sheet_cells.find(t, caption="15 °C in every band")))
    both.run(values.values, by_slot(desc, from_sheet_cells.find(t, "-40 °C", caption="highest breakpoint")))
    table = from_sheet_cells.find(t, "interval", "piece", caption="complete piece list")
    band, slot = from_sheet_cells.caption_curve(table[0])
    pieces.pieces(both.b, table, both.curve(band, slot), shape=False)  # names its curve itself
    return band, slot


def _quadratics(both, t):
    """The quadratic pieces: a table of the pieces in full (band, slot,
    interval or one interval in the header, piece), or of their places (band,
    intervals, rows); exactly these pieces are quadratic."""
    desc, b = both.desc, both.b
    cap, header, rows = from_sheet_cells.find(t, "band", caption="quadratic")
    places = []
    if any("rows with" in h.lower() for h in header):
        ci, cr = from_sheet_cells.column(header, "interval"), from_sheet_cells.column(header, "rows")
        for r in rows:
            for part in from_sheet_cells.clean(r[ci]).split(", "):
                lo, hi = pieces.interval(part)
                places += [(int(bd), s, lo) for bd in from_sheet_cells.slot_list(r[0]) for s in from_sheet_cells.slot_list(r[cr])]
    else:
        cs, cp = from_sheet_cells.column(header, "slot"), from_sheet_cells.column(header, "piece")
        try:
            ci = from_sheet_cells.column(header, "interval")
        except KeyError:
            ci = None
        head = re.search(r"on (.*)$", from_sheet_cells.clean(header[cp]))
        for r in rows:
            band, slot = int(r[0]), int(r[cs])
            lo, hi = pieces.interval(r[ci] if ci is not None else head.group(1))
            coefs, _ = poly(r[cp], "T")
            if max(coefs) != 2:
                raise ValueError("band %d slot %d: not a quadratic piece" % (band, slot))
            c = both.curve(band, slot)
            b.add("piece_between", "%s.quadratic.%s.t%s" % (desc.chart, c, lo), "band %d slot %d, %s to %s degC: %s" % (
                band, slot, lo, hi, from_sheet_cells.clean(r[cp])), curve=c, lo=lo, hi=hi,
                coefs={"c%d" % k: v for k, v in sorted(coefs.items())})
            places.append((band, slot, lo))
    held = [(bd, s, lo) for bd, s, lo in places if bd in desc.bands or bd in desc.shared_bands]
    m = re.match(r"Every piece is linear except (\w+) quadratic pieces|Every piece is linear except these (\w+) "
                 r"quadratic pieces", from_sheet_cells.clean(cap))
    if m:
        n = WORDS[m.group(1) or m.group(2)]
        if n != len(places):
            raise ValueError("%d quadratic pieces listed, %d said" % (len(places), n))
        b.add("constant_pieces", "%s.no_constant_pieces" % desc.chart, "every piece but the quadratic ones is linear",
              curves=readable(desc), at=[])
    b.add("degree_places", "%s.quadratic_places" % desc.chart, "the quadratic pieces are exactly the listed ones",
          curves=readable(desc), degree=2, pieces=[[desc.curve(bd, s), lo] for bd, s, lo in held],
          **({"interpretation": "the table of places lists every quadratic piece ('mostly' describes where they "
              "lie, the table where they are)"} if "rows with" in " ".join(header).lower() else {}))
    return held


def _properties(both, t):
    """The properties of the data: rises, orders, joins, no constant row,
    the range of values."""
    desc, b = both.desc, both.b
    own, every = curves(desc), readable(desc)
    lower = descriptor.load(desc.shared[0]) if desc.shared else None
    m = re.search(r"From (-?\d+) to (-?\d+) °C every row rises strictly with T and from each band to the next", t)
    if m:
        lo, hi = m.groups()
        rise = band_rise = lo, hi
        margin, margin_word = "0.1", "strictly: by at least 0.1 ft"
        ranges = "stated"
    else:
        find_text(r"Every slot rises strictly with T, and at every temperature the values fall strictly from slot 1 "
                  r"to slot 16", t)
        least = find_text(r"smallest difference between neighbouring slots from (-?\d+) to (-?\d+) °C is ([\d.]+) ft, "
                          r"between slots (\d+) and (\d+)", t)
        lo, hi, v, s1, s2 = least.groups()
        rise = (lo, hi)
        band_rise = find_text(r"in every band from (-?\d+) to (-?\d+) °C", t).groups()
        margin = from_sheet_cells.dec(F(v) - F(1, 2))
        margin_word = ("'at every temperature': on the %s to %s degC the smallest difference is stated for; "
                       "neighbouring slots at least %s ft apart (%s ft to the nearest foot)" % (lo, hi, margin, v))
        ranges = None
    for band in list(desc.shared_bands) + desc.bands:  # the sheet's sentences cover the band it shares
        for s in desc.slots[:-1]:
            b.add("order", "%s.order.b%05d.s%02d" % (desc.chart, band, s), "band %d: slot %d longer than slot %d" % (
                band, s, s + 1), upper=desc.curve(band, s), lower=desc.curve(band, s + 1), lo=lo, hi=hi,
                margin=margin, interpretation=margin_word)
    for c in curves(desc, list(desc.shared_bands)) + own:
        b.add("monotone", "%s.rises.%s" % (desc.chart, c), "%s rises with temperature" % c, curve=c,
              direction="rising", lo=rise[0], hi=rise[1], step_tol=desc.tol("continuity"),
              interpretation=("from %s to %s degC" % rise if ranges else "'rises strictly' with no range: over the "
                              "%s to %s degC of the next sentence" % rise) + "; every piece rises, and a step down at "
              "a breakpoint is no larger than the joins allow (the given curve steps down 0.2 ft at -40 degC)")
    bands = ([max(desc.shared_bands)] if desc.shared else []) + desc.bands
    for below, above in zip(bands, bands[1:]):
        for s in desc.slots:
            extra = {"interpretation": "rises from each band to the next: by at least 0.1 ft"} if ranges else {
                "origin": "physical", "interpretation": "distances grow with altitude (the lower chart states it); "
                "over the %s to %s degC of the spacing rules, by at least 0.1 ft" % band_rise}
            b.add("order", "%s.band.b%05d.s%02d" % (desc.chart, above, s), "slot %d: band %d longer than band %d" % (
                s, above, below), upper=desc.curve(above, s), lower=(lower if below not in desc.bands else desc).curve(
                below, s), lo=band_rise[0], hi=band_rise[1], margin="0.1", **extra)
    cont = find_text(r"At every breakpoint the pieces on either side meet within ([\d.]+) ft", t).group(1)
    if F(cont) != F(desc.tol("continuity")):
        raise ValueError("joins within %s, the descriptor's %s" % (cont, desc.tol("continuity")))
    b.add("continuity", "%s.join" % desc.chart, "pieces meet within %s ft at every breakpoint" % cont, curves=every,
          tol=cont)
    find_text(r"No (?:row|slot) is constant or zero, and there is no off-chart mark", t)
    b.add("census", "%s.no_constant_row" % desc.chart, "no row constant", curves=every, constant=[])
    b.add("census", "%s.degrees" % desc.chart, "no piece above degree 2", curves=every, max_degree=2)
    m = find_text(r"From (-?\d+) to (-?\d+) °C the values run from ([\d.]+) ft \(band (\d+), (?:row|slot) (\d+), "
                  r"(-?\d+) °C\) to ([\d.]+) ft \(band (\d+), (?:row|slot) (\d+), (-?\d+) °C\)", t)
    lo, hi, v0, b0, s0, x0, v1, b1, s1, x1 = m.groups()
    for word, v, bd, s, x in (("least", v0, b0, s0, x0), ("greatest", v1, b1, s1, x1)):
        c = both.curve(int(bd), int(s))
        b.add("value", "%s.extent.%s" % (desc.chart, word), "the %s value from %s to %s degC: %s ft, band %s slot %s "
              "at %s degC" % (word, lo, hi, v, bd, s, x), curve=c, x=x, value=v, tol=desc.tol("value"),
              interpretation="the extent is reached where the orders of rows, bands and temperature put it: the "
              "value there, to the stated decimal")


def _edges(both, t):
    """The edge cases: breakpoints taking the piece above, unclamped ends,
    values on quadratic pieces, the chart's answer after the weight
    interpolation."""
    desc, b = both.desc, both.b
    text = from_sheet_cells.clean(section_text(t, "Edge cases worth testing"))
    for m in re.finditer(r"band (\d+), (?:row|slot) (\d+) at (-?\d+) °C gives " + NUM + ", while the piece below "
                         r"(?:that breakpoint )?would give " + NUM, text, re.I):
        _breakpoint(b, desc, both, *m.groups())
    for m in re.finditer(r"highest breakpoint of band (\d+), (-?\d+) °C, (?:row|slot) (\d+) gives " + NUM + " from the "
                         r"last piece, while the piece below would give " + NUM, text):
        band, x, slot, above, below = m.groups()
        _breakpoint(b, desc, both, band, slot, x, above, below)
    for m in re.finditer(r"band (\d+), (?:row|slot) (\d+) gives ([\d.]+) at (-?\d+) °C(?: and ([\d.]+) at (-?\d+) °C)?",
                         text):
        band, slot = int(m.group(1)), int(m.group(2))
        for v, x in ((m.group(3), m.group(4)), (m.group(5), m.group(6))):
            if v:
                _value(b, desc, both, band, slot, x, v, "unclamped")
    for m in re.finditer(r"band (\d+), (?:row|slot) (\d+) at (-?\d+) °C gives " + NUM + "(?!, while)", text):
        band, slot, x, v = m.groups()
        _value(b, desc, both, int(band), int(slot), x, v, "on a quadratic piece")
    for m in re.finditer(r"band (\d+) at its highest breakpoint, (-?\d+) °C, (?:row|slot) (\d+) gives " + NUM, text):
        band, x, slot, v = m.groups()
        _value(b, desc, both, int(band), int(slot), x, v, "on the top breakpoint")
    m = find_text(r"With the band-(\d+) block at (-?\d+) °C,? (?:the chart's answer is|`InterpWeight` gives) (.*?)\.(?:\n|$)",
                  text)
    band, x, cells = m.groups()
    for v, w in re.findall(r"([\d.]+) at (\d+) lb", cells):
        b.add("entry", "%s.entry.b%s.w%s" % (desc.chart, band, w), "band %s, %s degC, %s lb: %s ft" % (band, x, w, v),
              procedure=desc.chart, inputs={"Band": band, "OATDegC": x, "GrossWeightLb": w}, output="ChartResult",
              value=v, tol="0.0005")


def section_text(t, title):
    """The text from a bold heading ("**Edge cases worth testing**") to the next one."""
    m = find_text(r"(?:^|\n)\*\*%s\*\*\s*\n(.*?)(?=\n\*\*|\Z)" % re.escape(title), t)
    return m.group(1)


def _breakpoint(b, desc, both, band, slot, x, above, below):
    c = both.curve(int(band), int(slot))
    b.add("breakpoint", "%s.edge.%s.t%s" % (desc.chart, c, x), "band %s slot %s on the %s-degC breakpoint: %s ft, the "
          "piece above (%s below)" % (band, slot, x, above, below), curve=c, x=x, above=above, below=below,
          tol=desc.tol("value"))


def _value(b, desc, both, band, slot, x, v, why):
    c = both.curve(band, slot)
    sid = "%s.edge.%s.t%s" % (desc.chart, c, x)
    if any(s["id"] == sid for s in b.cat["statements"]):
        return
    b.add("value", sid, "band %d slot %d at %s degC, %s: %s ft" % (band, slot, x, why, v), curve=c, x=x, value=v,
          tol=desc.tol("value"))


def _spacing(both, t):
    """The spacing of the rows (left to us in its use, binding as a property of the data)."""
    desc, b = both.desc, both.b
    text = from_sheet_cells.clean(section_text(t, "Left to the implementer"))
    m = re.search(r"the values of slot 16 lie ([\d.]+) to ([\d.]+) times as far below slot 15 as slot 15 lies below "
                  r"slot 14 \(from (-?\d+) to (-?\d+) °C; ([\d.]+) in the middle of that range\).*?slot 1 lies ([\d.]+) "
                  r"to ([\d.]+) times as far above slot 2 as slot 2 above slot 3", text, re.S)
    if m:
        a16, z16, lo, hi, mid, a1, z1 = m.groups()
        rules = [((15, 16, 14, 15), a16, z16, "slot 16 lies %s to %s times as far below slot 15 as slot 15 below slot 14"
                  % (a16, z16), "'%s in the middle of that range' describes the spread of the ratio, not a value at one "
                  "temperature" % mid),
                 ((1, 2, 2, 3), a1, z1, "slot 1 lies %s to %s times as far above slot 2 as slot 2 above slot 3" % (
                     a1, z1), "over the %s to %s degC of the rule for slot 16" % (lo, hi))]
    else:
        m = find_text(r"in every band from (-?\d+) to (-?\d+) °C the step from slot 15 to slot 16 is ([\d.]+) to ([\d.]+) "
                      r"times the step from slot 14 to slot 15.*?the step from slot 14 to slot 15 is ([\d.]+) to ([\d.]+) "
                      r"times the step from slot 13 to slot 14.*?the step from slot 1 to slot 2 is ([\d.]+) to ([\d.]+) "
                      r"times the step from slot 2 to slot 3", text)
        lo, hi, a16, z16, a15, z15, a1, z1 = m.groups()
        rules = [((15, 16, 14, 15), a16, z16, "the step from slot 15 to 16 is %s to %s times the step from 14 to 15" % (
                  a16, z16), None),
                 ((14, 15, 13, 14), a15, z15, "the step from slot 14 to 15 is %s to %s times the step from 13 to 14" % (
                     a15, z15), None),
                 ((1, 2, 2, 3), a1, z1, "the step from slot 1 to 2 is %s to %s times the step from 2 to 3" % (a1, z1),
                  None)]
    for band in desc.bands + list(desc.shared_bands):
        for (u, l, ru, rl), a, z, source, why in rules:
            ratio(b, "%s.spacing.b%05d.s%02d_s%02d" % (desc.chart, band, u, l),
                  [desc.curve(band, k) for k in (u, l, ru, rl)], a, z, lo, hi, "band %d: %s" % (band, source), why)


def build(doc, chart):
    """The statements of one chart of this layout."""
    both = Both(chart)
    t = from_sheet_cells.clean(section(doc, both.desc.sections[0]))
    _ladders(both, t)
    _values(both, t)
    _quadratics(both, t)
    _properties(both, t)
    _edges(both, t)
    _spacing(both, t)
    stated_tolerances(both.b)
    return both


def stated_tolerances(b):
    """A value stated to two decimals or more holds to half a unit of its last decimal."""
    for s in b.cat["statements"]:
        if s["kind"] == "value" and "." in s["value"]:
            places = len(s["value"].split(".")[1])
            if places >= 2:
                s["tol"] = from_sheet_cells.dec(min(F(s["tol"]), F(5, 10 ** (places + 1))))


def models(chart):
    """The chart with the contaminated landing weight interpolation (the
    slush-group charts' model, laid out by the descriptor); band 6000 of an
    upper chart is the lower chart's, read through the lower chart's model."""
    from charts import ld_cntam2

    desc = descriptor.load(chart)
    own = ld_cntam2.models(chart)
    lower = ld_cntam2.models(desc.shared[0]) if desc.shared else None

    def run(ev):
        mine = own(ev)[chart]
        theirs = lower(ev)[desc.shared[0]] if lower else None

        def chart_result(inp):
            if theirs and int(inp["Band"]) in desc.shared_bands:
                return theirs(inp)
            return mine(inp)
        return {chart: chart_result}
    return run
