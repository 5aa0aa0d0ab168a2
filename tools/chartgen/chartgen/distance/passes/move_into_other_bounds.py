"""Shipped rows moved into another chart's bounds at named temperatures.

A chart whose rows must lie, at a few named temperatures, within shares of
or differences from another chart's values (`cross_ratio` and
`cross_between` at lo = hi or with a step) and whose shipped rows hold
everything else is not designed again: each row out of such a bound has
the knots next to the temperature moved, the pieces beside a moved knot
moving as lines (`adjust_on_lattice.knots_shifted`), so every step, every squared
term and every coefficient's decimals stay; a knot by its row's change at
the temperature times its weight in a tent (one or more knots on each side,
the nearest weighing most, or all alike), the smallest tents first, each
move kept only where every statement on the row that held still holds
(`adjust_on_lattice.Finish.attempt`, the verifier's own checks) and the row
then lies within its bounds there. Rows that rise are moved from the
highest band and the heaviest row down, rows that fall the other way, in
passes until no row moves, so a row makes room for the next.

    rows, left = move_into_other_bounds.lifted(["LOW", "HIGH"], rows)   # rows: {curve: [{c0..: literal}]}

`left` lists the rows no tent moved into their bounds. `seeded`
calls it where every statement the shipped tables miss is such a bound and
the descriptor asks (`"lift": true`); charts without the key are designed as
before."""
from fractions import Fraction as F

from ...statements import catalogue
from ...core import descriptor
from .. import against_other_chart
from . import move_into_other_bounds_together
from .adjust_on_lattice import COEFS
from .row_moves import CheapestFirstFinish, DesignRows, OtherCharts, moved_inside, moved_on_decimals, moves_towards, one_decimal, rows_named_in, rows_outside_bounds
from ..decimals import literal_on_decimals

CUSHION = F(1, 2)  # how far inside its order a row out of it is moved


def wanted(charts):
    return any(descriptor.exists(c) and descriptor.load(c).data.get("lift") for c in charts)


def seeded(charts, shipped, missed):
    """{chart: {curve: pieces}}: the shipped rows lifted into their bounds, where the descriptor asks and every
    statement missed (`missed`: ids) is such a bound; else None (the rows are designed again)."""
    if not wanted(charts):
        return None
    d = DesignRows(charts)
    bound = {s["id"] for kind in against_other_chart.POINT_KINDS for s in d._st(kind) if against_other_chart.places(s)}
    if not set(missed) <= bound:
        return None
    rows, left = lifted(charts, {c: pcs for chart in charts for c, pcs in shipped[chart].items()})
    for line in left:
        print("  not lifted: %s" % line)
    return {chart: {c: rows[c] for c in shipped[chart]} for chart in charts}


def bounds(d):
    """{(curve, x): (lo, hi)}: the narrowest bounds at named temperatures against other charts."""
    out = {}
    for kind in against_other_chart.POINT_KINDS:
        for s in d._st(kind):
            if against_other_chart.places(s) is None or "outside" in s or "equal" in s:
                continue
            tab = OtherCharts.of(s["chart"])
            tol = F(s.get("tol", "0"))
            for a, b in against_other_chart.compared(s):
                for x in against_other_chart.bound_temperatures(s):
                    o = tab(b, x)
                    if kind == "cross_ratio":
                        lo = o * (F(s["min"]) - tol) / 100 if "min" in s else None
                        hi = o * (F(s["max"]) + tol) / 100 if "max" in s else None
                    else:  # d = o - row within [min, max], widened by tol
                        lo = o - F(s["max"]) - tol if "max" in s else None
                        hi = o - F(s["min"]) + tol if "min" in s else None
                    was = out.get((a, x), (None, None))
                    out[(a, x)] = (_pick(max, was[0], lo), _pick(min, was[1], hi))
    return out


def _pick(f, a, b):
    return b if a is None else a if b is None else f(a, b)


def lifted(charts, rows, passes=4):
    """(rows, left): the rows with those out of their bounds at named temperatures moved inside them."""
    d = DesignRows(charts)
    f = CheapestFirstFinish(d, rows)
    start = {c: list(pcs) for c, pcs in f.rows.items()}
    want = bounds(d)
    for _ in range(passes):
        out = rows_outside_bounds(f, want)
        if not out:
            break
        moved = 0
        for (c, x), (now, lo, hi) in out:
            if c in f.rows and c in d.bp:
                got = moved_inside(f, d, c, x, now, lo, hi)
                moved += got
                print("  %s %s at %s: %.1f to %s .. %s" % ("moved" if got else "not moved", c, x, float(now),
                                                           one_decimal(lo),
                                                            one_decimal(hi)), flush=True)
        if not moved:
            break
    # rows moved together with the rows tying them
    if move_into_other_bounds_together.wanted(charts) and rows_outside_bounds(f, want):
        move_into_other_bounds_together.joint(f, d, want)
    left = _reach(f, d, charts)
    moved = {c for c in f.rows if f.rows[c] != start[c]}
    left += ["%s at %s: %.1f outside %s .. %s" % (c, x, float(now), one_decimal(lo), one_decimal(hi))
            for (c, x), (now, lo, hi) in rows_outside_bounds(f, want)]
    return {c: [{k: literal_on_decimals(p[k]) for k in COEFS} for p in pcs] if c in moved else rows[c]
            for c, pcs in f.rows.items()}, left


def _reach(f, d, charts, tries=6):
    """The other charts' statements against these at named temperatures whose least or greatest share or
    difference must be reached (a share's `tol`, a difference's `least`/`greatest`): where none reaches it, the
    rows nearest it moved to it, nearest first. Returns what is left unreached."""
    sources = {s["chart"] for kind in against_other_chart.POINT_KINDS for s in d._st(kind) if "chart" in s}
    left = []
    for src in sorted(sources - set(charts)):
        for s in catalogue.load(src)["statements"]:
            if s["kind"] not in against_other_chart.POINT_KINDS or s.get("chart") not in charts or s.get("conflict") or \
                    against_other_chart.places(s) is None:
                continue
            for key, pick in (("min", min), ("max", max), ("least", min), ("greatest", max)):
                if key not in s or (s["kind"] == "cross_ratio") != (key in ("min", "max")) or \
                        (key in ("min", "max") and "tol" not in s):
                    continue
                if not _reached(f, d, s, src, key, pick, tries):
                    left.append("%s: its %s %s not reached" % (s["id"], key, s[key]))
    return left


def _reached(f, d, s, src, key, pick, tries):
    theirs, tol, want = OtherCharts.of(src), F(s.get("tol", "0")), F(s[key])
    tab = f.table()
    ratio = s["kind"] == "cross_ratio"
    places = []
    for a, b in against_other_chart.compared(s):
        for x in against_other_chart.bound_temperatures(s):
            if b not in tab.curves:
                continue
            o, v = theirs(a, x), tab(b, x)
            q = o / v * 100 if ratio else v - o  # the source's share of this row, or this row less the source's
            target = o * 100 / want if ratio else o + want
            places.append((abs(q - want), q, b, x, target))
    if not places:
        return True
    if abs(pick(p[1] for p in places) - want) <= tol:
        return True
    slack = tol / 4 * (places[0][4] / 100 if ratio else 1)
    for _, _, b, x, target in sorted(places)[:tries]:
        if b in d.bp and _try(f, d, b, x, tab(b, x), [target],
                              lambda t, b=b, x=x, target=target: abs(t(b, x) - target) <= slack):
            return True
    return False


def in_order(charts, tables):
    """The designed tables ({chart: {curve: pieces}}) with rows out of a stated order moved (`ordered`), where a
    descriptor asks (`"orders_lift": true`); else as they are."""
    if not any(descriptor.exists(c) and descriptor.load(c).data.get("orders_lift") for c in charts):
        return tables
    rows, left = ordered(charts, {c: pcs for chart in charts for c, pcs in tables[chart].items()})
    for line in left:
        print("  still out of order: %s" % line)
    return {chart: {c: rows[c] for c in tables[chart]} for chart in tables}


def ordered(charts, rows, passes=6, only=None, inside=False, up_first=False):
    """(rows, left): rows out of a stated order (`pair_order`) moved at their worst place towards the middle of
    the rows beside them there (with `inside`, or else just inside the order against the other row of the
    pair), the lower row first (with `up_first`, the upper one: a distance raised rather than the one beneath
    lowered), by the same moves as `lifted`, each kept only where every statement that held still holds and the
    pair comes closer to its order; `left`: the pairs still out of it (with `only(statement, pair)`, those
    it keeps)."""
    from .adjust_on_lattice import pairs_short_of_order
    from ...statements.shared import least_diff
    d = DesignRows(charts)
    f = CheapestFirstFinish(d, rows)
    import importlib
    for cat in d.cats:  # orders not held yet are kept pair by pair too, where their pairs hold
        mod = importlib.import_module("charts." + cat["chart"])
        for s in cat["statements"]:
            if s["kind"] == "pair_order" and s.get("pending") and not s.get("conflict") and not f.no_worse:
                f.sts.append((s, mod))
                for c in rows_named_in(s, f.rows):
                    f.by.setdefault(c, set()).add(len(f.sts) - 1)
    start = {c: list(pcs) for c, pcs in f.rows.items()}
    above, below = {}, {}
    for s in d._st("pair_order", pending=True):  # an order not held yet is still the order to come closer to
        for up, low in s["pairs"]:
            below.setdefault(up, low)
            above.setdefault(low, up)

    def short():
        tab = f.table()
        return [item for s in d._st("pair_order", pending=True) for item in pairs_short_of_order(tab, s)
                if only is None or only(s, item)]
    for _ in range(passes):
        todo = short()
        if not todo:
            break
        moved = 0
        for up, low, x, deficit, (a, b, margin) in todo:
            tab = f.table()
            was = least_diff(tab, up, low, a, b)
            if was is None or was >= margin:
                continue

            def closer(t, up=up, low=low, a=a, b=b, was=was):
                now = least_diff(t, up, low, a, b)
                return now is not None and now > was
            sides = ((low, below.get(low), up), (up, low, above.get(up)))
            for c, lo_row, hi_row in sides[::-1] if up_first else sides:
                if c not in d.bp or c not in f.rows:
                    continue
                lo = tab(lo_row, x) if lo_row in tab.curves else None
                hi = tab(hi_row, x) if hi_row in tab.curves else None
                now = tab(c, x)
                mid = (lo + hi) / 2 if lo is not None and hi is not None else None
                targets = [t for t in (mid,) if t is not None]
                if inside:  # just inside the order against the pair's other row
                    o = up if c == low else low
                    targets.append(tab(o, x) + (margin + CUSHION if c == up else -margin - CUSHION))
                if any(_try(f, d, c, x, now, targets, closer) for _ in (0,)):
                    moved += 1
                    break
        print("  order pass: %d of %d short pairs moved" % (moved, len(todo)), flush=True)
        if not moved:
            break
    # pairs moved just inside, with the rows tying them
    if move_into_other_bounds_together.wanted_orders(charts) and short():
        move_into_other_bounds_together.orders(f, d, short)
    moved = {c for c in f.rows if f.rows[c] != start[c]}
    left = ["%s above %s short by %.2f at %.2f" % (up, low, float(deficit), float(x))
            for up, low, x, deficit, _ in short()]
    return {c: [{k: literal_on_decimals(p[k]) for k in COEFS} for p in pcs] if c in moved else rows[c]
            for c, pcs in f.rows.items()}, left


def _try(f, d, c, x, now, targets, wanted):
    decs = f._decs(c)
    for row in moves_towards(f, d, c, x, now, targets):
        if row is not None and row != f.rows[c] and moved_on_decimals(row, f.rows[c], decs) and \
                f.attempt({c: row}, wanted):
            return True
    return False
