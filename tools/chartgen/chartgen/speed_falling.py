"""The falling cubic step where a chart counts it, for the speed designer (a
vocabulary with `"falling_cubic": {}`; one call in the designer's set-up).

Without a census `c3_set` the designer makes the rising cubic step only. A
chart whose complete chart-wide `form_counts` lists pieces of degree 3 with
the falling step's c3 (the step's c3, to its decimals, with the sign turned)
holds that many steps falling by the step's rise over its span, so the
falling step (the cubic upside down, its cells in lower case) is one of its
cell kinds too, placed and counted like the rising one."""
from fractions import Fraction as F

from . import speed_cells


def signs(desc, cat, voc, have):
    """The signs of cubic step the chart may hold: `have`, and the falling
    one where the vocabulary asks for it and the chart counts such steps."""
    if "falling_cubic" not in voc or -1 in have:
        return have
    c3 = speed_cells.rnd(F(1, voc["cubic"]["d"]), voc["cubic"]["c3_decimals"])
    every = set(desc.curves())
    for s in cat["statements"]:
        if s["kind"] != "form_counts" or not s.get("complete") or s.get("conflict") or set(s["curves"]) != every:
            continue
        for f in s["forms"]:
            v = f.get("match", {}).get("c3")
            if f.get("degree") == 3 and isinstance(v, str) and F(v) == -c3 and f.get("count"):
                return list(have) + [-1]
    return have
