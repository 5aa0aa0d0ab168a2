"""Dry V1, flaps 20: the tabular statements of its data sheet through the
sheet adapters, and its prose as statements of the generic kinds."""
import math
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells, census, pieces as from_sheet_pieces, values
from chartgen.core import descriptor, table as core_table
from chartgen.statements.catalogue import Builder
from chartgen.core.sheet import section

from charts import prose as P

DESC = descriptor.load("v1_f20")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    cells.rows_table(b, cells.find(t, "slot", "16"))
    # the sheet counts neighbouring pieces of one polynomial once
    census.census(b, cells.find(t, "band", "breakpoints used", "quadratic pieces"), merge_equal=True)
    table = cells.find(t, "piece", "temperature range", caption="Worked example")
    worked = DESC.curve(*cells.caption_curve(table[0]))
    from_sheet_pieces.pieces(b, table, worked)
    values.curve_values(b, cells.find(t, "T (°C)", "-60"), worked)
    from_sheet_pieces.piece_bullets(b, t, "Second example:")
    values.values(b, cells.find(t, "slot", "weight (lb)", "0 ft, 15 °C"))
    prose(b, t)
    for st in b.cat["statements"]:
        if st["id"] in PENDING:
            st["pending"] = PENDING[st["id"]]
    return b.cat


# What the shipped table does not meet yet, and why. Regenerating continues
# from the shipped table once a statement is taken off this list.
PENDING = {
}


NUM = P.NUM


def _signed(text):
    """ "±0.33333, -0.66667, 2.43333" -> the values, a ± one both ways."""
    out = []
    for x in re.findall(r"[±-]?\d+(?:\.\d+)?", P.plain(text)):
        out += [x[1:], "-" + x[1:]] if x.startswith("±") else [x]
    return out


def prose(b, t):
    """Range, counts, end pieces, coefficients, joins, the ramps to a constant warm end, the flat heavy rows and
    the examples."""
    desc, pre = b.descriptor, "v1_f20"
    allc = P.every(desc)
    P.cells_and_pieces(b, pre, t)
    first = P.sentence(t, "The first piece (below b1) is a constant")
    k, where = P.grab(first, r"straight line of slope (-[\d.]+\d) kt per °C, .*?: (.*)\.$")
    cold = []
    for band, slots in re.findall(r"band (\d+) (slots? [\d, and]+?)(?=, band|$)", where):
        cold += P.rows(desc, int(band), slots)
    b.add("census", pre + ".cold_sloped", "exactly the listed %d curves begin with a line" % len(cold), curves=allc,
          cold_sloped=cold)
    b.add("form_counts", pre + ".cold_lines", "the sloped first pieces: slope %s below -50 degC" % k, curves=allc,
          forms=[{"degree": 1, "lo": None, "hi": "-50", "match": {"c1": k}, "count": len(cold)}])
    for c in cold:
        b.add("end_slope", "%s.cold_line.%s" % (pre, c), "%s: below -50 degC a line of slope %s" % (c, k), curve=c,
              end="first", slope=k, bp="-50")
    nl, nc = P.grab(P.sentence(t, "The last piece (from bn up)"), r"straight line in (\d+) curves and a constant in (\d+)")
    b.add("placement", pre + ".last_pieces", "last pieces: %s lines, %s constants" % (nl, nc), curves=allc,
          rules=[{"select": {"position": "last"}, "degrees": [0, 1], "counts": {"0": int(nc), "1": int(nl)}}])
    coefficients(b, t)
    breakpoints(b, t)
    flat(b, t)
    examples(b, t)
    cubic_element(b)
    below_vr(b)
    weight_order(b)


def coefficients(b, t):
    desc, pre = b.descriptor, "v1_f20"
    allc = P.every(desc)
    co = P.plain(t[t.index("- Coefficients are decimal constants"):t.index("- Joins:")])
    b.add("precision", pre + ".decimals", "c0 whole or to two decimals, c1 to five", curves=allc,
          decimals={"c0": 2, "c1": 5})
    c1 = P.grab(co, r"c1: (.*)\n")[0]
    lo, hi = P.grab(c1, r"mostly multiples of 0\.1 between (-[\d.]+\d) and ([\d.]+\d)")
    tenths = [cells.dec(F(x, 10)) for x in range(int(F(lo) * 10), int(F(hi) * 10) + 1) if x]
    also = _signed(P.grab(c1, r"also (.*?), and values written")[0])
    five = _signed(P.grab(c1, r"five decimals: ([^;\n]*)")[0])
    every = sorted(set(tenths + also + five), key=F)
    b.add("census", pre + ".slopes", "every straight piece of a listed slope: the tenths from %s to %s, %s, %s" % (
        lo, hi, ", ".join(also), ", ".join(five)), curves=allc, slopes=every,
          interpretation="the list of T terms holds for the straight pieces; their slopes are among them")
    b.add("census", pre + ".c1_range", "the T terms of the curved pieces from %s to %s" % (every[0], every[-1]),
          curves=allc, c1_range=[every[0], every[-1]],
          interpretation="the list's least and greatest as bounds for the curved pieces")
    c2 = _signed(P.grab(co, r"c2: mostly (.*?);?\n")[0].replace("also", ""))
    c3 = _signed(P.grab(co, r"c3: (.*?)\.?\n")[0])
    b.add("census", pre + ".curvature", "T-squared terms %s; cubic terms %s" % (", ".join(c2), ", ".join(c3)),
          curves=allc, c2_set=sorted(set(c2), key=F), c3_set=sorted(set(c3), key=F))
    joins = P.sentence(t, "Joins:")
    tol = P.grab(joins, r"agree to within ([\d.]+\d) kt")[0]
    b.add("census", pre + ".joins", "neighbouring pieces agree within %s kt at every breakpoint" % tol, curves=allc,
          steps={"tol": tol, "listed": [], "listed_tol": "0"})


def breakpoints(b, t):
    desc, pre = b.descriptor, "v1_f20"
    allc = P.every(desc)
    bps = P.sentence(t, "Breakpoints: multiples of 5")
    a, z, odd = P.grab(bps, r"multiples of 5 °C from (-\d+) to (\d+), plus five breakpoints off that grid: ([\d, and]+) °C")
    odd = P.numbers(odd)
    b.add("census", pre + ".bp_union", "breakpoints: multiples of 5 from %s to %s and %s" % (a, z, ", ".join(odd)),
          curves=allc, bp_union=sorted([str(x) for x in range(int(a), int(z) + 1, 5)] + odd, key=float))
    b.add("placement", pre + ".odd_breakpoints", "every off-grid breakpoint ends a ramp from the curve's last 5-degree "
          "breakpoint, and the curve is constant above it", curves=allc, rules=[
              {"select": {"hi": odd}, "degrees": [1]},
              {"select": {"hi": odd, "not": {"position": "next_to_last"}}, "degrees": []},
              {"select": {"lo": odd}, "degrees": [0]},
              {"select": {"lo": odd, "not": {"position": "last"}}, "degrees": []}],
          interpretation="the ramp is the piece before the last, the constant the last piece")
    band, slot, poly, lo, hi, v = P.grab(bps, r"band (\d+) slot (\d+) is (\d+ \+ T) from (\d+) to (\d+) °C and (\d+) from")
    c = desc.curve(int(band), int(slot))
    b.add("piece_between", "%s.ramp.%s" % (pre, c), "band %s, slot %s: %s from %s to %s degC" % (band, slot, poly, lo, hi),
          curve=c, lo=lo, hi=hi, coefs=P.poly(poly))
    b.add("end_piece", "%s.end.%s" % (pre, c), "band %s, slot %s: %s from %s degC up" % (band, slot, v, hi), curve=c,
          applies="T>=%s" % hi, coefs={"c0": v})


def flat(b, t):
    """The flat heavy rows, given in full."""
    desc, pre = b.descriptor, "v1_f20"
    fl = P.plain(t[t.index("- Flat heavy rows in the upper bands"):t.index("**Interfaces**")])
    band, slot, v0, x0, poly, x1, v1 = P.grab(fl, r"band (\d+), slot (\d+) \(\d+ lb\): (\d+) below (-\d+) °C, (.*?) from "
                                                  r"-\d+ to (-\d+) °C, and (\d+) from -\d+ °C up")
    c = desc.curve(int(band), int(slot))
    from_sheet_pieces.given_curve(b, c, [(x0, {0: v0}), (x1, {int(k[1]): v for k, v in P.poly(poly).items()}), (None, {0: v1})],
              "band %s, slot %s" % (band, slot))
    band, slot, v, a, z, poly, low, x = P.grab(fl, r"band (\d+), slot (\d+) \(\d+ lb\): (\d+) at every temperature except "
                                                   r"from (-\d+) to (-\d+) °C, where it is (.*?) \(([\d.]+\d) at "
                                                   r"(-[\d.]+\d) °C, its lowest point\)")
    c = desc.curve(int(band), int(slot))
    from_sheet_pieces.given_curve(b, c, [(a, {0: v}), (z, {int(k[1]): w for k, w in P.poly(poly).items()}), (None, {0: v})],
              "band %s, slot %s" % (band, slot))
    b.add("extreme_at", "%s.lowest.%s" % (pre, c), "band %s, slot %s: lowest %s kt at %s degC" % (band, slot, low, x),
          curve=c, which="min", lo=a, hi=z, at=x, tol="0", value=low, value_tol="0.0005")
    for band, slots, vals in re.findall(r"band (\d+), (slots? \d+ (?:and|to) \d+): (?:both )?([\d, and]+?) at every "
                                        r"temperature", fl):
        curves = P.rows(desc, int(band), slots)
        vals = P.numbers(vals)
        vals = vals * len(curves) if len(vals) == 1 else vals
        for c, v in zip(curves, vals):
            from_sheet_pieces.given_curve(b, c, [(None, {0: v})], "%s: %s kt at every temperature" % (c, v))


def examples(b, t):
    desc, pre = b.descriptor, "v1_f20"
    ex = P.plain(t)
    second = P.grab(ex, r"Second example: band (\d+), slot (\d+)")
    line = P.grab(ex, r"(At -30 °C the curve gives [^\n]*)")[0]
    for x, v in re.findall(r"[Aa]t (-?\d+) °C (?:the curve gives )?(\d+) kt", line):
        P.value(b, desc.curve(int(second[0]), int(second[1])), x, v, "band %s, slot %s at %s degC: %s kt" % (
            second[0], second[1], x, v))
    band, x, s1, v1, s2, v2, w, v = P.grab(ex, r"in band (\d+) at (\d+) °C, slot (\d+) \(\d+ lb\) is (\d+) and slot (\d+) "
                                               r"\(\d+ lb\) is (\d+)\. At `GrossWeightLb` = (\d+) lb, .* = (\d+) kt")
    P.weight_value(b, pre, band, x, w, v)
    ec = P.edge_cases(t)
    band, slot, x, v, below = P.grab(ec, r"band (\d+), slot (\d+) at exactly (\d+) °C gives ([\d.]+\d) from the cubic "
                                         r"piece, not the (\d+) of the piece below")
    b.add("breakpoint", "%s.bp.b%s.s%s.t%s" % (pre, band, slot, x), "band %s, slot %s at %s degC: %s, %s below" % (
        band, slot, x, v, below), curve=desc.curve(int(band), int(slot)), x=x, above=v, below=below, tol="0.0000005")
    for band, x, body in re.findall(r"Band (\d+) at (-?\d+) °C gives (.*?)(?:\(|;|\.\n|\. )", ec):
        for v, slot in re.findall(NUM + r" in slot (\d+)", body):
            P.value(b, desc.curve(int(band), int(slot)), x, v, "band %s, slot %s at %s degC: %s kt" % (band, slot, x, v))
    ramp = P.sentence(ec, "Ramps to a constant warm end:")
    for band, slot, body in re.findall(r"band (\d+), slot (\d+) \(\d+ lb\) is (.*?)(?:;|\.$)", ramp):
        c = desc.curve(int(band), int(slot))
        P.values_at(b, c, body, "band %s, slot %s" % (band, slot))
        v, x = P.grab(body, NUM + r" from " + NUM + r" °C up")
        b.add("end_piece", "%s.end.%s" % (pre, c), "band %s, slot %s: %s kt from %s degC up" % (band, slot, v, x),
              curve=c, applies="T>=%s" % x, coefs={"c0": v})
    heavy = P.grab(ec, r"band (\d+) at any temperature gives .*?; at (\d+) lb `InterpWeight` gives " + NUM)
    P.weight_value(b, pre, heavy[0], "15", heavy[1], heavy[2])
    band, slot, body = P.grab(ec, r"Band (\d+), slot (\d+) \(\d+ lb\) is (\d+ at -50 °C.*?)\.\n")
    P.values_at(b, desc.curve(int(band), int(slot)), body.replace(" and ", ", "), "band %s, slot %s" % (band, slot))


def cubic_element(b):
    """The one cubic whose T-cubed term is the sheet's 0.001333333 and whose T term its 3.36667 lies over -45..-30
    degC: through knots 0, +2, +2 and +1 kt from its start (no cubic step there has a listed T or squared term)."""
    for s in b.cat["statements"]:
        if s["kind"] == "piece_span" and s["degree"] == 3 and (s["lo"], s["hi"]) == ("-45", "-30"):
            s["element"] = {"knots": [0, 2, 2, 1]}


def below_vr(b):
    """V1 not above VR (`origin: physical`; the takeoff holds V1 to VR), against the shipped flaps-20 VR table, but
    on the rows whose stated values lie above it: there, by no more than 8 kt beyond the largest of them; and on the
    row that reaches the chart's greatest value (`greatest`), which no VR row reaches."""
    import os
    from chartgen.statements import catalogue
    vr = core_table.Table(os.path.join(catalogue.REPO, descriptor.load("vr_f20").output))
    over = {}
    for c, x, v in pinned(b):
        d = vr(c, x) - v if c in vr.curves else 0
        if d < 0:
            over[c] = min(over.get(c, 0), d)
    below = {c: math.floor(d) - 8 for c, d in over.items()}
    below.update(greatest(b, vr, below))
    b.add("cross_between", "v1_f20.below_vr", "V1 at or below VR from -50 to 50 degC, but on the rows whose stated "
          "values lie above it, and on the one row that reaches the chart's greatest value where every VR row lies "
          "below it", origin="physical", chart="vr_f20", curves=P.every(b.descriptor), lo="-50", hi="50",
          step="1", min="0", outside=[{"curve": c, "min": str(d)} for c, d in sorted(below.items())])


def greatest(b, vr, below):
    """{curve: least V1 - VR}: where what V1 below VR leaves every row stays under the chart's stated greatest
    value, the row it leaves most among those free beyond their band's highest breakpoint (no row given in full, no
    value stated there) may pass VR by as much as reaching it takes."""
    desc = b.descriptor
    ext = next(s for s in b.cat["statements"] if s["kind"] == "value_extent")
    top, xs = F(ext["max"]), range(int(F(ext["lo"])), int(F(ext["hi"])) + 1)
    cap = {c: max(vr(c, F(x)) for x in xs) - below.get(c, 0) for c in P.every(desc) if c in vr.curves}
    if max(cap.values()) >= top:
        return {}
    last = {c: max(F(x) for x in s["bp_union"]) for s in b.cat["statements"]
            if s["kind"] == "census" and "bp_union" in s and "degrees" in s for c in s["curves"]}
    given = {s["curve"] for s in b.cat["statements"] if s["kind"] == "piece"}
    held = {c for c, x, v in pinned(b) if c in given or x > last.get(c, x)}
    c = max((c for c in cap if c not in held and c in last), key=lambda c: (cap[c], c))
    return {c: below.get(c, 0) - math.ceil(top - cap[c])}


def pinned(b):
    """(curve, x, V1 there) at whole degrees: the stated values, level ends and rows given in full."""
    out = []
    given = {s["curve"]: [F(x) for x in s["bp"]] for s in b.cat["statements"] if s["kind"] == "shape" and s.get("given")}
    pieces = {}
    for s in b.cat["statements"]:
        if s["kind"] == "value":
            out.append((s["curve"], F(s["x"]), F(s["value"])))
        elif s["kind"] == "end_piece" and s["applies"].startswith("T>=") and set(s["coefs"]) == {"c0"}:
            out += [(s["curve"], x, F(s["coefs"]["c0"])) for x in range(int(F(s["applies"][3:])) + 1, 51)]
        elif s["kind"] == "piece" and s["curve"] in given:
            pieces.setdefault(s["curve"], {})[s["index"]] = [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]
    rows = core_table.Table.of({c: (given[c], [pieces[c][i] for i in range(len(given[c]) + 1)]) for c in pieces})
    out += [(c, F(x), rows(c, F(x))) for c in pieces for x in range(-50, 51)]
    return out


def vr_caps(b):
    """(curve, x) -> the most V1 the statement against VR leaves that row there."""
    import os
    from chartgen.statements import catalogue
    s = next(s for s in b.cat["statements"] if s["id"] == "v1_f20.below_vr")
    vr = core_table.Table(os.path.join(catalogue.REPO, descriptor.load(s["chart"]).output))
    below = {e["curve"]: F(e["min"]) for e in s["outside"]}
    return lambda c, x: vr(c, F(x)) - below.get(c, F(s["min"])) if c in vr.curves else math.inf


def weight_order(b):
    """Rows in weight order (`origin: physical`; a lighter row well above a heavier one is no credible V1), but
    where the pinned values invert a pair of neighbouring rows, or put the lighter row above what V1 below VR
    leaves the heavier one: free there, from as many grid steps before the first such temperature as the
    steepest ramp needs to climb the gap (one at least) to one step after the last (to the warm end where the
    heavier row stays level). An inversion the pinned values force across unpinned rows between is spread over those rows:
    the allowance is twice the largest share (the designer keeps within half of it)."""
    desc = b.descriptor
    at = {(c, x): v for c, x, v in pinned(b)}
    most = vr_caps(b)
    exceptions, need, step = [], F(0), int(desc.data["grid"]["step"])
    climb = max(desc.data["vocabulary"]["knot_ramps"])  # kt a row climbs at most over one grid step
    for band in desc.bands:
        row = [desc.curve(band, s) for s in desc.slots]
        free = {}
        for i in range(len(row) - 1):
            xs = [x for x in range(-50, 51) if (row[i + 1], x) in at
                  and at[row[i + 1], x] > at.get((row[i], x), most(row[i], x))]
            if xs:  # grid steps each side to turn back at the steepest ramp; to the warm end past a heavier row held level
                gap = max(at[row[i + 1], x] - at.get((row[i], x), most(row[i], x)) for x in xs)
                a, z = min(xs) - step * max(1, math.ceil(gap / climb)), max(xs) + step
                level = all((row[i], x) in at and at[row[i], x] == at[row[i], max(xs)] for x in range(max(xs), 51))
                free[i] = (a, 50 if level else z)
                exceptions.append({"pair": [row[i], row[i + 1]], "from": str(a), **({} if level else {"to": str(z)})})
        for x in range(-50, 51):
            for i in range(len(row)):
                for j in range(i + 2, len(row)):
                    if (row[i], x) not in at or (row[j], x) not in at or at[row[j], x] <= at[row[i], x]:
                        continue
                    if any(k in free and free[k][0] <= x <= free[k][1] for k in range(i, j)):
                        continue
                    need = max(need, (at[row[j], x] - at[row[i], x]) / (j - i))
    pairs = [[desc.curve(band, s), desc.curve(band, s + 1)] for band in desc.bands for s in desc.slots[:-1]]
    b.add("pair_order", "v1_f20.weight_order", "every heavier row at or above the next lighter one from -50 to 50 degC, "
          "but where the stated values, given rows and level ends invert them or put the lighter above the VR the "
          "heavier must keep below", origin="physical", pairs=pairs,
          lo="-50", hi="50", tol="0", allow=cells.dec(2 * need), exceptions=exceptions)


def generate(cat):
    """The shipped table while it holds, else each band it misses designed again near it (near a seed through
    the stated values when none is shipped)."""
    from chartgen.speed import design as speed_design
    return speed_design.generate(DESC, cat, time_limit=90, rounds=30)
