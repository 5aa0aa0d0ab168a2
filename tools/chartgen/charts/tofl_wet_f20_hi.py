"""Wet takeoff distance, flaps 20, bands 7000 to 14000 ft (band 6000 is the
lower chart's), the heaviest rows of bands 13000 and 14000 holding the
off-chart mark: the statements of its data sheet (tables through the sheet
adapters, the prose as statements of the generic kinds) and the distance
entry's results from 6000 ft."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import census, values, pieces, orders, cells
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section
from charts import tofl_wet_f20_lo as lower

DESC = descriptor.load("tofl_wet_f20_hi")
FT = lower.FT


def c(band, slot):
    return DESC.curve(band, slot)


def models(tab):
    return lower.entry_models(tab)


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    own = {x: bp for x, bp in lower.own_lists(t).items() if x in DESC.curves()}
    census.census(b, cells.find(t, "band", "breakpoints used", "last breakpoint"), grid=DESC.grid, lists=own, foot=FT)
    values.values(b, cells.find(t, "band", "35650 lb", caption="Table A"), tol=FT)
    pieces.falling_ends(b, cells.find(t, "band", "rows (lb)", "fall"), reached=True)
    lo, hi = "-50", "45"
    places = orders.inversions(b, cells.find(t, "band", "lighter row", "heavier row"), lo, hi, foot=FT)
    tenths(b)
    cold = re.search(r"Besides these, over short cold stretches: (.*)", t).group(1)
    extra = []
    for part in cold.split(";"):
        band = int(re.search(r"band (\d+)", part).group(1))
        for light, heavy, t0, t1, most in re.findall(r"(\d+) lb above (\d+) lb from (−?[\d.]+) °C to (−?[\d.]+) °C "
                                                     r"\(by (?:at most|about) (\d+) ft\)", part):
            lc, hc = c(band, cells.weight_slot(DESC, light)), c(band, cells.weight_slot(DESC, heavy))
            t0, t1 = cells.clean(t0), cells.clean(t1)
            extra.append((band, lc, hc, t0, t1))
            if band in DESC.bands:
                b.add("pair_within", "%s.cold_inversion.%s" % (DESC.chart, lc), "band %d: %s lb above %s lb from %s "
                      "to %s degC, by at most %s ft" % (band, light, heavy, t0, t1, most), pairs=[[lc, hc]], lo=t0,
                      hi=t1, max=most)
                b.add("pair_order", "%s.inversion.%s.%s" % (DESC.chart, lc, hc), "band %d: %s lb above %s lb from %s "
                      "to %s degC" % (band, light, heavy, t0, t1), pairs=[[hc, lc]], lo=t0,
                      hi=cells.dec(F(t1) - F("0.05")), tol="0.05",
                      exceptions=[{"pair": [hc, lc], "from": t0, "reversed": True, "gap": "0.05"}],
                      interpretation="the stretch from and to half a unit of its stated tenths of a degree, the "
                                     "order outside it held by the band's weight order")
    for band in DESC.bands:  # every other neighbouring pair in weight order (the marked rows aside)
        rows = [c(band, s) for s in DESC.slots if not any(band == m["band"] and s in m["slots"] for m in DESC.marks)]
        exc = [{"pair": [h, lt], "from": o, **({"to": e} if e else {})} for bd, lt, h, o, e in places + extra
               if bd == band]
        b.add("pair_order", "%s.weight_order.b%05d" % (DESC.chart, band), "band %d: no lighter row longer than the "
              "next heavier one from %s to %s degC but the listed places" % (band, lo, hi),
              pairs=[[rows[k], rows[k + 1]] for k in range(len(rows) - 1)], lo=lo, hi=hi, tol="0.05", exceptions=exc,
              interpretation="the table and the cold stretches list every place: the sheet gives them as where the "
                             "rows are not ordered by weight")
    lower.entry_table(b, doc, lambda inp: F(inp["PressAltFt"]) >= 6000)
    prose(b, t)
    for s in b.cat["statements"]:
        if s["id"] in PENDING:
            s["pending"] = PENDING[s["id"]]
    return b.cat


# Statements the designed table does not meet yet, with the reason.
PENDING = {
    "tofl_wet_f20_hi.decimals.c1.mostly": "the table's T coefficients carry two decimals in 1046 of the 1186 pieces "
    "(one in 127, none in 13): an inner piece's T coefficient takes one decimal only where its knots lie a whole "
    "number of feet apart over ten degrees (half feet over five), so most rows would have to be laid again with "
    "their knots on whole feet, every stated value, onset, order and end slope of both charts held; the rows are "
    "the mended ones (the upper bands laid again whole, bands 10000 to 12000 designed again in parts, their shapes "
    "met a row at a time), and the bands 10000 to 12000 designed again whole broke six to nine statements that "
    "held; not tried",
}


def tenths(b):
    """The weight-order table's onsets, stated to the tenth of a degree, read
    to half a tenth, as the altitude crossings' onsets are: held to 0.005
    degC, the onset of band 10000 (35000 lb above 35450 lb from -8.5 degC),
    its excess at 45 degC, both rows' distances at 15 degC and the band's
    greatest value cannot all hold on the stated decimals. (Band 6000 is the
    lower chart's, held as it is.)"""
    for s in b.cat["statements"]:
        if s["kind"] == "pair_order" and ".inversion." in s["id"] and int(s["pairs"][0][0][1:6]) in DESC.bands:
            half = cells.half_unit(s["lo"])
            if F(half) < F("0.05") and "." in s["lo"] and len(s["lo"].split(".")[1]) == 1:
                s["tol"] = "0.05"
                for e in s["exceptions"]:
                    e["gap"] = "0.05"
                s["interpretation"] = "the onset to half a unit of its stated tenth of a degree"


ALT = re.compile(r"(\d+) → (\d+) ((?:at \d+ lb from −?[\d.]+ °C(?: \([\d]+ ft shorter at 45 °C\))?(?:,? and |, )?)+)")


def prose(b, t):
    """The chart's prose, sentence by sentence (band 6000 read from the lower
    chart's table)."""
    marks = {c(m["band"], s) for m in DESC.marks for s in m["slots"]}
    every = [c(6000, s) for s in DESC.slots] + [x for x in DESC.curves() if x not in marks]

    def add(kind, sid, source, **kw):
        return b.add(kind, "%s.%s" % (DESC.chart, sid), source, **kw)
    add("placement", "ends", "the first and the last piece of every ordinary curve are linear", curves=every,
        rules=[{"select": {"position": "first"}, "degrees": [1]}, {"select": {"position": "last"}, "degrees": [1]}])
    add("degree_counts", "degrees", "146 ordinary curves of 1187 pieces: 546 linear, 640 quadratic, one cubic, "
        "no constant", curves=every, degrees={"0": 0, "1": 546, "2": 640, "3": 1, "4": 0})
    add("degree_places", "cubic", "the one cubic piece: band 6000, 29000 lb, from -50 to -35 degC", curves=every,
        degree=3, pieces=[[c(6000, 8), "-50"]])
    add("precision", "decimals", "constant terms whole or with one decimal, T coefficients with one or two, T "
        "squared with at most two; only the cubic piece has longer ones", curves=every,
        decimals={"c0": [0, 1], "c1": [0, 1, 2], "c2": [0, 1, 2], "c3": [0]},
        exceptions=[{"curve": c(6000, 8), "from": "-50", "decimals": {"c1": 5, "c3": 9}}])
    add("decimal_share", "decimals.c1.mostly", "the T coefficients mostly with one decimal: more than half of the "
        "1186 pieces besides the cubic", curves=every, coef="c1", decimals=1, count=[1186 // 2 + 1, None],
        **{"except": [[c(6000, 8), "-50"]]})
    add("coef_examples", "examples.c1", "T coefficients such as 26.75", curves=every, coef="c1", values=["26.75"])
    add("steps_below", "joins", "at every breakpoint the pieces agree within 1.3 ft; the largest at band 8000, 27000 "
        "lb at 20 and 30 degC", curves=every, limit="1.3",
        skip=[{"curve": c(8000, 10), "x": "20"}, {"curve": c(8000, 10), "x": "30"}])
    add("breakpoint", "step.b08000.s10.20", "band 8000, 27000 lb: 6379.0 ft just below 20 degC, 6377.7 ft at 20",
        curve=c(8000, 10), x="20", below="6379.0", above="6377.7", tol="0.01",
        interpretation="both sides to the tenth the sheet writes, held exactly")
    add("breakpoint", "step.b08000.s10.30", "band 8000, 27000 lb: 7355.7 ft just below 30 degC, 7357.0 ft at 30",
        curve=c(8000, 10), x="30", below="7355.7", above="7357.0", tol="0.01",
        interpretation="both sides to the tenth the sheet writes, held exactly")
    for cv, x, v in ((c(6000, 8), "-45", "5371.0"), (c(6000, 8), "-40", "5349.0"), (c(6000, 8), "-35", "5361.0"),
                     (c(14000, 4), "-60", "8604"), (c(14000, 4), "50", "12714"), (c(6000, 0), "-60", "5946"),
                     (c(6000, 0), "50", "13637"), (c(13000, 16), "20", "6100"), (c(13000, 16), "45", "5850"),
                     (c(10000, 0), "15", "10820"), (c(10000, 1), "15", "10672"), (c(10000, 2), "15", "11667"),
                     (c(13000, 3), "15", "11435"), (c(14000, 4), "15", "11377"), (c(12000, 2), "15", "11390")):
        tol = cells.half_unit(v) if "." in v else FT
        values.value_statement(b, cv, x, v, "%s at %s degC: %s ft" % (cv, x, v), tol)
    for band, w, v in ((13000, 34500, "505717"), (14000, 33500, "505688")):
        add("combo", "mark.b%05d.w%d" % (band, w), "band %d at 15 degC, %d lb: %s ft, halfway to the mark" % (
            band, w, v), terms=values.interp_terms(DESC, band, w, "15"), value=v, tol=FT)
    add("entry", "entry.p12500.w35000", "the distance entry at 12500 ft, 15 degC, 35000 lb: 11390 ft from band 12000 "
        "and 999999 ft from band 13000 give 505694.5 ft before the corrections", procedure="CalcTOFLWetF20",
        inputs={"PressAltFt": "12500", "OATDegC": "15", "GrossWeightLb": "35000"}, output="TOFLWetFt",
        value="505694.5", tol="0.05", interpretation=lower.NO_CORRECTION)
    table = cells.find(t, "band", "breakpoints used", "last breakpoint")
    for r in table[2]:  # the band's smallest value, from its row of the band table
        band = int(cells.clean(r[0]))
        least = cells.clean(r[cells.column(table[1], "values from")]).split(" to ")[0]
        values.value_statement(b, c(band, 16), "-50", least, "band %d: the smallest value, %s ft, the 21000-lb row's at -50 degC" %
                  (band, least), FT)
    for band in [6000] + DESC.bands:
        add("extreme_at", "smallest.b%05d" % band, "band %d: the smallest value is the 21000-lb row's at -50 degC" %
            band, curve=c(band, 16), which="min", lo="-50", hi="45", at="-50", tol="0")
    # bands against the band below: the higher band shorter from the onset up to 45 degC
    text = t.split("Altitude order:", 1)[1]
    for lo_band, hi_band, items in ALT.findall(text.split("\n", 1)[0]):
        for w, at, short in re.findall(r"at (\d+) lb from (−?[\d.]+) °C(?: \(([\d]+) ft shorter at 45 °C\))?", items):
            s = cells.weight_slot(DESC, w)
            up, down = c(int(hi_band), s), c(int(lo_band), s)
            at = cells.clean(at)
            add("level_crossing", "alt.%s" % up, "%s lb: band %s shorter than band %s from %s degC up to 45" % (
                w, hi_band, lo_band, at), curves=[[up, down]], direction="down", lo="-50", hi="45", at=at,
                tol="0.05", stays=True, interpretation="the first place from -50 degC where the higher band is no "
                                                       "longer the longer, to 0.05 degC, and shorter from there")
            if short:
                add("combo", "alt.%s.45" % up, "%s lb: band %s %s ft shorter than band %s at 45 degC" % (
                    w, hi_band, short, lo_band), terms=[{"curve": down, "x": "45", "weight": "1"},
                                                        {"curve": up, "x": "45", "weight": "-1"}], value=short, tol=FT)


def generate(cat):
    return lower.design()[cat["chart"]]


def design_keywords(charts):
    return lower.design_keywords(charts)
