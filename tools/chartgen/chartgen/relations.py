"""Bounds on this chart's cells that another chart's relation to it gives.

A chart that states its difference to this one (`cross_between` with
`chart` naming this chart: d = this chart's value less the other's, within
bounds at every step) and also states its own values at some of those
places bounds this chart's value there: this value = the other's stated
value + d. Each such place becomes a `range` statement at that one
temperature, the bounds of every relation statement reaching it taken
together, so the design of this chart meets them before the other chart is
made."""
from fractions import Fraction as F

from chartgen import catalogue
from chartgen.adapters import dec
from chartgen.kinds import _samples, compared


def _d_bounds(s, a, x):
    """The bounds (lo, hi; None: open) of d at the other chart's curve a and
    x that the relation statement s gives, widened by its tol; None where s
    does not reach that place."""
    tol = F(s.get("tol", "0"))

    def of(e):
        return (F(e["min"]) if "min" in e else None), (F(e["max"]) if "max" in e else None)
    if not any(a == c for c, _ in compared(s)) or x not in set(_samples(F(s["lo"]), F(s["hi"]), True, F(s["step"]))):
        return None
    equal = {(e["curve"], F(e["x"]) if "x" in e else None) for e in s.get("equal", [])}
    if (a, x) in equal or (a, None) in equal:
        return -tol, tol
    lo, hi = of(s)
    for e in s.get("outside", []):
        if e["curve"] != a or ("x" in e and F(e["x"]) != x):
            continue
        elo, ehi = of(e)
        if "x" in e:  # exactly there: the entry's own bounds
            lo, hi = elo, ehi
        else:  # anywhere on the curve: either bounds
            lo = None if lo is None or elo is None else min(lo, elo)
            hi = None if hi is None or ehi is None else max(hi, ehi)
    return (None if lo is None else lo - tol), (None if hi is None else hi + tol)


def bounds_from(b, other, prefix):
    """Add to builder b a `range` statement for every cell of this chart
    that a relation statement of chart `other` (a name, or its catalogue)
    binds where `other` states its own value; ids prefix.CURVE.tX. Known
    conflicts and pending statements of `other` bind nothing. Returns the
    statements added."""
    mine = b.cat["chart"]
    theirs_cat = catalogue.load(other) if isinstance(other, str) else other
    other = theirs_cat["chart"]
    st = [s for s in theirs_cat["statements"] if not s.get("conflict") and not s.get("pending")]
    rel = [s for s in st if s["kind"] == "cross_between" and s.get("chart") == mine]
    vals = [s for s in st if s["kind"] == "value"]
    added = []
    for v in vals:
        x = F(v["x"])
        lo = hi = None
        whence = []
        for s in rel:
            got = _d_bounds(s, v["curve"], x)
            if got is None:
                continue
            whence.append(s["source"])
            lo = got[0] if lo is None else (lo if got[0] is None else max(lo, got[0]))
            hi = got[1] if hi is None else (hi if got[1] is None else min(hi, got[1]))
        if not whence:
            continue
        theirs = [t for s in rel for c, t in compared(s) if c == v["curve"]][0]
        bound = {}
        if lo is not None:
            bound["min"] = dec(F(v["value"]) + lo)
        if hi is not None:
            bound["max"] = dec(F(v["value"]) + hi)
        if not bound:
            continue
        added.append(b.add("range", "%s.%s.t%s" % (prefix, theirs, v["x"]), "%s at %s degC, from %s (%s kt): %s" %
                           (theirs, v["x"], other, v["value"], "; ".join(whence)), curve=theirs, lo=v["x"],
                           hi=v["x"], **bound))
    return added

