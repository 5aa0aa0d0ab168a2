"""Piece lists read into piece statements and the curve's shape: a curve's
intervals and polynomials (a table, bullets or prose), curves given in full
one per row or one per column, and the light rows whose last piece falls."""
import re
from fractions import Fraction as F

from ...core.sheet import num, poly
from .cells import EMPTY_CELLS, caption_band, caption_curve, chart_prefix, clean, column, curve_named, dec, weight_rows, weight_slot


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


def worded_powers(text, var):
    """ "0.06 x T squared - 0.002666667 x T cubed + 0.2 x T" -> the written powers."""
    t = re.sub(r"\s*x\s*%s\s+squared" % var, "·%s²" % var, text)
    t = re.sub(r"\s*x\s*%s\s+cubed" % var, "·%s³" % var, t)
    return re.sub(r"\s*x\s*%s\b" % var, "·%s" % var, t)


def pieces(b, table, curve, var="T", shape=True):
    """A curve's piece list: an interval column (or two, "OAT from" and "OAT
    below") and a polynomial column or a column per coefficient, in
    ascending order. One piece statement per row and, with `shape`, the
    curve's shape (breakpoints and degrees) from the intervals."""
    cap, header, rows = table
    ends = [i for i, h in enumerate(header) if re.fullmatch(r"(?:oat )?(?:from|below)", clean(h).lower())]
    if len(ends) == 2:  # the interval in two columns, "OAT from" and "OAT below", "-" no limit
        ci = ends[0]
        rows = [[r[ci] + ("" if clean(r[ci]) == "-" else " <= T") + ("" if clean(r[ends[1]]) == "-" else " < " + r[ends[1]])
                 if clean(r[ci]) != "-" else "T < " + r[ends[1]]] + [c for k, c in enumerate(r) if k not in ends]
                for r in rows]
        header = ["interval"] + [h for k, h in enumerate(header) if k not in ends]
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
            coefs = {p: num(r[k]) for k, p in coef_cols
                     if clean(r[k]) not in EMPTY_CELLS and F(num(r[k])) != 0} or {0: "0"}
            text = ", ".join("c%d %s" % (p, num(r[k])) for k, p in coef_cols if clean(r[k]) not in EMPTY_CELLS)
        else:
            coefs, order = poly(worded_powers(re.sub(r"\s*\(.*\)$", "", r[cp]), var), var)
            text = clean(r[cp])
        degrees.append(max(coefs))
        b.add("piece", "%s.piece.%s.%d" % (chart_prefix(b), curve, i), "%s, %s: %s" % (curve, clean(r[ci]), text),
              curve=curve, index=i, coefs={"c%d" % p: v for p, v in sorted(coefs.items())})
    stated = [s for s in b.cat["statements"] if s["kind"] == "shape" and s["curve"] == curve]
    if stated and [F(x) for x in stated[0]["bp"]] != [F(x) for x in bp]:
        raise ValueError("%s: the piece list's breakpoints %s, the shape's %s" % (curve, bp, stated[0]["bp"]))
    if stated and stated[0].get("degrees") and stated[0]["degrees"] != degrees:
        raise ValueError("%s: the piece list's degrees %s, the shape's %s" % (curve, degrees, stated[0]["degrees"]))
    if shape and not stated:
        b.add("shape", "%s.shape.%s" % (chart_prefix(b), curve), "%s: breakpoints %s" % (curve, ", ".join(bp)),
              curve=curve, bp=bp, degrees=degrees, order=b.descriptor.sum_order, given=True)
    return bp


def given_curve(b, curve, items, source):
    """A curve given in full: items [(upper breakpoint or None, {power:
    literal})] in ascending order. Piece statements and the curve's shape
    (breakpoints and degrees); a shape already stated must be the same."""
    bp = [num(hi) for hi, _ in items[:-1]]
    if any(hi is None for hi, _ in items[:-1]) or items[-1][0] is not None:
        raise ValueError("%s: only the last piece is open" % curve)
    for i, (_, coefs) in enumerate(items):
        b.add("piece", "%s.piece.%s.%d" % (chart_prefix(b), curve, i), "%s in full, piece %d" % (source, i),
              curve=curve, index=i, coefs={"c%d" % p: v for p, v in sorted(coefs.items())})
    stated = [x for x in b.cat["statements"] if x["kind"] == "shape" and x["curve"] == curve]
    if stated:
        if [F(x) for x in stated[0]["bp"]] != [F(x) for x in bp]:
            raise ValueError("%s: the piece list's breakpoints %s, the shape's %s" % (curve, bp, stated[0]["bp"]))
        return bp
    degrees = [max([p for p, v in c.items() if F(v) != 0] or [0]) for _, c in items]
    b.add("shape", "%s.shape.%s" % (chart_prefix(b), curve), "%s: breakpoints %s" % (source, ", ".join(bp) or "none"),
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


def piece_table(b, table):
    """A curve given in full as a table of pieces, the curve named in the
    caption ("Pieces of the 35650-lb row in band 0"): columns "OAT from" and
    "OAT below" (a dash for an open end) and one per coefficient ("c0" …).
    With a "Band" column the table gives that row of each band it names, one
    after the other ("the 35650-lb row in band 6000 and, for comparison, in
    band 10000"). Piece statements and the curve's shape; None for a band
    another chart holds (with a Band column, {band: breakpoints} of the bands
    this chart holds)."""
    cap, header, rows = table
    desc = b.descriptor
    weight = re.search(r"(\d+)-lb row", clean(cap)).group(1)
    if any(clean(h).lower().startswith("band") for h in header):
        cb = column(header, "band")
        out = {}
        for band in dict.fromkeys(clean(r[cb]) for r in rows):
            own = [r for r in rows if clean(r[cb]) == band]
            got = _piece_rows(b, desc, int(band), weight, cap, header, own)
            if got is not None:
                out[int(band)] = got
        return out
    return _piece_rows(b, desc, caption_band(cap), weight, cap, header, rows)


def _piece_rows(b, desc, band, weight, cap, header, rows):
    c = desc.curve(band, weight_slot(desc, weight))
    if c not in desc.curves():
        return None
    cf, cb = column(header, "from"), column(header, "below")
    coef_cols = [(i, int(clean(h)[1])) for i, h in enumerate(header) if re.fullmatch(r"c\d", clean(h))]
    items, last = [], None
    for r in rows:
        lo, hi = (None if clean(r[i]) in EMPTY_CELLS else num(clean(r[i])) for i in (cf, cb))
        if (lo is None) != (last is None) or (lo is not None and F(lo) != F(last)):
            raise ValueError("%s: a piece from %s after one ending at %s" % (c, lo, last))
        items.append((hi, {p: num(clean(r[i])) for i, p in coef_cols}))
        last = hi
    return given_curve(b, c, items, "%s (%s)" % (c, clean(cap)))


def piece_list(b, table):
    """Single pieces listed one per row: the band, the weight row, "OAT from"
    and "OAT below" (both breakpoints of the row) and a column per
    coefficient. One `piece_between` a row; a band another chart holds gets
    none, a piece two lists give (two sheets of one band) is stated once. Returns every row as (band, curve, from,
    below, coefficients)."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cw, cf, cu = (column(header, w) for w in ("band", "row", "from", "below"))
    coef_cols = [(i, int(clean(h)[1])) for i, h in enumerate(header) if re.fullmatch(r"c\d", clean(h))]
    out = []
    for r in rows:
        band = int(clean(r[cb]))
        c = desc.curve(band, weight_slot(desc, r[cw]))
        lo, hi = num(clean(r[cf])), num(clean(r[cu]))
        coefs = {"c%d" % p: num(clean(r[i])) for i, p in coef_cols if F(num(clean(r[i]))) != 0} or {"c0": "0"}
        out.append((band, c, lo, hi, coefs))
        sid = "%s.piece_between.%s.t%s" % (chart_prefix(b), c, lo)
        same = [s for s in b.cat["statements"] if s["id"] == sid]
        if same and (same[0]["coefs"] != coefs or F(same[0]["hi"]) != F(hi)):
            raise ValueError("%s: two lists give %s and %s" % (sid, same[0]["coefs"], coefs))
        if band not in desc.bands or same:
            continue  # a band another chart holds: stated there; a piece two lists give, once
        b.add("piece_between", sid, "band %d, %s lb from %s to "
              "%s degC: %s" % (band, clean(r[cw]), lo, hi, ", ".join("%s %s" % kv for kv in coefs.items())),
              curve=c, lo=lo, hi=hi, coefs=coefs)
    return out


def end_pieces(b, table):
    """End pieces listed one per row: the band, the weight row, where the
    piece holds ("OAT from": "45"; or "OAT": "from 35", "below -50": a first
    piece) and its coefficients ("c0", "c1" …). One end_piece a row; a band
    another chart holds gets none. Returns every row listed as (band, curve,
    "first" or "last", breakpoint, coefficients), a band another chart holds
    too (its curve named by this chart's template)."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cw = column(header, "band"), column(header, "row")
    co = column(header, "oat")
    coef_cols = [(i, int(clean(h)[1])) for i, h in enumerate(header) if re.fullmatch(r"c\d", clean(h))]
    out = []
    for r in rows:
        band = int(clean(r[cb]))
        c = desc.curve(band, weight_slot(desc, r[cw]))
        m = re.fullmatch(r"(from |below )?(-?[\d.]+)", clean(r[co]))
        below = m.group(1) == "below "
        x = num(m.group(2))
        coefs = {"c%d" % p: num(clean(r[i])) for i, p in coef_cols}
        out.append((band, c, "first" if below else "last", x, coefs))
        if band not in desc.bands:
            continue  # a band another chart holds: stated there
        applies = ("T<%s" if below else "T>=%s") % x
        text = " + ".join("%s·T^%d" % (v, p) if p else v for p, v in ((int(k[1]), v) for k, v in coefs.items()))
        b.add("end_piece", "%s.end_piece.%s" % (chart_prefix(b), c), "band %d, %s lb %s %s degC: %s" % (
            band, clean(r[cw]), "below" if below else "from", x, text), curve=c, applies=applies, coefs=coefs)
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
        b.add("end_slope_rule", "%s.falling_end.b%d" % (chart_prefix(b), band), src, curves=curves, end="last",
              slope=[dec(-F(falls[-1])), dec(-F(falls[0]))])
        b.add("curve_frames", "%s.falling_end_bp.b%d" % (chart_prefix(b), band), src,
              frames=[[c, None, num(clean(r[cf])), None] for c in curves])
        if reached and len(falls) == 2 and " and " in clean(r[cs]) and len(curves) == 2:
            for c, v in zip(curves, falls):
                b.add("end_slope", "%s.falling_end.%s" % (chart_prefix(b), c),
                      "%s: %s ft per degC for %s" % (src, v, c), curve=c, end="last", slope=dec(-F(v)),
                      bp=num(clean(r[cf])))
        elif reached and len(falls) == 2:
            b.add("end_slope_range", "%s.falling_end_range.b%d" % (chart_prefix(b), band),
                  "%s, the least and the greatest fall" % src, curves=curves,
                  last=[dec(-F(falls[-1])), dec(-F(falls[0]))])
    if reached:
        marks = {desc.curve(m["band"], x) for m in desc.marks for x in m["slots"]}
        others = [c for c in desc.curves() if c not in listed and c not in marks]
        b.add("end_slope_rule", "%s.falling_end.others" % chart_prefix(b), "the last piece of no other row falls "
              "(the table lists the rows whose last piece falls)", curves=others, end="last", slope=["0", None])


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


def _span_cells(text, var="T"):
    """ "[15, 20): 129 - 0.2·T; [20, 25): 121 + 0.2·T" -> [(lo, hi, {power: literal})]."""
    out = []
    for part in [p.strip() for p in clean(text).split(";") if p.strip()]:
        m = re.fullmatch(r"\[(-?[\d.]+), (-?[\d.]+)\): (.*)", part)
        if not m:
            raise ValueError("cannot read the span piece %r" % part)
        coefs, _ = poly(m.group(3), var)
        out.append((num(m.group(1)), num(m.group(2)), coefs))
    for (_, hi, _), (lo, _, _) in zip(out, out[1:]):
        if F(hi) != F(lo):
            raise ValueError("span pieces %r: one ends at %s, the next starts at %s" % (text, hi, lo))
    return out


def given_in_full(b, curve):
    """True where the catalogue holds the curve as the sheet gives it in full."""
    return any(s["kind"] == "shape" and s["curve"] == curve and s.get("given") for s in b.cat["statements"])


def span_overrides(b, table, side, var="T"):
    """Spans in which a chart derived from another differs from it, one per
    row: band, weight row, span ("15 to 25"), the pieces of the derived chart
    and those of the chart it comes from ("[15, 20): 129 - 0.2·T; …") and
    the largest difference. `side` says whose pieces this chart states:
    "ours" (the derived chart, whose builder this is) or "theirs" (the chart
    it comes from). Each stated piece: a curved one spans its cell (a
    `piece_between`), a straight one holds on its cell and may run on past
    its ends (a `piece_on`); a row the sheet gives in full already says
    it. Returns every row, a band another chart holds
    too, as {band, curve, lo, hi, ours, theirs, max, chart} (`chart`: the
    procedure the "theirs" column names)."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cw, cs = column(header, "band"), column(header, "row"), column(header, "span")
    co, cm = column(header, "pieces of this chart"), column(header, "largest")
    ct = next(i for i, h in enumerate(header) if "pieces of" in h.lower() and i != co)
    named = re.search(r"`(\w+)`", header[ct])
    out = []
    for r in rows:
        band = int(clean(r[cb]))
        c = desc.curve(band, weight_slot(desc, r[cw]))
        lo, hi = (num(x) for x in re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", clean(r[cs])).groups())
        ours, theirs = _span_cells(r[co], var), _span_cells(r[ct], var)
        for cells_ in (ours, theirs):
            if F(cells_[0][0]) != F(lo) or F(cells_[-1][1]) != F(hi):
                raise ValueError("%s: pieces %s .. %s in the span %s to %s" % (c, cells_[0][0], cells_[-1][1], lo, hi))
        out.append({"band": band, "curve": c, "lo": lo, "hi": hi, "ours": ours, "theirs": theirs,
                    "max": num(clean(r[cm])), "chart": named.group(1) if named else None})
        if band not in desc.bands or given_in_full(b, c):
            continue  # a band another chart holds, or a row given in full: stated there
        whose = "this chart" if side == "ours" else (named.group(1) if named else "the other chart")
        for a, z, coefs in ours if side == "ours" else theirs:
            co_ = {"c%d" % p: v for p, v in sorted(coefs.items())}
            text = " + ".join("%s·T^%d" % (v, p) if p else v for p, v in sorted(coefs.items()))
            src = "band %d, %s lb, span %s to %s degC: %s on [%s, %s) in %s" % (band, clean(r[cw]), lo, hi, text,
                                                                                a, z, whose)
            sid = "%s.span_piece.%s.t%s" % (chart_prefix(b), c, a)
            if max(p for p, v in coefs.items() if F(v) != 0) >= 2:
                b.add("piece_between", sid, src, curve=c, lo=a, hi=z, coefs=co_,
                      interpretation="a curved piece spans its cell")
            else:
                b.add("piece_on", sid, src, curve=c, lo=a, hi=z, coefs=co_)
    return out


def end_piece_lists(b, table, var="T"):
    """Last pieces listed by band: the band, its rows ("30000, 29000,
    23000"), where the pieces start ("45") and the pieces in row order
    ("126 + 0.33333·T; 123 + 0.33333·T; …"). One end_piece a row, as
    `end_pieces` gives them; a band another chart holds gets none but is
    returned."""
    cap, header, rows = table
    desc = b.descriptor
    cb, cr, cf = column(header, "band"), column(header, "rows"), column(header, "from")
    cp = column(header, "pieces")
    out = []
    for r in rows:
        band = int(clean(r[cb]))
        weights = [w.strip() for w in clean(r[cr]).split(",")]
        texts = [p.strip() for p in clean(r[cp]).split(";")]
        if len(weights) != len(texts):
            raise ValueError("band %d: %d rows, %d pieces" % (band, len(weights), len(texts)))
        x = num(clean(r[cf]))
        for w, text in zip(weights, texts):
            c = desc.curve(band, weight_slot(desc, w))
            coefs = {"c%d" % p: v for p, v in sorted(poly(text, var)[0].items())}
            out.append((band, c, "last", x, coefs))
            if band in desc.bands:
                b.add("end_piece", "%s.end_piece.%s" % (chart_prefix(b), c), "band %d, %s lb from %s degC: %s" % (
                    band, w, x, text), curve=c, applies="T>=%s" % x, coefs=coefs)
    return out
