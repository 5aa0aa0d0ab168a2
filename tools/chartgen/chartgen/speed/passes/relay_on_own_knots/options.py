"""Two more options of the rows re-laid on their own knots (the program),
each switched on by a key of the vocabulary's `relay`:

- `ranges` (true): a band whose census states only its lowest and highest
  breakpoint (`bp_range`, no `bp_union`) is cut on the union the design lays
  its rows on (`speed.passes.seed_through_stated_values.unions`: every grid temperature between them, and
  the highest where it is off the grid), so its rows are free to be cut;
  and a row that several `count_ranges` of single rows bound, or a
  `curve_frames` gives its number of pieces, is held within all of them (not
  the last one read alone).
- `within` (true): a `count_within` of the rows' pieces over single rows
  (`within` [least, most], `count` n or [least, most]) is a target priced
  like the pieces by degree: the rows whose number of pieces lies within it
  are counted, fixed rows as they stand.

And one that holds rows as they are:

- `keep` ({"why": text, "rows": [line, ...]}): rows laid for physical sense
  by hand, which the cut keeps as they stand (a fixed row, its breakpoints
  used), and the cut's table replaces the one it was cut from only where it
  misses fewer statements (keep_if_better), so that a regeneration does not
  lay the rows, or the rows beside them, again toward the stated pieces by
  degree and bring back the figures they were laid to mend. A line names rows as
  the sense sweep's lines name points, `altitude=A` or `altitude=A..B` (the
  bands) and `weight=A` or `weight=A..B` (the rows), both given; a line that
  names no row of the chart, or an unknown field, stops the cut."""
from fractions import Fraction as F


def _voc(desc):
    return desc.data.get("vocabulary", {}).get("relay", {})


def kept(desc):
    """The curves `keep` names (see the module), empty without it."""
    keep = _voc(desc).get("keep")
    if not keep:
        return set()
    fields = {"altitude": desc.bands, desc.row_kind: desc.row_values}
    out = set()
    for line in keep["rows"]:
        got = {}
        for word in line.split():
            name, _, span = word.partition("=")
            if name not in fields or name in got or not span:
                raise ValueError("relay.keep: %r: unknown or repeated field %r" % (line, word))
            lo, _, hi = span.partition("..")
            got[name] = (F(lo), F(hi or lo))
        if set(got) != set(fields):
            raise ValueError("relay.keep: %r names %s" % (line, " and ".join(sorted(fields))))
        (a, b), (u, v) = got["altitude"], got[desc.row_kind]
        rows = {desc.curve(band, slot) for band in desc.bands if a <= band <= b
                for slot, value in zip(desc.slots, desc.row_values) if u <= value <= v}
        if not rows:
            raise ValueError("relay.keep: %r names no row of %s" % (line, desc.chart))
        out |= rows
    return out


def prepare(desc, cat, unions, ranges):
    """Adds to unions {curve: (census id, union)} those of the bands stating only their breakpoint range, and
    sets ranges {curve: [least, most]} to what every statement of a row's pieces allows."""
    if not _voc(desc).get("ranges"):
        return
    from ..seed_through_stated_values import unions as laid
    for s in laid(desc, cat):
        for c in s["curves"]:
            unions.setdefault(c, (s["id"], [F(x) for x in s["bp_union"]]))
    bounds = {}
    for s in cat["statements"]:
        if s.get("conflict"):
            continue
        if s["kind"] == "count_ranges" and "pieces" in s["ranges"] and all(len(g) == 1 for g in s["groups"]):
            got = [(g[0], s["ranges"]["pieces"]) for g in s["groups"]]
        elif s["kind"] == "curve_frames":
            got = [(f[0], [f[3], f[3]]) for f in s["frames"] if f[3] is not None]
        else:
            continue
        for c, (lo, hi) in got:
            a, z = bounds.get(c, [None, None])
            bounds[c] = [lo if a is None else a if lo is None else max(a, lo),
                         hi if z is None else z if hi is None else min(z, hi)]
    ranges.update(bounds)


def targets(m, desc, cat, chosen, rows, big):
    """The `count_within` of pieces as a target: chosen {row: [(arcs, vars, y)]} of the free rows, rows
    {curve: (bp, pieces)} every row."""
    if not chosen or not _voc(desc).get("within"):
        return
    for s in cat["statements"]:
        if s["kind"] != "count_within" or s.get("key") != "pieces" or s.get("conflict") or s.get("merge_equal") or \
                any(len(g) != 1 for g in s["groups"]) or not set(chosen) <= {g[0] for g in s["groups"]}:
            continue
        lo, hi = (int(x) for x in s["within"])
        least, most = (s["count"], s["count"]) if isinstance(s["count"], int) else s["count"]
        curves = [g[0] for g in s["groups"]]
        fixed = sum(1 for c in curves if c not in chosen and lo <= len(rows[c][1]) <= hi)
        inside = {}
        for c in curves:
            if c not in chosen:
                continue
            vs = {v: 1 for a, xs, y in chosen[c] for v in xs}
            y = m.binary("%s.within" % c)
            m.add({**vs, y: -lo}, lo=0)  # at least lo pieces where y
            m.add({**vs, y: len(vs)}, hi=hi + len(vs))  # at most hi where y
            inside[y] = 1
        under = m.var("under.%s" % s["id"], 0, 1e5, integer=False)
        over = m.var("over.%s" % s["id"], 0, 1e5, integer=False)
        m.add({**inside, under: 1}, lo=least - fixed)
        m.add({**inside, over: -1}, hi=most - fixed)
        m.minimize({under: big, over: big})
