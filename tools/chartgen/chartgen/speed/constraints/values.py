"""Stated values, extremes and value extents in a band's program, for the speed designer."""
from fractions import Fraction as F
import math

from ..vocabulary import dec



# Stated whole values met exactly, for the speed designer (a vocabulary
# with `"exact_values": {}`; one call at the start of `design`).
#
# A stated value is held to the chart's tolerance, so a cubic step whose
# rounded coefficients leave it a few hundred-thousandths off its whole knot
# may start or turn there. Where the takeoff reads the chart at the stated
# conditions and compares the result with the stated figure, a stated value
# that is a whole number of knots at a grid temperature is met exactly: the
# design's own copy of the catalogue (never saved) holds a `whole_grid` at
# that temperature for that row within a billionth of a knot, so no cell kind
# that misses the knot starts there, and a band whose seed misses one is
# solved again.

TOL = "0.000000001"


def with_exact(desc, cat, log=print):
    """The catalogue with those `whole_grid` statements (itself without
    `exact_values` in the vocabulary)."""
    if "exact_values" not in (desc.data.get("vocabulary") or {}):
        return cat
    g = desc.data["grid"]
    step = F(g["step"])
    at = {}
    for s in cat["statements"]:
        if s["kind"] != "value" or s.get("pending") or s.get("conflict"):
            continue
        x, v = F(s["x"]), F(s["value"])
        if v.denominator == 1 and (x - F(g["from"])) % step == 0 and F(g["from"]) <= x <= F(g["to"]):
            at.setdefault(s["curve"], set()).add(x)
    added = [{"id": "exact.%s" % c, "kind": "whole_grid", "source": "the stated whole values of %s met exactly" % c,
              "curves": [c], "at": [str(x) for x in sorted(xs)], "tol": TOL} for c, xs in sorted(at.items())]
    return dict(cat, statements=cat["statements"] + added) if added else cat


# A row stated over a stretch, for the speed designer (a vocabulary with
# `"pieces_on": {}`; one call at the start of `design`).
#
# A `piece_on` (the row is one level or line from lo up to hi, whatever its
# breakpoints) is no cell kind of the band program. The design's own copy of
# the catalogue (never saved) holds it as what the program reads: its value
# at every knot of the grid in the stretch, a level one also as a `range` of
# that one value over the stretch (so no dip or cubic cell runs between two
# equal knots), and a stretch without an end the row's end piece of its
# slope. A curved piece_on is left to the program's other statements. With
# `"pieces_on": {"middles": true}` a sloped one bounded both ways is also its
# value at the middle of every grid cell in the stretch, so no dip or cubic
# cell through the same knots stands in for the line. With `"open_ends":
# true` a stretch's upper end is not held at that temperature itself, where
# the next piece starts (a cubic step whose rounded coefficients start it a
# few hundred-thousandths off the level before it).

def with_pieces_on(desc, cat, log=print):
    """The catalogue with those statements (itself without `pieces_on` in the vocabulary)."""
    if "pieces_on" not in (desc.data.get("vocabulary") or {}):
        return cat
    g = desc.data["grid"]
    lo_g, hi_g, step = F(g["from"]), F(g["to"]), F(g["step"])
    keys = desc.data["vocabulary"]["pieces_on"] or {}
    middles, open_ends = bool(keys.get("middles")), bool(keys.get("open_ends"))
    added = []
    for s in cat["statements"]:
        if s["kind"] != "piece_on" or s.get("pending") or s.get("conflict"):
            continue
        co = {int(k[1]): F(v) for k, v in s["coefs"].items()}
        if any(k > 1 and v for k, v in co.items()):
            continue
        c0, c1 = co.get(0, F(0)), co.get(1, F(0))
        lo = F(s["lo"]) if s["lo"] is not None else lo_g - step
        hi = F(s["hi"]) if s["hi"] is not None else hi_g + step
        src = "%s, as the program reads it" % s["id"]
        x = lo_g + max(0, math.ceil((lo - lo_g) / step)) * step
        while x <= hi and x <= hi_g:
            if x >= lo and not (open_ends and s["hi"] is not None and x == hi):
                added.append({"id": "%s.at%s" % (s["id"], x), "kind": "value", "source": src, "curve": s["curve"],
                              "x": dec(x), "value": dec(c0 + c1 * x), "tol": TOL})
            mid = x + step / 2
            if middles and c1 and s["lo"] is not None and s["hi"] is not None and lo <= mid - step / 2 and \
                    mid + step / 2 <= hi:
                added.append({"id": "%s.at%s" % (s["id"], mid), "kind": "value", "source": src,
                              "curve": s["curve"], "x": dec(mid), "value": dec(c0 + c1 * mid), "tol": TOL})
            x += step
        if c1 == 0:
            top = hi - step / 10 if open_ends and s["hi"] is not None else hi
            added.append({"id": "%s.level" % s["id"], "kind": "range", "source": src, "curve": s["curve"],
                          "lo": dec(lo), "hi": dec(top), "min": dec(c0), "max": dec(c0)})
        for end, open_ in (("first", s["lo"] is None), ("last", s["hi"] is None)):
            if open_:
                added.append({"id": "%s.%s" % (s["id"], end), "kind": "end_slope", "source": src,
                              "curve": s["curve"], "end": end, "slope": dec(c1)})
    if added:
        log("%d statements for the rows stated over a stretch" % len(added))
    return dict(cat, statements=cat["statements"] + added) if added else cat


# A band's breakpoint union kept where its census is pending, for the speed
# designer (a vocabulary with `"kept_unions": {}`; one call at the start of
# `design`).
#
# A census pending for its counts (the band's pieces by degree, say) still
# states which breakpoints the band uses; the program lays its grid over that
# union and can lay no band without it. The design's own copy of the catalogue
# (never saved) holds the union alone as a census of its own.

def with_kept_unions(desc, cat, log=print):
    """The catalogue with those censuses (itself without `kept_unions` in the vocabulary)."""
    if "kept_unions" not in (desc.data.get("vocabulary") or {}):
        return cat
    added = [{"id": "%s.union" % s["id"], "kind": "census", "source": "%s: its breakpoint union" % s["id"],
              "curves": s["curves"], "bp_union": s["bp_union"]} for s in cat["statements"]
             if s["kind"] == "census" and "bp_union" in s and (s.get("pending") or s.get("conflict"))]
    return dict(cat, statements=cat["statements"] + added) if added else cat


# An `extreme_at` with its value over one grid cell of a free row (too
# short for the speed designer's turning elements, which span two or three
# cells): the row takes the stated value at the stated place and no lower
# (for a `min`; no higher for a `max`) at every sample of the cell, so that
# only a curved cell turning there can hold it.

def hold(designer, st):
    m, xs = designer.m, designer.xs
    for s in st("extreme_at"):
        c = s["curve"]
        if "value" not in s or designer.rv.get(c) is None:
            continue
        lo, hi, at = F(s["lo"]), F(s["hi"]), F(s["at"])
        if lo not in xs or hi not in xs or xs.index(hi) - xs.index(lo) != 1:
            continue
        v, tol = F(s["value"]), F(s.get("value_tol", "0"))
        m.add(designer.expr(c, at), float(v - tol) - 1e-7, float(v + tol) + 1e-7)
        sign = 1 if s["which"] == "min" else -1
        for x in designer.samples(lo, hi):
            e = {k: sign * a for k, a in designer.expr(c, x).items()}
            m.add(e, lo=sign * float(v) - 1e-7)


# Where a row of the band may reach an end of a `value_extent`, for the
# speed designer: at the knots and the ends of the stretch, and, where that
# end is no whole number of the knot unit (a dip's bottom, 97.875 kt under
# knots of 99, stated exactly), also at the middle of every cell (the bottom of a dip over
# three cells) and where a cubic step turns.

def points(d, s, want, lo, hi, curve=None):
    """The temperatures of [lo, hi] at which the program lets a row reach `want` (d the band's Designer, s the
    statement; one with a `tol` that a knot comes within is reached at the knots). An end a fixed element reaches
    (`reached_at`, from `with_bottoms`) is reached there only, by that row."""
    at = s.get("reached_at", {}).get(str(want))
    if at is not None:
        return [F(at["x"])] if curve == at["curve"] else []
    at = [x for x in d.xs if lo <= x <= hi] + [lo, hi]
    if at_knots(d, s, want):  # an end the knots reach, within its tol
        return at
    inside = [a + t for a in d.xs[:-1] for t in [d.step / 2] + list(d._turning_offsets())]
    return sorted(set(at) | {x for x in inside if lo <= x <= hi})


# Whether a row reaches an end of a `value_extent` at the knots alone, for
# the speed designer's `points`. An end that is a whole number of
# the knot unit, or one that the sheet rounds so that a whole number lies
# within the statement's `tol` of it, is reached at a knot. An end that no
# knot comes within its `tol` of (the dry flaps-0 V1's band-13000 lowest
# value, 103.875 kt within 0.0001, the bottom of a piece between its knots)
# is reached between them too: at the middle of a cell or where a cubic step
# turns, as an end stated exactly is. Otherwise the program asks the knots for
# what they cannot give, and is infeasible even for rows that hold the
# statement.

def at_knots(d, s, want):
    """True where the knots alone can reach `want` (the end moved by the tol towards the inside)."""
    unit, tol = F(d.voc.get("knot_unit", 1)), F(s.get("tol", "0"))
    q = F(want) / unit
    if q.denominator == 1:
        return True
    return bool(tol) and any(abs(F(want) - k * unit) <= 2 * tol for k in (math.floor(q), math.ceil(q)))
