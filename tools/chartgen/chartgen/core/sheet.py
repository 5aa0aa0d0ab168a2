"""Reading the chart data sheet (a markdown document): sections, tables, numbers
and polynomials written with the Unicode minus sign and superscript powers."""
import re
from fractions import Fraction

MINUS = "\u2212"
SUPERSCRIPT = {"\u00b2": 2, "\u00b3": 3, "\u2074": 4}


def num(text):
    """A decimal literal as written (Unicode minus accepted, exponent notation
    kept), returned as a plain ASCII string such as "-48.13" or "1.8e-05"."""
    t = text.strip().replace(MINUS, "-").replace(" ", "")
    if not re.fullmatch(r"[-+]?\d+(\.\d+)?([eE][-+]?\d+)?", t):
        raise ValueError("not a number: %r" % text)
    return t.lstrip("+")


def nums(text):
    """A comma-separated list of numbers ("none" gives an empty list)."""
    t = text.strip()
    if t.startswith("none") or t == "":
        return []
    return [num(x) for x in t.split(",")]


_HEADING = re.compile(r"(?m)^(#+) +(.*?) *$")


def section(doc, title):
    """The section of the data sheet titled `title`: from its heading to the
    next heading of the same or a higher level. A heading reading exactly the
    title, or a label and the title ("8.106: Wet VR chart, flaps 0"), is
    preferred to one that merely contains it, so that "VR chart, flaps 0"
    does not find the wet chart's section. A sheet without a top-level
    heading is taken as the section itself (the section saved as a file)."""
    heads = [(m.start(), len(m.group(1)), m.group(2)) for m in _HEADING.finditer(doc)]
    exact = [h for h in heads if h[2] == title or h[2].endswith(": " + title)]
    found = exact or [h for h in heads if title in h[2]]
    if not found:
        if not any(level == 1 for _, level, _ in heads):
            return doc
        raise KeyError("no section titled %r in the data sheet" % title)
    start, level, _ = found[0]
    end = next((s for s, lv, _ in heads if s > start and lv <= level), len(doc))
    return doc[start:end]


def has_section(doc, title):
    try:
        return section(doc, title) is not doc
    except KeyError:
        return False


def tables(text):
    """All markdown tables of `text`: list of (caption, header, rows), where
    caption is the last non-empty line before the table (a table that follows
    another with no line of its own between them has the other's caption)."""
    out = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        if lines[i].startswith("|") and i + 1 < len(lines) and re.match(r"^\|[-| ]+\|$", lines[i + 1]):
            cap = ""
            j = i - 1
            while j >= 0 and lines[j].strip() == "":
                j -= 1
            if j >= 0:
                cap = lines[j].strip()
            if cap.startswith("|") and out:  # a table right after another one shares its caption
                cap = out[-1][0]
            header = [c.strip() for c in lines[i].strip().strip("|").split("|")]
            rows = []
            i += 2
            while i < len(lines) and lines[i].startswith("|"):
                rows.append([c.strip() for c in lines[i].strip().strip("|").split("|")])
                i += 1
            out.append((cap, header, rows))
        else:
            i += 1
    return out


def table_after(text, caption_part, header_part=None):
    """The first table whose caption contains `caption_part` (and whose first
    header cell contains `header_part`, if given)."""
    for cap, header, rows in tables(text):
        if caption_part in cap and (header_part is None or header_part in header[0]):
            return header, rows
    raise KeyError(caption_part)


_TERM = re.compile(r"([-+])\s*([0-9.]+(?:[eE][-+]?[0-9]+)?)\s*(?:[×·*]\s*([A-Za-z])([\u00b2\u00b3\u2074]?))?")


def poly(text, var):
    """Parse a polynomial such as "−0.000602 × G⁴ + 0.0105 × G³ − 0.88829" or
    "24.567 − 0.005004·H" (a trailing "(constant)" is ignored).
    Returns (coefs, order): coefs maps power -> decimal string as written;
    order is "HighFirst" when the powers are written descending, "LowFirst"
    when ascending (a single term counts as HighFirst)."""
    t = text.replace(MINUS, "-").replace("(constant)", "").strip()
    if t[0] not in "+-":
        t = "+" + t
    t = re.sub(r"([-+])\s*(?=[A-Za-z])", "\\g<1>1·", t)  # "T² + …": a term without a written coefficient
    coefs, powers = {}, []
    pos = 0
    for m in _TERM.finditer(t):
        if t[pos:m.start()].strip():
            raise ValueError("cannot read %r in %r" % (t[pos:m.start()], text))
        pos = m.end()
        sign, mag, v, sup = m.groups()
        if v is not None and v != var:
            raise ValueError("variable %s in %r" % (v, text))
        p = 0 if v is None else (SUPERSCRIPT[sup] if sup else 1)
        lit = ("-" if sign == "-" else "") + mag
        if p in coefs:
            raise ValueError("power %d twice in %r" % (p, text))
        coefs[p] = lit
        powers.append(p)
    if t[pos:].strip():
        raise ValueError("cannot read %r in %r" % (t[pos:], text))
    order = "HighFirst" if powers == sorted(powers, reverse=True) else "LowFirst"
    if order == "LowFirst" and powers != sorted(powers):
        raise ValueError("mixed term order in %r" % text)
    return coefs, order


def piece_coefs(coefs):
    """{power: literal} -> {"c0": literal, ...} (absent powers omitted)."""
    return {"c%d" % p: v for p, v in sorted(coefs.items())}


def ranges_ascending(cells, var):
    """Breakpoints from range texts written coldest first: "G < 2",
    "2 ≤ G < 8", …, "12 ≤ G". Returns the breakpoint strings."""
    bps = []
    for k, c in enumerate(cells):
        c = c.replace(MINUS, "-").replace(" ", "")
        m = re.fullmatch(r"%s<([-0-9.]+)" % var, c) or re.fullmatch(r"[-0-9.]+≤%s<([-0-9.]+)" % var, c)
        if m:
            bps.append(num(m.group(1)))
        elif not (re.fullmatch(r"[-0-9.]+≤%s" % var, c) or re.fullmatch(r"%s≥[-0-9.]+" % var, c)):
            raise ValueError("range %r" % c)
    return bps


def frac(s):
    return Fraction(s)
