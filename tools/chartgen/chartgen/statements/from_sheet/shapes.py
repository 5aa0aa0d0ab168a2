"""Breakpoint layouts of the data sheets read into shape statements: ladders
of rules by band and slot, top breakpoints over stated grids (by band and
slot, or by band as slot rules), breakpoints by curve set, breakpoints every
slot of a band shares and those each slot adds (in a table or as bullets),
lists of a curve's own, and the cells that hold the off-chart mark."""
import re
from fractions import Fraction as F

from ...core.sheet import num
from .cells import breakpoint_rule, chart_prefix, clean, column, dec, row_slot, set_index, slot_list, weight_slot


def shape_statement(b, curve, bp, source):
    b.add("shape", "%s.shape.%s" % (chart_prefix(b), curve), source, curve=curve, bp=bp, order=b.descriptor.sum_order)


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
            b.add("shape", "%s.shape.%s" % (chart_prefix(b), curve), "%s row %s ft: breakpoints %s, degrees %s" % (
                desc.sets[k]["name"], clean(r[cr]), ", ".join(bp) or "none", " ".join(map(str, degrees))),
                curve=curve, bp=bp, degrees=degrees, order=desc.sum_order)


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


def mark_cell(b, c, value, source):
    """A cell holding the off-chart mark: one constant piece, no breakpoint,
    given in full (a designer keeps it as written)."""
    b.add("shape", "%s.shape.%s" % (chart_prefix(b), c), source, curve=c, bp=[], order=b.descriptor.sum_order,
          given=True)
    b.add("piece", "%s.piece.%s.0" % (chart_prefix(b), c), source, curve=c, index=0, coefs={"c0": value})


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
                    mark_cell(b, c, marks.pop(c), "band %d, slot %d: the off-chart mark" % (band, x))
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


def marks(b):
    """The descriptor's off-chart marks as statements: each marked cell one
    constant piece of the mark's value, no breakpoint."""
    desc = b.descriptor
    for m in desc.marks:
        for x in m["slots"]:
            mark_cell(b, desc.curve(m["band"], x), m["value"], "band %d, slot %d: the constant %s at every "
                       "temperature" % (m["band"], x, m["value"]))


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


_DEGREE = {"linear": 1, "quadratic": 2}


def _own_layout(text):
    """A bullet of a row's own layout: "breakpoints −50, …, 35; linear below
    −30 °C, quadratic from −30 to 10 °C, linear from 10 to 15 °C, quadratic
    from 15 to 25 and from 25 to 35 °C (or "from 5 to 15, 15 to 25 and 25 to
    35 °C"), linear from 35 °C" -> (breakpoints,
    degrees), or, for "the common layout with final pieces from 30 and 35 °C,
    except that the pieces from −50 to −40 and from −40 to −30 °C are both
    quadratic", ("common", finals, {lower end of a piece: degree})."""
    t = re.sub(r"\s+([,;])", r"\1", re.sub(r"\s*°C", "", clean(text)))
    m = re.match(r"the common layout with final pieces from (-?\d+)(?: and (-?\d+))?, except that the pieces (.*) "
                 r"are (?:both )?(linear|quadratic)", t)
    if m:
        finals = [v for v in m.groups()[:2] if v]
        los = re.findall(r"from (-?\d+) to -?\d+", m.group(3))
        return "common", finals, {F(lo): _DEGREE[m.group(4)] for lo in los}
    m = re.match(r"breakpoints ([-\d, ]+); (.*)", t)
    bp = [v.strip() for v in m.group(1).split(",")]
    edges = [None] + [F(v) for v in bp] + [None]  # piece i runs from edges[i] to edges[i + 1]
    degs = [None] * (len(bp) + 1)
    for part in re.split(r",\s*(?=linear|quadratic)", m.group(2).strip().rstrip(";")):
        word, rest = part.split(" ", 1)
        d = _DEGREE[word]
        lo_hi = []
        below = re.fullmatch(r"below (-?\d+) ?", rest)
        if below:
            lo_hi = [(None, F(below.group(1)))]
        else:
            for a, z in re.findall(r"(?:from |,\s*|and )(-?\d+)(?: to (-?\d+))?", rest):  # "from 5 to 15, 15 to 25"
                lo_hi.append((F(a), F(z) if z else None))
        for lo, hi in lo_hi:
            for i in range(len(degs)):
                a, z = edges[i], edges[i + 1]
                inside_lo = lo is None or (a is not None and a >= lo)
                inside_hi = hi is None or (z is not None and z <= hi)
                if inside_lo and inside_hi:
                    degs[i] = d
    if None in degs:
        raise ValueError("a layout that leaves pieces without a degree: %r" % text)
    return bp, degs


def final_pieces(b, table, text, census_table, merged=(), theirs=None):
    """Rows laid by a rule from where their final linear pieces begin (table
    columns: band, then one per weight row; a cell "F", or "F, F+5" for two
    final pieces, marked "q" where the piece from −40 to −30 °C is quadratic,
    "c" where the last piece is constant and "*" where the row has a layout
    of its own, given by a bullet "band B, W lb: …" of `text`): breakpoints −50, −40, −30, then every 10 °C from −20
    up to F (not F itself), then F and F + 5; linear below −30 °C (but the q
    piece), quadratic from −30 °C up to F, linear from F. Every row gives a
    shape statement with its degrees (a row another chart holds: none, the
    shapes are returned for the caller to compare). The rows together must
    give the census table's breakpoints and pieces by degree per band, with
    neighbours of one polynomial (`merged`: (curve, breakpoint)) counted once.
    `theirs`: the descriptor of the chart whose table this is, read by the
    chart that shares a band with it: the rows that chart holds itself in
    the shared band are not the reader's (no statement). Returns {curve:
    (breakpoints, degrees)}."""
    desc = b.descriptor
    cap, header, rows = table
    cb = column(header, "band")
    cols = [(i, weight_slot(desc, h)) for i, h in enumerate(header) if re.fullmatch(r"\d+", h.strip()) and i != cb]
    own = {}
    for band, w, rest in re.findall(r"^\s*- band (\d+), (\d+) lb: (.*?);?$", clean(text), re.M):
        own[desc.curve(int(band), weight_slot(desc, w))] = _own_layout(rest)
    out = {}
    for r in rows:
        band = int(clean(r[cb]))
        for i, x in cols:
            c = desc.curve(band, x)
            cell = clean(r[i])
            q, star, level = " q" in " " + cell, "*" in cell, re.search(r"(?<![\w-])c\b", cell) is not None
            finals = re.findall(r"-?\d+", cell)
            if star:
                if c not in own:
                    raise ValueError("%s: marked *, no layout of its own" % c)
                lay = own.pop(c)
                if lay[0] == "common":
                    if lay[1] != finals:
                        raise ValueError("%s: final pieces %s in its bullet, %s in the table" % (c, lay[1], finals))
                    bp, degs = _common_layout(finals, q)
                    edges = [None] + [F(v) for v in bp]
                    degs = [lay[2].get(edges[k], d) for k, d in enumerate(degs)]
                else:
                    bp, degs = lay
            else:
                bp, degs = _common_layout(finals, q)
            if level:  # the last piece constant
                degs = degs[:-1] + [0]
            out[c] = (bp, degs)
            if desc.holds(band, x) and not (theirs and x in theirs.except_slots.get(band, ())):
                b.add("shape", "%s.shape.%s" % (chart_prefix(b), c), "band %d, %d lb: final linear pieces from %s%s"
                      % (band, desc.row_values[x], " and ".join(finals), " (a layout of its own)" if star else ""),
                      curve=c, bp=bp, degrees=degs, order=desc.sum_order)
    if own:
        raise ValueError("layouts of their own not marked in the table: %s" % sorted(own))
    _check_layout_census(desc, out, census_table, merged)
    return out


def _common_layout(finals, q):
    first = F(finals[0])
    bp = ["-50", "-40", "-30"] + [dec(v) for v in range(-20, int(first), 10) if F(v) < first] + finals
    degs = [1, 1, 2 if q else 1] + [2] * (len(bp) - 2 - len(finals)) + [1] * len(finals)
    return bp, degs


def _check_layout_census(desc, layouts, table, merged):
    """The laid rows against the census table: per band the union of their
    breakpoints, the pieces and the pieces by degree ("1: 79, 2: 83")."""
    cap, header, rows = table
    cb, cu, cp, cd = (column(header, "band"), column(header, "breakpoints"), column(header, "pieces"),
                      column(header, "degrees"))
    gone = {}
    for c, x in merged:
        gone.setdefault(c, []).append(F(x))
    for r in rows:
        band = int(re.match(r"\d+", clean(r[cb])).group(0))
        mine = {c: v for c, v in layouts.items() if c in [desc.curve(band, s) for s in desc.slots]}
        if not mine:
            continue
        union = sorted({F(v) for bp, _ in mine.values() for v in bp})
        if union != [F(v) for v in breakpoint_rule(clean(r[cu]))]:
            raise ValueError("band %d: the laid rows' breakpoints %s, the table's %s" % (band, [dec(v) for v in union],
                                                                                       clean(r[cu])))
        counts = {}
        for c, (bp, degs) in mine.items():
            for k, d in enumerate(degs):
                if k > 0 and F(bp[k - 1]) in gone.get(c, []):
                    continue  # one polynomial across that breakpoint: a single piece
                counts[d] = counts.get(d, 0) + 1
        want = {int(d): int(n) for d, n in re.findall(r"(\d+): (\d+)", clean(r[cd]))}
        if counts != want or sum(counts.values()) != int(clean(r[cp])):
            raise ValueError("band %d: the laid rows give %s pieces by degree, the table %s (%s)" % (
                band, counts, want, clean(r[cp])))
