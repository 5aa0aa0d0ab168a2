"""Rows of a knees chart (`fit/knees.py`) met on their decimals after the lattice: its stated
crossings of two rows, listed constants, dips and examples, each change on the rows' decimals and
kept as `Mend.attempt` keeps a mend; the rows tied by crossings and excesses laid again together
where the chart asks (`"chains": true`)."""
from fractions import Fraction as F

from ..fit.knees import knees_key, own_crossings, own_rows


def mend(m):
    """The mends a knees chart asks for (`mend_unmet` calls it last)."""
    mend_crossings(m)
    mend_constants(m)
    mend_dips(m)
    mend_examples(m)
    if (knees_key(m.d)[1] or {}).get("chains"):  # rows tied by crossings and excesses laid again together
        # its pending crossings sought, where the chart asks
        from .lay_end_lines_with_pending_crossings import mend_chains
        mend_chains(m, own_rows(m.d, knees_key(m.d)[0]))


def mend_crossings(m):
    """A stated crossing of two rows the laid rows miss: one of its rows
    (the chart's own) changed where the crossing lies, each change on the
    row's decimals, the ones that bring the crossing nearest its place tried
    first and kept as `Mend.attempt` keeps a mend: the squared term of the
    inner piece holding it (its knots kept), the end line holding it turned
    about the value stated on it (or its breakpoint) with its knot, or a knot
    of that piece moved."""
    desc, key = knees_key(m.d)
    if not key:
        return
    own = own_rows(m.d, desc)
    for s, a, b in list(own_crossings(m.d, own)):
        if a not in m.rows or b not in m.rows or m._holds(s)(m.table()):
            continue
        t, tol = F(s["at"]), F(s["tol"])
        cands = []
        for c in (a, b):
            if c in own:
                cands += [(_offset(m, s, a, b, c, row, t), c, row) for row in _changes(m, c, t)]
        cands = sorted((x for x in cands if x[0] is not None and x[0] < tol), key=lambda x: x[0])
        for _, c, row in cands[:12]:
            if m.attempt({c: row}, m._holds(s)):
                break
        else:
            m.notes.append("%s: crossing at %s not met" % (s["id"], s["at"]))


def _offset(m, s, a, b, c, row, t):
    """How far from t the pair crosses with row c changed, in degC (None:
    not crossing the stated way there)."""
    from ..pieces import piece_value

    def f(cv, x):
        r = row if cv == c else m.rows[cv]
        return float(piece_value(r[sum(1 for v in m.d.bp[cv] if x >= v)], x))
    h = F(1, 100)
    slope = (f(a, t + h) - f(b, t + h) - f(a, t - h) + f(b, t - h)) / 0.02
    want = -1 if s.get("direction", "down") == "down" else 1
    if slope * want <= 0:
        return None
    return abs((f(a, t) - f(b, t)) / slope)


def _changes(m, c, t):
    from ..decimals import on_decimals
    from ..pieces import piece_value, turned_by_line
    bp, row, given = m.d.bp[c], m.rows[c], m.d.given.get(c, {})
    dec = {k: m._dec(c, k) for k in ("c0", "c1", "c2")}
    u = {k: F(1, 10 ** v) for k, v in dec.items()}
    i = sum(1 for v in bp if t >= v)
    if i in given:
        return []

    def ok(pcs):
        return all(on_decimals(p[k], dec[k]) for p in pcs for k in ("c0", "c1", "c2"))
    out = []
    if 0 < i < len(bp):  # an inner piece: its squared term, the knots kept
        x0, x1 = bp[i - 1], bp[i]
        for n in range(-60, 61):
            k = n * u["c2"]
            if not n or row[i]["c2"] + k == 0:
                continue
            p = dict(row[i], c2=row[i]["c2"] + k, c1=row[i]["c1"] - k * (x0 + x1), c0=row[i]["c0"] + k * x0 * x1)
            if ok([p]):
                out.append(row[:i] + [p] + row[i + 1:])
    if i == len(bp) and i - 1 not in given:  # the end line, turned about its stated value or its breakpoint
        b = bp[-1]
        on = sorted((F(s["x"]) for s in m.d._st("value") if s["curve"] == c and F(s["x"]) >= b), key=lambda x: x - b)
        pivot = on[0] if on else b
        v = piece_value(row[i], pivot)
        for n in range(-60, 61):
            if not n:
                continue
            sl = row[i]["c1"] + n * u["c1"]
            line = dict(row[i], c0=v - sl * pivot, c1=sl)
            new = [dict(q) for q in row]
            new[i] = line
            new[i - 1] = turned_by_line(row[i - 1], b, piece_value(line, b) - piece_value(row[i - 1], b),
                                        m._far(c, i - 1, b))
            if ok([line, new[i - 1]]):
                out.append(new)
    for x in {bp[j] for j in (i - 1, i) if 0 <= j < len(bp)}:  # a knot of that piece moved
        j = bp.index(x)
        if j in given or j + 1 in given:
            continue
        for n in range(-40, 41):
            if n:
                new = m._knot_moved(c, x, n * u["c0"])
                if ok(new[j:j + 2]):
                    out.append(new)
    return out


def mend_dips(m):
    """A band's stated least value (`value_extent` min) that a laid row dips
    below inside its range: the knots of the piece holding the dip (and of
    the piece before) raised by whole units, one or two neighbours alike, each with that piece's squared
    term eased or not, the least change that lifts the row clear first."""
    desc, key = knees_key(m.d)
    if not key:
        return
    own = own_rows(m.d, desc)
    for s in m.d._st("value_extent"):
        if "min" not in s or s.get("tol") or m._holds(s)(m.table()):
            continue
        least, lo, hi = F(s["min"]), F(s["lo"]), F(s["hi"])
        for _ in range(4):  # a few rows may dip
            v, c, i, x = m._extreme(s, "min")
            if v >= least or c not in own:
                break
            rows = sorted((r for r in _lifted(m, c, i, x) if _least(m, c, r, lo, hi) >= least),
                          key=lambda r: _change(m.rows[c], r))
            if not any(m.attempt({c: r}, lambda tab, s=s, c=c: _no_dip(m, s, c)) for r in rows[:12]):
                m.notes.append("%s: %s dips below %s" % (s["id"], c, s["min"]))
                break


def _no_dip(m, s, c):
    v, low, _, _ = m._extreme(s, "min")
    return low != c or v >= F(s["min"])


def _least(m, c, row, lo, hi):
    from ..pieces import piece_value
    bp = m.d.bp[c]
    xs = [lo + k * (hi - lo) / 380 for k in range(381)] + [b for b in bp if lo <= b <= hi]
    return min(piece_value(row[sum(1 for b in bp if x >= b)], x) for x in xs)


def _change(a, b):
    return sum(abs(p[k] - q[k]) for p, q in zip(a, b) for k in ("c0", "c2"))


def _lifted(m, c, i, x):
    from ..decimals import on_decimals
    bp, given = m.d.bp[c], m.d.given.get(c, {})
    dec = {k: m._dec(c, k) for k in ("c0", "c1", "c2")}
    u0 = F(1, 10 ** dec["c0"])
    knots = [bp[j] for j in (i - 2, i - 1, i) if 0 <= j < len(bp) and j not in given and j + 1 not in given]
    out = []
    sets = [[b] for b in knots] + [[a, b] for a, b in zip(knots, knots[1:])]
    for group in sets:
        for n in range(1, 31):
            row = m.rows[c]
            for b in group:
                keep, m.rows[c] = m.rows[c], row
                row = m._knot_moved(c, b, n * u0)
                m.rows[c] = keep
            for eased in [row] + _eased_rows(m, c, i, row):
                if all(on_decimals(q[k], dec[k]) for q in eased for k in ("c0", "c1", "c2")):
                    out.append(eased)
    return out


def _eased_rows(m, c, i, row):
    bp = m.d.bp[c]
    if not 0 < i < len(bp) or i in m.d.given.get(c, {}) or not row[i]["c2"]:
        return []
    u, x0, x1, p = F(1, 10 ** m._dec(c, "c2")), bp[i - 1], bp[i], row[i]
    out = []
    for n in range(1, 6):
        k = -n * u if p["c2"] > 0 else n * u
        if (p["c2"] + k) * p["c2"] < 0:
            break
        q = dict(p, c2=p["c2"] + k, c1=p["c1"] - k * (x0 + x1), c0=p["c0"] + k * x0 * x1)
        out.append(row[:i] + [q] + row[i + 1:])
    return out


def mend_constants(m):
    """A chart that states no constant piece (`degree_counts` of nought for
    degree 0) where the laid rows hold one inside: a knot of it moved by a
    unit, so that it becomes a line of the least slope."""
    desc, key = knees_key(m.d)
    if not key:
        return
    own = own_rows(m.d, desc)
    for s in m.d._st("degree_counts"):
        if str(s["degrees"].get("0", "")) != "0" or m._holds(s)(m.table()):
            continue
        for c in sorted(x for x in s["curves"] if x in own and x in m.rows):
            bp = m.d.bp[c]
            for i in range(1, len(bp)):
                p = m.rows[c][i]
                if p["c1"] or p["c2"] or p["c3"] or i in m.d.given.get(c, {}):
                    continue
                u0 = F(1, 10 ** m._dec(c, "c0"))
                tries = [m._knot_moved(c, b, n * u0) for b in (bp[i], bp[i - 1]) for n in (1, -1, 2, -2)
                         if bp.index(b) not in m.d.given.get(c, {}) and bp.index(b) + 1 not in m.d.given.get(c, {})]
                if not any(m.attempt({c: r}) for r in tries if r[i]["c1"]):
                    m.notes.append("%s: piece %d constant" % (c, i))


def mend_examples(m):
    """A stated example of a T coefficient (`coef_examples` of c1) no piece
    holds: the end line of the chart's own row nearest to it turned to it,
    about the value stated on it (or its breakpoint), its knot moved with
    it, the rows nearest first."""
    from ..decimals import on_decimals
    from ..pieces import piece_value, turned_by_line
    desc, key = knees_key(m.d)
    if not key:
        return
    own = own_rows(m.d, desc)
    for s in m.d._st("coef_examples"):
        if s.get("coef") != "c1" or m._holds(s)(m.table()):
            continue
        for v in (F(x) for x in s["values"]):
            if any(p["c1"] == v for c in s["curves"] if c in m.rows for p in m.rows[c]):
                continue
            rows = sorted((abs(m.rows[c][-1]["c1"] - v), c) for c in s["curves"] if c in own and c in m.rows
                          and len(m.d.bp[c]) not in m.d.given.get(c, {}) and len(m.d.bp[c]) - 1 not in
                          m.d.given.get(c, {}) and m.d.bp[c])
            done = False
            for _, c in rows[:25]:
                bp, row = m.d.bp[c], m.rows[c]
                i, b = len(bp), bp[-1]
                on = sorted((F(t["x"]) for t in m.d._st("value") if t["curve"] == c and F(t["x"]) >= b),
                            key=lambda x: x - b)
                for pivot in ([on[0]] if on else []) + [b]:
                    line = dict(row[i], c0=piece_value(row[i], pivot) - v * pivot, c1=v)
                    new = [dict(q) for q in row]
                    new[i] = line
                    new[i - 1] = turned_by_line(row[i - 1], b, piece_value(line, b) - piece_value(row[i - 1], b), m._far(c, i - 1, b))
                    if all(on_decimals(q[k], m._dec(c, k)) for q in new[i - 1:] for k in ("c0", "c1", "c2")) and \
                            m.attempt({c: new}):
                        done = True
                        break
                if done:
                    break
            if not done:
                m.notes.append("%s: %s on no end line" % (s["id"], v))
