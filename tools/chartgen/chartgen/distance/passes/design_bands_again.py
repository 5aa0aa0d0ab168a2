"""The rows of some bands designed again from a new base, every other row as shipped.

A seeded design (`seeded`) designs again only the rows a missed
statement names, shaped like their own shipped rows, and the whole-row
program (`distance.passes.lay_whole_rows_again`) moves shipped rows keeping every squared term's
sign and every piece's degree: neither gives a band whose shipped rows are
badly shaped (a row bunched with the band beneath in the cold, then steps
away from it) another shape. Here the rows of the named bands are designed
again by the whole design of `lattice_given.laid` (fit, lattice, last
touches and mends), shaped like the `like` charts' rows through the bands'
maps (`like_maps`: a band stated in too few rows or at too few temperatures
takes the maps of the bands beside it, `lattice_decimals.FixedRowsDesign`),
every other row of the charts given as shipped, literal for literal:

    tables = design_bands_again.again(["LOW", "HIGH"], [4000, 5000], like=["DRY_LOW", "DRY_HIGH"],
                                  like_maps={"rows": 4, "temps": 2})

The statements on the rows designed again that the design misses are
printed; what is kept is the caller's to judge (`run again`)."""
import re

from .. import against_other_chart, like_tables, seeded
from ..lattice_given import PinnedDesign, laid


def rows_of(charts, bands, slots=None):
    """The curves of the charts' rows in the bands named (a band two charts share once), only those of the
    slots named where `slots` is given."""
    from ...core import descriptor
    out = []
    for chart in charts:
        d = descriptor.load(chart)
        for band in d.bands + d.shared_bands:
            if band in bands:
                out += [d.curve(band, slot) for slot in d.slots if d.curve(band, slot) not in out and
                        (slots is None or slot in slots)]
    return out


def again(charts, bands, like, like_maps=None, slots=None, **kw):
    """{chart: {curve: pieces}}: the rows of `bands` (of `slots`, where given) designed again, shaped like the
    `like` charts' rows (the keywords those of the designer), every other row as shipped."""
    shipped = {chart: seeded.literals(chart) for chart in charts}
    rows = {c: pcs for chart in charts for c, pcs in shipped[chart].items()}
    anew = set(rows_of(charts, bands, slots)) & set(rows)
    kw.setdefault("sparse", True)
    d = PinnedDesign(charts, like=like, like_maps=like_maps, **kw)
    seeded.given_as_shipped(d, rows, anew)
    table = {c: t for chart in charts for t in [like_tables.shipped_table(chart)] for c in t.curves}
    d.extra += against_other_chart.pins(d, anew, lambda c, x: table[c](c, x))  # bounds by another chart
    made = laid(d)
    out = {chart: {c: made[chart][c] if c in anew else shipped[chart][c] for c in shipped[chart]}
           for chart in charts}
    for name in d.missed:
        if any(re.search(r"(^|[ .])%s($|[ .])" % re.escape(c), name) for c in anew):
            print("  missed: %s" % name)
    for sid in seeded.still_missed(d, out, anew):
        print("  not held on the design: %s" % sid)
    return out
