"""Rows' end lines by slope as chart-wide counts, for the speed designer's
rounds: a chart-wide census `hot_slopes` (so many rows whose last piece has
each slope) is, for every slope but level, a form count of end lines of that
slope; the level ends follow, every row having one last piece."""
from fractions import Fraction as F


def forms(cat, every):
    """[(form, stated count)] of the census's end lines by slope."""
    out = []
    for s in cat["statements"]:
        if s["kind"] != "census" or not s.get("hot_slopes") or s.get("pending") or s.get("conflict") \
                or set(s["curves"]) != every:
            continue
        out += [({"degree": 1, "hi": None, "match": {"c1": k}}, n) for k, n in s["hot_slopes"].items()
                if k != "curved" and F(k) != 0]
    return out
