"""Listed constants that no laid piece holds (`coef_examples` of c0, `fit/listed_pieces.py`),
touched on the rows' decimals after the lattice: an inner quadratic of the statement's rows laid
with the constant, the pieces beside it turned to meet it, kept as `Mend.attempt` keeps a mend."""
from fractions import Fraction as F

from ..decimals import lattice_key
from ..fit.listed_pieces import MOST


def constants_touched(d, rows):
    """Where the descriptor's `lattice` key says `"constants": true`, a
    listed constant (`coef_examples` of c0) no laid piece holds, after the
    last touches: an inner quadratic of the statement's rows laid again with
    that constant term, its linear and squared terms the least-squares ones
    over the piece on the finest decimals a `precision` statement allows, the
    pieces on both sides turned about their far knots to meet it as before
    (each on its decimals), where the row moves by at most a tenth of `MOST`;
    the least change first, kept only where every statement on the row that
    held still holds (`adjust_on_lattice.Finish.attempt`). Returns the rows
    and what it could not place."""
    sts = [s for s in d._st("coef_examples") if s.get("coef") == "c0"]
    if not sts or not (lattice_key(d) or {}).get("constants"):
        return rows, []
    from .adjust_on_lattice import COEFS
    from .mend_unmet import Mend
    m, notes = None, []
    for s in sts:
        have = {F(p.get("c0", "0")) for c in s["curves"] if c in rows for p in rows[c]}
        for v in (F(x) for x in s["values"] if F(x) not in have):
            if m is None:
                m = Mend(d, rows)
            cands = [x for c in s["curves"] if c in m.rows for x in _with_constant(d, m, c, v)]
            for _, c, row in sorted(cands, key=lambda x: x[0]):
                if m.attempt({c: row}):
                    print("  %s: %s on %s" % (s["id"], v, c))
                    break
            else:
                notes.append("%s: %s on no piece" % (s["id"], v))
    if m is None:
        return rows, notes
    from ..decimals import literal_on_decimals as lit
    return {c: [{k: lit(p[k]) for k in COEFS} for p in pcs] for c, pcs in m.rows.items()}, notes


def _with_constant(d, m, c, v):
    """(largest move, c, row) for each inner quadratic of c laid with the
    constant term v."""
    from ..decimals import on_decimals
    from ..pieces import piece_value, turned_by_line
    bp, given, row = d.bp.get(c, []), d.given.get(c, {}), m.rows[c]
    dec = {k: max(_allowed(d, c, k)) for k in ("c0", "c1", "c2")}
    out = []
    for i in range(1, len(bp)):
        x0, x1, p = bp[i - 1], bp[i], row[i]
        if i in given or i - 1 in given or i + 1 in given or not p["c2"]:
            continue
        xs = [x0 + (x1 - x0) * j / 10 for j in range(11)]
        r = [float(piece_value(p, x) - v) for x in xs]
        f = [float(x) for x in xs]
        a11, a12, a22 = sum(x * x for x in f), sum(x ** 3 for x in f), sum(x ** 4 for x in f)
        b1, b2 = sum(x * y for x, y in zip(f, r)), sum(x * x * y for x, y in zip(f, r))
        det = a11 * a22 - a12 * a12
        if not det:
            continue
        c1 = F(round((b1 * a22 - b2 * a12) / det * 10 ** dec["c1"]), 10 ** dec["c1"])
        c2 = F(round((a11 * b2 - a12 * b1) / det * 10 ** dec["c2"]), 10 ** dec["c2"])
        if not c2:
            continue
        q = dict(p, c0=v, c1=c1, c2=c2)
        move = max(abs(piece_value(q, x) - piece_value(p, x)) for x in xs)
        if move > F(MOST, 10):
            continue
        new = [dict(x) for x in row]
        new[i] = q
        new[i - 1] = turned_by_line(row[i - 1], x0, piece_value(q, x0) - piece_value(p, x0), m._far(c, i - 1, x0))
        new[i + 1] = turned_by_line(row[i + 1], x1, piece_value(q, x1) - piece_value(p, x1), m._far(c, i + 1, x1))
        if all(on_decimals(x[k], dec[k]) for x in new[i - 1:i + 2] for k in ("c0", "c1", "c2")):
            out.append((move, c, new))
    return out


def _allowed(d, c, coef):
    """The decimals the precision statements allow a coefficient of c."""
    out = None
    for s in d._st("precision"):
        if c in s["curves"]:
            ds = set(s["decimals"].get(coef, []))
            out = ds if out is None else out & ds
    return sorted(out) if out else [(d.descs[0].precision or {}).get(coef, 7)]
