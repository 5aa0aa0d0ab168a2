"""Bends: quadratic pieces through whole knots that join two lines of
different slopes (a descriptor vocabulary's `bends`). A bend over `span`
degrees (two or three grid steps) is the quadratic of squared term c2
through the whole knots of its cells; its first cell changes by `first`
knots, each later cell by 2·c2·grid² more:

    "bends": [{"span": 10, "c2": ["0.02", "-0.02"], "first": [-2, 3]}]

lists the bends over 10 degC with c2 = ±0.02 whose first cell rises from
-2 to 3 knots: 100, 103, 105 (first 3, c2 -0.02) joins a line of slope 0.6
to one of slope 0.4. Every coefficient is exact (no rounding): the knots are
whole and c2 has the decimals written. A dip or bump of the vocabulary is a
bend whose ends are level; the bends are the cells of such pieces of any
first slope. The speed designer takes each (span, c2, first) as an element
of its own letter, cells a, b (and c), like a dip's."""
from fractions import Fraction as F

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


def cell_kinds(vocabulary, letters, num=F):
    """{cell name: (phi, delta)} of the bends' cells, as speed_cells.cell_kinds gives the dips'."""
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
    designer.kinds.update(cell_kinds(designer.voc, letters))
    designer.dip_letters.update({L: s[0] for L, s in letters.items()})
    return letters
