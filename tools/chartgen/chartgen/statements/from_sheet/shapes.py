"""Sheet adapters: the recurring table layouts of the chart data sheets read
into catalogue statements, so that a chart's own builder adds only what is
written in prose. Every adapter takes the Builder (laid out by the chart's
descriptor), a table as sheet.tables() returns it (caption, header, rows) and
what the table does not say itself; it finds its columns by their headers.

Layouts:
- breakpoint ladders: per band and slot range a rule ("−50 to 30 by 10; 35",
  "−50; −35 to 25 by 10; 30, 40, 45") and the pieces per slot (`ladder`);
- top-breakpoint tables: per band and slot the top breakpoint M over one of
  the stated grids, and the slots on the second grid (`tops`);
- telling-value tables: slots by bands at one temperature, slots by
  temperatures in one band, or bands with the slots' values in one cell
  (`values`);
- piece lists: intervals and polynomials of one curve (`pieces`);
- census tables: per band the breakpoint union, the pieces per slot (and
  their total), the pieces of the highest degree or the slots holding
  pieces of a degree (`census`)."""
import re
from fractions import Fraction as F

from ...core.sheet import MINUS, num, poly, tables

DEGREE_WORDS = {"constant": 0, "linear": 1, "quadratic": 2, "cubic": 3, "quartic": 4}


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
    """The temperature a caption names ("… at 15 °C …", "… at `OATDegC` 15",
    "`OATDegC` = 15"), or None."""
    t = clean(cap)
    m = re.search(r"at (?:T = )?(-?[\d.]+) °C", t) or re.search(r"OATDegC`?\s*=?\s*(-?[\d.]+)", t)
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


def _caption_tol(cap):
    """Half a unit of the precision a caption states ("(to 0.1 ft)", "(kt, to 0.01)"), or None."""
    m = re.search(r"\bto (0\.0*1)\b(?! °C)", clean(cap))
    return dec(F(m.group(1)) / 2) if m else None


def _pre(b):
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


# --- shapes -------------------------------------------------------------------------

def shape_statement(b, curve, bp, source):
    b.add("shape", "%s.shape.%s" % (_pre(b), curve), source, curve=curve, bp=bp, order=b.descriptor.sum_order)


def ladder(b, table, step=10, only=None):
    """Breakpoint ladder: columns band (one band or a list), slots (when the
    table has no slot column, every slot of the band shares the ladder),
    breakpoints (a rule) and pieces per slot. One shape statement per curve
    of a band the chart holds; `only` (column words, cell text) keeps the rows
    of one chart of a table that lists two. Returns the breakpoints of every
    curve the table names, held here or not, for the caller to compare."""
    cap, header, rows = table
    cb, cr = column(header, "band"), column(header, "breakpoint")
    cp = column(header, "pieces")
    try:
        cs = column(header, "slot")
        cs = None if cs == cp else cs
    except KeyError:
        cs = None
    keep = (column(header, only[0]), only[1].lower()) if only else None
    desc = b.descriptor
    out = {}
    for r in rows:
        if keep and clean(r[keep[0]]).lower() != keep[1]:
            continue
        bp = breakpoint_rule(r[cr], step)
        slots = slot_list(r[cs]) if cs is not None else desc.slots
        for band in slot_list(r[cb]):
            if int(r[cp]) != len(bp) + 1:
                raise ValueError("band %d: %s pieces on %d breakpoints" % (band, r[cp], len(bp)))
            for s in slots:
                c = desc.curve(band, s)
                if c in out and out[c] != bp:
                    raise ValueError("band %d slot %d: two ladders, %s and %s" % (band, s, out[c], bp))
                out[c] = bp
                if band in desc.bands:
                    shape_statement(b, c, bp, "band %d, slot %d: breakpoints %s" % (band, s, clean(r[cr])))
    return out


def tops(b, table, grids, second_column="offset"):
    """Top-breakpoint table: per band (rows) and slot (columns) the top
    breakpoint M; the slots listed in the column named `second_column` use
    the second grid, the others the first. A curve's breakpoints are the
    values of its grid below M, then M."""
    cap, header, rows = table
    cb, co = column(header, "band"), column(header, second_column)
    slots = [(i, int(h)) for i, h in enumerate(header) if re.fullmatch(r"\d+", h.strip())]
    out = {}
    for r in rows:
        band = int(clean(r[cb]))
        second = set(slot_list(r[co]))
        for i, s in slots:
            top = F(num(r[i]))
            grid = grids[1] if s in second else grids[0]
            bp = [dec(g) for g in grid if F(g) < top] + [dec(top)]
            c = b.descriptor.curve(band, s)
            out[c] = bp
            if band not in b.descriptor.bands:
                continue  # a band another chart holds: the caller compares
            shape_statement(b, c, bp, "band %d, slot %d: breakpoints %s (top %s, %s grid)" % (
                band, s, ", ".join(bp), dec(top), "second" if s in second else "first"))
    return out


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


def set_shapes(b, table):
    """Breakpoints and piece degrees of rows by curve set: a row column and,
    per set, a column "<set> breakpoints" (a list, or "none") and "<set>
    degrees" (coldest piece first, apart by spaces), as many as pieces. One
    shape statement per curve."""
    cap, header, rows = table
    desc = b.descriptor
    cr = column(header, "row")
    cols = {}
    for i, h in enumerate(header):
        k = set_index(desc, h)
        if k is not None:
            cols.setdefault(k, {})["bp" if "breakpoint" in h.lower() else "deg"] = i
    for r in rows:
        slot = row_slot(desc, r[cr])
        for k, c in sorted(cols.items()):
            bp = [] if clean(r[c["bp"]]) == "none" else [num(x) for x in clean(r[c["bp"]]).split(",")]
            degrees = [int(x) for x in clean(r[c["deg"]]).split()]
            curve = desc.curve(None, slot, k)
            if len(degrees) != len(bp) + 1:
                raise ValueError("%s: %d degrees on %d breakpoints" % (curve, len(degrees), len(bp)))
            b.add("shape", "%s.shape.%s" % (_pre(b), curve), "%s row %s ft: breakpoints %s, degrees %s" % (
                desc.sets[k]["name"], clean(r[cr]), ", ".join(bp) or "none", " ".join(map(str, degrees))),
                curve=curve, bp=bp, degrees=degrees, order=desc.sum_order)


# --- telling values -------------------------------------------------------------------

def _stated(b, sid, field, v):
    """Whether statement `sid` is stated already; one stated with another `field` than v is a fault of the sheet."""
    same = [s for s in b.cat["statements"] if s["id"] == sid]
    if same and F(same[0][field]) != F(num(v)):
        raise ValueError("%s: %s and %s" % (sid, same[0][field], num(v)))
    return bool(same)

def value_statement(b, curve, x, v, source, tol):
    """One value statement; a value two tables both state is stated once, and
    two tables that disagree are a fault of the sheet."""
    sid = "%s.value.%s.t%s" % (_pre(b), curve, dec(F(num(x))))
    if _stated(b, sid, "value", v):
        return
    b.add("value", sid, source, curve=curve, x=num(x), value=num(v), tol=tol)


def weight_slot(desc, text):
    """The slot of a weight row named in `text` ("35650 lb", "35650"), or None."""
    m = re.fullmatch(r"(\d+)(?:\s*lb)?", clean(text).replace("`", ""))
    if not m or desc.row_kind != "weight" or int(m.group(1)) not in desc.row_values:
        return None
    return desc.slots[desc.row_values.index(int(m.group(1)))]


def _column_points(header, desc, at, band):
    """(column, band, [temperatures]) of every value column of a slot table:
    "−40 °C" (in `band`), "1000" or "Band 6000 (ft)" (at `at`), "0 ft, 15 °C"
    or "0 ft, −40, −20 and 0 °C" (a band and its temperatures)."""
    out = []
    for i, h in enumerate(header):
        t = clean(h)
        m = re.fullmatch(r"(\d+) ft, ((?:-?[\d.]+(?:, | and ))*-?[\d.]+) °C", t)
        if m:
            if int(m.group(1)) in desc.bands:  # else a band another chart holds
                out.append((i, int(m.group(1)), re.split(r", | and ", m.group(2))))
            continue
        m = re.fullmatch(r"(-?[\d.]+) °C", t)
        if m:
            out.append((i, band, [m.group(1)]))
            continue
        m = re.fullmatch(r"(?:[Bb]and )?(\d+)(?: \(ft\))?", t)
        if m and int(m.group(1)) in desc.bands:
            out.append((i, int(m.group(1)), [at]))
    return out


def values(b, table, at=None, band=None, tol=None):
    """A telling-value table, in one of these layouts found from its header:
    slots (rows) by bands (columns named by the band, "1000" or "Band 6000
    (ft)") at temperature `at`; slots by temperatures (columns "−40 °C") in
    band `band`; slots by band and temperature (columns "0 ft, 15 °C", or
    "0 ft, −40, −20 and 0 °C" for one value at three temperatures); bands
    (rows) with the slots' values in one cell, space-separated, at `at`;
    bands (rows) by weight rows (columns "35650"), at `at` or at the row's
    temperature ("OAT (°C)" column); bands (rows) by slots (columns "1" …
    "16") at `at`; temperatures (rows "OAT (°C)" or "T (°C)") by slots or by
    weight rows in band `band` (else the caption's); rows ("Row (ft)") of
    the curve set the caption names by temperatures. A "Weight (lb)" column
    must name each slot's row."""
    cap, header, rows = table
    tol = tol or b.descriptor.tol("value")
    desc = b.descriptor
    at = at if at is not None else caption_at(cap)
    band = band if band is not None else caption_curve(cap)[0]
    first = header[0].lower()
    cols = [int(h) for h in header[1:]] if all(re.fullmatch(r"\d+", h.strip()) for h in header[1:]) else None
    by_temp = first.startswith("oat") or first.startswith("t (")
    if by_temp:  # one band across temperature: the caption may name it "0 ft" and state the values' precision
        band = band if band is not None else caption_band(cap)
        tol = _caption_tol(cap) or tol
    if cols and len(cols) > 1 and (cols == desc.slots or (by_temp and cols == desc.row_values)):
        # rows: bands, or temperatures of `band`; columns: slots, or the rows' weights
        cols = list(desc.slots)
        for r in rows:
            if first.startswith("band"):
                bd, x = int(clean(r[0])), at
            else:
                bd, x = band, num(clean(r[0]))
            if bd not in desc.bands:
                continue  # a band another chart holds
            for s, v in zip(cols, r[1:]):
                value_statement(b, desc.curve(bd, s), x, v, "band %d at %s degC, slot %d" % (bd, x, s), tol)
        return
    if first.startswith("row"):  # rows of a curve set (named in the caption) by temperatures
        k = set_index(desc, cap) or 0
        points = _column_points(header, desc, at, band)
        for r in rows:
            s = row_slot(desc, r[0])
            for i, _, temps in points:
                for x in temps:
                    c = desc.curve(None, s, k)
                    value_statement(b, c, x, r[i], "%s at %s degC" % (c, x), tol)
        return
    weights = [(i, weight_slot(desc, h)) for i, h in enumerate(header) if i and weight_slot(desc, h) is not None]
    if first.startswith(("t (", "oat")) and weights:  # temperatures (rows) by weight rows, in the caption's band
        if band not in desc.bands:
            return  # a band another chart holds
        for r in rows:
            x = num(clean(r[0]))
            for i, s in weights:
                value_statement(b, desc.curve(band, s), x, r[i], "band %d at %s degC, slot %d" % (band, x, s), tol)
        return
    if first.startswith("band"):
        ct = next((i for i, h in enumerate(header) if i and clean(h).lower().startswith(("oat", "t ("))), None)
        for r in rows:
            bd = int(re.fullmatch(r"(\d+)(?: ft)?", clean(r[0])).group(1))
            if bd not in desc.bands:
                continue  # a band another chart holds
            if weights:
                cells = [(s, r[i]) for i, s in weights]
            else:
                vals = clean(r[1]).split()
                if len(vals) != len(desc.slots):
                    raise ValueError("band %d: %d values" % (bd, len(vals)))
                cells = list(zip(desc.slots, vals))
            if bd not in desc.bands:
                continue  # a band another chart holds
            x = num(clean(r[ct])) if ct is not None else at  # a temperature column: each row at its own
            for s, v in cells:
                value_statement(b, desc.curve(bd, s), x, v, "band %d at %s degC, slot %d" % (bd, x, s), tol)
        return
    cs = column(header, "slot")
    cw = next((i for i, h in enumerate(header) if h.lower().startswith("weight")), None)
    points = _column_points(header, desc, at, band)
    for r in rows:
        s = int(r[cs])
        if cw is not None and weight_slot(desc, r[cw]) != s:
            raise ValueError("slot %d: the table's row %s is not the descriptor's" % (s, r[cw]))
        for i, bd, temps in points:
            for x in temps:
                value_statement(b, desc.curve(bd, s), x, r[i], "band %d at %s degC, slot %d" % (bd, x, s), tol)


def interp_terms(desc, band, w, x):
    """The weight interpolation between rows (the end segments extended) at
    weight w: combo terms over the two rows it falls between."""
    ws = desc.row_values
    k = next((k for k in range(len(ws) - 1) if ws[k] >= w >= ws[k + 1]), 0 if w > ws[0] else len(ws) - 2)
    hi, lo = F(ws[k]), F(ws[k + 1])
    f = (F(w) - lo) / (hi - lo)
    return [{"curve": desc.curve(band, desc.slots[k]), "x": x, "weight": dec(f)},
            {"curve": desc.curve(band, desc.slots[k + 1]), "x": x, "weight": dec(1 - f)}]


def result(b, band, w, x, v, source, tol=None):
    """The chart's result after the weight interpolation at weight w and
    temperature x: a row's value at a weight row (checked against any table
    stating it), else a combo of the two rows around w (the end segments
    extended)."""
    desc = b.descriptor
    tol = tol or desc.tol("value")
    s = weight_slot(desc, str(w))
    if s is not None:
        value_statement(b, desc.curve(band, s), x, v, source, tol)
    else:
        b.add("combo", "%s.result.b%d.w%d.t%s" % (_pre(b), band, w, dec(F(num(x)))), source,
              terms=interp_terms(desc, band, w, num(x)), value=num(v), tol=tol)


def results(b, table, at=None, tol=None):
    """A table of the chart's result after the weight interpolation, at
    temperature `at` (else the caption's): bands (rows "0" or "Band 0") by
    weights (columns "35650 lb", "35650" after a `GrossWeightLb` corner), or
    weights (rows "35650 lb") by bands (columns "0", "1000"). At a weight row
    the result is that row's value (a value statement, checked against any
    other table stating it); between rows it is their interpolation (a combo
    statement)."""
    cap, header, rows = table
    desc = b.descriptor
    tol = tol or desc.tol("value")
    at = at if at is not None else caption_at(cap)
    cells = []
    col_w = [(i, re.fullmatch(r"(\d+)(?: lb)?", clean(h))) for i, h in enumerate(header) if i]
    if all(m for _, m in col_w) and not all(int(m.group(1)) in desc.bands for _, m in col_w):
        for r in rows:
            bd = int(re.fullmatch(r"(?:[Bb]and )?(\d+)", clean(r[0])).group(1))
            cells += [(bd, int(m.group(1)), r[i]) for i, m in col_w]
    else:
        for r in rows:
            w = int(re.fullmatch(r"(\d+) lb", clean(r[0])).group(1))
            cells += [(int(clean(h)), w, r[i]) for i, h in enumerate(header) if i]
    for bd, w, v in cells:
        if bd not in desc.bands:
            continue  # a band another chart holds
        s = weight_slot(desc, str(w))
        src = "band %d at %s degC, %d lb: %s after the weight interpolation" % (bd, at, w, clean(v))
        if s is not None:
            value_statement(b, desc.curve(bd, s), at, v, src, tol)
        else:
            b.add("combo", "%s.result.b%d.w%d.t%s" % (_pre(b), bd, w, dec(F(num(at)))), src,
                  terms=interp_terms(desc, bd, w, num(at)), value=num(v), tol=tol)


def value_lists(b, text, lead, tol=None):
    """Telling values written as a list under a lead line ("Values at 15 °C,
    slots 0 to 16:"): one line per band, "- Band 0: 6541.3, 6457, …"; the
    temperature is the lead line's."""
    desc = b.descriptor
    tol = tol or desc.tol("value")
    lines = clean(text).split("\n")
    start = next(i for i, l in enumerate(lines) if lead.lower() in l.lower())
    at = caption_at(lines[start])
    n = 0
    for line in lines[start + 1:]:
        m = re.fullmatch(r"- [Bb]and (\d+): (.*?)\.?", line.strip())
        if not m and (n or line.strip()):
            break
        if not m:
            continue
        bd, vals = int(m.group(1)), [v.strip() for v in m.group(2).split(",")]
        if len(vals) != len(desc.slots):
            raise ValueError("band %d: %d values" % (bd, len(vals)))
        for s, v in zip(desc.slots, vals):
            value_statement(b, desc.curve(bd, s), at, v, "band %d at %s degC, slot %d" % (bd, at, s), tol)
        n += 1
    if not n:
        raise KeyError("no band values under %r" % lead)


# --- piece lists ------------------------------------------------------------------------

_BELOW = (r"T\s*<\s*(-?[\d.]+)", r"below\s+(-?[\d.]+)")
_BETWEEN = (r"(-?[\d.]+)\s*<=\s*T\s*<\s*(-?[\d.]+)", r"(-?[\d.]+)\s+to\s+below\s+(-?[\d.]+)",
            r"(-?[\d.]+)\s+to\s+(-?[\d.]+)")
_ABOVE = (r"T\s*>=\s*(-?[\d.]+)", r"(-?[\d.]+)\s*<=\s*T", r"(-?[\d.]+)\s+and\s+above")


def interval(text):
    """(lo, hi) of an interval text, None for an open end: "T < −50", "−50 ≤ T
    < −40", "T ≥ 35" or "35 ≤ T", "below −30", "−30 to −15", "20 and above"."""
    t = clean(text)
    for pats, make in ((_BELOW, lambda m: (None, m.group(1))), (_BETWEEN, lambda m: (m.group(1), m.group(2))),
                       (_ABOVE, lambda m: (m.group(1), None))):
        for p in pats:
            m = re.fullmatch(p, t)
            if m:
                return make(m)
    raise ValueError("interval %r" % text)


_ABSENT = ("none", "-", "")


def worded_powers(text, var):
    """ "0.06 x T squared - 0.002666667 x T cubed + 0.2 x T" -> the written powers."""
    t = re.sub(r"\s*x\s*%s\s+squared" % var, "·%s²" % var, text)
    t = re.sub(r"\s*x\s*%s\s+cubed" % var, "·%s³" % var, t)
    return re.sub(r"\s*x\s*%s\b" % var, "·%s" % var, t)


def pieces(b, table, curve, var="T", shape=True):
    """A curve's piece list: an interval column and a polynomial column, in
    ascending order. One piece statement per row and, with `shape`, the
    curve's shape (breakpoints and degrees) from the intervals."""
    cap, header, rows = table
    ci = column(header, "°C") if any("°C" in h for h in header) else 0
    coef_cols = [(i, int(h.strip()[1])) for i, h in enumerate(header) if re.fullmatch(r"\s*c\d\s*", h)]
    index_col = [i for i, h in enumerate(header) if "piece" in h.lower() and all(re.fullmatch(r"\d+", r[i].strip())
                                                                               for r in rows)]
    cp = 1 - ci if len(header) == 2 else [i for i in range(len(header)) if i != ci and i not in index_col][-1]
    bp, degrees = [], []
    for i, r in enumerate(rows):
        lo, hi = interval(r[ci])
        if (lo is None) != (i == 0) or (hi is None) != (i == len(rows) - 1):
            raise ValueError("%s: intervals out of order at %r" % (curve, r[ci]))
        if hi is not None:
            bp.append(num(hi))
        if coef_cols:  # a column per coefficient
            coefs = {p: num(r[k]) for k, p in coef_cols if clean(r[k]) not in _ABSENT and F(num(r[k])) != 0} or {0: "0"}
            text = ", ".join("c%d %s" % (p, num(r[k])) for k, p in coef_cols if clean(r[k]) not in _ABSENT)
        else:
            coefs, order = poly(worded_powers(re.sub(r"\s*\(.*\)$", "", r[cp]), var), var)
            text = clean(r[cp])
        degrees.append(max(coefs))
        b.add("piece", "%s.piece.%s.%d" % (_pre(b), curve, i), "%s, %s: %s" % (curve, clean(r[ci]), text),
              curve=curve, index=i, coefs={"c%d" % p: v for p, v in sorted(coefs.items())})
    stated = [s for s in b.cat["statements"] if s["kind"] == "shape" and s["curve"] == curve]
    if stated and [F(x) for x in stated[0]["bp"]] != [F(x) for x in bp]:
        raise ValueError("%s: the piece list's breakpoints %s, the shape's %s" % (curve, bp, stated[0]["bp"]))
    if stated and stated[0].get("degrees") and stated[0]["degrees"] != degrees:
        raise ValueError("%s: the piece list's degrees %s, the shape's %s" % (curve, degrees, stated[0]["degrees"]))
    if shape and not stated:
        b.add("shape", "%s.shape.%s" % (_pre(b), curve), "%s: breakpoints %s" % (curve, ", ".join(bp)), curve=curve,
              bp=bp, degrees=degrees, order=b.descriptor.sum_order, given=True)
    return bp


def given_curve(b, curve, items, source):
    """A curve given in full: items [(upper breakpoint or None, {power:
    literal})] in ascending order. Piece statements and the curve's shape
    (breakpoints and degrees); a shape already stated must be the same."""
    bp = [num(hi) for hi, _ in items[:-1]]
    if any(hi is None for hi, _ in items[:-1]) or items[-1][0] is not None:
        raise ValueError("%s: only the last piece is open" % curve)
    for i, (_, coefs) in enumerate(items):
        b.add("piece", "%s.piece.%s.%d" % (_pre(b), curve, i), "%s in full, piece %d" % (source, i), curve=curve,
              index=i, coefs={"c%d" % p: v for p, v in sorted(coefs.items())})
    stated = [x for x in b.cat["statements"] if x["kind"] == "shape" and x["curve"] == curve]
    if stated:
        if [F(x) for x in stated[0]["bp"]] != [F(x) for x in bp]:
            raise ValueError("%s: the piece list's breakpoints %s, the shape's %s" % (curve, bp, stated[0]["bp"]))
        return bp
    degrees = [max([p for p, v in c.items() if F(v) != 0] or [0]) for _, c in items]
    b.add("shape", "%s.shape.%s" % (_pre(b), curve), "%s: breakpoints %s" % (source, ", ".join(bp) or "none"),
          curve=curve, bp=bp, degrees=degrees, order=b.descriptor.sum_order, given=True)
    return bp


def _coef_list(text, named):
    """ "136, -0.2" -> {0: "136", 1: "-0.2"}; a text in `named` (a piece the
    sheet gives elsewhere, "the quartic above") -> its coefficients."""
    t = clean(text)
    if t in named:
        return dict(enumerate(named[t]))
    return {k: num(v) for k, v in enumerate(t.split(","))}


_SUPER = str.maketrans("\u207b\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079", "-0123456789")


def coef_literals(text):
    """A coefficient list as the prose writes it ("126.1, −0.18232, 4.8951 ×
    10⁻⁶") -> decimal strings, exponents as "e-06"."""
    out = []
    for part in clean(text).split(","):
        m = re.fullmatch(r"\s*(-?[\d.]+)\s*\u00d7\s*10(\S+)\s*", part)
        out.append(num("%se%s" % (m.group(1), m.group(2).translate(_SUPER))) if m else num(part))
    return out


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


_OPEN = r"(?:else|otherwise|always|none)"


def piece_rows(b, table, named=None):
    """Curves in full, one per row: the curve ("0, row 7", "0 ft, 35650 lb")
    and its pieces in ascending order, apart by ";" or "·", each "< b: c0, c1,
    …" or "T < b: c0, …", the last "else: …" ("otherwise", "always")."""
    cap, header, rows = table
    named = named or {}
    out = {}
    held = set(b.descriptor.curves())
    for r in rows:
        curve = curve_named(b.descriptor, r[0])
        if curve not in held:
            continue  # a band another chart holds
        items = []
        for part in re.split(r"\s*[;\u00b7]\s*", clean(r[1])):
            m = re.fullmatch(r"(?:T\s*)?<\s*(-?[\d.]+):\s*(.*)", part) or re.fullmatch(_OPEN + r"():\s*(.*)", part)
            items.append((m.group(1) or None, _coef_list(m.group(2), named)))
        out[curve] = given_curve(b, curve, items, clean(r[0]))
    return out


def piece_columns(b, table):
    """Curves in full, one per column (headed "Band 0, slot 16"): per cell
    "upper breakpoint: c0, c1, c2", the last "none: …"."""
    cap, header, rows = table
    out = {}
    held = set(b.descriptor.curves())
    for i, h in enumerate(header):
        curve = curve_named(b.descriptor, h)
        if curve not in held:
            continue  # a band another chart holds
        items = []
        for r in rows:
            if i < len(r) and clean(r[i]):
                m = re.fullmatch(r"(-?[\d.]+|none):\s*(.*)", clean(r[i]))
                items.append((None if m.group(1) == "none" else m.group(1), _coef_list(m.group(2), {})))
        out[curve] = given_curve(b, curve, items, clean(h))
    return out


def top_rules(b, table, grid, departs=()):
    """Top breakpoints by band: per row a cell "slots 0–2: 35; 3: 40; 4–16:
    45" naming every slot once. A curve's breakpoints are the grid's below its
    top, then the top. A curve given in full keeps its listed breakpoints,
    which must be the rule's unless it is one of `departs` (the sheet says it
    departs from the rule), whose top must still be the table's. Returns
    {curve: breakpoints} for every band of the table (a band another chart
    holds gets no statement: the caller compares)."""
    cap, header, rows = table
    desc = b.descriptor
    cb, ct = column(header, "band"), column(header, "top")
    given = {x["curve"]: x["bp"] for x in b.cat["statements"] if x["kind"] == "shape"}
    out = {}
    for r in rows:
        band = int(clean(r[cb]))
        seen = []
        for part in clean(r[ct]).split(";"):
            slots, top = part.rsplit(":", 1)
            top = F(num(top))
            for s in slot_list(re.sub(r"^\s*slots?\s*", "", slots)):
                seen.append(s)
                c = desc.curve(band, s)
                bp = [dec(g) for g in grid if F(g) < top] + [dec(top)]
                if c in given:
                    if [F(x) for x in given[c]] != [F(x) for x in bp] and (c not in departs or F(given[c][-1]) != top):
                        raise ValueError("%s: breakpoints %s given, %s by the top %s" % (c, given[c], bp, dec(top)))
                    out[c] = given[c]
                    continue
                out[c] = bp
                if band in desc.bands:
                    shape_statement(b, c, bp, "band %d, slot %d: breakpoints %s (top %s)" % (band, s, ", ".join(bp), dec(top)))
        if sorted(seen) != desc.slots:
            raise ValueError("band %d: top breakpoints for slots %s" % (band, seen))
    return out


def _slot_entries(cell):
    """ "slot 0: 25; slots 1–2: 30, 35; slots 3 to 9: none" -> [(slots, text)]."""
    out = []
    for part in clean(cell).split(";"):
        m = re.fullmatch(r"\s*slots? ([\d\s,and-]+?)(?: have their own grid instead)?: (.*?)\s*", part)
        out.append((slot_list(m.group(1)), m.group(2), "own grid" in part))
    return out


def shared_breakpoints(b, table):
    """Breakpoints by band: those every slot has (a column "of every slot",
    "slots 0–9: …" when only some share them) and those each slot adds (a
    column "further … by slot": "slot 0: 25; slots 1–2: 30; …", "none", or
    "slots 10–16 have their own grid instead: …"), every slot named once.
    One shape statement per curve of a band the chart holds; returns
    {curve: breakpoints} of every band of the table."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cs, cf = column(header, "band"), column(header, "every slot"), column(header, "further")
    out = {}
    for r in rows:
        band = int(clean(r[cb]))
        m = re.fullmatch(r"slots? ([\d\s,and-]+?): (.*)", clean(r[cs]))
        common_slots, common = (slot_list(m.group(1)), m.group(2)) if m else (desc.slots, clean(r[cs]))
        common = breakpoint_rule(common)
        seen = []
        for slots, text, own in _slot_entries(r[cf]):
            for x in slots:
                seen.append(x)
                if own:
                    bp = breakpoint_rule(text)
                elif x in common_slots:
                    bp = common + ([] if text == "none" else breakpoint_rule(text))
                    bp = [dec(v) for v in sorted({F(v) for v in bp})]
                else:
                    raise ValueError("band %d slot %d: no breakpoints of its own and none shared" % (band, x))
                c = desc.curve(band, x)
                out[c] = bp
                if band in desc.bands:
                    shape_statement(b, c, bp, "band %d, slot %d: breakpoints %s" % (band, x, ", ".join(bp)))
        if sorted(seen) != desc.slots:
            raise ValueError("band %d: breakpoints for slots %s" % (band, sorted(seen)))
    return out


def same_breakpoints(desc, ours, theirs, source):
    """The bands a chart shares with another (`desc.shared_bands`): both
    sheets must give every slot the same breakpoints ({curve: breakpoints}
    as the layout adapters return them)."""
    for band in desc.shared_bands:
        for s in desc.slots:
            c = desc.curve(band, s)
            if ours[c] != theirs[c]:
                raise ValueError("band %d slot %d: breakpoints %s here, %s in %s" % (band, s, ours[c], theirs[c],
                                                                                     source))


def listed_breakpoints(desc, text, lead):
    """Breakpoint lists written under a lead line, one bullet each: "- band
    6000, slots 10 to 16: −50, −40, …;" -> {curve: breakpoints}."""
    lines = clean(text).split("\n")
    start = next(i for i, l in enumerate(lines) if lead.lower() in l.lower())
    out = {}
    for line in lines[start + 1:]:
        m = re.fullmatch(r"\s*- [Bb]and (\d+), slots? (.*?): (.*?)[;.]?", line)
        if not m and (out or line.strip()):
            break
        if not m:
            continue
        for x in slot_list(m.group(2)):
            out[desc.curve(int(m.group(1)), x)] = breakpoint_rule(m.group(3))
    if not out:
        raise KeyError("no breakpoint lists under %r" % lead)
    return out


def _mark_cell(b, c, value, source):
    """A cell holding the off-chart mark: one constant piece, no breakpoint,
    given in full (a designer keeps it as written)."""
    b.add("shape", "%s.shape.%s" % (_pre(b), c), source, curve=c, bp=[], order=b.descriptor.sum_order, given=True)
    b.add("piece", "%s.piece.%s.0" % (_pre(b), c), source, curve=c, index=0, coefs={"c0": value})


def top_columns(b, table, grid, lists=None):
    """Top (last) breakpoints by band (rows) and slot (columns "0" … "16"): a
    curve's breakpoints are the grid's below its top, then the top; a cell
    "list" takes its curve's list from `lists`, a cell "mark" holds one of the
    descriptor's off-chart marks (a constant of the mark's value). Returns
    {curve: breakpoints} of every band of the table (a band another chart
    holds gets no statement: the caller compares)."""
    cap, header, rows = table
    desc = b.descriptor
    cb = column(header, "band")
    slots = [(i, int(h) if int(h) in desc.slots else weight_slot(desc, h)) for i, h in enumerate(header)
             if re.fullmatch(r"\d+", h.strip())]  # columns by slot, or by the slot's weight row
    marks = {desc.curve(m["band"], x): m["value"] for m in desc.marks for x in m["slots"]}
    lists = dict(lists or {})
    out = {}
    for r in rows:
        band = int(clean(r[cb]))
        for i, x in slots:
            c = desc.curve(band, x)
            cell = clean(r[i])
            held = band in desc.bands
            if cell == "mark":
                if c not in marks:
                    raise ValueError("%s: a mark in the table, none in the descriptor" % c)
                out[c] = []
                if held:
                    _mark_cell(b, c, marks.pop(c), "band %d, slot %d: the off-chart mark" % (band, x))
                continue
            if cell == "list":
                bp = lists.pop(c)
                how = "its own list"
            elif c in lists:  # a curve with its own list, which must end at the table's top
                bp = lists.pop(c)
                if F(bp[-1]) != F(num(cell)):
                    raise ValueError("%s: its list ends at %s, the table gives %s" % (c, bp[-1], cell))
                how = "its own list"
            else:
                top = F(num(cell))
                bp = [dec(g) for g in grid if F(g) < top] + [dec(top)]
                how = "top %s" % dec(top)
            out[c] = bp
            if held:
                shape_statement(b, c, bp, "band %d, slot %d: breakpoints %s (%s)" % (band, x, ", ".join(bp), how))
    left = sorted(marks) + sorted(lists)
    if left:
        raise ValueError("stated but not in the table: %s" % left)
    return out


def breakpoint_lists(desc, table):
    """Curves with breakpoint lists of their own, one per row: columns band,
    slot ("7 (30000 lb)", the weight row checked against the descriptor's)
    and breakpoints ("−50, −35, −25"). Returns {curve: breakpoints}."""
    cap, header, rows = table
    cb, cs, cr = column(header, "band"), column(header, "slot"), column(header, "breakpoints")
    out = {}
    for r in rows:
        m = re.fullmatch(r"(\d+)(?: \((\d+) lb\))?", clean(r[cs]))
        s = int(m.group(1))
        if m.group(2) and weight_slot(desc, m.group(2)) != s:
            raise ValueError("slot %d: the table's row %s lb is not the descriptor's" % (s, m.group(2)))
        out[desc.curve(int(clean(r[cb])), s)] = [num(x) for x in clean(r[cr]).split(",")]
    return out


def piece_bullets(b, text, lead, var="T"):
    """A curve's pieces written as bullets (or numbered items, "1. T < 10:
    133.") under a lead line naming the curve ("Second example: band 14000,
    slot 4 …", "the 29000-lb row … of the 0-ft band"): "- T < −50: 30.25·T +
    9724.5;", "- −50 ≤ T < −40: …", "- T ≥ −40: …". Read as a piece list."""
    lines = text.split("\n")
    start = next(i for i, l in enumerate(lines) if lead.lower() in l.lower())
    rows = []
    for line in lines[start + 1:]:
        m = re.fullmatch(r"\s*(-|\d+\.) (.*?): (.*?)[;.]?\s*", line)
        if m and rows and (m.group(1) != "-") != numbered:
            break  # a bullet after numbered items (or the other way) is no piece of the curve
        if not m and (rows or line.strip()):
            break
        if m:
            numbered = m.group(1) != "-"
            rows.append([m.group(2), m.group(3)])
    band, slot = caption_curve(lines[start])
    band = band if band is not None else caption_band(lines[start])
    if slot is None:  # "the 29000-lb row"
        slot = weight_slot(b.descriptor, re.search(r"(\d+)-lb row", lines[start]).group(1))
    c = b.descriptor.curve(band, slot)
    if c not in b.descriptor.curves():
        return None  # a band another chart holds
    return pieces(b, (lines[start], ["T (°C)", "piece"], rows), c, var)


def curve_values(b, table, curve, tol=None):
    """One curve's values by temperature: a row "T (°C)" and a row of values,
    each held to half a unit of its last written decimal (a whole number to
    `tol`, else the chart's value tolerance)."""
    cap, header, rows = table
    tol = F(tol or b.descriptor.tol("value"))
    for x, v in zip(header[1:], rows[0][1:]):
        d = len(num(v).split(".")[1]) if "." in num(v) else 0
        t = dec(F(1, 2 * 10 ** d) if d else tol)
        value_statement(b, curve, num(x), v, "%s at %s degC: %s" % (curve, num(x), num(v)), t)


def half_unit(lit):
    """Half a unit of the last decimal of a literal ("44.94" -> 0.005), at
    most 0.005: an onset in whole degrees or tenths is held to 0.005 too."""
    d = len(lit.split(".")[1]) if "." in lit else 0
    return dec(min(F(1, 2 * 10 ** d), F(1, 200)))


def _row_pair(desc, band, text):
    """ "35000 over 35450 lb", "row 2 over row 1", "slot 3 over slot 2" ->
    (lighter curve, heavier curve)."""
    m = re.search(r"(?:row |slot )?(\d+) over (?:the )?(?:row |slot )?(\d+)( lb)?", text)
    a, c = m.group(1), m.group(2)
    if m.group(3):
        a, c = weight_slot(desc, a), weight_slot(desc, c)
    return desc.curve(band, int(a)), desc.curve(band, int(c))


def caption_window(cap):
    """The temperature window a caption names ("between −50 and 55 °C",
    "Over −50 to +50 °C", "from -50 to +50 °C"), or None."""
    m = re.search(r"(?:[Bb]etween|[Ff]rom|[Oo]ver) (-?\+?[\d.]+) (?:and|to) (-?\+?[\d.]+) °C", clean(cap))
    return (num(m.group(1)), num(m.group(2))) if m else None


def inversions(b, table, lo=None, hi=None, complete=False, interpretation=None, foot="0.5"):
    """Places where a lighter row gives more than the next heavier row, by
    band. A cell lists them apart by ";": "35000 over 35450 lb" with the
    onset in a column "for T above" or in the entry ("44.94 °C: …", "row 2
    over row 1: above 40, 2", "13 over 12 and 16 over 15 above 51", "…: from
    -40 to -32.11, 1.5625"), "none" for none; an example column ("45 °C: 160
    vs 159", the lighter row first) and a difference in the entry ("(87 ft
    more at 50 °C)") are values. Each place: the lighter row strictly above
    the heavier one from its onset (to its end, else to hi). With `complete`,
    every other neighbouring pair of the band keeps its order from lo to hi,
    the listed ones up to the onset (an onset is taken to half a unit of its
    last decimal, at least 0.005 degC). An excess in whole units is held to
    `foot` ("0.4999": a figure to the nearest foot, which an exact half foot
    above it would round past). Returns the places (band, lighter, heavier,
    onset, end)."""
    cap, header, rows = table
    desc = b.descriptor
    if lo is None or hi is None:
        lo, hi = caption_window(cap)
    cb = column(header, "band")
    places = []
    ch = next((i for i, h in enumerate(header) if re.match(r"longer than|heavier row", h.lower())), None)
    if ch is not None:  # a place per row: the lighter and the heavier row, the onset, the excess at a temperature
        _inversion_rows(b, table, ch, places, hi, foot)
        rows = []
    co = next((i for i, h in enumerate(header) if h.lower().startswith("for t above")), None)
    cl = next((i for i, h in enumerate(header) if i not in (cb, co) and any(w in h.lower() for w in (
        "over", "above", "faster than"))), None)
    ce = next((i for i, h in enumerate(header) if h.lower().startswith("example")), None)
    for r in rows:
        band = int(clean(r[cb]))
        if band not in desc.bands:
            continue  # a band another chart holds: its own sheet lists it there
        for part in clean(r[cl]).split(";"):
            part = part.strip()
            if not part or part.startswith("none"):
                continue
            end = None
            m = re.match(r"(-?[\d.]+) °C:", part)
            if co is not None:
                onset = num(clean(r[co]))
            elif m:
                onset = num(m.group(1))
            else:
                m = re.search(r"(?::\s*|\s)(?:above (-?[\d.]+)|from (-?[\d.]+) to (-?[\d.]+)|between (-?[\d.]+) °C "
                              r"and (-?[\d.]+))", part)
                onset = num(m.group(1) or m.group(2) or m.group(4))
                end = num(m.group(3) or m.group(5)) if (m.group(3) or m.group(5)) else None
            tol = half_unit(onset)
            top = dec(F(end) - F(half_unit(end))) if end else hi
            src = "band %d: %s" % (band, part)
            for pair in re.findall(r"(?:row |slot )?\d+ over (?:the )?(?:row |slot )?\d+(?: lb)?", part):
                light, heavy = _row_pair(desc, band, pair)
                places.append((band, light, heavy, onset, end, tol))
                b.add("pair_order", "%s.inversion.%s.%s" % (_pre(b), light, heavy), src, pairs=[[heavy, light]],
                      lo=onset, hi=top, tol=tol, exceptions=[{"pair": [heavy, light], "from": onset,
                                                             "reversed": True, "gap": tol}])
            m = re.search(r"\(by at most (-?[\d.]+) \w+\)", part)
            if m and end:  # a short stretch: the lighter row's lead over it
                b.add("pair_within", "%s.lead.%s.%s" % (_pre(b), light, heavy), src, pairs=[[light, heavy]],
                      lo=onset, hi=end, max=num(m.group(1)))
            m = re.search(r"\((-?[\d.]+) \w+ more at (-?[\d.]+) °C\)", part)
            if m:
                b.add("combo", "%s.excess.%s.%s" % (_pre(b), light, heavy), src,
                      terms=[{"curve": light, "x": num(m.group(2)), "weight": "1"},
                             {"curve": heavy, "x": num(m.group(2)), "weight": "-1"}],
                      value=num(m.group(1)), tol=half_unit(m.group(1)) if "." in m.group(1) else foot)
            if ce is not None and clean(r[ce]):
                m = re.fullmatch(r"(-?[\d.]+) °C: (-?[\d.]+) vs (-?[\d.]+)", clean(r[ce]))
                for c, v in ((light, m.group(2)), (heavy, m.group(3))):
                    value_statement(b, c, m.group(1), v, "%s, example at %s degC" % (src, m.group(1)), desc.tol("value"))
    for band in desc.bands if complete else []:
        pairs = [[desc.curve(band, s), desc.curve(band, t)] for s, t in zip(desc.slots, desc.slots[1:])]
        here = [p for p in places if p[0] == band]
        exc = [{"pair": [h, l], "from": o, **({"to": e} if e else {})} for _, l, h, o, e, _ in here]
        tol = max([F(t) for *_, t in here] + [F(0)])
        st = b.add("pair_order", "%s.weight_order.b%d" % (_pre(b), band),
                   "band %d: no lighter row above the next heavier one from %s to %s degC but the listed places" % (
                       band, lo, hi), pairs=pairs, lo=lo, hi=hi, tol=dec(tol), exceptions=exc)
        if interpretation:
            st["interpretation"] = interpretation
    return [p[:5] for p in places]


def _row_cell(desc, text):
    """The slot a cell names: "3, 34000" (slot and weight row, which must
    agree) or "35450" (a weight row)."""
    m = re.fullmatch(r"(\d+), (\d+)", clean(text))
    if m:
        if weight_slot(desc, m.group(2)) != int(m.group(1)):
            raise ValueError("slot %s is not the %s-lb row" % m.groups())
        return int(m.group(1))
    return weight_slot(desc, text)


def _inversion_rows(b, table, ch, places, hi, foot="0.5"):
    """The layout of one place per row (see inversions): a lighter row
    column, the heavier row (column `ch`), "From (°C)" and optionally
    "Excess at 45 °C (ft)", the lighter row's lead there."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cf = column(header, "band"), column(header, "from")
    cl = next(i for i, h in enumerate(header) if i not in (cb, ch, cf) and "row" in h.lower())
    cx = next((i for i, h in enumerate(header) if h.lower().startswith("excess")), None)
    at = caption_at(header[cx]) if cx is not None else None
    for r in rows:
        band = int(clean(r[cb]))
        light, heavy = _row_cell(desc, r[cl]), _row_cell(desc, r[ch])
        if desc.slots.index(heavy) != desc.slots.index(light) - 1:
            raise ValueError("band %d: slot %d is not the next heavier row of slot %d" % (band, heavy, light))
        if band not in desc.bands and band not in desc.shared_bands:
            continue  # a band another chart holds, which its own sheet does not name
        onset = num(clean(r[cf]))
        tol = half_unit(onset)
        lc, hc = desc.curve(band, light), desc.curve(band, heavy)
        src = "band %d: slot %d above slot %d from %s degC" % (band, light, heavy, onset)
        places.append((band, lc, hc, onset, None, tol))
        b.add("pair_order", "%s.inversion.%s.%s" % (_pre(b), lc, hc), src, pairs=[[hc, lc]], lo=onset, hi=hi,
              tol=tol, exceptions=[{"pair": [hc, lc], "from": onset, "reversed": True, "gap": tol}])
        if cx is not None:
            v = num(clean(r[cx]))
            b.add("combo", "%s.excess.%s.%s" % (_pre(b), lc, hc), "%s, by %s at %s degC" % (src, v, at),
                  terms=[{"curve": lc, "x": at, "weight": "1"}, {"curve": hc, "x": at, "weight": "-1"}],
                  value=v, tol=half_unit(v) if "." in v else foot)


def band_extremes(b, table, lo, hi, tol=None):
    """Columns "Smallest, −50 °C (slot 16)" and "Largest, +50 °C" (the cell
    "10035 (slot 0)") by band: each a value of that slot at that temperature
    and, over [lo, hi], the band's least and greatest value."""
    cap, header, rows = table
    desc = b.descriptor
    tol = tol or desc.tol("value")
    cb = column(header, "band")
    cols = []
    for i, h in enumerate(header):
        m = re.match(r"(smallest|largest), (-?\+?[\d.]+) °C(?: \(slot (\d+)\))?", clean(h), re.I)
        if m:
            cols.append((i, m.group(1).lower(), num(m.group(2)), m.group(3)))
    for r in rows:
        band = int(clean(r[cb]))
        if band not in desc.bands:
            continue  # a band another chart holds
        got = {}
        for i, what, x, slot in cols:
            m = re.fullmatch(r"(-?[\d.]+)(?: \(slot (\d+)\))?", clean(r[i]))
            s = int(m.group(2) or slot)
            value_statement(b, desc.curve(band, s), x, m.group(1), "band %d: the %s value, slot %d at %s degC" % (
                band, what, s, x), tol)
            got[what] = num(m.group(1))
        sid = "%s.extent.b%d" % (_pre(b), band)
        same = [x for x in b.cat["statements"] if x["id"] == sid]
        if same:  # stated by two tables: they must agree
            if (F(same[0]["min"]), F(same[0]["max"])) != (F(got["smallest"]), F(got["largest"])):
                raise ValueError("%s: %s..%s and %s..%s" % (sid, same[0]["min"], same[0]["max"], got["smallest"],
                                                              got["largest"]))
            continue
        b.add("value_extent", sid, "band %d: from %s to %s over %s..%s degC" % (
            band, got["smallest"], got["largest"], lo, hi), curves=[desc.curve(band, s) for s in desc.slots],
            lo=lo, hi=hi, min=got["smallest"], max=got["largest"])


# --- census tables -------------------------------------------------------------------------

def _places(text):
    """ "cubic: slot 7 on [10, 25)", "cubic: slots 0 and 3 on [−35, −20), slot
    4 on [−30, −15)" -> (degree, [(slot, lo, hi)]); "quadratic" -> (2, [])."""
    t = clean(text)
    word = t.split(":")[0].strip()
    deg = DEGREE_WORDS[word]
    out = []
    for slots, lo, hi in re.findall(r"slots? ((?:\d+(?:, | and | to |-)?)+) on \[(-?[\d.]+), (-?[\d.]+)\)", t):
        out += [(s, lo, hi) for s in slot_list(slots)]
    return deg, out


def _degree_counts(words, cell):
    """ "constant / linear / quadratic" and "30 / 57 / 9" -> {"0": 30, …}."""
    degs = [DEGREE_WORDS[w.strip()] for w in words.split("/")]
    counts = [int(n) for n in cell.split("/")]
    if len(degs) != len(counts):
        raise ValueError("%d degrees, %d counts in %r" % (len(degs), len(counts), cell))
    return {str(d): n for d, n in zip(degs, counts)}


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


def last_breakpoints(desc, band, cell):
    """A band's last breakpoints, heaviest row first: "10, 10, 15, then 35 for
    slots 8 to 16", "…, then 35 for the rows 28000 to 21000 lb", "mark for
    35650 to 35000 lb, then −40, −30, …" -> {slot: last or "mark"}."""
    t = clean(cell)
    out, slots = {}, list(desc.slots)
    m = re.match(r"mark for (.*?) lb, then ", t)
    if m:
        for x, _ in weight_rows(desc, m.group(1)):
            out[x] = "mark"
        t = t[m.end():]
    m = re.search(r",? then (-?[\d.]+) for (?:slots (\d+) to (\d+)|(?:the rows )?(\d+) to (\d+)(?: lb)?)$", t)
    rest = []
    if m:
        if m.group(2):
            rest = list(range(int(m.group(2)), int(m.group(3)) + 1))
        else:
            rest = [x for x, _ in weight_rows(desc, "%s to %s" % (m.group(4), m.group(5)))]
        t = t[:m.start()]
    free = [x for x in slots if x not in out and x not in rest]
    vals = [num(v) for v in t.split(",")]
    if len(vals) != len(free):
        raise ValueError("band %d: %d last breakpoints for %d rows" % (band, len(vals), len(free)))
    out.update(zip(free, vals))
    out.update({x: num(m.group(1)) for x in rest})
    return out


def census(b, table, step=5, window=None, merge_equal=False, grid=None, lists=None, tag=None, foot="0.5"):
    """A census table by band: its breakpoint union (a rule or the list), the
    count of breakpoints, the pieces per slot ("3 to 7", "3–6 (78)": fewest
    and most, and the band's total), the band's pieces ("62") and by degree
    (a column "Constant / linear / quadratic …" or "Pieces: constant / …"
    holding "96: 30 / 57 / 9 / 0 / 0"; the counts must add up to the total),
    the highest degree with the places of its pieces, the slots holding
    pieces of a degree ("Slots with cubic pieces"), the rows constant at
    every temperature ("30000 lb: 144; …" or "none"), the slots without a
    breakpoint ("Constant slots": "1, 4", "0 to 8"), the degrees that occur
    (their highest), the pieces of a degree counted ("Quadratic pieces") or
    placed ("Cubic pieces (slot: range, °C)": "14 and 16: −10 to 5; …") and
    the band's range ("103 to 150", over `window`), its lowest and highest
    breakpoint where no union is given (`bp_range`). With `merge_equal` the
    counts take neighbouring pieces of one polynomial once. With `grid`, a
    column "Last breakpoint …" listing every row gives the shapes (the grid's
    breakpoints below the last, then the last; a curve of `lists` its own
    list, a "mark" row the descriptor's mark); `tag` sets the ids of a
    second table stating a band (another chart's sheet) apart; a value in
    whole units is held to `foot` (see `inversions`)."""
    cap, header, rows = table
    desc = b.descriptor
    pre = _pre(b) + (".%s" % tag if tag else "")
    cb = column(header, "band")
    marks = {desc.curve(m["band"], x): m["value"] for m in desc.marks for x in m["slots"]}
    unions, lists = {}, dict(lists or {})
    for r in rows:
        band = int(re.fullmatch(r"(\d+)(?: ft)?", clean(r[cb])).group(1))
        if band not in desc.bands:
            continue  # a band another chart holds: its statements are there
        curves = [desc.curve(band, s) for s in desc.slots if desc.curve(band, s) not in marks]  # marks aside
        fields, more = {}, []
        shapes = {}
        for i, h in enumerate(header):
            h_ = clean(h).lower()
            cell = clean(r[i])
            if i == cb:
                continue
            if h_.startswith("breakpoint") or re.fullmatch(r"(?:oat )?breakpoints(?: of the band)?(?: \(°c\))?", h_):
                m = re.fullmatch(r"as band (\d+)", cell)
                fields["bp_union"] = list(unions[int(m.group(1))]) if m else breakpoint_rule(cell, step)
                unions[band] = fields["bp_union"]
            elif h_.startswith("last breakpoint of the"):  # one row's last breakpoint
                s_ = weight_slot(desc, re.search(r"(\d+)-lb row", h_).group(1))
                more.append(("curve_frames", None, [[desc.curve(band, s_), None, num(cell), None]]))
            elif h_.startswith("last breakpoint"):  # every row's, on the grid's rule
                for x, last in last_breakpoints(desc, band, cell).items():
                    c = desc.curve(band, x)
                    if last == "mark":
                        if c not in marks:
                            raise ValueError("%s: a mark in the table, none in the descriptor" % c)
                        _mark_cell(b, c, marks[c], "band %d, slot %d: the off-chart mark" % (band, x))
                        continue
                    bp = lists.pop(c) if c in lists else [dec(g) for g in grid if F(g) < F(last)] + [last]
                    if F(bp[-1]) != F(last):
                        raise ValueError("%s: its list ends at %s, the table gives %s" % (c, bp[-1], last))
                    shapes[c] = bp
                    shape_statement(b, c, bp, "band %d, slot %d: breakpoints %s (last %s)" % (band, x, ", ".join(bp), last))
            elif re.match(r"(lowest|highest) breakpoint", h_) and "bp_union" not in fields:
                # only the band's lowest and highest breakpoint, no union: the least and greatest over its rows
                fields.setdefault("bp_range", [None, None])[h_.startswith("highest")] = num(cell)
            elif h_.startswith("highest breakpoint") and "bp_union" in fields:
                if F(num(cell)) != F(fields["bp_union"][-1]):
                    raise ValueError("band %d: highest breakpoint %s, the union's %s" % (band, cell,
                                                                                     fields["bp_union"][-1]))
            elif re.match(r"at (-?[\d.]+) °c, (\d+)-lb row to (\d+)-lb row", h_):
                m = re.match(r"at (-?[\d.]+) °c, (\d+)-lb row to (\d+)-lb row", h_)
                vals = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", cell).groups()
                for w, v in zip(m.groups()[1:], vals):
                    c = desc.curve(band, weight_slot(desc, w))
                    value_statement(b, c, m.group(1), v, "band %d, %s lb at %s degC: %s" % (band, w, m.group(1), v),
                           half_unit(v) if "." in v else foot)
            elif h_.startswith("rows with a"):  # the rows holding pieces of a degree, "(two)": two of them
                deg = DEGREE_WORDS[re.search(r"rows with an? (\w+)", h_).group(1)]
                held = [] if cell.startswith("none") else weight_rows(desc, cell)
                fields.setdefault("degrees", {})[str(deg)] = sum(n for _, n in held)
                more.append(("degree_places", "rows with %s pieces" % h_.split()[3], {
                    "degree": deg, "listed": [desc.curve(band, x) for x, _ in held]}))
            elif re.search(r"(?:from (-?[\d.]+) to (-?[\d.]+) °c|from the band's lowest to its highest "
                           r"breakpoint|at (-?[\d.]+) °c|(-?[\d.]+) °c to the highest breakpoint)", h_) and \
                    re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", cell):
                # the least and greatest value of the band's rows over a window (marks aside)
                w = re.search(r"from (-?[\d.]+) to (-?[\d.]+) °c", h_)
                one = re.search(r"\bat (-?[\d.]+) °c", h_)
                hot = re.search(r"(-?[\d.]+) °c to the highest breakpoint", h_)
                if w:
                    lo_, hi_ = w.groups()
                elif one:
                    lo_ = hi_ = one.group(1)
                elif hot:
                    lo_, hi_ = hot.group(1), fields["bp_union"][-1] if "bp_union" in fields else None
                else:
                    lo_, hi_ = fields["bp_union"][0], fields["bp_union"][-1]
                if hi_ is None:
                    hi_ = num(clean(r[column(header, "highest breakpoint")]))
                m = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", cell)
                more.append(("value_extent", h_, {"lo": num(lo_), "hi": num(hi_), "min": num(m.group(1)),
                                                  "max": num(m.group(2))}))
            elif h_ == "count":
                if int(cell) != len(fields["bp_union"]):
                    raise ValueError("band %d: %s breakpoints counted, %d listed" % (band, cell,
                                                                                  len(fields["bp_union"])))
            elif h_ == "pieces" or h_.startswith("pieces:") or "/" in h_:
                m = re.fullmatch(r"(?:(\d+)(?::\s*|$))?([\d\s/]*)", cell)
                if m.group(1):
                    fields["pieces"] = int(m.group(1))
                if "/" in h_:
                    fields["degrees"] = _degree_counts(re.sub(r"^pieces:\s*", "", h_), m.group(2))
                    if "pieces" in fields and sum(fields["degrees"].values()) != fields["pieces"]:
                        raise ValueError("band %d: %s pieces by degree, %d in all" % (
                            band, fields["degrees"], fields["pieces"]))
            elif h_.startswith("constant slots"):
                listed = [desc.curve(band, x) for x in slot_list(cell)]
                more.append(("constant_slots", None, listed))
            elif h_ == "degrees":
                fields["max_degree"] = max(int(x) for x in cell.split(","))
            elif re.match(r"(constant|linear|quadratic|cubic|quartic)( pieces|$)", h_):
                deg = DEGREE_WORDS[h_.split()[0]]
                if re.fullmatch(r"\d+", cell):
                    fields.setdefault("degrees", {})[str(deg)] = int(cell)
                else:  # "slot: range" places, apart by ";": "14 and 16: −10 to 5"
                    places = [] if cell.startswith("none") else [
                        (x, lo_, hi_) for part in cell.split(";")
                        for slots_, lo_, hi_ in [re.fullmatch(r"\s*(.*?): (-?[\d.]+) to (-?[\d.]+)\s*", part).groups()]
                        for x in slot_list(slots_)]
                    fields.setdefault("degrees", {})[str(deg)] = len(places)
                    more.append(("degree_places", "%s pieces" % h_.split()[0], {
                        "degree": deg, "pieces": [[desc.curve(band, x), lo_] for x, lo_, _ in places]}))
                    for x, lo_, hi_ in places:
                        more.append(("piece_between_degree", None, (desc.curve(band, x), lo_, hi_, deg)))
            elif h_.startswith("slots constant"):
                fields["constant"] = [] if cell.startswith("none") else [
                    {"curve": desc.curve(band, weight_slot(desc, w)), "value": num(v)}
                    for w, v in (part.split(":") for part in cell.split(";"))]
            elif h_.startswith("range"):
                m = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", cell)
                more.append(("value_extent", None, {"lo": window[0], "hi": window[1], "min": num(m.group(1)),
                                                    "max": num(m.group(2))}))
            elif h_.startswith("pieces per slot") or h_.startswith("pieces per curve"):
                m = re.fullmatch(r"(\d+)\s*(?:to|-)\s*(\d+)(?:\s*\((\d+)\))?", cell)
                fields["bp_count"] = [int(m.group(1)) - 1, int(m.group(2)) - 1]
                if m.group(3):
                    fields["pieces"] = int(m.group(3))
            elif h_.startswith("highest degree"):
                deg, places = _places(cell)
                fields["max_degree"] = deg
                if places:  # a bare "quadratic" names the degree, not where its pieces lie
                    more.append(("degree_places", "%s pieces" % cell.split(":")[0], {
                        "degree": deg, "pieces": [[desc.curve(band, s), lo] for s, lo, _ in places]}))
                for s, lo, hi in places:
                    more.append(("piece_between_degree", None, (desc.curve(band, s), lo, hi, deg)))
            elif h_.startswith("slots with"):
                deg = DEGREE_WORDS[re.search(r"slots with (\w+)", h_).group(1)]
                more.append(("degree_places", "slots with %s" % re.search(r"slots with (.*)", h_).group(1), {
                    "degree": deg, "listed": [desc.curve(band, s) for s in slot_list(cell)]}))
        if shapes:  # the shapes the rows give must give the stated union and piece counts
            got = sorted({F(x) for bp in shapes.values() for x in bp})
            if "bp_union" in fields and got != [F(x) for x in fields["bp_union"]]:
                raise ValueError("band %d: the rows' breakpoints %s, the union %s" % (
                    band, [dec(x) for x in got], fields["bp_union"]))
            n = sorted(len(bp) for bp in shapes.values())
            if "bp_count" in fields and [n[0], n[-1]] != fields["bp_count"]:
                raise ValueError("band %d: %d to %d pieces by the rows, %d to %d stated" % (
                    band, n[0] + 1, n[-1] + 1, fields["bp_count"][0] + 1, fields["bp_count"][1] + 1))
        src = "band %d: %s" % (band, "; ".join("%s %s" % (h, clean(c)) for h, c in zip(header[1:], r[1:])))
        if merge_equal:  # the sheet counts neighbouring pieces of one polynomial once
            fields["merge_equal"] = True
        b.add("census", "%s.census.b%d" % (pre, band), src, curves=curves, **fields)
        for kind, what, f in more:
            if kind == "constant_slots":  # exactly these curves without a breakpoint: one constant
                if f:
                    b.add("breakpoint_count", "%s.constant.b%d" % (pre, band), "band %d: constant slots" % band,
                          curves=f, count=0)
                b.add("census", "%s.sloped.b%d" % (pre, band), "band %d: every other slot has breakpoints" %
                      band, curves=[c for c in curves if c not in f], min_bp=1)
            elif kind == "value_extent":
                sid = "%s.extent.b%d" % (pre, band)
                if what and f["lo"] == f["hi"]:
                    sid += ".t%s" % f["lo"]
                b.add("value_extent", sid, "band %d: from %s to %s over %s..%s degC" % (
                    band, f["min"], f["max"], f["lo"], f["hi"]), curves=curves, **f)
            elif kind == "curve_frames":
                b.add("curve_frames", "%s.frame.%s" % (pre, f[0][0]), "band %d: the %s row's last breakpoint %s" %
                      (band, f[0][0], f[0][2]), frames=f)
            elif kind == "degree_places":
                b.add("degree_places", "%s.degree%d.b%d" % (pre, f["degree"], band), "band %d: %s" % (band, what),
                      curves=curves, **f)
            else:
                c, lo, hi, deg = f
                b.add("piece_span", "%s.span.%s.t%s" % (pre, c, lo), "%s: a piece of degree %d on [%s, %s)" % (
                    c, deg, lo, hi), curve=c, lo=lo, hi=hi, degree=deg)
    if lists:
        raise ValueError("breakpoint lists of curves the table does not give: %s" % sorted(lists))


def falling_ends(b, table, reached=False):
    """Light rows whose last piece falls: columns band, rows ("27000 to 21000",
    "22000 and 21000"), from (the last breakpoint) and fall ("7 to 10", "2.4",
    ft per degC): each row's last piece a line from that breakpoint whose
    slope lies between the negated falls. With `reached`, the falls are the
    rows' own: "7 to 10" the least and the greatest of them, "2.8 and 3.2"
    each of the two rows' in turn; and the table lists every row whose last
    piece falls: no other row's (the marks aside) falls."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cr, cf = column(header, "band"), column(header, "rows"), column(header, "from")
    cs = column(header, "fall")
    listed = []
    for r in rows:
        band = int(clean(r[cb]))
        if band not in desc.bands:
            continue  # a band another chart holds
        curves = [desc.curve(band, x) for x, _ in weight_rows(desc, r[cr])]
        listed += curves
        falls = [num(v) for v in re.split(r" to | and ", clean(r[cs]))]
        src = "band %d, %s lb: the last piece falls %s ft per degC from %s degC" % (band, clean(r[cr]),
                                                                                    clean(r[cs]), clean(r[cf]))
        b.add("end_slope_rule", "%s.falling_end.b%d" % (_pre(b), band), src, curves=curves, end="last",
              slope=[dec(-F(falls[-1])), dec(-F(falls[0]))])
        b.add("curve_frames", "%s.falling_end_bp.b%d" % (_pre(b), band), src,
              frames=[[c, None, num(clean(r[cf])), None] for c in curves])
        if reached and len(falls) == 2 and " and " in clean(r[cs]) and len(curves) == 2:
            for c, v in zip(curves, falls):
                b.add("end_slope", "%s.falling_end.%s" % (_pre(b), c), "%s: %s ft per degC for %s" % (src, v, c),
                      curve=c, end="last", slope=dec(-F(v)), bp=num(clean(r[cf])))
        elif reached and len(falls) == 2:
            b.add("end_slope_range", "%s.falling_end_range.b%d" % (_pre(b), band), "%s, the least and the greatest "
                  "fall" % src, curves=curves, last=[dec(-F(falls[-1])), dec(-F(falls[0]))])
    if reached:
        marks = {desc.curve(m["band"], x) for m in desc.marks for x in m["slots"]}
        others = [c for c in desc.curves() if c not in listed and c not in marks]
        b.add("end_slope_rule", "%s.falling_end.others" % _pre(b), "the last piece of no other row falls (the table "
              "lists the rows whose last piece falls)", curves=others, end="last", slope=["0", None])


def entries(b, table, inputs, outputs, fixed=None, tol=None, keep=None, interpretation=None):
    """Whole-procedure results, one case per row: columns named by their
    variable (`PressAltFt` (ft)); `inputs` names the input columns,
    `outputs` {variable: procedure} the results this chart states (other
    result columns are other charts'), `fixed` the inputs every row shares,
    `tol` {variable: a tolerance, or a function of the written value},
    `keep(inputs)` the rows it states (the others are another chart's)."""
    cap, header, rows = table
    names = [clean(h).replace("`", "").split()[0] for h in header]
    ins = [(names.index(n), n) for n in inputs]
    for r in rows:
        inputs = dict(fixed or {})
        inputs.update({n: num(clean(r[i])) for i, n in ins})
        if keep and not keep(inputs):
            continue
        for i, n in enumerate(names):
            if n not in outputs:
                continue
            v = num(clean(r[i]))
            t = (tol or {}).get(n, b.descriptor.tol("value"))
            t = t(v) if callable(t) else t
            key = ".".join("%s%s" % (k[0].lower(), dec(F(x))) for k, x in sorted(inputs.items()))
            b.add("entry", "%s.entry.%s.%s" % (_pre(b), n, key), "%s at %s: %s" % (
                outputs[n], ", ".join("%s %s" % (k, x) for k, x in inputs.items()), v),
                procedure=outputs[n], inputs=inputs, output=n, value=v, tol=t,
                **({"interpretation": interpretation} if interpretation else {}))


def piece_prose(b, curve, text, var="T"):
    """A curve's pieces written as prose, coldest first, apart by ";": "129
    for T < 0", "125 below −5 °C", "129 + 0.2·T on [0, 5)", "126 from 0 °C",
    "114 + 0.6·T from 35 (up)": each piece's upper end is where the next one
    starts, and a stated end must be that start. Piece statements and the
    curve's shape."""
    parts = []
    for part in [p.strip() for p in clean(text).rstrip(".").split(";") if p.strip()]:
        m = (re.fullmatch(r"(.*?) (?:for %s < |below )(-?[\d.]+)(?: °C)?" % var, part) or
             re.fullmatch(r"(.*?) on \[(-?[\d.]+), (-?[\d.]+)\)", part) or
             re.fullmatch(r"(.*?) from (-?[\d.]+)(?: °C)?(?: up)?", part))
        if not m:
            raise ValueError("%s: cannot read the piece %r" % (curve, part))
        g = m.groups()
        lo, hi = (None, g[1]) if len(g) == 2 and (" < " in part or " below " in part) else \
            ((g[1], g[2]) if len(g) == 3 else (g[1], None))
        coefs, _ = poly(g[0].replace("·", "·"), var)
        parts.append((lo, hi, coefs))
    items = []
    for i, (lo, hi, coefs) in enumerate(parts):
        nxt = parts[i + 1][0] if i + 1 < len(parts) else None
        if hi is not None and nxt is not None and F(num(hi)) != F(num(nxt)):
            raise ValueError("%s: a piece ends at %s, the next starts at %s" % (curve, hi, nxt))
        items.append((nxt if nxt is not None else (None if i + 1 == len(parts) else hi), coefs))
    return given_curve(b, curve, items, "%s: %s" % (curve, clean(text)))


def marks(b):
    """The descriptor's off-chart marks as statements: each marked cell one
    constant piece of the mark's value, no breakpoint."""
    desc = b.descriptor
    for m in desc.marks:
        for x in m["slots"]:
            _mark_cell(b, desc.curve(m["band"], x), m["value"], "band %d, slot %d: the constant %s at every "
                       "temperature" % (m["band"], x, m["value"]))


def weight_curve(desc, band, lb):
    """The curve of a band's weight row."""
    return desc.curve(band, weight_slot(desc, str(lb)))


# --- breakpoint bullets ----------------------------------------------------------------

def _slots_named(desc, text):
    """ "slots 8, 9 and 11 to 16", "slot 10" -> [slots]."""
    return slot_list(re.sub(r"^\s*slots?\s+", "", text))


def breakpoint_bullets(b, text):
    """Breakpoints written per band as bullets: "- Band 0 (all: −50, …, 45).
    Every curve [but slots 4 and 16]: −50, …, 10. Further: slots 0 to 2: 20,
    25; slot 3: 20, 30; slots 0 and 1 none. Slot 4 uses …; slot 16 uses …
    (…)." ("all: as band 8000" takes that band's list). A curve has the
    common breakpoints and its further ones, or the list it uses instead;
    every slot is named once and the band's curves together have exactly its
    listed breakpoints. One shape statement per curve of a band the chart
    holds; returns {curve: breakpoints} of every band."""
    desc = b.descriptor
    out, alls = {}, {}
    for line in clean(text).split("\n"):
        m = re.fullmatch(r"\s*- [Bb]and (\d+) \(all: (.*?)\)\. (.*)", line)
        if not m:
            continue
        band = int(m.group(1))
        same = re.fullmatch(r"as band (\d+)", m.group(2))
        alls[band] = alls[int(same.group(1))] if same else breakpoint_rule(m.group(2))
        rest = m.group(3)
        m = re.match(r"Every curve(?: but (slots? [\d\s,and]+?))?: (.*?)\. Further: (.*?)\.(?: (.*))?$", rest)
        if not m:
            raise ValueError("band %d: %r" % (band, rest))
        own = {}
        for part in re.split(r";\s*", m.group(4) or ""):
            part = part.strip().rstrip(".")
            if not part:
                continue
            u = re.fullmatch(r"[Ss]lots? ([\d\s,and]+?) (?:alone )?uses (.*?)(?: \(.*\))?", part)
            for x in slot_list(u.group(1)):
                own[x] = breakpoint_rule(u.group(2))
        but = _slots_named(desc, m.group(1)) if m.group(1) else []
        if sorted(but) != sorted(own):
            raise ValueError("band %d: slots %s have lists of their own, %s are excepted" % (band, sorted(own), but))
        common = breakpoint_rule(m.group(2))
        got = dict(own)
        for part in re.split(r";\s*", m.group(3)):
            f = re.fullmatch(r"\s*(slots? [\d\s,and to]+?)(?::\s*|\s+)(none|[-\d.,\s]+)\s*", part)
            if not f:
                raise ValueError("band %d: %r" % (band, part))
            extra = [] if f.group(2) == "none" else breakpoint_rule(f.group(2))
            for x in _slots_named(desc, f.group(1)):
                if x in got:
                    raise ValueError("band %d: slot %d named twice" % (band, x))
                got[x] = [dec(v) for v in sorted({F(v) for v in common + extra})]
        if sorted(got) != desc.slots:
            raise ValueError("band %d: breakpoints for slots %s" % (band, sorted(got)))
        union = sorted({F(v) for bp in got.values() for v in bp})
        if union != [F(v) for v in alls[band]]:
            raise ValueError("band %d: the curves' breakpoints %s, the band's %s" % (
                band, [dec(v) for v in union], alls[band]))
        for x in desc.slots:
            c = desc.curve(band, x)
            out[c] = got[x]
            if band in desc.bands:
                shape_statement(b, c, got[x], "band %d, slot %d: breakpoints %s%s" % (
                    band, x, ", ".join(got[x]), " (its own list)" if x in own else ""))
    if not alls:
        raise KeyError("no breakpoint bullets")
    return out


# --- weight order, one place per row or "A below B" lists ---------------------------------

def _band_of(cell):
    """ "2000", "low, 5000", "both, 6000" -> 2000, 5000, 6000."""
    return int(re.findall(r"\d+", clean(cell))[-1])


def inversion_place(b, band, light, heavy, onset, end, hi, src, places, gap=None):
    tol = half_unit(onset)
    top = dec(F(end) - F(half_unit(end))) if end else hi
    places.append((band, light, heavy, onset, end, tol))
    b.add("pair_order", "%s.inversion.%s.%s" % (_pre(b), light, heavy), src, pairs=[[heavy, light]],
          lo=onset, hi=top, tol=tol, exceptions=[{"pair": [heavy, light], "from": onset, "reversed": True,
                                                 "gap": gap or tol}])


def complete_order(b, places, lo, hi, interpretation, free=()):
    """Every other neighbouring pair of each band keeps its order on [lo, hi]
    (the listed ones up to their onset; `free`: (band, heavy, light, from, to)
    stretches where a pair may cross)."""
    desc = b.descriptor
    for band in desc.bands:
        pairs = [[desc.curve(band, s), desc.curve(band, t)] for s, t in zip(desc.slots, desc.slots[1:])]
        here = [p for p in places if p[0] == band and [p[2], p[1]] in pairs]
        exc = [{"pair": [h, l], "from": o, **({"to": e} if e else {})} for _, l, h, o, e, _ in here]
        exc += [{"pair": [h, l], "from": f, "to": t} for bd, h, l, f, t in free if bd == band]
        tol = max([F(t) for *_, t in here] + [F(0)])
        st = b.add("pair_order", "%s.weight_order.b%d" % (_pre(b), band),
                   "band %d: no lighter row above the next heavier one from %s to %s degC but the listed places" % (
                       band, lo, hi), pairs=pairs, lo=lo, hi=hi, tol=dec(tol), exceptions=exc)
        if interpretation:
            st["interpretation"] = interpretation


def inversion_rows(b, table, lo, hi, complete=False, interpretation=None):
    """Places where a lighter row lies above a heavier one, one per table
    row: a band column ("2000", "low, 5000"), the rows either in two columns
    ("Lighter row (lb)", "Above the heavier row (lb)") or in one ("35450 over
    35650"), the onset ("From (°C)", "Above (°C)": "−38.34 (to −31.66)" with
    an end) and optional differences lighter less heavier ("At 30 °C": "4", a
    dash where the lighter row is not higher). The rows need not be
    neighbours. Returns the places (band, lighter, heavier, onset, end)."""
    cap, header, rows = table
    desc = b.descriptor
    cb = column(header, "band")
    co = next(i for i, h in enumerate(header) if re.match(r"(from|above) \(°c\)", clean(h).lower()))
    two = any("lighter row (lb)" == clean(h).lower() for h in header)
    diffs = [(i, num(re.fullmatch(r"At (-?[\d.]+) °C", clean(h)).group(1))) for i, h in enumerate(header)
             if re.fullmatch(r"At (-?[\d.]+) °C", clean(h))]
    places = []
    for r in rows:
        band = _band_of(r[cb])
        if band not in desc.bands:
            continue  # a band another chart holds: its statements are there
        if two:
            light = desc.curve(band, weight_slot(desc, r[column(header, "lighter")]))
            heavy = desc.curve(band, weight_slot(desc, r[column(header, "heavier")]))
        else:
            light, heavy = _row_pair(desc, band, clean(r[column(header, "over")]) + " lb")
        m = re.fullmatch(r"(-?[\d.]+)(?: \(to (-?[\d.]+)\))?", clean(r[co]))
        onset, end = num(m.group(1)), (num(m.group(2)) if m.group(2) else None)
        src = "band %d: %s" % (band, "; ".join("%s %s" % (h, clean(c)) for h, c in zip(header[1:], r[1:])))
        inversion_place(b, band, light, heavy, onset, end, hi, src, places)
        for i, x in diffs:
            if clean(r[i]) in _ABSENT:
                continue
            b.add("combo", "%s.excess.%s.%s.t%s" % (_pre(b), light, heavy, x), src,
                  terms=[{"curve": light, "x": x, "weight": "1"}, {"curve": heavy, "x": x, "weight": "-1"}],
                  value=num(r[i]), tol=dec(2 * F(desc.tol("value"))))
    if complete:
        complete_order(b, places, lo, hi, interpretation)
    return [p[:5] for p in places]


def crossing_lists(b, table, lo, hi, free=(), interpretation=None):
    """Per band, heavier rows that fall below the next lighter row, apart by
    ";": "35450 below 35000 lb above 35 °C", "28000 below 27000 and 22000
    below 21000 above 56 °C": each pair equal at that temperature and the
    lighter row strictly above from there to hi; every other neighbouring
    pair keeps its order on [lo, hi] (the listed ones up to their onset, the
    `free` stretches excepted). Returns the places."""
    cap, header, rows = table
    desc = b.descriptor
    cb = column(header, "band")
    cl = next(i for i, h in enumerate(header) if i != cb and "below" in h.lower())
    places = []
    for r in rows:
        band = _band_of(r[cb])
        if band not in desc.bands:
            continue  # a band another chart holds: its statements are there
        for part in clean(r[cl]).split(";"):
            part = part.strip()
            if not part or part.startswith("none"):
                continue
            onset = num(re.search(r"above (-?[\d.]+) °C", part).group(1))
            for hv, lt in re.findall(r"(\d+) below (\d+)", part):
                heavy, light = (desc.curve(band, weight_slot(desc, w)) for w in (hv, lt))
                src = "band %d: %s" % (band, part)
                inversion_place(b, band, light, heavy, onset, None, hi, src, places)
                b.add("meet", "%s.meet.%s.%s" % (_pre(b), light, heavy), src, a=light, b=heavy, x=onset,
                      tol=dec(2 * F(desc.tol("value"))))
    complete_order(b, places, lo, hi, interpretation, free)
    return [p[:5] for p in places]


# --- cells and running text read as data (for a builder's own statements) -------------------

COUNT_WORDS = ("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
               "twelve")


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


# --- statements a builder names itself (ids of its own) ----------------------------------------

def last_digit_tol(lit):
    """Half a unit of the last written decimal of a literal ("12.5" -> 0.05); a whole number is exact."""
    return "0" if "." not in lit else "0." + "0" * len(lit.split(".")[1]) + "5"


def neighbour_order(b, sid, source, rows, lo, hi, reversed_from=(), **kw):
    """Each row not below the next one (rows heaviest first) from lo to hi; a pair in `reversed_from`
    [(row, next row, T)] is reversed from T on."""
    b.add("pair_order", sid, source, pairs=[[h, l] for h, l in zip(rows, rows[1:])], lo=lo, hi=hi,
          exceptions=[{"pair": [h, l], "from": x, "reversed": True} for h, l, x in reversed_from], **kw)


def band_order(b, sid, source, pairs, lo, hi, tol, free=(), **kw):
    """Each [upper band's curve, lower band's curve] pair in order (the upper band not below) from lo to hi;
    a pair in `free` [(upper, lower, from, to)] is free from `from` to `to`, or reversed from `from` on where
    `to` reaches hi."""
    exc = []
    for u, l, a, z in free:
        exc.append(dict({"pair": [u, l], "from": a}, **({"reversed": True} if F(z) >= F(hi) else {"to": z})))
    b.add("pair_order", sid, source, pairs=pairs, lo=lo, hi=hi, tol=tol, exceptions=exc, **kw)


def implied_band_values(rows, step=1000):
    """[(altitude, result)] of an entry that interpolates linearly between the bands `step` apart around the
    altitude: the band values they imply, [(band, value, None)] for the results at a band (bands ascending),
    then [(band, value, (result, fraction))] for a result between two bands whose upper one is known."""
    at = {F(a): F(v) for a, v in rows if F(a) % step == 0}
    out = [(int(a), dec(v), None) for a, v in sorted(at.items())]
    for a, v in rows:
        low, f = F(a) // step * step, F(a) % step / step
        if f and low + step in at:
            out.append((int(low), dec((F(v) - f * at[low + step]) / (1 - f)), (v, f)))
    return out


# --- a value below a breakpoint, and one whole-procedure result, read from prose ----------------------

def below(b, curve, x, v, source, tol=None):
    """The piece below breakpoint x, just under it (`CHART.below.CURVE.tX`): stated once; two readings that
    disagree are a fault of the sheet."""
    sid = "%s.below.%s.t%s" % (_pre(b), curve, dec(F(num(x))))
    if _stated(b, sid, "below", v):
        return
    b.add("breakpoint", sid, source, curve=curve, x=num(x), below=num(v), tol=tol or b.descriptor.tol("value"))


def entry(b, procedure, inputs, output, v, source, tol=None):
    """One result of `procedure` at `inputs` {variable: literal}, named as `entries` names a table row's."""
    key = ".".join("%s%s" % (k[0].lower(), dec(F(x))) for k, x in sorted(inputs.items()))
    b.add("entry", "%s.entry.%s.%s" % (_pre(b), output, key), source, procedure=procedure, inputs=inputs,
          output=output, value=num(v), tol=tol or b.descriptor.tol("value"))


# Old names, kept until the imports are rewritten.
_complete_order = complete_order
_given = given_curve
_half_unit = half_unit
_interp_terms = interp_terms
_place = inversion_place
_shape = shape_statement
_value = value_statement
_weight_rows = weight_rows
_worded_powers = worded_powers
