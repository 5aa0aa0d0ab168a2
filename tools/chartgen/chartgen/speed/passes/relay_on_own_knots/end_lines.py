"""End lines chosen again in the cut through the knots (the program):
where a chart counts its last pieces (a chart-wide `form_counts` of end lines
by slope, a `behaviour_counts` of the rows falling beyond every breakpoint),
a row ending in a sloped line may end in a line of another slope the count
lists, from its own last breakpoint, from a later breakpoint of its band or
from the start of a level stretch just before it (one constant less);
the cells between the two either keep their knots (one more line) or carry
on the piece before them (no new piece), and the knots past the new start lie
on the new line. The counts are targets of the program, priced like its
pieces by degree; the rows' orders at the knots and beyond them hold as for
every other move.

    alts += speed_relay_ends.ends(desc, cat, row, pts, kn, binds)   # other knots and end lines
    speed_relay_ends.targets(m, cat, chosen, rows, big)            # the counts as targets
"""
from fractions import Fraction as F

from ....core import poly
from ....statements.shared import form_holds

_TOL = F(4, 1000)


def _end_forms(cat):
    """[(statement, form)] of the chart-wide counts of end lines by slope."""
    return [(s, f) for s in cat["statements"] if s["kind"] == "form_counts"
            for f in s["forms"] if "hi" in f and f["hi"] is None and f.get("degree") == 1 and "c1" in f.get("match", {})]


def _falls(cat, rows):
    """The `behaviour_counts` statements with `falling` whose window starts at
    or past every breakpoint of their curves: the rows whose last piece falls."""
    out = []
    for s in cat["statements"]:
        if s["kind"] == "behaviour_counts" and "falling" in s and all(c in rows for c in s["curves"]):
            if all(not rows[c][0] or rows[c][0][-1] <= F(s["window"][0]) for c in s["curves"]):
                out.append(s)
    return out


def _slopes(cat):
    """The slopes of the counted end lines, in the order listed (the sheet's
    most common first)."""
    got = []
    for _, f in _end_forms(cat):
        listed = f["match"]["c1"] if isinstance(f["match"]["c1"], list) else [f["match"]["c1"]]
        got += [F(x) for x in listed if F(x) not in got]
    return got


def _values(cat, c):
    """The temperatures a value or a one-point range pins curve c at (a
    combination of rows is a constraint of the program instead)."""
    return {F(s["x"] if s["kind"] == "value" else s["lo"]) for s in cat["statements"] if s.get("curve") == c and (
        s["kind"] == "value" or s["kind"] == "range" and s["lo"] == s["hi"])}


def ends(desc, cat, row, pts, kn, binds, curve=None):
    """[({point: value}, last piece)]: the row with another end line (see the
    module), each keeping the row's stated values."""
    from .row_pieces import value_on_knots
    bp, pcs = row
    pins = _values(cat, curve) if curve else set()
    return [(k, end) for k, end in _ends(desc, cat, row, pts, kn, binds)
            if all(value_on_knots(k, pcs[0], end, x) == value_on_knots(kn, pcs[0], pcs[-1], x) for x in pins)]


def _ends(desc, cat, row, pts, kn, binds):
    slopes = _slopes(cat)
    bp, pcs = row
    last = pcs[-1]
    if not slopes or not bp or poly.degree(last) != 1 or last[1] == 0 or bp[-1] not in kn or \
            any(kind in ("last", "at") for kind, *_ in binds) or len(pcs) < 2:
        return []
    dec = desc.data["vocabulary"].get("end_c0_decimals")
    e = pts.index(bp[-1])
    grid = (F(desc.data["grid"]["from"]), F(desc.data["grid"]["step"]))
    prev = pcs[-2]
    out = []
    grid_top = max(j for j, x in enumerate(pts) if (x - grid[0]) % grid[1] == 0)
    # from its own last breakpoint, the start of a level stretch before it (one constant less), the band's last
    # grid temperature or its last breakpoint (a rising end does not move on)
    z = e
    while z > 0 and kn[pts[z - 1]] == kn[pts[e]] and kn[pts[e]].denominator == 1:
        z -= 1
    for j in sorted({z, e, max(e, grid_top), len(pts) - 1} if last[1] < 0 else {z, e}):
        u = pts[j]
        ways = [dict(kn)]
        if j > e:  # the cells from the old last breakpoint carry on the piece before it
            carry = dict(kn)
            for x in pts[e + 1:j + 1]:
                carry[x] = poly.peval(prev, x)
            if all(abs(carry[x] - round(carry[x])) <= _TOL for x in pts[e + 1:j + 1]):
                for x in pts[e + 1:j + 1]:
                    carry[x] = F(round(carry[x]))
                ways.append(carry)
        for base in ways:
            if base[u].denominator != 1:
                continue
            for k in slopes:
                if k == last[1] and j == e:
                    continue
                c0 = base[u] - k * u
                if dec is not None:
                    c0 = F(round(c0 * 10 ** dec), 10 ** dec)
                end = [c0, k, F(0), F(0), F(0)]
                new, ok = dict(base), True
                for x in pts[j + 1:]:
                    v = poly.peval(end, x)
                    if abs(v - round(v)) <= _TOL:
                        v = F(round(v))
                    elif (x - grid[0]) % grid[1] == 0:  # a grid temperature inside the band keeps a whole knot
                        ok = False
                        break
                    new[x] = v
                if not ok or abs(poly.peval(end, u) - base[u]) > _TOL or (new, end) in out or \
                        (new == kn and end == last):
                    continue
                out.append((new, end))
    return out


def combo_points(cat):
    """The temperatures of the stated combinations of rows (held by `targets`)."""
    return {F(t["x"]) for s in cat["statements"] if s["kind"] == "combo" for t in s["terms"]}


def targets(m, cat, chosen, rows, big, at):
    """The counts of end lines as targets, and the stated combinations of rows
    as constraints where a candidate moves them: chosen {row: [(arcs, vars,
    y)]} of the free rows, rows {curve: (bp, pieces)} every row of the counts
    (the fixed ones as they are), at {(row, T): {y: value}}."""
    from .row_pieces import value_at
    for s in cat["statements"]:
        if s["kind"] != "combo" or s.get("pending") or not any((t["curve"], F(t["x"])) in at for t in s["terms"]):
            continue
        row, const = {}, F(0)
        for t in s["terms"]:
            key, w = (t["curve"], F(t["x"])), F(t["weight"])
            if key in at:
                for y, v in at[key].items():
                    row[y] = row.get(y, 0) + w * v
            elif t["curve"] in chosen:  # between the knots of a row that may move: no bound of this cut
                break
            else:
                const += w * value_at(rows[t["curve"]], F(t["x"]))
        else:
            if any(len(set(at.get((t["curve"], F(t["x"])), {}).values())) > 1 for t in s["terms"]):
                tol = F(s.get("tol", "0"))
                m.add({**row, None: const}, lo=F(s["value"]) - tol, hi=F(s["value"]) + tol)
    def end_of(arcs):
        return next((x[2] for x in arcs if x[1] == "E"), None)

    def count(curves, holds, name, want):
        fixed = sum(1 for c in curves if c not in chosen and holds(rows[c][1][-1]))
        terms = {y: 1 for c in curves if c in chosen for a, _, y in chosen[c] if end_of(a) is not None and holds(end_of(a))}
        if not terms:
            return
        over, under = m.var("over_" + name, 0, 1e5, integer=False), m.var("under_" + name, 0, 1e5, integer=False)
        m.eq({**terms, over: -1, under: 1}, want - fixed)
        m.minimize({over: big, under: big})

    slopes = _slopes(cat)  # the less common slopes cost a little more
    m.minimize({y: F(slopes.index(end_of(a)[1]), 4) for opts in chosen.values() for a, _, y in opts
                if end_of(a) is not None and poly.degree(end_of(a)) == 1 and end_of(a)[1] in slopes})
    for i, (s, f) in enumerate(_end_forms(cat)):
        if any(c in chosen for c in s["curves"]):
            count(s["curves"], lambda p, f=f: form_holds(f, p, F(0), None), "ends%d" % i, f["count"])
    for i, s in enumerate(_falls(cat, rows)):
        if any(c in chosen for c in s["curves"]):
            count(s["curves"], lambda p: poly.degree(p) == 1 and p[1] < 0, "falls%d" % i, s["falling"])
