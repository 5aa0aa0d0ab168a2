"""The census: structural counts over a set of curves (a band, or the whole
chart), one field of the statement a count or a list the curves must have.
The fields read piece by piece between breakpoints are rules of their own
(`CENSUS_RULES`: field, rule(want, [(curve, (bp, pieces))], tab))."""
from fractions import Fraction as F

from ..core.poly import degree, extremes, num, peval, widen
from ..core.table import ends, subintervals
from .registry import kind


@kind("census")
def census(tab, s):
    """Structural counts over a set of curves (a band, or the whole chart)."""
    curves = [tab.curves[c] for c in s["curves"]]
    pieces = []
    for bp, pcs in curves:
        kept = [p for i, p in enumerate(pcs) if not (s.get("merge_equal") and i and pcs[i - 1] == p)]
        pieces += kept
    degs = [degree(p) for p in pieces]
    if "bp_union" in s:
        got = sorted({b for bp, _ in curves for b in bp})
        if got != [num(b) for b in s["bp_union"]]:
            return False, "breakpoints %s" % [float(b) for b in got]
    if "pieces" in s and len(pieces) != s["pieces"]:
        return False, "%d pieces" % len(pieces)
    for d, n in s.get("degrees", {}).items():
        if degs.count(int(d)) != n:
            return False, "%d pieces of degree %s" % (degs.count(int(d)), d)
    if "max_degree" in s and max(degs) != s["max_degree"]:
        return False, "highest degree %d" % max(degs)
    if "constant" in s:
        got = {c: pcs[0][0] for c, (bp, pcs) in zip(s["curves"], curves)
               if all(degree(p) == 0 and p == pcs[0] for p in pcs)}
        want = {e["curve"]: num(e["value"]) for e in s["constant"]}
        if got != want:
            return False, "constant %s" % {c: float(v) for c, v in got.items()}
    if "max_bp" in s:
        most = max(len(bp) for bp, _ in curves)
        if most > s["max_bp"]:
            return False, "%d breakpoints in one curve" % most
    if "sloped_ends" in s:
        got = sorted(c for c, (bp, pcs) in zip(s["curves"], curves) if degree(pcs[0]) or degree(pcs[-1]))
        if got != sorted(s["sloped_ends"]):
            return False, "sloped ends %s" % got
    if "slopes" in s:
        allowed = {num(v) for v in s["slopes"]}
        odd = sorted({p[1] for p in pieces if degree(p) == 1} - allowed)
        if odd:
            return False, "slopes %s" % [float(v) for v in odd]
    named = list(zip(s["curves"], curves))
    for field, rule in CENSUS_RULES:
        if field in s:
            ok, detail = rule(s[field], named, tab)
            if not ok:
                return False, detail
    return census_more(s, tab, curves, pieces)


def census_more(s, tab, curves, pieces):
    """The vocabulary, list and step fields of a census."""
    names = s["curves"]
    if "min_bp" in s and min(len(bp) for bp, _ in curves) < s["min_bp"]:
        return False, "%d breakpoints in one curve" % min(len(bp) for bp, _ in curves)
    if "bp_range" in s:  # the least and greatest breakpoint over the curves
        got = [min(bp[0] for bp, _ in curves if bp), max(bp[-1] for bp, _ in curves if bp)]
        if got != [num(x) for x in s["bp_range"]]:
            return False, "breakpoints from %s to %s" % (float(got[0]), float(got[1]))
    if "bp_required" in s:  # every curve breaks at each of these (and may break elsewhere too)
        want = [num(x) for x in s["bp_required"]]
        for c, (bp, _) in zip(names, curves):
            lack = [x for x in want if x not in bp]
            if lack:
                return False, "%s does not break at %s" % (c, [float(x) for x in lack])
    if "bp_grid" in s:  # every breakpoint on the grid from its start, or one of the listed others
        g = s["bp_grid"]
        start, step, off = num(g["from"]), num(g["step"]), {num(x) for x in g.get("off", [])}
        odd = sorted({b for bp, _ in curves for b in bp if b not in off and
                      (b < start or ((b - start) / step).denominator != 1)})
        if odd:
            return False, "breakpoints off the grid %s" % [float(b) for b in odd]
    if "same_neighbours" in s:
        run = s.get("run", len(curves))
        same = sum(1 for i in range(1, len(curves)) if i % run and curves[i][0] == curves[i - 1][0])
        if same != s["same_neighbours"]:
            return False, "%d neighbours share their breakpoints" % same
    if "const_values" in s:
        lo, hi = (num(v) for v in s["const_values"])
        odd = sorted({p[0] for p in pieces if degree(p) == 0 and not (p[0].denominator == 1 and lo <= p[0] <= hi)})
        if odd:
            return False, "constants %s" % [float(v) for v in odd]
    for key, k in (("c2_set", 2), ("c3_set", 3)):
        if key in s:
            allowed = {num(v) for v in s[key]}
            odd = sorted({p[k] for p in pieces if degree(p) >= 2 and p[k] != 0} - allowed)
            if odd:
                return False, "c%d %s" % (k, [float(v) for v in odd])
    if "c1_range" in s:
        lo, hi = (num(v) for v in s["c1_range"])
        odd = sorted({p[1] for p in pieces if degree(p) >= 2 and not lo <= p[1] <= hi})
        if odd:
            return False, "c1 %s" % [float(v) for v in odd]
    if "cubic_span" in s:
        w = num(s["cubic_span"])
        for c, (bp, pcs) in zip(names, curves):
            for i, p in enumerate(pcs):
                if degree(p) == 3 and not (0 < i < len(pcs) - 1 and bp[i] - bp[i - 1] == w):
                    return False, "%s: cubic piece %d" % (c, i)
    if "extent" in s:
        e = s["extent"]
        lo, hi = num(e["lo"]), num(e["hi"])
        mn = mx = None
        for c in names:
            for a, b in subintervals(tab, [c], lo, hi):
                v = extremes(tab.piece(c, (a + b) / 2), a, b)
                mn = v[0] if mn is None else min(mn, v[0])
                mx = v[1] if mx is None else max(mx, v[1])
            mn, mx = widen(mn, mx, ends(tab, c, lo, hi))
        if abs(mn - num(e["min"])) > F(1, 10 ** 4) or abs(mx - num(e["max"])) > F(1, 10 ** 4):
            return False, "extent %.5f .. %.5f" % (float(mn), float(mx))
    if "last_const" in s:
        got = sorted(c for c, (bp, pcs) in zip(names, curves) if degree(pcs[-1]) == 0)
        if got != sorted(s["last_const"]):
            return False, "constant last pieces %s" % sorted(set(got) ^ set(s["last_const"]))
    if "last_slopes" in s:
        allowed = {num(v) for v in s["last_slopes"]}
        for c, (bp, pcs) in zip(names, curves):
            if degree(pcs[-1]) != 1 or pcs[-1][1] not in allowed:
                return False, "%s: last piece %s" % (c, [float(v) for v in pcs[-1]])
    if "steps" in s:
        return census_steps(s["steps"], names, curves)
    return True, ""


def census_steps(st, names, curves):
    """Every step at a breakpoint at most tol, except the listed ones, which
    have their stated size (within listed_tol)."""
    tol, ltol = num(st["tol"]), num(st["listed_tol"])
    listed = {(e["curve"], num(e["x"])): num(e["step"]) for e in st["listed"]}
    seen = set()
    for c, (bp, pcs) in zip(names, curves):
        for i, b in enumerate(bp):
            d = peval(pcs[i + 1], b) - peval(pcs[i], b)
            want = listed.get((c, b))
            if want is None and abs(d) > tol:
                return False, "%s steps by %.6f at %s" % (c, float(d), float(b))
            if want is not None:
                seen.add((c, b))
                if abs(d - want) > ltol:
                    return False, "%s steps by %.6f at %s" % (c, float(d), float(b))
    missing = sorted(set(listed) - seen)
    if missing:
        return False, "no breakpoint for the listed steps %s" % missing[:3]
    return True, ""


# --- census fields over the pieces between breakpoints ----------------------

def _inner(named):
    """(curve, lo, hi, piece) for every piece between two breakpoints."""
    for c, (bp, pcs) in named:
        for i in range(1, len(bp)):
            yield c, bp[i - 1], bp[i], pcs[i]


def _bp_count(want, named, tab):
    """every curve has min..max breakpoints, both counts occurring."""
    counts = [len(bp) for _, (bp, _) in named]
    lo, hi = want
    return (min(counts), max(counts)) == (lo, hi), "breakpoints a curve %d..%d" % (min(counts), max(counts))


def _value_range(want, named, tab):
    """the lowest and highest value of all the curves on [lo, hi]."""
    lo, hi, tol = num(want["lo"]), num(want["hi"]), num(want["tol"])
    mn = mx = None
    for c, _ in named:
        for a, b in subintervals(tab, [c], lo, hi):
            e = extremes(tab.piece(c, (a + b) / 2), a, b)
            mn = e[0] if mn is None else min(mn, e[0])
            mx = e[1] if mx is None else max(mx, e[1])
        mn, mx = widen(mn, mx, ends(tab, c, lo, hi))
    ok = abs(mn - num(want["min"])) <= tol and abs(mx - num(want["max"])) <= tol
    return ok, "values %.5f .. %.5f" % (float(mn), float(mx))


def _cold_sloped(want, named, tab):
    got = sorted(c for c, (bp, pcs) in named if degree(pcs[0]))
    return got == sorted(want), "sloped first pieces %s" % got


def _hot_slopes(want, named, tab):
    """number of curves per slope of the last piece (linear or constant)."""
    got = {}
    for c, (bp, pcs) in named:
        p = pcs[-1]
        key = "curved" if degree(p) > 1 else p[1]
        got[key] = got.get(key, 0) + 1
    w = {num(k): n for k, n in want.items()}
    return got == w, "last slopes %s" % {str(k): n for k, n in got.items()}


def _whole_constants(want, named, tab):
    odd = [c for c, (bp, pcs) in named for p in pcs if degree(p) == 0 and p[0].denominator != 1]
    return not odd, "constant pieces not whole in %s" % odd[:3]


def _steps_over(want, named, tab):
    """exactly the listed (curve, breakpoint) pairs step by more than tol."""
    tol = num(want["tol"])
    got = sorted((c, b) for c, (bp, pcs) in named for i, b in enumerate(bp)
                 if abs(peval(pcs[i + 1], b) - peval(pcs[i], b)) > tol)
    w = sorted((c, num(x)) for c, x in want["at"])
    return got == w, "larger steps at %s" % [(c, float(b)) for c, b in got if (c, b) not in w][:4]


def _inner_linear(want, named, tab):
    """every linear piece between two breakpoints is one of the ramps
    (slope, span) or one of the listed exceptions, each of which exists."""
    ramps = {(num(a), num(b)) for a, b in want["ramps"]}
    exc = {(c, num(lo), num(hi), num(sl)) for c, lo, hi, sl in want.get("except", [])}
    seen = set()
    for c, lo, hi, p in _inner(named):
        if degree(p) != 1:
            continue
        key = (c, lo, hi, p[1])
        if key in exc:
            seen.add(key)
        elif (p[1], hi - lo) not in ramps:
            return False, "ramp %s from %s to %s in %s" % (float(p[1]), float(lo), float(hi), c)
    return seen == exc, "exceptions missing %s" % sorted(exc - seen)[:3]


def _of_degree(named, d):
    """(curve, lo, hi, piece) for every piece of degree d, None for the curve
    of one that is an end piece (unbounded)."""
    for c, (bp, pcs) in named:
        for i, p in enumerate(pcs):
            if degree(p) == d:
                yield (c, bp[i - 1], bp[i], p) if 0 < i < len(bp) else (c, None, None, p)


def _cubic_table(want, named, tab):
    """every cubic piece spans 15 between breakpoints and has the stored
    coefficients of the row of its middle m, with a whole v."""
    c3 = num(want["c3"])
    rows = {num(m): [num(x) for x in r] for m, r in want["rows"].items()}
    for c, lo, hi, p in _of_degree(named, 3):
        r = rows.get((lo + hi) / 2) if lo is not None else None
        if r is None or hi - lo != 15 or p[3] != c3 or [p[2], p[1]] != r[:2] or (p[0] - r[2]).denominator != 1:
            return False, "cubic from %s in %s" % (lo, c)
    return True, ""


def _quadratic_rule(want, named, tab):
    """every quadratic piece lies between breakpoints, spans 10 or 15 with the
    listed |c2|, is symmetric about the middle with whole values at both
    ends; it opens downward (a bump) exactly in the listed places."""
    spans = {num(k): num(v) for k, v in want["spans"].items()}
    bumps = {(c, num(lo), num(hi)) for c, lo, hi in want["bumps"]}
    got = set()
    for c, lo, hi, p in _of_degree(named, 2):
        ok = lo is not None and spans.get(hi - lo) == abs(p[2]) and p[1] == -p[2] * (lo + hi) and \
            peval(p, lo).denominator == 1
        if not ok:
            return False, "quadratic from %s in %s" % (lo, c)
        if p[2] < 0:
            got.add((c, lo, hi))
    return got == bumps, "bumps %s" % sorted((c, float(a)) for c, a, _ in got ^ bumps)[:4]


CENSUS_RULES = [("bp_count", _bp_count), ("value_range", _value_range), ("cold_sloped", _cold_sloped),
                ("hot_slopes", _hot_slopes), ("whole_constants", _whole_constants), ("steps_over", _steps_over),
                ("inner_linear", _inner_linear), ("cubic_table", _cubic_table),
                ("quadratic_rule", _quadratic_rule)]
