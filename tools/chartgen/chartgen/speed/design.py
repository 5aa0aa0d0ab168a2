"""The speed-chart designer: an integer program over whole knots on the
descriptor's grid and one cell kind per cell (level, ramp, a cell of a dip
or of a cubic step: chartgen/speed/vocabulary.py), solved one band at a time.

What it reads:
- descriptor: bands, slots, curve names, grid, vocabulary, precision;
- catalogue, by kind: `piece`/`shape` (given curves, kept as written),
  `end_piece` and `piece_between` (fixed elements), `piece_span` with an
  `element` (an element through whole knots v + `knots`, v free),
  `census` (`bp_union`, `pieces`, `bp_count`, `slopes`: the end lines'
  slopes, `steps.listed`: an end line starting that much off its knot),
  `degree_places` (`listed`: where cubics and quadratics may and must be),
  `coef_examples` on c1 (an end line of each listed slope), `value`,
  `order`, `above`, `value_extent`; `degree_counts` as a target per band;
  `pair_order`, `combo`, `meet`, `range`, `cross_between` (against another
  chart's table), `degree_counts` over a band, a census's `sloped_ends`,
  `count_ranges` over bands (bounds, and each stated extreme reached by
  one band), `extreme_at` (an element through whole knots), lines of a
  listed slope that a `form_counts` places between two breakpoints;
  charts that share a band are designed as one (`design_charts`);
- a seed table {curve: (bp, pieces)}: the knots the program stays near.
A band whose seed rows already hold every statement is kept as it is."""
from fractions import Fraction as F

from ..statements import catalogue
from .constraints import orders, values, ends
from . import vocabulary
from .passes import lay_example_constants_on_end_lines
from .constraints import listed as constraints_listed, counts_by_form, stated_turns
from .passes import solve_missed_rows_again, move_rows_by_a_knot, solve_bands_toward_stated_counts, lay_listed_end_lines
from ..core import table as core_table, poly
from ..verify import verifier
from . import band_program, geometry, seed_files
from .passes import design_bands_in_turn, merge_straight_pieces, place_dips_at_extent_ends, place_listed_coefficients
from .passes.relay_on_own_knots import program as relay_on_own_knots


def _with(cat, extra):
    """The catalogue with `extra` statements beside its own, for the design only."""
    return dict(cat, statements=cat["statements"] + list(extra)) if extra else cat


def _band_pieces_all(cat, desc):
    """Whether every band states its number of pieces."""
    return all(_band_pieces(cat, [desc.curve(b, sl) for sl in desc.slots]) is not None for b in desc.bands)


def _may_hold(cat, curves, d):
    """Whether a band may hold pieces of degree d: not above its highest
    degree (census `max_degree`), not one it has none of (census `degrees`)."""
    for s in cat["statements"]:
        if s["kind"] != "census" or set(s["curves"]) != set(curves):
            continue
        if s.get("max_degree") is not None and d > s["max_degree"]:
            return False
        if (s.get("degrees") or {}).get(str(d)) == 0:
            return False
    return True


def _band_pieces(cat, curves):
    """The band's stated number of pieces (a census over its curves), or None."""
    return next((s["pieces"] for s in cat["statements"] if s["kind"] == "census" and "pieces" in s
                 and set(s["curves"]) == set(curves)), None)


def _slack(cat, table, curves, diff):
    """How much of the chart's surplus pieces by degree the band could give:
    its pieces of that degree beyond one per curve listed as holding it."""
    own = geometry.counts(table, curves)
    out = 0
    for d, n in diff.items():
        if n < 0:
            listed = sum(len(s["listed"]) for s in cat["statements"] if s["kind"] == "degree_places"
                         and s["degree"] == d and "listed" in s and set(s["curves"]) == set(curves))
            out += min(-n, max(0, own.get(d, 0) - listed)) if d else 0
    return out


def _more_than_one(table, curves, degrees):
    return any(sum(1 for p in table[c][1] if poly.degree(p) == d) > 1 for c in curves for d in degrees)


def _bump_plan(cat, desc, seed=None):
    """(band, bumps): a stated number of bumps (`bump_count` of a census
    `quadratic_rule`), placed in the band that lists the most curves with
    quadratic pieces."""
    rule = next((s for s in cat["statements"] if s["kind"] == "census" and "bump_count" in s.get("quadratic_rule", {})),
                None)
    if rule is None:
        return vocabulary.plan(cat, desc, seed)
    best, most = None, -1
    for band in desc.bands:
        curves = set(desc.curve(band, sl) for sl in desc.slots)
        n = sum(len(s["listed"]) for s in cat["statements"] if s["kind"] == "degree_places" and s["degree"] == 2
                and "listed" in s and set(s["curves"]) == curves)
        if n > most:
            best, most = band, n
    return best, rule["quadratic_rule"]["bump_count"]


def _first_targets(cat, desc, band, rows):
    """Pieces by degree a band solved again is asked to keep: the seed's
    when it has the band's stated pieces, else its share of the chart's."""
    want = band_program.chart_counts(cat, desc)
    curves = [desc.curve(band, sl) for sl in desc.slots]
    pieces = next((s["pieces"] for s in cat["statements"] if s["kind"] == "census" and "pieces" in s
                   and set(s["curves"]) == set(curves)), None)
    if not want:
        return None
    if pieces is None:  # no pieces stated for the band: its share of the chart's among the bands that may hold them
        out = {}
        for d, n in want.items():
            able = [b for b in desc.bands if _may_hold(cat, [desc.curve(b, sl) for sl in desc.slots], d)]
            out[d] = round(F(n, len(able))) if band in able else 0
        return out
    if len(rows) == len(curves) and sum(len(rows[c][1]) for c in curves) == pieces:
        own = geometry.counts(rows, curves)
        return {d: own.get(d, 0) for d in want if d != 0}
    total = sum(want.values())
    return {d: round(F(n * pieces, total)) for d, n in want.items() if d != 0}


def _count_plan(cat, desc, table, solve):
    """{band: {key: (least, most)}} for the bands solved again, from the
    `count_ranges` whose groups are bands: every band within the stated
    bounds, and each stated least and greatest count reached by one band
    (unless a band kept reaches it already): the least by the band with
    the fewest breakpoints in its union, the greatest by the one with the
    most."""
    from ..statements.shared import group_count
    band_of = {tuple(desc.curve(b, s) for s in desc.slots): b for b in desc.bands}
    unions = {}
    for s in cat["statements"]:
        if s["kind"] == "census" and "bp_union" in s and tuple(s["curves"]) in band_of:
            unions[band_of[tuple(s["curves"])]] = len(s["bp_union"])
    plan = {}
    for s in cat["statements"]:
        if s["kind"] != "count_ranges" or s.get("merge_equal") or s.get("conflict") or s.get("pending"):
            continue
        groups = [band_of.get(tuple(g)) for g in s["groups"]]
        if None in groups:
            continue
        tab = core_table.Table.of({c: table[c] for c in table})
        for key, (least, most) in s["ranges"].items():
            for b in groups:
                if b in solve:
                    plan.setdefault(b, {})[key] = (least, most)
        # each count reached in a band of its own where there are enough
        reached = [[], []]
        for key, (least, most) in s["ranges"].items():
            for j, want in enumerate((least, most)):
                if least is None or most is None:
                    continue
                kept = [b for b in groups if b not in solve]
                if any(group_count(tab, [desc.curve(b, sl) for sl in desc.slots], key, False) == want for b in kept):
                    continue
                reached[j].append((key, want))
        free = sorted((b for b in groups if b in solve), key=lambda b: (unions.get(b, 0), b))
        for j, items in enumerate(reached):
            for i, (key, want) in enumerate(items):
                if free:
                    order = free if j == 0 else free[::-1]
                    b = order[min(i, len(order) - 1)]
                    plan[b][key] = plan[b][key][:2] + (want,)
    return plan


def _reach_extents(desc, cat, table, bands, time_limit, log):
    """A chart-wide `value_extent` whose least (greatest) value no row
    reaches: the band of the row that comes nearest solved again to reach it,
    keeping its pieces by degree and forms, kept when it loses nothing."""
    tab = core_table.Table.of(table, desc.sum_order)
    for s in cat["statements"]:
        if s["kind"] != "value_extent" or s.get("pending") or s.get("conflict"):
            continue
        if any(set(s["curves"]) <= set(cs) for cs in bands.values()) or verifier.check(s, tab, None)[0]:
            continue
        lo, hi = F(s["lo"]), F(s["hi"])
        xs = [lo + (hi - lo) * j / 40 for j in range(41)]
        for side, pick in (("min", min), ("max", max)):
            near = pick((tab(c, x), c) for c in s["curves"] for x in xs)
            if near[0] == F(s[side]):
                continue
            sign = 1 if side == "min" else -1  # the three bands that come nearest, nearest first
            best = sorted((sign * min(sign * tab(c, x) for c in cs if c in s["curves"] for x in xs), b)
                          for b, cs in bands.items() if set(cs) & set(s["curves"]))
            for band in [b for v, b in (best if side == "min" else best[::-1])][:3]:
                if _reach_band(desc, cat, table, bands, band, s, side, time_limit, log):
                    break
            tab = core_table.Table.of(table, desc.sum_order)


def _reach_band(desc, cat, table, bands, band, s, side, time_limit, log):
    """The band solved again so that one of its rows reaches that end of a
    stated extent; True when kept."""
    rows = {c: table[c] for c in bands[band]}
    targets = {d: n for d, n in geometry.counts(rows, bands[band]).items() if d <= 3}
    got, msg = band_program.solve_band((desc, cat, table, band, time_limit, targets, 0, geometry.first_forms(cat, desc, band, rows),
                            None, [(s["id"], side)]))[1:]
    if got is None:
        log("band %d: no row reaches %s %s (%s)" % (band, side, s[side], msg))
        return False
    before = geometry.failing(cat, rows, bands[band], desc.sum_order)
    if len(geometry.failing(cat, got, bands[band], desc.sum_order)) > len(before) or \
            geometry.counts(got, bands[band]) != geometry.counts(rows, bands[band]):
        log("band %d: reaching %s %s loses a statement; kept as it was" % (band, side, s[side]))
        return False
    log("band %d: a row reaches %s %s" % (band, side, s[side]))
    table.update(got)
    return True


def design(desc, cat, seed, log=print, time_limit=None, workers=None, rounds=8):
    """{curve: (bp, pieces)}: per band the seed's rows while they hold every
    statement on them, else the band solved again near them (bands in
    parallel, ZARN_DESIGN_WORKERS processes, 3 by default). Then, while the
    chart's pieces by degree are not the stated ones, a few bands at a time
    are solved again, each asked to take its share of the difference."""
    import os
    workers = workers or int(os.environ.get("ZARN_DESIGN_WORKERS", "3"))
    time_limit = time_limit or int(os.environ.get("ZARN_DESIGN_SECONDS", "120"))
    rounds = int(os.environ.get("ZARN_DESIGN_ROUNDS", rounds))  # 0: straight to the tally rounds
    bands = {b: [desc.curve(b, s) for s in desc.slots] for b in desc.bands}
    cat = _with_design_statements(desc, cat, seed, log)
    bump_band, nbumps = _bump_plan(cat, desc, seed)
    table, todo = _bands_to_solve(desc, cat, seed, bands, bump_band, nbumps)
    want = band_program.chart_counts(cat, desc)
    forms = geometry.forms(cat, desc)
    plan = _count_plan(cat, desc, table, {b for b, tg, fs in todo})

    def run(jobs):
        _solve_bands(desc, cat, table, bands, jobs, seed_now, time_limit, nbumps, bump_band, plan, workers, log)

    seed_now = seed
    seen = {}
    turn = design_bands_in_turn.bands(os.environ)
    if turn:  # the bands named, one after the other, each against the table so far
        todo = []
        table = design_bands_in_turn.design(desc, cat, table, turn, time_limit, log)
    todo = solve_missed_rows_again.first(desc, cat, table, todo, bands, time_limit, log)  # a chart may mend first
    if todo:
        run(todo)
        solve_missed_rows_again.solve_again_near_misses(desc, cat, table, bands, time_limit, log)  # what a whole band's program missed, near it
    seed_files.keep(desc, table)
    for r in range(rounds if want or forms else 0):
        have = geometry.counts(table, desc.curves())
        diff = {d: want.get(d, 0) - have.get(d, 0) for d in set(want) | set(have)} if want else {}
        fdiff = [n - geometry.form_count(table, desc.curves(), f) for f, n in forms]
        if not any(diff.values()) and not any(fdiff):
            break
        log("pieces by degree %s, to go %s; forms to go %s" % (dict(sorted(have.items())), dict(sorted(diff.items())),
                                                              fdiff))
        seed_now = dict(table)
        # without pieces stated per band, while the chart lacks curved pieces a band is asked only for
        # what the chart lacks and may give up other pieces, which the next rounds ask back
        loose = not _band_pieces_all(cat, desc) and any(n > 0 for d, n in diff.items() if d >= 2)
        key = tuple(sorted(have.items())) + tuple(fdiff)
        seen[key] = seen.get(key, 0) + 1
        if seen[key] > len(bands) // workers + 1:
            log("no band gives more; stopped")
            break
        jobs = _round_jobs(cat, desc, table, bands, r, workers, diff, fdiff, forms, loose)
        run(jobs)
        seed_files.keep(desc, table)
    solve_bands_toward_stated_counts.rounds(desc, cat, table, bands, want, forms + counts_by_form.chart_forms(cat, desc), time_limit, workers, log)
    _reach_extents(desc, cat, table, bands, time_limit, log)
    return table


def _with_design_statements(desc, cat, seed, log):
    """The catalogue with the statements the design adds: listed placements, pieces from off-grid
    breakpoints, whole values met exactly, value-extent ends, rows ending level or sloped, the seed's
    own bounds."""
    cat = place_listed_coefficients.with_placements(desc, cat, seed, log)
    if desc.data.get("vocabulary", {}).get("stated_turns"):  # turning pieces, stated differences and inversions
        cat = stated_turns.with_stated_turns(desc, cat, log)
    cat = constraints_listed.with_offgrid(desc, cat, seed, log)  # pieces from off-grid breakpoints
    cat = values.with_exact(desc, cat, log)  # stated whole values exactly
    cat = values.with_pieces_on(desc, cat, log)  # rows stated over a stretch, as knots, levels and end slopes
    cat = values.with_kept_unions(desc, cat, log)  # a pending census's breakpoint union
    cat = place_dips_at_extent_ends.with_bottoms(desc, cat, seed, log)
    cat = ends.with_split(cat)  # rows ending level or sloped, as a chart counts and lists them
    cat = orders.with_seed(desc, cat, seed)
    cat = _held_above(desc, cat, seed)
    return cat


def _bands_to_solve(desc, cat, seed, bands, bump_band, nbumps):
    """(table, todo): the seed's rows, and the bands to solve again with what each is asked to keep:
    those missing a statement (or the stated bumps), and those named in ZARN_DESIGN_BANDS."""
    import os
    table, todo = {}, []
    for band, curves in bands.items():
        rows = {c: seed[c] for c in curves if c in seed}
        bad = geometry.failing(cat, rows, curves, desc.sum_order) if len(rows) == len(curves) else ["no seed"]
        bad = bad or orders.across_missed(cat, seed, curves, desc.sum_order)
        if band == bump_band and len(rows) == len(curves):
            bad = bad or (sum(1 for c in curves for p in rows[c][1] if poly.degree(p) == 2 and p[2] < 0) != nbumps)
        table.update(rows)
        if str(band) in os.environ.get("ZARN_DESIGN_BANDS", "").split(",") and len(rows) == len(curves):
            # solved again as asked, keeping its own pieces by degree
            todo.append((band, {d: n for d, n in geometry.counts(rows, curves).items() if d <= 3},
                         geometry.first_forms(cat, desc, band, rows)))
        elif bad:
            todo.append((band, _first_targets(cat, desc, band, rows), geometry.first_forms(cat, desc, band, rows)))
    return table, todo


def _solve_bands(desc, cat, table, bands, jobs, seed_now, time_limit, nbumps, bump_band, plan, workers, log):
    """The bands of `jobs` solved in parallel near `seed_now`; a band's new rows go into the table
    unless they miss more than its rows there."""
    import multiprocessing
    args = [(desc, cat, seed_now, b, time_limit, tg, nbumps if b == bump_band else 0, fs, plan.get(b))
            for b, tg, fs in jobs]
    with multiprocessing.Pool(min(workers, len(args))) as pool:
        for band, got, msg in pool.imap_unordered(band_program.solve_band, args):
            if got is None:
                log("band %d: no design (%s); kept as it was" % (band, msg))
                continue
            left = geometry.failing(cat, got, bands[band], desc.sum_order)
            before = geometry.failing(cat, {c: table[c] for c in bands[band]}, bands[band], desc.sum_order) \
                if all(c in table for c in bands[band]) else ["none"]
            if len(left) > len(before):
                log("band %d: the new design misses more (%d: %s); kept as it was" % (band, len(left), left[:3]))
                continue
            log("band %d: designed, %d statements missed%s" % (band, len(left), (": %s" % left[:3]) if left else ""))
            table.update(got)
            seed_files.keep(desc, table)


def _round_jobs(cat, desc, table, bands, r, workers, diff, fdiff, forms, loose):
    """The bands solved again in round r, each asked for its share of what the chart still lacks."""
    one = band_program.degrees_one_per_listed_row(cat, desc)
    first = [b for b in bands if _more_than_one(table, bands[b], one)]
    order = first + sorted((b for b in bands if b not in first),
                           key=lambda b: (-_slack(cat, table, bands[b], diff), -sum(len(table[c][1]) for c in bands[b])))
    lacking = [d for d, n in diff.items() if n > 0 and d > 0]
    order = [b for b in order if any(_may_hold(cat, bands[b], d) for d in lacking)] or order
    picked = [order[(r * workers + j) % len(order)] for j in range(min(workers, len(order)))] \
        if not first else first[:workers]
    jobs = []
    for j, b in enumerate(picked):
        own = geometry.counts(table, bands[b])
        k = len(picked)
        share = {d: geometry.share(diff[d], j, k) for d in diff}
        fshare = [geometry.share(fd, j, k) for fd in fdiff]
        jobs.append((b, {d: own.get(d, 0) + share[d] for d in diff if (d != 0 or not _band_pieces(cat, bands[b]))
                         and (share[d] or not loose)},
                     [(f, geometry.form_count(table, bands[b], f) + fs) for (f, n), fs in zip(forms, fshare)]))
    return jobs


def _held_above(desc, cat, seed):
    """With ZARN_DESIGN_HOLD_ABOVE=T, every row a band solved again lays keeps
    its seed's value at each grid temperature from T up, and beyond the grid
    at two more steps (its end line): a band designed again for what is stated
    of its cold rows leaves its warm rows as they are."""
    import os
    if not os.environ.get("ZARN_DESIGN_HOLD_ABOVE"):
        return cat
    lo = F(os.environ["ZARN_DESIGN_HOLD_ABOVE"])
    g = desc.data["grid"]
    step = F(g["step"])
    xs, x = [], lo
    while x <= F(g["to"]) + 2 * step:
        xs.append(x)
        x += step
    extra = []
    for c in desc.curves():
        if c not in seed:
            continue
        tab = core_table.Table.of({c: seed[c]}, desc.sum_order)
        for x in xs:
            extra.append({"id": "%s.held.%s.t%s" % (cat["chart"], c, x), "kind": "value", "curve": c,
                          "x": str(x), "value": str(tab(c, x)), "tol": "0.000001",
                          "source": "row %s at %s degC as the seed has it" % (c, x)})
    return dict(cat, statements=cat["statements"] + extra)


def with_sharing(cat):
    """The catalogue with the statements of the charts that share its
    curves (a catalogue naming it in `shared`, such as the upper chart of a
    pair over the lower one's shared band): what they say of its rows binds
    its design too. Only for the design; the catalogue itself is unchanged."""
    import glob
    import json
    import os
    from ..statements import catalogue
    extra = []
    for p in sorted(glob.glob(os.path.join(os.path.dirname(catalogue.path(cat["chart"])), "*.json"))):
        other = json.load(open(p))
        if cat["chart"] in other.get("shared", []):
            extra += other["statements"]
    return dict(cat, statements=cat["statements"] + extra) if extra else cat


class Joint:
    """Charts designed as one (a lower and an upper chart that share a band):
    their bands in order, each curve named as its own chart names it."""

    def __init__(self, descs):
        self.descs = descs
        self.chart = descs[0].chart
        self.data, self.slots, self.sum_order = descs[0].data, descs[0].slots, descs[0].sum_order
        self.bands = [b for d in descs for b in d.bands]

    def curve(self, band, slot):
        return next(d for d in self.descs if band in d.bands).curve(band, slot)

    def curves(self):
        return [c for d in self.descs for c in d.curves()]


def design_charts(charts, seed, **kw):
    """{chart: {curve: (bp, pieces)}}: charts that share a band or state
    things of each other's curves, designed as one chart from all their
    statements."""
    from ..core import descriptor
    descs = [descriptor.load(c) for c in charts]
    cat = {"chart": charts[0], "statements": [s for c in charts for s in catalogue.load(c)["statements"]]}
    table = design(Joint(descs), cat, seed, **kw)
    return {d.chart: {c: table[c] for c in d.curves()} for d in descs}


def generate(desc, cat, fallback=None, sharing=False, extra=(), **kw):
    """A chart's table from the designer, seeded from its shipped table (or,
    when none is shipped or with ZARN_SEED_VALUES=1, from `fallback()` or a
    seed through the stated values); our shapes written into the catalogue,
    which is saved; the literals for the emitter. With `sharing` the
    statements of the charts that share its curves bind the design too
    (`with_sharing`); `extra` statements bind it beside the catalogue's
    (the entries' results as rows, `entries.combos`) and are not saved."""
    import os
    from ..statements import catalogue
    seed = seed_files.shipped(desc.output)
    if os.environ.get("ZARN_SEED_FILE"):  # a table kept from an earlier run, its missing rows from the fallback
        kept = seed_files.read_seed(os.environ["ZARN_SEED_FILE"])
        seed = dict(fallback() if fallback else seed_files.value_seed(desc, cat), **kept) if len(kept) < len(desc.curves()) \
            else kept
    elif len(seed) < len(desc.curves()) or os.environ.get("ZARN_SEED_VALUES"):
        seed = fallback() if fallback else seed_files.value_seed(desc, cat)
    seed = lay_listed_end_lines.lay(desc, cat, seed, geometry.failing)
    seed = lay_example_constants_on_end_lines.lay(desc, cat, seed, geometry.failing)
    seed = move_rows_by_a_knot.move_by_a_knot(desc, cat, seed, geometry.failing)
    seed = merge_straight_pieces.merge(desc, cat, seed, geometry.failing)
    table = design(desc, _with(with_sharing(cat) if sharing else cat, extra), seed, **kw)
    table = move_rows_by_a_knot.laid(desc, cat, table, geometry.failing)  # on the bands designed again too
    table = relay_on_own_knots.relay(desc, with_sharing(cat) if sharing else cat, table)
    seed_files.keep_and_stop_if_undone(desc, table)
    seed_files.into_catalogue(cat, table, desc.sum_order)
    catalogue.save(cat)
    return seed_files.literals(cat, table)
