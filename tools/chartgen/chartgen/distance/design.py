"""The distance-chart designer: piecewise polynomial rows of a distance in the
temperature, designed for one or more charts at once (a lower and an upper
chart sharing a band are designed together).

Everything about a chart comes from its descriptor and its catalogue:

- breakpoints: the catalogue's shape statements (the sheet's ladders and
  top-breakpoint tables);
- degrees: the given pieces keep theirs; `ends_linear` makes the end pieces
  lines; a piece no longer than `linear_span` is a line; `degree_places`
  puts the listed higher degrees; every other piece is quadratic, and each
  `degree_counts` statement turns its flattest quadratics into lines until
  its counts hold (statements are met in catalogue order; a piece an earlier
  one decided stays so);
- end slopes: an `end_slope` statement fixes the slope of that end piece,
  its constant taken from the neighbouring piece so that the row meets;
- steps: a `breakpoint` statement with a `below` value is a budgeted step,
  pinned on both sides (the pieces need not meet there);
- values, combinations and meetings: pins with their tolerances
  (`chartgen/core/fit.py`); a `piece_between` is a given piece;
- the base each row is fitted around: the like-named row of another chart
  (`like`, for example the dry-runway chart of a wet one) times the ratio of
  this chart to it, interpolated through the row's pinned values, or, without
  a like chart, a monotone cubic through those values.

Coefficients take the decimals of the chart's descriptor by construction (the
fitter rounds to them and re-weights any pin the rounded table misses)."""
import os
from fractions import Fraction as F

from ..statements import catalogue, shared
from ..core import descriptor, linalg, table
from ..core.fit import CurveShape, Fitter, Pin, eval_coefs, pchip
from . import fit_pins, like_tables
from .fit import crossing_windows, knees, listed_pieces, orders as fit_orders
from .fit.degrees import slope_ruled_out, stated_degrees
from .float_rows import tabulated
from .fit.turn_pieces import turn_pieces

COEFS = ("c0", "c1", "c2", "c3")


class DistanceDesign:
    """Design the charts `charts` (names) together.

    like          charts whose rows of the same band and slot shape the base
    linear_span   pieces at most this wide are lines (None: no such rule)
    linear_ends   every row's first and last piece is a line
    end_width     how far beyond the end breakpoints the end pieces are fitted
    extra_pins    [(curve, T, value, tol)] of the chart's prose (a peak, a
                  crossing's value) in addition to the catalogue's
    slope_pins    [(curve, T, slope, tol)]: the slope of a row at T
    slope_w, curv the fitter's weights of slope continuity and curvature
    ignore        ids of statements not designed for (pending ones that the
                  compared chart rules out)
    spread        with like charts: a stated value (a value, a side of a
                  breakpoint, a given piece) where the band's map is not
                  made (fewer than three rows stated there) moves the rows
                  up to `spread` slots away by its share, less with the
                  distance (0: only its own row; breakpoint sides then
                  shape no base)
    rounds        fits at most, each after the first with the pins that put
                  right what the one before missed (orders, onsets, counts)"""

    def __init__(self, charts, like=(), linear_span=None, linear_ends=False, end_width=15.0, extra_pins=(), slope_pins=(),
                 slope_w=3.0, curv=2e-4, ignore=(), spread=0, rounds=10, sparse=False):
        self.charts = list(charts)
        self.solver = linalg.least_squares_sparse if sparse else linalg.least_squares_np
        self.ignore = set(ignore)
        self.cats = [catalogue.load(c) for c in self.charts]
        self.descs = [descriptor.load(c) for c in self.charts]
        self.like = [like_tables.like_descriptor(c) for c in like]  # CHART@COMMIT: the table as committed
        self._tabs = {}
        self.linear_span = linear_span
        self.linear_ends = linear_ends
        self.end_width = end_width
        self.extra = list(extra_pins)
        self.slopes = list(slope_pins)
        self.slope_w, self.curv = slope_w, curv
        self.spread = spread
        self.rounds = rounds
        self.shapes = {}
        for cat in self.cats:
            self.shapes.update(catalogue.shapes(cat))
        self.bp = {c: [F(b) for b in sh["bp"]] for c, sh in self.shapes.items()}
        self.given = {}
        for s in self._st("piece"):
            self.given.setdefault(s["curve"], {})[s["index"]] = dict(s["coefs"])
        for s in self._st("piece_between"):
            self.given.setdefault(s["curve"], {})[self.bp[s["curve"]].index(F(s["lo"])) + 1] = dict(s["coefs"])
        for s in self._st("end_piece"):
            i = 0 if s["applies"].startswith("T<") else len(self.bp[s["curve"]])
            self.given.setdefault(s["curve"], {})[i] = dict(s["coefs"])
        turns, self.turns_missed = turn_pieces(self)  # listed turns laid as given pieces, where asked
        for c, pcs in turns.items():
            self.given.setdefault(c, {}).update(pcs)
        for name in self.turns_missed:
            print("  missed: %s" % name)
        self.ends = {(s["curve"], s["end"]): s["slope"] for s in self._st("end_slope")}
        # a place two charts of a shared band both state is one tie
        self.ties = list(dict.fromkeys((c, F(x)) for s in self._st("same_polynomial") for c, x in s["at"]))
        self.joins = {c: F(s["tol"]) for s in self._st("continuity") for c in s["curves"]}
        self._told = {}  # rows told to fall or to rise for a stated count of falling rows
        self.falls = self._falls()
        listed_pieces.prepare(self)  # shared given pieces, falls named with their row

    def _st(self, kind):
        for cat in self.cats:
            for s in cat["statements"]:
                if s["kind"] == kind and not s.get("conflict") and s["id"] not in self.ignore:
                    yield s

    def _falls(self):
        """(curve, t0, t1, fall) of every stated fall; a curve of a group
        without its own statement falls like the group's largest, by half."""
        own, groups = {}, []
        self.shape_only = set()  # falls of the base alone (a stated highest value), no pins
        self.to_end = set()  # falls down to the end of their range, on the last piece too
        for s in self._st("fall"):
            t0, t1 = _fall_span(s)
            if "most" not in s:  # a fall of no stated size: it shapes the bases only, each falling by half a foot a degC
                for c in s["curves"]:
                    if c not in own:
                        own[c] = (t0, t1, max(F(1), (t1 - t0) / 2))
                        self.shape_only.add(c)
                continue
            if len(s["curves"]) == 1:
                own[s["curves"][0]] = (t0, t1, F(s["most"]["fall"]))
                if t1 >= F(s["window"][1]):
                    self.to_end.add(s["curves"][0])
            else:
                groups.append(s)
        out = dict(own)
        self.topped = {}  # stated highest values: the base falls from them through the values held after
        for s in self._st("extreme_at"):  # a highest value: the row falls from it to the end of the range
            c = s["curve"]
            if s["which"] == "max" and c not in out and c in self.shapes and "value" in s:
                self.topped[c] = F(s["value"])
            if s["which"] == "max" and c not in out and c in self.shapes:
                t0, t1 = F(s["at"]), F(s["hi"])
                if c in self.topped:  # falling on to the last value stated after the top
                    t1 = max([t1] + [F(v["x"]) for v in self._st("value") if v["curve"] == c and F(v["x"]) > t0])
                out[c] = (t0, t1, max(F(1), (t1 - t0) / 2))
                self.shape_only.add(c)
                self.to_end.add(c)
        for s in groups:
            named = s["most"].get("curve")
            mid = _fall_span(s)
            t0, t1, size = own.get(named, mid + (F(s["most"]["fall"]),))
            for c in s["curves"]:
                if c not in out:
                    out[c] = (t0, t1, size if c == named else size / 2)
        return out

    # -- degrees --------------------------------------------------------
    def degrees(self, base):
        deg, fixed = {}, set()
        for cid, bp in self.bp.items():
            d = [None] * (len(bp) + 1)
            for i, co in self.given.get(cid, {}).items():
                d[i] = max([int(k[1:]) for k, v in co.items() if F(v) != 0] or [0])
                fixed.add((cid, i))
            for i in range(1, len(bp)):
                if d[i] is None and self.linear_span is not None and bp[i] - bp[i - 1] <= self.linear_span:
                    d[i] = 1
                    fixed.add((cid, i))
            for end, i in (("first", 0), ("last", len(bp))):
                if ((cid, end) in self.ends or self.linear_ends) and d[i] is None:
                    d[i] = 1
                    fixed.add((cid, i))
            deg[cid] = d
        for s in self._st("placement"):  # a single degree by place: first, last, of a width
            for r in s["rules"]:
                sel, ds = r.get("select", {}), r.get("degrees") or []
                if len(ds) == 1 and set(sel) - {"position", "width"}:
                    self._place_selected(sel, ds[0], s["curves"], deg, fixed)
                    continue
                if len(ds) != 1:
                    continue
                for c in s["curves"]:
                    n = len(deg[c])
                    for i in range(n):
                        lo, hi = self._interval(c, i)
                        if sel.get("position") in ("first", "last") and i != (0 if sel["position"] == "first" else n - 1):
                            continue
                        if "width" in sel and (i in (0, n - 1) or F(hi) - F(lo) != F(sel["width"])):
                            continue
                        if (c, i) not in fixed:
                            deg[c][i] = ds[0]
                            fixed.add((c, i))
        for s in list(self._st("ends_linear")) + self._end_rules():
            for c in s["curves"]:
                for i in [(0, len(deg[c]) - 1)[e == "last"] for e in s.get("ends", ("first", "last"))]:
                    if deg[c][i] is None:
                        deg[c][i] = 1
                    fixed.add((c, i))
        if any(d.data.get("shape_degrees") for d in self.descs):  # the degrees a shape states, kept
            for s in self._st("shape"):
                if "degrees" in s and s["curve"] in deg and len(s["degrees"]) == len(deg[s["curve"]]):
                    for i, x in enumerate(s["degrees"]):
                        if (s["curve"], i) not in fixed:
                            deg[s["curve"]][i] = x
                            fixed.add((s["curve"], i))
        for s in self._st("degree_places"):
            for c, start in s.get("pieces", []):
                i = 0 if start is None else self.bp[c].index(F(start)) + 1
                deg[c][i] = s["degree"]
                fixed.add((c, i))
        stated_degrees(self, deg, fixed)
        from .fit.degrees import degrees as stated_beside  # pieces of a stated degree beside listed breakpoints
        stated_beside(self, deg, fixed)
        for c, x in self.ties:  # a tied pair: quadratics kept as they are
            i = self.bp[c].index(x)
            fixed |= {(c, i), (c, i + 1)}
        for cid, d in deg.items():
            deg[cid] = [2 if x is None else x for x in d]
        for s in self._counts():
            want = {int(k): n for k, n in s["degrees"].items()}
            have = sum(1 for c in s["curves"] for x in deg[c] if x == 1)
            if s.get("merge_equal"):  # two neighbours of one polynomial count once
                curves = set(s["curves"])
                have -= sum(1 for c, x in self.ties if c in curves and deg[c][self.bp[c].index(x) + 1] == 1)
            need = want.get(1, have) - have
            free = sorted((self._flatness(base, c, i), c, i) for c in s["curves"] for i, x in enumerate(deg[c])
                          if x == 2 and (c, i) not in fixed)
            if need < 0 or need > len(free):
                raise ValueError("%s: cannot reach %s (%d lines short)" % (s["id"], s["degrees"], need))
            for _, c, i in free[:need]:
                deg[c][i] = 1
            for c in s["curves"]:
                fixed |= {(c, i) for i in range(len(deg[c]))}
        return deg

    def _place_selected(self, sel, degree, curves, deg, fixed):
        """A placement rule of one degree by breakpoints (the pieces beginning
        or ending at them, or in bins of them): those pieces take it."""
        from ..statements.shared import selected_piece
        for c in curves:
            bp, n = self.bp[c], len(deg[c])
            for i in range(n):
                s0, s1 = (bp[i - 1] if i else None), (bp[i] if i < len(bp) else None)
                if (c, i) not in fixed and selected_piece(sel, i, n, s0, s1):
                    deg[c][i] = degree
                    fixed.add((c, i))

    def _end_rules(self):
        """Every `end_slope_rule` makes the end pieces it names lines (its
        curves but the excepted, at its end)."""
        return [{"curves": [c for c in s["curves"] if c not in s.get("except", [])], "ends": [s["end"]]}
                for s in self._st("end_slope_rule")]

    def _counts(self):
        """The counts by degree, in catalogue order: `degree_counts` and the
        `census` statements that count pieces by degree."""
        for cat in self.cats:
            for s in cat["statements"]:
                if s["kind"] in ("degree_counts", "census") and "degrees" in s and not s.get("conflict") and \
                        s["id"] not in self.ignore:
                    yield s

    def _interval(self, cid, i):
        bp = [float(b) for b in self.bp[cid]]
        lo = bp[i - 1] if i > 0 else bp[0] - self.end_width
        hi = bp[i] if i < len(bp) else bp[-1] + self.end_width
        return lo, hi

    def _flatness(self, base, cid, i):
        lo, hi = self._interval(cid, i)
        f, m, h = base[cid], (lo + hi) / 2, (hi - lo) / 2
        return abs(f(lo) - 2 * f(m) + f(hi)) / max(h, 1.0) ** 2

    # -- base -----------------------------------------------------------
    def _place(self, cid):
        for d in self.descs:
            for band in d.bands + d.shared_bands:
                for s in d.slots:
                    if d.curve(band, s) == cid:
                        return band, s
        raise KeyError(cid)

    def _like_curve(self, cid):
        band, slot = self._place(cid)
        for d in self.like:
            if band in d.bands:
                if d.chart not in self._tabs:
                    self._tabs[d.chart] = table.Table(os.path.join(catalogue.REPO, d.output))
                bp, pcs = self._tabs[d.chart].curves[d.curve(band, slot)]
                return _float_curve(bp, pcs)
        return None

    def anchors(self):
        out = {}
        for s in self._st("value"):
            out.setdefault(s["curve"], []).append((float(F(s["x"])), float(s["value"])))
        for c, x, v in self._sides():
            out.setdefault(c, []).append((x, v))
        for c, T, v, _ in self.extra:
            out.setdefault(c, []).append((float(T), float(v)))
        for c, pcs in self.given.items():
            for i, co in pcs.items():
                lo, hi = self._interval(c, i)
                for x in (lo, (lo + hi) / 2, hi):
                    out.setdefault(c, []).append((x, float(sum(F(v) * F(x) ** int(k[1:]) for k, v in co.items()))))
        # one value per temperature: a stated value over a given piece's end
        return {c: sorted(dict(reversed(p)).items()) for c, p in out.items()}

    def _sides(self):
        """With `spread`: the stated sides of a breakpoint as stated values
        (the piece above at it, the piece below just before it)."""
        if not self.spread:
            return []
        out = []
        for s in self._st("breakpoint"):
            if s["curve"] in self.shapes:
                if "above" in s:
                    out.append((s["curve"], float(F(s["x"])), float(F(s["above"]))))
                if s.get("below") is not None:
                    out.append((s["curve"], float(F(s["x"])) - 0.001, float(F(s["below"]))))
        return out

    def base(self, pins=()):
        """Each row's base: without a like chart, a monotone cubic through its
        pinned values; with one, the like row mapped through its band's
        monotone map from the like chart's values to this chart's (made at
        every temperature where three or more rows of the band are pinned,
        linear between those temperatures), plus the row's own remainder."""
        anc = self.anchors()
        out = {}
        maps = self._maps(anc) if self.like else {}
        shares = self._shares(maps) if self.like and self.spread else {}
        for cid in self.shapes:
            pts = anc.get(cid, [])
            if not self.like:
                f = pchip(pts) if pts else (lambda T: 0.0)
            else:
                like, g = self._like_curve(cid), maps[self._place(cid)[0]]
                rest = [(x, v - g(x, like(x))) for x, v in pts]
                rest += self._faded(cid, pts)
                rest += [(x, share * g(x, like(x))) for x, share in shares.get(cid, [])
                         if all(abs(x - y) >= 5 for y, _ in pts)]
                r = pchip(rest, 0.0, 0.0) if rest else (lambda T: 0.0)
                f = (lambda T, like=like, g=g, r=r: g(T, like(T)) + r(T))
            held = [(p.terms[0][1], p.value) for p in pins if len(p.terms) == 1 and p.terms[0][0] == cid]
            out[cid] = tabulated(self._ends(cid, self._fallen(cid, f, pts, held)))
        crossing_windows.shape(self, out)  # a free row fitted to a stated window of two rows, where a chart asks
        fit_orders.hold(self, out)
        self._ordered(out)
        return out

    def _faded(self, cid, pts):
        """Further points of a row's remainder (none here: a remainder through
        one stated value is that value's all along the row)."""
        return []

    def _shares(self, maps):
        """{curve: [(T, share)]}: the stated values at temperatures where
        their band's map is not made, as a share of the mapped like row,
        passed on to the rows up to `spread` slots away (less with the
        distance; the nearest stated row's)."""
        at = {}
        stated = [(s["curve"], float(F(s["x"])), float(F(s["value"]))) for s in self._st("value")] + self._sides()
        for c, pcs in self.given.items():  # a given piece: its ends and middle
            for i, co in pcs.items():
                lo, hi = self._interval(c, i)
                for x in (lo, (lo + hi) / 2, hi):
                    stated.append((c, x, float(sum(F(v) * F(x) ** int(k[1:]) for k, v in co.items()))))
        for c, x, v in stated:
            if c in self.shapes:
                band, slot = self._place(c)
                at.setdefault((band, x), {})[slot] = v
        out = {}
        for (band, x), rows in at.items():
            if len(rows) >= 3:
                continue
            share = {}
            for slot, v in rows.items():
                c = next(c for c in self.shapes if self._place(c) == (band, slot))
                m = maps[band](x, self._like_curve(c)(x))
                share[slot] = (v - m) / m
            for c in self.shapes:
                b, k = self._place(c)
                if b != band or k in rows:
                    continue
                j = min(rows, key=lambda j: (abs(j - k), j))
                w = 1 - abs(j - k) / (self.spread + 1)
                if w > 0:
                    out.setdefault(c, []).append((x, share[j] * w))
        return out

    def _ordered(self, base, margin=1.0):
        """Each pair of a stated order kept in it by the base itself: the
        lower row held under the upper one (but where the pair is excepted)."""
        for s in self._st("pair_order"):
            exc = {tuple(e["pair"]): float(F(e["from"])) for e in s.get("exceptions", [])}
            for up, low in (tuple(p) for p in s["pairs"]):
                if up not in base or low not in base:
                    continue
                start = exc.get((up, low), float("inf"))
                f, g = base[up], base[low]
                base[low] = tabulated(lambda T, f=f, g=g, start=start: g(T) if T >= start else min(g(T), f(T) - margin))

    def _maps(self, anc):
        by = {}
        for cid in self.shapes:
            band = self._place(cid)[0]
            like = self._like_curve(cid)
            for x, v in anc.get(cid, []):
                by.setdefault(band, {}).setdefault(x, []).append((like(x), v))
        maps = {}
        for band, at in by.items():
            temps = sorted(x for x, pts in at.items() if len(pts) >= getattr(self, "map_rows", 3))
            curves = {x: _proportional(sorted(at[x])) for x in temps}

            def g(T, d, temps=temps, curves=curves):
                if not temps:
                    return d
                if T <= temps[0] or len(temps) == 1:
                    return curves[temps[0]](d)
                if T >= temps[-1]:
                    return curves[temps[-1]](d)
                k = max(i for i in range(len(temps)) if temps[i] <= T)
                w = (T - temps[k]) / (temps[k + 1] - temps[k])
                return (1 - w) * curves[temps[k]](d) + w * curves[temps[k + 1]](d)
            maps[band] = g
        return maps

    def _fallen(self, cid, f, pts=(), held=()):
        """The base reshaped to a stated fall: from its top at t0 (above
        every pinned value of the fall) down by the fall at t1, the rest of
        the row moved to meet it."""
        if cid not in self.falls:
            return f
        t0, t1, size = (float(x) for x in self.falls[cid])
        if cid in self.shape_only:  # down to the last value held after the top
            t1 = max([t1] + [x for x, _ in held if x > t0])

        def s(x):
            u = (x - t0) / (t1 - t0)
            return 3 * u * u - 2 * u ** 3
        top = max([f(t0)] + [v + size * s(x) + 2.0 for x, v in pts if t0 < x < t1])
        if cid in self.shape_only:  # deep enough for the values held after the top
            size = max([size] + [(top - v) / s(x) for x, v in held if t0 < x <= t1 and s(x) > 0.05])
        lift, shift = top - f(t0), top - size - f(t1)
        xa = max([x for x, _ in pts if x < t0] or [t0 - 10])
        xb = min([x for x, _ in pts if x > t1] or [t1 + 10])

        def ease(u):
            return 3 * u * u - 2 * u ** 3

        after = sorted((x, v) for x, v in held if t0 < x <= t1)
        if cid in self.topped and after:  # a stated top value: down through the values held after it
            top = float(self.topped[cid])
            down = pchip([(t0, top)] + after, 0.0)
            shift = down(t1) - f(t1)

            def g(T):
                if T <= xa or T >= xb:
                    return f(T)
                if T < t0:
                    return f(T) + (top - f(t0)) * ease((T - xa) / (t0 - xa))
                if T <= t1:
                    return down(T)
                return f(T) + shift * (1 - ease((T - t1) / (xb - t1)))
            return g

        def g(T):
            if T <= xa or T >= xb:
                return f(T)
            if T < t0:
                return f(T) + lift * ease((T - xa) / (t0 - xa))
            if T <= t1:
                return top - size * s(T)
            return f(T) + shift * (1 - ease((T - t1) / (xb - t1)))
        return g

    def _ends(self, cid, f):
        bp = self.bp[cid]
        first, last = self.ends.get((cid, "first")), self.ends.get((cid, "last"))
        b0, b1 = float(bp[0]), float(bp[-1])

        def g(T):
            if first is not None and T < b0:
                return f(b0) + float(first) * (T - b0)
            if last is not None and T > b1:
                return f(b1) + float(last) * (T - b1)
            return f(T)
        return g

    # -- the fit ----------------------------------------------------------
    def _slope_pin(self, c, t, slope, tol, name):
        bp, h = self.bp[c], F(1, 100)
        a, b = F(t) - h, F(t) + h
        for x in bp:  # both sample points on one piece
            if a < x <= b:
                a, b = (x, x + 2 * h) if x - F(t) < h / 2 else (x - 2 * h, x - F(1, 10 ** 6))
        w = 1 / (b - a)
        return Pin([(c, b, w), (c, a, -w)], slope, tol, name)

    def _end_slope_pin(self, c, end, slope):
        """The stated slope of an end piece, held closer than its last decimal."""
        x = self.bp[c][0] - 5 if end == "first" else self.bp[c][-1] + 5
        return self._slope_pin(c, x, slope, 2e-6, "%s slope of %s" % (end, c))

    def pins(self):
        from ..core.pinned_fit import pins_of
        pins, free = [], []
        self._end_gaps = []
        for cat in self.cats:
            pins += pins_of(cat)
        for c, T, v, tol in self.extra:
            pins.append(Pin([(c, T, 1)], v, tol, "extra %s at %s" % (c, T)))
        for c, T, sl, tol in self.slopes:
            pins.append(self._slope_pin(c, T, sl, tol, "slope %s at %s" % (c, T)))
        for (c, end), slope in self.ends.items():
            if (0 if end == "first" else len(self.bp[c])) not in self.given.get(c, {}):
                pins.append(self._end_slope_pin(c, end, slope))
        for s in self._st("pair_order"):  # ordered rows at the end of the stated range: their base's gap
            exc = {tuple(e["pair"]) for e in s.get("exceptions", [])}
            x = F(s["hi"])
            for up, low in (tuple(p) for p in s["pairs"]):
                if (up, low) not in exc and up in self.shapes and low in self.shapes and x > max(self.bp[up][-1],
                                                                                                 self.bp[low][-1]):
                    self._end_gaps.append((up, low, x))
        back = {}  # pairs whose free stretch ends: the order holds again from there
        for s in self._st("pair_order"):
            for e in s.get("exceptions", []):
                if "to" in e:
                    back.setdefault(tuple(e["pair"]), []).append(F(e["to"]))
        for s in self._st("pair_order"):  # a reversed pair: equal where it turns, then the lighter row above
            for e in s.get("exceptions", []):
                if e.get("reversed"):
                    (up, low), t = e["pair"], F(e["from"])
                    after = min(t + 10, F(s["hi"]))
                    pins.append(Pin([(up, t, 1), (low, t, -1)], 0, 0.2, "turn %s %s" % (up, low)))
                    if any(t < x <= t + 10 for x in back.get((up, low), [])):
                        continue  # turning back soon: met again there (the onset rounds), no gap of 10 ft
                    pins.append(Pin([(low, after, 1), (up, after, -1)], 10, 8, "reversed %s %s" % (up, low)))
        pins += self._turn_pins()
        pins += knees.first_pins(self)  # crossings of two rows, where a chart asks
        pins += listed_pieces.pins(self)  # end slopes inside their stated range
        for s in self._st("breakpoint"):
            below = s.get("below")
            if below is None and "above" not in s:  # a step alone
                x = F(s["x"])
                pins.append(Pin([(s["curve"], x, 1), (s["curve"], x - F(1, 10 ** 9), -1)], s["step"],
                                max(float(s["tol"]), 1e-3), s["id"]))
            if below is not None:
                pins.append(Pin([(s["curve"], F(s["x"]) - F(1, 10 ** 9), 1)], below, max(float(s["tol"]), 1e-3),
                                s["id"]))
            if "above" in s:
                pins.append(Pin([(s["curve"], s["x"], 1)], s["above"], max(float(s["tol"]), 1e-3), s["id"]))
            if below is not None and "above" in s and "step" in s and s["curve"] not in self.joins:
                # both sides stated and the step between them too: the step pinned as well
                pins.append(Pin([(s["curve"], F(s["x"]), 1), (s["curve"], F(s["x"]) - F(1, 10 ** 9), -1)], s["step"],
                                max(float(s["tol"]) * 0.8, 1e-3), "step %s" % s["id"]))
            if below is not None and "above" in s and s["curve"] in self.joins:
                # both sides stated: the step between them kept within the joins' tolerance
                x, most, t = F(s["x"]), self.joins[s["curve"]], F(s["tol"])
                step = min(max(F(s["above"]) - F(below), -most + t), most - t)
                pins.append(Pin([(s["curve"], x, 1), (s["curve"], x - F(1, 10 ** 9), -1)], step, float(t) * 0.8,
                                "step %s" % s["id"]))
            free.append((s["curve"], s["x"]))
        for c, (t0, t1, size) in self.falls.items():
            if c in self.shape_only:
                continue
            pins.append(Pin([(c, t0, 1), (c, t1, -1)], size, 0.01, "fall %s" % c))
            for t in (t0, t1):
                if t not in self.bp[c] and self.bp[c][0] < t < self.bp[c][-1]:
                    pins.append(self._slope_pin(c, t, 0, 0.01, "turn %s at %s" % (c, t)))
            if t0 in self.bp[c]:  # the piece below rises into the fall
                pins.append(self._slope_pin(c, t0 - F(1, 50), 2, 1.5, "rise %s to %s" % (c, t0)))
        return pins, free

    def _turn_pins(self):
        """A stated extreme: the row level there. A stated crossing of a
        level (by the named row, or the only one): the value, or with of:
        slope the slope, at the level there; against another chart, at that
        chart's value there plus the level."""
        out = []
        for s in self._st("extreme_at"):
            c, t = s["curve"], F(s["at"])
            sign = 1 if s["which"] == "max" else -1
            if c in self.shapes and t not in self.bp[c]:
                # with a stated value the place may move within its tolerance: the value holds the top
                out.append(self._slope_pin(c, t, 0, 0.005 if "value" not in s else 1.0, s["id"]))
            elif c in self.shapes:  # on a breakpoint: up to it, down from it
                out.append(self._slope_pin(c, t - F(1, 50), sign * 2, 1.5, s["id"]))
                out.append(self._slope_pin(c, t + F(1, 50), -sign * 2, 1.5, s["id"]))
            if "value" in s:
                out.append(Pin([(c, t, 1)], s["value"], float(s["value_tol"]), s["id"]))
        for s in self._st("level_crossing"):
            named = s.get("curve") or (s["curves"][0] if len(s["curves"]) == 1 else None)
            entry = next((e for e in s["curves"] if (e if isinstance(e, str) else e[0]) == named), None)
            if entry is None or s.get("latest"):
                continue
            c, t, level = named, F(s["at"]), F(s.get("level", "0"))
            if c not in self.shapes or (0 if c not in self.given else len(self.given[c])) == len(self.bp[c]) + 1:
                continue
            if s.get("of") == "slope":
                out.append(self._slope_pin(c, t, level, 0.2, s["id"]))
                continue
            if "chart" in s:
                d = descriptor.load(s["chart"])
                if d.chart not in self._tabs:
                    self._tabs[d.chart] = table.Table(os.path.join(catalogue.REPO, d.output))
                level += self._tabs[d.chart](entry[1] if not isinstance(entry, str) else entry, t)
            out.append(Pin([(c, t, 1)], level, 0.5, s["id"]))
        return out

    def _fit(self, base, deg, fixed, pins, free):
        order = {c: sh["order"] for c, sh in self.shapes.items()}
        curves = [CurveShape(c, self.shapes[c]["bp"], deg[c], order[c], fixed.get(c), self.end_width)
                  for c in self.shapes]
        fitter = Fitter(curves, base, pins, None, slope_w=self.slope_w, curv=self.curv, free_bps=free,
                        decimals=self.descs[0].precision or None, solver=self.solver)
        return fitter, fitter.run()

    def run(self, order_rounds=None):
        pins, free = self.pins()
        base = self.base(pins)
        deg = self.degrees(base)
        fixed = {c: dict(p) for c, p in self.given.items()}
        for up, low, x in self._end_gaps:
            gap = max(base[up](float(x)) - base[low](float(x)), 3.0)
            pins.append(Pin([(up, x, 1), (low, x, -1)], gap, max(gap, 20.0), "end gap %s %s" % (up, low)))
        for c, (t0, t1, _) in self.falls.items():  # falling on both sides of every breakpoint of a fall
            for b in self.bp[c]:
                if t0 < b < t1 and (b < self.bp[c][-1] or c in self.to_end):
                    for x in (b - F(1, 50), b + F(1, 50)):
                        sl = min((base[c](float(x) + 0.05) - base[c](float(x) - 0.05)) / 0.1, -0.2)
                        pins.append(self._slope_pin(c, x, sl, max(0.1, -sl / 2), "falling %s at %s" % (c, b)))
        for c, (t0, _, _) in self.falls.items():  # the top of a fall, above the values after it
            pins.append(Pin([(c, t0, 1)], base[c](float(t0)), 1.0,
                            "top %s at %s" % (c, t0)))
        fitter, missed = self._fit(base, deg, fixed, pins, free)
        for (c, end), slope in self._examples(fitter, self.ends).items():
            pins.append(self._end_slope_pin(c, end, slope))
        listed_pieces.elements(self, fitter, fixed, deg)  # listed constants and squared terms
        for c, x in self.ties:
            i = self.bp[c].index(x)
            if i in fixed.get(c, {}) or i + 1 in fixed.get(c, {}):
                continue
            lo, hi = self._interval(c, i)[0], self._interval(c, i + 1)[1]
            own = [p for p in pins if len(p.terms) == 1 and p.terms[0][0] == c and lo <= p.terms[0][1] <= hi]
            fixed.setdefault(c, {})[i] = fixed[c][i + 1] = self._joint(fitter, c, lo, hi, max(deg[c][i:i + 2]), own)
        for _ in range(order_rounds or self.rounds):
            fitter, missed = self._fit(base, deg, fixed, pins, free)
            more = fit_pins.round_pins(self, fitter, base)
            if not more:
                break
            pins += more
        self.missed = [p.name for p in missed]
        self._steps_down(fitter)
        self._exact_ends(fitter)
        return {c: [{k: p.get(k, "0") for k in COEFS} for p in pcs] for c, pcs in fitter.result.items()}

    def _steps_down(self, fitter):
        """Inside a stated fall no breakpoint steps up, however little: the
        rounding of a constant could end the fall there."""
        dp = fitter.decimals["c0"]
        for c, (t0, t1, _) in self.falls.items():
            pcs = fitter.result[c]
            for i, b in enumerate(self.bp[c]):
                if not t0 < b < t1 or i + 1 in self.given.get(c, {}):
                    continue
                up = eval_coefs(pcs[i + 1], b) - eval_coefs(pcs[i], b)
                if up > 0:
                    q = F(1, 10 ** dp)
                    pcs[i + 1]["c0"] = _lit(F(pcs[i + 1]["c0"]) - ((up / q).__ceil__()) * q, dp)

    def _onset_pins(self, fitter):
        """Where a stated reversal starts (`from`) or a free stretch starts or
        ends (`from`, `to`) off its place by more than the statement allows:
        the two rows equal there, within what the allowance gives at the
        rows' difference in slope. Only the sides a statement states are
        looked at: the order before a free stretch, the reversal after it."""
        out = []
        for s in self._st("pair_order"):
            tol, lo = F(s.get("tol", "0")), F(s["lo"])
            for e in s.get("exceptions", []):
                up, low = e["pair"]
                if up not in self.shapes or low not in self.shapes:
                    continue
                fu, fl = self._float(fitter, up), self._float(fitter, low)

                def d(x):
                    return fu(x) - fl(x)
                a, g = F(e["from"]), F(e.get("gap", tol))
                bad = []
                if e.get("reversed") and g > 0 and d(float(a + g)) >= 0:
                    bad.append((a, g))
                if not e.get("reversed") and max(g, tol) > 0 and lo < a - tol and d(float(a - max(g, tol))) < 0:
                    bad.append((a, max(g, tol)))
                if "to" in e and tol > 0 and d(float(F(e["to"]) + tol)) < 0:
                    bad.append((F(e["to"]), tol))
                for x, room in bad:
                    slope = abs(d(float(x) + 0.01) - d(float(x) - 0.01)) / 0.02
                    out.append(Pin([(up, x, 1), (low, x, -1)], 0, max(1e-4, min(0.2, 0.4 * float(room) * slope)),
                                   "onset %s %s at %s" % (up, low, float(x))))
        return out

    def _fall_count_pins(self, fitter):
        """A stated number of falling rows (`behaviour_counts` `falling`): too
        few, the rows nearest to falling (the least slope inside the window,
        on a curved piece) fall there, by 1 ft per degC; too many, the rows
        falling least rise there. A row counted by an earlier statement is
        left to it."""
        out, seen = [], set()
        for s in self._st("behaviour_counts"):
            if "falling" not in s:
                continue
            lo, hi = (float(F(x)) for x in s["window"])
            mine = [c for c in s["curves"] if c in self.shapes]
            least = {c: self._least_slope(fitter, c, lo, hi) for c in mine}
            tab = table.Table.of({c: (self.bp[c], [[F(p.get(k, "0")) for k in COEFS] for p in fitter.result[c]])
                                   for c in mine})
            runs = {c: shared.spans_falls(tab, c, F(lo), F(hi)) for c in mine}  # as the statement counts them
            falling = [c for c in mine if runs[c]]
            need = s["falling"] - len(falling)
            # a row given in full is as it is
            free = [c for c in mine if c not in seen and len(self.given.get(c, {})) < len(self.bp[c]) + 1]
            seen |= set(mine)
            told = self._told
            if need > 0:
                cands = sorted((least[c][0], c) for c in free if not runs[c] and told.get(c) != "rise"
                               and least[c][1] is not None)
                for _, c in cands[:need]:
                    told[c] = "fall"
                    out.append(self._slope_pin(c, least[c][1], -1, 0.5, "falling row %s" % c))
            elif need < 0:  # the rows falling least rise at the steepest place of each of their falls
                cands = sorted((sum(r[1] - r[3] for r in runs[c]), c) for c in free if runs[c] and told.get(c) != "fall"
                               and c not in self.falls and not self._stated_fall(c))
                for _, c in cands[:-need]:
                    told[c] = "rise"
                    for r in sorted(runs[c], key=lambda r: r[3] - r[1])[:4]:
                        out.append(self._slope_pin(c, (r[0] + r[2]) / 2, 0.5, 0.4, "rising row %s" % c))
        return out

    def _fall_cap_pins(self, fitter):
        """With the descriptor key `"fall_caps": true`: a fall larger than a
        `behaviour_counts` statement's bin `{"above": most, "count": 0}`
        allows (a row of its curves, inside its window; falls parted by a
        rise that stays below the first one's top count as one) is held
        between 35 and 85 hundredths of that size from its top in this
        round's fit to its foot and to each breakpoint where it has fallen
        more than four fifths of it (what the fit still leaves over the cap
        the lattice's `dip_knots` lifts);
        a fall a statement states (`fall`) is left to its own pins."""
        if not self.descs[0].data.get("fall_caps"):
            return []
        out = []
        for s, most, lo, hi in capped_falls(self._st("behaviour_counts")):
            mine = [c for c in s["curves"] if c in self.shapes and c not in self.falls]
            tab = table.Table.of({c: (self.bp[c], [[F(p.get(k, "0")) for k in COEFS] for p in fitter.result[c]])
                                   for c in mine})
            for c in mine:
                for t0, v0, t1, v1 in dips(shared.spans_falls(tab, c, lo, hi)):
                    if v0 - v1 <= most:
                        continue
                    for x in [t for t in self.bp[c] if t0 < t < t1] + [t1]:
                        if v0 - tab(c, x) > most * F(4, 5):
                            out.append(Pin([(c, x, 1), (c, t0, -1)], -most * F(3, 5), most / 4,
                                           "fall cap %s from %s to %s" % (c, float(t0), float(x))))
        return out

    def _stated_fall(self, c):
        """True when the row's stated values fall somewhere."""
        pts = sorted((float(F(s["x"])), float(F(s["value"]))) for s in self._st("value") if s["curve"] == c)
        return any(b[1] < a[1] for a, b in zip(pts, pts[1:]))

    def _least_slope(self, fitter, c, lo, hi, step=0.25):
        """(slope, T): the least slope of the fitted row inside [lo, hi], away
        from its breakpoints, and the place to pin it: there, or on a piece
        neither given nor a line where it can (T None: no such place)."""
        f = self._float(fitter, c)
        bp = [float(b) for b in self.bp[c]]
        least, best, best_curved = None, None, None
        given = self.given.get(c, {})
        for k in range(1, int(round((hi - lo) / step))):
            x = lo + k * step
            if any(abs(x - b) < 0.3 for b in bp):
                continue
            sl = (f(x + 0.05) - f(x - 0.05)) / 0.1
            least = sl if least is None else min(least, sl)
            if sum(1 for b in bp if b <= x) in given:
                continue
            curved = abs((f(x + 0.3) - 2 * f(x) + f(x - 0.3))) > 1e-6
            if best is None or sl < best[0]:
                best = (sl, x)
            if curved and (best_curved is None or sl < best_curved[0]):
                best_curved = (sl, x)
        place = best if best is None or best[0] < 0 or best_curved is None else best_curved
        return least, place and place[1]

    def _exact_ends(self, fitter):
        """A stated end slope exactly as written: the line's constant moved to
        keep its value at the end breakpoint."""
        dp = fitter.decimals["c0"]
        for (c, end), slope in self.ends.items():
            i = 0 if end == "first" else len(self.bp[c])
            p = fitter.result[c][i]
            if i in self.given.get(c, {}) or F(p.get("c1", "0")) == F(slope) or F(p.get("c2", "0")) != 0:
                continue
            b = self.bp[c][0] if end == "first" else self.bp[c][-1]
            p["c0"] = _lit(F(p.get("c0", "0")) + (F(p.get("c1", "0")) - F(slope)) * b, dp)
            p["c1"] = slope

    def _order_pins(self, fitter, base, margin=3.0):
        """Pins that put right the rows found out of their stated order: at
        the worst place of each pair, the gap of the base (at least margin)."""
        out = []
        for s in self._st("pair_order"):
            exc = {tuple(e["pair"]): float(F(e["from"])) - 0.5 for e in s.get("exceptions", [])}
            back = {tuple(e["pair"]): float(F(e["to"])) + 0.5 for e in s.get("exceptions", []) if "to" in e}
            lo, hi = float(F(s["lo"])), float(F(s["hi"]))
            for up, low in (tuple(p) for p in s["pairs"]):
                if up not in self.shapes or low not in self.shapes:
                    continue
                top = min(hi, exc.get((up, low), hi))
                again = back.get((up, low), hi + 1)  # a free stretch that ends: ordered again from there

                def kept(x, top=top, again=again):
                    return x <= top or again <= x <= hi
                xs = {x for x in (lo + k * 0.5 for k in range(int((hi - lo) * 2) + 1)) if kept(x)}
                xs |= {float(b) for b in self.bp[up] + self.bp[low] if lo <= b <= hi and kept(float(b))}
                fu, fl = self._float(fitter, up), self._float(fitter, low)
                last = None
                for x in sorted(xs):
                    if fu(x) - fl(x) < margin / 2 and \
                            (last is None or x - last >= 2.5):
                        gap = max(base[up](x) - base[low](x), margin)
                        out.append(Pin([(up, x, 1), (low, x, -1)], gap, gap / 2, "order %s %s at %s" % (up, low, x)))
                        last = x
        return out

    def _float(self, fitter, c):
        pcs = [[float(F(p.get("c%d" % k, "0"))) for k in range(4)] for p in fitter.result[c]]
        return _float_curve(self.bp[c], pcs)

    def _examples(self, fitter, ends):
        """Coefficient examples no given piece holds, as the end slopes of the
        free last pieces nearest to them."""
        out = {}
        for s in self._st("coef_examples"):
            if s["coef"] != "c1":
                continue
            for v in s["values"]:
                if any(F(co.get("c1", "0")) == F(v) for pcs in self.given.values() for co in pcs.values()) or \
                        F(v) in (F(x) for x in list(ends.values()) + list(out.values())):
                    continue
                cands = [(abs(F(fitter.result[c][-1].get("c1", "0")) - F(v)), c) for c in s["curves"]
                         if (c, "last") not in ends and (c, "last") not in out
                         and len(self.bp[c]) not in self.given.get(c, {}) and not slope_ruled_out(self, c, v)]
                out[(min(cands)[1], "last")] = v
        return out

    def _joint(self, fitter, c, lo, hi, d, own=()):
        """One polynomial of degree d over [lo, hi] through the fitted row
        and the row's own pins there."""
        from ..core import linalg
        m, h = (lo + hi) / 2, (hi - lo) / 2
        rows = []
        for k in range(13):
            x = lo + (hi - lo) * k / 12
            rows.append(({j: ((x - m) / h) ** j for j in range(d + 1)}, float(fitter.value(c, x)), 1.0))
        for p in own:
            x = p.terms[0][1]
            rows.append(({j: ((x - m) / h) ** j for j in range(d + 1)}, p.value, 1e3))
        a = linalg.least_squares(rows, d + 1)
        g = [sum(a[k] * _comb(k, j) * (-m) ** (k - j) / h ** k for k in range(j, d + 1)) for j in range(d + 1)]
        return {"c%d" % j: _lit(g[j], fitter.decimals["c%d" % j]) for j in range(d + 1)}

    def tables(self):
        """{chart: {curve: pieces}} for every chart designed."""
        res = self.run()
        out = {}
        for cat in self.cats:
            own = [c for g in cat["groups"] for c in g["curves"]]
            out[cat["chart"]] = {c: res[c] for c in own}
        return out


def capped_falls(statements):
    """(statement, cap, lo, hi) of each `behaviour_counts` statement that
    allows no fall above a size (a bin `{"above": cap, "count": 0}`), its
    window lo to hi."""
    for s in statements:
        caps = [F(b["above"]) for b in s.get("falls", {}).get("bins", [])
                if b.get("count") == 0 and set(b) == {"above", "count"}]
        if caps:
            lo, hi = (F(x) for x in s["window"])
            yield s, min(caps), lo, hi


def dips(runs):
    """Falls (start T, start v, end T, end v) with those that follow a rise
    staying below the top before it joined to that fall: the top, the
    lowest foot after it."""
    out = []
    for r in runs:
        if out and r[1] <= out[-1][1]:
            top = out[-1]
            out[-1] = (top[0], top[1], r[2], r[3]) if r[3] < top[3] else top
        else:
            out.append(r)
    return out


def _fall_span(s):
    """Where a stated fall starts and ends: the middles of the stated
    temperatures, or, where those coincide (a fall "just above" a
    temperature), the middles of the ranges their tolerances allow."""
    t0 = (F(s["start"][0][0]) + F(s["start"][1][0])) / 2
    t1 = (F(s["end"][0][0]) + F(s["end"][1][0])) / 2
    if t1 <= t0:
        t0 = (F(s["start"][0][0]) - F(s["start"][0][1]) + F(s["start"][1][0]) + F(s["start"][1][1])) / 2
        t1 = (F(s["end"][0][0]) - F(s["end"][0][1]) + F(s["end"][1][0]) + F(s["end"][1][1])) / 2
    return t0, t1


def _float_curve(bp, pieces):
    """A row evaluated in floats (breakpoints taking the piece above)."""
    bps = [float(b) for b in bp]
    pcs = [[float(c) for c in p] for p in pieces]

    def f(T):
        k = 0
        while k < len(bps) and not T < bps[k]:
            k += 1
        p = pcs[k]
        return p[0] + T * (p[1] + T * (p[2] + T * p[3]))
    return f


def _proportional(pts):
    """A monotone cubic through the points, in proportion beyond them (points
    of one like value taken as one, at their mean)."""
    same = {}
    for d, v in pts:
        same.setdefault(d, []).append(v)
    pts = [(d, sum(vs) / len(vs)) for d, vs in sorted(same.items())]
    if len(pts) == 1:
        (d0, v0), = pts
        return lambda d: v0 * d / d0
    f = pchip(pts)
    (d0, v0), (d1, v1) = pts[0], pts[-1]
    return lambda d: v0 * d / d0 if d < d0 else v1 * d / d1 if d > d1 else f(d)


def _comb(n, k):
    from math import comb
    return comb(n, k)


def _lit(v, dp):
    s = ("%." + str(dp) + "f") % float(v)
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s
