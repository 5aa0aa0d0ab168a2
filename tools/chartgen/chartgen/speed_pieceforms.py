"""Lines counted by their place, as the speed designer reads them: a
chart-wide `piece_forms` of degree 1 selecting the last pieces (every end
line of one of its forms' slopes) or the inner ones (between two
breakpoints).

- `tail_slopes`: the end lines a band's program offers are level, the ramps
  to an off-grid breakpoint and the slopes of a last-piece `piece_forms`
  (its forms of their own `lo` too), so no row ends in a line of another
  slope that the chart's lines elsewhere take.
- `inner`: the slopes of an inner-piece `piece_forms` that keep whole knots
  over a grid cell and are no ramp of the vocabulary become cell kinds of
  their own anywhere between the band's first and last knot, at most the
  form's count in a band.
- `forms`: the last-piece forms of a slope and a count with nothing more
  (no `lo`) are chart-wide counts of end lines by slope that the rounds
  bring to the stated ones."""
from fractions import Fraction as F

WIDE = (F(-10 ** 6), F(10 ** 6))


def _listed(v):
    return [] if v is None else v if isinstance(v, list) else [v]


def _chart_wide(cat, desc, position):
    every = set(desc.curves())
    return [s for s in cat["statements"] if s["kind"] == "piece_forms" and s.get("degree") == 1
            and s.get("select") == {"position": position} and set(s["curves"]) == every
            and not s.get("pending") and not s.get("conflict") and not s.get("merge_equal")]


def tail_slopes(cat, desc, slopes):
    """The band's end-line slopes less those a last-piece `piece_forms` leaves out."""
    listed = _chart_wide(cat, desc, "last")
    if not listed or any("c1" not in f.get("match", {}) for s in listed for f in s["forms"]):
        return slopes
    keep = {F(x) for s in listed for f in s["forms"] for x in _listed(f["match"]["c1"])} | {F(0)}
    return [t for t in slopes if isinstance(t, tuple) or t in keep]


def inner(cat, desc, step, ramps):
    """{slope: count} of the inner lines a cell kind of their own makes: whole
    knots over a grid cell, not level and no ramp of `ramps` (slopes)."""
    out = {}
    for s in _chart_wide(cat, desc, "inner"):
        for f in s["forms"]:
            for x in _listed(f.get("match", {}).get("c1")):
                sl = F(x)
                if sl != 0 and (sl * step).denominator == 1 and sl not in ramps and "count" in f:
                    out[sl] = f["count"]
    return out


def forms(cat, desc):
    """[(form, stated count)] of the end lines by slope a last-piece `piece_forms` counts."""
    return [({"degree": 1, "match": {"c1": f["match"]["c1"]}, "hi": None, "count": f["count"]}, f["count"])
            for s in _chart_wide(cat, desc, "last") for f in s["forms"]
            if set(f) == {"match", "count"} and set(f["match"]) == {"c1"}]
