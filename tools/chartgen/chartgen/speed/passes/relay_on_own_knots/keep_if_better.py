"""A cut through the rows' knots (the program) kept only where it is
better: a new table replaces the one it was cut from only when it misses
fewer of the chart's statements (every statement, chart-wide ones too, that
the band checks of the cut do not read), or as many and lies nearer the
chart's stated pieces by degree. So a table the cut cannot better comes back
unchanged, and regenerating from it is repeatable: each table the cut keeps
is strictly better than the one before, and the cut run on its own result
gives that result back unless it finds a better one.

Where the chart keeps rows laid for physical sense (`relay.keep`), nearer
pieces by degree alone do not replace the table: physical sense ranks above
the chart-wide counts, and the other rows were laid beside the kept ones, so
a table is replaced only where it misses fewer statements."""


def _distance(desc, cat, table):
    """How far the chart's pieces by degree (its census's or `degree_counts`') lie from the stated ones."""
    from ....core import descriptor, poly
    from ...seed_files import shipped
    from . import counts as cut_counts
    from .row_pieces import merged_pieces, sharing_charts
    mine = desc.curves()
    census = next((s for s in cat["statements"] if s["kind"] == "census" and "degrees" in s
                   and set(mine) <= set(s["curves"])), None) or cut_counts.census(cat, mine)
    if census is None:
        return 0
    rows = {}
    for ch in sorted(set(desc.shared) | set(sharing_charts(desc.chart))):
        rows.update(shipped(descriptor.load(ch).output))
    rows.update(table)
    have = {}
    for c in census["curves"]:
        for p in (x[2] for x in merged_pieces(rows[c])) if census.get("merge_equal") else rows[c][1]:
            have[poly.degree(p)] = have.get(poly.degree(p), 0) + 1
    want = {int(d): n for d, n in census["degrees"].items()}
    return sum(abs(want.get(d, 0) - have.get(d, 0)) for d in set(want) | set(have))


def _missed(desc, cat, table):
    from ...geometry import failing
    return len(failing(cat, table, desc.curves(), desc.sum_order))


def better(desc, cat, table, out, log=print):
    """`out` where it is better than `table` (see the module), else `table`."""
    if out == table:
        return table
    from .options import kept
    sense = bool(kept(desc))
    old = (_missed(desc, cat, table), _distance(desc, cat, table))
    new = (_missed(desc, cat, out), _distance(desc, cat, out))
    if new[0] < old[0] or (new < old and not sense):
        return out
    log("re-laid rows: %d statements missed and %d pieces by degree off, against %d and %d before; the table kept%s"
        % (new + old + (", its rows laid for physical sense beside the others" if sense else "",)))
    return table
