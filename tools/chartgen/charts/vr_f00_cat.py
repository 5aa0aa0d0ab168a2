"""VR, flaps 0: the structural statements of the data sheet (breakpoints,
piece counts and shapes per band and for the chart, ends, steps, the order of
the rows and bands, VR against V1), read from its text."""
import re
from fractions import Fraction as F

from chartgen.core.sheet import num, poly, table_after
from charts import speed_f00 as sp

PRE = "vr"
VALUE = "0.0005"  # values written to three decimals
STEP = "0.25"  # VR against V1 sampled every quarter degree and on every breakpoint
LEEWAY = "0.0002"  # the stored coefficients' excess over whole knots


def slot_list(text):
    """"slots 5 to 8 and 12 to 14", "slots 8, 9, 14 and 15", "slot 16"."""
    out = []
    for part in re.split(r", | and ", re.sub(r"^slots? ", "", text.strip())):
        m = re.fullmatch(r"(\d+) to (\d+)", part.strip())
        out += list(range(int(m.group(1)), int(m.group(2)) + 1)) if m else [int(part)]
    return out


def bp_text(text):
    """"-50 to -30 by 5, -15 to 35 by 5", "10 to 45 by 5, 46", "-20, -15, 0 to 40 by 5"."""
    out = []
    for part in text.split(", "):
        m = re.fullmatch(r"(-?\d+) to (-?\d+) by (\d+)", part.strip())
        out += [str(x) for x in range(int(m.group(1)), int(m.group(2)) + 1, int(m.group(3)))] if m else [num(part)]
    return out


def dash(text):
    return [num(x) for x in text.split("–")]


def census(b, where, fields, source, curves):
    return b.add("census", "%s.census.%s.%s" % (PRE, where, "-".join(sorted(fields))), source, curves=curves,
                 **fields)


def band_curves(band):
    return [sp.cid(band, s) for s in sp.SLOTS]


ALL = [sp.cid(bd, s) for bd in sp.BANDS for s in sp.SLOTS]


def add_structure(b, t):
    """Items 1 to 3: breakpoints, counts, degrees, ranges, piece shapes."""
    _, rows = table_after(t, "Per band (breakpoints are the union", "Band")
    for r in rows:
        band = int(r[0])
        lo, hi = dash(r[2])
        rmin, rmax = dash(r[5])
        cs = band_curves(band)
        census(b, "b%d" % band, {"bp_union": bp_text(r[1])}, "band %d: breakpoints %s, all rows constant below "
               "%s" % (band, r[1], r[6]), cs)
        census(b, "b%d" % band, {"bp_count": [int(lo), int(hi)]}, "band %d: %s breakpoints a row" % (band, r[2]), cs)
        census(b, "b%d" % band, {"pieces": int(r[3])}, "band %d: %s pieces" % (band, r[3]), cs)
        census(b, "b%d" % band, {"max_degree": int(r[4])}, "band %d: highest degree %s" % (band, r[4]), cs)
        census(b, "b%d" % band, {"value_range": {"lo": "-50", "hi": "50", "min": rmin, "max": rmax, "tol": VALUE}},
               "band %d: values %s kt from -50 to 50 degC" % (band, r[5]), cs)
    m = re.search(r"The chart holds (\d+) pieces: (\d+) constants, (\d+) linear, (\d+) quadratic, (\d+) cubic, "
                  r"(\d+) quartic", t)
    n = [int(g) for g in m.groups()]
    census(b, "chart", {"pieces": n[0], "degrees": {str(d): n[d + 1] for d in range(5)}},
           "the chart: %d pieces, %d constant, %d linear, %d quadratic, %d cubic, %d quartic" % tuple(n), ALL)
    m = re.search(r"ascending list of `OATDegC` breakpoints \((\d+) to (\d+) of them\)", t)
    census(b, "chart", {"bp_count": [int(m.group(1)), int(m.group(2))]},
           "every row: %s to %s breakpoints" % m.groups(), ALL)
    census(b, "chart", {"whole_constants": True}, "constant pieces are whole knots", ALL)
    add_linear(b, t)
    add_cubic(b, t)
    add_quadratic(b, t)


def add_linear(b, t):
    m = re.search(r"ramps of \+(\S+) kt per °C over (\d+), (\d+) or (\d+) °C \(.*?\) or of -(\S+) kt per °C over "
                  r"(\d+) °C", t)
    up, spans, down, dspan = m.group(1), m.groups()[1:4], m.group(5), m.group(6)
    ramps = [[up, s] for s in spans] + [["-" + down, dspan]]
    m = re.search(r"slope (\S+) kt per °C over one degree \((.*?)\) and (\S+) kt per °C from (\d+) to (\d+) °C "
                  r"\(band (\d+) slot (\d+)\)", t)
    exc = []
    for band, slots, lo, hi in re.findall(r"band (\d+) (slots [\d, and]+?) from (\d+) to (\d+) °C", m.group(2)):
        exc += [[sp.cid(int(band), s), lo, hi, m.group(1)] for s in slot_list(slots)]
    exc.append([sp.cid(int(m.group(6)), int(m.group(7))), m.group(4), m.group(5), m.group(3)])
    census(b, "chart", {"inner_linear": {"ramps": ramps, "except": exc}},
           "inner linear pieces: +%s kt/degC over %s degC, -%s over %s, and the %d listed exceptions" %
           (up, ", ".join(spans), down, dspan, len(exc)), ALL)


def add_cubic(b, t):
    m = re.search(r"with c3 = (\S+) and c2, c1 and c0 - v from this table", t)
    _, rows = table_after(t, "with these stored coefficients", "m (")
    table = {num(r[0]): [num(r[1]), num(r[2]), num(r[3])] for r in rows}
    census(b, "chart", {"cubic_table": {"c3": m.group(1), "rows": table}},
           "every cubic spans 15 degC and rises 2 kt, with the stored coefficients of its middle", ALL)


def add_quadratic(b, t):
    m = re.search(r"over 10 °C it is w - 1 \+ (\S+)·\(T - m\)² .*? over 15 °C it is w - 1\.125 \+ (\S+)·\(T - m\)²", t)
    bumps = [[sp.cid(int(bd), int(s)), num(lo), num(hi)]
             for bd, s, lo, hi in re.findall(r"band (\d+) slot (\d+) \((-?\d+) to (-?\d+) °C\)",
                                             re.search(r"The four bumps are (.*?); the other", t).group(1))]
    census(b, "chart", {"quadratic_rule": {"spans": {"10": m.group(1), "15": m.group(2)}, "bumps": bumps}},
           "every quadratic is a symmetric 1-kt dip over 10 degC or 1.125-kt dip over 15 degC; bumps only in the "
           "%d listed places" % len(bumps), ALL)
    m = re.search(r"\(band (\d+) slot (\d+) from (\d+) to (\d+) °C: (.*?), which is (\S+) at both ends and (\S+) at "
                  r"(\S+) °C\)", t)
    band, s, lo, hi = (int(g) for g in m.groups()[:4])
    coefs, _ = poly(m.group(5), "T")
    b.add("piece_between", "%s.piece_on.b%d.s%d.t%d" % (PRE, band, s, lo), "band %d row %d from %d to %d degC: %s" %
          (band, s, lo, hi, m.group(5)), curve=sp.cid(band, s), lo=str(lo), hi=str(hi),
          coefs={"c%d" % k: v for k, v in coefs.items()})
    for x, v in ((lo, m.group(6)), (m.group(8), m.group(7))):
        sp.value_stmt(b, "%s.quad.b%d.s%d.t%s" % (PRE, band, s, x), "band %d row %d at %s degC, the dip" %
                      (band, s, x), band, s, F(x), v, VALUE)


def quartic_text(t):
    return re.search(r"The one quartic piece is band 6000, slot 2 \(35000 lb\), for -45 ≤ T < -15 °C: (.*?)\. It "
                     r"falls", t).group(1)


def add_quartic_values(b, t):
    m = re.search(r"It falls from (\S+) kt at (\S+) °C to (\S+) kt at (\S+) °C and stays between (\S+) kt \(at (\S+) "
                  r"°C\)", t)
    g = m.groups()
    for v, x in ((g[0], g[1]), (g[2], g[3]), (g[4], g[5])):
        sp.value_stmt(b, "%s.quartic.t%s" % (PRE, x), "band 6000 row 2 at %s degC, the quartic" % x, 6000, 2,
                      F(x), v, VALUE)


def add_ends(b, t):
    """Items 5a to 5c: the larger steps, the cold and the hot end pieces."""
    m = re.search(r"band (\d+): slot (\d+) at (-?\d+) °C \(.*?\) and at (-?\d+) °C \(.*?\); (slots [\d, and]+) at "
                  r"(\d+) °C, where the piece above starts .*?\((\S+) after (\d+) in slot \d+, likewise ([\d., and]+)\)"
                  r"; and band (\d+) (slots [\d, and]+) at (\d+) °C, \S+ kt higher above \((\S+) after \d+, (\S+) "
                  r"after \d+\)\. All other differences are at most (\S+) kt", t)
    g = m.groups()
    b6, b11 = int(g[0]), int(g[9])
    at = [[sp.cid(b6, int(g[1])), g[2]], [sp.cid(b6, int(g[1])), g[3]]]
    above = [g[6]] + [v for v in re.split(r", | and ", g[8])]
    for s, v in zip(slot_list(g[4]), above):
        at.append([sp.cid(b6, s), g[5]])
        sp.value_stmt(b, "%s.step.b%d.s%d" % (PRE, b6, s), "band %d row %d at %s degC, the piece above" %
                      (b6, s, g[5]), b6, s, F(g[5]), v, VALUE)
    for s, v in zip(slot_list(g[10]), g[12:14]):
        at.append([sp.cid(b11, s), g[11]])
        sp.value_stmt(b, "%s.step.b%d.s%d" % (PRE, b11, s), "band %d row %d at %s degC, the piece above" %
                      (b11, s, g[11]), b11, s, F(g[11]), v, VALUE)
    census(b, "chart", {"steps_over": {"tol": g[14], "at": at}},
           "steps larger than %s kt only at the %d listed breakpoints" % (g[14], len(at)), ALL)
    m = re.search(r"except band (\d+) (slots \d+ and \d+), which continue below (-?\d+) °C as (.*?) \((\S+) kt at "
                  r"(-?\d+) °C, (\S+) kt at (-?\d+) °C\), and band (\d+) (slot \d+), which continues below (-?\d+) °C "
                  r"as (.*?) \((\S+) kt at (-?\d+) °C\)", t)
    g = m.groups()
    sloped = []
    for band, slots, x, expr, vals in ((g[0], g[1], g[2], g[3], ((g[4], g[5]), (g[6], g[7]))),
                                       (g[8], g[9], g[10], g[11], ((g[12], g[13]),))):
        for s in slot_list(slots):
            c = sp.cid(int(band), s)
            sloped.append(c)
            b.add("end_piece", "%s.cold.b%s.s%d" % (PRE, band, s), "band %s row %d below %s degC: %s" %
                  (band, s, x, expr), curve=c, applies="T<%s" % x,
                  coefs={"c%d" % k: v for k, v in poly(expr, "T")[0].items()})
            for v, at_x in vals:
                sp.value_stmt(b, "%s.cold.b%s.s%d.t%s" % (PRE, band, s, at_x), "band %s row %d at %s degC" %
                              (band, s, at_x), int(band), s, F(at_x), v, VALUE)
    census(b, "chart", {"cold_sloped": sorted(sloped)}, "every row constant below its first breakpoint but the %d "
           "listed" % len(sloped), ALL)
    add_hot_ends(b, t)


def add_hot_ends(b, t):
    m = re.search(r"c\. Hot ends\. (.*?)\n", t)
    h = m.group(1)
    counts = {"0": int(re.search(r"a constant \((\d+) of the", h).group(1))}
    for slope, n, body in re.findall(r"of ([\d.]+) kt per °C \((\d+)(?:: (.*?))?\)(?=, of|, or)", h):
        counts[slope] = int(n)
        for part in re.split(r"; (?=band)|, (?=band)", body) if body else []:
            pm = re.fullmatch(r"band (\d+) (slots? [\d, andto]+?) from (-?\d+) °C(?:, constants ([\d., and]+))?",
                              part.strip())
            band, slots, x, consts = int(pm.group(1)), slot_list(pm.group(2)), pm.group(3), pm.group(4)
            cs = re.split(r", | and ", consts) if consts else [None] * len(slots)
            for s, c0 in zip(slots, cs):
                src = "band %d row %d from %s degC: rises %s kt per degC" % (band, s, x, slope)
                if c0:
                    b.add("end_piece", "%s.hot.b%d.s%d" % (PRE, band, s), src + " (%s + %s·T)" % (c0, slope),
                          curve=sp.cid(band, s), applies="T>=%s" % x,
                          coefs={"c0": c0, "c1": slope})
                else:
                    b.add("end_slope", "%s.hot.b%d.s%d" % (PRE, band, s), src,
                          curve=sp.cid(band, s), end="last", bp=x, slope=slope)
    m = re.search(r"or a fall: (.*?), which gives (\S+) kt at (\S+) °C", h)
    for band, s, expr, x in re.findall(r"band (\d+) slot (\d+) as (.*?) from (\d+) °C", m.group(1)):
        coefs = {"c%d" % k: v for k, v in poly(expr, "T")[0].items()}
        counts[coefs["c1"]] = counts.get(coefs["c1"], 0) + 1
        b.add("end_piece", "%s.hot.b%s.s%s" % (PRE, band, s), "band %s row %s from %s degC: %s" % (band, s, x, expr),
              curve=sp.cid(int(band), int(s)), applies="T>=%s" % x, coefs=coefs)
    sp.value_stmt(b, "%s.lowest" % PRE, "band %s row %s at %s degC, the lowest value" % (band, s, m.group(3)),
                  int(band), int(s), F(m.group(3)), m.group(2), VALUE)
    census(b, "chart", {"hot_slopes": counts}, "last pieces: " + ", ".join(
        "%d of slope %s" % (n, k) for k, n in counts.items()), ALL)


def order(b, sid, source, upper, lower, lo, hi, margin="-" + LEEWAY):
    b.add("order", sid, source, upper=upper, lower=lower, lo=sp.dec(F(lo)), hi=sp.dec(F(hi)), margin=margin)


def excess(b, sid, source, high, low, x, v, tol=VALUE):
    """high − low at x."""
    b.add("combo", sid, source, terms=[{"curve": high, "x": sp.dec(F(x)), "weight": "1"},
                                       {"curve": low, "x": sp.dec(F(x)), "weight": "-1"}], value=v, tol=tol)


NEAR = F(1, 100)  # onsets are written to 0.01 degC


def add_rows_order(b, t):
    """Items 5d and 5e: the two heaviest rows, and every place where a lighter
    row rises above the next heavier one (none elsewhere)."""
    m = re.search(r"\(band 0 below (\d+) °C; band 13000 over (\d+) % of -50 to 50 °C\)", t)
    below, share = m.group(1), m.group(2)
    a, c = sp.cid(0, 0), sp.cid(0, 1)
    for u, lw in ((a, c), (c, a)):
        order(b, "%s.heavy.b0.%s" % (PRE, u), "band 0: rows 0 and 1 equal below %s degC" % below, u, lw, -50,
              F(below) - NEAR, "0")
    b.add("same_share", "%s.heavy.b13000" % PRE, "band 13000: rows 0 and 1 equal over %s %% of -50 to 50 degC" %
          share, a=sp.cid(13000, 0), b=sp.cid(13000, 1), lo="-50", hi="50", min=share, below=str(F(share) + 5),
          interpretation="the rows are the same polynomial over %s to %d %% of the range" % (share, int(share) + 5))
    _, rows = table_after(t, "Every such case between", "Band")
    for r in rows:
        band = int(r[0])
        cases = {}
        m = re.fullmatch(r"slot (\d+) over slot (\d+) only between (\d+) and (\d+) °C, by at most (\S+) kt \(at (\S+) "
                         r"°C\)", r[1])
        if m:
            lt, hv, lo, hi, most, at = m.groups()
            cases[int(hv)] = ("between", lo, hi, most, at)
        else:
            for pairs, x, e in re.findall(r"((?:\d+ over \d+(?:, | and )?)+) from (-?[\d.]+) °C \(([\d.]+)(?: kt)?\)",
                                          r[1]):
                for lt, hv in re.findall(r"(\d+) over (\d+)", pairs):
                    if int(lt) != int(hv) + 1:
                        raise ValueError("pair %s over %s" % (lt, hv))
                    cases[int(hv)] = ("from", x, e)
        for hv in sp.SLOTS[:-1]:
            h, lt = sp.cid(band, hv), sp.cid(band, hv + 1)
            sid = "%s.lighter.b%d.s%d" % (PRE, band, hv + 1)
            what = "band %d: row %d not above row %d" % (band, hv + 1, hv)
            c = cases.get(hv)
            if c is None:
                order(b, sid, what + ", -50 to 50 degC", h, lt, -50, 50)
            elif c[0] == "between":
                _, lo, hi, most, at = c
                order(b, sid + ".lo", what + " up to %s degC" % lo, h, lt, -50, lo)
                order(b, sid + ".hi", what + " from %s degC" % hi, h, lt, hi, 50)
                order(b, sid + ".over", "band %d: row %d above row %d between %s and %s degC" % (band, hv + 1, hv, lo,
                      hi), lt, h, F(lo) + NEAR, F(hi) - NEAR, "0")
                excess(b, sid + ".most", "band %d: row %d above row %d by %s kt at %s degC" % (band, hv + 1, hv,
                       most, at), lt, h, F(at), most, "0.005")
            else:
                _, x, e = c
                order(b, sid + ".lo", what + " up to %s degC" % x, h, lt, -50, F(x) - (NEAR if "." in x else 0))
                order(b, sid + ".over", "band %d: row %d above row %d from %s degC" % (band, hv + 1, hv, x), lt, h,
                      F(x) + NEAR, 50, "0")
                excess(b, sid + ".t50", "band %d: row %d above row %d by %s kt at 50 degC" % (band, hv + 1, hv, e),
                       lt, h, 50, e, VALUE if len(e.split(".")[-1]) < 4 or "." not in e else "0.00005")
            if hv:
                b.add("same_share", sid + ".apart", "band %d: rows %d and %d never the same over a stretch" %
                      (band, hv, hv + 1), a=h, b=lt, lo="-50", hi="50", max="0")


def add_bands_order(b, t):
    """Item 5f: the next higher band lower by more than 1 kt only in the
    listed places, and from 15 degC or warmer elsewhere."""
    m = re.search(r"f\. Higher band below lower band\. (.*?)\n", t)
    f = m.group(1)
    warm = num(re.search(r"and from (-?\d+) °C or warmer everywhere else", f).group(1))
    gap = "-1.005"  # 1 kt, leaving aside the stored coefficients' few thousandths
    cold = {}
    m = re.search(r"band (\d+) against band (\d+), slot (\d+), between (\S+) and (\S+) °C \(at most (\S+) kt, at (\S+) "
                  r"°C", f)
    cold[(int(m.group(1)), int(m.group(3)))] = m.groups()[3:]
    m = re.search(r"band (\d+) against (\d+), slot (\d+), and band (\d+) against (\d+), slot (\d+), between (\S+) and "
                  r"(\S+) °C \(at most (\S+) kt, at (\S+) °C", f)
    for up, sl in ((m.group(1), m.group(3)), (m.group(4), m.group(6))):
        cold[(int(up), int(sl))] = m.groups()[6:]
    hot = {}
    m = re.search(r"from (\S+) °C \(slot (\d+)\) and (\S+) °C \(slot (\d+)\) between (\d+) and (\d+) ft \((\d+) and "
                  r"(\d+) kt at 50 °C\)", f)
    for x, sl, e in ((m.group(1), m.group(2), m.group(7)), (m.group(3), m.group(4), m.group(8))):
        hot[(int(m.group(6)), int(sl))] = (x, e)
    m = re.search(r"from (\S+) °C \(slot (\d+)\) between (\d+) and (\d+) ft", f)
    hot[(int(m.group(4)), int(m.group(2)))] = (m.group(1), None)
    for up in sp.BANDS[1:]:
        for s in sp.SLOTS:
            hi_c, lo_c = sp.cid(up, s), sp.cid(up - 1000, s)
            sid = "%s.bands.b%d.s%d" % (PRE, up, s)
            what = "row %d: band %d at most 1 kt below band %d" % (s, up, up - 1000)
            if (up, s) in cold:
                lo, hi, most, at = cold[(up, s)]
                order(b, sid + ".a", what + ", -50 to %s degC" % lo, hi_c, lo_c, -50, lo, gap)
                order(b, sid + ".b", what + ", %s to %s degC" % (hi, warm), hi_c, lo_c, hi, warm, gap)
                excess(b, sid + ".most", "row %d: band %d below band %d by %s kt at %s degC" % (s, up, up - 1000,
                       most, at), lo_c, hi_c, F(at), most)
                for x in (lo, hi):
                    excess(b, sid + ".t%s" % x, "row %d: band %d 1 kt below band %d at %s degC" % (s, up, up - 1000,
                           x), lo_c, hi_c, F(x), "1", "0.005")
            elif (up, s) in hot:
                x, e = hot[(up, s)]
                order(b, sid, what + ", -50 to %s degC" % x, hi_c, lo_c, -50, x, gap)
                if e:
                    excess(b, sid + ".t50", "row %d: band %d below band %d by %s kt at 50 degC" % (s, up, up - 1000,
                           e), lo_c, hi_c, 50, e)
            else:
                order(b, sid, what + ", -50 to %s degC" % warm, hi_c, lo_c, -50, warm, gap)


def add_v1(b, t):
    """Item 5h: VR at least V1 in every row up to each band's temperature,
    below it in some row from there to 50 degC; the largest shortfall."""
    m = re.search(r"h\. VR against V1\..*?all the way to 50 °C: (.*?) \(slot 0: (\S+) kt against (\S+) kt at (\S+) "
                  r"°C\); at 0 ft never between -50 and 50 °C\. The largest shortfall is (\S+) kt, at (\S+) °C", t)
    upto = {0: "50"}
    for bands, x in re.findall(r"([\d ,and]+?) ft from (-?[\d.]+)", m.group(1)):
        for band in re.findall(r"\d+", bands):
            upto[int(band)] = x
    for band, x in sorted(upto.items()):
        closed = F(x) >= 50
        for s in sp.SLOTS:
            b.add("cross_order", "%s.v1.b%d.s%d" % (PRE, band, s), "band %d row %d: VR not below V1, -50 to %s degC"
                  % (band, s, x), chart="v1_f00", side="above", curve=sp.cid(band, s), lo="-50", hi=x,
                  closed=closed, step=STEP, somewhere=False)
        if not closed:
            b.add("cross_order", "%s.v1low.b%d" % (PRE, band), "band %d: VR below V1 in some row, %s to 50 degC" %
                  (band, x), chart="v1_f00", side="above", curves=[sp.cid(band, s) for s in sp.SLOTS], lo=x,
                  hi="50", closed=True, step=STEP, somewhere=True)
    vr, v1, x = m.group(2), m.group(3), m.group(4)
    sp.value_stmt(b, "%s.v1.b14000.s0.t%s" % (PRE, x), "band 14000 row 0 at %s degC, below V1" % x, 14000, 0, F(x),
                  vr, VALUE)
    b.add("cross_difference", "%s.v1.b14000.s0.t%s.v1" % (PRE, x), "band 14000 row 0 at %s degC: V1 %s kt" %
          (x, v1), chart="v1_f00", curve=sp.cid(14000, 0), x=x, value=str(F(v1) - F(vr)), tol="0.005")
    b.add("cross_largest", "%s.v1.shortfall" % PRE, "largest shortfall of VR below V1: %s kt at %s degC" %
          (m.group(5), m.group(6)), chart="v1_f00", curves=[sp.cid(bd, s) for bd in sp.BANDS for s in sp.SLOTS],
          value=m.group(5), x=m.group(6), lo="-50", hi="50", step=STEP, tol="0.005")


def add_edges(b, t):
    """The edge cases: breakpoints taking the piece above, the end pieces
    beyond the range, a lighter weight giving a higher VR."""
    m = re.search(r"band (\d+), slot (\d+) at (\S+) °C gives (\S+) \(the quartic\), not \S+; at (\S+) °C it gives "
                  r"(\S+) \(the cubic\), not \S+; band (\d+), slot (\d+) at (\S+) °C gives (\S+)\.", t)
    g = m.groups()
    pts = [(g[0], g[1], g[2], g[3]), (g[0], g[1], g[4], g[5]), (g[6], g[7], g[8], g[9])]
    m = re.search(r"band (\d+) at (\S+) °C gives (\S+) in slots (\d+) and (\d+) and (\S+) in slot (\d+); band (\d+) at "
                  r"(\S+) °C gives (\S+) in slot (\d+) and (\S+) in slot (\d+); band (\d+) at (\S+) °C gives (\S+) in "
                  r"slot (\d+)\.", t)
    g = m.groups()
    pts += [(g[0], g[3], g[1], g[2]), (g[0], g[4], g[1], g[2]), (g[0], g[6], g[1], g[5]), (g[7], g[10], g[8], g[9]),
            (g[7], g[12], g[8], g[11]), (g[13], g[16], g[14], g[15])]
    m = re.search(r"band (\d+) at (\S+) °C gives (\S+), (\S+) and (\S+) kt in slots (\d+), (\d+) and (\d+)", t)
    g = m.groups()
    pts += [(g[0], g[5 + k], g[1], g[2 + k]) for k in range(3)]
    for band, s, x, v in pts:
        sid = "%s.edge.b%s.s%s.t%s" % (PRE, band, s, x)
        if not any(st["id"] == sid for st in b.cat["statements"]):
            sp.value_stmt(b, sid, "band %s row %s at %s degC" % (band, s, x), int(band), int(s), F(x), v, VALUE)


def add_entries(b, entries_text):
    """VR through the entry at 15 degC and 30000 lb at the tabulated altitudes."""
    t = sp.ascii(entries_text)
    header, rows = table_after(t, "Telling values at `OATDegC` = 15", "`PressAltFt`")
    col = header.index("`VRKt`")
    for r in rows:
        v = r[col]
        tol = "0.000000005" if len(v.split(".")[-1]) > 3 and "." in v else VALUE
        b.add("entry", "%s.entry.h%s" % (PRE, r[0]), "VR through the entry at %s ft, 15 degC, 30000 lb" % r[0],
              procedure="CalcVRF00", inputs={"PressAltFt": r[0], "OATDegC": "15", "GrossWeightLb": "30000"},
              output="VRKt", value=v, tol=tol)
