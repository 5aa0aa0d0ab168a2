"""Rows re-laid on their own knots: where a chart states its pieces by degree
over all its curves (a census with `degrees`, pending or not) and the table
misses them, each row keeps its values at every grid temperature of its
band's breakpoint range and at the band's breakpoints (its knots), its
first and last piece and every stated piece, and is cut again into pieces
through those knots: levels, lines, the quadratics the descriptor lists and
the cubics a `form_counts` lists (span and c3, the cubic's c1 and c3 to the
vocabulary's decimals). One integer program over every free row chooses a
path of pieces per row: the stated counts by degree as near as the knots
allow (every degree weighed alike), every breakpoint of a band's union used
by some row, each row's number of pieces within a `count_ranges` of single
rows, no two neighbouring pieces one polynomial, and then the fewest pieces
changed. Rows of the charts sharing the count (another chart of the pair)
are read from their shipped tables and kept. A row may also take other
knots (`_moves`, `_spread`: a level stretch moved beside another one, a
level end sloped on), the program choosing among them with the rows'
orders held where they move. A row missing a statement after the cut is
laid as it was and the program solved again; the whole is done again from
the moved knots until nothing changes.

The vocabulary opts in:

    "relay": {"quadratics": [{"span": 10, "c2": ["0.02", "-0.02"]}], "preferred": 1}

lists the quadratics (span in degrees, squared terms) a row may be cut
into, the first `preferred` entries costing less than the others. Run on a
table that already holds what the knots allow, it gives that table back."""
from fractions import Fraction as F

from ....core import poly
from . import counts as cut_counts, end_lines, fewer_level_stretches, keep_if_better, options
from .row_pieces import fixed_rows, merged_pieces, seed_arcs, sharing_charts, value_at, value_on_knots

_TOL = F(4, 1000)


def _listed(v):
    """A statement's coefficient values: a list, or one value written alone."""
    return v if isinstance(v, list) else [v]


def _interp(xs, ys):
    """[c0..c4] of the polynomial of least degree through the points (Newton's
    divided differences, expanded into powers of T), None above degree 4."""
    dd, coefs = list(ys), [F(0)] * len(xs)
    basis = [F(1)]  # the product of (T - xs[i]) over the points used so far
    for k in range(len(xs)):
        for i, b in enumerate(basis):
            coefs[i] += dd[0] * b
        basis = [F(0)] + basis
        for i in range(len(basis) - 1):
            basis[i] -= xs[k] * basis[i + 1]
        dd = [(dd[i + 1] - dd[i]) / (xs[i + k + 1] - xs[i]) for i in range(len(dd) - 1)]
    while len(coefs) > 1 and coefs[-1] == 0:
        coefs.pop()
    return (coefs + [F(0)] * 5)[:5] if len(coefs) <= 5 else None


class _Forms:
    def __init__(self, desc, cat, curves):
        from ...geometry import centred, poly_through
        voc = desc.data["vocabulary"]
        rl = voc["relay"]
        self.quads = [(F(q["span"]), {F(c) for c in q["c2"]}, j < rl.get("preferred", len(rl["quadratics"])))
                      for j, q in enumerate(rl["quadratics"])]
        self.cubics = [(F(f["span"]), {F(c) for c in _listed(f["match"]["c3"])}) for s in cat["statements"]
                       if s["kind"] == "form_counts" and set(curves) <= set(s["curves"])
                       for f in s["forms"] if f["degree"] == 3 and "c3" in f.get("match", {})]
        self.cub, self.prec = voc.get("cubic", {}), desc.data["precision"]
        self._centred, self._through = centred, poly_through

    def piece(self, xs, ks):
        """(piece, extra cost) through the knots, or None where no listed form is."""
        p = _interp(xs, ks)
        if p is None:
            return None
        d, w = poly.degree(p), xs[-1] - xs[0]
        if d <= 1:
            return p, 0
        if d == 2:
            got = [pref for span, c2s, pref in self.quads if span == w and p[2] in c2s]
            return (p, 0 if any(got) else 1) if got else None
        if d == 3 and len(xs) == 4 and self.cub:
            step = xs[1] - xs[0]
            q = self._through(xs[0], [k - ks[0] for k in ks], step, self.cub["c1_decimals"], self.cub["c3_decimals"])
            q = self._centred(q, xs[0], xs[-1], ks[-1] - ks[0], self.prec)
            q[0] += ks[0]
            if any(span == w and q[3] in c3s for span, c3s in self.cubics) and \
                    all(abs(poly.peval(q, x) - k) <= _TOL for x, k in zip(xs, ks)):
                return q, 0
        return None


def _knots(row, union, grid):
    """(points, {point: value}): the row at the grid temperatures of its band's
    breakpoint range and at the band's breakpoints, whole where within the tolerance."""
    pts = sorted({g for g in grid if union[0] <= g <= union[-1]} | set(union))
    kn = {x: value_at(row, x) for x in pts}
    return pts, {x: F(round(v)) if abs(v - round(v)) <= _TOL else v for x, v in kn.items()}


def _arcs(row, pts, kn, union, forms, binds, moved=False, last=None):
    """[(lo, hi, piece, cost)] of the row's possible pieces through the knots
    ("S"/"E": the open ends, the row's own first and last piece, or `last`)."""
    first, last = row[1][0], last or row[1][-1]
    seed = set() if moved else seed_arcs(row)
    out = []
    for i, u in enumerate(union):
        if all(abs(poly.peval(first, x) - kn[x]) <= _TOL for x in pts if x <= u):
            out.append(("S", u, first, 0))
        if all(abs(poly.peval(last, x) - kn[x]) <= _TOL for x in pts if x >= u):
            out.append((u, "E", last, 0))
        for v in union[i + 1:]:
            xs = [x for x in pts if u <= x <= v]
            if all(kn[x].denominator == 1 for x in xs):
                got = forms.piece(xs, [kn[x] for x in xs])
                if got:
                    out.append((u, v, got[0], got[1]))
    out = [(lo, hi, p, c + (0 if (lo, hi, tuple(p)) in seed else 1)) for lo, hi, p, c in out]
    out += [(lo, hi, p, 0) for lo, hi, p in seed if not any((a[0], a[1], tuple(a[2])) == (lo, hi, p) for a in out)]
    out = [(lo, hi, list(p), c) for lo, hi, p, c in out]
    for kind, lo, hi, p in binds:  # stated pieces: only the seed's piece over them
        if kind == "between":
            out = [a for a in out if ((a[0], a[1]) == (lo, hi) and (lo, hi, tuple(a[2])) in seed_arcs(row))
                   or not _overlap(a, lo, hi)]
        elif kind == "last":
            out = [a for a in out if a[1] != "E" or a[0] == lo]
        elif kind == "first":
            out = [a for a in out if a[0] != "S" or a[1] == hi]
        elif kind == "at":  # the pieces on both sides of a stated breakpoint
            out = [a for a in out if not (_num(a[0], -1e9) < lo < _num(a[1], 1e9))
                   and (lo not in (a[0], a[1]) or (a[0], a[1], tuple(a[2])) in seed_arcs(row))]
    return out


def _spread(pts, kn, row, pinned, binds):
    """Other knots and last piece for a row that lies level before its end
    line: the end line, of its own slope, from the last stated value of that
    level stretch (where its slope keeps whole knots), or the end line as it
    is, and the cells from the row's first sloped cell up to there spread
    evenly between the stated values (the steeper cells first, or last), none
    level, or its sloped cells moved to the end of each stretch between
    stated values (the level ones first). [({point: value}, last piece)]"""
    bp, pcs = row
    last = pcs[-1]
    if not bp or poly.degree(last) > 1 or any(kind in ("last", "at") for kind, *_ in binds) or bp[-1] not in kn:
        return []
    e = pts.index(bp[-1])
    if any(kn[x].denominator != 1 for x in pts[:e + 1]):
        return []
    z = e
    while z > 0 and kn[pts[z - 1]] == kn[pts[e]]:
        z -= 1
    k = next((i for i in range(len(pts) - 1) if kn[pts[i + 1]] != kn[pts[i]]), None)
    if z == e or k is None or k >= z:
        return []
    p = max([i for i in range(z, e) if pts[i] in pinned] or [z])
    if last[1] == 0 or any((last[1] * (x - pts[p])).denominator != 1 for x in pts[p + 1:]):
        p = e
    out = []
    for p, way in [(q, w) for q in sorted({p, e}) for w in ("steep", "gentle", "late")]:  # e: the end line stays
        stops = [k] + [i for i in range(k + 1, p) if pts[i] in pinned] + [p]
        new = dict(kn)
        for a, b in zip(stops, stops[1:]):
            total, n = kn[pts[b]] - kn[pts[a]], b - a
            cells = [kn[pts[i + 1]] - kn[pts[i]] for i in range(a, b)]
            if abs(total) >= n and way != "late":
                sign = 1 if total > 0 else -1
                q, r = divmod(int(abs(total)), n)
                cells = [sign * (q + 1)] * r + [sign * q] * (n - r)
                cells = cells if way == "steep" else cells[::-1]
            else:
                cells = [x for x in cells if x == 0] + [x for x in cells if x != 0]
            for i, step in zip(range(a, b), cells):
                new[pts[i + 1]] = new[pts[i]] + step
        for x in pts[p + 1:]:
            new[x] = kn[pts[p]] + last[1] * (x - pts[p])
        end = [kn[pts[p]] - last[1] * pts[p], last[1], F(0), F(0), F(0)] if p < e else last
        if new != kn and (new, end) not in out:
            out.append((new, end))
    return out


def _moves(pts, kn, pinned, binds):
    """Other knots for the row: a level stretch inside it swapped with the
    block of sloped cells before or after it, where that brings it beside
    another level stretch (so the two are one level); the stated values and
    the stated pieces keep their place. [{point: value}]"""
    d = [kn[b] - kn[a] if kn[a].denominator == kn[b].denominator == 1 else None for a, b in zip(pts, pts[1:])]
    n = len(d)
    stuck = [x is None for x in d]  # a cell off the whole knots (an end line past the last knot) stays
    stuck = [st or any(_overlap((a, b), lo if lo is not None else hi, hi if hi is not None else lo) if kind == "between"
                 else (lo if lo is not None else hi) in (a, b) for kind, lo, hi, _ in binds)
             for st, (a, b) in zip(stuck, zip(pts, pts[1:]))]
    out = []
    i = 0
    while i < n:
        if d[i] != 0:  # sloped, or off the whole knots
            i += 1
            continue
        j = i
        while j < n and d[j] == 0:
            j += 1
        if i > 0:
            k = i
            while k > 0 and d[k - 1] not in (0, None):
                k -= 1
            if k == 0 or d[k - 1] == 0:
                out.append((k, j, d[:k] + d[i:j] + d[k:i] + d[j:]))
        l = j
        while l < n and d[l] not in (0, None):
            l += 1
        if i > 0 and j < l < n:
            out.append((i, l, d[:i] + d[j:l] + d[i:j] + d[l:]))
        i = j
    got = []
    for a, b, dd in out:
        if any(stuck[a:b]):
            continue
        new = {pts[0]: kn[pts[0]]}
        for x, y, step in zip(pts, pts[1:], dd):
            new[y] = kn[y] if step is None else new[x] + step  # the swaps keep the sums outside them
        if all(new[x] == kn[x] for x in pinned if x in new) and new != kn and new not in got:
            got.append(new)
    return got


def _num(x, inf):
    return inf if isinstance(x, str) else x


def _overlap(a, lo, hi):
    return _num(a[0], -1e9) < hi and lo < _num(a[1], 1e9)


def _binds(cat, c):
    out = []
    for s in cat["statements"]:
        if s.get("curve") != c:
            continue
        if s["kind"] == "piece_between":
            out.append(("between", F(s["lo"]), F(s["hi"]), None))
        elif s["kind"] == "end_piece":
            x = F(s["applies"].lstrip("T<>="))
            out.append(("last", x, None, None) if ">" in s["applies"] else ("first", None, x, None))
        elif s["kind"] == "breakpoint":
            out.append(("at", F(s["x"]), None, None))
    return out


def relay(desc, cat, table, log=print, time_limit=300, rounds=6):
    """The table with its free rows cut again through their knots, again from
    the knots so moved until nothing changes (see the module)."""
    for r in range(rounds):
        out = keep_if_better.better(desc, cat, table, _relay(desc, cat, table, log, time_limit), log)
        if out == table:
            break
        table = out
    return table


def _relay(desc, cat, table, log, time_limit):
    """One cut of the free rows through their knots (see the module): the table, or it unchanged."""
    from ....core import descriptor
    from ...seed_files import shipped
    if "relay" not in desc.data.get("vocabulary", {}):
        return table
    mine = desc.curves()
    census = next((s for s in cat["statements"] if s["kind"] == "census" and "degrees" in s
                   and set(mine) <= set(s["curves"])), None)
    census = census or cut_counts.census(cat, mine)  # or a chart-wide degree_counts
    if census is None:
        return table
    others = {}
    for ch in sorted(set(desc.shared) | set(sharing_charts(desc.chart))):
        others.update(shipped(descriptor.load(ch).output))
    merge = census.get("merge_equal")

    def counts(rows):
        out = {}
        for c in rows:
            for p in (x[2] for x in merged_pieces(rows[c])) if merge else rows[c][1]:
                out[poly.degree(p)] = out.get(poly.degree(p), 0) + 1
        return out

    want = {int(d): n for d, n in census["degrees"].items()}
    unions, ranges = _unions_and_ranges(desc, cat)
    g = desc.data["grid"]
    grid = [F(g["from"]) + F(g["step"]) * j for j in range(int((F(g["to"]) - F(g["from"])) / F(g["step"])) + 1)]
    forms = _Forms(desc, cat, census["curves"])
    fixed = fixed_rows(cat, mine) | {c for c in mine if c not in unions}
    fixed = cut_counts.fixed(desc, cat, mine, fixed)  # rows a degree_places alone fixes set free
    laid_for_sense = options.kept(desc) & set(mine)  # rows laid for physical sense, kept as they stand
    fixed |= laid_for_sense
    free = [c for c in mine if c not in fixed]
    rest = counts({**{c: others[c] for c in census["curves"] if c not in mine}, **{c: table[c] for c in fixed}})
    cands = _candidates(desc, cat, table, free, unions, grid, forms)
    orders = [s for s in cat["statements"] if s["kind"] == "order" and not s.get("pending")]
    ends = {F(o[k]) for o in orders for k in ("lo", "hi")} | end_lines.combo_points(cat)
    kept = set()
    for attempt in range(12):
        m, deg, cost, used, chosen, at = _program_of_paths(free, cands, kept, table, ends, unions, ranges)
        cut_counts.used_by_fixed(desc, used, fixed, table, unions, laid_for_sense)  # breakpoints a kept row uses
        for terms in used.values():
            m.add(terms, lo=1)
        _orders_where_moved(m, orders, at, others, table)
        _count_targets(m, desc, cat, chosen, cost, deg, want, rest, others, table, at)
        m.minimize(cost)
        sol = m.solve(time_limit=time_limit, gap=0)
        if sol is None:
            log("re-laid rows: no solution (%s); the table kept" % m.message)
            return table
        out = _paths(chosen, sol, table)
        bad = _missed_rows(desc, cat, mine, free, unions, others, out, table, log)
        if not bad:
            log("re-laid rows: pieces by degree %s" % dict(sorted(counts({**others, **out}).items())))
            return out
        kept |= bad
    log("re-laid rows: statements still missed; the table kept")
    return table


def _unions_and_ranges(desc, cat):
    """{curve: (census id, its band's breakpoint union)} and {curve: a count_ranges' pieces of it alone}."""
    unions, ranges = {}, {}
    for s in cat["statements"]:
        if s["kind"] == "census" and "bp_union" in s:
            for c in s["curves"]:
                unions[c] = (s["id"], [F(x) for x in s["bp_union"]])
        if s["kind"] == "count_ranges" and "pieces" in s["ranges"] and all(len(g) == 1 for g in s["groups"]):
            for g in s["groups"]:
                ranges[g[0]] = s["ranges"]["pieces"]
    options.prepare(desc, cat, unions, ranges)  # bands stating only their range; ranges combined
    return unions, ranges


def _candidates(desc, cat, table, free, unions, grid, forms):
    """Per free row: [(knots, arcs, last piece)], the seed's knots first, then the other knots it may take."""
    pinned = _pins(cat)
    cands = {}  # per free row: [(knots, arcs, last piece)], the seed's first
    for c in free:
        pts, kn = _knots(table[c], unions[c][1], grid)
        binds = _binds(cat, c)
        pins = pinned.get(c, set())
        cands[c] = [(kn, _exact(_arcs(table[c], pts, kn, unions[c][1], forms, binds), kn, pins), table[c][1][-1])]
        alts = [(k, None) for k in _moves(pts, kn, pins, binds)] + _spread(pts, kn, table[c], pins, binds)
        relaid = end_lines.ends(desc, cat, table[c], pts, kn, binds, c)  # their stated values checked there
        alts += cut_counts.warm(desc, cat, table[c], pts, kn, binds, c)  # a level end sloped on
        alts += [(k, None) for k in fewer_level_stretches.alternatives(desc, table[c], pts, kn, pins, binds)]
        for k, end in alts + relaid:
            end = end or table[c][1][-1]
            if (k, end) in relaid or \
                    all(value_on_knots(k, table[c][1][0], end, x) ==
                        value_on_knots(kn, table[c][1][0], table[c][1][-1], x) for x in pins):
                cands[c].append((k, _exact(_arcs(table[c], pts, k, unions[c][1], forms, binds, True, end), k, pins),
                                 end))
    return cands


def _program_of_paths(free, cands, kept, table, ends, unions, ranges):
    """The program choosing one candidate per free row and a path of its arcs through the union's
    breakpoints (a kept row only on its seed's arcs): (model, pieces by degree, costs, breakpoints used,
    the choices, values at the knots)."""
    from ....core.milp import Model
    m = Model()
    deg, cost, used, chosen, at = {}, {}, {}, {}, {}
    for c in free:
        opts = cands[c][:1] if c in kept else cands[c]
        for j, (kn, arcs, end) in enumerate(opts):
            a = [x for x in arcs if (x[0], x[1], tuple(x[2])) in seed_arcs(table[c])] if c in kept else arcs
            y = m.binary("%s.k%d" % (c, j))
            cost[y] = 2 * (j > 0)
            vs = [m.binary("%s.%d.%d" % (c, j, k)) for k in range(len(a))]
            chosen.setdefault(c, []).append((a, vs, y))
            for x in set(kn) | ends:
                if value_on_knots(kn, table[c][1][0], end, x) is not None:
                    at.setdefault((c, x), {})[y] = value_on_knots(kn, table[c][1][0], end, x)
            for n in unions[c][1]:
                m.eq({**{v: 1 for v, x in zip(vs, a) if x[1] == n}, **{v: -1 for v, x in zip(vs, a) if x[0] == n}},
                     0)
                for v, x in zip(vs, a):
                    for w, z in zip(vs, a):
                        if x[1] == n and z[0] == n and z[2] == x[2]:  # one polynomial on both sides
                            m.add({v: 1, w: 1}, hi=1)
            m.eq({**{v: 1 for v, x in zip(vs, a) if x[0] == "S"}, y: -1}, 0)
            m.eq({**{v: 1 for v, x in zip(vs, a) if x[1] == "E"}, y: -1}, 0)
            lo_, hi_ = ranges.get(c, [None, None])
            m.add({**{v: 1 for v in vs}, y: -(lo_ or 1)}, lo=0)
            m.add({**{v: 1 for v in vs}, y: -(hi_ or len(vs))}, hi=0)
            for v, x in zip(vs, a):
                deg.setdefault(poly.degree(x[2]), {})[v] = 1
                cost[v] = x[3]
                if x[0] != "S":
                    used.setdefault((unions[c][0], x[0]), {})[v] = 1
        m.eq({y: 1 for _, _, y in chosen[c]}, 1)
    return m, deg, cost, used, chosen, at


def _orders_where_moved(m, orders, at, others, table):
    """Stated orders held where some candidate moves: lower - upper at most -margin."""
    for o in orders:
        lo_, hi_ = F(o["lo"]), F(o["hi"])
        xs = {x for (c, x) in at if c in (o["lower"], o["upper"]) and lo_ <= x <= hi_}
        for x in sorted(xs):
            row, const = {}, F(0)
            for c, sign in ((o["lower"], 1), (o["upper"], -1)):
                if (c, x) in at:
                    for y, v in at[(c, x)].items():
                        row[y] = row.get(y, 0) + sign * v
                else:
                    const += sign * value_at({**others, **table}[c], x)
            if any(len(set(at.get((c, x), {}).values())) > 1 for c in (o["lower"], o["upper"])):
                m.add({**row, None: const}, hi=-F(o.get("margin", "0")))


def _count_targets(m, desc, cat, chosen, cost, deg, want, rest, others, table, at):
    """The stated pieces by degree, end lines, counts and options as targets priced above every cost."""
    big = 1 + sum(cost.values())
    for d in sorted(set(want) | set(deg)):
        over, under = m.var("over%d" % d, 0, 1e5, integer=False), m.var("under%d" % d, 0, 1e5, integer=False)
        m.eq({**deg.get(d, {}), over: -1, under: 1}, want.get(d, 0) - rest.get(d, 0))
        m.minimize({over: big, under: big})
    end_lines.targets(m, cat, chosen, {**others, **table}, big, at)
    cut_counts.targets(m, cat, chosen, {**others, **table}, big)
    options.targets(m, desc, cat, chosen, {**others, **table}, big)


def _paths(chosen, sol, table):
    """The table with each free row as its chosen path of arcs."""
    out = dict(table)
    for c, opts in chosen.items():
        a, vs, y = next(o for o in opts if sol[o[2]])
        path = sorted((x for v, x in zip(vs, a) if sol[v]), key=lambda x: -1e9 if x[0] == "S" else x[0])
        out[c] = ([x[1] for x in path[:-1]], [x[2] for x in path])
    return out


def _missed_rows(desc, cat, mine, free, unions, others, out, table, log):
    """The changed free rows a statement of their band misses in the new table."""
    from ...geometry import curves_read, failing
    bad = set()
    for key in sorted({unions[c][0] for c in free}):
        band = [x for x in mine if unions.get(x, (None,))[0] == key]
        for sid, msg in failing(cat, {**others, **out}, band, desc.sum_order):
            st = next(s for s in cat["statements"] if s["id"] == sid)
            bad |= {x for x in curves_read(st) if x in free and out[x] != table[x]}
            log("re-laid rows: %s missed (%s)" % (sid, msg[:100]))
    return bad


def _exact(arcs, kn, pins):
    """The arcs but the new ones that miss a stated value by their rounding (a cubic's)."""
    return [a for a in arcs if a[3] == 0 or all(poly.peval(a[2], x) == kn[x] for x in pins
                                                if x in kn and _num(a[0], -1e9) <= x <= _num(a[1], 1e9))]


def _pins(cat):
    """{curve: the temperatures a statement pins its value at}."""
    pins = {}
    for s in cat["statements"]:
        if s["kind"] == "value":
            pins.setdefault(s["curve"], set()).add(F(s["x"]))
        elif s["kind"] == "range" and s["lo"] == s["hi"]:
            pins.setdefault(s["curve"], set()).add(F(s["lo"]))
        elif s["kind"] == "combo":
            for t in s["terms"]:
                pins.setdefault(t["curve"], set()).add(F(t["x"]))
    return pins
