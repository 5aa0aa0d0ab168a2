"""Two rows equal only on their listed stretches: for a complete
`equal_stretches` (pending or not), a pair of the band's rows takes whole
knots that differ at one end at least of every grid cell lying outside the
pair's listed stretches (a given row's knots its values), at the first knot where the stretch below it is
outside them (the rows run level or on one line there) and at the last knot
where the end lines beyond it are. Two rows with whole knots equal at both
ends of a cell may still differ inside it (a dip beside a level), so this
asks more than the kind does, but on a cell that a fixed curved piece of
either row covers, which it leaves to that piece. Opt-in: the vocabulary's
`equal_stretches`."""
from fractions import Fraction as F

from ...core import poly, table

BIG = 300  # kt: more than any two speeds apart


def _stretches(s, pair, lo, hi):
    out = []
    for e in s["stretches"]:
        if tuple(e["pair"]) == pair:
            out.append((lo if e.get("from") is None else F(e["from"]), hi if e.get("to") is None else F(e["to"])))
    return out


def _knot(program, c, i):
    """The knot of row c at xs[i]: its variable, or the value of its given or fixed piece."""
    v, row, x = program.rv[c], program.rows[c], program.xs[i]
    if v is None:
        return {}, table.Table.of({c: row.given})(c, x)
    if i in v["k"]:
        return {v["k"][i]: 1}, 0
    return {}, poly.peval(row.fixed_at(x)[2], x)


def _curved(row):
    """The stretches (lo, hi) of a row's given or fixed pieces of degree 2 and up."""
    if row.given:
        bp, pcs = row.given
        return [(bp[k - 1], bp[k]) for k in range(1, len(bp)) if poly.degree(pcs[k]) >= 2]
    return [(F(-1000) if lo is None else lo, F(1000) if hi is None else hi)  # an end piece: unbounded
            for lo, hi, p in row.fixed if poly.degree(p) >= 2]


def install(designer, program):
    if not designer.voc.get("equal_stretches"):
        return
    xs, m, rv, curves = program.xs, program.m, program.rv, set(program.curves)
    for s in designer.cat["statements"]:
        if s["kind"] != "equal_stretches" or not s.get("complete") or s.get("conflict"):
            continue
        lo, hi = F(s["lo"]), F(s["hi"])
        for a, b in (tuple(p) for p in s["pairs"]):
            if a not in curves or b not in curves or rv[a] is None and rv[b] is None:
                continue
            own = _stretches(s, (a, b), lo, hi)
            inside = lambda x, y: any(p <= x and y <= q for p, q in own)
            differ = {}

            def q(i):
                if i not in differ:
                    ea, ca = _knot(program, a, i)
                    eb, cb = _knot(program, b, i)
                    d = dict(ea)
                    for k, w in eb.items():
                        d[k] = d.get(k, 0) - w
                    const = ca - cb
                    if not d:
                        differ[i] = None if const == 0 else 1
                        return differ[i]
                    up = m.binary("%s.%s.up%d" % (a, b, i))
                    down = m.binary("%s.%s.down%d" % (a, b, i))
                    # d + const >= 1 where up, <= -1 where down
                    m.add({**d, up: -BIG}, lo=float(1 - const - BIG))
                    m.add({**d, down: BIG}, hi=float(-1 - const + BIG))
                    differ[i] = {up: 1, down: 1}
                return differ[i]

            def some(idx):
                e, n = {}, 0
                for i in idx:
                    t = q(i)
                    if t == 1:
                        return
                    if t:
                        for k, w in t.items():
                            e[k] = e.get(k, 0) + w
                if not e:
                    return "%s and %s equal outside their listed stretches" % (a, b)
                m.add(e, 1)
            cells = [([i, i + 1], xs[i], xs[i + 1]) for i in range(len(xs) - 1)]
            cells += [([0], lo, xs[0]), ([len(xs) - 1], xs[-1], hi)]
            curved = _curved(program.rows[a]) + _curved(program.rows[b])
            for idx, x, y in cells:
                if any(p <= x and y <= q for p, q in curved):
                    continue  # a fixed curved piece over the cell: the other row would have to lay it too
                if x < y and not inside(x, y):
                    miss = some(idx)
                    if miss:
                        return miss
