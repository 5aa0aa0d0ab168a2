"""Rows moved together into another chart's bounds (the lift's joint moves).

Where a lifted chart's descriptor also says `"lift_joint": true`, the rows
`move_into_other_bounds` leaves outside their bounds at named temperatures are tried
once more, with moves a row's own knots alone cannot make and with the rows
that tie it moved along:

- the two knots beside the temperature moved in unequal shares (eighths of
  the change, the nearer knot first);
- the end line turned about the top of a stated order's window on it, as
  well as about the places `move_into_other_bounds` turns it about (a stated value,
  an onset), its knot moving with the piece before;
- the piece holding the temperature bent: its squared term changed by whole
  units, its linear and constant terms by whole units of theirs, so that one
  of its knots keeps its value exactly and the values stated inside the
  piece stay within their tolerances; the other knot moves by what the bend
  gives there, the piece beyond it moving as a line.

A move that breaks only the order (or listed crossing) of some pairs of rows
takes the other rows of those pairs along, moved alike (the same change where
they have the same breakpoints; the same turn about the same place where
their end lines hold a stated value or a window's top there), in rounds up
to `MOST` rows; the group is kept only where every statement that held on
its rows still holds (`row_moves.CheapestFirstFinish.attempt`) and each of its rows
lies within its bounds there, or no farther outside than before. A move
that breaks any other statement is not kept. Charts without the key are
lifted as before.

Where a chart's descriptor says `"orders_joint": true`, `move_into_other_bounds.ordered`
ends the same way (`orders`): each pair still out of a stated order is moved
at its worst place just inside it (the other row's value, the margin and
half a foot), by the lift's moves and these, with the rows tying them, each
group kept where every statement that held still holds and the pair comes
closer to its order."""
import itertools
from fractions import Fraction as F

from ...core import descriptor
from .adjust_on_lattice import COEFS, knots_shifted

MOST = 4  # rows in one group
SHARES = [F(k, 8) for k in (4, 5, 3, 6, 2, 7, 1)]  # the lower knot's share of a two-knot move
BENDS = 80  # squared-term units tried each way


def wanted(charts):
    return any(descriptor.exists(c) and descriptor.load(c).data.get("lift_joint") for c in charts)


def joint(f, d, want):
    """Move the rows still outside their bounds (`want`: {(curve, x): (lo, hi)}) with the rows tying them;
    returns the number of groups moved."""
    from . import row_moves as L
    moved = 0
    for (c, x), _ in L.rows_outside_bounds(f, want):
        if c not in f.rows or c not in d.bp:
            continue
        lo, hi = want[(c, x)]
        now = f.table()(c, x)
        if _inside(now, lo, hi):
            continue  # a group moved before took it in
        got = None
        for row, alike in _moves(f, d, c, x, now, L.targets_inside(now, lo, hi)):
            got = _group(f, d, want, c, x, row, alike)
            if got:
                break
        moved += bool(got)
        print("  %s %s at %s: %.1f to %s .. %s%s" % ("moved" if got else "not moved", c, x, float(now),
                                                     L.one_decimal(lo),
                                                     L.one_decimal(hi), " with %s" % ", ".join(sorted(set(got) - {c}))
                                                     if got and len(got) > 1 else ""), flush=True)
    return moved


def _inside(v, lo, hi):
    return (lo is None or v >= lo) and (hi is None or v <= hi)


def _moves(f, d, c, x, now, targets):
    """(row, alike) pairs: the row moved at x towards the targets, and how a tied row is moved alike
    (a function of its curve giving its row, or None)."""
    from . import row_moves as L
    bp, given = d.bp[c], d.given.get(c, {})

    def same_change(row):
        diff = [{k: a[k] - b[k] for k in COEFS} for a, b in zip(row, f.rows[c])]

        def alike(o):
            if d.bp.get(o) != bp or d.given.get(o) or o not in f.rows:
                return None
            return [{k: p[k] + q[k] for k in COEFS} for p, q in zip(f.rows[o], diff)]
        return alike
    below = [j for j in range(len(bp)) if bp[j] < x]
    above = [j for j in range(len(bp)) if bp[j] > x]
    if below and above and x not in bp:
        jb, ja = below[-1], above[0]
        hb, ha = L.unit_knot_move(bp, jb, x), L.unit_knot_move(bp, ja, x)
        for w in SHARES:
            per = w * hb + (1 - w) * ha
            for t in targets:
                for u in L.UNITS:
                    k = (t - now) / per
                    row = f.rows[c]
                    for j, share in ((jb, w), (ja, 1 - w)):
                        delta = round(k * share / u) * u
                        if delta and row is not None:
                            row = knots_shifted(row, bp, [j], delta, given, {})
                    if row is not None and row != f.rows[c]:
                        yield row, same_change(row)
    for row, ds, p in _turns(f, d, c, x, now, targets):
        yield row, _turned_alike(f, d, ds, p)
    for row in _bends(f, d, c, x, now, targets):
        yield row, same_change(row)


def _tops(f, d, c):
    """The tops of the stated orders' windows on the row at or above its last knot."""
    bp = d.bp[c]
    out = set()
    for s in d._st("pair_order"):
        if any(c in p for p in s["pairs"]) and F(s["hi"]) >= bp[-1]:
            out.add(F(s["hi"]))
    return out


def _turns(f, d, c, x, now, targets):
    """(row, ds, p): the end line turned by ds about p (a window's top or a place stated on it) where x lies on
    the end line or the piece before it."""
    from . import row_moves as L
    bp, given = d.bp[c], d.given.get(c, {})
    if len(bp) < 2 or x < bp[-2] or len(bp) in given:
        return
    unit = F(1, 10 ** f._dec(c, "c1"))
    for p in sorted(_tops(f, d, c) | set(L.anchor_places(f, c, bp[-1]))):
        if p == x:
            continue
        step = next((unit * m for m in range(1, 401) if (unit * m * p * 10 ** f._dec(c)).denominator == 1), unit)
        one = L.end_line_turned(f.rows[c], bp, step, p, given)
        e = L.row_value(one, bp, x) - now if one is not None else 0
        for t in targets if e else ():
            m = round((t - now) / e)
            if m:
                row = L.end_line_turned(f.rows[c], bp, m * step, p, given)
                if row is not None:
                    yield row, m * step, p


def _turned_alike(f, d, ds, p):
    from . import row_moves as L

    def alike(o):
        bp = d.bp.get(o)
        if bp is None or o not in f.rows or len(bp) in d.given.get(o, {}) or p < bp[-1]:
            return None
        if p not in _tops(f, d, o) and p not in L.anchor_places(f, o, bp[-1]):
            return None
        return L.end_line_turned(f.rows[o], bp, ds, p, d.given.get(o, {}))
    return alike


def _held_values(f, c, a, b):
    """[(x, value, tol)] of the values stated on the row strictly inside (a, b)."""
    out = []
    for i in f.by.get(c, ()):
        s = f.sts[i][0]
        if s["kind"] == "value" and s.get("curve") == c and a < F(s["x"]) < b:
            out.append((F(s["x"]), F(s["value"]), F(s.get("tol", "0"))))
    return out


def _bends(f, d, c, x, now, targets):
    """The inner piece holding x bent about one of its knots, the values stated inside it kept within their
    tolerances, the other knot moving by the bend and the piece beyond it as a line."""
    from . import row_moves as L
    bp, given = d.bp[c], d.given.get(c, {})
    i = sum(1 for b in bp if b <= x)
    if not 0 < i < len(bp) or i in given:
        return
    a, b = bp[i - 1], bp[i]
    held = _held_values(f, c, a, b)
    u0, u1, u2 = (F(1, 10 ** f._dec(c, k)) for k in ("c0", "c1", "c2"))
    piece = f.rows[c][i]

    def val(p, t):
        return sum(p[k] * t ** n for n, k in enumerate(COEFS))
    for keep, move, j, far in ((b, a, i - 1, i - 1), (a, b, i, i + 1)):
        if far in given:
            continue
        need = [t - now for t in targets]
        for n in sorted((n for n in range(-BENDS, BENDS + 1) if n), key=abs):
            d2 = n * u2
            # the linear term that keeps the first stated value (or else the moving knot), on its unit
            y = held[0][0] if held else move
            m0 = -d2 * (y * y - keep * keep) / (y - keep) / u1
            for m in (int(m0 // 1) + k for k in (-1, 0, 1, 2)):
                d1 = m * u1
                d0 = -(d2 * keep * keep + d1 * keep)
                if (d0 / u0).denominator != 1:
                    continue
                bent = dict(piece, c2=piece["c2"] + d2, c1=piece["c1"] + d1, c0=piece["c0"] + d0)
                if any(abs(val(bent, t) - v) > tol for t, v, tol in held):
                    continue
                gain = val(bent, x) - val(piece, x)
                if not any(g and gain / g >= 1 for g in need):
                    continue
                row = knots_shifted(f.rows[c], bp, [j], val(bent, move) - val(piece, move), given, {})
                if row is None:
                    continue
                row[i] = bent
                yield row
                break


def broken_units(f, changes):
    """The statements (units) on the changed rows that held and no longer do."""
    tab = f.table()
    units = f._units(changes)
    before = [u for u in units if f._check(u, changes, tab)]
    keep = {c: f.rows[c] for c in changes}
    f.rows.update(changes)
    tab = f.table()
    out = [u for u in before if not f._check(u, changes, tab)]
    f.rows.update(keep)
    return out


def _ties(f, unit):
    """The rows a broken unit ties the moved rows to, or None where it ties none (a statement of its own)."""
    k, pair = unit
    s = f.sts[k][0]
    if pair is not None:
        return set(pair)
    if s["kind"] == "crossing":
        return {s["above"], s["below"]}
    return None


def _group(f, d, want, c, x, row, alike):
    """The rows moved (a set) where the row and the rows tying it, moved alike, are kept and lie within their
    bounds (no farther outside than before); else None."""
    was = f.table()

    def fits(tab, changes):
        if not _inside(tab(c, x), *want[(c, x)]):
            return False
        return all(_inside(tab(o, t), lo, hi) or _off(tab(o, t), lo, hi) <= _off(was(o, t), lo, hi)
                   for (o, t), (lo, hi) in want.items() if o in changes)
    return _together(f, c, row, alike, fits)


def _together(f, c, row, alike, fits):
    """The rows moved (a set) where the row and the rows tying it, moved alike, are kept (`fits(table,
    changes)` holding on the new table); else None."""
    from . import row_moves as L
    changes = {c: row}
    for _ in range(MOST):
        broken = broken_units(f, changes)
        more = {}
        for u in broken:
            ties = _ties(f, u)
            if ties is None:
                return None
            for o in ties - set(changes):
                r = alike(o)
                if r is None or not L.moved_on_decimals(r, f.rows[o], f._decs(o)):
                    return None
                more[o] = r
        if not broken:
            break
        if not more or len(changes) + len(more) > MOST:
            return None
        changes.update(more)
    else:
        return None
    return set(changes) if f.attempt(changes, lambda tab: fits(tab, changes)) else None


CUSHION = F(1, 2)  # how far inside its order a row out of it is moved


def wanted_orders(charts):
    return any(descriptor.exists(c) and descriptor.load(c).data.get("orders_joint") for c in charts)


def orders(f, d, short, passes=4):
    """Pairs still out of a stated order (`short()`: `adjust_on_lattice.pairs_short_of_order` of every order) moved at
    their worst place just inside it (the other row's value and the margin, and a cushion), by the lift's moves
    and these, with the rows tying them; each group kept where every statement that held still holds and the
    pair comes closer to its order. Returns the pairs moved."""
    from . import row_moves as L
    from ...statements.shared import least_diff
    moved = 0
    for _ in range(passes):
        n = 0
        for up, low, _, _, (a, b, margin) in short():
            tab = f.table()
            was = least_diff(tab, up, low, a, b)
            if was is None or was >= margin:
                continue
            x = min((a + (b - a) * F(i, 400) for i in range(401)), key=lambda t: tab(up, t) - tab(low, t))

            def closer(t, changes, up=up, low=low, a=a, b=b, was=was):
                now = least_diff(t, up, low, a, b)
                return now is not None and now > was
            got = None
            for c, other, sign in ((low, up, -1), (up, low, 1)):
                if c not in d.bp or c not in f.rows or other not in tab.curves:
                    continue
                now, target = tab(c, x), tab(other, x) + sign * (margin + CUSHION)
                same = ((r, None) for r in L.moves_towards(f, d, c, x, now, [target]))
                for row, alike in itertools.chain(same, _moves(f, d, c, x, now, [target])):
                    if row is None or row == f.rows[c] or not L.moved_on_decimals(row, f.rows[c], f._decs(c)):
                        continue
                    got = _together(f, c, row, alike or (lambda o: None), closer)
                    if got:
                        break
                if got:
                    break
            n += bool(got)
            print("  %s %s above %s at %.2f (short by %.2f)%s" % (
                "moved" if got else "not moved", up, low, float(x), float(margin - was),
                " with %s" % ", ".join(sorted(got - {up, low})) if got and got - {up, low} else ""), flush=True)
        moved += n
        if not n:
            break
    return moved


def _off(v, lo, hi):
    return (lo - v if lo is not None and v < lo else 0) + (v - hi if hi is not None and v > hi else 0)
