"""Censuses that hold row by row over a whole chart, as the speed designer
reads them band by band: a chart-wide census listing the slopes of every
line (`slopes`) or of every last piece that is not level (`last_slopes`)
binds each band's rows alone, as a band's own census does.

- `tail_slopes`: the end lines a band's program offers are bounded by a
  chart-wide `last_slopes` too (level, those slopes, and the ramps to an
  off-grid breakpoint).
- `off_ramps`: a row's own ramps from its last knot to the off-grid
  breakpoint of its stated level end take only slopes every census over
  the row lists (a fall of 1 kt over 2 degC is a line of -0.5).
- `band_share`: the check of a band's rows reads those censuses on its own
  rows, so a band solved again with a line of an unlisted slope is not taken
  for one that holds its statements."""
from fractions import Fraction as F

_META = {"id", "kind", "source", "curves", "origin", "interpretation", "merge_equal"}


def _row_by_row(s):
    keys = set(s) - _META
    return s["kind"] == "census" and keys and keys <= {"slopes", "last_slopes"}


def band_share(s, cs):
    """What such a census over more rows than these says of these, or None."""
    if _row_by_row(s) and cs & set(s["curves"]) and not set(s["curves"]) <= cs:
        return dict(s, curves=[c for c in s["curves"] if c in cs])
    return None


def tail_slopes(st, curves, slopes):
    """The band's end-line slopes less those a chart-wide `last_slopes` over its rows leaves out."""
    from .speed_endslopes import tail_slopes as bounded
    return bounded(lambda kind: st("chart_" + kind), curves, slopes)


def off_ramps(cat, cid, choices, xs):
    """The row's ramps to an off-grid breakpoint ("off", bp, change) of a slope every census over it lists."""
    from .speed_tally import slope_allowed
    return [t for t in choices if not isinstance(t, tuple) or t[1] == xs[-1]
            or slope_allowed(cat, [cid], F(t[2]) / (t[1] - xs[-1]))]
