"""Helpers for the prose statements of the chart modules: sentences of a
data sheet read by pattern (a sentence that no longer reads so stops the
catalogue with the pattern), curves named by band and weight, and the
curves of a band or of the whole chart."""
import re
from fractions import Fraction as F

from chartgen.statements.from_sheet import cells as from_sheet_cells, values
from chartgen.core.sheet import num

DASHES = {"\u2212": "-", "\u2013": "-", "\u2014": "-", "\u00a0": " ", "\u202f": " "}


def plain(text):
    for a, b in DASHES.items():
        text = text.replace(a, b)
    return text


def grab(text, pattern, flags=re.S):
    """The groups of the first match of pattern in the text (dashes plain)."""
    m = re.search(pattern, plain(text), flags)
    if not m:
        raise KeyError("the sheet no longer reads %r" % pattern)
    return m.groups()


def sentence(text, start):
    """The text from `start` to the end of its line (a list item or a paragraph)."""
    t = plain(text)
    i = t.find(plain(start))
    if i < 0:
        raise KeyError("no sentence begins %r" % start)
    j = t.find("\n", i)
    return t[i:] if j < 0 else t[i:j]


def weight(desc, band, lb):
    """The curve of a band's weight row (lb as a number or "35650 lb")."""
    slot = from_sheet_cells.weight_slot(desc, str(lb).replace(" lb", ""))
    if slot is None:
        raise ValueError("no weight row %s" % lb)
    return desc.curve(band, slot)


def band(desc, band_ft):
    return [desc.curve(band_ft, s) for s in desc.slots]


def every(desc):
    return desc.curves()


def numbers(text):
    """The numbers of a text, as exact decimal strings."""
    return [num(x) for x in re.findall(r"-?\d+(?:\.\d+)?", plain(text))]


def value(b, curve, x, v, source):
    """A value statement, once: a value another table states already must agree. A value
    written to three decimals or more holds to half a unit of its last one."""
    tol = b.descriptor.tol("value")
    places = len(v.split(".")[1]) if "." in v else 0
    if places >= 3 and F(1, 2 * 10 ** places) < F(tol):
        tol = from_sheet_cells.dec(F(1, 2 * 10 ** places))
    values.value_statement(b, curve, x, v, source, tol)


NUM = r"(-?\d+(?:\.\d+)?)"
DEGREES = ("constant", "linear", "quadratic", "cubic", "quartic")


def rows(desc, band_ft, text):
    """The curves of "row 13", "rows 13 and 14", "rows 2, 4 and 6", "rows 12 to 15" in a band."""
    m = re.fullmatch(r"\s*(?:(?:rows?|slots?) )?(\d+) to (\d+)\s*", text)
    if m:
        return [desc.curve(band_ft, r) for r in range(int(m.group(1)), int(m.group(2)) + 1)]
    return [desc.curve(band_ft, int(r)) for r in re.findall(r"\d+", text)]


def degree_totals(b, sid, text):
    """"1379 pieces: 687 constant, 510 linear, …": the pieces of the chart by degree."""
    total = int(grab(text, r"(\d+) pieces:")[0])
    got = {str(DEGREES.index(w)): int(n) for n, w in re.findall(r"(\d+) (%s)\b" % "|".join(DEGREES), plain(text))}
    if sum(got.values()) != total:
        raise ValueError("%s: the pieces by degree do not add up to %d" % (sid, total))
    b.add("degree_counts", sid, "%d pieces by degree: %s" % (total, ", ".join(
        "%d %s" % (n, DEGREES[int(d)]) for d, n in sorted(got.items()))), curves=every(b.descriptor), degrees=got)


def falling_ends(b, pre, text, hot):
    """"by 0.2 kt per °C in band 0 row 13 from 40 °C and band 5000 row 15 from 25 °C, by 0.25 in band 3000
    rows 15 and 16 from 40 °C, …": an end_slope per row, counted into `hot` (last slopes by value)."""
    desc, slope, waiting = b.descriptor, None, []
    for tok in re.finditer(r"by (\d+(?:\.\d+)?)|band (\d+) (rows? \d+(?: and \d+| to \d+)?)|from (-?\d+) °C", plain(text)):
        if tok.group(1):
            slope = "-" + tok.group(1)
        elif tok.group(2):
            waiting += [(c, slope) for c in rows(desc, int(tok.group(2)), tok.group(3))]
        else:
            for c, k in waiting:
                hot[k] = hot.get(k, 0) + 1
                b.add("end_slope", "%s.end.%s" % (pre, c), "%s falls by %s kt per degC from %s degC" % (
                    c, k[1:], tok.group(4)), curve=c, end="last", slope=k, bp=tok.group(4),
                    interpretation="rows named before a shared 'from' clause end from that temperature")
            waiting = []


def excess_spreads(b, pre, table, hi="50"):
    """A table of places where a lighter row lies above the next heavier one ("row 2 over row 1: above 40, 2",
    "row 14 over row 13: from -40 to -32.11, 1.5625"): the largest excess of each stretch, reached."""
    desc = b.descriptor
    cap, header, body = table
    for r in body:
        band_ft = int(plain(r[0]))
        for light, heavy, onset, a, z, most in re.findall(
                r"row (\d+) over row (\d+): (?:above " + NUM + r"|from " + NUM + " to " + NUM + r"), (\d+(?:\.\d+)?)",
                plain(r[1])):
            lo, top = (onset, hi) if onset else (a, z)
            cl, ch = desc.curve(band_ft, int(light)), desc.curve(band_ft, int(heavy))
            tol = F(1, 2 * 10 ** len(most.split(".")[1])) if "." in most else F(desc.tol("value"))
            b.add("spread", "%s.excess.%s.%s" % (pre, cl, ch), "band %d: row %s over row %s by at most %s kt, reached" % (
                band_ft, light, heavy, most), curves=[ch, cl], lo=lo, hi=top, max=from_sheet_cells.dec(F(most) + tol),
                min=from_sheet_cells.dec(F(most) - tol), interpretation="the largest excess over its stretch, to the decimals given")


def weight_results(b, pre, text, at="15"):
    """Edge-case lines "- Band 0 at 15 °C: … 140 kt at 35650 lb, 140 at 35550 lb …": a value at a row's weight,
    a combination of the two rows around any other weight (the end segments extended)."""
    for band_ft, body in re.findall(r"- Band (\d+) at %s °C: (.*?)\n" % at, plain(text)):
        for v, w in re.findall(r"(\d+(?:\.\d+)?) (?:kt )?at (\d+) lb", body):
            weight_value(b, pre, band_ft, at, w, v)


def knots(b, pre, tol):
    """Every piece whole knots within tol at its breakpoints and at every 5 degC between them."""
    b.add("whole_grid", pre + ".knots", "every piece whole knots (within %s) at its breakpoints and every 5 degC "
          "between them" % tol, curves=every(b.descriptor), tol=tol, step="5", breakpoints=True, both_sides=True,
          interpretation="the value on both sides of every breakpoint and at every multiple of 5 between a row's "
                         "first and last breakpoint (end pieces only at their breakpoint)")


def dip(b, pre, band_ft, row, value_kt, at, lo, hi):
    """A row passing below its knots: its lowest value between two knots, and where."""
    c = b.descriptor.curve(int(band_ft), int(row))
    b.add("extreme_at", pre + ".dip.%s" % c, "band %s, row %s: lowest %s kt at %s degC between its knots" % (
        band_ft, row, value_kt, at), curve=c, which="min", lo=lo, hi=hi, at=at, tol="0.0005", value=value_kt,
        value_tol="0.000005", interpretation="the place to the three decimals given")


def tops(b, shapes=None):
    """The top breakpoint of every curve the catalogue gives a shape (or of the `shapes` given)."""
    return {s["curve"]: s["bp"][-1] for s in (shapes or b.cat["statements"]) if s["kind"] == "shape" and s["bp"]}


def field_lengths(b, pre, curves, text):
    """The sentences every field-length chart of this kind states of its lists: straight end
    pieces, the pieces between them by degree, the pieces per list."""
    b.add("ends_linear", pre + ".ends_linear", "every list begins and ends with a sloped line; no piece above degree 2",
          curves=curves)
    deg = sentence(text, "Degrees:")
    between, quad, lin = grab(deg, r"Of the (\d+) pieces between them, (\d+) are quadratic and (\d+) linear")
    if int(quad) + int(lin) != int(between):
        raise ValueError("%s: %s + %s pieces between the ends, %s stated" % (pre, quad, lin, between))
    b.add("degree_counts", pre + ".degrees", "%s pieces between the end lines: %s quadratic, %s linear" % (
        between, quad, lin), curves=curves, degrees={"0": 0, "1": int(lin) + 2 * len(curves), "2": int(quad)},
        interpretation="every list's two end pieces are lines besides the ones between them")
    few, most = grab(sentence(text, "Size:"), r"from (\d+) to (\d+) pieces per list")
    b.add("count_ranges", pre + ".pieces_per_list", "from %s to %s pieces per list" % (few, most),
          groups=[[c] for c in curves], ranges={"pieces": [int(few), int(most)]})


def heavier_margin(b, pre, band_ft, margin, top):
    """Each row of a band at least `margin` above the next lighter one from -50 degC up to the lower of the
    two rows' top breakpoints (`top`: curve -> top breakpoint)."""
    rows_ = band(b.descriptor, band_ft)
    for heavy, light in zip(rows_, rows_[1:]):
        hi = min(top[heavy], top[light], key=float)
        b.add("order", "%s.margin.%s" % (pre, light), "band %d: %s at least %s ft below the next heavier row "
              "from -50 degC to %s degC" % (band_ft, light, margin, hi), upper=heavy, lower=light, lo="-50", hi=hi,
              margin=margin)


def heavier_rule(b, pre, text, bands, top):
    """"From −50 °C up to the lower of two neighbouring rows' top breakpoints, the heavier row is always
    at least 40 ft longer than the lighter one." """
    m = grab(sentence(text, "From -50 °C up to the lower of two neighbouring rows"), r"at least (\d+) ft longer")[0]
    for band_ft in bands:
        heavier_margin(b, pre, band_ft, m, top)


def edge_cases(text):
    """The edge-case list of a chart's section (dashes plain)."""
    return plain(text[text.index("**Edge cases worth testing**"):])


def side(b, pre, band_ft, slot, x, above, below, unit="ft"):
    """A breakpoint's two sides as an edge case states them: `above` from the piece that applies, `below`
    just under it."""
    c = b.descriptor.curve(int(band_ft), int(slot))
    b.add("breakpoint", "%s.bp.%s.t%s" % (pre, c, x), "band %s, slot %s: %s %s at %s degC, %s just below" % (
        band_ft, slot, above, unit, x, below), curve=c, x=x, below=below, above=above, tol=b.descriptor.tol("value"))


def poly(text):
    """A written polynomial ("169 - 2·T + 0.04·T²", "0.002666667·T³ - 0.3·T² + 11.23333·T - 14") as
    coefficients {c0: …}; a term not written is left out."""
    out = {}
    for term in re.findall(r"[-+]?[^-+]+", plain(text).replace(" ", "")):
        m = re.fullmatch(r"([-+]?)(\d+(?:\.\d+)?(?:e-?\d+)?)?(·?T(²|³|⁴)?)?", term)
        if not m or not (m.group(2) or m.group(3)):
            raise ValueError("term %r" % term)
        deg = 0 if not m.group(3) else {None: 1, "²": 2, "³": 3, "⁴": 4}[m.group(4)]
        out["c%d" % deg] = (m.group(1) + (m.group(2) or "1")).lstrip("+")
    return out


def values_at(b, curve, text, what):
    """Every "V kt at X °C" (or "V at X °C") of a text as a value of the curve."""
    for v, x in re.findall(NUM + r"(?: kt)? at " + NUM + r" °C", plain(text)):
        value(b, curve, x, v, "%s at %s degC: %s" % (what, x, v))


def weight_value(b, pre, band_ft, x, w, v):
    """The chart's result at a weight: a row's value at its own weight, else the two rows around it combined."""
    desc = b.descriptor
    src = "band %s at %s degC, %s lb: %s" % (band_ft, x, w, v)
    if int(w) in desc.row_values:
        value(b, weight(desc, int(band_ft), w), x, v, src)
        return
    sid = "%s.result.b%s.w%s.t%s" % (pre, band_ft, w, x)
    same = [s for s in b.cat["statements"] if s["id"] == sid]
    if same:  # stated twice by the sheet: the two must agree
        if F(same[0]["value"]) != F(v):
            raise ValueError("%s: %s and %s" % (sid, same[0]["value"], v))
        return
    b.add("combo", sid, src, terms=values.interp_terms(desc, int(band_ft), int(w), x), value=v, tol=desc.tol("value"))


def cells_and_pieces(b, pre, t):
    """The speed charts' "Cells" and "Pieces" items: the range over -50..50, the breakpoints a curve has, and
    the pieces by degree (neighbours of one polynomial once)."""
    allc = every(b.descriptor)
    cells = sentence(t, "Cells: one")
    lo, hi, vmin, vmax = grab(cells, r"(?:Over|Between) (-\d+) (?:to|and) (\d+) °C the cell values lie between (\d+) and "
                                     r"(\d+) kt")
    b.add("value_extent", pre + ".extent", "from %s to %s kt over %s to %s degC" % (vmin, vmax, lo, hi),
          curves=allc, lo=lo, hi=hi, min=vmin, max=vmax)
    n0, n1 = grab(plain(t), r"b1 < b2 < … < bn, with n from (\d+) to (\d+)")
    b.add("count_ranges", pre + ".breakpoints_per_curve", "from %s to %s breakpoints a curve" % (n0, n1),
          groups=[[c] for c in allc], ranges={"breakpoints": [int(n0), int(n1)]})
    pc = sentence(t, "Pieces: each piece has the form")
    total = int(grab(pc, r"the 255 curves have (\d+) pieces")[0])
    words = {"constants": 0, "straight lines": 1, "quadratics": 2, "cubics": 3}
    degs = {str(words[w]): int(n) for n, w in re.findall(r"(\d+) (constants|straight lines|quadratics|cubics)", pc)}
    degs["4"] = 0
    b.add("census", pre + ".pieces", "%d pieces, equal neighbours once, none above degree 3" % total, curves=allc,
          merge_equal=True, pieces=total, degrees=degs, max_degree=3)
    return total, degs


def inverted_pairs(b, pre, text, lo, hi, bands=None, sid="weight_order"):
    """"band 0, slots 0/1 above about 42.3 °C; band 4000, slots 1/2 above about 38.8 °C; …": per band a
    pair_order of its neighbouring rows, the listed pairs reversed from their onset (about: to 0.05 degC), every
    other pair in order from lo to hi. Only the bands of `bands` (all listed and unlisted of the chart when None)."""
    desc = b.descriptor
    places, band_ft = {}, None
    for bd, heavy, light, x in re.findall(r"(?:band (\d+)[:,] )?slots (\d+)/(\d+) above about (-?[\d.]+\d)", plain(text)):
        band_ft = int(bd) if bd else band_ft
        places.setdefault(band_ft, []).append((int(heavy), int(light), x))
    for band_ft in bands if bands is not None else desc.bands:
        rows_ = [c for c in band(desc, band_ft) if c not in marked(desc)]
        exc = [{"pair": [desc.curve(band_ft, h), desc.curve(band_ft, l)], "from": x, "reversed": True}
               for h, l, x in places.get(band_ft, [])]
        b.add("pair_order", "%s.%s.b%d" % (pre, sid, band_ft), "band %d: every heavier row at least as long as the "
              "next lighter one from %s to %s degC but at the listed places" % (band_ft, lo, hi),
              pairs=[[h, l] for h, l in zip(rows_, rows_[1:])], lo=lo, hi=hi, tol="0.05", exceptions=exc,
              interpretation="the list is every inverted place; an onset given as about to 0.05 degC")


def marked(desc):
    """The cells that hold the descriptor's off-chart mark."""
    return {desc.curve(m["band"], s) for m in desc.marks for s in m["slots"]}


def top_order(b, pre, text, bands_rows):
    """"Top breakpoints fall with altitude and rise towards the lighter rows": over the rows of each band
    (heaviest first, bands ascending) the top breakpoint never falls along a band nor rises to the next band."""
    sentence(text, "Top breakpoints fall with altitude and rise towards the lighter rows")
    b.add("breakpoint_order", pre + ".top_order", "the top breakpoints rise towards the lighter rows and fall with "
          "altitude", rows=bands_rows)
