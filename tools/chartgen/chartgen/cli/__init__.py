"""Chart table generator.

  run catalogue CHART SHEET...   write catalogue/CHART.json from the data sheet (one
                                 or more markdown files; the chart's descriptor names
                                 the sections it reads by their titles)
  run generate CHART...          design or fit the curves and write the table files
                                 (charts designed together, as a pair sharing a band,
                                 from one design in one run)
  run verify CHART... [-v]       check every catalogue statement on the table (exit 1 on
                                 one that misses, neither pending nor a known conflict)
  run selftest                   the generic statement kinds on the proof's small table
  run whole [--windows] CHART... the committed tables of charts that share a band mended
                                 by the whole-row program where their sense statements or
                                 stated orders of pairs miss (pending ones too), and written
                                 (--windows: only the descriptors' windows, not each pair;
                                 --pair UPPER/LOWER, repeated: only those pairs, in turn;
                                 --ends: only the end lines beyond the top breakpoints move;
                                 --inner: the end lines beyond the top breakpoints stay;
                                 --bands B,B..: only the rows of those bands move;
                                 --rows ROW,...: only those rows move, and only what is
                                 out of order or falls on them is sought;
                                 --dry: the rows below the dry chart's raised by the
                                 lift's moves first, no pending order left further out)
  run again CHART... --bands B,B.. --like CHART,CHART.. [--maps ROWS/TEMPS[/FADE]] [--slots S-S,S..] [--draft]
                                 the rows of those bands (of those slots) designed again, shaped like the
                                 like charts' rows (a band stated in fewer than ROWS rows
                                 at fewer than TEMPS temperatures shaped by the bands beside
                                 it, its stated values moving its rows up to FADE degC
                                 away), every other row as shipped, and written unless a
                                 statement that held would no longer hold (--draft: written
                                 anyway, for the whole-row program to mend)
  run again CHART... --rows ROW,... [--like CHART,...] [--ends] [--whole]
                                 the named rows of charts designed together designed
                                 again from a new base (--like: the charts whose rows
                                 shape it, as the designer's like charts; else the
                                 charts' own), every other row as shipped, and written
                                 unless a statement that held would no longer hold
                                 (--ends: each row keeps its end line beyond its top
                                 breakpoint; --whole: then those rows laid again by the
                                 whole-row program, as run whole --rows does)
  run shape CHART... [--only ID,ID..]
                                 the committed tables of charts that share a band changed
                                 a row at a time where their stated falls (a dip of a size
                                 at a place, a largest fall) or crossings at a stated onset
                                 miss (pending ones too; --only: those statements), and
                                 written unless a statement that held would no longer hold
  run sense-lay CHART...         the rows of charts designed together laid again within
                                 physical sense by one linear program (rows rising, weight
                                 rows and bands in order, wet no lower than dry), every
                                 stated value held, and written
  run sense CHART... [--over FT] rows that fall by more than FT (60) and rise again,
                                 rows below the band beneath by more than FT (100),
                                 and the statements that name them

Run from the repository root or anywhere; paths are taken relative to the
repository. Never run by the build; the tests run selftest and verify."""
from . import checks, mend, tables
from .verbs import UsageError

VERBS = {verb.name: verb for group in (tables, checks, mend) for verb in group.VERBS}


def main(argv):
    """Runs the verb argv starts with (argv as typed after `run`); its exit code, or 2 with the usage
    text printed where argv names no verb, or not what the verb takes."""
    verb = VERBS.get(argv[0]) if argv else None
    try:
        if verb is None:
            raise UsageError("no verb")
        return verb.run(verb.parse(argv[1:]), argv)
    except UsageError:
        print(__doc__)
        return 2
