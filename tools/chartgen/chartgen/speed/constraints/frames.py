"""Row frames and level crossings, for the speed designer.

A `curve_frames` entry with a number of pieces: that row of the band has
exactly that many (its first and last breakpoints, where stated, are left to
the band's breakpoint union).

A `level_crossing` of differences of two rows (`curves` of pairs [a, b], the
level 0, not of slopes): where the band holds one or both rows, the
difference keeps its side of the level at every sample from lo to the stated
first place (less tol) and reaches the level there; a row of another band is
read on the seed, as the rounds hold it.

A row's own `form_counts` of one line of a slope between two knots of the
band (a ramp cell of that slope): those cells are that ramp, and the cells
beside them (and the end line after the last knot) are not, so the line
keeps its two breakpoints. Where a chart-wide form count of lines of some
slopes is the number of such lines placed row by row, no other cell of a
band and no end line is of those slopes.

A dip, bump or cubic step is placed only where its coefficients are of a
form that a chart-wide `form_counts` marked `complete` lists for its degree
(`listed_form`, from the designer's check of each element).

A `level_ends` value: a row of the band that ends level (from its last knot,
or after a ramp to an off-grid breakpoint) ends at that value."""
from fractions import Fraction as F

from ...core import poly, table
from . import level_ends_on_listed_rows


MARGIN = 0.001  # kt: strictly on its side before the crossing


def hold(designer, st):
    m, rv = designer.m, designer.rv
    for s in st("curve_frames"):
        for c, first, last, n in s["frames"]:
            if n is not None and rv.get(c) is not None:
                m.add(rv[c]["nbp"], n - 1, n - 1)
    for s in st("form_counts"):
        if len(s["curves"]) == 1 and rv.get(s["curves"][0]) is not None:
            for f in s["forms"]:
                _placed_line(designer, rv[s["curves"][0]], f)
    _only_placed(designer)
    _level_ends(designer)
    level_ends_on_listed_rows.hold(designer)  # a value only the listed rows end level at
    for s in designer.cat["statements"]:
        if s["kind"] != "level_crossing" or s.get("pending") or s.get("conflict") or s.get("of") \
                or F(s.get("level", "0")) != 0 or "chart" in s:
            continue
        sign = 1 if s.get("direction", "up") == "up" else -1
        lo, at, tol = F(s["lo"]), F(s["at"]), F(s["tol"])
        for pair in s["curves"]:
            if not isinstance(pair, list) or not any(c in rv for c in pair):
                continue
            if any(c not in rv and c not in designer.seed for c in pair):
                continue
            q = lambda x: _diff(designer, pair, x)
            for x in designer.samples(lo, at - tol):  # on its side before
                m.add({k: -sign * a for k, a in q(x).items()}, MARGIN)
            m.add({k: sign * a for k, a in q(at).items()}, 0)  # the level reached at the stated place


def _diff(designer, pair, x):
    """a less b at x as an expression; a row of another band from the seed."""
    out = {}
    for c, w in zip(pair, (1, -1)):
        if c in designer.rv:
            e = designer.expr(c, x)
        else:
            e = {None: float(table.Table.of({c: designer.seed[c]})(c, x))}
        for k, a in e.items():
            out[k] = out.get(k, 0) + w * a
    return out


def _placed_line(designer, v, f):
    m, xs = designer.m, designer.xs
    c1 = f.get("match", {}).get("c1")
    if f.get("degree") != 1 or f.get("count") != 1 or not isinstance(c1, str) or f.get("lo") is None \
            or f.get("hi") is None or F(f["lo"]) not in xs or F(f["hi"]) not in xs:
        return
    same = [t for t, sl in designer.ramp_kinds.items() if sl == F(c1)]
    i, j = xs.index(F(f["lo"])), xs.index(F(f["hi"]))
    for c in range(i + 1, j + 1):
        m.eq({v["K"][c][t]: 1 for t in same if t in v["K"].get(c, {})}, 1)
    for c in (i, j + 1):
        for t in same:
            if t in v["K"].get(c, {}):
                m.fix(v["K"][c][t], 0)
    if j == len(xs) - 1 and F(c1) in v["tail"]:
        m.fix(v["tail"][F(c1)], 0)


def _lines_placed(cat):
    """[(curve, lo, hi, slope)] of the lines placed row by row."""
    return [(s["curves"][0], F(f["lo"]), F(f["hi"]), F(f["match"]["c1"])) for s in cat["statements"]
            if s["kind"] == "form_counts" and len(s["curves"]) == 1 and not s.get("pending") and not s.get("conflict")
            for f in s["forms"] if f.get("degree") == 1 and f.get("count") == 1 and f.get("lo") is not None
            and f.get("hi") is not None and isinstance(f.get("match", {}).get("c1"), str)]


def _only_placed(designer):
    m, xs, cat = designer.m, designer.xs, designer.cat
    placed = _lines_placed(cat)
    if not placed:
        return
    every = set(designer.desc.curves())
    for s in cat["statements"]:
        if s["kind"] != "form_counts" or s.get("pending") or s.get("conflict") or set(s["curves"]) != every:
            continue
        for f in s["forms"]:
            c1 = f.get("match", {}).get("c1")
            if f.get("degree") != 1 or set(f) - {"degree", "match", "count"} or set(f["match"]) != {"c1"}:
                continue
            slopes = {F(x) for x in (c1 if isinstance(c1, list) else [c1])}
            mine = [p for p in placed if p[3] in slopes]
            if len(mine) != f["count"]:
                continue
            for c, v in designer.rv.items():
                if v is None:
                    continue
                keep = {xs.index(x) for cv, lo, hi, sl in mine if cv == c and lo in xs and hi in xs
                        for x in xs if lo < x <= hi}
                for cell, ks in v["K"].items():
                    for t, b in ks.items():
                        if cell not in keep and designer.ramp_kinds.get(t) in slopes:
                            m.fix(b, 0)
                for sl, b in v["tail"].items():
                    if not isinstance(sl, tuple) and sl in slopes:
                        m.fix(b, 0)


BIG = 300  # kt: more than any two speeds apart


def _level_ends(designer):
    m = designer.m
    for s in designer.cat["statements"]:
        if s["kind"] != "level_ends" or s.get("pending") or s.get("conflict"):
            continue
        for c, value in s["values"].items():
            k, tails = level_ends_on_listed_rows.level_tails(designer, c)
            for b, rise in tails:
                want = float(F(value) - rise)  # the last knot, this tail chosen
                m.add({k: 1, b: BIG}, hi=want + BIG)
                m.add({k: 1, b: -BIG}, lo=want - BIG)


def listed_form(designer, letter, a):
    """False where a complete chart-wide form count lists the element's
    degree and the element from a is of none of its forms."""
    from ...statements.shared import form_holds
    p = designer._element(letter, a)
    d = poly.degree(p)
    span = designer.dip_letters.get(letter) or designer.cubic_span
    every = set(designer.desc.curves())
    for s in designer.cat["statements"]:
        if s["kind"] != "form_counts" or not s.get("complete") or s.get("pending") or s.get("conflict") \
                or set(s["curves"]) != every:
            continue
        forms = [dict(f, match={k: x for k, x in f.get("match", {}).items() if k != "c0"})
                 for f in s["forms"] if f.get("degree") == d]
        if forms and not any(form_holds(f, p, a, a + span) for f in forms):
            return False
    return True
