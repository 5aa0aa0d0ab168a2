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

from .sheet import MINUS, num, poly, tables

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


def breakpoint_rule(text, step=5):
    """The breakpoints a rule names, ascending, as decimal strings:
    "−50 to 30 by 10; 35", "−50; −35 to 25 by 10; 30, 40, 45", "every 5 from
    −50 to 45 except −45, −30, −10", "… ; and 46", "20..45", "−45..−15,
    −5..40", "10..45, 46" (a..b: every `step` from a to b)."""
    t = clean(text)
    out = set()
    m = re.match(r"every (\d+) from (-?[\d.]+) to (-?[\d.]+)(?: except ([-\d., ]+?))?(?:;|$)", t)
    if m:
        out |= set(_span(m.group(2), m.group(3), m.group(1)))
        if m.group(4):
            out -= {F(num(x)) for x in m.group(4).split(",")}
        t = t[m.end():]
    for part in re.split(r"[;,]", t):
        part = re.sub(r"^\s*and\s+", "", part).strip()
        if not part:
            continue
        m = re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+) by (\d+)", part) or re.fullmatch(r"(-?[\d.]+)\s*\.\.\s*(-?[\d.]+)()",
                                                                                     part)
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
             if all(any(w.lower() in h.lower() for h in t[1]) for w in header_words)
             and (caption is None or caption.lower() in t[0].lower())]
    if len(found) != 1:
        raise KeyError("%d tables with %s%s" % (len(found), header_words, " under %r" % caption if caption else ""))
    return found[0]


def caption_at(cap):
    """The temperature a caption names ("… at 15 °C …"), or None."""
    m = re.search(r"at (-?[\d.]+) °C", clean(cap))
    return m.group(1) if m else None


def caption_curve(cap):
    """(band, slot) a caption names ("band 0, slot 0", "Band 6000 at", "band 7000 slot 4",
    "`ChartSlot(1)` of band 0")."""
    t = clean(cap)
    band = re.search(r"[Bb]and (\d+)", t)
    slot = re.search(r"slot (\d+)", t) or re.search(r"Slot\((\d+)\)", t)
    return int(band.group(1)) if band else None, int(slot.group(1)) if slot else None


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

def _shape(b, curve, bp, source):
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
                    _shape(b, c, bp, "band %d, slot %d: breakpoints %s" % (band, s, clean(r[cr])))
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
            _shape(b, c, bp, "band %d, slot %d: breakpoints %s (top %s, %s grid)" % (
                band, s, ", ".join(bp), dec(top), "second" if s in second else "first"))
    return out


# --- telling values -------------------------------------------------------------------

def _value(b, curve, x, v, source, tol):
    """One value statement; a value two tables both state is stated once, and
    two tables that disagree are a fault of the sheet."""
    sid = "%s.value.%s.t%s" % (_pre(b), curve, dec(F(num(x))))
    same = [s for s in b.cat["statements"] if s["id"] == sid]
    if same:
        if F(same[0]["value"]) != F(num(v)):
            raise ValueError("%s: %s and %s" % (sid, same[0]["value"], num(v)))
        return
    b.add("value", sid, source, curve=curve, x=num(x), value=num(v), tol=tol)


def values(b, table, at=None, band=None, tol=None):
    """A telling-value table, in one of five layouts found from its header:
    slots (rows) by bands (columns named by the band) at temperature `at`;
    slots by temperatures (columns "−40 °C") in band `band`; bands (rows) with
    the slots' values in one cell, space-separated, at `at`; bands (rows) by
    slots or row weights (columns) at `at`; temperatures (rows) by slots or
    row weights in band `band`."""
    cap, header, rows = table
    tol = tol or b.descriptor.tol("value")
    desc = b.descriptor
    at = at if at is not None else caption_at(cap)
    band = band if band is not None else caption_curve(cap)[0]
    first = header[0].lower()
    slot_cols = all(re.fullmatch(r"\d+", h.strip()) for h in header[1:]) and len(header) > 2
    if slot_cols:  # rows: bands, or temperatures of `band`; columns: slots or the rows' weights
        cols = [int(h) for h in header[1:]]
        if cols == desc.row_values:
            cols = list(desc.slots)
        if cols != desc.slots:
            raise ValueError("%s: columns %s are neither the slots nor the rows" % (desc.chart, header[1:]))
        for r in rows:
            if first.startswith("band"):
                bd, x = int(clean(r[0])), at
            else:
                bd, x = band, num(clean(r[0]))
            if bd not in desc.bands:
                continue  # a band another chart holds
            for s, v in zip(cols, r[1:]):
                _value(b, desc.curve(bd, s), x, v, "band %d at %s degC, slot %d" % (bd, x, s), tol)
        return
    if first.startswith("band"):
        for r in rows:
            bd = int(clean(r[0]))
            vals = clean(r[1]).split()
            if len(vals) != len(desc.slots):
                raise ValueError("band %d: %d values" % (bd, len(vals)))
            for s, v in zip(desc.slots, vals):
                _value(b, desc.curve(bd, s), at, v, "band %d at %s degC, slot %d" % (bd, at, s), tol)
        return
    cs = column(header, "slot")
    temps = [(i, re.match(r"(-?[\d.]+)", clean(h)).group(1)) for i, h in enumerate(header) if "°C" in h]
    bands = [(i, int(h)) for i, h in enumerate(header) if re.fullmatch(r"\d+", h.strip()) and int(h) in desc.bands]
    for r in rows:
        s = int(r[cs])
        if temps:
            for i, x in temps:
                _value(b, desc.curve(band, s), x, r[i], "band %d at %s degC, slot %d" % (band, x, s), tol)
        else:
            for i, bd in bands:
                _value(b, desc.curve(bd, s), at, r[i], "band %d at %s degC, slot %d" % (bd, at, s), tol)


# --- piece lists ------------------------------------------------------------------------

_BELOW = (r"T\s*<\s*(-?[\d.]+)", r"below\s+(-?[\d.]+)")
_BETWEEN = (r"(-?[\d.]+)\s*<=\s*T\s*<\s*(-?[\d.]+)", r"(-?[\d.]+)\s+to\s+(-?[\d.]+)")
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


def pieces(b, table, curve, var="T", shape=True):
    """A curve's piece list: an interval column and a polynomial column, in
    ascending order. One piece statement per row and, with `shape`, the
    curve's shape (breakpoints and degrees) from the intervals."""
    cap, header, rows = table
    ci = column(header, "°C") if any("°C" in h for h in header) else 0
    cp = 1 - ci if len(header) == 2 else column(header, "piece")
    bp, degrees = [], []
    for i, r in enumerate(rows):
        lo, hi = interval(r[ci])
        if (lo is None) != (i == 0) or (hi is None) != (i == len(rows) - 1):
            raise ValueError("%s: intervals out of order at %r" % (curve, r[ci]))
        if hi is not None:
            bp.append(num(hi))
        coefs, order = poly(re.sub(r"\s*\(.*\)$", "", r[cp]), var)
        degrees.append(max(coefs))
        b.add("piece", "%s.piece.%s.%d" % (_pre(b), curve, i), "%s, %s: %s" % (curve, clean(r[ci]), clean(r[cp])),
              curve=curve, index=i, coefs={"c%d" % p: v for p, v in sorted(coefs.items())})
    stated = [s for s in b.cat["statements"] if s["kind"] == "shape" and s["curve"] == curve]
    if stated and [F(x) for x in stated[0]["bp"]] != [F(x) for x in bp]:
        raise ValueError("%s: the piece list's breakpoints %s, the shape's %s" % (curve, bp, stated[0]["bp"]))
    if shape and not stated:
        b.add("shape", "%s.shape.%s" % (_pre(b), curve), "%s: breakpoints %s" % (curve, ", ".join(bp)), curve=curve,
              bp=bp, degrees=degrees, order=b.descriptor.sum_order, given=True)
    return bp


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


def census(b, table, step=5):
    """A census table by band: its breakpoint union, the count of breakpoints,
    the pieces per slot ("3 to 7", "3–6 (78)": fewest and most, and the
    band's total), the highest degree with the places of its pieces, or the
    slots holding pieces of a degree ("Slots with cubic pieces")."""
    cap, header, rows = table
    desc = b.descriptor
    cb = column(header, "band")
    for r in rows:
        band = int(clean(r[cb]))
        curves = [desc.curve(band, s) for s in desc.slots]
        fields, more = {}, []
        for i, h in enumerate(header):
            h_ = h.lower()
            cell = clean(r[i])
            if i == cb:
                continue
            if h_.startswith("breakpoint"):
                fields["bp_union"] = breakpoint_rule(cell, step)
            elif h_ == "count":
                if int(cell) != len(fields["bp_union"]):
                    raise ValueError("band %d: %s breakpoints counted, %d listed" % (band, cell,
                                                                                  len(fields["bp_union"])))
            elif h_.startswith("pieces per slot"):
                m = re.fullmatch(r"(\d+)\s*(?:to|-)\s*(\d+)(?:\s*\((\d+)\))?", cell)
                fields["bp_count"] = [int(m.group(1)) - 1, int(m.group(2)) - 1]
                if m.group(3):
                    fields["pieces"] = int(m.group(3))
            elif h_.startswith("highest degree"):
                deg, places = _places(cell)
                fields["max_degree"] = deg
                more.append(("degree_places", "%s pieces" % cell.split(":")[0], {
                    "degree": deg, "pieces": [[desc.curve(band, s), lo] for s, lo, _ in places]}))
                for s, lo, hi in places:
                    more.append(("piece_between_degree", None, (desc.curve(band, s), lo, hi, deg)))
            elif h_.startswith("slots with"):
                deg = DEGREE_WORDS[re.search(r"slots with (\w+)", h_).group(1)]
                more.append(("degree_places", "slots with %s" % re.search(r"slots with (.*)", h_).group(1), {
                    "degree": deg, "listed": [desc.curve(band, s) for s in slot_list(cell)]}))
        src = "band %d: %s" % (band, "; ".join("%s %s" % (h, clean(c)) for h, c in zip(header[1:], r[1:])))
        b.add("census", "%s.census.b%d" % (_pre(b), band), src, curves=curves, **fields)
        for kind, what, f in more:
            if kind == "degree_places":
                b.add("degree_places", "%s.degree%d.b%d" % (_pre(b), f["degree"], band), "band %d: %s" % (band, what),
                      curves=curves, **f)
            else:
                c, lo, hi, deg = f
                b.add("piece_span", "%s.span.%s.t%s" % (_pre(b), c, lo), "%s: a piece of degree %d on [%s, %s)" % (
                    c, deg, lo, hi), curve=c, lo=lo, hi=hi, degree=deg)
