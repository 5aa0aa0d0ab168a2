"""The constant pieces' values, for the speed designer: a census
`const_values` [lo, hi] over a chart's rows (every constant piece a whole
number from lo to hi) bounds each free row's level pieces in the band
program: a level cell's knot, the level first piece below the band's first
knot (unless the row's first piece is a line or its choice) and a level last
piece (its knot, or the level beyond a ramp to an off-grid breakpoint) lie
from lo to hi. A row above hi is then sloped there, never level."""
from fractions import Fraction as F

BIG = 400  # more than any knot's range


def _bounds(cat, curves):
    cs = set(curves)
    for s in cat["statements"]:
        if s["kind"] == "census" and "const_values" in s and not s.get("pending") and not s.get("conflict") \
                and cs & set(s["curves"]):
            yield set(s["curves"]) & cs, float(F(s["const_values"][0])), float(F(s["const_values"][1]))


def _sloped_head(cat, cid):
    return any((s["kind"] == "end_slope" and s["curve"] == cid and s["end"] == "first") or
               (s["kind"] == "census" and cid in s.get("cold_sloped", [])) for s in cat["statements"])


def _within(m, k, b, lo, hi, off=0):
    """lo <= k + off <= hi where the binary b is 1 (always with b None)."""
    if b is None:
        m.add({k: 1}, lo - off, hi - off)
        return
    m.add({k: 1, b: BIG}, hi=hi - off + BIG)
    m.add({k: 1, b: -BIG}, lo=lo - off - BIG)


def hold(designer, curves):
    m = designer.m
    for names, lo, hi in _bounds(designer.cat, curves):
        for c in names:
            v = designer.rv.get(c)
            if v is None or not v["k"]:
                continue
            k = v["k"]
            first, last = min(k), max(k)
            head = v.get("head") or {}
            if F(0) in head:
                _within(m, k[first], head[F(0)], lo, hi)
            elif first == 0 and not v["cellfix"].get(0) and not _sloped_head(designer.cat, c):
                _within(m, k[first], None, lo, hi)
            for cell, ks in v["K"].items():
                if "C" in ks and cell in k:
                    _within(m, k[cell], ks["C"], lo, hi)
            if last == len(designer.xs) - 1:
                for s, b in v["tail"].items():
                    if isinstance(s, tuple):  # a ramp to an off-grid breakpoint, level beyond
                        _within(m, k[last], b, lo, hi, off=s[2])
                    elif s == 0:
                        _within(m, k[last], b, lo, hi)
