"""Solving the VR chart, flaps 0, as one integer program (vr_f00_milp.py):
the rows of a reference table (the seed, else the shipped table) give the
elements and the knots to stay close to; every statement of the catalogue
is a constraint. Run with /usr/bin/python3 (numpy, scipy)."""
import re
from fractions import Fraction as F

from charts import speed_f00 as sp
from charts import vr_f00_census as cen
from charts.vr_f00_seed import failures, reference, write_seed
from charts import vr_f00_statements as stm
from charts import vr_f00_milp as vmilp
from charts.vr_f00_milp import Fixed, RowVars, VrModel, cell_of, near, point, relate
from charts.vr_f00_rows import GRID, N, Row, cell_span

# Statements the program leaves out (known not to hold over the V1 table in
# use; the reason in vr_design.HELD_BACK). None at present.
LEFT_OUT = set()


def make_rows(cat, ref, frozen=()):
    given = {s["curve"] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
    given |= set(frozen)
    rows = {c: Row(c, bp, pcs, fixed=c in given) for c, (bp, pcs) in ref.items()}
    ramps = {e[0] for s in cat["statements"] if s["kind"] == "census" and "inner_linear" in s
             for e in s["inner_linear"].get("except", [])}
    for r in rows.values():
        if not r.fixed:
            r.dissolve_odd()
            if r.cid not in ramps:
                r.dissolve_off_grid()
    for s in cat["statements"]:
        if s.get("conflict") or s["kind"] not in ("end_piece", "end_slope"):
            continue
        row = rows.get(s.get("curve"))
        if row is None or row.fixed:
            continue
        if s["kind"] == "end_piece":
            _end_piece(row, s)
        else:
            _end_slope(row, s)
    for s in cat["statements"]:
        if s["kind"] == "census" and "quadratic_rule" in s:
            for cid, lo, hi in s["quadratic_rule"]["bumps"]:
                _bump(rows[cid], F(lo), F(hi))
        if s["kind"] == "census" and "inner_linear" in s:
            for cid, lo, hi, slope in s["inner_linear"].get("except", []):
                _exception(rows[cid], F(lo), F(hi), F(slope), cat)
    for s in cat["statements"]:
        if s["kind"] in ("end_piece", "piece_between") and not rows[s["curve"]].fixed:
            _pin(rows[s["curve"]], s)
        if s["kind"] == "value" and _cubic_end(s) and not rows[s["curve"]].fixed:
            e = rows[s["curve"]].elem[cell_of(F(s["x"]))]
            if e is not None:
                e.pinned = True
    for r in rows.values():
        if not r.fixed:
            r.free_dips()
    return rows


def _cubic_end(s):
    """A value off the whole knots by no more than the cubic's stored miss:
    the end of a cubic step, which the element holding it keeps."""
    v = F(s["value"])
    off = abs(v - round(v))
    return F(s.get("tol", "0")) < off <= F(str(vmilp.CUBIC_MISS))


def _pin(row, s):
    """The element holding a piece given by its literals keeps them."""
    if s["kind"] == "piece_between":
        x = (F(s["lo"]) + F(s["hi"])) / 2
    else:
        m = re.fullmatch(r"T(<|>=|≥)(-?\d+)", s["applies"])
        x = F(m.group(2)) + (-1 if m.group(1) == "<" else 1)
    e = row.elem[cell_of(x)]
    if e is not None:
        e.pinned = True


def _exception(row, lo, hi, slope, cat):
    """A listed inner ramp off the 5 degC grid: the ramp to hi, then level
    to the end of its cell (the value at hi as stated, else as it stands)."""
    for i in range(1, len(row.bp)):
        p = row.pcs[i] + [F(0)] * 5
        if row.bp[i - 1] == lo and row.bp[i] == hi and p[1] == slope and all(v == 0 for v in p[2:]):
            return
    from chartgen.verify import peval
    from charts.vr_f00_rows import piece_at
    v = sp.rnd(peval(piece_at(row.bp, row.pcs, hi), hi), 0)
    for s in cat["statements"]:
        if s["kind"] == "value" and s["curve"] == row.cid and F(s["x"]) == hi:
            v = F(s["value"])
    c = cell_of(lo)
    end = cell_span(c)[1]
    row.replace(c, c, [(lo, hi, [v - slope * hi, slope]), (hi, end, [v])])


def _end_piece(row, s):
    m = re.fullmatch(r"T(<|>=|≥)(-?\d+)", s["applies"])
    x, coefs = F(m.group(2)), sp.to_list(s["coefs"])
    if m.group(1) == "<":
        if not (row.bp and row.bp[0] == x and row.pcs[0] == coefs):
            row.replace(0, 0, [(None, x, coefs)], pinned=True)
        return
    if not (row.bp and row.bp[-1] == x and row.pcs[-1] == coefs):
        row.replace(cell_of(x), N, [(x, None, coefs)], pinned=True)


def _end_slope(row, s):
    x, slope = F(s["bp"]), F(s["slope"])
    last = row.pcs[-1] + [F(0)] * 5
    if row.bp and row.bp[-1] == x and last[1] == slope and all(v == 0 for v in last[2:]):
        return
    from chartgen.verify import peval
    from charts.vr_f00_rows import piece_at
    v = sp.rnd(peval(piece_at(row.bp, row.pcs, x - F(1, 100)), x), 0)
    row.replace(cell_of(x), N, [(x, None, [v - slope * x, slope])])


def _bump(row, lo, hi):
    from chartgen.verify import degree
    for i in range(1, len(row.bp)):
        if row.bp[i - 1] == lo and row.bp[i] == hi and degree(row.pcs[i]) == 2 and row.pcs[i][2] < 0:
            return
    w = row.knot0[GRID.index(lo)]
    w = sp.rnd(w, 0)
    depth = -F(9, 8) if hi - lo == 15 else F(-1)
    row.replace(cell_of(lo), cell_of(hi, side=-1), [(lo, hi, sp.quad_dip(lo, hi, w, depth))])


def v1_rows():
    from charts.vr_f00_props import v1_table
    tab = v1_table()
    return {c: Fixed(bp, pcs) for c, (bp, pcs) in tab.curves.items()}


def build(cat, rows, v1, left_out=(), soft=False, targets=None):
    """The program over rows; targets {degree: count} in place of the chart's
    stated pieces by degree (a window that trades pieces with other bands)."""
    m = VrModel()
    rvs = {c: RowVars(m, r) for c, r in rows.items()}
    st = {c: cen.row_structure(m, rv) for c, rv in rvs.items()}
    orders = stm.Orders(cat)
    cost = {}
    chart_deg, chart_hot = {}, {}
    band_targets = {}
    for s in cat["statements"]:
        if s.get("conflict") or s["id"] in left_out:
            continue
        named = _curves_of(s)
        if named and all(rows[c].fixed for c in named if c in rows) and len(named) < 255:
            continue  # nothing to decide
        _statement(m, s, rvs, st, v1, orders, band_targets, cost)
        if s["kind"] == "census" and len(s["curves"]) == 255:
            chart_deg.update(s.get("degrees", {}))
            chart_hot.update(s.get("hot_slopes", {}))
    if targets:
        chart_deg.update({str(d): n for d, n in targets.items()})
    for band, tg in band_targets.items():
        brvs = {s: rvs[sp.cid(band, s)] for s in sp.SLOTS}
        cen.band_census(m, band, brvs, st, tg, cost)
    stm.chart_census(m, st, chart_deg, chart_hot, soft)
    _objective(m, rvs, cost)
    return m, rvs


def _curves_of(s):
    """The VR rows a statement reads."""
    out = set()
    for f in ("curve", "upper", "lower", "a", "b"):
        if isinstance(s.get(f), str) and s[f].startswith("b") and "." in s[f]:
            out.add(s[f])
    out |= set(s.get("curves", []))
    out |= {t["curve"] for t in s.get("terms", [])}
    if s["kind"] == "entry":
        h = F(s["inputs"]["PressAltFt"])
        lo = int((h // 1000) * 1000)
        out |= {sp.cid(b, x) for b in (lo, lo + 1000) if b in sp.BANDS for x in sp.SLOTS}
    if "band" in s:
        out |= {sp.cid(int(s["band"]), x) for x in sp.SLOTS}
    if s["kind"] == "cross_largest":
        out = set()
    return out


def _statement(m, s, rvs, st, v1, orders, band_targets, cost):
    k = s["kind"]
    tol = F(s.get("tol", "0"))  # the program's cubic cells are the stored cubics already
    if k == "value":
        if not near(m, point(None, rvs[s["curve"]], F(s["x"])), F(s["value"]), tol):
            print("  cannot hold: %s" % s["id"])
    elif k == "combo":
        e = stm._sum([(F(t["weight"]), point(None, rvs[t["curve"]], F(t["x"]))) for t in s["terms"]])
        if not near(m, e, F(s["value"]), tol):
            print("  cannot hold: %s" % s["id"])
    elif k == "entry":
        e = stm._sum(stm.entry_terms(rvs, s["inputs"]))
        if not near(m, e, F(s["value"]), tol):
            print("  cannot hold: %s" % s["id"])
    elif k == "order":
        if relate(m, rvs[s["upper"]], rvs[s["lower"]], F(s["lo"]), F(s["hi"]), F(s["margin"])):
            print("  cannot hold: %s" % s["id"])
    elif k == "range":
        rv = rvs[s["curve"]]
        if "min" in s:  # a bound on one side only leaves the other open
            relate(m, rv, stm._const(s["min"]), F(s["lo"]), F(s["hi"]), 0)
        if "max" in s:
            relate(m, stm._const(s["max"]), rv, F(s["lo"]), F(s["hi"]), 0)
    elif k == "census" and len(s["curves"]) == 17:
        band = int(s["curves"][0][1:6])
        tg = band_targets.setdefault(band, {})
        tg.update({f: s[f] for f in ("bp_union", "pieces", "bp_count") if f in s})
        if "value_range" in s:
            r = s["value_range"]
            brvs = {x: rvs[sp.cid(band, x)] for x in sp.SLOTS}
            stm.value_range(m, band, brvs, st, F(r["lo"]), F(r["hi"]), F(r["min"]), F(r["max"]), F(r["tol"]))
    elif k in ("cross_order", "cross_difference", "cross_largest", "same_share"):
        _relation(m, s, rvs, v1, orders)


def _relation(m, s, rvs, v1, orders):
    p = s["kind"]
    if p == "cross_order" and not s["somewhere"]:
        lo, hi = F(s["lo"]), F(s["hi"])
        if not s["closed"]:
            hi -= F(1, 4)
        if relate(m, rvs[s["curve"]], v1[s["curve"]], lo, hi, 0):
            print("  cannot hold: %s" % s["id"])
    elif p == "cross_order":
        band = int(s["curves"][0].split(".")[0][1:])
        stm.somewhere_below(m, band, rvs, v1, F(s["lo"]), F(s["hi"]), None)
    elif p == "cross_difference":
        x = F(s["x"])
        e = stm._sum([(-1, point(None, rvs[s["curve"]], x))])
        e[None] = e.get(None, 0) + F(v1[s["curve"]](float(x))).limit_denominator(10 ** 9)
        near(m, e, F(s["value"]), F("0.004"))
    elif p == "cross_largest":
        stm.shortfall(m, rvs, v1, F(s["lo"]), F(s["hi"]), F(s["value"]), F(s["x"]))
    elif "max" in s and F(s["max"]) == 0:  # never the same over a stretch
        stm.apart(m, rvs[s["a"]], rvs[s["b"]], F(s["lo"]), F(s["hi"]), orders)
    else:
        stm.equal_share(m, rvs[s["a"]], rvs[s["b"]], F(s["lo"]), F(s["hi"]), F(s["min"]), orders)


def _objective(m, rvs, cost):
    """Close to the reference knots and kinds, smooth from row to row."""
    for c, rv in rvs.items():
        row = rv.row
        for i, v in rv.k.items():
            if m.lb[v] == m.ub[v]:
                continue
            k0 = float(sp.rnd(row.knot0[i], 0))
            d = m.var("%s.dev%d" % (c, i), 0, 100, integer=False)
            m.add({d: 1, v: -1}, lo=-k0)
            m.add({d: 1, v: 1}, lo=k0)
            cost[d] = cost.get(d, 0) + 1.0
        for j, v in enumerate(rv.shift.values()):
            d = m.var("%s.dsh%d" % (c, j), 0, 100, integer=False)
            m.add({d: 1, v: -1}, lo=0)
            m.add({d: 1, v: 1}, lo=0)
            cost[d] = cost.get(d, 0) + 1.0
        for cc, ks in rv.K.items():
            for t, v in ks.items():
                if t != row.kind0.get(cc):
                    cost[v] = cost.get(v, 0) + 0.5
    for band in sp.BANDS:
        for s in range(3, 16):
            r = [rvs[sp.cid(band, x)] for x in (s - 1, s, s + 1)]
            for i in range(N):
                if all(i in x.k for x in r):
                    d = m.var("%s.dd%d" % (r[1].cid, i), 0, 100, integer=False)
                    e = {r[0].k[i]: 1, r[1].k[i]: -2, r[2].k[i]: 1}
                    m.add({d: 1, **{v: -a for v, a in e.items()}}, lo=0)
                    m.add({d: 1, **e}, lo=0)
                    cost[d] = cost.get(d, 0) + 0.3
    m.minimize(cost)


def extract(rv, x):
    """(bp, pieces) of a solved row, equal neighbours merged."""
    row = rv.row
    if row.fixed:
        return list(row.bp), [list(p) for p in row.pcs]
    units = []
    seen = []
    for c in range(N + 1):
        e = row.elem[c]
        if e is not None:
            if not any(e is d for d in seen):
                seen.append(e)
                sv = rv.shift.get(id(e))
                sh = F(x[sv]) if sv is not None else F(0)
                units += [(a, [p[0] + sh] + list(p[1:])) for a, b, p in e.pieces]
            continue
        a, _ = cell_span(c)
        t = next(t for t, v in rv.K[c].items() if x[v] == 1)
        kl = F(x[rv.start_knot(c)])
        if t in ("Qa", "Ra"):
            span = 10 if t == "Qa" else 15
            units.append((a, sp.quad_dip(a, a + span, kl, 1 if span == 10 else F(9, 8))))
            continue
        if t == "Sa":
            units.append((a, sp.cubic_step(a + F(15, 2), kl + 1, 1)))
            continue
        if t in ("Qb", "Rb", "Rc", "Sb", "Sc"):
            continue
        s = {"C": F(0), "U": F(1, 5), "D": F(-1, 5)}[t]
        units.append((a, [kl] if s == 0 else [kl - s * a, s]))
    bps, pcs = [], []
    for a, p in units:
        p = p + [F(0)] * (5 - len(p))
        if pcs and pcs[-1] == p:
            continue
        if pcs:
            bps.append(F(a))
        pcs.append(p)
    return bps, pcs


def design(cat, time_limit=150):
    """{cid: (bp, pieces)}: the seed while it meets every statement the
    catalogue does not mark pending; else each band with a statement it
    misses solved again between its neighbours as they stand, a band alone
    and then with the band above, each new band kept only when no statement
    that held is lost. The seed is rewritten when it changes."""
    table = reference()
    pending = {s["id"] for s in cat["statements"] if s.get("pending")}
    bad = {i for i, _ in failures(cat, table)} - pending
    if not bad:
        return table
    print("  the seed misses %s: solving again" % sorted(bad))
    table = improve(cat, table, _bands_of(cat, bad), time_limit, skip=pending)
    write_seed(table)
    return table


def _bands_of(cat, ids):
    byid = {s["id"]: s for s in cat["statements"]}
    bands = set()
    for i in ids:
        cs = _curves_of(byid[i])
        bands |= {int(c[1:6]) for c in cs} if len(cs) < 255 else set()
    return sorted(bands)


def improve(cat, table, bands, time_limit=150, skip=()):
    """Windows of one and two bands solved again in turn; a window's rows
    are kept only when the statements the table misses become fewer and
    none that held is lost."""
    import os
    import time
    from charts import vr_f00_milp as vm
    vm.RESTRICT["on"] = True
    base = {i for i, _ in failures(cat, table)}
    wins = [[b] for b in bands] + [[b, b + 1000] for b in bands if b + 1000 in sp.BANDS]
    stop = time.time() + float(os.environ.get("ZARN_VR_BUDGET", "900"))
    for w in wins:
        if time.time() > stop:
            print("  time budget spent (ZARN_VR_BUDGET seconds)")
            break
        trial = lns(cat, dict(table), [w], time_limit=time_limit, soft=True, skip=skip)
        bad = {i for i, _ in failures(cat, trial)}
        if bad < base:
            print("  bands %s kept: %d statements now hold" % (w, len(base - bad)))
            table, base = trial, bad
    return table


def lns(cat, table, windows, time_limit=300, soft=True, quiet=True, skip=(), targets=None):
    """Each window of bands solved again with every other row as it stands."""
    v1 = v1_rows()
    stm.SOFT["on"] = soft
    for bands in windows:
        free = {sp.cid(b, s) for b in bands for s in sp.SLOTS}
        rows = make_rows(cat, table, frozen=set(table) - free)
        m, rvs = build(cat, rows, v1, LEFT_OUT | set(skip), soft=soft, targets=targets)
        x = m.solve(time_limit=time_limit, gap=0.01, presolve=False)
        print("  bands %s: %s (%d fixed constraints fail)" % (bands, m.message[:40], m.broken), flush=True)
        if x is None:
            continue
        for c in free:
            table[c] = extract(rvs[c], x)
        misses = [n for n, v in zip(m.names, x) if n.endswith(".miss") and v > 0.5]
        if misses:
            print("    missed: %s" % misses)
        for n in ("deg0", "deg1", "deg2", "deg3", "hot0", "hot1_5"):
            for side in ("over", "under"):
                if n + "." + side in m.names:
                    v = x[m.names.index(n + "." + side)]
                    if v > 1e-6:
                        print("    %s %s by %g" % (n, side, v))
    return table


