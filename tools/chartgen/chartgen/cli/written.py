"""Tables written over the committed ones only where nothing that held breaks, and the committed
tables kept aside while a step reads what it has written."""
import importlib
import os

from ..statements import catalogue
from ..core import descriptor, emit, table
from ..verify import verifier


def committed_table(chart):
    """The chart's table file and its text as committed, to be put back with `put_back`."""
    out = os.path.join(catalogue.REPO, descriptor.load(chart).output)
    return out, open(out, encoding="utf-8").read()


def put_back(kept):
    """The tables kept ({table file: text}) written back."""
    for out, text in kept.items():
        open(out, "w", encoding="utf-8").write(text)


def missed_with_pending(chart):
    """The ids of the chart's statements, pending ones too, its table misses (the known conflicts left aside)."""
    cat, desc = catalogue.load(chart), descriptor.load(chart)
    mod, tab = importlib.import_module("charts." + chart), table.chart_table(cat, desc)
    return {s["id"] for s in cat["statements"] if not (s.get("conflict") or verifier.holds(s, tab, mod))}


def write_unless_broken(charts, tables, command, missed=verifier.missed, draft=False):
    """The tables ({chart: {curve: pieces}}) written (each with `command`, or `command(chart)`), unless a
    statement that held on the committed tables would no longer hold (`missed`: the ids a chart's table
    misses): then the files are put back and what would break is named, or with `draft` left written.
    0 where written."""
    before = {chart: missed(chart) for chart in charts}
    kept = {}
    for chart in charts:
        out, text = committed_table(chart)
        kept[out] = text
        path = emit.write(catalogue.load(chart), tables[chart], command(chart) if callable(command) else command)
        print("wrote %s" % os.path.relpath(path, catalogue.REPO))
    broken = sorted(sid for chart in charts for sid in missed(chart) - before[chart])
    if broken and draft:
        print("these held and no longer hold: %s" % ", ".join(broken))
    elif broken:  # a statement that held on the committed tables holds on what is written, or nothing is
        put_back(kept)
        print("not written, these would no longer hold: %s" % ", ".join(broken))
        return 1
    return 0
