"""Wet V1, flaps 0: the prose of the data sheet as statements of the generic
kinds. Lists written in the prose (rows, floors, ramps, constants) are read
from the sheet's text; the places the prose names are written here."""
import os
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells as from_sheet_cells, values
from chartgen.statements import catalogue
from chartgen.core import descriptor, table

DESC = descriptor.load("v1_wet_f00")
DRY = "v1_f00"  # the dry-runway V1 of the same bands and rows
WHOLE = "0.004"  # whole knots and meeting pieces
THIRDS = ["0.33333", "-0.33333", "0.66667", "-0.66667"]


def cv(band, slot):
    return DESC.curve(band, slot)


def row(band, slots=None):
    return [cv(band, s) for s in (DESC.slots if slots is None else slots)]


ALL = [c for band in DESC.bands for c in row(band)]


def slot_of(weight):
    return DESC.row_values.index(int(weight))


def unions(statements):
    """{band: (lowest, highest breakpoint)} of a catalogue's band censuses."""
    out = {}
    for s in statements:
        if s["kind"] == "census" and s.get("bp_union"):
            out[int(s["curves"][0][1:6])] = (F(s["bp_union"][0]), F(s["bp_union"][-1]))
    return out


def grid(lo, hi):
    """The multiples of 5 inside [lo, hi], as their ends."""
    return from_sheet_cells.dec(-((-lo) // 5) * 5), from_sheet_cells.dec(hi // 5 * 5)


COLD_SPREAD = "4"  # kt the cold floor's rows lie within of one another at the whole-knot temperatures


def _above_floor(dry, rows, x, spread):
    """How many of the first rows must leave a floor of `rows` at x for the rest to lie within `spread` of one
    another while each is no more than 15 kt below the dry V1 and not above it."""
    lo = [dry(c, x) - 15 for c in rows]
    hi = [dry(c, x) for c in rows]
    k = 0
    while k < len(rows) - 1 and max(lo[k:]) - min(hi[k:]) > spread:
        k += 1
    return k


def prose_of(t, lead):
    """The text from the line starting with `lead` to the end of its paragraph or bullet."""
    i = t.index(lead)
    j = t.find("\n", i)
    return t[i:j if j >= 0 else len(t)]


def add(b, text):
    t = from_sheet_cells.clean(text)
    rng = unions(b.cat["statements"])
    dry = unions(catalogue.load(DRY)["statements"])
    _forms_and_chart_counts(b, t)
    _whole_knots_steps_and_extent(b, rng)
    _one_degree_ramps(b, t)
    _cold_end(b)
    _hot_end(b, t)
    floor = _weight_floors(b, t, rng)
    inv = _heavy_rows_rising(b, t, rng, floor)
    _light_rows(b, rng, floor, inv)
    _band_14000_end_lines(b, t)
    _band_6000_cold_dip(b, t)
    _against_dry(b, rng, dry)
    _stated_rows_and_edge_cases(b, t)


def _value(b, curve, x, v, source, tol=None):
    """A stated value, added once: the same value stated again adds nothing, another value is an error."""
    P = b.cat["chart"]
    tol = DESC.tol("value") if tol is None else tol
    sid = "%s.value.%s.t%s" % (P, curve, x)
    held = [s for s in b.cat["statements"] if s["id"] == sid]
    if held and F(held[0]["value"]) != F(v):
        raise ValueError("%s stated as %s and %s" % (sid, held[0]["value"], v))
    if not held:
        b.add("value", sid, source, curve=curve, x=str(x), value=str(v), tol=tol)


def _diff(b, sid, source, up, low, x, d, tol=WHOLE, x_low=None):
    """The upper curve `d` above the lower, at x (the lower at x_low where given)."""
    b.add("combo", sid, source, terms=[{"curve": up, "x": str(x), "weight": "1"},
                                       {"curve": low, "x": str(x if x_low is None else x_low), "weight": "-1"}],
          value=str(d), tol=tol)


def _hot_values(t, lead):
    """The values the hot-end prose lists after `lead` ("band 7000 slots 1 to 16")."""
    m = re.search(lead + r" \(([\d, and]+) kt", prose_of(t, "Hot end:"))
    return [int(v) for v in re.findall(r"\d+", m.group(1))]


def _forms_and_chart_counts(b, t):
    """The form of a slot and the whole chart: digits, examples, censuses."""
    P = b.cat["chart"]
    b.add("precision", P + ".form.digits", "coefficients of at most seven significant digits", curves=ALL,
          decimals={"c0": 4, "c1": 5, "c2": 9, "c3": 9},
          interpretation="seven significant digits as decimals on this chart's magnitudes: c0 (95 to 177 kt, "
                         "three whole digits) to 4, c1 to 5, c2 and c3 to 9 (0.002666667)")
    for k, vals in (("c0", ["107.33"]), ("c1", ["2.43333", "11.23333", "0.33333", "0.66667"]),
                    ("c3", ["0.002666667"])):
        b.add("coef_examples", "%s.form.examples.%s" % (P, k), "the coefficients written as examples: " +
              ", ".join(vals), curves=ALL, coef=k, values=vals,
              interpretation="each example occurs")
    b.add("coef_examples", P + ".form.examples.negative", "the coefficients written as examples: -0.001333333",
          curves=ALL, coef="c3", values=["-0.001333333"], interpretation="a cubic's: the only coefficient this chart "
          "writes to nine decimals at that size")
    b.add("degree_counts", P + ".census.chart", "1621 pieces: 422 constant, 844 linear, 322 quadratic, 33 cubic; "
          "no quartic", curves=ALL, degrees={"0": 422, "1": 844, "2": 322, "3": 33, "4": 0})
    b.add("form_counts", P + ".census.spans", "every cubic piece spans 15 degC, quadratic pieces 10 (nine 15)",
          curves=ALL, complete=True, forms=[{"degree": 3, "span": "15", "count": 33},
                                            {"degree": 2, "span": "10", "count": 313},
                                            {"degree": 2, "span": "15", "count": 9}])
    ends = [m.group(1) for m in re.finditer(r"band \d+ at (\d+) °C \(slots? [\d, ]+\)", t)]
    b.add("placement", P + ".census.one_degree", "the seven linear pieces that end at 26, 36 or 46 degC span "
          "one degree", curves=ALL, rules=[{"select": {"hi": ends}, "degrees": [1], "count": 7},
                                           {"select": {"hi": ends, "width": "1"}, "count": 7}])


def _whole_knots_steps_and_extent(b, rng):
    """Whole knots, steps and the values' extent, band by band and chart-wide."""
    P = b.cat["chart"]
    for band, (lo, hi) in rng.items():
        b.add("whole_grid", "%s.whole.b%d" % (P, band), "band %d: whole knots at every multiple of 5 degC from its "
              "lowest to its highest breakpoint, each bounded piece through whole knots there" % band,
              curves=row(band), lo=from_sheet_cells.dec(lo), hi=from_sheet_cells.dec(hi), step="5", tol=WHOLE, breakpoints=True,
              both_sides=True)
        for c in row(band):
            b.add("range", "%s.extent.%s" % (P, c), "%s: between 95 and 177 kt inside the band's breakpoints" % c,
                  curve=c, lo=from_sheet_cells.dec(lo), hi=from_sheet_cells.dec(hi), min="94.996", max="177.004")
        b.add("census", "%s.distinct.b%d" % (P, band), "band %d: no slot constant over all temperatures" % band,
              curves=row(band), constant=[])
        b.add("same_curves", "%s.distinct.pairs.b%d" % (P, band), "band %d: no two slots equal" % band,
              curves=[[x, y] for i, x in enumerate(row(band)) for y in row(band)[i + 1:]], count=0)
    _value(b, cv(11000, 16), 20, 95, "the least value: band 11000, slot 16, 20 degC", WHOLE)
    _value(b, cv(14000, 0), 20, 177, "the greatest value: band 14000, slot 0, 20 degC", WHOLE)
    b.add("continuity", P + ".steps.meet", "neighbouring pieces meet to within 0.004 kt", curves=ALL, tol=WHOLE)
    big = [(6000, 35, range(7, 17), "0.00345"), (11000, 25, range(10, 17), "0.00325")]
    b.add("step_census", P + ".steps.largest", "the largest steps: 0.00345 kt (band 6000, 35 degC, slots 7 to 16) "
          "and 0.00325 kt (band 11000, 25 degC, slots 10 to 16)", curves=ALL, largest="0.00345", tol="0.000001",
          bins=[{"above": "0.003", "count": 17}] +
               [{"from": from_sheet_cells.dec(F(v) - F(1, 10 ** 6)), "to": from_sheet_cells.dec(F(v) + F(1, 10 ** 6)), "x": str(x),
                 "only": row(band, slots), "count": len(slots)} for band, x, slots, v in big],
          interpretation="no other step above 0.003 kt")
    for band, x, slots, _ in big:
        b.add("form_counts", "%s.steps.thirds.b%d" % (P, band), "band %d: the last pieces from %d degC with the "
              "coefficients 0.33333 or 0.66667" % (band, x), curves=row(band, slots),
              forms=[{"degree": 1, "lo": str(x), "hi": None, "match": {"c1": THIRDS}, "count": len(slots)}])


def _one_degree_ramps(b, t):
    """The one-degree breakpoints: a ramp over one degree, then a constant."""
    P = b.cat["chart"]
    lead = prose_of(t, "The one-degree breakpoints")
    at = {int(m.group(1)): int(m.group(2)) for m in re.finditer(r"band (\d+) at (\d+) °C \(slots?", lead)}
    for m in re.finditer(r"band (\d+): ([^;)]*)", lead):
        band = int(m.group(1))
        for s, v0, v1 in re.findall(r"slot (\d+) from (\d+) to (\d+)", m.group(2)):
            c, x, v0, v1 = cv(band, int(s)), at[band], int(v0), int(v1)
            k = 1 if v1 > v0 else -1
            src = "band %d slot %s: from %d to %d kt over %d to %d degC, then holds" % (band, s, v0, v1, x - 1, x)
            b.add("piece_between", "%s.ramp.%s" % (P, c), src, curve=c, lo=str(x - 1), hi=str(x),
                  coefs={"c0": str(v0 - k * (x - 1)), "c1": str(k)})
            b.add("end_piece", "%s.ramp.end.%s" % (P, c), src, curve=c, applies="T>=%d" % x, coefs={"c0": str(v1)})


def _cold_end(b):
    """The cold end: first pieces constant but in the listed slots."""
    P = b.cat["chart"]
    cold = {-1: [(0, 15), (6000, 2), (6000, 3), (6000, 13), (11000, 1), (11000, 8), (13000, 5)],
            1: [(8000, 10), (14000, 13)]}
    sloped = [cv(*p) for ps in cold.values() for p in ps]
    b.add("end_slope_rule", P + ".cold.constant", "cold end: the first piece constant in 246 of the 255 slots",
          curves=ALL, end="first", slope=["0", "0"], **{"except": sloped})
    for sign, places in cold.items():
        for p in places:
            b.add("end_slope", "%s.cold.%s" % (P, cv(*p)), "band %d slot %d: 0.25 kt/degC below -50 degC, %s as T "
                  "falls" % (p + ("rising" if sign < 0 else "falling",)), curve=cv(*p), end="first",
                  slope=from_sheet_cells.dec(F(sign, 4)), bp="-50")


def _hot_end(b, t):
    """The hot end: the last pieces' forms, slopes and listed constants."""
    P = b.cat["chart"]
    b12 = _hot_values(t, "band 12000 slots 10 to 16")
    consts = row(7000, range(1, 17)) + row(12000, range(10, 17)) + row(2000, [4] + list(range(8, 16))) + \
        row(4000, [10, 14]) + [cv(1000, 13), cv(9000, 14), cv(14000, 3)]
    light = [cv(band, s) for band in list(range(0, 7000, 1000)) + [8000] for s in range(12, 17)]
    b.add("placement", P + ".hot.kinds", "hot end: the last piece a line in 218 slots, a constant in 37",
          curves=ALL, rules=[{"select": {"position": "last"}, "degrees": [0, 1], "counts": {"0": 37, "1": 218}}])
    b.add("end_slope_rule", P + ".hot.slopes", "hot end: slopes from -1 to +1 kt/degC", curves=ALL, end="last",
          slope=["-1", "1"])
    b.add("end_slope_rule", P + ".hot.rising", "hot end: falling only in the lightest slots of bands 0 to 6000 "
          "and 8000", curves=[c for c in ALL if c not in light], end="last", slope=["0", "1"],
          interpretation="the lightest slots: 25000 lb and lighter (slots 12 to 16)")
    b.add("end_slope_rule", P + ".hot.constants", "hot end: the 37 constant last pieces", curves=consts, end="last",
          slope=["0", "0"])
    b.add("placement", P + ".hot.b7000", "band 7000 slots 1 to 16: constant from between 15 and 36 degC up",
          curves=row(7000, range(1, 17)), rules=[{"select": {"position": "last", "start": {"from": "15", "to": "36"}},
                                                  "degrees": [0], "count": 16}])
    b.add("end_slope", P + ".hot.b7000.s0", "band 7000 slot 0 keeps rising 0.6 kt/degC", curve=cv(7000, 0),
          end="last", slope="0.6")
    for s, v in zip(range(10, 17), b12):
        if s != 14:  # its constant from 26 degC ends its one-degree ramp
            b.add("end_piece", "%s.hot.%s" % (P, cv(12000, s)), "band 12000 slot %d: %d kt from 25 degC" % (s, v),
                  curve=cv(12000, s), applies="T>=25", coefs={"c0": str(v)})
    b.add("end_piece", "%s.hot.%s" % (P, cv(14000, 3)), "band 14000 slot 3: 144 kt from -20 degC",
          curve=cv(14000, 3), applies="T>=-20", coefs={"c0": "144"})


def _weight_floors(b, t, rng):
    """V1 against weight: the floors at -20 degC and at the highest breakpoints; the
    first floor slot of each band."""
    P = b.cat["chart"]
    wt = prose_of(t, "- V1 falls with weight")
    floor = {}
    for m in re.finditer(r"(\d+)(?: to (\d+))? kt from (\d+) lb(?: down)? in bands? (\d+)(?: to (\d+))?", wt):
        lo_v, hi_v, w, b0, b1 = m.groups()
        for band in range(int(b0), int(b1 or b0) + 1000, 1000):
            floor[band] = slot_of(w)
            for s in range(slot_of(w), 17):
                b.add("range", "%s.floor.%s" % (P, cv(band, s)), "band %d at -20 degC: %s to %s kt from %s lb down"
                      % (band, lo_v, hi_v or lo_v, w), curve=cv(band, s), lo="-20", hi="-20",
                      min=from_sheet_cells.dec(F(lo_v) - F(WHOLE)), max=from_sheet_cells.dec(F(hi_v or lo_v) + F(WHOLE)))
    m = re.search(r"\(slot 16 at (\d+) kt\)", wt)
    for band in range(0, 8000, 1000):
        _value(b, cv(band, 16), -20, m.group(1), "band %d at -20 degC: slot 16 at %s kt" % (band, m.group(1)))
    m = re.search(r"band 3000 at -20 °C: ([^)]*)\)", wt)
    for v, w0, _, w1 in re.findall(r"(\d+) kt at (\d+)(?: (and|to) (\d+))? lb", m.group(1)):
        for s in range(slot_of(w0), slot_of(w1 or w0) + 1):
            _value(b, cv(3000, s), -20, v, "band 3000 at -20 degC: %s kt at %d lb" % (v, DESC.row_values[s]))
    for band in range(0, 7000, 1000):
        top = from_sheet_cells.dec(rng[band][1])
        b.add("order", "%s.floor.top.b%d" % (P, band), "band %d at its highest breakpoint: the floor covers at "
              "least the last two rows" % band, upper=cv(band, 16), lower=cv(band, 15), lo=top, hi=top,
              margin="-1.004", interpretation="the floor: the last rows, each at most 1 kt below the next heavier")
        for s in (15, 16):
            b.add("range", "%s.floor.top.%s" % (P, cv(band, s)), "band %d at its highest breakpoint: the floor at "
                  "98 to 106 kt" % band, curve=cv(band, s), lo=top, hi=top, min="97.996", max="106.004")
    return floor


def _heavy_rows_rising(b, t, rng, floor):
    """V1 against weight: heavy rows rising as weight falls, and the order of the rest;
    the listed pair of each band with its first place."""
    P = b.cat["chart"]
    heavy = prose_of(t, "- Heavy rows where V1 rises")
    inv = {}
    for m in re.finditer(r"band (\d+), (\d+)(?: lb)? above (\d+) lb by (\d+)(?: (?:and|to) (\d+))? kt (?:at|from) "
                         r"(-?\d+)(?: (?:and|to) (-?\d+))? °C", heavy):
        band, light_w, heavy_w, d0, d1, x0, x1 = m.groups()
        band, up, low = int(band), cv(int(band), slot_of(heavy_w)), cv(int(band), slot_of(light_w))
        xs = range(int(x0), int(x1 or x0) + 5, 5)
        ds = range(int(d0), int(d1 or d0) + 1)
        if len(xs) != len(ds):
            raise ValueError("band %d: %d temperatures, %d differences" % (band, len(xs), len(ds)))
        inv[band] = (up, low, xs[0])
        for x, d in zip(xs, ds):
            _diff(b, "%s.heavy.%s.t%d" % (P, low, x), "band %d: %s lb above %s lb by %d kt at %d degC" %
                  (band, light_w, heavy_w, d, x), low, up, x, d)
    for band, (lo, hi) in rng.items():
        pairs = [[cv(band, s), cv(band, s + 1)] for s in range(floor[band])]
        exc = [{"pair": [inv[band][0], inv[band][1]], "from": str(inv[band][2] - 5), "to": from_sheet_cells.dec(hi)}] \
            if band in inv else []
        b.add("pair_order", "%s.heavy.order.b%d" % (P, band), "band %d: V1 falls with weight through the heavy and "
              "middle rows but the listed ones" % band, pairs=pairs, lo=from_sheet_cells.dec(lo), hi=from_sheet_cells.dec(hi), tol=WHOLE,
              exceptions=exc, interpretation="heavy and middle rows: down to the first row of the band's floor at "
                                             "-20 degC; a listed pair free from 5 degC below its first listed place")
        if band >= 7000:
            top = from_sheet_cells.dec(hi)
            for s in range(16):
                if band in inv and [cv(band, s), cv(band, s + 1)] == list(inv[band][:2]):
                    continue
                b.add("order", "%s.top.falls.%s" % (P, cv(band, s)), "band %d at its highest breakpoint: V1 falls "
                      "with weight all the way to 21000 lb" % band, upper=cv(band, s), lower=cv(band, s + 1),
                      lo=top, hi=top, margin=WHOLE)
    return inv


def _light_rows(b, rng, floor, inv):
    """V1 against weight: the light rows. In the cold part they hold a near-constant floor; everywhere a
    lighter row lies at most 1 kt above the next heavier one (inside the floor V1 rises by 1 kt, outside
    it falls with weight); at the highest breakpoint of bands 0 to 6000 the floor covers only the last rows."""
    P = b.cat["chart"]
    # rows the top floor covers: band 0's five are stated, band 6000's slot 14 is stated at 102 kt at 35 degC;
    # the others are ours, within the sheet's two to five
    cover = {0: 5, 1000: 2, 2000: 2, 3000: 2, 4000: 2, 5000: 2, 6000: 3}
    dry_rows = table.Table(os.path.join(catalogue.REPO, descriptor.load(DRY).output))
    for band, (lo, hi) in rng.items():
        light = row(band, range(floor[band], 17))
        # the first rows of the -20 degC floor that the bound against the dry V1 (no more than 15 kt below it)
        # keeps above the others at a colder temperature are out of the cold floor there
        out = max(_above_floor(dry_rows, light, F(x), F(COLD_SPREAD)) for x in range(int(lo), -15, 5))
        between = from_sheet_cells.dec(F(COLD_SPREAD) + F(1, 2))  # the spread between the whole-knot temperatures
        b.add("pair_within", "%s.floor.cold.b%d" % (P, band), "band %d: in the cold part the light rows hold a "
              "near-constant floor" % band, pairs=[[a, z] for i, a in enumerate(light[out:]) for z in light[out + i + 1:]],
              lo=from_sheet_cells.dec(lo), hi="-20", max=between,
              interpretation="the cold part: from the band's lowest breakpoint to -20 degC, where the sheet reads "
                             "the floor; its rows those of -20 degC%s; near-constant: within %s kt at the whole-knot "
                             "temperatures, %s kt between them (band 6000's slot 13 at 118 kt at -30 degC, with its "
                             "lightest row at no more than the dry V1's 114 kt, lies 4 kt above it)"
                             % (" but %s, which the bound against the dry V1 keeps above the rest at a colder "
                                "temperature" % ("its first row" if out == 1 else "its first %d rows" % out)
                                if out else "", COLD_SPREAD, between))
        b.add("pair_order", "%s.floor.rise.b%d" % (P, band), "band %d: inside the floor V1 rises by 1 kt as weight "
              "falls; outside it V1 falls with weight" % band, pairs=[list(p) for p in zip(light, light[1:])],
              lo=from_sheet_cells.dec(lo), hi=from_sheet_cells.dec(hi), allow="2",
              interpretation="from the first row of the floor at -20 degC down, a lighter row at most 1 kt above the "
                             "next heavier at the whole-knot temperatures, less than 2 kt between them")
        if band not in cover:
            continue
        top, n = from_sheet_cells.dec(hi), cover[band]
        for s in range(17 - n - 1):
            if band in inv and [cv(band, s), cv(band, s + 1)] == list(inv[band][:2]):
                continue
            b.add("order", "%s.top.falls.%s" % (P, cv(band, s)), "band %d at its highest breakpoint: V1 falls with "
                  "weight down to the floor" % band, upper=cv(band, s), lower=cv(band, s + 1), lo=top, hi=top,
                  margin=WHOLE)
        b.add("range", "%s.floor.top.%s" % (P, cv(band, 16 - n)), "band %d at its highest breakpoint: the floor "
              "covers only the last two to five rows" % band, curve=cv(band, 16 - n), lo=top, hi=top,
              min="106.996", interpretation="here the last %d; the row above them out of the floor's 98 to 106 kt"
                                            % n)
        for s in range(17 - n, 15):
            b.add("range", "%s.floor.top.%s" % (P, cv(band, s)), "band %d at its highest breakpoint: the floor at "
                  "98 to 106 kt" % band, curve=cv(band, s), lo=top, hi=top, min="97.996", max="106.004")


def _band_14000_end_lines(b, t):
    """Band 14000's end lines and its gap at 15 degC."""
    P = b.cat["chart"]
    m = re.search(r"slots 0 to 2 rise ([\d.]+) kt/°C from (-?\d+) °C \((\d+), (\d+) and (\d+) kt", t)
    k, x = F(m.group(1)), int(m.group(2))
    for s, v in enumerate(m.groups()[2:]):
        b.add("end_piece", "%s.b14000.line.%s" % (P, cv(14000, s)), "band 14000 slot %d: rises %s kt/degC from "
              "%d degC (%s kt there)" % (s, m.group(1), x, v), curve=cv(14000, s), applies="T>=%d" % x,
              coefs={"c0": from_sheet_cells.dec(F(v) - k * x), "c1": m.group(1)})
    _diff(b, P + ".b14000.gap", "band 14000 at 15 degC: 35000 lb 27 kt above 34000 lb", cv(14000, 2),
          cv(14000, 3), 15, 27, DESC.tol("value"))


def _band_6000_cold_dip(b, t):
    """Band 6000's cold dip."""
    P = b.cat["chart"]
    dip = prose_of(t, "- Band 6000 has a cold dip")
    m = re.search(r"slots (\d+) to (\d+) fall from (\d+) kt at (-?\d+) °C to (\d+) kt at (-?\d+) °C and come back "
                  r"to (\d+) kt \(slot (\d+): (\d+) kt\) at (-?\d+) °C", dip)
    s0, s1, v0, x0, v1, x1, v2, sx, vx, x2 = (int(g) for g in m.groups())
    for s in range(s0, s1 + 1):
        for x, v in ((x0, v0), (x1, v1), (x2, vx if s == sx else v2)):
            _value(b, cv(6000, s), x, v, "band 6000 cold dip: slot %d at %d kt at %d degC" % (s, v, x))
    b.add("behaviour_counts", P + ".dip.b6000.dips", "band 6000: slots 7, 15 and 16 dip by 1 or 2 kt around the "
          "cold dip", curves=row(6000, [7, 15, 16]), window=[str(x0), str(x2)], falling=3,
          falls={"bins": [{"from": "0.996", "to": "2.004", "count": 3}]},
          interpretation="one fall of 1 or 2 kt in each, from -45 to -30 degC")
    b.add("behaviour_counts", P + ".dip.b6000.rises", "band 6000: slots 4 to 6 rise by 1 kt around the cold dip",
          curves=row(6000, [4, 5, 6]), window=[str(x0), str(x2)], rise_everywhere=row(6000, [4, 5, 6]),
          interpretation="never falling from -45 to -30 degC, 1 kt higher at the end")
    for s in (4, 5, 6):
        _diff(b, "%s.dip.b6000.rise.%s" % (P, cv(6000, s)),
              "band 6000 slot %d rises by 1 kt from -45 to -30 degC" % s, cv(6000, s), cv(6000, s), x2, 1, x_low=x0)



# --- against the dry-runway V1
ABOVE_DRY = {6000: [(0, 35)], 7000: [(0, 35)], 9000: [(3, 30)], 10000: [(1, 20), (1, 25)],
             12000: [(0, 25), (2, 25)]}
COMMON_FLOORS = {0: 12, 1000: 12, 2000: 12, 3000: 12, 4000: 13, 5000: 14, 6000: 15, 7000: 16, 8000: 16}
AT_15 = {14000: [(0, "-12"), (1, "-19"), (2, "-19")]}
# the wet floor's 115 kt at -20 degC would put the dry row at 115 kt or more; the dry chart's stated dip of
# its lowest row to 114 kt at -45 degC, that row higher on the colder side, keeps it at 114 kt or below
AGAINST_DRY = {6000: [(16, -20)]}
AGAINST_DRY_WHY = ("the wet floor's 115 kt at -20 degC needs the dry V1 at 115 kt or more, but the dry chart's "
                   "stated dip of its lowest row to 114 kt at -45 degC, with that row higher on the colder side, "
                   "keeps the dry row at 114 kt or below there (the dry VR row is 114 kt too); the stated values "
                   "hold, this bound gives way")
# the wet floor at -20 degC keeps these rows within 15 kt of the dry V1 only where the dry row comes down to
# 133 kt: the cells are stated on their own, so that the dry chart's design is bound by them (where -20 degC
# is no breakpoint of the wet band, the cells of the wet piece across it too); bands 7000 and 9000 came down
# to within 15 kt of the floor when the dry chart was designed again, and so did bands 2000 and 4000
LOWER_DRY = {2000: [(7, -20)], 4000: [(7, -20)]}
LOWER_DRY_WHY = {}  # the reason, by band, where the dry chart does not meet these cells yet


def _against_dry(b, rng, dry):
    """Each band below the dry-runway V1 by up to 15 kt, above only where listed; at 15 degC the reductions
    and where each band's largest lies."""
    P = b.cat["chart"]
    lower_dry = _cells_near_the_dry_floor(b)
    for band, (lo, hi) in rng.items():
        _below_dry(b, band, grid(max(lo, dry[band][0]), min(hi, dry[band][1])), lower_dry)
        _below_dry_at_15(b, band)
    b.add("cross_largest_moves", P + ".dry.t15.largest.moves", "at 15 degC each band's largest reduction against "
          "the dry V1 moves to lighter rows with altitude", chart=DRY, groups=[row(band) for band in sorted(rng)],
          x="15", tol=WHOLE,
          interpretation="over every band from 0 to 14000 ft in turn, lighter or equal: a band's largest reduction "
                         "lies on every row within 0.004 kt of it (two rows with the same largest reduction both "
                         "hold it), and from each band to the next the heaviest and the lightest of those rows are "
                         "each no heavier than in the band below")
    b.add("cross_between", P + ".dry.b14000.t20", "band 14000 slots 0 to 2: up to 22 kt above the dry V1 at 20 degC",
          chart=DRY, curves=row(14000, range(3)), lo="20", hi="20", step="5", min="-22", tol=WHOLE, least="-22")


def _cells_near_the_dry_floor(b):
    """{band: [(slot, x)]}: the cells of LOWER_DRY, each with the multiples of 5 of the wet piece across it."""
    bps = {int(s["curves"][0][1:6]): [F(x) for x in s["bp_union"]] for s in b.cat["statements"]
           if s["kind"] == "census" and s.get("bp_union")}

    def stretch(band, x):
        """The multiples of 5 of the wet piece across x (x alone where it is a breakpoint)."""
        if x in bps[band]:
            return [x]
        lo, hi = max(p for p in bps[band] if p < x), min(p for p in bps[band] if p > x)
        return list(range(int(-((-lo) // 5) * 5), int(hi // 5 * 5) + 1, 5))
    return {band: [(s, y) for s, x in cells for y in stretch(band, x)] for band, cells in LOWER_DRY.items()}


def _below_dry(b, band, ends, lower_dry):
    """Band `band` below the dry V1 by up to 15 kt at every multiple of 5 degC from ends[0] to ends[1], above
    only where listed."""
    P = b.cat["chart"]
    a, z = ends
    out = [{"curve": cv(band, s), "x": str(x), "min": "-3", "max": "-1"} for s, x in ABOVE_DRY.get(band, [])]
    if band == 14000:
        out = [{"curve": cv(band, s), "min": "-22", "max": "15"} for s in range(3)] + \
              [{"curve": cv(band, 7), "x": "20", "min": "-1", "max": "-1"}]
    out += [{"curve": cv(band, s), "x": str(x)} for s, x in AGAINST_DRY.get(band, [])]
    # a row with pending cells is bound on the runs of cells around them, by statements of its own
    held = {s for s, x in lower_dry.get(band, [])}
    src = ("band %d: below the dry V1 by up to 15 kt at every multiple of 5 degC inside both charts' "
           "breakpoints, above only where listed" % band)
    b.add("cross_between", "%s.dry.b%d" % (P, band), src, chart=DRY, curves=[c for c in row(band) if int(
          c[-2:]) not in held], lo=a, hi=z, step="5", min="0", max="15", tol=WHOLE, outside=out)
    for s in sorted(held):
        free = {x for t, x in lower_dry[band] if t == s}
        runs, run = [], []
        for x in range(int(F(a)), int(F(z)) + 1, 5):
            if x in free:
                runs, run = runs + [run] if run else runs, []
            else:
                run.append(x)
        for r in runs + ([run] if run else []):
            b.add("cross_between", "%s.dry.b%d.s%d.from%d" % (P, band, s, r[0]), src, chart=DRY,
                  curves=[cv(band, s)], lo=str(r[0]), hi=str(r[-1]), step="5", min="0", max="15", tol=WHOLE)
    for s, x in AGAINST_DRY.get(band, []):
        b.add("cross_between", "%s.dry.b%d.s%d.t%d" % (P, band, s, x), "band %d slot %d at %d degC: at or "
              "below the dry V1" % (band, s, x), chart=DRY, curves=[cv(band, s)], lo=str(x), hi=str(x),
              step="5", min="0", max="15", tol=WHOLE, conflict=AGAINST_DRY_WHY)
    for s, x in lower_dry.get(band, []):
        b.add("cross_between", "%s.dry.b%d.s%d.t%d" % (P, band, s, x), "band %d slot %d at %d degC: at most 15 "
              "kt below the dry V1" % (band, s, x), chart=DRY, curves=[cv(band, s)], lo=str(x), hi=str(x),
              step="5", min="0", max="15", tol=WHOLE, **({"pending": LOWER_DRY_WHY[band] + ("" if x == -20 else (
                  "; at %d degC the wet piece across -20 degC, no breakpoint of this band" % x))}
                  if band in LOWER_DRY_WHY else {}))


def _below_dry_at_15(b, band):
    """Band `band` at 15 degC: 1 to 14 kt below the dry V1, zero on the common floor, and its largest
    reduction."""
    P = b.cat["chart"]
    s15 = dict(chart=DRY, curves=row(band), lo="15", hi="15", step="5", min="1", max="14", tol=WHOLE)
    largest = {"greatest": ["10", "14"]}
    if band in COMMON_FLOORS:
        s15["equal"] = [{"curve": c} for c in row(band, range(COMMON_FLOORS[band], 17))]
    if band in AT_15:
        s15["outside"] = [{"curve": cv(band, s), "x": "15", "min": d, "max": d} for s, d in AT_15[band]]
    if band <= 5000:
        largest["greatest_on"] = row(band, range(slot_of(32000), slot_of(27000) + 1))
    elif band >= 12000:
        largest["greatest_on"] = [cv(band, 16)]
    src = "band %d at 15 degC: 1 to 14 kt below the dry V1, the largest reduction 10 to 14 kt%s" % (
        band, ", zero on the common floor" if band in COMMON_FLOORS else "")
    b.add("cross_between", "%s.dry.t15.b%d" % (P, band), src, **s15)
    # the largest reduction, its size and rows, as a statement of its own over the same cells
    b.add("cross_between", "%s.dry.t15.largest.b%d" % (P, band), src, interpretation="largest reduction at "
          "32000 to 27000 lb in bands 0 to 5000, at 21000 lb alone in bands 12000 to 14000", **s15, **largest)


def _stated_rows_and_edge_cases(b, t):
    """Rows stated whole at a temperature, and the edge cases the sheet works through."""
    P = b.cat["chart"]
    b7 = _hot_values(t, "band 7000 slots 1 to 16")
    for m in re.finditer(r"Band (\d+) at (-?\d+) °C[^:]*: ((?:\d+ ){16}\d+)", t):
        band, x = int(m.group(1)), int(m.group(2))
        for s, v in enumerate(m.group(3).split()):
            _value(b, cv(band, s), x, v, "band %d at %d degC, slot %d" % (band, x, s))
    m = re.search(r"band (\d+) at (\d+) °C gives ((?:\d+ ){16}\d+)", t)
    for s, v in enumerate(m.group(3).split()):
        _value(b, cv(int(m.group(1)), s), m.group(2), v, "band %s at %s degC, slot %d" % (m.group(1), m.group(2), s))
    m = re.search(r"band 7000 at (\d+) °C gives (\d+) kt in slot 0", t)
    for s, v in enumerate([m.group(2)] + b7):
        _value(b, cv(7000, s), m.group(1), v, "band 7000 at %s degC, slot %d" % (m.group(1), s))
    m = re.search(r"band 6000, slot 14 at 35 °C gives ([\d.]+) kt from ([\d.]+) \+ ([\d.]+)·T, not the (\d+) kt", t)
    b.add("breakpoint", P + ".edge.b6000.s14", "band 6000 slot 14 at 35 degC takes the piece above: %s kt, not %s"
          % (m.group(1), m.group(4)), curve=cv(6000, 14), x="35", above=m.group(1), below=m.group(4), tol="0.000001")
    b.add("end_piece", P + ".edge.b6000.s14.piece", "band 6000 slot 14 from 35 degC: %s + %s T" % m.group(2, 3),
          curve=cv(6000, 14), applies="T>=35", coefs={"c0": m.group(2), "c1": m.group(3)})
    m = re.search(r"band 12000, slot 14 gives (\d+) kt at (\d+) °C and (\d+) kt at (\d+) °C", t)
    _value(b, cv(12000, 14), m.group(2), m.group(1), "band 12000 slot 14 at %s degC" % m.group(2))
    _value(b, cv(12000, 14), m.group(4), m.group(3), "band 12000 slot 14 at %s degC" % m.group(4))
    m = re.search(r"except slot 15, which reads ([\d.]+) kt \(([\d.]+) - ([\d.]+)·T\)", t)
    _value(b, cv(0, 15), -60, m.group(1), "band 0 slot 15 at -60 degC")
    b.add("end_piece", P + ".edge.b0.s15.cold", "band 0 slot 15 below -50 degC: %s - %s T" % m.group(2, 3),
          curve=cv(0, 15), applies="T<-50", coefs={"c0": m.group(2), "c1": "-" + m.group(3)})
    m = re.search(r"at (\d+) lb it is (\d+) kt, halfway", t)
    b.add("combo", P + ".edge.interp", "band 0 at 15 degC and %s lb: %s kt" % m.groups(),
          terms=values.interp_terms(DESC, 0, int(m.group(1)), "15"), value=m.group(2), tol=DESC.tol("value"))
