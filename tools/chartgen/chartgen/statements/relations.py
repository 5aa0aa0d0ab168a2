"""Bounds on this chart's cells that another chart's relation to it gives
(and, further down, where that relation places its greatest value).

A chart that states its difference to this one (`cross_between` with
`chart` naming this chart: d = this chart's value less the other's, within
bounds at every step) and also states its own values at some of those
places bounds this chart's value there: this value = the other's stated
value + d. Each such place becomes a `range` statement at that one
temperature, the bounds of every relation statement reaching it taken
together, so the design of this chart meets them before the other chart is
made."""
from fractions import Fraction as F

from .from_sheet.cells import dec

from . import catalogue
from .shared import compared, sample_points


def d_bounds(s, a, x):
    """The bounds (lo, hi; None: open) of d at the other chart's curve a and
    x that the relation statement s gives, widened by its tol; None where s
    does not reach that place."""
    tol = F(s.get("tol", "0"))

    def of(e):
        return (F(e["min"]) if "min" in e else None), (F(e["max"]) if "max" in e else None)
    if not any(a == c for c, _ in compared(s)) or x not in set(sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"]))):
        return None
    equal = {(e["curve"], F(e["x"]) if "x" in e else None) for e in s.get("equal", [])}
    if (a, x) in equal or (a, None) in equal:
        return -tol, tol
    lo, hi = of(s)
    for e in s.get("outside", []):
        if e["curve"] != a or ("x" in e and F(e["x"]) != x) or \
                ("from" in e and not (F(e["from"]) <= x and ("to" not in e or x <= F(e["to"])))):
            continue  # not this place, nor a stretch holding it
        elo, ehi = of(e)
        if "x" in e:  # exactly there: the entry's own bounds
            lo, hi = elo, ehi
        else:  # anywhere on the curve (or on the stretch): either bounds
            lo = None if lo is None or elo is None else min(lo, elo)
            hi = None if hi is None or ehi is None else max(hi, ehi)
    return (None if lo is None else lo - tol), (None if hi is None else hi + tol)


def cell_bounds(mine, other):
    """[(curve, x, lo, hi, value, source)]: every cell of chart `mine` (a
    name) that a relation statement of chart `other` (a name, or its
    catalogue) binds where `other` states its own value there; lo and hi
    the bounds on this chart's value (None: open), value the other's stated
    value, source the relation statements' sources. Known conflicts and
    pending statements of `other` bind nothing."""
    theirs_cat = catalogue.load(other) if isinstance(other, str) else other
    st = [s for s in theirs_cat["statements"] if not s.get("conflict") and not s.get("pending")]
    rel = [s for s in st if s["kind"] == "cross_between" and s.get("chart") == mine]
    vals = [s for s in st if s["kind"] == "value"]
    out = []
    for v in vals:
        x = F(v["x"])
        lo = hi = None
        whence = []
        for s in rel:
            got = d_bounds(s, v["curve"], x)
            if got is None:
                continue
            whence.append(s["source"])
            lo = got[0] if lo is None else (lo if got[0] is None else max(lo, got[0]))
            hi = got[1] if hi is None else (hi if got[1] is None else min(hi, got[1]))
        if not whence:
            continue
        theirs = [t for s in rel for c, t in compared(s) if c == v["curve"]][0]
        out.append((theirs, v["x"], None if lo is None else F(v["value"]) + lo,
                    None if hi is None else F(v["value"]) + hi, v["value"], "; ".join(whence)))
    return out


def bounds_from(b, other, prefix):
    """Add to builder b a `range` statement for every cell of this chart
    that a relation statement of chart `other` (a name, or its catalogue)
    binds where `other` states its own value; ids prefix.CURVE.tX. Known
    conflicts and pending statements of `other` bind nothing. Returns the
    statements added."""
    theirs_cat = catalogue.load(other) if isinstance(other, str) else other
    other = theirs_cat["chart"]
    added = []
    for curve, x, lo, hi, value, whence in cell_bounds(b.cat["chart"], theirs_cat):
        bound = {}
        if lo is not None:
            bound["min"] = dec(lo)
        if hi is not None:
            bound["max"] = dec(hi)
        if not bound:
            continue
        added.append(b.add("range", "%s.%s.t%s" % (prefix, curve, x), "%s at %s degC, from %s (%s kt): %s" %
                           (curve, x, other, value, whence), curve=curve, lo=x, hi=x, **bound))
    return added


def floors_through(b, other, lower, prefix):
    """Where this chart keeps chart `lower` (a name, or its catalogue) at or below it (its own
    `cross_order` statements against `lower`, side above, on one curve) and
    chart `other`'s relation to `lower` gives a cell of `lower` a least
    value, that least value is this chart's least value there too, so this
    chart rises before `lower` is made. The bound holds over the whole
    stretch between the two breakpoints of `lower`'s band union (its census
    `bp_union`) around the cell, the piece of `lower` that holds the cell:
    room for that piece to hold the value level, as a row kept monotone
    across the cell must. A `range` statement (min only) each, ids
    prefix.CURVE.tX. Returns the statements added."""
    theirs_cat = catalogue.load(other) if isinstance(other, str) else other
    low_cat = catalogue.load(lower) if isinstance(lower, str) else lower
    lower = low_cat["chart"]
    caps = [s for s in b.cat["statements"] if s["kind"] == "cross_order" and s.get("chart") == lower
            and s.get("side") == "above" and not s.get("somewhere") and "curve" in s]
    unions = [s for s in low_cat["statements"] if s["kind"] == "census" and "bp_union" in s]
    added = []
    for curve, x, lo, _, value, whence in cell_bounds(lower, theirs_cat):
        if lo is None:
            continue
        t = F(x)
        under = [s for s in caps if s["curve"] == curve and F(s["lo"]) <= t
                 and (t < F(s["hi"]) or (s["closed"] and t == F(s["hi"])))]
        if not under:
            continue
        a = z = t
        bps = sorted({F(u) for s in unions if curve in s["curves"] for u in s["bp_union"]})
        if bps:
            a = max([u for u in bps if u <= t], default=t)
            z = min([u for u in bps if u > t], default=t)
        cap = under[0]
        a, z = max(a, F(cap["lo"])), min(z, F(cap["hi"]))
        added.append(b.add("range", "%s.%s.t%s" % (prefix, curve, x), "%s at least %s kt from %s to %s degC, "
                           "the piece of %s holding %s degC: %s stays at or below this chart there, and %s states "
                           "%s kt at %s degC and its difference to %s" %
                           (curve, dec(lo), dec(a), dec(z), lower, x, lower, theirs_cat["chart"], value, x, lower),
                           curve=curve, lo=dec(a), hi=dec(z), min=dec(lo)))
    return added


def cells_against(b, other, prefix):
    """Add to builder b, against chart `other` (a name, or its catalogue),
    every relation statement of `other` to this chart that names a single
    cell (one curve at one temperature, lo = hi), read from this chart's
    side: d = the other's value less this chart's, its bounds negated. A
    listed cell such as "at most 15 kt below the dry value at -20 degC" on a
    row whose other values the other chart states only as a range then
    binds this chart's design against the other's table too. Known
    conflicts of `other` bind nothing; its pending ones do (they wait on
    this chart). Ids prefix.CURVE.tX; returns the statements added."""
    theirs_cat = catalogue.load(other) if isinstance(other, str) else other
    other = theirs_cat["chart"]
    added = []
    for s in theirs_cat["statements"]:
        if s["kind"] != "cross_between" or s.get("chart") != b.cat["chart"] or s.get("conflict"):
            continue
        if len(s["curves"]) != 1 or s["lo"] != s["hi"] or s.get("outside") or s.get("equal"):
            continue
        (theirs, mine), = [(c, c) if isinstance(c, str) else (c[0], c[1]) for c in s["curves"]]
        bound = {}
        if "max" in s:
            bound["min"] = dec(-F(s["max"]))
        if "min" in s:
            bound["max"] = dec(-F(s["min"]))
        added.append(b.add("cross_between", "%s.%s.t%s" % (prefix, mine, s["lo"]), "%s at %s degC against %s: %s"
                           % (mine, s["lo"], other, s["source"]), chart=other, curves=[[mine, theirs]], lo=s["lo"],
                           hi=s["hi"], step=s["step"], tol=s.get("tol", "0"), **bound))
    return added


# --- where the relation places its greatest value ----------------------------------

# Where another chart's relation to this one places its greatest
# difference on one curve alone, and states its own values at every curve it
# compares there, this chart's rows are bound by it too: d = this chart's
# value less the other's, the greatest d at that temperature on that curve
# alone. As linear statements of this chart: the curve's row at least the
# other's value plus the least of the stated greatest (a `range`, min only),
# and at least as far above every other compared row as the other chart's
# values are apart there, plus a margin past the relation's tol (an `order`
# at that one temperature). The places the relation lists as equal or
# outside take no part in the greatest and bind nothing here. Known
# conflicts and pending statements of the other chart bind nothing.


def orders_from(b, other, prefix):
    """Add those statements to builder b; ids prefix.CURVE.tX (the range)
    and prefix.CURVE.over.CURVE.tX (the orders). Returns the statements added."""
    theirs_cat = catalogue.load(other) if isinstance(other, str) else other
    st = [s for s in theirs_cat["statements"] if not s.get("conflict") and not s.get("pending")]
    values = {(s["curve"], F(s["x"])): F(s["value"]) for s in st if s["kind"] == "value"}
    added = []
    for s in st:
        if s["kind"] != "cross_between" or s.get("chart") != b.cat["chart"] or len(s.get("greatest_on", [])) != 1 \
                or "greatest" not in s:
            continue
        tol = F(s.get("tol", "0"))
        top, = s["greatest_on"]
        pairs = dict(compared(s))  # other's curve: this chart's curve
        for x in sample_points(F(s["lo"]), F(s["hi"]), True, F(s["step"])):
            apart = {(e["curve"], F(e["x"]) if "x" in e else None) for e in s.get("equal", []) + s.get("outside", [])}
            rows = [a for a in pairs if (a, x) not in apart and (a, None) not in apart]
            if top not in rows or any((a, x) not in values for a in rows):
                continue
            least = s["greatest"][0] if isinstance(s["greatest"], list) else s["greatest"]
            why = "%s at %s degC: %s" % (theirs_cat["chart"], dec(x), s["source"])
            added.append(b.add("range", "%s.%s.t%s" % (prefix, pairs[top], dec(x)), "%s at least %s kt above %s; %s"
                               % (pairs[top], least, theirs_cat["chart"], why), curve=pairs[top], lo=dec(x),
                               hi=dec(x), min=dec(values[top, x] + F(least) - tol)))
            for a in rows:
                if a == top:
                    continue
                margin = values[top, x] - values[a, x] + 2 * tol
                added.append(b.add("order", "%s.%s.over.%s.t%s" % (prefix, pairs[top], pairs[a], dec(x)),
                                   "%s more above %s than %s, the greatest difference on %s alone; %s" %
                                   (pairs[top], theirs_cat["chart"], pairs[a], pairs[top], why),
                                   upper=pairs[top], lower=pairs[a], lo=dec(x), hi=dec(x), margin=dec(margin)))
    return added
