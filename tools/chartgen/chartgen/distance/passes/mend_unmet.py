"""Mends of distance rows laid on their lattice and finished, for
statements the lattice leaves unmet; each kept only where every statement
on the rows it changes that held before still holds and the mended one
holds too (`adjust_on_lattice.Finish.attempt`):

- a `value_extent` stated exactly (no tol) whose least or greatest value
  misses: the knot where the row reaches it moved onto the stated value (the
  pieces on both sides turned about their far knots, an end line shifted
  with it), else the end line through it turned about its breakpoint, else
  the piece that holds it shifted;
- an end line outside its `end_slope_rule` range: turned to the nearest
  slope in range about the stated value on it nearest its breakpoint, its
  knot moved with it and the piece before it turned about its own far knot;
- a `same_polynomial` place whose two pieces differ: the run of pieces tied
  together made one polynomial through the run's two end knots, its squared
  term (a run of lines stays a line) the least-squares one over the run;
- a pair out of weight order over a short stretch only (a `pair_order`
  exception with `from` and `to`) that does not hold: the heavier row's
  piece over the stretch laid as the lighter row's piece there plus
  k·(T − from)·(T − to), searched on the row's decimals for the two
  crossings within the statement's tolerance and the knots nearest theirs,
  the knots at its ends moved with it (the pieces beside turned about their
  far knots);
- an excess stated at x (a `combo` of row a less row b) that misses, where a
  rises above b from a stated onset (a reversed `pair_order` exception) on
  its end line: the end line laid through b's value at the onset and the
  stated excess at x, its knot moved with it.

`mended(d, tables)` takes and gives {chart: {curve: pieces}}."""
import importlib
from fractions import Fraction as F

from ...core import table
from ...verify import verifier
from ..pieces import piece_value, plus_line, turned_by_line
from . import mend_knee_rows
from .adjust_on_lattice import COEFS, Finish, statement_curves_flattened
from ..decimals import literal_on_decimals


class Mend(Finish):
    def __init__(self, d, rows):  # Finish's, over statements that name curves in lists too
        self.d, self.mods, self.notes = d, {}, []
        self.rows = {c: [{k: F(p.get(k, "0")) for k in COEFS} for p in pcs] for c, pcs in rows.items()}
        self.sts = [(s, importlib.import_module("charts." + cat["chart"])) for cat in d.cats for s in cat["statements"]
                    if not s.get("conflict") and not s.get("pending") and s["id"] not in d.ignore]
        self.by = {}
        for k, (s, _) in enumerate(self.sts):
            for c in statement_curves_flattened(s):
                self.by.setdefault(c, set()).add(k)
        # a whole procedure's value names no row (it reads the bands and weights about its inputs): checked on
        # every change
        self.every = {k for k, (s, _) in enumerate(self.sts) if s["kind"] == "entry"}

    def run(self):
        self.extents()
        self.end_lines()
        self.ties()
        self.stretches()
        self.excesses()
        mend_knee_rows.mend(self)  # where a chart asks for knees
        return {c: [{k: literal_on_decimals(p[k]) for k in COEFS} for p in pcs] for c, pcs in self.rows.items()}

    def _holds(self, s):
        return lambda tab: verifier.check(s, tab, None)[0]

    def _far(self, c, i, x):
        """The far knot of piece i from x (None for an end line)."""
        bp = self.d.bp[c]
        if i == 0 or i == len(bp):
            return None
        a, b = bp[i - 1], bp[i]
        return b if x == a else a

    def _knot_moved(self, c, x, delta):
        """The row with its knot at breakpoint x moved by delta."""
        bp, row = self.d.bp[c], [dict(p) for p in self.rows[c]]
        j = bp.index(x)
        for i in (j, j + 1):
            row[i] = turned_by_line(row[i], x, delta, self._far(c, i, x))
        return row

    # -- exact extents -------------------------------------------------------
    def _extreme(self, s, which):
        """(value, curve, piece index, x) of the least or greatest value."""
        tab, lo, hi = self.table(), F(s["lo"]), F(s["hi"])  # the breakpoints only
        best = None
        for c in s["curves"]:
            if c not in self.rows:
                continue
            for a, b in table.subintervals(tab, [c], lo, hi):
                i = sum(1 for v in self.d.bp[c] if (a + b) / 2 >= v)
                p = self.rows[c][i]
                pts = [a, b] + ([-p["c1"] / (2 * p["c2"])] if p["c2"] else [])
                for x in (x for x in pts if a <= x <= b):
                    v = piece_value(p, x)
                    if best is None or (v < best[0] if which == "min" else v > best[0]):
                        best = (v, c, i, x)
        return best

    def extents(self):
        for s in self.d._st("value_extent"):
            if s.get("tol") or self._holds(s)(self.table()):
                continue
            for which in ("min", "max"):
                v, c, i, x = self._extreme(s, which)
                delta = F(s[which]) - v
                if not delta:
                    continue
                bp, row = self.d.bp[c], self.rows[c]
                tries = []
                if x in bp:
                    tries.append(self._knot_moved(c, x, delta))
                if i in (0, len(bp)) and x not in bp:
                    b = bp[0] if i == 0 else bp[-1]
                    tries.append(row[:i] + [turned_by_line(row[i], x, delta, b)] + row[i + 1:])
                tries.append(row[:i] + [plus_line(row[i], delta, F(0))] + row[i + 1:])
                for t in tries:
                    if self.attempt({c: t}, self._side_holds(s, which)):
                        break
                else:
                    self.notes.append("%s: the %s of %s not met" % (s["id"], which, c))

    def _side_holds(self, s, which):
        return lambda tab: self._extreme(s, which)[0] == F(s[which])

    # -- end lines out of their stated slope range -----------------------------
    def end_lines(self):
        stated = {}
        for s in self.d._st("value"):
            stated.setdefault(s["curve"], []).append(F(s["x"]))
        for s in self.d._st("end_slope_rule"):
            rng = s.get("slope")
            if not isinstance(rng, list) or None in rng:
                continue
            lo, hi = F(rng[0]), F(rng[1])
            for c in s["curves"]:
                if c not in self.rows or c in self.d.given and (0 if s["end"] == "first" else len(self.d.bp[c]))\
                        in self.d.given[c]:
                    continue
                bp, row = self.d.bp[c], self.rows[c]
                i = 0 if s["end"] == "first" else len(bp)
                p = row[i]
                if lo <= p["c1"] <= hi:
                    continue
                b = bp[0] if i == 0 else bp[-1]
                on = sorted((x for x in stated.get(c, []) if (x < b if i == 0 else x >= b)), key=lambda x: abs(x - b))
                pivot = on[0] if on else b
                unit = F(1, 10 ** self._dec(c, "c1"))
                target = lo if p["c1"] < lo else hi
                slopes = [target + k * unit * (1 if target == lo else -1) for k in range(0, 40)]
                for sl in (sl for sl in slopes if lo <= sl <= hi):
                    v = piece_value(p, pivot)
                    line = dict(p, c0=v - sl * pivot, c1=sl)
                    new = [dict(q) for q in row]
                    new[i] = line
                    j = i + 1 if i == 0 else i - 1
                    new[j] = turned_by_line(row[j], b, piece_value(line, b) - piece_value(row[j], b),
                                            self._far(c, j, b))
                    if self.attempt({c: new}, self._holds(s)):
                        break
                else:
                    self.notes.append("%s: end slope %s outside %s .. %s" % (c, float(p["c1"]), lo, hi))

    # -- tied places -------------------------------------------------------------
    def ties(self):
        for s in self.d._st("same_polynomial"):
            tied = {(c, F(x)) for c, x in s["at"]}
            for c, x in sorted(tied):
                if c not in self.rows:
                    continue
                bp, row = self.d.bp[c], self.rows[c]
                j = bp.index(x)
                if row[j] == row[j + 1]:
                    continue
                a = j
                while a > 0 and (c, bp[a - 1]) in tied:
                    a -= 1
                z = j + 1
                while z < len(bp) and (c, bp[z]) in tied:
                    z += 1
                # pieces a..z become one: through the knot at its start and at its end
                x0, x1 = (bp[a - 1] if a else None), (bp[z] if z < len(bp) else None)
                if x0 is None or x1 is None:
                    continue
                v0, v1 = piece_value(row[a], x0), piece_value(row[z], x1)
                line = any(not row[k]["c2"] for k in range(a, z + 1))
                c2 = F(0) if line else self._squared(c, row, a, z, x0, x1, v0, v1)
                c1 = (v1 - v0) / (x1 - x0) - c2 * (x0 + x1)
                p = {"c0": v0 - c1 * x0 - c2 * x0 * x0, "c1": c1, "c2": c2, "c3": F(0)}
                new = row[:a] + [dict(p) for _ in range(a, z + 1)] + row[z + 1:]
                if not self.attempt({c: new}, self._holds(s)):
                    self.notes.append("%s: not one polynomial at %s" % (c, x))

    # -- short reversed stretches ------------------------------------------------
    def stretches(self):
        for s in self.d._st("pair_order"):
            for e in s.get("exceptions", []):
                if "to" not in e or e.get("reversed"):
                    continue
                up, low = e["pair"]
                about = [t for t in self.d._st("pair_order") if [up, low] in t["pairs"]]
                if up not in self.rows or low not in self.rows or all(self._holds(t)(self.table()) for t in about):
                    continue
                if not self._stretch(up, low, F(e["from"]), F(e["to"]), F(s.get("tol", "0")), about):
                    self.notes.append("%s above %s from %s to %s not laid" % (low, up, e["from"], e["to"]))

    def _stretch(self, up, low, t0, t1, tol, about):
        bp = self.d.bp[up]
        i = sum(1 for v in bp if t0 - tol >= v)
        j = sum(1 for v in self.d.bp[low] if t0 - tol >= v)
        if i in (0, len(bp)) or i != sum(1 for v in bp if t1 + tol >= v) or \
                j != sum(1 for v in self.d.bp[low] if t1 + tol >= v) or self.rows[low][j]["c3"] or \
                i in self.d.given.get(up, {}) or i - 1 in self.d.given.get(up, {}) or i + 1 in self.d.given.get(up, {}):
            return False
        a, b = bp[i - 1], bp[i]
        row, lp = self.rows[up], self.rows[low][j]
        knots = [(a, piece_value(row[i], a)), (b, piece_value(row[i], b))]
        g = [(x - t0) * (x - t1) for x, _ in knots]  # the squared factor at the knots
        r = [v - piece_value(lp, x) for x, v in knots]
        k = sum(gi * ri for gi, ri in zip(g, r)) / sum(gi * gi for gi in g)
        units = tuple(F(1, 10 ** self._dec(up, key)) for key in ("c0", "c1", "c2"))
        search = _Stretch(lp, t0, t1, tol, units)
        wanted = lambda tab: all(self._holds(t)(tab) for t in about)  # noqa: E731
        for kk in sorted({max(k, F(0)) + n * units[2] for n in range(-10, 11)}, key=lambda v: abs(v - k)):
            if kk <= 0:
                continue
            for p in search.candidates(kk, knots)[:3]:
                new = [dict(q) for q in row]
                new[i] = p
                for x, side in ((a, i - 1), (b, i + 1)):
                    new[side] = turned_by_line(row[side], x, piece_value(p, x) - piece_value(row[side], x),
                                               self._far(up, side, x))
                if self.attempt({up: new}, wanted):
                    return True
        return False

    # -- stated excesses on end lines -----------------------------------------------
    def excesses(self):
        onset = {}
        for s in self.d._st("pair_order"):
            for e in s.get("exceptions", []):
                if e.get("reversed"):
                    onset[tuple(e["pair"])] = F(e["from"])
        for s in self.d._st("combo"):
            t = s["terms"]
            if len(t) != 2 or t[0]["x"] != t[1]["x"] or (F(t[0]["weight"]), F(t[1]["weight"])) != (1, -1) or \
                    self._holds(s)(self.table()):
                continue
            a, b, x = t[0]["curve"], t[1]["curve"], F(t[0]["x"])
            at = onset.get((b, a))
            if at is None or a not in self.rows or b not in self.rows or not self._excess(s, a, b, x, at):
                self.notes.append("%s not met" % s["id"])

    def _excess(self, s, a, b, x, at):
        bp, row, tab = self.d.bp[a], self.rows[a], self.table()
        i = len(bp)
        if bp[-1] > at or i in self.d.given.get(a, {}):
            return False
        vb = tab(b, at)
        slope = (tab(b, x) + F(s["value"]) - vb) / (x - at)
        u0, u1 = (F(1, 10 ** self._dec(a, k)) for k in ("c0", "c1"))
        for k1 in sorted(range(-3, 4), key=abs):
            m = F(round(slope / u1)) * u1 + k1 * u1
            c0 = F(round((vb - m * at) / u0)) * u0
            line = dict(row[i], c0=c0, c1=m)
            new = [dict(q) for q in row]
            new[i] = line
            new[i - 1] = turned_by_line(row[i - 1], bp[-1], piece_value(line, bp[-1]) - piece_value(row[i - 1], bp[-1]),
                                 self._far(a, i - 1, bp[-1]))
            if self.attempt({a: new}, self._holds(s)):
                return True
        return False

    def _squared(self, c, row, a, z, x0, x1, v0, v1):
        """The squared term of the polynomial through (x0, v0) and (x1, v1)
        nearest the row's values over the run, at every degree."""
        num = den = F(0)
        for k in range(int(x0), int(x1) + 1):
            t = F(k)
            i = sum(1 for v in self.d.bp[c] if t >= v)
            y = piece_value(row[min(max(i, a), z)], t) - (v0 + (v1 - v0) * (t - x0) / (x1 - x0))
            g = (t - x0) * (t - x1)
            num, den = num + g * y, den + g * g
        q = num / den if den else F(0)
        return F(round(q * 10 ** 9), 10 ** 9)


def _roots(d):
    """Real roots of the quadratic d (c0, c1, c2), ascending, in floats."""
    c0, c1, c2 = (float(d[k]) for k in ("c0", "c1", "c2"))
    disc = c1 * c1 - 4 * c2 * c0
    if not c2 or disc < 0:
        return None
    r = sorted(((-c1 - disc ** 0.5) / (2 * c2), (-c1 + disc ** 0.5) / (2 * c2)))
    return r


class _Stretch:
    """The search of a heavier row's piece crossing the lighter row's piece
    twice, just below t0 and just above t1 (within tol), on the decimals
    `unit`."""

    def __init__(self, low, t0, t1, tol, unit):
        self.low, self.t0, self.t1, self.tol, self.unit = low, t0, t1, tol, unit

    def fits(self, p):
        d = {k: p[k] - self.low[k] for k in ("c0", "c1", "c2")}
        r = _roots(d)
        if r is None or d["c2"] <= 0:
            return False
        t0, t1, tol = (float(v) for v in (self.t0, self.t1, self.tol))
        return t0 - 0.9 * tol <= r[0] <= t0 - 0.1 * tol and t1 + 0.1 * tol <= r[1] <= t1 + 0.9 * tol

    def candidates(self, k, knots):
        """Pieces on the decimals with roots in place, nearest the knots
        [(x, value)] first."""
        u0, u1, u2 = self.unit
        mid0, mid1 = self.t0 - self.tol / 2, self.t1 + self.tol / 2
        out = []
        c2 = self.low["c2"] + F(round(k / u2)) * u2
        kk = c2 - self.low["c2"]
        c1x = self.low["c1"] - kk * (mid0 + mid1)
        c0x = self.low["c0"] + kk * mid0 * mid1
        for i1 in range(-8, 9):
            c1 = F(round(c1x / u1)) * u1 + i1 * u1
            base = F(round((c0x + (c1x - c1) * (mid0 + mid1) / 2) / u0)) * u0
            for i0 in range(-60, 61):
                p = {"c0": base + i0 * u0, "c1": c1, "c2": c2, "c3": F(0)}
                if self.fits(p):
                    out.append((sum((piece_value(p, x) - v) ** 2 for x, v in knots), p))
        return [p for _, p in sorted(out, key=lambda t: t[0])]


def mended(d, tables):
    rows = {c: pcs for t in tables.values() for c, pcs in t.items()}
    m = Mend(d, rows)
    out = m.run()
    for n in m.notes:
        print("  mend: %s" % n)
    return {chart: {c: out[c] for c in t} for chart, t in tables.items()}
