#!/usr/bin/env python3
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
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from chartgen import catalogue, descriptor, emit, sense_own, verify  # noqa: E402


def _slots(text):
    """"0-10,14": the slots 0 to 10 and 14."""
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out += list(range(int(lo), int(hi or lo) + 1))
    return out


def main(argv):
    if argv[:1] == ["selftest"]:
        from chartgen import selftest
        return 1 if selftest.run() else 0
    if len(argv) < 2:
        print(__doc__)
        return 2
    cmd = argv[0]
    if cmd == "catalogue":
        mod = importlib.import_module("charts." + argv[1])
        doc = "\n".join(open(p, encoding="utf-8").read() for p in argv[2:])
        from chartgen import sense_lay
        # the chart's physical sense, where its descriptor asks for it, and the statements it marks pending
        cat = sense_own.add(sense_lay.marked(mod.build(doc)))
        catalogue.save(cat)
        print("%s: %d statements" % (cat["chart"], len(cat["statements"])))
        return 0
    if cmd == "generate":
        done = []
        for chart in argv[1:]:  # a pair's design is made once a run: every chart of it written from that one
            cat = catalogue.load(chart)
            mod = importlib.import_module("charts." + chart)
            done.append((cat, mod.generate(cat)))
        for cat, pieces in done:  # written once every chart is designed, so none reads another's new table
            path = emit.write(cat, pieces, "tools/chartgen/run generate %s" % cat["chart"])
            print("wrote %s" % os.path.relpath(path, catalogue.REPO))
        return 0
    if cmd == "verify":
        verbose = "-v" in argv
        bad = 0  # a pending statement or a known conflict that does not hold fails nothing
        for chart in [a for a in argv[1:] if a != "-v"]:
            held, total, failing = verify.run(chart, verbose)
            bad += failing
        return 1 if bad else 0
    if cmd == "whole":
        from chartgen import distance_seed, distance_whole
        near = "--windows" not in argv
        named = [argv[i + 1] for i, a in enumerate(argv) if a == "--pair"]
        ends_only, inner_only = "--ends" in argv, "--inner" in argv
        only = argv[argv.index("--rows") + 1].split(",") if "--rows" in argv else None
        bands = [int(b) for b in argv[argv.index("--bands") + 1].split(",")] if "--bands" in argv else None
        flags = ("--windows", "--ends", "--inner", "--pair", "--rows", "--bands", "--dry")
        charts = [a for i, a in enumerate(argv[1:], 1)
                  if a not in flags and argv[i - 1] not in ("--pair", "--rows", "--bands")]
        shipped = {chart: distance_seed.literals(chart) for chart in charts}
        rows = {c: pcs for chart in charts for c, pcs in shipped[chart].items()}
        missed = distance_whole.failing(charts)
        print("missed: %s" % (", ".join(missed) or "nothing"))
        dry = [sid for sid in missed if sid.endswith(".sense.dry")]
        if "--dry" in argv and dry:  # the rows below the dry chart's raised by the lift's moves first
            from chartgen import distance_sense
            rows = distance_sense.dried(charts, rows, dry, no_worse=True)
        if missed:
            rows = distance_whole.laid(charts, rows, missed, near, [tuple(n.split("/")) for n in named], ends_only,
                                       only, inner_only, bands)
        return _written(charts, {chart: {c: rows[c] for c in shipped[chart]} for chart in charts},
                        "tools/chartgen/run whole %s" % " ".join(argv[1:]))
    if cmd == "shape":
        from chartgen import distance_seed, distance_shapes
        only = [argv[i + 1].split(",") for i, a in enumerate(argv) if a == "--only"]
        charts = [a for i, a in enumerate(argv[1:], 1) if a != "--only" and argv[i - 1] != "--only"]
        shipped = {chart: distance_seed.literals(chart) for chart in charts}
        rows = {c: pcs for chart in charts for c, pcs in shipped[chart].items()}
        ids = distance_shapes.missed(charts, only[0] if only else None)
        print("missed: %s" % (", ".join(ids) or "nothing"))
        if not ids:
            return 0
        rows = distance_shapes.shaped(charts, rows, ids)
        return _written(charts, {chart: {c: rows[c] for c in shipped[chart]} for chart in charts},
                        "tools/chartgen/run generate %s" % " ".join(charts))
    if cmd == "again" and "--bands" in argv:
        from chartgen import distance_again
        opts = {a: argv[i + 1] for i, a in enumerate(argv) if a in ("--bands", "--like", "--maps", "--slots")}
        charts = [a for i, a in enumerate(argv[1:], 1) if not a.startswith("--") and argv[i - 1] not in opts]
        maps = opts.get("--maps", "3/1").split("/") + [None]
        mod = importlib.import_module("charts." + charts[0])  # what its design is given besides the catalogues
        kw = mod.design_keywords(charts) if hasattr(mod, "design_keywords") else {}
        rows = distance_again.again(charts, [int(b) for b in opts["--bands"].split(",")], opts["--like"].split(","),
                                    dict({"rows": int(maps[0]), "temps": int(maps[1])},
                                         **({"fade": maps[2]} if maps[2] else {})),
                                    slots=_slots(opts["--slots"]) if "--slots" in opts else None, **kw)
        return _written(charts, rows, lambda chart: "tools/chartgen/run generate %s" % chart, _failing,
                        "--draft" in argv)
    if cmd == "again":
        from chartgen import distance_seed
        opts = {"--rows": None, "--like": None}
        for k in opts:
            if k in argv:
                opts[k] = argv[argv.index(k) + 1].split(",")
        if not opts["--rows"]:
            print(__doc__)
            return 2
        charts = [a for i, a in enumerate(argv[1:], 1) if not a.startswith("--") and argv[i - 1] not in opts]
        kw = {"like": opts["--like"]} if opts["--like"] else {}
        tables = distance_seed.again(charts, opts["--rows"], ends="--ends" in argv, **kw)
        if "--whole" in argv:  # what the new rows miss of the whole-row program's statements sought on them
            from chartgen import distance_whole
            kept = {}
            for chart in charts:
                out = os.path.join(catalogue.REPO, descriptor.load(chart).output)
                kept[out] = open(out, encoding="utf-8").read()
                emit.write(catalogue.load(chart), tables[chart], "")
            try:
                missed = distance_whole.failing(charts)
                print("missed: %s" % (", ".join(missed) or "nothing"))
                rows = {c: pcs for chart in charts for c, pcs in tables[chart].items()}
                rows = distance_whole.laid(charts, rows, missed, only=opts["--rows"]) if missed else rows
            finally:
                for out, text in kept.items():
                    open(out, "w", encoding="utf-8").write(text)
            tables = {chart: {c: rows[c] for c in tables[chart]} for chart in charts}
        return _written(charts, tables, "tools/chartgen/run %s" % " ".join(argv))
    if cmd == "sense-lay":
        from chartgen import sense_lay
        return sense_lay.run(argv[1:])
    if cmd == "sense":
        from fractions import Fraction
        from chartgen import sense
        over = Fraction(argv[argv.index("--over") + 1]) if "--over" in argv else None
        charts = [a for i, a in enumerate(argv[1:], 1) if a != "--over" and argv[i - 1] != "--over"]
        for chart in charts:
            own = sense.against(chart)  # the chart's own sense statements, where its catalogue has them
            if own or any(".sense." in s["id"] for s in catalogue.load(chart)["statements"]):
                print("\n".join(own) or "%s: every row as its sense statements ask" % chart)
                continue
            for line in sense.report(chart, over or Fraction(60)) + sense.inversions(chart, over or Fraction(100)):
                print(line)
        return 0
    print(__doc__)
    return 2


def _failing(chart):
    """The ids of the chart's statements, pending ones too, its table misses (the known conflicts left aside)."""
    import importlib
    cat, desc = catalogue.load(chart), descriptor.load(chart)
    mod, tab = importlib.import_module("charts." + chart), verify.chart_table(cat, desc)
    return {s["id"] for s in cat["statements"] if not (s.get("conflict") or verify.holds(s, tab, mod))}


def _written(charts, tables, command, missed=verify.missed, draft=False):
    """The tables ({chart: {curve: pieces}}) written (each with `command`, or `command(chart)`), unless a
    statement that held on the committed tables would no longer hold (`missed`: the ids a chart's table
    misses): then the files are put back and what would break is named, or with `draft` left written.
    0 where written."""
    before = {chart: missed(chart) for chart in charts}
    kept = {}
    for chart in charts:
        out = os.path.join(catalogue.REPO, descriptor.load(chart).output)
        kept[out] = open(out, encoding="utf-8").read()
        path = emit.write(catalogue.load(chart), tables[chart], command(chart) if callable(command) else command)
        print("wrote %s" % os.path.relpath(path, catalogue.REPO))
    broken = sorted(sid for chart in charts for sid in missed(chart) - before[chart])
    if broken and draft:
        print("these held and no longer hold: %s" % ", ".join(broken))
    elif broken:  # a statement that held on the committed tables holds on what is written, or nothing is
        for out, text in kept.items():
            open(out, "w", encoding="utf-8").write(text)
        print("not written, these would no longer hold: %s" % ", ".join(broken))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
