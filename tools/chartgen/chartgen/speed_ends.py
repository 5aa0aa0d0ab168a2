"""A row's stated level end from a breakpoint off the grid, for the speed
designer: where a row's last piece is stated (an `end_piece`, a constant)
from a breakpoint past its last knot and off the grid, but not the ramp
that leads to it, the row ends in a ramp of 1 kt either way from its last
knot to that breakpoint (an end of the band's off-grid kind) and the level
beyond is the stated constant."""
from fractions import Fraction as F

from . import verify


def loose_end(row, xs):
    """Takes such a stated end off the row's fixed pieces: its ramps become
    the row's choice of end, its level a value the program holds."""
    row.off_level = None
    if row.off_tail is not None or not xs:
        return
    for a, b, p in list(row.fixed):
        if b is None and a is not None and a > xs[-1] and verify.degree(p) == 0 \
                and not any(z == a for _, z, _ in row.fixed):
            row.fixed.remove((a, b, p))
            row.off_choices += [("off", a, F(d)) for d in (1, -1)]
            row.off_level = (a, p[0])


def hold_levels(d, curves):
    """The stated level of every such row, from its breakpoint on."""
    for c in curves:
        level = getattr(d.rows[c], "off_level", None)
        if level is not None and d.rv[c] is not None:
            d.m.add(d.expr(c, level[0]), float(level[1]) - 1e-6, float(level[1]) + 1e-6)
