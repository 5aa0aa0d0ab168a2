"""V2, flaps 20: the tabular statements of its data sheet through the sheet
adapters, and its prose as statements of the generic kinds."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, census as from_sheet_census, values, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

from charts import prose as P

DESC = descriptor.load("v2_f20")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    census = cells.find(t, "band", "breakpoints used", "constant slots", "degrees")
    from_sheet_census.census(b, census)
    _degrees(b, census)
    for caption in ("Worked example", "Second example"):
        table = cells.find(t, "temperature t", "v2", caption=caption)
        pieces.pieces(b, table, DESC.curve(*cells.caption_curve(table[0])))
    values.values(b, cells.find(t, "slot", "weight (lb)", "0 ft, 15 °C"))
    prose(b, t)
    return b.cat


NUM = P.NUM


def _degrees(b, census):
    """The degrees a band's row names are the only ones below its highest:
    no piece of a degree it leaves out."""
    cap, header, rows = census
    col = cells.column(header, "degrees")
    for r in rows:
        band, listed = int(cells.clean(r[0])), {int(x) for x in cells.clean(r[col]).split(",")}
        for d in sorted(set(range(1, max(listed))) - listed):
            b.add("census", "v2_f20.no_degree%d.b%d" % (d, band), "band %d: degrees %s, none of degree %d" % (
                band, r[col], d), curves=P.band(b.descriptor, band), degrees={str(d): 0})


def _curve(desc, text):
    """ "band 0, slot 4" -> its curve."""
    band, slot = P.grab(text, r"band (\d+),? slot (\d+)")
    return desc.curve(int(band), int(slot))


def prose(b, t):
    """Counts, breakpoints, the whole-knot shape, end pieces, coefficients, traits and edge cases."""
    desc, pre = b.descriptor, "v2_f20"
    allc = P.every(desc)
    dm = P.plain(t)
    lo_n, hi_n = P.grab(dm, r"b1 < b2 < … < bn \(n from (\d+) to (\d+)\)")
    b.add("count_ranges", pre + ".breakpoints_per_curve", "from %s to %s breakpoints a curve" % (lo_n, hi_n),
          groups=[[c] for c in allc], ranges={"breakpoints": [int(lo_n), int(hi_n)]})
    cnt = P.sentence(t, "Each piece is a polynomial of degree 0 to 4")
    total = int(P.grab(cnt, r"there are ([\d,]+) pieces")[0].replace(",", ""))
    degs = {str(P.DEGREES.index(w)): int(n) for n, w in re.findall(r"(\d+) (constant|linear|quadratic|cubic|quartic)", cnt)}
    if sum(degs.values()) != total:
        raise ValueError("pieces by degree %s, %d stated" % (degs, total))
    b.add("census", pre + ".pieces", "%d pieces, equal neighbours once, by degree" % total, curves=allc,
          merge_equal=True, pieces=total, degrees=degs)
    bps = P.sentence(t, "Breakpoints in °C")
    a, z, extra = P.grab(bps, r"multiples of 5 from (-\d+) to (\d+), and ([\d and]+)\.")
    union = [str(x) for x in range(int(a), int(z) + 1, 5)] + P.numbers(extra)
    b.add("census", pre + ".bp_union", "breakpoints: multiples of 5 from %s to %s, and %s" % (a, z, extra),
          curves=allc, bp_union=sorted(union, key=float))
    shape(b, t, union)
    ends(b, t)
    coefficients(b, t)
    traits(b, t)
    edges(b, t)


def shape(b, t, union):
    desc, pre = b.descriptor, "v2_f20"
    allc = P.every(desc)
    sh = P.sentence(t, "At every breakpoint of its curve each piece takes a whole number")
    tol = P.grab(sh, r"to within ([\d.]+\d) kt")[0]
    band, slot = P.grab(sh, r"exception is band (\d+), slot (\d+)")
    q = desc.curve(int(band), int(slot))
    lo, hi, at0, below0, at35, above35 = P.grab(sh, r"quartic piece from (\d+) to (\d+) °C .*gives ([\d.]+\d) kt at \d+ °C, "
                                                   r"where the piece below ends at (\d+) kt, and ([\d.]+\d) kt just below "
                                                   r"\d+ °C, where the piece above starts at ([\d.]+\d) kt")
    others = [c for c in allc if c != q]
    quad = P.sentence(t, "A quadratic piece spans")
    b.add("whole_grid", pre + ".knots", "whole knots (within %s) on both sides of every breakpoint and, inside the "
          "quadratic and cubic pieces, at every multiple of 5 degC" % tol, curves=others, tol=tol, step="5",
          breakpoints=True, both_sides=True,
          interpretation="every multiple of 5 between a curve's lowest and highest breakpoint: the straight pieces "
                         "join whole knots by slopes that keep them whole there")
    b.add("whole_grid", pre + ".knots.%s" % q, "band %s, slot %s: whole knots at its breakpoints but the two ends of "
          "the quartic" % (band, slot), curves=[q], tol=tol, breakpoints=True, both_sides=True,
          exceptions=[[q, lo], [q, hi]])
    b.add("breakpoint", pre + ".bp.%s.t%s" % (q, lo), "band %s, slot %s at %s degC: %s from the quartic, %s below" % (
        band, slot, lo, at0, below0), curve=q, x=lo, below=below0, above=at0, tol="0.0005")
    b.add("breakpoint", pre + ".bp.%s.t%s" % (q, hi), "band %s, slot %s at %s degC: %s just below, %s from the piece "
          "above" % (band, slot, hi, at35, above35), curve=q, x=hi, below=at35, above=above35, tol="0.0005")
    st = P.sentence(t, "A straight piece between two breakpoints has slope")
    slopes = P.numbers(P.grab(st, r"has slope ([-\d., or]+) kt per °C")[0])
    two = P.grab(st, r"or ±([\d.]+\d) kt per °C on the (\d+)-°C pieces")
    widths = sorted({F(y) - F(x) for x in union for y in union if F(y) > F(x)})
    ramps = [[k, cells.dec(w)] for k in slopes for w in widths] + [[two[0], two[1]], ["-" + two[0], two[1]]]
    b.add("census", pre + ".inner_slopes", "every straight piece between breakpoints of slope %s, or +-%s over %s degC" % (
        ", ".join(slopes), two[0], two[1]), curves=allc, inner_linear={"ramps": ramps},
          interpretation="any width for the listed slopes; the 2-degree pieces are the only ones two degrees wide")
    q10, q15, c15 = P.grab(quad, r"spans 10 °C \((\d+) pieces\) or 15 °C \((\d+) pieces\); a cubic piece spans (\d+) °C")
    b.add("form_counts", pre + ".spans", "quadratic pieces over 10 degC (%s) or 15 (%s); cubic pieces over %s" % (
        q10, q15, c15), curves=allc, merge_equal=True, complete=True, forms=[
        {"degree": 2, "span": "10", "count": int(q10)}, {"degree": 2, "span": "15", "count": int(q15)},
        {"degree": 3, "span": c15, "count": _count(t, "cubic")}],
          interpretation="equal neighbours counted once, as the piece counts are")
    for body in (r"a 1-kt dip such as ([\d, and]+) kt at ([-\d, and]+) °C \((band \d+, slot \d+): ([^)]*)\)",
                 r"a step such as ([\d, and]+) kt at ([-\d, and]+) °C \((band \d+, slot \d+): ([^)]*)\)"):
        vals, xs, where, poly = P.grab(quad, body)
        vals, xs, c = P.numbers(vals), P.numbers(xs), _curve(desc, where)
        b.add("piece_between", "%s.example.%s" % (pre, c), "%s from %s to %s degC: %s" % (where, xs[0], xs[-1], poly),
              curve=c, lo=xs[0], hi=xs[-1], coefs=P.poly(poly))
        for v, x in zip(vals, xs):
            P.value(b, c, x, v, "%s at %s degC: %s kt" % (where, x, v))


def _count(t, word):
    return int(P.grab(P.sentence(t, "Each piece is a polynomial of degree 0 to 4"), r"(\d+) %s" % word)[0])


def ends(b, t):
    desc, pre = b.descriptor, "v2_f20"
    allc = P.every(desc)
    en = P.sentence(t, "End pieces:")
    n_first = {"ten": 10}[P.grab(en, r"constant in all but (\w+) curves")[0]]
    cold, forms = [], []
    for k, where in re.findall(r"(-?[\d.]+\d) kt per °C \(([^)]*)\)", en.split("The last piece")[0]):
        got = []
        for band, slots in re.findall(r"band (\d+) (slots? [\d, and]+?)(?=, band|$)", where):
            got += P.rows(desc, int(band), slots)
        cold += got
        forms.append({"degree": 1, "lo": None, "hi": "-50", "match": {"c1": k}, "count": len(got)})
        for c in got:
            b.add("end_slope", "%s.cold_line.%s" % (pre, c), "%s: below -50 degC a line of slope %s" % (c, k), curve=c,
                  end="first", slope=k, bp="-50")
    if len(cold) != n_first:
        raise ValueError("%d sloped first pieces, %d stated" % (len(cold), n_first))
    b.add("census", pre + ".cold_sloped", "exactly the %d listed curves begin with a line" % n_first, curves=allc,
          cold_sloped=cold)
    b.add("form_counts", pre + ".cold_lines", "the sloped first pieces go on below -50 degC with slope +-0.25",
          curves=allc, forms=forms)
    last = en[en.index("The last piece"):]
    n_last = int(P.grab(last, r"constant in all but (\d+) curves")[0])
    slopes = P.numbers(P.grab(last, r"with a slope of ([-\d., or]+) kt per °C")[0])
    b.add("placement", pre + ".last_pieces", "last pieces constant in all but %d curves" % n_last, curves=allc,
          rules=[{"select": {"position": "last"}, "degrees": [0, 1], "counts": {"1": n_last}}])
    b.add("form_counts", pre + ".last_slopes", "the sloped last pieces of slope %s" % ", ".join(slopes), curves=allc,
          forms=[{"degree": 1, "hi": None, "match": {"c1": slopes}, "count": n_last}])
    where, c0, c1, x = P.grab(last, r"\((band \d+, slot \d+): (\d+) - ([\d.]+\d)·T from (\d+) °C on\)")
    c = _curve(desc, where)
    b.add("end_piece", "%s.end.%s" % (pre, c), "%s: %s - %s T from %s degC on" % (where, c0, c1, x), curve=c,
          applies="T>=%s" % x, coefs={"c0": c0, "c1": "-" + c1})


def coefficients(b, t):
    desc, pre = b.descriptor, "v2_f20"
    allc = P.every(desc)
    co = P.sentence(t, "Coefficients are short decimals")
    q = desc.curve(6000, 15)
    qlo = "0"
    b.add("precision", pre + ".decimals", "constant terms whole or to two decimals, linear terms to five; the quartic "
          "piece fitted", curves=allc, decimals={"c0": 2, "c1": 5},
          exceptions=[{"curve": q, "from": qlo, "decimals": {"c0": 2, "c1": 5, "c2": 99, "c3": 99, "c4": 99}}],
          interpretation="the quartic piece (band 6000, slot 15 from 0 degC) keeps its fitted literals")
    sq = P.grab(co, r"T² coefficients of the quadratic and cubic pieces are ([^;]*);")[0]
    c2 = []
    for x in P.numbers(sq.replace("±", "")):
        c2 += [x, "-" + x] if "±" + x in sq.replace(" ", "") or "±%s" % x in sq else [x]
    c2 = sorted({x if not x.startswith("--") else x[2:] for x in c2}, key=float)
    c3, c3odd, where, a, z = P.grab(co, r"every cubic coefficient is (-[\d.]+\d), except one that is \+([\d.]+\d) "
                                        r"\((band \d+, slot \d+), from (-?\d+) to (-?\d+) °C\)")
    others = [c for c in allc if c != q]
    b.add("census", pre + ".curvature", "T-squared terms %s; cubic terms %s, but one of +%s" % (", ".join(c2), c3, c3odd),
          curves=others, c2_set=c2, c3_set=[c3, c3odd])
    oc = _curve(desc, where)
    b.add("form_counts", pre + ".cubic_odd", "the one cubic of +%s: %s from %s to %s degC" % (c3odd, where, a, z),
          curves=allc, forms=[{"degree": 3, "match": {"c3": c3odd}, "count": 1}])
    b.add("form_counts", pre + ".cubic_odd.%s" % oc, "%s from %s to %s degC: a cubic of +%s" % (where, a, z, c3odd),
          curves=[oc], forms=[{"degree": 3, "lo": a, "hi": z, "match": {"c3": c3odd}, "count": 1}])


def traits(b, t):
    desc, pre = b.descriptor, "v2_f20"
    tr = P.sentence(t, "Bands 13000 and 14000 hold")
    top, b13, b14, lo_v, hi_v = P.grab(tr, r"hold (\d+) kt at 35650 lb for every temperature, \d+ to \d+ kt above the "
                                           r"(\d+) or (\d+) kt that every lower band holds there")[0:1] + \
        ("13000", "14000") + P.grab(tr, r"above the (\d+) or (\d+) kt")
    lower = [desc.curve(band, 0) for band in desc.bands if band < 13000]
    b.add("value_extent", pre + ".heaviest.lower", "35650 lb below 13000 ft: %s or %s kt" % (lo_v, hi_v),
          curves=lower, lo="-50", hi="50", min=lo_v, max=hi_v,
          interpretation="every temperature: over -50..50 degC")
    rise = P.grab(tr, r"Between 12000 and 13000 ft the V2 at 35650 lb therefore rises by (\d+) kt")[0]
    b.add("combo", pre + ".heaviest.rise", "35650 lb at 15 degC: %s kt more at 13000 ft than at 12000 ft" % rise,
          terms=[{"curve": desc.curve(13000, 0), "x": "15", "weight": "1"},
                 {"curve": desc.curve(12000, 0), "x": "15", "weight": "-1"}], value=rise, tol=desc.tol("value"),
          interpretation="at 15 degC, where the sheet's entry value is stated")
    inv = P.sentence(t, "Some lighter rows rise above their heavier neighbour")
    places = {}
    for part in re.split(r"; ", inv.split(": ", 1)[1].split(". Between")[0]):
        band = int(P.grab(part, r"band (\d+)")[0])
        for light, heavy, rest in re.findall(r"slot (\d+) above slot (\d+) (between [\d.]+ and [\d.]+ °C(?: \(by at most "
                                             r"[\d.]+ kt\))?|above (?:about )?[\d.]+\d °C)", part):
            places.setdefault(band, []).append((int(light), int(heavy), rest))
    for band in desc.bands:
        rows = P.band(desc, band)
        exc = []
        for light, heavy, rest in places.get(band, []):
            pair = [desc.curve(band, heavy), desc.curve(band, light)]
            m = re.match(r"between ([\d.]+) and ([\d.]+) °C(?: \(by at most ([\d.]+\d) kt\))?", rest)
            if m:
                exc.append({"pair": pair, "from": m.group(1), "to": m.group(2)})
                if m.group(3):
                    b.add("spread", "%s.inversion.gap.%s" % (pre, pair[1]), "band %d: slot %d above slot %d by at most %s kt" % (
                        band, light, heavy, m.group(3)), curves=pair, lo=m.group(1), hi=m.group(2), max=m.group(3))
            else:
                x = P.grab(rest, r"([\d.]+\d) °C")[0]
                exc.append({"pair": pair, "from": x, "reversed": True})
        b.add("pair_order", "%s.weight_order.b%d" % (pre, band), "band %d: lighter rows not above heavier ones but at "
              "the listed places" % band, pairs=[[h, l] for h, l in zip(rows, rows[1:])], lo="-50", hi="50",
              tol="0.005", exceptions=exc,
              interpretation="the list is every place where a lighter row lies above its heavier neighbour from -50 "
                             "to 50 degC; an onset given as about to half a unit of its last decimal")
    s2 = P.sentence(t, "Slot 2 (35000 lb) holds")
    for v, band in re.findall(r"(\d+) kt in band (\d+)", s2):
        P.value(b, desc.curve(int(band), 2), "15", v, "band %s, slot 2 at 15 degC: %s kt" % (band, v))


def edges(b, t):
    desc, pre = b.descriptor, "v2_f20"
    ex = P.plain(t)
    v15, w, r = P.grab(ex, r"At 15 °C this curve gives (\d+) kt. Through `InterpWeight` at band 0 and 15 °C: (\d+) lb lies "
                           r".*`ChartResult` = .* = (\d+) kt")
    at20 = P.grab(ex, r"At 20 °C the quartic piece gives ([\d.]+\d) kt")[0]
    P.value(b, desc.curve(6000, 15), "20", at20, "band 6000, slot 15 at 20 degC: %s kt" % at20)
    ec = P.edge_cases(t)
    band, slot, x, v = P.grab(ec, r"band (\d+), slot (\d+) gives (\d+) kt at (\d+) °C from the piece that starts there")
    P.value(b, desc.curve(int(band), int(slot)), v, x, "band %s, slot %s at %s degC: %s kt" % (band, slot, v, x))
    beyond = P.sentence(ec, "Temperatures beyond the outermost breakpoints")
    band, slot, v, x = P.grab(beyond, r"band (\d+), slot (\d+) gives (\d+) kt at (\d+) °C")
    P.value(b, desc.curve(int(band), int(slot)), x, v, "band %s, slot %s at %s degC: %s kt" % (band, slot, x, v))
    band, slot, v = P.grab(beyond, r"and band (\d+), slot (\d+) stays at (\d+) kt")
    P.value(b, desc.curve(int(band), int(slot)), x, v, "band %s, slot %s at %s degC: %s kt" % (band, slot, x, v))
    band, slot, v, x, v2, s2 = P.grab(beyond, r"band (\d+), slot (\d+) gives ([\d.]+\d) kt at (-\d+) °C .*below the (\d+) kt "
                                              r"of slot (\d+)")
    P.value(b, desc.curve(int(band), int(slot)), x, v, "band %s, slot %s at %s degC: %s kt" % (band, slot, x, v))
    P.value(b, desc.curve(int(band), int(s2)), x, v2, "band %s, slot %s at %s degC: %s kt" % (band, s2, x, v2))
    wts = P.sentence(ec, "At band 0 and 15 °C a weight of")
    results = [("0", "15", w, r)]
    results += [("0", "15", w, v) for w, v in re.findall(r"(?:a weight of )?(\d+) lb gives (\d+(?:\.\d+)?) kt", wts.split(
        "At band 14000")[0])]
    part = wts.split("At band 14000")[1].split("At band 0 and 45")[0]
    half = P.grab(part, r"halfway between (\d+) and (\d+) lb gives ([\d.]+\d) kt")
    results.append(("14000", "15", str((int(half[0]) + int(half[1])) // 2), half[2]))
    rest = part.split(half[2] + " kt", 1)[1]
    results += [("14000", "15", w, v) for w, v in re.findall(r"(\d+) lb gives ([\d.]+\d) kt", rest)]
    results += [("0", "45", w, v) for w, v in re.findall(r"(\d+) lb gives (\d+) kt", wts.split("At band 0 and 45 °C,")[1])]
    for band, x, w, v in dict.fromkeys(results):
        b.add("combo", "%s.result.b%s.w%s.t%s" % (pre, band, w, x), "band %s at %s degC, %s lb: %s kt" % (band, x, w, v),
              terms=values.interp_terms(desc, int(band), int(w), x), value=v, tol=desc.tol("value"))
    hot = P.sentence(ec, "At band 7000 and 30 °C")
    band, x, s3, v3, s2_, v2_, w, v = P.grab(hot, r"At band (\d+) and (\d+) °C slot (\d+) \(\d+ lb\) holds (\d+) kt and slot "
                                                  r"(\d+) \(\d+ lb\) (\d+) kt, so (\d+) lb gives (\d+) kt")
    for s, vv in ((s3, v3), (s2_, v2_)):
        P.value(b, desc.curve(int(band), int(s)), x, vv, "band %s, slot %s at %s degC: %s kt" % (band, s, x, vv))
    b.add("combo", "%s.result.b%s.w%s.t%s" % (pre, band, w, x), "band %s at %s degC, %s lb: %s kt" % (band, x, w, v),
          terms=values.interp_terms(desc, int(band), int(w), x), value=v, tol=desc.tol("value"))
    alt, x, v = P.grab(ec, r"`CalcV2F20` at (\d+) ft gives (\d+) kt there at (\d+) °C")[0:1] + \
        P.grab(ec, r"gives \d+ kt there at (\d+) °C") + P.grab(ec, r"`CalcV2F20` at \d+ ft gives (\d+) kt")
    lo_band = int(alt) // 1000 * 1000
    f = F(int(alt) - lo_band, 1000)
    b.add("combo", "%s.entry.h%s.t%s" % (pre, alt, x), "%s ft, 35650 lb, %s degC: %s kt" % (alt, x, v),
          terms=[{"curve": desc.curve(lo_band, 0), "x": x, "weight": cells.dec(1 - f)},
                 {"curve": desc.curve(lo_band + 1000, 0), "x": x, "weight": cells.dec(f)}], value=v, tol=desc.tol("value"),
          interpretation="the entry's interpolation between the two bands at 35650 lb, where each band's weight "
                         "interpolation is its slot 0")


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it (near a seed through the stated values when none is shipped)."""
    from chartgen.speed import design as speed_design
    return speed_design.generate(DESC, cat, time_limit=60, rounds=30)
