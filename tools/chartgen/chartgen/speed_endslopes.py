"""A census's `last_slopes` (every last piece of its curves that is not
level a line of one of those slopes) bounds the end lines the speed
designer offers a band whose rows it covers: level, those slopes, and the
ramps to an off-grid breakpoint (its ends are read elsewhere)."""
from fractions import Fraction as F


def tail_slopes(st, curves, slopes):
    cs = set(curves)
    listed = [s["last_slopes"] for s in st("census") if "last_slopes" in s and cs & set(s["curves"])]
    if not listed:
        return slopes
    keep = {F(v) for vs in listed for v in vs} | {F(0)}
    return [t for t in slopes if isinstance(t, tuple) or t in keep]
