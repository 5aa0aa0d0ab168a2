"""Shared parts of the two climb-gradient charts: given piecewise curves read
from range tables, the weight-row second stage, the wind and anti-ice steps,
and the staged generation (first stage in T, then second stage in R)."""
import re
from fractions import Fraction as F

from chartgen.core.fit import Pin
from chartgen.core.sheet import MINUS, num, poly, piece_coefs, tables
from chartgen.core.sheet import nums
from charts.common import degrees


def table_by_header(text, cell, nth=0):
    found = [(cap, h, r) for cap, h, r in tables(text) if any(cell in c for c in h)]
    return found[nth][1], found[nth][2]


def table_by_caption(text, caption):
    for cap, h, r in tables(text):
        if cap.startswith(caption):
            return h, r
    raise KeyError(caption)


def given_curve(b, cid, rows, var, source, descending=False):
    """A curve given in full by a table of (range, expression) rows."""
    bps, pieces, order = [], [], None
    cells = [r[0].replace(MINUS, "-").replace(" ", "") for r in rows]
    if descending:  # written from the highest range down with strict >
        rows, cells = rows[::-1], cells[::-1]
        for c in cells[1:]:
            m = re.match(r"([-0-9.]+)<", c) or re.match(r"%s>([-0-9.]+)$" % var, c)
            bps.append(num(m.group(1)))
    else:
        for c in cells[:-1]:
            bps.append(num(re.search(r"<([-0-9.]+)$", c).group(1)))
    for r in rows:
        coefs, o = poly(r[1], var)
        pieces.append(coefs)
        if len(coefs) > 1:
            order = order or o
            if o != order:
                raise ValueError("mixed term orders in %s" % cid)
    degs = [max(c) for c in pieces]
    extra = {"select": "below"} if descending else {}
    b.add("shape", "%s.shape" % cid, "%s: breakpoints %s" % (source, ", ".join(bps) or "none"), curve=cid,
          bp=bps, degrees=degs, order=order or "HighFirst", **extra)
    for i, c in enumerate(pieces):
        b.add("piece", "%s.piece%d" % (cid, i), "%s, piece %d: %s" % (source, i + 1, rows[i][1].strip()),
              curve=cid, index=i, coefs=piece_coefs(c))
    return cid


def row_shapes(b, prefix, rows, slot_col, label_col, bp_col, deg_col, name, source, order="HighFirst"):
    ids = []
    for r in rows:
        cid = "%s.%s" % (prefix, name(r[label_col]))
        b.add("shape", "%s.shape" % cid, "%s, %s: breakpoints %s; degrees %s" % (source, r[label_col],
              r[bp_col], r[deg_col]), curve=cid, bp=nums(r[bp_col]), degrees=degrees(r[deg_col]), order=order)
        ids.append(cid)
    return ids


def wind_and_anti_ice(G, wind_kt, kh, kt, anti_ice):
    """Steps 'wind' and 'anti-ice' of both gradient charts (exact)."""
    if wind_kt > 0:
        G = G + kh(G) * wind_kt
    elif wind_kt < 0:
        G = G + kt(G) * wind_kt
    if anti_ice is not None:
        G = anti_ice(G)
    return G


def interp_rows(S, W, rows):
    """Weight interpolation over `rows` (heaviest first), each test strict,
    the last pair extending."""
    k = len(rows) - 2
    for r in range(len(rows) - 2):
        if W > rows[r + 1]:
            k = r
            break
    f = (rows[k] - W) / (rows[k] - rows[k + 1])
    return S[k] - (S[k] - S[k + 1]) * f


def row_pair_terms(grad_ids, rows, W, R):
    """Terms of the weight interpolation at W as a linear combination of the
    second-stage rows at R (for pins)."""
    k = len(rows) - 2
    for r in range(len(rows) - 2):
        if W > rows[r + 1]:
            k = r
            break
    f = (F(rows[k]) - F(W)) / (rows[k] - rows[k + 1])
    terms = [(grad_ids[k], R, 1 - f), (grad_ids[k + 1], R, f)]
    return [t for t in terms if t[2] != 0]


def interval(funcs, lo, hi, steps=2000):
    """Sub-interval of [lo, hi] where every (g, value, tol) holds: centre and
    half width, or None."""
    ok = []
    for i in range(steps + 1):
        x = lo + (hi - lo) * i / steps
        if all(abs(float(g(F(x))) - float(v)) <= float(t) for g, v, t in funcs):
            ok.append(x)
    if not ok:
        return None
    return (ok[0] + ok[-1]) / 2, (ok[-1] - ok[0]) / 2


def linear_base(points, slope_left, slope_right=None):
    from chartgen.core.fit import pchip
    return pchip(points, slope_left, slope_right if slope_right is not None else slope_left)


def second_stage_base(ids, weights, r_ref, g_ref, slope_at):
    """G_k(R) = G_k(R_ref) − s_k·(R_ref − R), s_k from the row's weight."""
    out = {}
    for cid, w in zip(ids, weights):
        g0, s = g_ref[cid], slope_at(cid, w)
        out[cid] = (lambda g0, s: (lambda x: g0 - s * (r_ref - x)))(g0, s)
    return out


def pin(terms, value, tol, name):
    return Pin(terms, value, tol, name)


def second_stage_pins(entries, reference, after_grad, grad_ids, weights, plain):
    """Pins on the second stage from whole-procedure values: each plain entry
    (no wind, no anti-ice) pins the rows around its weight at the reference
    value the fitted first stage gives; the wind and anti-ice values at the
    same conditions narrow the gradient to the interval where they all hold.
    Returns (pins, {row id: (R, gradient)} of the entries on a row)."""
    pins, on_row = [], {}
    key = lambda s: tuple(sorted((k, v) for k, v in s["inputs"].items() if k not in ("HeadwindKt", "EAIOn")))
    for s in entries:
        inp = {k: F(v) for k, v in s["inputs"].items()}
        if not plain(inp):
            continue
        R = reference(inp)
        terms = row_pair_terms(grad_ids, weights, inp["GrossWeightLb"], R)
        funcs = []
        for x in entries:
            if key(x) == key(s):
                xi = {k: F(v) for k, v in x["inputs"].items()}
                funcs.append(((lambda xi: lambda G: after_grad(G, xi))(xi), x["value"], x["tol"]))
        found = interval(funcs, float(s["value"]) - float(s["tol"]), float(s["value"]) + float(s["tol"]))
        if found is None:
            print("  no gradient meets every value at %s" % s["id"])
            found = (float(s["value"]), float(s["tol"]))
        c, half = found
        if len(terms) == 1:
            on_row.setdefault(terms[0][0], []).append((float(R), c))
        pins.append(pin(terms, c, max(half * 0.9, 1e-6), s["id"]))
    return pins, on_row


def evaluate(pieces, cat, cid, x):
    """Exact value of a fitted (or given) curve, honouring its breakpoint side."""
    from chartgen.core.fit import eval_coefs
    sh = [s for s in cat["statements"] if s["kind"] == "shape" and s["curve"] == cid][0]
    x = F(x)
    bp = [F(b) for b in sh["bp"]]
    if sh.get("select") == "below":
        k = sum(1 for b in bp if x > b)
    else:
        k = 0
        while k < len(bp) and not (x < bp[k]):
            k += 1
    return eval_coefs(pieces[cid][k], x)


def settle_point_pins(pins):
    """Pins that all read the curves at one value of the variable (row values
    and interpolations between them, whose printed decimals constrain the
    hidden ones) are settled first: a point inside every band is found by
    alternating projections, and each curve is then pinned to its own value
    with a small tolerance. Other pins pass unchanged."""
    by_x = {}
    for p in pins:
        xs = {t[1] for t in p.terms}
        if len(xs) == 1:
            by_x.setdefault(xs.pop(), []).append(p)
        else:
            by_x.setdefault(("other", id(p)), []).append(p)
    out = []
    for x, group in by_x.items():
        if isinstance(x, tuple) or not any(len(p.terms) > 1 for p in group):
            out += group
            continue
        for share in (0.5, 0.7, 0.85, 0.95):
            v = _project(group, share)
            if all(abs(sum(w * v[c] for c, _, w in p.terms) - p.value) <= share * p.tol * 1.0001 for p in group):
                break
        else:
            print("  values at %s cannot all hold" % x)
        for c, val in v.items():
            tol = max(0.3 * min(p.tol for p in group if any(t[0] == c for t in p.terms)), 5e-6)
            out.append(pin([(c, x, 1)], val, tol, "settled %s at %s" % (c, x)))
    return out


def _project(group, share):
    v = {}
    for p in group:
        if len(p.terms) == 1:
            v[p.terms[0][0]] = p.value / p.terms[0][2]
    for p in group:
        for c, _, _ in p.terms:
            v.setdefault(c, p.value)
    for _ in range(2000):
        moved = False
        for p in group:
            s = sum(w * v[c] for c, _, w in p.terms)
            lo, hi = p.value - share * p.tol, p.value + share * p.tol
            if s < lo or s > hi:
                edge = lo + 0.1 * (hi - lo) if s < lo else hi - 0.1 * (hi - lo)
                n2 = sum(w * w for _, _, w in p.terms)
                for c, _, w in p.terms:
                    v[c] += w * (edge - s) / n2
                moved = True
        if not moved:
            break
    return v
