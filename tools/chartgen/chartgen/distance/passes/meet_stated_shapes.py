"""Stated shapes of distance rows met by changes of one row at a time (`run shape`).

The designers' pins and the whole-row program hold a row's shape as it is:
every squared term keeps its sign, a row rises where it rises. A sheet that
states a dip of a given size at a given place (rows falling by up to so many
ft between two temperatures), the largest of its falls on a named row, or
two rows crossing at a stated onset, is met by none of them where the rows'
shape is not already close; nor is a stated value (a value, a combination, a
whole procedure's result) the rows miss by a hair, such as an exact half
foot where the sheet gives the foot. `shaped(charts, rows, ids)` takes each
such statement the rows miss (pending ones too) and changes one row at a
time:

- `fall`: an inner quadratic under the statement's window bent by
  k (T - a)(T - b) (its knots, the joins and the values stated on them kept,
  every coefficient on its decimals; the squared term may change its sign,
  never to nought), or a knot of the pieces under the window moved, each
  piece beside it turned about its far knot and about a value stated inside
  it (a quadratic only; a line holding one stays), an end line about the
  value stated on it (or shifted); where a round keeps no single move, two
  moves of a row at once (the second on each of the best first ones);
- `level_crossing` of two rows with a stated onset (`at`): one row laid at
  the onset onto the other, its end line turned about a place a value or a
  combination names on it, or by the lift's tents and turns
  (`distance.passes._candidates`);
- `value`, `combo` and `entry`: each row the statement reads (an entry's,
  those whose change moves its result) at the temperature it reads it,
  the inner quadratic holding that temperature bent as for a fall, a knot
  of the pieces there moved (the statement's own place not held), or the
  end line there turned about its knot;
- `end_slope`, `end_slope_range` and `end_slope_rule` (with a range) of last
  pieces: a row's end line set to the stated slope (to an end of the stated
  range; into the rule's range, at its nearer side) about its knot, every
  value up to there kept;
- a `pair_order` of one pair reversed over a stretch (an exception
  `reversed` with a `gap`): the knots of either row under the stretch moved,
  or its quadratics there bent, until the lighter row lies above the other
  over the stretch widened by half the gap at both ends.
- `value` and `combo` where no single move above is kept: moves of the rows it names and of the rows the
  statements a move breaks name (a difference stated at the same place on
  the next row, an order with it), up to `CHAIN` at once, each chosen as the
  one that breaks least and misses least, until the statement and every
  statement that held hold (`moved_together`);
- `precision` whose exceptions ask an end line's slope for exactly so many
  decimals (five, say): the slope moved by the fewest units of that last
  decimal, the constant with it where the line can still meet its knot on
  the constant's decimals, else kept (a step at the knot).

The size of each move is sought on its lattice (multiples of the least unit
that keeps the decimals, coarse first, then finer about the best), scored
by how far the statement is missed (`_fall_miss`, `_cross_miss`). The moves
that miss least, then change the row least, are tried in turn, each kept
only where every statement that held on the rows it changes still holds,
the pending orders and rising rows lie no further out than they did
(`distance.passes._Lifts` with `no_worse`), and the statement is missed less;
a move that breaks only the stated order of some pairs takes the other rows
of those pairs along (`distance_dips._Dips.together`), one that breaks only
stated crossings and orders of the row with one other row has that row moved
by the same moves until they hold again (`crossed`)."""
import importlib
import math
from fractions import Fraction as F

from . import lay_end_lines_together as C
from . import row_moves
from .. import decimals as distance_decimals
from ...core import table
from ...verify import verifier
from .remove_dips import DipMoves, row_change, quadratics
from .adjust_on_lattice import COEFS
from ...statements.shared import decimals, least_diff, spans_falls

AIM = F(1)       # ft a row that does not fall is sought falling by; a fall too large is sought this far inside
ROUNDS = 6       # rounds of changes kept for one statement
PAIRS = 3        # first moves of a row a second move is sought on
TRIES = 64       # candidates tried a round, those that miss least first
STEPS = (1, 2, 3, 5, 7, 10, 15, 20, 30, 50, 70, 100, 150, 200, 300, 500, 700, 1000, 1500, 2000, 3000, 5000, 7000,
         10000, 15000, 20000, 30000, 50000)  # a squared term turned over from a few units of its last decimal
VALUES = ("value", "combo", "entry")
SLOPES = ("end_slope", "end_slope_range", "end_slope_rule")
REVERSED = ("pair_order",)
KINDS = ("fall", "level_crossing", "least_gap", "precision") + VALUES + SLOPES + REVERSED  # a least gap only where it names its pair and place
BEFORE = F(20)   # degC before a fall's window where the fall it continues is read
CHAIN = 6        # rows moved at once for a stated figure no single move meets
CHAIN_M = (1, 2, 3, 5)  # units a chained move is tried by, both ways


def _val(p, x):
    return sum(p[k] * x ** n for n, k in enumerate(COEFS))


def _row_table(d, c, row):
    """A table of the one row."""
    return table.Table.of({c: (d.bp[c], [[p[k] for k in COEFS] for p in row])})


# -- how far a statement is missed ------------------------------------------------------------------------------

def _largest_fall(tab, s, c):
    """(the row's largest fall inside the statement's window (start T, start v, end T, end v) or None, ft of the
    fall it continues from before the stated start): a fall that runs into the window from before its start,
    read on the row as a whole, is a fall from there (the dips' step reads it so)."""
    lo, hi = s["window"]
    step = F(s.get("step_tol", "0"))
    rs = spans_falls(tab, c, lo, hi, True, True, step)
    if not rs:
        return None, F(0)
    r = max(rs, key=lambda r: r[1] - r[3])
    first = F(s["start"][0][0]) - F(s["start"][0][1])
    pre = F(0)
    for e in spans_falls(tab, c, F(lo) - BEFORE, r[2], True, True, step):
        if e[0] < first <= e[2] and e[0] < r[0] <= e[2]:
            pre = e[1] - tab(c, first)
    return r, pre


def _within(x, rng):
    return F(rng[0][0]) - F(rng[0][1]) <= x <= F(rng[1][0]) + F(rng[1][1])


def _fall_miss(s, got):
    """ft by which the rows' largest falls ({row: (run or None, ft before)}, `_largest_fall`) miss the statement: a
    row that does not fall by AIM (what it lacks of it), a fall of more than half the stated size (or, without one, any)
    running in from before the stated start (what it falls before it: its size is read from where it starts; a row
    that needs only fall falls in the window all the same), one whose fall starts or ends outside the stated span (all of it), one no larger than `over`, and the
    group's largest fall off the stated size by more than half its tolerance (or larger on a row other than the
    named one)."""
    out = F(0)
    sizes, pres = {}, {}
    for c, (r, pre) in got.items():
        if r is None:
            out += AIM
            continue
        pres[c] = pre + (AIM if pre else 0)
        size = r[1] - r[3]
        sizes[c] = size
        out += max(F(0), AIM - size)  # a fall of a hair is no fall a pilot reads
        if not _within(r[0], s["start"]) or not _within(r[2], s["end"]):
            out += size + AIM
        if "over" in s:  # sought larger than that by AIM, as a fall of a hair is sought falling by AIM
            out += max(F(0), F(s["over"]) + AIM - size)
    if "most" in s:  # no row falling misses the whole of the stated size
        m = s["most"]
        size, half = F(m["fall"]), F(m["tol"]) / 2
        best = m.get("curve") or (max(sizes, key=sizes.get) if sizes else None)
        fb = sizes.get(best, F(0))
        out += max(F(0), size - half - fb) + max(F(0), fb - size - half)
        cap = min(size + half, fb - AIM / 2)
        out += sum(max(F(0), v - cap) for c, v in sizes.items() if c != best)
        out += sum(p for c, p in pres.items() if sizes[c] > size / 2)  # a fall near the stated size: from its start
    else:
        out += sum(pres.values())
    return out


def _span(s):
    """The temperatures whose pieces a fall or a pair's stated least gap is sought under."""
    if s["kind"] == "fall":
        return tuple(F(x) for x in s["window"])
    return F(s["at"]) - F(s["at_tol"]), F(s["at"]) + F(s["at_tol"])


def _gap_miss(s, tab):
    """ft by which a pair's stated least gap at a place (`least_gap` with `pair` and `at`) is missed: how far the
    pair's least gap near the place lies off the stated one (sought within a tenth of its tolerance, not on the
    edge of it, so that it reads as stated to a further decimal too), how far the pair's least gap lies under it
    anywhere, and how far it lies under the least near the place elsewhere (the least is stated to lie there)."""
    (up, low), at, near = s["pair"], F(s["at"]), F(s["at_tol"])
    least, tol = F(s["least"]), F(s["tol"])
    hi = tab.curves[up][0][-1] if s.get("to_top") else F(s["hi"])
    there, whole = least_diff(tab, up, low, at - near, at + near), least_diff(tab, up, low, F(s["lo"]), hi)
    return max(F(0), abs(there - least) - tol / 10) + max(F(0), least - tol - whole) + max(F(0), there - whole)


def _off_decimals(s, tab):
    """The curves a precision statement finds off its decimals."""
    out = []
    for c in s["curves"]:
        one = dict(s, curves=[c], exceptions=[e for e in s.get("exceptions", []) if e["curve"] == c])
        if not verifier.check(one, tab, None)[0]:
            out.append(c)
    return out


def _cross_miss(s, tab):
    """ft by which a stated crossing of two rows is missed: the difference at its onset, and a twentieth of it at
    each place every 1/20 degC where the pair lies on the wrong side."""
    out = F(0)
    sign = 1 if s.get("direction", "down") == "down" else -1
    for e in s["curves"]:
        if not isinstance(e, list):
            continue
        a, b = e
        out += abs(tab(a, F(s["at"])) - tab(b, F(s["at"])))
        out += sum(max(abs(sign * (tab(a, x) - tab(b, x))), F(1)) for x in C.places_on_wrong_side(tab, s, a, b)) / 20
    return out


class _Shapes:
    def __init__(self, d, f):
        self.d, self.f = d, f
        self.mods = {cat["chart"]: importlib.import_module("charts." + cat["chart"]) for cat in d.cats}
        self.dips = DipMoves(f, d, {}, [])
        self.notes = []
        self._reads = {}

    def holds(self, s, tab):
        try:
            return verifier.check(s, tab, self.mods.get(s["id"].split(".")[0]))[0]
        except (KeyError, ValueError):
            return False

    def rows_of(self, s):
        if s["kind"] == "precision":
            return [e["curve"] for e in s.get("exceptions", []) if e["curve"] in self.d.bp]
        if s["kind"] in REVERSED:
            return [c for c in s["pairs"][0] if c in self.f.rows and self.d.bp.get(c)]
        if s["kind"] in SLOPES:
            names = [s["curve"]] if "curve" in s else [c for c in s["curves"] if c not in s.get("except", [])]
            return [c for c in names if c in self.f.rows and self.d.bp.get(c)]
        if s["kind"] in VALUES:
            return list(dict.fromkeys(c for c, _ in self.places(s)))
        names = s["curves"] if s["kind"] == "fall" else s["pair"] if s["kind"] == "least_gap" else \
            [c for e in s["curves"] if isinstance(e, list) for c in e]
        return [c for c in names if c in self.f.rows and c in self.d.bp]

    def places(self, s):
        """[(row, T)] a stated value reads: its curve, its terms, or the rows whose change moves a whole
        procedure's result (each shifted by a foot in turn), at the procedure's temperature."""
        if s["kind"] == "value":
            out = [(s["curve"], F(s["x"]))]
        elif s["kind"] == "combo":
            out = [(t["curve"], F(t["x"])) for t in s["terms"] if F(t["weight"])]
        else:
            if s["id"] not in self._reads:
                tab, x = self.f.table(), F(s["inputs"]["OATDegC"])
                was = self.value_of(s, tab)
                reads = []
                for c in sorted(tab.curves):
                    bp, pcs = tab.curves[c]
                    shifted = table.Table.of({})
                    shifted.curves = dict(tab.curves, **{c: (bp, [[p[0] + 1] + list(p[1:]) for p in pcs])})
                    shifted.order, shifted.below = tab.order, tab.below
                    if self.value_of(s, shifted) != was:
                        reads.append((c, x))
                self._reads[s["id"]] = reads
            out = self._reads[s["id"]]
        return [(c, x) for c, x in out if c in self.f.rows and self.d.bp.get(c)]

    def value_of(self, s, tab):
        """What a stated value's statement reads on the table."""
        if s["kind"] == "value":
            return tab(s["curve"], F(s["x"]))
        if s["kind"] == "combo":
            return sum(F(t["weight"]) * tab(t["curve"], F(t["x"])) for t in s["terms"])
        mod = self.mods[s["id"].split(".")[0]]
        return F(mod.models(tab)[s["procedure"]]({n: F(v) for n, v in s["inputs"].items()})[s["output"]])

    def _off(self, s, tab):
        """ft by which a stated value lies outside its tolerance (negative inside it)."""
        return abs(self.value_of(s, tab) - F(s["value"])) - F(s.get("tol", "0"))

    def miss(self, s, rows=None):
        """How far the statement is missed on the rows as they are, `rows` ({row: pieces}) put in."""
        rows = rows or {}
        if s["kind"] == "fall":
            got = {}
            for c in s["curves"]:
                row = rows.get(c, self.f.rows.get(c))
                got[c] = _largest_fall(_row_table(self.d, c, row), s, c) if row is not None and c in self.d.bp else (
                    None, F(0))
            return _fall_miss(s, got)
        if s["kind"] in REVERSED:  # how far the reversed pair lies from above over its stretch, widened
            from ...statements.shared import least_diff
            (hc, lc), e = s["pairs"][0], s["exceptions"][0]
            half = F(e.get("gap", s.get("tol", "0"))) / 2
            tab = table.Table.of({c: (self.d.bp[c], [[p[k] for k in COEFS] for p in rows.get(c, self.f.rows[c])])
                                   for c in (hc, lc)})
            least = least_diff(tab, lc, hc, F(e["from"]) + half, F(s["hi"]) + half)
            return max(F(0), AIM / 20 - least)
        if s["kind"] in SLOPES:  # how far the last slopes lie from the stated one, or the range's ends
            got = [rows.get(c, self.f.rows[c])[-1]["c1"] for c in self.rows_of(s)]
            if s["kind"] == "end_slope":
                return abs(got[0] - F(s["slope"]))
            if s["kind"] == "end_slope_rule":
                lo, hi = (None if x is None else F(x) for x in s["slope"])
                return sum(max(F(0), lo - k if lo is not None else F(0), k - hi if hi is not None else F(0))
                           for k in got)
            lo, hi = (F(x) for x in s["last"])
            return abs(min(got) - lo) + abs(max(got) - hi) + sum(max(F(0), lo - k, k - hi) for k in got)
        if s["kind"] in VALUES:  # how far outside its tolerance
            tab = self.f.table() if s["kind"] == "entry" else table.Table.of(
                {c: (self.d.bp[c], [[p[k] for k in COEFS] for p in rows.get(c, self.f.rows[c])])
                 for c in {c for c, _ in self.places(s)}})
            if s["kind"] == "entry" and rows:
                keep = {c: self.f.rows[c] for c in rows}
                self.f.rows.update(rows)
                try:
                    tab = self.f.table()
                finally:
                    self.f.rows.update(keep)
            return max(F(0), self._off(s, tab))
        if s["kind"] == "precision":
            tab = table.Table.of({c: (self.d.bp[c], [[p[k] for k in COEFS] for p in rows.get(c, self.f.rows[c])])
                                   for c in s["curves"]})
            return F(0) if self.holds(s, tab) else F(len(_off_decimals(s, tab)))
        names = self.rows_of(s)
        tab = table.Table.of({c: (self.d.bp[c], [[p[k] for k in COEFS] for p in rows.get(c, self.f.rows[c])])
                               for c in names})
        if s["kind"] == "least_gap":
            return _gap_miss(s, tab)
        return F(0) if self.holds(s, tab) else _cross_miss(s, tab)

    # -- the moves ---------------------------------------------------------------------------------------------
    def bends(self, c, lo, hi, base):
        """[(name, make)]: each inner quadratic of the row `base` overlapping [lo, hi] bent by m units of
        k (T - a)(T - b)."""
        bp, given, decs = self.d.bp[c], self.d.given.get(c, {}), self.f._decs(c)
        out = []
        for i, a, b, _, unit in quadratics(bp, base, given, decs, lo, hi):
            def make(m, i=i, a=a, b=b, unit=unit):
                row = [dict(q) for q in base]
                q, d2 = row[i], m * unit
                if q["c2"] + d2 == 0:  # a quadratic stays a quadratic
                    return None
                row[i] = dict(q, c2=q["c2"] + d2, c1=q["c1"] - d2 * (a + b), c0=q["c0"] + d2 * a * b)
                return row
            out.append(("piece %s to %s bent" % (_f(a), _f(b)), make))
        return out

    def _held(self, c):
        """[x] of the values stated on the row."""
        return sorted({F(s["x"]) for i in self.f.by.get(c, ()) for s in [self.f.sts[i][0]]
                       if s["kind"] == "value" and s.get("curve") == c})

    def knots(self, c, lo, hi, base, free=()):
        """[(name, make)]: each knot of the pieces under [lo, hi] of the row `base` moved by m units, each piece
        beside it turned about its far knot and, where a value is stated inside it (but at the places `free`),
        about that value too (a quadratic only); an end line about the value stated on it, or shifted; then each
        such piece with both its knots moved by the same m units."""
        bp, given, decs = self.d.bp[c], self.d.given.get(c, {}), self.f._decs(c)
        held, n = [y for y in self._held(c) if y not in free], len(bp)
        out, moved = [], {}  # moved: {knot: its parts}
        first = max([j for j, x in enumerate(bp) if x <= lo], default=0)  # the knots of the pieces under [lo, hi]
        last = min([j for j, x in enumerate(bp) if x >= hi], default=n - 1)
        for j, x in enumerate(bp):
            if not first <= j <= last or j in given or j + 1 in given:
                continue
            parts = []  # (piece, {T^k: change per ft at the knot})
            ok = True
            for i, far, a, b in ((j, bp[j - 1] if j > 0 else None, bp[j - 1] if j > 0 else None, x),
                                 (j + 1, bp[j + 1] if j + 1 < n else None, x, bp[j + 1] if j + 1 < n else None)):
                inside = [y for y in held if (a is None or a < y) and (b is None or y < b)]
                q = base[i]
                if far is not None and inside:
                    if not q["c2"]:
                        ok = False
                        break
                    y = inside[0]  # delta (T - far)(T - y) / ((x - far)(x - y))
                    k = 1 / ((x - far) * (x - y))
                    parts.append((i, (k * far * y, -k * (far + y), k)))
                elif far is not None:
                    k = 1 / (x - far)
                    parts.append((i, (-k * far, k, F(0))))
                elif inside:  # an end line with a stated value: turned about it
                    if len(inside) > 1:
                        ok = False
                        break
                    k = 1 / (x - inside[0])
                    parts.append((i, (-k * inside[0], k, F(0))))
                else:
                    parts.append((i, (F(1), F(0), F(0))))
            if ok:
                moved[j] = parts
        units = [F(1, 10 ** decs[k]) for k in ("c0", "c1", "c2")]
        # each knot alone, then each piece with both its knots moved alike (the piece shifted, those beside it
        # turned): a gap or a fall inside one piece that neither knot alone reaches without the other
        for name, parts in ([("knot at %s moved" % _f(bp[j]), ps) for j, ps in moved.items()] +
                            [("piece %s to %s shifted" % (_f(bp[j]), _f(bp[j + 1])), ps + moved[j + 1])
                             for j, ps in moved.items() if j + 1 in moved]):
            unit = next((u for u in (F(1, 1000), F(1, 500), F(1, 200), F(1, 100), F(1, 50), F(1, 20), F(1, 10),
                                     F(1, 5), F(1, 2), F(1), F(2), F(5))
                         if all((u * w / v).denominator == 1 for _, ws in parts for w, v in zip(ws, units))), None)
            if unit is None:  # a piece turned about a place a third of its span away, or a stated value's own
                # knot: the least unit that keeps all the decimals
                unit = _least_unit([v / w for _, ws in parts for w, v in zip(ws, units) if w])
            if unit is None or (unit > 5 and not free):
                continue

            def make(m, parts=parts, unit=unit):
                row = [dict(q) for q in base]
                for i, (w0, w1, w2) in parts:
                    q = row[i]
                    delta = m * unit
                    if q["c2"] and q["c2"] + delta * w2 == 0:
                        return None
                    row[i] = dict(q, c0=q["c0"] + delta * w0, c1=q["c1"] + delta * w1, c2=q["c2"] + delta * w2)
                return row
            out.append((name, make))
        return out

    def ends(self, c, x, base, about=()):
        """[(name, make)]: the end line under x (from the last knot on, or before the first) turned by m units
        of its slope about its knot, so that its join stays, and (the last) about each other place a value or a
        combination names on it, its knot moved with it (none where x lies between the knots)."""
        bp, given = self.d.bp[c], self.d.given.get(c, {})
        if not bp or bp[0] <= x < bp[-1]:
            return []
        i, k = (len(bp), bp[-1]) if x >= bp[-1] else (0, bp[0])
        if i in given:
            return []
        u1 = F(1, 10 ** self.f._dec(c, "c1"))
        out = []
        for p in [k] + (sorted(v for v in self._named(c) | set(about) if v >= bp[-1] and v not in (x, k)) if i
                        else []):
            unit = next((u1 * m for m in range(1, 1001) if (u1 * m * p * 10 ** self.f._dec(c)).denominator == 1),
                        None)
            if unit is None:
                continue
            if p == k:
                def make(m, unit=unit):
                    row = [dict(q) for q in base]
                    row[i] = dict(row[i], c1=row[i]["c1"] + m * unit, c0=row[i]["c0"] - m * unit * k)
                    return row
            else:
                def make(m, unit=unit, p=p):
                    return row_moves.end_line_turned(base, bp, m * unit, p, given)
            out.append(("end line turned about %s" % _f(p), make))
        fine = self._finest(c)
        if fine is not None and i:  # by the finest decimal the sheet allows, about a place on the line (named, or
            u, allowed = fine       # every 5 degC), the knot left to step (a join no statement holds exact)
            grid = {F(t) for t in range(-50, 51, 5)}
            for p in sorted(v for v in self._named(c) | set(about) | grid if v >= bp[-1] and v != x):
                def make(m, p=p, u=u, allowed=allowed):
                    q = dict(base[i], c1=base[i]["c1"] + m * u, c0=base[i]["c0"] - m * u * p)
                    if any(decimals(q[k]) not in allowed[k] for k in ("c0", "c1")):
                        return None
                    return [dict(r) for r in base[:i]] + [q]
                out.append(("end line turned finely about %s" % _f(p), make))
        return out

    def _finest(self, c):
        """(unit, {coef: allowed decimals}) of the finest slope unit a precision statement allows the row
        beyond its lattice, or None."""
        for st in self.d._st("precision"):
            if c in st["curves"] and not st.get("exceptions"):
                allowed = {k: v if isinstance(v, list) else list(range(int(v) + 1))
                           for k, v in st["decimals"].items() if k in ("c0", "c1")}
                if len(allowed) == 2 and max(allowed["c1"]) > self.f._dec(c, "c1"):
                    return F(1, 10 ** max(allowed["c1"])), allowed
        return None

    def _named(self, c):
        """The places a value or a combination names on the row."""
        out = set()
        for i in self.f.by.get(c, ()):
            s = self.f.sts[i][0]
            if s["kind"] == "value" and s.get("curve") == c:
                out.add(F(s["x"]))
            for t in s.get("terms", []) if s["kind"] == "combo" else ():
                if t["curve"] == c:
                    out.add(F(t["x"]))
        return out

    def searched(self, s, c, make, now):
        """[(miss, row, way)] of the rows `make(m)` gives at the m that misses the statement least (`_least`), on
        each side of nought (a squared term turned over may meet it as a fall the other side of the piece does,
        and only one of the two may keep the rows beside it), those missing less than `now`."""
        out = []
        for sign, way in ((1, "up"), (-1, "down")):
            got = self._least(lambda row: self.miss(s, {c: row}),
                              lambda m, sign=sign: make(m) if m * sign > 0 else None)
            if got is not None and got[0] < now:
                out.append((got[0], got[1], way))
        return out

    def candidates(self, s, pairs=False):
        """[(miss, row name, what, pieces)] of the statement's rows changed as the moves give."""
        if s["kind"] in SLOPES:
            return self._ranked(self._end_lines_set(s))
        if s["kind"] in REVERSED:
            return self._ranked(self._reversed_pair_moves(s))
        if s["kind"] in VALUES:
            return self._ranked(self._stated_value_moves(s))
        if s["kind"] in ("fall", "least_gap"):
            return self._ranked(self._span_moves(s, pairs))
        if s["kind"] == "precision":
            return self._ranked(self._slopes_on_decimals(s))
        return self._ranked(self._onset_moves(s))

    def _end_lines_set(self, s):
        """Each row's end line set to a stated slope (an end of the stated range; into the rule's range) about its
        knot."""
        out = []
        targets = [F(s["slope"])] if s["kind"] == "end_slope" else [F(x) for x in s["last"]] \
            if s["kind"] == "end_slope_range" else [F(x) for x in s["slope"] if x is not None]
        for c in self.rows_of(s):
            bp, base = self.d.bp[c], self.f.rows[c]
            if s["kind"] == "end_slope_rule" and not self.miss(dict(s, curves=[c])):
                continue  # a row inside the rule's range stays
            if len(base) in self.d.given.get(c, {}) or base[-1]["c2"] or base[-1]["c3"]:
                continue
            at = bp[-1]
            v = _val(base[-1], at)
            if s["kind"] == "end_slope_rule":  # a line stays a line: a bound of nought a unit inside
                unit = F(1, 10 ** min(2, self.f._dec(c, "c1")))
                lo, hi = s["slope"]
                targets = [k + (unit if lo is not None and k == F(lo) else -unit) if k == 0 else k
                           for k in targets]
            for k in targets:
                if k != base[-1]["c1"]:
                    row = [dict(q) for q in base]
                    row[-1] = dict(row[-1], c1=k, c0=v - k * at)
                    what = "end line from %s at slope %s" % (_f(at), distance_decimals.literal_on_decimals(k))
                    out.append((self.miss(s, {c: row}), c, what, row))
        return out

    def _reversed_pair_moves(self, s):
        """The bends and knot moves of either row of a reversed pair under its stretch."""
        out = []
        now = self.miss(s)
        lo, hi = F(s["exceptions"][0]["from"]), F(s["hi"])
        for c in self.rows_of(s):
            base = self.f.rows[c]
            for what, make in self.bends(c, lo, hi, base) + self.knots(c, lo, hi, base):
                for miss, row, way in self.searched(s, c, make, now):
                    out.append((miss, c, "%s %s" % (what, way), row))
        return out

    def _stated_value_moves(self, s):
        """The bends, knot moves and end-line turns of each row a stated value reads, at the place it reads it."""
        out = []
        now = self.miss(s)
        for c, x in self.places(s):
            base = self.f.rows[c]
            for what, make in self.bends(c, x, x, base) + self.knots(c, x, x, base, free={x}) + \
                    self.ends(c, x, base):
                for miss, row, way in self.searched(s, c, make, now):
                    out.append((miss, c, "%s %s" % (what, way), row))
        return out

    def _span_moves(self, s, pairs):
        """The bends and knot moves of each row under a stated fall's window or a pair's named least gap; with
        `pairs`, a second move on each of the best first ones too."""
        out = []
        lo, hi = _span(s)
        now = self.miss(s)
        for c in self.rows_of(s):
            base = self.f.rows[c]
            ones = []
            for what, make in self.bends(c, lo, hi, base) + self.knots(c, lo, hi, base):
                for miss, row, way in self.searched(s, c, make, now):
                    ones.append((miss, c, "%s %s" % (what, way), row))
            out += ones
            if not pairs:
                continue
            # two moves of the row at once: a second move on each of the best first ones (a bend whose top
            # lies before the window, say, with the knot before it moved so that it lies inside)
            for first, _, what, row in sorted(ones, key=lambda z: z[0])[:PAIRS]:
                for what2, make in self.bends(c, lo, hi, row) + self.knots(c, lo, hi, row):
                    for miss, row2, way in self.searched(s, c, make, now):
                        if miss < first:
                            out.append((miss, c, "%s, %s %s" % (what, what2, way), row2))
        return out

    def _slopes_on_decimals(self, s):
        """Each end line a precision statement asks for so many decimals of its slope, moved onto them."""
        out = []
        for c, row in self._on_decimals(s):
            out.append((self.miss(s, {c: row}), c, "end slope on its decimals", row))
        return out

    def _onset_moves(self, s):
        """Each row of a stated crossing laid at the onset onto the other: its end line turned, or the lift's
        tents and turns."""
        out = []
        at = F(s["at"])
        tab = self.f.table()
        for e in s["curves"]:
            if not isinstance(e, list):
                continue
            for c, o in (e, e[::-1]):
                if c not in self.d.bp or self.d.given.get(c):
                    continue
                now, target = tab(c, at), tab(o, at)
                for row in self._turns(c, at, now, target):
                    if row is not None and row_moves.moved_on_decimals(row, self.f.rows[c], self.f._decs(c)):
                        out.append((self.miss(s, {c: row}), c, "end line turned", row))
                for row in row_moves.moves_towards(self.f, self.d, c, at, now, [target]):
                    if row is not None and row != self.f.rows[c] and row_moves.moved_on_decimals(row, self.f.rows[c],
                                                                                     self.f._decs(c)):
                        out.append((self.miss(s, {c: row}), c, "moved at %s" % _f(at), row))
        return out

    def _ranked(self, out):
        """The candidates that miss least first, of those the least change of the row (at its knots and the
        middles of its pieces)."""
        return sorted(out, key=lambda z: (z[0], row_change(z[3], self.f.rows[z[1]], self.d.bp[z[1]]), z[1], z[2]))

    def _turns(self, c, x, now, target):
        """The row's end line turned about each place at or beyond its last knot that a value or a combination
        names on it, its knot moved with it, so that it meets `target` at x."""
        bp, given = self.d.bp[c], self.d.given.get(c, {})
        if not bp or x < bp[-2 if len(bp) > 1 else -1]:
            return
        places = self._named(c)
        unit = F(1, 10 ** self.f._dec(c, "c1"))
        for p in sorted(v for v in places if v >= bp[-1] and v != x):
            step = next((unit * m for m in range(1, 401) if (unit * m * p * 10 ** self.f._dec(c)).denominator == 1),
                        unit)
            one = row_moves.end_line_turned(self.f.rows[c], bp, step, p, given)
            e = row_moves.row_value(one, bp, x) - now if one is not None else 0
            if e:
                m = round((target - now) / e)
                if m:
                    yield row_moves.end_line_turned(self.f.rows[c], bp, m * step, p, given)

    def crossed(self, c, row, wanted):
        """The rows kept (a set): the row, and the other row of the stated crossings and orders of one pair it
        breaks, changed by the moves above so that they hold again; None where none does."""
        from . import move_into_other_bounds_together as J
        broken = J.broken_units(self.f, {c: row})
        others, units = set(), []
        for u in broken:
            st = self.f.sts[u[0]][0]
            if st["kind"] not in ("level_crossing", "pair_order"):
                return None
            pair = u[1] or next((e for e in st["curves"] if isinstance(e, list) and c in e), None)
            if pair is None:
                return None
            others |= set(pair) - {c}
            units.append((u, st))
        if len(others) != 1:
            return None
        o = others.pop()
        if o not in self.d.bp or self.d.given.get(o):
            return None
        lo = min(F(st["lo"]) for _, st in units)
        hi = max(F(st.get("hi", "50")) for _, st in units)

        def short(orow):
            tab = table.Table.of({k: (self.d.bp[k], [[p[n] for n in COEFS] for p in r]) for k, r in
                                   ((c, row), (o, orow))})
            out = F(0)
            for u, st in units:
                if st["kind"] == "pair_order":
                    out += self.f._shortfall(u, {c, o}, tab)
                elif not self.holds(st, tab):
                    out += _cross_miss(st, tab)
            return out
        base = self.f.rows[o]
        best = None
        for what, make in self.bends(o, lo, hi, base) + self.knots(o, lo, hi, base):
            got = self._least(short, make)
            if got is not None and not got[0] and (best is None or row_change(got[1], base, self.d.bp[o]) < best[0]):
                best = (row_change(got[1], base, self.d.bp[o]), got[1])
        if best is None:
            return None
        return {c, o} if self.f.attempt({c: row, o: best[1]}, wanted) else None

    def _moves(self, c, base, places):
        """[(name, make)] of the row `base` at each of `places` (its knots and end lines)."""
        out = []
        for x in sorted(places):
            out += self.knots(c, x, x, base, free={x}) + self.ends(c, x, base, about=places)
        return out

    def _row_places(self, c, units):
        """The places on row c the broken units (statements that held) read: a value's or a combination's
        place, an order's or a crossing's span ends and onset, as far as they lie on the row."""
        out = set()
        for k, _ in units:
            st = self.f.sts[k][0]
            if st["kind"] in ("value", "combo"):
                out |= {x for r, x in self.places(st) if r == c}
            for key in ("at", "lo", "hi"):
                if isinstance(st.get(key), str):
                    out.add(F(st[key]))
            for e in st.get("exceptions", []):
                if c in e.get("pair", ()) and "from" in e:
                    out.add(F(e["from"]))
        return out

    def _rows_of_units(self, units):
        out = set()
        for k, pair in units:
            st = self.f.sts[k][0]
            if pair is not None:
                out |= set(pair)
            elif st["kind"] in ("value", "combo"):
                out |= {r for r, _ in self.places(st)}
            elif st["kind"] == "level_crossing":
                out |= {r for e in st["curves"] if isinstance(e, list) for r in e}
        return {r for r in out if r in self.d.bp and not self.d.given.get(r)}

    def _with(self, changes):
        """The table of every row, `changes` ({row: pieces}) put in."""
        rows = dict(self.f.rows, **changes)
        return table.Table.of({c: (self.d.bp[c], [[p[k] for k in COEFS] for p in pcs]) for c, pcs in rows.items()
                                if c in self.d.bp})

    def _on_decimals(self, s):
        """[(row, pieces)]: each end line an exception asks for exactly so many decimals of its slope, and lacking
        them, with its slope moved by k units of that decimal (the fewest first, both ways) and its constant with
        it where the line still meets its knot on the constant's decimals (else a step there at least that
        decimal)."""
        out = []
        for e in s.get("exceptions", []):
            want = e.get("decimals", {}).get("c1")
            c = e["curve"]
            if e.get("piece") != "last" or not isinstance(want, list) or len(want) != 1 or c not in self.d.bp or \
                    self.d.given.get(c):
                continue
            base, bp, n = self.f.rows[c], self.d.bp[c], want[0]
            if decimals(base[-1]["c1"]) == n or not bp:
                continue
            c0s = s["decimals"].get("c0", self.f._dec(c))
            c0s = c0s if isinstance(c0s, list) else list(range(int(c0s) + 1))
            unit, k0 = F(1, 10 ** n), F(1, 10 ** max(c0s))
            met, stepped = [], []  # the line meeting its knot as before first, where it can
            for k in sorted((k for k in range(-99, 100) if k % 10), key=abs):
                d = k * unit
                q = dict(base[-1], c1=base[-1]["c1"] + d)
                if decimals(q["c0"] - d * bp[-1]) in c0s:
                    met.append(base[:-1] + [dict(q, c0=q["c0"] - d * bp[-1])])
                elif abs(d * bp[-1]) >= k0 or _val(base[-1], bp[-1]) != _val(base[-2], bp[-1]):
                    stepped.append(base[:-1] + [q])  # a join left no smaller than the constant's last decimal
            out += [(c, row) for row in (met or stepped)[:8]]
        return out

    def _short(self, units, changes):
        """ft by which the broken units lie out: a figure off its tolerance, a pair out of its order, a crossing off
        its onset (1 ft for any other)."""
        if not units:
            return F(0)
        tab, out = self._with(changes), F(0)
        for u in units:
            st = self.f.sts[u[0]][0]
            if st["kind"] in ("value", "combo"):
                out += max(self._off(st, tab), F(1, 10 ** 6))  # a hair at the least
            elif st["kind"] == "pair_order" and u[1] is not None:
                out += self.f._shortfall(u, changes, tab)
            elif st["kind"] == "level_crossing":
                out += _cross_miss(st, tab)
            else:
                out += 1
        return out

    def moved_together(self, s):
        """Rows moved together until the stated figure `s` holds and every statement that held still holds:
        each step the one move (of a row `s` or a broken statement names, at the places they read) that leaves
        the fewest statements broken, then misses least; None where `CHAIN` moves leave some broken."""
        from . import move_into_other_bounds_together as J
        changes = {}
        for _ in range(CHAIN):
            broken = J.broken_units(self.f, changes) if changes else []
            rows = {r for r, _ in self.places(s)} | self._rows_of_units(broken)
            best = None
            for c in sorted(rows):
                base = changes.get(c, self.f.rows[c])
                places = {x for r, x in self.places(s) if r == c} | self._row_places(c, broken)
                for what, make in self._moves(c, base, places):
                    for m in [k * sg for k in CHAIN_M for sg in (1, -1)]:
                        row = make(m)
                        if row is None:
                            continue
                        trial = dict(changes, **{c: row})
                        br = J.broken_units(self.f, trial)
                        miss = self.miss(s, trial)
                        score = (len(br) + (1 if miss else 0), miss + self._short(br, trial), abs(m))
                        if best is None or score < best[0]:
                            best = (score, c, what, row)
            if best is None:
                return None
            changes[best[1]] = best[3]
            if best[0][0] == 0 and not self.miss(s, changes):
                return changes if self.f.attempt(changes) else None
        return None

    def _least(self, score, make):
        """(score, row) of `make(m)` at the m that scores least (nought, no change, among them), on the multiples
        `STEPS` of the move's unit both ways, then finer about the best, the smaller move of two alike; None where
        no m gives a row."""
        seen = {}

        def at(m):
            if m not in seen:
                r = make(m)
                seen[m] = None if r is None else (score(r), r)
            return seen[m]
        best = None
        for m in [0] + [k * sg for k in STEPS for sg in (1, -1)]:
            got = at(m)
            if got is not None and (best is None or (got[0], abs(m)) < (best[0], abs(best[1]))):
                best = (got[0], m, got[1])
        if best is None:
            return None
        step = max(1, abs(best[1]) // 2)
        while step >= 1:
            moved = True
            while moved:
                moved = False
                for m in (best[1] - step, best[1] + step):
                    got = at(m)
                    if got is not None and (got[0], abs(m)) < (best[0], abs(best[1])):
                        best, moved = (got[0], m, got[1]), True
            step //= 2
        return best[0], best[2]

    # -- the run -----------------------------------------------------------------------------------------------
    def meet(self, s):
        """Changes kept for the statement while it is missed less: each round the candidates that miss least
        first, one change a row, each scored again against the rows as the changes before it left them; a round
        that keeps none is followed by one of two moves of a row at once (for a stated figure, by one where our own
        sense statements that are pending may lie further out: a figure the sheet states ranks above them)."""
        pairs = False
        stated = s["kind"] in VALUES + SLOPES
        for _ in range(ROUNDS):
            if not self.miss(s):
                break
            done, tried = set(), 0
            for _, c, what, row in self.candidates(s, pairs):
                if c in done or tried >= TRIES:
                    continue
                now = self.miss(s)
                if not now:
                    break
                if self.miss(s, {c: row}) >= now:
                    continue
                tried += 1

                def less(t, now=now):
                    return self.miss(s) < now
                got = self.dips.together(c, row, less) or self.crossed(c, row, less)
                if got:
                    done |= got
                    print("  %s: %s %s, %.2f to %.2f ft missed%s" % (
                        s["id"], c, what, float(now), float(self.miss(s)),
                        " with %s" % ", ".join(sorted(got - {c})) if len(got) > 1 else ""), flush=True)
            if not done and (pairs or stated and self.f.free_sense):
                break
            if stated:
                self.f.free_sense = self.f.free_sense or not done
                continue
            pairs = not done  # where one move a row keeps nothing, two at once
        self.f.free_sense = False
        if s["kind"] in ("value", "combo") and self.miss(s):
            got = self.moved_together(s)
            if got:
                print("  %s: %s moved together" % (s["id"], ", ".join(sorted(got))), flush=True)
        tab = self.f.table()
        left = self.miss(s)
        self.notes.append("%s: %s" % (s["id"], "holds" if self.holds(s, tab) else "%.2f ft missed" % float(left)))


def _least_unit(steps):
    """The least positive multiple of every step (positive or negative fractions), or None for none."""
    if not steps:
        return None
    num, den = 0, 0
    for r in (abs(F(x)) for x in steps):
        num = r.numerator if not num else num * r.numerator // math.gcd(num, r.numerator)
        den = math.gcd(den, r.denominator)
    return F(num, den)


def _f(x):
    return ("%.2f" % float(x)).rstrip("0").rstrip(".")


def _met_here(s):
    """Whether the statement is of a kind met here (an end slope of a last piece only, a rule with a range)."""
    if s["kind"] not in KINDS:
        return False
    if s["kind"] in REVERSED:
        e = s.get("exceptions", [])
        return len(s["pairs"]) == 1 and len(e) == 1 and bool(e[0].get("reversed")) and "to" not in e[0]
    if s["kind"] in SLOPES:
        return s.get("end", "last") == "last" and "first" not in s and "ends" not in s and (
            s["kind"] != "end_slope_rule" or isinstance(s.get("slope"), list))
    return True


def missed(charts, only=None):
    """The ids of the charts' statements of the kinds met here, pending ones too, their shipped tables miss."""
    from ...statements import catalogue
    from ...verify.verifier import holds
    from ..like_tables import shipped_table
    out = []
    for chart in charts:
        tab, mod = shipped_table(chart), importlib.import_module("charts." + chart)
        for s in catalogue.load(chart)["statements"]:
            if _met_here(s) and not s.get("conflict") and (only is None or s["id"] in only) and \
                    (s["kind"] != "least_gap" or "at" in s) and not holds(s, tab, mod):
                out.append(s["id"])
    return out


def shaped(charts, rows, ids):
    """The rows ({curve: [{c0..: literal}]}) with the statements `ids` met as far as the moves reach, in turn."""
    d = row_moves.DesignRows(charts)
    f = row_moves.CheapestFirstFinish(d, rows)
    row_moves.no_worse(f, d)
    start = {c: list(pcs) for c, pcs in f.rows.items()}
    m = _Shapes(d, f)
    by = {s["id"]: s for cat in d.cats for s in cat["statements"]}
    for sid in ids:
        m.meet(by[sid])
    for line in m.notes:
        print("  %s" % line, flush=True)
    moved = {c for c in f.rows if f.rows[c] != start[c]}
    return {c: [{k: distance_decimals.literal_on_decimals(p[k]) for k in COEFS} for p in pcs] if c in moved else rows[c] for c, pcs in f.rows.items()}
