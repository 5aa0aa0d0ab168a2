"""Reads a chart's text (a Markdown data sheet) without retyping it: finds a
section by its title, the tables after a caption and the number lists after
a phrase. Standard library only; nothing of the chart generator."""

import re

MINUS = "\u2212"


def norm(text):
    """Plain ASCII minus and spaces, so numbers parse as written."""
    return text.replace(MINUS, "-").replace("\u2013", "-").replace("\u00a0", " ")


def unref(text):
    """The text without its cross-references to other sections of the sheet
    (a section number in brackets, after a comma or after "of" or "in"),
    which a ledger does not carry."""
    text = re.sub(r"\s*\(Parts? [\d.]+(?:(?: to |, | and )[\d.]+)*\)", "", text)
    text = re.sub(r"[,;] Parts? [\d.]+(?: to [\d.]+)?", "", text)
    return re.sub(r"\s+(?:of|in) Parts? [\d.]+", "", text)


def section(sheet, title):
    """The text of the top-level section whose heading contains `title`."""
    lines = sheet.splitlines()
    out, on = [], False
    for ln in lines:
        if ln.startswith("# "):
            if on:
                break
            on = title in ln
            continue
        if on:
            out.append(ln)
    if not out:
        raise KeyError("no section titled %r" % title)
    return "\n".join(out)


def subsection(text, name):
    """The paragraphs under the bold heading **name** up to the next one."""
    m = re.search(r"^\*\*%s\*\*\s*$" % re.escape(name), text, re.M)
    if not m:
        raise KeyError("no part %r" % name)
    rest = text[m.end():]
    n = re.search(r"^\*\*[^*]+\*\*\s*$", rest, re.M)
    return rest[:n.start()] if n else rest


def tables(text):
    """Every pipe table as (the paragraph before it, header cells, rows)."""
    out = []
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        if lines[i].startswith("|") and i + 1 < len(lines) and re.match(r"^\|[-| ]+\|$", lines[i + 1]):
            j = i - 1
            while j >= 0 and not lines[j].strip():
                j -= 1
            caption = lines[j] if j >= 0 else ""
            head = cells(lines[i])
            rows = []
            i += 2
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(cells(lines[i]))
                i += 1
            out.append((caption, head, rows))
            continue
        i += 1
    return out


def table_after(text, caption_part):
    """The first table whose caption contains caption_part."""
    for cap, head, rows in tables(text):
        if caption_part in cap:
            return head, rows
    raise KeyError("no table after %r" % caption_part)


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def numbers(s):
    """The numbers written in s, as strings (so their decimals are kept)."""
    return re.findall(r"-?\d+(?:\.\d+)?", norm(s))


def run_after(text, phrase, count):
    """The first `count` numbers written after `phrase`, which must follow it
    as one run separated by spaces only."""
    t = norm(text)
    k = t.index(norm(phrase)) + len(norm(phrase))
    m = re.match(r"[^\d-]*((?:-?\d+(?:\.\d+)? ){%d}-?\d+(?:\.\d+)?)" % (count - 1), t[k:])
    if not m:
        raise KeyError("no run of %d numbers after %r" % (count, phrase))
    return m.group(1).split()


def ranges(s):
    """'3, 7, 8' or '3-8, 11-16' or 'none' as a list of slot numbers."""
    s = norm(s).strip()
    if s in ("none", ""):
        return []
    out = []
    for part in s.split(","):
        part = part.strip()
        if re.match(r"^\d+-\d+$", part):
            a, b = part.split("-")
            out += list(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def poly(s):
    """A written piece such as '7609 + 10.7·T - 1.46·T²' as [c0, c1, c2, c3]
    (decimal strings)."""
    s = norm(s).replace(" ", "").replace("\u00b7", "*")
    s = s.replace("T\u00b2", "T^2").replace("T\u00b3", "T^3")
    c = ["0", "0", "0", "0"]
    for sign, num, var in re.findall(r"([+-]?)(\d+(?:\.\d+)?)(\*T(?:\^[23])?)?", s):
        k = 0 if not var else 1 if var == "*T" else int(var[-1])
        c[k] = ("-" if sign == "-" else "") + num
    return c
