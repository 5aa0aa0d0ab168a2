"""End lines of slopes a chart's census of last pieces leaves out, as counts
of none (only for a vocabulary with `"unlisted_ends": {}`).

A chart-wide census `hot_slopes` whose counts add up to its rows says how
every row ends: a line of a slope it does not list ends no row. Where the
band program may offer such end lines (the slopes of the chart's lines by
slope, `form_counts`), each is a form count of end lines of that slope with
the stated count 0, which the rounds bring home like the listed ones."""
from fractions import Fraction as F


def forms(cat, desc):
    """[(form, 0)] of the end lines of slopes the census does not list."""
    if "unlisted_ends" not in desc.data.get("vocabulary", {}):
        return []
    every, out = set(desc.curves()), []
    live = [s for s in cat["statements"] if not s.get("pending") and not s.get("conflict")]
    lines = {F(f["match"]["c1"]): f["match"]["c1"] for s in live if s["kind"] == "form_counts" and set(s["curves"]) == every
             for f in s["forms"] if f.get("degree") == 1 and isinstance(f.get("match", {}).get("c1"), str)}
    for s in live:
        hot = s.get("hot_slopes") if s["kind"] == "census" and set(s.get("curves", [])) == every else None
        if not hot or "curved" in hot or sum(hot.values()) != len(s["curves"]):
            continue
        listed = {F(k) for k in hot}
        out += [({"degree": 1, "hi": None, "match": {"c1": lines[k]}}, 0) for k in sorted(set(lines) - listed)]
    return out
