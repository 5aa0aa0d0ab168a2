"""Flaps-0 field length: the lists written in the data sheet's running text
(five-decimal end slopes, end-slope ranges, negative c0, shared polynomials,
constant pieces, crossings beyond 50 degrees), read from the cleaned text of
each chart's section."""
import re

from chartgen.statements.from_sheet import cells
from chartgen.core.sheet import piece_coefs, poly
from charts import prose as P
from charts.tofl_f00_sheet import cid

NUM = r"-?\d+(?:\.\d+)?"


_ints = cells.slot_list


def _nums(text):
    return re.findall(NUM, text)


def lo_thirds(text):
    """{band: (slots, breakpoint, slopes)} of the five-decimal end slopes."""
    lists = cells.band_slot_lists(P.grab(text, r"except in \w+ end pieces whose slopes are thirds written to five "
                                            r"decimals: (.*?)\. ")[0])
    return {bd: (slots, int(x), vals) for bd, (slots, x, vals) in lists.items()}


def hi_thirds(text, lo):
    """{band: (slots, breakpoint, slopes)}: the ten written slopes, less those
    of band 6000 (the low chart's), fall to the remaining slots heaviest first."""
    m = re.search(r"except the slopes of \w+ last pieces, which carry five \(([^;]*); ([^)]*)\)", text)
    slopes = _nums(m.group(1))
    places = {}
    for x in re.finditer(r"band (\d+) slots ([\d, and to]+?) from (\d+) °C", m.group(2)):
        places[int(x.group(1))] = (_ints(x.group(2)), int(x.group(3)))
    rest = [s for s in slopes if all(s not in v[2] for v in lo.values())]
    out = {}
    for band, (slots, bp) in places.items():
        if band in lo:
            out[band] = lo[band]
        else:
            out[band] = (slots, bp, sorted(rest, key=float, reverse=True))
    return out


def negative_c0(text):
    """[[curve, piece index, c0]] of the negative c0 (all in the piece from the first breakpoint), and the
    stretch they serve."""
    m = re.search(r"it is negative in \w+ pieces, all in band (\d+) between (%s) and (%s) °C: slots ([\d, and]+) hold "
                  r"([-\d, and.]+)\." % (NUM, NUM), text)
    band = int(m.group(1))
    return [[cid(band, s), 1, v] for s, v in zip(_ints(m.group(4)), _nums(m.group(5)))], m.group(2, 3)


def lo_same_polynomial(text):
    places = cells.curve_places(P.grab(text, r"the same polynomial serves both sides of one breakpoint: (.*?)\.\n")[0])
    return [[cid(band, slot), x] for band, slot, xs in places for x in xs]


def lo_constant_pieces(text):
    m = re.search(r"Constant pieces: (.*?)\. All other pieces", text)
    return [[cid(int(x.group(1)), int(x.group(2))), x.group(4), x.group(3), x.group(5)] for x in re.finditer(
        r"band (\d+) slot (\d+) holds (%s) for (%s) ≤ T < (%s)" % (NUM, NUM, NUM), m.group(1))]


def lo_crossings(text):
    """(band, heavier slot, lighter slot, temperature as written) beyond 50 degrees."""
    m = re.search(r"Beyond 50 °C the extended end pieces cross: (.*?)\.\n", text, re.S)
    out, light, heavy = [], None, None
    for x in re.finditer(r"in band (\d+) (?:slot (\d+) (?:\(\d+ lb\) )?exceeds slot (\d+) (?:\(\d+ lb\) )?)?from "
                         r"([\d/.]+)", m.group(1)):
        if x.group(2):
            light, heavy = int(x.group(2)), int(x.group(3))
        out.append((int(x.group(1)), heavy, light, x.group(4)))
    return out


word, count = cells.count_name, cells.count_word


def lo_steps(text):
    """Counts of the small steps by size, their window, and the number below 0.04 ft."""
    m = re.search(r"Besides these there are (\w+) steps of (%s) ft and (\w+) of (%s) ft, at breakpoints from (%s) to "
                  r"(%s) °C in every band, and (\w+) steps below" % (NUM, NUM, NUM, NUM), text)
    n1, s1, n2, s2, lo, hi, tiny = m.groups()
    return {s1: count(n1), s2: count(n2)}, [lo, hi], count(tiny)


def hi_steps(text):
    """Counts by size, the places of the sizes listed by place, the number of tiny steps and of breakpoints."""
    m = re.search(r"At (\d+) of the (\d+) breakpoints the two pieces meet exactly\. At the other (\d+) they differ by "
                  r"at most (%s) ft: (.*?) by [\d.]+ to [\d.]+ ft where the (\w+) last pieces" % NUM, text, re.S)
    same, total, other, _, body, tiny = m.groups()
    counts, at = {}, {}
    for x in re.finditer(r"by (%s) ft at (\w+)(?: breakpoints)?(?: \(([^)]*)\))?" % NUM, body):
        size, n, where = x.groups()
        counts[size] = count(n)
        if where and "for example" not in where:
            at[size] = [[cid(bd, slot), t] for bd, slot, ts in cells.curve_places(where) for t in ts]
    assert int(total) - int(same) == int(other) == sum(counts.values()) + count(tiny)
    return counts, at, count(tiny), int(total)


def hi_same_polynomial(text):
    """[(curve, breakpoint, coefs, polynomial as written)] of the breakpoints with one polynomial on both sides."""
    m = re.search(r"breakpoints have the same polynomial on both sides: (.*?)\.\n", text)
    out = []
    for x in re.finditer(r"band (\d+), slot (\d+) at (%s) °C \((.*?) from %s to %s\)" % (NUM, NUM, NUM), m.group(1)):
        coefs, _ = poly(x.group(4), "T")
        out.append((cid(int(x.group(1)), int(x.group(2))), x.group(3), piece_coefs(coefs), x.group(4)))
    return out


def hi_constant_pieces(text):
    m = re.search(r"apart from one constant piece \(band (\d+), slot (\d+): (%s) ft for (%s) ≤ T < (%s)" % (NUM, NUM, NUM),
                  text)
    return [[cid(int(m.group(1)), int(m.group(2))), m.group(4), m.group(3), m.group(5)]]
