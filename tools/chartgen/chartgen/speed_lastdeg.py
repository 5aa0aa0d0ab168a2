"""Last pieces level or sloped row by row, for the speed designer.

A chart that counts its last pieces by degree (a `placement` selecting the
last piece of every row, degrees 0 and 1, `counts` adding up to its rows)
and lists as many rows ending level as it counts level last pieces (an
`end_slope_rule` of slope 0 on the last piece) says of every row how it
ends: the listed ones level, every other one in a line that is not level.
For the design that is a census `last_const` over the placement's rows
(added to the design's copy of the catalogue only), which each band's
program holds and checks on its own rows."""


def _splits(cat):
    live = [s for s in cat["statements"] if not s.get("pending") and not s.get("conflict")]
    levels = [s for s in live if s["kind"] == "end_slope_rule" and s.get("end") == "last"
              and s.get("slope") in (["0", "0"], [0, 0])]
    for s in live:
        if s["kind"] != "placement" or len(s["rules"]) != 1:
            continue
        r = s["rules"][0]
        counts = r.get("counts", {})
        if r.get("select") != {"position": "last"} or sorted(r.get("degrees", [])) != [0, 1] \
                or sum(counts.values()) != len(s["curves"]):
            continue
        for e in levels:
            if len(e["curves"]) == counts.get("0") and set(e["curves"]) <= set(s["curves"]):
                yield s, e


def with_split(cat):
    """The catalogue with a census `last_const` for each such pair (the catalogue itself when there is none)."""
    added = [{"id": "%s.rows" % s["id"], "kind": "census", "source": "%s; %s" % (s["source"], e["source"]),
              "curves": list(s["curves"]), "last_const": list(e["curves"])} for s, e in _splits(cat)]
    return dict(cat, statements=cat["statements"] + added) if added else cat
