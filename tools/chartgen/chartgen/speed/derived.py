"""A chart derived from another (a descriptor with `derived{from}`): the
rows of the chart it comes from, breakpoints and pieces as they are, but in
the spans a `same_curves` statement of this chart lists against that chart,
where each row is laid from this chart's own stated pieces there (its
`piece_on` and `piece_between` statements inside the span, which must cover
it). Neighbouring pieces that are then the same polynomial become one, so
the row keeps no breakpoint where nothing changes (a wet span's level that
runs on from the level before it, or one that puts a breakpoint of the other
chart out of use). No program is solved: the other chart's design holds what
the two charts share."""
from fractions import Fraction as F


def spans_of(desc, cat):
    """{curve: [(lo, hi)]} of this chart's `same_curves` statements against the chart it comes from."""
    base = desc.data["derived"]["from"]
    out = {}
    for s in cat["statements"]:
        if s["kind"] != "same_curves" or s.get("chart") != base:
            continue
        for e in s.get("spans", []):
            out.setdefault(e["curve"], []).append((F(e["lo"]), F(e["hi"])))
    return out


def _stated_pieces(cat, curve, lo, hi):
    """[(a, b, coefs)] of the stated pieces of `curve` inside [lo, hi), ascending; they must cover it."""
    got = []
    for s in cat["statements"]:
        if s["kind"] in ("piece_on", "piece_between") and s["curve"] == curve and s["lo"] is not None \
                and s["hi"] is not None and lo <= F(s["lo"]) and F(s["hi"]) <= hi:
            got.append((F(s["lo"]), F(s["hi"]), [F(s["coefs"].get("c%d" % k, "0")) for k in range(5)]))
    got.sort(key=lambda p: p[0])
    at = lo
    for a, b, _ in got:
        if a != at:
            raise ValueError("%s: no stated piece on [%s, %s)" % (curve, float(at), float(a)))
        at = b
    if at != hi:
        raise ValueError("%s: no stated piece on [%s, %s)" % (curve, float(at), float(hi)))
    return got


def _pad(p):
    return list(p) + [F(0)] * (5 - len(p))


def lay_span(row, lo, hi, pieces):
    """The row (bp, pieces) with [lo, hi) laid from `pieces` [(a, b, coefs)], equal neighbours merged."""
    bp, pcs = row
    cuts = [None] + list(bp) + [None]
    # every stretch of the row as (start, end, poly), None an open end
    parts = [(cuts[i], cuts[i + 1], _pad(p)) for i, p in enumerate(pcs)]
    out = []
    for a, b, p in parts:  # the row's pieces cut at the span's ends, what lies inside left out
        if (a is None or a < lo) and (b is None or b > lo):
            out.append((a, lo, p))
        if (a is None or a < hi) and (b is None or b > hi):
            out.append((hi, b, p))
        elif (b is not None and b <= lo) or (a is not None and a >= hi):
            out.append((a, b, p))
    out += [(a, b, _pad(p)) for a, b, p in pieces]
    out.sort(key=lambda t: (t[0] is not None, t[0] if t[0] is not None else 0))
    merged = [out[0]]
    for a, b, p in out[1:]:
        if merged[-1][2] == p:
            merged[-1] = (merged[-1][0], b, p)
        else:
            merged.append((a, b, p))
    return [x[1] for x in merged[:-1]], [x[2] for x in merged]


def derive(desc, cat, base):
    """{curve: (bp, pieces)} of the derived chart; `base` the table of the
    chart it comes from ({curve: (bp, pieces)}, the same curve names)."""
    spans = spans_of(desc, cat)
    out = {}
    for c in desc.curves():
        row = (list(base[c][0]), [_pad(p) for p in base[c][1]])
        for lo, hi in sorted(spans.get(c, [])):
            row = lay_span(row, lo, hi, _stated_pieces(cat, c, lo, hi))
        out[c] = row
    return out
