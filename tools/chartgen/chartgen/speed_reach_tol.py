"""Whether a row reaches an end of a `value_extent` at the knots alone, for
the speed designer's `speed_reach.points`. An end that is a whole number of
the knot unit, or one that the sheet rounds so that a whole number lies
within the statement's `tol` of it, is reached at a knot. An end that no
knot comes within its `tol` of (the dry flaps-0 V1's band-13000 lowest
value, 103.875 kt within 0.0001, the bottom of a piece between its knots)
is reached between them too: at the middle of a cell or where a cubic step
turns, as an end stated exactly is. Otherwise the program asks the knots for
what they cannot give, and is infeasible even for rows that hold the
statement."""
import math
from fractions import Fraction as F


def at_knots(d, s, want):
    """True where the knots alone can reach `want` (the end moved by the tol towards the inside)."""
    unit, tol = F(d.voc.get("knot_unit", 1)), F(s.get("tol", "0"))
    q = F(want) / unit
    if q.denominator == 1:
        return True
    return bool(tol) and any(abs(F(want) - k * unit) <= 2 * tol for k in (math.floor(q), math.ceil(q)))
