"""Shared parts of the two climb-gradient charts: given piecewise curves read
from range tables, the weight-row second stage, the wind and anti-ice steps,
and the staged generation (first stage in T, then second stage in R)."""
import re
from fractions import Fraction as F

from chartgen.fit import Pin
from chartgen.sheet import MINUS, num, poly, piece_coefs, tables
from chartgen.sheet import nums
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
            bps.append(num(re.match(r"([-0-9.]+)<", c).group(1)))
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
    from chartgen.fit import pchip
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
