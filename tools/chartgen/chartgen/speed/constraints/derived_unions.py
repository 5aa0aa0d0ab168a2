"""Breakpoints a derived chart can merge away: a chart another one derives
from (that one's descriptor `"derived": {"from": ...}`) lays the rows the two
share, so where the derived chart's band census lists its breakpoint union,
a shared row breaks only at a temperature of that union, or inside one of the
row's listed spans (which the derived chart lays from its own pieces; a
breakpoint at a span's end goes where the pieces either side are one). The
census is read pending or not: its union is what the derived chart can hold.
Opt-in: the vocabulary's `derived_unions` names the derived charts."""
from fractions import Fraction as F


def rules(voc, charts, load=None):
    """{our curve: (allowed breakpoints, [(lo, hi) spans])} from the derived
    charts the vocabulary names (their catalogues through `load`), for the
    curves of `charts` (ours)."""
    from ...statements import catalogue
    out = {}
    for name in voc.get("derived_unions", []):
        cat = (load or catalogue.load)(name)
        same = [s for s in cat["statements"] if s["kind"] == "same_curves" and s.get("chart") in charts]
        for s in same:
            ours = {theirs: mine for theirs, mine in s["curves"]}
            spans = {}
            for e in s.get("spans", []):
                spans.setdefault(ours.get(e["curve"], e["curve"]), []).append((F(e["lo"]), F(e["hi"])))
            for c in cat["statements"]:
                if c["kind"] != "census" or "bp_union" not in c or c.get("conflict"):
                    continue
                union = {F(x) for x in c["bp_union"]}
                for theirs in c["curves"]:
                    if theirs in ours:
                        out[ours[theirs]] = (union, spans.get(ours[theirs], []))
    return out


def install(designer, program):
    """No breakpoint of a shared row outside the derived chart's union and the row's spans."""
    if not designer.voc.get("derived_unions"):
        return
    if not hasattr(designer, "_derived_unions"):
        charts = {d.chart for d in getattr(designer.desc, "descs", [designer.desc])}
        designer._derived_unions = rules(designer.voc, charts, getattr(designer, "derived_catalogues", None))
    xs, m, rv = program.xs, program.m, program.rv
    for c in program.curves:
        if rv[c] is None or c not in designer._derived_unions:
            continue
        union, spans = designer._derived_unions[c]
        for i, x in enumerate(xs):
            if x in union or any(lo <= x <= hi for lo, hi in spans):
                continue
            b = rv[c]["bp"][i]
            if b is not None:
                m.fix(b, 0)
