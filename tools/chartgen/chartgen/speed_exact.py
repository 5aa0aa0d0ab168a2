"""Stated whole values met exactly, for the speed designer (a vocabulary
with `"exact_values": {}`; one call at the start of `design`).

A stated value is held to the chart's tolerance, so a cubic step whose
rounded coefficients leave it a few hundred-thousandths off its whole knot
may start or turn there. Where the takeoff reads the chart at the stated
conditions and compares the result with the stated figure, a stated value
that is a whole number of knots at a grid temperature is met exactly: the
design's own copy of the catalogue (never saved) holds a `whole_grid` at
that temperature for that row within a billionth of a knot, so no cell kind
that misses the knot starts there, and a band whose seed misses one is
solved again."""
from fractions import Fraction as F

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
