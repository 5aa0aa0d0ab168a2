"""V1 designer: listed coefficients that no chosen row holds, placed by
local re-lays of the chosen table.

A `coef_examples` statement names coefficients that must occur in some
piece. The rows the shortest path lays seldom hold the rarer ones, so once
a table holds everything else its rows are re-laid here, each re-lay
checked by the verifier against every statement that reads the rows it
changes (the chart-wide censuses among them):

- a constant term c0 = v: a line of the vocabulary whose own constant is
  within 1 kt of v is moved to v, and the curved piece beside it (same
  degree, same squared and cubed terms) is re-laid through its other end
  and the line's new end, so no count changes and the row stays continuous;
- a T, squared or cubed term: a piece of the vocabulary (a quadratic over
  10 degC or a cubic over 15 through whole knots) that holds it is laid
  over a stretch of a row whose ends are whole knots that far apart, the
  pieces there cut away; where that changes the counts by degree or the
  band's piece count, a piece of another row of the band is re-laid through
  the same knots in pieces of other degrees (a cubic as a quadratic and a
  line, a quadratic and a line as a cubic, a cubic as a line) so that the
  counts come back.
The least change wins: the smallest shift, then the gentlest piece."""
import itertools
import json
from fractions import Fraction as F

from chartgen import verify
from chartgen.verify import Table, degree, peval
from charts import v1_f00_design as design

OFFSET = 2  # knot offsets of the pieces laid, in whole kt from the first knot


def place(cat, table, mod, log=print):
    """The table with every missing listed coefficient placed where a
    re-lay holds every statement; the table as given where none does."""
    table = {c: (list(bp), [_pad(p) for p in pcs]) for c, (bp, pcs) in table.items()}
    checker = _Checker(cat, mod, table)
    for s in cat["statements"]:
        if s["kind"] != "coef_examples" or "pending" in s or "conflict" in s:
            continue
        k = int(s["coef"][1])
        for v in (F(x) for x in s["values"]):
            if _occurs(table, s["curves"], k, v):
                continue
            moves = _shifts(table, s["curves"], v) if k == 0 else _elements(table, s["curves"], k, v, cat)
            got = next((t for t in moves if checker.holds(t, table)), None)
            log("%s %s: %s" % (s["id"], v, "placed" if got else "no re-lay holds"))
            if got:
                table = got
    return table


def _pad(p):
    return (list(p) + [F(0)] * 4)[:4]


def _occurs(table, curves, k, v):
    return any(p[k] == v for c in curves for p in table[c][1])


class _Checker:
    """Every statement (neither pending nor a known conflict, nor a shape of
    our own table) that reads a changed row, checked exactly. The listed
    coefficients still to place are not asked for; those that occur must
    go on occurring."""

    def __init__(self, cat, mod, table):
        self.mod = mod
        tab = Table.of(table)
        self.stmts, self.lists = [], []
        for s in cat["statements"]:
            if "pending" in s or "conflict" in s or (s["kind"] == "shape" and not s.get("given")):
                continue
            if s["kind"] == "coef_examples" and not verify.check(s, tab, mod)[0]:
                self.lists.append(s)
            else:
                self.stmts.append((s, json.dumps(s)))
        self.stmts.sort(key=lambda st: len(st[1]))  # a row's own statements first: most re-lays fail there

    def holds(self, new, old):
        for s in self.lists:
            k = int(s["coef"][1])
            if any(_occurs(old, s["curves"], k, F(v)) and not _occurs(new, s["curves"], k, F(v)) for v in s["values"]):
                return False
        changed = [c for c in new if new[c] != old[c]]
        tab = Table.of(new)
        return all(verify.check(s, tab, self.mod)[0] for s, text in self.stmts
                   if any('"%s"' % c in text for c in changed))


def _ends(bp):
    return [None] + list(bp) + [None]


def _shifts(table, curves, v):
    """Tables with a line's constant moved to v and its curved neighbours
    re-laid (nearest lines first)."""
    found = []
    for c in curves:
        bp, pcs = table[c]
        ends = _ends(bp)
        for i, p in enumerate(pcs):
            d = v - p[0]
            if degree(p) != 1 or not 0 < abs(d) < 1:
                continue
            new = [list(q) for q in pcs]
            new[i] = [v] + p[1:]
            ok = True
            sides = [(i - 1, ends[i], ends[i - 1] if i else None)]
            if i + 1 < len(pcs):
                sides.append((i + 1, ends[i + 1], ends[i + 2]))
            for j, at, far in sides:
                if at is None:
                    continue
                if j < 0 or j >= len(pcs) or degree(pcs[j]) < 2 or far is None:
                    ok = False
                    break
                slope = d / (at - far)  # zero at the far end, d at the line's end
                q = list(pcs[j])
                q[0] -= slope * far
                q[1] += slope
                if not all(_fits(x, 5) for x in q[:2]):
                    ok = False
                    break
                new[j] = q
            if ok:
                found.append((abs(d), c, i, {**table, c: (list(bp), new)}))
    return [t for _, _, _, t in sorted(found, key=lambda f: f[:3])]


def _fits(x, decimals):
    return (x * 10 ** decimals).denominator == 1


def _vocabulary(k, v, lo=-50, hi=45):
    """(a, b, pattern, piece relative to the knot at a) of the pieces through
    whole knots that hold coefficient k = v, gentlest first."""
    out = []
    for a in range(lo, hi + 1, 5):
        for n, make in ((3, design.quadratic), (4, design.cubic)):
            for t in itertools.product(range(-OFFSET, OFFSET + 1), repeat=n - 1):
                pat = (0,) + t
                p = make(F(a), pat)
                if p and p[k] == v:
                    out.append((max(abs(x) for x in pat), F(a), F(a + 5 * (n - 1)), pat, p))
    return [e[1:] for e in sorted(out, key=lambda e: (e[0], e[1]))]


def _elements(table, curves, k, v, cat):
    """Tables with a piece of the vocabulary holding k = v laid in a row, and
    the counts given back by one or two other rows re-laid where they change
    (a band's piece count within the band)."""
    unions = _unions(cat)
    band = {c: tuple(unions[c][1]) for c in curves if c in unions}
    relays = [(c, r, _count_change(table[c], r)) for c in curves if c in unions for r in _relays(table[c], unions[c][0])]
    by_change = {}
    for c, r, ch in relays:
        by_change.setdefault(_key(ch), []).append((c, r, ch))
    for a, b, pat, p in _vocabulary(k, v):
        for c in curves:
            if c not in unions or a not in unions[c][0] or b not in unions[c][0]:
                continue
            for laid in _lay(table[c], a, b, pat, p):
                yield from _given_back(table, c, laid, band, relays, by_change)


def _given_back(table, c, laid, band, relays, by_change):
    """The table with row c laid anew, and with one or two other rows re-laid
    where the counts change."""
    trial = {**table, c: laid}
    want = {d: -n for d, n in _count_change(table[c], laid).items()}
    if not any(want.values()):
        yield trial
        return
    for o, r, ch in by_change.get(_key(want), []):
        if o != c and (band[o] == band[c] or not ch["pieces"]):
            yield {**trial, o: r}
    for o1, r1, ch1 in relays:
        if o1 == c:
            continue
        rest = {d: want[d] - ch1[d] for d in want}
        for o2, r2, ch2 in by_change.get(_key(rest), []):
            if o2 in (c, o1) or o2 < o1:
                continue
            pieces = {}
            for o, ch in ((c, {"pieces": -want["pieces"]}), (o1, ch1), (o2, ch2)):
                pieces[band[o]] = pieces.get(band[o], 0) + ch["pieces"]
            if not any(pieces.values()):
                yield {**trial, o1: r1, o2: r2}


def _key(ch):
    return tuple(sorted(ch.items(), key=str))


def _unions(cat):
    """{curve: (its band's breakpoint union, the band's curves)}."""
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "census" and "bp_union" in s:
            u = [F(x) for x in s["bp_union"]]
            for c in s["curves"]:
                out[c] = (u, s["curves"])
    return out


def _value(curve, x):
    bp, pcs = curve
    return peval(pcs[sum(1 for b in bp if not x < b)], x)


def _lay(curve, a, b, pat, p):
    """The row with the piece p (through knots k + pat from a) over [a, b]:
    the row's own values at a and b must be those knots. A piece whose
    knots its decimals miss is also laid raised to be at or above every
    knot and lowered to be at or below (beside a row through the same knot,
    the side that keeps the order), within the steps allowed at its ends."""
    ka, kb = _value(curve, a), _value(curve, b)
    if ka.denominator != 1 or kb - ka != pat[-1]:
        return []
    q = [p[0] + ka] + p[1:]
    miss = [peval(q, a + 5 * j) - (ka + d) for j, d in enumerate(pat)]
    out = [q]
    for shift in (-min(miss), -max(miss)):
        if shift and all(abs(m + shift) <= design.STEP for m in (miss[0], miss[-1])):
            out.append([q[0] + shift] + q[1:])
    return [_splice(curve, a, b, [r]) for r in out]


def _splice(curve, a, b, pieces):
    """The row with pieces (each 5 degC times its share: one over [a, b], or
    two meeting at the breakpoint given as (x, piece) pairs) put over [a, b]."""
    bp, pcs = curve
    starts = [None] + list(bp)
    seq = [(x, q) for x, q in zip(starts, pcs) if x is None or x < a]
    for x, q in (pieces if isinstance(pieces[0], tuple) else [(a, pieces[0])]):
        seq.append((x, q))
    seq.append((b, pcs[sum(1 for x in bp if not b < x)]))
    seq += [(x, q) for x, q in zip(starts, pcs) if x is not None and x > b]
    bps, out = [], [seq[0][1]]
    for x, q in seq[1:]:
        if q != out[-1]:
            bps.append(x)
            out.append(list(q))
    return bps, out


def _merged(pcs):
    return [p for i, p in enumerate(pcs) if not (i and pcs[i - 1] == p)]


def _count_change(old, new):
    """{degree: change, 'pieces': change} between two forms of a row."""
    out = {d: sum(1 for p in _merged(new[1]) if degree(p) == d) - sum(1 for p in _merged(old[1]) if degree(p) == d)
           for d in range(4)}
    out["pieces"] = len(_merged(new[1])) - len(_merged(old[1]))
    return out


def _knot(curve, x):
    v = _value(curve, x)
    k = round(v)
    return k if abs(v - k) <= design.STEP else None


def _relays(curve, union):
    """Other forms of a row through its own whole knots: each stretch of 10 or
    15 degC between breakpoints of the band, whole knots every 5 degC, laid
    again as one line, quadratic or cubic, or as a line and a quadratic
    meeting on a breakpoint of the band."""
    out = []
    for a in union:
        for w in (10, 15):
            b = a + w
            if b not in union:
                continue
            xs = [a + 5 * j for j in range(w // 5 + 1)]
            ks = [_knot(curve, x) for x in xs]
            if None in ks:
                continue
            forms = [[design.linear(F(ks[0]), a, F(ks[-1]), b)]]
            make = design.quadratic if w == 10 else design.cubic
            p = make(a, tuple(k - ks[0] for k in ks))
            if p:
                forms.append([[p[0] + ks[0]] + p[1:]])
            if w == 15:
                for m, q_first in ((a + 10, True), (a + 5, False)):
                    if m not in union:
                        continue
                    qa = a if q_first else m
                    qk = ks[:3] if q_first else ks[1:]
                    q = design.quadratic(qa, tuple(k - qk[0] for k in qk))
                    ln = design.linear(F(ks[2]), m, F(ks[3]), b) if q_first else design.linear(F(ks[0]), a, F(ks[1]), m)
                    if q is None:
                        continue
                    q = [q[0] + qk[0]] + q[1:]
                    forms.append([(a, q), (m, ln)] if q_first else [(a, ln), (m, q)])
            if w == 10 and a + 5 in union:
                forms.append([(a, design.linear(F(ks[0]), a, F(ks[1]), a + 5)),
                              (a + 5, design.linear(F(ks[1]), a + 5, F(ks[2]), b))])
            for f in forms:
                lines = [q for q in (x[1] if isinstance(x, tuple) else x for x in f) if degree(q) == 1]
                if any(q[1] not in design.SLOPES for q in lines):
                    continue
                row = _splice(curve, a, b, f)
                if row != curve:
                    out.append(row)
    return out
