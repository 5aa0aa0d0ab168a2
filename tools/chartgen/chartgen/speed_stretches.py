"""Stretches and rows by their pieces as chart-wide counts of the speed
designer (only for a vocabulary with `"stretches": {}`).

Three chart-wide statements become counts the band program holds as
expressions and the rounds (`speed_tally.rounds`) bring to the stated ones:

- a `pair_stretches` over neighbouring rows of a band: the runs of samples
  where the lower (lighter) row lies more than `tol` above the upper one,
  counted whatever their largest excess (the bins that cover everything
  above `tol` without overlapping add up to the stated number);
- a `cross_stretches` against another chart: the runs where the row lies
  more than `tol` above the other chart's row of its name (read on that
  chart's shipped table, or the file `ZARN_TABLE_<CHART>` names);
- a `count_within` of single rows by their pieces: the rows holding from
  the least to the most pieces.

In the band program a run is sampled at the grid temperatures, the middle
of each grid cell and the statement's ends: an indicator per sample (above
by more than `tol`, or not) and one per start of a run. The count on a
table (`count`), by which a band's new rows are kept or not, samples every
`step` as the statement does."""
from fractions import Fraction as F

from . import speed_placecount, speed_stepcount, verify
from .fit import subtract  # the difference of two expressions {var: a}

BIG = 200.0  # more than any difference of two rows in knots
EPS = 0.01   # a difference this little above tol may count either way (no program made infeasible by it)


def _on(desc):
    return "stretches" in desc.data.get("vocabulary", {})


def _total(bins, tol):
    """The stated number of stretches above tol: the counts of the bins
    that no other bin holds, when they cover everything above tol; else
    None."""
    def lo(b):
        return (F(b["above"]), False) if "above" in b else (F(b["from"]), True) if "from" in b else (None, True)

    def hi(b):
        return (F(b["to"]), True) if "to" in b else (F(b["below"]), False) if "below" in b else (None, True)
    outer = [b for b in bins if not any(o is not b and _inside(b, o, lo, hi) for o in bins)]
    outer.sort(key=lambda b: lo(b)[0] if lo(b)[0] is not None else F(-10 ** 6))
    if not outer or lo(outer[0]) != (F(tol), False) or hi(outer[-1])[0] is not None:
        return None
    for a, b in zip(outer, outer[1:]):
        if hi(a)[0] != lo(b)[0] or hi(a)[1] == lo(b)[1]:  # a gap or an overlap
            return None
    return sum(b["count"] for b in outer)


def _inside(b, o, lo, hi):
    """Bin b within bin o."""
    (bl, bc), (ol, oc) = lo(b), lo(o)
    (bh, bhc), (oh, ohc) = hi(b), hi(o)
    low_ok = ol is None or (bl is not None and (bl > ol or bl == ol and (oc or not bc)))
    high_ok = oh is None or (bh is not None and (bh < oh or bh == oh and (ohc or not bhc)))
    return low_ok and high_ok


def forms(cat, desc):
    """[(form, stated count)] of the chart's stretches and rows by their
    pieces, for a vocabulary that opts in (and the pieces off their listed
    places and the steps at breakpoints, `speed_placecount`,
    `speed_stepcount`, for one that opts in to those)."""
    more = speed_placecount.forms(cat, desc) + speed_stepcount.forms(cat, desc)
    if not _on(desc):
        return more
    every, out = set(desc.curves()), []
    for s in cat["statements"]:
        if s.get("pending") or s.get("conflict"):
            continue
        if s["kind"] == "pair_stretches" and {c for p in s["pairs"] for c in p} == every:
            n = _total(s["bins"], s["tol"])
            if n is not None:
                out.append(({"stretches": "pairs", "pairs": s["pairs"], "lo": s["lo"], "hi": s["hi"],
                             "step": s["step"], "tol": s["tol"], "count": n}, n))
        elif s["kind"] == "cross_stretches" and set(s["curves"]) == every:
            out.append(({"stretches": "cross", "chart": s["chart"], "lo": s["lo"], "hi": s["hi"], "step": s["step"],
                         "tol": s["tol"], "count": s["count"]}, s["count"]))
        elif s["kind"] == "count_within" and s["key"] == "pieces" and all(len(g) == 1 for g in s["groups"]) \
                and {g[0] for g in s["groups"]} == every and isinstance(s["count"], int) \
                and not s.get("merge_equal"):
            out.append(({"stretches": "within", "within": [int(x) for x in s["within"]], "count": s["count"]},
                        s["count"]))
    return out + more


def countable(f):
    return "stretches" in f or speed_placecount.countable(f) or speed_stepcount.countable(f)


def _runs(diff, xs, tol):
    n, was = 0, False
    for x in xs:
        now = diff(x) > tol
        n += now and not was
        was = now
    return n


def _samples(f):
    lo, hi, step = F(f["lo"]), F(f["hi"]), F(f["step"])
    out, x = [], lo
    while x <= hi:
        out.append(x)
        x += step
    return out


def _other(chart):
    if not hasattr(_other, "cache"):
        _other.cache = {}
    if chart not in _other.cache:
        _other.cache[chart] = verify.Table.of({}).other(chart)
    return _other.cache[chart]


def count(table, curves, f):
    """The form's count over these rows of the table: the stretches of the
    pairs whose lower row is one of them (both rows in the table), of the
    rows against the other chart, or the rows within the pieces."""
    cs = [c for c in curves if c in table]
    for other in (speed_placecount, speed_stepcount):
        if other.countable(f):
            return other.count(table, cs, f)
    if f["stretches"] == "within":
        lo, hi = f["within"]
        return sum(1 for c in cs if lo <= len(table[c][1]) <= hi)
    tab, tol, xs = verify.Table.of(table), F(f["tol"]), _samples(f)
    if f["stretches"] == "pairs":
        low = set(cs)
        return sum(_runs(lambda x: tab(lo, x) - tab(up, x), xs, tol) for up, lo in f["pairs"]
                   if lo in low and up in table)
    other = _other(f["chart"])
    return sum(_runs(lambda x: tab(c, x) - other(c, x), xs, tol) for c in cs if c in other.curves)


def _band_samples(d, f):
    """The program's samples: grid temperatures and cell middles within
    [lo, hi], and the two ends."""
    lo, hi = F(f["lo"]), F(f["hi"])
    out = {lo, hi}
    for g in d.grid:
        for x in (g, g + d.step / 2):
            if lo <= x <= hi:
                out.add(x)
    return sorted(out)


def _run_starts(d, name, diffs, tol):
    """{start indicator: 1} of the runs of samples where the difference
    expressions lie above tol."""
    m, out, prev = d.m, {}, None
    for i, e in enumerate(diffs):
        a = m.binary("%s.up%d" % (name, i))
        m.add({**e, a: -BIG}, hi=float(tol) + EPS)  # below: at most a little above tol
        m.add({**e, a: -BIG}, lo=float(tol) - BIG)  # above: above tol (between the two, either)
        s = m.var("%s.run%d" % (name, i), 0, 1, integer=False)
        m.add({s: 1, a: -1}, hi=0)
        if prev is not None:
            m.add({s: 1, prev: 1}, hi=1)
            m.add({s: 1, a: -1, prev: 1}, lo=0)
        else:
            m.add({s: 1, a: -1}, lo=0)
        out[s] = 1
        prev = a
    return out


def form(d, v, f):
    """The row's share of the form as an expression: the stretches of its
    pair where it is the lower row, against the other chart, or whether it
    holds from the least to the most pieces."""
    cid, m = v["id"], d.m
    for other in (speed_placecount, speed_stepcount):
        if other.countable(f):
            return other.form(d, v, f)
    if f["stretches"] == "within":
        lo, hi = f["within"]
        pieces = dict(v["nbp"])
        pieces[None] = pieces.get(None, 0) + 1
        w, below, above = m.binary("%s.within" % cid), m.binary("%s.fewer" % cid), m.binary("%s.more" % cid)
        m.eq({w: 1, below: 1, above: 1}, 1)
        m.add({**pieces, w: -BIG, above: -BIG}, hi=lo - 1)
        m.add({**pieces, below: BIG}, lo=lo)
        m.add({**pieces, above: -BIG}, hi=hi)
        m.add({**pieces, below: BIG, w: BIG}, lo=hi + 1)
        return {w: 1}
    xs = _band_samples(d, f)
    if f["stretches"] == "pairs":
        ups = [up for up, lo in f["pairs"] if lo == cid and up in d.rows]
        if not ups:
            return {}
        return _run_starts(d, "%s.over" % cid, [subtract(d.expr(cid, x), d.expr(ups[0], x)) for x in xs], f["tol"])
    other = _other(f["chart"])
    if cid not in other.curves:
        return {}
    return _run_starts(d, "%s.above" % cid, [subtract(d.expr(cid, x), {None: float(other(cid, x))}) for x in xs],
                       f["tol"])
