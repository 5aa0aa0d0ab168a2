"""How a band is mended near what it misses (`speed_local`), for a chart
whose vocabulary asks for it with `mend` ({"radius": 4, "own_only": true,
"first": true}); without the key the mend is as before (three slots each
side, the band first asked for nothing and then for its own pieces by
degree, after the band's program as a whole found nothing better).

A row a missed statement reads may need pieces that only a row further off
can give: in the dry flaps-0 V1's band 4000 the 30000- and 29000-lb rows
dip under the wet floor's cells with pieces more, which only the
34000-lb row's steps between -30 and 10 degC give back (its breakpoints
there then held by the dipping rows), four slots from the 30000-lb row.
`radius` frees that many slots each side. With `own_only` the band is asked
for its own pieces by degree and form counts from the start: rows mended
without them are kept only where the chart's counts come out the same,
which a program of a dozen rows seldom finds, so its time goes to the
program that can. With `first` the mend comes before the band's program as
a whole (see `first`)."""


def options(desc, radius):
    """(slots each side of a row a missed statement reads, whether only the
    band's own counts are asked)."""
    mend = (desc.data.get("vocabulary") or {}).get("mend") or {}
    return mend.get("radius", radius), bool(mend.get("own_only"))


def asks(own_only, own, own_forms):
    """The (pieces by degree, form counts) the mend's programs ask, in turn."""
    return ((own, own_forms),) if own_only else ((None, None), (own, own_forms))


def first(desc, cat, table, todo, bands, time_limit, log):
    """The bands still to be solved as a whole. With `first` in the
    vocabulary's `mend`, each band whose seed rows miss statements is mended
    near them before any band is solved as a whole (a band's whole program
    at its time limit may return rows that miss as many statements
    elsewhere, which the mend then starts from); a band the mend brings to
    hold every statement is taken off the list. Without it, `todo` as it is."""
    from . import speed_local
    from .speed_design import failing
    if not todo or not ((desc.data.get("vocabulary") or {}).get("mend") or {}).get("first"):
        return todo

    def misses(band):
        return failing(cat, {c: table[c] for c in bands[band]}, bands[band], desc.sum_order)
    missing = {job[0] for job in todo if all(c in table for c in bands[job[0]]) and misses(job[0])}
    speed_local.mend(desc, cat, table, {b: bands[b] for b in sorted(missing)}, time_limit, log)
    return [job for job in todo if job[0] not in missing or misses(job[0])]
