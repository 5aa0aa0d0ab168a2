"""Moves of one distance row on its decimals, and the keep-or-undo that checks them, for the
passes that move shipped rows (into another chart's bounds, into order, out of dips, into sense):
a knot moved with the pieces beside it as lines (tents of knots), an end line turned about a place,
the two knots of a piece moved in the ratio that keeps a stated value; each move kept only where
every statement that held on the changed rows still holds, the cheapest checks first."""
from fractions import Fraction as F

from ...statements import catalogue
from ...core import descriptor
from ...verify import verifier
from .. import against_other_chart
from .adjust_on_lattice import COEFS, Finish, knots_shifted, narrowed_to_rows

MARGIN = F(2)  # kept inside a bound, less where the room between the bounds is small
UNITS = (F(1), F(1, 2), F(1, 10))


class DesignRows:
    """The least of a design the finish's checks read: catalogues, breakpoints, given pieces."""

    def __init__(self, charts):
        self.charts = charts
        self.cats = [catalogue.load(c) for c in charts]
        self.descs = [descriptor.load(c) for c in charts]
        self.ignore = ()
        self.bp = {}
        for cat in self.cats:
            self.bp.update({c: [F(b) for b in sh["bp"]] for c, sh in catalogue.shapes(cat).items()})
        self.given = {}
        for s in self._st("piece"):
            self.given.setdefault(s["curve"], {})[s["index"]] = dict(s["coefs"])

    def _st(self, kind, pending=False):
        for cat in self.cats:
            for s in cat["statements"]:
                if s["kind"] == kind and not s.get("conflict") and (pending or not s.get("pending")):
                    yield s


class CheapestFirstFinish(Finish):
    """The finish's keep-or-undo, checking a move's statements cheapest first and stopping at the first that
    breaks; a comparison with another chart over many rows narrowed to the moved row."""

    SLOW = ("step_census", "small_steps", "falling_pieces", "cross_ratio", "cross_between")

    def __init__(self, d, rows):
        super().__init__(d, rows)
        self.version, self.before = 0, {}
        # "moves_no_worse": a move keeps no pair of an order and no rising row that it leaves further out of its
        # statement than before, the pending orders and rising rows too
        self.no_worse = any(descriptor.exists(c) and descriptor.load(c).data.get("moves_no_worse")
                            for c in getattr(d, "charts", ()))
        self.short = {}
        self.free_sense = False  # our own sense statements, pending, may lie further out after a move
        if self.no_worse:
            import importlib
            for cat in d.cats:
                mod = importlib.import_module("charts." + cat["chart"])
                self.sts += [(st, mod) for st in cat["statements"] if st["kind"] in ("pair_order", "rises")
                             and st.get("pending") and not st.get("conflict")]
        for k, (st, _) in enumerate(self.sts):  # a row named under any key (a crossing's rows, a fall's groups)
            for c in rows_named_in(st, self.rows):
                self.by.setdefault(c, set()).add(k)
        if any(descriptor.exists(c) and descriptor.load(c).data.get("keep_entries") for c in d.charts):
            for k, (st, _) in enumerate(self.sts):  # a whole-procedure value names no row: it reads them all
                if st["kind"] == "entry":
                    for c in self.rows:
                        self.by.setdefault(c, set()).add(k)

    def _shortfall(self, unit, changed, tab):
        """How far a pair of an order, or the changed rows of a rising statement, lie out of it (0: in it)."""
        from .adjust_on_lattice import pairs_short_of_order
        from ...statements.shared import falls_outside
        k, pair = unit
        s = self.sts[k][0]
        if s["kind"] == "pair_order" and pair is not None:
            one = dict(s, pairs=[list(pair)], exceptions=[e for e in s.get("exceptions", []) if tuple(e["pair"]) == pair])
            return max([F(0)] + [short[3] for short in pairs_short_of_order(tab, one)])
        if s["kind"] == "rises":
            runs = falls_outside(tab, dict(s, curves=[c for c in s["curves"] if c in changed]))
            return max([F(0)] + [r[1] - r[3] for rs in runs.values() for r in rs])
        return F(0)

    def _check(self, unit, changed, tab):
        k, pair = unit
        s, mod = self.sts[k]
        s = narrowed_to_rows(s, changed)
        if pair is not None:  # one pair of a statement over many: held or not on its own
            s = dict(s, pairs=[list(pair)], exceptions=[e for e in s.get("exceptions", []) if tuple(e["pair"]) == pair])
        if s["kind"] in against_other_chart.POINT_KINDS and not any(key in s for key in (
                "tol", "least", "greatest", "outside", "equal", "greatest_on")):
            s = dict(s, curves=[p for p in s["curves"] if (p if isinstance(p, str) else p[0]) in changed])
        try:
            return verifier.check(s, tab, mod)[0]
        except KeyError:
            return False

    def _units(self, changes):
        out = []
        for k in sorted(set().union(*[self.by.get(c, set()) for c in changes])):
            s = self.sts[k][0]
            if s["kind"] == "pair_order":
                out += [(k, tuple(p)) for p in s["pairs"] if p[0] in changes or p[1] in changes]
            else:
                out.append((k, None))
        return sorted(out, key=lambda u: self.sts[u[0]][0]["kind"] in self.SLOW)

    def attempt(self, changes, wanted=None):
        key = (tuple(sorted(changes)), self.version, self.free_sense)
        if key not in self.before:
            tab = self.table()
            units = self._units(changes)
            self.before = {key: [u for u in units if self._check(u, changes, tab)]}
            self.short = {key: {u: self._shortfall(u, changes, tab) for u in units if u not in self.before[key] and
                                not (self.free_sense and ".sense." in self.sts[u[0]][0]["id"])}
                          if self.no_worse else {}}
        keep = {c: self.rows[c] for c in changes}
        self.rows.update(changes)
        tab = self.table()
        if (wanted is None or wanted(tab)) and all(self._check(u, changes, tab) for u in self.before[key]) and \
                all(self._shortfall(u, changes, tab) <= was for u, was in self.short[key].items()):
            self.version += 1
            return True
        self.rows.update(keep)
        return False


def no_worse(f, d):
    """The lifts `f` hold the pending orders and rising statements no further out than they are, on every change
    (as a descriptor's `moves_no_worse` asks)."""
    if f.no_worse:
        return
    import importlib
    f.no_worse = True
    for cat in d.cats:
        mod = importlib.import_module("charts." + cat["chart"])
        for st in cat["statements"]:
            if st["kind"] in ("pair_order", "rises") and st.get("pending") and not st.get("conflict"):
                f.sts.append((st, mod))
                for c in rows_named_in(st, f.rows):
                    f.by.setdefault(c, set()).add(len(f.sts) - 1)


def rows_named_in(v, rows):
    """The rows named anywhere in a statement's values."""
    if isinstance(v, str):
        return {v} if v in rows else set()
    items = v.values() if isinstance(v, dict) else v if isinstance(v, list) else ()
    return set().union(*[rows_named_in(x, rows) for x in items]) if items else set()


class OtherCharts:
    cache = {}

    @classmethod
    def of(cls, chart):
        from ..like_tables import shipped_table  # with the rows it reads from the charts it shares a band with
        if chart not in cls.cache:
            cls.cache[chart] = shipped_table(chart)
        return cls.cache[chart]


def unit_knot_move(bp, j, x):
    """The change at x of a unit move of knot j, the pieces beside it moving as lines (end pieces shift)."""
    n = len(bp)
    if x == bp[j]:
        return F(1)
    if x < bp[j]:
        if j == 0:
            return F(1)
        a = bp[j - 1]
        return (x - a) / (bp[j] - a) if x > a else F(0)
    if j == n - 1:
        return F(1)
    b = bp[j + 1]
    return (b - x) / (b - bp[j]) if x < b else F(0)


def tents(bp, x, most=3):
    """[{knot: weight}] around x, the smallest first: p knots at or below x and q above, weights falling
    from the nearest (a tent) or all alike."""
    below = [j for j in range(len(bp)) if bp[j] <= x][::-1]
    above = [j for j in range(len(bp)) if bp[j] > x]
    out = []
    for size in range(1, 2 * most + 1):
        for p in range(0, min(size, most) + 1):
            q = size - p
            if q > most or p > len(below) or q > len(above):
                continue
            for flat in (False, True):
                if flat and size == 1:
                    continue
                w = {}
                for side, m in ((below, p), (above, q)):
                    for i, j in enumerate(side[:m]):
                        w[j] = F(1) if flat else F(m - i, m)
                if any(abs(unit_knot_move(bp, j, x)) > 0 for j in w):
                    out.append(w)
    return out


def one_decimal(v):
    return "-" if v is None else "%.1f" % float(v)


def rows_outside_bounds(f, want):
    """[((curve, x), (value, lo, hi))] of the rows outside their bounds, in the order they are moved."""
    tab = f.table()
    out = []
    for (c, x), (lo, hi) in want.items():
        if c not in tab.curves:
            continue
        v = tab(c, x)
        if (lo is not None and v < lo) or (hi is not None and v > hi):
            out.append(((c, x), (v, lo, hi)))

    def order(item):
        (c, _), (v, lo, _) = item
        band, slot = band_and_slot(c)
        rise = lo is not None and v < lo
        return (not rise, -band if rise else band, slot if rise else -slot)
    return sorted(out, key=order)


def band_and_slot(c):
    """The row's place among its chart's rows (its band and slot as the descriptor names them), for the order
    of the moves only."""
    import re
    nums = [int(n) for n in re.findall(r"\d+", c)]
    return (nums[0], nums[1]) if len(nums) >= 2 else (0, nums[0] if nums else 0)


def targets_inside(now, lo, hi):
    """The values a row outside [lo, hi] is moved towards: just inside the bound it misses, then the middle."""
    room = (hi - lo) if lo is not None and hi is not None else 4 * MARGIN
    m = min(MARGIN, room / 4)
    targets = []
    if lo is not None and now < lo:
        targets.append(lo + m)
    if hi is not None and now > hi:
        targets.append(hi - m)
    if lo is not None and hi is not None:
        targets.append((lo + hi) / 2)
    return targets


def moved_inside(f, d, c, x, now, lo, hi):
    targets = targets_inside(now, lo, hi)
    bp = d.bp[c]

    def inside(tab):
        v = tab(c, x)
        return (lo is None or v >= lo) and (hi is None or v <= hi)
    decs = f._decs(c)
    given = d.given.get(c, {})
    for row in moves_towards(f, d, c, x, now, targets):
        if row is not None and row != f.rows[c] and moved_on_decimals(row, f.rows[c], decs):
            if f.attempt({c: row}, inside):
                return 1
            for others in _companions(f, d, c, row, now < targets[0]):
                if f.attempt(dict(others, **{c: row}), inside):
                    return 1
    return 0


def moves_towards(f, d, c, x, now, targets):
    """The row moved at x towards each target: tents of knots, then (x on the end line, or at its knot) the
    end line turned about its knot or about a place stated on it, its knot moved with the piece before."""
    bp = d.bp[c]
    given = d.given.get(c, {})
    for w in tents(bp, x):
        per = sum(wj * unit_knot_move(bp, j, x) for j, wj in w.items())
        if per == 0:
            continue
        for t in targets:
            for u in UNITS:
                row = f.rows[c]
                for j, wj in sorted(w.items()):
                    delta = round((t - now) / per * wj / u) * u
                    if delta:
                        row = knots_shifted(row, bp, [j], delta, given, {})
                    if row is None:
                        break
                yield row
    yield from moves_keeping_value(f, d, c, x, now, targets)
    if len(bp) < 2 or x < bp[-2] or len(bp) in given:
        return
    k = bp[-1]
    unit = F(1, 10 ** f._dec(c, "c1"))
    for p in ([k] if x > k else []) + [p for p in anchor_places(f, c, k) if p != x]:
        # the end line's change is ds * (T - p); a step of ds that keeps the constant on its decimals
        step = next((unit * m for m in range(1, 401) if (unit * m * p * 10 ** f._dec(c)).denominator == 1), unit)
        one = end_line_turned(f.rows[c], bp, step, p, given)
        e = row_value(one, bp, x) - now if one is not None else 0
        for t in targets if e else ():
            m = round((t - now) / e)
            if m:
                yield end_line_turned(f.rows[c], bp, m * step, p, given)


def moves_keeping_value(f, d, c, x, now, targets):
    """The two knots of a piece holding a value stated on the row moved in the ratio that keeps the value."""
    bp = d.bp[c]
    given = d.given.get(c, {})
    u = F(1, 10 ** f._dec(c))
    for i in sorted(f.by.get(c, ())):
        s = f.sts[i][0]
        if s["kind"] != "value" or s.get("curve") != c:
            continue
        y = F(s["x"])
        j = sum(1 for b in bp if b <= y)  # the piece holding y runs from knot j - 1 to knot j
        if not 0 < j < len(bp) or y == bp[j - 1]:
            continue
        h1, h2 = unit_knot_move(bp, j - 1, y), unit_knot_move(bp, j, y)
        r = -h1 / h2  # the second knot's move per unit of the first's
        e = u * (r.denominator * unit_knot_move(bp, j - 1, x) + r.numerator * unit_knot_move(bp, j, x))
        for t in targets if e else ():
            m = round((t - now) / e)
            if m:
                row = knots_shifted(f.rows[c], bp, [j - 1], u * m * r.denominator, given, {})
                yield knots_shifted(row, bp, [j], u * m * r.numerator, given, {}) if row is not None else None


def row_value(row, bp, x):
    p = row[sum(1 for b in bp if b <= x)]
    return sum(p.get(k, 0) * x ** n for n, k in enumerate(COEFS))


def end_line_turned(pcs, bp, ds, p, given):
    """The row with its end line turned by ds about p (the line's change ds * (T - p)), its knot moved with
    it and the piece before moving as a line."""
    delta = ds * (bp[-1] - p)
    row = knots_shifted(pcs, bp, [len(bp) - 1], delta, given, {}) if delta else [dict(q) for q in pcs]
    if row is None:
        return None
    row[-1] = dict(pcs[-1], c1=pcs[-1]["c1"] + ds, c0=pcs[-1]["c0"] - ds * p)
    return row


def anchor_places(f, c, k):
    """Places at or above k a statement on the row names (a stated value, a crossing's onset)."""
    out = set()
    for i in f.by.get(c, ()):
        s = f.sts[i][0]
        for key in ("x", "at", "from"):
            v = s.get(key)
            if isinstance(v, str):
                try:
                    v = F(v)
                except ValueError:
                    continue
                if v >= k and (s["kind"] != "value" or s.get("curve") == c):
                    out.add(v)
    return sorted(out)


def _companions(f, d, c, row, rise):
    """{curve: row}: the rows next to c in a stated order moved as c is (same knots, same changes), so that a
    row rising takes the row above it along (a falling one the row below)."""
    bp = d.bp[c]
    diff = [{k: a[k] - b[k] for k in COEFS} for a, b in zip(row, f.rows[c])]
    out = []
    for s in d._st("pair_order"):
        for up, low in s["pairs"]:
            other = up if (rise and low == c) else low if (not rise and up == c) else None
            if other is None or other not in f.rows or d.bp.get(other) != bp or d.given.get(other):
                continue
            out.append({other: [{k: p[k] + q[k] for k in COEFS} for p, q in zip(f.rows[other], diff)]})
    for s in d._st("crossing"):  # two rows crossing at a stated place move alike, so the place stays
        other = s["below"] if s["above"] == c else s["above"] if s["below"] == c else None
        if other in f.rows and d.bp.get(other) == bp and not d.given.get(other):
            out.append({other: [{k: p[k] + q[k] for k in COEFS} for p, q in zip(f.rows[other], diff)]})
    return out


def moved_on_decimals(row, was, decs):
    """Whether every coefficient moved by a multiple of its decimals' unit (so a row on its decimals stays so)."""
    return all(((p[k] - q[k]) * 10 ** dp).denominator == 1 for p, q in zip(row, was) for k, dp in decs.items())
