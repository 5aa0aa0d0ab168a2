"""V1, flaps 0: one candidate row per band and slot, chosen by an integer
program (scipy.optimize.milp, HiGHS; Debian's Python).

x[i] = 1 when candidate i is the row of its curve; exactly one per curve.
Every statement between rows is a linear constraint over those choices:
- order statements (lighter rows against heavier ones, rows against the
  band beneath, equal stretches): candidate i of one row excludes every
  candidate of the other row with which the order fails (sampled every
  0.05 degC, on every whole degree just below it and on the statement's
  ends);
- bends across three rows (combo statements): the weighted sum of the
  chosen rows' values is linear in x;
- per band: the piece count, every breakpoint of the band in use, the
  highest degree reached, the band's lowest and highest values reached;
- the whole chart: the pieces by degree, and the number of neighbouring
  rows that share one breakpoint list.
VR's statements against V1 (VR below V1 in some row at every temperature
from the band's onset, the largest V1 - VR at 50 degC) are soft: met where
the candidates allow it, at a high price. The cost is each row's distance
to the reference table; the verifier checks the result exactly, and any
pair that fails there is excluded and the program solved again."""
from fractions import Fraction as F

import numpy as np
from scipy.optimize import Bounds, LinearConstraint, milp
from scipy.sparse import lil_matrix

from chartgen import verify
from chartgen.verify import degree
from charts import speed_f00 as sp
from charts import v1_f00_cands as cands
from charts.v1_f00_design import LAST_SLOPES, ROW_KINDS

STEP = 0.05
EPS = 1e-9
SOFT = 200.0  # price of a VR goal not met


def _merged(pcs):
    return [p for i, p in enumerate(pcs) if not (i and pcs[i - 1] == p)]


def evaluate(row, xs):
    bps = np.array([float(b) for b in row[0]])
    k = np.searchsorted(bps, xs, side="right")
    c = np.array([[float(v) for v in (list(p) + [0] * 5)[:5]] for p in row[1]])[k]
    return (((c[:, 4] * xs ** 4 + c[:, 3] * xs ** 3) + c[:, 2] * xs ** 2) + c[:, 1] * xs) + c[:, 0]


def onset_pairs(s, xs, vu, vl, ru, rl):
    """ok[a, b]: the onset crossing s holds between candidate a of its
    `over` row and b of its `under` row, on the points xs (values vu, vl)
    and at the onset and the excess's temperature."""
    x, tol, eps = float(s["at"]), float(s.get("tol", "0")), float(s.get("eps", "0.001"))
    lo, hi = float(s["lo"]), float(s["hi"])
    d = vu[:, None, :] - vl[None, :, :]
    at = np.array([x])
    d_at = np.array([evaluate(r, at)[0] for r in ru])[:, None] - np.array([evaluate(r, at)[0] for r in rl])[None, :]
    ok = np.abs(d_at) <= tol + EPS
    if s.get("side", "above") == "above":
        end = float(s.get("end", s["hi"]))
        inside = (xs >= x + eps - 1e-12) & (xs <= end + 1e-12)
        out = ((xs >= lo - 1e-12) & (xs <= x - eps + 1e-12)) | ((xs >= end + eps - 1e-12) & (xs <= hi + 1e-12))
    else:
        end = float(s.get("end", s["lo"]))
        inside = (xs >= end - 1e-12) & (xs <= x - eps + 1e-12)
        out = ((xs >= lo - 1e-12) & (xs <= end - eps + 1e-12)) | ((xs >= x + eps - 1e-12) & (xs <= hi + 1e-12))
    ok &= d[:, :, inside].min(axis=2) > EPS
    bound = np.where(out, float(s.get("allow", "0")), np.inf)
    for inv in s.get("inversions", []):
        m = (xs >= float(inv["from"]) - 1e-12) & (xs <= float(inv["to"]) + 1e-12)
        bound = np.where(m, float(inv["most"]), bound)
    ok &= (d <= bound + EPS).all(axis=2)
    e = s.get("excess")
    if e:
        ex = np.array([float(e["x"])])
        here = np.array([evaluate(r, ex)[0] for r in ru])[:, None] - np.array([evaluate(r, ex)[0] for r in rl])[None, :]
        ok &= np.abs(here - float(e["value"])) <= float(e["tol"]) + EPS
        if e.get("largest"):
            ok &= d[:, :, inside].max(axis=2) <= here + float(e["tol"]) + EPS
    return ok


class Program:
    def __init__(self, cat, cands, ref, vr, vr_cat=None, mod=None):
        if mod:
            cands = sound(cat, cands, mod)
        self.cat, self.cands = cat, cands
        self.curves = sorted(cands)
        self.index = {}
        n = 0
        for c in self.curves:
            self.index[c] = list(range(n, n + len(cands[c])))
            n += len(cands[c])
        self.n = n
        pts = set(np.round(np.arange(-50, 50 + STEP / 2, STEP), 6)) | {x - 1e-7 for x in range(-50, 51)}
        for s in cat["statements"]:
            if s["kind"] == "order":
                pts |= {float(s["lo"]), float(s["hi"])}
        self.xs = np.array(sorted(pts))
        self.vals = {c: np.array([evaluate(r, self.xs) for r in cands[c]]) for c in self.curves}
        grid = np.array([-50 + 2.5 * k for k in range(41)], dtype=float)
        self.cost = np.zeros(n)
        for c in self.curves:
            want = evaluate(ref[c], grid)
            for i, r in zip(self.index[c], cands[c]):
                self.cost[i] = float(np.abs(evaluate(r, grid) - want).sum())
        self.vr, self.vr_cat = vr, vr_cat
        self.rows, self.lo, self.hi, self.tags, self.tag = [], [], [], [], None
        self.extra = 0  # slack and helper variables after the n choices
        self.extra_cost, self.extra_int = [], []

    def _new(self, cost, integer=True):
        self.extra_cost.append(cost)
        self.extra_int.append(1 if integer else 0)
        self.extra += 1
        return self.n + self.extra - 1

    def add(self, coefs, lo, hi):
        self.tags.append(self.tag)
        self.rows.append(coefs)
        self.lo.append(lo)
        self.hi.append(hi)

    def build(self, cuts=(), missing=False):
        """missing: a listed coefficient no candidate holds is still a
        constraint (met by none, so broken in the relaxed program)."""
        self.missing = missing
        for c in self.curves:
            self.add({i: 1 for i in self.index[c]}, 1, 1)
        for s in self.cat["statements"]:
            k = s["kind"]
            self.tag = s["id"]
            if k == "order":
                self._order(s)
            elif k == "combo":
                self._combo(s)
            elif k == "census":
                self._census(s)
            elif k == "onset_crossing":
                self._onset(s)
            elif k == "coef_examples":
                self._coef(s)
        self.tag = "cut"
        for a, b in cuts:
            self.add({a: 1, b: 1}, -np.inf, 1)
        self.tag = None
        if self.vr_cat:
            self._vr_goals()

    def _order(self, s):
        u, l = s["upper"], s["lower"]
        if u not in self.vals or l not in self.vals:
            return
        m = (self.xs >= float(s["lo"]) - 1e-12) & (self.xs <= float(s["hi"]) + 1e-12)
        d = self.vals[u][:, None, m] - self.vals[l][None, :, m]
        self._exclude(u, l, d.min(axis=2) >= float(s["margin"]) - EPS)

    def _exclude(self, u, l, ok):
        """Candidate i of row u excludes every candidate of row l with which ok[i, j] fails."""
        for a, i in enumerate(self.index[u]):
            bad = [self.index[l][b] for b in np.nonzero(~ok[a])[0]]
            if len(bad) == len(self.index[l]):
                self.add({i: 1}, 0, 0)
            elif bad:
                self.add({i: 1, **{j: 1 for j in bad}}, -np.inf, 1)

    def _combo(self, s):
        coefs = {}
        for t in s["terms"]:
            x = np.array([float(t["x"])])
            w = float(t["weight"])
            for i, r in zip(self.index[t["curve"]], self.cands[t["curve"]]):
                coefs[i] = coefs.get(i, 0.0) + w * float(evaluate(r, x)[0])
        v, tol = float(s["value"]), float(s["tol"])
        self.add(coefs, v - tol - EPS, v + tol + EPS)

    def _onset(self, s):
        """A crossing with an onset between two rows: candidate i of the row
        that rises over excludes every candidate of the other with which the
        crossing fails (on the sample points and at the onset itself)."""
        u, l = s["over"], s["under"]
        if u not in self.vals or l not in self.vals:
            return
        self._exclude(u, l, onset_pairs(s, self.xs, self.vals[u], self.vals[l], self.cands[u], self.cands[l]))

    def _coef(self, s):
        """Each listed coefficient in some chosen row (where a candidate holds it)."""
        k = int(s["coef"][1])
        cs = [c for c in s["curves"] if c in self.index]
        for v in s["values"]:
            have = {i: 1 for c in cs for i, r in zip(self.index[c], self.cands[c])
                    if any(len(p) > k and p[k] == F(v) for p in r[1])}
            if have or self.missing:
                self.add(have, 1, np.inf)

    def _census(self, s):
        cs = [c for c in s["curves"] if c in self.index]
        if len(cs) != len(s["curves"]):
            return
        ids = [(c, i, r) for c in cs for i, r in zip(self.index[c], self.cands[c])]
        if "pieces" in s:
            self.add({i: len(_merged(r[1]) if s.get("merge_equal") else r[1]) for c, i, r in ids},
                     s["pieces"], s["pieces"])
        for d, n in s.get("degrees", {}).items():
            self.add({i: sum(1 for p in _merged(r[1]) if degree(p) == int(d)) for c, i, r in ids}, n, n)
        for u in s.get("bp_union", []):
            self.add({i: 1 for c, i, r in ids if F(u) in r[0]}, 1, np.inf)
        if "max_degree" in s:
            top = s["max_degree"]
            for c, i, r in ids:
                if max(degree(p) for p in r[1]) > top:
                    self.add({i: 1}, 0, 0)
            self.add({i: 1 for c, i, r in ids if max(degree(p) for p in r[1]) == top}, 1, np.inf)
        if "extent" in s:
            self._extent(s["extent"], cs)
        if "same_neighbours" in s:
            self._same(s, cs)

    def _extent(self, e, cs):
        m = (self.xs >= float(e["lo"])) & (self.xs <= float(e["hi"]))
        for key, f, side in (("min", np.min, -1), ("max", np.max, 1)):
            want = float(e[key])
            reach = {}
            for c in cs:
                got = f(self.vals[c][:, m], axis=1)
                for i, g in zip(self.index[c], got):
                    if side * (g - want) > 1e-4:
                        self.add({i: 1}, 0, 0)
                    elif abs(g - want) <= 1e-4:
                        reach[i] = 1
            self.add(reach, 1, np.inf)

    def _same(self, s, cs):
        run = s.get("run", len(cs))
        zs = {}
        for k in range(1, len(cs)):
            if not k % run:
                continue
            a, b = cs[k - 1], cs[k]
            lists = {}
            for c in (a, b):
                for i, r in zip(self.index[c], self.cands[c]):
                    lists.setdefault(tuple(r[0]), {a: [], b: []})[c].append(i)
            for key, both in lists.items():
                if both[a] and both[b]:
                    z = self._new(0.0)
                    ia, ib = {i: 1 for i in both[a]}, {i: 1 for i in both[b]}
                    self.add({z: 1, **{i: -1 for i in ia}}, -np.inf, 0)
                    self.add({z: 1, **{i: -1 for i in ib}}, -np.inf, 0)
                    self.add({z: 1, **{i: -1 for i in ia}, **{i: -1 for i in ib}}, -1, np.inf)
                    zs[z] = 1
        n = s["same_neighbours"]
        self.add(zs, n, n)

    def _vr_goals(self):
        """VR below V1 in some row at every temperature of a band from its
        onset; the largest V1 - VR exactly at 50 degC."""
        for s in self.vr_cat["statements"]:
            if s["kind"] == "cross_order" and s.get("somewhere"):
                band = int(s["curves"][0].split(".")[0][1:])
                slack = self._new(SOFT)
                x = float(s["lo"]) + 0.25
                while x <= float(s["hi"]) + 1e-9:
                    coefs = {slack: 1}
                    for slot in sp.SLOTS:
                        c = sp.cid(band, slot)
                        v = float(sp.curve_value(self.vr[c], F(x)))
                        for i, r in zip(self.index[c], self.cands[c]):
                            if float(evaluate(r, np.array([x]))[0]) > v + 1e-9:
                                coefs[i] = 1
                    self.add(coefs, 1, np.inf)
                    x += 0.25
            elif s["kind"] == "cross_largest":
                self._shortfall(s)

    def _shortfall(self, s):
        top, at = float(s["value"]), float(s["x"])
        xs = np.arange(float(s["lo"]), float(s["hi"]) + 0.125, 0.25)
        slack = self._new(SOFT)
        reach = {slack: 1}
        for c in self.curves:
            v = np.array([float(sp.curve_value(self.vr[c], F(float(x)))) for x in xs])
            for i, r in zip(self.index[c], self.cands[c]):
                d = evaluate(r, xs) - v
                if d[xs < at].max(initial=-1e9) > top - 0.01 or d.max() > top + 0.005:
                    self.add({i: 1, slack: -1}, -np.inf, 0)
                elif abs(d[xs == at][0] - top) <= 0.005:
                    reach[i] = 1
        self.add(reach, 1, np.inf)

    def relax(self, price=1000.0):
        """Every tagged constraint may be broken at a price (to find out
        which statements the candidates cannot meet together); the sheet's
        statements at 20 times our own."""
        ours = {s["id"] for s in self.cat["statements"] if s.get("origin") == "physical"}
        for k, tag in enumerate(self.tags):
            if tag and tag != "cut":
                at = price if tag in ours else 20 * price  # the sheet's own statements dearer
                up, down = self._new(at, False), self._new(at, False)
                self.rows[k] = {**self.rows[k], up: 1, down: -1}
        self.relaxed = True

    def broken(self, x):
        out = set()
        for k, (tag, coefs) in enumerate(zip(self.tags, self.rows)):
            if tag and tag != "cut":
                v = sum(c * x[i] for i, c in coefs.items() if i < self.n)
                if v < self.lo[k] - 1e-6 or v > self.hi[k] + 1e-6:
                    out.add(tag)
        return sorted(out)

    def solve(self, time_limit=600, log=print):
        nv = self.n + self.extra
        a = lil_matrix((len(self.rows), nv))
        for k, coefs in enumerate(self.rows):
            for i, v in coefs.items():
                a[k, i] = v
        cost = np.concatenate([self.cost, np.array(self.extra_cost)])
        integ = np.concatenate([np.ones(self.n), np.array(self.extra_int)])
        log("milp: %d variables, %d constraints" % (nv, len(self.rows)))
        res = milp(cost, constraints=LinearConstraint(a.tocsr(), np.array(self.lo), np.array(self.hi)),
                   integrality=integ, bounds=Bounds(0, np.where(integ > 0, 1, np.inf)),
                   options={"time_limit": time_limit, "disp": False, "mip_rel_gap": 1e-4})
        log("milp: %s, cost %s" % (res.message, res.fun))
        if res.x is None:
            return None
        pick = {}
        for c in self.curves:
            pick[c] = max(self.index[c], key=lambda i: res.x[i])
        slacks = [res.x[self.n + k] for k in range(self.extra) if self.extra_cost[k] == SOFT]
        self.x = res.x
        return pick, slacks

    def row(self, i):
        for c in self.curves:
            if i in self.index[c]:
                return c, self.cands[c][self.index[c].index(i)]


_SOUND = {}


def sound(cat, cands, mod):
    """The candidates that hold every statement about their row alone
    (checked exactly by the verifier; kept between calls)."""
    own = {}
    for s in cat["statements"]:
        if s["kind"] in ("value", "range", "monotone", "piece", "piece_on", "lowest_at") or \
                (s["kind"] in ROW_KINDS and "curve" in s):
            own.setdefault(s["curve"], []).append(s)
    out = {}
    for c, rows in cands.items():
        out[c] = []
        for r in rows:
            key = (c, repr(r))
            if key not in _SOUND:
                tab = verify.Table.of({c: r})
                _SOUND[key] = all(verify.check(s, tab, mod)[0] for s in own.get(c, []))
            if _SOUND[key]:
                out[c].append(r)
    return out


def ours(s):
    """A shape statement of our own table (not a row given by the sheet)."""
    return s["kind"] == "shape" and not s.get("given")


def choose(cat, cands, ref, vr, vr_cat, mod, rounds=8, log=print):
    """{curve: row}: the program solved, checked exactly by the verifier,
    and solved again with each failing pair excluded, until every statement
    of the catalogue but the shapes holds (or the rounds run out)."""
    cuts = set()
    best = None
    for k in range(rounds):
        prog = Program(cat, cands, ref, vr, vr_cat, mod)
        prog.build(cuts)
        got = prog.solve(log=log)
        if got is None and best is None:  # the statements cannot all be met: the least broken, for the verifier
            log("infeasible: the program with every statement breakable at a price")
            prog = Program(cat, cands, ref, vr, vr_cat, mod)
            prog.build(cuts)
            prog.relax()
            got = prog.solve(log=log)
            log("  broken: " + " ".join(prog.broken(prog.x)))
        if got is None:
            return best
        pick, slacks = got
        rows = {c: prog.row(i)[1] for c, i in pick.items()}
        tab = verify.Table.of(rows)
        fails = [s for s in cat["statements"] if not ours(s) and not verify.check(s, tab, mod)[0]]
        log("round %d: %d statements fail, VR goals unmet %d" % (k, len(fails), sum(1 for v in slacks if v > .5)))
        best = rows
        new = 0
        for s in fails:
            log("  fails %s" % s["id"])
            if s["kind"] == "order":
                cuts.add((pick[s["upper"]], pick[s["lower"]]))
                new += 1
            elif s["kind"] == "onset_crossing":
                cuts.add((pick[s["over"]], pick[s["under"]]))
                new += 1
        if not fails or not new:
            return rows
    return best


def _jobs(cat, broken, chosen):
    """The rows to build again around the chosen table, and how: each row of
    a broken order or bend near the reference; for a band's census, rows
    that use a missing breakpoint, rows of more and of fewer pieces, and
    rows that reach the band's highest (at 50 degC) or lowest value."""
    byid = {s["id"]: s for s in cat["statements"]}
    jobs = {}
    for tag in broken:
        s = byid.get(tag)
        if s is None:
            continue
        if s["kind"] == "order":
            for c in (s["upper"], s["lower"]):
                jobs.setdefault(c, []).extend(cands.NEAR)
        elif s["kind"] == "combo":
            for t in s["terms"]:
                jobs.setdefault(t["curve"], []).extend(cands.NEAR)
        elif s["kind"] == "onset_crossing":
            for c in (s["over"], s["under"]):
                jobs.setdefault(c, []).extend(cands.NEAR)
            for c, pins in _onset_pins(s, chosen):
                jobs.setdefault(c, []).extend((lam, w, "ref", (), pins) for lam, w, _, _, _ in cands.NEAR)
        elif s["kind"] == "coef_examples" and s["coef"] == "c0":
            for c, pins in _coef_pins(cat, s, chosen):
                jobs.setdefault(c, []).extend((lam, w, "ref", (), pins) for lam, w, _, _, _ in cands.NEAR)
        elif s["kind"] == "census" and len(s["curves"]) == len(sp.SLOTS):
            cs = s["curves"]
            if "bp_union" in s:
                used = {b for c in cs for b in chosen[c][0]}
                for u in s["bp_union"]:
                    if F(u) not in used:
                        for c in cs:
                            jobs.setdefault(c, []).append((F(0), 3, "ref", ((F(u), F(-8)),), ()))
            if "pieces" in s:
                for c in cs:
                    jobs.setdefault(c, []).extend([(F(-3), 3, "ref", (), ()), (F(8), 3, "ref", (), ())])
            if "extent" in s:
                e = s["extent"]
                for c in cs[:3]:
                    jobs.setdefault(c, []).append((F(0), 3, "ref", (), (("50", e["max"]),)))
                low = byid.get("v1.low16.b%d" % int(cs[0][1:6]))
                for x in sorted({low["lo"], low["hi"]}) if low else ():
                    jobs.setdefault(cs[-1], []).append((F(0), 3, "ref", (), ((x, e["min"]),)))
    return [(c, list(dict.fromkeys(b))) for c, b in sorted(jobs.items())]


def _onset_pins(s, chosen):
    """[(curve, pins)]: each row of a crossing with an onset on the grid,
    built against the other row as chosen: equal to it at the onset, apart
    by the stated excess where one is stated, at least 0.5 kt apart from
    5 degC beyond the onset on and not above it before the onset."""
    u, l, x = s["over"], s["under"], F(s["at"])
    if x.denominator != 1 or x % 5:
        return []
    lo, hi, eps = F(s["lo"]), F(s["hi"]), F(s.get("eps", "0.001"))
    above = s.get("side", "above") == "above"
    nxt, gap = (x + 5 if above else x - 5), None
    if s.get("excess"):
        nxt, gap = F(s["excess"]["x"]), F(s["excess"]["value"])
    if above:
        before, after = (lo, x - eps), (max(nxt, x + 5), F(s.get("end", s["hi"])))
    else:
        before, after = (x + eps, hi), (F(s.get("end", s["lo"])), min(nxt, x - 5))
    order = (("order", l, u, sp.dec(before[0]), sp.dec(before[1]), sp.dec(-F(s.get("allow", "0")))),
             ("order", u, l, sp.dec(after[0]), sp.dec(after[1]), "0.5"))
    out = []
    for c, other, sign in ((u, l, 1), (l, u, -1)):
        at = cands.value(chosen[other], x)
        pins = ((sp.dec(x), sp.dec(at)),)
        if gap is not None:
            pins += ((sp.dec(nxt), sp.dec(cands.value(chosen[other], nxt) + sign * gap)),)
        if all(F(v).denominator == 1 for _, v in pins):
            out.append((c, pins + order))
    return out


def _coef_pins(cat, s, chosen):
    """[(curve, pins)]: rows that could hold a missing constant term as the
    c0 of a last line from a listed step (its slope from the vocabulary, the
    knot below the breakpoint whole), pinned at 50 degC."""
    have = {p[0] for c in s["curves"] for p in chosen[c][1]}
    steps = [st for c in cat["statements"] if c["kind"] == "census" and "steps" in c
             for st in c["steps"]["listed"]]
    out = []
    for v in (F(x) for x in s["values"]):
        if v in have:
            continue
        for st in steps:
            x = F(st["x"])
            for slope in LAST_SLOPES:
                knot = v + slope * x - F(st["step"])
                if knot.denominator == 1:
                    out.append((st["curve"], (("50", sp.dec(v + slope * 50)),)))
    return out


def design(cat, seed, ref, vr, vr_cat, mod, rounds=12, log=print, keep=None, more=None):
    """{curve: row}: candidates of every row (cands.BUILDS), then rounds of
    the program with every statement breakable at a price, the rows of what
    it still breaks built again around its choice and added, until nothing
    is broken; then the exact choice (choose). more: the candidates to
    start from instead (a pool kept from an earlier run)."""
    cat = dict(cat, statements=[s for s in cat["statements"] if not ours(s) and not s.get("conflict")])
    ref = cands.ordered(cat, ref)
    pool = more or cands.candidates(cat, ref, seed, vr, [(c, cands.BUILDS) for c in sorted(ref)])
    for k in range(rounds):
        prog = Program(cat, pool, ref, vr, vr_cat, mod)
        prog.build(missing=True)
        prog.relax()
        pick, _ = prog.solve(log=log)
        broken = prog.broken(prog.x)
        if keep:
            keep(k, pool, {c: prog.row(i)[1] for c, i in pick.items()})
        log("round %d: %d statements broken" % (k, len(broken)))
        if not broken:
            break
        log("  " + " ".join(broken[:40]))
        chosen = {c: prog.row(i)[1] for c, i in pick.items()}
        added = 0
        new = cands.candidates(cat, ref, seed, vr, _jobs(cat, broken, chosen), around=chosen)
        bands = [(band, {}) for band in sorted({int(c[1:6]) for c in new})]
        for tag in broken:  # a band's highest value not reached: its heaviest row pinned there at 50 degC
            s = next(s for s in cat["statements"] if s["id"] == tag)
            if "extent" in s and len(s["curves"]) == len(sp.SLOTS):
                bands.append((int(s["curves"][0][1:6]), {0: (("50", s["extent"]["max"]),)}))
        for s in cat["statements"]:  # a missing constant term: its band built again with a row through it
            if s["id"] in broken and s["kind"] == "coef_examples" and s["coef"] == "c0":
                bands += [(int(c[1:6]), {int(c[8:]): pins}) for c, pins in _coef_pins(cat, s, chosen)]
        for c, rows in cands.chains(cat, ref, seed, vr, bands, cands.NEAR, chosen).items():
            new[c] = new.get(c, []) + rows
        for c, rows in new.items():
            for row in rows:
                if row not in pool[c]:
                    pool[c].append(row)
                    added += 1
        if not added:
            break
    return choose(cat, pool, ref, vr, vr_cat, mod, log=log)
