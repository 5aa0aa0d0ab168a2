"""Stretches, falls, pieces by degree and row-by-row censuses, counted for the speed designer.

Stretches and rows by their pieces as chart-wide counts of the speed
designer (only for a vocabulary with `"stretches": {}`).

Three chart-wide statements become counts the band program holds as
expressions and the rounds (`counts_by_form.rounds`) bring to the stated ones:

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

from ...core import table as core_table
from ...verify import verifier
from . import pieces_placed_by_degree, steps_at_breakpoints
from ...core.fit import subtract  # the difference of two expressions {var: a}


BIG = 200.0  # more than any difference of two rows in knots
EPS = 0.01   # a difference this little above tol may count either way (no program made infeasible by it)


def _on(desc):
    return "stretches" in desc.data.get("vocabulary", {})


def forms(cat, desc):
    """[(form, stated count)] of the chart's stretches and rows by their
    pieces, for a vocabulary that opts in (and the pieces off their listed
    places and the steps at breakpoints, `pieces_placed_by_degree`,
    `steps_at_breakpoints`, for one that opts in to those)."""
    more = pieces_placed_by_degree.forms(cat, desc) + steps_at_breakpoints.forms(cat, desc)
    if not _on(desc):
        return more
    every, out = set(desc.curves()), []
    for s in cat["statements"]:
        if s.get("pending") or s.get("conflict"):
            continue
        if s["kind"] == "pair_stretches" and {c for p in s["pairs"] for c in p} == every:
            n = steps_at_breakpoints.stated_total(s["bins"], s["tol"])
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
    return "stretches" in f or pieces_placed_by_degree.countable(f) or steps_at_breakpoints.countable(f)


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
        _other.cache[chart] = core_table.Table.of({}).other(chart)
    return _other.cache[chart]


def count(table, curves, f):
    """The form's count over these rows of the table: the stretches of the
    pairs whose lower row is one of them (both rows in the table), of the
    rows against the other chart, or the rows within the pieces."""
    cs = [c for c in curves if c in table]
    for other in (pieces_placed_by_degree, steps_at_breakpoints):
        if other.countable(f):
            return other.count(table, cs, f)
    if f["stretches"] == "within":
        lo, hi = f["within"]
        return sum(1 for c in cs if lo <= len(table[c][1]) <= hi)
    tab, tol, xs = core_table.Table.of(table), F(f["tol"]), _samples(f)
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
    for other in (pieces_placed_by_degree, steps_at_breakpoints):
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


# Censuses that hold row by row over a whole chart, as the speed designer
# reads them band by band: a chart-wide census listing the slopes of every
# line (`slopes`) or of every last piece that is not level (`last_slopes`)
# binds each band's rows alone, as a band's own census does.
#
# - `tail_slopes`: the end lines a band's program offers are bounded by a
#   chart-wide `last_slopes` too (level, those slopes, and the ramps to an
#   off-grid breakpoint).
# - `off_ramps`: a row's own ramps from its last knot to the off-grid
#   breakpoint of its stated level end take only slopes every census over
#   the row lists (a fall of 1 kt over 2 degC is a line of -0.5).
# - `band_share`: the check of a band's rows reads those censuses on its own
#   rows, so a band solved again with a line of an unlisted slope is not taken
#   for one that holds its statements.

_META = {"id", "kind", "source", "curves", "origin", "interpretation", "merge_equal"}


def _row_by_row(s):
    keys = set(s) - _META
    return s["kind"] == "census" and keys and keys <= {"slopes", "last_slopes"}


def band_share(s, cs):
    """What such a census over more rows than these says of these, or None."""
    if _row_by_row(s) and cs & set(s["curves"]) and not set(s["curves"]) <= cs:
        return dict(s, curves=[c for c in s["curves"] if c in cs])
    return None


def tail_slopes(st, curves, slopes):
    """The band's end-line slopes less those a chart-wide `last_slopes` over its rows leaves out."""
    from .ends import tail_slopes as bounded
    return bounded(lambda kind: st("chart_" + kind), curves, slopes)


def off_ramps(cat, cid, choices, xs):
    """The row's ramps to an off-grid breakpoint ("off", bp, change) of a slope every census over it lists."""
    from .counts_by_form import slope_allowed
    return [t for t in choices if not isinstance(t, tuple) or t[1] == xs[-1]
            or slope_allowed(cat, [cid], F(t[2]) / (t[1] - xs[-1]))]


# Falls counted by size, for the speed designer (only for a vocabulary with
# `"kept_falls": {}`). A `behaviour_counts` (the rows falling or never
# falling inside a window, their falls counted by size) is no linear
# statement, and a band's program does not read it: solved again against
# other statements, a band can lose a stated dip its seed rows held. Where
# the seed's rows of the band hold such a statement, each row it names keeps,
# over the cells inside the statement's window, the seed's knot steps and the
# seed's cell kind where the vocabulary has it (the row may move up or down
# there by whole knots), so its falls and rises inside the window are the
# seed's. A statement the seed misses binds nothing here; the check of the
# band's new rows judges them as before. One call in the band program.

def hold(designer, st, curves):
    if "kept_falls" not in designer.voc or not designer.seed:
        return
    m, xs, cs = designer.m, designer.xs, set(curves)
    for s in st("behaviour_counts"):
        names = [c for c in s["curves"] if c in cs]
        if len(names) != len(s["curves"]) or any(c not in designer.seed for c in names):
            continue
        seed = core_table.Table.of({c: designer.seed[c] for c in names})
        if not verifier.check(s, seed, None)[0]:
            continue
        lo, hi = (F(x) for x in s["window"])
        for c in names:
            v = designer.rv.get(c)
            if v is None:
                continue
            for i in range(len(xs) - 1):
                a, b = xs[i], xs[i + 1]
                if not (lo <= a and b <= hi) or i not in v["k"] or i + 1 not in v["k"]:
                    continue
                step = seed(c, b) - seed(c, a)
                if step.denominator != 1:  # a seed off its whole knots there: nothing to keep
                    continue
                m.eq({v["k"][i + 1]: 1, v["k"][i]: -1}, int(step))
                _kind(designer, v, c, seed, i + 1, a, b)


def _kind(designer, v, c, seed, cell, a, b):
    """The cell's kinds but those that run as the seed's piece there, fixed
    out, where some kind does."""
    ks = v["K"].get(cell, {})
    pts = [a + (b - a) * j / 4 for j in (1, 2, 3)]
    same = [t for t in ks if not t.startswith("X") and
            all(designer.phi(t, a, x) == seed(c, x) - seed(c, a) for x in pts)]
    if same:
        for t, var in ks.items():
            if t not in same:
                designer.m.fix(var, 0)


# The chart's pieces by degree where its data sheet states them in parts:
# several censuses over every curve, each giving some of the degrees (the
# constant and linear pieces in one, the curved ones in another).

def census_degrees(cat, every, target):
    """{degree: pieces} merged from every census over all curves that gives
    pieces by degree and is a target (`target(s)`), or None when none does."""
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "census" and "degrees" in s and set(s["curves"]) == every and target(s):
            for d, n in s["degrees"].items():
                out.setdefault(int(d), n)
    return out or None
