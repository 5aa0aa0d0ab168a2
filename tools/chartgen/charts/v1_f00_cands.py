"""V1, flaps 0: candidate rows for the selection of v1_f00_select.

Each row is built several times by the shortest path of v1_f00_design, on
its own statements only (telling values, ranges, end pieces, VR above it):
the cost of a piece is its distance to a reference row (the reference
table, sampled every 2.5 degC from -50 to 50 degC), and the breakpoint price
and the knot window vary from one build to the next, which gives rows of
several piece counts. The order and bend between rows are left to the
selection. The rows of the table the design starts from are candidates too.
Standard library only; the rows are built in a few processes."""
import os
from fractions import Fraction as F
from multiprocessing import Pool

from chartgen.verify import peval
from charts import speed_f00 as sp
from charts import v1_f00_design as design

PIN = 1000.0  # weight of a stated value in the reference
SMOOTH = 4.0  # weight of the bend across rows against the distance, in the reference
REF_GRID = [-50 + 2.5 * k for k in range(41)]
# (breakpoint price, knot window, reference): the builds of every row
BUILDS = [(F(lam), w, start, (), ()) for lam, w, start in
          ((-1, 3, "ref"), (0, 3, "ref"), (1, 3, "ref"), (3, 3, "ref"), (6, 3, "ref"), (0, 6, "ref"), (3, 6, "ref"),
           (0, 3, "seed"), (3, 3, "seed"))]
NEAR = [(F(lam), w, "ref", (), ()) for lam, w in ((0, 3), (2, 3), (0, 6), (4, 6))]
FALLBACK = [(F(0), 9, "ref", (), ()), (F(0), 14, "ref", (), ())]  # only while no row is found
DEGREE_PRICE = (0, 0, F(1, 2), F(1, 4))
WORKERS = int(os.environ.get("ZARN_V1_WORKERS", "3"))

_state = {}


def _init(cat, ref, seed, vr, around=None):
    plan = design.Plan(cat, None)
    for c, curve in vr.items():
        plan.fbuilt[design.VR + c] = design.fcurve(curve)
    for c, curve in (around or {}).items():
        plan.fbuilt[c] = design.fcurve(curve)
    _state.update(plan=plan, ref=ref, seed=seed, around=around)


def _span_cost(ref_row):
    vals = {x: float(sp.curve_value(ref_row, F(x))) for x in REF_GRID}

    def span(p, a, b):
        a, b = float(a), float(b)
        q = [float(c) for c in (list(p) + [0] * 4)[:4]]
        return sum(abs(((q[3] * x ** 3 + q[2] * x ** 2) + q[1] * x) + q[0] - v) for x, v in vals.items()
                   if a <= x < b)
    return span


def _build(c, build, built):
    """One row of curve c, (breakpoints, pieces) or None: the shortest path
    against the rows `built` (floats), near the reference or the seed."""
    plan = _state["plan"]
    lam, window, which, at, pins = build
    if c in plan.given:
        return None
    pinned = [_pinned(c, p) for p in pins]
    ctx = design.Ctx(c, plan.by_curve.get(c, []) + pinned, built)
    start = _state["ref"][c] if which == "ref" else _state["seed"].get(c)
    if start is None:
        return None
    memo = {}

    def base(x):
        if x not in memo:
            memo[x] = round(sp.curve_value(start, x))
        return memo[x]
    band = int(c[1:6])
    opts = plan.opts.get(c, {"first_slope": F(0)})
    prices = design.Prices(lam, DEGREE_PRICE, dict(at))
    for _ in range(6):
        got = design.build_row(ctx, plan.unions[band], base, opts, prices, window, plan.tops[band],
                               span=_span_cost(start))
        if not got or len(got[0]) <= 12:
            break
        prices = design.Prices(prices.bp + 2, prices.deg, prices.at)
    return (list(got[0]), [list(p) for p in got[1]]) if got and len(got[0]) <= 12 else None


def _pinned(c, pin):
    """A pin of a build as a statement: (x, value) a value of the row, or
    ("order", upper, lower, lo, hi, margin) an order against a row built."""
    if pin[0] == "order":
        _, up, low, lo, hi, margin = pin
        return {"kind": "order", "upper": up, "lower": low, "lo": lo, "hi": hi, "margin": margin}
    return {"kind": "value", "curve": c, "x": pin[0], "value": pin[1], "tol": "0"}


def _rows_of(job):
    """Every distinct row built for curve c (the seed's row first, when it
    holds); builds: (breakpoint price, window, start, {breakpoint: extra
    price}, ((x, value) pinned...)); against the rows around it (the
    table of the workers) or only VR."""
    c, builds, around = job
    plan = _state["plan"]
    if c in plan.given:
        return c, [plan.given[c]]
    built = {k: v for k, v in plan.fbuilt.items() if k != c and (around or k.startswith(design.VR))}
    out = []
    seed = _state["seed"].get(c)
    if seed and design.holds(design.Ctx(c, plan.by_curve.get(c, []), built), seed):
        out.append(seed)
    for build in builds + FALLBACK:
        if build in FALLBACK and out:
            break
        row = _build(c, build, built)
        if row and row not in out:
            out.append(row)
    return c, out


def _chain(job):
    """The rows of one band built again from the heaviest down and from the
    lightest up, each against the rows built before it (the band's rows as
    built here, the other bands as in the table of the workers), once per
    build."""
    band, builds, pins = job
    plan = _state["plan"]
    out = {}
    for build, slots in [(b, s) for b in builds for s in (sp.SLOTS, sp.SLOTS[::-1])]:
        fb = {k: v for k, v in plan.fbuilt.items() if not k.startswith(sp.cid(band, 0)[:6])}
        for slot in slots:
            c = sp.cid(band, slot)
            got = _build(c, build[:4] + (pins.get(slot, ()),), fb)
            row = got or (plan.given.get(c) or _state["around"][c])
            fb[c] = design.fcurve(row)
            if got and got not in out.setdefault(c, []):
                out[c].append(got)
    return out


def chains(cat, ref, seed, vr, bands, builds, around):
    """{curve: [rows]}: the bands built again as chains around the table;
    bands: [(band, {slot: ((x, value) pinned...)})]."""
    with Pool(WORKERS, initializer=_init, initargs=(cat, ref, seed, vr, around)) as pool:
        got = pool.map(_chain, [(band, builds, pins) for band, pins in bands], chunksize=1)
    return {c: rows for part in got for c, rows in part.items()}


def candidates(cat, ref, seed, vr, jobs, around=None):
    """{curve: [(breakpoints, pieces)...]} for jobs [(curve, builds)]; with
    `around`, each row is built against every other row of that table."""
    with Pool(WORKERS, initializer=_init, initargs=(cat, ref, seed, vr, around)) as pool:
        return dict(pool.map(_rows_of, [(c, b, around is not None) for c, b in jobs], chunksize=2))


def value(row, x):
    return peval(row[1][sum(1 for b in row[0] if not x < b)], x)


def _pav(vals, w):
    """The falling sequence nearest vals in weights w (pool-adjacent-violators)."""
    blocks = []
    for v, wi in zip(vals, w):
        blocks.append([v, wi, 1])
        while len(blocks) > 1 and blocks[-2][0] < blocks[-1][0]:
            v2, w2, n2 = blocks.pop()
            v1, w1, n1 = blocks[-1]
            blocks[-1] = [(v1 * w1 + v2 * w2) / (w1 + w2), w1 + w2, n1 + n2]
    return [v for v, wi, n in blocks for _ in range(n)]


def _fit(vals, w):
    return _pav(_smooth(vals, SMOOTH, w), w)


def _smooth(vals, mu, w):
    """argmin sum w (v - vals)^2 + mu sum (second difference of v)^2."""
    n = len(vals)
    a = [[float(w[i]) if i == j else 0.0 for j in range(n)] for i in range(n)]
    for k in range(1, n - 1):
        d = {k - 1: 1.0, k: -2.0, k + 1: 1.0}
        for i, di in d.items():
            for j, dj in d.items():
                a[i][j] += mu * di * dj
    b = [v * wi for v, wi in zip(vals, w)]
    for i in range(n):  # Gaussian elimination (the matrix is positive definite)
        for r in range(i + 1, n):
            f = a[r][i] / a[i][i]
            for j in range(i, n):
                a[r][j] -= f * a[i][j]
            b[r] -= f * b[i]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (b[i] - sum(a[i][j] * x[j] for j in range(i + 1, n))) / a[i][i]
    return x


def ordered(cat, ref):
    """The reference table with its heavy rows smoothed across weight (SMOOTH)
    and ordered in weight wherever a weight-order statement binds the pair:
    on every 2.5 degC of -50 to 50, each run of rows between two listed pairs is made falling (nearest in
    the least-squares sense); rows as linear pieces between those points."""
    bound = {(s["upper"], s["lower"]) for s in cat["statements"] if s["id"].startswith("v1.wt.")}
    stated = {}
    for s in cat["statements"]:  # stated end pieces
        if s["kind"] == "end_piece":
            u, above = F(s["applies"][3:] if s["applies"][1] == ">" else s["applies"][2:]), s["applies"][1] == ">"
            for x in REF_GRID:
                if (F(x) >= u) == above:
                    stated[(s["curve"], x)] = float(peval(sp.to_list(s["coefs"]), F(x)))
    for s in cat["statements"]:  # a stated value off the grid holds at the grid points beside it
        if s["kind"] == "value" and -50 <= float(s["x"]) <= 50:
            x = float(s["x"])
            for g in {2.5 * (x // 2.5), 2.5 * -(-x // 2.5)}:
                if g == x or (s["curve"], g) not in stated:
                    stated[(s["curve"], g)] = float(s["value"])
    out = dict(ref)
    for band in sp.BANDS:
        heavy = [sp.cid(band, s) for s in range(11)]
        vals = {c: [stated.get((c, x), float(sp.curve_value(ref[c], F(x)))) for x in REF_GRID] for c in heavy}
        wts = {c: [PIN if (c, x) in stated else 1.0 for x in REF_GRID] for c in heavy}
        new = {c: [] for c in heavy}
        for k in range(len(REF_GRID)):
            run = [heavy[0]]
            for a, b in zip(heavy, heavy[1:]):
                if (a, b) not in bound:
                    _put(new, run, _fit([vals[c][k] for c in run], [wts[c][k] for c in run]))
                    run = []
                run.append(b)
            _put(new, run, _fit([vals[c][k] for c in run], [wts[c][k] for c in run]))
        for c in heavy:
            out[c] = _polyline(new[c])
    return out


def _put(new, run, vals):
    for c, v in zip(run, vals):
        new[c].append(v)


def _polyline(vals):
    xs = [F(x) for x in REF_GRID]
    ys = [F(v).limit_denominator(1000) for v in vals]
    pcs = [[ys[0], F(0), F(0), F(0)]]
    for (a, ya), (b, yb) in zip(zip(xs, ys), zip(xs[1:], ys[1:])):
        s = (yb - ya) / (b - a)
        pcs.append([ya - s * a, s, F(0), F(0)])
    pcs.append(list(pcs[-1]))
    return xs, pcs
