"""A band solved again near what it still misses, and how wide that is.

A band that still misses statements after it was solved again as a whole
(its program infeasible or out of time) is mended near them: only the rows
those statements read, and the rows within `RADIUS` slots of them, are free;
every other row of the band is kept as it is (a row given in full, in the
design's copy of the catalogue only). The free rows may trade pieces of one
degree for another among themselves (no pieces by degree asked of the band:
its census still binds them), so a row that needs a piece more can take it
from a neighbour; where that moves the chart's counts, again with the
band's own pieces by degree and form counts asked. The mended rows are kept only when the band then misses
fewer statements and the chart's pieces by degree and its form counts are
what they were; so a chart whose bands hold is left as it is."""
from ...core import poly
from ..vocabulary import dec


RADIUS = 3  # slots each side of a row a missed statement reads


def solve_again_near_misses(desc, cat, table, bands, time_limit, log):
    """The table with each of these bands solved again near the statements
    it misses, its rows further off kept as they are."""
    from .. import geometry
    from ..band_program import Designer
    forms = geometry.forms(cat, desc)
    radius, own_only = options(desc, RADIUS)  # a chart may free rows further off
    by_id = {s["id"]: s for s in cat["statements"]}
    for band, curves in bands.items():
        if not all(c in table for c in curves):
            continue
        bad = geometry.failing(cat, {c: table[c] for c in curves}, curves, desc.sum_order)
        if not bad:
            continue
        read = set()
        for sid, _ in bad:
            s = by_id[sid]
            read |= set(geometry.curves_read(s)) | ({p[0] for p in geometry.pairs_of(s)} if s["kind"] == "cross_between"
                                                    else set())
        slots = [i for i, c in enumerate(curves) if c in read]
        free = {curves[j] for i in slots for j in range(max(0, i - radius), min(len(curves), i + radius + 1))}
        kept = keep_rows_outside(desc, cat, table, curves, free)
        own = {d: n for d, n in geometry.counts(table, curves).items() if d <= 3}
        own_forms = [(f, geometry.form_count(table, curves, f)) for f, n in forms]
        for targets, form_targets in asks(own_only, own, own_forms):  # then its own pieces by degree
            got, msg = Designer(desc, kept, table).band(band, time_limit=time_limit, targets=targets,
                                                        form_targets=form_targets)
            if got is None:
                log("band %d: no mended rows (%s)" % (band, msg))
                continue
            new = dict(table, **got)
            left = geometry.failing(cat, got, curves, desc.sum_order)
            same = geometry.counts(new, desc.curves()) == geometry.counts(table, desc.curves()) and \
                all(geometry.form_count(new, desc.curves(), f) == geometry.form_count(table, desc.curves(), f)
                    for f, n in forms)
            if len(left) >= len(bad) or not same:
                log("band %d: mended rows kept out (%d missed, counts %s)" % (band, len(left), "kept" if same else
                                                                              "moved"))
                continue
            log("band %d: rows %s mended, %d statements missed" % (band, ", ".join(sorted(free)), len(left)))
            table.update(got)
            break
    return table


def keep_rows_outside(desc, cat, table, curves, free):
    """The catalogue with the band's rows outside `free` given in full as they are."""
    given = {s["curve"] for s in cat["statements"] if s["kind"] == "shape" and s.get("given")}
    fixed = [c for c in curves if c not in free and c not in given]
    out = [s for s in cat["statements"] if not (s["kind"] == "shape" and s.get("curve") in fixed)]
    for c in fixed:
        bp, pcs = table[c]
        out.append({"id": "kept." + c, "kind": "shape", "source": "kept", "curve": c, "bp": [dec(x) for x in bp],
                    "degrees": [poly.degree(p) for p in pcs], "order": desc.sum_order, "given": True})
        out += [{"id": "kept.%s.%d" % (c, i), "kind": "piece", "source": "kept", "curve": c, "index": i,
                 "coefs": {"c%d" % k: dec(v) for k, v in enumerate(p) if v} or {"c0": "0"}} for i, p in enumerate(pcs)]
    return dict(cat, statements=out)


# How a band is mended near what it misses (`solve_again_near_misses`), for a chart
# whose vocabulary asks for it with `solve_again_near_misses` ({"radius": 4, "own_only": true,
# "first": true}); without the key the solve_again_near_misses is as before (three slots each
# side, the band first asked for nothing and then for its own pieces by
# degree, after the band's program as a whole found nothing better).
#
# A row a missed statement reads may need pieces that only a row further off
# can give: in the dry flaps-0 V1's band 4000 the 30000- and 29000-lb rows
# dip under the wet floor's cells with pieces more, which only the
# 34000-lb row's steps between -30 and 10 degC give back (its breakpoints
# there then held by the dipping rows), four slots from the 30000-lb row.
# `radius` frees that many slots each side. With `own_only` the band is asked
# for its own pieces by degree and form counts from the start: rows mended
# without them are kept only where the chart's counts come out the same,
# which a program of a dozen rows seldom finds, so its time goes to the
# program that can. With `first` the solve_again_near_misses comes before the band's program as
# a whole (see `first`).

def options(desc, radius):
    """(slots each side of a row a missed statement reads, whether only the
    band's own counts are asked)."""
    solve_again_near_misses = (desc.data.get("vocabulary") or {}).get("solve_again_near_misses") or {}
    return solve_again_near_misses.get("radius", radius), bool(solve_again_near_misses.get("own_only"))


def asks(own_only, own, own_forms):
    """The (pieces by degree, form counts) the solve_again_near_misses's programs ask, in turn."""
    return ((own, own_forms),) if own_only else ((None, None), (own, own_forms))


def first(desc, cat, table, todo, bands, time_limit, log):
    """The bands still to be solved as a whole. With `first` in the
    vocabulary's `solve_again_near_misses`, each band whose seed rows miss statements is mended
    near them before any band is solved as a whole (a band's whole program
    at its time limit may return rows that miss as many statements
    elsewhere, which the solve_again_near_misses then starts from); a band the solve_again_near_misses brings to
    hold every statement is taken off the list. Without it, `todo` as it is."""
    from .. import geometry
    if not todo or not ((desc.data.get("vocabulary") or {}).get("solve_again_near_misses") or {}).get("first"):
        return todo

    def misses(band):
        return geometry.failing(cat, {c: table[c] for c in bands[band]}, bands[band], desc.sum_order)
    missing = {job[0] for job in todo if all(c in table for c in bands[job[0]]) and misses(job[0])}
    solve_again_near_misses(desc, cat, table, {b: bands[b] for b in sorted(missing)}, time_limit, log)
    return [job for job in todo if job[0] not in missing or misses(job[0])]
