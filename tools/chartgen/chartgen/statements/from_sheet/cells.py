"""What the cells, captions and running text of a data sheet say, read as
data: decimals, slot lists, breakpoint rules, a table found by its header
words and its columns by theirs, what a caption names (a temperature, a band,
a curve, a window, a precision), the descriptor's slot or curve a cell names,
and counts written as words. No statement is made here."""
import re
from fractions import Fraction as F

from ...core.sheet import MINUS, num, tables


def clean(text):
    return text.replace(MINUS, "-").replace("\u2013", "-").replace("\u2264", "<=").replace("\u2265", ">=").strip()


def dec(x):
    """A Fraction with a finite decimal expansion as its shortest literal."""
    x = F(x)
    if x.denominator == 1:
        return str(x.numerator)
    s = "%.12f" % x
    return s.rstrip("0").rstrip(".")


def slot_list(text):
    """ "3-8, 11-16", "0, 11, 13", "6 to 8", "7 and 9", "none" -> [slots]."""
    t = clean(text)
    if t in ("", "none"):
        return []
    out = []
    for part in re.split(r",\s*|\s+and\s+", t):
        m = re.fullmatch(r"(\d+)\s*(?:-|to)\s*(\d+)", part.strip())
        out += list(range(int(m.group(1)), int(m.group(2)) + 1)) if m else [int(part)]
    return out


def _span(a, b, step):
    a, b, step = F(num(a)), F(num(b)), F(step)
    out = []
    while a <= b:
        out.append(a)
        a += step
    return out


def _number_list(t):
    """ "−50 −45 10 15" (numbers apart by spaces only) -> [strings], else None."""
    parts = t.split()
    if len(parts) > 1 and all(re.fullmatch(r"-?\d+(?:\.\d+)?", p) for p in parts):
        return parts
    return None


def breakpoint_rule(text, step=5):
    """The breakpoints a rule names, ascending, as decimal strings:
    "−50 to 30 by 10; 35", "−50; −35 to 25 by 10; 30, 40, 45", "every 5 from
    −50 to 45 except −45, −30, −10", "… ; and 46", "20..45", "−45..−15,
    −5..40", "10..45, 46" (a..b: every `step` from a to b), "−15, 0, and 10 to
    45 every 5", "−50 −45 10 15" (a list apart by spaces)."""
    t = clean(text)
    listed = _number_list(t)
    if listed:
        return [dec(x) for x in sorted({F(num(x)) for x in listed})]
    try:
        return _rule_terms(t, step)
    except ValueError:
        return _rule_prose(t)


_PROSE_TERMS = [  # (pattern, action) of a breakpoint rule written as prose
    (r"every (\d+) from (-?[\d.]+) to (-?[\d.]+)", "span"),
    (r"from (-?[\d.]+) to (-?[\d.]+)", "again"),  # "… and from 5 to 45": the step before
    (r"every (\d+) to (-?[\d.]+)", "onward"),  # "then every 5 to 35": from the last value on
    (r"except ((?:-?[\d.]+(?:, | and )?)+)", "except"),
    (r"(-?[\d.]+)", "value"),
]


def _rule_prose(t):
    """A rule as prose: "−50, then every 5 from −40 to 25", "every 10 from −50
    to 0, then every 5 to 35", "every 5 from −25 to −10 and from 5 to 45",
    "every 5 from −50 to 45, except −25 and −20" (a remark in brackets is no
    part of the rule)."""
    t = re.sub(r"\s*\([^)]*\)", "", t).strip()
    out, last, step, pos = set(), None, None, 0
    while pos < len(t):
        sep = re.match(r"(?:[,;]\s*|\s*\bthen\b\s*|\s+and\s+|\s+)+", t[pos:])
        if sep and sep.end():
            pos += sep.end()
            continue
        for pat, what in _PROSE_TERMS:
            m = re.match(pat, t[pos:])
            if m:
                break
        else:
            raise ValueError("cannot read the rule %r at %r" % (t, t[pos:]))
        g = m.groups()
        if what == "span":
            step, last = g[0], F(num(g[2]))
            out |= set(_span(g[1], g[2], g[0]))
        elif what == "again":
            out |= set(_span(g[0], g[1], step))
            last = F(num(g[1]))
        elif what == "onward":
            step = g[0]
            out |= set(_span(dec(last), g[1], g[0]))
            last = F(num(g[1]))
        elif what == "except":
            out -= {F(num(x)) for x in re.split(r", | and ", g[0])}
        else:
            last = F(num(g[0]))
            out.add(last)
        pos += m.end()
    return [dec(x) for x in sorted(out)]


def _rule_terms(t, step):
    """A rule of terms apart by commas and semicolons (see breakpoint_rule)."""
    out = set()
    m = re.search(r"every (\d+) from (-?[\d.]+) to (-?[\d.]+)(?: except ((?:-?[\d.]+)(?:(?:,? and |, )-?[\d.]+)*))?"
                  r"(?:;|$)", t)
    if m:
        out |= set(_span(m.group(2), m.group(3), m.group(1)))
        if m.group(4):
            out -= {F(num(x)) for x in re.split(r",? and |, ", m.group(4))}
        t = t[:m.start()] + t[m.end():]
    for part in re.split(r"[;,]| and ", t):
        part = re.sub(r"^\s*(?:and|then)\s+", "", part).strip()
        if not part:
            continue
        m = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+) (?:by|every) (\d+)", part) or re.fullmatch(
            r"(-?[\d.]+)\s*\.\.\s*(-?[\d.]+)()", part)
        if m:
            out |= set(_span(m.group(1), m.group(2), m.group(3) or step))
        else:
            out.add(F(num(part)))
    return [dec(x) for x in sorted(out)]


def column(header, *words):
    """Index of the first column whose header holds every word (any case)."""
    for i, h in enumerate(header):
        if all(w.lower() in h.lower() for w in words):
            return i
    raise KeyError("no column %s in %s" % (words, header))


def find(text, *header_words, caption=None):
    """The one table of the section whose header holds all the words (and
    whose caption holds `caption`): (caption, header, rows)."""
    found = [t for t in tables(text)
             if all(any(clean(w).lower() in clean(h).lower() for h in t[1]) for w in header_words)
             and (caption is None or caption.lower() in t[0].lower())]
    if len(found) != 1:
        raise KeyError("%d tables with %s%s" % (len(found), header_words, " under %r" % caption if caption else ""))
    return found[0]


def caption_at(cap):
    """The temperature a caption names ("… at 15 °C …", "… at OAT 15 °C …",
    "… at `OATDegC` 15", "`OATDegC` = 15"), or None."""
    t = clean(cap)
    m = re.search(r"at (?:T = |OAT )?(-?[\d.]+) °C", t) or re.search(r"OATDegC`?\s*=?\s*(-?[\d.]+)", t)
    return m.group(1) if m else None


def caption_curve(cap):
    """(band, slot) a caption names ("band 0, slot 0", "Band 6000 at", "band 7000 slot 4",
    "`ChartSlot(1)` of band 0")."""
    t = clean(cap)
    band = re.search(r"[Bb]and (\d+)", t)
    slot = re.search(r"slot (\d+)", t) or re.search(r"Slot\((\d+)\)", t)
    return int(band.group(1)) if band else None, int(slot.group(1)) if slot else None


def caption_band(cap):
    """The band a caption names ("band 6000", "Band 0,", "Low chart, 0 ft:"), or None."""
    t = clean(cap)
    m = re.search(r"[Bb]and (\d+)", t) or re.search(r"(\d+) ft\b", t) or re.search(r"(\d+)-ft band", t)
    return int(m.group(1)) if m else None


def caption_tol(cap):
    """Half a unit of the precision a caption states ("(to 0.1 ft)", "(kt, to 0.01)"), or None."""
    m = re.search(r"\bto (0\.0*1)\b(?! °C)", clean(cap))
    return dec(F(m.group(1)) / 2) if m else None


def chart_prefix(b):
    return b.cat["chart"]


def rows_table(b, table):
    """The slots and what they stand for (a row "weight (lb)" or "altitude")
    as the sheet lists them: they must be the descriptor's."""
    cap, header, rows = table
    slots = [int(h) for h in header[1:]]
    vals = [int(F(num(v))) for v in rows[0][1:]]
    desc = b.descriptor
    if slots != desc.slots or vals != desc.row_values:
        raise ValueError("%s: the sheet's rows %s differ from the descriptor's" % (desc.chart, list(zip(slots, vals))))


def set_index(desc, text):
    """The curve set a text names by the set's word ("Set OFF", "set ON"), or None."""
    found = [k for k, st in enumerate(desc.sets) if st.get("name") and re.search(r"\b%s\b" % st["name"], text)]
    if len(found) > 1:
        raise ValueError("%r names sets %s" % (text, found))
    return found[0] if found else None


def row_slot(desc, text):
    """The slot of the row a cell names ("0", "14000", "1000 ft")."""
    v = int(re.fullmatch(r"(\d+)(?: ft)?", clean(text)).group(1))
    return desc.slots[desc.row_values.index(v)]


def weight_slot(desc, text):
    """The slot of a weight row named in `text` ("35650 lb", "35650"), or None."""
    m = re.fullmatch(r"(\d+)(?:\s*lb)?", clean(text).replace("`", ""))
    if not m or desc.row_kind != "weight" or int(m.group(1)) not in desc.row_values:
        return None
    return desc.slots[desc.row_values.index(int(m.group(1)))]


EMPTY_CELLS = ("none", "-", "")


def curve_named(desc, text):
    """The curve a cell or header names: "Band 0, slot 16", "0, row 7",
    "0 ft, 35650 lb", "6000 ft, 35000 lb"."""
    t = clean(text)
    m = re.fullmatch(r"(?:[Bb]and )?(\d+)(?: ft)?, (?:slot|row) (\d+)", t)
    if m:
        return desc.curve(int(m.group(1)), int(m.group(2)))
    m = re.fullmatch(r"(\d+) ft, (\d+ lb)", t)
    if m and weight_slot(desc, m.group(2)) is not None:
        return desc.curve(int(m.group(1)), weight_slot(desc, m.group(2)))
    raise ValueError("no curve named %r" % text)


def half_unit(lit):
    """Half a unit of the last decimal of a literal ("44.94" -> 0.005), at
    most 0.005: an onset in whole degrees or tenths is held to 0.005 too."""
    d = len(lit.split(".")[1]) if "." in lit else 0
    return dec(min(F(1, 2 * 10 ** d), F(1, 200)))


def caption_window(cap):
    """The temperature window a caption names ("between −50 and 55 °C",
    "Over −50 to +50 °C", "from -50 to +50 °C", a caption ending ", −55 to
    55 °C"), or None."""
    m = re.search(r"(?:[Bb]etween|[Ff]rom|[Oo]ver) (-?\+?[\d.]+) (?:and|to) (-?\+?[\d.]+) °C", clean(cap)) or \
        re.search(r", (-?\+?[\d.]+) to (-?\+?[\d.]+) °C$", clean(cap))
    return (num(m.group(1)), num(m.group(2))) if m else None


def weight_rows(desc, text):
    """ "28000 to 21000 lb", "35650 to 35000", "31000, 28000", "25000 (two)" -> [(slot, times)]."""
    t = clean(text).replace(" lb", "")
    m = re.fullmatch(r"(\d+) to (\d+)", t)
    if m:
        a, z = weight_slot(desc, m.group(1)), weight_slot(desc, m.group(2))
        return [(x, 1) for x in desc.slots[desc.slots.index(a):desc.slots.index(z) + 1]]
    out = []
    for part in re.split(r",\s*|\s+and\s+", t):
        m = re.fullmatch(r"(\d+)(?: \((two|three)\))?", part.strip())
        out.append((weight_slot(desc, m.group(1)), {None: 1, "two": 2, "three": 3}[m.group(2)]))
    return out


def weight_curve(desc, band, lb):
    """The curve of a band's weight row."""
    return desc.curve(band, weight_slot(desc, str(lb)))


COUNT_WORDS = ("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
               "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty")


def count_word(word):
    """A count as the prose writes it: "eleven" or "11" -> 11."""
    return int(word) if word.isdigit() else COUNT_WORDS.index(word.lower())


def count_name(n):
    """11 -> "eleven": a count as the prose writes it."""
    return COUNT_WORDS[n]


def slot_rules(cell, step=10):
    """ "slot 0: −50…30, 35; slots 1–2: −50…40; slots 7–14 and 16: −50, −45, −40…30" -> {slot: [breakpoints]}
    (a…b: every `step` from a to b), as decimal strings."""
    out = {}
    for chunk in clean(cell).replace("\u2026", "..").split(";"):
        slots, rule = chunk.split(":")
        for s in slot_list(re.sub(r"slots?", "", slots)):
            out[s] = breakpoint_rule(rule, step)
    return out


def slash_tops(cell, first, step):
    """ "10/15", "−10/−5", "20": every `step` from `first` up to a top value and, after the slash, one more
    breakpoint, as decimal strings."""
    top, *more = clean(cell).split("/")
    return [dec(x) for x in _span(first, top, step) + [F(num(x)) for x in more]]


def curve_places(text):
    """ "band 0 slot 15 at 10 °C, band 1000 slot 1 at 35 °C, band 4000 slot 14 at −20 °C and slot 15 at −40 °C",
    "band 11000 slot 13 at −10 and 0 °C; band 12000 slot 3 at −40 and −30", "band 10000, slot 2, −40 °C" ->
    [(band, slot, [temperatures])]; a slot named without a band is in the band named before it."""
    out, band = [], None
    for m in re.finditer(r"(?:band (\d+),? )?slot (\d+),? (?:at )?((?:-?\d+(?:\.\d+)?(?: °C)?(?: and |, )?)+)",
                         clean(text)):
        band = int(m.group(1)) if m.group(1) else band
        out.append((band, int(m.group(2)), re.findall(r"-?\d+(?:\.\d+)?", m.group(3))))
    return out


def band_slot_lists(text):
    """ "band 1000 from 45 °C, slots 4, 7 and 9: 153.33333, 115.33333, 86.33333; band 6000 from 35 °C, slots 8
    and 10: …" -> {band: (slots, from, [values])}: per band the slots a list of values falls to, from a
    temperature on."""
    out = {}
    for part in clean(text).split(";"):
        m = re.search(r"band (\d+) from (-?\d+) °C, slots ([\d, and]+?): (.*)", part.strip())
        vals = re.findall(r"-?\d+(?:\.\d+)?", m.group(4))
        out[int(m.group(1))] = (slot_list(m.group(3)), m.group(2), vals)
    return out


def curve_cells(table):
    """Curves (rows "0, slot 0", "Band 6000, slot 16") by temperatures (columns "−55 °C"):
    [(band, slot, temperature, value)]."""
    cap, header, rows = table
    temps = [(i, num(clean(h).replace("°C", ""))) for i, h in enumerate(header) if i and "°C" in h]
    out = []
    for r in rows:
        band, slot = (int(x) for x in re.fullmatch(r"(?:[Bb]and )?(\d+),? (?:slot|row) (\d+)", clean(r[0])).groups())
        out += [(band, slot, t, num(clean(r[i]))) for i, t in temps]
    return out


def band_slot_cells(table):
    """Bands (rows) by slots (columns "Slot 4 (33000 lb)"), each band at the temperature of its "(°C)" column:
    [(band, slot, temperature, value)]."""
    cap, header, rows = table
    ct = next(i for i, h in enumerate(header) if i and "(°C)" in h)
    slots = [(i, int(m.group(1))) for i, m in ((i, re.match(r"[Ss]lot (\d+)", h)) for i, h in enumerate(header)) if m]
    return [(int(r[0]), s, num(clean(r[ct])), num(clean(r[i]))) for r in rows for i, s in slots]


def last_digit_tol(lit):
    """Half a unit of the last written decimal of a literal ("12.5" -> 0.05); a whole number is exact."""
    return "0" if "." not in lit else "0." + "0" * len(lit.split(".")[1]) + "5"
