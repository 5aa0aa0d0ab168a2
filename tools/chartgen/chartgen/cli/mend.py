"""The verbs that change committed tables of charts designed together where statements miss: the
whole-row program, bands or rows designed again, stated shapes met a row at a time, and rows laid
again within physical sense. Each writes only where nothing that held breaks (or says why not)."""
import importlib

from ..statements import catalogue
from ..core import emit
from .verbs import Verb
from .written import committed_table, missed_with_pending, put_back, write_unless_broken


def _slots(text):
    """"0-10,14": the slots 0 to 10 and 14."""
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out += list(range(int(lo), int(hi or lo) + 1))
    return out


def _all_rows(charts, tables):
    """The rows of the charts' tables ({chart: {curve: pieces}}) as one {curve: pieces}."""
    return {c: pcs for chart in charts for c, pcs in tables[chart].items()}


def _by_chart(charts, tables, rows):
    """`rows` ({curve: pieces}) handed back to the charts, each the curves of its table."""
    return {chart: {c: rows[c] for c in tables[chart]} for chart in charts}


def whole(args, argv):
    from ..distance import seeded
    from ..distance.passes import lay_whole_rows_again
    charts = args.charts
    only = args.rows.split(",") if args.rows is not None else None
    bands = [int(b) for b in args.bands.split(",")] if args.bands is not None else None
    shipped = {chart: seeded.literals(chart) for chart in charts}
    rows = _all_rows(charts, shipped)
    missed = lay_whole_rows_again.failing(charts)
    print("missed: %s" % (", ".join(missed) or "nothing"))
    dry = [sid for sid in missed if sid.endswith(".sense.dry")]
    if args.dry and dry:  # the rows below the dry chart's raised by the lift's moves first
        from ..distance.passes import mend_into_sense
        rows = mend_into_sense.dried(charts, rows, dry, no_worse=True)
    if missed:
        pairs = [tuple(n.split("/")) for n in args.pair]
        rows = lay_whole_rows_again.laid(charts, rows, missed, not args.windows, pairs, args.ends, only, args.inner, bands)
    return write_unless_broken(charts, _by_chart(charts, shipped, rows),
                               "tools/chartgen/run whole %s" % " ".join(argv[1:]))


def shape(args, argv):
    from ..distance import seeded
    from ..distance.passes import meet_stated_shapes
    charts = args.charts
    shipped = {chart: seeded.literals(chart) for chart in charts}
    rows = _all_rows(charts, shipped)
    ids = meet_stated_shapes.missed(charts, args.only[0].split(",") if args.only else None)
    print("missed: %s" % (", ".join(ids) or "nothing"))
    if not ids:
        return 0
    rows = meet_stated_shapes.shaped(charts, rows, ids)
    return write_unless_broken(charts, _by_chart(charts, shipped, rows),
                               "tools/chartgen/run generate %s" % " ".join(charts))


def again(args, argv):
    if args.bands is not None:
        return _bands_again(args)
    if args.rows is None:
        AGAIN.error("again takes --bands or --rows")
    return _rows_again(args, argv)


def _bands_again(args):
    if args.like is None:
        AGAIN.error("again --bands takes --like")
    from ..distance.passes import design_bands_again
    charts = args.charts
    maps = args.maps.split("/") + [None]
    mod = importlib.import_module("charts." + charts[0])  # what its design is given besides the catalogues
    kw = mod.design_keywords(charts) if hasattr(mod, "design_keywords") else {}
    rows = design_bands_again.again(charts, [int(b) for b in args.bands.split(",")], args.like.split(","),
                                dict({"rows": int(maps[0]), "temps": int(maps[1])},
                                     **({"fade": maps[2]} if maps[2] else {})),
                                slots=_slots(args.slots) if args.slots is not None else None, **kw)
    return write_unless_broken(charts, rows, lambda chart: "tools/chartgen/run generate %s" % chart,
                               missed_with_pending, args.draft)


def _rows_again(args, argv):
    from ..distance import seeded
    charts, only = args.charts, args.rows.split(",")
    kw = {"like": args.like.split(",")} if args.like is not None else {}
    tables = seeded.again(charts, only, ends=args.ends, **kw)
    if args.whole:
        tables = _whole_rows_laid(charts, tables, only)
    return write_unless_broken(charts, tables, "tools/chartgen/run %s" % " ".join(argv))


def _whole_rows_laid(charts, tables, only):
    """The named rows of the new tables laid again by the whole-row program, on what they miss of the
    statements it seeks (read with the new tables written, the committed ones put back after)."""
    from ..distance.passes import lay_whole_rows_again
    kept = {}
    for chart in charts:
        out, text = committed_table(chart)
        kept[out] = text
        emit.write(catalogue.load(chart), tables[chart], "")
    try:
        missed = lay_whole_rows_again.failing(charts)
        print("missed: %s" % (", ".join(missed) or "nothing"))
        rows = _all_rows(charts, tables)
        rows = lay_whole_rows_again.laid(charts, rows, missed, only=only) if missed else rows
    finally:
        put_back(kept)
    return _by_chart(charts, tables, rows)


def sense_lay(args, argv):
    from ..distance.passes import lay_within_sense as sense_lay
    return sense_lay.run(args.charts)


WHOLE = Verb("whole", whole)
WHOLE.add_argument("charts", nargs="+")
for flag in ("--windows", "--ends", "--inner", "--dry"):
    WHOLE.add_argument(flag, action="store_true")
WHOLE.add_argument("--pair", action="append", default=[])
WHOLE.add_argument("--rows")
WHOLE.add_argument("--bands")

SHAPE = Verb("shape", shape)
SHAPE.add_argument("charts", nargs="+")
SHAPE.add_argument("--only", action="append")

AGAIN = Verb("again", again)
AGAIN.add_argument("charts", nargs="+")
for option in ("--bands", "--like", "--slots", "--rows"):
    AGAIN.add_argument(option)
AGAIN.add_argument("--maps", default="3/1")
for flag in ("--draft", "--ends", "--whole"):
    AGAIN.add_argument(flag, action="store_true")

SENSE_LAY = Verb("sense-lay", sense_lay)
SENSE_LAY.add_argument("charts", nargs="+")

VERBS = (WHOLE, AGAIN, SHAPE, SENSE_LAY)
