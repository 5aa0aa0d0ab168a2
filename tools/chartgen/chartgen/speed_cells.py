"""The cell vocabulary of the speed charts, as their descriptors state it
(`vocabulary`): rows are whole knots on a grid of `knot_grid` degrees; a cell
between two knots is level, a ramp of `ramp` kt, a part of a quadratic dip
or bump over one of the `dips` spans, or of a cubic step over `cubic.span`
degrees: v + sign·((T − m)³/d − (T − m)/e), stored with c1 and c3 rounded
to their decimals. The speed designers build their pieces from here."""
from fractions import Fraction as F

from .speed_units import knot_change

DEFAULT = {"knot_grid": 5, "ramp": 1,
           "cubic": {"span": 15, "d": 375, "e": 60, "c1_decimals": 5, "c3_decimals": 9, "cells": "S"},
           "dips": [{"span": 10, "depth": "1", "cells": "Q"}, {"span": 15, "depth": "1.125", "cells": "R"}]}


def dec(x):
    """The exact decimal literal of a Fraction with a finite expansion."""
    x = F(x)
    if x.denominator == 1:
        return str(x.numerator)
    for d in range(1, 61):
        y = x * 10 ** d
        if y.denominator == 1:
            s = ("%d" % abs(y.numerator)).rjust(d + 1, "0")
            return ("-" if x < 0 else "") + (s[:-d] + "." + s[-d:]).rstrip("0").rstrip(".")
    raise ValueError("no finite decimal for %s" % x)


def rnd(x, d):
    """Round half away from zero to d decimals, as a Fraction."""
    x = F(x)
    q = F(1, 10 ** d)
    r = int(abs(x) / q + F(1, 2))
    return (r if x >= 0 else -r) * q


def cubic_step(m, v, sign, vocabulary=None):
    """The cubic step around its middle m through the whole knot v, rising
    (sign 1) or falling (−1), expanded with the stored precision: c3 and c1
    rounded, c2 and c0 exact."""
    c = (vocabulary or DEFAULT)["cubic"]
    d, e = c["d"], c["e"]
    m, v = F(m), F(v)
    c3 = F(1, d)
    c2 = -3 * m / d
    c1 = 3 * m * m / d - F(1, e)
    c0 = -m ** 3 / d + m / e
    return [v + sign * c0, sign * rnd(c1, c["c1_decimals"]), sign * c2, sign * rnd(c3, c["c3_decimals"])]


def quad_dip(lo, hi, w, depth):
    """Same value w at lo and hi, w − depth at the middle (depth < 0: a bump)."""
    lo, hi, w, depth = F(lo), F(hi), F(w), F(depth)
    a = depth / ((hi - lo) / 2) ** 2
    m = (lo + hi) / 2  # w − depth + a·(T − m)²
    return [w - depth + a * m * m, -2 * a * m, a]


def dip_depth(vocabulary, span):
    """The depth of the dip over `span` degrees."""
    for d in (vocabulary or DEFAULT)["dips"]:
        if F(d["span"]) == F(span):
            return F(d["depth"])
    raise KeyError("no dip over %s degrees" % span)


def further_ramps(vocabulary, num=F):
    """The vocabulary's further ramps (`ramps`: a slope and the letter of its
    cells), each changing by whole knots over a grid step: letter -> (phi, delta)."""
    g = F(vocabulary["knot_grid"])
    out = {}
    for r in vocabulary.get("ramps", []):
        sl = F(r["slope"])
        if (sl * g).denominator != 1:
            raise ValueError("a ramp of slope %s does not change by whole knots over %s degrees" % (r["slope"], g))
        out[r["cells"]] = ((lambda a: lambda t: t * a)(num(sl)), int(sl * g))
    return out


def cell_kinds(vocabulary=None, exact=True):
    """The kinds of a cell between two knots, for the integer programs: name
    -> (phi, delta), where phi(t) is the row's value less the cell's start
    knot at t degrees into the cell and delta the end knot less the start
    knot. C level, U and D the ramps; then the cells of each dip and of the
    cubic step, named by the letter the vocabulary gives them ("Qa", "Qb",
    …). With `exact` the shapes compute in Fractions, else in floats."""
    voc = vocabulary or DEFAULT
    num = F if exact else float
    g, r = num(voc["knot_grid"]), num(voc["ramp"])
    out = {"C": (lambda t: 0 * t, 0), "U": (lambda t: t * r / g, 1), "D": (lambda t: -t * r / g, -1)}
    out.update(further_ramps(voc, num))

    def element(letter, span, shape):
        n = int(F(span) / F(voc["knot_grid"]))
        knots = [shape(num(j) * g) for j in range(n)] + [shape(num(span))]
        for j in range(n):
            s, k = num(j) * g, knots[j]
            out[letter + "abcdefgh"[j]] = ((lambda s, k: lambda t: shape(t + s) - k)(s, k),
                                          knot_change(knots[j + 1] - knots[j], voc))

    for dip in voc["dips"]:
        span, depth = num(dip["span"]), num(F(dip["depth"]))
        a = depth / (span / 2) ** 2
        element(dip["cells"], dip["span"], (lambda a, span, depth: lambda x: -depth + a * (x - span / 2) ** 2)(
            a, span, depth))
    c = voc["cubic"]
    span, d, e = num(c["span"]), num(c["d"]), num(c["e"])
    element(c["cells"], c["span"], lambda x: (x - span / 2) ** 3 / d - (x - span / 2) / e)
    return out
