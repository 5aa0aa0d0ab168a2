"""Rows moved by a knot, for the speed designer (a vocabulary with `move_by_a_knot`,
such as `{"knots": [1, 2]}`).

Some statements of a band are of kinds its program does not read: falls of
a size counted over a stretch (`behaviour_counts`), no two rows of a band
alike (`same_curves` with a `count` of 0 over pairs of its rows). Where the
seed's rows of a band miss such statements, the rows they name are moved:
one inner knot of the band's grid moved by a listed number of knots, the
two cells beside it laid again as lines through the knots (only where both
are lines or levels), neighbouring pieces of one polynomial merged. A move
is kept only where the band then misses none it held and fewer statements
or fewer pairs of rows alike (first a move of one row, else the same move
on every row the missed statement names), the smallest move first; moves
go on while one helps.
Bands whose rows hold every statement are not touched, so regenerating is
repeatable."""
from fractions import Fraction as F

from ...core import table as core_table, poly
from ...verify import verifier
from . import lay_example_constants_on_end_lines, lay_listed_end_lines


def _unread(cat, curves):
    """The band's statements over pairs of its own rows, which the band's check reads no names of."""
    cs = set(curves)
    return [s for s in cat["statements"] if s["kind"] == "same_curves" and not s.get("chart")
            and not s.get("pending") and not s.get("conflict")
            and all(isinstance(p, list) and set(p[:2]) <= cs for p in s["curves"])]


def _misses(cat, rows, curves, order, failing):
    out = {i for i, _ in failing(cat, rows, curves, order)}
    tab = core_table.Table.of(rows, order)
    for s in _unread(cat, curves):
        if not verifier.check(s, tab, None)[0]:
            out.add(s["id"])
    return out


def _alike(cat, ids, rows):
    """The pairs of rows alike under the missed statements that ask for none."""
    return sum(1 for s in cat["statements"] if s["id"] in ids and s["kind"] == "same_curves"
               for p in s["curves"] if rows[p[0]] == rows[p[1]])


def _targets(cat, ids, rows, curves):
    """{statement id: the rows a move may help it with}."""
    from .. import geometry
    out = {}
    for s in cat["statements"]:
        if s["id"] not in ids:
            continue
        if s["kind"] == "same_curves":
            out[s["id"]] = sorted({p[1] for p in s["curves"] if rows[p[0]] == rows[p[1]]})
        else:
            out[s["id"]] = [c for c in curves if c in set(geometry.curves_read(s))]
    return out


def _piece_at(row, t):
    bp, pcs = row
    return pcs[sum(1 for b in bp if b <= t)]


def _moved(row, a, x, b, delta):
    """The row with its knot at x moved by delta, the cells [a, x) and [x, b) lines, or None."""
    bp, pcs = row
    for i, p in enumerate(pcs):
        lo = bp[i - 1] if i else None
        hi = bp[i] if i < len(bp) else None
        if (lo is None or lo < b) and (hi is None or hi > a) and poly.degree(p) > 1:
            return None
    ka, kb = poly.peval(_piece_at(row, a), a), poly.peval(_piece_at(row, b), b)
    kx = poly.peval(_piece_at(row, x), x) + delta
    width = len(pcs[0])

    def line(t0, v0, t1, v1):
        sl = (v1 - v0) / (t1 - t0)
        return [v0 - sl * t0, sl] + [F(0)] * (width - 2)

    nbp = sorted({t for t in bp if t <= a or t >= b} | {a, x, b})
    new = []
    for k in range(len(nbp) + 1):
        start = nbp[k - 1] if k else None
        if start == a:
            new.append(line(a, ka, x, kx))
        elif start == x:
            new.append(line(x, kx, b, kb))
        else:
            new.append(list(_piece_at(row, start if start is not None else nbp[0] - 1)))
    out_bp, out_pcs = [], [new[0]]
    for t, p in zip(nbp, new[1:]):
        if p == out_pcs[-1]:
            continue
        out_bp.append(t)
        out_pcs.append(p)
    return out_bp, out_pcs


def _grid(desc, rows):
    g = desc.data["grid"]
    step = F(g["step"])
    grid = [F(g["from"]) + step * j for j in range(int((F(g["to"]) - F(g["from"])) / step) + 1)]
    bps = [b for bp, _ in rows.values() for b in bp if b in grid]
    return [t for t in grid if bps and min(bps) <= t <= max(bps)]


def move_by_a_knot(desc, cat, table, failing, log=print, rounds=12):
    """The table with the rows of each band that misses such statements moved by a knot."""
    conf = (desc.data.get("vocabulary") or {}).get("move_by_a_knot")
    if not conf:
        return table
    sizes = sorted({F(k) for k in conf.get("knots", [1])} | {-F(k) for k in conf.get("knots", [1])},
                   key=lambda d: (abs(d), d))
    out = dict(table)
    for band in desc.bands:
        curves = [desc.curve(band, k) for k in desc.slots]
        if not all(c in out for c in curves):
            continue
        rows = {c: out[c] for c in curves}
        miss = _misses(cat, rows, curves, desc.sum_order, failing)
        if not miss:
            continue
        xs = _grid(desc, rows)
        for _ in range(rounds):
            best = None
            targets = _targets(cat, miss, rows, curves)
            alike = _alike(cat, miss, rows)
            moves = [[c] for cs in targets.values() for c in cs] + [cs for cs in targets.values() if len(cs) > 1]
            for cs in moves:
                for i in range(1, len(xs) - 1):
                    for d in sizes:
                        got = {c: _moved(rows[c], xs[i - 1], xs[i], xs[i + 1], d) for c in cs}
                        if any(r is None for r in got.values()):
                            continue
                        moved = dict(rows, **got)
                        new = _misses(cat, moved, curves, desc.sum_order, failing)
                        score = (len(new), _alike(cat, new, moved))
                        if new <= miss and score < (len(miss), alike) and (best is None or score < best[2]):
                            best = (new, got, score)
                if best is not None:
                    break
            if best is None:
                break
            miss = best[0]
            rows.update(best[1])
            log("band %d: %s nudged, %d statements missed" % (band, ", ".join(sorted(best[1])), len(miss)))
            if not miss:
                break
        out.update(rows)
    return out


def laid(desc, cat, table, failing, log=print):
    """What the band programs do not read laid on the table as on the seed:
    end lines of listed slopes, example constant terms, then the moves by a knot."""
    table = lay_listed_end_lines.lay(desc, cat, table, failing)
    return move_by_a_knot(desc, cat, lay_example_constants_on_end_lines.lay(desc, cat, table, failing, log), failing, log)
