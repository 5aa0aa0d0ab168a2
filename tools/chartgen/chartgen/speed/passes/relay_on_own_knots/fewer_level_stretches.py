"""Rows drawn again between their stated values with fewer level stretches
inside them, as other knots for the cut through the rows' knots
(the program; the vocabulary's `relay` with `"restretch": true`).

A row's knots are a sequence of cells, each level (no change), sloped (a
whole change) or off the whole knots; a block is a run of cells that are not
level. Moving a block through the level cells beside it keeps every value
outside the stretch it passes and moves the level cells to its other side,
so two level stretches become one, or a level stretch joins the row's level
first or last piece. Offered: all blocks packed towards the row's start or
its end (each as far as the stated values allow), and each block moved
through the level cells on either side of it, the nearest places first; a
block holding a cell off the whole knots or a stated piece stays. Every move
keeps the row's values at the temperatures statements pin and its first and
last piece, and leaves no more level stretches inside the row than it had:
those with fewer first, then those with as many (a row moving its block
onto breakpoints of its band's union that another row gives up, so that
every breakpoint stays used), at most `MOST` a row. The program of the cut
chooses among them (the rows' orders held where they move)."""
from ....core import poly

MOST = 16  # knots offered a row


def alternatives(desc, row, pts, kn, pins, binds):
    """[{point: value}]: other knots for the row (see the module), none where
    the vocabulary does not ask for them."""
    if not desc.data.get("vocabulary", {}).get("relay", {}).get("restretch"):
        return []
    d = [kn[b] - kn[a] if kn[a].denominator == kn[b].denominator == 1 else None for a, b in zip(pts, pts[1:])]
    stuck = [x is None or _bound(a, b, binds) for x, (a, b) in zip(d, zip(pts, pts[1:]))]
    first_level, last_level = poly.degree(row[1][0]) == 0, poly.degree(row[1][-1]) == 0
    before = _inner_levels(d, first_level, last_level)
    blocks = _blocks(d)
    tries = []
    for toward in (-1, 1):
        tries.append(_packed(d, blocks, stuck, toward, lambda dd: _holds(pts, kn, dd, pins)))
    for i, (a, b) in enumerate(blocks):
        if any(stuck[a:b]):
            continue
        left = blocks[i - 1][1] if i else 0
        right = blocks[i + 1][0] if i + 1 < len(blocks) else len(d)
        tries += [_shifted(d, a, b, by) for by in sorted(range(left - a, right - b + 1), key=abs)]
    fewer, same = [], []
    for dd in tries:
        if dd is None or dd == d or not _holds(pts, kn, dd, pins):
            continue
        n = _inner_levels(dd, first_level, last_level)
        new = _knots(pts, kn, dd)
        if n <= before and new not in fewer + same:
            (fewer if n < before else same).append(new)
    return (fewer + same)[:MOST]


def _bound(a, b, binds):
    """True where a stated piece or breakpoint lies on the cell [a, b]."""
    for kind, lo, hi, _ in binds:
        if kind == "between" and lo < b and a < hi:
            return True
        if kind != "between" and (lo if lo is not None else hi) in (a, b):
            return True
    return False


def _blocks(d):
    """[(start, end)] of the runs of cells that are not level."""
    return _runs(d, level=False)


def _inner_levels(d, first_level, last_level):
    """The level stretches inside the row: runs of level cells but one that
    carries on a level first or last piece."""
    n = 0
    for a, b in _runs(d):
        if (a == 0 and first_level) or (b == len(d) and last_level):
            continue
        n += 1
    return n


def _runs(d, level=True):
    """[(start, end)] of the runs of level cells (with level False, of the others)."""
    out, i = [], 0
    while i < len(d):
        if (d[i] == 0) != level:
            i += 1
            continue
        j = i
        while j < len(d) and (d[j] == 0) == level:
            j += 1
        out.append((i, j))
        i = j
    return out


def _shifted(d, a, b, by):
    """The cells with the block [a, b) moved by `by` cells through level ones."""
    if by == 0:
        return None
    lo, hi = (a + by, b) if by < 0 else (a, b + by)
    if lo < 0 or hi > len(d) or any(x != 0 for x in (d[lo:a] if by < 0 else d[b:hi])):
        return None
    block = d[a:b]
    zeros = [0] * abs(by)
    return d[:lo] + (block + zeros if by < 0 else zeros + block) + d[hi:]


def _packed(d, blocks, stuck, toward, holds):
    """Every movable block moved as far towards the start (-1) or the end
    (+1) as the stated values allow, the nearest to that end first."""
    placed = [[a, d[a:b], any(stuck[a:b])] for a, b in blocks]

    def cells():
        out = [0] * len(d)
        for a, block, _ in placed:
            out[a:a + len(block)] = block
        return out
    order = range(len(placed)) if toward < 0 else range(len(placed) - 1, -1, -1)
    for k in order:
        a, block, fixed = placed[k]
        if fixed:
            continue
        if toward < 0:
            stop = placed[k - 1][0] + len(placed[k - 1][1]) if k else 0
            starts = range(stop, a)
        else:
            stop = placed[k + 1][0] if k + 1 < len(placed) else len(d)
            starts = range(stop - len(block), a, -1)
        for start in starts:
            placed[k][0] = start
            if holds(cells()):
                break
            placed[k][0] = a
    return cells()


def _knots(pts, kn, d):
    new = {pts[0]: kn[pts[0]]}
    for x, y, step in zip(pts, pts[1:], d):
        new[y] = kn[y] if step is None else new[x] + step
    return new


def _holds(pts, kn, d, pins):
    new = _knots(pts, kn, d)
    return all(new[x] == kn[x] for x in pins if x in new)
