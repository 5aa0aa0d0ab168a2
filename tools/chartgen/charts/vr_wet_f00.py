"""Wet VR, flaps 0: the tabular statements through the sheet adapters and
the prose of the data sheet as statements of the generic kinds; the table
from the speed designer (chartgen/speed/design.py), seeded from the shipped
table (or the dry flaps-0 VR table when there is none)."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, census as from_sheet_census, values, pieces
from chartgen.core import descriptor
from chartgen.speed import vocabulary, design as speed_design, seed_files
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import num, piece_coefs, poly, section

DESC = descriptor.load("vr_wet_f00")
P = DESC.chart
ALL = DESC.curves()
RAMP_TOL = "0.0000005"
WORDS = "no one two three four five six seven eight nine ten".split()


def _cv(band, slot):
    return DESC.curve(int(band), int(slot))


def _band(band):
    return [_cv(band, s) for s in DESC.slots]


def _tol(v):
    d = len(v.split(".")[1]) if "." in v else 0
    return "0.%s5" % ("0" * d) if d >= 4 else DESC.tol("value")


def _and(text):
    return [x.strip() for x in re.split(r",\s*|\s+and\s+|\s+and$", cells.clean(text).strip()) if x.strip()]


def _poly(text):
    """A piece as written ("T + 98", "161 + 0.2·T")."""
    return piece_coefs(poly(re.sub(r"(^|[+-] )T\b", r"\g<1>1·T", cells.clean(text)), "T")[0])


def _value(b, curve, x, v, source):
    """A value; one stated again to more decimals is stated again as such."""
    x, v = num(x), num(v)
    sid = "%s.value.%s.t%s" % (P, curve, cells.dec(F(x)))
    same = next((s for s in b.cat["statements"] if s["id"] == sid), None)
    if same and F(same["value"]) != F(v) and abs(F(same["value"]) - F(v)) <= F(same["tol"]):
        b.add("value", sid + ".exact", source, curve=curve, x=x, value=v, tol=_tol(v))
    else:
        values.value_statement(b, curve, x, v, source, _tol(v))


def _prose(t):
    return cells.clean(re.sub(r"\s+", " ", t))


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(P)
    census = cells.find(t, "band", "breakpoints", "pieces per slot", "slots with cubic")
    from_sheet_census.census(b, census)
    values.values(b, cells.find(t, "band", "slot 0", caption="at 15 °C"))
    table = cells.find(t, "T (°C)", "piece")
    band, slot = cells.caption_curve(table[0])
    pieces.pieces(b, table, DESC.curve(band, slot))
    _slopes(b, census)
    _shape(b, _prose(t))
    _ends(b, _prose(t))
    _order(b, _prose(t))
    _values(b, _prose(t))
    return b.cat


def _slopes(b, census):
    """Lines other than +-0.2 only of the band's listed slopes, each present."""
    cap, header, rows = census
    col = cells.column(header, "other line slopes")
    for r in rows:
        bd, other = int(cells.clean(r[0])), [num(x) for x in _and(r[col]) if x != "none"]
        b.add("census", "%s.slopes.b%d" % (P, bd), "band %d: lines of slope +-0.2 and %s" % (bd, r[col]),
              curves=_band(bd), slopes=["0.2", "-0.2"] + other)
        if other:
            b.add("coef_examples", "%s.other_slopes.b%d" % (P, bd), "band %d: lines of slope %s" % (bd, r[col]),
                  curves=_band(bd), coef="c1", values=other)


def _shape(b, t):
    m = re.search(r"The chart has (\d+) pieces: (\d+) constants, (\d+) lines, (\d+) quadratics and (\d+) cubics", t)
    b.add("degree_counts", P + ".degrees", m.group(0), curves=ALL,
          degrees={str(d): int(m.group(d + 2)) for d in range(4)})
    b.add("census", P + ".max_degree", "no piece has a degree above 3", curves=ALL, max_degree=3, pieces=int(m.group(1)))
    b.add("census", P + ".whole_constants", "every constant piece is a whole number of knots",
          curves=ALL, whole_constants=True)
    m = re.search(r"every curve takes a whole number of knots, to within ([\d.]+) kt, at each of its breakpoints and at "
                  r"every multiple of (\d+) °C between them", t)
    b.add("whole_grid", P + ".whole_grid", m.group(0), curves=ALL, tol=m.group(1), step=m.group(2),
          breakpoints=True, both_sides=True)
    m = re.search(r"a line of slope ±[\d.]+ kt/°C changes by 1 kt over (\d+) °C \(and by 2 kt over (\d+) °C or 3 kt "
                  r"over (\d+) °C\)", t)
    wide = [g - DESC.grid[0] for g in DESC.grid[1:] if g - DESC.grid[0] > max(F(x) for x in m.groups())]
    b.add("placement", P + ".line_spans", m.group(0), curves=ALL,
          rules=[{"select": {"position": "inner", "width": cells.dec(w)}, "degrees": [0]} for w in wide],
          interpretation="an inner line spans %s, %s or %s degC; a wider inner piece is level" % m.groups())
    m = re.search(r"(\d+) of the (\d+) lines have slope ±([\d.]+)", t)
    b.add("form_counts", P + ".lines", m.group(0), curves=ALL, forms=[
        {"degree": 1, "count": int(m.group(2))},
        {"degree": 1, "match": {"c1": [m.group(3), "-" + m.group(3)]}, "count": int(m.group(1))}])
    m = re.search(r"c3 = (-?[\d.]+) and passes.*?exception is band (\d+) slot (\d+) from (\d+) to (\d+) °C "
                  r"\(c3 = (-?[\d.]+)", t)
    odd = _cv(m.group(2), m.group(3))
    b.add("census", P + ".cubics", "a cubic piece always spans 15 degC, c3 %s or (once) %s" % (m.group(1), m.group(6)),
          curves=ALL, cubic_span="15", c3_set=[m.group(1), m.group(6)])
    voc = DESC.data["vocabulary"]
    rows = {}
    for g in DESC.grid:
        c0, c1, c2, c3 = vocabulary.cubic_step(g + F(voc["cubic"]["span"]) / 2, 0, 1, voc)
        rows[cells.dec(g + F(voc["cubic"]["span"]) / 2)] = [cells.dec(c2), cells.dec(c1), cells.dec(c0)]
    b.add("census", P + ".cubics_rising", "every cubic but one has c3 = %s and passes through v, v + 1, v + 1, v + 2"
          % m.group(1), curves=[c for c in ALL if c != odd], c3_set=[m.group(1)],
          cubic_table={"c3": m.group(1), "rows": rows})
    knots = re.search(r"\(c3 = -?[\d.]+, points ([v\d ,+-]+)\)", t).group(1)
    b.add("piece_span", P + ".cubic_exception", "%s from %s to %s degC: the cubic through %s"
          % (odd, m.group(4), m.group(5), knots), curve=odd, lo=m.group(4), hi=m.group(5), degree=3,
          element={"knots": [int(k.replace("v", "0").replace(" ", "").replace("0+", "").replace("0-", "-") or 0)
                             for k in knots.split(",")]})
    b.add("coef_examples", P + ".cubic_exception.c3", "%s: c3 = %s" % (odd, m.group(6)),
          curves=[odd], coef="c3", values=[m.group(6)])
    m = re.search(r"spans (\d+) °C with c2 = ([\d.]+) .*? or (\d+) °C with c2 = ([\d.]+) .*?; (\w+) of them have "
                  r"the opposite sign", t)
    b.add("census", P + ".quadratics", m.group(0), curves=ALL,
          quadratic_rule={"spans": {m.group(1): m.group(2), m.group(3): m.group(4)}, "bumps": [],
                          "bump_count": WORDS.index(m.group(5).lower())},
          interpretation="the places of the bumps are ours (written from the table)")
    b.add("form_counts", P + ".bumps", m.group(0), curves=ALL, forms=[
        {"degree": 2, "match": {"c2": ["-" + m.group(2), "-" + m.group(4)]}, "count": WORDS.index(m.group(5).lower())}])
    b.add("precision", P + ".precision", "the coefficients are written to a fixed number of digits",
          curves=ALL, decimals=dict((k, v) for k, v in DESC.precision.items() if k != "c4"))
    ex = re.search(r"written to a fixed number of digits \(([\d., ]+)\)", t).group(1).split(", ")
    for k, vals in (("c3", [v for v in ex if len(v.split(".")[1]) >= 9]), ("c0", [v for v in ex if F(v) >= 100]),
                    ("c1", [v for v in ex if len(v.split(".")[1]) < 9 and F(v) < 100])):
        b.add("coef_examples", "%s.examples.%s" % (P, k), "coefficients as written: " + ", ".join(vals), curves=ALL,
              coef=k, values=vals, interpretation="each example occurs in the table, as the coefficient its size makes it")
    m = re.search(r"meet at every breakpoint to within ([\d.]+) kt; differences above ([\d.]+) kt occur only at (.*?kt\))\.", t)
    listed = []
    for at, bd, slots, size in re.findall(r"at (\d+) °C in band (\d+) slots ([\d, and]+?) \(([\d.]+) kt\)", "at " + m.group(3)):
        # the end lines of slope 0.33333 from there start a little below their knot where c0 is written
        # to two decimals (116.33): below at 35 degC (x/3 rounds up), above at 25 degC
        sign = "-" if (F(at) / 3 * 100) - int(F(at) / 3 * 100) >= F(1, 2) else ""
        listed += [{"curve": _cv(bd, s), "x": at, "step": sign + size} for s in _and(slots)]
    b.add("census", P + ".steps", m.group(0), curves=ALL,
          steps={"tol": m.group(2), "listed": listed, "listed_tol": "0.000005"},
          interpretation="the listed differences are steps of the sign an end line of slope 0.33333 "
                         "with c0 to two decimals gives there")
    ramps = len(b.cat["statements"])
    for bd, x, hi, rest in re.findall(r"band (\d+), (\d+) °C: (.*?)(?=; slots|\.|;)(.*?)(?=band \d+, \d+ °C:|\*End)", t):
        _ramps(b, bd, x, hi + rest)
    made = [x for x in b.cat["statements"][ramps:] if x["kind"] in ("piece_between", "end_piece")]
    for x in DESC.off_grid:
        ends = [y for y in made if F(y.get("hi", "0")) == F(x)]
        b.add("form_counts", "%s.off_grid.t%s" % (P, x), "the breakpoint at %s degC ends a ramp: %s"
              % (x, ", ".join(y["curve"] for y in ends)), curves=ALL,
              forms=[{"hi": str(x), "count": len(ends)}, {"lo": str(x), "count": len(ends)}])


def _ramps(b, bd, x, text):
    """The off-grid ramps: "slots A and B follow P and Q from L to X degC and
    stay at V and W kt above", "... from L degC with no upper bound"."""
    for slots, ps, lo, hi, stay in re.findall(
            r"slots? ([\d and]+?) follows? (.+?) from (-?\d+)(?: to (-?\d+))? °C(?: and stays? at ([\d and]+) kt)?", text):
        for i, s in enumerate(_and(slots)):
            p = _poly(_and(ps)[i])
            cv = _cv(bd, s)
            if hi:
                b.add("piece_between", "%s.ramp.%s" % (P, cv), "%s: %s from %s to %s degC" % (cv, _and(ps)[i], lo, hi),
                      curve=cv, lo=lo, hi=hi, coefs=p)
                b.add("end_piece", "%s.ramp_end.%s" % (P, cv), "%s: %s kt above %s degC" % (cv, _and(stay)[i], hi),
                      curve=cv, applies="T>=" + hi, coefs={"c0": _and(stay)[i]})
            else:
                b.add("end_piece", "%s.ramp.%s" % (P, cv), "%s: %s from %s degC, no upper bound" % (cv, _and(ps)[i], lo),
                      curve=cv, applies="T>=" + lo, coefs=p)
    for v, at in re.findall(r"([\d and]+) kt at (\d+) °C", text):
        for s, val in zip(_and(re.findall(r"slots ([\d and]+?) follow", text)[-1]), _and(v)):
            _value(b, _cv(bd, s), at, val, "band %s slot %s at %s degC" % (bd, s, at))


def _ends(b, t):
    m = re.search(r"The first piece is a constant in every curve but four: (.*?)\. ", t)
    sloped = []
    for bd, slots, p, x in re.findall(r"band (\d+) slots? ([\d and]+) \(([^)]*?) below (-?\d+) °C\)", m.group(1)):
        for s in _and(slots):
            sloped.append(_cv(bd, s))
            b.add("end_piece", "%s.first.%s" % (P, sloped[-1]), "%s: %s below %s degC" % (sloped[-1], p, x),
                  curve=sloped[-1], applies="T<" + x, coefs=_poly(p))
    b.add("census", P + ".first_constant", "the first piece is constant in every curve but four", curves=ALL,
          cold_sloped=sloped)
    m = re.search(r"(\d+) of the (\d+) curves end in a line with no upper bound, (\d+) of them of slope ([\d.]+)\. "
                  r"(\w+) of these fall", t)
    falls = sorted({v for x in b.cat["statements"] for v in x.get("slopes", []) if v.startswith("-")})
    b.add("form_counts", P + ".end_lines", m.group(0), curves=ALL, forms=[
        {"degree": 1, "hi": None, "count": int(m.group(1))},
        {"degree": 1, "hi": None, "match": {"c1": m.group(4)}, "count": int(m.group(3))},
        {"degree": 1, "hi": None, "match": {"c1": falls}, "count": WORDS.index(m.group(5).lower())}],
        interpretation="a falling end line has one of the chart's falling slopes (" + ", ".join(falls) + ")")
    m = re.search(r"The end lines that start coldest are (.*?); at 15 °C", t)
    starts = []
    for part in re.findall(r"(?:Two of these fall): (.*?)\.(?: |$)", t) + [m.group(1)]:
        for bd, slots, ps, x in re.findall(r"band (\d+) slots? ([\d and]+) \(([^)]*?) from (-?\d+) °C\)", part):
            for s, p in zip(_and(slots), _and(ps)):
                cv = _cv(bd, s)
                starts += [F(x)] if part == m.group(1) else []
                b.add("end_piece", "%s.last.%s" % (P, cv), "%s: %s from %s degC" % (cv, p, x), curve=cv,
                      applies="T>=" + x, coefs=_poly(p))
    b.add("form_counts", P + ".coldest_end_lines", "the end lines that start coldest: " + m.group(1), curves=ALL,
          forms=[{"degree": 1, "hi": None, "lo": cells.dec(g), "count": starts.count(g)} for g in DESC.grid
                 if g <= max(starts)],
          interpretation="no other end line starts at %s degC or colder" % cells.dec(max(starts)))



def _order(b, t):
    """Lighter rows not above heavier ones (by more than the stated
    tolerance) below each band's onset, and the named pairs above from it."""
    tol = re.search(r"no lighter row exceeds a heavier one by more than ([\d.]+) kt", t).group(1)
    m = re.search(r"next heavier row is, per band \(the two slots in brackets\): (.*?)\. Below", t)
    for bd, x, pairs in re.findall(r"(\d+) ft: (-?\d+) °C \(([^)]*)\)", m.group(1)):
        rows = _band(bd)
        named = {(_cv(bd, h), _cv(bd, lt)) for lt, h in re.findall(r"(?:slot )?(\d+) over (?:slot )?(\d+)", pairs)}
        for hv, lt in zip(rows, rows[1:]):
            hi = x if (hv, lt) in named else cells.dec(F(x) + F(1, 2))
            b.add("order", "%s.order.%s.%s" % (P, hv, lt), "band %s: %s not below %s below %s degC" % (bd, hv, lt, hi),
                  upper=hv, lower=lt, lo="-60", hi=hi, margin="-" + tol,
                  interpretation="a lighter row above a heavier one by more than %s kt only from the onset, "
                                 "and there only in the pairs named; from -60 degC: the stated first pieces of band "
                                 "6000 slot 8 and band 10000 slot 6 (slopes +0.25 and -0.25 below -50 degC) pass "
                                 "their neighbours only below -62 and -66 degC, so no table meets the order at every "
                                 "colder temperature" % tol)
        if not re.search(r"by at most", pairs):
            b.add("end_slope_rule", "%s.onset_rising.b%s" % (P, bd), "band %s: at the warm end a row whose last piece "
                  "is a rising line passes the level of its heavier neighbour" % bd,
                  curves=sorted(lt for h, lt in named), end="last", slope=["0.0001", "100"],
                  interpretation="the lighter row of each named pair ends in a rising line (band 0's stated values "
                                 "put its lighter row on an inner piece at the onset)")
        for lt, hv in re.findall(r"(?:slot )?(\d+) over (?:slot )?(\d+)", pairs):
            b.add("above", "%s.onset.b%s.s%s" % (P, bd, lt), "band %s: slot %s above slot %s from %s degC"
                  % (bd, lt, hv, x), upper=_cv(bd, lt), lower=_cv(bd, hv), x=cells.dec(F(x) + F(1, 2)),
                  interpretation="from the onset: half a degree above it the lighter row is higher")
            b.add("order", "%s.onset_from.b%s.s%s" % (P, bd, lt), "band %s: slot %s above slot %s right from %s degC"
                  % (bd, lt, hv, x), upper=_cv(bd, lt), lower=_cv(bd, hv), lo=cells.dec(F(x) + F(1, 100)),
                  hi=cells.dec(F(x) + F(1, 2)), margin="0.000001",
                  interpretation="the lighter row is higher from a hundredth of a degree above the onset")
        most = re.search(r"by at most ([\d.]+) kt and only up to (-?\d+) °C", pairs)
        if most:
            lt, hv = re.findall(r"(?:slot )?(\d+) over (?:slot )?(\d+)", pairs)[0]
            b.add("order", "%s.onset_most.b%s" % (P, bd), "band %s: slot %s over slot %s by at most %s kt"
                  % (bd, lt, hv, most.group(1)), upper=_cv(bd, hv), lower=_cv(bd, lt), lo=x, hi=most.group(2),
                  margin="-" + most.group(1))
            b.add("order", "%s.onset_end.b%s" % (P, bd), "band %s: slot %s over slot %s only up to %s degC"
                  % (bd, lt, hv, most.group(2)), upper=_cv(bd, hv), lower=_cv(bd, lt), lo=most.group(2), hi="60",
                  margin="-" + tol)


def _values(b, t):
    m = re.search(r"from (-?\d+) to (-?\d+) °C every value lies between (\d+) kt \(band (\d+) slot (\d+) at (-?\d+) °C\) "
                  r"and (\d+) kt \(band (\d+) slot (\d+) at (-?\d+) °C\)", t)
    lo, hi, vmin, b1, s1, x1, vmax, b2, s2, x2 = m.groups()
    b.add("value_extent", P + ".extent", m.group(0), curves=ALL, lo=lo, hi=hi, min=vmin, max=vmax)
    _value(b, _cv(b1, s1), x1, vmin, "band %s slot %s at %s degC, the lowest value" % (b1, s1, x1))
    _value(b, _cv(b2, s2), x2, vmax, "band %s slot %s at %s degC, the highest value" % (b2, s2, x2))
    m = re.search(r"lies ([\d.]+) kt below the whole knot shown .*?this holds for (.*?)\.", t)
    listed = []
    for bd, slots in re.findall(r"band (\d+) slots? ((?:\d+(?:, | and )?)+)", m.group(2)):
        for s in _and(slots):
            cv = _cv(bd, s)
            whole = next(x["value"] for x in b.cat["statements"] if x["id"] == "%s.value.%s.t15" % (P, cv))
            b.add("value", "%s.cubic15.%s" % (P, cv), "%s at 15 degC: a cubic in force, %s kt below %s"
                  % (cv, m.group(1), whole), curve=cv, x="15", value=cells.dec(F(whole) - F(m.group(1))), tol=RAMP_TOL)
            listed.append([cv, "15"])
    b.add("whole_grid", P + ".cubic15", "at 15 degC the value lies below the whole knot exactly where a cubic is "
          "in force: " + m.group(2), curves=ALL, tol=RAMP_TOL, at=["15"], exceptions=listed)
    m = re.search(r"every slot is constant below (-?\d+) °C, so its row at (-?\d+) °C equals its row at (-?\d+) °C", t)
    for cv in _band(0):
        v = next(x["value"] for x in b.cat["statements"] if x["id"] == "%s.value.%s.t%s" % (P, cv, m.group(3)))
        _value(b, cv, m.group(2), v, "%s at %s degC, as at %s degC" % (cv, m.group(2), m.group(3)))
    m = re.search(r"At (-?\d+) °C, the band's highest breakpoint, band (\d+) gives ([\d ]+)\.", t)
    for s, v in zip(DESC.slots, m.group(3).split()):
        _value(b, _cv(m.group(2), s), m.group(1), v, "band %s at %s degC, slot %d" % (m.group(2), m.group(1), s))
    edge = t[t.index("Edge cases worth testing"):]
    for bd, s, x, v, below in re.findall(r"band (\d+) slot (\d+) at (-?[\d.]+) °C is (\d+(?:\.\d+)?)(?: \([^)]*\))?(?:, not (\d+(?:\.\d+)?))?", edge):
        _value(b, _cv(bd, s), x, v, "band %s slot %s at %s degC" % (bd, s, x))
        if below:
            b.add("breakpoint", "%s.bp.%s.t%s" % (P, _cv(bd, s), x), "band %s slot %s: %s, not %s, at %s degC"
                  % (bd, s, v, below, x), curve=_cv(bd, s), x=x, below=below, above=v, tol=_tol(v))
    vals = r"((?:\d+(?:\.\d+)?)(?:(?:, | and )\d+(?:\.\d+)?)*) kt at (-?\d+(?:\.\d+)?) °C"
    for bd, slots, rest in re.findall(r"band (\d+) slots? ((?:\d+(?: and )?)+) (?:is|are) (.*?)(?=; |\. |$)", edge):
        for vs, x in re.findall(vals, rest):
            for s, v in zip(_and(slots), _and(vs)):
                _value(b, _cv(bd, s), x, v, "band %s slot %s at %s degC" % (bd, s, x))
    for clause in re.findall(r"band \d+ (?:at -?[\d.]+ °C )?gives .*?(?=; |\. |$)", edge):
        bd = re.match(r"band (\d+)", clause).group(1)
        x_all = re.match(r"band \d+ at (-?[\d.]+) °C", clause)
        for vs, slots, x in re.findall(r"((?:[\d.]+(?:, | and )?)+) kt in slots? ((?:\d+(?:, | and )?)+?)(?: at (-?[\d.]+) °C)?(?=, and |,| and \d|$)", clause.rstrip(".")):
            x = x or (x_all.group(1) if x_all else None)
            if x is None:
                x = re.search(r"at (-?[\d.]+) °C", clause[clause.index(vs):]).group(1)
            for s, v in zip(_and(slots), _and(vs)):
                _value(b, _cv(bd, s), x, v, "band %s slot %s at %s degC" % (bd, s, x))


DRY = "takeoff_charts/mdl_to_flaps00/vr_table.inc"


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again near it (near the dry flaps-0 VR table when none is shipped)."""
    import os
    from chartgen.statements import catalogue
    seed = seed_files.shipped(DESC.output)
    if len(seed) < len(ALL) or os.environ.get("ZARN_SEED_DRY"):
        seed = seed_files.shipped(DRY)
    table = speed_design.design(DESC, cat, seed)
    seed_files.into_catalogue(cat, table, DESC.sum_order)
    catalogue.save(cat)
    return seed_files.literals(cat, table)
