"""Statement kinds about a curve's own pieces: its breakpoints and sum
order, listed coefficients, continuity at the breakpoints, its end pieces
and end slopes, the piece between two breakpoints, the degree of a piece,
level ends and starts, the forms of every piece, the range of the curves'
last breakpoints."""
import re
from fractions import Fraction as F

from ..core.poly import degree, num, peval
from ..core.table import subintervals
from .registry import kind
from .shared import curve_spans, decimals, form_holds, level_start, piece_spanning, selected_piece, stated_coefs


# --- the table's own layout: breakpoints, pieces, continuity ------------------

@kind("shape")
def shape(tab, s):
    """The curve's breakpoints as listed, with `degrees` its pieces' degrees,
    its sum order and its breakpoint side (`select`: below)."""
    bp, pieces = tab.curves[s["curve"]]
    want = [num(b) for b in s["bp"]]
    if bp != want:
        return False, "breakpoints %s" % [float(b) for b in bp]
    degs = [degree(p) for p in pieces]
    if "degrees" in s and degs != s["degrees"]:
        return False, "degrees %s" % degs
    if tab.order[s["curve"]] != s["order"]:
        return False, "sum order %s" % tab.order[s["curve"]]
    if (s["curve"] in tab.below) != (s.get("select") == "below"):
        return False, "breakpoint side"
    return True, ""


@kind("piece")
def piece(tab, s):
    """The curve's piece `index` has the coefficients listed (c0..c4, 0 where left out)."""
    got = tab.curves[s["curve"]][1][s["index"]]
    want = [num(s["coefs"].get("c%d" % j, "0")) for j in range(5)]
    return got == want, "got %s" % [float(v) for v in got]


@kind("continuity")
def continuity(tab, s):
    """No curve of the list steps by more than tol at a breakpoint."""
    tol = num(s.get("tol", "0"))
    worst = F(0)
    for cid in s["curves"]:
        bp, pieces = tab.curves[cid]
        for i, b in enumerate(bp):
            worst = max(worst, abs(peval(pieces[i], b) - peval(pieces[i + 1], b)))
    return worst <= tol, "largest step %.6f" % float(worst)


@kind("joins_exact")
def joins_exact(tab, s):
    """Every step at a breakpoint is exactly 0, but where a piece beside it has
    a coefficient written with `literal_decimals` decimals or more: there it
    is at most tol."""
    long_ = s["literal_decimals"]
    tol = F(s["tol"])
    for cid in s["curves"]:
        bp, pieces = tab.curves[cid]
        for i, b in enumerate(bp):
            step = abs(peval(pieces[i], b) - peval(pieces[i + 1], b))
            written = any(decimals(v) >= long_ for p in pieces[i:i + 2] for v in p)
            if step > (tol if written else 0):
                return False, "%s steps %.6f at %s" % (cid, float(step), float(b))
    return True, ""


# --- end pieces ---------------------------------------------------------------

@kind("end_piece")
def end_piece(tab, s):
    """The first piece (below x, applies "T<x") or the last (from x,
    "T>=x") is exactly the given polynomial, and x is the end breakpoint."""
    bp, pcs = tab.curves[s["curve"]]
    want = stated_coefs(s["coefs"])
    m = re.fullmatch(r"T(<|>=|≥)(-?\d+(?:\.\d+)?)", s["applies"])
    x = F(m.group(2))
    if m.group(1) == "<":
        ok = bp and bp[0] == x and pcs[0] == want
        return bool(ok), "first piece %s below %s" % ([float(c) for c in pcs[0]], bp[:1])
    ok = bp and bp[-1] == x and pcs[-1] == want
    return bool(ok), "last piece %s from %s" % ([float(c) for c in pcs[-1]], bp[-1:])


@kind("end_slope")
def end_slope(tab, s):
    """The first or last piece is a line (or a constant) of that slope; with
    `bp`, the end breakpoint is that temperature."""
    bp, pcs = tab.curves[s["curve"]]
    first = s["end"] == "first"
    p = pcs[0] if first else pcs[-1]
    ok = p[1] == F(s["slope"]) and not any(p[2:])
    if "bp" in s:
        ok = ok and bool(bp) and (bp[0] if first else bp[-1]) == F(s["bp"])
    return ok, "%s piece %s from %s" % (s["end"], [float(v) for v in p], bp[:1] if first else bp[-1:])


@kind("end_lines_from")
def end_lines_from(tab, s):
    """Each curve's end piece (`end`: first or last) is a line or a constant
    that reaches to x: the last breakpoint at or below x (the first at or
    above it)."""
    x = F(s["x"])
    first = s["end"] == "first"
    for cid in s["curves"]:
        bp, pcs = tab.curves[cid]
        p = pcs[0] if first else pcs[-1]
        if degree(p) > 1:
            return False, "%s: %s piece of degree %d" % (cid, s["end"], degree(p))
        if bp and ((bp[0] < x) if first else (bp[-1] > x)):
            return False, "%s: %s piece from %s" % (cid, s["end"], float(bp[0] if first else bp[-1]))
    return True, ""


@kind("piece_between")
def piece_between(tab, s):
    """The piece from breakpoint lo to breakpoint hi is exactly this polynomial."""
    p = piece_spanning(tab, s)
    if p is None:
        return False, "no piece from %s to %s" % (s["lo"], s["hi"])
    return p == stated_coefs(s["coefs"]), "piece %s" % [float(v) for v in p]


@kind("piece_ending")
def piece_ending(tab, s):
    """x is a breakpoint of the curve, and the piece just below it is exactly
    this polynomial, wherever that piece starts."""
    bp, pcs = tab.curves[s["curve"]]
    x = F(s["x"])
    if x not in bp:
        return False, "no breakpoint at %s" % s["x"]
    p = pcs[bp.index(x)]
    return p == stated_coefs(s["coefs"]), "piece %s below %s" % ([float(v) for v in p], s["x"])


@kind("piece_on")
def piece_on(tab, s):
    """From lo up to hi the curve is exactly this polynomial, whatever its
    breakpoints in between (the piece may run on past either end); a null lo
    or hi: without limit that way (the first or last piece too)."""
    want = stated_coefs(s["coefs"])
    bp = tab.curves[s["curve"]][0]
    lo = F(s["lo"]) if s["lo"] is not None else min(bp[:1] + [F(s["hi"])]) - 1
    hi = F(s["hi"]) if s["hi"] is not None else max(bp[-1:] + [lo]) + 1
    for a, b in subintervals(tab, [s["curve"]], lo, hi):
        p = tab.piece(s["curve"], (a + b) / 2)
        if p != want:
            return False, "piece %s from %s" % ([float(v) for v in p], float(a))
    return True, ""


# --- breakpoints and steps -------------------------------------------------------

def _sides(tab, c, x):
    """(value of the piece below, value of the piece from) breakpoint x; away
    from a breakpoint both are the value of the piece holding x, as the proof
    reads the left limit."""
    bp, pcs = tab.curves[c]
    if F(x) not in bp:
        v = peval(tab.piece(c, F(x)), F(x))
        return v, v
    i = bp.index(F(x))
    return peval(pcs[i], F(x)), peval(pcs[i + 1], F(x))


@kind("breakpoint")
def breakpoint(tab, s):
    """At breakpoint x: the piece below gives `below`, the piece from x gives
    `above`, the step between them is `step`, each within tol."""
    lo, hi = _sides(tab, s["curve"], s["x"])
    got = {"below": lo, "above": hi, "step": hi - lo}
    for k in ("below", "above", "step"):
        if k in s and abs(got[k] - F(s[k])) > F(s["tol"]):
            return False, "%s %.5f" % (k, float(got[k]))
    return True, "step %.5f" % float(hi - lo)


@kind("steps_below")
def steps_below(tab, s):
    """Every step at a breakpoint of the curves is smaller than `limit`, but
    the listed ones (`skip`)."""
    skip = {(x["curve"], F(x["x"])) for x in s["skip"]}
    worst = F(0)
    for c in s["curves"]:
        for b in tab.curves[c][0]:
            if (c, b) not in skip:
                lo, hi = _sides(tab, c, b)
                worst = max(worst, abs(hi - lo))
    return worst < F(s["limit"]), "largest other step %.5f" % float(worst)


@kind("piece_degree")
def piece_degree(tab, s):
    """The piece from breakpoint x has this degree."""
    bp, pcs = tab.curves[s["curve"]]
    d = degree(pcs[bp.index(F(s["x"])) + 1])
    return d == s["degree"], "degree %d" % d


@kind("ends_linear")
def ends_linear(tab, s):
    """Every curve's first and last piece is a line, and no piece is above degree 2."""
    for c in s["curves"]:
        pcs = tab.curves[c][1]
        if degree(pcs[0]) != 1 or degree(pcs[-1]) != 1 or any(degree(p) > 2 for p in pcs):
            return False, c
    return True, ""


@kind("end_slope_range")
def end_slope_range(tab, s):
    """The least and greatest slope of the curves' first pieces, and of their
    last (either alone where only one is given); or (`ends`) of all their end
    pieces together."""
    first = [tab.curves[c][1][0][1] for c in s["curves"]]
    last = [tab.curves[c][1][-1][1] for c in s["curves"]]
    if "ends" in s:
        ok = (min(first + last), max(first + last)) == tuple(F(x) for x in s["ends"])
    else:
        ok = ("first" not in s or (min(first), max(first)) == tuple(F(x) for x in s["first"])) and \
            ("last" not in s or (min(last), max(last)) == tuple(F(x) for x in s["last"]))
    return ok, "first %s..%s, last %s..%s" % (float(min(first)), float(max(first)), float(min(last)), float(max(last)))


# --- the same polynomial on a set of curves -------------------------------------------

@kind("same_polynomial")
def same_polynomial(tab, s):
    """Exactly at the listed [curve, breakpoint] the pieces on both sides are
    one polynomial; or (`count`) at so many breakpoints, wherever they are."""
    got = {(c, b) for c in s["curves"] for i, b in enumerate(tab.curves[c][0])
           if tab.curves[c][1][i] == tab.curves[c][1][i + 1]}
    if "count" in s:
        return len(got) == s["count"], "%d breakpoints between one polynomial" % len(got)
    want = {(c, F(t)) for c, t in s["at"]}
    return got == want, str(sorted((c, float(b)) for c, b in got ^ want))


# --- level ends ---------------------------------------------------------------------

@kind("level_ends")
def level_ends(tab, s):
    """Each curve of `values` {curve: value} whose last piece is a constant
    holds that value there; a curve ending in a line or a curve is free."""
    for c, v in sorted(s["values"].items()):
        p = tab.curves[c][1][-1]
        if degree(p) == 0 and p[0] != F(v):
            return False, "%s ends level at %s" % (c, float(p[0]))
    return True, ""


@kind("level_starts")
def level_starts(tab, s):
    """Along each group of `groups` (a row's curves, band by band upwards),
    among the curves ending in a constant, the temperature from which each
    holds it never rises from one to the next (a curve constant at every
    temperature holds it from below any other)."""
    for g in s["groups"]:
        prev = None
        for c in g:
            t = level_start(tab, c)
            if t is False:
                continue
            if prev is not None and (t is not None and (prev[1] is None or t > prev[1])):
                return False, "%s holds its end from %s, %s from %s" % (
                    c, float(t), prev[0], "every temperature" if prev[1] is None else float(prev[1]))
            prev = (c, t)
    return True, ""


# --- every piece of the listed forms --------------------------------------------------

def _form_of(f, p, s0, s1):
    """form_holds, with `lo` and `hi` a value or a list of them, and each
    coefficient of `multiple` ({ck: m}) a whole multiple of m."""
    for key, x in (("lo", s0), ("hi", s1)):
        want = f.get(key, [])
        if key in f and x not in {None if w is None else F(w) for w in (want if isinstance(want, list) else [want])}:
            return False
    return form_holds({k: v for k, v in f.items() if k not in ("lo", "hi")}, p, s0, s1) and all(
        (p[int(k[1])] / F(m)).denominator == 1 for k, m in f.get("multiple", {}).items())


@kind("piece_forms")
def piece_forms(tab, s):
    """Every piece of `degree` that the selector `select` chooses (with
    merge_equal, neighbouring pieces of one polynomial once) is of one of
    `forms` ({match, multiple{ck: m}, lo, hi, span}); a form with `count`
    holds exactly so many of them."""
    got = [0] * len(s["forms"])
    for c in s["curves"]:
        spans = curve_spans(tab, c, s.get("merge_equal"))
        for i, (p, s0, s1) in enumerate(spans):
            if degree(p) != s["degree"] or not selected_piece(s.get("select", {}), i, len(spans), s0, s1):
                continue
            hit = [j for j, f in enumerate(s["forms"]) if _form_of(f, p, s0, s1)]
            if not hit:
                return False, "%s from %s: a piece of no listed form %s" % (
                    c, s0 if s0 is None else float(s0), [float(v) for v in p])
            for j in hit:
                got[j] += 1
    for f, n in zip(s["forms"], got):
        if "count" in f and n != f["count"]:
            return False, "%d pieces of %s" % (n, {k: v for k, v in f.items() if k != "count"})
    return True, "%s pieces of the forms" % got


# --- the degree on both sides of listed breakpoints -----------------------------------

@kind("degree_beside")
def degree_beside(tab, s):
    """At each listed [curve, breakpoint] the pieces on both sides are of
    `degree`."""
    for c, x in s["at"]:
        bp, pieces = tab.curves[c]
        i = bp.index(F(x))
        for p in (pieces[i], pieces[i + 1]):
            if degree(p) != s["degree"]:
                return False, "%s at %s: a piece of degree %d" % (c, x, degree(p))
    return True, ""


# --- the last breakpoint over a set of curves ---------------------------------------

@kind("last_breakpoint_range")
def last_breakpoint_range(tab, s):
    """Every curve's highest breakpoint lies in [min, max], exactly the
    `min_at` curves have it at min, and some curve has it at max (with
    `max_at`, exactly those)."""
    lo, hi = F(s["min"]), F(s["max"])
    last = {}
    for c in s["curves"]:
        bp = tab.curves[c][0]
        if not bp:
            return False, "%s has no breakpoint" % c
        last[c] = bp[-1]
        if not lo <= bp[-1] <= hi:
            return False, "%s ends its breakpoints at %s" % (c, float(bp[-1]))
    at_min = sorted(c for c, b in last.items() if b == lo)
    at_max = sorted(c for c, b in last.items() if b == hi)
    if at_min != sorted(s["min_at"]):
        return False, "last breakpoint at %s on %s" % (s["min"], at_min[:6])
    if not at_max or ("max_at" in s and at_max != sorted(s["max_at"])):
        return False, "last breakpoint at %s on %s" % (s["max"], at_max[:6])
    return True, ""
