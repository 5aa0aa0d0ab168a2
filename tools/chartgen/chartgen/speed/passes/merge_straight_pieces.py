"""Neighbouring straight pieces merged into fewer, for the speed designer.

Where a chart states its pieces by degree over all its curves (equal
neighbours counted once) and the seed holds more constants or lines than
stated, while no more curved pieces, rows are cut into fewer straight
pieces before the bands are designed: a stretch of levels and lines
between two of a row's breakpoints becomes one line (or a level) from the
row's value at the one to its value at the other, or two lines through a
knot at a breakpoint of the band's union between them; the levels and
lines below a breakpoint become the row's first level, and those above one
its last piece of the same degree (through the stated values beyond). A
new line has a slope some census lists whose change over a grid step is a
whole number of knot units, and a constant term to the stated decimals.
Rows that run alike over a stretch (the same breakpoints and pieces) are
cut together, so that their order holds. A cut is kept only where the
band's rows then miss no statement they held (the rows nearest it
checked first), and where it leaves the chart no fewer pieces of any
degree than stated; of the cuts that do, the one taking most of the
chart's surplus (rows over a census's most breakpoints first) is kept,
and the search goes on until the counts hold or no cut is left.

The vocabulary opts in (`"merge": {}`); on a table whose counts hold it
gives that table back."""
from fractions import Fraction as F

from ...core import poly


def _merged_counts(rows):
    out = {}
    for bp, pcs in rows:
        prev = None
        for p in pcs:
            if p != prev:
                out[poly.degree(p)] = out.get(poly.degree(p), 0) + 1
            prev = p
    return out


def _normal(row):
    """The row with neighbouring equal pieces made one (their breakpoint dropped)."""
    bp, pcs = row
    nb, npc = [], [pcs[0]]
    for b, p in zip(bp, pcs[1:]):
        if p == npc[-1]:
            continue
        nb.append(b)
        npc.append(p)
    return nb, npc


def _line(xa, va, xb, vb, width):
    s = (vb - va) / (xb - xa)
    return [va - s * xa, s] + [F(0)] * (width - 2)


class _Rules:
    """What a new straight piece must be: a listed slope whose change over a
    grid step is whole knot units, and a constant term to the stated decimals."""

    def __init__(self, desc, cat, curves):
        voc = desc.data.get("vocabulary", {})
        unit = F(voc.get("knot_unit", 1))
        step = F(desc.data["grid"]["step"])
        cs = set(curves)
        listed = [{F(v) for v in s["slopes"]} for s in cat["statements"] if s["kind"] == "census" and "slopes" in s
                  and cs & set(s["curves"]) and not s.get("pending") and not s.get("conflict")]
        self.slopes = set.intersection(*listed) if listed else None
        self.whole = lambda s: (s * step / unit).denominator == 1
        dec = [s["decimals"].get("c0") for s in cat["statements"] if s["kind"] == "precision"
               and cs & set(s["curves"]) and "decimals" in s]
        self.c0_unit = F(1, 10 ** min(d for d in dec if d is not None)) if any(d is not None for d in dec) else None

    def ok(self, p):
        if p[1] != 0 and (not self.whole(p[1]) or (self.slopes is not None and p[1] not in self.slopes)):
            return False
        return self.c0_unit is None or (p[0] / self.c0_unit).denominator == 1


def _pins(cat, c):
    return [(F(s["x"]), F(s["value"]), F(s.get("tol", "0"))) for s in cat["statements"]
            if s["kind"] == "value" and s.get("curve") == c and not s.get("pending") and not s.get("conflict")]


def _fixed(cat):
    """Rows given in full: kept as they stand."""
    return {s["curve"] for s in cat["statements"] if s["kind"] == "piece" or (s["kind"] == "shape" and s.get("given"))}


def _value(row, x):
    bp, pcs = row
    return poly.peval(pcs[sum(1 for b in bp if x >= b)], x)


def _make(row, key, width):
    """The row cut by `key`, or None where it does not apply."""
    bp, pcs = row
    kind, xs = key[0], key[1:]
    if any(x not in bp for x in xs[:2 if kind in ("one", "two") else 1]):
        return None
    if kind in ("one", "two"):
        i, j = bp.index(xs[0]), bp.index(xs[1])
        if j < i + 2 or any(poly.degree(p) > 1 for p in pcs[i + 1:j + 1]):
            return None
        va, vb = poly.peval(pcs[i + 1], bp[i]), poly.peval(pcs[j], bp[j])
        if kind == "one":
            return _normal((bp[:i + 1] + bp[j:], pcs[:i + 1] + [_line(bp[i], va, bp[j], vb, width)] + pcs[j + 1:]))
        u, w = xs[2], xs[3]
        return _normal((bp[:i + 1] + [u] + bp[j:], pcs[:i + 1] + [_line(bp[i], va, u, w, width),
                                                                  _line(u, w, bp[j], vb, width)] + pcs[j + 1:]))
    if kind == "head":
        j = bp.index(xs[0])
        if poly.degree(pcs[0]) != 0 or any(poly.degree(p) > 1 for p in pcs[:j + 1]):
            return None
        return _normal((bp[j:], [[poly.peval(pcs[j], bp[j])] + [F(0)] * (width - 1)] + pcs[j + 1:]))
    i, s = bp.index(xs[0]), xs[1]
    if (s == 0) != (poly.degree(pcs[-1]) == 0) or any(poly.degree(p) > 1 for p in pcs[i + 1:]):
        return None
    va = poly.peval(pcs[i + 1], bp[i])
    return _normal((bp[:i + 1], pcs[:i + 1] + [[va - s * bp[i], s] + [F(0)] * (width - 2)]))


def _keys(row, union, pins, unit):
    """The cuts a row may take: stretches of two or more straight pieces."""
    bp, pcs = row
    n = len(bp)
    straight = [poly.degree(p) <= 1 for p in pcs]
    out = []
    for i in range(n):
        for j in range(i + 2, n):
            if not all(straight[i + 1:j + 1]):
                continue
            out.append(("one", bp[i], bp[j]))
            if j - i < 3:
                continue
            va, vb = poly.peval(pcs[i + 1], bp[i]), poly.peval(pcs[j], bp[j])
            lo, hi = min(va, vb), max(va, vb)
            for u in (x for x in union if bp[i] < x < bp[j]):
                for k in range(-2, int((hi - lo) / unit) + 3):
                    out.append(("two", bp[i], bp[j], u, lo + k * unit))
    if poly.degree(pcs[0]) == 0:
        out += [("head", bp[j]) for j in range(1, n) if all(straight[:j + 1])]
    if straight[-1]:
        for i in range(n - 1):
            if all(straight[i + 1:]):
                va = poly.peval(pcs[i + 1], bp[i])
                slopes = {pcs[-1][1]} | {(v - va) / (x - bp[i]) for x, v, _ in pins if x > bp[i]}
                out += [("tail", bp[i], s) for s in sorted(slopes)]
    return out


def _fits(new, old, rules, pins, extents):
    """The cut row keeps its stated values, its new lines are of the rules, and
    they stay within every extent stated over its curves (pending or not)."""
    if new is None or not all(abs(_value(new, x) - v) <= tol for x, v, tol in pins):
        return False
    bp, pcs = new
    for k, p in enumerate(pcs):
        if poly.degree(p) > 1:
            continue
        if poly.degree(p) == 1 and p not in old[1] and not rules.ok(p):
            return False
        a, z = (bp[k - 1] if k else None), (bp[k] if k < len(bp) else None)
        for lo, hi, least, most in extents:
            ends = (lo if a is None else max(lo, a), hi if z is None else min(hi, z))
            if ends[0] <= ends[1] and any(not least <= poly.peval(p, x) <= most for x in ends):
                return False
    return True


def _extents(cat, c):
    """(lo, hi, least, greatest) of every `value_extent` over the curve, pending or not (its bounds still hold)."""
    return [(F(s["lo"]), F(s["hi"]), F(s["min"]) - F(s.get("tol", "0")), F(s["max"]) + F(s.get("tol", "0")))
            for s in cat["statements"] if s["kind"] == "value_extent" and c in s["curves"] and not s.get("conflict")]


def merge(desc, cat, seed, failing, log=print):
    """The seed with rows cut into fewer straight pieces while the chart holds
    more than its stated constants or lines (see the module)."""
    from ..constraints.counts_by_place import census_degrees
    if "merge" not in desc.data.get("vocabulary", {}):
        return seed
    every = set(desc.curves())
    want = census_degrees(cat, every, lambda s: not s.get("pending") and not s.get("conflict") and s.get("merge_equal"))
    if not want or any(c not in seed for c in every):
        return seed
    table = {c: _normal(seed[c]) for c in desc.curves()}
    bands = {b: [desc.curve(b, s) for s in desc.slots] for b in desc.bands}
    band_of = {c: b for b, cs in bands.items() for c in cs}
    fixed = _fixed(cat)
    most, unions = _bounds(cat, bands)
    rules = {b: _Rules(desc, cat, cs) for b, cs in bands.items()}
    unit = F(desc.data.get("vocabulary", {}).get("knot_unit", 1))
    width = max(len(p) for _, pcs in table.values() for p in pcs)
    pins = {c: _pins(cat, c) for c in every}
    extents = {c: _extents(cat, c) for c in every}
    before = {b: {i for i, _ in failing(cat, {c: table[c] for c in cs}, cs, desc.sum_order)} for b, cs in bands.items()}

    def surplus():
        have = _merged_counts(table.values())
        return {d: have.get(d, 0) - want.get(d, 0) for d in set(have) | set(want)}

    tried, changed = set(), False
    while True:
        left = surplus()
        if not any(left.get(d, 0) > 0 for d in (0, 1)) or any(left.get(d, 0) < 0 for d in (0, 1)):
            break
        cands = _merges_offered(desc, table, fixed, unions, pins, unit, bands, band_of, tried, width, rules, extents,
                                left, most)
        if not cands:
            break
        done = _merge_first_that_holds(desc, cat, cands, tried, bands, band_of, table, before, failing, surplus, log)
        changed = changed or done
        if not done:
            break
    return table if changed else seed


def _bounds(cat, bands):
    """{curve: the most breakpoints a count_ranges of it alone allows}, {curve: its band's breakpoint union}."""
    most, unions = {}, {}
    for s in cat["statements"]:
        if s["kind"] == "count_ranges" and "breakpoints" in s["ranges"] and all(len(g) == 1 for g in s["groups"]) \
                and not s.get("conflict"):
            for g in s["groups"]:
                most[g[0]] = s["ranges"]["breakpoints"][1]
        if s["kind"] == "census" and "bp_union" in s and any(set(s["curves"]) == set(cs) for cs in bands.values()):
            for c in s["curves"]:
                unions[c] = [F(x) for x in s["bp_union"]]
    return most, unions


def _merges_offered(desc, table, fixed, unions, pins, unit, bands, band_of, tried, width, rules, extents, left, most):
    """[(score, key, group, new rows)]: each merge not tried yet that fits its rows and takes fewer
    constants or lines without taking more than the chart has over."""
    cands = []
    for c in desc.curves():
        if c in fixed or c not in unions:
            continue
        for key in _keys(table[c], unions[c], pins[c], unit):
            band = bands[band_of[c]]
            group = _alike(table, band, c, key)
            if (key, tuple(group)) in tried:
                continue
            news = [_make(table[g], key, width) for g in group]
            if not all(_fits(nw, table[g], rules[band_of[c]], pins[g], extents[g]) for g, nw in zip(group, news)):
                continue
            o, d = _merged_counts([table[g] for g in group]), _merged_counts(news)
            delta = {k: d.get(k, 0) - o.get(k, 0) for k in set(d) | set(o)}
            if any(delta.get(k, 0) for k in delta if k >= 2) or sum(delta.values()) >= 0 or any(
                    left.get(k, 0) + delta.get(k, 0) < 0 for k in (0, 1)):
                continue
            over = sum(1 for g, nw in zip(group, news) if len(table[g][0]) > most.get(g, 99) >= len(nw[0]))
            gain = sum(-delta.get(k, 0) * max(left.get(k, 0), 0) for k in (0, 1))
            cands.append(((over, gain, -len(group)), key, tuple(group), news))
    return cands


def _merge_first_that_holds(desc, cat, cands, tried, bands, band_of, table, before, failing, surplus, log):
    """The best merge whose band misses nothing more, made in the table; whether one was."""
    cands.sort(key=lambda x: x[0], reverse=True)
    for score, key, group, news in cands:
        tried.add((key, group))
        b = band_of[group[0]]
        trial = {g: table[g] for g in bands[b]}
        trial.update(zip(group, news))
        idx = [bands[b].index(g) for g in group]
        near = bands[b][max(0, min(idx) - 1):max(idx) + 2]
        if {i for i, _ in failing(cat, {g: trial[g] for g in near}, near, desc.sum_order)} - before[b]:
            continue
        miss = {i for i, _ in failing(cat, trial, bands[b], desc.sum_order)}
        if miss - before[b]:
            continue
        before[b] = miss
        table.update(zip(group, news))
        log("merged %s %s on %s: to go %s" % (key[0], [str(x) for x in key[1:]], ", ".join(group),
                                            dict(sorted(surplus().items()))))
        return True
    return False


def _alike(table, band, c, key):
    """The run of the band's rows around c that hold the same breakpoints and
    pieces as c over the stretch the cut changes."""
    kind = key[0]
    lo = None if kind == "head" else key[1]
    hi = key[2] if kind in ("one", "two") else (key[1] if kind == "head" else None)

    def part(row):
        bp, pcs = row
        if (lo is not None and lo not in bp) or (hi is not None and hi not in bp):
            return None
        a = bp.index(lo) + 1 if lo is not None else 0
        z = bp.index(hi) + 1 if hi is not None else len(pcs)
        return tuple(bp[max(a - 1, 0):z]), tuple(tuple(p) for p in pcs[a:z])

    mine = part(table[c])
    i = band.index(c)
    a, z = i, i
    while a > 0 and part(table[band[a - 1]]) == mine:
        a -= 1
    while z + 1 < len(band) and part(table[band[z + 1]]) == mine:
        z += 1
    return band[a:z + 1]
