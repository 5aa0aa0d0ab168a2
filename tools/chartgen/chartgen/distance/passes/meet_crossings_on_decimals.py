"""Crossings of two rows met on the rows' decimals after the last touches.

A `level_crossing` over pairs of rows (the first row the longer up to `at`
and, where it `stays`, the shorter from there for `direction` "down"; the
other way round for "up") that the laid rows miss is met, where the
descriptor's `lattice` key says `"crossings": true`, by changing one row of
the pair just enough that the two meet at `at`, each change on the row's
decimals:

- the end line holding `at` turned about the value stated on it (or a
  combination's term on it; else about its breakpoint), its knot moved with
  it and the piece before turned about its far knot (an end line with two
  such places is left alone);
- the squared term of the inner piece holding `at`, its knots kept;
- a knot of that piece moved, the pieces on both sides with it.

The slope, squared term or knot move that puts the crossing at `at` is
computed and its neighbours on the decimals tried, the least change first,
none moving a knot of the row by more than a twentieth of its value; each
is kept only where every statement on the row that held still holds and the
crossing holds (`adjust_on_lattice.Finish.attempt`); a chart asking for knees
has its own mends after these (`mend_knee_rows`). `mend(d, rows)` takes and
gives {curve: pieces} and returns what it could not meet."""
from fractions import Fraction as F

TRIES = 4  # the nearest lattice values on each side of the computed change
SHARE = F(1, 20)  # no knot of the row moved by more than this share of its value


def mend(d, rows):
    from ..fit import knees as kn
    from ..decimals import lattice_key
    from .adjust_on_lattice import COEFS
    from ..decimals import literal_on_decimals
    if not (lattice_key(d) or {}).get("crossings"):
        return rows, []
    todo = list(kn.own_crossings(d, set(d.shapes)))
    if not todo:
        return rows, []
    from .mend_unmet import Mend
    m = Mend(d, rows)
    for s, a, b in todo:
        if a not in m.rows or b not in m.rows or m._holds(s)(m.table()):
            continue
        t = F(s["at"])
        cands = []
        for c, other in ((a, b), (b, a)):
            goal = _value(m, other, m.rows[other], t)
            cands += [(_change(m.rows[c], row), c, row) for row in _aimed(m, c, t, goal) if _modest(m, c, row)]
        for _, c, row in sorted(cands, key=lambda x: x[0]):
            if m.attempt({c: row}, m._holds(s)):
                print("  %s: met on %s" % (s["id"], c))
                break
        else:
            m.notes.append("%s: crossing at %s not met" % (s["id"], s["at"]))
    return {c: [{k: literal_on_decimals(p[k]) for k in COEFS} for p in pcs] for c, pcs in m.rows.items()}, m.notes


def _piece(bp, x):
    return sum(1 for v in bp if x >= v)


def _value(m, c, row, x):
    from ..pieces import piece_value
    return piece_value(row[_piece(m.d.bp[c], x)], x)


def _modest(m, c, row):
    """No knot of the changed row is further from the laid one than SHARE
    of its value (a crossing is met by a touch, not by a new row)."""
    xs = m.d.bp[c]
    return all(abs(_value(m, c, row, x) - _value(m, c, m.rows[c], x)) <= SHARE * abs(_value(m, c, m.rows[c], x))
               for x in xs)


def _change(a, b):
    return sum(abs(p[k] - q[k]) for p, q in zip(a, b) for k in ("c0", "c2"))


def _near(v, unit):
    base = (v / unit).__floor__()
    return sorted((base + n) * unit for n in range(1 - TRIES, TRIES + 1))


def _aimed(m, c, t, goal):
    """Rows of c changed so that they give `goal` at t (or the lattice values
    nearest that), each on the row's decimals."""
    from ..decimals import on_decimals
    from ..pieces import piece_value, turned_by_line
    bp, row, given = m.d.bp[c], m.rows[c], m.d.given.get(c, {})
    dec = {k: m._dec(c, k) for k in ("c0", "c1", "c2")}
    u = {k: F(1, 10 ** v) for k, v in dec.items()}
    i = _piece(bp, t)
    if i in given or not bp:
        return []

    def ok(pcs):
        return all(on_decimals(p[k], dec[k]) for p in pcs for k in ("c0", "c1", "c2"))
    out = []
    if i == len(bp) and i - 1 not in given:  # the end line, turned about its stated value or its breakpoint
        b = bp[-1]
        on = sorted(set(F(s["x"]) for s in m.d._st("value") if s["curve"] == c and F(s["x"]) >= b) |
                    set(F(u["x"]) for s in m.d._st("combo") for u in s["terms"] if u["curve"] == c and F(u["x"]) >= b))
        if len(on) < 2 and t not in on:
            pivot = on[0] if on else b
            v = piece_value(row[i], pivot)
            for sl in _near((v - goal) / (pivot - t), u["c1"]):
                line = dict(row[i], c0=v - sl * pivot, c1=sl)
                new = [dict(q) for q in row]
                new[i] = line
                new[i - 1] = turned_by_line(row[i - 1], b, piece_value(line, b) - piece_value(row[i - 1], b),
                                            m._far(c, i - 1, b))
                if ok([line, new[i - 1]]):
                    out.append(new)
    if 0 < i < len(bp):  # an inner piece: its squared term, its knots kept
        x0, x1, p = bp[i - 1], bp[i], row[i]
        if t not in (x0, x1):
            for k in _near((goal - piece_value(p, t)) / ((t - x0) * (t - x1)), u["c2"]):
                if p["c2"] + k == 0:
                    continue
                q = dict(p, c2=p["c2"] + k, c1=p["c1"] - k * (x0 + x1), c0=p["c0"] + k * x0 * x1)
                if ok([q]):
                    out.append(row[:i] + [q] + row[i + 1:])
    for j in (i - 1, i):  # a knot of that piece moved
        if not 0 <= j < len(bp) or j in given or j + 1 in given:
            continue
        x = bp[j]
        far = m._far(c, i, x)
        share = 1 if far is None else (t - far) / (x - far)
        if share:
            for delta in _near((goal - _value(m, c, row, t)) / share, u["c0"]):
                if delta:
                    new = m._knot_moved(c, x, delta)
                    if ok(new[j:j + 2]):
                        out.append(new)
    return out
