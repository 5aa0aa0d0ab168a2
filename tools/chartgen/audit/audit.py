#!/usr/bin/env python3
"""Checks a hand-read ledger of a speed chart's statements against the
shipped generated table, exactly, with nothing of the chart generator.

    python3 tools/chartgen/audit/audit.py LEDGER.jsonl TABLE.inc [--all] [--json] [--with=NAME=OTHER.inc]

A table may be several files joined with '+', and FILE@BAND takes one band
of a file (the 6000-ft band that a lower and an upper chart share).

Prints one line per statement the table does not hold (with the values
found); --all prints the held ones too; --json prints one JSON object a
check instead; --with names another chart's table
for statements that compare the two. Exit status 1 when any fails.
"""

from fractions import Fraction as F
import json
import math
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pw  # noqa: E402

LO, HI = F(-50), F(50)


# ----------------------------------------------------------------- helpers

def fr(x):
    return F(str(x))


def tol_of(v):
    """A stated value holds when the table's value rounds to it at the
    stated number of decimals, and at least to two decimals."""
    s = str(v)
    d = len(s.split(".")[1]) if "." in s else 0
    return F(1, 2 * 10 ** max(d, 2))


def near(x, v):
    v = fr(v)
    t = tol_of(v if isinstance(v, str) else v)
    return v - t <= x < v + t


def near_s(x, vs):
    """x rounds to the stated figure vs (half a unit of its last decimal,
    and at least of the second; both ends included)."""
    return abs(x - fr(vs)) <= tol_of(vs)


def near_digits(x, vs):
    """a temperature stated as vs (its own decimals only)."""
    s_ = str(vs)
    d = len(s_.split(".")[1]) if "." in s_ else 0
    return abs(x - fr(vs)) <= F(1, 2 * 10 ** d)


def close(x, v, a):
    """a stated figure: to two decimals at least (the default), or to the
    figure's own last decimal: `"digits": "own"` within half a unit of it,
    both ends included; `"digits": "half_up"` as the value rounds half up (a
    value given to the nearest foot: 9343.5 is not 9343)."""
    mode = a.get("digits")
    if mode == "own":
        return near_digits(x, v)
    if mode == "half_up":
        return fr(v) - own_tol(v) <= x < fr(v) + own_tol(v)
    return near_s(x, str(v))


def fmt(x):
    if isinstance(x, F):
        if x.denominator == 1:
            return str(x.numerator)
        return ("%.6f" % float(x)).rstrip("0").rstrip(".")
    if isinstance(x, (list, tuple)):
        return "[" + ", ".join(fmt(y) for y in x) + "]"
    return str(x)


def fmt_poly(p):
    terms = []
    for k, c in enumerate(p):
        if c == 0 and k > 0:
            continue
        terms.append(fmt(c) + ("" if k == 0 else "·T" if k == 1 else "·T%s" % "²³⁴"[k - 2]))
    return " + ".join(terms)


def rng(given):
    """[a, b] inclusive integer range or explicit list."""
    if isinstance(given, dict):
        return list(range(given["from"], given["to"] + 1, given.get("step", 1)))
    return list(given)


def temp(band, t):
    if t == "isa":
        return F(15) - F("0.00198") * band
    return fr(t)


class Ctx:
    def __init__(self, bands, orders, others=None):
        self.bands = bands
        self.orders = orders
        self.others = others or {}

    def curve(self, band, slot):
        return self.bands[band][slot]

    def merged(self, band, slot):
        return self.bands[band][slot].merged()

    def all(self):
        for b in sorted(self.bands):
            for s, c in enumerate(self.bands[b]):
                yield b, s, c


def census(ctx, merge):
    counts = {}
    for b, s, c in ctx.all():
        cc = c.merged() if merge else c
        for p in cc.polys:
            d = pw.degree(p)
            counts[d] = counts.get(d, 0) + 1
    return counts


def pieces_of_degree(ctx, degrees):
    for b, s, c in ctx.all():
        for i, p in enumerate(c.polys):
            if pw.degree(p) in degrees:
                yield b, s, i, p, c


# ------------------------------------------------------------------ checks
# Each returns (held, found-text).

def k_bands_held(ctx, a):
    got = sorted(ctx.bands)
    return got == a["bands"], "bands %s" % got


def k_slots_per_band(ctx, a):
    bad = {b: len(v) for b, v in ctx.bands.items() if len(v) != a["slots"]}
    return not bad, "bands with another slot count: %s" % bad


def k_bp_count(ctx, a):
    bad = [(b, s, len(c.bps)) for b, s, c in ctx.all()
           if not a["min"] <= len(c.bps) <= a["max"]]
    counts = [len(c.bps) for _, _, c in ctx.all()]
    return not bad, "breakpoints per curve %d..%d; outside: %s" % (
        min(counts), max(counts), bad[:10])


def k_bp_ascending(ctx, a):
    bad = [(b, s) for b, s, c in ctx.all()
           if any(x >= y for x, y in zip(c.bps, c.bps[1:]))]
    return not bad, "not strictly ascending: %s" % bad


def k_degree_max(ctx, a):
    bad = [(b, s, i, pw.degree(p)) for b, s, c in ctx.all()
           for i, p in enumerate(c.polys) if pw.degree(p) > a["max"]]
    return not bad, "pieces above degree %d: %s" % (a["max"], bad[:10])


def k_bp_vocabulary(ctx, a):
    grid = set(fr(x) for x in rng(a["grid"]))
    odd = {int(b): fr(v) for b, v in a["odd"].items()}
    bad, used = [], set()
    for b, s, c in ctx.all():
        for x in c.bps:
            if x in grid:
                continue
            if odd.get(b) == x:
                used.add(b)
                continue
            bad.append((b, s, fmt(x)))
    unused = sorted(set(odd) - used)
    return not bad and not unused, "off-vocabulary breakpoints %s; odd value never used at bands %s" % (
        bad[:12], unused)


def k_neighbour_lists_shared(ctx, a):
    pairs = [(b, s, s + 1) for b in sorted(ctx.bands) for s in range(len(ctx.bands[b]) - 1)
             if ctx.bands[b][s].bps == ctx.bands[b][s + 1].bps]
    return len(pairs) == a["count"], "%d neighbouring pairs share a list: %s" % (len(pairs), pairs)


def k_any_lists_shared(ctx, a):
    seen, dup = {}, []
    for b, s, c in ctx.all():
        key = tuple(c.bps)
        if key in seen:
            dup.append((seen[key], (b, s)))
        else:
            seen[key] = (b, s)
    return len(dup) == a["count"], "%d curves repeat an earlier list: %s" % (len(dup), dup[:12])


def k_constant_values(ctx, a):
    vals = sorted(set(p[0] for _, _, _, p, _ in pieces_of_degree(ctx, {0})))
    notwhole = [fmt(v) for v in vals if v.denominator != 1]
    ok = not notwhole and ("min" not in a or (vals[0] == fr(a["min"]) and vals[-1] == fr(a["max"])))
    return ok, "constants %s..%s; not whole: %s" % (fmt(vals[0]), fmt(vals[-1]), notwhole[:10])


def _coeff_set(ctx, degrees, idx):
    out = {}
    for b, s, i, p, c in pieces_of_degree(ctx, set(degrees)):
        v = p[idx] if idx < len(p) else F(0)
        out.setdefault(v, []).append((b, s, i))
    return out


def k_coeff_set(ctx, a):
    got = _coeff_set(ctx, a["degrees"], a["coeff"])
    want = set(fr(x) for x in a["set"])
    extra = {fmt(v): got[v][:3] for v in sorted(got) if v not in want}
    missing = [fmt(v) for v in sorted(want) if v not in got]
    ok = not extra and (a.get("mode") == "subset" or not missing)
    return ok, "values outside the list: %s; listed but absent: %s" % (extra, missing)


def k_coeff_range(ctx, a):
    got = _coeff_set(ctx, a["degrees"], a["coeff"])
    lo, hi = min(got), max(got)
    ok = lo == fr(a["min"]) and hi == fr(a["max"])
    return ok, "range %s..%s (at %s and %s)" % (fmt(lo), fmt(hi), got[lo][:2], got[hi][:2])


def k_cubic_span(ctx, a):
    bad = []
    for b, s, i, p, c in pieces_of_degree(ctx, {3}):
        if i == 0 or i == len(c.bps):
            bad.append((b, s, i, "end piece"))
        elif c.bps[i] - c.bps[i - 1] != a["width"]:
            bad.append((b, s, i, fmt(c.bps[i - 1]), fmt(c.bps[i])))
    return not bad, "cubic pieces not spanning %s: %s" % (a["width"], bad[:12])


def k_c0_occurs(ctx, a):
    c0 = set(p[0] for _, _, c in ctx.all() for p in c.polys)
    missing = [v for v in a["values"] if fr(v) not in c0]
    return not missing, "absent constants: %s" % missing


def k_literal_forms(ctx, a):
    bad = []
    for form in a["forms"]:
        lit = fr(form["literal"])
        near_v = F(form["near_num"], form["near_den"])
        for b, s, c in ctx.all():
            for i, p in enumerate(c.polys):
                for k, x in enumerate(p):
                    for sign in (1, -1):
                        if abs(x - sign * near_v) < F(form["within"]) and x != sign * lit:
                            bad.append((b, s, i, k, fmt(x)))
    return not bad, "other spellings: %s" % bad[:10]


def k_census(ctx, a):
    got = census(ctx, a["merge_adjacent"])
    want = {int(k): v for k, v in a["counts"].items()}
    ok = all(got.get(d, 0) == n for d, n in want.items()) and set(got) <= set(want)
    return ok, "by degree %s (without merging %s)" % (dict(sorted(got.items())),
                                                   dict(sorted(census(ctx, False).items())))


def k_band_bp_union(ctx, a):
    b = a["band"]
    got = sorted(set(x for c in ctx.bands[b] for x in c.bps))
    gotm = sorted(set(x for c in ctx.bands[b] for x in c.merged().bps))
    want = [fr(x) for x in a["bps"]]
    return got == want, "band %d uses %s; missing %s, extra %s (after merging equal pieces: extra %s, missing %s)" % (
        b, fmt(got), fmt([x for x in want if x not in got]), fmt([x for x in got if x not in want]),
        fmt([x for x in gotm if x not in want]), fmt([x for x in want if x not in gotm]))


def k_band_pieces(ctx, a):
    b = a["band"]
    m = sum(len(c.merged().polys) for c in ctx.bands[b])
    raw = sum(len(c.polys) for c in ctx.bands[b])
    got = m if a.get("merge", True) else raw
    return got == a["pieces"], "band %d: %d pieces merged, %d as stored" % (b, m, raw)


def k_band_max_degree(ctx, a):
    b = a["band"]
    d = max(pw.degree(p) for c in ctx.bands[b] for p in c.polys)
    return d == a["degree"], "band %d highest degree %d" % (b, d)


def _band_extremes(ctx, b, t0, t1, a=None):
    """(lowest, slot, T) and (highest, slot, T) of a band over [t0, t1] (at
    t0 alone when t1 is not above it), the marks `a` names left out."""
    lo = hi = None
    for s, c in enumerate(ctx.bands[b]):
        if a is not None and _is_mark(c, a):
            continue
        mn, tmn, mx, tmx = c.extremes(t0, t1) if t1 > t0 else (c(t0), t0, c(t0), t0)
        if lo is None or mn < lo[0]:
            lo = (mn, s, tmn)
        if hi is None or mx > hi[0]:
            hi = (mx, s, tmx)
    return lo, hi


def k_band_value_range(ctx, a):
    b = a["band"]
    lo, hi = _band_extremes(ctx, b, LO, HI)
    ok = near_s(lo[0], a["min"]) and near_s(hi[0], a["max"])
    return ok, "band %d: %s (slot %d at %s) to %s (slot %d at %s)" % (
        b, fmt(lo[0]), lo[1], fmt(lo[2]), fmt(hi[0]), hi[1], fmt(hi[2]))


def k_values(ctx, a):
    """values at (band, T) for the listed slots (`digits: own`: see close)."""
    bad = []
    for band in rng(a["bands"]) if "bands" in a else [a["band"]]:
        t = temp(band, a["T"])
        vals = a["values"] if "values" in a else a["by_band"][str(band)]
        for s, v in zip(rng(a["slots"]), vals):
            x = ctx.curve(band, s)(t)
            if not close(x, v, a):
                bad.append("b%d s%d at %s: %s (stated %s)" % (band, s, fmt(t), fmt(x), v))
    return not bad, "; ".join(bad)


def k_value_range_at(ctx, a):
    bad, seen = [], []
    for band in rng(a["bands"]):
        t = temp(band, a["T"])
        for s in rng(a["slots"]):
            x = ctx.curve(band, s)(t)
            seen.append(x)
            if not (fr(a["min"]) - tol_of(a["min"]) <= x < fr(a["max"]) + tol_of(a["max"])):
                bad.append("b%d s%d: %s" % (band, s, fmt(x)))
    return not bad, "outside %s..%s: %s (all %s..%s)" % (a["min"], a["max"], bad, fmt(min(seen)), fmt(max(seen)))


def k_within_of(ctx, a):
    bad = []
    for band in rng(a["bands"]):
        t = temp(band, a["T"])
        ref = ctx.curve(band, a["ref"])(t)
        for s in rng(a["slots"]):
            x = ctx.curve(band, s)(t)
            if abs(x - ref) > fr(a["within"]) + F(1, 200):
                bad.append("b%d s%d %s vs s%d %s" % (band, s, fmt(x), a["ref"], fmt(ref)))
    return not bad, "; ".join(bad)


def k_some_rise(ctx, a):
    """somewhere a listed slot lies `by` above slot `ref` or above its heavier neighbour."""
    found = []
    for band in rng(a["bands"]):
        t = temp(band, a["T"])
        for s in rng(a["slots"]):
            x = ctx.curve(band, s)(t)
            for r in {a["ref"], s - 1}:
                y = ctx.curve(band, r)(t)
                if near_s(x - y, str(a["by"])):
                    found.append("b%d s%d over s%d" % (band, s, r))
    return bool(found), "instances: %s" % found[:8]


def k_constant_on(ctx, a):
    """each slot holds exactly value v over [lo, hi] (closed)."""
    bad = []
    lo, hi = fr(a["lo"]), fr(a["hi"])
    v = fr(a["value"])
    for s in rng(a["slots"]):
        c = ctx.curve(a["band"], s)
        for x, y, p in c.intervals(lo, hi):
            if p != (v,):
                bad.append("s%d on [%s, %s): %s" % (s, fmt(x), fmt(y), fmt_poly(p)))
        if c(hi) != v:
            bad.append("s%d at %s: %s" % (s, fmt(hi), fmt(c(hi))))
    return not bad, "; ".join(bad)


def k_shared_piece_on(ctx, a):
    bad = []
    lo, hi = fr(a["lo"]), fr(a["hi"])
    want = pw.poly_trim([fr(x) for x in a["poly"]])
    for s in rng(a["slots"]):
        c = ctx.curve(a["band"], s)
        for x, y, p in c.intervals(lo, hi):
            if p != want:
                bad.append("s%d on [%s, %s): %s" % (s, fmt(x), fmt(y), fmt_poly(p)))
    ends = [fmt(pw.poly_eval(want, lo)), fmt(pw.poly_eval(want, hi))]
    ok = not bad and near_s(pw.poly_eval(want, lo), a["from_value"]) and near_s(pw.poly_eval(want, hi), a["to_value"])
    return ok, "%s; the piece runs %s to %s" % ("; ".join(bad), ends[0], ends[1])


def k_curve_equals(ctx, a):
    c = ctx.curve(a["band"], a["slot"])
    bps = [fr(x) for x in a["bps"]]
    polys = [pw.poly_trim([fr(x) for x in p]) for p in a["pieces"]]
    ok = c.bps == bps and c.polys == polys
    return ok, "stored: bps %s, pieces %s" % (fmt(c.bps), [fmt_poly(p) for p in c.polys])


def k_piece_at(ctx, a):
    c = ctx.curve(a["band"], a["slot"])
    p = c.piece(fr(a["T"]))
    want = pw.poly_trim([fr(x) for x in a["poly"]])
    return p == want, "piece at %s: %s" % (a["T"], fmt_poly(p))


def k_last_piece_constant(ctx, a):
    c = ctx.curve(a["band"], a["slot"])
    return pw.degree(c.polys[-1]) == 0, "last piece %s" % fmt_poly(c.polys[-1])


def k_last_slope(ctx, a):
    bad = []
    for s in rng(a["slots"]):
        c = ctx.curve(a["band"], s)
        p = c.polys[-1]
        if not (len(p) == 2 and p[1] == fr(a["slope"]) and c.bps[-1] == fr(a["from"])):
            bad.append("s%d: %s from %s" % (s, fmt_poly(p), fmt(c.bps[-1])))
    return not bad, "; ".join(bad)


def k_interp(ctx, a):
    bad = []
    t = fr(a["T"])
    slots = [c(t) for c in ctx.bands[a["band"]]]
    for w, v in zip(a["weights"], a["values"]):
        x = pw.interp_weight(slots, w)
        if not close(x, v, a):
            bad.append("%s lb: %s (stated %s)" % (w, fmt(x), v))
    return not bad, "; ".join(bad)


def _steps(ctx):
    for b, s, c in ctx.all():
        for t, d in c.steps():
            if d != 0:
                yield b, s, t, d


def k_step_max(ctx, a):
    worst = max(((abs(d), b, s, t, d) for b, s, t, d in _steps(ctx)), default=(F(0),))
    bad = [(b, s, fmt(t), fmt(d)) for b, s, t, d in _steps(ctx) if abs(d) > fr(a["max"])]
    return not bad, "largest step %s; above %s: %s" % (fmt(worst[0]) if worst else 0, a["max"], bad[:12])


def k_steps_listed(ctx, a):
    bad = []
    t = fr(a["T"])
    for s in rng(a["slots"]):
        d = dict(ctx.curve(a["band"], s).steps()).get(t)
        if d is None or not near_s(d, a["step"]):
            bad.append("s%d: %s" % (s, "no breakpoint" if d is None else fmt(d)))
    others = [(s, fmt(d)) for s in range(len(ctx.bands[a["band"]])) if s not in rng(a["slots"])
              for tt, d in ctx.curve(a["band"], s).steps() if tt == t and abs(d) > fr(a.get("others_max", "0.00015"))]
    return not bad and not others, "listed slots off: %s; unlisted slots stepping there: %s" % (bad, others)


def k_steps_others_max(ctx, a):
    listed = set()
    for e in a["listed"]:
        for s in rng(e["slots"]):
            listed.add((e["band"], s, fr(e["T"])))
    bad = [(b, s, fmt(t), fmt(d)) for b, s, t, d in _steps(ctx)
           if (b, s, t) not in listed and abs(d) > fr(a["max"])]
    return not bad, "%d other steps above %s: %s" % (len(bad), a["max"], bad[:15])


def k_first_pieces(ctx, a):
    exc = set((e[0], e[1]) for e in a["exceptions"])
    bad = []
    for b, s, c in ctx.all():
        p = c.polys[0]
        if (b, s) in exc:
            v = pw.poly_eval(p, LO)
            if not (pw.degree(p) == 1 and p[1] == fr(a["slope"]) and c.bps[0] == LO
                    and fr(a["min"]) - F(1, 200) <= v < fr(a["max"]) + F(1, 200)):
                bad.append("b%d s%d listed: first piece %s below %s, %s at -50" % (
                    b, s, fmt_poly(p), fmt(c.bps[0]), fmt(v)))
        elif pw.degree(p) != 0:
            bad.append("b%d s%d unlisted: first piece %s below %s" % (b, s, fmt_poly(p), fmt(c.bps[0])))
    return not bad, "; ".join(bad)


def _const_from(c):
    """(value, breakpoint from which it holds) when the last piece is constant."""
    m = c.merged()
    p = m.polys[-1]
    if pw.degree(p) != 0:
        return None
    return p[0], (m.bps[-1] if m.bps else None)


def k_last_pieces(ctx, a):
    table = {}
    for band, groups in a["constants"].items():
        for frm, slots in groups.items():
            for s, v in slots.items():
                table[(int(band), int(s))] = (fr(v), fr(frm))
    bad = []
    n = 0
    slopes = set(fr(x) for x in a["slopes"])
    used = set()
    exc = (a["exception"]["band"], a["exception"]["slot"])
    for b, s, c in ctx.all():
        cf = _const_from(c)
        if cf is not None:
            n += 1
        if (b, s) in table:
            v, frm = table[(b, s)]
            if cf is None:
                bad.append("b%d s%d listed %s from %s: last piece %s from %s" % (
                    b, s, fmt(v), fmt(frm), fmt_poly(c.polys[-1]), fmt(c.bps[-1])))
            elif cf != (v, frm):
                bad.append("b%d s%d listed %s from %s: constant %s from %s" % (
                    b, s, fmt(v), fmt(frm), fmt(cf[0]), fmt(cf[1])))
        elif (b, s) == exc:
            want = pw.poly_trim([fr(x) for x in a["exception"]["poly"]])
            if c.polys[-1] != want or c.bps[-1] != fr(a["exception"]["from"]):
                bad.append("b%d s%d exception: %s from %s" % (b, s, fmt_poly(c.polys[-1]), fmt(c.bps[-1])))
        elif cf is not None:
            bad.append("b%d s%d unlisted constant last piece %s from %s" % (b, s, fmt(cf[0]), fmt(cf[1])))
        else:
            p = c.polys[-1]
            used.add(p[1] if len(p) > 1 else F(0))
            if pw.degree(p) != 1 or p[1] not in slopes:
                bad.append("b%d s%d last piece %s" % (b, s, fmt_poly(p)))
    unused = [fmt(x) for x in sorted(slopes - used)]
    ok = not bad and n == a["count"] and not unused
    return ok, "%d constant last pieces (stated %d); slopes listed but unused %s; %s" % (
        n, a["count"], unused, "; ".join(bad))


def k_odd_bp_start_constant(ctx, a):
    odd = {int(b): fr(v) for b, v in a["odd"].items()}
    bad = []
    for b, s, c in ctx.all():
        if b in odd and odd[b] in c.bps:
            i = c.bps.index(odd[b])
            if i != len(c.bps) - 1 or pw.degree(c.polys[-1]) != 0:
                bad.append("b%d s%d: %s is breakpoint %d of %d, last piece %s" % (
                    b, s, fmt(odd[b]), i + 1, len(c.bps), fmt_poly(c.polys[-1])))
    return not bad, "; ".join(bad)


def k_min_over(ctx, a):
    c = ctx.curve(a["band"], a["slot"])
    mn, t, _, _ = c.extremes(fr(a["lo"]), fr(a["hi"]))
    return near_s(mn, a["value"]), "lowest %s at %s over [%s, %s]" % (fmt(mn), fmt(t), a["lo"], a["hi"])


def k_step_down_chain(ctx, a):
    bad = []
    for band in rng(a["bands"]):
        t = temp(band, a["T"])
        for s in rng(a["slots"]):
            d = ctx.curve(band, s - 1)(t) - ctx.curve(band, s)(t)
            if not (fr(a["min"]) - F(1, 200) <= d < fr(a["max"]) + F(1, 200)):
                bad.append("b%d s%d lies %s below s%d" % (band, s, fmt(d), s - 1))
    return not bad, "; ".join(bad)


def _near_min_set(c, lo, hi, mn, tol):
    """where the curve is within tol of its minimum over [lo, hi]."""
    above = c.where(mn + tol, lo, hi)
    out, x = [], lo
    for a_, b_ in above:
        if a_ > x:
            out.append((x, a_))
        x = b_
    if x < hi:
        out.append((x, hi))
    return out


def k_lowest_at(ctx, a):
    """the slot's lowest value over [-50, 50] lies in the stated range and is
    taken over the stated temperatures [at_lo, at_hi] (to two decimals), and
    nowhere farther than `margin` from them."""
    c = ctx.curve(a["band"], a["slot"])
    mn, t, _, _ = c.extremes(LO, HI)
    tol = F(1, 200)
    near_set = _near_min_set(c, LO, HI, mn, tol)
    at_lo, at_hi = fr(a["at"][0]), fr(a["at"][-1])
    margin = fr(a.get("margin", "0.5"))
    in_range = fr(a["range"][0]) - tol <= mn < fr(a["range"][1]) + tol
    flat = all(c(x) - mn < tol for x in _grid(at_lo, at_hi, F(1, 4)))
    confined = all(x >= at_lo - margin and y <= at_hi + margin for x, y in near_set)
    ok = in_range and flat and confined
    return ok, "lowest %s at %s; within 0.005 kt of it over %s" % (
        fmt(mn), fmt(t), ", ".join("[%s, %s]" % (fmt(x), fmt(y)) for x, y in near_set))


def _grid(lo, hi, step):
    x = lo
    out = []
    while x <= hi:
        out.append(x)
        x += step
    if out[-1] != hi:
        out.append(hi)
    return out


def k_cold_side_higher(ctx, a):
    bad = []
    for band in rng(a["bands"]):
        if band in a.get("except", []):
            continue
        c = ctx.curve(band, a["slot"])
        mn, t, _, _ = c.extremes(LO, HI)
        if not c(LO) - mn >= F(1, 200):
            bad.append("b%d: %s at -50, lowest %s" % (band, fmt(c(LO)), fmt(mn)))
    return not bad, "; ".join(bad)


def k_hot_side_holds(ctx, a):
    """from the hot end of the lowest stretch to 50 °C the slot never falls
    by more than tol below a value it held before."""
    bad = []
    tol = F(1, 200)
    for e in a["bands"]:
        band, frm = e[0], fr(e[1])
        if band in a.get("except", []):
            continue
        c = ctx.curve(band, a["slot"])
        peak, worst = None, None
        for x in _grid(frm, HI, F(1, 20)):
            v = c(x)
            if peak is not None and peak - v > tol:
                worst = (x, peak, v)
                break
            peak = v if peak is None else max(peak, v)
        if worst:
            bad.append("b%d falls at %s: %s after %s" % (band, fmt(worst[0]), fmt(worst[2]), fmt(worst[1])))
    for band in a.get("falls_at_end", []):
        c = ctx.curve(band, a["slot"])
        p = c.piece(HI)
        if not pw.poly_eval(pw.poly_deriv(p), HI) < 0:
            bad.append("b%d does not fall at 50: %s" % (band, fmt_poly(p)))
    return not bad, "; ".join(bad)


def _spans_text(spans):
    return ", ".join("(%s, %s)" % (fmt(x), fmt(y)) for x, y in spans) or "none"


def k_inversion(ctx, a):
    """lighter - heavier over [-50, 50]: where it is positive, its peak, the
    values at 50 °C. Reading: for "above X" the lighter row is higher at
    every T in (X, 50] and at no T in [-50, X] (the rows meet at X); for
    "below X" higher at every T in [-50, X) and at no T in [X, 50]. X holds
    to its stated digits (at least two decimals). Inversions of at most 1 kt
    where the lighter row is a light row (slot 11 on) are item b's and do not
    count against the onset."""
    b, h, l = a["band"], a["heavier"], a["lighter"]
    d = ctx.curve(b, l) - ctx.curve(b, h)
    pos = d.where(0, LO, HI)
    _, _, peak, tpeak = d.extremes(LO, HI)
    x = fr(a["X"])
    eps = tol_of(a["X"])
    if a["side"] == "above":
        main = [s for s in pos if s[1] >= HI]
        covers = bool(main) and abs(main[0][0] - x) <= eps
        before = [s for s in pos if s[1] < HI]
    else:
        main = [s for s in pos if s[0] <= LO]
        covers = bool(main) and abs(main[0][1] - x) <= eps
        before = [s for s in pos if s[0] > LO]
    # item b's 1-kt inversions among the light rows stand beside the table
    if l >= a.get("light_from", 11):
        before = [s for s in before if d.extremes(s[0], s[1])[2] > 1 + F(1, 200)]
    at50 = (ctx.curve(b, h)(HI), ctx.curve(b, l)(HI))
    ok50 = near_s(at50[0], a["at50"][0]) and near_s(at50[1], a["at50"][1])
    extra = []
    if "at" in a:
        t = fr(a["at"]["T"])
        hv, lv = ctx.curve(b, h)(t), ctx.curve(b, l)(t)
        if not (near_s(hv, a["at"]["values"][0]) and near_s(lv, a["at"]["values"][1])):
            extra.append("at %s: %s / %s" % (fmt(t), fmt(hv), fmt(lv)))
        if not near_s(tpeak, a["at"]["T"]):
            extra.append("largest excess not at %s" % a["at"]["T"])
    if a.get("weak"):
        before = []
    ok = covers and not before and peak >= 2 - F(1, 200) and ok50 and not extra
    spans = ", ".join("(%s, %s) up to +%s" % (fmt(p), fmt(q), fmt(d.extremes(p, q)[2])) for p, q in pos) or "none"
    return ok, "lighter higher on %s; largest excess %s at %s; at 50: %s / %s; at X: %s%s" % (
        spans, fmt(peak), fmt(tpeak), fmt(at50[0]), fmt(at50[1]), fmt(d(x)),
        ("; " + "; ".join(extra)) if extra else "")


def k_odd_bp_some_constant(ctx, a):
    """weak reading: each odd breakpoint starts at least one constant last piece."""
    odd = {int(b): fr(v) for b, v in a["odd"].items()}
    bad = []
    for b, v in odd.items():
        if not any(c.bps and c.bps[-1] == v and pw.degree(c.polys[-1]) == 0 for c in ctx.bands[b]):
            bad.append(b)
    return not bad, "odd breakpoints starting no constant last piece: %s" % bad


def k_inversions_complete(ctx, a):
    """no unlisted neighbouring pair has the lighter row `min_gap` kt or more
    above the heavier within [-50, 50]; with `light_only`, every unlisted
    inversion lies among slots from `light_from` and is at most 1 kt."""
    listed = set((e[0], e[1]) for e in a["listed"])
    bad = []
    for b in sorted(ctx.bands):
        for h in range(len(ctx.bands[b]) - 1):
            if (b, h) in listed:
                continue
            d = ctx.curve(b, h + 1) - ctx.curve(b, h)
            _, _, peak, tp = d.extremes(LO, HI)
            if a.get("light_only"):
                if peak > F(1, 200) and (h + 1 < a["light_from"] or peak > 1 + F(1, 200)):
                    bad.append("b%d %d/%d: +%s at %s" % (b, h, h + 1, fmt(peak), fmt(tp)))
            elif peak >= fr(a["min_gap"]) - F(1, 200):
                bad.append("b%d %d/%d: +%s at %s" % (b, h, h + 1, fmt(peak), fmt(tp)))
    return not bad, "%d unlisted: %s" % (len(bad), "; ".join(bad[:25]))


def k_altitude_drop(ctx, a):
    """how far a band lies below the band beneath at the listed slots over
    [lo, hi] (hi inclusive, lo exclusive when lo_open)."""
    worst = (F(0),)
    bad = []
    lo, hi = fr(a["lo"]), fr(a["hi"])
    bs = sorted(ctx.bands)
    for b0, b1 in zip(bs, bs[1:]):
        for s in rng(a["slots"]):
            d = ctx.curve(b0, s) - ctx.curve(b1, s)
            _, _, mx, t = d.extremes(lo, hi)
            if a.get("lo_open") and t == lo:
                mx2 = max(d(x) for x in _grid(lo + F(1, 100), hi, F(1, 20)))
                mx, t = (mx2, None) if mx2 < mx else (mx, t)
            if mx > worst[0]:
                worst = (mx, b1, s, t)
            if mx > fr(a["max"]) + F(1, 200):
                bad.append("b%d s%d %s below b%d at %s" % (b1, s, fmt(mx), b0, fmt(t)))
    ok = not bad and ("attained" not in a or near_s(worst[0], a["attained"]))
    return ok, "largest drop %s (b%s s%s at %s); over %s: %s" % (
        fmt(worst[0]), *(worst[1:] if len(worst) > 1 else ("-", "-", "-")), a["max"], "; ".join(bad[:12]))


def k_global_range(ctx, a):
    lo = hi = None
    for b, s, c in ctx.all():
        mn, tmn, mx, tmx = c.extremes(LO, HI)
        if lo is None or mn < lo[0]:
            lo = (mn, b, s, tmn)
        if hi is None or mx > hi[0]:
            hi = (mx, b, s, tmx)
    want_lo, want_hi = a["min"], a["max"]
    ok = (near_s(lo[0], want_lo["value"]) and (lo[1], lo[2]) == (want_lo["band"], want_lo["slot"])
          and near_s(lo[3], want_lo["T"]) and near_s(hi[0], want_hi["value"])
          and (hi[1], hi[2]) == (want_hi["band"], want_hi["slot"]) and near_s(hi[3], want_hi["T"]))
    return ok, "lowest %s at b%d s%d %s, highest %s at b%d s%d %s" % (
        fmt(lo[0]), lo[1], lo[2], fmt(lo[3]), fmt(hi[0]), hi[1], hi[2], fmt(hi[3]))


def k_no_marks(ctx, a):
    bad = []
    for b, s, c in ctx.all():
        mn, _, mx, _ = c.extremes(LO, HI)
        if mn <= 0 or mx >= fr(a["mark_from"]):
            bad.append((b, s, fmt(mn), fmt(mx)))
        for p in c.polys:
            if any(abs(x) >= fr(a["mark_from"]) for x in p):
                bad.append((b, s, fmt_poly(p)))
    return not bad, "marks or zero: %s" % bad[:10]


def k_global_values(ctx, a):
    lo = hi = None
    for b, s_, c in ctx.all():
        mn, tmn, mx, tmx = c.extremes(LO, HI)
        if lo is None or mn < lo[0]:
            lo = (mn, b, s_, tmn)
        if hi is None or mx > hi[0]:
            hi = (mx, b, s_, tmx)
    ok = near_s(lo[0], a["min"]) and near_s(hi[0], a["max"])
    if "min_at" in a:
        m = a["min_at"]
        ok = ok and (lo[1], lo[2]) == (m["band"], m["slot"]) and near_digits(lo[3], m["T"])
    return ok, "lowest %s at b%d s%d %s, highest %s at b%d s%d %s" % (
        fmt(lo[0]), lo[1], lo[2], fmt(lo[3]), fmt(hi[0]), hi[1], hi[2], fmt(hi[3]))


def k_sum_order(ctx, a):
    return ctx.orders == {a["order"]}, "orders %s" % sorted(ctx.orders)


def k_max_degree_3_coeff(ctx, a):
    bad = [(b, s, i) for b, s, c in ctx.all() for i, p in enumerate(c.polys) if len(p) > 4 and any(p[4:])]
    return not bad, "quartic terms: %s" % bad[:10]


# ------------------------------------------------------- kinds for shapes

def _inner(c):
    """(index, lo, hi, poly) of every inner piece."""
    for i in range(1, len(c.polys) - 1):
        yield i, c.bps[i - 1], c.bps[i], c.polys[i]


def k_inner_linear(ctx, a):
    """every inner linear piece has one of the (slope, widths) rules, or is a
    listed exception [band, slot, lo, hi, slope]; every exception exists."""
    rules = [(fr(r["slope"]), set(fr(w) for w in r["widths"])) for r in a["rules"]]
    exc = {(e[0], e[1], fr(e[2]), fr(e[3])): fr(e[4]) for e in a["exceptions"]}
    seen, bad = set(), []
    for b, s, c in ctx.all():
        for i, lo, hi, p in _inner(c):
            if pw.degree(p) != 1:
                continue
            key = (b, s, lo, hi)
            if key in exc:
                seen.add(key)
                if p[1] != exc[key]:
                    bad.append("b%d s%d [%s, %s) slope %s (listed %s)" % (b, s, fmt(lo), fmt(hi), fmt(p[1]), fmt(exc[key])))
                continue
            if not any(p[1] == sl and hi - lo in ws for sl, ws in rules):
                bad.append("b%d s%d [%s, %s): %s" % (b, s, fmt(lo), fmt(hi), fmt_poly(p)))
    missing = [k for k in exc if k not in seen]
    return not bad and not missing, "%d off the rules: %s; listed exceptions not found: %s" % (
        len(bad), "; ".join(bad[:15]), [(b, s, fmt(x), fmt(y)) for b, s, x, y in missing])


def k_cubic_family(ctx, a):
    """every cubic: inner, 15 degC wide, c3 as stated, (c2, c1, c0 - v) from
    the table by its middle m, v whole; end values v -/+ 1 within end_tol."""
    table = {fr(r[0]): (fr(r[1]), fr(r[2]), fr(r[3])) for r in a["table"]}
    c3 = fr(a["c3"])
    bad, n = [], 0
    for b, s, c in ctx.all():
        for i, p in enumerate(c.polys):
            if pw.degree(p) != 3:
                continue
            n += 1
            if i == 0 or i == len(c.polys) - 1:
                bad.append("b%d s%d end cubic" % (b, s))
                continue
            lo, hi = c.bps[i - 1], c.bps[i]
            m = (lo + hi) / 2
            if hi - lo != 15 or m not in table or p[3] != c3:
                bad.append("b%d s%d [%s, %s): %s" % (b, s, fmt(lo), fmt(hi), fmt_poly(p)))
                continue
            c2, c1, d0 = table[m]
            v = p[0] - d0
            if p[2] != c2 or p[1] != c1 or v.denominator != 1:
                bad.append("b%d s%d [%s, %s): %s (table: c2 %s, c1 %s, c0 - v %s)" % (
                    b, s, fmt(lo), fmt(hi), fmt_poly(p), fmt(c2), fmt(c1), fmt(d0)))
                continue
            e0, e1 = pw.poly_eval(p, lo) - (v - 1), pw.poly_eval(p, hi) - (v + 1)
            if max(abs(e0), abs(e1)) > fr(a["end_tol"]):
                bad.append("b%d s%d [%s, %s): ends miss by %s, %s" % (b, s, fmt(lo), fmt(hi), fmt(e0), fmt(e1)))
    ok = not bad and ("count" not in a or n == a["count"])
    return ok, "%d cubic pieces; %s" % (n, "; ".join(bad[:15]))


def k_quad_family(ctx, a):
    """every quadratic: inner, symmetric about its middle, c2 = +-0.04 over
    10 degC (depth 1) or +-0.02 over 15 degC (depth 1.125); bumps (c2 < 0)
    exactly the listed ones."""
    widths = {fr(k): fr(v) for k, v in a["c2_by_width"].items()}
    bumps = set((e[0], e[1], fr(e[2]), fr(e[3])) for e in a["bumps"])
    got_bumps, bad, n = set(), [], 0
    for b, s, c in ctx.all():
        for i, p in enumerate(c.polys):
            if pw.degree(p) != 2:
                continue
            n += 1
            if i == 0 or i == len(c.polys) - 1:
                bad.append("b%d s%d end quadratic %s" % (b, s, fmt_poly(p)))
                continue
            lo, hi = c.bps[i - 1], c.bps[i]
            m, w = (lo + hi) / 2, hi - lo
            if w not in widths or abs(p[2]) != widths[w] or p[1] != -2 * p[2] * m:
                bad.append("b%d s%d [%s, %s): %s" % (b, s, fmt(lo), fmt(hi), fmt_poly(p)))
            if p[2] < 0:
                got_bumps.add((b, s, lo, hi))
    wrong = sorted(got_bumps ^ bumps)
    ok = not bad and not wrong and n == a["count"]
    return ok, "%d quadratic pieces, %d bumps; off the form: %s; bumps differing from the list: %s" % (
        n, len(got_bumps), "; ".join(bad[:12]), [(b, s, fmt(x), fmt(y)) for b, s, x, y in wrong])


def k_limit_below(ctx, a):
    """the value the piece below a breakpoint reaches there."""
    c = ctx.curve(a["band"], a["slot"])
    t = fr(a["T"])
    i = c.bps.index(t) if t in c.bps else None
    if i is None:
        return False, "no breakpoint at %s" % a["T"]
    v = pw.poly_eval(c.polys[i], t)
    return close(v, a["value"], a), "piece below %s reaches %s" % (a["T"], fmt(v))


def k_band_slot_bp_range(ctx, a):
    n = [len(c.bps) for c in ctx.bands[a["band"]]]
    return (min(n), max(n)) == (a["min"], a["max"]), "band %d: %d to %d breakpoints per slot" % (
        a["band"], min(n), max(n))


def k_constant_below(ctx, a):
    """every slot of the band (but the listed) is constant for T < X."""
    x = fr(a["X"])
    bad = []
    for s, c in enumerate(ctx.bands[a["band"]]):
        if s in a.get("except", []):
            if c.bps and c.bps[0] >= x and pw.degree(c.polys[0]) == 0:
                bad.append("s%d listed as an exception but constant below %s" % (s, a["X"]))
            continue
        if not (c.bps and c.bps[0] >= x and pw.degree(c.polys[0]) == 0):
            bad.append("s%d: first piece %s below %s" % (s, fmt_poly(c.polys[0]), fmt(c.bps[0]) if c.bps else "-"))
    return not bad, "; ".join(bad)


def k_last_pieces_by_slope(ctx, a):
    """last pieces grouped by slope, with counts and, where listed, members
    [band, slot, from, c0]."""
    groups = {}
    for b, s, c in ctx.all():
        p = c.polys[-1]
        sl = p[1] if len(p) > 1 else F(0)
        if pw.degree(p) > 1:
            sl = "curved"
        groups.setdefault(sl, []).append((b, s, c))
    bad = []
    stated = set()
    for g in a["groups"]:
        sl = fr(g["slope"])
        stated.add(sl)
        got = groups.get(sl, [])
        if "count" in g and len(got) != g["count"]:
            bad.append("slope %s: %d slots (stated %d)" % (g["slope"], len(got), g["count"]))
        if "members" in g:
            want = {(m[0], m[1]) for m in g["members"]}
            have = {(b, s) for b, s, _ in got}
            if want != have:
                bad.append("slope %s: listed not found %s, found not listed %s" % (
                    g["slope"], sorted(want - have), sorted(have - want)))
            for m in g["members"]:
                c = ctx.curve(m[0], m[1])
                if len(m) > 2 and m[2] is not None and (not c.bps or c.bps[-1] != fr(m[2])):
                    bad.append("b%d s%d last piece from %s (stated %s)" % (m[0], m[1], fmt(c.bps[-1]), m[2]))
                if len(m) > 3 and c.polys[-1][0] != fr(m[3]):
                    bad.append("b%d s%d last piece %s (stated c0 %s)" % (m[0], m[1], fmt_poly(c.polys[-1]), m[3]))
    other = {fmt(k) if isinstance(k, F) else k: [(b, s) for b, s, _ in v][:6] for k, v in groups.items() if k not in stated}
    if other:
        bad.append("unstated last slopes: %s" % other)
    return not bad, "; ".join(bad)


def _equal_spans(d, lo, hi):
    """sub-intervals of [lo, hi] where the difference curve d is identically 0."""
    out = []
    for x, y, p in d.intervals(fr(lo), fr(hi)):
        if p == (0,) or all(v == 0 for v in p):
            if out and out[-1][1] == x:
                out[-1] = (out[-1][0], y)
            else:
                out.append((x, y))
    return out


def k_equal_on(ctx, a):
    d = ctx.curve(a["band"], a["slots"][1]) - ctx.curve(a["band"], a["slots"][0])
    spans = _equal_spans(d, LO, HI)
    lo, hi = fr(a["lo"]), fr(a["hi"])
    ok = any(x <= lo and y >= hi for x, y in spans)
    return ok, "equal on %s" % _spans_text(spans)


def k_equal_measure(ctx, a):
    d = ctx.curve(a["band"], a["slots"][1]) - ctx.curve(a["band"], a["slots"][0])
    spans = _equal_spans(d, LO, HI)
    m = sum(y - x for x, y in spans)
    return m >= fr(a["min"]), "equal over %s degC of 100: %s" % (fmt(m), _spans_text(spans))


def k_equal_in_bands(ctx, a):
    n = []
    for b in sorted(ctx.bands):
        d = ctx.curve(b, a["slots"][1]) - ctx.curve(b, a["slots"][0])
        m = sum(y - x for x, y in _equal_spans(d, LO, HI))
        if m >= fr(a["min_len"]):
            n.append(b)
    return len(n) >= a["min_bands"], "%d bands with slots %s equal over %s degC or more: %s" % (
        len(n), a["slots"], a["min_len"], n)


def k_no_equal_stretch(ctx, a):
    bad = []
    skip = set(tuple(x) for x in a.get("except", []))
    for b in sorted(ctx.bands):
        for h in range(len(ctx.bands[b]) - 1):
            if (h, h + 1) in skip:
                continue
            d = ctx.curve(b, h + 1) - ctx.curve(b, h)
            spans = _equal_spans(d, LO, HI)
            if spans:
                bad.append("b%d %d/%d equal on %s" % (b, h, h + 1, _spans_text(spans)))
    return not bad, "%d pairs: %s" % (len(bad), "; ".join(bad[:20]))


def _lighter_above(ctx, lo, hi, noise):
    """(band, heavier slot, lighter - heavier, the spans of [lo, hi] where the
    lighter row is higher by more than noise somewhere in the span)."""
    for b in sorted(ctx.bands):
        for h in range(len(ctx.bands[b]) - 1):
            d = ctx.curve(b, h + 1) - ctx.curve(b, h)
            yield b, h, d, [(x, y) for x, y in d.where(0, lo, hi) if d.extremes(x, y)[2] > noise]


def k_excess_cases(ctx, a):
    """lighter row above the next heavier: the listed cases ("from X", excess
    at 50) and no other case beyond `noise` kt within [-50, 50]."""
    listed = {}
    for e in a["cases"]:
        listed[(e["band"], e["heavier"])] = e
    bad = []
    for b, h, d, spans in _lighter_above(ctx, LO, HI, fr(a.get("noise", "0.005"))):
        e = listed.get((b, h))
        if e is None:
            if spans:
                bad.append("b%d %d over %d unlisted: %s up to %s" % (
                    b, h + 1, h, _spans_text(spans), fmt(max(d.extremes(x, y)[2] for x, y in spans))))
            continue
        if "between" in e:
            lo, hi = fr(e["between"][0]), fr(e["between"][1])
            _, _, mx, tmx = d.extremes(LO, HI)
            lo, hi = lo - tol_of(e["between"][0]), hi + tol_of(e["between"][1])
            if not all(x >= lo and y <= hi for x, y in spans) or not near_s(mx, e["max"]) or not near_digits(tmx, e["at"]):
                bad.append("b%d %d over %d: %s, largest %s at %s" % (b, h + 1, h, _spans_text(spans), fmt(mx), fmt(tmx)))
            continue
        x = fr(e["from"])
        eps = tol_of(e["from"])
        ok = len(spans) == 1 and abs(spans[0][0] - x) <= eps and spans[0][1] >= HI
        ex = d(HI)
        if "beyond" in a and not d(fr(a["beyond"])) > 0:
            ok = False
        if not ok or not near_s(ex, e["excess50"]):
            bad.append("b%d %d over %d from %s (%s): found %s, %s at 50" % (
                b, h + 1, h, e["from"], e["excess50"], _spans_text(spans), fmt(ex)))
    return not bad, "; ".join(bad)


def k_band_drops(ctx, a):
    """where a band lies more than `over` kt below the band beneath: only in
    the listed places [band, slot, lo, hi] (with optional largest drop and
    its temperature), elsewhere only from `elsewhere_from` degC up."""
    over = fr(a["over"])
    places = {}
    for p in a["places"]:
        places[(p["band"], p["slot"])] = p
    bad = []
    bs = sorted(ctx.bands)
    for b0, b1 in zip(bs, bs[1:]):
        for s in range(len(ctx.bands[b1])):
            d = ctx.curve(b0, s) - ctx.curve(b1, s)
            spans = d.where(over, LO, HI)
            p = places.get((b1, s))
            warm = fr(a["elsewhere_from"])
            lo = fr(p["lo"]) if p else warm
            hi = fr(p["hi"]) if p and "hi" in p else HI

            def allowed(x, y):
                inside = x >= lo - F(1, 100) and y <= hi + F(1, 100)
                return inside or (p is not None and "hi" in p and x >= warm - F(1, 100))
            if not all(allowed(x, y) for x, y in spans):
                bad.append("b%d s%d below b%d by more than %s on %s" % (b1, s, b0, a["over"], _spans_text(spans)))
            if p and "max" in p:
                _, _, mx, t = d.extremes(fr(p["lo"]), hi)
                if not (near_s(mx, p["max"]) and near_digits(t, p["at"])):
                    bad.append("b%d s%d: largest drop %s at %s (stated %s at %s)" % (b1, s, fmt(mx), fmt(t), p["max"], p["at"]))
            if p and "exact_over" in p:
                ex = d.where(fr(p["exact_over"]), fr(p["lo"]) - 5, hi + 5)
                if not (len(ex) == 1 and near_digits(ex[0][0], p["lo"]) and near_digits(ex[0][1], p["hi"])):
                    bad.append("b%d s%d: more than %s kt below on %s (stated %s to %s)" % (
                        b1, s, p["exact_over"], _spans_text(ex), p["lo"], p["hi"]))
            if p and "at50" in p and not near_s(d(HI), p["at50"]):
                bad.append("b%d s%d: drop at 50 %s (stated %s)" % (b1, s, fmt(d(HI)), p["at50"]))
    return not bad, "; ".join(bad[:20])


# ---------------------------------------------------- against another chart

def k_below_other_from(ctx, a):
    """this chart against another (`other`), same band, slot and T: at least
    the other up to X (within tol), below it in at least one slot at every T
    above X to 50 degC; with X null, never below within [-50, 50]."""
    other = ctx.others[a["other"]]
    tol = fr(a.get("tol", "0.005"))
    b = a["band"]
    below = []   # spans where some slot is below the other chart
    worst_early = None
    x = fr(a["X"]) if a["X"] is not None else HI
    for s in range(len(ctx.bands[b])):
        d = other[b][s] - ctx.curve(b, s)          # > 0 where this chart is lower
        below += d.where(0, LO, HI)
        _, _, mx, t = d.extremes(LO, x)
        if mx > tol and (worst_early is None or mx > worst_early[0]):
            worst_early = (mx, s, t)
    below.sort()
    merged = []
    for p, q in below:
        if merged and p <= merged[-1][1]:
            merged[-1] = (merged[-1][0], max(merged[-1][1], q))
        else:
            merged.append((p, q))
    if a["X"] is None:
        ok = worst_early is None
    else:
        eps = tol_of(a["X"])
        covers = any(p <= x + eps and q >= HI for p, q in merged)
        ok = covers and worst_early is None
    early = "" if worst_early is None else "; already lower by %s (slot %d at %s)" % (
        fmt(worst_early[0]), worst_early[1], fmt(worst_early[2]))
    return ok, "some slot lower on %s%s" % (_spans_text(merged), early)


def k_shortfall_max(ctx, a):
    other = ctx.others[a["other"]]
    best = (F(-10 ** 6),)
    for b in sorted(ctx.bands):
        for s in range(len(ctx.bands[b])):
            d = other[b][s] - ctx.curve(b, s)
            _, _, mx, t = d.extremes(LO, HI)
            if mx > best[0]:
                best = (mx, b, s, t)
    ok = near_s(best[0], a["value"]) and near_s(best[3], a["T"])
    return ok, "largest shortfall %s at band %d slot %d, %s degC" % (fmt(best[0]), best[1], best[2], fmt(best[3]))


def k_other_values(ctx, a):
    other = ctx.others[a["other"]]
    t = fr(a["T"])
    bad = []
    for s, v in zip(a["slots"], a["values"]):
        x = other[a["band"]][s](t)
        if not near_s(x, str(v)):
            bad.append("other chart b%d s%d at %s: %s (stated %s)" % (a["band"], s, a["T"], fmt(x), v))
    return not bad, "; ".join(bad)


# ----------------------------------------------- kinds for listed pieces

def k_odd_bp_only_in(ctx, a):
    v = fr(a["value"])
    where = [(b, s_) for b, s_, c in ctx.all() if v in c.bps]
    want = [(a["band"], x) for x in a["slots"]]
    return sorted(where) == sorted(want), "breakpoint %s used at %s" % (a["value"], where)


def k_bp_count_groups(ctx, a):
    """largest breakpoint count per group of slots, with per-curve exceptions,
    and the curves where a group's largest count is reached."""
    bad = []
    exc = {(e[0], e[1]): e[2] for e in a.get("except", [])}
    for g in a["groups"]:
        slots = rng(g["slots"])
        top = []
        for b in sorted(ctx.bands):
            for s_ in slots:
                n = len(ctx.curve(b, s_).bps)
                lim = exc.get((b, s_), g["max"])
                if (b, s_) in exc and n != lim:
                    bad.append("b%d s%d: %d breakpoints (stated %d)" % (b, s_, n, lim))
                elif n > lim:
                    bad.append("b%d s%d: %d breakpoints (at most %d)" % (b, s_, n, lim))
                if n == g["max"] and (b, s_) not in exc:
                    top.append([b, s_])
        if "reached_at" in g and sorted(top) != sorted(g["reached_at"]):
            bad.append("slots %s reach %d at %s (stated %s)" % (g["slots"], g["max"], top, g["reached_at"]))
        if g.get("reached") and not top:
            bad.append("slots %s never reach %d" % (g["slots"], g["max"]))
    return not bad, "; ".join(bad[:15])


def k_inner_kind(ctx, a):
    """curves of the listed slots with exactly two breakpoints have an inner
    piece of the stated degree (a ramp), but the listed exceptions."""
    exc = {(e[0], e[1]): e[2] for e in a.get("except", [])}
    bad = []
    for b in sorted(ctx.bands):
        for s_ in rng(a["slots"]):
            c = ctx.curve(b, s_)
            if len(c.bps) != 2:
                continue
            d = pw.degree(c.polys[1])
            want = exc.get((b, s_), a["degree"])
            if d != want:
                bad.append("b%d s%d inner piece %s" % (b, s_, fmt_poly(c.polys[1])))
    return not bad, "; ".join(bad)


def k_pieces_on(ctx, a):
    """the curve equals the stated polynomials on the stated spans (null =
    unbounded)."""
    c = ctx.curve(a["band"], a["slot"])
    bad = []
    for lo, hi, poly in a["spans"]:
        lo_ = F(-1000) if lo is None else fr(lo)
        hi_ = F(1000) if hi is None else fr(hi)
        want = pw.poly_trim([fr(x) for x in poly])
        for x, y, p in c.intervals(lo_, hi_):
            if p != want:
                bad.append("[%s, %s): %s (stated %s)" % (fmt(x), fmt(y), fmt_poly(p), fmt_poly(want)))
    return not bad, "; ".join(bad) or "stored bps %s" % fmt(c.bps)


def k_whole_at_bounds(ctx, a):
    tol = fr(a["tol"])
    bad = []
    for b, s_, c in ctx.all():
        for i, p in enumerate(c.polys):
            for t in ([c.bps[i - 1]] if i > 0 else []) + ([c.bps[i]] if i < len(c.bps) else []):
                v = pw.poly_eval(p, t)
                if abs(v - round(v)) > tol:
                    bad.append("b%d s%d piece %d at %s: %s" % (b, s_, i, fmt(t), fmt(v)))
    return not bad, "%d bounds off a whole knot: %s" % (len(bad), "; ".join(bad[:12]))


def k_coeff_count(ctx, a):
    want = set(fr(x) for x in a["set"])
    n = sum(1 for _, _, _, p, _ in pieces_of_degree(ctx, {a["degree"]}) if p[1] in want)
    return n == a["count"], "%d pieces of degree %d with c1 in %s" % (n, a["degree"], a["set"])


def k_listed_pieces(ctx, a):
    """exactly the listed pieces have the degree; each is the stated
    polynomial on [lo, hi) with the stated values."""
    want = {}
    for e in a["list"]:
        want[(e["band"], e["slot"], fr(e["lo"]), fr(e["hi"]))] = e
    got = {}
    for b, s_, i, p, c in pieces_of_degree(ctx, {a["degree"]}):
        if "band_only" in a and b != a["band_only"]:
            continue
        lo = c.bps[i - 1] if i > 0 else None
        hi = c.bps[i] if i < len(c.bps) else None
        got[(b, s_, lo, hi)] = p
    bad = []
    for k in sorted(set(got) - set(want), key=str):
        bad.append("unlisted b%d s%d [%s, %s): %s" % (k[0], k[1], fmt(k[2]), fmt(k[3]), fmt_poly(got[k])))
    for k, e in want.items():
        if k not in got:
            c = ctx.curve(k[0], k[1])
            bad.append("listed b%d s%d [%s, %s) not a piece of degree %d (piece there: %s; bps %s)" % (
                k[0], k[1], fmt(k[2]), fmt(k[3]), a["degree"], fmt_poly(c.piece(k[2])), fmt(c.bps)))
            continue
        p = got[k]
        if "poly" in e and p != pw.poly_trim([fr(x) for x in e["poly"]]):
            bad.append("b%d s%d [%s, %s): %s (stated %s)" % (k[0], k[1], fmt(k[2]), fmt(k[3]), fmt_poly(p), e["poly"]))
        for t, v in e.get("values", []):
            x = pw.poly_eval(p, fr(t))
            if not near_s(x, str(v)):
                bad.append("b%d s%d at %s: %s (stated %s)" % (k[0], k[1], t, fmt(x), v))
    return not bad, "%d listed, %d found; %s" % (len(want), len(got), "; ".join(bad[:15]))


def k_band_census(ctx, a):
    got = {}
    for c in ctx.bands[a["band"]]:
        for p in c.polys:
            d = pw.degree(p)
            got[d] = got.get(d, 0) + 1
    want = {int(k): v for k, v in a["counts"].items()}
    ok = all(got.get(d, 0) == n for d, n in want.items()) and set(got) <= set(want)
    return ok, "band %d by degree %s" % (a["band"], dict(sorted(got.items())))


def k_band_constant_slots(ctx, a):
    got = {}
    for s_, c in enumerate(ctx.bands[a["band"]]):
        if all(p == c.polys[0] and pw.degree(p) == 0 for p in c.polys):
            got[s_] = c.polys[0][0]
    want = {int(k): fr(v) for k, v in a["slots"].items()}
    return got == want, "band %d constant slots %s" % (a["band"], {k: fmt(v) for k, v in got.items()})


def k_end_pieces(ctx, a):
    """every first and last piece is constant but the listed ones, which are
    the stated polynomials beyond the stated breakpoint."""
    listed = {(e["band"], e["slot"], e["end"]): e for e in a["list"]}
    bad = []
    for b, s_, c in ctx.all():
        for end, p, bp in (("first", c.polys[0], c.bps[0] if c.bps else None),
                           ("last", c.polys[-1], c.bps[-1] if c.bps else None)):
            e = listed.get((b, s_, end))
            if e is None:
                if pw.degree(p) != 0:
                    bad.append("b%d s%d %s piece %s" % (b, s_, end, fmt_poly(p)))
                continue
            want = pw.poly_trim([fr(x) for x in e["poly"]])
            if p != want or bp != fr(e["bp"]):
                bad.append("b%d s%d %s piece %s from %s (stated %s from %s)" % (
                    b, s_, end, fmt_poly(p), fmt(bp), e["poly"], e["bp"]))
            for t, v in e.get("values", []):
                x = c(fr(t))
                if not near_s(x, str(v)):
                    bad.append("b%d s%d at %s: %s (stated %s)" % (b, s_, t, fmt(x), v))
    return not bad, "; ".join(bad[:15])


def k_rows_ordered(ctx, a):
    """no lighter row above the next heavier by more than tol over [lo, hi]."""
    tol = fr(a.get("tol", "0"))
    bad = []
    for b in sorted(ctx.bands):
        for h in range(len(ctx.bands[b]) - 1):
            d = ctx.curve(b, h + 1) - ctx.curve(b, h)
            _, _, mx, t = d.extremes(fr(a["lo"]), fr(a["hi"]))
            if mx > tol:
                bad.append("b%d %d over %d by %s at %s" % (b, h + 1, h, fmt(mx), fmt(t)))
    return not bad, "; ".join(bad[:20])


def k_crossings(ctx, a):
    """above `lo`, exactly the listed pairs have the lighter row higher, each
    at every T above its onset X (up to `hi`, or to the pair's own `to`) and
    at none from lo to X, by at most the pair's `max` when given."""
    lo, hi = fr(a["lo"]), fr(a["hi"])
    tol = fr(a.get("tol", "0"))
    listed = {(e["band"], e["heavier"]): e for e in a["list"]}
    bad = []
    for b, h, d, spans in _lighter_above(ctx, lo, hi, tol):
        e = listed.get((b, h))
        if e is None:
            if spans:
                bad.append("b%d %d over %d unlisted on %s" % (b, h + 1, h, _spans_text(spans)))
            continue
        x = fr(e["X"])
        eps = own_tol if a.get("digits") == "own" else tol_of   # onsets and ends to their own digits
        ok = len(spans) == 1 and abs(spans[0][0] - x) <= eps(e["X"])
        if ok and e.get("to") is not None:
            ok = abs(spans[0][1] - fr(e["to"])) <= eps(e["to"])
        elif ok:
            ok = spans[0][1] >= hi
        if ok and "max" in e:
            ok = d.extremes(spans[0][0], spans[0][1])[2] <= fr(e["max"]) + own_tol(e["max"])
        if not ok:
            bad.append("b%d %d over %d from %s%s: found %s" % (
                b, h + 1, h, e["X"], "" if e.get("to") is None else " to %s" % e["to"], _spans_text(spans)))
    return not bad, "; ".join(bad)


def k_band_diff(ctx, a):
    """largest |slot(b) - slot(b - 1000)| over [lo, hi] (lo exclusive when
    lo_open), at most max, reaching `attained` when given."""
    lo, hi = fr(a["lo"]), fr(a["hi"])
    best = (F(-1),)
    bad = []
    bs = sorted(ctx.bands)
    for b0, b1 in zip(bs, bs[1:]):
        for s_ in range(len(ctx.bands[b1])):
            d = ctx.curve(b1, s_) - ctx.curve(b0, s_)
            mn, tmn, mx, tmx = d.extremes(lo, hi)
            for v, t in ((abs(mn), tmn), (abs(mx), tmx)):
                if a.get("lo_open") and t == lo:
                    continue
                if v > best[0]:
                    best = (v, b1, s_, t)
                if v > fr(a["max"]) + F(1, 200):
                    bad.append("b%d s%d vs b%d: %s at %s" % (b1, s_, b0, fmt(v), fmt(t)))
    ok = not bad and ("attained" not in a or near_s(best[0], a["attained"]))
    return ok, "largest %s (b%s s%s at %s); %s" % (fmt(best[0]), best[1], best[2], fmt(best[3]), "; ".join(bad[:12]))


def k_band_pair_change(ctx, a):
    """slot(b1) - slot(b0) at T for the listed slots within [min, max]."""
    t = fr(a["T"])
    bad = []
    for s_ in rng(a["slots"]):
        d = ctx.curve(a["to"], s_)(t) - ctx.curve(a["from"], s_)(t)
        if not (fr(a["min"]) - F(1, 200) <= d <= fr(a["max"]) + F(1, 200)):
            bad.append("s%d: %s" % (s_, fmt(d)))
    return not bad, "; ".join(bad)


# ------------------------------- kinds for the wet charts and their dry twins
# Generic: each takes bands, slots and values from the check, none names a chart.

def _bands_of(ctx, a):
    return rng(a["bands"]) if "bands" in a else sorted(ctx.bands)


def _bounded(c):
    """(index, lo, hi, poly) of every bounded piece."""
    return [(i, c.bps[i - 1], c.bps[i], c.polys[i]) for i in range(1, len(c.bps))]


def k_band_piece_range(ctx, a):
    """pieces per slot of a band, fewest and most, as stored (marks left out
    with `skip_mark`)."""
    n = [len(c.polys) for c in ctx.bands[a["band"]] if not _is_mark(c, a)]
    return (min(n), max(n)) == (a["min"], a["max"]), "band %d: %d to %d pieces per slot" % (a["band"], min(n), max(n))


def k_slots_with_degree(ctx, a):
    """the slots of a band holding at least one piece of the degree: exactly these."""
    b = a["band"]
    got = [s_ for s_, c in enumerate(ctx.bands[b]) if any(pw.degree(p) == a["degree"] for p in c.polys)]
    return got == list(a["slots"]), "band %d: degree %d in slots %s" % (b, a["degree"], got)


def k_band_other_slopes(ctx, a):
    """the slopes of a band's lines other than the `usual` ones: exactly this set."""
    b = a["band"]
    usual = set(fr(x) for x in a.get("usual", []))
    got = sorted(set(p[1] for c in ctx.bands[b] for p in c.polys if pw.degree(p) == 1 and p[1] not in usual))
    want = sorted(fr(x) for x in a["slopes"])
    return got == want, "band %d: other slopes %s" % (b, fmt(got))


def _piece_pred(a):
    deg = a.get("degree")
    where = a.get("where", "all")
    c1 = set(fr(x) for x in a["c1_in"]) if "c1_in" in a else None
    c1_not = set(fr(x) for x in a.get("c1_not_in", []))
    sign = a.get("c1_sign")
    lead = a.get("lead_sign")

    def ok(p, i, n):
        if deg is not None and pw.degree(p) != deg:
            return False
        if pw.degree(p) < a.get("min_degree", 0):
            return False
        if lead is not None and not (p[-1] * lead > 0):
            return False
        if where == "first" and i != 0 or where == "last" and i != n - 1:
            return False
        if where == "inner" and i in (0, n - 1):
            return False
        c = p[1] if len(p) > 1 else F(0)
        if c1 is not None and c not in c1:
            return False
        if c in c1_not:
            return False
        if sign is not None and not ((c > 0) if sign > 0 else (c < 0)):
            return False
        return True
    return ok


def k_count_pieces(ctx, a):
    """how many pieces (of a degree, at an end, with a slope) the chart holds."""
    ok = _piece_pred(a)
    n = sum(1 for _, _, c in ctx.all() for i, p in enumerate(c.polys) if ok(p, i, len(c.polys)))
    return n == a["count"], "%d pieces" % n


def k_end_set(ctx, a):
    """exactly the listed curves have an end piece (first or last) matching the
    filter; each listed one is the stated polynomial, from (or below) the
    stated breakpoint when given."""
    ok = _piece_pred(a)
    end = a["where"]
    got = {}
    for b, s_, c in ctx.all():
        i = 0 if end == "first" else len(c.polys) - 1
        edge = (c.bps[0] if end == "first" else c.bps[-1]) if c.bps else None
        if "bp_at_most" in a and (edge is None or edge > fr(a["bp_at_most"])):
            continue
        if ok(c.polys[i], i, len(c.polys)):
            got[(b, s_)] = (c.polys[i], (c.bps[0] if end == "first" else c.bps[-1]) if c.bps else None)
    want = {(m["band"], m["slot"]): m for m in a["members"]}
    bad = []
    if a.get("complete", True):
        extra = sorted(set(got) - set(want))
        if extra:
            bad.append("unlisted %s" % extra[:12])
    for k, m in want.items():
        if k not in got:
            c = ctx.curve(*k)
            bad.append("b%d s%d: %s piece %s" % (k[0], k[1], end, fmt_poly(c.polys[0 if end == "first" else -1])))
            continue
        p, bp = got[k]
        if "poly" in m and p != pw.poly_trim([fr(x) for x in m["poly"]]):
            bad.append("b%d s%d: %s (stated %s)" % (k[0], k[1], fmt_poly(p), m["poly"]))
        if "c1" in m and (len(p) < 2 or p[1] != fr(m["c1"])):
            bad.append("b%d s%d: %s (stated slope %s)" % (k[0], k[1], fmt_poly(p), m["c1"]))
        if "bp" in m and bp != fr(m["bp"]):
            bad.append("b%d s%d: from %s (stated %s)" % (k[0], k[1], fmt(bp), m["bp"]))
    return not bad, "%d found; %s" % (len(got), "; ".join(bad))


def k_whole_on_grid(ctx, a):
    """whole numbers within tol: each curve at its breakpoints and at every
    multiple of `step` between its first and last (`curve`), or each bounded
    piece at the multiples of `step` its closed span covers, the piece itself
    evaluated (`piece`; also at those of its ends listed in `extra_points`),
    or each slot at the multiples of `step` between its
    band's lowest and highest breakpoint (`band`)."""
    tol, step = fr(a["tol"]), fr(a.get("step", 5))
    bad = []

    def grid(lo, hi):
        k = -((-lo) // step)
        while k * step <= hi:
            yield k * step
            k += 1

    def off(v):
        return abs(v - round(v)) > tol
    for b in sorted(ctx.bands):
        allbp = [x for c in ctx.bands[b] for x in c.bps]
        for s_, c in enumerate(ctx.bands[b]):
            if a["mode"] == "piece":
                for i, lo, hi, p in _bounded(c):
                    extra = [fr(x) for x in a.get("extra_points", []) if fr(x) in (lo, hi)]   # off-grid ends
                    for t in sorted(set(list(grid(lo, hi)) + extra)):
                        if off(pw.poly_eval(p, t)):
                            bad.append("b%d s%d piece [%s, %s) at %s: %s" % (b, s_, fmt(lo), fmt(hi), fmt(t), fmt(pw.poly_eval(p, t))))
                continue
            if not (c.bps if a["mode"] == "curve" else allbp):
                bad.append("b%d s%d: no breakpoints" % (b, s_))
                continue
            lo, hi = (c.bps[0], c.bps[-1]) if a["mode"] == "curve" else (min(allbp), max(allbp))
            pts = sorted(set(list(grid(lo, hi)) + (c.bps if a["mode"] == "curve" else [])))
            for t in pts:
                if off(c(t)):
                    bad.append("b%d s%d at %s: %s" % (b, s_, fmt(t), fmt(c(t))))
    return not bad, "%d off a whole number: %s" % (len(bad), "; ".join(bad[:10]))


def k_piece_shapes(ctx, a):
    """every piece of the degree is bounded, spans one of the allowed widths
    and, for its width, has the stated leading coefficient and passes through
    v + pattern at its `step` points (v whole, within tol); the listed
    exceptions [band, slot, lo, hi] have their own coefficient and pattern;
    `counts` gives how many pieces show each (width, pattern)."""
    tol, step, d = fr(a["tol"]), fr(a.get("step", 5)), a["degree"]
    shapes = {}
    for sh in a["shapes"]:
        shapes.setdefault(fr(sh["width"]), []).append(sh)
    exc = {(e["band"], e["slot"], fr(e["lo"]), fr(e["hi"])): e for e in a.get("exceptions", [])}
    bad, seen, tally = [], set(), {}
    for b, s_, c in ctx.all():
        for i, p in enumerate(c.polys):
            if pw.degree(p) != d:
                continue
            if i == 0 or i == len(c.polys) - 1:
                bad.append("b%d s%d end piece %s" % (b, s_, fmt_poly(p)))
                continue
            lo, hi = c.bps[i - 1], c.bps[i]
            key = (b, s_, lo, hi)
            cands = [exc[key]] if key in exc else shapes.get(hi - lo, [])
            if key in exc:
                seen.add(key)
            pts = [lo + k * step for k in range(int((hi - lo) / step) + 1)]
            vals = [pw.poly_eval(p, t) for t in pts]
            v0 = round(vals[0])
            match = None
            for sh in cands:
                pat = sh["pattern"]
                if p[d] == fr(sh["lead"]) and len(pat) == len(vals) and all(
                        abs(x - v0 - pv) <= tol for x, pv in zip(vals, pat)):
                    match = sh
            if match is None:
                bad.append("b%d s%d [%s, %s): %s, %s at the grid" % (b, s_, fmt(lo), fmt(hi), fmt_poly(p), fmt(vals)))
            else:
                k = (str(match.get("width", fmt(hi - lo))), tuple(match["pattern"]))
                tally[k] = tally.get(k, 0) + 1
    for k in set(exc) - seen:
        bad.append("listed exception b%d s%d [%s, %s) is no such piece" % (k[0], k[1], fmt(k[2]), fmt(k[3])))
    for cnt in a.get("counts", []):
        k = (str(cnt["width"]), tuple(cnt["pattern"]))
        if tally.get(k, 0) != cnt["count"]:
            bad.append("%d pieces over %s with %s (stated %d)" % (tally.get(k, 0), cnt["width"], cnt["pattern"], cnt["count"]))
    return not bad, "shapes %s; %s" % ({"%s %s" % k: v for k, v in tally.items()}, "; ".join(bad[:10]))


def k_piece_widths(ctx, a):
    """how many bounded pieces of the degree span each width (complete)."""
    got = {}
    for b, s_, c in ctx.all():
        for i, lo, hi, p in _bounded(c):
            if pw.degree(p) == a["degree"]:
                got[hi - lo] = got.get(hi - lo, 0) + 1
    want = {fr(k): v for k, v in a["widths"].items()}
    return got == want, "widths %s" % {fmt(k): v for k, v in sorted(got.items())}


def k_steps_above(ctx, a):
    """no step above `max`; the steps above `over` are exactly the listed
    ones [band, slots, T, size]."""
    listed = {}
    for e in a["list"]:
        for s_ in rng(e["slots"]):
            listed[(e["band"], s_, fr(e["T"]))] = e["size"]
    bad = []
    worst = F(0)
    for b, s_, t, d in _steps(ctx):
        worst = max(worst, abs(d))
        if abs(d) > fr(a["max"]):
            bad.append("b%d s%d at %s: %s above the bound" % (b, s_, fmt(t), fmt(d)))
        k = (b, s_, t)
        if abs(d) > fr(a["over"]):
            if k not in listed:
                bad.append("unlisted b%d s%d at %s: %s" % (b, s_, fmt(t), fmt(d)))
            elif not close(abs(d), listed[k], a):
                bad.append("b%d s%d at %s: %s (stated %s)" % (b, s_, fmt(t), fmt(d), listed[k]))
            listed.pop(k, None)
    for k in listed:
        bad.append("listed b%d s%d at %s: no step above %s" % (k[0], k[1], fmt(k[2]), a["over"]))
    return not bad, "largest %s; %s" % (fmt(worst), "; ".join(bad[:12]))


def k_first_excess(ctx, a):
    """per band the lowest temperature in [lo, hi] from which a lighter row
    exceeds the next heavier by more than `noise`, and the pairs doing so
    there; optionally the listed pair only on [from, to] by at most `max`."""
    lo, hi, noise = fr(a.get("lo", -50)), fr(a.get("hi", 50)), fr(a["noise"])
    bad = []
    for e in a["list"]:
        b = e["band"]
        first, who = None, []
        for h in range(len(ctx.bands[b]) - 1):
            d = ctx.curve(b, h + 1) - ctx.curve(b, h)
            sp = d.where(noise, lo, hi)
            if a.get("new_only"):
                sp = [(x, y) for x, y in sp if x > lo]   # a pair already crossed at lo is no new crossing
            if sp:
                x = sp[0][0]
                if first is None or x < first - F(1, 1000):
                    first, who = x, [h]
                elif abs(x - first) <= F(1, 1000):
                    who.append(h)
            if "only" in e and h == e["pairs"][0]:
                sp0 = d.where(noise, F(-1000), F(1000))
                _, _, mx, _ = d.extremes(lo, hi)
                o = e["only"]
                if not (all(x >= fr(o[0]) - F(1, 100) and y <= fr(o[1]) + F(1, 100) for x, y in sp0)
                        and mx <= fr(e["max"]) + tol_of(e["max"])):
                    bad.append("b%d %d over %d on %s, largest %s" % (b, h + 1, h, _spans_text(sp0), fmt(mx)))
        if first is None or not near_digits(first, e["X"]) or sorted(who) != sorted(e["pairs"]):
            bad.append("b%d: first from %s (heavier slots %s), stated %s (%s)" % (
                b, fmt(first) if first is not None else "never", who, e["X"], e["pairs"]))
    return not bad, "; ".join(bad[:15])


def k_onset_on_rising_end(ctx, a):
    """at each listed onset (band, X, heavier slots) the lighter row is on its
    last piece just above X, and that piece is a rising line."""
    bad = []
    for e in a["list"]:
        for h in e["pairs"]:
            c = ctx.curve(e["band"], h + 1)
            t = fr(e["X"]) + F(1, 100)
            p = c.piece(t)
            if c.index(t) != len(c.bps) or pw.degree(p) != 1 or p[1] <= 0:
                bad.append("b%d slot %d at %s: %s (last piece from %s)" % (e["band"], h + 1, e["X"], fmt_poly(p), fmt(c.bps[-1]) if c.bps else "-"))
    return not bad, "; ".join(bad[:12])


def k_last_bp_in(ctx, a):
    """the listed slots' last breakpoints lie within [min, max] (or in `values`)."""
    bad = []
    for s_ in rng(a["slots"]):
        c = ctx.curve(a["band"], s_)
        x = c.bps[-1] if c.bps else None
        ok = x is not None and (x in [fr(v) for v in a["values"]] if "values" in a else fr(a["min"]) <= x <= fr(a["max"]))
        if not ok:
            bad.append("s%d from %s" % (s_, fmt(x) if x is not None else "-"))
    return not bad, "; ".join(bad)


def k_rows_fall(ctx, a):
    """from lo up to hi (per band and heavier slot from `upto`, else `hi`) each
    row lies below the next heavier by more than `gap` (0: strictly); the
    smallest gap, where stated, at the stated place."""
    gap = fr(a.get("gap", 0))
    bad = []
    best = None
    for b in _bands_of(ctx, a):
        for h in range(len(ctx.bands[b]) - 1):
            hi = fr(a["upto"][str(b)][h]) if "upto" in a else fr(a["hi"])
            d = ctx.curve(b, h) - ctx.curve(b, h + 1)   # > 0 where the rows fall
            mn, t, _, _ = d.extremes(fr(a["lo"]), hi)
            if best is None or mn < best[0]:
                best = (mn, b, h, t)
            if not mn > gap:
                bad.append("b%d %d/%d gap %s at %s" % (b, h, h + 1, fmt(mn), fmt(t)))
    ok = not bad
    if "smallest" in a and best:
        m = a["smallest"]
        ok = ok and near_s(best[0], m["gap"]) and (best[1], best[2]) == (m["band"], m["heavier"]) and near_digits(best[3], m["T"])
    return ok, "smallest gap %s (b%d %d/%d at %s); %s" % (fmt(best[0]), best[1], best[2], best[2] + 1, fmt(best[3]), "; ".join(bad[:12]))


def k_band_copy(ctx, a):
    """the band is the same, breakpoint for breakpoint and coefficient for
    coefficient, as that band of the other chart (kept once for both when the
    other's table does not hold it)."""
    b = a["band"]
    other = ctx.others.get(a["other"], {})
    if b not in ctx.bands:
        return False, "band %d not held" % b
    if b not in other:
        return True, "the other table keeps no band %d of its own (one copy serves both)" % b
    diff = [s_ for s_ in range(17) if ctx.bands[b][s_].bps != other[b][s_].bps or ctx.bands[b][s_].polys != other[b][s_].polys]
    return not diff, "slots differing: %s" % diff


def k_rows_distinct(ctx, a):
    """no row constant over all temperatures, no two rows of a band equal."""
    bad = []
    for b in sorted(ctx.bands):
        cs = ctx.bands[b]
        for s_, c in enumerate(cs):
            m = c.merged()
            if len(m.polys) == 1 and pw.degree(m.polys[0]) == 0:
                bad.append("b%d s%d constant" % (b, s_))
            for r in range(s_ + 1, len(cs)):
                d = (cs[r] - c).merged()
                if all(p == (0,) for p in d.polys):
                    bad.append("b%d s%d = s%d" % (b, s_, r))
    return not bad, "; ".join(bad[:12])


def k_no_constant_piece(ctx, a):
    n = [(b, s_) for b, s_, c in ctx.all() for p in c.polys if pw.degree(p) == 0]
    return not n, "constant pieces in %s" % sorted(set(n))[:10]


def k_band_value_extremes(ctx, a):
    """lowest and highest value over the stated temperatures (or each band's
    breakpoint range), with where they lie."""
    lo = hi = None
    for b in sorted(ctx.bands):
        allbp = [x for c in ctx.bands[b] for x in c.bps]
        if a.get("over") == "band_bps":
            if not allbp:
                continue
            t0, t1 = min(allbp), max(allbp)
        else:
            t0, t1 = fr(a["lo"]), fr(a["hi"])
        for s_, c in enumerate(ctx.bands[b]):
            mn, tmn, mx, tmx = c.extremes(t0, t1)
            if lo is None or mn < lo[0]:
                lo = (mn, b, s_, tmn)
            if hi is None or mx > hi[0]:
                hi = (mx, b, s_, tmx)
    ok = lo is not None
    for got, want in ((lo, a.get("min")), (hi, a.get("max"))):
        if want and got:
            ok = ok and near_s(got[0], want["value"])
            if "band" in want:
                ok = ok and (got[1], got[2]) == (want["band"], want["slot"]) and near_digits(got[3], want["T"])
    return ok, "lowest %s at b%d s%d %s, highest %s at b%d s%d %s" % (
        fmt(lo[0]), lo[1], lo[2], fmt(lo[3]), fmt(hi[0]), hi[1], hi[2], fmt(hi[3]))


def k_values_in(ctx, a):
    """every value at T of the listed bands and slots within [min, max]."""
    bad = []
    for b in _bands_of(ctx, a):
        for s_ in rng(a["slots"]):
            x = ctx.curve(b, s_)(fr(a["T"]))
            if a.get("digits") == "half_up":   # each bound to its last digit, half up
                ok = fr(a["min"]) - own_tol(a["min"]) <= x < fr(a["max"]) + own_tol(a["max"])
            else:
                ok = fr(a["min"]) - tol_of(a["min"]) <= x <= fr(a["max"]) + tol_of(a["max"])
            if not ok:
                bad.append("b%d s%d: %s" % (b, s_, fmt(x)))
    return not bad, "; ".join(bad[:12])


def k_slope_through(ctx, a):
    """where the slot's slope first passes `slope` (per unit of T) above lo."""
    c = ctx.curve(a["band"], a["slot"])
    target = fr(a["slope"])
    for x, y, p in c.intervals(fr(a.get("lo", -60)), fr(a.get("hi", 60))):
        q = pw.poly_sub(pw.poly_deriv(p), (target,))
        if pw.poly_eval(q, x) > 0:
            return near_digits(x, a["T"]), "slope above %s from %s" % (a["slope"], fmt(x))
        r = pw.real_roots(q, x, y)
        if r:
            return near_digits(r[0], a["T"]), "slope passes %s at %s" % (a["slope"], fmt(r[0]))
    return False, "slope never passes %s" % a["slope"]


def k_highest_at(ctx, a):
    """the slot's highest (or lowest) value over [lo, hi] lies at T."""
    c = ctx.curve(a["band"], a["slot"])
    mn, tmn, mx, tmx = c.extremes(fr(a.get("lo", -50)), fr(a.get("hi", 50)))
    t, v = (tmx, mx) if a.get("which", "highest") == "highest" else (tmn, mn)
    ok = near_digits(t, a["T"]) and ("value" not in a or near_s(v, a["value"]))
    return ok, "%s %s at %s" % (a.get("which", "highest"), fmt(v), fmt(t))


def k_fall_after_peak(ctx, a):
    """the slot falls by `fall` from its highest value over [lo, hi] to hi."""
    c = ctx.curve(a["band"], a["slot"])
    _, _, mx, tmx = c.extremes(fr(a.get("lo", -50)), fr(a.get("hi", 50)))
    f = mx - c(fr(a.get("hi", 50)))
    return near_s(f, a["fall"]) and ("at" not in a or near_digits(tmx, a["at"])), "falls %s from %s at %s" % (fmt(f), fmt(mx), fmt(tmx))


def k_dip(ctx, a):
    """the slot falls from a local highest value at `from` to a local lowest at
    `to` by `depth`."""
    c = ctx.curve(a["band"], a["slot"])
    _, _, mx, tmx = c.extremes(fr(a["lo"]), fr(a["hi"]))
    mn, tmn, _, _ = c.extremes(tmx, fr(a["hi"]))
    ok = near_s(mx - mn, a["depth"]) and near_digits(tmx, a["from"]) and near_digits(tmn, a["to"])
    return ok, "from %s at %s to %s at %s: %s" % (fmt(mx), fmt(tmx), fmt(mn), fmt(tmn), fmt(mx - mn))


def k_coeff_occurs(ctx, a):
    """each listed value is written as some coefficient of the chart."""
    have = set(x for _, _, c in ctx.all() for p in c.polys for x in p)
    missing = [v for v in a["values"] if fr(v) not in have and -fr(v) not in have]
    return not missing, "never written: %s" % missing


def k_diff_at(ctx, a):
    """slot minus slot `ref` of the band at T, for the listed slots."""
    t = fr(a["T"])
    bad = []
    for s_, v in zip(a["slots"], a["diffs"]):
        d = ctx.curve(a["band"], s_)(t) - ctx.curve(a["band"], a["ref"])(t)
        if not near_s(d, str(v)):
            bad.append("s%d: %s (stated %s)" % (s_, fmt(d), v))
    return not bad, "; ".join(bad)


def k_same_row(ctx, a):
    """the band's row at T1 equals its row at T2, slot for slot, exactly."""
    c = ctx.bands[a["band"]]
    bad = [s_ for s_ in range(len(c)) if s_ not in a.get("except", []) and c[s_](fr(a["T1"])) != c[s_](fr(a["T2"]))]
    return not bad, "slots differing: %s" % bad


def k_degree_at(ctx, a):
    """the (band, slot) pairs whose piece at T has the degree: exactly the
    listed ones (`complete`), each with the value `whole - below`."""
    t = fr(a["T"])
    got = sorted((b, s_) for b, s_, c in ctx.all() if pw.degree(c.piece(t)) == a["degree"])
    want = sorted((x[0], x[1]) for x in a["list"])
    bad = []
    if a.get("complete", True) and got != want:
        bad.append("found not listed %s, listed not found %s" % (sorted(set(got) - set(want)), sorted(set(want) - set(got))))
    for b, s_ in want:
        if b in ctx.bands:
            v = ctx.curve(b, s_)(t)
            if "below" in a and not near_s(round(v) - v, a["below"]):
                bad.append("b%d s%d: %s" % (b, s_, fmt(v)))
    return not bad, "; ".join(bad)


def own_tol(v):
    """half a unit of the figure's own last decimal (a range bound such as
    6.5 % holds from 6.45 up to but not including 6.55)."""
    s_ = str(v)
    d = len(s_.split(".")[1]) if "." in s_ else 0
    return F(1, 2 * 10 ** d)


def _stated_or_table(ctx, a, b, s_, t, k):
    """this chart's value: the stated one (cross-chart checks that take this
    chart's side from its own text) or the table's."""
    if "stated" in a:
        v = a["stated"][str(b)][k]
        return None if v is None else fr(v)
    return ctx.curve(b, s_)(fr(t))


def _other_value(ctx, a, b, s_, k):
    """the other chart's value: its stated one (`other_stated`, from its own
    text) or its table's."""
    if "other_stated" in a:
        v = a["other_stated"].get(str(b), [])
        v = v[k] if k < len(v) else None
        return None if v is None else fr(v)
    return ctx.others[a["other"]][b][s_](fr(a["T"]))


def k_vs_other(ctx, a):
    """this chart against another at T, same band and slot: the difference
    (this - other) in ft or kt, or in percent of the other, within [min, max]
    for every listed cell, and (strong reading) both ends reached."""
    other = ctx.others[a["other"]]
    bad, seen = [], []
    for b in rng(a["bands"]):
        for k, s_ in enumerate(rng(a["slots"])):
            x = _stated_or_table(ctx, a, b, s_, a["T"], k)
            if x is None:
                continue
            y = _other_value(ctx, a, b, s_, k)
            if y is None:
                continue
            d = (x - y) * 100 / y if a["measure"] == "percent" else x - y
            seen.append(d)
            if not fr(a["min"]) - own_tol(a["min"]) <= d < fr(a["max"]) + own_tol(a["max"]):
                bad.append("b%d s%d: %s against %s, %s" % (b, s_, fmt(x), fmt(y), fmt(d)))
    ok = not bad and bool(seen)
    if seen and a.get("ends_reached"):
        ok = ok and near_digits(min(seen), a["min"]) and near_digits(max(seen), a["max"])
    return ok, "%s..%s; outside: %s" % (fmt(min(seen)) if seen else "-", fmt(max(seen)) if seen else "-", "; ".join(bad[:14]))


def k_vs_other_cells(ctx, a):
    """this chart against another at T, cell by cell: the stated difference
    (this - other) for each band and slot (null: not stated)."""
    other = ctx.others[a["other"]]
    bad = []
    for b, diffs in a["diffs"].items():
        b = int(b)
        for s_, want in enumerate(diffs):
            if want is None:
                continue
            x = _stated_or_table(ctx, a, b, s_, a["T"], s_)
            y = _other_value(ctx, a, b, s_, s_)
            if x is None or y is None:
                continue
            if isinstance(want, list):
                good = fr(want[0]) - F(1, 200) <= x - y <= fr(want[1]) + F(1, 200)
            else:
                good = near_s(x - y, str(want))
            if not good:
                bad.append("b%d s%d: %s against %s (%s, stated %s)" % (b, s_, fmt(x), fmt(y), fmt(x - y), want))
    return not bad, "%d cells off: %s" % (len(bad), "; ".join(bad[:16]))


def k_not_below_other(ctx, a):
    """this chart at least the other over [lo, hi] (within tol) in the listed
    bands and slots (a stated curve may stand in for this chart's)."""
    other = ctx.others[a["other"]]
    tol = fr(a.get("tol", 0))
    bad = []
    for b in _bands_of(ctx, a):
        for s_ in rng(a["slots"]):
            mine = ctx.curve(b, s_)
            if "curves" in a:
                e = a["curves"].get("%d/%d" % (b, s_))
                if e is None:
                    continue
                mine = pw.Curve([fr(x) for x in e["bps"]], [[fr(x) for x in p] for p in e["pieces"]])
            d = mine - other[b][s_]
            mn, t, _, _ = d.extremes(fr(a["lo"]), fr(a["hi"]))
            if mn < -tol:
                bad.append("b%d s%d below by %s at %s" % (b, s_, fmt(-mn), fmt(t)))
    return not bad, "; ".join(bad[:14])


def k_first_below_other(ctx, a):
    """per band, the lowest temperature above `lo` from which some slot of this
    chart lies below the other's (the listed slots only)."""
    other = ctx.others[a["other"]]
    bad = []
    for b, x in a["X"].items():
        b = int(b)
        first, who = None, []
        for s_ in range(len(ctx.bands[b])):
            mine = ctx.curve(b, s_)
            if "curves" in a and "%d/%d" % (b, s_) in a["curves"]:
                e = a["curves"]["%d/%d" % (b, s_)]
                mine = pw.Curve([fr(v) for v in e["bps"]], [[fr(v) for v in p] for p in e["pieces"]])
            sp = (other[b][s_] - mine).where(0, fr(a["lo"]), fr(a["hi"]))
            if sp and (first is None or sp[0][0] < first):
                first, who = sp[0][0], [s_]
            elif sp and sp[0][0] == first:
                who.append(s_)
        if first is None or not near_digits(first, x) or not set(who) <= set(a["slots"]):
            bad.append("b%d: first below from %s in slots %s (stated %s)" % (b, fmt(first) if first is not None else "never", who, x))
    return not bad, "; ".join(bad)


def k_curve_bps(ctx, a):
    """the listed slots of the band have exactly these breakpoints."""
    want = [fr(x) for x in a["bps"]]
    bad = ["s%d: %s" % (s_, fmt(ctx.curve(a["band"], s_).bps)) for s_ in a["slots"] if ctx.curve(a["band"], s_).bps != want]
    return not bad, "; ".join(bad)


def k_curve_pieces(ctx, a):
    bad = ["s%d: %d" % (s_, len(ctx.curve(a["band"], s_).polys)) for s_ in a["slots"] if len(ctx.curve(a["band"], s_).polys) != a["pieces"]]
    return not bad, "pieces as stored: %s" % "; ".join(bad)


def k_piece_set(ctx, a):
    """exactly the listed pieces [band, slot, lo, hi, poly] match the filter
    (degree, c1 values)."""
    ok = _piece_pred(a)
    got = {}
    for b, s_, c in ctx.all():
        for i, p in enumerate(c.polys):
            if ok(p, i, len(c.polys)):
                got[(b, s_, c.bps[i - 1] if i else None, c.bps[i] if i < len(c.bps) else None)] = p
    want = {(e[0], e[1], fr(e[2]), fr(e[3])): pw.poly_trim([fr(x) for x in e[4]]) for e in a["list"]}
    bad = ["unlisted b%d s%d [%s, %s): %s" % (k[0], k[1], fmt(k[2]), fmt(k[3]), fmt_poly(p)) for k, p in got.items() if k not in want]
    bad += ["b%d s%d [%s, %s): %s (stated %s)" % (k[0], k[1], fmt(k[2]), fmt(k[3]), fmt_poly(got[k]) if k in got else "no such piece", fmt_poly(p))
            for k, p in want.items() if got.get(k) != p]
    return not bad, "; ".join(bad[:12])


def k_repeated_pieces(ctx, a):
    """the curves holding one polynomial on two neighbouring pieces: exactly these."""
    got = sorted((b, s_) for b, s_, c in ctx.all() if any(p == q for p, q in zip(c.polys, c.polys[1:])))
    want = sorted((x[0], x[1]) for x in a["list"])
    return got == want, "found %s" % got


def k_sig_digits(ctx, a):
    """no coefficient written with more significant digits than `max`."""
    bad = []
    for b, s_, c in ctx.all():
        for p in c.polys:
            for x in p:
                if x == 0:
                    continue
                k = 0
                while (x * 10 ** k).denominator != 1 and k < 30:
                    k += 1
                n = str(abs((x * 10 ** k).numerator))
                digits = len(n) if k else len(n.rstrip("0"))
                if digits > a["max"]:
                    bad.append((b, s_, fmt(x)))
    return not bad, "%d coefficients: %s" % (len(bad), bad[:10])


def k_band_last_bp(ctx, a):
    """each band's highest breakpoint; with `ordered`, no heavier row ends its
    list above a lighter one."""
    bad = []
    for b, want in a["by_band"].items():
        cs = ctx.bands[int(b)]
        tops = [c.bps[-1] for c in cs if c.bps]   # a curve of one piece has no top
        if not tops or max(tops) != fr(want):
            bad.append("b%s top %s" % (b, fmt(max(t for t in tops if t is not None)) if any(t is not None for t in tops) else "-"))
            continue
        if a.get("ordered") and any(x > y for x, y in zip(tops, tops[1:])):
            bad.append("b%s list ends %s" % (b, fmt(tops)))
    return not bad, "; ".join(bad)


def k_no_constant_row(ctx, a):
    bad = [(b, s_) for b, s_, c in ctx.all() if len(c.merged().polys) == 1 and pw.degree(c.merged().polys[0]) == 0]
    return not bad, "constant rows %s" % bad[:10]


def _per1000(ctx, b, t, h):
    """the fall from row h to row h + 1 at T, in ft per 1000 lb."""
    w = pw.WEIGHTS
    return (ctx.curve(b, h)(t) - ctx.curve(b, h + 1)(t)) * 1000 / (w[h] - w[h + 1])


def k_knee(ctx, a):
    """at T the steps (per 1000 lb) into the rows down to the knee row lie in
    `above`, those below the row after the knee in `below` (the last step
    left out where `last_apart`); without ranges the smallest step above is
    larger than the largest below."""
    t = fr(a["T"])
    bad = []
    for b, k in a["knee"].items():
        b = int(b)
        up = [_per1000(ctx, b, t, h) for h in range(0, k)]
        low = [_per1000(ctx, b, t, h) for h in range(k + 1, 16 - (1 if a.get("last_apart", {}).get(str(b)) else 0))]
        if "above" in a:
            r = a["above"]
            if not all(fr(r[0]) - F(1, 2) <= x <= fr(r[1]) + F(1, 2) for x in up):
                bad.append("b%d above the knee %s" % (b, fmt([round(float(x), 1) for x in up])))
        if "below" in a:
            r = a["below"]
            if not all(fr(r[0]) - F(1, 2) <= x <= fr(r[1]) + F(1, 2) for x in low):
                bad.append("b%d below the knee %s" % (b, fmt([round(float(x), 1) for x in low])))
        if "above" not in a and not (up and low and min(up) > max(low)):
            bad.append("b%d steps %s | %s" % (b, fmt([round(float(x), 1) for x in up]), fmt([round(float(x), 1) for x in low])))
    return not bad, "; ".join(bad)


def k_row_steps_at(ctx, a):
    """the falls from row to row at T, in ft per 1000 lb, from slot `first`."""
    t = fr(a["T"])
    got = [_per1000(ctx, a["band"], t, a.get("first", 0) + i) for i in range(len(a["steps"]))]
    bad = ["step %d: %s (stated %s)" % (i, fmt(g), v) for i, (g, v) in enumerate(zip(got, a["steps"])) if not near_s(g, str(v))]
    return not bad, "; ".join(bad)


def k_end_slope(ctx, a):
    """the slope of a slot's first or last piece, per band (a line)."""
    bad = []
    for b, v in a["by_band"].items():
        c = ctx.curve(int(b), a["slot"])
        p = c.polys[0 if a["where"] == "first" else -1]
        sl = p[1] if len(p) > 1 else F(0)
        if pw.degree(p) != 1 or not near_s(sl, str(v)):
            bad.append("b%s: %s" % (b, fmt_poly(p)))
    return not bad, "; ".join(bad)


def k_slope_through_bands(ctx, a):
    """per band, where the slot's slope first passes `slope` (k_slope_through)."""
    bad = []
    for b, x in a["by_band"].items():
        ok, found = k_slope_through(ctx, {"band": int(b), "slot": a["slot"], "slope": a["slope"], "T": x,
                                          "lo": a.get("lo", -60), "hi": a.get("hi", 60)})
        if not ok:
            bad.append("b%s: %s (stated %s)" % (b, found, x))
    return not bad, "; ".join(bad)


def k_highest_at_bands(ctx, a):
    bad = []
    for b, x in a["by_band"].items():
        ok, found = k_highest_at(ctx, {"band": int(b), "slot": a["slot"], "T": x, "lo": a.get("lo", -50), "hi": a.get("hi", 50)})
        if not ok:
            bad.append("b%s: %s (stated %s)" % (b, found, x))
    return not bad, "; ".join(bad)


def _drawdown(c, lo, hi):
    """the largest fall from an earlier higher value over [lo, hi], with the
    temperatures of the top and the bottom (exact at the critical points)."""
    pts = set([F(lo), F(hi)])
    for x, y, p in c.intervals(F(lo), F(hi)):
        pts |= {x, y}
        pts |= set(pw.real_roots(pw.poly_deriv(p), x, y))
    best, top = (F(0), None, None), None
    for t in sorted(pts):
        v = c(t)
        if top is None or v > top[0]:
            top = (v, t)
        if top[0] - v > best[0]:
            best = (top[0] - v, top[1], t)
    return best


def k_dips(ctx, a):
    """over [lo, hi] the listed slots of the band dip (fall by more than `noise`
    after a higher value), the others do not (strong); the deepest dip as stated."""
    lo, hi, noise = fr(a["lo"]), fr(a["hi"]), fr(a.get("noise", 0))
    bad, deepest = [], None
    for s_ in range(len(ctx.bands[a["band"]])):
        d, t0, t1 = _drawdown(ctx.curve(a["band"], s_), lo, hi)
        listed = s_ in a["slots"]
        if listed and not d > noise:
            bad.append("s%d no dip" % s_)
        if not listed and a.get("only") and d > noise:
            bad.append("unlisted s%d dips %s" % (s_, fmt(d)))
        if listed and (deepest is None or d > deepest[0]):
            deepest = (d, s_, t0, t1)
    m = a.get("deepest")
    if m and deepest:
        if not (near_s(deepest[0], m["depth"]) and deepest[1] == m["slot"] and near_digits(deepest[2], m["from"]) and near_digits(deepest[3], m["to"])):
            bad.append("deepest %s in s%d from %s to %s" % (fmt(deepest[0]), deepest[1], fmt(deepest[2]), fmt(deepest[3])))
    return not bad, "; ".join(bad)


def k_largest_fall(ctx, a):
    """no slot falls more from its highest value over [lo, hi] down to hi than
    the stated one, which falls by `fall` from its highest at `at`."""
    lo, hi = fr(a.get("lo", -50)), fr(a.get("hi", 50))
    best = None
    for b, s_, c in ctx.all():
        _, _, mx, tmx = c.extremes(lo, hi)
        f = mx - c(hi)
        if best is None or f > best[0]:
            best = (f, b, s_, tmx)
    ok = near_s(best[0], a["fall"]) and (best[1], best[2]) == (a["band"], a["slot"]) and near_digits(best[3], a["at"])
    return ok, "largest fall %s, b%d s%d from %s" % (fmt(best[0]), best[1], best[2], fmt(best[3]))


def k_width_degree(ctx, a):
    """every bounded piece spanning `width` has the degree."""
    bad = [(b, s_, fmt(lo), pw.degree(p)) for b, s_, c in ctx.all() for i, lo, hi, p in _bounded(c)
           if hi - lo == fr(a["width"]) and pw.degree(p) != a["degree"]]
    return not bad, "pieces over %s of another degree: %s" % (a["width"], bad[:10])


def k_end_slope_in(ctx, a):
    """the listed slots' first or last pieces are lines with slopes within
    [min, max], from (or below) the stated breakpoint; `reached`: the
    slopes run from min to max (to their digits)."""
    bad, seen = [], []
    for s_ in a["slots"]:
        c = ctx.curve(a["band"], s_)
        p = c.polys[0 if a["where"] == "first" else -1]
        bp = (c.bps[0] if a["where"] == "first" else c.bps[-1]) if c.bps else None
        ok = pw.degree(p) == 1 and fr(a["min"]) - own_tol(a["min"]) <= p[1] <= fr(a["max"]) + own_tol(a["max"])
        if pw.degree(p) == 1:
            seen.append(p[1])
        if not ok or ("bp" in a and bp != fr(a["bp"])):
            bad.append("s%d: %s from %s" % (s_, fmt_poly(p), fmt(bp)))
    if a.get("reached") and seen and not (near_digits(min(seen), a["min"]) and near_digits(max(seen), a["max"])):
        bad.append("slopes %s..%s, not %s..%s" % (fmt(min(seen)), fmt(max(seen)), a["min"], a["max"]))
    return not bad, "; ".join(bad)


def k_step_ranges(ctx, a):
    """at T, the falls (ft per 1000 lb) from row h to h + 1 for h in
    [from, to) lie within [min, max], per group and band; `reached`: both
    ends occur over the group's cells."""
    t = fr(a["T"])
    bad = []
    for g in a["groups"]:
        seen = []
        for b in rng(g["bands"]):
            for h in range(g["from"], g["to"]):
                x = _per1000(ctx, b, t, h)
                seen.append(x)
                if not fr(g["min"]) - own_tol(g["min"]) <= x <= fr(g["max"]) + own_tol(g["max"]):
                    bad.append("b%d %d/%d: %s" % (b, h, h + 1, fmt(x)))
        if g.get("reached") and seen and not (near_digits(min(seen), g["min"]) and near_digits(max(seen), g["max"])):
            bad.append("%s..%s not reached: %s..%s" % (g["min"], g["max"], fmt(min(seen)), fmt(max(seen))))
    return not bad, "; ".join(bad[:14])


def k_falls(ctx, a):
    """per group of bands and slots (or of listed `cells` [band, slot]), each
    curve's largest fall over [lo, hi] (from an earlier higher value) is
    above `more_than` and at most `max`;
    `reached` says the group's largest fall is `max` (to its digits);
    `from`/`to` place it."""
    bad = []
    for g in a["groups"]:
        best = None
        cells = [tuple(x) for x in g["cells"]] if "cells" in g else [(b, s_) for b in rng(g["bands"]) for s_ in rng(g["slots"])]
        for b, s_ in cells:
            d, t0, t1 = _drawdown(ctx.curve(b, s_), fr(g["lo"]), fr(g["hi"]))
            if best is None or d > best[0]:
                best = (d, b, s_, t0, t1)
            if not d > fr(g.get("more_than", "-1")) or ("max" in g and d > fr(g["max"]) + own_tol(g["max"])):
                bad.append("b%d s%d falls %s (%s to %s)" % (b, s_, fmt(d), fmt(t0) if t0 is not None else "-", fmt(t1) if t1 is not None else "-"))
        if best and g.get("reached") and not near_digits(best[0], g["max"]):
            bad.append("largest %s at b%d s%d, not %s" % (fmt(best[0]), best[1], best[2], g["max"]))
        if best and "from" in g and not (best[3] is not None and near_digits(best[3], g["from"]) and near_digits(best[4], g["to"])):
            bad.append("largest fall from %s to %s (stated %s to %s)" % (fmt(best[3]), fmt(best[4]), g["from"], g["to"]))
    return not bad, "; ".join(bad[:14])


def k_first_above(ctx, a):
    """per band, the lowest temperature in [lo, hi] at which some slot exceeds
    `value`, and that slot; and per listed slot its own onset."""
    v = fr(a["value"])
    bad = []
    onset = {}
    for b in sorted(ctx.bands):
        for s_, c in enumerate(ctx.bands[b]):
            sp = c.where(v, fr(a["lo"]), fr(a["hi"]))
            onset[(b, s_)] = sp[0][0] if sp else None
    for b, (x, slot) in a["by_band"].items():
        b = int(b)
        xs = [(t, s_) for (bb, s_), t in onset.items() if bb == b and t is not None]
        if not xs:
            bad.append("b%d never above" % b)
            continue
        t, s_ = min(xs)
        if not near_digits(t, x) or s_ != slot:
            bad.append("b%d first above at %s in slot %d (stated %s, slot %d)" % (b, fmt(t), s_, x, slot))
    for e in a.get("slots", []):
        ts = [onset.get((e["band"], s_)) for s_ in e["slots"]]
        if None in ts or not near_digits(max(ts), e["X"]):
            bad.append("b%d slots %s above from %s (stated %s)" % (e["band"], e["slots"], fmt([t for t in ts]), e["X"]))
    return not bad, "; ".join(bad)


def _grid_points(ctx, b, other=None):
    """the multiples of 5 degC from the band's lowest to its highest
    breakpoint (inside the other chart's range too, when given)."""
    def span(cs):
        xs = [x for c in cs for x in c.bps]
        return (min(xs), max(xs)) if xs else None
    r = span(ctx.bands[b])
    if other is not None:
        q = span(other[b])
        if r is None or q is None:
            return []
        r = (max(r[0], q[0]), min(r[1], q[1]))
    if r is None:
        return []
    k = -((-r[0]) // 5)
    out = []
    while k * 5 <= r[1]:
        out.append(F(k * 5))
        k += 1
    return out


def k_grid_gap_max(ctx, a):
    """other - this over every multiple of 5 inside both charts' ranges: at
    most `max`, and (reached) the largest is `max`."""
    other = ctx.others[a["other"]]
    best, bad = None, []
    for b in sorted(ctx.bands):
        for t in _grid_points(ctx, b, other):
            for s_ in range(len(ctx.bands[b])):
                d = other[b][s_](t) - ctx.curve(b, s_)(t)
                if best is None or d > best[0]:
                    best = (d, b, s_, t)
                if d > fr(a["max"]) + F(1, 200):
                    bad.append("b%d s%d at %s: %s" % (b, s_, fmt(t), fmt(d)))
    ok = best is not None and not bad and (not a.get("reached") or near_s(best[0], a["max"]))
    return ok, "largest %s; %s" % ("-" if best is None else "%s at b%d s%d %s" % (fmt(best[0]), best[1], best[2], fmt(best[3])), "; ".join(bad[:12]))


def k_above_other_grid(ctx, a):
    """the grid points (multiples of 5 inside both ranges) where this chart
    lies above the other: only in the allowed places [band, slots, T or null]
    and, for the listed single points, each above by [min, max]."""
    other = ctx.others[a["other"]]
    allowed = []
    for e in a["allowed"]:
        for s_ in e["slots"]:
            allowed.append((e["band"], s_, None if e.get("T") is None else fr(e["T"])))
    found, bad = set(), []
    for b in sorted(ctx.bands):
        for t in _grid_points(ctx, b, other):
            for s_ in range(len(ctx.bands[b])):
                d = ctx.curve(b, s_)(t) - other[b][s_](t)
                if d > F(1, 200):
                    found.add((b, s_, t))
                    if (b, s_, None) not in allowed and (b, s_, t) not in allowed:
                        bad.append("b%d s%d at %s: %s above" % (b, s_, fmt(t), fmt(d)))
    for p in a.get("points", []):
        for s_ in p["slots"]:
            for t in p["T"]:
                if ctx.bands.get(p["band"]) is None:
                    continue
                d = ctx.curve(p["band"], s_)(fr(t)) - other[p["band"]][s_](fr(t))
                if not fr(p["min"]) - F(1, 200) <= d <= fr(p["max"]) + F(1, 200):
                    bad.append("point b%d s%d at %s: %s" % (p["band"], s_, t, fmt(d)))
    return not bad, "; ".join(bad[:14])


def k_gap_max_at(ctx, a):
    """per band at T: the largest (other - this) over the slots within
    [min, max], reached in one of the stated slots."""
    other = ctx.others[a["other"]]
    t = fr(a["T"])
    bad = []
    for e in a["bands"]:
        b = e["band"]
        ds = []
        for s_ in range(17):
            x = _stated_or_table(ctx, a, b, s_, a["T"], s_)
            ds.append(other[b][s_](t) - x)
        mx = max(ds)
        where = [s_ for s_, d in enumerate(ds) if d == mx]
        if not (fr(a["min"]) - F(1, 200) <= mx <= fr(a["max"]) + F(1, 200)) or not set(where) & set(e["slots"]):
            bad.append("b%d largest %s in slots %s (stated in %s)" % (b, fmt(mx), where, e["slots"]))
    return not bad, "; ".join(bad)


def k_floor_at_top(ctx, a):
    """at each band's highest breakpoint: for the `floor` bands the last rows
    that no longer fall by more than 1 kt number within [min_len, max_len]
    and hold values within [vmin, vmax]; the `fall` bands fall strictly from
    slot 0 to slot 16."""
    bad = []
    for b in a["floor"]["bands"]:
        t = max(x for c in ctx.bands[b] for x in c.bps) if any(c.bps for c in ctx.bands[b]) else F(0)
        v = [c(t) for c in ctx.bands[b]]
        n = 1
        while n < 17 and v[16 - n] - v[17 - n] <= 1:
            n += 1
        f = a["floor"]
        if not (f["min_len"] <= n <= f["max_len"] and all(fr(f["vmin"]) <= x <= fr(f["vmax"]) + F(1, 200) for x in v[17 - n:])):
            bad.append("b%d at %s: floor of %d rows %s" % (b, fmt(t), n, fmt(v[17 - n:])))
    for b in a["fall"]["bands"]:
        t = max(x for c in ctx.bands[b] for x in c.bps) if any(c.bps for c in ctx.bands[b]) else F(0)
        v = [c(t) for c in ctx.bands[b]]
        if not all(x > y for x, y in zip(v, v[1:])):
            bad.append("b%d at %s does not fall throughout: %s" % (b, fmt(t), fmt(v)))
    return not bad, "; ".join(bad[:10])


def k_grid_inversions(ctx, a):
    """at the multiples of 5 inside the band's range, a lighter row above the
    next heavier among the heavier slots up to `upto`: exactly the listed
    cases [band, heavier, T list, excess min, max]."""
    listed = {}
    for e in a["list"]:
        for t in e["T"]:
            listed[(e["band"], e["heavier"], fr(t))] = e
    bad, seen = [], set()
    for b in sorted(ctx.bands):
        for t in _grid_points(ctx, b):
            for h in range(a["upto"] + 1):
                d = ctx.curve(b, h + 1)(t) - ctx.curve(b, h)(t)
                k = (b, h, t)
                if d > F(1, 200):
                    if k not in listed:
                        bad.append("unlisted b%d %d over %d at %s by %s" % (b, h + 1, h, fmt(t), fmt(d)))
                    else:
                        seen.add(k)
                        e = listed[k]
                        if not fr(e["min"]) - F(1, 200) <= d <= fr(e["max"]) + F(1, 200):
                            bad.append("b%d %d over %d at %s by %s (stated %s to %s)" % (b, h + 1, h, fmt(t), fmt(d), e["min"], e["max"]))
    for k, e in listed.items():
        if k not in seen:
            bad.append("listed b%d %d over %d at %s: not above" % (k[0], k[1] + 1, k[1], fmt(k[2])))
    return not bad, "; ".join(bad[:14])


def k_spread_on(ctx, a):
    """largest minus smallest value of each listed slot over [lo, hi]."""
    bad = []
    for s_ in a["slots"]:
        mn, _, mx, _ = ctx.curve(a["band"], s_).extremes(fr(a["lo"]), fr(a["hi"]))
        if not near_s(mx - mn, a["value"]):
            bad.append("s%d: %s" % (s_, fmt(mx - mn)))
    return not bad, "; ".join(bad)


def k_last_lines(ctx, a):
    """every last line has a slope within [min, max]; falling ones only in the
    listed bands, from slot `from_slot` on."""
    bad = []
    for b, s_, c in ctx.all():
        p = c.polys[-1]
        if pw.degree(p) != 1:
            continue
        if not fr(a["min"]) <= p[1] <= fr(a["max"]):
            bad.append("b%d s%d slope %s" % (b, s_, fmt(p[1])))
        if p[1] < 0 and (b not in a["falling_bands"] or s_ < a["from_slot"]):
            bad.append("b%d s%d falls %s" % (b, s_, fmt(p[1])))
    return not bad, "; ".join(bad[:12])


# --------------------- kinds for marks, entry results and coefficient forms
# Generic as the others: bands, slots, values and places come from the check.

def _same_key(c):
    """a curve as a function of T: equal neighbouring pieces joined."""
    m = c.merged()
    return tuple(m.bps), tuple(m.polys)


def _constant_value(c):
    m = c.merged()
    return m.polys[0][0] if len(m.polys) == 1 and pw.degree(m.polys[0]) == 0 else None


def k_c0_forms(ctx, a):
    """every piece's constant term is a whole number, but the end pieces of the
    listed curves [band, slot, end], whose constant term is a whole number and
    a half."""
    half = set((e["band"], e["slot"], e.get("end", "first")) for e in a["half"])
    bad, seen = [], set()
    for b, s_, c in ctx.all():
        n = len(c.polys)
        for i, p in enumerate(c.polys):
            ends = ({"first"} if i == 0 else set()) | ({"last"} if i == n - 1 else set())
            key = [(b, s_, e) for e in ends if (b, s_, e) in half]
            frac = p[0] - math.floor(p[0])
            if key:
                seen.update(key)
                if frac != F(1, 2):
                    bad.append("b%d s%d piece %d: %s (a half stated)" % (b, s_, i, fmt_poly(p)))
            elif frac != 0:
                bad.append("b%d s%d piece %d: %s" % (b, s_, i, fmt_poly(p)))
    return not bad, "%d constant terms off: %s" % (len(bad), "; ".join(bad[:12]))


def k_coeff_vocabulary(ctx, a):
    """the coefficient of T^k of every piece of degree k or more: a multiple of
    `step` or, either sign, one of the `extra` values; `each_occurs`: every
    extra value is written (either sign); `mostly`: more than half of them are
    multiples of `step`."""
    k, step = a["coeff"], fr(a["step"])
    extra = set(fr(x) for x in a["extra"]) | set(-fr(x) for x in a["extra"])
    bad, seen, n, m = [], set(), 0, 0
    for b, s_, c in ctx.all():
        for i, p in enumerate(c.polys):
            if pw.degree(p) < k:
                continue
            x = p[k]
            n += 1
            if (x / step).denominator == 1:
                m += 1
            elif x in extra:
                seen.add(abs(x))
            else:
                bad.append("b%d s%d piece %d: %s" % (b, s_, i, fmt(x)))
    missing = [v for v in a["extra"] if fr(v) not in seen] if a.get("each_occurs") else []
    ok = not bad and not missing and (not a.get("mostly") or 2 * m > n)
    return ok, "%d of %d multiples of %s; others off the list: %s; listed, never written: %s" % (
        m, n, a["step"], "; ".join(bad[:12]), missing)


def k_coeff_abs_range(ctx, a):
    """|coefficient of T^k| over the pieces where it is not 0: within [min, max];
    `reached`: both ends occur."""
    k = a["coeff"]
    got = sorted(set(abs(p[k]) for _, _, c in ctx.all() for p in c.polys if len(p) > k and p[k] != 0))
    if not got:
        return False, "no such coefficient"
    lo, hi = fr(a["min"]), fr(a["max"])
    ok = lo <= got[0] and got[-1] <= hi and (not a.get("reached") or (got[0] == lo and got[-1] == hi))
    return ok, "magnitudes %s..%s" % (fmt(got[0]), fmt(got[-1]))


def _decimals(x):
    d = 0
    while (x * 10 ** d).denominator != 1 and d < 40:
        d += 1
    return d


def k_steps_nonzero(ctx, a):
    """some neighbouring pieces do not meet exactly."""
    n = sum(1 for _ in _steps(ctx))
    return n > 0, "%d breakpoints where the pieces differ" % n


def k_pieces_per_curve(ctx, a):
    """stored pieces per curve (marks left out with `skip_mark`): fewest
    (`min`), most (`max`), median; the curves with the fewest or the most
    (`min_at`, `max_at`: exactly these [band, slot]); how many curves have
    from..to pieces (`groups` {from, to, count or `majority`: more than half
    of them}; `between` {lo, hi, count}); how many are one constant piece
    (`single_constant`)."""
    n = {(b, s_): len(c.polys) for b, s_, c in _ordinary(ctx, a)}
    xs = sorted(n.values())
    lo, hi = xs[0], xs[-1]
    med = F(xs[(len(xs) - 1) // 2] + xs[len(xs) // 2], 2)
    bad = []
    if "min" in a and lo != a["min"] or "max" in a and hi != a["max"]:
        bad.append("%d to %d pieces" % (lo, hi))
    if "median" in a and med != fr(a["median"]):
        bad.append("median %s" % fmt(med))
    for key, v in (("min_at", lo), ("max_at", hi)):
        if key in a:
            got = sorted(k for k, x in n.items() if x == v)
            if got != sorted(tuple(x) for x in a[key]):
                bad.append("%s %d at %s" % (key, v, [list(k) for k in got]))
    groups = list(a.get("groups", []))
    if "between" in a:
        groups.append({"from": a["between"]["lo"], "to": a["between"]["hi"], "count": a["between"]["count"]})
    for g in groups:
        m = sum(1 for x in xs if g["from"] <= x <= g["to"])
        if "count" in g and m != g["count"]:
            bad.append("%d curves with %d to %d pieces (stated %d)" % (m, g["from"], g["to"], g["count"]))
        if g.get("majority") and not 2 * m > len(xs):
            bad.append("%d of %d curves with %d to %d pieces: no majority" % (m, len(xs), g["from"], g["to"]))
    if "single_constant" in a:
        k = sum(1 for b, s_, c in _ordinary(ctx, a) if len(c.polys) == 1 and pw.degree(c.polys[0]) == 0)
        if k != a["single_constant"]:
            bad.append("%d single constants" % k)
    hist = {}
    for x in xs:
        hist[x] = hist.get(x, 0) + 1
    return not bad, "%d curves, pieces %s, median %s; %s" % (len(xs), dict(sorted(hist.items())), fmt(med), "; ".join(bad))


def k_shared_curves(ctx, a):
    """curves that are the same function of T as another: within a band
    (`within`: exactly the listed groups [band, [slots]]); in two bands
    (`across`: only among the listed cells [band, slot]; `same_slot`: only a
    row compared with the same row of another band); `bands_differ`: no two
    bands hold the same 17 curves."""
    groups = {}
    for b, s_, c in ctx.all():
        groups.setdefault(_same_key(c), []).append((b, s_))
    if a.get("same_slot"):
        groups = {(k, s_): [p for p in v if p[1] == s_] for k, v in groups.items() for s_ in set(q[1] for q in v)}
    bad = []
    if "within" in a:
        want = set()
        for b, ss in a["within"]:
            want |= {(b, x, y) for x in ss for y in ss if x < y}
        got = set((p[0], p[1], q[1]) for cells in groups.values() for p in cells for q in cells
                  if p[0] == q[0] and p[1] < q[1])
        if got != want:
            bad.append("rows equal within a band, unlisted %s, listed not equal %s" % (sorted(got - want)[:10], sorted(want - got)[:10]))
    if "across" in a:
        allowed = set((x[0], x[1]) for x in a["across"])
        got = sorted(set(p for cells in groups.values() if len(set(b for b, _ in cells)) > 1 for p in cells) - allowed)
        if got:
            bad.append("curves shared with another band: %s" % got[:12])
    if a.get("bands_differ"):
        keys = {}
        for b in sorted(ctx.bands):
            keys.setdefault(tuple(_same_key(c) for c in ctx.bands[b]), []).append(b)
        same = [v for v in keys.values() if len(v) > 1]
        if same:
            bad.append("bands with the same curves: %s" % same)
    return not bad, "; ".join(bad)


def k_constant_curves(ctx, a):
    """the listed cells [band, slot, value] are that constant at every
    temperature; `complete`: no other curve is a constant (or, with `values`,
    none other is the constant of one of those values); `single_piece`: each
    listed one is stored as one piece."""
    want = {(x[0], x[1]): fr(x[2]) for x in a["cells"]}
    bad = []
    for b, s_, c in ctx.all():
        v = _constant_value(c)
        if (b, s_) in want:
            if v != want[(b, s_)]:
                bad.append("b%d s%d: %s" % (b, s_, "not constant" if v is None else fmt(v)))
            elif a.get("single_piece") and len(c.polys) != 1:
                bad.append("b%d s%d stored as %d pieces" % (b, s_, len(c.polys)))
        elif v is not None and a.get("complete") and ("values" not in a or v in [fr(x) for x in a["values"]]):
            bad.append("unlisted constant b%d s%d: %s" % (b, s_, fmt(v)))
    return not bad, "; ".join(bad[:15])


def k_marks_only_in(ctx, a):
    """outside the listed cells no curve reaches `mark_from` or falls to 0 or
    below over [lo, hi], and no coefficient is of the mark's size."""
    cells = set((x[0], x[1]) for x in a["cells"])
    lo, hi, mk = fr(a.get("lo", -50)), fr(a.get("hi", 50)), fr(a["mark_from"])
    bad = []
    for b, s_, c in ctx.all():
        if (b, s_) in cells:
            continue
        mn, _, mx, _ = c.extremes(lo, hi)
        if mn <= 0 or mx >= mk or any(abs(x) >= mk for p in c.polys for x in p):
            bad.append("b%d s%d: %s..%s" % (b, s_, fmt(mn), fmt(mx)))
    return not bad, "; ".join(bad[:12])


def k_other_constant(ctx, a):
    """another chart's curve (band, slot) is the constant `value` at every temperature."""
    c = ctx.others[a["other"]][a["band"]][a["slot"]]
    v = _constant_value(c)
    return v == fr(a["value"]), "b%d s%d of %s: %s" % (a["band"], a["slot"], a["other"], "not constant" if v is None else fmt(v))


def k_entry_values(ctx, a):
    """the entry's result for [P, W, T]: the band values (weight-interpolated
    slots; a band the chart does not hold gives 0) at A = floor(P / 1000) * 1000
    and A + 1000, interpolated linearly in P; each case `value` (see close; a
    case may carry its own `digits`) or above `min`. T may be a list (every
    temperature named)."""
    bad = []
    for e in a["cases"]:
        p, w = fr(e["P"]), fr(e["W"])
        base = F(math.floor(p / 1000) * 1000)
        for t in e["T"] if isinstance(e["T"], list) else [e["T"]]:
            t = fr(t)
            v0, v1 = _band_result(ctx, int(base), t, w), _band_result(ctx, int(base) + 1000, t, w)
            r = v0 + (v1 - v0) * (p - base) / 1000
            if "value" in e:
                ok = close(r, e["value"], dict(a, **e))
            else:
                ok = r > fr(e["min"])
            if not ok:
                bad.append("%s ft %s lb %s degC: %s (stated %s)" % (e["P"], e["W"], fmt(t), fmt(r), e.get("value", "above %s" % e.get("min"))))
    return not bad, "; ".join(bad[:12])


def k_band_degree_per_slot(ctx, a):
    """pieces of the degree in each slot of a band: exactly `counts` {slot: n}
    (slots not named hold none); `total`: the band's number of them."""
    b = a["band"]
    got = {s_: sum(1 for p in c.polys if pw.degree(p) == a["degree"]) for s_, c in enumerate(ctx.bands[b])}
    bad = []
    if "counts" in a:
        want = {int(k): v for k, v in a["counts"].items()}
        diff = {s_: n for s_, n in got.items() if n != want.get(s_, 0)}
        if diff:
            bad.append("slots differing %s" % diff)
    if "total" in a and sum(got.values()) != a["total"]:
        bad.append("%d in the band" % sum(got.values()))
    return not bad, "band %d degree %d per slot %s; %s" % (b, a["degree"], {k: v for k, v in got.items() if v}, "; ".join(bad))


def k_coeff_counts(ctx, a):
    """pieces of the degree (`where`: all, inner, first, last) grouped by their
    coefficient of T^k: each group {values, count}; `complete`: none outside."""
    ok = _piece_pred(a)
    k = a["coeff"]
    tally = [0] * len(a["groups"])
    other = []
    for b, s_, c in ctx.all():
        for i, p in enumerate(c.polys):
            if not ok(p, i, len(c.polys)):
                continue
            x = p[k] if len(p) > k else F(0)
            for g, grp in enumerate(a["groups"]):
                if x in [fr(v) for v in grp["values"]]:
                    tally[g] += 1
                    break
            else:
                other.append("b%d s%d piece %d: %s" % (b, s_, i, fmt_poly(p)))
    bad = ["%s: %d (stated %d)" % (g["values"], n, g["count"]) for g, n in zip(a["groups"], tally) if n != g["count"]]
    if a.get("complete") and other:
        bad.append("outside the groups: %s" % "; ".join(other[:10]))
    return not bad, "counts %s; %s" % (tally, "; ".join(bad))


def k_piece_span_within(ctx, a):
    """every piece of the degree is bounded and lies within [lo, hi]."""
    lo, hi = fr(a["lo"]), fr(a["hi"])
    bad = []
    for b, s_, c in ctx.all():
        for i, p in enumerate(c.polys):
            if pw.degree(p) != a["degree"]:
                continue
            if i == 0 or i == len(c.polys) - 1:
                bad.append("b%d s%d end piece" % (b, s_))
            elif not (lo <= c.bps[i - 1] and c.bps[i] <= hi):
                bad.append("b%d s%d on [%s, %s)" % (b, s_, fmt(c.bps[i - 1]), fmt(c.bps[i])))
    return not bad, "; ".join(bad[:12])


def k_end_counts(ctx, a):
    """among the curves with at least one breakpoint: their number (`curves`)
    and how many end pieces (`where`) fall in each group {degree, c1_in (either
    sign), count}; `complete`: none outside the groups."""
    curves = [(b, s_, c) for b, s_, c in ctx.all() if c.bps]
    bad = []
    if "curves" in a and len(curves) != a["curves"]:
        bad.append("%d curves with breakpoints" % len(curves))
    tally = [0] * len(a["groups"])
    other = []
    for b, s_, c in curves:
        p = c.polys[0 if a["where"] == "first" else -1]
        sl = p[1] if len(p) > 1 else F(0)
        for g, grp in enumerate(a["groups"]):
            if pw.degree(p) == grp["degree"] and ("c1_in" not in grp or abs(sl) in [abs(fr(v)) for v in grp["c1_in"]]):
                tally[g] += 1
                break
        else:
            other.append("b%d s%d %s" % (b, s_, fmt_poly(p)))
    bad += ["group %d: %d (stated %d)" % (g, n, grp["count"]) for g, (grp, n) in enumerate(zip(a["groups"], tally)) if n != grp["count"]]
    if a.get("complete", True) and other:
        bad.append("outside the groups: %s" % "; ".join(other[:10]))
    return not bad, "%d curves with breakpoints; counts %s; %s" % (len(curves), tally, "; ".join(bad))


def k_last_constant_from(ctx, a):
    """the listed curves [band, slot, from] end in the constant `value`, held
    from `from` up (null: the whole curve is that constant); `complete`: no
    other curve ends in that constant."""
    v = fr(a["value"])
    want = {(x[0], x[1]): x[2] for x in a["list"]}
    bad = []
    for b, s_, c in ctx.all():
        m = c.merged()
        ends = pw.degree(m.polys[-1]) == 0 and m.polys[-1][0] == v
        frm = m.bps[-1] if m.bps else None
        if (b, s_) in want:
            x = want[(b, s_)]
            if not ends or (frm is None) != (x is None) or (x is not None and frm != fr(x)):
                bad.append("b%d s%d: last piece %s from %s (stated %s from %s)" % (
                    b, s_, fmt_poly(m.polys[-1]), fmt(frm) if frm is not None else "every T", fmt(v), x if x is not None else "every T"))
        elif ends and a.get("complete"):
            bad.append("unlisted b%d s%d ends in %s from %s" % (b, s_, fmt(v), fmt(frm) if frm is not None else "every T"))
    return not bad, "; ".join(bad[:14])


def k_piece_is(ctx, a):
    """the curve has neighbouring breakpoints lo and hi and the stated
    polynomial between them."""
    c = ctx.curve(a["band"], a["slot"])
    lo, hi = fr(a["lo"]), fr(a["hi"])
    want = pw.poly_trim([fr(x) for x in a["poly"]])
    ok = lo in c.bps and c.bps.index(lo) + 1 < len(c.bps) and c.bps[c.bps.index(lo) + 1] == hi and c.piece(lo) == want
    return ok, "breakpoints %s; piece at %s: %s" % (fmt(c.bps), a["lo"], fmt_poly(c.piece(lo)))
# ------------------------------- kinds for the flaps-12 wet distance charts
# Generic as the others: bands, slots, temperatures and values come from the check.

def k_coeff_decimals(ctx, a):
    """the decimals written in the non-zero coefficients of T^k, k in `coeffs`
    (0 = c0; every power when not given), of the pieces matching the filter
    (degree, where; the degrees in `skip_degree` left out):
    `max`: none with more (`by_coeff` {k: most} for some powers);
    `allowed`: every one within these, but exactly `exceptions.count` others,
    each with decimals in `exceptions.decimals`, at the pieces
    `exceptions.where` of the bands `exceptions.bands` (`each_band`: every
    listed band has one); `shares`: the part of them with the listed decimals
    at least `min` or below `max`; `majority`: more than half of them with at
    most that many; `some`: at least one with exactly that many; `occurs`:
    these values among them."""
    pick = _piece_pred(a)
    limit = a.get("max")
    allowed = set(a.get("allowed", range(31)))
    ex = a.get("exceptions")
    seen, odd, bad, have = [], [], [], set()
    for b, s_, c in ctx.all():
        for i, p in enumerate(c.polys):
            if pw.degree(p) in a.get("skip_degree", []) or not pick(p, i, len(c.polys)):
                continue
            for k in a.get("coeffs", range(len(p))):
                x = p[k] if k < len(p) else F(0)
                if x == 0:
                    continue
                d = _decimals(x)
                seen.append(d)
                have.add(x)
                most = a.get("by_coeff", {}).get(str(k), limit)
                if most is not None and d > most:
                    bad.append("b%d s%d piece %d c%d %s" % (b, s_, i, k, fmt(x)))
                if d not in allowed:
                    odd.append((b, s_, i, len(c.polys), k, x, d, p))
    if ex is None:
        bad += ["b%d s%d piece %d c%d %s (%d decimals)" % (b, s_, i, k, fmt(x), d) for b, s_, i, n, k, x, d, _ in odd]
    else:
        at = _piece_pred({"where": ex.get("where", "all")})
        wrong = [(b, s_, i, k, x, d) for b, s_, i, n, k, x, d, p in odd
                 if d not in ex["decimals"] or not at(p, i, n) or ("bands" in ex and b not in ex["bands"])]
        bad += ["b%d s%d piece %d c%d %s (%d decimals) outside the exceptions" % (b, s_, i, k, fmt(x), d) for b, s_, i, k, x, d in wrong]
        if len(odd) != ex["count"]:
            bad.append("%d coefficients outside %s decimals (stated %d)" % (len(odd), sorted(allowed), ex["count"]))
        if ex.get("each_band"):
            missing = sorted(set(ex["bands"]) - set(o[0] for o in odd))
            if missing:
                bad.append("no exception in bands %s" % missing)
    for sh in a.get("shares", []):
        n = sum(1 for d in seen if d in sh["decimals"])
        part = F(n, len(seen)) if seen else F(0)
        if ("min" in sh and part < fr(sh["min"])) or ("max" in sh and not part < fr(sh["max"])):
            bad.append("%d of %d coefficients (%s) with %s decimals" % (n, len(seen), fmt(part), sh["decimals"]))
    if "majority" in a and not 2 * sum(1 for d in seen if d <= a["majority"]) > len(seen):
        bad.append("no majority with at most %d decimals" % a["majority"])
    if "some" in a and a["some"] not in seen:
        bad.append("none with %d decimals" % a["some"])
    bad += ["%s never written" % v for v in a.get("occurs", []) if fr(v) not in have]
    tally = {}
    for d in seen:
        tally[d] = tally.get(d, 0) + 1
    return not bad, "decimals %s; %s" % (dict(sorted(tally.items())), "; ".join(bad[:12]))


def k_join_share(ctx, a):
    """the part of all stored breakpoints at which the two pieces join exactly
    lies within [min, max)."""
    n = z = 0
    for b, s_, c in ctx.all():
        for t, d in c.steps():
            n += 1
            z += d == 0
    part = F(z, n) if n else F(0)
    return fr(a["min"]) <= part < fr(a["max"]), "%d of %d breakpoints join exactly (%s)" % (z, n, fmt(part))


def k_piece_degrees(ctx, a):
    """each listed [band, slot, lo, hi, degree] is a stored piece spanning
    exactly [lo, hi) of that degree."""
    bad = []
    for b, s_, lo, hi, d in a["list"]:
        c = ctx.curve(b, s_)
        lo_, hi_ = fr(lo), fr(hi)
        i = c.index(lo_)
        if not (i > 0 and c.bps[i - 1] == lo_ and i < len(c.bps) and c.bps[i] == hi_):
            bad.append("b%d s%d: no piece on [%s, %s) (bps %s)" % (b, s_, lo, hi, fmt(c.bps)))
        elif pw.degree(c.polys[i]) != d:
            bad.append("b%d s%d [%s, %s): %s" % (b, s_, lo, hi, fmt_poly(c.polys[i])))
    return not bad, "; ".join(bad)


def _order_diffs(ctx, a):
    """(key, difference curve) for every neighbouring pair of the axis: weight
    (lighter row minus the next heavier, key (band, heavier slot)) or band
    (the band beneath minus the band above, key (upper band, slot))."""
    out = []
    if a["axis"] == "weight":
        for b in _bands_of(ctx, a):
            for h in range(len(ctx.bands[b]) - 1):
                out.append(((b, h), ctx.curve(b, h + 1) - ctx.curve(b, h)))
    else:
        bs = sorted(ctx.bands)
        for b0, b1 in zip(bs, bs[1:]):
            if b1 - b0 != a.get("step", 1000):
                continue
            for s_ in range(len(ctx.bands[b1])):
                out.append(((b1, s_), ctx.curve(b0, s_) - ctx.curve(b1, s_)))
    return out


def k_order_breaks(ctx, a):
    """where the order breaks over [lo, hi]: along the weight rows a lighter
    row longer than the next heavier (`heavier` slot), or along the bands a
    band shorter than the band beneath (`band` the upper one, `slot`), by more
    than `noise`. Each listed case breaks on one stretch from `from` to `to`
    (null: up to hi; both to their own digits), by `at_hi` at hi when given
    (`within`: on stretches lying inside from..to, not necessarily filling it);
    with `complete` no other pair breaks."""
    lo, hi, noise = fr(a["lo"]), fr(a["hi"]), fr(a.get("noise", 0))
    key = "heavier" if a["axis"] == "weight" else "slot"
    listed = {}
    for e in a["list"]:
        listed[(e["band"], e[key])] = e
    bad = []
    for k, d in _order_diffs(ctx, a):
        sp = [(x, y) for x, y in d.where(noise, lo, hi)]
        e = listed.pop(k, None)
        if e is None:
            if a.get("complete") and sp:
                bad.append("unlisted b%d %s %d on %s (by up to %s)" % (k[0], key, k[1], _spans_text(sp),
                                                                    fmt(max(d.extremes(x, y)[2] for x, y in sp))))
            continue
        to_ok = lambda y: y >= hi if e.get("to") is None else near_digits(y, e["to"])  # noqa: E731
        if a.get("within"):   # every stretch inside [from, to], to their own digits
            ok = bool(sp) and all(x >= fr(e["from"]) - own_tol(e["from"]) and (
                y >= hi if e.get("to") is None else y <= fr(e["to"]) + own_tol(e["to"])) for x, y in sp)
        else:
            ok = len(sp) == 1 and near_digits(sp[0][0], e["from"]) and to_ok(sp[0][1])
        if ok and "at_hi" in e:
            ok = near_s(d(hi), e["at_hi"]) if a.get("digits") != "own" else near_digits(d(hi), e["at_hi"])
        if not ok:
            bad.append("b%d %s %d from %s%s: found %s, %s at %s" % (
                k[0], key, k[1], e["from"], "" if e.get("to") is None else " to %s" % e["to"], _spans_text(sp), fmt(d(hi)), fmt(hi)))
    for k in listed:
        bad.append("listed b%d %s %d: no such pair" % (k[0], key, k[1]))
    return not bad, "%d off: %s" % (len(bad), "; ".join(bad[:40]))


def k_falls_only_in(ctx, a):
    """over [lo, hi] no curve falls by more than `noise` (from an earlier
    higher value) outside its allowed windows [bands, slots, lo, hi]."""
    lo, hi, noise = fr(a["lo"]), fr(a["hi"]), fr(a["noise"])
    bad = []
    for b, s_, c in ctx.all():
        wins = sorted((max(lo, fr(w["lo"])), min(hi, fr(w["hi"]))) for w in a["allowed"]
                      if b in rng(w["bands"]) and s_ in rng(w["slots"]))
        free, t = [], lo
        for x, y in wins:
            if x > t:
                free.append((t, x))
            t = max(t, y)
        if t < hi:
            free.append((t, hi))
        for x, y in free:
            d, t0, t1 = _drawdown(c, x, y)
            if d > noise:
                bad.append("b%d s%d falls %s from %s to %s" % (b, s_, fmt(d), fmt(t0), fmt(t1)))
    return not bad, "%d falls outside the windows: %s" % (len(bad), "; ".join(bad[:14]))


def k_largest_drawdown(ctx, a):
    """over [lo, hi] the largest fall of any curve from an earlier higher
    value: within [min, max], in the stated band and slot, from `from` to
    `to` (temperatures to their own digits)."""
    best = None
    for b, s_, c in ctx.all():
        d, t0, t1 = _drawdown(c, fr(a["lo"]), fr(a["hi"]))
        if best is None or d > best[0]:
            best = (d, b, s_, t0, t1)
    ok = (fr(a["min"]) <= best[0] <= fr(a["max"]) and (best[1], best[2]) == (a["band"], a["slot"])
          and near_digits(best[3], a["from"]) and near_digits(best[4], a["to"]))
    return ok, "largest fall %s in b%d s%d from %s to %s" % (fmt(best[0]), best[1], best[2], fmt(best[3]), fmt(best[4]))


def k_band_top_in(ctx, a):
    """every band's highest breakpoint lies within [min, max]."""
    tops = {b: max(x for c in cs for x in c.bps) for b, cs in sorted(ctx.bands.items())}
    bad = {b: fmt(t) for b, t in tops.items() if not fr(a["min"]) <= t <= fr(a["max"])}
    return not bad, "tops %s; outside: %s" % ({b: fmt(t) for b, t in tops.items()}, bad)


def k_curves_with_pieces(ctx, a):
    """the curves with `pieces` pieces (a count, or [fewest, most]; or from
    `min` to `max`) as stored: exactly the listed [band, slots] (`list`),
    `count` of them, more than half of all (`most`), or more than
    `min_share` of all."""
    p = a.get("pieces", [a.get("min"), a.get("max")])
    lo, hi = (p, p) if isinstance(p, int) else (p[0], p[1])
    got = sorted((b, s_) for b, s_, c in ctx.all() if lo <= len(c.polys) <= hi)
    n = sum(1 for _ in ctx.all())
    bad = []
    if "list" in a:
        want = sorted((e[0], s_) for e in a["list"] for s_ in (rng(e[1]) if isinstance(e[1], (list, dict)) else [e[1]]))
        if got != want:
            bad.append("found not listed %s, listed not found %s" % (sorted(set(got) - set(want))[:12], sorted(set(want) - set(got))[:12]))
    if "count" in a and len(got) != a["count"]:
        bad.append("%d curves (stated %d)" % (len(got), a["count"]))
    if a.get("most") and not 2 * len(got) > n:
        bad.append("%d of %d curves: not most" % (len(got), n))
    if "min_share" in a and not F(len(got), n) > fr(a["min_share"]):
        bad.append("%d of %d curves" % (len(got), n))
    return not bad, "%d of %d curves with %d to %d pieces; %s" % (len(got), n, lo, hi, "; ".join(bad))


def k_row_is_extreme(ctx, a):
    """at each listed T the slot holds the band's highest (or lowest) value."""
    bad = []
    for t in a["T"]:
        vals = [c(fr(t)) for c in ctx.bands[a["band"]]]
        want = max(vals) if a.get("which", "highest") == "highest" else min(vals)
        if vals[a["slot"]] != want:
            bad.append("at %s slot %d: %s, slot %d %s" % (t, a["slot"], fmt(vals[a["slot"]]), vals.index(want), fmt(want)))
    return not bad, "; ".join(bad)


def k_peaks_inside(ctx, a):
    """the listed curves [band, slot] reach their highest value over [lo, hi]
    inside it and fall after it to hi by more than `noise`; with `at_least`,
    so do at least that many curves of the slots `among`."""
    lo, hi, noise = fr(a["lo"]), fr(a["hi"]), fr(a.get("noise", 0))

    def peaks(c):
        _, _, mx, tmx = c.extremes(lo, hi)
        return lo < tmx < hi and mx - c(hi) > noise
    bad = ["b%d s%d" % (b, s_) for b, s_ in a.get("list", []) if not peaks(ctx.curve(b, s_))]
    n = sum(1 for b, s_, c in ctx.all() if s_ in rng(a.get("among", [])) and peaks(c))
    if "at_least" in a and n < a["at_least"]:
        bad.append("only %d curves" % n)
    return not bad, "%d curves of the slots peak inside; not: %s" % (n, bad)



# ------------------------------------- kinds for charts with off-chart marks
# Generic: bands, slots, values and the mark come from the check.

def _is_mark(c, a):
    """the curve is an off-chart mark named by `skip_mark` (a value or a list
    of them): that constant at every temperature."""
    if "skip_mark" not in a:
        return False
    marks = a["skip_mark"] if isinstance(a["skip_mark"], list) else [a["skip_mark"]]
    return _constant_value(c) in [fr(x) for x in marks]


def _ordinary(ctx, a, bands=None):
    for b in bands if bands is not None else sorted(ctx.bands):
        for s_, c in enumerate(ctx.bands[b]):
            if not _is_mark(c, a):
                yield b, s_, c


def k_mark_rows(ctx, a):
    """exactly the listed curves are the mark: one constant piece of the
    value, no breakpoint; no other curve reaches the value over [lo, hi]."""
    v = fr(a["value"])
    want = set((e["band"], s_) for e in a["list"] for s_ in rng(e["slots"]))
    got, bad = set(), []
    for b, s_, c in ctx.all():
        if not c.bps and len(c.polys) == 1 and c.polys[0] == (v,):
            got.add((b, s_))
        elif (b, s_) in want:
            bad.append("b%d s%d not the mark: bps %s, pieces %s" % (b, s_, fmt(c.bps), [fmt_poly(p) for p in c.polys][:3]))
        else:
            _, _, mx, t = c.extremes(fr(a.get("lo", -50)), fr(a.get("hi", 50)))
            if mx >= v:
                bad.append("b%d s%d reaches %s at %s" % (b, s_, fmt(mx), fmt(t)))
    extra = sorted(got - want)
    if extra:
        bad.append("unlisted mark rows %s" % extra)
    return not bad, "mark rows %s; %s" % (sorted(got), "; ".join(bad[:10]))


def k_positive(ctx, a):
    """every value over [lo, hi] above 0 (no zero value)."""
    bad = []
    for b, s_, c in ctx.all():
        mn, t, _, _ = c.extremes(fr(a.get("lo", -50)), fr(a.get("hi", 50)))
        if mn <= 0:
            bad.append("b%d s%d %s at %s" % (b, s_, fmt(mn), fmt(t)))
    return not bad, "; ".join(bad[:10])


def k_lowest_bp(ctx, a):
    """every curve's lowest breakpoint is `value`, but the listed curves,
    whose lowest is their own value (marks left out with `skip_mark`)."""
    exc = {(e["band"], e["slot"]): fr(e["value"]) for e in a.get("except", [])}
    bad = []
    for b, s_, c in _ordinary(ctx, a):
        want = exc.get((b, s_), fr(a["value"]))
        if not c.bps or c.bps[0] != want:
            bad.append("b%d s%d lowest %s (stated %s)" % (b, s_, fmt(c.bps[0]) if c.bps else "-", fmt(want)))
    return not bad, "; ".join(bad[:12])


def k_same_piece_at(ctx, a):
    """the breakpoints where the two neighbouring pieces are one polynomial:
    exactly the listed [band, slot, T], each of the stated degree."""
    got = {}
    for b, s_, c in ctx.all():
        for i, t in enumerate(c.bps):
            if c.polys[i] == c.polys[i + 1]:
                got[(b, s_, t)] = c.polys[i]
    want = set((e["band"], e["slot"], fr(e["T"])) for e in a["list"])
    bad = ["unlisted b%d s%d at %s: %s" % (k[0], k[1], fmt(k[2]), fmt_poly(p)) for k, p in sorted(got.items()) if k not in want]
    bad += ["listed b%d s%d at %s: the pieces differ" % (k[0], k[1], fmt(k[2])) for k in sorted(want) if k not in got]
    if "degree" in a:
        bad += ["b%d s%d at %s: %s" % (k[0], k[1], fmt(k[2]), fmt_poly(p)) for k, p in sorted(got.items())
                if k in want and pw.degree(p) != a["degree"]]
    return not bad, "%d found; %s" % (len(got), "; ".join(bad[:12]))


def k_lighter_longer(ctx, a):
    """over [lo, hi], where the lighter row of a neighbouring pair lies above
    the heavier by more than `noise`: each listed pair on one stretch from
    `from` (to its digits) up to `to` (or to hi), by at most `max`, by about
    `about` (to its digits), with the stated excess at T (`at`, or at hi:
    `excess_hi`); `complete`: no other pair."""
    lo, hi, noise = fr(a["lo"]), fr(a["hi"]), fr(a.get("noise", "0"))
    listed = {}
    for e in a["list"]:
        listed.setdefault((e["band"], e["heavier"]), []).append(e)
    bad = []
    for b in sorted(ctx.bands):
        for h in range(len(ctx.bands[b]) - 1):
            d = ctx.curve(b, h + 1) - ctx.curve(b, h)
            spans = [(x, y) for x, y in d.where(0, lo, hi) if d.extremes(x, y)[2] > noise]
            es = listed.get((b, h))
            if es is None:
                if spans and a.get("complete", True):
                    bad.append("b%d %d over %d unlisted on %s up to +%s" % (
                        b, h + 1, h, _spans_text(spans), fmt(max(d.extremes(x, y)[2] for x, y in spans))))
                continue
            left = list(spans)
            for e in es:
                x0 = fr(e["from"])
                m = [s for s in left if near_digits(s[0], e["from"]) or (s[0] <= x0 <= s[1])]
                if not m:
                    bad.append("b%d %d over %d from %s: found %s" % (b, h + 1, h, e["from"], _spans_text(spans)))
                    continue
                s = m[0]
                left.remove(s)
                peak = d.extremes(s[0], s[1])[2]
                ok = near_digits(s[0], e["from"])
                ok = ok and (near_digits(s[1], e["to"]) if e.get("to") is not None else s[1] >= hi)
                if "max" in e:
                    ok = ok and peak <= fr(e["max"]) + own_tol(e["max"])
                if "about" in e:
                    ok = ok and near_digits(peak, e["about"])
                extra = ""
                for t, v in ([(e["at"]["T"], e["at"]["excess"])] if "at" in e else []) + (
                        [(a["hi"], e["excess_hi"])] if "excess_hi" in e else []):
                    x = d(fr(t))
                    if not close(x, v, e):
                        ok = False
                        extra += "; %s at %s (stated %s)" % (fmt(x), t, v)
                if not ok:
                    bad.append("b%d %d over %d on (%s, %s) up to +%s%s (stated from %s%s)" % (
                        b, h + 1, h, fmt(s[0]), fmt(s[1]), fmt(peak), extra, e["from"],
                        " to %s" % e["to"] if e.get("to") is not None else ""))
            if left and a.get("complete", True):
                bad.append("b%d %d over %d also on %s" % (b, h + 1, h, _spans_text(left)))
    return not bad, "; ".join(bad[:16])


def k_band_order(ctx, a):
    """over [lo, hi], where a band's row lies below the same row of the band
    beneath by more than `noise`: each listed [lower, upper, slot] from
    `from` (to its digits) up to hi, with the stated shortfall at T (`at`);
    `complete`: nowhere else."""
    lo, hi, noise = fr(a["lo"]), fr(a["hi"]), fr(a.get("noise", "0"))
    listed = {(e["lower"], e["upper"], e["slot"]): e for e in a["list"]}
    bad = []
    bs = sorted(ctx.bands)
    for b0, b1 in zip(bs, bs[1:]):
        for s_ in range(len(ctx.bands[b1])):
            d = ctx.curve(b0, s_) - ctx.curve(b1, s_)
            spans = [(x, y) for x, y in d.where(0, lo, hi) if d.extremes(x, y)[2] > noise]
            e = listed.pop((b0, b1, s_), None)
            if e is None:
                if spans and a.get("complete", True):
                    bad.append("b%d s%d below b%d unlisted on %s up to %s" % (
                        b1, s_, b0, _spans_text(spans), fmt(max(d.extremes(x, y)[2] for x, y in spans))))
                continue
            ok = len(spans) == 1 and near_digits(spans[0][0], e["from"]) and spans[0][1] >= hi
            extra = ""
            if "at" in e:
                x = d(fr(e["at"]["T"]))
                if not close(x, e["at"]["shorter"], e):
                    ok = False
                    extra = "; %s shorter at %s (stated %s)" % (fmt(x), e["at"]["T"], e["at"]["shorter"])
            if not ok:
                bad.append("b%d s%d below b%d from %s: found %s%s" % (b1, s_, b0, e["from"], _spans_text(spans), extra))
    for k in listed:
        bad.append("listed %d -> %d slot %d: no such pair of bands" % k)
    return not bad, "; ".join(bad[:16])


def k_band_extremes(ctx, a):
    """a band's lowest and highest value (marks left out with `skip_mark`) at
    T, over [lo, hi] (`hi` "band_top": the band's highest breakpoint) or over
    the band's own breakpoint range (`over` band_bps); `min` and `max` each a
    figure or {value, slot, T} (the slot and temperature where it lies); an
    end not given is not checked."""
    b = a["band"]
    allbp = [x for c in ctx.bands[b] for x in c.bps]
    if "T" in a:
        lo = hi = fr(a["T"])
    elif a.get("over") == "band_bps":
        lo, hi = min(allbp), max(allbp)
    else:
        lo, hi = fr(a["lo"]), max(allbp) if a["hi"] == "band_top" else fr(a["hi"])
    lo_, hi_ = _band_extremes(ctx, b, lo, hi, a)
    ok = True
    for got, want in ((lo_, a.get("min")), (hi_, a.get("max"))):
        if not want:
            continue
        if not isinstance(want, dict):
            want = {"value": want}
        if "value" in want:
            ok = ok and close(got[0], want["value"], a)
        if "slot" in want:
            ok = ok and got[1] == want["slot"]
        if "T" in want:
            ok = ok and near_digits(got[2], want["T"])
    return ok, "band %d over [%s, %s]: %s (s%d at %s) to %s (s%d at %s)" % (
        b, fmt(lo), fmt(hi), fmt(lo_[0]), lo_[1], fmt(lo_[2]), fmt(hi_[0]), hi_[1], fmt(hi_[2]))


def _band_result(ctx, band, t, w):
    """the chart's answer for a band: 0 for a band it does not hold."""
    if band not in ctx.bands:
        return F(0)
    return pw.interp_weight([c(t) for c in ctx.bands[band]], w)
# ------------------------------- kinds for statements of whole charts, counts
# and lists (first used by the wet flaps-12 speed charts); generic as the rest.

def k_coeff_bounds(ctx, a):
    """one coefficient of the pieces of the degrees lies within [min, max];
    `reached`: both ends occur."""
    got = _coeff_set(ctx, a["degrees"], a["coeff"])
    if not got:
        return False, "no such piece"
    lo, hi = min(got), max(got)
    ok = fr(a["min"]) <= lo and hi <= fr(a["max"])
    if a.get("reached"):
        ok = ok and lo == fr(a["min"]) and hi == fr(a["max"])
    return ok, "range %s..%s (at %s and %s)" % (fmt(lo), fmt(hi), got[lo][:2], got[hi][:2])


def k_coeff_tally(ctx, a):
    """how many pieces of the degrees carry each value of one coefficient:
    exactly the stated counts, and no other value."""
    got = {v: len(w) for v, w in _coeff_set(ctx, a["degrees"], a["coeff"]).items()}
    want = {fr(k): n for k, n in a["counts"].items()}
    return got == want, "tally %s" % {fmt(k): n for k, n in sorted(got.items())}


def k_coeff_multiple(ctx, a):
    """one coefficient of the pieces of the degrees is a multiple of `step`
    with |value| at most `max_abs`; `reached`: |value| = max_abs occurs."""
    got = _coeff_set(ctx, a["degrees"], a["coeff"])
    step, top = fr(a["step"]), fr(a["max_abs"])
    bad = [(fmt(v), w[:2]) for v, w in sorted(got.items()) if (v / step).denominator != 1 or abs(v) > top]
    ok = not bad and bool(got) and (not a.get("reached") or any(abs(v) == top for v in got))
    return ok, "values %s; off: %s" % (fmt(sorted(got)), bad[:8])


def k_bp_range(ctx, a):
    """every breakpoint within [min, max]; `reached`: both ends are used."""
    xs = [x for _, _, c in ctx.all() for x in c.bps]
    lo, hi = min(xs), max(xs)
    ok = fr(a["min"]) <= lo and hi <= fr(a["max"])
    if a.get("reached"):
        ok = ok and lo == fr(a["min"]) and hi == fr(a["max"])
    return ok, "breakpoints %s..%s" % (fmt(lo), fmt(hi))


def k_band_bp_ends(ctx, a):
    """each band's lowest and highest breakpoint (over its slots)."""
    bad = []
    for b, (lo, hi) in a["by_band"].items():
        xs = [x for c in ctx.bands[int(b)] for x in c.bps]
        if not xs or (min(xs), max(xs)) != (fr(lo), fr(hi)):
            bad.append("b%s: %s..%s" % (b, fmt(min(xs)) if xs else "-", fmt(max(xs)) if xs else "-"))
    return not bad, "; ".join(bad)


def k_end_share(ctx, a):
    """more than half of the curves have their first or last piece matching
    the filter (degree, slopes)."""
    ok_ = _piece_pred(dict(a, where="all"))
    cs = [c for _, _, c in ctx.all()]
    n = sum(1 for c in cs if ok_(c.polys[0 if a["where"] == "first" else -1], 0, 1))
    return 2 * n > len(cs), "%d of %d curves" % (n, len(cs))


def _same_curve(c, d, stored):
    if stored:
        return c.bps == d.bps and c.polys == d.polys
    return all(p == (0,) for p in (c - d).merged().polys)


def k_equal_curves(ctx, a):
    """the pairs of equal curves (as functions, or `stored` breakpoint for
    breakpoint and coefficient for coefficient), within a band (`scope`
    band) or over the whole chart: exactly the listed [band, slot, band,
    slot]; `bands_distinct`: no two bands hold the same curves."""
    cs = list(ctx.all())
    got = []
    for i, (b, s_, c) in enumerate(cs):
        for b2, s2, d in cs[i + 1:]:
            if a.get("scope") == "band" and b2 != b:
                continue
            if _same_curve(c, d, a.get("stored")):
                got.append([b, s_, b2, s2])
    want = sorted(list(x) for x in a["pairs"])
    bad = [] if sorted(got) == want else ["pairs %s (stated %s)" % (got[:10], want)]
    if a.get("bands_distinct"):
        bs = sorted(ctx.bands)
        for i, b in enumerate(bs):
            for b2 in bs[i + 1:]:
                if all(_same_curve(x, y, a.get("stored")) for x, y in zip(ctx.bands[b], ctx.bands[b2])):
                    bad.append("bands %d and %d equal" % (b, b2))
    return not bad, "; ".join(bad) or "pairs %s" % got


def k_end_constants_by_slot(ctx, a):
    """in the listed slots, every curve whose last piece is constant holds
    the slot's stated value there (the listed [band, slot, value] their own)."""
    want = {int(k): fr(v) for k, v in a["slots"].items()}
    exc = {(x[0], x[1]): fr(x[2]) for x in a.get("except", [])}
    bad, n = [], 0
    for b, s_, c in ctx.all():
        if s_ not in want or pw.degree(c.polys[-1]) != 0:
            continue
        n += 1
        v = exc.get((b, s_), want[s_])
        if c.polys[-1][0] != v:
            bad.append("b%d s%d ends at %s (stated %s)" % (b, s_, fmt(c.polys[-1][0]), fmt(v)))
    return not bad, "%d constant ends; %s" % (n, "; ".join(bad[:12]))


def k_end_constant_from(ctx, a):
    """the temperature from which a curve's last constant holds (its curve
    merged): the listed [band, slot, from] (null: at every temperature);
    `at_least`: per band, every listed slot that ends in a constant holds
    it from at least that temperature; `falling`: for each listed slot the
    temperature never rises from one band to a higher one (among the bands
    where the slot ends in a constant)."""
    bad = []
    for b, s_, t in a.get("list", []):
        cf = _const_from(ctx.curve(b, s_))
        if cf is None or cf[1] != (None if t is None else fr(t)):
            bad.append("b%d s%d: %s" % (b, s_, "no constant end" if cf is None else "from %s" % fmt(cf[1]) if cf[1] is not None else "constant throughout"))
    for b, e in a.get("at_least", {}).items():
        for s_ in rng(e["slots"]):
            cf = _const_from(ctx.curve(int(b), s_))
            if cf is not None and (cf[1] is None or cf[1] < fr(e["T"])):
                bad.append("b%s s%d constant from %s" % (b, s_, fmt(cf[1]) if cf[1] is not None else "everywhere"))
    for s_ in rng(a.get("falling", [])):
        prev = None
        for b in sorted(ctx.bands):
            cf = _const_from(ctx.curve(b, s_))
            if cf is None:
                continue
            t = F(-10 ** 6) if cf[1] is None else cf[1]
            if prev is not None and t > prev[1]:
                bad.append("s%d from %s at b%d after %s at b%d" % (s_, fmt(t), b, fmt(prev[1]), prev[0]))
            prev = (b, t)
    return not bad, "; ".join(bad[:12])


def k_inner_lines_other(ctx, a):
    """the inner lines (bounded pieces of degree 1) whose slope is not one of
    `usual`: exactly the listed [band, slot, lo, hi, slope]."""
    usual = set(fr(x) for x in a["usual"])
    got = {}
    for b, s_, c in ctx.all():
        for i, lo, hi, p in _bounded(c):
            if pw.degree(p) == 1 and p[1] not in usual:
                got[(b, s_, lo, hi)] = p[1]
    want = {(x[0], x[1], fr(x[2]), fr(x[3])): fr(x[4]) for x in a["list"]}
    bad = ["unlisted b%d s%d [%s, %s) slope %s" % (k[0], k[1], fmt(k[2]), fmt(k[3]), fmt(v)) for k, v in got.items() if k not in want]
    bad += ["b%d s%d [%s, %s): %s (stated slope %s)" % (k[0], k[1], fmt(k[2]), fmt(k[3]), fmt(got[k]) if k in got else "no such line", fmt(v))
            for k, v in want.items() if got.get(k) != v]
    return not bad, "%d found; %s" % (len(got), "; ".join(bad[:12]))


def k_band_pairs_drop(ctx, a):
    """in every pair of neighbouring bands some slot lies lower (by more than
    `noise`) at the higher band somewhere in [lo, hi]."""
    bs = sorted(ctx.bands)
    bad = []
    for b0, b1 in zip(bs, bs[1:]):
        if not any((ctx.curve(b0, s_) - ctx.curve(b1, s_)).where(fr(a.get("noise", "0.005")), fr(a["lo"]), fr(a["hi"]))
                   for s_ in range(len(ctx.bands[b1]))):
            bad.append("b%d never below b%d" % (b1, b0))
    return not bad, "; ".join(bad)


def k_largest_band_drops_at(ctx, a):
    """at T, the largest drops of a slot from one band to the next higher:
    the listed [band (the higher), slot, drop] are the largest (no
    unlisted drop as large as the smallest listed, or larger with `ties`
    allowed), and each drop holds from its stated temperature up to T (the
    higher band not lower anywhere just below that temperature)."""
    t = fr(a["T"])
    bs = sorted(ctx.bands)
    drops = []
    for b0, b1 in zip(bs, bs[1:]):
        for s_ in range(len(ctx.bands[b1])):
            drops.append((ctx.curve(b0, s_)(t) - ctx.curve(b1, s_)(t), b1, s_))
    drops.sort(key=lambda x: -x[0])
    n = len(a["list"])
    bad = []
    listed = [(e["band"], e["slot"]) for e in a["list"]]
    top = [(b, s_) for _, b, s_ in drops[:n]]
    least = min(d for d, b, s_ in drops if (b, s_) in listed)
    # `ties` allowed: an unlisted drop may equal the smallest listed one
    rivals = [(d, b, s_) for d, b, s_ in drops if (b, s_) not in listed and
              (d > least + F(1, 200) if a.get("ties") == "allowed" else d >= least - F(1, 200))]
    if sorted(top) != sorted(listed) and not a.get("ties") or rivals:
        bad.append("largest at %s: %s" % (fmt(t), ["b%d s%d %s" % (b, s_, fmt(d)) for d, b, s_ in drops[:n + 2]]))
    for e in a["list"]:
        d = ctx.curve(e["band"] - 1000, e["slot"]) - ctx.curve(e["band"], e["slot"])
        if not near_s(d(t), e["drop"]):
            bad.append("b%d s%d drop %s at %s (stated %s)" % (e["band"], e["slot"], fmt(d(t)), fmt(t), e["drop"]))
        if "from" in e:
            sp = [x for x in d.where(0, F(-1000), t) if x[1] >= t]
            x0 = sp[0][0] if sp else None
            if x0 is None or not near_digits(x0, e["from"]):
                bad.append("b%d s%d lower from %s (stated %s)" % (e["band"], e["slot"], fmt(x0) if x0 is not None else "-", e["from"]))
    return not bad, "; ".join(bad)


KINDS = {k[2:]: v for k, v in globals().items() if k.startswith("k_")}


def run(ledger_path, ctx):
    """(entry, check, held, found) for every check of the ledger, and the
    number of sentences without a table statement."""
    results, none = [], 0
    for line in open(ledger_path, encoding="utf-8"):
        line = line.strip()
        if not line:
            continue
        e = json.loads(line)
        checks = e.get("check") or []
        if isinstance(checks, dict):
            checks = [checks]
        if not checks:
            none += 1
            continue
        for ch in checks:
            try:
                ok, found = KINDS[ch["kind"]](ctx, ch)
            except Exception as exc:  # a ledger typo must show, not stop the run
                ok, found = False, "checker error: %r" % (exc,)
            results.append((e, ch, ok, found))
    return results, none


def load_tables(names):
    """One table, or several joined with '+'; 'FILE@6000' takes only that
    band of FILE (a band kept once for two charts)."""
    bands, orders = {}, set()
    for part in names.split("+"):
        path, _, only = part.partition("@")
        b, o = pw.load_table(path)
        if only:
            b = {k: v for k, v in b.items() if k in {int(x) for x in only.split(",")}}
        bands.update(b)
        orders |= o
    return bands, orders


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    bands, orders = load_tables(argv[2])
    others = {}
    for arg in argv[3:]:
        if arg.startswith("--with="):
            name, path = arg[len("--with="):].split("=", 1)
            others[name] = load_tables(path)[0]
    ctx = Ctx(bands, orders, others)
    show_all = "--all" in argv
    results, none = run(argv[1], ctx)
    fails = 0
    for e, ch, ok, found in results:
        fails += not ok
        if "--json" in argv:
            if not ok or show_all:
                print(json.dumps({"id": e["id"], "kind": ch["kind"], "says": ch.get("says", ""),
                                  "reading": ch.get("reading", ""), "held": ok, "found": found},
                                 ensure_ascii=False))
            continue
        if not ok or show_all:
            tag = ch.get("reading", "")
            print("%s %s %s%s: %s\n    %s" % ("HOLDS" if ok else "FAILS", e["id"], ch["kind"],
                                             (" [" + tag + "]") if tag else "", ch.get("says", ""), found))
    print("statements held %d, not held %d; sentences without a table statement %d" % (
        len(results) - fails, fails, none))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
