"""Rows laid again within physical sense: one linear program over the coefficients of charts designed together.

A distance grows with weight, altitude and temperature, except where the sheet says otherwise. The takeoff
window interpolates linearly between neighbouring weight rows and between neighbouring bands at the same
temperature, so its figure keeps that sense where each row rises with temperature, each row lies no lower
than the next lighter row of its band and each band no lower than the band beneath, slot by slot (a wet
row also no lower than the dry one). `laid(charts)` takes the shipped rows of the charts (a lower and an
upper chart sharing a band, both laid at once; a dry chart a wet one is bound by is read, not laid), keeps
every row's breakpoints and piece degrees, and takes the coefficients as the program's variables:

- held exactly: given pieces and coefficients (`piece`, `end_piece`, `piece_between`, stated end slopes,
  listed coefficients), ties of pieces (`same_polynomial`), the step at every breakpoint as shipped, stated
  values and sums within their tolerance less a margin for the rounding, the sides of stated breakpoints,
  and whole values at stated temperatures;
- held where they hold now: stated orders with their margins, extents, monotone stretches, stated end-slope
  ranges, stated reversed pairs from their onsets;
- sought (a cost of `SOFT` per ft missed at each sample): sampled every `STEP` degC over the sense window
  and at both sides of every breakpoint, each row's slope not below nought (on a free stretch the sheet
  states, not below its shipped slope where that falls), each row no lower than the next lighter row and
  each band than the band beneath, but from the onset of a crossing a statement of the sheet names, and
  the rows no lower than the dry chart's but where its sense statement frees them;
- least change: the change of every row's value, summed every degree over the window (a tenth of that
  beyond it up to `HOT`).

The coefficients are rounded to the descriptor's decimals (where a row holds a whole value at a stated
temperature, on units that keep it whole). The result is checked by the verifier: a statement that held
and no longer does names rows; a stated value or piece (or a statement naming few rows) has its rows
held as shipped and the program is solved again; a chart-wide count is left pending with its reason.
"""
import json
import os
import re
import time
from fractions import Fraction as F
from math import gcd

import numpy as np
from scipy.optimize import linprog
from scipy.sparse import coo_matrix

from ...statements import catalogue
from ...core import descriptor, emit, table, poly
from ...verify import verifier
from ...statements.shared import compared, outside_at
from ...statements.physical_sense import MOST, crossing_from, rows_named
from ...core.poly import degree, peval

STEP = F(1, 4)      # sense samples, degC
SOFT = 1000.0       # cost per ft a sense sample is missed
SMALL = 10.0        # ft of a breach at that cost; beyond, ten times it
HOT = F(55)         # the takeoff window reads the rows up to 54 degC: sense and change are sought up to here
MARGIN = 2e-4       # ft kept inside a stated value's tolerance for the rounding
APART = 0.25        # ft two ordered rows are held apart at the samples, for the curves between them
RISE = 1e-3         # ft per degC a rising sample rises at least, so that no line turns level
EXACT = F(1, 10 ** 4)  # a tolerance below this is held exactly
CLASS1 = {"value", "piece", "combo", "breakpoint", "end_piece", "piece_between", "piece_on", "entry", "meet",
          "shape"}
ROW = re.compile(r"b(\d+)\.s(\d+)$")
LOCAL = {"value", "combo", "breakpoint", "meet", "same_polynomial", "same_share", "end_slope"}


def _band_slot(c):
    m = ROW.match(c)
    return int(m.group(1)), int(m.group(2))


class Program:
    """The linear program over the changes of the free coefficients of the laid rows."""

    def __init__(self, rows, free, coefs=()):
        self.rows = rows  # {curve: (bp, pieces)} exact
        self.var = {}
        for c in sorted(free):
            bp, pcs = rows[c]
            for i, p in enumerate(pcs):
                if i in free[c]:
                    for k in range(degree(p) + 1):
                        if (c, i, k) not in coefs:
                            self.var[(c, i, k)] = len(self.var)
        self.n = len(self.var)
        self.cost = [0.0] * self.n
        self.ub, self.eq = [], []  # ([(col, coef)], rhs): sum <= rhs / sum == rhs
        self.bounded = {}  # {column: upper bound or None} of the columns from nought
        self.sought = []  # (what, how far the shipped rows miss it) of every sense sample
        self.below = set()
        self.climb_ends = set()  # (row, degC) where a `climb` stretch ends in a stated fall

    # -- linear forms of a row ---------------------------------------------------------------------------
    def index(self, c, x, side=0):
        """The piece the value at x reads: side 0 as the evaluator, -1 the piece below a breakpoint, +1 from it."""
        bp = self.rows[c][0]
        if side < 0:
            return sum(1 for b in bp if b < x)
        if side > 0 or c not in self.below:
            return sum(1 for b in bp if b <= x)
        return sum(1 for b in bp if b < x)

    def form(self, c, x, side=0, deriv=False, i=None):
        """([(col, coef)], shipped) of the row's value (or slope) at x."""
        i = self.index(c, x, side) if i is None else i
        p = self.rows[c][1][i]
        xf = float(x)
        terms = []
        if deriv:
            shipped = float(sum(k * p[k] * F(x) ** (k - 1) for k in range(1, 5)))
            for k in range(1, 5):
                col = self.var.get((c, i, k))
                if col is not None:
                    terms.append((col, k * xf ** (k - 1)))
        else:
            shipped = float(peval(p, F(x)))
            for k in range(5):
                col = self.var.get((c, i, k))
                if col is not None:
                    terms.append((col, xf ** k))
        return terms, shipped

    def column(self, cost, ub=None):
        """A new variable from nought (to `ub`) at that cost."""
        self.cost.append(cost)
        self.n += 1
        self.bounded[self.n - 1] = ub
        return self.n - 1

    # -- constraints: sum(terms) + const (op) rhs ------------------------------------------------------------
    def at_least(self, terms, const, rhs, soft=None, label=None):
        """sum + const >= rhs; with `soft`, missed at that cost per ft. A held bound the shipped rows miss
        is held where they lie, so the shipped rows are always a lay."""
        if not terms and soft is None:
            return
        if soft is None:
            rhs = min(rhs, const)
        t = [(col, -v) for col, v in terms]
        if soft is not None:  # a breach beyond SMALL ft costs ten times as much, so none is let grow large
            t += [(self.column(soft, SMALL), -1.0), (self.column(10 * soft), -1.0)]
            self.sought.append((label, rhs - const))
        self.ub.append((t, const - rhs))

    def at_most(self, terms, const, rhs):
        rhs = max(rhs, const)
        if terms:
            self.ub.append((list(terms), rhs - const))

    def equal(self, terms, const, rhs):
        if terms:
            self.eq.append((list(terms), rhs - const))

    def change(self, terms, weight, lower=1.0):
        """|sum| at that cost, a fall of the sum at `lower` times it."""
        if not terms:
            return
        if lower != 1.0:
            up, down = self.column(weight), self.column(weight * lower)
            self.eq.append((list(terms) + [(up, -1.0), (down, 1.0)], 0.0))
            return
        t = self.column(weight)
        self.ub.append((list(terms) + [(t, -1.0)], 0.0))
        self.ub.append(([(col, -v) for col, v in terms] + [(t, -1.0)], 0.0))

    def solve(self):
        def matrix(rows):
            r, cidx, v, b = [], [], [], []
            for k, (terms, rhs) in enumerate(rows):
                for col, val in terms:
                    r.append(k)
                    cidx.append(col)
                    v.append(val)
                b.append(rhs)
            return coo_matrix((v, (r, cidx)), shape=(len(rows), self.n)).tocsr(), np.array(b)
        a_ub, b_ub = matrix(self.ub)
        a_eq, b_eq = matrix(self.eq) if self.eq else (None, None)
        bounds = [(0.0, self.bounded[j]) if j in self.bounded else (None, None) for j in range(self.n)]
        res = linprog(np.array(self.cost), A_ub=a_ub, b_ub=b_ub, A_eq=a_eq, b_eq=b_eq, bounds=bounds,
                      method="highs")
        if res.status != 0:
            raise RuntimeError("the program finds no lay: %s" % res.message)
        return res.x


def _grid(lo, hi, extra=()):
    n = int((hi - lo) / STEP)
    xs = {lo + k * STEP for k in range(n + 1)} | {hi} | {x for x in extra if lo <= x <= hi}
    return sorted(xs)


def _samples(prog, cs, lo, hi):
    """(x, side) of every grid point and both sides of every breakpoint of the rows inside [lo, hi]."""
    bps = {b for c in cs for b in prog.rows[c][0] if lo <= b <= hi}
    out = []
    for x in _grid(lo, hi, bps):
        out += [(x, -1), (x, 1)] if x in bps else [(x, 0)]
    return out


def _diff(prog, up, low, x, side, other=None):
    tu, su = prog.form(up, x, side)
    if other is not None:
        return tu, su - float(other(low, x))
    tl, sl = prog.form(low, x, side)
    return tu + [(col, -v) for col, v in tl], su - sl


def _spans_out(lo, hi, cuts):
    """[lo, hi] less the spans of `cuts` [(a, b)]."""
    spans = [(lo, hi)]
    for a, b in cuts:
        nxt = []
        for x, y in spans:
            if b <= x or a >= y:
                nxt.append((x, y))
                continue
            if a > x:
                nxt.append((x, a))
            if b < y:
                nxt.append((b, y))
        spans = nxt
    return [s for s in spans if s[1] > s[0]]


def _free_pieces(rows, cats, frozen):
    """({curve: {piece index}}, {(curve, index, power)}): the pieces the program may change (not given, not
    of a frozen row) and, of those, the coefficients kept as they are: those a statement lists, and a cubic
    piece's cubic term."""
    fixed, coefs = set(), set()
    for cat in cats:
        for s in cat["statements"]:
            kind = s["kind"]
            if kind == "piece":
                fixed.add((s["curve"], s["index"]))
            elif kind == "end_piece" and s["curve"] in rows:
                fixed.add((s["curve"], 0 if s["applies"].startswith("T<") else len(rows[s["curve"]][1]) - 1))
            elif kind in ("piece_between", "piece_on") and s["curve"] in rows:
                bp = rows[s["curve"]][0]
                x = (F(s["lo"]) + F(s["hi"])) / 2 if "lo" in s else F(s["x"])
                fixed.add((s["curve"], sum(1 for b in bp if b <= x)))
            elif kind == "form_counts":  # a piece of a listed form keeps the coefficients that make it so
                for c in s["curves"]:
                    bp, pcs = rows[c]
                    cuts = [F(-10 ** 6)] + bp + [F(10 ** 6)]
                    for f in s["forms"]:
                        match = {int(m[1]): [F(v) for v in (w if isinstance(w, list) else [w])]
                                 for m, w in f.get("match", {}).items()}
                        for i, p in enumerate(pcs):
                            inside = "lo" not in f or (cuts[i] < F(f.get("hi", 10 ** 6)) and cuts[i + 1] > F(f["lo"]))
                            if inside and match and all(p[k] in vs for k, vs in match.items()):
                                coefs |= {(c, i, k) for k in match}
                                if min(match) < 2:  # a listed constant or slope: the whole piece
                                    fixed.add((c, i))
            elif kind == "end_slope_range":  # the least and the greatest end slope stated: each end line's kept
                for c in s["curves"]:
                    if c in rows:
                        n = len(rows[c][1])
                        ends = ([0] if "first" in s or "ends" in s else []) + (
                            [n - 1] if "last" in s or "ends" in s else [])
                        coefs |= {(c, i, 1) for i in ends}
            elif kind == "coef_examples":  # a listed coefficient stays on the pieces that hold it
                want = {F(v) for v in _listed(s)}
                for c in s.get("curves", []):
                    for i, p in enumerate(rows.get(c, ([], []))[1]):
                        coefs |= {(c, i, k) for k in range(5) if p[k] in want and p[k] != 0}
                        if any(p[k] in want and p[k] != 0 for k in (0, 1)):
                            fixed.add((c, i))
    for c, (bp, pcs) in rows.items():  # a cubic piece keeps its cubic term: its change is at most quadratic
        coefs |= {(c, i, 3) for i, p in enumerate(pcs) if degree(p) == 3}
    return {c: {i for i, p in enumerate(pcs) if (c, i) not in fixed and (c, i) not in frozen and degree(p) <= 3}
            for c, (bp, pcs) in rows.items() if c not in frozen}, coefs


def _listed_squares(cats):
    """The squared terms a statement lists (a form counted, an example): a changed piece lands on none."""
    out = set()
    for cat in cats:
        for s in cat["statements"]:
            if s["kind"] == "form_counts":
                for f in s["forms"]:
                    w = f.get("match", {}).get("c2")
                    out |= {F(v) for v in (w if isinstance(w, list) else [w] if w is not None else [])}
            elif s["kind"] == "coef_examples":
                out |= {F(v) for v in _listed(s)}
    return out


def _listed(s):
    out = []

    def walk(v):
        if isinstance(v, dict):
            for x in v.values():
                walk(x)
        elif isinstance(v, list):
            for x in v:
                walk(x)
        elif isinstance(v, str) and re.fullmatch(r"-?\d+(\.\d+)?", v):
            out.append(v)
    walk({k: v for k, v in s.items() if k not in ("curves", "id", "source", "interpretation")})
    return out


def _exact_points(cats, rows, descs=()):
    """{curve: {x}} where a statement wants the value exact (a whole value, a value without tolerance)."""
    out = {}
    for cat in cats:
        for s in cat["statements"]:
            if s["kind"] == "whole_grid" and "at" in s:
                skip = {(c, F(x)) for c, x in s.get("exceptions", [])}
                for c in s["curves"]:
                    for x in s["at"]:
                        if (c, F(x)) not in skip and c in rows:
                            out.setdefault(c, set()).add(F(x))
            elif s["kind"] == "value" and F(s.get("tol", "0")) < EXACT and s["curve"] in rows:
                out.setdefault(s["curve"], set()).add(F(s["x"]))
            elif s["kind"] == "value_extent" and F(s.get("tol", "0")) < EXACT:
                for c, x in _extremes(s, rows):
                    out.setdefault(c, set()).add(x)
            elif s["kind"] == "entry" and descs:  # a whole procedure's value: the rows it reads kept there
                for c, x in _read_by(s, descs):
                    if c in rows:
                        out.setdefault(c, set()).add(x)
    return out


def _read_by(s, descs):
    """[(curve, x)]: the rows an entry's inputs read (the bands within 1000 ft of its altitude, the weight rows
    next to its weight, at its temperature)."""
    inp = s.get("inputs", {})
    if "OATDegC" not in inp:
        return []
    x = F(inp["OATDegC"])
    h, w = inp.get("PressAltFt"), inp.get("GrossWeightLb")
    desc = descs[0]
    bands = sorted({b for d in descs for b in d.bands})
    near = [b for b in bands if h is None or abs(b - F(h)) <= 1000]
    weights = sorted(zip(desc.row_values, desc.slots))
    if w is None:
        slots = [k for _, k in weights]
    else:
        below = [k for v, k in weights if v <= F(w)][-1:]
        above = [k for v, k in weights if v >= F(w)][:1]
        slots = sorted(set(below + above))
    return [(desc.curve(b, k), x) for b in near for k in slots]


def _extremes(s, rows):
    """[(curve, x)] where the rows of a stated extent reach its least and its greatest value."""
    tab = table.Table.of({c: rows[c] for c in s["curves"] if c in rows})
    lo, hi = F(s["lo"]), F(s["hi"])
    out = []
    for want in ("min", "max"):
        if want not in s:
            continue
        for c in tab.curves:
            xs = {lo, hi} | {b for b in tab.curves[c][0] if lo <= b <= hi}
            for a, b in table.subintervals(tab, [c], lo, hi):  # a squared term's vertex inside its piece
                p = tab.piece(c, (a + b) / 2)
                if degree(p) == 2 and a < -p[1] / (2 * p[2]) < b:
                    xs.add(-p[1] / (2 * p[2]))
            out += [(c, x) for x in sorted(xs) if tab(c, x) == F(s[want])]
    return out


def _exact(prog, exact):
    """The value at each place a statement wants exact kept as shipped."""
    for c, xs in exact.items():
        if c in prog.rows:
            for x in xs:
                terms, const = prog.form(c, x)
                prog.equal(terms, const, const)


def _hold_stated_value(prog, s, rows, tab, tol):
    """A stated value or sum within its tolerance less the rounding's margin (held as it is where exact)."""
    k = s["kind"]
    terms, const = [], 0.0
    for c, x, w in ([(s["curve"], F(s["x"]), 1.0)] if k == "value" else
                    [(t["curve"], F(t["x"]), float(F(t["weight"]))) for t in s["terms"]]):
        t, v = prog.form(c, x)
        terms += [(col, w * a) for col, a in t]
        const += w * v
    want = float(F(s["value"]))
    if tol < float(EXACT):
        prog.equal(terms, const, const)  # held as it is
    else:
        prog.at_most(terms, const, want + tol - MARGIN)
        prog.at_least(terms, const, want - tol + MARGIN)


def _hold_breakpoint_sides(prog, s, rows, tab, tol):
    """The values stated below, above and as the step at a breakpoint within their tolerance."""
    x = F(s["x"])
    tb, vb = prog.form(s["curve"], x, -1)
    ta, va = prog.form(s["curve"], x, 1)
    for key, terms, const in (("below", tb, vb), ("above", ta, va),
                              ("step", ta + [(c, -v) for c, v in tb], va - vb)):
        if key in s:
            want = float(F(s[key]))
            prog.at_most(terms, const, want + tol - MARGIN)
            prog.at_least(terms, const, want - tol + MARGIN)


def _hold_meeting(prog, s, rows, tab, tol):
    """Two rows stated to meet at a temperature: their difference there within the tolerance."""
    terms, const = _diff(prog, s["a"], s["b"], F(s["x"]), 0)
    prog.at_most(terms, const, tol - MARGIN)
    prog.at_least(terms, const, -tol + MARGIN)


def _hold_same_polynomial(prog, s, rows, tab, tol):
    """The pieces either side of each stated place changed alike (one polynomial stays one)."""
    for c, x in s.get("at", []):
        i = prog.index(c, F(x), 1)
        for d in range(5):
            a, b = prog.var.get((c, i - 1, d)), prog.var.get((c, i, d))
            if a is not None or b is not None:
                prog.equal([(col, v) for col, v in ((a, 1.0), (b, -1.0)) if col is not None], 0.0, 0.0)


def _hold_same_share(prog, s, rows, tab, tol):
    """Two rows stated to share every piece over a stretch: their pieces there changed alike."""
    if F(s.get("min", "0")) < 100:
        return
    _tied(prog, s["a"], s["b"], F(s["lo"]), F(s["hi"]))


def _hold_end_slope(prog, s, rows, tab, tol):
    """A stated end slope: the end line's slope as shipped."""
    if s["curve"] not in rows:
        return
    i = 0 if s["end"] == "first" else len(rows[s["curve"]][1]) - 1
    col = prog.var.get((s["curve"], i, 1))
    if col is not None:
        prog.equal([(col, 1.0)], 0.0, 0.0)


def _hold_end_slope_range(prog, s, rows, tab, tol):
    """Each end line inside a stated range of slopes kept inside it."""
    k = s["kind"]
    rng = s.get("slope") if k == "end_slope_rule" else s.get("last") or s.get("first")
    end = s.get("end", "last") if k == "end_slope_rule" else ("last" if "last" in s else "first")
    if not isinstance(rng, list):
        return
    for c in s["curves"]:
        if c not in rows:
            continue
        i = 0 if end == "first" else len(rows[c][1]) - 1
        col, now = prog.var.get((c, i, 1)), float(rows[c][1][i][1])
        if col is None:
            continue
        if rng[0] is not None and now >= float(F(rng[0])):
            prog.at_least([(col, 1.0)], now, float(F(rng[0])))
        if rng[1] is not None and now <= float(F(rng[1])):
            prog.at_most([(col, 1.0)], now, float(F(rng[1])))


def _hold_order(prog, s, rows, tab, tol):
    """A stated order that holds now: the upper row its margin and a little more above the lower at the samples."""
    if not (s["upper"] in rows and s["lower"] in rows and verifier.holds(s, tab, None)):
        return
    lo, hi, margin = F(s["lo"]), F(s["hi"]), float(F(s.get("margin", "0")))
    for x, side in _samples(prog, [s["upper"], s["lower"]], lo, hi):
        terms, const = _diff(prog, s["upper"], s["lower"], x, side)
        prog.at_least(terms, const, margin + APART)


def _hold_least_gap(prog, s, rows, tab, tol):
    """A stated least gap between rows that holds now stays."""
    if not verifier.holds(s, tab, None):
        return
    lo, least = F(s["lo"]), float(F(s["least"])) + MARGIN  # its tolerance for between the samples
    for up, low in (tuple(p) for p in s["pairs"]):
        top = rows[up][0][-1] if s.get("to_top") else F(s["hi"])
        for x, side in (_samples(prog, [up, low], lo, top) if lo < top else []):
            terms, const = _diff(prog, up, low, x, side)
            prog.at_least(terms, const, least)


def _hold_value_extent(prog, s, rows, tab, tol):
    """A stated extent that holds now: every sample of its rows inside it."""
    if not verifier.holds(s, tab, None):
        return
    lo, hi = F(s["lo"]), F(s["hi"])
    for c in [c for c in s["curves"] if c in rows]:
        for x, side in _samples(prog, [c], lo, hi):
            terms, const = prog.form(c, x, side)
            if "min" in s:
                prog.at_least(terms, const, float(F(s["min"])))
            if "max" in s:
                prog.at_most(terms, const, float(F(s["max"])))


def _hold_monotone(prog, s, rows, tab, tol):
    """A stated rising or falling stretch that holds now keeps its slope's sign at the samples."""
    if not (s["curve"] in rows and verifier.holds(s, tab, None)):
        return
    sign = 1.0 if s["direction"] == "rising" else -1.0
    for x, side in _samples(prog, [s["curve"]], F(s["lo"]), F(s["hi"])):
        terms, const = prog.form(s["curve"], x, side, deriv=True)
        prog.at_least([(c, sign * v) for c, v in terms], sign * const, 0.0)


def _hold_crossing_onset(prog, s, rows, tab, tol):
    """Two rows crossing at a stated onset: apart before it, apart the other way after it."""
    if not ("at" in s and verifier.holds(s, tab, None)):
        return
    k = s["kind"]
    at, tol = F(s["at"]), F(s.get("tol", "0")) + F(s.get("eps", "0"))
    if k == "onset_crossing":
        pairs = [(s["under"], s["over"])]
    else:
        pairs = [tuple(p) for p in s.get("curves", []) if isinstance(p, list)]
        pairs = [p if s.get("direction") == "down" else p[::-1] for p in pairs]
    for first, second in pairs:
        if "chart" in s or first not in rows or second not in rows:
            continue  # against another chart's rows: left to the check after
        spans = [(F(s.get("lo", "-60")), at - tol, first, second)]
        if s.get("stays", True):
            spans.append((at + tol, F(s.get("end", s.get("hi", "60"))), second, first))
        for a, b, up, low in spans:
            for x, side in (_samples(prog, [up, low], a, b) if a < b else []):
                terms, const = _diff(prog, up, low, x, side)
                prog.at_least(terms, const, min(APART, const))


def _hold_pair_order(prog, s, rows, tab, tol):
    """The pairs of a stated order that holds now kept apart (but over their exceptions), and a stated reversal
    reversed from its onset."""
    if not verifier.holds(s, tab, None):
        return
    exc = {tuple(e["pair"]): e for e in s.get("exceptions", [])}
    lo, hi, tol = F(s["lo"]), F(s["hi"]), F(s.get("tol", "0"))
    for up, low in (tuple(p) for p in s["pairs"]):
        if up not in rows or low not in rows:
            continue
        e = exc.get((up, low))
        spans = [(lo, hi)] if e is None else (
            [(lo, F(e["from"]) - tol)] + ([(F(e["to"]) + tol, hi)] if "to" in e else []))
        for a, b in spans:
            for x, side in (_samples(prog, [up, low], a, b) if a < b else []):
                terms, const = _diff(prog, up, low, x, side)
                prog.at_least(terms, const, min(APART, const))
    for e in s.get("exceptions", []):  # a stated reversal stays reversed from its onset
        if not e.get("reversed"):
            continue
        up, low = e["pair"]
        if up not in rows or low not in rows:
            continue
        a = F(e["from"]) + F(e.get("gap", s.get("tol", "0")))
        for x, side in _samples(prog, [up, low], a, F(s["hi"])):
            terms, const = _diff(prog, low, up, x, side)
            prog.at_least(terms, const, min(const, float(F(e.get("margin", "0"))) + MARGIN))


# what each kind of statement holds the laid rows to, looked up statement by statement in catalogue order
HELD_BY_KIND = {
    "value": _hold_stated_value,
    "combo": _hold_stated_value,
    "breakpoint": _hold_breakpoint_sides,
    "meet": _hold_meeting,
    "same_polynomial": _hold_same_polynomial,
    "same_share": _hold_same_share,
    "end_slope": _hold_end_slope,
    "end_slope_rule": _hold_end_slope_range,
    "end_slope_range": _hold_end_slope_range,
    "order": _hold_order,
    "least_gap": _hold_least_gap,
    "value_extent": _hold_value_extent,
    "monotone": _hold_monotone,
    "level_crossing": _hold_crossing_onset,
    "onset_crossing": _hold_crossing_onset,
    "pair_order": _hold_pair_order,
}


def _hold_stated(prog, cats, tab, rows):
    """The stated values, pieces' ties, sides, orders, extents and slopes as constraints."""
    for cat in cats:
        for s in cat["statements"]:
            if s.get("conflict") or ".sense." in s["id"]:
                continue
            k = s["kind"]
            tol = float(F(s.get("tol", "0")))
            if k in LOCAL and not rows_named(s) <= set(rows):
                continue  # reads rows of another chart: left to the check after
            hold = HELD_BY_KIND.get(k)
            if hold is not None:
                hold(prog, s, rows, tab, tol)


def _tied(prog, a, b, lo, hi):
    """The pieces of a and b over [lo, hi] changed alike (they are the same pieces)."""
    for x in _grid(lo, hi, set(prog.rows[a][0]) | set(prog.rows[b][0])):
        i, j = prog.index(a, x), prog.index(b, x)
        for d in range(5):
            p, q = prog.var.get((a, i, d)), prog.var.get((b, j, d))
            if p is not None or q is not None:
                prog.equal([(col, v) for col, v in ((p, 1.0), (q, -1.0)) if col is not None], 0.0, 0.0)


def _joins(prog):
    """Every step at a breakpoint as shipped; two neighbouring pieces of one polynomial stay one."""
    for c, (bp, pcs) in prog.rows.items():
        for i, b in enumerate(bp):
            if pcs[i] == pcs[i + 1]:
                for d in range(5):
                    p, q = prog.var.get((c, i, d)), prog.var.get((c, i + 1, d))
                    if p is not None or q is not None:
                        prog.equal([(col, v) for col, v in ((p, 1.0), (q, -1.0)) if col is not None], 0.0, 0.0)
            tl, _ = prog.form(c, b, i=i)
            tr, _ = prog.form(c, b, i=i + 1)
            prog.equal(tr + [(col, -v) for col, v in tl], 0.0, 0.0)


def _crossings(cats, pair):
    """[(from, to)] where a statement of the sheet (not our own sense) lets the pair cross."""
    out = []
    for cat in cats:
        for s in cat["statements"]:
            if ".sense." in s["id"] or not set(pair) <= rows_named(s) or len(rows_named(s)) > MOST:
                continue
            x = crossing_from(s, pair)
            if x:
                out.append((x[0], x[1] if x[1] is not None else F(10 ** 6)))
    return out


def _caps(cats, descs):
    """{row: [(from, to, ft)]}: the largest fall a statement lets the row take there: under a stated largest
    fall of a chart (but on its own row), a stated fall's size, the descriptor's own reading of a sentence
    that frees rows (a free entry's `most`)."""
    out = {}
    for cat in cats:
        for s in cat["statements"]:
            if s["kind"] == "largest_fall":
                size = F(s["v0"]) - F(s["v1"]) - F(1, 2)
                for c in s["curves"]:
                    if c != s["curve"]:
                        out.setdefault(c, []).append((F(s["window"][0]), F(s["window"][1]), float(size)))
            elif s["kind"] == "behaviour_counts" and "most" in s.get("falls", {}) and not s.get("conflict"):
                size = F(s["falls"]["most"])  # the chart's largest fall, every row's bound
                for c in s["curves"]:
                    out.setdefault(c, []).append((F(s["window"][0]), F(s["window"][1]), float(size)))
            elif s["kind"] == "fall" and "most" in s and "fall" in s["most"]:
                size = F(s["most"]["fall"]) + F(s["most"].get("tol", "0"))
                for c in s.get("curves", []):
                    out.setdefault(c, []).append((F(s["window"][0]), F(s["window"][1]), float(size)))
    for d in descs:
        for e in d.data.get("sense", {}).get("free", []):
            if "most" in e:
                for c in e["curves"]:
                    out.setdefault(c, []).append((F(e["lo"]), F(e["hi"]), float(F(e["most"]))))
    for cat in cats:  # a row stated to fall over a stretch takes the fall its own statements give
        for s in cat["statements"]:
            if s["kind"] == "monotone" and s.get("direction") == "falling":
                out.pop(s["curve"], None)
    return out


def _seek_sense(prog, cats, descs, laid, tab, lo, hi, top, own=False):
    """The sense samples, sought; returns [(what, pair or row)] of the sets sought, for the report."""
    sense = _free_stretches(cats)
    upto = _ceiling(descs, lo, top)
    _seek_rising(prog, descs, laid, lo, hi, top, sense, upto)
    _seek_climbs(prog, descs, laid)
    _seek_falls_within_size(prog, cats, descs, laid, upto)
    pairs = _ordered_pairs(descs, laid, upto)
    _seek_pairs_in_order(prog, cats, descs, lo, pairs, own)
    _hold_descriptor_pairs(prog, descs)
    _seek_wet_above_dry(prog, cats, tab, upto)
    return pairs


def _free_stretches(cats):
    """{row: [(from, to)]} of the stretches the chart's own rising statement lets each row fall over."""
    sense = {}
    for cat in cats:
        for s in cat["statements"]:
            if s["id"].endswith(".sense.rises"):
                for e in s.get("free", []):
                    sense.setdefault(e["curve"], []).append((F(e["lo"]), F(e["hi"])))
    return sense


def _ceiling(descs, lo, top):
    """upto(band): the warmest temperature the window reads at that altitude."""
    key = descs[0].data.get("sense", {})
    ceiling = key.get("ceiling")

    def upto(band):
        """The warmest temperature the window reads at that altitude (the descriptor's `ceiling`), or `top`."""
        if not ceiling:
            return top
        return min(top, max(lo, F(ceiling["sea_level"]) - F(ceiling["per_ft"]) * max(band, 0)))
    return upto


def _seek_rising(prog, descs, laid, lo, hi, top, sense, upto):
    """Each row rises, but on a free stretch falls nowhere steeper than it falls most there as shipped (a row
    that rises over it keeps rising), and where a free entry's `most` bounds the fall, that bound alone
    (`_seek_falls_within_size`) holds it; a row is read from the band beneath up, so sought up to that band's
    ceiling."""
    capped = {}  # {row: [(from, to)]} of the free entries with a `most`
    for d in descs:
        for e in d.data.get("sense", {}).get("free", []):
            for c in e["curves"] if "most" in e else ():
                capped.setdefault(c, []).append((F(e["lo"]), F(e["hi"])))
    for c in laid:
        free = [(a, top if b >= hi else b) for a, b in sense.get(c, [])]  # a fall to the window's end runs on
        samples = [(x, side) + prog.form(c, x, side, deriv=True)
                   for x, side in _samples(prog, [c], lo, upto(_band_slot(c)[0] - 1000))
                   if not any(a <= x <= b for a, b in capped.get(c, []))]
        steepest = {}
        for x, side, terms, now in samples:
            span = next(((a, b) for a, b in free if a <= x <= b), None)
            if span is not None and now < steepest.get(span, (0.0,))[0]:
                steepest[span] = (now, terms)
        for x, side, terms, now in samples:
            span = next(((a, b) for a, b in free if a <= x <= b), None)
            if span is None:
                prog.at_least(terms, now, RISE if terms else 0.0, SOFT, ("falls", c, x))
            elif span in steepest:
                prog.at_least(terms, now, min(now, steepest[span][0]))
            else:
                prog.at_least(terms, now, min(RISE, now))
        for now, terms in steepest.values():  # still a fall where it fell most, so counts of falling rows stay
            prog.at_most(terms, now, min(now / 2, -RISE))


def _seek_climbs(prog, descs, laid):
    """The descriptor's `climb`: a row that levels off before a stated fall climbs into it at the slope given,
    so that its highest figure lies where the stated fall starts, not degrees before it (the piece from the
    stretch's end on is the stated fall's own)."""
    for d in descs:
        for e in d.data.get("sense", {}).get("climb", []):
            a, b, slope = F(e["lo"]), F(e["hi"]), float(F(e["slope"]))
            for c in e["curves"]:
                if c not in laid:
                    continue
                prog.climb_ends.add((c, b))
                for x, side in _samples(prog, [c], a, b):
                    if x == b and side >= 0:
                        continue
                    terms, now = prog.form(c, x, side, deriv=True)
                    prog.at_least(terms, now, slope, SOFT, ("climbs", c, x))


def _seek_falls_within_size(prog, cats, descs, laid, upto):
    """A fall the sheet lets a row take no larger than the size it states."""
    for c, spans in _caps(cats, descs).items():
        if c not in laid:
            continue
        for a, b, most in spans:
            b = min(b, upto(_band_slot(c)[0] - 1000))
            peak, highest = None, None
            for x, side in _samples(prog, [c], a, b):
                terms, now = prog.form(c, x, side)
                m = prog.column(0.0)  # the highest value so far
                prog.ub.append(([(col, v) for col, v in terms] + [(m, -1.0)], -now))
                if peak is not None:
                    prog.ub.append(([(peak, 1.0), (m, -1.0)], 0.0))
                peak, highest = m, max(now, highest if highest is not None else now)
                prog.at_least(terms + [(m, -1.0)], now, -most, SOFT)
                prog.sought[-1] = (("fall", c, x), highest - now - most)


def _ordered_pairs(descs, laid, upto):
    """[(upper, lower, warmest)]: the weight order in every band, the band order in every slot (the window
    interpolates between neighbours), each up to the warmest temperature the window reads them at."""
    desc = descs[0]
    heavy = [s for _, s in sorted(zip(desc.row_values, desc.slots), reverse=True)]
    by_band = {}
    for c in laid:
        band, slot = _band_slot(c)
        by_band.setdefault(band, {})[slot] = c
    pairs = []
    for band, slots in by_band.items():
        for s0, s1 in zip(heavy, heavy[1:]):
            if s0 in slots and s1 in slots:
                pairs.append((slots[s0], slots[s1], upto(band - 1000)))
    bands = sorted(by_band)
    for b0, b1 in zip(bands, bands[1:]):
        for slot in by_band[b1]:
            if slot in by_band[b0]:
                pairs.append((by_band[b1][slot], by_band[b0][slot], upto(b0)))
    return pairs


def _seek_pairs_in_order(prog, cats, descs, lo, pairs, own):
    """Each pair sought in order, but from the onset of a crossing a statement of the sheet names (and, with
    `own`, the descriptor's own crossings, where stated values force one: sought, but no breach)."""
    mine = {}
    for e in [e for d in descs for e in d.data.get("sense", {}).get("crossings", [])] if own else ():
        mine.setdefault(tuple(e["pair"]), []).append((F(e["from"]), F(e.get("to", 10 ** 6))))
    for up, low, warm in pairs:
        spans = _spans_out(lo, warm, _crossings(cats, (up, low)) + mine.get((up, low), []))
        for a, b in spans:
            for x, side in _samples(prog, [up, low], a, b):
                terms, const = _diff(prog, up, low, x, side)
                prog.at_least(terms, const, 0.0, SOFT, ("below", "%s below %s" % (up, low), x))


def _hold_descriptor_pairs(prog, descs):
    """The descriptor's `held` pairs: a band held no lower than the band beneath over a stretch outright, where
    sought alone the program leaves it below to spare a reversal the window never reads (held even where the
    shipped rows miss it: the program then finds no lay rather than keep the reversal)."""
    for d in descs:
        for e in d.data.get("sense", {}).get("held", []):
            for up, low in e["pairs"]:
                if up in prog.rows and low in prog.rows:
                    for x, side in _samples(prog, [up, low], F(e["lo"]), F(e["hi"])):
                        terms, const = _diff(prog, up, low, x, side)
                        prog.ub.append(([(col, -v) for col, v in terms], const - APART))


def _seek_wet_above_dry(prog, cats, tab, upto):
    """A wet row no lower than the dry one."""
    for cat in cats:
        for s in cat["statements"]:
            if not s["id"].endswith(".sense.dry"):
                continue
            other = tab.other(s["chart"])
            out = outside_at(s)
            for c, d in compared(s):
                if c not in prog.rows or out(c):
                    continue
                for x in _grid(F(s["lo"]), min(F(s["hi"]), upto(_band_slot(c)[0] - 1000))):
                    if not out(c, x):
                        terms, const = _diff(prog, c, d, x, 0, other)
                        prog.at_least(terms, const, 0.0, SOFT, ("below", "%s below the dry %s" % (c, d), x))


def _least_change(prog, laid, lo, hi, lower=1.0):
    """The change of every row's value, summed every degree; with the descriptor's `lowering` (a
    shortened figure being the unsafe side) a value laid lower costs that many times a value laid higher."""
    for c in laid:
        for x in _grid(lo, hi, set(prog.rows[c][0])):
            if x != int(x) and x not in prog.rows[c][0]:
                continue
            terms, _ = prog.form(c, x)
            prog.change(terms, 1.0, lower)


def _kinks(prog):
    """Two neighbouring pieces of one squared term (lines too) but of two polynomials stay two: the
    difference of their slopes keeps its sign, at least as large as shipped or a thousandth."""
    for c, (bp, pcs) in prog.rows.items():
        for i in range(len(bp)):
            p, q = pcs[i], pcs[i + 1]
            if p == q or p[2:] != q[2:] or p[1] == q[1]:
                continue
            now = float(q[1] - p[1])
            terms = [(col, v) for col, v in ((prog.var.get((c, i + 1, 1)), 1.0), (prog.var.get((c, i, 1)), -1.0))
                     if col is not None]
            if (c, bp[i]) in prog.climb_ends:  # a line climbing into a stated falling one: the kink turns over
                prog.at_most(terms, now, -RISE)
            elif now > 0:
                prog.at_least(terms, now, min(now, RISE))
            else:
                prog.at_most(terms, now, max(now, -RISE))


def _curvatures(prog):
    """Every squared term keeps its sign and does not vanish, and a rising line keeps rising (also where no
    sense sample reads it, below the window), so no piece changes its degree."""
    for (c, i, k), col in list(prog.var.items()):
        if k == 1 and poly.degree(prog.rows[c][1][i]) == 1 and prog.rows[c][1][i][1] > 0:
            now = float(prog.rows[c][1][i][1])
            prog.at_least([(col, 1.0)], now, min(now, RISE))
        if k == 2:
            now = float(prog.rows[c][1][i][2])
            if now > 0:
                prog.at_least([(col, 1.0)], now, min(now, 1e-4))
            elif now < 0:
                prog.at_most([(col, 1.0)], now, max(now, -1e-4))
        elif k == 1 and degree(prog.rows[c][1][i]) == 1 and prog.rows[c][1][i][1] > 0:
            now = float(prog.rows[c][1][i][1])
            prog.at_least([(col, 1.0)], now, min(now, 1e-4))


def _odd(q):
    """The factors of a rational's numerator other than 2 and 5 (a change on a multiple of it divides by q
    into a finite decimal)."""
    n = abs(q.numerator)
    for p in (2, 5):
        while n and n % p == 0:
            n //= p
    return n or 1


def _on(v, places):
    unit = F(1, 10 ** places)
    return unit * round(F(v) / unit)


def _segments(pcs):
    """[(first, last)] of the runs of neighbouring pieces that are one polynomial."""
    out = [[0, 0]]
    for i in range(1, len(pcs)):
        if pcs[i] == pcs[i - 1]:
            out[-1][1] = i
        else:
            out.append([i, i])
    return [tuple(x) for x in out]


def _round(prog, sol, rows, laid, places, exact, listed=frozenset()):
    """{curve: pieces (exact)}: the shipped pieces with the solution's changes, written through the changes at
    the knots so that every step at a breakpoint stays exactly as shipped: the changes at the knots on a grid
    of a millionth of a foot (times what makes each piece's chord a finite decimal), each inner piece the
    line between its knots' changes plus its squared term's (on c2's decimals), each end piece its knot's
    change plus its slope's (on c1's decimals); neighbouring pieces of one polynomial stay one, and a value
    a statement wants exact stays so."""
    out = {}
    for c in laid:
        out[c] = _row_rounded(prog, sol, c, rows[c], places, exact, listed)
    return out


def _row_rounded(prog, sol, c, row, places, exact, listed):
    """The row's pieces (exact) with the solution's changes, segment by segment through its knots."""
    bp, pcs = row
    n = len(pcs)
    d = [[float(sol[prog.var[(c, i, k)]]) if (c, i, k) in prog.var else 0.0 for k in range(5)] for i in range(n)]
    if not any(max(abs(v) for v in di) >= 1e-9 for di in d):
        return [list(p) for p in pcs]
    segs = _segments(pcs)
    moved = [any(max(abs(v) for v in d[i]) >= 1e-9 for i in range(f, l + 1)) for f, l in segs]
    cuts = [bp[l] for f, l in segs[:-1]]  # the breakpoints between segments
    last = len(segs) - 1
    inside = {j: sorted(x for x in exact.get(c, ()) if (j == 0 or cuts[j - 1] < x) and (j == last or x < cuts[j]))
              for j in range(len(segs))}
    grid = _knot_grid(moved, cuts, inside, last)

    def free(j, k):
        return (c, segs[j][0], k) in prog.var
    knots = _knot_changes(d, segs, moved, cuts, last, grid, free)
    new = [list(p) for p in pcs]
    for j, (f, l) in enumerate(segs):
        if not moved[j]:
            continue
        p, dj = pcs[f], d[f]
        e0, e1, e2 = _segment_change(p, dj, j, cuts, knots, inside, last, places, free, listed)
        for i in range(f, l + 1):
            new[i] = [p[0] + e0, p[1] + e1, p[2] + e2] + list(p[3:])
    return new


def _knot_grid(moved, cuts, inside, last):
    """The grid of the changes at the knots: a millionth of a foot times what makes the chord of each moved
    inner segment, and an end segment's reach to a value it keeps exact, a finite decimal."""
    m = 1
    for j in range(1, last):
        if moved[j]:
            q = _odd(cuts[j] - cuts[j - 1])
            m = m * q // gcd(m, q)
    for j in (0, last):
        for x in inside[j] if moved[j] and cuts else ():
            q = _odd(x - (cuts[0] if j == 0 else cuts[-1]))
            m = m * q // gcd(m, q)
    return F(m, 10 ** 6)


def _knot_changes(d, segs, moved, cuts, last, grid, free):
    """The change at each knot between segments, on the grid: the mean of the solution's changes either side,
    nought beside a segment that keeps its coefficients, the knot below's under a level change."""
    def at(i, x):
        return sum(d[i][k] * float(x) ** k for k in range(5))
    knots = []
    for j, b in enumerate(cuts):
        if not (moved[j] and moved[j + 1]):
            knots.append(F(0))  # beside a piece that keeps its coefficients
        elif not free(j + 1, 1) and not free(j + 1, 2) and j + 1 < last:
            knots.append(None)  # a level change over the piece above: the knot below's
        else:
            knots.append(grid * round(F((at(segs[j][1], b) + at(segs[j + 1][0], b)) / 2) / grid))
    for j in range(len(knots)):
        if knots[j] is None:
            knots[j] = knots[j - 1] if j else F(0)
    return knots


def _segment_change(p, dj, j, cuts, knots, inside, last, places, free, listed):
    """(c0, c1, c2) change of segment j (first piece p, the solution's change dj): an inner one the line between
    its knots' changes plus its squared term's, an end one its knot's change plus its slope's, through a value
    kept exact inside it where its decimals let it; a squared term landing on a listed one a unit beside it."""
    e2 = _on(dj[2], places["c2"]) if free(j, 2) else F(0)
    if last == 0:
        e1, e0 = _on(dj[1], places["c1"]), _on(dj[0], places["c0"])
    elif 0 < j < last:
        a, b = cuts[j - 1], cuts[j]
        dl, dr = knots[j - 1], knots[j]
        if free(j, 2) and inside[j] and _odd((inside[j][0] - a) * (inside[j][0] - b)) == 1 \
                and _odd(F(inside[j][0].denominator)) == 1:
            x = inside[j][0]
            e2 = -(dl + (dr - dl) * (x - a) / (b - a)) / ((x - a) * (x - b))
        e1 = (dr - dl) / (b - a) - e2 * (a + b)
        e0 = dl - e1 * a - e2 * a * a
    else:
        b = cuts[0] if j == 0 else cuts[-1]
        db = knots[0] if j == 0 else knots[-1]
        slope = _on(dj[1] + 2 * dj[2] * float(b), places["c1"]) if free(j, 1) else 2 * e2 * b
        if free(j, 1) and inside[j] and _odd(F(inside[j][0].denominator)) == 1:
            x = inside[j][0]
            slope = -(db + e2 * (x - b) ** 2) / (x - b)
        e1 = slope - 2 * e2 * b
        e0 = db - slope * b + e2 * b * b
    if p[2] + e2 in listed and e2 and free(j, 2):  # no new piece of a listed form
        unit = F(1, 10 ** places["c2"])
        e2 += unit
        if last == 0:
            pass
        elif 0 < j < last:  # turned about both knots
            e1 -= unit * (cuts[j - 1] + cuts[j])
            e0 += unit * cuts[j - 1] * cuts[j]
        else:  # turned about its knot
            b = cuts[0] if j == 0 else cuts[-1]
            e1 -= 2 * unit * b
            e0 += unit * b * b
    return e0, e1, e2


def _literal(v):
    """An exact decimal literal of v (whose denominator has no prime but 2 and 5)."""
    k = 0
    while (v * 10 ** k).denominator != 1:
        k += 1
        if k > 30:
            raise ValueError("%s is no finite decimal" % v)
    n = v * 10 ** k
    text = str(abs(n.numerator)).rjust(k + 1, "0")
    text = text[:-k] + "." + text[-k:] if k else text
    return ("-" if v < 0 else "") + text


def literals(pieces):
    return [{"c%d" % k: _literal(p[k]) for k in range(5)} for p in pieces]


def breaches(charts):
    """{"falls": (ft per degC, row, x), "below": (ft, pair, x)}: the committed tables' largest breach of the
    sense the program seeks (a row falling outside its free stretches, a pair out of order outside its
    stated crossing), where the window reads the rows."""
    cats, descs, rows, tab, below = _read(charts)
    prog = Program(rows, {})
    prog.below = below
    key = next(d.data["sense"] for d in descs if "sense" in d.data)
    lo, hi = (F(x) for x in key["window"])
    _seek_sense(prog, cats, descs, sorted(rows), tab, lo, hi, max(hi, HOT), own=True)
    out = {}
    for (what, name, x), miss in prog.sought:
        if miss > 1e-6 and (what not in out or miss > out[what][0]):
            out[what] = (miss, name, float(x))
    return out


def _read(charts):
    """(catalogues, descriptors, {curve: (bp, pieces)} of the rows the charts hold, a table reading them and
    the other charts, the rows tested from the top)."""
    cats = [catalogue.load(c) for c in charts]
    descs = [descriptor.load(c) for c in charts]
    tabs = {c: table.chart_table(cat, d) for c, cat, d in zip(charts, cats, descs)}
    rows = {}
    for chart in charts:
        rows.update(table.Table(os.path.join(catalogue.REPO, descriptor.load(chart).output)).curves)
    tab = tabs[charts[-1]]
    for c in rows:
        tab.curves[c] = rows[c]
    return cats, descs, rows, tab, set().union(*(t.below for t in tabs.values()))


def laid(charts, frozen=(), log=print):
    """({chart: {curve: [literal pieces]}}, the rows moved) of the charts laid again within sense."""
    cats, descs, rows, tab, below = _read(charts)
    owner = {c: chart for chart in charts
             for c in table.Table(os.path.join(catalogue.REPO, descriptor.load(chart).output)).curves}
    new, moved = lay(cats, descs, rows, tab, below, frozen, log)
    return {chart: {c: literals(new[c]) for c in rows if owner[c] == chart} for chart in charts}, moved


def lay(cats, descs, rows, tab, below=frozenset(), frozen=(), log=print):
    """({curve: pieces (exact)}, the rows moved): the rows ({curve: (bp, pieces)}) laid again within the sense
    of the catalogues' charts (`tab` reads them and the charts they are compared with; `below`: the rows
    tested from the top; `frozen`: the rows kept as they are)."""
    key = next(d.data["sense"] for d in descs if "sense" in d.data)
    lo, hi = (F(x) for x in key["window"])
    laid_rows = sorted(rows)
    t0 = time.time()
    prog = Program(rows, *_free_pieces(rows, cats, set(frozen)))
    prog.below = set(below)
    exact = _exact_points(cats, rows, descs)
    _joins(prog)
    _exact(prog, exact)
    _hold_stated(prog, cats, tab, rows)
    top = max(hi, HOT)
    _seek_sense(prog, cats, descs, laid_rows, tab, lo, hi, top)
    _curvatures(prog)
    _kinks(prog)
    _least_change(prog, laid_rows, lo, top, float(F(key.get("lowering", "1"))))
    log("program: %d variables, %d inequalities, %d equalities (%.0f s to build)" % (
        prog.n, len(prog.ub), len(prog.eq), time.time() - t0))
    t0 = time.time()
    sol = prog.solve()
    log("solved in %.0f s" % (time.time() - t0))
    new = _round(prog, sol, rows, laid_rows, descs[0].precision, exact, _listed_squares(cats))
    return new, sorted(c for c in laid_rows if new[c] != rows[c][1])


def _breach_text(found):
    parts = []
    if "falls" in found:
        parts.append("steepest fall outside the free stretches %.2f ft per degC (%s at %.2f degC)" % found["falls"])
    if "fall" in found:
        parts.append("largest fall beyond its stated size %.1f ft (%s at %.2f degC)" % found["fall"])
    if "below" in found:
        parts.append("largest reversal %.1f ft (%s at %.2f degC)" % found["below"])
    return "; ".join(parts) or "no row out of its sense where the window reads it"


def failing(chart):
    """The ids of the chart's statements (the known conflicts left aside) its committed table misses."""
    import importlib
    cat, desc = catalogue.load(chart), descriptor.load(chart)
    mod, tab = importlib.import_module("charts." + chart), table.chart_table(cat, desc)
    return {s["id"] for s in cat["statements"] if not (s.get("conflict") or verifier.holds(s, tab, mod))}


def _table(chart):
    return table.chart_table(catalogue.load(chart), descriptor.load(chart))


def tables_rows(charts):
    """{curve: (bp, pieces)} of the rows the charts' committed tables hold."""
    return _read(charts)[2]


def _place(s):
    """(from, to) degC where a statement reads its rows, or None (a count, a whole row)."""
    if "window" in s:
        return F(s["window"][0]), F(s["window"][1])
    if "at" in s and not isinstance(s["at"], list):
        return F(s["at"]) - 1, F(s["at"]) + 1
    if "x" in s:
        return F(s["x"]), F(s["x"])
    if "lo" in s and "hi" in s:
        return F(s["lo"]), F(s["hi"])
    return None


def _over(row, lo, hi):
    """The indices of the row's pieces that reach into [lo, hi] (a degree beyond it on both sides)."""
    bp, pcs = row
    cuts = [F(-10 ** 6)] + list(bp) + [F(10 ** 6)]
    return [i for i in range(len(pcs)) if cuts[i] <= hi + 1 and cuts[i + 1] >= lo - 1]


def _detail(chart, s):
    import importlib
    try:
        return verifier.check(s, _table(chart), importlib.import_module("charts." + chart))[1]
    except (KeyError, ValueError, IndexError, ZeroDivisionError) as e:
        return "cannot be read: %s" % e


def _rows_to_hold(chart, s):
    """The rows of a broken statement to hold as shipped: of a statement of pairs, the rows of the pairs it
    misses; else every row it names."""
    if "pairs" not in s:
        return rows_named(s)
    tab, out = _table(chart), set()
    for p in s["pairs"]:
        one = dict(s, pairs=[p], exceptions=[e for e in s.get("exceptions", []) if e["pair"] == p])
        if not verifier.holds(one, tab, None):
            out |= set(p)
    return out or rows_named(s)


def _write(charts, tables):
    """The tables written; each says it is regenerated from its own literals (`run generate` writes a seeded
    chart's shipped rows back)."""
    for chart in charts:
        emit.write(catalogue.load(chart), tables[chart], "tools/chartgen/run generate %s" % chart)


def run(charts, rounds=6, log=print):
    """Lays the charts again within sense and writes them where every stated value still holds; the
    statements that held and no longer do are either held by holding their rows as shipped (stated values
    and pieces, statements of a few rows) or, counts over a whole chart, marked pending with their reason.
    0 where written."""
    kept = {c: open(os.path.join(catalogue.REPO, descriptor.load(c).output), encoding="utf-8").read() for c in charts}
    before = {c: failing(c) for c in charts}
    log("before: %s" % _breach_text(breaches(charts)))
    frozen, tried, t0 = set(), set(), time.time()
    shipped = tables_rows(charts)
    for _ in range(rounds):
        tables, moved = laid(charts, frozen, log)
        _write(charts, tables)
        broken = {}
        for chart in charts:
            cat = {s["id"]: s for s in catalogue.load(chart)["statements"]}
            for sid in sorted(failing(chart) - before[chart]):
                broken[sid] = (chart, cat[sid])
        hold = set()
        for sid, (chart, s) in broken.items():
            if s["kind"] == "rises":  # the rows that now fall: their pieces over each fall held as shipped
                from ...statements.shared import falls_outside
                runs = {c: r for c, r in falls_outside(_table(chart), s).items() if c in moved}
                hold |= {(c, i) for c, rs in runs.items() for r in rs for i in _over(shipped[c], r[0], r[2])}
                log("  broken %s: pieces over the falls held as shipped: %s" % (sid, ", ".join(sorted(runs))))
                continue
            rows = _rows_to_hold(chart, s) & set(moved)
            if s["kind"] in CLASS1 or len(rows_named(s)) <= MOST or "pairs" in s:
                place = _place(s)
                if place and sid not in tried:  # first the pieces over the statement's place, then whole rows
                    pieces = {(c, i) for c in rows for i in _over(shipped[c], *place)}
                    hold |= pieces
                    what = "pieces over %s to %s degC of" % tuple(float(x) for x in place)
                else:
                    hold |= rows
                    what = "rows"
                tried.add(sid)
                log("  broken %s (%s; %s): %s held as shipped: %s" % (
                    sid, s["source"], _detail(chart, s), what, ", ".join(sorted(rows))))
        if not hold - frozen:
            break
        frozen |= hold
        for c, text in kept.items():
            open(os.path.join(catalogue.REPO, descriptor.load(c).output), "w", encoding="utf-8").write(text)
    else:
        broken = {"rounds": None}
    wide = {sid: v for sid, v in broken.items() if v is not None and not (
        v[1]["kind"] in CLASS1 or v[1]["kind"] == "rises" or len(rows_named(v[1])) <= MOST or "pairs" in v[1])}
    if len(wide) != len(broken):
        for c, text in kept.items():
            open(os.path.join(catalogue.REPO, descriptor.load(c).output), "w", encoding="utf-8").write(text)
        log("not written: the rows could not be laid with every stated value held")
        return 1
    log("written; %d rows laid again, %d rows and %d pieces held as shipped (%.0f s)" % (
        len(moved), len([f for f in frozen if isinstance(f, str)]), len([f for f in frozen if not isinstance(f, str)]),
        time.time() - t0))
    log("after: %s" % _breach_text(breaches(charts)))
    for sid, (chart, s) in sorted(wide.items()):
        log("  no longer holds (a count over the chart): %s (%s)" % (sid, s["source"]))
    _pending(charts, wide, moved)
    return 0


def _descriptor_path(chart):
    return os.path.join(os.path.dirname(catalogue.path(chart)), "..", "descriptors", chart + ".json")


def _pending(charts, wide, moved):
    """The counts over a chart that no longer hold marked pending with their reason, in the descriptor (so
    that `run catalogue` marks them again) and in the catalogue; the chart's own sense statements pending
    with what they still miss, or no longer pending where they hold."""
    from ...verify import sense_report as sense
    from ...statements import physical_sense
    for chart in charts:
        dpath = _descriptor_path(chart)
        data = json.load(open(dpath, encoding="utf-8"))
        mine = {sid: s for sid, (c, s) in wide.items() if c == chart}
        missed = failing(chart)
        for sid in [sid for sid in data.get("pending", {}) if sid not in missed]:  # holds again
            del data["pending"][sid]
        if data.get("pending") == {}:
            del data["pending"]
        for sid, s in mine.items():
            rows = sorted(rows_named(s) & set(moved))
            data.setdefault("pending", {})[sid] = (
                "the rows laid again within physical sense (run sense-lay: rows rising, weight rows and bands "
                "in order, every stated value and given piece held) no longer hold it: %s%s; a count over the "
                "chart yields to the figures' sense" % (
                    ", ".join(rows[:8]), " and %d more" % (len(rows) - 8) if len(rows) > 8 else "") if rows else
                "the rows laid again within physical sense (run sense-lay) no longer hold it; a count over the "
                "chart yields to the figures' sense")
        lines = sense.against(chart)
        reach = _breach_text(breaches(charts))
        key = data.get("sense")
        if key is not None:
            for name in ("rises", "bands", "dry"):
                left = [ln.split(" ", 1)[1] for ln in lines if ln.startswith("%s.sense.%s " % (chart, name))]
                if left:
                    key.setdefault("pending", {})[name] = (
                        "laid again within physical sense by one linear program (run sense-lay), every stated "
                        "value, given piece and stated order held, these are left: %s; where the takeoff "
                        "window reads the rows (up to its OAT ceiling): %s" % ("; ".join(left), reach))
                elif name in key.get("pending", {}):
                    del key["pending"][name]
            if key.get("pending") == {}:
                del key["pending"]
        with open(dpath, "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1, ensure_ascii=False)
            f.write("\n")
        cat = physical_sense.add(marked(catalogue.load(chart)))
        catalogue.save(cat)


def marked(cat):
    """The catalogue with the statements its descriptor's `pending` names marked pending with their reason."""
    chart = cat["chart"]
    if not descriptor.exists(chart):
        return cat
    why = descriptor.load(chart).data.get("pending", {})
    for s in cat["statements"]:
        if s["id"] in why:
            s["pending"] = why[s["id"]]
    return cat
