"""The ends of a row, for the speed designer: its first and last pieces and what lies beyond its knots.

A row's stated level end from a breakpoint off the grid: where a row's last
piece is stated (an `end_piece`, a constant) from a breakpoint past its last
knot and off the grid, but not the ramp that leads to it, the row ends in a
ramp of 1 kt either way from its last knot to that breakpoint (an end of the
band's off-grid kind) and the level beyond is the stated constant.

A stated end line with its breakpoint (`end_slope` with `bp`, last end): the
row's last piece is a line of that slope from that breakpoint on. The
designer's rows end in a line from the band's last knot, so where the stated
breakpoint is an earlier knot the cells from it to the last knot are ramps
of the same slope (they merge into the one end line), and the cell before
it is not, so that the breakpoint stays. Also the first line of a row a
census lists as beginning sloped, and the end lines a census rules out."""
from fractions import Fraction as F

from ...core import poly
from ..vocabulary import rnd


def loose_end(row, xs):
    """Takes such a stated end off the row's fixed pieces: its ramps become
    the row's choice of end, its level a value the program holds."""
    row.off_level = None
    if row.off_tail is not None or not xs:
        return
    for a, b, p in list(row.fixed):
        if b is None and a is not None and a > xs[-1] and poly.degree(p) == 0 \
                and not any(z == a for _, z, _ in row.fixed):
            row.fixed.remove((a, b, p))
            row.off_choices += [("off", a, F(d)) for d in (1, -1)]
            row.off_level = (a, p[0])


def hold_levels(d, curves):
    """The stated level of every such row, from its breakpoint on."""
    for c in curves:
        level = getattr(d.rows[c], "off_level", None)
        if level is not None and d.rv[c] is not None:
            d.m.add(d.expr(c, level[0]), float(level[1]) - 1e-6, float(level[1]) + 1e-6)


def hold(designer, st):
    """The stated end lines with their breakpoint: the tail and the cells of
    every such row of the band fixed."""
    m, xs = designer.m, designer.xs
    for s in st("end_slope"):
        v = designer.rv.get(s["curve"])
        if s["end"] != "last" or "bp" not in s or v is None:
            continue
        sl, bp = F(s["slope"]), F(s["bp"])
        if bp not in xs:
            continue
        for t, b in v["tail"].items():
            if t != sl:
                m.fix(b, 0)
        same = [t for t, k in designer.ramp_kinds.items() if k == sl]
        i = xs.index(bp)
        if not same and i < len(xs) - 1:  # no ramp of that slope: the cells are left to the program
            continue
        for c in range(i + 1, len(xs)):  # cell c runs from xs[c - 1] to xs[c]
            ks = v["K"].get(c, {})
            for t, b in ks.items():
                m.fix(b, 1 if t in same else 0)
        for t in same:  # the line starts at the breakpoint
            if t in v["K"].get(i, {}):
                m.fix(v["K"][i][t], 0)


def first_slope(st, cid, head):
    """The slope of the row's first piece: a stated `end_slope` (`head`, not
    0), else, for a row a census lists as beginning sloped (`cold_sloped`),
    the one slope the chart's form counts give every sloped first piece (a
    line with no lower end)."""
    if head or not any(cid in s.get("cold_sloped", []) for s in st("chart_census")):
        return head
    slopes = {F(c1) for s in st("chart_form_counts") for f in s["forms"]
              if f.get("degree") == 1 and "lo" in f and f["lo"] is None and f.get("hi") is not None
              for c1 in ([f.get("match", {}).get("c1")] if isinstance(f.get("match", {}).get("c1"), str) else [])}
    return slopes.pop() if len(slopes) == 1 else head


def tails(designer, st):
    """The end lines a census rules out row by row: a slope that `hot_slopes`
    does not list, or whose count there is that of the rows stated to end in
    it (`end_slope`), ends no other row; and where a census's `steps_over`
    names the only places of steps above its tol, an end line from the
    band's last knot ends a row only if its constant term, rounded to its
    decimals, leaves a larger step there exactly where the census lists one
    (and a listed row ends in such a line)."""
    m, xs = designer.m, designer.xs
    if not xs:
        return
    stated = {}  # over the whole chart: the census counts every row
    for s in designer.cat["statements"]:
        if s["kind"] == "end_slope" and s["end"] == "last" and not s.get("pending") and not s.get("conflict"):
            stated.setdefault(F(s["slope"]), set()).add(s["curve"])
        if s["kind"] == "end_piece" and s.get("applies", "").startswith("T>=") and F(s["coefs"].get("c1", 0)) != 0 \
                and not s.get("pending") and not s.get("conflict"):  # an end line stated in full
            stated.setdefault(F(s["coefs"]["c1"]), set()).add(s["curve"])
    hot = {}
    over = None
    for s in st("chart_census") + st("steps"):
        for k, n in (s.get("hot_slopes") or {}).items():
            hot[F(k)] = n
        if "steps_over" in s:
            over = (F(s["steps_over"]["tol"]), {(c, F(x)) for c, x in s["steps_over"]["at"]})
    x = xs[-1]
    dec = designer.c0_dec
    for c, v in designer.rv.items():
        if v is None:
            continue
        for t, b in v["tail"].items():
            if isinstance(t, tuple) or t == 0:
                continue
            mine = stated.get(t, set())
            if hot and c not in mine and (t not in hot or hot[t] == len(mine)):
                m.fix(b, 0)
            elif over and dec is not None and ((c, x) in over[1]) != (abs(rnd(-t * x, dec) + t * x) > over[0]):
                m.fix(b, 0)
        if over and (c, x) in over[1] and 0 in v["tail"]:  # a listed step: the row ends in such a line
            m.fix(v["tail"][0], 0)


# Steps of a listed size at the last knot, for the speed designer (one call
# in the band program's row variables).
#
# A histogram `step_census` may state the steps at one breakpoint on listed
# rows, all of them within a narrow size (a bin with `x`, `only` and `count`
# the number of its rows: 0.00345 kt at 35 degC on ten rows, from last pieces
# with the coefficients 0.33333 or 0.66667). An end line from the last knot
# steps there by the rounding of its constant term: 90.33 + 0.33333*T lies
# 0.00345 kt below 102 kt at 35 degC, 90.3334 + 0.33333*T only 0.00005. A
# listed row whose band's last knot is x so ends only in an end line whose
# constant term, rounded to some decimals within the stated ones, leaves a
# step of the bin's size: each slope offered with the fewest decimals that do,
# the others (and the level end) not offered.

def _bins(d):
    if not hasattr(d, "_last_bins"):
        d._last_bins = [b for s in d.cat["statements"] if s["kind"] == "step_census" and not s.get("pending")
                        and not s.get("conflict") for b in s.get("bins", [])
                        if "x" in b and "only" in b and b.get("count") == len(b["only"]) and "from" in b and "to" in b]
    return d._last_bins


def _step(s, x, dec):
    """The end line's start less its knot, for a line of slope s from x (its
    constant term to dec decimals, rounded as the band program rounds it)."""
    return rnd(-s * x, dec) + s * x


def offered(d, row, xs, slopes):
    """The tail slopes the row may take; row.end_dec the decimals of each."""
    row.end_dec = {}
    if not xs or d.c0_dec is None or row.off_tail is not None or xs[-1] in row.step:
        return slopes
    x = xs[-1]
    for b in _bins(d):
        if row.cid not in b["only"] or F(b["x"]) != x:
            continue
        out = []
        for s in slopes:
            if isinstance(s, tuple) or s == 0:
                continue
            dec = next((k for k in range(d.c0_dec + 1) if F(b["from"]) <= abs(_step(s, x, k)) <= F(b["to"])), None)
            if dec is not None:
                out.append(s)
                row.end_dec[s] = dec
        return out or slopes
    return slopes


# Last pieces level or sloped row by row, for the speed designer.
#
# A chart that counts its last pieces by degree (a `placement` selecting the
# last piece of every row, degrees 0 and 1, `counts` adding up to its rows)
# and lists as many rows ending level as it counts level last pieces (an
# `end_slope_rule` of slope 0 on the last piece) says of every row how it
# ends: the listed ones level, every other one in a line that is not level.
# For the design that is a census `last_const` over the placement's rows
# (added to the design's copy of the catalogue only), which each band's
# program holds and checks on its own rows.

def _splits(cat):
    live = [s for s in cat["statements"] if not s.get("pending") and not s.get("conflict")]
    levels = [s for s in live if s["kind"] == "end_slope_rule" and s.get("end") == "last"
              and s.get("slope") in (["0", "0"], [0, 0])]
    for s in live:
        if s["kind"] != "placement" or len(s["rules"]) != 1:
            continue
        r = s["rules"][0]
        counts = r.get("counts", {})
        if r.get("select") != {"position": "last"} or sorted(r.get("degrees", [])) != [0, 1] \
                or sum(counts.values()) != len(s["curves"]):
            continue
        for e in levels:
            if len(e["curves"]) == counts.get("0") and set(e["curves"]) <= set(s["curves"]):
                yield s, e


def with_split(cat):
    """The catalogue with a census `last_const` for each such pair (the catalogue itself when there is none)."""
    added = [{"id": "%s.rows" % s["id"], "kind": "census", "source": "%s; %s" % (s["source"], e["source"]),
              "curves": list(s["curves"]), "last_const": list(e["curves"])} for s, e in _splits(cat)]
    return dict(cat, statements=cat["statements"] + added) if added else cat


# A census's `last_slopes` (every last piece of its curves that is not
# level a line of one of those slopes) bounds the end lines the speed
# designer offers a band whose rows it covers: level, those slopes, and the
# ramps to an off-grid breakpoint (its ends are read elsewhere).

def tail_slopes(st, curves, slopes):
    cs = set(curves)
    listed = [s["last_slopes"] for s in st("census") if "last_slopes" in s and cs & set(s["curves"])]
    if not listed:
        return slopes
    keep = {F(v) for vs in listed for v in vs} | {F(0)}
    return [t for t in slopes if isinstance(t, tuple) or t in keep]


# Steps at the last knot, for the speed designer (one call in the band
# program's row variables).
#
# An end line of a slope that keeps no whole knots (a third) with its
# constant term rounded to the stated decimals starts a little off its knot:
# 121.67 + 0.33333*T from 25 degC is 0.00325 kt above 130 kt there. Where a
# census of steps at breakpoints (`steps` with a `tol`) covers the row and
# lists no step of the row at its band's last knot, an end line whose start
# lies further off the knot than that tol is no choice of the row; where it
# lists one, the end line starts that far off (the designer's listed steps),
# as before.

def _tol(d, cid):
    if not hasattr(d, "_steps_tol"):
        d._steps_tol = [(set(s["curves"]), F(s["steps"]["tol"])) for s in d.cat["statements"]
                        if s["kind"] == "census" and "tol" in s.get("steps", {}) and not s.get("pending")
                        and not s.get("conflict")]
    tols = [t for cs, t in d._steps_tol if cid in cs]
    return min(tols) if tols else None


def unstepped(d, row, xs, slopes):
    """The tail slopes the row may take at its band's last knot xs[-1]."""
    tol = _tol(d, row.cid)
    if tol is None or not xs or xs[-1] in row.step or row.off_tail is not None:
        return slopes
    out = [s for s in slopes if isinstance(s, tuple) or abs(d._tail(row, s, xs[-1])) <= tol]
    return out or slopes


# Ramps to an off-grid breakpoint above a band's last knot, for the speed
# designer: 1 kt up or down from that knot, level beyond; a vocabulary's
# `off_rises` (whole knots, such as [1, 2]) lets the ramp rise or fall by each
# of them (2 kt over the 2 degC from 20 to 22 degC: a line of slope 1), a
# row's own ramp to the breakpoint of its stated level end too.

def rises(vocabulary):
    """The ramps' changes in knots, either way."""
    return [s * d for d in vocabulary.get("off_rises", [1]) for s in (1, -1)]


def widen(choices, vocabulary):
    """A row's own ramps to its off-grid breakpoint (1 kt either way) with
    the vocabulary's further changes."""
    return list(choices) + [
        (t[0], t[1], t[2] * d) for t in choices if isinstance(t, tuple) and abs(t[2]) == 1
        for d in vocabulary.get("off_rises", [1]) if d != 1]
