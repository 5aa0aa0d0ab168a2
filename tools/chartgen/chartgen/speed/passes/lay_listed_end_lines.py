"""End lines of listed slopes from a band's breakpoint, for the speed designer.

Where a `form_counts` states that every row it lists ends, from a breakpoint
(`lo`, no `hi`), in a line whose slope is one of a list (`match.c1`, such as
thirds, which no whole-knot ramp gives), each such row of the seed keeps its
pieces below that breakpoint and ends in one line of a listed slope through
its value there. The line's constant term is rounded to the decimals of the
chart's stated example constant terms (`coef_examples` on `c0`), so the
table's step at the breakpoint is the one that rounding leaves. Of the listed
slopes a row takes the first that misses no more of its band's statements,
a stated example slope the table lacks yet coming first."""
from fractions import Fraction as F


def listed_end_lines(cat):
    """(statement, breakpoint, slopes) of each `form_counts` whose rows all end,
    from that breakpoint, in a line of one of the listed slopes."""
    for s in cat["statements"]:
        if s["kind"] != "form_counts" or s.get("pending") or s.get("conflict"):
            continue
        for f in s["forms"]:
            c1 = f.get("match", {}).get("c1")
            if f.get("degree") == 1 and f.get("lo") is not None and "hi" in f and f["hi"] is None \
                    and isinstance(c1, list) and f.get("count") == len(s["curves"]):
                yield s, F(f["lo"]), [F(x) for x in c1]


def _examples(cat, coef):
    return [F(v) for s in cat["statements"] if s["kind"] == "coef_examples" and s.get("coef") == coef
            and not s.get("conflict") for v in s["values"]]


def example_c0_decimals(cat):
    """The most decimals of the stated example constant terms, None without any."""
    ds = [len(v.split(".")[1]) if "." in v else 0 for s in cat["statements"]
          if s["kind"] == "coef_examples" and s.get("coef") == "c0" for v in s["values"]]
    return max(ds) if ds else None


def _value(row, x):
    bp, pcs = row
    i = sum(1 for b in bp if b < x)
    return sum(F(c) * x ** k for k, c in enumerate(pcs[i]))


def ends_in_listed_line(row, lo, slopes):
    """The row ends, from its last breakpoint lo, in a line of one of the slopes."""
    bp, pcs = row
    return bp and bp[-1] == lo and len(pcs[-1]) > 1 and F(pcs[-1][1]) in slopes \
        and all(F(c) == 0 for c in pcs[-1][2:])


def _laid(row, lo, slope, dec):
    bp, pcs = row
    i = sum(1 for b in bp if b < lo)
    c0 = _value(row, lo) - slope * lo
    c0 = round(c0, dec) if dec is not None else c0
    width = len(pcs[0])
    return ([b for b in bp if b < lo] + [lo], [list(p) for p in pcs[:i + 1]] + [[c0, slope] + [F(0)] * (width - 2)])


def lay(desc, cat, seed, failing):
    """The seed with every such row ended in its listed line (rows that end
    so already kept as they are)."""
    todo = list(listed_end_lines(cat))
    if not todo:
        return seed
    out = dict(seed)
    dec = example_c0_decimals(cat)
    c1_wanted = _examples(cat, "c1")
    for s, lo, slopes in todo:
        band = next(cs for cs in ([desc.curve(b, k) for k in desc.slots] for b in desc.bands)
                    if s["curves"][0] in cs)
        for c in s["curves"]:
            if c not in out or ends_in_listed_line(out[c], lo, slopes):
                continue
            have = {F(p[1]) for r in out.values() for p in r[1] if len(p) > 1}
            order = sorted(slopes, key=lambda t: t not in c1_wanted or t in have)
            rest = {k: out[k] for k in band if k in out}
            best = None
            for t in order:
                rest[c] = _laid(out[c], lo, t, dec)
                n = len([i for i, _ in failing(cat, rest, band, desc.sum_order) if i != s["id"]])
                if best is None or n < best[0]:
                    best = (n, rest[c])
            out[c] = best[1]
    return out
