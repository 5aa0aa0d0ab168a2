"""What a distance chart lists piece by piece, held by the fit
(`design.DistanceDesign`) before its rows go to the lattice:

- `same_share` of 100 %: the row that is free takes the given pieces of the
  other row over the stated stretch, as given pieces of its own;
- a `behaviour_counts` fall whose largest size names its row and stretch
  (`falls.curve`, `falls.span`): that row falls so much there, and every
  other row the statement makes fall somewhere falls there by half (as the
  rows of a `fall` group without a statement of their own);
- `coef_examples` of constant or squared terms that no given piece holds:
  each listed value (a constant and a squared term of one statement set
  together where one piece can hold both) is placed on the inner piece of
  the statement's rows, within its `span` where it states one, that holds it
  with the least change to the fitted row (at most `MOST`), on the knots' lattice (values at
  the breakpoints on the constant term's unit, no finer than the slope's over
  the row's widest piece); that piece is then a fixed piece of the fit and a
  given piece of the lattice;
- `end_slope_rule` with a slope range: an end line fitted outside it is
  pinned just inside it in the rounds;
- `spread` of two rows with a `max`: in the rounds, where the fitted rows lie
  further apart than most of it, their difference is pinned inside it;
- `largest_fall` on one row: in the rounds, another row falling by nine
  tenths of it or more rises where it falls steepest."""
from fractions import Fraction as F
from math import floor

from ...core.fit import Pin, eval_coefs
from ..decimals import literal_on_decimals

REACH = 60  # knot units tried either side of the fitted knot for a listed constant
MOST = 40  # ft: the largest departure from the fitted row an element of one coefficient may make
MOST_BOTH = 100  # ft: of an element holding a constant and a squared term


def prepare(d):
    """The shares and named falls of the design's catalogues."""
    for s in d._st("same_share"):
        if F(s.get("min", "0")) < 100:
            continue
        a, b = s["a"], s["b"]
        src, dst = (a, b) if a in d.given and b not in d.given else (b, a)
        if dst not in d.shapes or src not in d.given or d.bp[dst] != d.bp[src] and not _same_above(d, src, dst, s):
            continue
        lo, hi = F(s["lo"]), F(s["hi"])
        for i, co in d.given[src].items():
            s0 = d.bp[src][i - 1] if i else None
            if s0 is not None and lo <= s0 < hi:
                d.given.setdefault(dst, {})[i] = dict(co)
    for s in d._st("largest_fall"):  # the named row falls so much, through its two stated values
        c = s["curve"]
        if c in d.shapes and c not in d.falls and len(d.given.get(c, {})) < len(d.bp[c]) + 1:
            t0, t1 = F(s["t0"]), F(s["t1"])
            d.falls[c] = (t0, t1, F(s["v0"]) - F(s["v1"]))
            d.sized_falls = getattr(d, "sized_falls", set()) | {c}
            d.extra += [(c, t0, float(F(s["v0"])), float(F(s["tol"]))), (c, t1, float(F(s["v1"])), float(F(s["tol"])))]
    for s in d._st("behaviour_counts"):
        f = s.get("falls") or {}
        if "curve" not in f or "span" not in f or "most" not in f:
            continue
        t0, t1 = (F(x) for x in f["span"])
        size = F(f["most"])
        if f["curve"] in d.shapes and f["curve"] not in d.falls:
            d.falls[f["curve"]] = (t0, t1, size)
            d.sized_falls = getattr(d, "sized_falls", set()) | {f["curve"]}


def _same_above(d, src, dst, s):
    lo = F(s["lo"])
    return [b for b in d.bp[src] if b >= lo] == [b for b in d.bp[dst] if b >= lo]


def pins(d, fitter=None):
    """End lines of an `end_slope_rule` with a slope range: before the first
    fit (no fitter) every free end line of a range bounded on both sides is
    pinned to its middle, within most of its half-width (a tied end piece
    takes its slope from that fit); in the rounds, an end line fitted
    outside its range is pinned just inside it."""
    out = []
    for s in d._st("end_slope_rule"):
        rng = s.get("slope")
        if not rng or (rng[0] is None and rng[1] is None) or rng[0] == rng[1]:
            continue
        lo = F(rng[0]) if rng[0] is not None else None
        hi = F(rng[1]) if rng[1] is not None else None
        for c in s["curves"]:
            if c in s.get("except", []) or c not in d.shapes:
                continue
            i = 0 if s["end"] == "first" else len(d.bp[c])
            if i in d.given.get(c, {}):
                continue
            x = d.bp[c][0] - 5 if i == 0 else d.bp[c][-1] + 5
            if fitter is None:
                if lo is not None and hi is not None:
                    mid, room = float((lo + hi) / 2), float(hi - lo) * 0.4
                    out.append(d._slope_pin(c, x, mid, room, "end slope %s" % c))
                    end = d.bp[c][0] if i == 0 else d.bp[c][-1]
                    if (c, end) in d.ties and len(d.bp[c]) > 1:  # one line with its neighbour: that piece too
                        near = (d.bp[c][0] + d.bp[c][1]) / 2 if i == 0 else (d.bp[c][-2] + d.bp[c][-1]) / 2
                        out.append(d._slope_pin(c, near, mid, room, "end slope %s" % c))
                continue
            sl = F(fitter.result[c][i].get("c1", "0"))
            room = (hi - lo) / 10 if lo is not None and hi is not None else F(1, 2)
            want = lo + room if lo is not None and sl < lo else hi - room if hi is not None and sl > hi else None
            if want is not None:
                out.append(d._slope_pin(c, x, float(want), float(room) / 2, "end slope %s" % c))
    if fitter is not None:
        out += _spread_pins(d, fitter) + _fall_pins(d, fitter)
    return out


def _fall_pins(d, fitter):
    """A `largest_fall` stated on one row: every other row of the statement
    falling by nine tenths of it or more rises where it falls steepest."""
    from ...statements import shared
    from ...core import table
    out = []
    for s in d._st("largest_fall"):
        lo, hi = (F(x) for x in s["window"])
        size = F(s["v0"]) - F(s["v1"])
        mine = [c for c in s["curves"] if c in d.shapes and c != s["curve"]]
        tab = table.Table.of({c: (d.bp[c], [[F(p.get(k, "0")) for k in ("c0", "c1", "c2", "c3")]
                                             for p in fitter.result[c]]) for c in mine})
        for c in mine:
            if len(d.given.get(c, {})) == len(d.bp[c]) + 1:
                continue
            f = d._float(fitter, c)
            for t0, v0, t1, v1 in shared.falls(tab, c, lo, hi):
                if v0 - v1 < size * 9 / 10 or t1 <= t0:
                    continue
                xs = [float(t0) + (float(t1) - float(t0)) * k / 20 for k in range(1, 20)]
                x = min(xs, key=lambda x: f(x + 0.05) - f(x - 0.05))
                out.append(d._slope_pin(c, F(x).limit_denominator(100), 0.5, 0.4, "fall too large %s" % c))
    return out


def _spread_pins(d, fitter):
    out = []
    for s in d._st("spread"):
        if "max" not in s or len(s["curves"]) != 2 or not all(c in d.shapes for c in s["curves"]):
            continue
        a, b = s["curves"]
        fa, fb = d._float(fitter, a), d._float(fitter, b)
        lo, hi, most = float(F(s["lo"])), float(F(s["hi"])), float(F(s["max"]))
        x, last = lo, None
        while x <= hi + 1e-9:
            gap = fa(x) - fb(x)
            if abs(gap) > 0.85 * most and (last is None or x - last >= 1.0):
                sign = 1 if gap > 0 else -1
                out.append(Pin([(a, F(x).limit_denominator(100), sign), (b, F(x).limit_denominator(100), -sign)],
                               0.6 * most, 0.2 * most, "spread %s %s at %s" % (a, b, x)))
                last = x
            x += 0.5
    return out


def elements(d, fitter, fixed, deg):
    """The listed constant and squared terms no given piece holds, placed on
    the pieces that hold them with the least change (see the module)."""
    demands = {}
    for s in d._st("coef_examples"):
        if s["coef"] not in ("c0", "c2"):
            continue
        for v in s["values"]:
            key = (s["coef"], F(v))
            curves = [c for c in s["curves"] if c in d.shapes]
            span = tuple(F(x) for x in s["span"]) if "span" in s else None
            old = demands.get(key)
            if old is None:
                demands[key] = (curves, span)
            elif set(old[0]) & set(curves):  # the narrower statement of the value decides where it goes
                demands[key] = ([c for c in old[0] if c in curves], span or old[1])
    held = {(k, F(co.get(k, "0"))) for pcs in d.given.values() for co in pcs.values() for k in ("c0", "c2")}
    todo = [k for k in demands if k not in held]
    placed = []
    wide = False  # a constant no piece holds near its fitted squared term: sought over every squared term
    while todo:
        best = None
        for key in todo:
            curves, span = demands[key]
            partners = [None] + [o for o in todo if o[0] != key[0] and demands[o][0] == curves]
            for other in partners:
                want = {key[0]: key[1]}
                if other is not None:
                    want[other[0]] = other[1]
                for c in curves:
                    for i in _inner(d, c, span, fixed, deg, len(want) > 1):
                        got = _piece(d, fitter, c, i, want) if not wide else _piece_wide(d, fitter, c, i, want)
                        if got is None:
                            continue
                        cost = got[0] / len(want)
                        if got[0] <= (MOST if len(want) == 1 else MOST_BOTH) and (best is None or cost < best[0]):
                            best = (cost, c, i, got[1], [key] + ([other] if other else []))
        if best is None:
            if wide or not any(k[0] == "c0" for k in todo):
                break
            wide = True
            continue
        _, c, i, piece, keys = best
        co = {k: literal_on_decimals(v) for k, v in piece.items() if v != 0}
        fixed.setdefault(c, {})[i] = co
        d.given.setdefault(c, {})[i] = co
        placed.append((c, i))
        todo = [k for k in todo if k not in keys]
    return placed


def _inner(d, c, span, fixed, deg, both=False):
    """Inner quadratic pieces of c free to move: no given or fixed piece, no
    stated value or tie on them, none inside a fall of a stated size, inside
    the span."""
    bp = d.bp[c]
    stated = {F(s["x"]) for s in d._st("value") if s["curve"] == c}
    stated |= {F(s["x"]) for s in d._st("breakpoint") if s["curve"] == c}
    stated |= {F(t["x"]) for s in d._st("combo") for t in s["terms"] if t["curve"] == c}
    tied = {x for cc, x in d.ties if cc == c}
    sized = getattr(d, "sized_falls", set()) | {s["curves"][0] for s in d._st("fall") if len(s["curves"]) == 1}
    if c in sized and not both:  # a fall of a stated size: its pieces keep the fall (a piece holding two listed
        # coefficients is steep enough to be its foot)
        t0, t1, _ = d.falls[c]
        stated |= {x for x in d.bp[c] if t0 - 10 < x < t1 + 10}
    for i in range(1, len(bp)):
        a, b = bp[i - 1], bp[i]
        if i in fixed.get(c, {}) or i in d.given.get(c, {}) or deg[c][i] != 2:
            continue
        if span is not None and (a < span[0] or b > span[1]):
            continue
        if any(a <= x <= b for x in stated) or a in tied or b in tied:
            continue
        if i == len(bp) - 1 and any(x > b for x in stated):
            continue  # the end line beyond it has values of its own to meet from the knot it would fix
        yield i


def _units(d, c):
    """The knots' unit and the decimals of c0, c1, c2 of row c."""
    from ..decimals import row_decimals
    dec = row_decimals(d, c)
    bp = d.bp[c]
    wide = max([bp[k + 1] - bp[k] for k in range(len(bp) - 1)] or [F(1)])
    kd = min(dec["c0"], dec["c1"] - len(str(int(wide))) + 1)
    return F(1, 10 ** kd), dec


def _piece(d, fitter, c, i, want):
    """(cost, {c0, c1, c2}): the piece i of c from knot to knot holding the
    wanted coefficients, nearest the fitted piece (its largest departure)."""
    a, b = d.bp[c][i - 1], d.bp[c][i]
    w = b - a
    u0, dec = _units(d, c)
    u2 = F(1, 10 ** dec["c2"])
    fit = {k: F(fitter.result[c][i].get(k, "0")) for k in ("c0", "c1", "c2", "c3")}
    r, dec = _finer_constant(d, want, u0, dec)
    fa, fb = eval_coefs(fit, a) - r, eval_coefs(fit, b) - r
    ka, kb = floor(fa / u0), floor(fb / u0)
    if "c2" in want:
        c2s = [want["c2"]]
    else:
        m = round(fit["c2"] / u2)
        c2s = [(m + k) * u2 for k in range(-20, 21)]
    xs = [a + w * k / 10 for k in range(11)]
    best = None

    def consider(va, vb, c2):
        nonlocal best
        va, vb = va + r, vb + r
        c1 = (vb - va) / w - c2 * (a + b)
        c0 = va - c1 * a - c2 * a * a
        if not all((v * 10 ** dec[k]).denominator == 1 for k, v in (("c0", c0), ("c1", c1), ("c2", c2))):
            return
        p = {"c0": c0, "c1": c1, "c2": c2}
        if any(p[k] != v for k, v in want.items()):
            return
        cost = max(abs(eval_coefs(p, x) - eval_coefs(fit, x)) for x in xs)
        if best is None or cost < best[0]:
            best = (cost, p)

    for c2 in c2s:
        if "c0" not in want:
            for k in range(-2, 3):
                for j in range(-2, 3):
                    consider((ka + k) * u0, (kb + j) * u0, c2)
            continue
        c0, fu, ffb, fc2 = float(want["c0"]), float(u0), float(fb), float(c2)
        for k in range(-REACH, REACH + 1):
            va = (ka + k) * u0
            if a == 0:
                if va + r == want["c0"]:
                    for j in range(-REACH, REACH + 1):
                        consider(va, (kb + j) * u0, c2)
                continue
            vbf = float(va + r) + (float(va + r) + fc2 * float(a * b) - c0) * float(w) / float(a) - float(r)
            q = vbf / fu
            if ("c2" not in want and abs(vbf - ffb) > REACH * fu) or abs(q - round(q)) > 1e-6:
                continue
            consider(va, round(q) * u0, c2)
    return best and (float(best[0]), best[1])


def _finer_constant(d, want, u0, dec):
    """(offset, decimals): a listed constant off the knots' lattice but on the
    descriptor's finer constant unit (`lattice`: `constant`) is laid with both
    knots offset by its residue, as the lattice offsets a piece; (0, dec) else."""
    fine = (d.descs[0].data.get("lattice") or {}).get("constant")
    if "c0" not in want or fine is None or (want["c0"] / u0).denominator == 1 or \
            (want["c0"] / F(fine)).denominator != 1:
        return F(0), dec
    places = 0
    while (F(fine) * 10 ** places).denominator != 1:
        places += 1
    return want["c0"] - floor(want["c0"] / u0) * u0, dict(dec, c0=max(dec["c0"], places))


def _piece_wide(d, fitter, c, i, want):
    """(cost, {c0, c1, c2}) as `_piece`, for a constant alone: the squared
    terms near the one that gives it with the fitted knots, where that keeps
    the piece within MOST of the fitted one, each with the knots on the
    lattice nearest the fitted ones that give the constant exactly
    (b·p − a·q = (c0 − c2·a·b)·w/u0 in whole knot units p, q)."""
    if set(want) != {"c0"}:
        return None
    a, b = d.bp[c][i - 1], d.bp[c][i]
    if a.denominator != 1 or b.denominator != 1 or a == 0 or b == 0:
        return None
    ia, ib, w = int(a), int(b), b - a
    u0, dec = _units(d, c)
    u2 = F(1, 10 ** dec["c2"])
    fit = {k: F(fitter.result[c][i].get(k, "0")) for k in ("c0", "c1", "c2", "c3")}
    fa, fb = eval_coefs(fit, a) / u0, eval_coefs(fit, b) / u0
    xs = [a + w * k / 10 for k in range(11)]
    need = fit["c2"] + (want["c0"] - fit["c0"]) / (a * b)  # the squared term that gives it, the knots kept
    if abs(need - fit["c2"]) * w * w / 4 > MOST:
        return None
    m = round(need / u2)
    g, x0, y0 = _egcd(ib, -ia)  # ib·x0 − ia·y0 = g
    best = None
    for k in range(m - 20, m + 21):
        c2 = k * u2
        if c2 == 0:
            continue
        n = (want["c0"] - c2 * a * b) * w / u0
        if n.denominator != 1 or n.numerator % g:
            continue
        t = n.numerator // g
        p0, q0 = x0 * t, y0 * t  # one solution; the others j·(a, b)/g from it, both knots moving together
        dp, dq = F(-ia, g), F(-ib, g)
        j0 = ((fa - p0) * dp + (fb - q0) * dq) / (dp * dp + dq * dq)
        for j in (floor(j0) - 1, floor(j0), floor(j0) + 1, floor(j0) + 2):
            pa, qb = p0 + j * dp, q0 + j * dq
            if pa.denominator != 1 or qb.denominator != 1:
                continue
            va, vb = pa * u0, qb * u0
            c1 = (vb - va) / w - c2 * (a + b)
            c0 = va - c1 * a - c2 * a * a
            pc = {"c0": c0, "c1": c1, "c2": c2}
            if c0 != want["c0"] or not all((v * 10 ** dec[key]).denominator == 1 for key, v in pc.items()):
                continue
            cost = max(abs(eval_coefs(pc, x) - eval_coefs(fit, x)) for x in xs)
            if best is None or cost < best[0]:
                best = (cost, pc)
    return best and (float(best[0]), best[1])


def _egcd(x, y):
    """(g, s, t) with s·x + t·y = g = gcd(x, y) > 0."""
    s0, s1, t0, t1, r0, r1 = 1, 0, 0, 1, x, y
    while r1:
        q = r0 // r1
        r0, r1, s0, s1, t0, t1 = r1, r0 - q * r1, s1, s0 - q * s1, t1, t0 - q * t1
    return (r0, s0, t0) if r0 > 0 else (-r0, -s0, -t0)
