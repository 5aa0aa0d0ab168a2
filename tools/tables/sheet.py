"""Reading a Markdown data sheet: sections by title, tables by the caption
above them, and the Unicode minus the sheets write. Shared by the scripts that
transcribe the tables the aircraft data give in full. Standard library only."""
import re
import sys

MINUS = "\u2212"


def norm(text):
    return text.replace(MINUS, "-").strip()


def sections(lines):
    """Top-level sections by title (the text after "# …: "): {title: [lines]}."""
    out, title = {}, None
    for line in lines:
        if line.startswith("# "):
            title = line[2:].split(":", 1)[-1].strip()
            out[title] = []
        elif title:
            out[title].append(line)
    return out


def read_sections(path):
    """The sections of the sheet at path, its lines without line breaks."""
    with open(path, encoding="utf-8") as f:
        return sections([line.rstrip("\n") for line in f])


def labelled_tables(lines):
    """[(label, rows)]: each Markdown table with the last text line above it;
    rows are lists of cell texts, the header first, the rule line dropped."""
    out, label, i = [], "", 0
    while i < len(lines):
        line = lines[i].rstrip("\n")
        if line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                cells = [c.strip() for c in lines[i].strip().strip("|").split("|")]
                if not all(re.fullmatch(r"-+", c) for c in cells):
                    rows.append(cells)
                i += 1
            out.append((label, rows))
            continue
        if line.strip():
            label = line.strip()
        i += 1
    return out


def find(tables, *words):
    """The one table whose label holds every word; anything else ends the run."""
    hits = [rows for label, rows in tables if all(w in label for w in words)]
    if len(hits) != 1:
        sys.exit("expected one table labelled %r, found %d" % (words, len(hits)))
    return hits[0]
