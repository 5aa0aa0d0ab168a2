"""The structure of the VR rows as linear expressions: where a row has a
breakpoint, how many pieces of each degree it holds, its hot end; and the
band and chart censuses over them (vr_f00_milp.py holds the values)."""
from fractions import Fraction as F

from charts.vr_f00_rows import GRID, N


def _and(m, name, a, b):
    """A binary equal to a AND b."""
    p = m.binary(name)
    m.add({p: 1, a: -1}, hi=0)
    m.add({p: 1, b: -1}, hi=0)
    m.add({p: 1, a: -1, b: -1}, lo=-1)
    return p


def _acc(acc, e):
    for v, a in e.items():
        acc[v] = acc.get(v, 0) + a


def row_structure(m, rv):
    """{"bp": {grid point or off-grid x: expr}, "const": expr, "lin": expr,
    "deg": {2: n, 3: n, 4: n}, "hot": (kind expr or slope), "nbp": expr}."""
    row, K = rv.row, rv.K
    out = {"bp": {}, "const": {None: 0}, "lin": {None: 0}, "deg": {}, "hot": None}
    if row.fixed:
        out["quad"], out["cubic"] = {None: 0}, {None: 0}
        for b in row.bp:
            out["bp"][b] = {None: 1}
        _count_pieces(out, row.pcs)
        out["hot"] = ("fix", row.pcs[-1])
        out["nbp"] = {None: len(row.bp)}
        return out
    out["quad"], out["cubic"] = {None: 0}, {None: 0}
    for c, ks in K.items():
        _acc(out["const"], {ks["C"]: 1})
        _acc(out["lin"], {v: 1 for t, v in ks.items() if t in ("U", "D")})
        _acc(out["quad"], {v: 1 for t, v in ks.items() if t in ("Qa", "Ra")})
        _acc(out["cubic"], {v: 1 for t, v in ks.items() if t == "Sa"})
    for e in row.elements():
        _count_pieces(out, [p for a, b, p in e.pieces])
        for x in e.internal_bps():
            out["bp"][x] = {None: 1}
    for b in range(N):
        left, right = row.elem[b], row.elem[b + 1]
        if left is not None and left is right:
            continue
        mg = _merge(m, rv, b, left, right, out)
        e = {None: 1}
        _acc(e, {v: -a for v, a in mg.items()})
        out["bp"][GRID[b]] = e
    _runs(m, rv)
    if N in K:
        out["hot"] = ("free", K[N])
    else:
        out["hot"] = ("fix", row.elem[N].pieces[-1][2])
    nbp = {None: 0}
    for e in out["bp"].values():
        _acc(nbp, e)
    out["nbp"] = nbp
    return out


def _count_pieces(out, pcs):
    from chartgen.verify import degree
    for p in pcs:
        d = degree(p)
        if d == 0:
            out["const"][None] += 1
        elif d == 1:
            out["lin"][None] += 1
        else:
            out["deg"][d] = out["deg"].get(d, 0) + 1


def _merge(m, rv, b, left, right, out):
    """The merge of the pieces either side of GRID[b] as an expression; the
    merged pair is counted once."""
    K = rv.K
    if left is None and right is None:
        p = _and(m, "%s.p%d" % (rv.cid, b), K[b]["C"], K[b + 1]["C"])
        mg = {p: 1}
        _acc(out["const"], {p: -1})
        if "U" in K[b] and "U" in K[b + 1]:
            u = _and(m, "%s.u%d" % (rv.cid, b), K[b]["U"], K[b + 1]["U"])
            mg[u] = 1
            _acc(out["lin"], {u: -1})
        if "D" in K[b] and "D" in K[b + 1]:
            m.add({K[b]["D"]: 1, K[b + 1]["D"]: 1}, hi=1)
        for t in ("Qa", "Ra", "Rb", "Sa", "Sb"):  # inside a dip or a cubic step
            if t in K[b]:
                mg[K[b][t]] = 1
        return mg
    if left is not None and right is not None:
        return {}
    free_c = b if left is None else b + 1
    elem = right if left is None else left
    kind, p = elem.edge(left=left is None)
    for t in ("U", "D"):
        if t in K[free_c] and kind == t:
            m.fix(K[free_c][t], 0)
    if kind == "C":
        v = K[free_c]["C"]
        _acc(out["const"], {v: -1})
        return {v: 1}
    return {}


def _runs(m, rv):
    """A rise between breakpoints spans at most 15 degC: four rising cells
    in a row run on to the hot end."""
    K = rv.K
    for c in range(1, N - 3):
        cells = [c, c + 1, c + 2, c + 3]
        if not all(x in K and "U" in K[x] for x in cells):
            continue
        four = {K[x]["U"]: 1 for x in cells}
        for j in range(c + 4, N + 1):
            if j in K:
                m.add({**four, K[j]["U"]: -1}, hi=3)
            else:
                m.add(four, hi=3)
                break


def _require(m, e, v, at_least, what):
    """e >= v (at_least) or e == v; a constant that fails is reported."""
    if any(k is not None for k in e):
        m.add(e, lo=v) if at_least else m.eq(e, v)
    elif (e[None] < v) if at_least else (e[None] != v):
        print("  cannot hold: %s" % what)


def band_census(m, band, rvs, st, tg, cost):
    """Breakpoint union, pieces, breakpoints per row (fewest and most)."""
    bits = {s: st[rv.cid] for s, rv in rvs.items()}
    if "bp_union" in tg:
        union = {F(x) for x in tg["bp_union"]}
        xs = set(GRID) | {x for b in bits.values() for x in b["bp"]}
        for x in sorted(xs):
            e = {None: 0}
            for b in bits.values():
                if x in b["bp"]:
                    _acc(e, b["bp"][x])
            _require(m, e, 1 if x in union else 0, x in union, "band %d breakpoint %s" % (band, x))
    if "pieces" in tg:
        e = {None: len(rvs)}
        for b in bits.values():
            _acc(e, b["nbp"])
        m.eq(e, tg["pieces"])
    if "bp_count" in tg:
        lo, hi = tg["bp_count"]
        for end, sign in ((lo, 1), (hi, -1)):
            ys = {}
            for s, b in bits.items():
                m.add(b["nbp"], lo=lo, hi=hi)
                y = m.binary("b%05d.bpn%d.%d" % (band, end, s))
                # y: this row has exactly `end` breakpoints
                e = dict(b["nbp"])
                e[y] = e.get(y, 0) + 20 * sign
                if sign > 0:
                    m.add(e, hi=end + 20)
                else:
                    m.add(e, lo=end - 20)
                ys[y] = 1
            from charts.vr_f00_statements import at_least_one
            at_least_one(m, ys, "b%05d.bpn%d" % (band, end))
