"""Bands solved again toward the chart-wide counts, for the speed designer.

The rounds (`rounds`): while the chart's counts by form
(`constraints.counts_by_form`) are not the stated ones, a few bands are
solved again, each seeded from its rows as they stand (the
program stays near their knots) within the time limit of a band, and each
asked to take its share of what the chart still lacks (at least one of each
count still off), a surplus and a lack together, so that it can trade one
for the other. A band whose program finds no table in time is solved again
with only the rows that hold what the chart has too many of, and their
neighbours, free. A band's new rows are kept only when they miss no
statement the old ones held and bring the chart nearer its counts. Bands
that gave nothing go last in the next round; the rounds stop when the
counts hold, when every band has given nothing twice running, or when
their time (`ZARN_TALLY_SECONDS`, an hour) is spent."""
from ..constraints import counts_by_form
from . import solve_near_rows


def _lack(table, curves, want, targets):
    """What the chart lacks ([n], a surplus negative): of each degree of
    `want` ({degree: pieces}, or None), then of each form of `targets`."""
    from .. import geometry
    have = geometry.counts(table, curves)
    return [n - have.get(d, 0) for d, n in sorted((want or {}).items())] + \
        [n - geometry.form_count(table, curves, f) for f, n in targets]


def rounds(desc, cat, table, bands, want, forms, time_limit, workers, log):
    """The rounds, on `table` in place: `want` the chart's
    pieces by degree (or None), `forms` its [(form, count)] the band
    program counts."""
    import multiprocessing
    import os
    import time
    from .. import geometry
    from ..seed_files import keep
    forms = [(f, n) for f, n in forms if counts_by_form.countable(f) or _plain(f)]
    if not forms and not want:
        return
    every = desc.curves()
    solve = solve_near_rows.solver(desc)  # the band program, near its rows where the vocabulary asks
    degs = sorted((want or {}).items())
    budget = time.time() + float(os.environ.get("ZARN_TALLY_SECONDS", "3600"))
    gave = {b: 0 for b in bands}  # rounds a band was tried in without giving anything
    lack = _lack(table, every, want, forms)
    missed = set(i for i, _ in geometry.failing(cat, table, every, desc.sum_order)) if any(lack) \
        else set()  # missed now
    if any(lack):
        log("chart-wide counts to go: %s" % lack)
    while any(lack) and time.time() < budget:
        def could(b):  # what the band could give of the chart's surplus
            own = geometry.counts(table, bands[b])
            return sum(min(-n, own.get(d, 0)) for (d, _), n in zip(degs, lack) if n < 0) + \
                sum(min(-n, geometry.form_count(table, bands[b], f))
                    for (f, _), n in zip(forms, lack[len(degs):]) if n < 0)
        if min(gave.values()) > 1:
            log("no band gives more; stopped")
            return
        picked = sorted(bands, key=lambda b: (gave[b], -could(b), b))[:max(1, workers)]
        jobs = []
        for j, b in enumerate(picked):
            own = geometry.counts(table, bands[b])
            share = [geometry.share(n, j, len(picked)) or (n > 0) - (n < 0) for n in lack]  # each band at least one
            deg = {d: n for d, n in own.items() if d <= 3}
            deg.update({d: own.get(d, 0) + x for (d, _), x in zip(degs, share) if d <= 3})
            fs = [(f, geometry.form_count(table, bands[b], f) + x) for (f, _), x in zip(forms, share[len(degs):])]
            fs = solve_near_rows.held(desc, cat, missed, fs)
            jobs.append((desc, cat, dict(table), b, time_limit, deg, 0, fs, held_degrees(cat, table, bands[b])))
        with multiprocessing.Pool(len(jobs)) as pool:
            results = pool.map(solve, jobs)
        for band, got, msg in results:
            before = sum(abs(n) for n in lack)
            if got is None:  # the rows holding what the chart has too many of, and their neighbours
                log("band %d: no design (%s)" % (band, msg))
                free = _surplus_rows(table, bands[band], forms, lack[len(degs):])
                if free and free != set(bands[band]):  # all of them free: the program that found none
                    job = jobs[picked.index(band)]
                    got = solve((desc, _holding(cat, table, set(bands[band]) - free)) + job[2:])[1]
                    log("band %d: %s with rows %s free" % (band, "designed" if got else "no design",
                                                            ", ".join(sorted(free))))
                if got is None:
                    gave[band] += 1
                    continue
            new = dict(table, **got)
            after = _lack(new, every, want, forms)
            nearer = sum(abs(n) for n in after) < before and solve_near_rows.keeps(desc, lack, after, len(degs))
            misses = set(i for i, _ in geometry.failing(cat, new, every, desc.sum_order)) if nearer else missed
            lost = misses - missed
            if lost or not nearer:
                log("band %d: kept as it was (%s)" % (band, "misses %s" % sorted(lost)[:3] if lost else
                                                      "no nearer the counts: %s" % after))
                gave[band] += 1
                continue
            log("band %d: taken, to go %s" % (band, after))
            table.update(got)
            lack, missed = after, misses
            gave[band] = 0
        keep(desc, table)
    log("chart-wide counts hold" if not any(lack) else "time for the chart-wide counts spent")


def held_degrees(cat, table, curves):
    """{degree: (n, n)} of a census of the band's pieces by degree that its
    rows hold, as bounds of the band's program (`counts`), or None. The
    program prices such a census only, so a table it returns at its time
    limit may still miss it; a round starts from rows that hold it and
    keeps them so."""
    from .. import geometry
    cs, out = set(curves), {}
    have = geometry.counts(table, curves)
    for s in cat["statements"]:
        if s["kind"] == "census" and "degrees" in s and set(s["curves"]) == cs and not s.get("pending") \
                and not s.get("conflict") and all(have.get(int(d), 0) == n for d, n in s["degrees"].items()):
            out.update({d: (n, n) for d, n in s["degrees"].items() if int(d) <= 3})
    return out or None


def _surplus_rows(table, curves, forms, lack, near=2):
    """The band's rows holding a form the chart has too many of, and the
    rows up to `near` slots from them."""
    from .. import geometry
    hit = [j for j, c in enumerate(curves) if any(n < 0 and geometry.form_count(table, [c], f)
                                                           for (f, _), n in zip(forms, lack))]
    return {curves[i] for j in hit for i in range(max(0, j - near), min(len(curves), j + near + 1))}


def _holding(cat, table, rows):
    """The catalogue with these rows given as they stand (their pieces and
    breakpoints), so that a band's program frees only its other rows."""
    from ..vocabulary import dec
    given = {s["curve"] for s in cat["statements"] if s["kind"] == "piece"}
    out = [s for s in cat["statements"] if not (s["kind"] == "shape" and s["curve"] in rows - given)]
    for c in sorted(rows - given):
        bp, pcs = table[c]
        out.append({"id": "hold.shape." + c, "kind": "shape", "curve": c, "bp": [dec(x) for x in bp],
                    "given": True, "source": "held"})
        out += [{"id": "hold.%s.%d" % (c, i), "kind": "piece", "curve": c, "index": i, "source": "held",
                 "coefs": {"c%d" % k: dec(x) for k, x in enumerate(p) if x != 0} or {"c0": "0"}}
                for i, p in enumerate(pcs)]
    return dict(cat, statements=out)


def _plain(f):
    """A form the designer counts without this module (lines by slope, end
    lines, dips and cubic steps)."""
    from ..band_program import Designer
    return Designer.countable(f)
