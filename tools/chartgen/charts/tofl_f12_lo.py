"""Dry takeoff field length, flaps 12, bands 0 to 6000 ft: the tabular
statements of its data sheet through the sheet adapters and its prose as
statements of the generic kinds, with the upper chart's statements of band 6000, which this chart
holds."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import pieces, shapes, values, cells, orders
from chartgen.core import descriptor
from chartgen.distance import seeded
from chartgen.statements.catalogue import Builder
from chartgen.distance.lattice_decimals import FixedRowsDesign
from chartgen.distance.passes.adjust_on_lattice import finish
from chartgen.distance.lattice_decimals import on_lattice
from chartgen.core.sheet import section

from charts import prose as P

DESC = descriptor.load("tofl_f12_lo")


def build(doc):
    t, upper = (section(doc, title) for title in DESC.sections)
    b = Builder.for_chart(DESC.chart)
    pieces.piece_columns(b, cells.find(t, "Band 0, slot 0"))
    pieces.piece_columns(b, cells.find(upper, "Band 6000, slot 0"))
    shapes.top_rules(b, cells.find(t, "band", "top breakpoint"), DESC.grid)
    values.value_lists(b, t, "Values at 15 °C")
    values.results(b, cells.find(t, "band", "35500 lb", caption="ChartResult"))
    extremes = cells.find(t, "band", "smallest", "lighter row")
    lo, hi = cells.caption_window(extremes[0])
    values.band_extremes(b, extremes, lo, hi)
    orders.inversions(b, extremes, lo, hi, complete=True)
    # band 6000 as the upper chart's sheet states it
    values.values(b, cells.find(upper, "slot", "weight (lb)", "band 6000"))
    values.results(b, cells.find(upper, "band", "35650 lb", caption="ChartResult"))
    values.band_extremes(b, cells.find(upper, "band", "smallest"), lo, hi)
    prose(b, t)
    upper_band(b, upper)
    return b.cat


NUM = P.NUM


def prose(b, t):
    """Degrees, equal neighbours, steps, decimals, whole feet, altitude order, falls and edge cases."""
    desc, pre = b.descriptor, "tofl_f12_lo"
    allc = P.every(desc)
    P.field_lengths(b, pre, allc, t)
    P.top_order(b, pre, t, [P.band(desc, band) for band in desc.bands])
    deg = P.sentence(t, "Degrees:")
    starts = P.numbers(P.grab(deg, r"Pieces that begin at ([\d, or]+) °C are all linear")[0])
    b.add("placement", pre + ".linear_starts", "pieces beginning at %s degC are linear" % ", ".join(starts),
          curves=allc, rules=[{"select": {"lo": starts}, "degrees": [1]}])
    eq = P.sentence(t, "Equal neighbours:")
    at, band = [], None
    for bd, slot, x in re.findall(r"(?:band (\d+), )?slot (\d+) at (-?\d+) °C", eq):
        band = int(bd) if bd else band
        at.append([desc.curve(band, int(slot)), x])
    n = {"six": 6}.get(P.grab(eq, r"in (\w+) lists")[0])
    if len(at) != n:
        raise ValueError("%d equal neighbours listed, %s stated" % (len(at), n))
    b.add("same_polynomial", pre + ".equal_neighbours", "one polynomial on both sides of exactly the listed breakpoints",
          curves=allc, at=at)
    co = P.sentence(t, "Continuity:")
    most, places, n1, a1, z1, n2, s2, x2, band2 = P.grab(
        co, r"at most ([\d.]+\d) ft apart \((\d+) places: (\d+) of ([\d.]+\d) to ([\d.]+\d) ft, and (\d+) of ([\d.]+\d) ft at "
            r"(\d+) °C in band (\d+)\)")
    if int(n1) + int(n2) != int(places):
        raise ValueError("steps %s + %s, %s stated" % (n1, n2, places))
    half = "0.005"
    b.add("step_census", pre + ".steps", "steps at most %s ft: %s of %s to %s ft, %s of %s ft at %s degC in band %s" % (
        most, n1, a1, z1, n2, s2, x2, band2), curves=allc, bins=[
        {"from": a1, "to": z1, "count": int(n1)},
        {"from": cells.dec(F(s2) - F(half)), "to": cells.dec(F(s2) + F(half)), "count": int(n2), "x": x2,
         "only": P.band(desc, int(band2))},
        {"above": "0", "below": cells.dec(F(s2) - F(half)), "count": 0},
        {"above": cells.dec(F(s2) + F(half)), "below": a1, "count": 0},
        {"above": z1, "count": 0}], interpretation="the small steps to the two decimals given")
    dec = P.sentence(t, "Coefficients are given to at most")
    c12, c0 = P.grab(dec, r"at most (\w+) decimals \(constant terms to at most (\w+)\)")
    words = {"one": 1, "two": 2, "three": 3}
    five = int({"five": 5}[P.grab(dec, r"\((\w+) decimals;")[0]])
    top = P.tops(b)
    odd = []
    for band, x in re.findall(r"band (\d+) from (\d+) °C", P.grab(dec, r"decimals; ([^)]*)\)")[0]):
        odd += [c for c in P.band(desc, int(band)) if top[c] == x]
    b.add("precision", pre + ".decimals", "coefficients to %s decimals, constant terms to %s, but the slopes of "
          "the listed last pieces (%d decimals)" % (c12, c0, five), curves=allc,
          decimals={"c0": words[c0], "c1": words[c12], "c2": words[c12]},
          exceptions=[{"curve": c, "piece": "last", "decimals": {"c1": [0, 1, 2, five]}} for c in odd],
          interpretation="the last pieces from the named top breakpoints may have five-decimal slopes")
    big = P.grab(dec, r"the largest coefficient in magnitude is (\d+)")[0]
    b.add("coef_examples", pre + ".largest_coef", "the largest coefficient, %s" % big, curves=allc, coef="c0",
          values=[big], interpretation="a constant term; that none is larger is not checked by this kind")
    wf = P.sentence(t, "At 15 °C every slot of every band holds a whole number")
    band, slot = P.grab(wf, r"except band (\d+), slot (\d+)")
    b.add("whole_grid", pre + ".whole_feet.t15", "whole feet at 15 degC in every slot but band %s, slot %s" % (band, slot),
          curves=allc, at=["15"], tol=desc.tol("value"), exceptions=[[desc.curve(int(band), int(slot)), "15"]])
    same = P.grab(t, r"in band (\d+), slot (\d+) \(35000 lb\) holds the same three pieces as slot (\d+) \(35450 lb\) "
                     r"from (-?\d+) °C up")
    a, z = desc.curve(int(same[0]), int(same[1])), desc.curve(int(same[0]), int(same[2]))
    b.add("same_share", "%s.same.%s" % (pre, a), "band %s: slot %s the same pieces as slot %s from %s degC up" % same,
          a=a, b=z, lo=same[3], hi="60", min="100", interpretation="up: to 60 degC, beyond the chart's range")
    altitude(b, t)
    falls_(b, t)
    edges(b, t)


def altitude(b, t):
    desc, pre = b.descriptor, "tofl_f12_lo"
    alt = P.sentence(t, "Altitude:")
    b0, b1, lo, hi = P.grab(alt, r"from band (\d+) to band (\d+) every slot holds a longer field length in each higher "
                                 r"band at every temperature from (-\d+) to \+(\d+) °C")
    pairs = [[desc.curve(band + 1000, s), desc.curve(band, s)] for band in range(int(b0), int(b1), 1000) for s in desc.slots]
    b.add("pair_order", pre + ".altitude", "bands %s to %s: every slot longer in each higher band" % (b0, b1),
          pairs=pairs, lo=lo, hi=hi, interpretation="longer: not shorter anywhere (the bands may touch)")
    top, below = P.grab(alt, r"rows of band (\d+), however, end at 10 °C with a shallower slope than those of band (\d+)")
    onsets = re.findall(NUM + r" °C \(slot (\d+)\)", alt) + [P.grab(alt, r"and " + NUM + r" °C \(slot (\d+)\)")]
    onsets = list(dict.fromkeys(onsets))
    short = P.numbers(P.grab(alt, r"at 50 °C ([\d, and]+) ft shorter")[0])
    lo2 = P.grab(alt, r"holds the longer field length at every temperature from (-\d+) to \+\d+ °C")[0]
    pairs = [[desc.curve(int(top), s), desc.curve(int(below), s)] for s in desc.slots]
    exc = [{"pair": [desc.curve(int(top), int(s)), desc.curve(int(below), int(s))], "from": x, "reversed": True}
           for x, s in onsets]
    b.add("pair_order", pre + ".altitude.b%s" % top, "band %s longer than band %s from %s degC but in the three heaviest "
          "rows above %s" % (top, below, lo2, ", ".join(x for x, _ in onsets)), pairs=pairs, lo=lo2, hi=hi, tol="0.005",
          exceptions=exc, interpretation="the onsets to half a unit of their last decimal")
    for (x, s), d in zip(onsets, short):
        b.add("combo", "%s.altitude.short.s%s" % (pre, s), "slot %s at 50 degC: band %s %s ft shorter than band %s" % (
            s, top, d, below), terms=[{"curve": desc.curve(int(below), int(s)), "x": "50", "weight": "1"},
                                      {"curve": desc.curve(int(top), int(s)), "x": "50", "weight": "-1"}],
              value=d, tol=desc.tol("value"))
    cold = P.sentence(t, "Temperature, cold end of band 6000")
    s0, s1, dip, a, z = P.grab(cold, r"slots (\d+) to (\d+) of band 6000 lie up to (\d+) ft below those of band 5000 "
                                     r"between (-?[\d.]+\d) and (-?[\d.]+\d) °C")
    for s in range(int(s0), int(s1) + 1):
        up, low = desc.curve(5000, s), desc.curve(6000, s)
        b.add("pair_order", "%s.cold.b5000.s%02d" % (pre, s), "slot %d: band 6000 below band 5000 from %s to %s degC" % (
            s, a, z), pairs=[[up, low]], lo=a, hi=z)
        b.add("spread", "%s.cold.gap.s%02d" % (pre, s), "slot %d: band 6000 at most %s ft below band 5000 there" % (
            s, dip), curves=[up, low], lo=a, hi=z, max=dip)


def falls_(b, t):
    desc, pre = b.descriptor, "tofl_f12_lo"
    light = P.sentence(t, "Temperature, light rows:")
    b1, s0, s1, lo, hi = P.grab(light, r"in bands 0 to (\d+) every row from slot (\d+) \(26000 lb\) to slot (\d+) falls "
                                       r"as the temperature rises over part of the range (\d+) to (\d+) °C")
    rows = [desc.curve(band, s) for band in range(0, int(b1) + 1000, 1000) for s in range(int(s0), int(s1) + 1)]
    b.add("behaviour_counts", pre + ".light_falls", "bands 0 to %s: every row from slot %s falls somewhere from %s to "
          "%s degC" % (b1, s0, lo, hi), curves=rows, window=[lo, hi], fall_somewhere=rows)
    r0, r1, a, z = P.grab(light, r"in band 6000 rows (\d+) to (\d+) do so between about (\d+) and (\d+) °C")
    rows = [desc.curve(6000, s) for s in range(int(r0), int(r1) + 1)]
    b.add("behaviour_counts", pre + ".light_falls.b6000", "band 6000: rows %s to %s fall between about %s and %s degC" % (
        r0, r1, a, z), curves=rows, window=[a, z], fall_somewhere=rows,
          interpretation="about: somewhere inside the window")
    s9, d9, x9 = P.grab(light, r"slot (\d+) by ([\d.]+\d) ft just above (-\d+) °C")
    c = desc.curve(6000, int(s9))
    b.add("fall", "%s.fall.%s" % (pre, c), "band 6000, slot %s falls by %s ft just above %s degC" % (s9, d9, x9),
          curves=[c], window=[x9, str(int(x9) + 10)], start=[[x9, "0"], [x9, "1"]], end=[[x9, "0"], [x9, "10"]],
          most={"fall": d9, "tol": "0.05"}, interpretation="just above: the fall starts within 1 degC of it")
    d, band, slot, v0, t0, v1, t1 = P.grab(light, r"the largest such fall is (\d+) ft \(band (\d+), slot (\d+): (\d+) ft "
                                                  r"at (\d+) °C, (\d+) ft at (\d+) °C\)")
    b.add("largest_fall", pre + ".largest_fall", "the largest fall, %s ft: band %s, slot %s from %s degC to %s degC" % (
        d, band, slot, t0, t1), curves=P.every(desc), window=["0", "50"], curve=desc.curve(int(band), int(slot)),
          t0=t0, v0=v0, t1=t1, v1=v1, tol=desc.tol("value"),
          interpretation="the light rows' falls from 0 to 50 degC")
    neg = P.grab(light, r"In (\w+) lists the last piece has a negative slope, from (-[\d.]+\d) to (-\d+) ft per °C \(([^)]*)\)")
    rows = []
    for part in neg[3].split("; "):
        bands, slots = re.fullmatch(r"bands? ([\d, and]+?), (slots? .*)", part).groups()
        for band in re.findall(r"\d+", bands):
            rows += P.rows(desc, int(band), slots)
    if len(rows) != {"ten": 10}[neg[0]]:
        raise ValueError("%d falling last pieces listed" % len(rows))
    b.add("end_slope_rule", pre + ".falling_ends", "exactly the listed lists end falling, %s to %s ft per degC" % (
        neg[2], neg[1]), curves=rows, end="last", slope=[neg[2], neg[1]])
    others = [c for c in P.every(desc) if c not in rows]
    b.add("end_slope_rule", pre + ".rising_ends", "every other list ends in a rising line", curves=others, end="last",
          slope=["0", None], interpretation="rising: of a positive slope (ends are never level)")
    cold = P.sentence(t, "Temperature, cold end of band 6000")
    n, lo, hi = P.grab(cold, r"its (\d+) pieces from (-\d+) to (-\d+) °C are all quadratics")
    b.add("placement", pre + ".cold_quadratics", "band 6000: the %s pieces from %s to %s degC quadratic" % (n, lo, hi),
          curves=P.band(desc, 6000), rules=[{"select": {"start": {"from": lo}, "end": {"to": hi}}, "degrees": [2],
                                              "count": int(n)}])
    c0a, c0b, c2a, c2b = P.grab(cold, r"constant terms from (-\d+) to (\d+), squared terms from (-[\d.]+\d) to ([\d.]+\d)")
    for coef, vals in (("c0", [c0a, c0b]), ("c2", [c2a, c2b])):
        b.add("coef_examples", "%s.cold_%s" % (pre, coef), "band 6000, cold pieces: %s from %s to %s" % (coef, *vals),
              curves=P.band(desc, 6000), coef=coef, values=vals, span=[lo, hi],
              interpretation="the extremes occur; that none lies beyond is not checked by this kind; span: the "
                             "pieces they are stated of")
    a, z, most, slot, f0, f1 = P.grab(cold, r"every row of band 6000 falls somewhere between (-[\d.]+\d) and (-\d+) °C "
                                            r"as the temperature rises, by up to (\d+) ft \(slot (\d+), between about "
                                            r"(-[\d.]+\d) and (-[\d.]+\d) °C\)")
    rows = P.band(desc, 6000)
    b.add("behaviour_counts", pre + ".cold_falls", "band 6000: every row falls between %s and %s degC, by up to %s ft" % (
        a, z, most), curves=rows, window=[a, z], fall_somewhere=rows,
          falls={"bins": [], "most": most, "tol": "0.5", "curve": desc.curve(6000, int(slot)), "span": [f0, f1]},
          interpretation="the largest fall to the foot; curve and span: the row and stretch the sheet names for it")


def edges(b, t):
    desc, pre = b.descriptor, "tofl_f12_lo"
    ec = P.edge_cases(t)
    band, slot, x, above, below = P.grab(ec, r"band (\d+), slot (\d+) at exactly (\d+) °C is ([\d.]+\d) ft, while just "
                                             r"below \d+ °C it approaches (\d+) ft")
    P.side(b, pre, band, slot, x, above, below)
    band, slot, v1, x1, v2, x2 = P.grab(ec, r"band (\d+), slot (\d+) is (\d+) ft at (\d+) °C and ([\d.]+\d) ft at (-\d+) °C")
    for v, x in ((v1, x1), (v2, x2)):
        P.value(b, desc.curve(int(band), int(slot)), x, v, "band %s, slot %s at %s degC: %s ft" % (band, slot, x, v))
    band, x, s1, s2, v, w = P.grab(ec, r"Band (\d+) at (\d+) °C: slots (\d+) and (\d+) are both (\d+) ft, so any weight "
                                       r"between \d+ and \d+ lb \((\d+) lb, say\)")
    for s in (s1, s2):
        P.value(b, desc.curve(int(band), int(s)), x, v, "band %s, slot %s at %s degC: %s ft" % (band, s, x, v))
    b.add("combo", "%s.result.b%s.w%s.t%s" % (pre, band, w, x), "band %s at %s degC, %s lb: %s ft" % (band, x, w, v),
          terms=values.interp_terms(desc, int(band), int(w), x), value=v, tol=desc.tol("value"))
    for line in re.findall(r"- Band (\d+) at (\d+) °C: (slot .*?)\n", ec):
        band, x, body = line
        for slot, v in re.findall(r"slot (\d+) is (\d+) ft", body):
            P.value(b, desc.curve(int(band), int(slot)), x, v, "band %s, slot %s at %s degC: %s ft" % (band, slot, x, v))
        for slot, v, other in re.findall(r"slot (\d+) is \d+ ft against (\d+) ft in band (\d+)", body):
            P.value(b, desc.curve(int(other), int(slot)), x, v, "band %s, slot %s at %s degC: %s ft" % (other, slot, x, v))


def upper_band(b, upper):
    """What the upper chart's sheet states of band 6000, which this chart holds."""
    desc, pre = b.descriptor, "tofl_f12_lo"
    P.heavier_rule(b, pre, upper, [6000], P.tops(b))
    ec = P.edge_cases(upper)
    band, slot, x, v = P.grab(ec, r"band (\d+), slot (\d+), at (-\d+) °C gives ([\d.]+\d)\.")
    c = desc.curve(int(band), int(slot))
    P.value(b, c, x, v, "band %s, slot %s at %s degC: %s ft" % (band, slot, x, v))
    x, v = P.grab(ec, r"the same slot at \+(\d+) °C gives (\d+)")
    P.value(b, c, x, v, "band %s, slot %s at %s degC: %s ft" % (band, slot, x, v))


_TABLES = {}
CHARTS = ["tofl_f12_lo", "tofl_f12_hi"]


def design():
    """Both flaps-12 charts at once (band 6000 is one table for both), shaped
    like the flaps-0 rows of the same band and weight, then laid on the
    decimals the sheet states."""
    if not _TABLES and seeded.wanted(CHARTS):  # the shipped rows, mended where the descriptors ask
        _TABLES.update(seeded.seeded(CHARTS))
    if not _TABLES:
        d = FixedRowsDesign(["tofl_f12_lo", "tofl_f12_hi"], like=["tofl_f00_lo@63fd4602927b", "tofl_f00_hi@63fd4602927b"], sparse=True)
        fitted = d.run(order_rounds=8)  # rows out of order or too close opened before the lattice
        rows, missed = on_lattice(d, fitted, relay=True)  # rows a relation between them leaves unmet laid again together
        rows, left = finish(d, rows)  # small steps, unlisted ties, orders between the lattice's samples
        missed += left
        for cat in d.cats:
            _TABLES[cat["chart"]] = {c: rows[c] for g in cat["groups"] for c in g["curves"]}
        for name in d.missed + missed:
            print("  missed: %s" % name)
    return _TABLES


def generate(cat):
    return design()[cat["chart"]]
