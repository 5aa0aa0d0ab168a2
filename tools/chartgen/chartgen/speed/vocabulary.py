"""The speed charts' vocabulary: the cells, the knot unit, bends, bumps and the falling step.

The cell vocabulary of the speed charts, as their descriptors state it
(`vocabulary`): rows are whole knots on a grid of `knot_grid` degrees; a cell
between two knots is level, a ramp of `ramp` kt, a part of a quadratic dip
or bump over one of the `dips` spans, or of a cubic step over `cubic.span`
degrees: v + sign·((T − m)³/d − (T − m)/e), stored with c1 and c3 rounded
to their decimals. The speed designers build their pieces from here."""
from fractions import Fraction as F
import os

from ..core import poly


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


def knot_ramp_places(voc, curve):
    """(restricted, places): the `knot_ramps` that `knot_ramps_on` places (a
    list of {"bands", "slots", "lo", "hi"}, each for the ramps of its "ramps",
    or every knot ramp where it names none; `curve(band, slot)` names a row),
    as names ("V-4"), and {curve: [(lo, hi, names)]}; the other knot ramps are
    cell kinds everywhere. None where the key is absent."""
    if "knot_ramps_on" not in voc:
        return None
    every = {"V%+d" % int(d) for d in voc.get("knot_ramps", []) if int(d)}
    restricted, out = set(), {}
    for e in voc["knot_ramps_on"]:
        names = {"V%+d" % int(d) for d in e["ramps"]} if "ramps" in e else every
        restricted |= names
        for band in e["bands"]:
            for slot in e["slots"]:
                out.setdefault(curve(int(band), int(slot)), []).append((F(e["lo"]), F(e["hi"]), names))
    return restricted, out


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


# Knots on a unit finer than the whole knot, for the speed designer.
#
# A chart whose values lie on half knots (lines of slope 0.1 over a 5-degree
# cell, dips 0.5 kt deep) states its unit in its vocabulary: `knot_unit`
# ("0.5"; 1 kt when absent, and then nothing here changes the program). Each
# free knot is then a multiple of the unit, the knot changes of the cells are
# rounded to it, and `unit_ramps` lists the further ramps by their change a
# cell in that unit ("0.5", "-1.5": a rise of half a knot a cell, a fall of
# 1.5 kt).

def unit(voc):
    """The vocabulary's knot unit, 1 kt by default."""
    return F(str((voc or {}).get("knot_unit", 1)))


def knot_change(x, voc):
    """A cell's change between its two knots, on the unit: a whole number of
    knots for the whole-knot unit."""
    u = unit(voc)
    if u == 1:
        return int(round(F(x)))
    return int(round(F(x) / u)) * u


def on_unit(m, k, voc):
    """Knot k of the program a multiple of the unit (k a number, an integer
    count of units beside it); a knot fixed to a value keeps that value."""
    u = unit(voc)
    if u == 1:
        return
    m.integer[k] = 0
    if m.lb[k] == m.ub[k]:
        m.__dict__.setdefault("units", []).append((k, None, F(repr(float(m.lb[k])))))
        return
    z = m.var(m.names[k] + ".units", int(m.lb[k] / u) - 1, int(m.ub[k] / u) + 1)
    m.eq({k: 1, z: -float(u)}, 0)
    m.__dict__.setdefault("units", []).append((k, z, u))


def snap(m, sol):
    """The solution with every knot on the unit exactly (its count of units
    times the unit), so the rows decode to exact decimals."""
    if sol is not None:
        for k, z, u in m.__dict__.get("units", []):
            sol[k] = u if z is None else F(sol[z]) * u
    return sol


def ramps(voc, step, out, kinds):
    """The vocabulary's `unit_ramps` (a change a cell, a multiple of the unit)
    as ramp cells "V+0.5" and their cell kinds."""
    for d in voc.get("unit_ramps", []):
        d = F(str(d))
        if (d / unit(voc)).denominator != 1:
            raise ValueError("a ramp of %s kt a cell is off the knot unit %s" % (d, unit(voc)))
        if d != 0 and d / step not in out.values():
            name = "V%s%s" % ("+" if d > 0 else "-", dec(abs(d)))
            out[name] = d / step
            kinds[name] = ((lambda d: lambda t: t * d / step)(d), d)


# Bends: quadratic pieces through whole knots that join two lines of
# different slopes (a descriptor vocabulary's `bends`). A bend over `span`
# degrees (two or three grid steps) is the quadratic of squared term c2
# through the whole knots of its cells; its first cell changes by `first`
# knots, each later cell by 2·c2·grid² more:
#
#     "bends": [{"span": 10, "c2": ["0.02", "-0.02"], "first": [-2, 3]}]
#
# lists the bends over 10 degC with c2 = ±0.02 whose first cell rises from
# -2 to 3 knots: 100, 103, 105 (first 3, c2 -0.02) joins a line of slope 0.6
# to one of slope 0.4. Every coefficient is exact (no rounding): the knots are
# whole and c2 has the decimals written. A dip or bump of the vocabulary is a
# bend whose ends are level; the bends are the cells of such pieces of any
# first slope. The speed designer takes each (span, c2, first) as an element
# of its own letter, cells a, b (and c), like a dip's.

# letters of the bends' cells: upper case (a lower-case letter is a bump), none
# of the designer's own kinds (C, U, D, V, W, X) nor a vocabulary's letters
_POOL = "ABEFGHIJKLMNOPTYZΓΔΘΛΞΠΣΦΨΩ"


def shapes(vocabulary):
    """{letter: (span, c2, first)} of the vocabulary's bends, a letter each."""
    g = F(vocabulary["knot_grid"])
    taken = {vocabulary["cubic"]["cells"].upper()} | {d["cells"].upper() for d in vocabulary.get("dips", [])} | \
        {r["cells"].upper() for r in vocabulary.get("ramps", [])}
    pool = [L for L in _POOL if L not in taken]
    # a dip of the vocabulary is the bend of its span, c2 and first fall: left to the dip
    dips = set()
    for d in vocabulary.get("dips", []):
        w = F(d["span"])
        a = F(d["depth"]) / (w / 2) ** 2
        dips.add((w, a, a * g * (g - w)))
    out = {}
    for b in vocabulary.get("bends", []):
        span = F(b["span"])
        n = span / g
        if n.denominator != 1 or not 2 <= n <= 3:
            raise ValueError("a bend spans two or three grid steps, not %s degrees" % b["span"])
        for c2 in b["c2"]:
            c2 = F(c2)
            if (2 * c2 * g * g).denominator != 1 or c2 == 0:
                raise ValueError("a bend of c2 %s does not keep whole knots every %s degrees" % (c2, g))
            for first in range(int(b["first"][0]), int(b["first"][1]) + 1):
                if (span, c2, first) in dips:
                    continue
                if not pool:
                    raise ValueError("too many bends for the cell letters")
                out[pool.pop(0)] = (span, c2, first)
    return out


def _shape(g, c2, first):
    """The bend less its start knot, x degrees into it."""
    return lambda x: first * x / g + c2 * x * (x - g)


def bend_cell_kinds(vocabulary, letters, num=F):
    """{cell name: (phi, delta)} of the bends' cells, as `cell_kinds` gives the dips'."""
    g = F(vocabulary["knot_grid"])
    out = {}
    for L, (span, c2, first) in letters.items():
        f = _shape(g, c2, first)
        for j in range(int(span / g)):
            s = g * j
            # f and s bound now: each cell is its own bend's, not the last one's of the loop
            out[L + "abc"[j]] = ((lambda f, s: lambda t: num(f(F(t) + s) - f(s)))(f, s), int(f(s + g) - f(s)))
    return out


def piece(vocabulary, shape, a, v):
    """[c0, c1, c2, 0, 0]: the bend (span, c2, first) from a through knot v at a."""
    span, c2, first = shape
    g = F(vocabulary["knot_grid"])
    a, v = F(a), F(v)
    # v + first·(T − a)/g + c2·(T − a)·(T − a − g)
    return [v - first * a / g + c2 * a * (a + g), first / g - c2 * (2 * a + g), c2, F(0), F(0)]


def install(designer):
    """The bends as the designer's element kinds: their cells among its
    kinds, their spans among its dips'; {letter: (span, c2, first)}."""
    letters = shapes(designer.voc)
    designer.kinds.update(bend_cell_kinds(designer.voc, letters))
    designer.dip_letters.update({L: s[0] for L, s in letters.items()})
    return letters


# Bumps where a chart lists a downward squared term, for the speed designer
# (one call in its bump plan, where no census states a number of bumps).
#
# A `coef_examples` of the squared term on pieces of degree 2 that lists a
# negative value asks for a quadratic opening downward, a bump (a dip upside
# down). Where the seed holds one, the band holding the most keeps its number
# of them when it is solved again; where it holds none, one bump goes to the
# band whose seed holds the most quadratics of the dip it turns over (the
# first such band; `ZARN_BUMP_BAND` names another), which is then solved
# again with it.

def plan(cat, desc, seed):
    """(band, bumps), or (None, 0) where no such statement asks for one."""
    wanted = {F(v) for s in cat["statements"] if s["kind"] == "coef_examples" and s.get("coef") == "c2"
              and s.get("degree") == 2 and not s.get("pending") and not s.get("conflict")
              for v in s["values"] if F(v) < 0}
    if not wanted or not seed:
        return None, 0
    bands = {b: [desc.curve(b, sl) for sl in desc.slots] for b in desc.bands}

    def count(curves, pred):
        return sum(1 for c in curves if c in seed for p in seed[c][1] if poly.degree(p) == 2 and pred(p[2]))
    held = {b: count(cs, lambda c2: c2 in wanted) for b, cs in bands.items()}
    if any(held.values()):
        band = max(bands, key=lambda b: (held[b], -desc.bands.index(b)))
        return band, count(bands[band], lambda c2: c2 < 0)
    if os.environ.get("ZARN_BUMP_BAND"):
        return int(os.environ["ZARN_BUMP_BAND"]), 1
    turned = {-v for v in wanted}
    band = max(bands, key=lambda b: (count(bands[b], lambda c2: c2 in turned), -desc.bands.index(b)))
    return band, 1


# The falling cubic step where a chart counts it, for the speed designer (a
# vocabulary with `"falling_cubic": {}`; one call in the designer's set-up).
#
# Without a census `c3_set` the designer makes the rising cubic step only. A
# chart whose complete chart-wide `form_counts` lists pieces of degree 3 with
# the falling step's c3 (the step's c3, to its decimals, with the sign turned)
# holds that many steps falling by the step's rise over its span, so the
# falling step (the cubic upside down, its cells in lower case) is one of its
# cell kinds too, placed and counted like the rising one.

def signs(desc, cat, voc, have):
    """The signs of cubic step the chart may hold: `have`, and the falling
    one where the vocabulary asks for it and the chart counts such steps."""
    if "falling_cubic" not in voc or -1 in have:
        return have
    c3 = rnd(F(1, voc["cubic"]["d"]), voc["cubic"]["c3_decimals"])
    every = set(desc.curves())
    for s in cat["statements"]:
        if s["kind"] != "form_counts" or not s.get("complete") or s.get("conflict") or set(s["curves"]) != every:
            continue
        for f in s["forms"]:
            v = f.get("match", {}).get("c3")
            if f.get("degree") == 3 and isinstance(v, str) and F(v) == -c3 and f.get("count"):
                return list(have) + [-1]
    return have
