"""The ends of a row, for the speed designer.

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

from . import verify
from .speed_cells import rnd


def loose_end(row, xs):
    """Takes such a stated end off the row's fixed pieces: its ramps become
    the row's choice of end, its level a value the program holds."""
    row.off_level = None
    if row.off_tail is not None or not xs:
        return
    for a, b, p in list(row.fixed):
        if b is None and a is not None and a > xs[-1] and verify.degree(p) == 0 \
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
