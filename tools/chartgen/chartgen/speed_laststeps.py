"""Steps of a listed size at the last knot, for the speed designer (one call
in the band program's row variables).

A histogram `step_census` may state the steps at one breakpoint on listed
rows, all of them within a narrow size (a bin with `x`, `only` and `count`
the number of its rows: 0.00345 kt at 35 degC on ten rows, from last pieces
with the coefficients 0.33333 or 0.66667). An end line from the last knot
steps there by the rounding of its constant term: 90.33 + 0.33333*T lies
0.00345 kt below 102 kt at 35 degC, 90.3334 + 0.33333*T only 0.00005. A
listed row whose band's last knot is x so ends only in an end line whose
constant term, rounded to some decimals within the stated ones, leaves a
step of the bin's size: each slope offered with the fewest decimals that do,
the others (and the level end) not offered."""
from fractions import Fraction as F

from .speed_cells import rnd


def _bins(d):
    if not hasattr(d, "_last_bins"):
        d._last_bins = [b for s in d.cat["statements"] if s["kind"] == "step_census" and not s.get("pending")
                        and not s.get("conflict") for b in s.get("bins", [])
                        if "x" in b and "only" in b and b.get("count") == len(b["only"]) and "from" in b and "to" in b]
    return d._last_bins


def _step(s, x, dec):
    """The end line's start less its knot, for a line of slope s from x (its
    constant term to dec decimals, rounded as the band program rounds it)."""
    return rnd(-s * x, dec) + s * x


def offered(d, row, xs, slopes):
    """The tail slopes the row may take; row.end_dec the decimals of each."""
    row.end_dec = {}
    if not xs or d.c0_dec is None or row.off_tail is not None or xs[-1] in row.step:
        return slopes
    x = xs[-1]
    for b in _bins(d):
        if row.cid not in b["only"] or F(b["x"]) != x:
            continue
        out = []
        for s in slopes:
            if isinstance(s, tuple) or s == 0:
                continue
            dec = next((k for k in range(d.c0_dec + 1) if F(b["from"]) <= abs(_step(s, x, k)) <= F(b["to"])), None)
            if dec is not None:
                out.append(s)
                row.end_dec[s] = dec
        return out or slopes
    return slopes
