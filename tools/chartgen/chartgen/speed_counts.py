"""The chart's pieces by degree where its data sheet states them in parts:
several censuses over every curve, each giving some of the degrees (the
constant and linear pieces in one, the curved ones in another)."""


def census_degrees(cat, every, target):
    """{degree: pieces} merged from every census over all curves that gives
    pieces by degree and is a target (`target(s)`), or None when none does."""
    out = {}
    for s in cat["statements"]:
        if s["kind"] == "census" and "degrees" in s and set(s["curves"]) == every and target(s):
            for d, n in s["degrees"].items():
                out.setdefault(int(d), n)
    return out or None
