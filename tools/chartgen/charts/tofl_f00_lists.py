"""Flaps-0 field length: the lists written in the data sheet's running text
(five-decimal end slopes, end-slope ranges, negative c0, shared polynomials,
constant pieces, crossings beyond 50 degrees), read from the cleaned text of
each chart's section."""
import re

from charts.tofl_f00_sheet import cid

NUM = r"-?\d+(?:\.\d+)?"


def _ints(text):
    """"4, 7, 9 and 16" or "10 to 16" -> [ints]."""
    m = re.fullmatch(r"\s*(\d+) to (\d+)\s*", text)
    if m:
        return list(range(int(m.group(1)), int(m.group(2)) + 1))
    return [int(x) for x in re.findall(r"\d+", text)]


def _nums(text):
    return re.findall(NUM, text)


def lo_thirds(text):
    """{band: (slots, breakpoint, slopes)} of the five-decimal end slopes."""
    m = re.search(r"except in \w+ end pieces whose slopes are thirds written to five decimals: (.*?)\. ", text)
    out = {}
    for part in m.group(1).split(";"):
        x = re.search(r"band (\d+) from (\d+) °C, slots ([\d, and]+): (.*)", part.strip())
        out[int(x.group(1))] = (_ints(x.group(3)), int(x.group(2)), _nums(x.group(4)))
    return out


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


def lo_end_slopes(text):
    m = re.search(r"slopes from (%s) to (%s) ft/°C in the first pieces and from (%s) to (%s) ft/°C in the last"
                  % (NUM, NUM, NUM, NUM), text)
    return [m.group(1), m.group(2)], [m.group(3), m.group(4)]


def hi_end_slopes(text):
    m = re.search(r"slopes of (%s) to (%s) ft/°C below -50 and (%s) to (%s) ft/°C above the last breakpoint"
                  % (NUM, NUM, NUM, NUM), text)
    return [m.group(1), m.group(2)], [m.group(3), m.group(4)]


def negative_c0(text):
    """[[curve, piece index, c0]] of the negative c0 (all in the piece from the first breakpoint)."""
    m = re.search(r"it is negative in \w+ pieces, all in band (\d+) between -50 and -40 °C: slots ([\d, and]+) hold "
                  r"([-\d, and.]+)\.", text)
    band = int(m.group(1))
    return [[cid(band, s), 1, v] for s, v in zip(_ints(m.group(2)), _nums(m.group(3)))]


def lo_same_polynomial(text):
    m = re.search(r"the same polynomial serves both sides of one breakpoint: (.*?)\.\n", text)
    out, band = [], None
    for x in re.finditer(r"(?:band (\d+) )?slot (\d+) at (%s) °C" % NUM, m.group(1)):
        band = int(x.group(1)) if x.group(1) else band
        out.append([cid(band, int(x.group(2))), x.group(3)])
    return out


def lo_constant_pieces(text):
    m = re.search(r"Constant pieces: (.*?)\. All other pieces", text)
    return [[cid(int(x.group(1)), int(x.group(2))), x.group(4), x.group(3)] for x in re.finditer(
        r"band (\d+) slot (\d+) holds (%s) for (%s) ≤ T" % (NUM, NUM), m.group(1))]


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
