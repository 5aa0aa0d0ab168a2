"""Two rows equal only on their listed stretches: for a complete
`equal_stretches` (pending or not), a pair of the band's rows takes whole
knots that differ at one end at least of every grid cell lying outside the
pair's listed stretches, at the first knot where the stretch below it is
outside them (the rows run level or on one line there) and at the last knot
where the end lines beyond it are. Two rows with whole knots equal at both
ends of a cell may still differ inside it (a dip beside a level), so this
asks more than the kind does; it never asks less. Opt-in: the vocabulary's
`equal_stretches`."""
from fractions import Fraction as F

BIG = 300  # kt: more than any two speeds apart


def _stretches(s, pair, lo, hi):
    out = []
    for e in s["stretches"]:
        if tuple(e["pair"]) == pair:
            out.append((lo if e.get("from") is None else F(e["from"]), hi if e.get("to") is None else F(e["to"])))
    return out


def _knot(program, c, i):
    """The knot of row c at xs[i]: its variable, or the fixed value."""
    v = program.rv[c]
    if i in v["k"]:
        return {v["k"][i]: 1}, 0
    row = program.rows[c]
    from ...core import poly
    return {}, poly.peval(row.fixed_at(program.xs[i])[2], program.xs[i])


def install(designer, program):
    if not designer.voc.get("equal_stretches"):
        return
    xs, m, rv, curves = program.xs, program.m, program.rv, set(program.curves)
    for s in designer.cat["statements"]:
        if s["kind"] != "equal_stretches" or not s.get("complete") or s.get("conflict"):
            continue
        lo, hi = F(s["lo"]), F(s["hi"])
        for a, b in (tuple(p) for p in s["pairs"]):
            if a not in curves or b not in curves or rv[a] is None or rv[b] is None:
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
            for idx, x, y in cells:
                if x < y and not inside(x, y):
                    miss = some(idx)
                    if miss:
                        return miss
