"""Statement kinds about values: a curve's value at a temperature, a
weighted sum of values, two curves meeting, the result of the chart's
whole procedure (`entry` and the kinds read through the chart's models),
where a curve crosses a level, where it turns, whole values on a grid,
written precision, the extent and spread of values."""
from fractions import Fraction as F

from ..core.poly import degree, extremes, num, pderiv, peval, widen
from ..core.table import ends, subintervals
from .registry import kind
from .shared import critical_points, decimals, input_grid, least_of, least_value, sample_points, stated_coefs


# --- values at a temperature: of a curve, a weighted sum, two curves meeting, a procedure ---

@kind("value")
def value(tab, s):
    """The curve's value at x, within tol."""
    tol = num(s.get("tol", "0"))
    v = tab(s["curve"], num(s["x"]))
    return abs(v - num(s["value"])) <= tol, "%.7f" % float(v)


@kind("combo")
def combo(tab, s):
    """The weighted sum of the terms' values, within tol."""
    tol = num(s.get("tol", "0"))
    v = sum(num(t["weight"]) * tab(t["curve"], num(t["x"])) for t in s["terms"])
    return abs(v - num(s["value"])) <= tol, "%.7f" % float(v)


@kind("meet")
def meet(tab, s):
    """Curves a and b take the same value at x, within tol."""
    tol = num(s.get("tol", "0"))
    x = num(s["x"])
    d = tab(s["a"], x) - tab(s["b"], x)
    return abs(d) <= tol, "difference %.5f" % float(d)


@kind("entry", needs_models=True)
def entry(tab, s, models):
    """The chart's whole procedure gives `output` = value (within tol) for the inputs."""
    tol = num(s.get("tol", "0"))
    out = models[s["procedure"]]({n: num(v) for n, v in s["inputs"].items()})
    v = out[s["output"]]
    return abs(v - num(s["value"])) <= tol, "%.7f" % float(v)


# --- crossings of a level, extremes, differences ------------------------------------------

def _quantity(tab, s, entry):
    """The pieces [(a, b, polynomial)] on [lo, hi] of an entry of s["curves"]:
    a curve (less the curve of that name of `chart`, when given) or a pair
    [a, b], a less b (b of `chart` when given); its slope with of: slope."""
    other = tab.other(s["chart"]) if "chart" in s else None
    if isinstance(entry, str):
        terms = [(tab, entry, 1)] + ([(other, entry, -1)] if other else [])
    else:
        terms = [(tab, entry[0], 1), (other or tab, entry[1], -1)]
    lo, hi = F(s["lo"]), F(s["hi"])
    cuts = sorted({lo, hi} | {b for t, c, _ in terms for b in t.curves[c][0] if lo < b < hi})
    out = []
    for a, b in zip(cuts, cuts[1:]):
        m = (a + b) / 2
        p = [sum(w * t.piece(c, m)[k] for t, c, w in terms) for k in range(5)]
        if s.get("of") == "slope":
            p = pderiv(p) + [F(0)]
        out.append((a, b, p))
    at = []
    for x in (lo, hi):  # an end on a breakpoint: the pieces the evaluator takes there
        p = [sum(w * t.piece(c, x)[k] for t, c, w in terms) for k in range(5)]
        at.append([(x, x, pderiv(p) + [F(0)] if s.get("of") == "slope" else p)])
        if out and at[-1][0][2] == out[0 if x == lo else -1][2]:
            at[-1] = []
    return at[0] + out + at[1]


def _first_reach(q, a, b):
    """The first x of [a, b] with q(x) ≥ 0 (exact up to degree 1, to about
    1e-12 above), or None."""
    if peval(q, a) >= 0:
        return a
    d = degree(q)
    if d == 0:
        return None
    if d == 1:
        x = -q[0] / q[1]
        return x if a < x <= b else None
    xs = [a + (b - a) * F(k, 400) for k in range(1, 401)]
    if d == 2 and a < -q[1] / (2 * q[2]) < b:
        xs = sorted(xs + [-q[1] / (2 * q[2])])
    prev = a
    for x in xs:
        if peval(q, x) >= 0:
            lo, hi = prev, x
            for _ in range(45):
                m = (lo + hi) / 2
                lo, hi = (lo, m) if peval(q, m) >= 0 else (m, hi)
            return hi
        prev = x
    return None


@kind("level_crossing")
def level_crossing(tab, s):
    """The first temperature of [lo, hi] at which one of `curves` (each a
    curve, or a difference, see _quantity; its value or, with of: slope, its
    slope) reaches `level` (default 0) going `direction` (up: from below to
    at least the level; down: to at most it) is `at`, within tol, and on
    `curve` when named (a pair by its first curve); with `latest`, every one
    reaches it and the last of them to do so is meant; with `stays`, from
    there to hi that curve stays at or beyond the level."""
    level, up = F(s.get("level", "0")), s.get("direction", "up") == "up"
    sign = 1 if up else -1
    late = 1 if s.get("latest") else -1
    best = None
    for e in s["curves"]:
        x = next((x for a, b, p in _quantity(tab, s, e)
                  for x in [_first_reach([sign * (c - (level if k == 0 else 0)) for k, c in enumerate(p)], a, b)]
                  if x is not None), None)
        if x is None and late > 0:
            return False, "%s never reaches %s" % (e, s.get("level", "0"))
        if x is not None and (best is None or late * (x - best[0]) > 0):
            best = (x, e if isinstance(e, str) else e[0], e)
    if best is None:
        return False, "nothing reaches %s" % s.get("level", "0")
    x, name, e = best
    ok = abs(x - F(s["at"])) <= F(s["tol"]) and s.get("curve", name) == name
    if ok and s.get("stays"):
        ok = all(extremes([sign * (c - (level if k == 0 else 0)) for k, c in enumerate(p)], max(a, x), b)[0] >= 0
                 for a, b, p in _quantity(tab, s, e) if b > x)
    return ok, "first at %.4f on %s" % (float(x), name)


@kind("extreme_at")
def extreme_at(tab, s):
    """The greatest (which: max) or least (min) value of `curve` on [lo, hi]
    lies at `at` within tol (the first such place), and with `value` is it
    within value_tol."""
    sign = 1 if s["which"] == "max" else -1
    best = None
    lo, hi = F(s["lo"]), F(s["hi"])
    spans = [(lo, lo, tab.piece(s["curve"], lo))] + \
        [(a, b, tab.piece(s["curve"], (a + b) / 2)) for a, b in subintervals(tab, [s["curve"]], lo, hi)] + \
        [(hi, hi, tab.piece(s["curve"], hi))]  # the ends as the evaluator gives them
    for a, b, p in spans:
        for x in critical_points(p, a, b):
            v = sign * peval(p, x)
            if best is None or v > best[1]:
                best = (x, v)
    x, v = best[0], sign * best[1]
    ok = abs(x - F(s["at"])) <= F(s["tol"])
    if "value" in s:
        ok = ok and abs(v - F(s["value"])) <= F(s["value_tol"])
    return ok, "%s %.4f at %.4f" % (s["which"], float(v), float(x))


@kind("difference_is")
def difference_is(tab, s):
    """a less b (b of `chart` when given) is the polynomial `coefs` within tol everywhere on [lo, hi]."""
    want = stated_coefs(s["coefs"])
    tol = F(s["tol"])
    for a, b, p in _quantity(tab, dict(s, curves=None), [s["a"], s["b"]]):
        mn, mx = extremes([x - y for x, y in zip(p, want)], a, b)
        if mn < -tol or mx > tol:
            return False, "off by %.5f on [%s, %s]" % (float(max(-mn, mx)), float(a), float(b))
    return True, ""


# --- whole values on a grid -----------------------------------------------------------------

@kind("whole_grid")
def whole_grid(tab, s):
    """Each curve a whole multiple of `unit` (default 1), within tol, at every
    multiple of `step` in its range (lo to hi, else its own lowest to highest
    breakpoint), at each temperature of `at`, and with `breakpoints` at each
    of its breakpoints in range; with `both_sides`, where such a place is a
    breakpoint, the piece below it too. Exactly the places of `exceptions`
    ([curve, x]) are not."""
    unit, tol = F(s.get("unit", "1")), F(s["tol"])
    want = {(c, F(x)) for c, x in s.get("exceptions", [])}
    got = set()
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        if "lo" in s:
            r0, r1 = F(s["lo"]), F(s["hi"])
        elif bp:
            r0, r1 = bp[0], bp[-1]
        else:
            r0, r1 = F(1), F(0)
        xs = {F(x) for x in s.get("at", [])}
        if "step" in s and r0 <= r1:
            step = F(s["step"])
            k = -((-r0) // step)
            while k * step <= r1:
                xs.add(k * step)
                k += 1
        if s.get("breakpoints"):
            xs.update(b for b in bp if r0 <= b <= r1)
        for x in xs:
            vals = [tab(c, x)]
            if s.get("both_sides") and x in bp:
                vals.append(peval(pcs[bp.index(x)], x))
            if any(abs(v / unit - round(v / unit)) * unit > tol for v in vals):
                got.add((c, x))
    return got == want, "not whole: %s" % sorted((c, float(x)) for c, x in got ^ want)[:4]


# --- spreads and common values ------------------------------------------------------------------

def _widest(tab, curves, lo, hi):
    """The greatest spread (highest less lowest curve at one temperature) on [lo, hi]."""
    return max(-least_of([(tab, b, 1), (tab, a, -1)], lo, hi) for a in curves for b in curves if a != b)


@kind("spread")
def spread(tab, s):
    """The curves lie within `max` of one another everywhere on [lo, hi]
    (the highest less the lowest at each temperature); with `min`, by at
    least that somewhere on it; with `beyond` (eps), by more than max
    somewhere on [hi, hi + eps]: the range ends at hi."""
    cs, lo, hi = s["curves"], F(s["lo"]), F(s["hi"])
    w = _widest(tab, cs, lo, hi)
    ok = ("max" not in s or w <= F(s["max"])) and ("min" not in s or w >= F(s["min"]))
    if ok and "beyond" in s:
        ok = _widest(tab, cs, hi, hi + F(s["beyond"])) > F(s["max"])
    return ok, "spread up to %.4f" % float(w)


@kind("common_value")
def common_value(tab, s):
    """At x, of the curves exactly those of each group ({value, curves})
    hold its value within tol; with `most` (and lo, hi, step), at no step
    from lo to hi do more than `most` of the curves hold one value within tol."""
    tol = F(s["tol"])
    for g in s.get("groups", []):
        x, v = F(s["x"]), F(g["value"])
        got = [c for c in s["curves"] if abs(tab(c, x) - v) <= tol]
        if sorted(got) != sorted(g["curves"]):
            return False, "%s at %s: %s" % (g["value"], s["x"], got)
    if "most" in s:
        for x in sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"])):
            vals = [tab(c, x) for c in s["curves"]]
            n = max(sum(1 for w in vals if abs(w - v) <= tol) for v in vals)
            if n > s["most"]:
                return False, "%d curves share a value at %s" % (n, float(x))
    return True, ""


# --- coefficients ------------------------------------------------------------------

@kind("precision")
def precision(tab, s):
    """Every coefficient of the curves' pieces has at most the stated
    decimals (`decimals`: {c0: n, …}, or a list of the counts allowed); an
    exception names a curve and a piece ("last" or an index in `piece`, or
    its start breakpoint in `from`, null the first) with its own decimals,
    which with `exact` are also the fewest; its `values` {ck: literal} are
    that coefficient exactly, its `near` {ck: eps} a coefficient off its
    decimals by at most eps (float noise on a short decimal)."""
    base = {k: v if isinstance(v, list) else int(v) for k, v in s["decimals"].items()}
    exc = {}
    for e in s.get("exceptions", []):
        where = ("from", None if e["from"] is None else F(e["from"])) if "from" in e else e["piece"]
        exc[(e["curve"], where)] = e
    bad = []
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            e = exc.get((c, i)) or exc.get((c, "last") if i == len(pcs) - 1 else None) or \
                exc.get((c, ("from", bp[i - 1] if i else None)))
            lim = dict(base, **({k: v if isinstance(v, list) else int(v) for k, v in e.get("decimals", {}).items()}
                                if e else {}))
            for k, n in lim.items():
                x = p[int(k[1])]
                d = decimals(x)
                if e and k in e.get("values", {}):
                    ok = x == F(e["values"][k])
                elif e and k in e.get("near", {}):
                    most = max(n) if isinstance(n, list) else n
                    ok = d > most and abs(x - round(x, most)) <= F(e["near"][k])
                elif isinstance(n, list):
                    ok = d in n
                else:
                    ok = d <= n and not (e and e.get("exact") and k in e.get("decimals", {}) and d != n)
                if not ok:
                    bad.append((c, i, k))
    return not bad, str(bad[:5])


# --- the extent of values, the lowest value -------------------------------------------

@kind("value_extent")
def value_extent(tab, s):
    """The least and the greatest value of the curves on [lo, hi], exactly
    or within `tol` where the sheet rounds them (lo = hi: at that one
    temperature)."""
    mn = mx = None
    if F(s["lo"]) == F(s["hi"]):
        vals = [tab(c, F(s["lo"])) for c in s["curves"]]
        mn, mx = min(vals), max(vals)
    for c in s["curves"]:
        for a, b in subintervals(tab, [c], F(s["lo"]), F(s["hi"])):
            e = extremes(tab.piece(c, (a + b) / 2), a, b)
            mn = e[0] if mn is None else min(mn, e[0])
            mx = e[1] if mx is None else max(mx, e[1])
        mn, mx = widen(mn, mx, ends(tab, c, F(s["lo"]), F(s["hi"])))
    tol = F(s.get("tol", "0"))
    return abs(mn - F(s["min"])) <= tol and abs(mx - F(s["max"])) <= tol, "%.5f .. %.5f" % (float(mn), float(mx))


@kind("lowest_at")
def lowest_at(tab, s):
    """The curve's lowest value on [lo, hi] (to less than tol) is reached
    from `from` to `to`, and nowhere farther than `slack` outside them."""
    m, tol, slack = least_value(tab, s["curve"], s["lo"], s["hi"]), F(s["tol"]), F(s.get("slack", "0"))
    here = least_value(tab, s["curve"], s["from"], s["to"])
    if here >= m + tol:
        return False, "lowest %.5f, from %s to %s only %.5f" % (float(m), s["from"], s["to"], float(here))
    for a, b in ((F(s["lo"]), F(s["from"]) - slack), (F(s["to"]) + slack, F(s["hi"]))):
        v = least_value(tab, s["curve"], a, b)
        if v is not None and v < m + tol:
            return False, "lowest %.5f also between %.3f and %.3f" % (float(m), float(a), float(b))
    return True, "lowest %.5f" % float(m)


# --- whole procedures -------------------------------------------------------------------

@kind("same_results", needs_models=True)
def same_results(tab, s, models):
    """Every procedure named gives the same `output` at every combination of
    the inputs (a band two charts share, read through both)."""
    combos = _combos(s["inputs"])
    for inp in combos:
        got = [models[p](dict(inp))[s["output"]] for p in s["procedures"]]
        if any(g != got[0] for g in got):
            return False, "%s at %s" % ([float(g) for g in got], {k: float(v) for k, v in inp.items()})
    return True, "%d cases" % len(combos)


def _combos(inputs):
    """Every combination of the inputs ({name: a list or {from, to, step}})."""
    combos = [{}]
    for n in inputs:
        combos = [dict(c, **{n: v}) for c in combos for v in input_grid(inputs[n])]
    return combos


@kind("result_change", needs_models=True)
def result_change(tab, s, models):
    """At each of `cases` (inputs by name) the procedure's `output` with the
    inputs of `change` set instead moves by `by` (the changed less the
    case's own), within tol (an exact figure: tol 0)."""
    run = models[s["procedure"]]
    by, tol = F(s["by"]), F(s.get("tol", "0"))
    for case in s["cases"]:
        inp = {n: F(v) for n, v in case.items()}
        d = run(dict(inp, **{n: F(v) for n, v in s["change"].items()}))[s["output"]] - run(dict(inp))[s["output"]]
        if abs(d - by) > tol:
            return False, "moves by %s at %s" % (float(d), case)
    return True, ""


@kind("result_cap", needs_models=True)
def result_cap(tab, s, models):
    """At every combination of the inputs the procedure's `output` is at most
    `cap`, and reaches it only where each input of `window` ({name: [min,
    max]}, null: unbounded) lies within its bounds."""
    run, cap = models[s["procedure"]], F(s["cap"])
    window = {n: [None if b is None else F(b) for b in w] for n, w in s["window"].items()}
    reached = 0
    for inp in _combos(s["inputs"]):
        v = run(dict(inp))[s["output"]]
        inside = all((lo is None or inp[n] >= lo) and (hi is None or inp[n] <= hi) for n, (lo, hi) in window.items())
        if v > cap or (v == cap and not inside):
            return False, "%s at %s" % (float(v), {k: float(x) for k, x in inp.items()})
        reached += v == cap
    return True, "the cap reached at %d inputs" % reached


@kind("band_not_held", needs_models=True)
def band_not_held(tab, s, models):
    """The chart procedure, called with each of `bands` (bands it does not
    hold), leaves `value` (0) in `output` (default ChartResult), writes no
    slot and calls nothing, its interpolator neither: before each call every
    ChartSlot and `output` hold the `preset`, after it the slots still do.
    The model gives the state after the call, with the procedures it called
    in `calls`. A preset equal to the value would let a chart that leaves
    `output` alone hold, so it holds nothing."""
    run, out = models[s["procedure"]], s.get("output", "ChartResult")
    preset, value = F(s["preset"]), F(s.get("value", "0"))
    if preset == value:
        return False, "the preset is the value looked for"
    for band in s["bands"]:
        after = run({"band": F(band), "OATDegC": F(15), "GrossWeightLb": F(30000),
                     "ChartSlot": [preset] * 17, out: preset})
        if after[out] != value:
            return False, "band %s: %s %s" % (band, out, float(after[out]))
        written = [k for k, v in enumerate(after["ChartSlot"]) if v != preset]
        if written:
            return False, "band %s: slots %s written" % (band, written)
        if after["calls"]:
            return False, "band %s: calls %s" % (band, after["calls"])
    return True, "%d bands" % len(s["bands"])
