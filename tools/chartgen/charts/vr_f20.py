"""Dry VR, flaps 20: the tabular statements of its data sheet through the
sheet adapters, and its prose as statements of the generic kinds."""
import re

from chartgen.statements.from_sheet import cells, census, orders, values, pieces
from chartgen.core import descriptor
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

from charts import prose as P

DESC = descriptor.load("vr_f20")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    cells.rows_table(b, cells.find(t, "slot", "16"))
    # the sheet counts neighbouring pieces of one polynomial once
    census.census(b, cells.find(t, "band", "breakpoints used", "quadratic pieces"), merge_equal=True)
    for caption in ("Worked example", "Second example"):
        table = cells.find(t, "piece", "temperature range", caption=caption)
        pieces.pieces(b, table, DESC.curve(*cells.caption_curve(table[0])))
    orders.inversions(b, cells.find(t, "band", "lighter slot over heavier slot"), "-50", "60", complete=True,
                  interpretation="the lighter slot lies above the heavier one for every temperature above the value "
                                 "given, checked to 60 degC; elsewhere from -50 degC neighbouring slots keep their "
                                 "order, differences below the sheet's allowance left aside")
    allow = P.grab(P.plain(t), r"\(differences below ([\d.]+\d) kt left aside\)")[0]
    for s in b.cat["statements"]:
        if s["kind"] == "pair_order":
            s["allow"] = allow
    values.values(b, cells.find(t, "slot", "weight (lb)", "0 ft, 15 °C"))
    prose(b, t)
    return b.cat


NUM = P.NUM


def _at(desc, text):
    """ "band 12000, slot 13", "band 9000, slots 11 and 12", "slot 16 of bands 10000 and 12000" -> curves."""
    m = re.fullmatch(r"\s*slot (\d+) of bands ([\d, and]+)\s*", text)
    if m:
        return [desc.curve(int(band), int(m.group(1))) for band in re.findall(r"\d+", m.group(2))]
    band, slots = P.grab(text, r"band (\d+),? (slots? [\d, and to]+)")
    return P.rows(desc, int(band), slots.strip())


def prose(b, t):
    """Range, counts, whole knots, ramps, cubic shapes, coefficients, end pieces, constants and examples."""
    desc, pre = b.descriptor, "vr_f20"
    allc = P.every(desc)
    P.cells_and_pieces(b, pre, t)
    bps = P.sentence(t, "Breakpoints: multiples of 5")
    a, z, odd = P.grab(bps, r"multiples of 5 °C from (-\d+) to (\d+), and four values off that grid: ([\d, and]+) °C")
    odd = P.numbers(odd)
    union = sorted([str(x) for x in range(int(a), int(z) + 1, 5)] + odd, key=float)
    b.add("census", pre + ".bp_union", "breakpoints: multiples of 5 from %s to %s and %s" % (a, z, ", ".join(odd)),
          curves=allc, bp_union=union)
    knots(b, t)
    ramps(b, t, odd)
    cubics(b, t)
    coefficients(b, t)
    ends(b, t)
    constants(b, t)
    examples(b, t)


def knots(b, t):
    desc, pre = b.descriptor, "vr_f20"
    sh = P.sentence(t, "At each of its breakpoints every piece takes a whole number")
    tol = P.grab(sh, r"to within ([\d.]+\d) kt")[0]
    band, x = P.grab(sh, r"lie in band (\d+) at (\d+) °C")
    exc = []
    found = re.findall(r"slot (\d+) \(([^)]*)\)", sh)
    steps = re.findall(r"starts? ([\d.]+\d) kt (below|above) (?:the )?([\d and]+?)(?: kt|\.|,|$)", sh)
    kn = [P.numbers(k) for _, _, k in steps]
    sizes = [(v, d) for v, d, _ in steps]
    flat = []
    for (v, d), ks in zip(sizes, kn):
        flat += [(v, d, k) for k in ks]
    if len(found) != len(flat):
        raise ValueError("%d pieces, %d steps" % (len(found), len(flat)))
    for (slot, poly), (v, d, k) in zip(found, flat):
        c = desc.curve(int(band), int(slot))
        exc.append([c, x])
        step = v if d == "above" else "-" + v
        b.add("breakpoint", "%s.bp.%s.t%s" % (pre, c, x), "band %s, slot %s at %s degC: %s kt from %s, %s" % (
            band, slot, x, step, k, poly), curve=c, x=x, below=k, step=step, tol="0.000005")
        b.add("end_piece", "%s.end.%s" % (pre, c), "band %s, slot %s: %s from %s degC" % (band, slot, poly, x),
              curve=c, applies="T>=%s" % x, coefs=P.poly(poly.replace("T", "T")))
    b.add("whole_grid", pre + ".knots", "whole knots (within %s) on both sides of every breakpoint but the three "
          "places in band %s at %s degC" % (tol, band, x), curves=P.every(desc), tol=tol, breakpoints=True,
          both_sides=True, exceptions=exc)


def ramps(b, t, odd):
    desc, pre = b.descriptor, "vr_f20"
    allc = P.every(desc)
    st = P.sentence(t, "Straight pieces:")
    n2, total = P.grab(st, r"(\d+) of the (\d+) have slope 0.2 or -0.2")
    others = P.numbers(P.grab(st, r"the others have ([±\d., or]+)\.")[0].replace("±", ""))
    others = sorted({s for x in others for s in (x, "-" + x)}, key=float)
    b.add("form_counts", pre + ".slopes", "straight pieces: %s of slope +-0.2, the other %d of %s" % (
        n2, int(total) - int(n2), ", ".join(others)), curves=allc, merge_equal=True, complete=True, forms=[
        {"degree": 1, "match": {"c1": ["0.2", "-0.2"]}, "count": int(n2)},
        {"degree": 1, "match": {"c1": others}, "count": int(total) - int(n2)}])
    n = 0
    for body in re.split(r"(?<=\)), ", st.split("followed by a constant: ")[1].rstrip(".")):
        m = re.fullmatch(r"(.*?) from (\d+) to (\d+) °C \(([^)]*)\)", body)
        what, lo, hi, where = m.groups()
        curves = _at(desc, where)
        n += len(curves)
        polys = [p.strip() for p in what.split(" and ")] if "T" in what else []
        for k, c in enumerate(curves):
            if polys:
                b.add("piece_between", "%s.ramp.%s" % (pre, c), "%s: %s from %s to %s degC" % (c, polys[k], lo, hi),
                      curve=c, lo=lo, hi=hi, coefs=P.poly(polys[k]))
            else:
                k1 = P.grab(what, r"slope (±?[\d.]+\d)")[0]
                b.add("form_counts", "%s.ramp.%s" % (pre, c), "%s: a ramp of slope %s from %s to %s degC" % (c, k1, lo, hi),
                      curves=[c], forms=[{"degree": 1, "lo": lo, "hi": hi, "count": 1, "match": {
                          "c1": [k1.strip("±"), "-" + k1.strip("±")] if "±" in k1 else k1}}])
    b.add("placement", pre + ".odd_breakpoints", "every off-grid breakpoint ends a ramp of 1 kt and is followed by a "
          "constant", curves=allc, rules=[{"select": {"hi": odd}, "degrees": [1], "count": n},
                                          {"select": {"lo": odd}, "degrees": [0]}],
          interpretation="exactly the listed ramps end at the off-grid breakpoints")


def cubics(b, t):
    desc, pre = b.descriptor, "vr_f20"
    allc = P.every(desc)
    ap = P.sentence(t, "Apart from one first piece")
    n3 = int(P.grab(P.sentence(t, "Pieces: each piece has the form"), r"(\d+) cubics")[0])
    b.add("form_counts", pre + ".cubic_span", "every cubic piece 15 degC wide", curves=allc, merge_equal=True,
          forms=[{"degree": 3, "span": "15", "count": n3}])
    forms = []
    for poly, lo, hi, n in re.findall(r"c0 (- [\d.]+·T [-+] [\d.]+·T² - [\d.]+·T³) on (-?\d+) ≤ T < (-?\d+) in (\d+) curves",
                                      P.plain(ap)):
        forms.append((poly, lo, hi, int(n)))
    tail = P.grab(ap, r"and c0 (- [\d.]+·T [-+] [\d.]+·T² - [\d.]+·T³) on (-?\d+) ≤ T < (-?\d+) and c0 (- [\d.]+·T [-+] "
                      r"[\d.]+·T² - [\d.]+·T³) on (-?\d+) ≤ T < (-?\d+) in (\d+) curves each")
    forms += [(tail[0], tail[1], tail[2], int(tail[6])), (tail[3], tail[4], tail[5], int(tail[6]))]
    forms = list(dict.fromkeys(forms))  # the last shape reads both with the one before and alone
    shown = int(P.grab(ap, r"(\d+) of the %d cubics follow one of four shapes" % n3)[0])
    if sum(f[3] for f in forms) != shown:
        raise ValueError("cubic shapes %s, %d stated" % (forms, shown))
    b.add("form_counts", pre + ".cubic_shapes", "%d cubics of four shapes that differ only in c0" % shown, curves=allc,
          forms=[{"degree": 3, "lo": lo, "hi": hi, "count": n,
                  "match": {k: v for k, v in P.poly("0 " + poly).items() if k != "c0"}} for poly, lo, hi, n in forms])


def coefficients(b, t):
    desc, pre = b.descriptor, "vr_f20"
    allc = P.every(desc)
    co = P.plain(t[t.index("Coefficients are short decimals"):t.index("End pieces:")])
    c0lo, c0hi = P.grab(co, r"from (-\d+) to (\d+);")
    b.add("precision", pre + ".decimals", "c0 whole or to two decimals, c1 to five", curves=allc,
          decimals={"c0": 2, "c1": 5}, interpretation="the T terms of the sheet's list carry at most five decimals")
    b.add("coef_examples", pre + ".c0_extremes", "c0 from %s to %s" % (c0lo, c0hi), curves=allc, coef="c0",
          values=[c0lo, c0hi], interpretation="the extremes occur; that none lies beyond is not checked by this kind")
    for poly, lo, hi, where in re.findall(r"((?:[-\d.]+(?:·T[²³]?)? [-+] )+[-\d.]+(?:·T[²³]?)?) on (-?\d+) ≤ T < (-?\d+) "
                                          r"\((band \d+, slot \d+)\)", co):
        c = _at(desc, where)[0]
        b.add("piece_between", "%s.arc.%s" % (pre, c), "%s: %s from %s to %s degC" % (where, poly, lo, hi), curve=c,
              lo=lo, hi=hi, coefs=P.poly(poly))
    c1 = P.grab(co, r"c1: ([^;]*);")[0]
    vals = []
    for x in re.findall(r"[±-]?[\d.]+\d|[±-]?\d", c1):
        vals += [x[1:], "-" + x[1:]] if x.startswith("±") else [x]
    vals = [float(v) for v in vals]
    b.add("census", pre + ".c1_range", "the T terms of curved pieces within %s to %s" % (min(vals), max(vals)),
          curves=allc, c1_range=[cells.dec(min(P.F(str(v)) for v in vals)), cells.dec(max(P.F(str(v)) for v in vals))],
          interpretation="the list's least and greatest as bounds; the list itself is not checked by this kind")
    c2 = []
    for x in re.findall(r"[±-]?[\d.]+\d", P.grab(co, r"c2: ([^;]*);")[0]):
        c2 += [x[1:], "-" + x[1:]] if x.startswith("±") else [x]
    c3, c3odd, where, lo, hi, poly = P.grab(co, r"c3: ±([\d.]+\d), or ([\d.]+\d) in the one cubic without a T² term, "
                                                r"(band \d+, slot \d+), on (-?\d+) ≤ T < (-?\d+): (\d+ [-+] [\d.]+·T [-+] [\d.]+·T³)")
    b.add("census", pre + ".curvature", "T-squared terms %s; cubic terms +-%s or %s" % (", ".join(c2), c3, c3odd),
          curves=allc, c2_set=sorted(set(c2), key=float), c3_set=[c3, "-" + c3, c3odd])
    c = _at(desc, where)[0]
    b.add("piece_between", "%s.cubic_odd.%s" % (pre, c), "%s: %s from %s to %s degC" % (where, poly, lo, hi), curve=c,
          lo=lo, hi=hi, coefs=P.poly(poly))
    b.add("form_counts", pre + ".cubic_odd", "one cubic without a T-squared term", curves=allc,
          forms=[{"degree": 3, "match": {"c3": c3odd}, "count": 1}])


def ends(b, t):
    desc, pre = b.descriptor, "vr_f20"
    allc = P.every(desc)
    en = P.sentence(t, "End pieces:")
    cold, forms = [], []
    for k, where in re.findall(r"slope (-?[\d.]+\d)(?: kt per °C)?,? (?:so that [^(]*)?\(([^)]*)\)", en):
        got = []
        for part in re.split(r", (?=band)", where):
            got += _at(desc, part)
        cold += got
        forms.append({"degree": 1, "lo": None, "hi": "-50", "match": {"c1": k}, "count": len(got)})
        for c in got:
            b.add("end_slope", "%s.cold_line.%s" % (pre, c), "%s: below -50 degC a line of slope %s" % (c, k), curve=c,
                  end="first", slope=k, bp="-50")
    band, slot, x, poly = P.grab(en, r"Band (\d+) slot (\d+) begins below (-\d+) °C with the quadratic (.+?)\. \d+ curves")
    q = desc.curve(int(band), int(slot))
    nine = int({"Nine": 9}[P.grab(en, r"(Nine) begin")[0]])
    if len(cold) != nine:
        raise ValueError("%d sloped first pieces, %d stated" % (len(cold), nine))
    b.add("census", pre + ".cold_sloped", "the listed curves begin with a line or a quadratic, the others constant",
          curves=allc, cold_sloped=cold + [q])
    b.add("form_counts", pre + ".cold_lines", "the sloped first pieces end at -50 degC", curves=allc, forms=forms)
    b.add("end_piece", "%s.first.%s" % (pre, q), "band %s, slot %s: %s below %s degC" % (band, slot, poly, x), curve=q,
          applies="T<%s" % x, coefs=P.poly(poly))
    nc, nl = P.grab(en, r"(\d+) curves end with a constant and (\d+) with a straight line")
    b.add("placement", pre + ".last_pieces", "%s curves end with a constant, %s with a line" % (nc, nl), curves=allc,
          rules=[{"select": {"position": "last"}, "degrees": [0, 1], "counts": {"0": int(nc), "1": int(nl)}}])


def constants(b, t):
    desc, pre = b.descriptor, "vr_f20"
    cs = P.sentence(t, "Curves that are one constant:")
    const = []
    for part in cs.split(": ", 1)[1].rstrip(".").split("; "):
        where, vals = re.fullmatch(r"(.*) \(([\d, ]+?)(?: kt)?\)", part).groups()
        curves = _at(desc, where)
        vals = P.numbers(vals)
        vals = vals * len(curves) if len(vals) == 1 else vals
        const += [{"curve": c, "value": v} for c, v in zip(curves, vals)]
    b.add("census", pre + ".constant_curves", "the %d curves that are one constant" % len(const), curves=P.every(desc),
          constant=const)
    tr = P.sentence(t, "Neighbouring bands can differ")
    slot, v1, b1, v2, b2, x, w1, w2, x2 = P.grab(
        tr, r"slot (\d+) \(\d+ lb\) holds (\d+) kt in band (\d+) and (\d+) kt in band (\d+) at (\d+) °C, and (\d+) and "
            r"(\d+) kt at (\d+) °C")
    for band, v, xx in ((b1, v1, x), (b2, v2, x), (b1, w1, x2), (b2, w2, x2)):
        P.value(b, desc.curve(int(band), int(slot)), xx, v, "band %s, slot %s at %s degC: %s kt" % (band, slot, xx, v))


def examples(b, t):
    desc, pre = b.descriptor, "vr_f20"
    ex = P.plain(t)
    P.values_at(b, desc.curve(0, 10), P.grab(ex, r"The curve gives (122 kt at 0 °C[^.]*(?:\.\d[^.]*)*)\.\n")[0],
                "band 0, slot 10")
    second = P.grab(ex, r"The curve gives (110\.99995 kt at -15 °C.*?) and 104 from 30 °C up")[0]
    P.values_at(b, desc.curve(8000, 16), second, "band 8000, slot 16")
    band, x, s9, v9, s10, v10, w, v = P.grab(ex, r"in band (\d+) at (\d+) °C, slot (\d+) \(\d+ lb\) is (\d+) and slot (\d+) "
                                                 r"\(\d+ lb\) is (\d+)\. At `GrossWeightLb` = (\d+) lb, .* = (\d+) kt")
    b.add("combo", "%s.result.b%s.w%s.t%s" % (pre, band, w, x), "band %s at %s degC, %s lb: %s kt" % (band, x, w, v),
          terms=values.interp_terms(desc, int(band), int(w), x), value=v, tol=desc.tol("value"))
    ec = P.edge_cases(t)
    for band, body in re.findall(r"band (\d+) at -60 °C gives (.*?)(?:;|\n)", ec):
        for v, slot in re.findall(NUM + r"(?: kt)? in slot (\d+)", body):
            P.value(b, desc.curve(int(band), int(slot)), "-60", v, "band %s, slot %s at -60 degC: %s kt" % (band, slot, v))
    band, body = P.grab(ec, r"band (\d+) at 55 °C gives (.*?)\.\n")
    for v, slot in re.findall(NUM + r"(?: kt)? in slot (\d+)", body):
        P.value(b, desc.curve(int(band), int(slot)), "55", v, "band %s, slot %s at 55 degC: %s kt" % (band, slot, v))
    band, slot, x, v = P.grab(ec, r"band (\d+), slot (\d+) at exactly (\d+) °C is evaluated with the quadratic piece "
                                  r"\([^)]*= (\d+)\)")
    P.value(b, desc.curve(int(band), int(slot)), x, v, "band %s, slot %s at %s degC: %s kt" % (band, slot, x, v))
    heavy = P.sentence(ec, "Heavy rows at high altitude:")
    band = P.grab(heavy, r"band (\d+) at any temperature")[0]
    for v, w in re.findall(NUM + r"(?: kt)? at (\d+) lb", heavy.replace("`InterpWeight` gives ", "")):
        P.weight_value(b, pre, band, "15", w, v)
    w, v = P.grab(heavy, r"at (\d+) lb `InterpWeight` gives " + NUM)
    P.weight_value(b, pre, band, "15", w, v)
    inv = P.sentence(ec, "Inverted weight order:")
    band, x = P.grab(inv, r"band (\d+) at (\d+) °C")
    for v, w in re.findall(NUM + r" kt at (\d+) lb", inv):
        P.weight_value(b, pre, band, x, w, v)


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it (near a seed through the stated values when none is shipped)."""
    from chartgen.speed import design as speed_design
    return speed_design.generate(DESC, cat, time_limit=60, rounds=30)
