"""Level starts along a row and the largest reversals between bands, for the
speed designer (one call in the band program).

A `level_starts` group (a row's curves band by band upwards): a row of the
band solved that ends level starts its constant no later than the nearest
curve before it in the group that ends level, and no earlier than the
nearest one after it, both read on the seed (as the rounds hold them). Its
start is the knot from which every cell is level (the band's first knot
with a level first piece: every temperature); a ramp to an off-grid
breakpoint, then level, starts there.

A `some_reversal` with `largest`: at its temperature each listed pair keeps
its lower curve at least `most` (less tol) above the upper, and every other
pair at most `most` (plus tol) above it, or, with `alone`, less than `most`
(less tol); a curve of another band is read on the seed."""
from fractions import Fraction as F

from ...statements import shared
from ...core import table


MARGIN = 0.001  # kt: strictly inside a bound that must not be reached


def hold(d):
    for s in d.cat["statements"]:
        if s.get("pending") or s.get("conflict"):
            continue
        if s["kind"] == "level_starts":
            for g in s["groups"]:
                for i, c in enumerate(g):
                    if d.rv.get(c) is not None:
                        _starts(d, c, _seed_start(d, g[:i][::-1]), _seed_start(d, g[i + 1:]))
        elif s["kind"] == "some_reversal" and s.get("largest"):
            _largest(d, s)


def _seed_start(d, curves):
    """(start,) of the first of the curves (of other bands) that ends level on
    the seed, None for a curve constant throughout; None where none does."""
    for c in curves:
        if c in d.rv or c not in d.seed:
            continue
        t = shared.level_start(table.Table.of({c: d.seed[c]}), c)
        if t is not False:
            return (t,)
    return None


def _starts(d, c, before, after):
    """Bounds on where row c's level end starts: at or below the start of
    `before` (the band beneath), at or above that of `after` (the band above)."""
    m, xs, v, row = d.m, d.xs, d.rv[c], d.rows[c]
    n = len(xs)
    level = v["tail"].get(F(0))
    head_level = None if row.head or v["cellfix"].get(0) else v["head"].get(F(0)) if v["head"] else 1

    def flat(cell):  # the cell's level binary, 1 where it is always level, None where it never is
        if cell == 0:
            return head_level
        return v["K"].get(cell, {}).get("C")

    for t, b in v["tail"].items():  # a ramp to an off-grid breakpoint, then level from there
        if isinstance(t, tuple) and ((before and before[0] is not None and t[1] > before[0])
                                     or (before and before[0] is None)
                                     or (after and after[0] is not None and t[1] < after[0])):
            m.fix(b, 0)
    if level is None:
        return
    if before:
        lim = before[0]
        cells = range(0, n) if lim is None or lim < xs[0] else range(max(i for i in range(n) if xs[i] <= lim) + 1, n)
        for cell in cells:  # every cell from the limit on level, when the row ends level
            f = flat(cell)
            if f is None:
                m.fix(level, 0)
                return
            if f != 1:
                m.add({f: 1, level: -1}, lo=0)
    if after and after[0] is not None:
        lim = after[0]
        if lim > xs[-1]:
            m.fix(level, 0)
            return
        j = min(i for i in range(n) if xs[i] >= lim)
        e, const = {}, 0
        for cell in range(max(j, 1) if j else 0, n):  # some cell from the limit on not level
            f = flat(cell)
            if f is None:
                const += 1
            elif f != 1:
                e[f] = e.get(f, 0) - 1
                const += 1
        if const == 0:
            m.fix(level, 0)
        else:
            e[level] = e.get(level, 0) - 1
            e[None] = e.get(None, 0) + const
            m.add(e, lo=0)


def _largest(d, s):
    lg = s["largest"]
    x, most, tol = F(lg["at"]), float(F(lg["most"])), float(F(s.get("tol", "0")))
    listed = {tuple(p) for p in lg["listed"]}
    for g in s["groups"]:
        for up, low in (tuple(p) for p in g):
            if not any(d.rv.get(c) is not None for c in (up, low)) \
                    or any(c not in d.rv and c not in d.seed for c in (up, low)):
                continue  # no free row of the band, or a curve the seed lacks
            e = _diff(d, low, up, x)
            if (up, low) in listed:
                d.m.add(e, lo=most - tol)
            elif lg.get("alone"):
                d.m.add(e, hi=most - tol - MARGIN)
            else:
                d.m.add(e, hi=most + tol)


def _diff(d, a, b, x):
    """a less b at x as an expression; a curve of another band from the seed."""
    out = {}
    for c, w in ((a, 1), (b, -1)):
        e = d.expr(c, x) if c in d.rv else {None: float(table.Table.of({c: d.seed[c]})(c, x))}
        for k, v in e.items():
            out[k] = out.get(k, 0) + w * v
    return out
