"""Climb-limited takeoff weight, flaps 0: two curve sets (engine anti-ice off
and on) of 15 altitude rows of limit weight (lb) against OAT, interpolated in
altitude and capped at the maximum takeoff weight."""
import re
from fractions import Fraction as F

from chartgen.core import descriptor, pinned_fit as gen
from chartgen.statements.catalogue import Builder
from chartgen.core.fit import Pin, pchip
from chartgen.core.sheet import MINUS, num, nums, section, table_after
from charts import limit_rows as lr
from charts.common import find

OFF = ["off.h%d" % h for h in lr.ALTS]
ON = ["on.h%d" % h for h in lr.ALTS]


def build(doc):
    text = section(doc, descriptor.load("climb_weight_f00").sections[0])
    b = Builder.for_chart("climb_weight_f00")
    _, rows = table_after(text, "Breakpoints (°C) and piece degrees", "row (ft)")
    lr.row_shapes(b, "off", rows, 1, 2, "climb limit, anti-ice off")
    lr.row_shapes(b, "on", rows, 3, 4, "climb limit, anti-ice on")
    m = find(r"In the anti-ice-on set the rows 0 to (\d+) ft are the constant (\d+) lb", text)
    for h in range(0, int(m.group(1)) + 1, 1000):
        b.add("piece", "on.h%d.piece0" % h, "climb limit, anti-ice on, %d-ft row: the constant %s lb" %
              (h, m.group(2)), curve="on.h%d" % h, index=0, coefs={"c0": m.group(2)})
    _, rows = table_after(text, "Complete row, anti-ice off, 8000 ft", "T range")
    lr.complete_row(b, "off.h8000", rows, "climb limit, anti-ice off, 8000-ft row given in full")
    _, rows = table_after(text, "Complete row, anti-ice on, 14000 ft", "T range")
    lr.complete_row(b, "on.h14000", rows, "climb limit, anti-ice on, 14000-ft row given in full")
    m = find(r"the 6000-ft row at 30 °C is its quadratic piece, ([-0-9.× +]+) = ([0-9.]+); the 7000-ft row is "
             r"([-0-9.× +]+) = ([0-9.]+);", text)
    lr.given_piece(b, "off.h6000", 1, m.group(1), "climb limit, anti-ice off, 6000-ft row, quadratic piece: %s"
                   % m.group(1))
    lr.given_piece(b, "off.h7000", 2, m.group(3), "climb limit, anti-ice off, 7000-ft row, piece from 29.39 °C: "
                   "%s" % m.group(3))
    _references(b, text)
    _steps(b, text)
    _above(b, text)
    _worked(b, text)
    _edges(b)
    for cid in OFF + ON:
        b.add("monotone", "cw.phys.%s" % cid, "%s: the limit does not rise with the temperature, -45..55 °C" %
              cid.replace("off.h", "anti-ice off, ").replace("on.h", "anti-ice on, "), curve=cid,
              direction="falling", lo="-45", hi="55", step_tol="10", origin="physical")
    return b.cat


def _references(b, text):
    _, rows = table_after(text, "Reference values (lb", "set, temperature")
    for r in rows:
        prefix = "off" if r[0].startswith("off") else "on"
        vals = [v for v in nums(re.sub(r"\d+ \(rows 0\.\.\d+\),", "", r[1]))]
        label = r[0].split(",", 1)[1].strip()
        if "ISA" in label:
            lr.reference_values(b, prefix, "anti-ice %s, at its ISA temperature" % prefix, lr.isa, vals, "isa")
        else:
            t = num(label.replace("°C", ""))
            lr.reference_values(b, prefix, "anti-ice %s, %s °C" % (prefix, t), t, vals, "t%s" % t)


def _steps(b, text):
    m = find(r"The largest steps \(upper piece minus lower piece at the breakpoint\): (.*?) All other steps are "
             r"below (\d+) lb", text, re.S)
    skip = []
    prefix = None
    for part in m.group(1).split(";"):
        part = part.strip().rstrip(".")
        if part.startswith("anti-ice off,"):
            prefix, part = "off", part[len("anti-ice off,"):].strip()
        elif part.startswith("anti-ice on,"):
            prefix, part = "on", part[len("anti-ice on,"):].strip()
        h, rest = re.match(r"(\d+) ft: (.*)", part).groups()
        for step, t in re.findall(r"([-+][0-9.]+) lb at ([-0-9.]+) °C", rest):
            cid = "%s.h%s" % (prefix, h)
            lr.breakpoint_stmt(b, "cw.step.%s.t%s" % (cid, t), "anti-ice %s, %s-ft row: step %s lb at %s °C" %
                               (prefix, h, step, t), cid, t, step=num(step))
            skip.append((cid, t))
    lr.small_steps(b, "cw.steps.small", "every other step between neighbouring pieces is below %s lb" %
                   m.group(2), OFF + ON, m.group(2), skip)


def _above(b, text):
    m = find(r"anti-ice off at 15 °C the (\d+)-ft row \(([0-9.]+)\) lies above the (\d+)-ft row", text)
    lr.above(b, "cw.above.t15.h%s" % m.group(1), "anti-ice off at 15 °C the %s-ft row lies above the %s-ft row"
             % (m.group(1), m.group(3)), "off.h%s" % m.group(1), "off.h%s" % m.group(3), "15")
    m = find(r"at -45 °C the ([0-9, and]+)-ft rows each lie above the row below them", text)
    for h in re.findall(r"\d+", m.group(1)):
        lr.above(b, "cw.above.tm45.h%s" % h, "anti-ice off at -45 °C the %s-ft row lies above the %d-ft row" %
                 (h, int(h) - 1000), "off.h%s" % h, "off.h%d" % (int(h) - 1000), "-45")


def _entry(b, sid, source, H, T, eai, value):
    b.add("entry", sid, source, procedure="ClimbWtF00", inputs={"PressAltFt": H, "OATDegC": T, "EAIOn": eai},
          output="TOWLimitLb2", value=value, tol="0.005")


def _interpolated(b, sid, source, prefix, H, T, value):
    terms = lr.interp_terms(prefix, H)
    if len(terms) == 1:
        b.add("value", sid, source, curve=terms[0][0], x=T, value=value, tol="0.005")
    else:
        b.add("combo", sid, source, terms=[{"curve": c, "x": T, "weight": repr(float(w))} for c, w in terms],
              value=value, tol="0.005")


def _worked(b, text):
    _, rows = table_after(text, "Worked examples (lb)", "`PressAltFt`")
    for r in rows:
        H, T, eai, interp, limit = (num(c) for c in r)
        prefix = "on" if eai != "0" else "off"
        where = "%s ft, %s °C, anti-ice %s" % (H, T, prefix)
        if not (prefix == "on" and int(H) <= 5000):  # the constant rows are stated by their pieces
            _interpolated(b, "cw.interp.%s.h%s.t%s" % (prefix, H, T), "%s: interpolated, before the cap" % where,
                          prefix, H, T, interp)
        _entry(b, "cw.entry.%s.h%s.t%s" % (prefix, H, T), where, H, T, eai, limit)


def _edges(b):
    _entry(b, "cw.entry.on.h5999.t10", "5999 ft, 10 °C, anti-ice on (toward the constant 5000-ft row)", "5999",
           "10", "1", "34458.75")
    _entry(b, "cw.entry.on.h6000.t10", "6000 ft, 10 °C, anti-ice on", "6000", "10", "1", "34457.21")
    for H, T in (("0", "-45"), ("2500", "55"), ("5000", "10")):
        _entry(b, "cw.entry.on.h%s.t%s" % (H, T), "%s ft, %s °C, anti-ice on: the maximum takeoff weight" %
               (H, T), H, T, "1", "35650")
    _entry(b, "cw.entry.on2.h5500.t10", "5500 ft, 10 °C, EAIOn 2 selects the anti-ice-on set", "5500", "10", "2",
           "35228.60")
    _entry(b, "cw.entry.off.h0.tm45", "0 ft, -45 °C, anti-ice off: capped", "0", "-45", "0", "35650")
    lr.breakpoint_stmt(b, "cw.bp.off.h0.t43.5", "anti-ice off, 0-ft row at 43.5 °C: 35002.70 (the piece above), "
                       "just below 35002.66", "off.h0", "43.5", above="35002.70", below="35002.66")
    lr.breakpoint_stmt(b, "cw.bp.on.h14000.t-25.22", "anti-ice on, 14000-ft row at -25.22 °C: 33169.69, just "
                       "below 33171.03", "on.h14000", "-25.22", above="33169.69", below="33171.03")


# -- generation and the whole-procedure model ------------------------------------

def _prefix(inp):
    return "off" if F(inp["EAIOn"]) == 0 else "on"


def generate(cat):
    pins = lr.step_pins(cat) + lr.entry_pins(cat, None, _prefix, lambda W, inp: lr.cap(W))
    base = lr.base_curves(cat)
    # The 8000-ft anti-ice-on row: its values at 10 and 15 °C fix the line above 0.26 °C;
    # the line below runs from where that line meets the breakpoint to the ISA value, far
    # flatter than the chord of the anchors: its base is built through that meeting point, and
    # the two lines are fitted to it (and meet within a small step) rather than joined.
    pts = dict(gen.anchors(cat, "on.h8000"))
    slope = (pts[15.0] - pts[10.0]) / 5
    knot = (0.26, pts[10.0] + slope * (0.26 - 10))
    left = (knot[1] - pts[-0.84]) / (0.26 + 0.84)
    base["on.h8000"] = pchip(sorted(list(pts.items()) + [knot]), left, slope)
    # The 8500-ft value at -5 °C then falls to the 9000-ft row's coldest line, which
    # meets the next line with a slope of its own: its base goes through the value the
    # 8500-ft statement leaves for it.
    combo = [x for x in cat["statements"] if x["id"] == "cw.interp.on.h8500.t-5"][0]
    p9 = dict(gen.anchors(cat, "on.h9000"))
    p9[-5.0] = 2 * float(combo["value"]) - base["on.h8000"](-5.0)
    pts9 = sorted(p9.items())
    base["on.h9000"] = pchip(pts9, left)  # as flat in the cold as the 8000-ft row
    pins.append(Pin([("on.h8000", 0.26, 1), ("on.h8000", 0.26 - 1e-7, -1)], 0, 2.0, "on.h8000 meets at 0.26"))
    out, _ = gen.fit(cat, base, pins, free_bps=lr.stepped_breakpoints(cat) + [("on.h8000", "0.26")],
                     kinks=[("on.h9000", "-4.79")])
    return out


def models(ev):
    def calc(inp):
        p = _prefix(inp)
        W = lr.interp_altitude(lambda h: ev("%s.h%d" % (p, h), inp["OATDegC"]), inp["PressAltFt"])
        return {"TOWLimitLb2": lr.cap(W)}
    return {"ClimbWtF00": calc}
