"""Statement kinds that count over a set of curves: pieces by degree,
place and form, constants and coefficients, breakpoints and steps,
behaviour and frames of curves, rules for end slopes, count ranges per
group."""
from fractions import Fraction as F

from ..core.poly import degree, extremes, num, pderiv, peval
from ..core.table import subintervals
from .registry import kind
from .shared import breakpoint_steps, curve_spans, decimals, form_holds, group_count, in_bin, input_grid, piece_spanning, piece_spans, selected_piece, spans_falls, turning_points


# --- counts and complete lists over a set of curves ----------------------------------

def _degree_tally(tab, curves):
    """({degree: pieces}, pieces, breakpoints) over the curves, every piece counted."""
    got, n, nbp = {}, 0, 0
    for c in curves:
        bp, pcs = tab.curves[c]
        nbp += len(bp)
        n += len(pcs)
        for p in pcs:
            got[str(degree(p))] = got.get(str(degree(p)), 0) + 1
    return got, n, nbp


@kind("degree_counts")
def degree_counts(tab, s):
    """So many pieces of each listed degree (every piece counted), with
    `pieces` so many in all, with `breakpoints` so many breakpoints in all;
    each of `groups` ({curves, degrees, pieces}: a band of the curves, say)
    the same over its own curves."""
    for g in [s] + s.get("groups", []):
        got, n, nbp = _degree_tally(tab, g["curves"])
        ok = all(got.get(d, 0) == k for d, k in g["degrees"].items()) and n == g.get("pieces", n) and \
            nbp == g.get("breakpoints", nbp)
        if not ok:
            return False, "%d pieces, by degree %s, breakpoints %d%s" % (
                n, got, nbp, "" if g is s else " in the group of %s" % g["curves"][0])
    return True, ""


@kind("negative_constants")
def negative_constants(tab, s):
    """Exactly the listed pieces [curve, index, c0] have a negative c0."""
    want = {(c, i): F(v) for c, i, v in s["pieces"]}
    got = {(c, i): p[0] for c in s["curves"] for i, p in enumerate(tab.curves[c][1]) if p[0] < 0}
    return got == want, str({k: float(v) for k, v in got.items()})


@kind("constant_pieces")
def constant_pieces(tab, s):
    """Exactly the listed [curve, start (null: the first piece), value] are constant pieces."""
    want = {(c, F(t) if t is not None else None, F(v)) for c, t, v in s["at"]}
    got = set()
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            if degree(p) == 0:
                got.add((c, bp[i - 1] if i else None, p[0]))
    return got == want, str(got ^ want)


@kind("coef_examples")
def coef_examples(tab, s):
    """Each listed value is the coefficient `coef` of some piece of the curves
    (with `degree`, of some piece of exactly that degree)."""
    k = int(s["coef"][1])
    held = {p[k] for c in s["curves"] for p in tab.curves[c][1] if "degree" not in s or degree(p) == s["degree"]}
    missing = [v for v in s["values"] if F(v) not in held]
    return not missing, "missing %s" % missing


@kind("coef_extent")
def coef_extent(tab, s):
    """Every coefficient `coef` of the curves' pieces (with `min_degree`, of
    the pieces of at least that degree) lies within [min, max]; unless
    `reached` is false, some piece holds exactly min and some exactly max."""
    k = int(s["coef"][1])
    least = s.get("min_degree", 0)
    got = [p[k] for c in s["curves"] for p in tab.curves[c][1] if degree(p) >= least]
    lo, hi = F(s["min"]), F(s["max"])
    out = [v for v in got if not lo <= v <= hi]
    if out:
        return False, "%s outside [%s, %s]" % (float(out[0]), s["min"], s["max"])
    if s.get("reached", True) and not (lo in got and hi in got):
        return False, "from %s to %s" % (float(min(got)), float(max(got))) if got else "no piece of the degree"
    return True, ""


@kind("coef_magnitudes")
def coef_magnitudes(tab, s):
    """Each listed value is, up to its sign, one of the coefficients `coefs`
    of some piece of at least degree `min_degree` of the curves."""
    ks = [int(c[1]) for c in s["coefs"]]
    least = s.get("min_degree", 0)
    held = {abs(p[k]) for c in s["curves"] for p in tab.curves[c][1] if degree(p) >= least for k in ks}
    missing = [v for v in s["values"] if abs(F(v)) not in held]
    return not missing, "missing %s" % missing


@kind("degree_places")
def degree_places(tab, s):
    """Of the curves, exactly the listed pieces ([curve, start]) have the
    degree, or (`listed`) exactly the listed curves hold a piece of it."""
    d = s["degree"]
    got = set()
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            if degree(p) == d:
                got.add((c, bp[i - 1] if i else None) if "pieces" in s else c)
    if "pieces" in s:
        want = {(c, F(x) if x is not None else None) for c, x in s["pieces"]}
    else:
        want = set(s["listed"])
    return got == want, "degree %d at %s" % (d, sorted(str(g) for g in got ^ want)[:4])


@kind("piece_span")
def piece_span(tab, s):
    """A piece from breakpoint lo to breakpoint hi of this degree; with an `element` of `knots` (not `centred`),
    through the value at lo plus each knot at evenly spaced temperatures from lo to hi, within 0.005."""
    p = piece_spanning(tab, s)
    if p is None:
        return False, "no piece from %s to %s" % (s["lo"], s["hi"])
    if degree(p) != s["degree"]:
        return False, "degree %d" % degree(p)
    e = s.get("element", {})
    if "knots" in e and not e.get("centred"):
        lo, hi, knots = F(s["lo"]), F(s["hi"]), [F(k) for k in e["knots"]]
        step = (hi - lo) / (len(knots) - 1)
        got = [tab(s["curve"], lo + step * j) - tab(s["curve"], lo) for j in range(len(knots))]
        if any(abs(g - k) > F(1, 200) for g, k in zip(got, knots)):
            return False, "through %s" % [round(float(g), 4) for g in got]
    return True, "degree %d" % degree(p)


# --- steps and breakpoints over a set of curves ---------------------------------------

def _step_bins(tab, s):
    """step_census by bins: so many `breakpoints`; the sizes of the steps
    (zero too) counted in `bins` (any of `from`, `above`, `to`, `below`;
    with `x` and `only`, all of a bin's steps at that breakpoint, on those curves); the
    largest `largest` (within tol); with `listed` {from, steps[[curve, x,
    step]]}, the steps of at least `from` exactly those, signed, within tol."""
    steps = [(c, b, d) for c in s["curves"] for b, d in breakpoint_steps(tab, c)]
    tol = F(s.get("tol", "0"))
    if len(steps) != s.get("breakpoints", len(steps)):
        return False, "%d breakpoints" % len(steps)
    for b in s["bins"]:
        inside = [(c, x) for c, x, d in steps if in_bin(abs(d), b)]
        if len(inside) != b["count"]:
            return False, "%d steps in %s" % (len(inside), b)
        if any(("x" in b and x != F(b["x"])) or ("only" in b and c not in b["only"]) for c, x in inside):
            return False, "steps of %s elsewhere" % b
    most = max((abs(d) for _, _, d in steps), default=F(0))
    if "largest" in s and abs(most - F(s["largest"])) > tol:
        return False, "largest step %.5f" % float(most)
    if "listed" in s:
        want = {(c, F(x)): F(d) for c, x, d in s["listed"]["steps"]}
        got = {(c, b): d for c, b, d in steps if abs(d) >= F(s["listed"]["from"])}
        if set(got) != set(want) or any(abs(got[k] - want[k]) > tol for k in got):
            return False, "steps of at least %s: %s" % (s["listed"]["from"], sorted(
                (c, float(b), float(d)) for (c, b), d in got.items() if want.get((c, b)) is None or
                abs(want[(c, b)] - d) > tol)[:3] or "listed ones missing")
    return True, "%d breakpoints, largest step %.5f" % (len(steps), float(most))


@kind("step_census")
def step_census(tab, s):
    """The steps at the breakpoints of the curves: so many of each size in
    `counts` (the sizes of `at` exactly at those places, the others inside
    `window`), `tiny` below `tiny_below`, the `listed` ones apart, no other;
    with `each_group`, every group holds a step of that size. With `bins`,
    a histogram of the steps instead (_step_bins)."""
    if "bins" in s:
        return _step_bins(tab, s)
    counts, tiny, big, other = {}, 0, [], []
    lo, hi = (F(x) for x in s.get("window", ["-1000", "1000"]))
    listed = {(c, F(t)) for c, t in s.get("listed", [])}
    at = {(c, F(t)): size for size, where in s.get("at", {}).items() for c, t in where}
    where_sized = {}
    for c in s["curves"]:
        for b, d in breakpoint_steps(tab, c):
            if d == 0:
                continue
            size = abs(d)
            key = str(float(size)) if (size * 10).denominator == 1 else None
            if size < F(s["tiny_below"]):
                tiny += 1
            elif (c, b) in listed:
                big.append((c, b))
            elif (c, b) in at:
                if F(at[(c, b)]) != size:
                    other.append((c, float(b), float(d)))
                counts[at[(c, b)]] = counts.get(at[(c, b)], 0) + 1
            elif key in s["counts"] and lo <= b <= hi and key not in s.get("at", {}):
                counts[key] = counts.get(key, 0) + 1
                where_sized.setdefault(key, set()).add(c)
            else:
                other.append((c, float(b), float(d)))
    ok = counts == dict(s["counts"]) and tiny == s["tiny"] and not other and len(big) == len(listed)
    if "each_group" in s:
        e = s["each_group"]
        ok = ok and all(set(g) & where_sized.get(e["size"], set()) for g in e["groups"])
    return ok, "counts %s, tiny %d, listed %d, others %s" % (counts, tiny, len(big), other[:4])


@kind("breakpoint_count")
def breakpoint_count(tab, s):
    """Each curve has exactly `count` breakpoints."""
    bad = [c for c in s["curves"] if len(tab.curves[c][0]) != s["count"]]
    return not bad, "other counts in %s" % bad[:3]


@kind("bp_list_count")
def bp_list_count(tab, s):
    """Exactly `count` (n, or [least, most]) of the curves have exactly the
    breakpoints `bp`."""
    want = [num(b) for b in s["bp"]]
    got = [c for c in s["curves"] if tab.curves[c][0] == want]
    least, most = (s["count"], s["count"]) if isinstance(s["count"], int) else s["count"]
    return least <= len(got) <= most, "%d with these breakpoints: %s" % (len(got), got[:6])


@kind("combo_range")
def combo_range(tab, s):
    """A weighted sum of curves (`terms` [{curve, weight}]) lies within
    [min, max] at every temperature of [lo, hi], exactly; either bound may be
    left out. Spacing rules between rows ("slot 1 above slot 2 by 0.43 to 0.47
    of the mean step") are such sums."""
    lo, hi = F(s["lo"]), F(s["hi"])
    terms = [(t["curve"], F(t["weight"])) for t in s["terms"]]
    mn = mx = None
    for a, b in subintervals(tab, [c for c, _ in terms], lo, hi) or [(lo, hi)]:
        m = (a + b) / 2
        poly = [F(0)] * 5
        for c, w in terms:
            poly = [p + w * q for p, q in zip(poly, tab.piece(c, m))]
        e = extremes(poly, a, b)
        mn = e[0] if mn is None else min(mn, e[0])
        mx = e[1] if mx is None else max(mx, e[1])
    for x in (lo, hi):  # an end on a breakpoint takes the piece beyond it
        v = sum(w * tab(c, x) for c, w in terms)
        mn, mx = min(mn, v), max(mx, v)
    ok = ("min" not in s or mn >= F(s["min"])) and ("max" not in s or mx <= F(s["max"]))
    return ok, "%.5f .. %.5f" % (float(mn), float(mx))


@kind("piece_vocabulary")
def piece_vocabulary(tab, s):
    """Every piece of the curves against a speed chart's stated vocabulary:
    constant pieces whole knots within [plateau_min, plateau_max]; every
    piece whole knots at its finite bounds within bound_tol; no step between
    pieces above `largest`, which occurs exactly at `largest_at`; bounded
    rises of slope `rise` over `rise_span`, bounded falls of slope `fall`
    over whole `fall_step`s up to `fall_max` (but the excepted curves); the
    curves of `one_feature` (but the excepted) with at most one piece not
    level; `common_count` linear pieces of the `common_slopes`."""
    tol, largest = F(s["bound_tol"]), F(s["largest"])
    at = {(c, F(x)) for c, x in s["largest_at"]}
    common = {F(v) for v in s["common_slopes"]}
    one = set(s["one_feature"]) - set(s["one_feature_except"])
    n_common = 0
    for cid in s["curves"]:
        bp, pcs = tab.curves[cid]
        moving = 0
        for i, p in enumerate(pcs):
            d = degree(p)
            moving += d > 0
            if d == 0 and (p[0].denominator != 1 or not F(s["plateau_min"]) <= p[0] <= F(s["plateau_max"])):
                return False, "%s: plateau %s" % (cid, float(p[0]))
            for x in ([bp[i - 1]] if i else []) + ([bp[i]] if i < len(bp) else []):
                v = peval(p, x)
                if abs(v - round(v)) > tol:
                    return False, "%s: %s kt at %s" % (cid, float(v), float(x))
            if i:
                step = abs(peval(p, bp[i - 1]) - peval(pcs[i - 1], bp[i - 1]))
                if step > largest or (step == largest) != ((cid, bp[i - 1]) in at):
                    return False, "%s: mismatch %s at %s" % (cid, float(step), float(bp[i - 1]))
            if d == 1:
                n_common += p[1] in common
            if d != 1 or i == 0 or i == len(pcs) - 1:
                continue
            span = bp[i] - bp[i - 1]
            if p[1] > 0 and cid not in s["rise_except"] and (p[1] != F(s["rise"]) or span != F(s["rise_span"])):
                return False, "%s: rise of slope %s over %s degC" % (cid, float(p[1]), float(span))
            if p[1] < 0 and cid not in s["fall_except"] and (
                    p[1] != F(s["fall"]) or span % F(s["fall_step"]) or span > F(s["fall_max"])):
                return False, "%s: fall of slope %s over %s degC" % (cid, float(p[1]), float(span))
        if cid in one and moving > 1:
            return False, "%s: %d pieces that are not level" % (cid, moving)
    return n_common == s["common_count"], "%d linear pieces of the common slopes" % n_common


# --- behaviour counts, turning pieces and curve frames ------------------------------

def _bp(x):
    return None if x is None else F(x)


@kind("behaviour_counts")
def behaviour_counts(tab, s):
    """Inside the window: `falling` curves fall over some stretch, `rising`
    never fall; the curves of `rise_everywhere` never fall, those of
    `fall_somewhere` do; `falls`: the falling stretches counted in `bins`,
    the largest `most` (within tol), those of at least `within.from` inside
    one of its windows, those of at least `listed.from` exactly the listed
    [curve, t0, t1, v0, v1] (within tol); `turning`: so many pieces (of
    `degree`, but the `except` [curve, start]) turn inside their span, only
    on curves of `only`. A step alone is no fall."""
    lo, hi = (F(x) for x in s["window"])
    runs = {c: spans_falls(tab, c, lo, hi, True, True) for c in s["curves"]}
    falling = [c for c in s["curves"] if runs[c]]
    if "falling" in s and len(falling) != s["falling"]:
        return False, "%d curves fall" % len(falling)
    if "rising" in s and len(s["curves"]) - len(falling) != s["rising"]:
        return False, "%d curves never fall" % (len(s["curves"]) - len(falling))
    bad = [c for c in s.get("rise_everywhere", []) if runs[c]] + \
        [c for c in s.get("fall_somewhere", []) if not runs[c]]
    if bad:
        return False, "against the stated rise or fall: %s" % bad[:3]
    f = s.get("falls")
    if f:
        all_runs = [(c, r) for c in s["curves"] for r in runs[c]]
        tol = F(f.get("tol", "0"))
        for b in f.get("bins", []):
            n = sum(1 for _, r in all_runs if in_bin(r[1] - r[3], b))
            if n != b["count"]:
                return False, "%d falls in %s" % (n, b)
        if "most" in f:
            most = max((r[1] - r[3] for _, r in all_runs), default=F(0))
            if abs(most - F(f["most"])) > tol:
                return False, "largest fall %.4f" % float(most)
        if "within" in f:
            w = f["within"]
            for c, r in all_runs:
                if r[1] - r[3] >= F(w["from"]) and not any(
                        F(a) - tol <= r[0] and r[2] <= F(b) + tol for a, b in w["windows"]):
                    return False, "%s falls from %.3f to %.3f" % (c, float(r[0]), float(r[2]))
        if "listed" in f:
            want = [(c, [F(x) for x in rest]) for c, *rest in f["listed"]["falls"]]
            for c, r in all_runs:
                if r[1] - r[3] < F(f["listed"]["from"]):
                    continue
                got = [r[0], r[2], r[1], r[3]]
                hit = next((k for k, (wc, wv) in enumerate(want)
                            if wc == c and all(abs(x - y) <= tol for x, y in zip(got, wv))), None)
                if hit is None:
                    return False, "%s falls from %.3f (%.3f) to %.3f (%.3f), not listed" % (
                        c, float(r[0]), float(r[1]), float(r[2]), float(r[3]))
                want.pop(hit)
            if want:
                return False, "listed falls not found: %s" % want[0][0]
    t = s.get("turning")
    if t:
        skip = {(c, _bp(x)) for c, x in t.get("except", [])}
        where = [(c, i) for c in s["curves"] for i, s0, _, a, b in piece_spans(tab, c, lo, hi)
                 if ("degree" not in t or degree(tab.curves[c][1][i]) == t["degree"]) and
                 (c, s0) not in skip and turning_points(tab.curves[c][1][i], a, b)]
        if len(where) != t["count"] or ("only" in t and any(c not in t["only"] for c, _ in where)):
            return False, "%d turning pieces, on %s" % (len(where), sorted({c for c, _ in where})[:4])
    return True, "%d of %d curves fall" % (len(falling), len(s["curves"]))


@kind("extrema")
def extrema(tab, s):
    """The turning points of the curves' pieces inside the window (the slope
    changes sign strictly inside the piece's span), with `beyond` only those
    more than that beyond both ends of the span: each listed [curve, start
    bp, end bp (null: an end piece), "minimum"|"maximum", T, value, optional
    [the piece's own values at its two ends]] is one (T within t_tol, values
    within tol); with `complete` (the default) there
    is no other; `counts` {minimum: n, maximum: n}; with `degree`, only
    the pieces of that degree."""
    lo, hi = (F(x) for x in s["window"])
    beyond = F(s["beyond"]) if "beyond" in s else None
    got = []
    for c in s["curves"]:
        for i, s0, s1, a, b in piece_spans(tab, c, lo, hi):
            p = tab.curves[c][1][i]
            if "degree" in s and degree(p) != s["degree"]:
                continue
            for x, kind_ in turning_points(p, a, b):
                v = peval(p, x)
                if beyond is not None:
                    sign = 1 if kind_ == "maximum" else -1
                    if not all(sign * (v - peval(p, e)) > beyond for e in (a, b)):
                        continue
                got.append((c, s0, s1, kind_, x, v, peval(p, a), peval(p, b)))
    counts = {}
    for g in got:
        counts[g[3]] = counts.get(g[3], 0) + 1
    if any(counts.get(k, 0) != n for k, n in s.get("counts", {}).items()):
        return False, "turning points %s" % counts
    tol, t_tol = F(s.get("tol", "0")), F(s.get("t_tol", "0"))
    left = list(got)
    for c, s0, s1, kind_, x, v, *ends in s.get("listed", []):
        hit = next((g for g in left if g[:4] == (c, _bp(s0), _bp(s1), kind_) and
                    abs(g[4] - F(x)) <= t_tol and abs(g[5] - F(v)) <= tol and
                    all(abs(e - F(w)) <= tol for e, w in zip(g[6:], ends[0] if ends else []))), None)
        if hit is None:
            return False, "no %s of %s at %s" % (kind_, c, x)
        left.remove(hit)
    if s.get("complete", True) and "listed" in s and left:
        g = left[0]
        return False, "%s %s at %.5f (%.5f) not listed" % (g[0], g[3], float(g[4]), float(g[5]))
    return True, "%d turning points" % len(got)


@kind("curve_frames")
def curve_frames(tab, s):
    """Each [curve, first bp, last bp, pieces] (null: not stated): the
    curve's lowest and highest breakpoint and its number of pieces."""
    for c, first, last, n in s["frames"]:
        bp, pcs = tab.curves[c]
        if (first is not None and (not bp or bp[0] != F(first))) or \
                (last is not None and (not bp or bp[-1] != F(last))) or (n is not None and len(pcs) != n):
            return False, "%s: %s .. %s, %d pieces" % (c, bp[:1], bp[-1:], len(pcs))
    return True, ""


# --- counts per vocabulary item, count ranges per group, grid pairs -------------------

@kind("form_counts")
def form_counts(tab, s):
    """So many pieces of the curves (with merge_equal, neighbouring pieces of
    one polynomial once) of each form of `forms` ({degree, match{ck: value or
    [values]}, lo, hi, span, count}); with `complete`, every piece of a
    degree the forms name is of one of them."""
    pieces = [x for c in s["curves"] for x in curve_spans(tab, c, s.get("merge_equal"))]
    for f in s["forms"]:
        n = sum(1 for x in pieces if form_holds(f, *x))
        if n != f["count"]:
            return False, "%d pieces of %s" % (n, {k: v for k, v in f.items() if k != "count"})
    if s.get("complete"):
        degs = {f["degree"] for f in s["forms"]}
        odd = [x for x in pieces if degree(x[0]) in degs and not any(form_holds(f, *x) for f in s["forms"])]
        if odd:
            return False, "a piece of no listed form: %s" % [float(v) for v in odd[0][0]]
    return True, ""


@kind("count_ranges")
def count_ranges(tab, s):
    """Over `groups` (lists of curves, a band each, or one curve each):
    for each key of `ranges` ("pieces", "breakpoints", or degrees "0", "2,3")
    the least and the greatest count of a group are [min, max]; a null side
    leaves that side free and the other a bound only."""
    for key, (mn, mx) in s["ranges"].items():
        got = [group_count(tab, g, key, s.get("merge_equal")) for g in s["groups"]]
        lo, hi = min(got), max(got)
        if mn is not None and mx is not None:
            ok = (lo, hi) == (int(mn), int(mx))
        else:
            ok = (mn is None or lo >= int(mn)) and (mx is None or hi <= int(mx))
        if not ok:
            return False, "%s from %d to %d" % (key, lo, hi)
    return True, ""


@kind("grid_pairs")
def grid_pairs(tab, s):
    """At `count` of the pairs [upper, lower] times the temperatures of
    `grid` ({from, to, step}) the lower curve is `diff` above the upper (within
    tol); with `total`, so many pairs and temperatures in all."""
    diff, tol = F(s["diff"]), F(s.get("tol", "0"))
    ts = input_grid(s["grid"])
    n = sum(1 for u, w in s["pairs"] for t in ts if abs(tab(w, t) - tab(u, t) - diff) <= tol)
    total = len(s["pairs"]) * len(ts)
    return n == s["count"] and total == s.get("total", total), "%d of %d" % (n, total)


# --- degrees by place --------------------------------------------------------------

@kind("placement")
def placement(tab, s):
    """Degrees by place: for each rule of `rules` ({select, degrees, counts,
    count, listed{pieces[[curve, start]], degrees}}) the curves' pieces the
    selector chooses are each of one of `degrees` (the listed ones of theirs),
    so many of each degree of `counts`, `count` in all."""
    for r in s["rules"]:
        listed = {(c, None if t is None else F(t)) for c, t in r.get("listed", {}).get("pieces", [])}
        chosen, bad = [], None
        for c in s["curves"]:
            bp, pcs = tab.curves[c]
            for i, p in enumerate(pcs):
                s0, s1 = (bp[i - 1] if i else None), (bp[i] if i < len(bp) else None)
                if not selected_piece(r.get("select", {}), i, len(pcs), s0, s1):
                    continue
                chosen.append(degree(p))
                allowed = r["listed"]["degrees"] if (c, s0) in listed else r.get("degrees")
                listed.discard((c, s0))
                if allowed is not None and degree(p) not in allowed and bad is None:
                    bad = (c, s0, degree(p))
        if bad:
            return False, "%s from %s of degree %d" % (bad[0], bad[1] if bad[1] is None else float(bad[1]), bad[2])
        if listed:
            return False, "listed pieces not chosen: %s" % sorted(listed, key=str)[:2]
        got = {str(d): chosen.count(d) for d in set(chosen)}
        if any(got.get(d, 0) != n for d, n in r.get("counts", {}).items()) or len(chosen) != r.get("count", len(chosen)):
            return False, "%d chosen, by degree %s" % (len(chosen), got)
    return True, ""


# --- end-slope rules -----------------------------------------------------------------

def _within(x, rng, tol):
    """x inside [min, max] (a null side free), widened by tol."""
    return (rng[0] is None or x >= F(rng[0]) - tol) and (rng[1] is None or x <= F(rng[1]) + tol)


@kind("end_slope_rule")
def end_slope_rule(tab, s):
    """The `end` piece (first or last) of every curve but the excepted is a
    line (or a constant) whose slope is a multiple of `multiple` and inside
    `slope` [min, max]; its value at `whole_at` ("bp": its end breakpoint, or
    a temperature) a whole number (within whole_tol); its slope less the
    slope of the neighbouring piece at the end breakpoint at most
    `next_within` either way and inside `next_diff` [min, max] (bounds within tol)."""
    tol = F(s.get("tol", "0"))
    first = s["end"] == "first"
    for c in s["curves"]:
        if c in s.get("except", []):
            continue
        bp, pcs = tab.curves[c]
        p = pcs[0] if first else pcs[-1]
        if degree(p) > 1:
            return False, "%s: the %s piece is of degree %d" % (c, s["end"], degree(p))
        k = p[1]
        if "multiple" in s and (k / F(s["multiple"])).denominator != 1:
            return False, "%s: slope %s" % (c, float(k))
        if "slope" in s and not _within(k, s["slope"], tol):
            return False, "%s: slope %s" % (c, float(k))
        if "whole_at" in s:
            x = (bp[0] if first else bp[-1]) if s["whole_at"] == "bp" else F(s["whole_at"])
            v = peval(p, x)
            if abs(v - round(v)) > F(s.get("whole_tol", "0")):
                return False, "%s: %s at %s" % (c, float(v), float(x))
        if "next_within" in s or "next_diff" in s:
            if not bp:
                return False, "%s has no neighbouring piece" % c
            x, q = (bp[0], pcs[1]) if first else (bp[-1], pcs[-2])
            d = k - peval(pderiv(q), x)
            if ("next_within" in s and abs(d) > F(s["next_within"]) + tol) or \
                    ("next_diff" in s and not _within(d, s["next_diff"], tol)):
                return False, "%s: slope %s against %s beside it" % (c, float(k), float(k - d))
    return True, ""


# --- rows by their counts -------------------------------------------------------------

@kind("count_within")
def count_within(tab, s):
    """Exactly `count` (n, or [least, most] where the sheet says "most") of
    the `groups` (lists of curves) have a count of `key` ("pieces",
    "breakpoints" or degrees, as `count_ranges`) from `within` [least, most]."""
    lo, hi = (int(x) for x in s["within"])
    n = sum(1 for g in s["groups"] if lo <= group_count(tab, g, s["key"], s.get("merge_equal")) <= hi)
    least, most = (s["count"], s["count"]) if isinstance(s["count"], int) else s["count"]
    return least <= n <= most, "%d groups" % n


# --- coefficient sets and median counts ---------------------------------------------

@kind("coef_set")
def coef_set(tab, s):
    """Every coefficient `coef` of the curves' pieces (with `min_degree`, of
    those of at least that degree) is, up to its sign, a whole multiple of one
    of `multiples` or one of `values`; each of `except` ({curve, from: the
    breakpoint the piece starts at, null the first piece, value}) has exactly
    that coefficient instead."""
    k = int(s["coef"][1])
    steps, values = [F(x) for x in s.get("multiples", [])], {abs(F(x)) for x in s.get("values", [])}
    listed = {(e["curve"], None if e["from"] is None else F(e["from"])): F(e["value"]) for e in s.get("except", [])}
    seen = set()
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            at = (c, bp[i - 1] if i else None)
            if at in listed:
                seen.add(at)
                if p[k] != listed[at]:
                    return False, "%s from %s: c%d %s" % (c, at[1], k, float(p[k]))
            elif degree(p) >= s.get("min_degree", 0) and abs(p[k]) not in values and \
                    not any((p[k] / m).denominator == 1 for m in steps):
                return False, "%s: c%d %s" % (c, k, float(p[k]))
    missing = sorted(set(listed) - seen, key=str)
    return not missing, "no piece %s" % missing[:2] if missing else ""


@kind("decimal_share")
def decimal_share(tab, s):
    """Of the curves' pieces (with `min_degree`, those of at least that
    degree; the pieces of `except` [curve, the breakpoint the piece starts
    at, null the first] left out) the number whose coefficient `coef` has at
    most `decimals` decimals lies within `count` [least, most] (a null side
    free): "mostly one decimal" is more than half of them."""
    k, most = int(s["coef"][1]), int(s["decimals"])
    skip = {(c, None if x is None else F(x)) for c, x in s.get("except", [])}
    n = total = 0
    for c in s["curves"]:
        bp, pcs = tab.curves[c]
        for i, p in enumerate(pcs):
            if (c, bp[i - 1] if i else None) in skip or degree(p) < s.get("min_degree", 0):
                continue
            total += 1
            n += decimals(p[k]) <= most
    lo, hi = s["count"]
    return (lo is None or n >= int(lo)) and (hi is None or n <= int(hi)), "%d of %d" % (n, total)


@kind("count_median")
def count_median(tab, s):
    """The median over `groups` (lists of curves) of each group's count of
    `key` (as count_ranges counts it) is `median`: the middle count, or the
    mean of the two middle ones for an even number of groups."""
    got = sorted(group_count(tab, g, s["key"], s.get("merge_equal")) for g in s["groups"])
    n = len(got)
    med = F(got[n // 2]) if n % 2 else F(got[n // 2 - 1] + got[n // 2], 2)
    return med == F(s["median"]), "median %s" % float(med)
