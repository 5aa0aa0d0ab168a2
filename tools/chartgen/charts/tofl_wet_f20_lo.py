"""Wet takeoff distance, flaps 20, bands 0 to 6000 ft: the statements of its
data sheet (tables through the sheet adapters, the prose as statements of
the generic kinds), with the upper chart's statements of band 6000, which
this chart holds, and the distance entry's results below 6000 ft."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import values, census, pieces, cells
from chartgen.core import sheet
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.statements import catalogue
from chartgen.distance import seeded
from chartgen.distance.run import designed
from chartgen.distance.lattice_given import designed_on_lattice
from chartgen.distance.fit.breakpoints_by_band import census_shapes
from chartgen.statements.entry_models import two_bands
from chartgen.core.fit import Pin
from chartgen.core.sheet import section

DESC = descriptor.load("tofl_wet_f20_lo")
UPPER = descriptor.load("tofl_wet_f20_hi")
FT = "0.4999"  # distances stated to the nearest foot: an exact half foot above one would round to the next
NO_CORRECTION = ("no wind, slope or anti-ice, so the corrections change nothing; distances to the nearest foot, the "
                 "half feet at 2500 ft exact")


def c(band, slot):
    return DESC.curve(band, slot)


def entry_models(tab):
    """The wet flaps-20 distance entry before its corrections: the lower chart
    below 6000 ft, the upper one from 6000 ft."""
    return {"CalcTOFLWetF20": lambda inp: {"TOFLWetFt": two_bands(
        tab, lambda p: DESC if p < 6000 else UPPER, inp)}}


def models(tab):
    return entry_models(tab)


def feet(v):
    """The entry table's distances: to the nearest foot, the half feet exact."""
    return "0.0005" if "." in v else FT


def entry_table(b, doc, keep):
    """The entries' results at 15 degC with no wind, slope or anti-ice (the
    corrections change nothing), the distances this chart's bands give."""
    t = section(doc, "Flaps-20 wet-runway entries")
    values.entries(b, cells.find(t, "PressAltFt", "TOFLWetFt"), ["PressAltFt", "GrossWeightLb"],
               {"TOFLWetFt": "CalcTOFLWetF20"}, fixed={"OATDegC": "15"}, tol={"TOFLWetFt": feet}, keep=keep,
               interpretation=NO_CORRECTION)
    m = re.search(r"At 2500 ft and 30000 lb the three results at −20 °C are [^,]*, [^,]* and ([\d.]+) ft, at 40 °C "
                  r"[^,]*, [^,]* and ([\d.]+) ft", t)
    for x, v in zip(("-20", "40"), m.groups() if keep({"PressAltFt": "2500"}) else ()):
        b.add("entry", "%s.entry.p2500.w30000.t%s" % (b.cat["chart"], x), "the distance entry at 2500 ft, 30000 lb, %s "
              "degC: %s ft" % (x, v), procedure="CalcTOFLWetF20",
              inputs={"PressAltFt": "2500", "OATDegC": x, "GrossWeightLb": "30000"}, output="TOFLWetFt", value=v,
              tol=feet(v), interpretation=NO_CORRECTION)


def build(doc):
    t, upper = section(doc, DESC.sections[0]), section(doc, DESC.sections[1])
    b = Builder.for_chart(DESC.chart)
    census.census(b, cells.find(t, "band", "breakpoints used", "pieces per curve"), foot=FT)
    values.values(b, cells.find(t, "band", "35650 lb", caption="Table A"), tol=FT)
    values.values(b, cells.find(t, "OAT (°C)", "35650 lb", caption="Table B"), tol=FT)
    pieces.falling_ends(b, cells.find(t, "band", "rows (lb)", "fall"), reached=True)
    # band 6000 as the upper chart's sheet states it
    values.values(b, cells.find(upper, "band", "35650 lb", caption="Table A"), tol=FT)
    values.values(b, cells.find(upper, "OAT (°C)", "35650 lb", caption="Table B"), tol=FT)
    census.census(b, cells.find(upper, "band", "breakpoints used", "last breakpoint"), grid=UPPER.grid,
              lists={x: bp for x, bp in own_lists(upper).items() if x in DESC.curves()}, tag="upper", foot=FT)
    entry_table(b, doc, lambda inp: F(inp["PressAltFt"]) < 6000)
    prose(b, t)
    light_falls(b)
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return breakpoints_of_ours(b.cat)


def light_falls(b):
    """Band 6000's rows stated shorter at 40 degC than at 15 (the 23000 and 21000-lb rows): where the sheet is
    silent a row rises, so each is highest at its stated 15-degC value and falls from there by no more than its
    stated values give, to 40 degC (beyond it the stated falling end line)."""
    for k in DESC.slots:
        cv = c(6000, k)
        pts = {F(s["x"]): F(s["value"]) for s in b.cat["statements"]
               if s["kind"] == "value" and s["curve"] == cv and F(s["x"]) >= 15}
        if sorted(pts) != [15, 40] or pts[F(15)] <= pts[F(40)]:
            continue
        size = cells.dec(pts[F(15)] - pts[F(40)])
        b.add("fall", "%s.falls.light.%s" % (DESC.chart, cv), "band 6000, %d lb: %s ft at 15 degC, %s ft at 40; from "
              "15 degC it falls by no more than those values give, %s ft" % (
                  DESC.row_values[k], cells.dec(pts[F(15)]), cells.dec(pts[F(40)]), size),
              curves=[cv], window=["15", "40"], start=[["15", "0"], ["15", "1"]], end=[["40", "0"], ["40", "0"]],
              most={"fall": size, "tol": "0.9998"},
              interpretation="the row's highest value is its stated one at 15 degC (its fall read as starting from "
              "15 to 16 degC) and its fall to 40 degC the two stated values' difference, each held to the foot "
              "(0.4999 ft)")


# Statements the shipped table does not meet yet, with the reason (none now: the weight order of bands 1000
# to 3000 holds on the rows designed again).
PENDING = {}


def own_lists(text):
    """The upper chart's curves with breakpoints of their own, as bullets
    under a lead line: "- band 6000, 25000 lb and 24000 lb: −50, −45, …"."""
    lead = text.split("except these nine curves", 1)[1]
    out = {}
    for band, rows, bps in re.findall(r"\n\s*- band (\d+), ((?:\d+ lb(?: and )?)+): ((?:−?\d+, )*−?\d+)", lead):
        for w in re.findall(r"(\d+) lb", rows):
            out[DESC.curve(int(band), cells.weight_slot(DESC, w))] = [sheet.num(x) for x in bps.split(",")]
    return out


ORDER = re.compile(r"the (\d+)-lb row longer than the (\d+)-lb row from (−?[\d.]+) °C (?:up|to (−?[\d.]+) °C)"
                   r"(?: \((?:by (\d+) ft at (−?\d+) °C|by at most (\d+) ft|by about (\d+) ft)\))?")


def weight_order(b, text, lo, hi):
    """The weight-order bullets ("band 0: the 35450-lb row longer than the
    35650-lb row from 36.3 °C up (by 62 ft at 40 °C); …"): each place a
    reversed pair from its onset (to its end), and every other pair of the
    band in order over the window; a band the bullets do not name has every
    pair in order there."""
    desc = b.descriptor
    named = {}
    for line in text.split("\n"):
        m = re.match(r"\s*- band (\d+): (.*)", line)
        if m:
            named[int(m.group(1))] = m.group(2)
    for band in desc.bands:
        exc = []
        for light, heavy, onset, end, by, at, most, about in ORDER.findall(named.get(band, "")):
            lc, hc = desc.curve(band, cells.weight_slot(desc, light)), desc.curve(band, cells.weight_slot(desc, heavy))
            onset, end = cells.clean(onset), cells.clean(end) if end else None
            tol = cells.half_unit(onset)
            src = "band %d: the %s-lb row longer than the %s-lb row from %s degC%s" % (
                band, light, heavy, onset, " to %s" % end if end else "")
            top = cells.dec(F(end) - F(cells.half_unit(end))) if end else hi
            b.add("pair_order", "%s.inversion.%s.%s" % (DESC.chart, lc, hc), src, pairs=[[hc, lc]], lo=onset, hi=top,
                  tol=tol, exceptions=[{"pair": [hc, lc], "from": onset, "reversed": True, "gap": tol}])
            exc.append({"pair": [hc, lc], "from": onset, **({"to": end} if end else {})})
            if by:
                b.add("combo", "%s.excess.%s.%s" % (DESC.chart, lc, hc), "%s, by %s ft at %s degC" % (src, by, at),
                      terms=[{"curve": lc, "x": at, "weight": "1"}, {"curve": hc, "x": at, "weight": "-1"}],
                      value=by, tol=FT)
            if most or about:
                b.add("pair_within", "%s.excess.%s.%s" % (DESC.chart, lc, hc), "%s, by %s %s ft" % (
                    src, "at most" if most else "about", most or about), pairs=[[lc, hc]], lo=onset, hi=end,
                    max=most or cells.dec(F(about) + F(FT)))
        rows = [desc.curve(band, s) for s in desc.slots]
        b.add("pair_order", "%s.weight_order.b%05d" % (DESC.chart, band), "band %d: every %sneighbouring pair in "
              "weight order from %s to %s degC" % (band, "other " if band in named else "", lo, hi),
              pairs=[[rows[k], rows[k + 1]] for k in range(16)], lo=lo, hi=hi, tol="0.05", exceptions=exc,
              **({} if band in named else {"interpretation": "the sheet lists every place where the lighter row of a "
                                                               "neighbouring pair needs the longer distance, none in "
                                                               "this band"}))


def prose(b, t):
    """The chart's prose, sentence by sentence."""
    every = DESC.curves()

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    w = re.search(r"the rows of (\d+) lb and lighter reach the band's highest breakpoint", t).group(1)
    tops = {s["curves"][0]: s["bp_union"][-1] for s in b.cat["statements"] if s["kind"] == "census"}
    add("curve_frames", "warm_end", "the rows of %s lb and lighter end at their band's highest breakpoint" % w,
        frames=[[c(band, s), None, tops[c(band, 0)], None] for band in DESC.bands
                for s in range(cells.weight_slot(DESC, w), 17)])
    add("curve_frames", "first", "every curve's lowest breakpoint is -50 degC", frames=[[x, "-50", None, None]
                                                                                        for x in every])
    for band in DESC.bands:
        rows = [c(band, s) for s in DESC.slots]
        add("breakpoint_order", "warm_end.b%05d" % band, "band %d: no row ends later than a lighter one" % band,
            rows=[rows])
    add("end_piece", "last.b06000.s00", "band 6000, 35650 lb: 7957 + 113.6*T from 0 degC up", curve=c(6000, 0),
        applies="T>=0", coefs={"c0": "7957", "c1": "113.6"})
    n, total, few, most = re.search(r"\((\d+) of the (\d+) curves have (\d+) or (\d+)\)", t).groups()
    add("count_within", "pieces_many", "%s of the %s curves have %s or %s pieces" % (n, total, few, most),
        groups=[[x] for x in every], key="pieces", within=[few, most], count=int(n))
    add("placement", "ends", "the first piece (below -50 degC) and the last piece of every curve are linear",
        curves=every, rules=[{"select": {"position": "first"}, "degrees": [1]},
                             {"select": {"position": "last"}, "degrees": [1]}])
    add("degree_counts", "degrees", "617 linear and 631 quadratic pieces, one constant and two cubic, none of degree 4",
        curves=every, degrees={"0": 1, "1": 617, "2": 631, "3": 2, "4": 0})
    add("constant_pieces", "constant", "band 3000, 32000 lb: the constant 6046 ft from 10 up to 15 degC, the one "
        "constant piece", curves=every, at=[[c(3000, 5), "10", "6046"]])
    add("piece_between", "piece.b03000.s05", "band 3000, 32000 lb: 6046 ft from 10 to 15 degC", curve=c(3000, 5),
        lo="10", hi="15", coefs={"c0": "6046"})
    values.value_statement(b, c(3000, 5), "15", "6046", "band 3000, 32000 lb: 6046 ft at every temperature from 10 up to 15 degC, "
              "at 15 degC too (the piece above, to the foot)", FT)
    for cv, coefs in ((c(5000, 9), {"c0": "6458", "c1": "54.33333", "c2": "0.86", "c3": "0.006666667"}),
                      (c(6000, 8), {"c0": "19165", "c1": "1021.13333", "c2": "25", "c3": "0.202666667"})):
        add("piece_between", "cubic.%s" % cv, "%s from -50 to -35 degC: %s" % (cv, coefs), curve=cv, lo="-50",
            hi="-35", coefs=coefs)
    add("degree_places", "cubics", "the two cubic pieces", curves=every, degree=3,
        pieces=[[c(5000, 9), "-50"], [c(6000, 8), "-50"]])
    add("steps_below", "joins", "at every breakpoint the two pieces agree within 1 ft; the largest, 1 ft, at band "
        "5000, 29000 lb at 20 and 30 degC", curves=every, limit="1",
        skip=[{"curve": c(5000, 8), "x": "20"}, {"curve": c(5000, 8), "x": "30"}])
    add("continuity", "joins.within", "at every breakpoint the two adjacent pieces agree within 1 ft, the two largest "
        "too", curves=every, tol="1")
    add("breakpoint", "step.b05000.s08.20", "band 5000, 29000 lb: 5996 ft just below 20 degC, 5995 ft at 20",
        curve=c(5000, 8), x="20", below="5996", above="5995", step="-1", tol=FT)
    add("breakpoint", "step.b05000.s08.30", "band 5000, 29000 lb: 6871 ft just below 30 degC, 6872 ft at 30",
        curve=c(5000, 8), x="30", below="6871", above="6872", step="1", tol=FT)
    same = [[c(3000, 4), "-20"], [c(3000, 10), "-20"], [c(4000, 10), "-40"], [c(4000, 10), "-30"],
            [c(5000, 6), "-20"], [c(5000, 8), "-20"], [c(5000, 15), "-20"], [c(5000, 14), "-40"]]
    add("same_polynomial", "same", "eight breakpoints change nothing: band 3000, 33000 and 27000 lb at -20; band "
        "4000, 27000 lb at -40 and -30; band 5000, 31000, 29000 and 22000 lb at -20 and 23000 lb at -40",
        curves=every, at=same)
    add("degree_beside", "same.lines", "the same linear piece holds on both sides of those eight breakpoints",
        at=same, degree=1)
    for cv, x, v in ((c(6000, 0), "50", "13637"), (c(5000, 0), "40", "11517"), (c(5000, 1), "40", "11984")):
        values.value_statement(b, cv, x, v, "%s at %s degC: %s ft" % (cv, x, v), FT)
    weight_order(b, t, "-45", "55")


def fit_pins(charts):
    """What the fit is also held to, from the charts' statements: each falling
    end line at the middle of its stated slopes, and the distance entry's
    stated results as combinations of the rows it interpolates (the band
    below and the one above, each at the weight; the design leaves out of
    its fit those that read the off-chart mark)."""
    slopes, extra = [], []
    for chart in charts:
        cat = catalogue.load(chart)
        shapes = catalogue.shapes(cat)
        for s in cat["statements"]:
            if s["kind"] == "end_slope_rule" and isinstance(s.get("slope"), list) and None not in s["slope"]:
                lo, hi = (F(v) for v in s["slope"])
                tol = max(0.05, float((hi - lo) / 4))
                for cv in s["curves"]:
                    slopes.append((cv, F(shapes[cv]["bp"][-1]) + 5, float((lo + hi) / 2), tol))
            if s["kind"] == "entry" and s["procedure"] == "CalcTOFLWetF20":
                inp = s["inputs"]
                p, x, w = F(inp["PressAltFt"]), inp["OATDegC"], int(inp["GrossWeightLb"])
                band = p // 1000 * 1000
                f = (p - band) / 1000
                terms = []
                for bd, share in ((band, 1 - f), (band + 1000, f)):
                    desc = DESC if bd <= 6000 else UPPER
                    if share:
                        terms += [(t["curve"], t["x"], float(F(t["weight"]) * share))
                                  for t in values.interp_terms(desc, int(bd), w, x)]
                extra.append(Pin(terms, s["value"], float(F(s["tol"])) or 0.01, s["id"]))
    return slopes, extra


def design():
    """Both wet flaps-20 charts at once (band 6000 is one table for both),
    shaped like the dry flaps-20 rows of the same band and weight, then laid
    on the decimals the upper sheet states; or, where a descriptor says
    `"seed": "mended"`, the shipped rows given the steps after a design."""
    charts = ["tofl_wet_f20_lo", "tofl_wet_f20_hi"]
    if seeded.mending(charts):  # the shipped rows, moved by the steps after a design
        return designed(charts)
    return designed_on_lattice(charts, like=["tofl_f20_lo", "tofl_f20_hi"], sparse=True, **design_keywords(charts))


def design_keywords(charts):
    """What the designer is given besides the catalogues (`run again` too): the
    falling end lines' slopes and the distance entry's results (`fit_pins`)."""
    slopes, extra = fit_pins(charts)
    return {"slope_pins": slopes, "combo_pins": extra}


def breakpoints_of_ours(cat):
    """The rows the sheet gives only band by band get our breakpoints, as
    many curves of 11 or 12 pieces as the sheet counts (read with the
    catalogue, so that what is said of a row's last piece finds its place)."""
    many = next(s for s in cat["statements"] if s["kind"] == "count_within")
    size, count = int(many["within"][0]), many["count"]
    cat["statements"] = [s for s in cat["statements"] if not (s["kind"] == "shape" and s.get("origin"))]
    cat["statements"] += census_shapes(cat, DESC.sum_order, many=(size, count))
    return cat


def with_breakpoints(cat, doc=None):
    """The catalogue with our breakpoints (`breakpoints_of_ours`), saved."""
    catalogue.save(breakpoints_of_ours(cat))
    return cat


def generate(cat):
    with_breakpoints(cat)
    return design()[cat["chart"]]
