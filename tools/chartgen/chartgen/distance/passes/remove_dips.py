"""Dips taken out of designed rows (the last step of a design).

A chart whose descriptor says

    "dips": {"over": "150", "window": ["-50", "50"]}

has its rows (its own bands and the bands it shares) looked at once more
after the design and the moves after it: a fall inside the window that
rises again before its end is a dip, and a dip offends

- on a row a `fall` statement names (pending ones too), inside that
  statement's window: where it is larger than the statement's largest fall
  (`most` and its tolerance), or where it is the row's largest fall there
  and starts outside the statement's `start`;
- elsewhere, where no statement states a fall: where it is larger than
  `over` ft;
- with `"sense": true` instead: a fall outside the row's free spans larger
  than the chart's own `rises` statement allows (its `over`), whether or
  not the row rises again (`chartgen/statements/physical_sense.py`).

An offending dip is taken out, or made as small as the statement allows, by
the moves of the last touches, the knots' values kept wherever the move does
not name them: an inner quadratic under it re-laid towards the chord between
its knots (its squared term eased, the change a multiple of (T - a)(T - b),
so its knots, the joins and the values stated on them stay, every
coefficient on its decimals), the squared term nearest its own that leaves
the piece rising first; a knot inside the dip moved towards the chord of its
two neighbours (or by what the statement's size asks), the pieces beside it
moving as lines (`adjust_on_lattice.knots_shifted`). Each change is kept only where
every statement that held on the rows it changes still holds
(`row_moves.CheapestFirstFinish.attempt`) and the row offends less; where the change
breaks only the stated order of some pairs of rows, the other rows of those
pairs are moved along, just inside the order at their worst place (their
own dips' moves first, then the lift's tents), in rounds of up to `MOST`
rows, the group kept only as a whole. What is left is printed. Charts
without the key are designed as before."""
from fractions import Fraction as F

from ...core import descriptor
from ..decimals import literal_on_decimals
from .adjust_on_lattice import COEFS, knots_shifted
from ...statements.shared import falls_outside, least_diff, spans_falls

MOST = 4  # rows in one group
ROUNDS = 8  # changes kept on one row
TRIES = 16  # candidates tried a round, the most promising first
CUSHION = F(1, 2)  # how far inside its order a tied row is moved
KNOT_UNITS = (F(1, 10), F(3, 20), F(3, 10), F(1), F(3, 2), F(3))
SHARES = (F(1), F(3, 4), F(1, 2), F(1, 4))  # of the way to the chord
JOIN = F(1)  # a step up smaller than this does not end a fall
GONE = F(1, 20)  # a fall left this small on a dip's span counts as none


def _key(charts):
    for c in charts:
        if descriptor.exists(c) and descriptor.load(c).data.get("dips"):
            return c, descriptor.load(c).data["dips"]
    return None, None


def seeded(charts):
    """Whether the asking chart's dips are taken out of its seeded rows too."""
    return bool((_key(charts)[1] or {}).get("seeded"))


def mended(charts, tables):
    """The designed tables ({chart: {curve: pieces}}) with the offending dips of the asking charts' rows taken
    out; else as they are."""
    chart, key = _key(charts)
    if chart is None:
        return tables
    from . import row_moves as L
    rows = {c: pcs for ch in charts for c, pcs in tables[ch].items()}
    d = L.DesignRows(charts)
    f = L.CheapestFirstFinish(d, rows)
    start = {c: list(pcs) for c, pcs in f.rows.items()}
    m = DipMoves(f, d, key, _own_rows(charts, key, f))
    m.run()
    for line in m.notes:
        print("  dips: %s" % line, flush=True)
    moved = {c for c in f.rows if f.rows[c] != start[c]}
    out = {c: [{k: literal_on_decimals(p[k]) for k in COEFS} for p in pcs] if c in moved else rows[c]
           for c, pcs in f.rows.items()}
    return {ch: {c: out[c] for c in tables[ch]} for ch in tables}


def _own_rows(charts, key, f):
    """The rows of the charts that ask: their own bands and the bands they share."""
    out = []
    for ch in charts:
        if not (descriptor.exists(ch) and descriptor.load(ch).data.get("dips")):
            continue
        desc = descriptor.load(ch)
        for band in list(desc.data.get("shared_bands", [])) + list(desc.bands):
            out += [desc.curve(band, s) for s in desc.slots if desc.curve(band, s) in f.rows]
    return out


class DipMoves:
    def __init__(self, f, d, key, rows):
        self.f, self.d, self.rows = f, d, rows
        self.over = F(key.get("over", "0"))
        self.beside = F(key.get("beside", "0"))
        self.lo, self.hi = (F(x) for x in key.get("window", ["-50", "50"]))
        self.falls = {}
        for s in d._st("fall", pending=True):
            for c in s["curves"]:
                self.falls.setdefault(c, []).append(s)
        self.orders = [s for s in d._st("pair_order", pending=True)]
        self.free = {}  # where a rising statement lets a row fall (the spans the sheet's falls give it)
        for s in d._st("rises", pending=True):
            for e in s.get("free", []):
                self.free.setdefault(e["curve"], []).append((F(e["lo"]), F(e["hi"])))
        # with "sense": the falls the chart's own `rises` statements do not let a row make are what offends
        self.rises = list(d._st("rises", pending=True)) if key.get("sense") else []
        self.notes = []

    # -- what offends --------------------------------------------------------
    def dips(self, tab, c):
        """The row's falls inside the window that rise again before its end, a step up of under `JOIN` ft at a
        breakpoint not ending a fall."""
        out = []
        for r in spans_falls(tab, c, self.lo, self.hi, True, True):
            if out and r[0] == out[-1][2] and r[1] - out[-1][3] < JOIN:
                out[-1] = (out[-1][0], out[-1][1], r[2], r[3])
            else:
                out.append(r)
        return [r for r in out if r[2] < self.hi]

    def offending(self, tab, c):
        """[(excess, run, whole)] of the row's offending dips (the excess: how much of the fall is too much;
        whole: the dip is to go, not only its excess)."""
        if self.rises:
            return self.unrisen(tab, c)
        out = []
        for r in self.dips(tab, c):
            size = r[1] - r[3]
            stated = [s for s in self.falls.get(c, []) if F(s["window"][0]) <= r[0] and r[2] <= F(s["window"][1])]
            if not stated and any(a <= r[0] and r[2] <= b for a, b in self.free.get(c, [])):
                continue
            if not stated:
                if size > self.over:
                    out.append((size, r, True))
                continue
            for s in stated:
                (a, ta), (b, tb) = s["start"]
                if "most" in s and size > F(s["most"]["fall"]) + F(s["most"]["tol"]):  # else no size is stated
                    out.append((size - F(s["most"]["fall"]) + F(s["most"]["tol"]) / 2, r, False))
                elif not F(a) - F(ta) <= r[0] <= F(b) + F(tb) and size > self.beside:
                    out.append((size, r, True))
                else:
                    continue
                break
        return out

    def unrisen(self, tab, c):
        """[(excess, run, False)] of the row's falls outside its free spans that are larger than its `rises`
        statement allows (the excess: the fall beyond that, and a cushion)."""
        out = []
        for s in self.rises:
            if c not in s["curves"]:
                continue
            over = F(s["over"])
            for r in falls_outside(tab, dict(s, curves=[c])).get(c, []):
                out.append((r[1] - r[3] - over + CUSHION, r, False))
        return out

    def offence(self, tab, c, spans=()):
        """How much the row offends: the excess of its offending dips, and the whole of every fall left on the
        spans of the dips that are to go."""
        got = F(0)
        for e, r, whole in self.offending(tab, c):
            if not whole or not any(r[0] < b and r[2] > a for a, b in spans):
                got += e
        for r in self.dips(tab, c):
            if any(r[0] < b and r[2] > a for a, b in spans) and r[1] - r[3] > GONE:
                got += r[1] - r[3]
        return got

    # -- the moves -----------------------------------------------------------
    def candidates(self, tab, c, run, excess):
        """Rows: the quadratics under the dip re-laid towards their chords, the knots inside it moved towards the
        chords of their neighbours (or by the excess), the knots of a piece holding a stated value moved so as to
        keep it."""
        from . import row_moves as L
        bp, given, decs = self.d.bp[c], self.d.given.get(c, {}), self.f._decs(c)
        row = self.f.rows[c]
        r0, r1 = run[0], run[2]
        for i, a, b, p, unit in quadratics(bp, row, given, decs, r0, r1):
            w = b - a
            chord = (_val(p, b) - _val(p, a)) / w
            targets = []
            if chord > 0:  # the squared term nearest its own that keeps the piece rising
                bound = chord / w
                targets.append(max(-bound, min(bound, p["c2"])))
            targets += [p["c2"] * (1 - s) for s in SHARES]
            for t in targets:
                d2 = t - p["c2"]
                d2 = (d2 / unit).__floor__() * unit if d2 > 0 else -((-d2 / unit).__floor__()) * unit
                if d2 == 0:
                    continue
                new = [dict(q) for q in row]
                new[i] = dict(p, c2=p["c2"] + d2, c1=p["c1"] - d2 * (a + b), c0=p["c0"] + d2 * a * b)
                yield new
        for j in range(len(bp)):
            x = bp[j]
            if not r0 <= x <= r1:
                continue
            v = tab(c, x)
            deltas = []
            if 0 < j < len(bp) - 1:
                u, w = tab(c, bp[j - 1]), tab(c, bp[j + 1])
                chord = u + (w - u) * (x - bp[j - 1]) / (bp[j + 1] - bp[j - 1])
                deltas += [(chord - v) * s for s in SHARES]
            deltas += [excess if x >= (r0 + r1) / 2 else -excess]  # the dip's bottom raised or its top lowered
            for delta in deltas:
                for unit in KNOT_UNITS:
                    k = (delta / unit).__round__()
                    if not k:
                        continue
                    new = knots_shifted(row, bp, [j], k * unit, given, decs)
                    if new is not None:
                        yield new
                        break

        for x in (r0, r1):  # the two knots of a piece holding a stated value, moved in the ratio that keeps it
            v = tab(c, x)
            for t in (v - excess, v + excess):
                yield from (q for q in L.moves_keeping_value(self.f, self.d, c, x, v, [t]) if q is not None)

    # -- the run -------------------------------------------------------------
    def run(self):
        for c in self.rows:
            if c not in self.d.bp:
                continue
            first = self.offending(self.f.table(), c)
            if not first:
                continue
            spans = [(r[0], r[2]) for _, r, whole in first if whole]
            for _ in range(ROUNDS):
                tab = self.f.table()
                now = self.offence(tab, c, spans)
                if not now:
                    break
                off = self.offending(tab, c) or [(now, r, True) for r in self.dips(tab, c)
                                                 if any(r[0] < b and r[2] > a for a, b in spans)]
                excess, run, _ = max(off, key=lambda z: z[0])
                scored = []
                seen = []
                for row in self.candidates(tab, c, run, excess):
                    if row in seen or row == self.f.rows[c]:
                        continue
                    seen.append(row)
                    after = self.offence(self._with(c, row), c, spans)
                    if after < now:
                        scored.append((after, row_change(row, self.f.rows[c], self.d.bp[c]), len(scored), row))
                scored.sort(key=lambda z: z[:3])
                kept = None
                for after, _, _, row in scored[:TRIES]:
                    def better(t, c=c, now=now):
                        return self.offence(t, c, spans) < now
                    got = self.together(c, row, better)
                    if got:
                        kept = got
                        break
                if not kept:
                    break
                print("  dips: %s %.1f to %.1f ft too much%s" % (
                    c, float(now), float(self.offence(self.f.table(), c, spans)),
                    " with %s" % ", ".join(sorted(kept - {c})) if len(kept) > 1 else ""), flush=True)
            tab = self.f.table()
            if self.offence(tab, c, spans):
                for r in self.dips(tab, c):
                    if any(r[0] < b and r[2] > a for a, b in spans) or any(r == q for _, q, _ in self.offending(tab, c)):
                        self.notes.append("%s falls %.1f ft from %.2f to %.2f degC" % (
                            c, float(r[1] - r[3]), float(r[0]), float(r[2])))

    def _with(self, c, row):
        keep = self.f.rows[c]
        self.f.rows[c] = row
        tab = self.f.table()
        self.f.rows[c] = keep
        return tab

    def together(self, c, row, wanted):
        """The rows kept (a set): the row and the rows of the stated orders it breaks, moved just inside them;
        None where no group is kept."""
        from . import move_into_other_bounds_together as J
        changes = {c: row}
        for _ in range(MOST):
            broken = J.broken_units(self.f, changes)
            if not broken:
                return set(changes) if self.f.attempt(changes, wanted) else None
            more = {}
            for u in broken:
                s, pair = self.f.sts[u[0]][0], u[1]
                if s["kind"] != "pair_order" or pair is None:
                    return None
                o = next((x for x in pair if x not in changes), None)
                if o is None:
                    return None
                r = self.follow(changes, o, s, pair)
                if r is None:
                    return None
                more[o] = r
            if len(changes) + len(more) > MOST:
                return None
            changes.update(more)
        return None

    def follow(self, changes, o, s, pair):
        """Row o moved so that the pair lies in its order against the changed rows (at its worst place, the
        margin and a cushion inside), its own dips' moves first; None where none does."""
        from . import row_moves as L
        if o not in self.d.bp or self.d.given.get(o):
            return None
        keep = {c: self.f.rows[c] for c in changes}
        self.f.rows.update(changes)
        try:
            tab = self.f.table()
            up, low = pair
            lo, hi, margin = F(s["lo"]), F(s["hi"]), -F(s.get("tol", "0"))
            ex = [e for e in s.get("exceptions", []) if tuple(e["pair"]) == tuple(pair)]
            if ex:
                hi = min(hi, F(ex[0]["from"]))
            xs = [lo + (hi - lo) * F(i, 400) for i in range(401)]
            x = min(xs, key=lambda t: tab(up, t) - tab(low, t))
            other = low if o == up else up
            target = tab(other, x) + (margin + CUSHION if o == up else -margin - CUSHION)
            now = tab(o, x)
            own = []
            for e, run, _ in self.offending(tab, o):
                own += list(self.candidates(tab, o, run, e))
            for r in own + list(L.moves_towards(self.f, self.d, o, x, now, [target])):
                if r is None or not L.moved_on_decimals(r, self.f.rows[o], self.f._decs(o)):
                    continue
                was = self.f.rows[o]
                self.f.rows[o] = r
                t2 = self.f.table()
                self.f.rows[o] = was
                diff = least_diff(t2, up, low, lo, hi)
                if diff is not None and diff >= margin:
                    return r
            return None
        finally:
            self.f.rows.update(keep)


def quadratics(bp, row, given, decs, lo, hi):
    """(piece, from, to, its coefficients, unit) of each inner quadratic of the row over (lo, hi) that a change of
    its squared term by multiples of (T - a)(T - b) may move, `_unit` the least such change."""
    for i in range(1, len(bp)):
        a, b, p = bp[i - 1], bp[i], row[i]
        if i in given or p["c2"] == 0 or p["c3"] != 0 or b <= lo or a >= hi:
            continue
        unit = _unit(a, b, decs)
        if unit is not None:
            yield i, a, b, p, unit


def _unit(a, b, decs):
    """The least change of a squared term whose (T - a)(T - b) keeps every coefficient on its decimals."""
    for k in range(decs["c2"], -1, -1):
        u = F(1, 10 ** k)
        if ((u * (a + b)) * 10 ** decs["c1"]).denominator == 1 and ((u * a * b) * 10 ** decs["c0"]).denominator == 1:
            return u
    return None


def row_change(row, was, bp):
    """How far the row moves: the largest change at its knots and pieces' middles."""
    xs = list(bp) + [(a + b) / 2 for a, b in zip(bp, bp[1:])]
    out = F(0)
    for x in xs:
        i = sum(1 for b in bp if b <= x)
        out = max(out, abs(_val(row[i], x) - _val(was[i], x)))
    return out


def _val(p, x):
    return p["c0"] + p["c1"] * x + p["c2"] * x * x + p["c3"] * x ** 3
