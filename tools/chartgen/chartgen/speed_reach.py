"""Where a row of the band may reach an end of a `value_extent`, for the
speed designer: at the knots and the ends of the stretch, and, where that
end is no whole number of the knot unit (a dip's bottom, 97.875 kt under
knots of 99, stated exactly), also at the middle of every cell (the bottom of a dip over
three cells) and where a cubic step turns."""
from fractions import Fraction as F

from . import speed_reach_tol


def points(d, s, want, lo, hi, curve=None):
    """The temperatures of [lo, hi] at which the program lets a row reach `want` (d the band's Designer, s the
    statement; one with a `tol` that a knot comes within is reached at the knots). An end a fixed element reaches
    (`reached_at`, `chartgen/speed_bottom.py`) is reached there only, by that row."""
    at = s.get("reached_at", {}).get(str(want))
    if at is not None:
        return [F(at["x"])] if curve == at["curve"] else []
    at = [x for x in d.xs if lo <= x <= hi] + [lo, hi]
    if speed_reach_tol.at_knots(d, s, want):  # an end the knots reach, within its tol
        return at
    inside = [a + t for a in d.xs[:-1] for t in [d.step / 2] + list(d._turning_offsets())]
    return sorted(set(at) | {x for x in inside if lo <= x <= hi})
