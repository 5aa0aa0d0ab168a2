"""V2, flaps 0: 15 altitude bands × 17 weight rows of the temperature."""
import re
from fractions import Fraction as F

from chartgen.core import descriptor
from chartgen.core.sheet import num, poly, section, table_after
from charts import speed_f00 as sp

TITLE, = descriptor.load("v2_f00").sections

# Two-band values of the entries at 15 degC and 30000 lb, as the band's row.
ENTRY_ROWS = {
    5000: ("153", "at 5999 ft (153.999)"),
    6000: ("154", "at 6000 ft"),
    13000: ("154", "at 13500 ft (154)"),
}


def _text(doc):
    return sp.ascii(section(doc, TITLE))


def build(doc):
    t = _text(doc)
    b = sp.new_builder("v2_f00")
    tol = "0.0005"
    m = re.search(r"Band 0 at 15 °C, slots 0 to 16: ([\d ]+)\. Band 14000 at 15 °C: ([\d ]+)\.", t)
    sp.add_row_values(b, "v2", 0, 15, m.group(1).split(), tol)
    sp.add_row_values(b, "v2", 14000, 15, m.group(2).split(), tol)
    sp.add_isa(b, "v2", table_after(t, "Every band at its ISA temperature", "band")[1], tol)
    sp.add_entry_rows(b, "v2", ENTRY_ROWS, tol)
    m = re.search(r"Band 0, slot 0 \(35650 lb\): (.*?)\. Band 7000, slot 16 \(21000 lb\), [^:]*: (.*?)\.\n", t)
    sp.add_given(b, "v2", 0, 0, m.group(1))
    sp.add_given(b, "v2", 7000, 16, m.group(2))
    m = re.search(r"Band 0: slot 0 is (\S+) at -50 °C and (\S+) at 50 °C; slot 16 is (\S+) at -50 and (\S+) at 50 "
                  r"\((\S+) at 55\)\. Band 14000: slot 0 is (\S+) at both; slot 16 is (\S+) at -50 and (\S+) at 50, "
                  r"and (\S+) at -60", t)
    g = m.groups()
    for band, s, x, v in ((0, 0, -50, g[0]), (0, 0, 50, g[1]), (0, 16, -50, g[2]), (0, 16, 50, g[3]),
                          (0, 16, 55, g[4]), (14000, 0, -50, g[5]), (14000, 0, 50, g[5]), (14000, 16, -50, g[6]),
                          (14000, 16, 50, g[7]), (14000, 16, -60, g[8])):
        sp.value_stmt(b, "v2.end.b%d.s%d.t%d" % (band, s, x), "band %d row %d at %d degC" % (band, s, x),
                      band, s, x, v, tol)
    # cubic steps: 15 degC wide, v + 1 at lo to v - 1 at lo + 15
    _, rows = table_after(t, "Where they lie", "band")
    for r in rows:
        band = int(r[0])
        lo = int(num(r[1].split(" to ")[0]))
        for sl, a, z in re.findall(r"(\d+) \((\d+) to (\d+)\)", r[2]):
            for x, v in ((lo, a), (lo + 15, z)):
                sp.value_stmt(b, "v2.cubic.b%d.s%s.lo%d.t%d" % (band, sl, lo, x), "cubic of band %d row %s from %d degC" %
                              (band, sl, lo), band, int(sl), x, v, "0.00015")
            v = (int(a) + int(z)) // 2
            b.add("piece_between", "v2.cubic.kind.b%d.s%s.t%d" % (band, sl, lo), "band %d row %s is one cubic step "
                  "from %d to %d degC" % (band, sl, lo, lo + 15), curve=sp.cid(band, int(sl)), lo=str(lo),
                  hi=str(lo + 15), coefs=sp.to_dict(sp.cubic_step(F(2 * lo + 15, 2), v, -1)),
                  element={"cubic_step": str(v)})
    m = re.search(r"Example: band (\d+) slot (\d+) from (-?\d+) to (-?\d+) °C is (.*?)\. Where", t)
    band, sl = int(m.group(1)), int(m.group(2))
    b.add("piece_between", "v2.cubic.example.b%d.s%d" % (band, sl), "band %d row %d from %s to %s degC is %s" %
          (band, sl, m.group(3), m.group(4), m.group(5)), curve=sp.cid(band, sl),
          lo=m.group(3), hi=m.group(4), coefs={"c%d" % k: v for k, v in poly(m.group(5), "T")[0].items()})
    _, rows = table_after(t, "All eleven", "band")
    for r in rows:
        band, sl = int(r[0]), int(r[1])
        lo, hi = [int(num(x)) for x in r[2].split(",")]
        for x, v, tl in ((lo, r[3], "0.00015"), (hi, r[3], "0.00015"), (F(lo + hi, 2), r[5], tol)):
            sp.value_stmt(b, "v2.quad.b%d.s%d.t%s" % (band, sl, sp.dec(x)), "quadratic of band %d row %d, %d to %d "
                          "degC" % (band, sl, lo, hi), band, sl, x, v, tl)
        v, a = F(r[3]), F(r[4])
        b.add("piece_between", "v2.quad.kind.b%d.s%d" % (band, sl), "band %d row %d is one piece %s + %s*(T - %d)*(T - "
              "%d) from %d to %d degC" % (band, sl, r[3], r[4], lo, hi, lo, hi), curve=sp.cid(band, sl), lo=str(lo),
              hi=str(hi), coefs=sp.to_dict([v + a * lo * hi, -a * (lo + hi), a]))
    _, rows = table_after(t, "Unbounded end pieces", "band")
    for r in rows:
        band, sl = int(r[0]), int(r[1])
        for v, x in re.findall(r"(\S+) at (-?\d+)", r[4]):
            sp.value_stmt(b, "v2.endpiece.b%d.s%d.t%s" % (band, sl, x), "end piece of band %d row %d: %s" %
                          (band, sl, r[3]), band, sl, x, v, tol)
        b.add("end_piece", "v2.endpiece.kind.b%d.s%d" % (band, sl), "band %d row %d: %s for %s" %
              (band, sl, r[3], r[2]), curve=sp.cid(band, sl), applies=r[2].replace(" ", ""),
              coefs={"c%d" % k: v for k, v in poly(r[3], "T")[0].items()})
    sp.add_chart_wide(b, "v2", "0.00015", "126.5", "169", order_hi="45")
    add_structure(b, t)
    add_layout(b, t)
    add_piece_shapes(b, t)
    return b.cat


def add_structure(b, t):
    """Per band: breakpoint union, piece counts by degree, highest degree,
    rows constant at all temperatures; chart-wide piece counts."""
    _, rows = table_after(t, "Per band: the breakpoints used", "band")
    for r in rows:
        band = int(r[0])
        m = re.fullmatch(r"(\d+) \((\d+)/(\d+)/(\d+)/(\d+)\)", r[2])
        total, counts = int(m.group(1)), [int(g) for g in m.groups()[1:]]
        sp.add_census(b, "v2", band, {"bp_union": sp.bp_list(r[1])}, "band %d: breakpoints used %s" % (band, r[1]))
        sp.add_census(b, "v2", band, {"degrees": {"2": counts[2], "3": counts[3]}},
                      "band %d: %d quadratic and %d cubic pieces" % (band, counts[2], counts[3]))
        sp.add_census(b, "v2", band, {"pieces": total, "degrees": {"0": counts[0], "1": counts[1]}},
                      "band %d: %s pieces" % (band, r[2]))
        sp.add_census(b, "v2", band, {"max_degree": int(r[3])}, "band %d: highest degree %s" % (band, r[3]))
        const = [] if r[5] == "none" else [{"curve": sp.cid(band, int(sl)), "value": v}
                                           for sl, v in re.findall(r"(\d+) \((\d+)\)", r[5])]
        sp.add_census(b, "v2", band, {"constant": const}, "band %d: rows constant at every temperature: %s" %
                      (band, r[5]))
    m = re.search(r"with (\d+) pieces: (\d+) constant, (\d+) linear, (\d+) quadratic, (\d+) cubic", t)
    n = [int(g) for g in m.groups()]
    sp.add_census(b, "v2", None, {"degrees": {"2": n[3], "3": n[4]}},
                  "the chart: %d quadratic and %d cubic pieces" % (n[3], n[4]))
    sp.add_census(b, "v2", None, {"pieces": n[0], "degrees": {"0": n[1], "1": n[2]}},
                  "the chart: %d pieces, %d constant and %d linear" % (n[0], n[1], n[2]))
    add_piece_rules(b, t)


def add_piece_rules(b, t):
    """Slopes of the linear pieces, the rows with sloped ends, breakpoints per row."""
    ends = [s for s in b.cat["statements"] if s["kind"] == "end_piece"]
    m = re.search(r"- Linear pieces: (.*?)\n", t)
    slopes = set(re.findall(r"slope ([+-]?\d[\d.]*)", m.group(1)))
    slopes = {sp.dec(num(v)) for v in slopes} | {sp.dec(num(s["coefs"]["c1"])) for s in ends}
    sp.add_census(b, "v2", None, {"slopes": sorted(slopes, key=F)}, "every linear piece has one of the slopes " +
                  ", ".join(sorted(slopes, key=F)) + " kt per degC")
    sp.add_census(b, "v2", None, {"sloped_ends": sorted(s["curve"] for s in ends)},
                  "every first and last piece is constant except the %d listed end pieces" % len(ends))
    m = re.search(r"Slots 0 to 4 and 6 have at most two breakpoints \(.*?\), except band (\d+) slot (\d+) with "
                  r"(\w+); slot 5 has up to (\w+); slots 7 to 16 have up to (\w+)", t)
    words = {"two": 2, "four": 4, "eight": 8}
    band, slot = int(m.group(1)), int(m.group(2))
    for slots, most, where, what in (([0, 1, 2, 3, 4, 6], 2, "s0-4.6", "slots 0 to 4 and 6"),
                                     ([slot], words[m.group(3)], "b%d.s%d" % (band, slot), "band %d slot %d" %
                                      (band, slot)),
                                     ([5], words[m.group(4)], "s5", "slot 5"),
                                     (range(7, 17), words[m.group(5)], "s7-16", "slots 7 to 16")):
        sp.add_census(b, "v2", None if len(slots) > 1 or where == "s5" else band,
                      {"max_bp": most, "_except": () if where != "s0-4.6" else ((band, slot),)},
                      "%s: at most %d breakpoints a row" % (what, most), slots=list(slots), where=where)
    m = re.search(r"except band (\d+) slot (\d+), which rises from (\d+) kt at (-?\d+) °C to (\d+) kt at (-?\d+) °C", t)
    e = re.search(r"band (\d+) slot (\d+) is ([\d.]+) kt at (-?\d+) °C and ([\d.]+) kt from (-?\d+) °C", t)
    f = re.search(r"except band (\d+) slot (\d+), which falls from (\d+) kt at (-?\d+) °C to (\d+) kt at (-?\d+) °C", t)
    for g in (m, f):
        bd, sl = int(g.group(1)), int(g.group(2))
        for v, x in ((g.group(3), g.group(4)), (g.group(5), g.group(6))):
            sp.value_stmt(b, "v2.ramp.b%d.s%d.t%s" % (bd, sl, x), "band %d row %d: the one %s ramp" %
                          (bd, sl, "rising" if g is m else "falling"), bd, sl, x, v, "0.00015")
        (v0, x0), (v1, x1) = [(F(g.group(k)), F(g.group(k + 1))) for k in (3, 5)]
        slope = (v1 - v0) / (x1 - x0)
        b.add("piece_between", "v2.ramp.kind.b%d.s%d" % (bd, sl), "band %d row %d: one line from %s kt at %s degC to "
              "%s kt at %s degC" % (bd, sl, g.group(3), g.group(4), g.group(5), g.group(6)), curve=sp.cid(bd, sl),
              lo=g.group(4), hi=g.group(6), coefs=sp.to_dict([v0 - slope * x0, slope]))
    bd, sl = int(e.group(1)), int(e.group(2))
    for v, x in ((e.group(3), e.group(4)), (e.group(5), e.group(6))):
        sp.value_stmt(b, "v2.edge.b%d.s%d.t%s" % (bd, sl, x), "band %d row %d at %s degC" % (bd, sl, x),
                      bd, sl, x, v, "0.00015")


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it; our shapes written into the catalogue."""
    from chartgen.speed import design as speed_design  # needs scipy: /usr/bin/python3
    return speed_design.generate(descriptor.load(cat["chart"]), cat)


def add_layout(b, t):
    """Statements of the Data model beyond the piece lists: the slot-0 ramp
    per band, the crossings above 45 degC, the band ranges, the change
    between neighbouring bands and the rows with the most breakpoints."""
    m = re.search(r"The ramp of slot 0 from (\d+) to (\d+) kt lies at (-?\d+) to (-?\d+) °C in band 0 and moves to "
                  r"colder temperatures as the band rises: (.*?); from band (\d+) slot 0 is (\d+) kt at all", t)
    lo_v, hi_v = m.group(1), m.group(2)
    ramps = [(0, int(m.group(3)))]
    for a, z, bands in re.findall(r"(-?\d+) to (-?\d+) \(([^)]*)\)", m.group(5)):
        ramps += [(int(x), int(a)) for x in re.findall(r"\d+", bands.replace("band", ""))]
    for band, a in ramps:
        c = sp.cid(band, 0)
        if band:
            b.add("shape", "v2.shape.%s" % c, "band %d row 0: one ramp from %s to %s kt, %d to %d degC" %
                  (band, lo_v, hi_v, a, a + 5), curve=c, bp=[str(a), str(a + 5)], degrees=[0, 1, 0],
                  order="HighFirst", given=True)
        for x, v in ((a, lo_v), (a + 5, hi_v)):
            sp.value_stmt(b, "v2.slot0.b%d.t%d" % (band, x), "band %d row 0: the ramp from %s to %s kt" %
                          (band, lo_v, hi_v), band, 0, x, v, "0.00015")
    # crossings above 45 degC: the complete list
    m = re.search(r"slot 5 \(32000 lb\) exceeds slot 4 \(33000 lb\) (.*?); in band (\d+) slot (\d+) also exceeds "
                  r"slot (\d+) above (-?[\d.]+) °C", t)
    pairs = {band: [] for band in sp.BANDS}
    for band, x in re.findall(r"in band (\d+) above (-?[\d.]+) °C", m.group(1)):
        pairs[int(band)].append((4, 5, x))
    pairs[int(m.group(2))].append((int(m.group(4)), int(m.group(3)), m.group(5)))
    for band in sp.BANDS:
        listed = [{"heavier": sp.cid(band, h), "lighter": sp.cid(band, l), "above": x} for h, l, x in pairs[band]]
        what = "; ".join("row %d above row %d from %s degC" % (l, h, x) for h, l, x in pairs[band]) or "none"
        rows = [sp.cid(band, s) for s in sp.SLOTS]
        b.add("pair_order", "v2.cross.b%d" % band, "band %d above 45 degC: lighter rows above heavier ones: %s" %
              (band, what), pairs=[[h, l] for h, l in zip(rows, rows[1:])], lo="45", hi="100", tol="0",
              exceptions=[{"pair": [x["heavier"], x["lighter"]], "from": x["above"], "reversed": True,
                           "gap": "0.00001", "margin": "0.000001"} for x in listed])
    # the range of the 17 rows, -50 to 50 degC, per band
    _, rows = table_after(t, "Per band: the breakpoints used", "band")
    for r in rows:
        lo, hi = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", r[4]).groups()
        b.add("value_extent", "v2.band_range.b%s" % r[0], "band %s: rows range from %s to %s kt, -50 to 50 degC" %
              (r[0], lo, hi), curves=[sp.cid(int(r[0]), s) for s in sp.SLOTS], lo="-50", hi="50", min=lo, max=hi)
    m = re.search(r"Between neighbouring bands a slot differs by at most ([\d.]+) kt, either way, at any "
                  r"temperature from (-?\d+) to (-?\d+) °C; above \d+ °C the unbounded ramps make up to (\d+) kt", t)
    step, lo, hi, hot = m.groups()
    for band in sp.BANDS[:-1]:
        for a, z, most in ((lo, hi, step), (hi, "50", hot)):
            b.add("pair_within", "v2.band_step.b%d.t%s" % (band, a), "bands %d and %d: each row within %s kt, %s "
                  "to %s degC" % (band, band + 1000, most, a, z),
                  pairs=[[sp.cid(band, s), sp.cid(band + 1000, s)] for s in sp.SLOTS], lo=a, hi=z, max=most)
    m = re.search(r"except band (\d+) slot (\d+) with (\w+); slot 5 has up to \w+; slots 7 to 16 have up to (\w+) "
                  r"\(band (\d+), slots (\d+) and (\d+)\)", t)
    words = {"two": 2, "four": 4, "eight": 8}
    g = m.groups()
    for band, slot, n in ((g[0], g[1], words[g[2]]), (g[4], g[5], words[g[3]]), (g[4], g[6], words[g[3]])):
        b.add("breakpoint_count", "v2.bp_count.b%s.s%s" % (band, slot), "band %s slot %s: %d breakpoints" %
              (band, slot, n), curves=[sp.cid(int(band), int(slot))], count=n)
    most = ((int(g[4]), int(g[5])), (int(g[4]), int(g[6])))
    sp.add_census(b, "v2", None, {"max_bp": words[g[3]] - 1, "_except": most},
                  "slots 7 to 16: %s breakpoints only in band %s slots %s and %s" % (g[3], g[4], g[5], g[6]),
                  slots=list(range(7, 17)), where="s7-16.others")


def add_piece_shapes(b, t):
    """The rules every piece obeys: whole-knot plateaus within a range, whole
    knots at every finite bound, the largest mismatch, rises of 1 kt over
    5 degC and falls of 0.2 kt per degC over whole 5 degC steps (each with its
    one exception), the count of the two common slopes, one feature in the
    heavy rows."""
    lo, hi = re.search(r"Every constant piece is a whole number of knots, between (\d+) and (\d+)\.", t).groups()
    m = re.search(r"finite bounds \(within ([\d.]+) kt\).*?The largest mismatch, ([\d.]+) kt, lies at (-?\d+) °C in "
                  r"band (\d+), slots (\d+) and (\d+),", t)
    tol, worst, x, band, s1, s2 = m.groups()
    n = re.search(r"Linear pieces: (\d+) of the (\d+) have slope \+([\d.]+) or -([\d.]+) kt per °C\. Every bounded "
                  r"rising piece rises (\d+) kt over (\d+) °C \(slope ([\d.]+)\), except band (\d+) slot (\d+),", t)
    f = re.search(r"Every bounded falling piece has slope (-[\d.]+) and spans (\d+), \d+, \.\.\. or (\d+) °C "
                  r"\(\d+ to \d+ kt\), except band (\d+) slot (\d+),", t)
    o = re.search(r"Slots ([\d ]+) to (\d+) and (\d+) have at most two breakpoints \(one ramp, or in band (\d+) slot "
                  r"(\d+) one dip\), except band (\d+) slot (\d+)", t)
    heavy = list(range(int(o.group(1)), int(o.group(2)) + 1)) + [int(o.group(3))]
    b.add("piece_vocabulary", "v2.pieces.rules", "every piece: plateaus whole knots from %s to %s kt, whole knots at finite "
          "bounds within %s kt (the largest, %s kt, at %s degC in band %s slots %s and %s); %s of the linear pieces "
          "of slope +-%s; rises %s kt over %s degC, falls of slope %s over %s to %s degC in steps of %s; slots %s "
          "one ramp or dip" % (lo, hi, tol, worst, x, band, s1, s2, n.group(1), n.group(3), n.group(5), n.group(6),
                               f.group(1), f.group(2), f.group(3), f.group(2), ", ".join(map(str, heavy))),
          curves=[sp.cid(bd, sl) for bd in sp.BANDS for sl in sp.SLOTS], plateau_min=lo, plateau_max=hi,
          bound_tol=tol, largest=worst,
          largest_at=[[sp.cid(int(band), int(s)), x] for s in (s1, s2)], common_slopes=[n.group(3), "-" + n.group(4)],
          common_count=int(n.group(1)), rise=n.group(7), rise_span=n.group(6),
          rise_except=[sp.cid(int(n.group(8)), int(n.group(9)))], fall=f.group(1), fall_step=f.group(2),
          fall_max=f.group(3), fall_except=[sp.cid(int(f.group(4)), int(f.group(5)))],
          one_feature=[sp.cid(bd, sl) for bd in sp.BANDS for sl in heavy],
          one_feature_except=[sp.cid(int(o.group(6)), int(o.group(7)))])
