#!/usr/bin/env python3
"""Transcribes piecewise tables written out in a chart text into C++ tables.

A table is the Markdown table that follows a line starting with one of the
given headings; its first column names the interval ("below B", "A to below B",
"A and above") and the other columns are the coefficients c2, c1, c0 in that
order. A row whose coefficient cells say "rate 0" is the zero piece and one
saying "unchanged" the identity piece. The coefficients are copied as written
(with the typographic minus made ASCII), so every constant keeps its digits.

Usage: python3 tools/tables/sheet_tables.py TEXT NAME=HEADING [NAME=HEADING ...] > table.inc
The table file names this command (with the chart text as CHART_TEXT).
"""
import re
import sys


def ascii_minus(s):
    return s.replace("\u2212", "-").strip()


def read_table(lines, heading):
    start = next(i for i, l in enumerate(lines) if l.startswith(heading))
    i = start + 1
    while not lines[i].startswith("|"):
        i += 1
    rows = []
    while i < len(lines) and lines[i].startswith("|"):
        cells = [ascii_minus(c) for c in lines[i].strip().strip("|").split("|")]
        i += 1
        if set(cells[0]) <= set("-") or not re.search(r"\d", cells[0]):
            continue  # the rule and the header row
        rows.append(cells)
    return rows


def number(s):
    float(s)  # a cell that is not a plain number stops the transcription
    return s


def transcribe(rows):
    bps, pieces = [], []
    for k, cells in enumerate(rows):
        label = cells[0]
        m = re.fullmatch(r"below (\S+)", label)
        if m:
            assert k == 0, label
        else:
            m = re.fullmatch(r"(\S+) to below (\S+)", label) or re.fullmatch(r"(\S+) and above", label)
            assert m, label
            bps.append(number(m.group(1)))
            if k > 0 and "to below" in rows[k - 1][0]:
                assert re.fullmatch(r"\S+ to below (\S+)", rows[k - 1][0]).group(1) == m.group(1)
        coeff = cells[1]
        if coeff.startswith("rate 0"):
            pieces.append(("0", "0", "0"))
        elif coeff.startswith("unchanged"):
            pieces.append(("0", "1", "0"))
        else:
            c2, c1, c0 = (number(c) for c in cells[1:4])
            pieces.append((c0, c1, c2))
    assert "and above" in rows[-1][0]
    assert [float(b) for b in bps] == sorted(float(b) for b in bps)
    return bps, pieces


def main():
    text = open(sys.argv[1], encoding="utf-8").read().splitlines()
    names = " ".join("%s='%s'" % tuple(arg.split("=", 1)) for arg in sys.argv[2:])
    out = ["// Transcribed from the chart text by tools/tables/sheet_tables.py: do not edit.",
           "// Regenerate: python3 tools/tables/sheet_tables.py CHART_TEXT " + names,
           "// Pieces {c0, c1, c2}; included by exactly one source file.",
           "",
           "#include <iterator>",
           "",
           "namespace {",
           ""]
    for arg in sys.argv[2:]:
        name, heading = arg.split("=", 1)
        bps, pieces = transcribe(read_table(text, heading))
        out.append(f"// {heading.rstrip(' (')}")
        out.append(f"constexpr double kBp{name}[] = {{{', '.join(bps)}}};")
        out.append(f"constexpr zarn::Piece kPc{name}[] = {{")
        out.extend(f"    {{{c0}, {c1}, {c2}}}," for c0, c1, c2 in pieces)
        out.append("};")
        out.append(f"static_assert(std::size(kPc{name}) == std::size(kBp{name}) + 1);")
        out.append(f"static_assert(std::size(kBp{name}) == {len(bps)});")
    out += ["", "} // namespace"]
    print("\n".join(out))


if __name__ == "__main__":
    main()
