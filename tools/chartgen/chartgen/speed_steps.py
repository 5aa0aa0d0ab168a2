"""Steps at the last knot, for the speed designer (one call in the band
program's row variables).

An end line of a slope that keeps no whole knots (a third) with its
constant term rounded to the stated decimals starts a little off its knot:
121.67 + 0.33333*T from 25 degC is 0.00325 kt above 130 kt there. Where a
census of steps at breakpoints (`steps` with a `tol`) covers the row and
lists no step of the row at its band's last knot, an end line whose start
lies further off the knot than that tol is no choice of the row; where it
lists one, the end line starts that far off (the designer's listed steps),
as before."""
from fractions import Fraction as F


def _tol(d, cid):
    if not hasattr(d, "_steps_tol"):
        d._steps_tol = [(set(s["curves"]), F(s["steps"]["tol"])) for s in d.cat["statements"]
                        if s["kind"] == "census" and "tol" in s.get("steps", {}) and not s.get("pending")
                        and not s.get("conflict")]
    tols = [t for cs, t in d._steps_tol if cid in cs]
    return min(tols) if tols else None


def unstepped(d, row, xs, slopes):
    """The tail slopes the row may take at its band's last knot xs[-1]."""
    tol = _tol(d, row.cid)
    if tol is None or not xs or xs[-1] in row.step or row.off_tail is not None:
        return slopes
    out = [s for s in slopes if isinstance(s, tuple) or abs(d._tail(row, s, xs[-1])) <= tol]
    return out or slopes
