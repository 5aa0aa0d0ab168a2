"""Climb-limited takeoff weight, flaps 20: two curve sets (engine anti-ice off
and on) of 15 altitude rows of limit weight (lb) against OAT. The tabular
statements of its data sheet through the sheet adapters and its prose as
statements of the generic kinds; the table through the generic fit, the rows
and pieces the sheet writes out kept as given."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import shapes, cells, values, pieces
from chartgen.core import descriptor, pinned_fit as gen
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

from charts import limit_rows as lr
from charts import prose as P

DESC = descriptor.load("climb_weight_f20")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    shapes.set_shapes(b, cells.find(t, "row", "breakpoints", "degrees"))
    # the complete rows belong to the set the sheet names before them
    k = cells.set_index(DESC, re.search(r"complete rows of set \w+", t).group(0))
    for table in (cells.find(t, "T (°C)", "c2", "c0", caption=cap) for cap in ("Row 0 ft", "Row 14000 ft")):
        pieces.pieces(b, table, DESC.curve(None, cells.row_slot(DESC, re.search(r"Row (\d+) ft", table[0]).group(1)), k))
    values.values(b, cells.find(t, "row (ft)", "45 °C"))
    values.values(b, cells.find(t, "row (ft)", "10 °C", caption="Set ON"))
    prose(b, t)
    return b.cat


NUM = P.NUM


def _row(desc, set_name, ft):
    return desc.curve(None, cells.row_slot(desc, str(ft)), [st["name"] for st in desc.sets].index(set_name))


def prose(b, t):
    """The special rows and pieces, the edge cases through the whole procedure, and our own: a limit that does
    not rise with the temperature."""
    desc, pre = b.descriptor, "climb_weight_f20"
    sp = P.plain(t[t.index("- Special rows and pieces:"):t.index("- Two complete rows")])
    rows, v = P.grab(sp, r"Set ON, rows ([\d, and]+) ft: the constant (\d+) lb at every temperature")
    for ft in P.numbers(rows):
        pieces.given_curve(b, _row(desc, "ON", ft), [(None, {0: v})], "set ON, row %s ft: %s lb at every temperature" % (ft, v))
    ft, poly = P.grab(sp, r"Set ON, row (\d+) ft: one linear piece, W = (.*?)\.\n")
    pieces.given_curve(b, _row(desc, "ON", ft), [(None, {int(k[1]): x for k, x in P.poly(poly).items()})],
              "set ON, row %s ft: %s" % (ft, poly))
    ft, v_off, x_off, v_on, x_on = P.grab(sp, r"Row (\d+) ft: the coldest piece is a constant, ([\d.]+\d) lb below (-[\d.]+\d) "
                                              r"°C in set OFF and ([\d.]+\d) lb below (-[\d.]+\d) °C in set ON")
    for name, v, x in (("OFF", v_off, x_off), ("ON", v_on, x_on)):
        c = _row(desc, name, ft)
        if not any(s["kind"] == "piece" and s["curve"] == c for s in b.cat["statements"]):
            b.add("end_piece", "%s.first.%s" % (pre, c), "set %s, row %s ft: %s lb below %s degC" % (name, ft, v, x),
                  curve=c, applies="T<%s" % x, coefs={"c0": v})
    cold = P.grab(sp, r"The coldest pieces of rows (\d+) and (\d+) ft in set OFF and of row (\d+) ft in set ON rise slightly "
                      r"with temperature: c1 = ([\d.]+\d), ([\d.]+\d) and ([\d.]+\d)")
    for (name, ft), k in zip((("OFF", cold[0]), ("OFF", cold[1]), ("ON", cold[2])), cold[3:]):
        c = _row(desc, name, ft)
        b.add("end_slope", "%s.first.%s" % (pre, c), "set %s, row %s ft: the coldest piece rises by %s lb per degC" % (
            name, ft, k), curve=c, end="first", slope=k)
    ft, p0, x, p1 = P.grab(sp, r"Set OFF, row (\d+) ft: its first two pieces are two different, nearly equal lines, "
                               r"(.*?) below ([\d.]+\d) °C and (.*?) from [\d.]+\d °C")
    c = _row(desc, "OFF", ft)
    b.add("end_piece", "%s.first.%s" % (pre, c), "set OFF, row %s ft: %s below %s degC" % (ft, p0, x), curve=c,
          applies="T<%s" % x, coefs=P.poly(p0))
    shape = [s for s in b.cat["statements"] if s["kind"] == "shape" and s["curve"] == c][0]
    b.add("piece_between", "%s.second.%s" % (pre, c), "set OFF, row %s ft: %s from %s degC" % (ft, p1, x), curve=c,
          lo=x, hi=shape["bp"][1], coefs=P.poly(p1))
    edges(b, t)
    for c in P.every(desc):
        b.add("monotone", "%s.phys.%s" % (pre, c), "%s: the limit does not rise with the temperature, -44..55 degC" % c,
              curve=c, direction="falling", lo="-44", hi="55", step_tol="10", origin="physical",
              interpretation="from -44 degC, above the coldest pieces the sheet lets rise; small steps (the 5000-ft "
                             "row's two nearly equal lines) allowed")


def _exact(b, curve, x, v, source):
    """A row value the edge cases give to more decimals than the table of values (rounded to 0.1 there)."""
    places = len(v.split(".")[1]) if "." in v else 0
    b.add("value", "climb_weight_f20.value.%s.t%s.exact" % (curve, x), source, curve=curve, x=x, value=v,
          tol=cells.dec(F(1, 2 * 10 ** places)) if places else b.descriptor.tol("value"))


def _entry(b, sid, source, H, T, eai, value):
    b.add("entry", sid, source, procedure="ClimbWtF20", inputs={"PressAltFt": H, "OATDegC": T, "EAIOn": eai},
          output="TOWLimitLb2", value=value, tol="0.00005")


def edges(b, t):
    desc, pre = b.descriptor, "climb_weight_f20"
    ec = P.edge_cases(t)
    H, T, v = P.grab(ec, r"Anti-ice off, `PressAltFt` = (\d+), (\d+) °C: row \d+ gives ([\d.]+\d) lb, above the maximum")
    cap = P.grab(ec, r"`TOWLimitLb\(2\)` = `MaxTakeoffWeightLb` \((\d+)\)")[0]
    _exact(b, _row(desc, "OFF", H), T, v, "set OFF, row %s ft at %s degC: %s lb" % (H, T, v))
    _entry(b, "%s.entry.off.h%s.t%s" % (pre, H, T), "%s ft, %s degC, anti-ice off: capped at %s lb" % (H, T, cap),
           H, T, "0", cap)
    H, T, lo_ft, lo_v, hi_ft, hi_v, v = P.grab(ec, r"Anti-ice off, `PressAltFt` = (\d+), (\d+) °C: rows (\d+) ft \(([\d.]+\d)\) "
                                                   r"and (\d+) ft \(([\d.]+\d)\) give .*? = ([\d.]+\d) lb")
    for ft, vv in ((lo_ft, lo_v), (hi_ft, hi_v)):
        _exact(b, _row(desc, "OFF", ft), T, vv, "set OFF, row %s ft at %s degC: %s lb" % (ft, T, vv))
    _entry(b, "%s.entry.off.h%s.t%s" % (pre, H, T), "%s ft, %s degC, anti-ice off: %s lb" % (H, T, v), H, T, "0", v)
    H, T, lo_ft, lo_v, hi_ft, hi_v, v = P.grab(ec, r"Anti-ice on, `PressAltFt` = (\d+), (\d+) °C: rows (\d+) ft \((\d+)\) and "
                                                   r"(\d+) ft \(([\d.]+\d)\) give ([\d.]+\d) lb")
    _exact(b, _row(desc, "ON", hi_ft), T, hi_v, "set ON, row %s ft at %s degC: %s lb" % (hi_ft, T, hi_v))
    _entry(b, "%s.entry.on.h%s.t%s" % (pre, H, T), "%s ft, %s degC, anti-ice on: %s lb" % (H, T, v), H, T, "1", v)
    _entry(b, "%s.entry.on2.h%s.t%s" % (pre, H, T), "%s ft, %s degC, EAIOn 2 selects set ON: %s lb" % (H, T, v),
           H, T, "2", v)
    x = P.grab(ec, r"`OATDegC` exactly ([\d.]+\d) at 0 ft, anti-ice off: the quadratic piece from")[0]
    poly = P.grab(ec, r"the quadratic piece from [\d.]+\d °C applies \((.*?)\)")[0]
    terms = re.findall(r"([-+]?\s*[\d.]+\d) × ([\d.]+\d)(²?)", poly.replace(" - ", " -").replace(" + ", " +"))
    c0 = P.grab(poly, r"([-+]\s*[\d.]+\d)$")[0]
    val = sum(F(k.replace(" ", "")) * F(y) ** (2 if sq else 1) for k, y, sq in terms) + F(c0.replace(" ", ""))
    b.add("breakpoint", "%s.bp.off.h0.t%s" % (pre, x), "set OFF, row 0 ft at %s degC: the quadratic piece" % x,
          curve=_row(desc, "OFF", 0), x=x, above=_exact_decimal(val), tol="0.000001",
          interpretation="the sheet's expression evaluated")


def _exact_decimal(x):
    """A fraction with a finite decimal expansion, written out in full."""
    n, places = x, 0
    while n.denominator != 1:
        n, places = n * 10, places + 1
    digits = str(abs(n.numerator)).rjust(places + 1, "0")
    body = digits[:len(digits) - places] + ("." + digits[len(digits) - places:] if places else "")
    return ("-" if x < 0 else "") + body


def _prefix(inp):
    return "off" if F(inp["EAIOn"]) == 0 else "on"


def generate(cat):
    """Every row through the generic fit: the given pieces kept, the stated
    values, end slopes and whole-procedure values pinned."""
    cat, free = lr.end_pieces(cat)
    pins = lr.step_pins(cat) + lr.end_slope_pins(cat) + lr.entry_pins(cat, None, _prefix, lambda W, inp: lr.cap(W))
    out, _ = gen.fit(cat, lr.base_curves(cat), pins, free_bps=free)
    return out


def models(ev):
    def calc(inp):
        p = _prefix(inp)
        W = lr.interp_altitude(lambda h: ev("%s.h%d" % (p, h), inp["OATDegC"]), inp["PressAltFt"])
        return {"TOWLimitLb2": lr.cap(W)}
    return {"ClimbWtF20": calc}
