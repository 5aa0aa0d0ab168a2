"""Dry takeoff field length, flaps 20, bands 0 to 6000 ft: the tabular
statements of its data sheet through the sheet adapters and its prose as
statements of the generic kinds, with the upper chart's statements of band 6000, which this chart
holds."""
import re

from chartgen.statements.from_sheet import shapes, values as from_sheet_values, cells, pieces
from chartgen.core import descriptor
from chartgen.distance import seeded
from chartgen.statements.catalogue import Builder
from chartgen.distance.lattice_decimals import designed_on_lattice
from chartgen.core.sheet import section

from charts import prose as P

DESC = descriptor.load("tofl_f20_lo")


def build(doc):
    t, upper = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    shapes.shared_breakpoints(b, cells.find(t, "band", "every slot", "further"))
    for sheet in (t, upper):
        table = cells.find(sheet, "temperature t", "field length", caption="Worked example")
        c = DESC.curve(*cells.caption_curve(table[0]))
        if c in DESC.curves():
            pieces.pieces(b, table, c)
    from_sheet_values.values(b, cells.find(t, "slot", "weight (lb)", "0 ft, 15 °C"))
    from_sheet_values.values(b, cells.find(upper, "slot", "weight (lb)", "6000 ft, 15 °C"))
    prose(b, t)
    upper_band(b, upper)
    return b.cat


NUM = P.NUM


def degrees_and_decimals(b, pre, t, curves):
    """The items both field-length sheets of flaps 20 write alike: pieces by degree with linear ends, the
    decimals of the coefficients (the top-piece slopes to six), the joins."""
    pc = P.sentence(t, "Each piece is linear") if "Each piece is linear" in t else P.sentence(t, "There are 1192 pieces")
    total, lin, quad = P.grab(P.plain(t), r"There are ([\d,]+) pieces(?: in all)?: (\d+) linear and (\d+) quadratic")
    b.add("degree_counts", pre + ".degrees", "%s pieces: %s linear, %s quadratic, none constant or of higher degree" % (
        total, lin, quad), curves=curves, degrees={"0": 0, "1": int(lin), "2": int(quad), "3": 0, "4": 0})
    b.add("ends_linear", pre + ".ends_linear", "every curve begins below -50 degC and ends above its last breakpoint "
          "with a line", curves=curves)
    six = P.grab(P.plain(t), r"(\w+) (?:top-piece slopes|slopes of last pieces)[^.]*?six decimals")[0]
    b.add("precision", pre + ".decimals", "constant terms whole or to one or three decimals, linear and quadratic "
          "terms to two, %s last-piece slopes to six" % six, curves=curves,
          decimals={"c0": [0, 1, 3], "c1": 2, "c2": 2},
          exceptions=[{"curve": c, "piece": "last", "decimals": {"c1": [0, 1, 2, 6]}} for c in curves],
          interpretation="any last piece may carry a six-decimal slope; how many do is not checked by this kind")
    joins = P.grab(P.plain(t), r"meet at their common breakpoint to within ([\d.]+\d) ft")[0]
    b.add("census", pre + ".joins", "adjacent pieces meet within %s ft" % joins, curves=curves,
          steps={"tol": joins, "listed": [], "listed_tol": "0"})
    return pc


def prose(b, t):
    desc, pre = b.descriptor, "tofl_f20_lo"
    allc = P.every(desc)
    degrees_and_decimals(b, pre, t, allc)
    band, slot, x = P.grab(P.plain(t), r"Some curves repeat the same polynomial on both sides of a breakpoint \(band (\d+), "
                                       r"slot (\d+) at (-?\d+) °C\)")
    c = desc.curve(int(band), int(slot))
    b.add("same_polynomial", "%s.repeat.%s" % (pre, c), "band %s, slot %s: one polynomial on both sides of %s degC" % (
        band, slot, x), curves=[c], at=[[c, x]], interpretation="the example the sheet names; that curve's one such place")
    traits = P.plain(t[t.index("Where the heavier of two adjacent rows"):t.index("**Interfaces**")])
    P.inverted_pairs(b, pre, traits.split("\n")[0], "-50", "50")
    light = P.sentence(traits, "In every band some of the light rows")
    s0, s1, band, slot = P.grab(light, r"light rows \(slots (\d+) to (\d+)\) level off and fall slightly .*\(band (\d+), "
                                       r"slot (\d+):")
    b.add("falling_rows", pre + ".light_falls", "in every band some light rows (slots %s to %s) fall over a warm stretch, "
          "no heavier row" % (s0, s1), groups=[P.band(desc, bd) for bd in desc.bands], window=["0", "50"],
          allowed=[desc.curve(bd, s) for bd in desc.bands for s in range(int(s0), int(s1) + 1)],
          interpretation="a warm stretch: from 0 to 50 degC")
    alt = P.sentence(traits, "Band 6000 does not lie above band 5000 everywhere")
    s0, s1, a, z = P.grab(alt, r"slots (\d+) to (\d+) between about (-[\d.]+\d) and (-[\d.]+\d) °C")
    k, fa, fz = P.grab(alt, r"nearly flat pieces, ([\d.]+\d) ft per °C, between (-\d+) and (-\d+) °C")
    s4, x4 = P.grab(alt, r"and slot (\d+) above (\d+) °C")
    exc = [{"pair": [desc.curve(6000, s), desc.curve(5000, s)], "from": a, "to": z} for s in range(int(s0), int(s1) + 1)]
    exc.append({"pair": [desc.curve(6000, int(s4)), desc.curve(5000, int(s4))], "from": x4, "reversed": True})
    b.add("pair_order", pre + ".altitude.b6000", "band 6000 above band 5000 but in slots %s to %s from about %s to %s "
          "degC and slot %s above %s" % (s0, s1, a, z, s4, x4), pairs=[[desc.curve(6000, s), desc.curve(5000, s)]
                                                                    for s in desc.slots], lo="-50", hi="50", tol="0.05",
          exceptions=exc, interpretation="elsewhere band 6000 not below band 5000; about: to 0.05 degC")
    for s in range(int(s0), int(s1) + 1):
        c = desc.curve(6000, s)
        b.add("form_counts", "%s.flat.%s" % (pre, c), "band 6000, slot %d: %s ft per degC from %s to %s degC" % (
            s, k, fa, fz), curves=[c], forms=[{"degree": 1, "lo": fa, "hi": fz, "match": {"c1": k}, "count": 1}])
    edges(b, t)


def edges(b, t):
    desc, pre = b.descriptor, "tofl_f20_lo"
    ex = P.plain(t)
    w1, v1, w2, v2 = P.grab(ex, r"(\d+) lb lies between slot \d+ .*?= (\d+(?:\.\d+)?) ft; (\d+) lb lies on the .*? = "
                                r"(\d+(?:\.\d+)?) ft\.")
    for w, v in ((w1, v1), (w2, v2)):
        P.weight_value(b, pre, "0", "15", w, v)
    ec = P.edge_cases(t)
    band, slot, x, above, below = P.grab(ec, r"band (\d+), slot (\d+) at exactly (\d+) °C gives [^=]*= (\d+) ft, not the "
                                             r"([\d.]+\d) ft of the piece below")
    P.side(b, pre, band, slot, x, above, below)
    band, slot, v1, x1, v2, x2 = P.grab(ec, r"band (\d+), slot (\d+) gives ([\d.]+\d) ft at (-\d+) °C and ([\d.]+\d) ft at "
                                            r"(\d+) °C")
    for v, x in ((v1, x1), (v2, x2)):
        P.value(b, desc.curve(int(band), int(slot)), x, v, "band %s, slot %s at %s degC: %s ft" % (band, slot, x, v))
    six = P.sentence(ec, "At 6000 ft and 15 °C slot 0")
    for w, v in re.findall(r"(?:a weight of )?(\d+) lb gets ([\d.]+\d) ft", six):
        P.weight_value(b, pre, "6000", "15", w, v)
    x, slot, v5, v6 = P.grab(ec, r"At (-\d+) °C slot (\d+) \(\d+ lb\) holds (\d+) ft in band 5000 and ([\d.]+\d) ft in band "
                                 r"6000")
    P.value(b, desc.curve(5000, int(slot)), x, v5, "band 5000, slot %s at %s degC: %s ft" % (slot, x, v5))
    P.value(b, desc.curve(6000, int(slot)), x, v6, "band 6000, slot %s at %s degC: %s ft" % (slot, x, v6))
    last = P.sentence(ec, "At band 0 and 15 °C a weight of")
    for w, v in re.findall(r"(\d+) lb gives ([\d.]+\d|\d+) ft", last):
        P.weight_value(b, pre, "0", "15", w, v)


def upper_band(b, upper):
    """What the upper chart's sheet states of band 6000, which this chart holds."""
    desc, pre = b.descriptor, "tofl_f20_lo"
    tr = P.plain(upper[upper.index("Weight order inverted"):upper.index("Falling stretches")])
    P.inverted_pairs(b, pre, tr, *P.grab(tr, r"Between (-\d+) and (\d+) °C this happens"), bands=[6000],
                     sid="upper.weight_order")
    fl = P.plain(upper[upper.index("Falling stretches"):upper.index("**Interfaces**")])
    s0, s1, b0, b1, a, z = P.grab(fl, r"The light rows \(slots (\d+) to (\d+)\) of bands (\d+) to (\d+) fall over stretches "
                                      r"between (\d+) and (\d+) °C")
    rows = [desc.curve(6000, s) for s in range(int(s0), int(s1) + 1)]
    b.add("behaviour_counts", pre + ".upper.light_falls", "band 6000: slots %s to %s fall between %s and %s degC" % (
        s0, s1, a, z), curves=rows, window=[a, z], fall_somewhere=rows)
    band, slot, x0, v0, v1, x1, v2, x2, poly = P.grab(
        fl, r"Band (\d+), slot (\d+) \(\d+ lb\) falls from (\d+) °C upwards without end: (\d+) ft at \d+ °C, (\d+) ft at "
            r"(\d+) °C, and about ([\d.]+\d) ft at (\d+) °C on its last piece, (.*?)\.\n")
    c = desc.curve(int(band), int(slot))
    b.add("monotone", "%s.upper.falls.%s" % (pre, c), "band %s, slot %s falls from %s degC upwards" % (band, slot, x0),
          curve=c, direction="falling", lo=x0, hi="60", step_tol="0", interpretation="without end: to 60 degC")
    P.value(b, c, x0, v0, "band %s, slot %s at %s degC: %s ft" % (band, slot, x0, v0))
    P.value(b, c, x1, v1, "band %s, slot %s at %s degC: %s ft" % (band, slot, x1, v1))
    b.add("value", "%s.value.%s.t%s" % (pre, c, x2), "band %s, slot %s at %s degC: about %s ft" % (band, slot, x2, v2),
          curve=c, x=x2, value=v2, tol="0.05")
    top = P.tops(b)[c]
    b.add("end_piece", "%s.end.%s" % (pre, c), "band %s, slot %s: last piece %s" % (band, slot, poly), curve=c,
          applies="T>=%s" % top, coefs=P.poly(poly))
    ex = P.plain(upper)
    values = P.grab(ex, r"This curve gives (.*?)\.\n")[0]
    c0 = desc.curve(6000, 0)
    for v, x in re.findall(NUM + r"(?: ft)? at " + NUM, values.replace(" °C", "")):
        P.value(b, c0, x, v, "band 6000, slot 0 at %s degC: %s ft" % (x, v))
    w, v = P.grab(ex, r"Through `InterpWeight` at band 6000 and 15 °C: (\d+) lb lies .*? = ([\d.]+\d) ft")
    P.weight_value(b, pre, "6000", "15", w, v)


def design():
    """Both flaps-20 charts at once (band 6000 is one table for both), shaped
    like the flaps-0 rows of the same band and weight, then laid on the
    decimals the sheets state; the marked cells are handed back as they are.
    With a shipped seed, the shipped rows while every statement holds on them."""
    charts = ["tofl_f20_lo", "tofl_f20_hi"]
    if seeded.wanted(charts):
        return seeded.seeded(charts)
    return designed_on_lattice(charts, like=["tofl_f00_lo@63fd4602927b", "tofl_f00_hi@63fd4602927b"], sparse=True,
                               relay=True)


def generate(cat):
    return design()[cat["chart"]]
