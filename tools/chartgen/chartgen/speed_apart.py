"""Rows kept apart, for the speed designer: where a `same_curves` with a
`count` and `listed` pairs says that no other two of its curves are equal,
and a table (the seed) holds two such rows alike, the design is given one
statement more for the pair, so that the band holding it is solved again
with the rows apart: at the band's first knot (its lowest breakpoint on the
grid) the heavier row of a band 1 kt above the lighter (`above`), or, for
rows of two bands, the upper band's row at least 1 kt above the lower band's
value there (`range`). Statements for the design only, handed to
`speed_design.generate` as `extra`."""
from collections import Counter
from fractions import Fraction as F

from . import verify
from .speed_cells import dec


def _first_knot(cat, curve):
    for s in cat["statements"]:
        if s["kind"] == "census" and curve in s["curves"] and ("bp_union" in s or "bp_range" in s):
            return F((s.get("bp_union") or s["bp_range"])[0])
    return None


def statements(desc, cat, table):
    out = []
    for s in cat["statements"]:
        if s["kind"] != "same_curves" or "count" not in s or "listed" not in s or s.get("pending"):
            continue
        allowed = Counter(s["listed"])  # a first curve listed n times: its first n pairs held alike may stay so
        for a, b in (p[:2] for p in s["curves"]):
            if a not in table or b not in table or table[a] != table[b]:
                continue
            if allowed[a]:
                allowed[a] -= 1
                continue
            x = _first_knot(cat, a)
            if x is None:
                continue
            if a[:6] == b[:6]:  # one band: the heavier row (the lower slot) above
                upper, lower = sorted((a, b))
                out.append({"id": "%s.apart.%s.%s" % (cat["chart"], upper, lower), "kind": "above",
                            "source": "the design: %s and %s apart" % (upper, lower), "upper": upper, "lower": lower,
                            "x": dec(x)})
            else:  # two bands: the upper band's row above the lower band's value there
                low, up = sorted((a, b))
                v = verify.peval(verify.Table.of(table).piece(low, x), x)
                out.append({"id": "%s.apart.%s.%s" % (cat["chart"], up, low), "kind": "range",
                            "source": "the design: %s apart from %s" % (up, low), "curve": up, "lo": dec(x),
                            "hi": dec(x), "min": dec(v + 1)})
    return out
