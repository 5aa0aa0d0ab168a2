"""A row as the cut through its knots reads it: its value at a temperature, its
pieces with equal neighbours once, the rows it keeps as they are, and the charts
sharing its count."""
from ....core import poly


def value_at(row, x):
    bp, pcs = row
    return poly.peval(pcs[sum(1 for b in bp if x >= b)], x)


def merged_pieces(row):
    """[(lo, hi, piece)] with neighbouring equal pieces once (None: open end)."""
    bp, pcs = row
    out = []
    for i, p in enumerate(pcs):
        lo, hi = (bp[i - 1] if i else None), (bp[i] if i < len(bp) else None)
        if out and out[-1][2] == p:
            out[-1] = (out[-1][0], hi, p)
        else:
            out.append((lo, hi, p))
    return out


def fixed_rows(cat, curves):
    """Rows given in full or bound piece by piece by kinds this cut does not model."""
    out = set()
    for s in cat["statements"]:
        if s["kind"] in ("piece", "piece_span", "piece_degree", "piece_on", "degree_places", "same_polynomial",
                         "constant_pieces", "extreme_at") or (s["kind"] == "shape" and s.get("given")):
            out |= {s["curve"]} if "curve" in s else set(s.get("curves", []))
    return out & set(curves)


def sharing_charts(chart):
    """The charts whose descriptors name this one among their shared charts."""
    import glob
    import json
    import os
    from ....core import descriptor
    here = os.path.dirname(descriptor.path(chart))
    out = []
    for p in sorted(glob.glob(os.path.join(here, "*.json"))):
        if chart in json.load(open(p)).get("shared", []):
            out.append(os.path.basename(p)[:-5])
    return out


def seed_arcs(row):
    return {(lo if lo is not None else "S", hi if hi is not None else "E", tuple(p)) for lo, hi, p in merged_pieces(row)}


def value_on_knots(kn, first, last, x):
    """The row of these knots, first and last piece at x (a knot, or beyond them)."""
    if x in kn:
        return kn[x]
    xs = sorted(kn)
    if x < xs[0]:
        return poly.peval(first, x)
    if x > xs[-1]:
        return poly.peval(last, x)
    return None
